#include "reports/audience/PositionFinderReport.h"

#include "output/ClipboardText.h"
#include "output/ExcelScriptBuilder.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/reports/audience/ComparisonFixture.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace KTestRanker;

namespace {

// The media, then the primary medium among them, then the targets, through the host.
void ChooseRanked(CPositionFinderReport &report, KTest::CScriptedReportHost &host, const QStringList &media,
                  const QStringList &primary, const QStringList &targets = {"AGE 18-34", "ADULTS"})
{
    report.SetHost(&host);
    const CSelectionReply chosen = Pick(report.MediaCandidates(), media);
    host.selections.append({true, chosen});
    host.selections.append({true, Pick(chosen.chosen, primary)});
    host.selections.append({true, Pick(report.TargetCandidates(), targets)});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
    report.Recompute();
}

class PositionFinderTest : public ::testing::Test
{
protected:
    PositionSurvey s;
    KTest::CScriptedReportHost host;
};

} // namespace

// WPPP among WAAA, WBBB and WCCC; base 400 persons.
// AGE 18-34 (200 persons, market percent 50): cume ratings WPPP 100 / 200 = 50.0, WAAA and
// WBBB 100.0, WCCC 50.0: two higher and one equal, "3~". Cume indexes (composition over 50):
// WPPP 100 % / 50 = 200, WAAA and WBBB 200 / 400 = 50 % -> 100, WCCC 100 / 300 -> 67: "1 "
// (comparing WPPP with itself would have marked it "~"). Most often: WPPP 200 of 200 = 100.0,
// index 100 % / 50 = 200; WAAA 50.0 and 67, WBBB 0 and 0, WCCC 50.0 and 67: "1 " and "1 ".
// ADULTS (400 persons, market percent 100): cume ratings 25.0 against 100.0, 100.0 and 75.0:
// "4 "; every cume index is 100: "1~". Most often 50.0 against 75.0, 0 and 75.0: "3 "; indexes
// 100 against 100, 0 and 100: "1~".
TEST_F(PositionFinderTest, RanksThePrimaryMediumAmongTheChosen)
{
    CPositionFinderReport report(s.survey.get(), s.adults, s.bases);
    ChooseRanked(report, host, {"WAAA", "WPPP", "WBBB", "WCCC"}, {"WPPP"});
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"AGE 18-34", "50.0", "100.0", "200", "200", "3~", "1 ", "1 ", "1 "},
                                     {"ADULTS", "25.0", "50.0", "100", "100", "4 ", "3 ", "1~", "1~"},
                                 }));
    // A rank cell's value is the rank; the name cell's the target's code.
    EXPECT_EQ(report.Cells().Cell(0, 5).GetValue(), 3);
    EXPECT_EQ(report.Cells().Cell(1, 0).GetValue(), s.everyone);

    // The primary choice: the chosen media as targets, nothing preselected, one item.
    ASSERT_EQ(host.selectionRequests.size(), 3);
    const CSelectionRequest &primary = host.selectionRequests[1];
    EXPECT_EQ(primary.mode, CSelectionRequest::Targets);
    EXPECT_EQ(primary.role, CSelectionRequest::Primary);
    EXPECT_EQ(primary.caption, "Primary Media Selection");
    EXPECT_EQ(primary.candidates, &report.Media());
    EXPECT_TRUE(primary.preselected.isEmpty());
    EXPECT_EQ(primary.arity, 1);
    EXPECT_EQ(host.selectionRequests[0].role, CSelectionRequest::Main);

    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList{"Primary Media:\tWPPP"});
    QStringList names;
    report.OnComputed(names);
    EXPECT_EQ(names, QStringList({"WAAA", "WPPP", "WBBB", "WCCC"}));
    // The export says which primary medium and which media, as the printed heading does.
    CClipboardText text;
    report.ExportReport(text);
    EXPECT_TRUE(text.Text().contains("Primary Media:\tWPPP\nWAAA\tWPPP\tWBBB\nWCCC\nBase:\t"))
        << text.Text().toStdString();
    EXPECT_EQ(report.GetNoteLineCount(true), 0);
    EXPECT_EQ(report.Options().GetText(7), "Show Only Values >= 100");
}

