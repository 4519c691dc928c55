#include "reports/planning/ReachFrequencyReport.h"

#include "common/KelvoError.h"
#include "tests/reports/planning/ReachFrequencyFixture.h"

#include <gtest/gtest.h>

using KTestRanker::PageTexts;
using KTestRanker::Pick;

namespace {

class ReachFrequencyTest : public ::testing::Test
{
protected:
    void Choose(const QStringList &media) { KTestRanker::Choose(report, host, media, "ADULTS 25-54"); }
    QStringList RowNames() const
    {
        QStringList names;
        for (int row = 0; row < report.Items().GetCount(); ++row)
            names.append(report.Cells().Cell(row, 0).GetText());
        return names;
    }
    QString AdsHead() const { return report.Columns()[1].GetLabel(true); }

    KTestRf::ScheduleSurvey s;
    KTest::CScriptedReportHost host;
    CReachFrequencyReport report{s.survey.get(), s.adults, s.bases};
};

const QStringList kSummaryLabels = {"# of Ads",
                                    "Cost of Ads",
                                    "Persons Reached",
                                    "% of Total Target Reached",
                                    "Frequency (FREQ.)",
                                    "Gross Rating Points (GRP)",
                                    "Cost Per Point (CPP)",
                                    "Gross Impressions",
                                    "Cost Per Thousand (CPM)"};

} // namespace

TEST_F(ReachFrequencyTest, OffersTheScheduleKindsUnderTheirCategories)
{
    EXPECT_EQ(report.GetTitle(), "Reach and Frequency Report");
    // Radio stations with a band, aided websites, cable and print; not the online website.
    EXPECT_EQ(report.MediaCandidates().Names(),
              QStringList({"WAAA-FM", "WBBB-AM", "CABLE ONE", "SHOP SITE", "NEW SITE", "DAILY NEWS",
                           "WAAA-FM 5A-10A", "WZZZ-FM 3P-7P"}));
    QStringList categories;
    QList<int> kinds;
    for (const CStringPairItem &c : report.Categories()) {
        categories.append(c.GetLabel());
        kinds.append(c.GetCode());
    }
    EXPECT_EQ(categories, QStringList({"Radio Total", "Radio M-S 5A-12M", "Radio 5A-10A", "Radio 10A-3P",
                                       "Radio 3P-7P", "Radio 7P-12M", "Radio 12M-5A", "Print Media",
                                       "Broadcast TV Newscasts", "Broadcast TV by Time Period", "Cable Total",
                                       "Websites (Aided)"}));
    EXPECT_EQ(kinds, QList<int>({1, 10, 11, 12, 13, 14, 15, 2, 3, -8, 4, -10}));

    Choose({"WAAA-FM"});
    const CSelectionRequest &media = host.selectionRequests[0];
    EXPECT_TRUE(media.useGivenMediaList);
    EXPECT_EQ(media.categories.size(), 12);
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList{"Target:\tADULTS 25-54"});
}

// WAAA-FM in a target of T = 500,000: cume A = 40,000 + 60,000 = 100,000 (rating 20.0), most
// often M = 40,000; 10 ads at 100 cost 1,000. The radio week model (worked by hand for this row
// in the media item tests): q = 0.4, r = 1.019628, ad audience 5,822.07; reach 9,943.39 persons
// = 1.98868 %; frequency 2.98507; GRP 5.93635 (0.59 per ad); gross impressions 29,681.7; CPP
// 1,000 / 5.93635 = 168.454; CPM 1,000 / 29,681.7 x 1,000 = 33.69.
TEST_F(ReachFrequencyTest, OneRowAndTheSummaryThatRepeatsIt)
{
    Choose({"WAAA-FM"});
    report.Recompute();
    ASSERT_EQ(report.GetRowCount(), 11);
    const QList<QStringList> page = PageTexts(report);
    EXPECT_EQ(page[0], QStringList({"WAAA-FM", "10", "100", "1,000", "20.0", "0.6", "2.0%", "3.0", "5.94", "168.45",
                                    "33.69"}));
    EXPECT_EQ(report.Cells().Cell(0, 0).GetValue(), s.waaa);
    QStringList labels, values;
    for (int row = 2; row < 11; ++row) {
        labels.append(page[row][0]);
        values.append(page[row][1]);
        for (int column = 2; column < 11; ++column)
            EXPECT_EQ(page[row][column], "") << row << " " << column;
    }
    EXPECT_EQ(labels, kSummaryLabels);
    EXPECT_EQ(values, QStringList({"10", "1,000", "9,943", "2.0%", "3.0", "5.94", "168.45", "29,682", "33.69"}));

    // At 2 ads (worked in the media item tests) the model's GRP 1.238063 stays and the model's
    // reach 1.288856 % is cut down to it: frequency 1.0.
    report.Items().GetAt(0)->GetLine().SetAds(2);
    report.Recompute();
    EXPECT_EQ(report.Cells().Cell(0, 6).CellDisplayText(), "1.2%");
    EXPECT_EQ(report.Cells().Cell(0, 7).CellDisplayText(), "1.0");
    EXPECT_EQ(report.Cells().Cell(0, 8).CellDisplayText(), "1.24");
}

