#include "reports/profile/MediaDayAnalysisReport.h"

#include "common/ColorRef.h"
#include "output/ExcelScriptBuilder.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/profile/MediaDayFixture.h"

#include <gtest/gtest.h>

using namespace KTestProfile;

namespace {

class MediaDayTest : public ::testing::Test
{
protected:
    MinutesSurvey s;
    KTest::CScriptedReportHost host;
    CMediaDayAnalysisReport report{s.survey.get(), s.adults, s.bases};
};

const QStringList kBlank = {" ", " ", " ", " ", " ", " ", " "};

} // namespace

// The media of the survey in item order, NEWSPAPER dropped (nobody reads): see MinutesSurvey.
TEST_F(MediaDayTest, PercentPageListsMinutesSharesAndIndex)
{
    Choose(report, host, {}, "TARGET R1");
    ShowPage(report, 1);
    const QList<QStringList> expected = {
        {"Television ", "90.00", "120.00", "64.3", "100.0", "133", "133"},
        {"Radio ", "50.00", "0.00", "35.7", "*", "*", "*"},
        kBlank,
        {"Total", "140.00", "120.00", "100.00", "100.00", "", "*"},
    };
    EXPECT_EQ(PageColumns(report, 7), expected);
    EXPECT_TRUE(host.messages.isEmpty());
    QStringList labels;
    report.GetSeriesLabels(labels);
    EXPECT_EQ(labels, QStringList({"Television ", "Radio "}));
    EXPECT_EQ(report.GetGraphItemCount(), 2);
    EXPECT_EQ(report.Cells().GetRowCount(), 50);

    // r0 to r3 are the base; only r1 has the target.
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "TOTAL MARKET PROFILE IS BASED ON 4 RESPONDENTS.  TARGET MARKET PROFILE IS BASED ON 1 "
                        "RESPONDENTS.");
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Target:\tTARGET R1"}));
}

TEST_F(MediaDayTest, MinutesPageHoldsFourRowsPerMedium)
{
    Choose(report, host, {}, "TARGET R1");
    ShowPage(report, 0);
    const QList<QStringList> expected = {
        {"Television ", "", ""},          {"   Total Market", "90.00", "90.00"},
        {"   Target Market", "120.00", "120.00"}, {" ", " ", " "},
        {"Radio ", "", ""},               {"   Total Market", "50.00", "50.00"},
        {"   Target Market", "0.00", "0.00"},     {" ", " ", " "},
    };
    EXPECT_EQ(PageColumns(report, 3), expected);
    EXPECT_EQ(report.Columns().size(), 3);
    EXPECT_EQ(report.GetValueColumn(0), 1);
    // The label row's colour carries to the two rows below it, not to the blank row.
    const QColor blue(0, 0, 255), green(0, 255, 0);
    EXPECT_EQ(ColorFromRef(report.GetBarColor(2)), blue);
    EXPECT_EQ(ColorFromRef(report.GetBarColor(3)), QColor(0, 0, 0));
    EXPECT_EQ(ColorFromRef(report.GetBarColor(5)), green);
}

// Charts, option values and flags follow the page, also when coming back from pages 5 and 8.
TEST_F(MediaDayTest, ChartSettingsFollowThePage)
{
    Choose(report, host, {}, "TARGET R1");
    const struct
    {
        int page, charts, value5, flags, chart0Column, chart1Column;
        const char *title0, *title1;
    } cases[] = {
        {0, 1, 1, 0x3100, 1, 1, "Media Exposure (Minutes)", "Media Exposure (Minutes)"},
        {1, 1, 1, 0x3140, 4, 4, "Media Exposure (Percents)", "Media Exposure (Percents)"},
        {5, 1, 3, 0x3100, 4, 4, "Target Market -- Single Bar", "Target Market -- Single Bar"},
        {2, 1, 1, 0x3100, 4, 4, "Target Market -- Horizontal Bars", "Target Market -- Horizontal Bars"},
        {8, 2, 4, 0x3100, 3, 4, "Total Market", "Target Market"},
        {6, 2, 1, 0x3100, 3, 4, "Total Market", "Target Market"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        EXPECT_EQ(report.Options().GetValue(3), c.charts);
        EXPECT_EQ(report.Options().GetValue(5), c.value5);
        EXPECT_EQ(report.Options().GetFlags(), c.flags);
        EXPECT_EQ(report.GetValueColumn(0), c.chart0Column);
        EXPECT_EQ(report.GetValueColumn(1), c.chart1Column);
        QString title;
        report.GetPageTitle(title, 0);
        EXPECT_EQ(title, c.title0);
        report.GetPageTitle(title, 1);
        EXPECT_EQ(title, c.title1);
        EXPECT_EQ(report.Columns().size(), c.page == 0 ? 3 : 7);
    }
}

// A base of r3, who reports no media: the message, then only the blank and Total rows.
TEST(MediaDayEmpty, NoMinutesShowsTheMessageAndAnEmptyPage)
{
    MinutesSurvey s;
    KTest::CScriptedReportHost host;
    CRespondentSet base;
    base.Add(3, 0);
    CMediaDayAnalysisReport report(s.survey.get(), base, s.bases);
    Choose(report, host, {}, "TARGET R1");
    ShowPage(report, 1);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("You have picked a base/target combination that has led\nto 0 market"));
    const QList<QStringList> expected = {kBlank, {"Total", "0.00", "0.00", "0.00", "0.00", "", "*"}};
    EXPECT_EQ(PageColumns(report, 7), expected);
    EXPECT_EQ(report.GetGraphItemCount(), 0);
}

