#include "reports/audience/CompositeAverageReport.h"

#include "report/ReportController.h"
#include "tests/reports/audience/CompositeAverageFixture.h"

#include <gtest/gtest.h>

using namespace KTestRanker;

namespace {

const QString none;

class CompositeAverageTest : public ::testing::Test
{
protected:
    CompositeSurvey s;
    KTest::CScriptedReportHost host;
    CCompositeAverageReport report{s.survey.get(), s.adults, s.bases};
};

} // namespace

// Every age target is 100 persons of a base of 500 (share 0.2).
// WAAA (r0, r2, r4: 10, 20, 30 of 60): ratings 10.0, 20.0, 30.0, average 20.0; most often
// (r0) 10.0 and none, average 3.3.
// WBBB (r1, r2, r4: 90, 20, 30 of 140): ratings 90.0, 20.0, 30.0, average 46.7; most often
// (r1) 90.0, average 30.0.
// Rows are sorted by the average, largest first.
TEST_F(CompositeAverageTest, RatingsPagesAverageTheTargetsRatings)
{
    Choose(report, host, {"WAAA", "WBBB"}, QStringList{"AGE 12-17", "AGE 18-34", "AGE 35-54"});
    EXPECT_EQ(report.GetTitle(), "Composite Average Reports");
    ASSERT_EQ(report.Pages().GetPageCount(), 4);

    const struct
    {
        int page;
        QList<QStringList> rows;
    } cases[] = {
        {0,
         {{"WBBB", "90.0", "20.0", "30.0", "46.7", "46.7"},
          {"WAAA", "10.0", "20.0", "30.0", "20.0", "20.0"},
          {none, none, none, none, none, none}}},
        {1,
         {{"WBBB", "90.0", "*", "*", "30.0", "30.0"},
          {"WAAA", "10.0", "*", "*", "3.3", "3.3"},
          {none, none, none, none, none, none}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        EXPECT_EQ(PageTexts(report), c.rows);
    }
    QStringList heads;
    for (const CColumnItem &column : report.Columns())
        heads.append(column.GetLabel(true));
    EXPECT_EQ(heads, QStringList({"\nMedia", "Target\n#1", "Target\n#2", "Target\n#3", "Composite\nAverage", ""}));
    // The name cell's value is the medium's item code.
    EXPECT_EQ(report.Cells().Cell(0, 0).GetValue(), s.wbbb);
}

// WBBB's indexes: 12-17 (90 / 140) / 0.2 x 100 = 321.43, 18-34 (20 / 140) / 0.2 x 100 = 71.43,
// 35-54 (30 / 140) / 0.2 x 100 = 107.14; their average is 500 / 3 = 166.67, shown 167. The
// shown values 321, 71 and 107 would average 166.33, shown 166.
TEST_F(CompositeAverageTest, IndexesAreAveragedUnrounded)
{
    Choose(report, host, {"WBBB"}, QStringList{"AGE 12-17", "AGE 18-34", "AGE 35-54"});
    ShowPage(report, 2);
    EXPECT_EQ(PageTexts(report).first(), QStringList({"WBBB", "321", "71", "107", "167", "167"}));
    const CCompositeAverageData &data = report.Data();
    ASSERT_EQ(data.GetRowCount(), 1);
    EXPECT_NEAR(data.values[0][0], 90.0 / 140.0 / 0.2 * 100.0, 1e-9);
    EXPECT_NEAR(data.averages[0], 500.0 / 3.0, 1e-9);
}

// NOBODY weighs nothing: WAAA's ratings 10.0, 20.0, 30.0 and 0 average (10 + 20 + 30 + 0) / 4 =
// 15.0.
TEST_F(CompositeAverageTest, TargetWithoutWeightAddsNothingButCounts)
{
    Choose(report, host, {"WAAA"}, QStringList{"AGE 12-17", "AGE 18-34", "AGE 35-54", "NOBODY"});
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report).first(), QStringList({"WAAA", "10.0", "20.0", "30.0", "*", "15.0", "15.0"}));
    ShowPage(report, 2);
    EXPECT_EQ(PageTexts(report).first()[4], "*");
}

