#include "reports/audience/MediaComparisonReports.h"

#include "tests/reports/audience/ComparisonFixture.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace KTestRanker;

namespace {

const QString none;

// The combo BC = WBBB + WCCC, then the items and the targets chosen through the host; the
// first-media and order questions take what the host has queued.
template <class Report>
void ChooseWithCombo(Report &report, KTest::CScriptedReportHost &host, const QStringList &media,
                     const QList<uint> &combos = {0})
{
    report.AddOwnCombo("BC", MembersOf(report.MediaCandidates(), {"WBBB", "WCCC"}));
    Choose(report, host, media, QStringList{"AGE 18-34", "ADULTS"}, combos);
}

QStringList SelectionLines(CReportBase &report)
{
    QStringList lines;
    report.GetSelectionLines(lines);
    return lines;
}

QString Footnote(CReportBase &report)
{
    QString text;
    report.GetExtraFootnote(text);
    return text;
}

class ComparisonTest : public ::testing::Test
{
protected:
    ComparisonSurvey s;
    KTest::CScriptedReportHost host;
};

// The combo's definition rows below the two target rows.
const QList<QStringList> kDefinitionRows = {
    {none, none, none, none}, {"BC =", none, none, none}, {"   WBBB", none, none, none},
    {"   WCCC", none, none, none}, {none, none, none, none}};

} // namespace

// WAAA against BC (WBBB + WCCC), base 10,000 persons. Cume: WAAA 3,000 (r0, r2), BC 4,250
// (r0, r1, r2); in AGE 18-34 (2,250, share 22.5) WAAA has 1,000 (r0), BC 2,250 (r0, r1).
//   ratings 1,000 / 2,250 = 44.4 and 100.0, difference 55.6; ADULTS 30.0 and 42.5, 12.5;
//   composition 1,000 / 3,000 = 33.3 and 2,250 / 4,250 = 52.9, difference 19.6;
//   index 33.33 / 22.5 = 148 and 52.94 / 22.5 = 235, difference 87.1 shown 87.
// ADULTS covers the base: share 100, so index = composition = 100 for both, a difference of
// zero shown as a number.
// Most often: WAAA 1,000 (r0), BC 3,250 (r1, r2); in AGE 18-34 1,000 and 1,250 (r1):
//   ratings 44.4 and 55.6 (11.1); composition 100.0 and 1,250 / 3,250 = 38.5, difference
//   -61.5; index 444.4 and 170.9, difference -273.5 shown -274.
TEST_F(ComparisonTest, DoubleReportPagesForAMediumAndACombo)
{
    CDoubleMediaReport report(s.survey.get(), s.adults, s.bases);
    ChooseWithCombo(report, host, {"WAAA"});
    // No answer to the first-media question: the first item stays first.
    ASSERT_EQ(host.firstMediaNames, QList<QStringList>{QStringList({"WAAA", "BC"})});
    EXPECT_EQ(report.GetTitle(), "Double Media Comparison Report");
    EXPECT_EQ(report.GetTargetArity(), -1);
    EXPECT_EQ(report.GetMediaArity(), 2);

    const struct
    {
        int page;
        const char *title;
        QStringList young, adults;
    } pages[] = {
        {0, "Media Cume Persons", {"AGE 18-34", "1,000", "2,250", "1,250"}, {"ADULTS", "3,000", "4,250", "1,250"}},
        {1, "Media Cume Ratings", {"AGE 18-34", "44.4", "100.0", "55.6"}, {"ADULTS", "30.0", "42.5", "12.5"}},
        {2, "Cume Audience Composition", {"AGE 18-34", "33.3", "52.9", "19.6"}, {"ADULTS", "100.0", "100.0", "0.0"}},
        {3, "Cume Target Index", {"AGE 18-34", "148", "235", "87"}, {"ADULTS", "100", "100", "0"}},
        {4, "Media Most Often Persons", {"AGE 18-34", "1,000", "1,250", "250"}, {"ADULTS", "1,000", "3,250", "2,250"}},
        {5, "Media Most Often Ratings", {"AGE 18-34", "44.4", "55.6", "11.1"}, {"ADULTS", "10.0", "32.5", "22.5"}},
        {6, "Most Often Audience Composition", {"AGE 18-34", "100.0", "38.5", "-61.5"}, {"ADULTS", "100.0", "100.0", "0.0"}},
        {7, "Most Often Target Index", {"AGE 18-34", "444", "171", "-274"}, {"ADULTS", "100", "100", "0"}},
    };
    ASSERT_EQ(report.Pages().GetPageCount(), 8);
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        ShowPage(report, p.page);
        EXPECT_EQ(report.Pages().GetPage(p.page).text, p.title);
        EXPECT_EQ(PageTexts(report), QList<QStringList>({p.young, p.adults}) + kDefinitionRows);
        // The same audiences on every page, cume ones even on the most-often pages.
        EXPECT_EQ(Footnote(report),
                  "Media 1 AUDIENCE ANALYSIS BASED ON 2 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE # OF "
                  "RESPONDENTS\r\nMedia 2 AUDIENCE ANALYSIS BASED ON 3 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 "
                  "BASE # OF RESPONDENTS");
    }
    EXPECT_EQ(Heads(report), QStringList({"Target", "WAAA", "BC", "Difference"}));
    EXPECT_EQ(SelectionLines(report), QStringList({"Media 1:\tWAAA", "Media 2:\tBC"}));
    // The name cell's value is the target's code; rows keep the order chosen.
    EXPECT_EQ(report.Cells().Cell(0, 0).GetValue(), s.young);
    EXPECT_EQ(report.GetGraphTableRows(3), 0);

    // Hiding the difference leaves its column at width 0, its cells still filled.
    EXPECT_DOUBLE_EQ(report.Columns()[3].GetWidthFraction(), 0.1);
    report.SetHideColumn(true);
    ShowPage(report, 1);
    EXPECT_DOUBLE_EQ(report.Columns()[3].GetWidthFraction(), 0.0);
    EXPECT_EQ(PageTexts(report)[1], QStringList({"ADULTS", "30.0", "42.5", "12.5"}));
}

