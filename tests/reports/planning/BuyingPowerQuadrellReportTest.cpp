/*
 * Tests two buying-power reports over fixture surveys: the quadrell report, which totals each
 * chosen category's dollars over the respondents in the chosen primary groups, and the aggregated
 * multimarket report, which gives one row per local market. Each test builds a survey and
 * constructs the report over its adults and bases. It then queues the host's answers, runs
 * ChooseMedia before ChooseTargets and renders a page. The expected cells are traced from the
 * weights and dollars given in the comment above each test.
 */
#include "reports/planning/BuyingPowerQuadrellReport.h"

#include "tests/reports/planning/BuyingPowerFixture.h"

#include <gtest/gtest.h>

using namespace KTestBuyingPower;
using namespace KTestRanker;

namespace {

// Chooses the primary groups among the survey's demographic items, then the categories.
void ChoosePrimary(CBuyingPowerQuadrellReport &report, KTest::CScriptedReportHost &host, const BuyingPowerSurvey &s,
                   const QStringList &groups, const QStringList &categories)
{
    CItemList demographics;
    s.survey->DemographicItems(demographics);
    report.SetHost(&host);
    // The groups' answer is queued first because ChooseMedia, which asks for the primary groups,
    // runs before ChooseTargets asks for the categories.
    host.selections.append({true, Pick(demographics, groups)});
    host.selections.append({true, Pick(report.TargetCandidates(), categories)});
    // A failed ASSERT here returns only from this helper, so the calling test goes on running.
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
}

} // namespace

// MALE (r0, r2; 300 persons of the base's 500) over CAT1 and CAT2:
//   CAT1: spenders r0, r1, r3 (3 respondents); MALE among them r0: 500 x 100 = 50,000, 500
//         per spender.
//   CAT2: spenders r1, r2, r3 (3); MALE among them r2 (weight 2): 300 x 200 = 60,000, 300.
//   TOTAL 110,000; AVERAGE (500 + 300) / 2 = 400.
TEST(BuyingPowerQuadrell, CategoriesOverThePrimaryGroup)
{
    BuyingPowerSurvey s;
    CBuyingPowerQuadrellReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Annual Consumer Buying Power Quadrell Report");
    KTest::CScriptedReportHost host;
    ChoosePrimary(report, host, s, {"MALE"}, {"CAT1", "CAT2"});
    const CSelectionRequest &primary = host.selectionRequests[0];
    EXPECT_EQ(primary.role, CSelectionRequest::Primary);
    EXPECT_EQ(primary.mode, CSelectionRequest::Targets);
    EXPECT_EQ(primary.arity, -1);
    EXPECT_EQ(primary.combos, nullptr);
    // The all-adults group is offered ahead of the fixture's two demographics, so it can itself be
    // a primary group.
    EXPECT_EQ(primary.candidates->Names(), QStringList({"ADULTS AGE 18+", "MALE", "HOMEOWNER"}));
    EXPECT_EQ(host.selectionRequests[1].role, CSelectionRequest::Main);

    ShowPage(report, 0);
    // The heads carry a leading newline so that every head spans two lines.
    EXPECT_EQ(Heads(report), QStringList({"\nTargets", "Resp.\nBase", "Total\n$'s", "Average\n$'s"}));
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"CAT1", "3", "50,000", "500"},
                                     {"CAT2", "3", "60,000", "300"},
                                     {" ", " ", " ", " "},
                                     {"TOTAL EXPENDITURES", "", "110,000", ""},
                                     {"AVERAGE EXPENDITURES", "", "", "400"},
                                 }));
    // Column 3 is the Average column, counting the Targets column as 0.
    EXPECT_EQ(report.GetValueColumn(0), 3);
    QString title;
    report.GetPageTitle(title, -1);
    EXPECT_EQ(title, "Average Annual Expenditures -- Quadrell");
    QStringList heading, lines;
    report.GetHeadingInfo(heading);
    // The 300 MALE persons of the 500 in the base give 60.0%.
    EXPECT_EQ(heading, QStringList({"Base Population: 500", "% In Target Audience: 60.0%", "Target Persons: 300"}));
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Primary:\tMALE"}));
}

