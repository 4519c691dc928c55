#include "output/ExcelScriptBuilder.h"

#include "common/KelvoError.h"
#include "common/TokenArray.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"
#include "output/XlsxWorkbook.h"

#include <QFile>

#include <algorithm>

CExcelChartLayout::CExcelChartLayout()
{
    using namespace KExcelChart;
    m_chartTypes = {{0, Pie},           {1, ColumnStacked}, {2, BarStacked},      {3, BarStacked},
                    {4, ColumnStacked}, {5, BarClustered},  {6, ColumnClustered}, {7, LineStacked}};
}

void CExcelChartLayout::AddPlacement(CExcelChartStep &chart) const
{
    chart.slotColumn = m_slotColumn;
    chart.slotRow = m_slotRow;
}

void CExcelChartLayout::NextSlot()
{
    m_slotColumn += 5;
    if (++m_chartsInBand == 3)
        NewBand();
}

void CExcelChartLayout::NewBand()
{
    m_slotColumn = 0;
    m_chartsInBand = 0;
    m_slotRow += 15;
}

CExcelScriptBuilder::CExcelScriptBuilder(IExportOpener *opener, IUserNotifier *notifier)
    : CAutomationScript(QStringLiteral("Excel.Application"),
                        QStringLiteral("You Must Have Microsoft Excel Installed"), opener, notifier)
{
    m_request.SetValueColumns({0});
    AddLine(QStringLiteral("Set wb = app.WorkBooks.Add"));
}

CExcelScriptBuilder::~CExcelScriptBuilder()
{
    CExcelScriptBuilder::Finish();
}

int CExcelScriptBuilder::ColourIndex(const QString &name)
{
    if (name == QLatin1String("gray"))
        return 15;
    if (name == QLatin1String("green"))
        return 43;
    if (name == QLatin1String("white"))
        return 2;
    return 0;
}

void CExcelScriptBuilder::Do(const CExcelStep &step)
{
    for (const QString &line : m_record.Append(step))
        AddLine(line);
}

void CExcelScriptBuilder::DoSelect(int sheet)
{
    CExcelStep step;
    step.kind = CExcelStep::SelectSheet;
    step.sheet = sheet;
    Do(step);
    m_activeSheet = sheet;
}

void CExcelScriptBuilder::AddTitleBlock(const QStringList &lines)
{
    m_row = m_startRow - 1;
    for (const QString &line : lines) {
        QString text = line;
        text.remove(QLatin1Char('\n'));
        text += QLatin1Char(' ');
        CTokenArray tokens;
        tokens.Split(text, QStringLiteral("\t:"), true);
        CExportRow row;
        for (const QString &token : tokens) {
            CExportCell cell(token);
            cell.SetBold(true);
            row.AddCell(cell);
        }
        AddRow(row);
    }
    AddRow(CExportRow{CExportCell()});
}

void CExcelScriptBuilder::AddTextRow(const QStringList &texts)
{
    CExportRow row;
    for (const QString &text : texts) {
        CExportCell cell(text);
        cell.SetColour(QStringLiteral("gray"));
        cell.SetBold(true);
        row.AddCell(cell);
    }
    AddRow(row);
    m_headingRow = m_row;
    m_headingSheet = m_activeSheet;
}

void CExcelScriptBuilder::AddRow(const CExportRow &row)
{
    const int r = m_row + 1;
    for (int i = 0; i < row.size(); ++i) {
        const CExportCell &cell = row.at(i);
        CExcelStep step;
        step.row = r;
        step.column = i + 1;

        step.kind = CExcelStep::CellValue;
        // The text as the report shows it: a cell the report leaves unwritten ("*") stays
        // "*", not a zero that the report never computed.
        step.text = cell.GetText();
        Do(step);
        step.text.clear();

        // A colour name outside the table would leave the script a statement without a
        // value, which stops the whole script from running; such a colour is left out.
        const int colour = ColourIndex(cell.GetColour());
        if (colour != 0) {
            step.kind = CExcelStep::CellColour;
            step.colourIndex = colour;
            Do(step);
        }
        const QString formula = cell.GetFormula();
        if (!formula.isEmpty()) {
            step.kind = CExcelStep::CellFormula;
            step.text = formula;
            Do(step);
            step.text.clear();
        }
        if (cell.IsBold()) {
            step.kind = CExcelStep::CellBold;
            Do(step);
        }
    }
    m_row = r;
}

void CExcelScriptBuilder::AddSheet(const QString &name)
{
    m_sheetNames.append(name);
    CExcelStep step;
    step.kind = CExcelStep::NameSheet;
    step.sheet = static_cast<int>(m_sheetNames.size());
    step.text = name;
    Do(step);
}

void CExcelScriptBuilder::SelectSheet(int index)
{
    DoSelect(index + 1);
    m_row = m_startRow;
}

void CExcelScriptBuilder::SetStartRow(int row)
{
    if (!m_layout.IsEnabled())
        return;
    m_startRow = row;
    // Set before anything is written, the start row is where the sheet's first row goes, below
    // the charts, whether or not a title block or a sheet selection follows.
    if (m_row == 0)
        m_row = row - 1;
}