namespace {

// Media-day items of every labelled kind and one without "[". Two respondents of weight 1,
// the target (ALL OF R0) r0 alone; every item has the same minutes for both, except
// BILLBOARDS (70 and 140): market mean 105, target 70, index 67.
struct AllMediaSurvey : LoadedSurvey
{
    explicit AllMediaSurvey(bool internetMedia)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const int target = b.AddItem(0, "ALL OF R0");
        const struct
        {
            const char *name;
            int minutes;
        } items[] = {{"RADIO [MIN]", 10},       {"TELEVISION [MIN]", 20}, {"NEWSPAPER [MIN]", 30},
                     {"BILLBOARDS [MILES]", 70}, {"INTERNET [MIN]", 70},   {"EMAIL [MIN]", 40},
                     {"OTHER MEDIA", 50}};
        QList<int> codes;
        for (const auto &item : items)
            codes.append(b.AddItem(13, QLatin1String(item.name), 3));
        // An internet medium of the survey, with nobody using it.
        if (internetMedia)
            b.AddItem(39, "INTERNET (NO EMAIL)");
        b.AddRespondent("0.01");
        b.AddRespondent("0.01");
        b.SetValue(0, target, 1);
        for (int r = 0; r < 2; ++r) {
            for (int i = 0; i < codes.size(); ++i)
                b.SetValue(r, codes[i], items[i].minutes);
        }
        b.SetValue(1, codes[3], 140);
        Load(b);
    }
};

} // namespace

// Billboards at 2/7 of the mean (105 -> 30, 70 -> 20), Internet at 1/7 (70 -> 10) unless the
// survey has internet media; the indexes are those of the means. Percents of the sum
// 10 + 20 + 30 + 30 + 10 + 40 + 50 = 190 (market) and 180 (target); rows without a label are
// not scaled.
TEST(MediaDayUnits, BillboardsAndInternetBecomeDailyMinutes)
{
    for (bool internetMedia : {false, true}) {
        SCOPED_TRACE(internetMedia);
        AllMediaSurvey s(internetMedia);
        KTest::CScriptedReportHost host;
        CMediaDayAnalysisReport report(s.survey.get(), s.adults, s.bases);
        Choose(report, host, {}, "ALL OF R0");
        ShowPage(report, 1);
        const CMediaDayTable &table = report.Table();
        ASSERT_EQ(table.rows.size(), 7);
        const int billboards = table.FindRow("billboards");
        const int internet = table.FindRow(" INTERNET");
        ASSERT_EQ(billboards, 3);
        ASSERT_EQ(internet, 4);
        EXPECT_DOUBLE_EQ(table.rows[billboards].totalMinutes, 30.0);
        EXPECT_DOUBLE_EQ(table.rows[billboards].targetMinutes, 20.0);
        EXPECT_NEAR(table.rows[billboards].index, 66.667, 0.001);
        EXPECT_DOUBLE_EQ(table.rows[internet].totalMinutes, internetMedia ? 70.0 : 10.0);
        EXPECT_DOUBLE_EQ(table.rows[internet].index, 100.0);
        EXPECT_EQ(table.rows[6].name, "");
        EXPECT_DOUBLE_EQ(table.rows[6].totalMinutes, 50.0);
        EXPECT_EQ(table.FindRow("OTHER MEDIA"), -1);
        const double marketSum = internetMedia ? 250.0 : 190.0;
        EXPECT_DOUBLE_EQ(table.totalMinutesSum, marketSum);
        EXPECT_DOUBLE_EQ(table.rows[0].totalPercent, 10.0 / marketSum * 100.0);
        EXPECT_DOUBLE_EQ(table.totalPercentSum, 100.0);
        EXPECT_DOUBLE_EQ(table.targetPercentSum, 100.0);

        // Row colours by label: green, blue, red, grey, magenta, olive, black (also the Total row).
        const QList<QColor> colors = {QColor(0, 255, 0),     QColor(0, 0, 255),   QColor(255, 0, 0),
                                      QColor(128, 128, 128), QColor(255, 0, 255), QColor(128, 128, 0),
                                      QColor(0, 0, 0),       QColor(0, 0, 0),     QColor(0, 0, 0)};
        for (int row = 0; row < colors.size(); ++row)
            EXPECT_EQ(ColorFromRef(report.GetBarColor(row)), colors[row]) << "row " << row;
    }
}