// Clicking the second name puts BC in the first column and the first selection line; the
// difference turns round.
TEST_F(ComparisonTest, DoubleReportShowsTheClickedItemFirst)
{
    CDoubleMediaReport report(s.survey.get(), s.adults, s.bases);
    host.firstMediaChoices = {1};
    ChooseWithCombo(report, host, {"WAAA"});
    ShowPage(report, 1);
    EXPECT_EQ(Heads(report), QStringList({"Target", "BC", "WAAA", "Difference"}));
    EXPECT_EQ(SelectionLines(report), QStringList({"Media 1:\tBC", "Media 2:\tWAAA"}));
    EXPECT_EQ(PageTexts(report)[1], QStringList({"ADULTS", "42.5", "30.0", "-12.5"}));
    EXPECT_TRUE(Footnote(report).startsWith("Media 1 AUDIENCE ANALYSIS BASED ON 3 RESPONDENTS"));
}

// Without combos one empty row follows the targets.
TEST_F(ComparisonTest, WithoutCombosOneEmptyRowFollows)
{
    CDoubleMediaReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA", "WBBB"}, QStringList{"ADULTS"});
    ShowPage(report, 0);
    // WBBB: r0 and r1, 2,250 persons.
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"ADULTS", "3,000", "2,250", "-750"}, {none, none, none, none}}));
}

// A refused count, after a good choice, puts back the media and combos of that choice: the
// report computes as before.
TEST_F(ComparisonTest, DoubleReportRefusesAnythingButTwoItemsAndKeepsItsChoice)
{
    CDoubleMediaReport report(s.survey.get(), s.adults, s.bases);
    host.firstMediaChoices = {1};
    ChooseWithCombo(report, host, {"WAAA"});
    ShowPage(report, 1);
    const QList<QStringList> before = PageTexts(report);

    const QList<CSelectionReply> refused = {Pick(report.MediaCandidates(), {"WAAA", "WBBB"}, {0}),
                                            Pick(report.MediaCandidates(), {"WDDD"})};
    for (const CSelectionReply &reply : refused) {
        SCOPED_TRACE(reply.chosen.GetCount());
        host.messages.clear();
        host.selections.append({true, reply});
        EXPECT_FALSE(report.ChooseMedia());
        EXPECT_EQ(host.messages, QStringList{"You must select 2 items"});
        EXPECT_EQ(report.Media().Names(), QStringList{"WAAA"});
        EXPECT_EQ(report.ChosenCombos(), QList<uint>{0});
        report.Recompute();
        EXPECT_EQ(PageTexts(report), before);
        EXPECT_EQ(SelectionLines(report), QStringList({"Media 1:\tBC", "Media 2:\tWAAA"}));
    }
}

