#include "reports/planning/BuyingPowerRankerReport.h"

#include "tests/reports/planning/BuyingPowerFixture.h"

#include <gtest/gtest.h>

using namespace KTestBuyingPower;
using namespace KTestRanker;

namespace {

// The ranker with the media and one target chosen through a scripted host.
struct ChosenRanker
{
    ChosenRanker(const BuyingPowerSurvey &s, const QStringList &media, const QString &target,
                 const QList<uint> &combos = {})
        : report(s.survey.get(), s.adults, s.bases)
    {
        Choose(report, host, media, target, combos);
    }
    ChosenRanker(const BuyingPowerSurvey &s, const QList<std::pair<QString, QStringList>> &combos,
                 const QStringList &media, const QString &target, const QList<uint> &chosenCombos)
        : report(s.survey.get(), s.adults, s.bases), ownCombos(combos)
    {
        for (const auto &[name, members] : ownCombos)
            report.AddOwnCombo(name, MembersOf(report.MediaCandidates(), members));
        Choose(report, host, media, target, chosenCombos);
    }

    CBuyingPowerRankerReport report;
    KTest::CScriptedReportHost host;
    QList<std::pair<QString, QStringList>> ownCombos;
};

// A survey of n respondents of weight 1 holding one item of each of the kinds given, named
// "ITEM<kind>", every respondent with a value for it.
QString WriteKindSurvey(const QString &dir, const QList<int> &kinds, int respondents = 1)
{
    KTest::CSurveyBuilder b;
    b.AddItem(0, "MALE");
    b.AddMediaBlock({{"WAAA", 1}});
    QList<int> codes;
    for (int kind : kinds)
        codes.append(b.AddItem(kind, QStringLiteral("ITEM%1").arg(kind), 4));
    for (int r = 0; r < respondents; ++r) {
        b.AddRespondent();
        for (int code : codes)
            b.SetValue(r, code, 100);
    }
    return b.WriteTo(dir);
}

} // namespace

// ---- The buying-power report base ----

// Only items of kinds 15 to 38 are buying-power items: a survey with none of them refuses the
// report with the message the main dialog looks for.
TEST(BuyingPowerReportBase, RefusesASurveyWithoutBuyingPowerItems)
{
    const struct
    {
        QList<int> kinds;
        bool refused;
    } cases[] = {{{14, 39}, true}, {{15}, false}, {{38}, false}, {{14, 38, 39}, false}};
    for (const auto &c : cases) {
        LoadedSurvey s;
        s.path = WriteKindSurvey(s.dir.path(), c.kinds);
        s.survey = std::make_unique<CSurvey>(s.path, true);
        s.survey->AllAdults(s.adults);
        CBuyingPowerRankerReport report(s.survey.get(), s.adults, s.bases);
        QString message = QStringLiteral("left over");
        EXPECT_EQ(report.GetRunError(message), c.refused) << c.kinds.first();
        EXPECT_EQ(message, c.refused ? QString::fromLatin1(CBuyingPowerReportBase::kNoDataMessage) : QString());
    }
}

TEST(BuyingPowerReportBase, TitleTargetsAndOptions)
{
    BuyingPowerSurvey s;
    CBuyingPowerRankerReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Annual Consumer Buying Power Ranker Report");
    report.SetBuyingPowerTitle(QStringLiteral("Anything"));
    EXPECT_EQ(report.GetTitle(), "Annual Consumer Buying Power Anything");
    EXPECT_EQ(report.TargetCandidates().Names(), QStringList({"CAT1", "CAT2"}));
    EXPECT_EQ(report.Options().GetValue(2), 25);
    EXPECT_TRUE(report.Options().HasFlag(CReportOptions::OfferCombos));
}