// WAAA-FM as above and WBBB-AM, a radio station without audience, which stays (reach 0); the
// cable network without audience is dropped and listed. Combined reach: WAAA-FM's group first
// (weight 1.0), S1 = 0.0198868 x 500,000 = 9,943.39, S2 the same, E = 19,886.78 x 4/7 =
// 11,363.87 persons, below U = 100,000 (r0 and r1 have WAAA-FM) but above the 9,943.39 persons
// the two rows reach together: 1.99 % of the target; frequency 29,681.7 / 9,943.39 = 2.99.
// Totals: 20 ads, cost 2,000, GRP 5.94, CPP 2,000 / 5.93635 = 336.91, CPM 2,000 / 29,681.7 x
// 1,000 = 67.38.
TEST_F(ReachFrequencyTest, TheAudienceCheckDropsScreenedKindsAndTheSummaryCombinesTheRows)
{
    Choose({"WAAA-FM", "WBBB-AM", "CABLE ONE"});
    ASSERT_EQ(host.itemLists.size(), 1);
    EXPECT_EQ(host.itemLists[0].first, "Audience Too Small to Analyze");
    EXPECT_EQ(host.itemLists[0].second, QStringList{"CABLE ONE"});
    EXPECT_EQ(report.Media().Names(), QStringList({"WAAA-FM", "WBBB-AM"}));

    report.Recompute();
    ASSERT_EQ(report.GetRowCount(), 12);
    const QList<QStringList> page = PageTexts(report);
    EXPECT_EQ(RowNames(), QStringList({"WAAA-FM", "WBBB-AM"}));
    EXPECT_EQ(page[1][6], "0.0%");
    EXPECT_EQ(page[2], QStringList(11, " "));
    QStringList values;
    for (int row = 3; row < 12; ++row)
        values.append(page[row][1]);
    EXPECT_EQ(values, QStringList({"20", "2,000", "9,943", "2.0%", "3.0", "5.94", "336.91", "29,682", "67.38"}));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
}

TEST_F(ReachFrequencyTest, WebsitesNeedTheirOnlineItemAndCountDays)
{
    struct SCase
    {
        QStringList media;
        QString head;
    };
    for (const SCase &c : {SCase{{"WAAA-FM"}, "\n# of \nAds"}, SCase{{"SHOP SITE"}, "\n# of \nDays"},
                           SCase{{"SHOP SITE", "WAAA-FM"}, "\n# of \nAds/Days"}}) {
        SCOPED_TRACE(c.media.join(',').toStdString());
        CReachFrequencyReport fresh(s.survey.get(), s.adults, s.bases);
        KTestRanker::Choose(fresh, host, c.media, "ADULTS 25-54");
        fresh.Recompute();
        EXPECT_EQ(fresh.Columns()[1].GetLabel(true), c.head);
        EXPECT_EQ(fresh.Media().Names(), c.media);
    }
    EXPECT_TRUE(host.itemLists.isEmpty());

    report.SetHost(&host);
    host.selections.append({true, Pick(report.MediaCandidates(), {"NEW SITE"})});
    host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
    ASSERT_TRUE(report.ChooseMedia());
    try {
        report.ChooseTargets();
        ADD_FAILURE() << "no error";
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), "ERROR: Online Data for NEW SITE Not Found.\nPlease contact technical support");
    }
    EXPECT_EQ(report.Items().GetCount(), 0);
    EXPECT_EQ(report.Targets().GetCount(), 0);
}

// Men are r0 and r2 (target 440,000, WAAA-FM cume 40,000: 9.1); women r1 (60,000, all of them
// in WAAA-FM's cume: 100.0). The edited ads stay.
TEST_F(ReachFrequencyTest, TheGenderSwitchReadsTheAudiencesAgainAndKeepsTheSchedule)
{
    Choose({"WAAA-FM"});
    report.Items().GetAt(0)->GetLine().SetAds(3);
    for (const auto &[gender, rating] : {std::pair{1, "9.1"}, std::pair{2, "100.0"}, std::pair{0, "20.0"}}) {
        report.SetGender(gender);
        EXPECT_EQ(report.Cells().Cell(0, 4).CellDisplayText(), rating) << gender;
        EXPECT_EQ(report.Cells().Cell(0, 1).CellDisplayText(), "3") << gender;
    }
}

