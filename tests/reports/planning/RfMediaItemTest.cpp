#include "reports/planning/RfMediaItem.h"

#include "tests/reports/planning/ScheduleRow.h"
#include "tests/reports/planning/WorkedFigures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Every row below has a target population T of 500,000 and costs 100 per ad.

namespace {

constexpr double kTarget = kRowTarget;

std::unique_ptr<CRfMediaItem> MakeRow(int kind, double cume, double mostOften, int ads,
                                      std::unique_ptr<CReachCurveModel> model = {})
{
    return MakeScheduleRow({.kind = kind, .cume = cume, .mostOften = mostOften, .ads = ads}, std::move(model));
}

std::unique_ptr<CRfMediaItem> StationRow(int ads)
{
    return MakeRow(1, 100000.0, 40000.0, ads, std::make_unique<CRadioWeekCurveModel>());
}

std::unique_ptr<CRfMediaItem> OutdoorRow(int ads)
{
    return MakeRow(0, 200000.0, 150000.0, ads);
}

const CRfRadioItem &Radio(const std::unique_ptr<CRfMediaItem> &item)
{
    return dynamic_cast<const CRfRadioItem &>(*item);
}

} // namespace

TEST(RfMediaItemTest, RadioStationRow)
{
    // C 100,000, M 40,000, 10 ads. q = 0.4, r = 0.4 / 0.3923 = 1.019628.
    // Ad audience r x 0.0571 x C = 5,822.07 (one-ad rating 1.164415 %).
    // Reach min(C, 1.675 x r x 5,822.07) = 9,943.39 persons = 1.98868 %.
    // Exposures per person reached 10 x 5,822.07 / 9,943.39 = 5.85522; frequency
    // 0.5 x r x 5.85522 = 2.98507. GRP 2.98507 x 1.98868 = 5.93635; gross impressions
    // T x GRP % = 29,681.7; CPM impressions 10 x 5,822.07 = 58,220.7.
    // Cost 10 x 100 = 1,000; CPM 1,000 / 29,681.7 x 1,000 = 33.6907; CPP 1,000 / 5.93635 = 168.454.
    // The cost per ad at an objective of 100 per point: 100 x 0.593635, the average rating of an ad.
    const auto row = StationRow(10);
    EXPECT_FIGURE(Radio(row).GetReachRatio(), 1.019628);
    EXPECT_FIGURE(Radio(row).GetAdAudience(), 5822.07);
    EXPECT_FIGURE(row->GetOneAdRating(), 1.164415);
    EXPECT_FIGURE(row->GetReach(), 1.98868);
    EXPECT_FIGURE(row->GetReach() * kTarget * 0.01, 9943.39);
    EXPECT_FIGURE(row->GetFrequency(), 2.98507);
    EXPECT_FIGURE(row->GetGrp(), 5.93635);
    EXPECT_FIGURE(row->GetGrpPerAd(), 0.593635);
    EXPECT_FIGURE(row->GetGrossImpressions(), 29681.7);
    EXPECT_FIGURE(row->GetCpmImpressions(), 58220.7);
    EXPECT_DOUBLE_EQ(row->GetCost(), 1000.0);
    EXPECT_DOUBLE_EQ(row->GetRating(), 20.0);
    EXPECT_DOUBLE_EQ(row->GetRatingPerAd(), 2.0);
    EXPECT_FIGURE(row->GetCpm(), 33.6907);
    EXPECT_FIGURE(row->GetCpp(), 168.454);
    EXPECT_FIGURE(row->GetCostPerAdForObjective(100.0), 59.3635);
}

TEST(RfMediaItemTest, RadioDaypartAndGeneralModelRows)
{
    // Morning (kind 11), C 100,000, M 40,000, 12 ads: r = 0.4 / 0.374 = 1.069519; ad audience
    // r x 0.214535 x C = 22,944.9; reach min(C, 1.75 x r x 22,944.9) = 42,945.0 = 8.58901 %;
    // frequency 0.5 x r x (12 x 22,944.9 / 42,945.0) = 3.428571.
    const auto morning = MakeRow(11, 100000.0, 40000.0, 12, std::make_unique<CRadioMorningCurveModel>());
    EXPECT_FIGURE(Radio(morning).GetReachRatio(), 1.069519);
    EXPECT_FIGURE(Radio(morning).GetAdAudience(), 22944.9);
    EXPECT_FIGURE(morning->GetReach(), 8.58901);
    EXPECT_FIGURE(morning->GetFrequency(), 3.428571);

    // Kind 9 with the general model, 20 ads: r = 0.4 x 2.6109661 = 1.044386 (above 0.9, so not
    // halved); ad audience r x 0.0535 x C = 5,587.47; reach min(C, 0.125 x r x C) = 13,054.8
    // persons; frequency 0.5 x r x (20 x 5,587.47 / 13,054.8) = 4.46997.
    const auto general = MakeRow(9, 100000.0, 40000.0, 20, std::make_unique<CReachCurveModel>());
    EXPECT_FIGURE(Radio(general).GetReachRatio(), 1.044386);
    EXPECT_FIGURE(Radio(general).GetAdAudience(), 5587.47);
    EXPECT_FIGURE(general->GetReach() * kTarget * 0.01, 13054.8);
    EXPECT_FIGURE(general->GetFrequency(), 4.46997);
}