// Order 2, 1 for WAAA and WBBB: "Media 1" shows WBBB. On the most-often pages the footnote
// counts the most-often audiences: WBBB r1, WAAA r0.
TEST_F(ComparisonTest, MultiReportShowsTheItemsInTheOrderSet)
{
    CMultiMediaComparisonReport report(s.survey.get(), s.adults, s.bases);
    host.orders = {{1, 0}};
    Choose(report, host, {"WAAA", "WBBB"}, QStringList{"ADULTS"});
    EXPECT_EQ(host.orderNames, QList<QStringList>{QStringList({"WAAA", "WBBB"})});
    EXPECT_EQ(host.orderKinds, QList<CSelectionRequest::Mode>{CSelectionRequest::Media});
    EXPECT_EQ(report.GetTitle(), "Multi Media Comparison Report");
    ShowPage(report, 0);
    EXPECT_EQ(Heads(report), QStringList({"Target", "Media 1", "Media 2"}));
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"ADULTS", "2,250", "3,000"}, {none, none, none}}));
    EXPECT_EQ(SelectionLines(report), QStringList({"Media 1:\tWBBB", "Media 2:\tWAAA"}));
    EXPECT_EQ(Footnote(report), "Media 1 AUDIENCE ANALYSIS BASED ON 2 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE "
                                "# OF RESPONDENTS\r\nMedia 2 AUDIENCE ANALYSIS BASED ON 2 RESPONDENTS OUT OF THE "
                                "TOTAL SAMPLE OF 4 BASE # OF RESPONDENTS\r\n");
    ShowPage(report, 4);
    EXPECT_EQ(Footnote(report), "Media 1 AUDIENCE ANALYSIS BASED ON 1 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE "
                                "# OF RESPONDENTS\r\nMedia 2 AUDIENCE ANALYSIS BASED ON 1 RESPONDENTS OUT OF THE "
                                "TOTAL SAMPLE OF 4 BASE # OF RESPONDENTS\r\n");
    EXPECT_EQ(report.GetNoteLineCount(true), 5);
    EXPECT_EQ(report.GetNoteLineCount(false), 0);
    EXPECT_EQ(report.IndexOf({3, 1, 1}, 1), 1);
    EXPECT_EQ(report.IndexOf({}, 1), -1);
}

// A combo among three items, shown in the order BC, WAAA, WBBB: the combo's audience is the
// union of its members (AGE 18-34: 2,250 of BC, 1,000 of WAAA, 2,250 of WBBB on page 0).
TEST_F(ComparisonTest, MultiReportTakesCombosAfterTheMedia)
{
    CMultiMediaComparisonReport report(s.survey.get(), s.adults, s.bases);
    host.orders = {{2, 0, 1}};
    ChooseWithCombo(report, host, {"WAAA", "WBBB"});
    EXPECT_EQ(host.orderNames, QList<QStringList>{QStringList({"WAAA", "WBBB", "BC"})});
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report).first(), QStringList({"AGE 18-34", "2,250", "1,000", "2,250"}));
    EXPECT_EQ(PageTexts(report).mid(2, 2), QList<QStringList>({{none, none, none, none}, {"BC =", none, none, none}}));
}