// Media chosen: their codes and the first name, whatever combos come with them. A combo alone:
// its members and name. Cancel keeps what was chosen before.
TEST(BuyingPowerReportBase, PrimarySelectionIsTheMediaElseTheFirstCombo)
{
    BuyingPowerSurvey s;
    const QList<std::pair<QString, QStringList>> combos = {{"PAIR", {"WBBB", "WCCC"}}};

    ChosenRanker mediaAndCombo(s, combos, {"WCCC", "WAAA"}, "CAT1", {0});
    EXPECT_EQ(mediaAndCombo.report.PrimaryMediaCodes(), QList<uint>({uint(s.wccc), uint(s.waaa)}));
    EXPECT_EQ(mediaAndCombo.report.PrimaryMediaName(), "WCCC");

    ChosenRanker comboAlone(s, combos, {}, "CAT1", {0});
    EXPECT_EQ(comboAlone.report.PrimaryMediaCodes(), QList<uint>({uint(s.wbbb), uint(s.wccc)}));
    EXPECT_EQ(comboAlone.report.PrimaryMediaName(), "PAIR");

    comboAlone.host.selections.append({false, Pick(comboAlone.report.MediaCandidates(), {"WAAA"})});
    EXPECT_FALSE(comboAlone.report.ChooseMedia());
    EXPECT_EQ(comboAlone.report.PrimaryMediaName(), "PAIR");
}

// With the minimum at 25, an item held by 24 respondents of the base is greyed, one held by 25
// is not; the note gives the minimum.
TEST(BuyingPowerReportBase, TargetsBelowTwentyFiveRespondentsAreGreyed)
{
    LoadedSurvey s;
    KTest::CSurveyBuilder b;
    b.AddItem(0, "MALE");
    b.AddMediaBlock({{"WAAA", 1}});
    const int few = b.AddItem(15, "FEW", 4);
    const int enough = b.AddItem(17, "ENOUGH", 4);
    for (int r = 0; r < 25; ++r) {
        b.AddRespondent();
        b.SetValue(r, enough, 10);
        if (r > 0)
            b.SetValue(r, few, 10);
    }
    s.Load(b);
    CBuyingPowerRankerReport report(s.survey.get(), s.adults, s.bases);
    KTest::CScriptedReportHost host;
    report.SetHost(&host);
    host.selections.append({true, Pick(report.TargetCandidates(), {"ENOUGH"})});
    ASSERT_TRUE(report.ChooseTargets());
    ASSERT_EQ(host.lowBaseFlags.size(), 1);
    EXPECT_EQ(host.lowBaseFlags[0], CFlagArray({0, 1}));
    EXPECT_EQ(host.selectionRequests[0].lowBaseNote, "Gray Rows Have Less than 25 Respondents");
    EXPECT_EQ(host.selectionRequests[0].minimumRespondents, 25);
}

// ---- The buying-power ranker ----

// CAT1 over WAAA (r0, r1), WBBB (r1, r2) and WCCC (r2). Base spenders r0, r1, r3: 350,000 / 300
// = 1,166.67 per spender.
//   WAAA: spenders r0, r1, 200 persons, 50,000 + 100,000 = 150,000, 750 per spender, index
//         750 / 1,166.67 = 64.
//   WBBB: spender r1, 100 persons, 100,000, 1,000 per spender, index 85.
//   WCCC: r2 spends nothing in CAT1: zeros.
TEST(BuyingPowerRanker, TotalPageRanksTheMediaByTotalDollars)
{
    BuyingPowerSurvey s;
    ChosenRanker r(s, {"WCCC", "WAAA", "WBBB"}, "CAT1");
    ShowPage(r.report, 0);
    EXPECT_EQ(Heads(r.report), QStringList({"\nMedia", "Resp.\nBase", "Cume\nPersons", "Total Dollar\nExpenditures", ""}));
    EXPECT_EQ(PageTexts(r.report), QList<QStringList>({
                                       {"WAAA", "2", "200", "150,000", "150,000"},
                                       {"WBBB", "1", "100", "100,000", "100,000"},
                                       {"WCCC", "*", "*", "*", "*"},
                                   }));
    EXPECT_EQ(r.report.Cells().GetSortColumn(), 3);
    EXPECT_EQ(r.report.AxisScale(), CDoubleVector({0.0, 150000.0}));
    EXPECT_EQ(r.report.AxisScale().GetTickLabel(1), "$150,000");
    EXPECT_EQ(r.report.GetGraphValueDivisor(), 1000000);

    QStringList lines;
    r.report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Target:\tCAT1"}));
    QString footnote;
    r.report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "BASED ON 3 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE # OF RESPONDENTS");
}