TEST(RfMediaItemTest, OutdoorRow)
{
    // C 200,000, M 150,000 (30 % of T), exposure index 19, 10 ads: 1 - 0.81^10 = 0.878423;
    // reach 30 x 0.878423 = 26.3527 %; frequency 0.878423 / 0.19 = 4.62328; GRP 121.836;
    // gross impressions 609,180, which CPM counts too: 1,000 / 609,180 x 1,000 = 1.64155;
    // CPP 1,000 / 121.836 = 8.20776. The cost per ad at an objective of 100 per point is
    // 100 x 12.1836, the average rating of an ad (an outdoor ad has no one-ad rating).
    const auto row = OutdoorRow(10);
    EXPECT_EQ(row->GetLine().GetExposureIndex(), 19);
    EXPECT_DOUBLE_EQ(row->GetRating(), 40.0);
    EXPECT_FIGURE(row->GetReach(), 26.3527);
    EXPECT_FIGURE(row->GetFrequency(), 4.62328);
    EXPECT_FIGURE(row->GetGrp(), 121.836);
    EXPECT_FIGURE(row->GetGrossImpressions(), 609180.0);
    EXPECT_FIGURE(row->GetCpmImpressions(), 609180.0);
    EXPECT_DOUBLE_EQ(row->GetCost(), 1000.0);
    EXPECT_FIGURE(row->GetCpm(), 1.64155);
    EXPECT_FIGURE(row->GetCpp(), 8.20776);
    EXPECT_DOUBLE_EQ(row->GetOneAdRating(), 0.0);
    EXPECT_FIGURE(row->GetCostPerAdForObjective(100.0), 1218.36);
}

TEST(RfMediaItemTest, OutdoorEdges)
{
    // Exposure index 100: one ad reaches the whole rating audience, 30 %, and every ad after
    // it reaches the same persons again, so the frequency is 1 for any number of ads.
    auto row = OutdoorRow(1);
    row->GetLine().SetExposureIndex(100);
    for (int ads : {1, 7}) {
        row->GetLine().SetAds(ads);
        row->Compute();
        EXPECT_DOUBLE_EQ(row->GetReach(), 30.0) << ads;
        EXPECT_DOUBLE_EQ(row->GetFrequency(), 1.0) << ads;
    }

    // Ten million ads: 30 x (1 - 0.81^10,000,000) = 30 % reached, 1 / 0.19 = 5.263158 each.
    const auto many = OutdoorRow(10000000);
    EXPECT_FIGURE(many->GetReach(), 30.0);
    EXPECT_FIGURE(many->GetFrequency(), 5.263158);

    // Without target population the row shows no rating, reach or frequency.
    auto empty = OutdoorRow(10);
    empty->GetLine().SetTargetPopulation(0.0);
    empty->Compute();
    EXPECT_DOUBLE_EQ(empty->GetRating(), 0.0);
    EXPECT_DOUBLE_EQ(empty->GetReach(), 0.0);
    EXPECT_DOUBLE_EQ(empty->GetFrequency(), 0.0);
    EXPECT_DOUBLE_EQ(empty->GetCpp(), 0.0);
    EXPECT_DOUBLE_EQ(empty->GetCpm(), 0.0);
}

