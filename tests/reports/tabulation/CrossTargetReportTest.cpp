/*
 * These tests check the cross target, double target and multi target reports over CrossSurvey.
 * Each report first gets its primaries and then its row targets through a CNamedPickHost, using
 * answers queued in the order the questions are asked. Each page is then shown and its titles,
 * column heads, texts and widths are compared. The worked figures come from the fixture's table:
 * base 1,000, T 200, P 400, Q 100.
 */
#include "reports/tabulation/CrossTargetReports.h"

#include "tests/reports/audience/CompositionFixture.h"
#include "tests/reports/tabulation/CrossTargetFixture.h"

#include <gtest/gtest.h>

using namespace KTestComposition;
using KTestCross::CrossSurvey;

namespace {

// Collects the report's heading lines for comparison.
QStringList Heading(CReportBase &report)
{
    QStringList lines;
    report.GetHeadingInfo(lines);
    return lines;
}

// Chooses the primaries and the row targets through the host, as the window does.
void ChooseTargets(CReportBase &report, CNamedPickHost &host, const QStringList &primaries, const QStringList &rows)
{
    // The host must be set before either choice, because both questions are answered from its
    // queue of picks.
    report.SetHost(&host);
    // The first pick answers ChooseMedia with the primaries, and the second answers ChooseTargets
    // with the rows. The order of the two appends must match the order of the two calls.
    host.picks.append({primaries, {}});
    host.picks.append({rows, {}});
    // ASSERT inside a void helper leaves only the helper on failure, so the test itself runs on.
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
}

class CrossTargetTest : public ::testing::Test
{
protected:
    CrossSurvey s;
    CNamedPickHost host;
};

} // namespace

// Primary P (400) against T: base persons 200, primary persons 100 (one respondent), horizontal 100 / 200 = 50.0, vertical 100 / 400 = 25.0, index
// 25.0 / 20.0 = 125. P itself as a row (r0, r3): 400 of 400 both ways, index 100 / 40 = 250.
TEST_F(CrossTargetTest, PagesShowTheCrossTabulationOfThePrimary)
{
    CCrossTargetReport report(s.survey.get(), s.adults, s.bases);
    // The candidate list is read before any choice is made.
    EXPECT_EQ(report.GetTitle(), "Quadrell Reports");
    // Kinds 15 to 38 and the demographic kinds (the builder's base item first), in survey
    // order; no media.
    EXPECT_EQ(report.TargetCandidates().Names(), QStringList({"ADULTS AGE 18+", "T", "CARS", "P", "Q"}));
    ChooseTargets(report, host, {"P"}, {"T", "P"});
    // One request is made for each choice: first the primary, then the main row targets.
    ASSERT_EQ(host.selectionRequests.size(), 2);
    EXPECT_EQ(host.selectionRequests[0].role, CSelectionRequest::Primary);
    EXPECT_EQ(host.selectionRequests[0].caption, "Primary");
    EXPECT_EQ(host.selectionRequests[1].role, CSelectionRequest::Main);

    // The four pages share their rows and heading. They differ in title, in heads, and in which
    // measure the last column repeats.
    const struct
    {
        int page;
        const char *title;
        QStringList heads;
        QStringList t, p;
    } pages[] = {
        {0,
         "Cross Target Statistical",
         {"\nTarget", "Resp.\nBase", "Base\nPersons", "Primary\nPersons", "Horizontal\nPercent",
          "Vertical\nPercent", "Target\nIndex"},
         {"T", "1", "200", "100", "50.0", "25.0", "125"},
         {"P", "2", "400", "400", "100.0", "100.0", "250"}},
        {1,
         "Cross Target Horizontal Percent",
         {"\nTarget", "Resp.\nBase", "Base\nPersons", "Primary\nPersons", "Horizontal\nPercent", ""},
         {"T", "1", "200", "100", "50.0", "50.0"},
         {"P", "2", "400", "400", "100.0", "100.0"}},
        {2,
         "Cross Target Vertical Percent",
         {"\nTarget", "Resp.\nBase", "Base\nPersons", "Primary\nPersons", "Vertical\nPercent", ""},
         {"T", "1", "200", "100", "25.0", "25.0"},
         {"P", "2", "400", "400", "100.0", "100.0"}},
        {3,
         "Cross Target Target Index",
         {"\nTarget", "Resp.\nBase", "Base\nPersons", "Primary\nPersons", "Target\nIndex", ""},
         {"T", "1", "200", "100", "125", "125"},
         {"P", "2", "400", "400", "250", "250"}},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.page);
        ShowPage(report, page.page);
        EXPECT_EQ(report.Pages().GetPage(page.page).text, page.title);
        EXPECT_EQ(Heads(report), page.heads);
        // Page 0 has no bar column. Pages 1 to 3 end in a bar of the page's measure, which is why
        // that value appears twice.
        EXPECT_EQ(report.Columns().last().IsBarColumn(), page.page > 0);
        EXPECT_EQ(PageTexts(report), QList<QStringList>({page.t, page.p}));
        // The heading describes the primary, not the page. P is 400 of 1,000, giving 40.0%.
        EXPECT_EQ(Heading(report),
                  QStringList({"Base Population: 1,000", "% In Target: 40.0%", "Target Persons: 400"}));
    }
    // The index page's bar is scaled 0 to 300.
    EXPECT_EQ(report.AxisScale(), CDoubleVector({0, 100, 200, 300}));

    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Primary:\tP"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    // The two respondents are r0 and r3, the ones in P, out of all six.
    EXPECT_EQ(footnote,
              "Primary AUDIENCE ANALYSIS BASED ON 2 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 6 BASE # OF RESPONDENTS");
}

