/*
 * Builds the export of a report page. SourceOf gathers the report's texts, columns, cells and row
 * list into a source. WriteExport then writes the header, the grid rows with a chart request
 * placed among them or separate chart rows after them, and the footnote. The two ExportReport
 * entry points differ only in how the chart is marked: one through the report's AddExportChart,
 * the other from the source's graph columns. ExportGridRows tracks the chart with two flags:
 * marked once the first row is marked, and placed once AddChart closes the chart after its last
 * row.
 */
#include "report/ExportReportWriter.h"

#include "common/TextHelpers.h"
#include "report/ReportBase.h"
#include "survey/SurveyHeader.h"

#include <algorithm>

namespace {
const QString kSheetName = QStringLiteral("Corvane");
}

CExportReportSource CExportReportWriter::SourceOf(CReportBase &report)
{
    CExportReportSource source;
    source.title = report.GetTitle();
    CSurveyHeader header;
    report.GetSurveyInfo(header);
    source.surveyHeader1 = header.headerLine1;
    source.surveyHeader2 = header.headerLine2;
    // The title the window shows for the page; GetPageTitle is the chart's title, which may carry
    // the graphed value's word instead.
    source.pageTitle = report.Pages().GetPage().text;
    source.genderLabel = report.Gender().GetLabel();
    report.GetSelectionLines(source.selectionLines);
    report.OnComputed(source.summaryLines);
    source.baseLabel = report.Bases().GetShortLabel();
    report.GetHeadingInfo(source.headingInfo);
    report.GetExtraFootnote(source.extraFootnote);

    source.graphsAllowed = report.Options().HasFlag(CReportOptions::GraphsAllowed);
    source.graphCount = report.Options().GetValue(3);
    // At least one value column is collected even when graphCount is 0, so ExportChart's lookup
    // for graph 0 finds an entry.
    const int graphs = std::max(source.graphCount, 1);
    for (int graph = 0; graph < graphs; ++graph)
        source.graphValueColumns.append(report.GetValueColumn(graph));
    // A negative graph row becomes 0, so the chart then starts with the first line written.
    source.chartFirstRow = std::max(0, report.GetGraphRow(0));

    source.columns = report.Columns();
    source.table = &report.Cells();
    const CCellRow &top = report.Options().TopRow();
    if (top.IsShownAsLine())
        source.topRow = top;
    // The rows are chosen in this order: the grid's selected rows, which also set selectedOnly;
    // otherwise every row the grid shows; otherwise every table index from 0 to the row count less
    // one.
    source.rows = report.GetHost().GetGridRows(true);
    source.selectedOnly = !source.rows.isEmpty();
    if (!source.selectedOnly)
        source.rows = report.GetHost().GetGridRows(false);
    if (source.rows.isEmpty()) {
        for (int row = 0; row < report.Cells().GetRowCount(); ++row)
            source.rows.append(row);
    }
    return source;
}

void CExportReportWriter::ExportReport(CReportBase &report, CExportTarget &target)
{
    WriteExport(SourceOf(report), target, [&](const QString &title) { report.AddExportChart(title, target); });
}

void CExportReportWriter::ExportReport(const CExportReportSource &source, CExportTarget &target)
{
    WriteExport(source, target, [&](const QString &title) { ExportChart(title, source, target); });
}

void CExportReportWriter::WriteExport(const CExportReportSource &source, CExportTarget &target,
                                      const std::function<void(const QString &)> &addChart)
{
    const QString title = ExportHeader(source, target);
    // With no chart rows, the chart covers the grid's rows and is marked through the callback
    // while they are written. Otherwise the grid rows go out without a chart, and the chart rows
    // follow with their own chart.
    if (source.chartRows.isEmpty()) {
        ExportGridRows(source, target, [&] { addChart(title); });
    } else {
        ExportGridRows(source, target, {});
        ExportChartRows(title, source, target);
    }
    // The footnote is always written as one line, even when extraFootnote is empty.
    target.AddFootnoteLines({source.extraFootnote});
}

QString CExportReportWriter::ExportHeader(const CExportReportSource &source, CExportTarget &target)
{
    // A target that already asks for charts keeps its own chart setting and start row.
    if (!target.ChartsRequested()) {
        target.EnableCharts(source.graphsAllowed);
        target.SetStartRow(kTableStartRow);
    }
    target.AddSheet(kSheetName);
    target.AddTitleBlock(TitleBlock(source));

    // The heads as the grid shows them: none when it shows no head row.
    if (source.columns.HasHeads()) {
        QStringList headings;
        for (int column : source.columns.GetTextColumns())
            headings.append(source.columns.at(column).GetDisplayLabel(true));
        target.AddTextRow(headings);
    }
    return UpperLatin1(source.pageTitle);
}

QStringList CExportReportWriter::TitleBlock(const CExportReportSource &source)
{
    const QString nl = QStringLiteral("\n");
    QStringList block;
    block.append(source.title + nl);
    block.append(source.surveyHeader1 + QStringLiteral("\t\t") + UpperLatin1(source.pageTitle) + nl);
    if (!source.genderLabel.isEmpty())
        block.append(source.genderLabel + nl);
    if (!source.surveyHeader2.isEmpty())
        block.append(source.surveyHeader2 + nl);
    block.append(source.selectionLines);
    // The printed heading lists these names three to a line.
    for (qsizetype i = 0; i < source.summaryLines.size(); i += 3)
        block.append(source.summaryLines.mid(i, 3).join(QLatin1Char('\t')) + nl);
    block.append(QStringLiteral("Base:\t") + source.baseLabel + QStringLiteral("\n\n"));
    block.append(nl + source.headingInfo.join(QLatin1Char('\t')) + nl);
    return block;
}