// WBBB as the primary medium: nobody names it most often, so its most-often rating and index
// in AGE 18-34 are 0, which the grid shows as "*". The workbook's cells are the grid's texts,
// "*" included.
TEST_F(PositionFinderTest, WorkbookCellsAreTheGridsTexts)
{
    CPositionFinderReport report(s.survey.get(), s.adults, s.bases);
    ChooseRanked(report, host, {"WAAA", "WPPP", "WBBB", "WCCC"}, {"WBBB"});
    const QList<QStringList> grid = PageTexts(report);
    ASSERT_EQ(grid.size(), 2);
    EXPECT_EQ(grid[0][2], "*");
    EXPECT_EQ(grid[0][4], "*");

    KTest::CScopedTempFolder temp;
    KTest::CRecordingOpener opener;
    KTest::CRecordingNotifier notifier;
    CExcelScriptBuilder builder(&opener, &notifier);
    report.ExportReport(builder);
    builder.Finish();
    QMap<int, QStringList> sheetRows;
    for (const CExcelStep &step : builder.Record().Steps())
        if (step.kind == CExcelStep::CellValue)
            sheetRows[step.row].append(step.text);
    for (const QStringList &row : grid)
        EXPECT_TRUE(sheetRows.values().contains(row)) << row.join('|').toStdString();
}

// Alone, the primary medium is first everywhere, without a mark.
TEST_F(PositionFinderTest, PrimaryAloneIsFirstEverywhere)
{
    CPositionFinderReport report(s.survey.get(), s.adults, s.bases);
    ChooseRanked(report, host, {"WPPP"}, {"WPPP"});
    EXPECT_EQ(PageTexts(report)[0], QStringList({"AGE 18-34", "50.0", "100.0", "200", "200", "1 ", "1 ", "1 ", "1 "}));
}

// NOBODY has no respondent: every medium's figures are zero there, so there is no position
// to give (not a tie for the first), and such a row sorts after every rank. A zero only the
// primary has is a last place: WBBB has no most-often audience, and in AGE 18-34 WPPP
// (100.0), WAAA (50.0) and WCCC (50.0) rank above its 0 in rating and index alike: "4 ".
TEST_F(PositionFinderTest, ATargetWithoutFiguresHasNoRank)
{
    CPositionFinderReport report(s.survey.get(), s.adults, s.bases);
    ChooseRanked(report, host, {"WAAA", "WPPP", "WBBB", "WCCC"}, {"WBBB"}, {"NOBODY", "AGE 18-34"});
    const QList<QStringList> rows = PageTexts(report);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({"NOBODY", "*", "*", "*", "*", "*", "*", "*", "*"}));
    EXPECT_EQ(rows[1][6], "4 ");
    EXPECT_EQ(rows[1][8], "4 ");
    EXPECT_GT(report.Cells().Cell(0, 5).GetValue(), 4);
}

