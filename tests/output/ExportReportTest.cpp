#include "output/ClipboardText.h"
#include "output/ExcelScriptBuilder.h"
#include "report/ExportReportWriter.h"
#include "report/ReportBase.h"
#include "survey/SurveyHeader.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

namespace {

// A report page of three rows (two stations and an unsortable total) over four columns:
// station, respondents (hidden), rating and the rating's bars. Two graphs.
class CExportTestReport : public CReportBase
{
public:
    CExportTestReport() : CReportBase(nullptr, CRespondentSet(), CBaseLabelDisplay())
    {
        m_title = "Station Ranker";
        // The respondent column is hidden as reports hide it: it gets no width.
        m_columns << CColumnItem(0.4, "Station", 0, true) << CColumnItem(0.0, "Resp", 2, false)
                  << CColumnItem(0.2, "Rating", 2, false) << CColumnItem(0.3, 2);
        m_pages.AddPage("Cume Ratings", 1, 0);
        m_pages.SetCurrentPage(0);
        m_options.SetFlags(CReportOptions::GraphsAllowed);
        m_options.SetValue(1, 0); // respondent column hidden
        m_options.SetValue(3, 2); // two graphs
        m_bases.SetShortLabel("ADULTS 18+");
        m_cells.SetSize(3, 4);
        const char *cells[3][3] = {{"WAAA", "120", "1.5"}, {"WBBB", "80", "0.0"}, {"Total", "200", "1.5"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m_cells.Cell(r, c).SetValue(cells[r][c], 0, false);
        m_cells.Cell(2, 0).SetSortable(false);
    }

    void FillCells() override {}
    int GetRowCount() const override { return 3; }
    void GetSelectionLines(QStringList &out) override { out.append("Media:\tWAAA, WBBB\n"); }
    void GetSurveyInfo(CSurveyHeader &out) override
    {
        out.headerLine1 = "SPRING 2026";
        out.headerLine2 = "Metro";
    }
    void GetHeadingInfo(QStringList &out) override { out.append("Base Population: 1,200"); }
    void GetExtraFootnote(QString &out) override { out = "NOTE"; }
};

QString ExpectedHeader(const CExportTestReport &report)
{
    const QString gender = report.Gender().GetLabel();
    return "Station Ranker\nSPRING 2026\t\tCUME RATINGS\n" + (gender.isEmpty() ? "" : gender + "\n")
           + "Metro\nMedia:\tWAAA, WBBB\nBase:\tADULTS 18+\n\n\nBase Population: 1,200\n"
             "Station\tRating\n";
}

TEST(ExportReport, ClipboardTextOfTheGridRowsOrOfTheSelection)
{
    CExportTestReport report;
    KTest::CScriptedReportHost host;
    report.SetHost(&host);

    // Without a grid every row of the table goes out, in table order.
    CClipboardText text;
    CExportReportWriter::ExportReport(report, text);
    EXPECT_EQ(text.Text(), ExpectedHeader(report) + "WAAA\t1.5\nWBBB\t*\nTotal\t1.5\nNOTE\n\n");

    host.gridRows = {1, 0, 2}; // the grid's order
    CClipboardText ordered;
    CExportReportWriter::ExportReport(report, ordered);
    EXPECT_EQ(ordered.Text(), ExpectedHeader(report) + "WBBB\t*\nWAAA\t1.5\nTotal\t1.5\nNOTE\n\n");

    host.selectedRows = {0};
    CClipboardText selected;
    CExportReportWriter::ExportReport(report, selected);
    EXPECT_EQ(selected.Text(), ExpectedHeader(report) + "WAAA\t1.5\n\nNOTE\n\n");
}

// The chart reads the data rows: up to the row before the total where a total closes them,
// else every row written (the empty row after selected rows left out).
TEST(ExportReport, WorkbookChartCoversTheDataRows)
{
    const struct
    {
        const char *name;
        bool total;
        QList<int> selected;
        int dataRows;
    } cases[] = {
        {"total row", true, {}, 2},
        {"no total row", false, {}, 3},
        {"selected rows", false, {0, 1}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KTest::CScopedTempFolder temp;
        KTest::CRecordingOpener opener;
        KTest::CRecordingNotifier notifier;
        KTest::CScriptedReportHost host;
        host.selectedRows = c.selected;
        CExportTestReport report;
        report.SetHost(&host);
        report.Cells().Cell(2, 0).SetSortable(!c.total);
        CExcelScriptBuilder builder(&opener, &notifier);
        CExportReportWriter::ExportReport(report, builder);
        builder.Finish();

        // Title lines from row 17 (seven with a gender line, else six), an empty row, the
        // headings; the data rows follow.
        const int titleLines = report.Gender().GetLabel().isEmpty() ? 6 : 7;
        const int firstData = 17 + titleLines + 2;
        QList<CExcelChartStep> charts;
        for (const CExcelStep &step : builder.Record().Steps()) {
            if (step.kind == CExcelStep::Chart)
                charts.append(step.chart);
        }
        ASSERT_EQ(charts.size(), 1);
        EXPECT_EQ(charts[0].chartType, 51); // two graphs: clustered columns
        EXPECT_EQ(charts[0].valueColumns, QList<int>({1, 1}));
        EXPECT_EQ(charts[0].labelColumn, 0);
        EXPECT_EQ(charts[0].firstRow, firstData);
        EXPECT_EQ(charts[0].lastRow, firstData + c.dataRows - 1);
        EXPECT_EQ(charts[0].title, "CUME RATINGS");
        EXPECT_EQ(charts[0].locationName, "Corvane");
        EXPECT_EQ(opener.opened, QStringList{builder.WorkbookFileName()});
        EXPECT_TRUE(notifier.messages.isEmpty());
    }
}

} // namespace