void CExportReportWriter::ExportChart(const QString &title, const CExportReportSource &source,
                                      CExportTarget &target)
{
    auto valueColumn = [&](int graph) {
        const int column = graph >= 0 && graph < source.graphValueColumns.size()
                               ? source.graphValueColumns.at(graph) : 0;
        // A graphed column with no text column at or before it (position -1) maps to export column
        // 0.
        return static_cast<uint>(std::max(0, source.columns.GetTextColumnPosition(column)));
    };
    CExportSheet request;
    // One graph gives one series. Two or more give only the first and the last graph's columns:
    // with three graphs, those of graphs 0 and 2.
    QList<uint> values{valueColumn(0)};
    if (source.graphCount >= 2)
        values.append(valueColumn(source.graphCount - 1));
    request.SetValueColumns(values);
    request.append(ChartKind(source));
    request.SetTitle(title);
    request.SetLabelColumn(std::max(0, source.columns.GetTextColumnPosition(source.columns.GetLabelColumn())));
    target.MarkChartRow(request);
}

void CExportReportWriter::ExportGridRows(const CExportReportSource &source, CExportTarget &target,
                                         const std::function<void()> &markChart)
{
    const QList<int> columns = source.columns.GetTextColumns();
    const CGridTable *table = source.table;
    bool marked = false;
    bool chartPlaced = !markChart; // without a chart to mark, the rows go out alone
    // When the chart starts at row 0 or earlier, it is marked before the top line, so the top line
    // falls inside the chart's data.
    if (!chartPlaced && source.chartFirstRow <= 0) {
        markChart();
        marked = true;
    }
    if (!source.topRow.isEmpty() && !source.selectedOnly) {
        CExportRow exportRow;
        for (int column : columns)
            exportRow.AddCell(column < source.topRow.size() ? CExportCell(source.topRow.at(column).CellDisplayText())
                                                            : CExportCell());
        target.AddRow(exportRow);
    }
    if (table) {
        for (int row : source.rows) {
            // Row indices outside the table are skipped, and no row is written for them.
            if (row < 0 || row >= table->GetRowCount())
                continue;
            // The mark goes before the first row written, in grid order, whose index reaches
            // chartFirstRow.
            if (!marked && !chartPlaced && row >= source.chartFirstRow) {
                markChart();
                marked = true;
            }
            CExportRow exportRow;
            for (int column : columns) {
                exportRow.AddCell(table->HasCell(row, column)
                                      ? CExportCell(table->Cell(row, column).CellDisplayText())
                                      : CExportCell());
            }
            target.AddRow(exportRow);
            // The first row after the mark whose first cell is not sortable closes the chart.
            // AddChart comes after AddRow, so that row is part of the chart.
            if (marked && !chartPlaced && table->HasCell(row, 0) && !table->Cell(row, 0).IsSortable()) {
                target.AddChart();
                chartPlaced = true;
            }
        }
    }
    // An export of selected rows ends with an empty row.
    if (source.selectedOnly)
        target.AddRow(CExportRow());
    if (marked && !chartPlaced) {
        // No total row closed the chart's data: it ends on the last row written, a data row
        // unless the empty row after selected rows follows.
        if (!source.selectedOnly)
            target.SetChartHeaderRows(0);
        target.AddChart();
    }
}

void CExportReportWriter::ExportChartRows(const QString &title, const CExportReportSource &source,
                                          CExportTarget &target)
{
    // Only a workbook with charts draws them: any other copy holds the table alone.
    if (!source.graphsAllowed || !target.ChartsRequested() || source.chartRows.size() < 2)
        return;
    const QStringList &heads = source.chartRows.first();
    CExportSheet request;
    QList<uint> values;
    // Each column after the label column becomes a series. For example, three heads give value
    // columns 1 and 2.
    for (qsizetype column = 1; column < heads.size(); ++column)
        values.append(static_cast<uint>(column));
    request.SetValueColumns(values);
    request.append(ChartKind(source));
    request.SetTitle(title);
    request.SetLabelColumn(0);

    // An empty row separates the chart rows from the table above them.
    target.AddRow(CExportRow());
    // Marked on its heads, which name the series.
    target.MarkChartRow(request);
    target.AddTextRow(heads);
    for (qsizetype i = 1; i < source.chartRows.size(); ++i) {
        CExportRow row;
        for (const QString &text : source.chartRows.at(i))
            row.AddCell(CExportCell(text));
        target.AddRow(row);
    }
    target.SetChartHeaderRows(0);
    target.AddChart();
}

uint CExportReportWriter::ChartKind(const CExportReportSource &source)
{
    if (source.chartKind >= 0)
        return static_cast<uint>(source.chartKind);
    // With no kind set, no graph or one graph gives kind 1, and two or more give kind 6.
    return source.graphCount < 2 ? 1u : 6u;
}
