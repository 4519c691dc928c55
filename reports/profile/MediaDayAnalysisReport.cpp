/*
 * Builds the media day analysis. For each of the survey's kind-13 items that has market minutes,
 * it takes the weighted mean minutes of the base and of the first target within it, then turns
 * them into shares of all minutes and an index. FillCells computes the base totals, fills m_table
 * through ComputeRows, and then runs FillPage. FillPage writes page 0 as four grid rows per
 * medium, and every other page as the full table with a Total row. The graph hooks, bar colours
 * and export read m_table and the filled cells, while PrepareCompute and FinishCompute set the
 * columns and chart options for the current page.
 */
#include "reports/profile/MediaDayAnalysisReport.h"

#include "common/Constants.h"
#include "common/NumericHelpers.h"
#include "common/TextHelpers.h"
#include "report/ExportReportWriter.h"
#include "report/ExportTarget.h"
#include "survey/SurveyBase.h"

namespace {

const QString kMinutesFormat = QStringLiteral("%3.2f");
const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kPercentSumFormat = QStringLiteral("%3.2f");
const QString kIndexFormat = QStringLiteral("%5.0f");

// Graph kinds of the page list: the view the window shows for a page.
constexpr int kHorizontalBars = 1;
constexpr int kPieLegend = 2;
constexpr int kPieLabelled = 3;
constexpr int kStacked = 4;
constexpr int kGrid = 5;
// The export's chart kind of the grid pages: clustered bars, as the grid draws its bars.
constexpr int kClusteredBars = 5;
// Every page draws whole-number value labels on its charts.
constexpr uint kWholeLabels = 4;

// These are positions in the constructor's page table: 0 is the minutes grid, 1 the percent grid,
// 5 the single bar, 6 and 7 the double pies, and 8 the double bar.
constexpr int kMinutesPage = 0;
constexpr int kPercentPage = 1;
constexpr int kSingleBarPage = 5;
constexpr int kFirstDoublePage = 6;
constexpr int kDoubleBarPage = 8;
// On page 0 each medium takes a label row, a market row, a target row and a blank row.
constexpr int kGridRowsPerMedium = 4;
// The column of the minutes indexed to the market on the table pages.
constexpr int kIndexColumn = 5;

// These flags apply on every page; FinishCompute adds SortableColumns on the percent page only.
constexpr int kOptionFlags = CReportOptions::GraphsAllowed | CReportOptions::PrintWithoutGraphTables
                           | CReportOptions::OverviewPage;

} // namespace

// ---- CMediaDayRow ----

void CMediaDayRow::Scale(double numerator, double denominator)
{
    // For example, 14 scaled by 2 over 7 becomes 4; AdjustUnits only passes denominators of 1 or
    // 7.
    totalMinutes = totalMinutes * numerator / denominator;
    targetMinutes = targetMinutes * numerator / denominator;
}

// ---- CMediaDayTable ----

void CMediaDayTable::AdjustUnits(const CSurveyBase &survey)
{
    // Miles driven past billboards in seven days count as two minutes a day per seven miles.
    if (const int billboards = FindRow(QStringLiteral("BILLBOARDS")); billboards >= 0)
        rows[billboards].Scale(2.0, 7.0);
    // With internet media the factor is 1 over 1 and the minutes stay; without it, weekly minutes
    // are divided by 7, so 70 becomes 10.
    if (const int internet = FindRow(QStringLiteral("INTERNET")); internet >= 0)
        rows[internet].Scale(1.0, survey.HasInternetMedia() ? 1.0 : 7.0);
}