// 51 media: the message, and the media choice again; cancelling it, or the primary choice,
// or a primary choice of two (asked again, then cancelled), puts back the last good choice.
TEST_F(PositionFinderTest, RefusedChoicesAskAgainAndKeepTheLastChoice)
{
    CPositionFinderReport report(s.survey.get(), s.adults, s.bases);
    ChooseRanked(report, host, {"WPPP", "WCCC"}, {"WPPP"});
    const QList<QStringList> before = PageTexts(report);

    CSelectionReply fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne.chosen.AddFrom(report.MediaCandidates(), i % 4);
    const CSelectionReply two = Pick(report.MediaCandidates(), {"WAAA", "WBBB"});
    const struct
    {
        const char *what;
        QList<KTest::CScriptedReportHost::SelectionAnswer> answers;
        QStringList messages;
        int mediaQuestions;
    } cases[] = {
        {"51 media", {{true, fiftyOne}}, {"You must select between 1 and 50 media"}, 2},
        {"primary cancelled", {{true, two}}, {}, 1},
        {"two primaries", {{true, two}, {true, two}}, {"1 Selections Required"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        host.selectionRequests.clear();
        host.selections = c.answers;
        EXPECT_FALSE(report.ChooseMedia());
        EXPECT_EQ(host.messages, c.messages);
        int mediaQuestions = 0;
        for (const CSelectionRequest &request : host.selectionRequests)
            mediaQuestions += request.role == CSelectionRequest::Main ? 1 : 0;
        EXPECT_EQ(mediaQuestions, c.mediaQuestions);
        EXPECT_EQ(report.Media().Names(), QStringList({"WPPP", "WCCC"}));
        EXPECT_EQ(report.PrimaryList().Names(), QStringList{"WPPP"});
        report.Recompute();
        EXPECT_EQ(PageTexts(report), before);
    }
}

// WPPP against WCCC in AGE 18-34: cume ratings 50.0 both ("1~" both); most-often ratings
// 100.0 and 50.0, cume indexes 200 and 67, most-often indexes 200 and 67.
TEST_F(PositionFinderTest, DoubleReportRanksEachMediumAgainstTheOther)
{
    const struct
    {
        int clicked;
        QStringList row;
        QString first;
    } cases[] = {
        {0, {"AGE 18-34", "1~", "1 ", "1 ", "1 ", "1~", "2 ", "2 ", "2 "}, "WPPP"},
        {-1, {"AGE 18-34", "1~", "1 ", "1 ", "1 ", "1~", "2 ", "2 ", "2 "}, "WPPP"},
        {1, {"AGE 18-34", "1~", "2 ", "2 ", "2 ", "1~", "1 ", "1 ", "1 "}, "WCCC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clicked);
        KTest::CScriptedReportHost twoHost;
        CDoubleMediaPositionFinder report(s.survey.get(), s.adults, s.bases);
        twoHost.firstMediaChoices = {c.clicked};
        twoHost.selections.append({true, Pick(report.MediaCandidates(), {"WPPP", "WCCC"})});
        twoHost.selections.append({true, Pick(report.TargetCandidates(), {"AGE 18-34"})});
        report.SetHost(&twoHost);
        ASSERT_TRUE(report.ChooseMedia());
        ASSERT_TRUE(report.ChooseTargets());
        report.Recompute();
        EXPECT_EQ(report.GetTitle(), "Double Media Position Finder");
        EXPECT_EQ(report.Pages().GetPage(0).text, "Position Finder");
        EXPECT_EQ(PageTexts(report), QList<QStringList>{c.row});
        QStringList lines;
        report.GetSelectionLines(lines);
        EXPECT_EQ(lines.value(0), "Media 1:\t" + c.first);
        EXPECT_EQ(report.Columns()[5].GetLabel(true), "Media 2\nCume\nRating\nRank");
    }

    // Anything but two media: the message, and the last choice stays.
    CDoubleMediaPositionFinder report(s.survey.get(), s.adults, s.bases);
    report.SetHost(&host);
    host.selections.append({true, Pick(report.MediaCandidates(), {"WPPP", "WCCC"})});
    ASSERT_TRUE(report.ChooseMedia());
    host.selections.append({true, Pick(report.MediaCandidates(), {"WPPP", "WAAA", "WCCC"})});
    EXPECT_FALSE(report.ChooseMedia());
    EXPECT_EQ(host.messages, QStringList{"You must select 2 media"});
    EXPECT_EQ(report.Media().Names(), QStringList({"WPPP", "WCCC"}));
    EXPECT_EQ(report.PrimaryList().Names(), QStringList({"WPPP", "WCCC"}));
}

namespace {

// Two respondents, r0 29 persons (weight 0.29) with WPPP, r1 100 persons with WAAA, both
// audiences cume and most often; ADULTS is everyone (129 persons, market percent 100).
// Ratings: WPPP 29 / 129 = 22.5, WAAA 77.5. Indexes: the target covers the base, so each
// medium's index is its composition over 100, times 100: exactly 100 for both. In doubles
// WPPP's is (29 / 100 x 100) / 29 x 100 = 99.99999999999999, WAAA's 100.
struct TiedIndexSurvey : KTestRanker::LoadedSurvey
{
    TiedIndexSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        everyone = b.AddItem(0, "ADULTS");
        const QList<int> media = b.AddMediaBlock({{"WPPP", 1}, {"WAAA", 1}});
        const int mst = static_cast<int>(media.size());
        b.AddRespondent(QStringLiteral("0.29"));
        b.AddRespondent(QStringLiteral("1"));
        for (int r = 0; r < 2; ++r) {
            b.SetValue(r, everyone, 1);
            b.SetValue(r, media[r], 1);
            b.SetValue(r, media[r] + mst, 1);
        }
        Load(b);
    }
    int everyone = 0;
};

} // namespace

// Indexes equal in exact arithmetic share the rank and carry the mark in both reports, though
// their doubles differ in the last bit.
TEST(PositionFinderTies, IndexesEqualInExactArithmeticShareTheirRank)
{
    TiedIndexSurvey s;
    {
        KTest::CScriptedReportHost host;
        CPositionFinderReport report(s.survey.get(), s.adults, s.bases);
        report.SetHost(&host);
        const CSelectionReply chosen = Pick(report.MediaCandidates(), {"WPPP", "WAAA"});
        host.selections.append({true, chosen});
        host.selections.append({true, Pick(chosen.chosen, {"WPPP"})});
        host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS"})});
        ASSERT_TRUE(report.ChooseMedia());
        ASSERT_TRUE(report.ChooseTargets());
        report.Recompute();
        EXPECT_EQ(PageTexts(report), QList<QStringList>({{"ADULTS", "22.5", "22.5", "100", "100", "2 ", "2 ", "1~",
                                                          "1~"}}));
    }
    KTest::CScriptedReportHost host;
    CDoubleMediaPositionFinder report(s.survey.get(), s.adults, s.bases);
    report.SetHost(&host);
    host.firstMediaChoices = {0};
    host.selections.append({true, Pick(report.MediaCandidates(), {"WPPP", "WAAA"})});
    host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS"})});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
    report.Recompute();
    EXPECT_EQ(PageTexts(report),
              QList<QStringList>({{"ADULTS", "2 ", "2 ", "1~", "1~", "1 ", "1 ", "1~", "1~"}}));
}