// Only 60 persons of T in P: vertical 60 / 400 = 15.0, index 15.0 / 20.0 = 75. With the row
// filter on, T (index below 100) leaves every page while P (250) stays.
TEST(CrossTargetFilterTest, AnIndexBelowOneHundredIsFilteredOnEveryPage)
{
    // These low-overlap weights keep every total but cut T and P to 60 persons.
    CrossSurvey s({"0.6", "0.5", "0.9", "3.4", "0.5", "4.1"});
    CNamedPickHost host;
    CCrossTargetReport report(s.survey.get(), s.adults, s.bases);
    ChooseTargets(report, host, {"P"}, {"T", "P"});
    ShowPage(report, 0);
    // Horizontal is 60 / 200 = 30.0, vertical 60 / 400 = 15.0, and index 15.0 / 20.0 × 100 = 75.
    EXPECT_EQ(PageTexts(report)[0], QStringList({"T", "1", "200", "60", "30.0", "15.0", "75"}));

    // The filter is applied once, and then each of the four pages is checked to show only P.
    report.FilterRows();
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        ShowPage(report, page);
        const QList<QStringList> rows = PageTexts(report);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0], "P");
    }
}

// The respondent column goes to width 0 on every page; the shared columns keep theirs.
TEST_F(CrossTargetTest, RespondentColumnCanBeHidden)
{
    CCrossTargetReport report(s.survey.get(), s.adults, s.bases);
    ChooseTargets(report, host, {"P"}, {"T"});
    // The first four widths, the shared columns, are the same on every page. Page 0 adds three
    // value columns of 0.1, 0.1 and 0.05.
    const QList<double> shared = {0.4, 0.05, 0.1, 0.1};
    ShowPage(report, 0);
    EXPECT_EQ(Widths(report), shared + QList<double>({0.1, 0.1, 0.05}));
    report.SetShowRespondentColumn(false);
    for (int page = 0; page < 4; ++page) {
        ShowPage(report, page);
        EXPECT_EQ(report.Columns()[1].GetWidthFraction(), 0.0) << page;
    }
    ShowPage(report, 3);
    // On page 3 the respondent column stays at 0 while the index and the bar take 0.05 and 0.2.
    EXPECT_EQ(Widths(report), QList<double>({0.4, 0.0, 0.1, 0.1, 0.05, 0.2}));
}