TEST(MediaDayLabels, LabelIsTheTitleCasedNameBeforeTheBracket)
{
    MinutesSurvey s;
    CMediaDayAnalysisReport report(s.survey.get(), s.adults, s.bases);
    const struct
    {
        const char *name, *label;
    } cases[] = {
        {"TELEVISION [MINUTES YESTERDAY]", "Television "},
        {"E-MAIL/WEB[MIN]", "E-Mail/Web"},
        {"INTERNET (NO EMAIL)", ""},
        {"[MIN]", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(report.MediaLabel(QLatin1String(c.name)), QLatin1String(c.label)) << c.name;
}

// Five or six media-day items, the survey's single internet item counted, run the report.
TEST(MediaDayRunCheck, RefusesSurveysWithoutFiveOrSixMediaDayItems)
{
    const struct
    {
        int items;
        bool internetItem, refused;
    } cases[] = {{4, false, true}, {5, false, false}, {6, false, false},
                 {7, false, true}, {4, true, false},  {6, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 items, internet %2").arg(c.items).arg(c.internetItem).toStdString());
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        for (int i = 0; i < c.items; ++i)
            b.AddItem(13, QStringLiteral("MEDIUM %1 [MIN]").arg(i));
        if (c.internetItem)
            b.AddItem(39, "INTERNET (NO EMAIL)");
        b.AddRespondent();
        LoadedSurvey s;
        s.Load(b);
        CMediaDayAnalysisReport report(s.survey.get(), s.adults, s.bases);
        QString message = "old";
        EXPECT_EQ(report.GetRunError(message), c.refused);
        EXPECT_EQ(message, c.refused ? "This Report is Only Supported on Newer Surveys" : "");
    }
}

TEST_F(MediaDayTest, ExportTurnsOnCharts)
{
    Choose(report, host, {}, "TARGET R1");
    ShowPage(report, 1);
    CRecordingExport target;
    report.ExportReport(target);
    EXPECT_TRUE(target.charts);
    EXPECT_FALSE(target.calls.isEmpty());
}

// The grid pages' workbook charts draw their bars as bars, over cells that hold figures: page 0
// over rows of its own below the table, one series for the market and one for the target (named
// by their heads), a category for each medium; page 1 over the index of the media's lines. See
// MinutesSurvey for the figures.
TEST_F(MediaDayTest, WorkbookChartsOfTheGridPagesDrawTheirBars)
{
    Choose(report, host, {}, "TARGET R1");
    KTest::CScopedTempFolder temp;
    const struct
    {
        int page;
        QList<int> valueColumns;
        QList<QStringList> drawn; // the chart's rows: the label, then each value column
    } cases[] = {
        {0,
         {1, 2},
         {{"Media", "Total Market", "Target Market"}, {"Television", "90.00", "120.00"}, {"Radio", "50.00", "0.00"}}},
        {1, {5}, {{"Television ", "133"}, {"Radio ", "*"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        KTest::CRecordingOpener opener;
        CExcelScriptBuilder builder(&opener);
        report.ExportReport(builder);
        builder.Finish();
        const auto [cells, charts] = KTest::RecordedWorkbook(builder.Record());
        ASSERT_EQ(charts.size(), 1);
        const CExcelChartStep &chart = charts.first();
        EXPECT_EQ(chart.chartType, KExcelChart::BarClustered);
        EXPECT_EQ(chart.labelColumn, 0);
        EXPECT_EQ(chart.valueColumns, c.valueColumns);
        EXPECT_EQ(chart.headingRow == chart.firstRow, c.page == 0);
        QList<QStringList> drawn;
        for (int row = chart.firstRow; row <= chart.lastRow; ++row) {
            QStringList line{cells.value({row, chart.labelColumn + 1})};
            for (int column : chart.valueColumns)
                line.append(cells.value({row, column + 1}));
            drawn.append(line);
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}