TEST_F(ReachFrequencyTest, TheChosenMediaAndTheScheduleStayInStep)
{
    Choose({"WAAA-FM"});

    // New media, then the target choice cancelled: the schedule shown is the one before.
    host.selections.append({true, Pick(report.MediaCandidates(), {"WBBB-AM", "DAILY NEWS"})});
    host.selections.append({false, CSelectionReply()});
    ASSERT_TRUE(report.ChooseMedia());
    EXPECT_FALSE(report.ChooseTargets());
    report.Recompute();
    EXPECT_EQ(report.Media().Names(), QStringList{"WAAA-FM"});
    EXPECT_EQ(RowNames(), QStringList{"WAAA-FM"});
    EXPECT_EQ(report.GetRowCount(), 11);

    // A target that leaves no medium: refused with the message, nothing changes.
    host.selections.append({true, Pick(report.MediaCandidates(), {"CABLE ONE"})});
    host.selections.append({true, Pick(report.TargetCandidates(), {"MALE"})});
    ASSERT_TRUE(report.ChooseMedia());
    EXPECT_FALSE(report.ChooseTargets());
    EXPECT_EQ(host.messages, QStringList{"No Valid Media Selections Found"});
    EXPECT_EQ(report.Targets().Names(), QStringList{"ADULTS 25-54"});
    EXPECT_EQ(RowNames(), QStringList{"WAAA-FM"});

    // The waiting choice takes effect with the next accepted target.
    host.selections.append({true, Pick(report.MediaCandidates(), {"WBBB-AM", "DAILY NEWS"})});
    host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
    report.Recompute();
    EXPECT_EQ(report.Media().Names(), QStringList({"WBBB-AM", "DAILY NEWS"}));
    EXPECT_EQ(RowNames(), QStringList({"WBBB-AM", "DAILY NEWS"}));
}

TEST_F(ReachFrequencyTest, TheRowsStartFromTheRememberedSchedule)
{
    // The survey's remembered schedule: WAAA-FM at 20 ads of 150.
    CCostPointObjective costPoint;
    CRfMediaItemList items;
    CRfScheduleLine &line = items.Add(1, "WAAA-FM", costPoint, nullptr)->GetLine();
    line.SetName("WAAA-FM");
    line.SetAds(20);
    line.SetCostPerAd(150.0);
    report.Settings().Write(items, costPoint);

    Choose({"WAAA-FM", "WBBB-AM"});
    report.Recompute();
    EXPECT_EQ(PageTexts(report)[0].mid(0, 4), QStringList({"WAAA-FM", "20", "150", "3,000"}));
    EXPECT_EQ(PageTexts(report)[1].mid(0, 4), QStringList({"WBBB-AM", "10", "100", "1,000"}));
}

// The two WAAA-FM rows make one station group; WZZZ-FM has no station item: the user is told
// (through the host, so that the report tool shows it too) and it is left out of the union.
TEST_F(ReachFrequencyTest, AStationWithoutItemIsNamedToTheUser)
{
    Choose({"WAAA-FM", "WAAA-FM 5A-10A", "WZZZ-FM 3P-7P"});
    report.Recompute();
    EXPECT_EQ(host.messages, QStringList{"Could not find:\n\tWZZZ-FM/\nReport may be incorrect"});
    EXPECT_NE(PageTexts(report)[6][1], "*");
}

// Two papers, each read most often by 4,000 of the 10,000 target persons (r0 and r1) and in the
// cume of r2 (2,000) too. One ad each, exposure 100: each row reaches 4,000 = 40 % with GRP 40
// and frequency 1; the schedule's GRP is 80. The combination gives S1 = (0.4 + 0.4 x 0.9434) x
// 10,000 = 7,773.6, S2 = 8,000, E = 15,773.6 x 4/7 = 9,013.49 persons (90.1 %), below U = 10,000,
// but more than the two rows reach together and the 80 points count: the summary shows 80.0 %,
// 8,000 persons, frequency 8,000 / 8,000 = 1.0. Cost 200, CPP 200 / 80 = 2.50, CPM 200 / 8,000 x
// 1,000 = 25.00.
TEST(ReachFrequencySummaryTest, TheCombinedReachStaysWithinTheSchedulesGrp)
{
    struct PaperSurvey : KTestProfile::LoadedSurvey
    {
        PaperSurvey()
        {
            KTest::CSurveyBuilder b;
            b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
            const int target = b.AddItem(0, "ADULTS 25-54");
            const QList<int> media = b.AddMediaBlock({{"CITY PAPER", 2}, {"WEEKLY NEWS", 2}});
            const int mst = static_cast<int>(media.size());
            for (const char *w : {"40", "40", "20"})
                b.AddRespondent(QLatin1String(w));
            for (int r = 0; r < 3; ++r) {
                b.SetValue(r, target, 1);
                b.SetValue(r, media[r == 1 ? 1 : 0], 1);
            }
            b.SetValue(0, media[0] + mst, 1);
            b.SetValue(1, media[1] + mst, 1);
            b.SetValue(2, media[1], 1);
            Load(b);
        }
    } s;
    KTest::CScriptedReportHost host;
    CReachFrequencyReport report(s.survey.get(), s.adults, s.bases);
    KTestRanker::Choose(report, host, {"CITY PAPER", "WEEKLY NEWS"}, "ADULTS 25-54");
    report.Recompute();
    const QList<QStringList> page = PageTexts(report);
    ASSERT_EQ(page.size(), 12);
    EXPECT_EQ(page[0], QStringList({"CITY PAPER", "1", "100", "100", "60.0", "40.0", "40.0%", "1.0", "40.00", "2.50",
                                    "25.00"}));
    QStringList values;
    for (int row = 3; row < 12; ++row)
        values.append(page[row][1]);
    EXPECT_EQ(values, QStringList({"2", "200", "8,000", "80.0%", "1.0", "80.00", "2.50", "8,000", "25.00"}));
}