// Targets 1 and 2 (P 400 and Q 100) against T (200, share 20.0):
//   persons 100 and 50, difference -50; horizontal 100 / 200 = 50.0 and 25.0, -25.0;
//   vertical 100 / 400 = 25.0 and 50 / 100 = 50.0, 25.0; index 125 and 250, 125.
TEST_F(CrossTargetTest, DoubleTargetComparesTwoPrimaries)
{
    CDoubleTargetReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Double Target Quadrell Reports");
    // P is answered first and Q second, so P is Target 1.
    ChooseTargets(report, host, {"P", "Q"}, {"T"});
    EXPECT_EQ(host.selectionRequests[0].role, CSelectionRequest::Primary);
    EXPECT_EQ(host.selectionRequests[0].caption, "Primary");

    const struct
    {
        const char *title;
        QStringList heads;
        QStringList row;
    } pages[] = {
        {"Double Target Report -- Persons",
         {"\n\nTargets", "\nTarget 1\nPersons", "\nTarget 2\nPersons", "\n\nDifference"},
         {"T", "100", "50", "-50"}},
        {"Double Target Report -- Horizontal Percent",
         {"\n\nTargets", "Target 1\nHorizontal\nPercent", "Target 2\nHorizontal\nPercent", "\n\nDifference"},
         {"T", "50.0", "25.0", "-25.0"}},
        {"Double Target Report -- Vertical Percent",
         {"\n\nTargets", "Target 1\nVertical\nPercent", "Target 2\nVertical\nPercent", "\n\nDifference"},
         {"T", "25.0", "50.0", "25.0"}},
        {"Double Target Report -- Target Index",
         {"\n\nTargets", "\nTarget 1\nIndex", "\nTarget 2\nIndex", "\n\nDifference"},
         {"T", "125", "250", "125"}},
    };
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        ShowPage(report, page);
        EXPECT_EQ(report.Pages().GetPage(page).text, pages[page].title);
        EXPECT_EQ(Heads(report), pages[page].heads);
        EXPECT_EQ(PageTexts(report).value(0), pages[page].row);
    }
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Primary 1:\tP", "Primary 2:\tQ"}));

    // A hidden Difference keeps its cells.
    report.SetHideColumn(true);
    ShowPage(report, 0);
    EXPECT_EQ(Widths(report), QList<double>({0.4, 0.1, 0.1, 0.0}));
    EXPECT_EQ(PageTexts(report).value(0), QStringList({"T", "100", "50", "-50"}));
}

// The first-medium answer puts Q first: the columns and the difference turn round. The
// question names its items targets.
TEST_F(CrossTargetTest, DoubleTargetTakesTheFirstTargetAsAnswered)
{
    CDoubleTargetReport report(s.survey.get(), s.adults, s.bases);
    // The first-target question is answered with index 1, Q, so Q becomes Target 1.
    host.firstMediaChoices = {1};
    ChooseTargets(report, host, {"P", "Q"}, {"T"});
    EXPECT_EQ(host.firstMediaKinds, QList<CSelectionRequest::Mode>{CSelectionRequest::Targets});
    ShowPage(report, 0);
    // Difference is Target 2 minus Target 1. Before it was 50 - 100 = -50; with the order turned
    // it is 100 - 50 = 50.
    EXPECT_EQ(PageTexts(report).value(0), QStringList({"T", "50", "100", "50"}));
}