TEST(RfMediaItemTest, ReachNeverAboveGrp)
{
    // The station row with 2 ads: R1 = 5,822.07; R6 = 1.4 x r x R1 = 8,310.89;
    // R3 = (R1 + R6) / 2 = 7,066.48; R2 = (R1 + R3) / 2 = 6,444.28 = 1.288856 %. The model's
    // frequency is the mean of 1 and 0.5 x r x (2 x 5,822.07 / 6,444.28) = 0.921181, 0.960591,
    // and its GRP 0.960591 x 1.288856 = 1.238063, above the one ad's 1.164415. The row shows
    // that GRP, the reach cut down to it and frequency 1.0; gross impressions
    // 500,000 x 1.238063 % = 6,190.31; average rating 1.238063 / 2 = 0.619031;
    // CPP 200 / 1.238063 = 161.543; CPM 200 / 6,190.31 x 1,000 = 32.3085 (not 17.176, the CPM of
    // the model's own impressions 2 x 5,822.07, the same as at 10 ads).
    const auto row = StationRow(2);
    EXPECT_FIGURE(Radio(row).FrequencyAt(2), 0.960591);
    EXPECT_FIGURE(row->ReachAt(2), 1.288856);
    EXPECT_DOUBLE_EQ(row->GetFrequency(), 1.0);
    EXPECT_FIGURE(row->GetGrp(), 1.238063);
    EXPECT_DOUBLE_EQ(row->GetReach(), row->GetGrp());
    EXPECT_FIGURE(row->GetGrossImpressions(), 6190.31);
    EXPECT_FIGURE(row->GetGrpPerAd(), 0.619031);
    EXPECT_FIGURE(row->GetCpp(), 161.543);
    EXPECT_FIGURE(row->GetCpmImpressions(), 11644.15);
    EXPECT_FIGURE(row->GetCpm(), 32.3085);
    EXPECT_DOUBLE_EQ(row->GetCost(), 200.0);
}

TEST(RfMediaItemTest, ReachNeverFallsWhenAdsAreAdded)
{
    // Kind 9, C 100,000, M 25,000: r = 0.25 x 2.6109661 = 0.652742, within the halving range;
    // ad audience r x 0.0535 x C = 3,492.17.
    // 14 ads: 0.08333 x r x C = 5,439.30 = 1.087859 %;
    // 15 to 20 ads: 0.125 x 0.5 x r x C = 4,079.63 = 0.815927 %, so the row keeps 1.087859 %;
    // 21 ads: 0.1875 x 0.5 x r x C = 6,119.45 = 1.223890 %.
    // The model's frequency is 0.5 x r x (a x 3,492.17 / its reach persons), its GRP that times
    // its reach: 14 ads 2.933538 and 3.191275; 15 ads 4.190601 and 3.419224; 20 ads 5.587467
    // and 4.558965; 21 ads 3.911227 and 4.786913. A clamped row keeps the model's GRP and shows
    // frequency GRP / 1.087859: 15 ads 3.143076, 20 ads 4.190768.
    struct SCase
    {
        int ads;
        double modelReach;
        double reach;
        double grp;
        double frequency;
    };
    const std::vector<SCase> cases{
        {14, 1.087859, 1.087859, 3.191275, 2.933538},
        {15, 0.815927, 1.087859, 3.419224, 3.143076},
        {20, 0.815927, 1.087859, 4.558965, 4.190768},
        {21, 1.223890, 1.223890, 4.786913, 3.911227},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.ads);
        const auto row = MakeRow(9, 100000.0, 25000.0, c.ads, std::make_unique<CReachCurveModel>());
        EXPECT_FIGURE(Radio(row).GetReachRatio(), 0.652742);
        EXPECT_FIGURE(row->ReachAt(c.ads), c.modelReach);
        EXPECT_FIGURE(row->GetReach(), c.reach);
        EXPECT_FIGURE(row->GetGrp(), c.grp);
        EXPECT_FIGURE(row->GetFrequency(), c.frequency);
        EXPECT_FIGURE(row->GetGrossImpressions(), kTarget * c.grp * 0.01);
        // Cost a x 100 over the unchanged GRP: 100 / (0.5 x r x 3,492.17 / C x 100) = 438.696.
        EXPECT_FIGURE(row->GetCpp(), 438.696);
    }
}

TEST(RfMediaItemTest, AfternoonReachPastItsTableStaysAtItsHighest)
{
    // C 1,000, M 1,000 of T 10,000: ratio 1.6, ad audience 1.6 x 0.1318 x 1,000 = 210.88.
    // 80 ads reach min(C, 10.946 x 1.6 x 210.88) = C = 10 %; the model gives 81 ads
    // 1.6 x 210.88 = 337.408 persons, 3.37408 %, but the row keeps 10 %. The model's frequency
    // 0.5 x 1.6 x (81 x 210.88 / 337.408) = 40.5 and GRP 40.5 x 3.37408 = 136.65024 stay, so the
    // row's frequency is 136.65024 / 10 = 13.665024.
    auto row = MakeRow(13, 1000.0, 1000.0, 81, std::make_unique<CRadioAfternoonCurveModel>());
    row->GetLine().SetTargetPopulation(10000.0);
    row->Compute();
    EXPECT_FIGURE(row->ReachAt(81), 3.37408);
    EXPECT_DOUBLE_EQ(row->GetReach(), 10.0);
    EXPECT_FIGURE(row->GetGrp(), 136.65024);
    EXPECT_FIGURE(row->GetFrequency(), 13.665024);
}