// Combo NONE = ZERO has no audience; BOTH = WAAA + WBBB reaches r0, r1, r2 and r4: ratings
// 100.0, 20.0, 30.0, average 50.0. With the filter the medium ZERO and the combo NONE go; the
// definitions of both combos stay below the rows.
TEST_F(CompositeAverageTest, FilterLeavesOutMediaAndCombosWithoutAudience)
{
    report.AddOwnCombo("NONE", MembersOf(report.MediaCandidates(), {"ZERO"}));
    report.AddOwnCombo("BOTH", MembersOf(report.MediaCandidates(), {"WAAA", "WBBB"}));
    Choose(report, host, {"WAAA", "ZERO"}, QStringList{"AGE 12-17", "AGE 18-34", "AGE 35-54"}, {0, 1});
    ShowPage(report, 0);
    EXPECT_EQ(Column(PageTexts(report), 0),
              QStringList({"BOTH", "WAAA", "NONE", "ZERO", none, "NONE =", "   ZERO", none, "BOTH =", "   WAAA",
                           "   WBBB", none}));
    EXPECT_EQ(PageTexts(report).first(), QStringList({"BOTH", "100.0", "20.0", "30.0", "50.0", "50.0"}));
    // A combo's name cell holds 0.
    EXPECT_EQ(report.Cells().Cell(0, 0).GetValue(), 0);

    report.FilterRows();
    report.Recompute();
    EXPECT_EQ(Column(PageTexts(report), 0), QStringList({"BOTH", "WAAA", none, "NONE =", "   ZERO", none, "BOTH =",
                                                         "   WAAA", "   WBBB", none}));
    // The grid holds rows for every medium and combo; those left out stay empty.
    for (int row = report.GetPageRowCount(); row < report.Cells().GetRowCount(); ++row)
        EXPECT_EQ(report.Cells().Cell(row, 1).CellDisplayText(), none) << row;
}

// Men: r0, r2, r5 (100 persons); the age targets are 10, 20 and 70 persons of them. WAAA has
// r0 and r2: 100.0, 100.0 and none, average 66.7; WBBB r2: 100.0 in 18-34, average 33.3.
TEST_F(CompositeAverageTest, GenderSwitchRecomputesOverThatPartOfTheBase)
{
    Choose(report, host, {"WAAA", "WBBB"}, QStringList{"AGE 12-17", "AGE 18-34", "AGE 35-54"});
    report.Pages().SetCurrentPage(0);
    report.SetGender(1);
    EXPECT_EQ(PageTexts(report).mid(0, 2), QList<QStringList>({{"WAAA", "100.0", "100.0", "*", "66.7", "66.7"},
                                                              {"WBBB", "*", "100.0", "*", "33.3", "33.3"}}));
}

TEST_F(CompositeAverageTest, FiveSelectionLinesWhateverTheNumberOfTargets)
{
    Choose(report, host, {"WAAA"}, QStringList{"AGE 35-54", "AGE 12-17"});
    ShowPage(report, 0);
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Target 1:\tAGE 35-54", "Target 2:\tAGE 12-17", none, none, none}));
    EXPECT_EQ(report.GetNoteLineCount(false), 1);
}

// Six targets are refused with the message and the target choice comes again; Cancel then
// closes the report, and a report already showing keeps the targets it had.
TEST_F(CompositeAverageTest, SixTargetsAreRefused)
{
    const QStringList six = {"MALE", "FEMALE", "AGE 12-17", "AGE 18-34", "AGE 35-54", "NOBODY"};
    auto refuseSix = [&] {
        host.selections.append({true, Pick(report.TargetCandidates(), six)});
        host.selections.append({false, CSelectionReply()});
    };
    {
        CompositeSurvey fresh;
        KTest::CScriptedReportHost opening;
        CReportController controller(
            std::make_unique<CCompositeAverageReport>(fresh.survey.get(), fresh.adults, fresh.bases), opening);
        opening.selections.append({true, Pick(controller.Report().MediaCandidates(), {"WAAA"})});
        opening.selections.append({true, Pick(controller.Report().TargetCandidates(), six)});
        opening.selections.append({false, CSelectionReply()});
        EXPECT_FALSE(controller.Open());
        EXPECT_FALSE(controller.IsAlive());
        EXPECT_EQ(opening.messages, QStringList({"You can only select a maximum of 5 targets"}));
        ASSERT_EQ(opening.selectionRequests.size(), 3);
        EXPECT_EQ(opening.selectionRequests[2].mode, CSelectionRequest::Targets);
    }

    Choose(report, host, {"WAAA"}, QStringList{"AGE 12-17", "AGE 18-34"});
    refuseSix();
    EXPECT_FALSE(report.ChooseTargets());
    EXPECT_EQ(report.Targets().GetCount(), 2);
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report).first(), QStringList({"WAAA", "10.0", "20.0", "15.0", "15.0"}));
}