int CMediaDayTable::FindRow(const QString &name) const
{
    // Labels keep the blank before their "[": compare without it.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CMediaDayTable::SumMinutes()
{
    // ComputeRows calls this after AdjustUnits, so the sums, and the shares taken from them, are
    // in minutes a day.
    totalMinutesSum = 0.0;
    targetMinutesSum = 0.0;
    for (const CMediaDayRow &row : rows) {
        totalMinutesSum += row.totalMinutes;
        targetMinutesSum += row.targetMinutes;
    }
}

void CMediaDayTable::SumPercents()
{
    // Called once every row's shares are set; the sums are shown with two decimals in the Total
    // row.
    totalPercentSum = 0.0;
    targetPercentSum = 0.0;
    for (const CMediaDayRow &row : rows) {
        totalPercentSum += row.totalPercent;
        targetPercentSum += row.targetPercent;
    }
}

// ---- CMediaDayAnalysisReport ----

CMediaDayAnalysisReport::CMediaDayAnalysisReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                 const CBaseLabelDisplay &bases)
    : CProfileReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Media Day Analysis");
    m_cells.SetSortAfterCompute(false);
    // The order of this table fixes the page numbers the constants above refer to.
    const struct
    {
        const char *title;
        int kind;
    } pages[] = {
        {"Media Exposure (Minutes)", kGrid},
        {"Media Exposure (Percents)", kGrid},
        {"Target Market -- Horizontal Bars", kHorizontalBars},
        {"Target Market -- Single Pie [Label]", kPieLabelled},
        {"Target Market -- Single Pie [Legend]", kPieLegend},
        {"Target Market -- Single Bar", kStacked},
        {"Total Market vs. Target Market -- Double Pie [Label]", kPieLabelled},
        {"Total Market vs. Target Market -- Double Pie [Legend]", kPieLegend},
        {"Total Market vs. Target Market -- Double Bar", kStacked},
    };
    // Each page gets its graph kind and whole-number value labels.
    for (const auto &page : pages)
        m_pages.AddPage(QLatin1String(page.title), page.kind, kWholeLabels);
    m_options.SetFlags(kOptionFlags);
    // Option 5 starts at 1, the value FinishCompute gives every page except the two bar pages.
    m_options.SetValue(5, 1);
    m_options.GraphMenu().AddGraphCommands(
        {KConst::CmdToggle3D, KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts, KConst::CmdGraphColors,
         KConst::CmdRotate3D, KConst::CmdExplodePie, KConst::CmdGraphBackground, KConst::CmdGraphDefaults,
         KConst::CmdExportGraph, KConst::CmdSaveGraphOptions, KConst::CmdLoadGraphOptions});
    // The options dialog shows neither check option.
    m_options.SetText(6, QString());
    m_options.SetText(7, QString());
    // The kind-13 items are read once here; ComputeRows walks them on every fill.
    m_survey->ItemsOfKind(13, m_mediaDayItems);
    // The columns are laid out for the current page before the first compute.
    PrepareCompute();
}

bool CMediaDayAnalysisReport::RowStartsWith(int row, const QString &name) const
{
    // On page 0 the search goes up to two rows back, so a medium's market row (r+1) and target row
    // (r+2) find the label on row r. Its blank row r+3 only reaches back to r+1, so it matches
    // nothing.
    const int first = m_pages.GetCurrentPage() == kMinutesPage ? std::max(row - 2, 0) : row;
    for (int r = row; r >= first; --r) {
        // Rows past the table's end or without a first cell are skipped rather than read.
        if (r < m_cells.GetRowCount() && m_cells.HasCell(r, 0)
            && m_cells.Cell(r, 0).CellDisplayText().startsWith(name, Qt::CaseSensitive))
            return true;
    }
    return false;
}

QString CMediaDayAnalysisReport::MediaLabel(const QString &itemName) const
{
    // The text before "[" keeps any blank in front of it, which is why FindRow trims; a name
    // without "[" gives an empty label.
    const qsizetype bracket = itemName.indexOf(QLatin1Char('['));
    return bracket < 0 ? QString() : TitleCase(itemName.left(bracket));
}

void CMediaDayAnalysisReport::FillPage(const CMediaDayTable &table)
{
    if (m_pages.GetCurrentPage() == kMinutesPage)
        FillMinutesPage(table.rows);
    else
        FillTablePage(table);
}

void CMediaDayAnalysisReport::FillMinutesPage(const CMediaDayRowArray &rows)
{
    // Ensures four rows per medium, the same count GetPageRowCount gives for page 0.
    EnsureRows(static_cast<int>(rows.size()) * kGridRowsPerMedium);
    int gridRow = 0;
    for (const CMediaDayRow &row : rows)
        FillMediumRows(gridRow, row);
}

