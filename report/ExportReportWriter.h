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
    // The chart runs from the first to the last row that holds a figure in the graphed column
    // (figures that stand between label and blank rows), instead of ending before the first
    // row that is not sortable (a total).
    bool chartOverFigures = false;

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
    // cell is not sortable, else the last row written.
    static void ExportGridRows(const CExportReportSource &source, CExportTarget &target,
                               const std::function<void()> &markChart);

    // The first row of the table on the sheet when the export holds charts: below the first
    // band of charts.
    static constexpr int kTableStartRow = 17;

private:
    // The header, the chart request the function adds, the rows and the footnote.
    static void WriteExport(const CExportReportSource &source, CExportTarget &target,
                            const std::function<void(const QString &)> &addChart);
};