// MALE (r0, r2) and HOMEOWNER (r0, r1) together reach r0, r1, r2, r0 once:
//   CAT1: r0, r1: 50,000 + 100,000 = 150,000, 750 per spender;
//   CAT2: r1, r2: 20,000 + 60,000 = 80,000, 266.67 per spender.
// The heading names both groups.
TEST(BuyingPowerQuadrell, SeveralPrimaryGroupsCountARespondentOnce)
{
    BuyingPowerSurvey s;
    CBuyingPowerQuadrellReport report(s.survey.get(), s.adults, s.bases);
    KTest::CScriptedReportHost host;
    ChoosePrimary(report, host, s, {"MALE", "HOMEOWNER"}, {"CAT1", "CAT2"});
    // The codes come back in the order the groups were picked.
    EXPECT_EQ(report.PrimaryMediaCodes(), QList<uint>({uint(s.male), uint(s.homeowner)}));
    ShowPage(report, 0);
    const QList<QStringList> rows = PageTexts(report);
    EXPECT_EQ(rows.value(0), QStringList({"CAT1", "3", "150,000", "750"}));
    // CAT2's 266.67 per spender is shown rounded to 267.
    EXPECT_EQ(rows.value(1), QStringList({"CAT2", "3", "80,000", "267"}));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Primary:\tMALE, HOMEOWNER"}));
}

// ---- The local markets of a national survey ----

// Three markets over two market codes; a weight of 100 is 10,000 persons:
//   M1: r0, weight 100, CAT1 100: 1,000,000 dollars, 100 per spender.
//   M2: r1, weight 100, CAT1 200: 2,000,000, 200.
//   M3: r2, weight 50, CAT1 600: 3,000,000, 600.
// TOTALS 6,000,000 and (100 + 200 + 600) / 3 = 300.
TEST(AggregatedMultimarket, MarketsWithTheirTotals)
{
    LoadedSurvey s;
    KTest::CSurveyBuilder b;
    b.AddItem(0, "MALE");
    // Market items are of kind 10.
    const int markets[] = {b.AddItem(10, "M1"), b.AddItem(10, "M2"), b.AddItem(10, "M3")};
    const int cat1 = b.AddItem(15, "CAT1", 4);
    const struct
    {
        const char *weight, *market;
        int value;
    } respondents[] = {{"100", "001", 100}, {"100", "002", 200}, {"50", "002", 600}};
    for (int r = 0; r < 3; ++r) {
        b.AddRespondent(QLatin1String(respondents[r].weight));
        b.SetMarket(r, QLatin1String(respondents[r].market));
        b.SetValue(r, markets[r], 1);
        b.SetValue(r, cat1, respondents[r].value);
    }
    s.Load(b);
    // SetMarket gives the survey its market codes, and the report needs a multimarket survey (see
    // the last test).
    ASSERT_TRUE(s.survey->IsMultiMarket());

    CAggregatedMultimarketReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Aggregated Multimarket Report");
    // With arity 0 the report asks for no media, so ChooseMedia leaves the host's requests empty.
    EXPECT_EQ(report.GetMediaArity(), 0);
    QString file;
    report.TargetSelectionFileName(file);
    EXPECT_EQ(file, "1.tgt");
    KTest::CScriptedReportHost host;
    report.SetHost(&host);
    ASSERT_TRUE(report.ChooseMedia());
    EXPECT_TRUE(host.selectionRequests.isEmpty());
    host.selections.append({true, Pick(report.TargetCandidates(), {"CAT1"})});
    ASSERT_TRUE(report.ChooseTargets());

    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"M1", "1", "1,000,000", "100"},
                                     {"M2", "1", "2,000,000", "200"},
                                     {"M3", "1", "3,000,000", "600"},
                                     {"", "", "", ""},
                                     {"TOTALS", " ", "6,000,000", "300"},
                                 }));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Target:\tCAT1"}));
}

// The fixture survey sets no market codes, so ChooseMedia fails and posts the error message
// through the host.
TEST(AggregatedMultimarket, ASurveyWithoutMarketsIsRefused)
{
    BuyingPowerSurvey s;
    CAggregatedMultimarketReport report(s.survey.get(), s.adults, s.bases);
    KTest::CScriptedReportHost host;
    report.SetHost(&host);
    EXPECT_FALSE(report.ChooseMedia());
    EXPECT_EQ(host.messages, QStringList({"ERROR: Missing Local Markets from the National Report"}));
}