void CMediaDayAnalysisReport::FillTablePage(const CMediaDayTable &table)
{
    const int n = static_cast<int>(table.rows.size());
    // Ensures n media rows plus one blank row and the Total row.
    EnsureRows(n + 2);
    for (int i = 0; i < n; ++i) {
        const CMediaDayRow &row = table.rows.at(i);
        SetLabelCell(i, 0, row.name, i);
        SetNumberCell(i, 1, kMinutesFormat, row.totalMinutes);
        SetNumberCell(i, 2, kMinutesFormat, row.targetMinutes);
        SetNumberCell(i, 3, kPercentFormat, row.totalPercent);
        SetNumberCell(i, 4, kPercentFormat, row.targetPercent);
        // Column 5 holds the index, and the unheaded column 6 repeats it.
        SetNumberCell(i, kIndexColumn, kIndexFormat, row.index);
        SetNumberCell(i, kIndexColumn + 1, kIndexFormat, row.index);
    }
    m_cells.SetBlankRow(n);
    SetLabelCell(n + 1, 0, QStringLiteral("Total"), -(n + 1));
    SetNumberCell(n + 1, 1, kMinutesFormat, table.totalMinutesSum);
    SetNumberCell(n + 1, 2, kMinutesFormat, table.targetMinutesSum);
    SetNumberCell(n + 1, 3, kPercentSumFormat, table.totalPercentSum);
    SetNumberCell(n + 1, 4, kPercentSumFormat, table.targetPercentSum);
    // The Total row has no index: column 5 is an empty label and column 6 holds 0.
    SetLabelCell(n + 1, 5, QString(), n + 1);
    SetNumberCell(n + 1, 6, kIndexFormat, 0.0);
}

void CMediaDayAnalysisReport::ComputeRows(CMediaDayTable &table)
{
    table.rows.clear();
    const uint target = FirstTargetCode();
    CRespondentSet market, targetSet;
    for (int i = 0; i < m_mediaDayItems.GetCount(); ++i) {
        const uint code = m_mediaDayItems.GetCode(i);
        // The market set is selected from the base for each item, and the target set from that
        // market, so target minutes count only target members within the item's market.
        m_survey->SelectOne(static_cast<int>(code), false, m_base, market);
        const double totalMinutes = m_survey->WeightedMean({code}, 0, market);
        // A medium with zero or negative mean minutes is skipped before its target set is
        // selected.
        if (totalMinutes <= 0.0)
            continue;
        m_survey->SelectOne(static_cast<int>(target), false, market, targetSet);
        CMediaDayRow row;
        row.name = MediaLabel(m_mediaDayItems.GetName(i));
        row.totalMinutes = totalMinutes;
        row.targetMinutes = m_survey->WeightedMean({code}, 0, targetSet);
        // The index is taken before AdjustUnits; Scale multiplies both minutes by the same factor,
        // so their ratio stays the same.
        ComputeIndex(row);
        table.rows.append(row);
    }
    // With no rows, the sums are zeroed and ComputeRows returns early; FillPage still runs,
    // writing only the blank and Total rows on table pages and nothing on page 0.
    if (table.rows.isEmpty()) {
        table.totalMinutesSum = table.totalPercentSum = table.targetMinutesSum = table.targetPercentSum = 0.0;
        GetHost().ShowMessage(
            QStringLiteral("You have picked a base/target combination that has led\nto 0 market values for the whole "
                           "report.  Therefore there is nothing\nto show.\n\nPlease change your selections and try "
                           "again"));
        return;
    }
    // Units are adjusted before the sums, so the shares compare minutes a day across media.
    table.AdjustUnits(*m_survey);
    table.SumMinutes();
    for (CMediaDayRow &row : table.rows) {
        row.totalPercent = Percent(row.totalMinutes, table.totalMinutesSum);
        row.targetPercent = Percent(row.targetMinutes, table.targetMinutesSum);
    }
    table.SumPercents();
}