// Anything but two primaries is refused with the count asked for.
TEST_F(CrossTargetTest, DoubleTargetWantsExactlyTwoPrimaries)
{
    // One primary and three primaries are both refused. Each round uses a fresh report and clears
    // the messages, so only that round's refusal is compared.
    for (const QStringList &primaries : {QStringList{"P"}, QStringList{"P", "Q", "T"}}) {
        CDoubleTargetReport report(s.survey.get(), s.adults, s.bases);
        report.SetHost(&host);
        host.messages.clear();
        // A single pick is queued, because ChooseMedia is refused before any row question.
        host.picks = {{primaries, {}}};
        EXPECT_FALSE(report.ChooseMedia());
        EXPECT_EQ(host.messages, QStringList({"You must select 2 items"}));
    }
}

// Primaries P, Q, T put in the order T, P, Q: T as a row of its own target gives 200 persons
// and index 100 / 20 x 100 = 500; P 100 and 125; Q 50 and 250.
TEST_F(CrossTargetTest, MultiTargetShowsThePrimariesInTheOrderSet)
{
    CMultiTargetReport report(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(report.GetTitle(), "Multi Target Report");
    // Order {2, 0, 1} takes the picked P, Q, T as T, P, Q, matching the selection lines below.
    host.orders = {{2, 0, 1}};
    ChooseTargets(report, host, {"P", "Q", "T"}, {"T"});
    EXPECT_EQ(host.selectionRequests[0].role, CSelectionRequest::Primary);
    EXPECT_EQ(host.selectionRequests[0].caption, "Primary Selection");
    EXPECT_EQ(host.orderKinds, QList<CSelectionRequest::Mode>{CSelectionRequest::Targets});

    ShowPage(report, 0);
    EXPECT_EQ(report.Pages().GetPage(0).text, "Multi Target Report -- Persons");
    EXPECT_EQ(Heads(report), QStringList({"\n\nTargets", "Target 1\nPersons", "Target 2\nPersons",
                                          "Target 3\nPersons"}));
    // The row T against primary T gives its whole 200 persons, P's overlap with T is 100, and Q's
    // is 50.
    EXPECT_EQ(PageTexts(report).value(0), QStringList({"T", "200", "100", "50"}));
    ShowPage(report, 1);
    EXPECT_EQ(Heads(report)[1], "Target 1\nHorizontal\nPercent");
    ShowPage(report, 3);
    EXPECT_EQ(Heads(report), QStringList({"\n\nTargets", "Target 1\nTarget\nIndex", "Target 2\nTarget\nIndex",
                                          "Target 3\nTarget\nIndex"}));
    // T's index is 100% / 20% × 100 = 500. P's is 25.0 / 20.0 × 100 = 125, and Q's is 50.0 / 20.0
    // × 100 = 250.
    EXPECT_EQ(PageTexts(report).value(0), QStringList({"T", "500", "125", "250"}));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Primary 1:\tT", "Primary 2:\tP", "Primary 3:\tQ"}));
}

// One primary runs with one value column; none or six are refused.
TEST_F(CrossTargetTest, MultiTargetTakesOneToFivePrimaries)
{
    {
        CMultiTargetReport report(s.survey.get(), s.adults, s.bases);
        host.orders = {{0}};
        ChooseTargets(report, host, {"Q"}, {"T"});
        ShowPage(report, 2);
        // One primary gives a single value column after Targets.
        EXPECT_EQ(Heads(report), QStringList({"\n\nTargets", "Target 1\nVertical\nPercent"}));
        // Vertical percent for Q is 50 / 100 = 50.0.
        EXPECT_EQ(PageTexts(report).value(0), QStringList({"T", "50.0"}));
    }
    // An empty choice and six primaries both get the same maximum-of-5 message.
    for (const QStringList &primaries : {QStringList{}, QStringList{"T", "P", "Q", "T", "P", "Q"}}) {
        CMultiTargetReport report(s.survey.get(), s.adults, s.bases);
        report.SetHost(&host);
        host.messages.clear();
        host.picks = {{primaries, {}}};
        EXPECT_FALSE(report.ChooseMedia());
        EXPECT_EQ(host.messages, QStringList({"You can only select a maximum of 5 items"}));
    }
}
