#pragma once

#include "report/ColumnItem.h"
#include "report/ExportTarget.h"
#include "report/GridTable.h"

#include <QList>
#include <QStringList>

#include <functional>

class CReportBase;

// What the default export of a report reads from the report: its texts, its columns and the
// current page's cells. The report base fills it and hands it to CExportReportWriter.
struct CExportReportSource
{
    QString title;            // the report's title
    QString surveyHeader1;    // the survey's header lines 1 and 2
    QString surveyHeader2;
    QString pageTitle;        // the current page's title
    QString genderLabel;      // the label of the gender shown; empty for none
    QStringList selectionLines;
    QStringList summaryLines; // the names the window lists under its heading
    QString baseLabel;        // the short label of the respondent base
    QStringList headingInfo;  // the heading lines (base population, target share...)
    QString extraFootnote;

    bool graphsAllowed = false;   // the report offers graphs
    int graphCount = 0;           // the number of graphs the report draws
    QList<int> graphValueColumns; // the value column of each graph
    // The table row of the graph's first item: the chart's data starts there (0: with the
    // first line written, the top line included).
    int chartFirstRow = 0;
    // The graph kind the chart is drawn as; -1: columns, stacked for one graph and clustered
    // for two or more.
    int chartKind = -1;
    // The chart's own rows, for a page whose table does not hold its graphed figures a series
    // to a column (each figure on a line of its own, between label and blank lines): the heads
    // (the categories' head, then each series' name), then per category its label and its
    // figure in each series. A workbook holds them below the table, after an empty row, and
    // charts them instead of the table's rows. Empty: the chart draws the table's rows.
    QList<QStringList> chartRows;

    // The report's columns: the export holds those whose texts the grid shows
    // (CColumnArray::GetTextColumns), under the heads the grid shows.
    CColumnArray columns;
    const CGridTable *table = nullptr;
    // The line the grid shows above the table's rows (such as the market's own line of an
    // index report); empty for none. It leads an export of every row.
    CReportCellArray topRow;
    // The rows to export in grid order: the selected rows when selectedOnly, else every row.
    QList<int> rows;
    bool selectedOnly = false;
};

// The default export of a report page into an export target: a header with the title block
// and column headings, a chart request over the data rows, the rows themselves and the
// footnote.
class CExportReportWriter
{
public:
    // The default export of the report's current page.
    static void ExportReport(CReportBase &report, CExportTarget &target);
    static void ExportReport(const CExportReportSource &source, CExportTarget &target);

    // What the export reads from the report: its texts, columns and current page; the grid's
    // selected rows when some are selected, else every row the grid shows (every row of the
    // table when the report has no grid).
    static CExportReportSource SourceOf(CReportBase &report);

    // Names the sheet and writes the title block and the column headings; returns the page
    // title upper-cased. Asks for charts (when graphs are allowed) with the table starting at
    // row 17, below the first band of charts, unless the target already knows about charts.
    static QString ExportHeader(const CExportReportSource &source, CExportTarget &target);
    // The title block of the export: the report's title, the survey, the page, the gender,
    // what the report describes (its selection lines and the names its window lists, three to
    // a line), the base and the heading lines.
    static QStringList TitleBlock(const CExportReportSource &source);
    // Marks the next row as the first row of a chart with the given title, whose label and
    // value columns are where the label column and the graphed columns stand in the export.
    static void ExportChart(const QString &title, const CExportReportSource &source,
                            CExportTarget &target);
    // Writes the rows (the top line first, unless only selected rows go out) and the chart over
    // them: `markChart` marks the next row as the chart's first, before the row of the graph's
    // first item, and the chart is added after its last row: the first table row whose first
    // cell is not sortable, else the last row written. An empty `markChart`: no chart.
    static void ExportGridRows(const CExportReportSource &source, CExportTarget &target,
                               const std::function<void()> &markChart);
    // Writes the source's chart rows, after an empty row, and the chart over them, when the
    // target draws charts: its label column the first, a series for each further column,
    // named by the heads.
    static void ExportChartRows(const QString &title, const CExportReportSource &source, CExportTarget &target);
    // The graph kind of the source's chart.
    static uint ChartKind(const CExportReportSource &source);

    // The first row of the table on the sheet when the export holds charts: below the first
    // band of charts.
    static constexpr int kTableStartRow = 17;

private:
    // The header, the chart request the function adds, the rows and the footnote.
    static void WriteExport(const CExportReportSource &source, CExportTarget &target,
                            const std::function<void(const QString &)> &addChart);
};
