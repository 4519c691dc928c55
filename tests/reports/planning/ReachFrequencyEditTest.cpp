#include "reports/planning/ReachFrequencyReport.h"

#include "report/ScheduleEditText.h"

#include "tests/reports/planning/ReachFrequencyFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using KTestRanker::PageTexts;

namespace {

// The schedule of WAAA-FM and WBBB-AM on the schedule survey (target 500,000; WAAA-FM cume
// 100,000, most often 40,000), edited as the user edits it: a right click on a row, the options.
class ReachFrequencyEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTestRanker::Choose(report, host, {"WAAA-FM", "WBBB-AM"}, "ADULTS 25-54");
        report.Recompute();
        host.gridRows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    QStringList Row(int row) { return PageTexts(report)[row]; }
    QString SavedFile() const
    {
        QFile file(report.Settings().GetPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // Answers the row edit with ads and cost per ad (the exposure field as the dialog left it).
    void AnswerRow(const QString &ads, const QString &cost) { host.scheduleRows.append(CScheduleRowReply{ads, cost, "-1"}); }
    void Option(int option)
    {
        report.SetOption(option);
        report.Recompute();
    }

    KTestRf::ScheduleSurvey s;
    KTest::CScriptedReportHost host;
    CReachFrequencyReport report{s.survey.get(), s.adults, s.bases};
};

} // namespace

TEST_F(ReachFrequencyEditTest, TheOptionsMenu)
{
    QStringList labels;
    report.GetOptionLabels(labels);
    EXPECT_EQ(labels, QStringList({"Options", "Cost Per Point", "&Restore Defaults",
                                   "Right click on a row to change spots, etc..."}));
    // The hint asks nothing and changes nothing.
    Option(2);
    EXPECT_EQ(host.costPointRequests, 0);
    EXPECT_TRUE(host.questions.isEmpty());
}

// WAAA-FM at 2 ads of 150: cost 300; cume rating 100,000 / 500,000 = 20.0; the radio model's ad
// audience 5,822.07 (worked in the media item tests) is an average rating of 1.164 % a spot,
// and at 2 ads the reach (and the GRP) is 1.288856 % with frequency 0.96: avg rating 1.29 / 2
// = 0.6, reach 1.3%, frequency 1.0, GRP 1.29; CPP 300 / 1.288856 = 232.76.
TEST_F(ReachFrequencyEditTest, ARightClickEditsTheRowAndRemembersTheSchedule)
{
    AnswerRow("2", "150");
    ASSERT_TRUE(report.AcceptsRowClick(0, 10, 37));
    ASSERT_EQ(host.scheduleRowRequests.size(), 1);
    const CScheduleRowRequest &request = host.scheduleRowRequests[0];
    EXPECT_EQ(request.name, "WAAA-FM");
    EXPECT_EQ(request.ads, 10);
    EXPECT_EQ(request.costPerAd, 100.0);
    EXPECT_FALSE(request.showExposure);
    EXPECT_EQ(request.gridRow, 0);
    EXPECT_EQ(request.clickY, 37);
    report.Recompute();
    // GRP 1.238063 and the reach within it (worked in the media item tests): CPP
    // 300 / 1.238063 = 242.31; gross impressions 500,000 x 1.238063 % = 6,190.32, CPM
    // 300 / 6,190.32 x 1,000 = 48.46.
    EXPECT_EQ(Row(0), QStringList({"WAAA-FM", "2", "150", "300", "20.0", "0.6", "1.2%", "1.0", "1.24", "242.31",
                                   "48.46"}));

    // The file lists the names, then the ads, the costs and the exposure indexes.
    const QStringList lines = SavedFile().split('\n');
    const qsizetype names = lines.indexOf("2");
    ASSERT_GE(names, 0);
    EXPECT_EQ(lines.mid(names, 9), QStringList({"2", "WAAA-FM", "WBBB-AM", "2", "2", "10", "2", "150.000000",
                                                "100.000000"}));

    // A new report on the survey starts with the edited row.
    KTest::CScriptedReportHost otherHost;
    CReachFrequencyReport other(s.survey.get(), s.adults, s.bases);
    KTestRanker::Choose(other, otherHost, {"WAAA-FM"}, "ADULTS 25-54");
    other.Recompute();
    EXPECT_EQ(PageTexts(other)[0].mid(0, 4), QStringList({"WAAA-FM", "2", "150", "300"}));
}

TEST_F(ReachFrequencyEditTest, RowsBelowTheScheduleAndCancelChangeNothing)
{
    // The blank row (2) and a summary row (5) open nothing.
    for (int row : {2, 5, 40})
        EXPECT_FALSE(report.AcceptsRowClick(row, 0, 0)) << row;
    EXPECT_TRUE(host.scheduleRowRequests.isEmpty());

    // Cancel, after an answer that would have changed the row.
    host.scheduleRows.append(std::nullopt);
    EXPECT_FALSE(report.AcceptsRowClick(1, 0, 0));
    report.Recompute();
    EXPECT_EQ(Row(1).mid(0, 3), QStringList({"WBBB-AM", "10", "100"}));
    EXPECT_FALSE(QFileInfo::exists(report.Settings().GetPath()));
}

// The radio row's 10 ads give GRP 5.93635, 0.593635 points an ad: objective 100 gives 59.36,
// 250 gives 148.41, in whole units 59 and 148, and then CPPs 590 / 5.93635 = 99.39 and
// 1,480 / 5.93635 = 249.31. WBBB-AM has no audience: no points, so the least an ad may cost, 1.
// The new costs are remembered as a row edit is: a new report on the media shows them.
TEST_F(ReachFrequencyEditTest, CostPerPointSetsTheListedRowsInWholeUnits)
{
    struct Case
    {
        const char *what;
        std::optional<CCostPointReply> answer;
        QList<int> selected;
        double waaa, wbbb;
        const char *cpp; // WAAA-FM's
    };
    const Case cases[] = {
        {"all at 100", CCostPointReply{100.0, true}, {}, 59, 1, "99.39"},
        {"all at 250", CCostPointReply{250.0, true}, {}, 148, 1, "249.31"},
        {"the selected row", CCostPointReply{250.0, false}, {0}, 148, 100, "249.31"},
        {"only the blank and summary rows selected", CCostPointReply{250.0, false}, {2, 5}, 100, 100, "168.45"},
        {"cancel", std::nullopt, {}, 100, 100, "168.45"},
    };
    for (const Case &c : cases) {
        KTest::CScriptedReportHost fresh;
        fresh.gridRows = host.gridRows;
        fresh.selectedRows = c.selected;
        fresh.costPoints.append(c.answer);
        CReachFrequencyReport r(s.survey.get(), s.adults, s.bases);
        QFile::remove(r.Settings().GetPath());
        KTestRanker::Choose(r, fresh, {"WAAA-FM", "WBBB-AM"}, "ADULTS 25-54");
        r.SetOption(0);
        r.Recompute();
        EXPECT_EQ(r.Items().GetAt(0)->GetLine().GetCostPerAd(), c.waaa) << c.what;
        EXPECT_EQ(r.Items().GetAt(1)->GetLine().GetCostPerAd(), c.wbbb) << c.what;
        EXPECT_EQ(r.Cells().Cell(0, 9).CellDisplayText(), c.cpp) << c.what;
        const bool changed = c.waaa != 100 || c.wbbb != 100;
        EXPECT_EQ(QFileInfo::exists(r.Settings().GetPath()), changed) << c.what;

        KTest::CScriptedReportHost reopenHost;
        CReachFrequencyReport reopened(s.survey.get(), s.adults, s.bases);
        KTestRanker::Choose(reopened, reopenHost, {"WAAA-FM", "WBBB-AM"}, "ADULTS 25-54");
        reopened.Recompute();
        EXPECT_EQ(reopened.Items().GetAt(0)->GetLine().GetCostPerAd(), c.waaa) << c.what;
        EXPECT_EQ(reopened.Items().GetAt(1)->GetLine().GetCostPerAd(), c.wbbb) << c.what;
        EXPECT_EQ(reopened.Cells().Cell(0, 9).CellDisplayText(), c.cpp) << c.what;
    }
}

// "Find Cost Point Objective" at $60 on the 10-ad WAAA-FM row prices the ads typed in the edit.
// One ad: the ad audience 5,822.07 is 1.164414 points, 60 x 1.164414 = 69.86, in whole units 70,
// and after OK the row's CPP is 70 / 1.164414 = 60.12. Ten ads: 5.93635 points, 0.593635 an ad,
// 35.62, in whole units 36, CPP 360 / 5.93635 = 60.64.
TEST_F(ReachFrequencyEditTest, TheSpotsObjectivePricesTheAdsTyped)
{
    const struct
    {
        const char *ads;
        const char *cost;
        const char *cpp;
    } cases[] = {{"1", "70", "60.12"}, {"10", "36", "60.64"}};
    for (const auto &c : cases) {
        CReachFrequencyReport r(s.survey.get(), s.adults, s.bases);
        QFile::remove(r.Settings().GetPath());
        KTest::CScriptedReportHost fresh;
        KTestRanker::Choose(r, fresh, {"WAAA-FM", "WBBB-AM"}, "ADULTS 25-54");
        r.Recompute();
        // The edit is opened and its objective asked with the ads typed; the row stays as it was.
        fresh.scheduleRows.append(std::nullopt);
        ASSERT_FALSE(r.AcceptsRowClick(0, 0, 0));
        const CScheduleRowRequest request = fresh.scheduleRowRequests.takeFirst();
        const QString cost = ScheduleEditText(request.costForObjective(60.0, {c.ads, "100", "-1"}));
        EXPECT_EQ(cost, c.cost) << c.ads;
        EXPECT_EQ(r.Items().GetAt(0)->GetLine().GetAds(), 10) << c.ads;

        fresh.scheduleRows.append(CScheduleRowReply{c.ads, cost, "-1"});
        ASSERT_TRUE(r.AcceptsRowClick(0, 0, 0));
        r.Recompute();
        EXPECT_EQ(PageTexts(r)[0][9], c.cpp) << c.ads;
    }
}

TEST_F(ReachFrequencyEditTest, RestoreDefaultsOnYesOnly)
{
    AnswerRow("2", "150");
    ASSERT_TRUE(report.AcceptsRowClick(0, 0, 0));
    const QString edited = SavedFile();

    host.yesNo = {false};
    Option(1);
    EXPECT_EQ(host.questions, QStringList{"Restore Defaults?"});
    EXPECT_EQ(Row(0).mid(0, 3), QStringList({"WAAA-FM", "2", "150"}));
    EXPECT_EQ(SavedFile(), edited);

    host.yesNo = {true};
    Option(1);
    EXPECT_EQ(Row(0).mid(0, 4), QStringList({"WAAA-FM", "10", "100", "1,000"}));
    EXPECT_NE(SavedFile(), edited);
    EXPECT_TRUE(SavedFile().contains("\n10\n10\n"));
}

// A folder in place of the settings file: the schedule cannot be saved (whoever runs the test).
TEST_F(ReachFrequencyEditTest, AScheduleThatCannotBeSavedIsNamedAndTheRowKeepsTheEdit)
{
    const QString path = report.Settings().GetPath();
    ASSERT_TRUE(QDir().mkpath(path));
    AnswerRow("2", "150");
    EXPECT_TRUE(report.AcceptsRowClick(0, 0, 0));
    EXPECT_EQ(host.messages, QStringList{"Could not save to " + path});
    report.Recompute();
    EXPECT_EQ(Row(0).mid(0, 4), QStringList({"WAAA-FM", "2", "150", "300"}));

    host.yesNo = {true};
    Option(1);
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_EQ(Row(0).mid(0, 2), QStringList({"WAAA-FM", "10"}));
}
