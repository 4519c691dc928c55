#include "output/ClipboardText.h"
#include "report/ExportReportWriter.h"
#include "tests/output/ExportTestSupport.h"

#include <gtest/gtest.h>

namespace {

using KTest::CRecordingTarget;

// A small ranker-like page: station, respondents, rating and its bars; a total row at the end.
class ExportFixture : public ::testing::Test
{
protected:
    ExportFixture()
    {
        source.title = "Station Ranker";
        source.surveyHeader1 = "SPRING 2026";
        source.pageTitle = "Cume Ratings";
        source.selectionLines = {"Media: Radio\n"};
        source.baseLabel = "ADULTS 18+";
        source.headingInfo = {"Base Population: 1,200", "Target Persons: 300"};
        source.graphsAllowed = true;
        source.graphCount = 1;
        source.graphValueColumns = {3};
        // Heads of a two-line head row; a one-line head starts on the second line.
        ShowRespondents(false);
        table.SetSize(3, 4);
        const char *cells[3][3] = {{"WAAA", "120", "1.5"}, {"WBBB", "80", "0.0"}, {"Total", "200", "1.5"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                table.Cell(r, c).SetValue(cells[r][c], 0, false);
        table.Cell(2, 0).SetSortable(false);
        source.table = &table;
        source.rows = {0, 1, 2};
    }

    // The respondents' column is shown or, as the report does with the option off, given no
    // width.
    void ShowRespondents(bool show)
    {
        source.columns.clear();
        source.columns << CColumnItem(0.4, "\nStation", 0, true) << CColumnItem(show ? 0.1 : 0.0, "Resp", 2, false)
                       << CColumnItem(0.2, "Rating\nAQH", 2, false) << CColumnItem(0.3, 2);
    }

    CGridTable table;
    CExportReportSource source;
};

const QString kHeader = "Station Ranker\nSPRING 2026\t\tCUME RATINGS\nMedia: Radio\n"
                        "Base:\tADULTS 18+\n\n\nBase Population: 1,200\tTarget Persons: 300\n"
                        "Station\tRating AQH\n";

TEST_F(ExportFixture, ClipboardTextOfAPageWithAndWithoutSelectedRows)
{
    CClipboardText all(100);
    CExportReportWriter::ExportReport(source, all);
    EXPECT_EQ(all.Text(), kHeader + "WAAA\t1.5\nWBBB\t*\nTotal\t1.5\n\n\n");
    // Rows a chart draws on a workbook of its own are no part of the copy.
    source.chartRows = {{"Station", "Cume"}, {"WAAA", "3.0"}};
    CClipboardText withoutChart;
    CExportReportWriter::ExportReport(source, withoutChart);
    EXPECT_EQ(withoutChart.Text(), all.Text());
    source.chartRows.clear();

    source.rows = {0, 2};
    source.selectedOnly = true;
    CClipboardText selected;
    CExportReportWriter::ExportReport(source, selected);
    EXPECT_EQ(selected.Text(), kHeader + "WAAA\t1.5\nTotal\t1.5\n\n\n\n");
}

// The names a window lists under its heading (the media a Position Finder ranks) follow the
// selection lines, three to a line as printed.
TEST_F(ExportFixture, ListedNamesFollowTheSelectionLinesThreeToALine)
{
    source.summaryLines = {"WAAA", "WBBB", "WCCC", "WDDD"};
    CClipboardText text;
    CExportReportWriter::ExportReport(source, text);
    EXPECT_TRUE(text.Text().startsWith("Station Ranker\nSPRING 2026\t\tCUME RATINGS\nMedia: Radio\n"
                                       "WAAA\tWBBB\tWCCC\nWDDD\nBase:\tADULTS 18+\n"))
        << text.Text().toStdString();
}

TEST(ClipboardText, RowsLinesAndTitleBlock)
{
    CClipboardText text(1); // grows past its size hint
    CExportRow row;
    for (const char *cell : {"A", "B", "C"})
        row.AddCell(CExportCell(cell));
    row[1].SetBold(true);
    row[2].SetFormula("A1");
    text.AddRow(row);
    text.AddFootnoteLines({"X", "Y"});
    text.AddTextRow({"H1", "H2"});
    text.AddTitleBlock({"One", "Two\n", "Three"});
    EXPECT_FALSE(text.ChartsRequested());
    EXPECT_EQ(text.Text(), "A\tB\tC\nX\nY\n\nH1\tH2\nOne\nTwo\nThree\n");
}

// A copy's cells are the workbook's: the blanks that pad a report's texts for its printed
// columns go, and a footnote's carriage returns end its lines as the others end.
TEST(ClipboardText, CellsWithoutPaddingAndEveryLineEndingInALineFeed)
{
    CClipboardText text;
    text.AddTextRow({" Media ", "Rank"});
    text.AddRow(CExportRow{CExportCell("2 "), CExportCell(" MARKET INDEX = 100"), CExportCell("Television ")});
    text.AddFootnoteLines({"MEDIA 1 AUDIENCE\r\nMEDIA 2 AUDIENCE\r\n", "LAST\rLINE"});
    EXPECT_EQ(text.Text(), "Media\tRank\n2\tMARKET INDEX = 100\tTelevision\n"
                           "MEDIA 1 AUDIENCE\nMEDIA 2 AUDIENCE\n\nLAST\nLINE\n\n");
}

TEST_F(ExportFixture, ExportCallsAndChartRequest)
{
    CRecordingTarget target;
    source.extraFootnote = "NOTE";
    CExportReportWriter::ExportReport(source, target);
    EXPECT_EQ(target.log, QStringList({
        "charts 1", "start 17", "sheet Corvane",
        "title Station Ranker\n|SPRING 2026\t\tCUME RATINGS\n|Media: Radio\n|Base:\tADULTS 18+\n\n|"
        "\nBase Population: 1,200\tTarget Persons: 300\n",
        "headings Station|Rating AQH",
        // the rating's bars (column 3) stand at exported column 1 with the respondents hidden
        "mark kinds 1 values 1 label 0 CUME RATINGS",
        "row WAAA|1.5", "row WBBB|*", "row Total|1.5", "chart", "footnotes NOTE"}));
}

TEST_F(ExportFixture, ChartPlacementSelectedRowsAndColumnChoice)
{
    struct Case {
        const char *name;
        bool totalSortable;
        QList<int> rows;
        bool selectedOnly;
        bool showRespondents;
        int graphs;
        QStringList tail; // the calls from the chart request on
        int chartFirstRow = 0;
        QList<QStringList> chartRows = {};
        int chartKind = -1;
    };
    const Case cases[] = {
        {"chart after the first unsortable row", false, {2, 0}, true, false, 1,
         {"headings Station|Rating AQH", "mark kinds 1 values 1 label 0 CUME RATINGS",
          "row Total|1.5", "chart", "row WAAA|1.5", "row ", "footnotes "}},
        {"chart at the end without one", true, {0, 1}, false, false, 1,
         {"headings Station|Rating AQH", "mark kinds 1 values 1 label 0 CUME RATINGS",
          "row WAAA|1.5", "row WBBB|*", "header rows 0", "chart", "footnotes "}},
        {"respondents shown, two graphs", true, {0}, false, true, 2,
         {"headings Station|Resp|Rating AQH", "mark kinds 6 values 2,2 label 0 CUME RATINGS",
          "row WAAA|120|1.5", "header rows 0", "chart", "footnotes "}},
        {"chart from the graph's first item", false, {0, 1, 2}, false, false, 1,
         {"headings Station|Rating AQH", "row WAAA|1.5", "mark kinds 1 values 1 label 0 CUME RATINGS",
          "row WBBB|*", "row Total|1.5", "chart", "footnotes "}, 1},
        {"chart over rows of its own, below the table", false, {0, 1, 2}, false, false, 1,
         {"headings Station|Rating AQH", "row WAAA|1.5", "row WBBB|*", "row Total|1.5", "row ",
          "mark kinds 5 values 1,2 label 0 CUME RATINGS", "headings Station|Cume|AQH", "row WAAA|3.0|1.5",
          "row WBBB|2.0|*", "header rows 0", "chart", "footnotes "},
         0, {{"Station", "Cume", "AQH"}, {"WAAA", "3.0", "1.5"}, {"WBBB", "2.0", "*"}}, 5},
        {"no chart over heads alone", false, {0, 1, 2}, false, false, 1,
         {"headings Station|Rating AQH", "row WAAA|1.5", "row WBBB|*", "row Total|1.5", "footnotes "},
         0, {{"Station", "Cume"}}},
    };
    for (const Case &c : cases) {
        table.Cell(2, 0).SetSortable(c.totalSortable);
        source.rows = c.rows;
        source.selectedOnly = c.selectedOnly;
        ShowRespondents(c.showRespondents);
        source.graphCount = c.graphs;
        source.graphValueColumns = {3, 3};
        source.chartFirstRow = c.chartFirstRow;
        source.chartRows = c.chartRows;
        source.chartKind = c.chartKind;
        CRecordingTarget target;
        target.requested = true; // charts already settled: no request, no start row
        CExportReportWriter::ExportReport(source, target);
        EXPECT_EQ(target.log.first(), "sheet Corvane") << c.name;
        EXPECT_EQ(target.log.mid(2), c.tail) << c.name;
    }
}

} // namespace