void CExcelScriptBuilder::EnableCharts(bool enable)
{
    m_chartsRequested = true;
    m_layout.SetEnabled(enable);
}

void CExcelScriptBuilder::MarkChartRow(const CExportSheet &request)
{
    if (!m_layout.IsEnabled())
        return;
    m_request.Assign(request);
    m_layout.MarkStartRow(m_row);
}

void CExcelScriptBuilder::AddChart()
{
    if (!m_layout.IsEnabled())
        return;
    const int endRow = m_row - m_chartHeaderRows;
    QList<int> valueColumns;
    for (uint column : m_request.ValueColumns())
        valueColumns.append(static_cast<int>(column));
    const SExcelChartLook *screen =
        m_screenCharts.isEmpty() ? nullptr
                                 : &m_screenCharts.at(std::min<qsizetype>(m_requestsCharted, m_screenCharts.size() - 1));
    ++m_requestsCharted;
    bool first = true;
    for (uint kind : static_cast<const QList<uint> &>(m_request)) {
        PendingChart pending;
        pending.step.kind = CExcelStep::Chart;
        CExcelChartStep &chart = pending.step.chart;
        chart.chartType = m_layout.ChartType(kind);
        chart.plotByRows = m_layout.PlotsByRows(kind);
        chart.title = m_request.GetTitle();
        chart.locationName = m_sheetNames.isEmpty() ? QString() : m_sheetNames.last();
        chart.labelColumn = m_request.GetLabelColumn();
        chart.valueColumns = valueColumns;
        chart.firstRow = m_layout.StartRow();
        chart.lastRow = endRow;
        if (first && screen && screen->chartType != 0)
            ApplyScreenLook(*screen, chart);
        first = false;
        chart.headingRow = m_headingSheet == m_activeSheet && m_headingRow <= chart.firstRow ? m_headingRow : 0;
        m_layout.AddPlacement(chart);
        m_layout.NextSlot();
        pending.dataSheet = m_activeSheet;
        pending.locationSheet = static_cast<int>(m_sheetNames.size());
        m_pendingCharts.append(pending);
    }
}

void CExcelScriptBuilder::ApplyScreenLook(const SExcelChartLook &look, CExcelChartStep &chart)
{
    using namespace KExcelChart;
    chart.chartType = look.chartType;
    chart.colours = look.colours;
    // A stacked chart stacks the data rows, each a series, as the report's own stacked kinds
    // do; the other charts take the rows as their categories.
    chart.plotByRows = look.chartType == ColumnStacked || look.chartType == Column3DStacked;
    if (chart.plotByRows) {
        // The screen's segments, in order, colour the rows' series.
        chart.colours.byPoint = false;
    } else if (chart.colours.byPoint && chart.valueColumns.size() > 1) {
        // Several series where the screen colours the points of one: no colour would tell the
        // series apart, so they keep the spreadsheet's.
        chart.colours = SExcelChartColours();
    }
}

void CExcelScriptBuilder::Finish()
{
    if (IsFinished() || m_finishing)
        return;
    m_finishing = true;

    for (const PendingChart &pending : m_pendingCharts) {
        // A chart draws the cells of the active sheet; when another sheet became active since
        // the chart was asked for, its own sheet is selected again first.
        if (pending.dataSheet != m_activeSheet)
            DoSelect(pending.dataSheet);
        Do(pending.step);
        if (pending.locationSheet > 0)
            m_activeSheet = pending.locationSheet;
    }
    m_pendingCharts.clear();

    CExcelStep remove;
    remove.kind = CExcelStep::DeleteSheet;
    remove.sheet = 3;
    Do(remove);
    if (m_sheetNames.size() < 2) {
        remove.sheet = 2;
        Do(remove);
    }
    CExcelStep fit;
    fit.kind = CExcelStep::AutoFit;
    for (int i = 0; i < m_sheetNames.size(); ++i) {
        SelectSheet(i);
        Do(fit);
    }
    SelectSheet(0);
    Do(fit);

    const QString workbookError = WriteWorkbook();
    CAutomationScript::Finish();
    // When the script could not be written either, its own message has said why.
    if (!workbookError.isEmpty() && !Script().FileName().isEmpty())
        Script().Notifier().ShowMessage(workbookError);
}

void CExcelScriptBuilder::SaveInDocuments(const QString &title)
{
    try {
        SetWorkbookPlace(GetSpecialFolderPath(KFolderDocuments, true), title);
    } catch (const CKelvoError &) {
    }
}

QString CExcelScriptBuilder::WriteWorkbook()
{
    QString name;
    try {
        name = m_workbookFolder.isEmpty()
                   ? MakeTempFileName(QStringLiteral(".xlsx"))
                   : MakeFreeFileName(m_workbookFolder, m_workbookTitle, QStringLiteral(".xlsx"));
        CXlsxWorkbook::Write(m_record, name);
        m_workbookFile = name;
        Script().SetOpenedFile(name);
    } catch (const CKelvoError &error) {
        if (!name.isEmpty())
            QFile::remove(name);
        Script().SetOpens(false);
        return error.text();
    }
    return QString();
}