// Each failure after OK puts back the items, combos and order of the last successful choice.
TEST_F(ComparisonTest, MultiReportRefusalsKeepTheLastChoice)
{
    CMultiMediaComparisonReport report(s.survey.get(), s.adults, s.bases);
    host.orders = {{1, 0}};
    Choose(report, host, {"WAAA", "WBBB"}, QStringList{"ADULTS"});
    report.AddOwnCombo("BC", MembersOf(report.MediaCandidates(), {"WBBB", "WCCC"}));
    ShowPage(report, 0);
    const QList<QStringList> before = PageTexts(report);

    const QString tooMany = "You can only select a maximum of 5 items";
    const struct
    {
        const char *what;
        QStringList media;
        QList<uint> combos;
        QList<QList<uint>> orders; // empty: Cancel
        QStringList messages;
    } cases[] = {
        {"six items", {"WAAA", "WBBB", "WCCC", "WDDD", "WEEE"}, {0}, {}, {tooMany}},
        {"no item", {}, {}, {}, {tooMany}},
        {"order cancelled", {"WCCC"}, {0}, {{}}, {}},
        {"order answered with a repeat", {"WCCC"}, {0}, {{0, 0}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        host.selections.append({true, Pick(report.MediaCandidates(), c.media, c.combos)});
        host.orders = c.orders;
        EXPECT_FALSE(report.ChooseMedia());
        EXPECT_EQ(host.messages, c.messages);
        EXPECT_EQ(report.Media().Names(), QStringList({"WAAA", "WBBB"}));
        EXPECT_TRUE(report.ChosenCombos().isEmpty());
        EXPECT_EQ(report.Order(), QList<uint>({1, 0}));
        report.Recompute();
        EXPECT_EQ(PageTexts(report), before);
    }
}

// A report still opening has no items to fall back on: a refused count asks again with the
// refused items ticked, until an accepted count or a cancel.
TEST_F(ComparisonTest, AReportStillOpeningAsksAgainAfterARefusedCount)
{
    auto opening = [this](CReportBase &report, const QStringList &refused, const QStringList &accepted,
                          const QString &message) {
        SCOPED_TRACE(report.GetTitle().toStdString());
        report.SetHost(&host);
        report.AddOwnCombo("BC", MembersOf(report.MediaCandidates(), {"WBBB", "WCCC"}));
        host.messages.clear();
        host.selectionRequests.clear();
        host.orders = {{0, 1}};
        const CSelectionReply wrong = Pick(report.MediaCandidates(), refused, {0});
        host.selections = {{true, wrong}, {true, Pick(report.MediaCandidates(), accepted)}};
        EXPECT_TRUE(report.ChooseMedia());
        EXPECT_EQ(host.messages, QStringList{message});
        ASSERT_EQ(host.selectionRequests.size(), 2);
        EXPECT_EQ(host.selectionRequests[1].preselected, wrong.positions);
        EXPECT_EQ(host.selectionRequests[1].chosenCombos, QList<uint>{0});
        EXPECT_EQ(report.Media().Names(), accepted);
        EXPECT_TRUE(report.ChosenCombos().isEmpty());
    };
    CMultiMediaComparisonReport multi(s.survey.get(), s.adults, s.bases);
    opening(multi, {"WAAA", "WBBB", "WCCC", "WDDD", "WEEE"}, {"WAAA", "WBBB"},
            "You can only select a maximum of 5 items");
    EXPECT_EQ(multi.Order(), QList<uint>({0, 1}));
    CDoubleMediaReport pair(s.survey.get(), s.adults, s.bases);
    opening(pair, {"WAAA", "WBBB"}, {"WCCC", "WDDD"}, "You must select 2 items");

    // Cancelled after the refusal: nothing is chosen and the report does not open.
    CMultiMediaComparisonReport cancelled(s.survey.get(), s.adults, s.bases);
    cancelled.SetHost(&host);
    host.selectionRequests.clear();
    host.selections = {{true, Pick(cancelled.MediaCandidates(), {})}, {false, CSelectionReply()}};
    EXPECT_FALSE(cancelled.ChooseMedia());
    EXPECT_EQ(host.selectionRequests.size(), 2);
    EXPECT_EQ(cancelled.Media().GetCount(), 0);
}

namespace {

// Base 1,000 persons; the row target ROW is 200; the compared targets FIRST 400 and SECOND
// 100; ROW holds 100 of FIRST and 50 of SECOND.
//
//   resp  persons  items
//   r0    50       ROW, FIRST, SECOND
//   r1    50       ROW, FIRST
//   r2    100      ROW
//   r3    300      FIRST
//   r4    50       SECOND
//   r5    450      -
struct TargetPairSurvey : LoadedSurvey
{
    TargetPairSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const int row = b.AddItem(0, "ROW");
        const int first = b.AddItem(0, "FIRST");
        const int second = b.AddItem(0, "SECOND");
        b.AddMediaBlock({{"WAAA", 1}});
        for (const char *w : {"0.5", "0.5", "1", "3", "0.5", "4.5"})
            b.AddRespondent(QString::fromLatin1(w));
        const QList<QList<int>> items = {{row, first, second}, {row, first}, {row}, {first}, {second}, {}};
        for (int r = 0; r < items.size(); ++r) {
            for (int code : items[r])
                b.SetValue(r, code, 1);
        }
        Load(b);
    }
};

// A comparison of targets in the place of media: the report fills the chosen list itself
// with two targets and keeps four pages without the most-often flag.
template <class Base>
class CTargetComparison : public Base
{
public:
    explicit CTargetComparison(const TargetPairSurvey &s) : Base(s.survey.get(), s.adults, s.bases)
    {
        this->m_pages.RemoveAll();
        for (const char *title : {"Persons", "Horizontal Percent", "Vertical Percent", "Target Index"})
            this->m_pages.AddPage(QLatin1String(title), 0, 0);
    }

    bool ChooseMedia() override
    {
        this->m_media = Pick(this->m_targetCandidates, {"FIRST", "SECOND"}).chosen;
        if constexpr (std::is_same_v<Base, CDoubleMediaReport>)
            return this->ChooseTwoMedia();
        else
            return this->ChooseOrderedMedia();
    }
};

} // namespace

// Persons 100 and 50; horizontal percent 100 / 200 = 50.0 and 25.0; vertical percent
// 100 / 400 = 25.0 and 50 / 100 = 50.0; index 25 / 20 = 125 and 50 / 20 = 250.
TEST(ComparisonContractTest, ReportsOfTargetsInheritTheComputation)
{
    TargetPairSurvey s;
    const QList<QStringList> expected = {{"ROW", "100", "50", "-50"},
                                         {"ROW", "50.0", "25.0", "-25.0"},
                                         {"ROW", "25.0", "50.0", "25.0"},
                                         {"ROW", "125", "250", "125"}};

    KTest::CScriptedReportHost doubleHost;
    CTargetComparison<CDoubleMediaReport> pair(s);
    pair.SetHost(&doubleHost);
    doubleHost.selections.append({true, Pick(pair.TargetCandidates(), {"ROW"})});
    ASSERT_TRUE(pair.ChooseMedia());
    ASSERT_TRUE(pair.ChooseTargets());
    EXPECT_EQ(doubleHost.firstMediaNames, QList<QStringList>{QStringList({"FIRST", "SECOND"})});
    EXPECT_EQ(SelectionLines(pair), QStringList({"Media 1:\tFIRST", "Media 2:\tSECOND"}));

    KTest::CScriptedReportHost multiHost;
    multiHost.orders = {{0, 1}};
    CTargetComparison<CMultiMediaComparisonReport> multi(s);
    multi.SetHost(&multiHost);
    multiHost.selections.append({true, Pick(multi.TargetCandidates(), {"ROW"})});
    ASSERT_TRUE(multi.ChooseMedia());
    ASSERT_TRUE(multi.ChooseTargets());

    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        ShowPage(pair, page);
        EXPECT_EQ(PageTexts(pair).first(), expected[page]);
        ShowPage(multi, page);
        EXPECT_EQ(PageTexts(multi).first(), expected[page].mid(0, 3));
    }
    // Respondents: FIRST r0, r1, r3; SECOND r0, r4; six in the base.
    EXPECT_EQ(Footnote(pair), "Media 1 AUDIENCE ANALYSIS BASED ON 3 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 6 BASE # "
                              "OF RESPONDENTS\r\nMedia 2 AUDIENCE ANALYSIS BASED ON 2 RESPONDENTS OUT OF THE TOTAL "
                              "SAMPLE OF 6 BASE # OF RESPONDENTS");
}
