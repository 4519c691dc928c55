#include "reports/planning/RfScheduleEdit.h"

#include "report/ReportHost.h"
#include "tests/reports/planning/ScheduleRow.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST(RfScheduleEditTest, ValuesOfTheRowEditTexts)
{
    struct SCase
    {
        const char *what;
        int kind;
        CScheduleRowReply texts;
        SScheduleRowValues values;
    };
    const std::vector<SCase> cases{
        {"as typed", 2, {"12", "125", "50"}, {12, 125.0, 50}},
        {"no ads", 2, {"0", "100", "100"}, {1, 100.0, 100}},
        {"no number", 2, {"abc", "abc", "abc"}, {1, 1.0, 1}},
        {"empty", 2, {"", "", ""}, {1, 1.0, 1}},
        {"fractions", 2, {"12.7", "0.5", "99.9"}, {12, 1.0, 99}},
        {"exposure above 100", 2, {"1", "100", "150"}, {1, 100.0, 100}},
        {"exposure 0", -10, {"7", "100", "0"}, {7, 100.0, 1}},
        // A kind without exposure index: its hidden field holds -1.
        {"hidden exposure", 4, {"5", "100", "-1"}, {5, 100.0, 1}},
        // The kinds' bounds: TV items 100, radio the model's table, print 365, websites 31.
        {"tv", 3, {"999", "100", "-1"}, {100, 100.0, 1}},
        {"radio", 1, {"999", "100", "-1"}, {504, 100.0, 1}},
        {"print", 2, {"999", "100", "100"}, {365, 100.0, 100}},
        {"website", -10, {"999", "100", "100"}, {31, 100.0, 100}},
        // Cable has no bound; a number past an int stops at the largest.
        {"cable", 4, {"99999999999", "1e400", "-1"}, {INT_MAX, 1.0, 1}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = CreateRfMediaItem(c.kind, "ROW", std::make_unique<CRadioWeekCurveModel>());
        const SScheduleRowValues values = ScheduleRowValues(*item, c.texts);
        EXPECT_EQ(values.ads, c.values.ads);
        EXPECT_DOUBLE_EQ(values.costPerAd, c.values.costPerAd);
        EXPECT_EQ(values.exposureIndex, c.values.exposureIndex);
    }
}

TEST(RfScheduleEditTest, RequestOfARowFindsTheCostAtTheEditsExposureIndex)
{
    // A print row: M 12,500 of T 500,000 at exposure index 100 rates 2.5 % with one ad.
    const auto row = MakeScheduleRow({.kind = 2, .cume = 50000.0, .mostOften = 12500.0, .ads = 3, .name = "HERALD"});
    row->GetLine().SetCostPerAd(80.0);
    const CScheduleRowRequest request = ScheduleRowRequest(*row, 4, 120);
    EXPECT_EQ(request.name, QStringLiteral("HERALD"));
    EXPECT_EQ(request.ads, 3);
    EXPECT_DOUBLE_EQ(request.costPerAd, 80.0);
    EXPECT_EQ(request.exposureIndex, 100);
    EXPECT_TRUE(request.showExposure);
    EXPECT_EQ(request.gridRow, 4);
    EXPECT_EQ(request.clickY, 120);

    // An objective of 100 per point: the row's 3 ads give 3 x 2.5 = 7.5 points, 2.5 an ad, so
    // 250 at the row's own exposure index; at an index of 50 in the edit an ad gives 1.25 points,
    // so 125. The row keeps its ads, its index and its points.
    EXPECT_DOUBLE_EQ(request.costForObjective(100.0, {"3", "80", "100"}), 250.0);
    EXPECT_DOUBLE_EQ(request.costForObjective(100.0, {"1", "80", "50"}), 125.0);
    EXPECT_EQ(row->GetLine().GetAds(), 3);
    EXPECT_EQ(row->GetLine().GetExposureIndex(), 100);
    EXPECT_DOUBLE_EQ(row->GetGrp(), 7.5);

    const auto cable = MakeScheduleRow({.kind = 4, .cume = 80000.0, .mostOften = 30000.0, .ads = 5});
    EXPECT_FALSE(ScheduleRowRequest(*cable, 0, 0).showExposure);
}
