#include "reports/planning/ReachFrequencyReport.h"

#include "report/ui/ReportGrid.h"
#include "tests/reports/planning/ReachFrequencyFixture.h"
#include "tests/support/HostileFile.h"
#include "window/ui/ReportDlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

using KTestRanker::Pick;

namespace {

// The report on WAAA-FM in the target ADULTS 25-54, its questions answered by a scripted host,
// and the window it opens in.
struct SScheduleWindow
{
    SScheduleWindow()
    {
        host.selections.append({true, Pick(report.MediaCandidates(), {"WAAA-FM"})});
        host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
    }
    // The remembered schedule's file.
    QString Saved() const { return report.Settings().GetPath(); }
    // Opens the window, as the user sees it.
    bool Open()
    {
        window = std::make_unique<CReportDlg>(std::move(owned), s.bases, CLogoImage(), false, &host);
        if (!window->Open())
            return false;
        window->resize(1200, 600);
        window->show();
        return true;
    }
    // A right click on the grid's row, whose edit gets the texts.
    void RightClick(int row, const CScheduleRowReply &texts)
    {
        host.scheduleRows.append(texts);
        CReportGrid *grid = window->Grid();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }

    KTestRf::ScheduleSurvey s;
    KTest::CScriptedReportHost host;
    std::unique_ptr<CReachFrequencyReport> owned = std::make_unique<CReachFrequencyReport>(s.survey.get(), s.adults, s.bases);
    CReachFrequencyReport &report = *owned;
    std::unique_ptr<CReportDlg> window;
};

const QString kUnreadable = " could not be read.\nThe report will run with the default settings";

} // namespace

// The report in its window: a right click on the WAAA-FM row of the grid edits it; with a folder
// in place of the remembered schedule the user is told at opening that it could not be read,
// then that the save failed, and the row keeps the edit.
TEST(ReachFrequencyWindow, ARightClickOnTheGridEditsTheRowEvenWhenTheScheduleCannotBeSaved)
{
    SScheduleWindow w;
    ASSERT_TRUE(QDir().mkpath(w.Saved()));
    ASSERT_TRUE(w.Open());
    CReportGrid *grid = w.window->Grid();
    ASSERT_EQ(grid->GetCell(0, 1).CellDisplayText(), "10");

    w.RightClick(0, CScheduleRowReply{"2", "150", "-1"});
    ASSERT_EQ(w.host.scheduleRowRequests.size(), 1);
    EXPECT_EQ(w.host.scheduleRowRequests[0].gridRow, 0);
    EXPECT_EQ(w.host.messages, (QStringList{"The saved schedule " + w.Saved() + kUnreadable, "Could not save to " + w.Saved()}));
    EXPECT_EQ(grid->GetCell(0, 1).CellDisplayText(), "2");
    EXPECT_EQ(grid->GetCell(0, 2).CellDisplayText(), "150");
    EXPECT_TRUE(w.window->IsOpen());

    // A right click on a summary row asks nothing.
    w.RightClick(4, CScheduleRowReply{"2", "150", "-1"});
    EXPECT_EQ(w.host.scheduleRowRequests.size(), 1);
}

// A remembered schedule that random bytes have replaced: the window opens on the default rows
// and tells the user once; the file keeps its bytes until a right-click edit saves the schedule.
TEST(ReachFrequencyWindow, ADamagedScheduleIsToldAtOpeningAndKeptUntilARowIsEdited)
{
    SScheduleWindow w;
    const QString saved = w.Saved();
    {
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("3.000000\n0\n100.000000\n1\nWAAA-FM\n1\n20\n1\n150.000000\n1\n-1\n");
    }
    ASSERT_TRUE(KTest::DamageFile(saved, KTest::EDamage::RandomBytes));
    const auto bytes = [&saved] {
        QFile file(saved);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray damaged = bytes();

    ASSERT_TRUE(w.Open());
    CReportGrid *grid = w.window->Grid();
    EXPECT_EQ(grid->GetCell(0, 1).CellDisplayText(), "10");
    EXPECT_EQ(w.host.messages, QStringList{"The saved schedule " + saved + kUnreadable});
    EXPECT_EQ(bytes(), damaged);

    w.RightClick(0, CScheduleRowReply{"2", "150", "-1"});
    EXPECT_EQ(grid->GetCell(0, 1).CellDisplayText(), "2");
    EXPECT_EQ(w.host.messages.size(), 1);
    // The schedule as saved: the objective's three lines, then the one row's name and its 2 ads.
    EXPECT_TRUE(bytes().startsWith("3.000000\n0\n100.000000\n1\nWAAA-FM\n1\n2\n")) << bytes().toStdString();
}