TEST(BuyingPowerRanker, AveragePageRanksByDollarsPerSpenderWithTheIndex)
{
    BuyingPowerSurvey s;
    ChosenRanker r(s, {"WAAA", "WBBB", "WCCC"}, "CAT1");
    ShowPage(r.report, 1);
    EXPECT_EQ(Heads(r.report), QStringList({"\nMedia", "Resp.\nBase", "Cume\nPersons", "Average $\nIndex",
                                            "Average $'s\nExpenditure", ""}));
    EXPECT_EQ(PageTexts(r.report), QList<QStringList>({
                                       {"WBBB", "1", "100", "85", "1,000", "1,000"},
                                       {"WAAA", "2", "200", "64", "750", "750"},
                                       {"WCCC", "*", "*", "*", "*", "*"},
                                   }));
    EXPECT_EQ(r.report.Cells().GetSortColumn(), 4);
    EXPECT_EQ(r.report.AxisScale(), CDoubleVector({0.0, 1000.0}));
    EXPECT_EQ(r.report.GetGraphValueDivisor(), 1);
}

// The most-often pages take the most-often audiences: WAAA r1 (CAT1 1,000), WBBB r2 (nothing).
TEST(BuyingPowerRanker, MostOftenPagesCountTheMostOftenAudiences)
{
    BuyingPowerSurvey s;
    ChosenRanker r(s, {"WAAA", "WBBB"}, "CAT1");
    ShowPage(r.report, 2);
    EXPECT_EQ(Heads(r.report).value(2), "Most Often\nPersons");
    EXPECT_EQ(PageTexts(r.report), QList<QStringList>({
                                       {"WAAA", "1", "100", "100,000", "100,000"},
                                       {"WBBB", "*", "*", "*", "*"},
                                   }));
    ShowPage(r.report, 3);
    EXPECT_EQ(PageTexts(r.report).value(0), QStringList({"WAAA", "1", "100", "85", "1,000", "1,000"}));
}

// The filter leaves out a medium without spenders; the others keep their order by value. The
// grid keeps its row for the medium, blank.
TEST(BuyingPowerRanker, FilterLeavesOutMediaWithoutSpenders)
{
    BuyingPowerSurvey s;
    ChosenRanker r(s, {"WCCC", "WBBB", "WAAA"}, "CAT1");
    EXPECT_EQ(r.report.Options().GetText(7), "Don't Show Media With 0 Values");
    r.report.FilterRows();
    ShowPage(r.report, 0);
    const QList<QStringList> rows = PageTexts(r.report);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(Column(rows, 0), QStringList({"WAAA", "WBBB", " "}));
    ASSERT_EQ(r.report.Rows().size(), 2);
}

TEST(BuyingPowerRanker, ShowMediaBaseOffHidesTheRespondentColumn)
{
    BuyingPowerSurvey s;
    ChosenRanker r(s, {"WAAA"}, "CAT1");
    EXPECT_EQ(r.report.Options().GetText(9), "Show Media Base");
    ShowPage(r.report, 0);
    EXPECT_DOUBLE_EQ(Widths(r.report).value(1), 0.05);
    r.report.SetShowRespondentColumn(false);
    ShowPage(r.report, 0);
    EXPECT_DOUBLE_EQ(Widths(r.report).value(1), 0.0);
}

// A combo of WAAA and WBBB reaches r0, r1 and r2; its CAT1 spenders r0, r1: 150,000, ranked
// with the media (equal to WAAA, after it: equal rows are not exchanged). Its definition
// follows the ranked rows.
TEST(BuyingPowerRanker, AComboIsRankedAndDefinedAfterTheRows)
{
    BuyingPowerSurvey s;
    ChosenRanker r(s, {{"AB", {"WAAA", "WBBB"}}}, {"WBBB", "WAAA"}, "CAT1", {0});
    ShowPage(r.report, 0);
    EXPECT_EQ(r.report.GetRowCount(), 2 + 5);
    EXPECT_EQ(PageTexts(r.report), QList<QStringList>({
                                       {"WAAA", "2", "200", "150,000", "150,000"},
                                       {"AB", "2", "200", "150,000", "150,000"},
                                       {"WBBB", "1", "100", "100,000", "100,000"},
                                       {"", "", "", "", ""},
                                       {"AB =", "", "", "", ""},
                                       {"   WAAA", "", "", "", ""},
                                       {"   WBBB", "", "", "", ""},
                                   }));
}

