#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "reports/audience/MarketIndexMultiTargetReport.h"

#include "output/ExcelScriptBuilder.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/audience/MarketIndexFixture.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

using namespace KTestRanker;

namespace {

const QString none;
const QStringList kMediaMarketLine = {"", " MARKET INDEX = 100", "100.0", "100.0", "100", "100"};
const QStringList kTargetMarketLine = {" MARKET INDEX = 100", "100.0", "100.0", "100", "100"};

} // namespace

// ---- Multiple media, one target ----

// The Ranker's fixture and its worked figures (target AGE 18-34, S = 0.8): composition and
// index, cume: NEWS 75.0 / 93, WBBB 66.7 / 83, WAAA 50.0 / 62; most often: NEWS 57.1 / 71,
// WBBB 40.0 / 50, WAAA 25.0 / 31; ZERO nobody. Rows ranked by composition under the market
// line.
TEST(MarketIndexMultiMediaTest, TwoIndexPagesRankTheMediaUnderTheMarketLine)
{
    RankerSurvey s;
    KTest::CScriptedReportHost host;
    CMarketIndexMultiMediaReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA", "ZERO", "WBBB", "NEWS"}, "AGE 18-34");
    EXPECT_EQ(report.GetTitle(), "Market Index, Multiple Media Single Target Report");
    ASSERT_EQ(report.Pages().GetPageCount(), 2);

    const struct
    {
        int page;
        QString title;
        QStringList heads;
        QList<QStringList> rows;
    } cases[] = {
        {0,
         "Cume Index",
         {"\n\nRank", "\n\nMedia", "\nResp.\nBase", "\nCume\nComposition", "\nCume\nIndex", ""},
         {kMediaMarketLine,
          {"1", "NEWS", "2", "75.0", "93", "93"},
          {"2", "WBBB", "2", "66.7", "83", "83"},
          {"3", "WAAA", "2", "50.0", "62", "62"},
          {"4", "ZERO", "*", "*", "*", "*"}}},
        {1,
         "Most Often Index",
         {"\n\nRank", "\n\nMedia", "\nResp.\nBase", "\nMost Often\nComposition", "\nMost Often\nIndex", ""},
         {kMediaMarketLine,
          {"1", "NEWS", "1", "57.1", "71", "71"},
          {"2", "WBBB", "1", "40.0", "50", "50"},
          {"3", "WAAA", "1", "25.0", "31", "31"},
          {"4", "ZERO", "*", "*", "*", "*"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        EXPECT_EQ(report.Pages().GetPage().text, c.title);
        QStringList heads;
        for (const CColumnItem &column : report.Columns())
            heads.append(column.GetLabel(true));
        EXPECT_EQ(heads, c.heads);
        EXPECT_EQ(ShownTexts(report), c.rows);
    }
}

// AGE 18-34 is a fifth of the base; 90 of WAAA's 300 persons are in it: composition 30.0 and
// index 30 / 20 x 100 = 150 exactly, though the divisions in doubles come out a rounding short
// of it.
TEST(MarketIndexMultiMediaTest, WholeIndexSurvivesTheRoundingOfItsDivisions)
{
    MarketIndexSurvey s;
    KTest::CScriptedReportHost host;
    CMarketIndexMultiMediaReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA"}, "AGE 18-34");
    ShowPage(report, 0);
    EXPECT_EQ(ShownTexts(report), QList<QStringList>({kMediaMarketLine, {"1", "WAAA", "1", "30.0", "150", "150"}}));
}

// A loaded outside ratings set and a radio station would give the Ranker its adjusted pages.
TEST(MarketIndexMultiMediaTest, NeverHasAdjustedPages)
{
    RankerSurvey s(true);
    KTest::CScriptedReportHost host;
    CMarketIndexMultiMediaReport report(s.survey.get(), s.adults, s.bases);
    ASSERT_TRUE(report.ThirdParty().IsLoaded());
    Choose(report, host, {"WAAA", "WAAA*G"}, "AGE 18-34");
    EXPECT_EQ(report.Pages().GetPageCount(), 2);
    EXPECT_EQ(report.Pages().GetPage(1).text, "Most Often Index");
}

// Three media and a combo are four chart items; the market line is a fifth.
TEST(MarketIndexMultiMediaTest, ChartCountsTheMarketLine)
{
    RankerSurvey s;
    KTest::CScriptedReportHost host;
    CMarketIndexMultiMediaReport report(s.survey.get(), s.adults, s.bases);
    report.AddOwnCombo("AB", MembersOf(report.MediaCandidates(), {"WAAA", "WBBB"}));
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "AGE 18-34", {0});
    ShowPage(report, 0);
    EXPECT_EQ(report.GetGraphItemCount(), 5);
}

// The workbook's chart draws the lines the screen's chart draws, the market line and the ranked
// media and combo, and stops above the combo's definition lines; its series is named by its
// column's heading.
TEST(MarketIndexMultiMediaTest, WorkbookChartCoversTheMarketLineAndTheRankedRowsOnly)
{
    RankerSurvey s;
    KTest::CScriptedReportHost host;
    KTest::CScopedTempFolder temp;
    KTest::CRecordingOpener opener;
    KTest::CRecordingNotifier notifier;
    CMarketIndexMultiMediaReport report(s.survey.get(), s.adults, s.bases);
    report.AddOwnCombo("AB", MembersOf(report.MediaCandidates(), {"WAAA", "WBBB"}));
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "AGE 18-34", {0});
    ShowPage(report, 0);
    CExcelScriptBuilder builder(&opener, &notifier);
    report.ExportReport(builder);
    builder.Finish();

    const auto [cells, charts] = KTest::RecordedWorkbook(builder.Record());
    ASSERT_EQ(charts.size(), 1);
    const CExcelChartStep &chart = charts[0];
    const int label = chart.labelColumn + 1;
    QStringList drawn;
    for (int row = chart.firstRow; row <= chart.lastRow; ++row)
        drawn.append(cells.value({row, label}));
    // Four data rows ranked by composition; their order is the report's own concern.
    ASSERT_EQ(drawn.size(), 5);
    EXPECT_EQ(drawn.first(), " MARKET INDEX = 100");
    drawn.sort();
    EXPECT_EQ(drawn, QStringList({" MARKET INDEX = 100", "AB", "NEWS", "WAAA", "WBBB"}));
    // Below the chart's rows: the blank line and the combo's definition.
    EXPECT_EQ(cells.value({chart.lastRow + 1, label}), "");
    EXPECT_EQ(cells.value({chart.lastRow + 2, label}), "AB = ");
    // The headings row right above the market line names the series: the chart shows the
    // index, the first of the Ranker's two views.
    EXPECT_EQ(chart.headingRow, chart.firstRow - 1);
    ASSERT_EQ(chart.valueColumns.size(), 1);
    EXPECT_EQ(cells.value({chart.headingRow, chart.valueColumns[0] + 1}).trimmed(), "Cume Index");
}

// ---- Multiple targets, one medium ----

// Base 1000 persons. WAAA cume: r0 and r2, 300 persons.
//   AGE 18-34  market 200 / 1000 = 20.0; audience 90 / 300 = 30.0; index 30 / 20 x 100 = 150.
//   RETIRED    market 59.0; nobody of the audience: 0.0 and index 0, shown "*".
//   NOBODY     absent from the base: "*" throughout.
//   RENTERS    market 32.0; audience 210 / 300 = 70.0; index 70 / 32 x 100 = 218.75, a whole
//              number by truncation: 218.
// WAAA most often: r2, 210 persons; the market figures stay:
//   AGE 18-34 and RETIRED nobody; RENTERS 210 / 210 = 100.0, index 100 / 32 x 100 = 312.5: 312.
// The rows keep the order of the choice; the (empty) definition block of no combo follows.
TEST(MarketIndexMultiTargetTest, TargetsInChoiceOrderUnderTheMarketLine)
{
    MarketIndexSurvey s;
    KTest::CScriptedReportHost host;
    CMarketIndexMultiTargetReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA"}, QStringList{"AGE 18-34", "RETIRED", "NOBODY", "RENTERS"});
    EXPECT_EQ(report.GetTitle(), "Market Index, Multiple Target Single Media Report");

    const struct
    {
        int page;
        QList<QStringList> rows;
        int audienceRespondents;
    } cases[] = {
        {0,
         {kTargetMarketLine,
          {"AGE 18-34", "20.0", "30.0", "150", "150"},
          {"RETIRED", "59.0", "*", "*", "*"},
          {"NOBODY", "*", "*", "*", "*"},
          {"RENTERS", "32.0", "70.0", "218", "218"},
          {none, none, none, none, none}},
         2},
        {1,
         {kTargetMarketLine,
          {"AGE 18-34", "20.0", "*", "*", "*"},
          {"RETIRED", "59.0", "*", "*", "*"},
          {"NOBODY", "*", "*", "*", "*"},
          {"RENTERS", "32.0", "100.0", "312", "312"},
          {none, none, none, none, none}},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        EXPECT_EQ(ShownTexts(report), c.rows);
        QString footnote;
        report.GetExtraFootnote(footnote);
        EXPECT_EQ(footnote, QStringLiteral("MARKET PROFILE IS BASED ON 4 RESPONDENTS. AUDIENCE PROFILE IS BASED ON "
                                           "%1 RESPONDENTS")
                                .arg(c.audienceRespondents));
    }
    // The name cell's value is the target's item code; the chart graphs the index.
    EXPECT_EQ(report.Cells().Cell(0, 0).GetValue(), s.young);
    EXPECT_EQ(report.GetValueColumn(0), 4);

    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tWAAA"}));
    lines.clear();
    report.GetHeadingInfo(lines);
    EXPECT_EQ(lines, QStringList());
}

// Combo DUO = WAAA + WBBB chosen alone: its audience is r0, r1 and r2, 410 persons.
//   AGE 18-34  audience (90 + 110) / 410 = 48.8; index 48.78 / 20 x 100 = 243.9: 243.
//   RENTERS    audience (110 + 210) / 410 = 78.0; index 78.05 / 32 x 100 = 243.9: 243.
TEST(MarketIndexMultiTargetTest, ComboChosenAloneReportsOnItsMembersUnited)
{
    MarketIndexSurvey s;
    KTest::CScriptedReportHost host;
    CMarketIndexMultiTargetReport report(s.survey.get(), s.adults, s.bases);
    report.AddOwnCombo("DUO", MembersOf(report.MediaCandidates(), {"WAAA", "WBBB"}));
    Choose(report, host, {}, QStringList{"AGE 18-34", "RENTERS"}, {0});
    ShowPage(report, 0);
    EXPECT_EQ(ShownTexts(report), QList<QStringList>({kTargetMarketLine,
                                                      {"AGE 18-34", "20.0", "48.8", "243", "243"},
                                                      {"RENTERS", "32.0", "78.0", "243", "243"},
                                                      {none, none, none, none, none},
                                                      {"DUO =", none, none, none, none},
                                                      {"   WAAA", none, none, none, none},
                                                      {"   WBBB", none, none, none, none},
                                                      {none, none, none, none, none}}));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tDUO"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_TRUE(footnote.endsWith("AUDIENCE PROFILE IS BASED ON 3 RESPONDENTS")) << footnote.toStdString();
}