TEST(RfMediaItemTest, NoAdsCostNothingAndReachNoOne)
{
    for (int ads : {0, -3}) {
        for (const auto &row : {StationRow(ads), OutdoorRow(ads)}) {
            SCOPED_TRACE(testing::Message() << ads << " ads, rating " << row->GetRating());
            EXPECT_DOUBLE_EQ(row->GetReach(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetFrequency(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetGrp(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetGrpPerAd(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetRatingPerAd(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetGrossImpressions(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetCpmImpressions(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetCost(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetCpp(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetCpm(), 0.0);
        }
        // The cume rating and the one-ad rating do not depend on the ads.
        EXPECT_DOUBLE_EQ(StationRow(ads)->GetRating(), 20.0);
        EXPECT_FIGURE(StationRow(ads)->GetOneAdRating(), 1.164415);
    }
}

TEST(RfMediaItemTest, CostWithTheCostPointObjective)
{
    CCostPointObjective objective;
    objective.SetEnabled(true);
    objective.SetCurrent(50.0); // ratio 50 / 100

    // Radio: current objective x ads x one-ad rating = 50 x 10 x 1.164415 = 582.207; neither the
    // ratio nor the cost per ad.
    auto radio = StationRow(10);
    radio->GetLine().SetCostPoint(objective);
    radio->Compute();
    EXPECT_FIGURE(radio->GetCost(), 582.207);

    // Outdoor: ratio x ads x cost per ad = 0.5 x 10 x 100.
    auto outdoor = OutdoorRow(10);
    outdoor->GetLine().SetCostPoint(objective);
    outdoor->Compute();
    EXPECT_DOUBLE_EQ(outdoor->GetCost(), 500.0);

    // Not enabled: every ad costs its price.
    objective.SetEnabled(false);
    radio->GetLine().SetCostPoint(objective);
    radio->Compute();
    EXPECT_DOUBLE_EQ(radio->GetCost(), 1000.0);
    outdoor->GetLine().SetCostPoint(objective);
    outdoor->Compute();
    EXPECT_DOUBLE_EQ(outdoor->GetCost(), 1000.0);
}

TEST(RfMediaItemTest, KindsDefaultsAndAdsBounds)
{
    for (int kind : {1, 9, 10, 11, 12, 13, 14, 15}) {
        auto model = std::make_unique<CRadioAfternoonCurveModel>();
        const CReachCurveModel *given = model.get();
        const auto item = CreateRfMediaItem(kind, "WAAA-FM", std::move(model));
        ASSERT_NE(dynamic_cast<CRfRadioItem *>(item.get()), nullptr) << kind;
        EXPECT_EQ(&Radio(item).Model(), given) << kind;
        EXPECT_EQ(item->GetDefaultAds(), 10);
        EXPECT_EQ(item->GetDefaultExposureIndex(), -1);
    }
    const auto outdoor = CreateRfMediaItem(0, "BILLBOARDS", std::make_unique<CReachCurveModel>());
    ASSERT_NE(dynamic_cast<CRfOutdoorItem *>(outdoor.get()), nullptr);
    EXPECT_EQ(outdoor->GetDefaultAds(), 10);
    EXPECT_EQ(outdoor->GetDefaultExposureIndex(), 19);
    EXPECT_EQ(outdoor->ClampAds(0), 0);
    EXPECT_EQ(outdoor->ClampAds(100000), 100000);

    for (int kind : {-7, -1, 5, 8, 16})
        EXPECT_EQ(CreateRfMediaItem(kind, "MORN NEWS TOTAL", nullptr), nullptr) << kind;

    // Radio rows take 1 .. the model's table size; a row made without a model has the
    // general model's 504.
    using MakeModel = std::unique_ptr<CReachCurveModel> (*)();
    const MakeModel week = [] { return std::unique_ptr<CReachCurveModel>(new CRadioWeekCurveModel); };
    const MakeModel afternoon = [] { return std::unique_ptr<CReachCurveModel>(new CRadioAfternoonCurveModel); };
    const MakeModel morning = [] { return std::unique_ptr<CReachCurveModel>(new CRadioMorningCurveModel); };
    const MakeModel none = [] { return std::unique_ptr<CReachCurveModel>(); };
    struct SCase
    {
        MakeModel model;
        int n;
        int ads;
    };
    const std::vector<SCase> cases{
        {week, 0, 1},         {week, -5, 1},      {week, 1, 1},   {week, 504, 504}, {week, 505, 504},
        {afternoon, 80, 80},  {afternoon, 81, 80}, {morning, 101, 100}, {none, 600, 504},
    };
    for (const SCase &c : cases) {
        const CRfRadioItem radio(c.model());
        EXPECT_EQ(radio.ClampAds(c.n), c.ads) << c.n;
    }
}