TEST(BuyingPowerRanker, RemembersItsTargetApartAndTakesOneMoreHeadingLine)
{
    BuyingPowerSurvey s;
    CBuyingPowerRankerReport report(s.survey.get(), s.adults, s.bases);
    QString file;
    report.TargetSelectionFileName(file);
    EXPECT_EQ(file, "1.csr");
    EXPECT_EQ(report.GetNoteLineCount(true), 2);
    EXPECT_EQ(report.GetNoteLineCount(false), 1);
    ASSERT_EQ(report.Pages().GetPageCount(), 4);
    EXPECT_EQ(report.Pages().GetPage(0).text, "Total Expenditures -- Cume Rating $'s");
    EXPECT_EQ(report.Pages().GetPage(3).text, "Average $'s Expenditure -- Most Often Rating");
    EXPECT_TRUE(report.Pages().PageHas(CPageList::MostOftenPage, 2));
    EXPECT_FALSE(report.Pages().PageHas(CPageList::MostOftenPage, 1));
}

// ---- The outside-ratings ranker ----

// Outside cume audiences WAAA 500, WBBB 600, WCCC 200. CAT2 spenders r1, r2, r3: 400 persons
// (the cap), 90,000 dollars, 225 per spender.
//   WAAA: spender r1, 100 of WAAA's 200 adults: 0.5 x 500 = 250 persons; 20,000 / 100 = 200
//         per spender, total page 200 x 250 = 50,000.
//   WBBB: spenders r1, r2, 300 of 300: 600, capped at 400; 80,000 / 300 = 266.67 per spender,
//         total page 266.67 x 400 = 106,667.
//   WCCC: spender r2, 200 of 200: 200; 60,000 / 200 = 300, total page 300 x 200 = 60,000.
// The average pages keep the dollars per spender (and the index against 225).
TEST(MixinRanker, TotalPagesScaleTheDollarsToTheAdjustedPersons)
{
    BuyingPowerSurvey s({{"WAAA", 5}, {"WBBB", 6}, {"WCCC", 2}});
    CMixinRankerReport report(s.survey.get(), s.adults, s.bases);
    ASSERT_TRUE(report.ThirdParty().IsLoaded());
    EXPECT_EQ(report.GetTitle(), "Annual Consumer Buying Power Arbitron Ranker Report");
    for (int page = 0; page < 4; ++page)
        EXPECT_TRUE(report.Pages().PageHas(CPageList::OutsideRatingsPage, page));
    EXPECT_TRUE(report.Pages().PageHas(CPageList::MostOftenPage, 3));
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WAAA", "WBBB", "WCCC"}, "CAT2");
    EXPECT_EQ(report.MediaCandidates().Names(), QStringList({"WAAA", "WBBB", "WCCC"}));
    EXPECT_EQ(host.selectionRequests[0].combos, nullptr);

    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"WBBB", "2", "400", "106,667", "106,667"},
                                     {"WCCC", "1", "200", "60,000", "60,000"},
                                     {"WAAA", "1", "250", "50,000", "50,000"},
                                 }));
    ShowPage(report, 1);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"WCCC", "1", "200", "133", "300", "300"},
                                     {"WBBB", "2", "400", "118", "267", "267"},
                                     {"WAAA", "1", "250", "88", "200", "200"},
                                 }));
}

// With the filter on, WCCC (no CAT1 spender) leaves no row, so WAAA's row is the first row
// while WAAA is the second medium chosen. It is adjusted with WAAA's own data: 200 of 200
// adults, 500 capped at CAT1's 300 persons, 750 x 300 = 225,000 (WCCC's data would give
// 200 x 750 = 150,000).
TEST(MixinRanker, ARowAfterAFilteredMediumIsAdjustedWithItsOwnStation)
{
    BuyingPowerSurvey s({{"WAAA", 5}, {"WBBB", 6}, {"WCCC", 2}});
    CMixinRankerReport report(s.survey.get(), s.adults, s.bases);
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WCCC", "WAAA"}, "CAT1");
    report.FilterRows();
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report).value(0), QStringList({"WAAA", "2", "300", "225,000", "225,000"}));
}
