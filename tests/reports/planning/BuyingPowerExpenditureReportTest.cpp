#include "reports/planning/BuyingPowerExpenditureReport.h"

#include "tests/reports/planning/BuyingPowerFixture.h"

#include <gtest/gtest.h>

using namespace KTestBuyingPower;
using namespace KTestRanker;

namespace {

const QStringList kBlank = {" ", " ", " ", " ", " ", " ", " "};

} // namespace

// WAAA (r0, r1) over CAT1 and CAT2:
//   CAT1: spenders r0, r1, r3, 300 persons; in WAAA r0, r1: 200 persons, 50,000 + 100,000 =
//         150,000 dollars, 750 per spender; index 750 / (350,000 / 300) = 64.
//   CAT2: spenders r1, r2, r3, 400 persons; in WAAA r1: 100 persons, 20,000, 200 per spender;
//         index 200 / (90,000 / 400) = 88.
//   TOTAL 150,000 + 20,000 = 170,000; AVERAGE (750 + 200) / 2 = 475.
// The heading: base 500, WAAA's 200 persons, 40.0% of it.
TEST(BuyingPowerExpenditure, CategoriesOverTheMediumsAudienceWithTotals)
{
    BuyingPowerSurvey s;
    CBuyingPowerExpenditureReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Annual Consumer Buying Power Report");
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WAAA"}, QStringList{"CAT1", "CAT2"});
    EXPECT_EQ(host.selectionRequests[0].arity, 1);
    EXPECT_EQ(host.selectionRequests[1].arity, -1);

    ShowPage(report, 0);
    EXPECT_EQ(Heads(report), QStringList({"\nTargets", "Resp.\nBase", "Market\nPersons", "Media\nPersons",
                                          "Media\n$'s", "Average\n$'s", "\nIndex"}));
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"CAT1", "3", "300", "200", "150,000", "750", "64"},
                                     {"CAT2", "3", "400", "100", "20,000", "200", "88"},
                                     kBlank,
                                     {"TOTAL EXPENDITURES", "", "", "", "170,000", "", ""},
                                     {"AVERAGE EXPENDITURES", "", "", "", "", "475", ""},
                                 }));
    QStringList heading;
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, QStringList({"Base Population: 500", "% In Media Audience: 40.0%", "Media Persons: 200"}));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tWAAA"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "BASED ON 2 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE # OF RESPONDENTS");
}

// The most-often page takes WAAA's most-often audience, r1 alone:
//   CAT1: 100 persons, 100,000, 1,000 per spender, index 85; CAT2: 100, 20,000, 200, 88.
// Its heading and footnote are of that audience too: 100 persons, 20.0 % of the base of 500, one
// respondent.
TEST(BuyingPowerExpenditure, MostOftenPageCountsTheMostOftenAudience)
{
    BuyingPowerSurvey s;
    CBuyingPowerExpenditureReport report(s.survey.get(), s.adults, s.bases);
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WAAA"}, QStringList{"CAT1", "CAT2"});
    ShowPage(report, 1);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"CAT1", "3", "300", "100", "100,000", "1,000", "85"},
                                     {"CAT2", "3", "400", "100", "20,000", "200", "88"},
                                     kBlank,
                                     {"TOTAL EXPENDITURES", "", "", "", "120,000", "", ""},
                                     {"AVERAGE EXPENDITURES", "", "", "", "", "600", ""},
                                 }));
    QStringList heading;
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, QStringList({"Base Population: 500", "% In Media Audience: 20.0%", "Media Persons: 100"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "BASED ON 1 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE # OF RESPONDENTS");

    // Back on the cume page, the cume audience's.
    ShowPage(report, 0);
    heading.clear();
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading.value(2), "Media Persons: 200");
}

// "Toggle Data Graphed" switches the graphed column, the end of the page title and the divisor.
TEST(BuyingPowerExpenditure, ViewToggleSwitchesColumnTitleAndDivisor)
{
    BuyingPowerSurvey s;
    CBuyingPowerExpenditureReport report(s.survey.get(), s.adults, s.bases);
    const struct
    {
        int page;
        const char *title;
        int column, divisor;
    } views[] = {{0, "Cume $ Average Expenditures", 5, 1},
                 {1, "Most Often $ Total Expenditures", 4, 1000000},
                 {0, "Cume $ Average Expenditures", 5, 1}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            report.Options().View().Toggle();
        report.Pages().SetCurrentPage(views[i].page);
        QString title;
        report.GetPageTitle(title, -1);
        EXPECT_EQ(title, views[i].title);
        EXPECT_EQ(report.GetValueColumn(0), views[i].column);
        EXPECT_EQ(report.GetGraphValueDivisor(), views[i].divisor);
    }
    EXPECT_TRUE(report.Pages().PageHas(CPageList::MostOftenPage, 1));
}