void CMediaDayAnalysisReport::FillMediumRows(int &gridRow, const CMediaDayRow &row)
{
    const int r = gridRow;
    m_cells.AddLabelRow(gridRow, 0, row.name);
    // Each minutes value goes into column 1 and into the unheaded column 2.
    SetLabelCell(r + 1, 0, QStringLiteral("   Total Market"), -(r + 1));
    SetNumberCell(r + 1, 1, kMinutesFormat, row.totalMinutes);
    SetNumberCell(r + 1, 2, kMinutesFormat, row.totalMinutes);
    SetLabelCell(r + 2, 0, QStringLiteral("   Target Market"), -(r + 2));
    SetNumberCell(r + 2, 1, kMinutesFormat, row.targetMinutes);
    SetNumberCell(r + 2, 2, kMinutesFormat, row.targetMinutes);
    m_cells.SetBlankRow(r + 3);
    gridRow = r + kGridRowsPerMedium;
}

void CMediaDayAnalysisReport::ComputeIndex(CMediaDayRow &row) const
{
    row.index = Percent(row.targetMinutes, row.totalMinutes);
}

void CMediaDayAnalysisReport::FillCells()
{
    // Every fill recomputes the totals and m_table from the survey before writing the page.
    ComputeBaseTotals();
    ComputeRows(m_table);
    FillPage(m_table);
}

int CMediaDayAnalysisReport::GetRowCount() const
{
    // The total row count is a fixed 50; GetPageRowCount gives the rows the current page actually
    // uses.
    return 50;
}

int CMediaDayAnalysisReport::GetPageRowCount() const
{
    const int rows = static_cast<int>(m_table.rows.size());
    // For example, 6 media give 24 rows on page 0, or 6 rows plus the blank and Total rows (8) on
    // other pages.
    return m_pages.GetCurrentPage() == kMinutesPage ? rows * kGridRowsPerMedium : rows + 2;
}

bool CMediaDayAnalysisReport::GetRunError(QString &message)
{
    if (CProfileReportBase::GetRunError(message))
        return true;
    // Base errors take precedence; when the survey check passes, the message is cleared.
    if (m_survey->KindThirteenCountIs5or6()) {
        message.clear();
        return false;
    }
    message = QStringLiteral("This Report is Only Supported on Newer Surveys");
    return true;
}

KColorRef CMediaDayAnalysisReport::GetBarColor(int row)
{
    static const struct
    {
        const char *prefix;
        KColorRef color;
    } colors[] = {
        {"Radio", MakeColorRef(0, 255, 0)},       {"Television", MakeColorRef(0, 0, 255)},
        {"Newspaper", MakeColorRef(255, 0, 0)},   {"Billboards", MakeColorRef(128, 128, 128)},
        {"Internet", MakeColorRef(255, 0, 255)},  {"Email", MakeColorRef(128, 128, 0)},
    };
    // Prefixes are tried in order and with case against the title-cased labels from MediaLabel; a
    // row matching none gets colour 0.
    for (const auto &entry : colors) {
        if (RowStartsWith(row, QLatin1String(entry.prefix)))
            return entry.color;
    }
    return 0;
}

bool CMediaDayAnalysisReport::ChooseMedia()
{
    return true;
}

int CMediaDayAnalysisReport::GetMediaArity()
{
    return 0;
}

void CMediaDayAnalysisReport::GetSelectionLines(QStringList &out)
{
    out = QStringList{QStringLiteral("Target:\t") + FirstTargetName()};
}

void CMediaDayAnalysisReport::GetExtraFootnote(QString &out)
{
    out = QStringLiteral("TOTAL MARKET PROFILE IS BASED ON ") + CountText(m_baseRespondents)
        + QStringLiteral(" RESPONDENTS.  TARGET MARKET PROFILE IS BASED ON ") + CountText(m_targetRespondents)
        + QStringLiteral(" RESPONDENTS.");
}

int CMediaDayAnalysisReport::GetValueColumn(int chart)
{
    const int page = m_pages.GetCurrentPage();
    // Page 0 charts the market minutes. On pages 6 to 8, the first chart takes the market percent
    // and the second the target percent; pages 1 to 5 take the target percent.
    if (page == kMinutesPage)
        return 1;
    if (page >= kFirstDoublePage && chart == 0)
        return 3;
    return 4;
}

bool CMediaDayAnalysisReport::IsGraphAllZero()
{
    return false;
}

void CMediaDayAnalysisReport::GetSeriesLabels(QStringList &out)
{
    out.clear();
    for (const CMediaDayRow &row : m_table.rows)
        out.append(row.name);
}

