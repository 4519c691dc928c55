#include "reports/planning/ReachFrequencyReport.h"

#include "report/ui/ReportGrid.h"
#include "tests/reports/planning/ReachFrequencyFixture.h"
#include "window/ui/ReportDlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

using KTestRanker::Pick;

// The report in its window, its questions answered by a scripted host: a right click on the
// WAAA-FM row of the grid edits it; with a folder in place of the remembered schedule the user is
// told at opening that it could not be read, then that the save failed, and the row keeps the edit.
TEST(ReachFrequencyWindow, ARightClickOnTheGridEditsTheRowEvenWhenTheScheduleCannotBeSaved)
{
    KTestRf::ScheduleSurvey s;
    KTest::CScriptedReportHost host;
    auto owned = std::make_unique<CReachFrequencyReport>(s.survey.get(), s.adults, s.bases);
    CReachFrequencyReport &report = *owned;
    host.selections.append({true, Pick(report.MediaCandidates(), {"WAAA-FM"})});
    host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
    const QString saved = report.Settings().GetPath();
    ASSERT_TRUE(QDir().mkpath(saved));

    CReportDlg window(std::move(owned), s.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    window.resize(1200, 600);
    window.show();
    CReportGrid *grid = window.Grid();
    ASSERT_EQ(grid->GetCell(0, 1).CellDisplayText(), "10");

    host.scheduleRows.append(CScheduleRowReply{"2", "150", "-1"});
    const QRect row = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, row.center());
    ASSERT_EQ(host.scheduleRowRequests.size(), 1);
    EXPECT_EQ(host.scheduleRowRequests[0].gridRow, 0);
    EXPECT_EQ(host.messages, (QStringList{"The saved schedule " + saved
                                              + " could not be read.\nThe report will run with the default settings",
                                          "Could not save to " + saved}));
    EXPECT_EQ(grid->GetCell(0, 1).CellDisplayText(), "2");
    EXPECT_EQ(grid->GetCell(0, 2).CellDisplayText(), "150");
    EXPECT_TRUE(window.IsOpen());

    // A right click on a summary row asks nothing.
    const QRect summary = grid->visualRect(grid->model()->index(4, 0));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, summary.center());
    EXPECT_EQ(host.scheduleRowRequests.size(), 1);
}