// A combo alone is the primary selection: AB reaches r0, r1, r2, of whom r0 and r1 spend in
// CAT1 (150,000, 750 per spender, index 64). Its definition follows the summary lines.
TEST(BuyingPowerExpenditure, AComboAsThePrimaryIsDefinedBelowTheTotals)
{
    BuyingPowerSurvey s;
    CBuyingPowerExpenditureReport report(s.survey.get(), s.adults, s.bases);
    report.AddOwnCombo(QStringLiteral("AB"), MembersOf(report.MediaCandidates(), {"WAAA", "WBBB"}));
    KTest::CScriptedReportHost host;
    Choose(report, host, {}, QStringList{"CAT1"}, {0});
    ShowPage(report, 0);
    EXPECT_EQ(report.GetRowCount(), 1 + 3 + 5);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"CAT1", "3", "300", "200", "150,000", "750", "64"},
                                     kBlank,
                                     {"TOTAL EXPENDITURES", "", "", "", "150,000", "", ""},
                                     {"AVERAGE EXPENDITURES", "", "", "", "", "750", ""},
                                     {"", "", "", "", "", "", ""},
                                     {"AB =", "", "", "", "", "", ""},
                                     {"   WAAA", "", "", "", "", "", ""},
                                     {"   WBBB", "", "", "", "", "", ""},
                                     kBlank,
                                 }));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tAB"}));
}

// ---- The outside-ratings expenditure report ----

// WAAA's outside cume audience 500 over its 200 adults, capped at the chosen categories'
// 500 spenders (r0 to r3):
//   CAT1: 200 of 200 adults: 500 > its 300 market persons: the line goes.
//   CAT2: 100 of 200: 250, kept; total dollars 200 per spender x 250 = 50,000.
// The totals are over CAT2 alone: 50,000 and 200. With an outside audience of 1,000 both lines
// go (1,000 capped at 500 > 300; 500 > 400) and the totals are 0 (shown "*"): with no line
// left the average divides by 0, which gives 0.
TEST(MixinExpenditure, LinesAboveTheirMarketGoAndTotalsTakeTheRest)
{
    const struct
    {
        int waaa;
        QList<QStringList> rows;
    } cases[] = {
        {5,
         {{"CAT2", "3", "400", "250", "50,000", "200", "88"},
          kBlank,
          {"TOTAL EXPENDITURES", "", "", "", "50,000", "", ""},
          {"AVERAGE EXPENDITURES", "", "", "", "", "200", ""},
          kBlank}},
        {10,
         {kBlank,
          {"TOTAL EXPENDITURES", "", "", "", "*", "", ""},
          {"AVERAGE EXPENDITURES", "", "", "", "", "*", ""},
          kBlank,
          kBlank}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.waaa);
        BuyingPowerSurvey s({{"WAAA", c.waaa}, {"WBBB", 1}});
        CMixinExpenditureReport report(s.survey.get(), s.adults, s.bases);
        KTest::CScriptedReportHost host;
        Choose(report, host, {"WAAA"}, QStringList{"CAT1", "CAT2"});
        ShowPage(report, 0);
        EXPECT_EQ(PageTexts(report), c.rows);
    }
}

TEST(MixinExpenditure, RadioStationsOnlyAdjustedHeadingAndPages)
{
    BuyingPowerSurvey s({{"WAAA", 5}});
    CMixinExpenditureReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Annual Consumer Buying Power Arbitron Report");
    ASSERT_EQ(report.Pages().GetPageCount(), 2);
    EXPECT_TRUE(report.Pages().PageHas(CPageList::OutsideRatingsPage, 0));
    EXPECT_TRUE(report.Pages().PageHas(CPageList::OutsideRatingsPage | CPageList::MostOftenPage, 1));
    EXPECT_FALSE(report.Pages().PageHas(CPageList::MostOftenPage, 0));
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WAAA"}, QStringList{"CAT2"});
    EXPECT_EQ(report.MediaCandidates().Names(), QStringList({"WAAA", "WBBB", "WCCC"}));
    EXPECT_EQ(host.selectionRequests[0].combos, nullptr);
    EXPECT_EQ(report.PrimaryMediaName(), "WAAA");

    // WAAA's 200 persons of the base: 500, capped at CAT2's 400 spenders, 80.0% of the base.
    ShowPage(report, 0);
    QStringList heading;
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, QStringList({"Base Population: 500", "% In Media Audience: 80.0%", "Media Persons: 400"}));
}