void CMediaDayAnalysisReport::GetPageTitle(QString &out, int chart)
{
    // On pages 6 to 8, chart 0 is the market and any other chart is the target; other pages use
    // the page's own title.
    if (m_pages.GetCurrentPage() >= kFirstDoublePage)
        out = chart != 0 ? QStringLiteral("Target Market") : QStringLiteral("Total Market");
    else
        out = m_pages.GetPage().text;
}

int CMediaDayAnalysisReport::GetGraphItemCount()
{
    return static_cast<int>(m_table.rows.size());
}

void CMediaDayAnalysisReport::FinishCompute()
{
    CProfileReportBase::FinishCompute();
    const int page = m_pages.GetCurrentPage();
    // Option 3 is 2 on pages 6 to 8, whose titles and value columns differ by chart, and 1
    // elsewhere.
    m_options.SetValue(3, page >= kFirstDoublePage ? 2 : 1);
    // The single and double bars widen the chart template's bars; every other page keeps the
    // template's own setting.
    m_options.SetValue(5, page == kSingleBarPage ? 3 : page == kDoubleBarPage ? 4 : 1);
    m_options.SetFlags(page == kPercentPage ? kOptionFlags | CReportOptions::SortableColumns : kOptionFlags);
}

void CMediaDayAnalysisReport::PrepareCompute()
{
    // The columns are rebuilt from scratch for the current page each time.
    m_columns.clear();
    m_columns.append(CColumnItem(0.15, QStringLiteral("\n\nMedia"), 0, false));
    // Page 0 has three columns: the label, the minutes, and an unheaded column for the repeated
    // minutes.
    if (m_pages.GetCurrentPage() == kMinutesPage) {
        m_columns.append(CColumnItem(0.15, QStringLiteral("\n\nMinutes"), 2, false));
        m_columns.append(CColumnItem(0.4, 2));
        return;
    }
    // Other pages have five headed numeric columns plus the unheaded one, matching columns 1 to 6
    // of FillTablePage.
    for (const char *head : {"Total\nMarket\nMinutes", "Target\nMarket\nMinutes", "Total\nMarket\nPercent",
                             "Target\nMarket\nPercent", "Minutes\nIndexed\nTo Market"})
        m_columns.append(CColumnItem(0.08, QLatin1String(head), 2, false));
    m_columns.append(CColumnItem(0.3, 2));
}

QList<QStringList> CMediaDayAnalysisReport::MinutesChartRows(const QList<int> &rows) const
{
    QList<QStringList> chart{{QStringLiteral("Media"), QStringLiteral("Total Market"), QStringLiteral("Target Market")}};
    auto text = [&](int row, int column) {
        return m_cells.HasCell(row, column) ? m_cells.Cell(row, column).CellDisplayText().trimmed() : QString();
    };
    // Steps through each medium's block of four rows; a block is charted when its label, market or
    // target row is listed, and its blank row alone does not add it.
    for (int r = 0; r < GetPageRowCount(); r += kGridRowsPerMedium) {
        if (rows.contains(r) || rows.contains(r + 1) || rows.contains(r + 2))
            chart.append({text(r, 0), text(r + 1, 1), text(r + 2, 1)});
    }
    return chart;
}

void CMediaDayAnalysisReport::ExportReport(CExportTarget &target)
{
    // The charts take the first band of the sheet, the table starts below them.
    target.EnableCharts(true);
    target.SetStartRow(CExportReportWriter::kTableStartRow);
    CExportReportSource source = CExportReportWriter::SourceOf(*this);
    // The grid pages chart what their bars draw, as bars: the minutes of the market and of the
    // target, each medium's on lines of their own, from rows that hold them a series to a
    // column; the index.
    if (m_pages.GetCurrentPage() == kMinutesPage) {
        // Page 0's chart rows are rebuilt from the grid, since each medium's two values sit on
        // separate rows.
        source.chartKind = kClusteredBars;
        source.chartRows = MinutesChartRows(source.rows);
    } else if (m_pages.GetCurrentPage() == kPercentPage) {
        source.chartKind = kClusteredBars;
        // The percent page charts the index column.
        source.graphValueColumns = {kIndexColumn};
    }
    CExportReportWriter::ExportReport(source, target);
}
