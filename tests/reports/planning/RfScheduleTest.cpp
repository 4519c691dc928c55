#include "reports/planning/RfMediaItemList.h"

#include "tests/reports/planning/WorkedFigures.h"

#include <gtest/gtest.h>

namespace {

// A model that counts its destructions, to see who owns it.
class CCountedModel : public CRadioWeekCurveModel
{
public:
    explicit CCountedModel(int &destroyed) : m_destroyed(destroyed) {}
    ~CCountedModel() override { ++m_destroyed; }

private:
    int &m_destroyed;
};

// Fills a row's audiences and computes it; T = 500,000 unless given.
void FillRow(CRfMediaItem &item, double cume, double mostOften, double target = 500000.0)
{
    CRfScheduleLine &line = item.GetLine();
    line.SetTargetPopulation(target);
    line.SetCumeAudience(cume);
    line.SetRatingAudience(mostOften);
    item.Compute();
}

// An outdoor row that reaches exactly `reach` percent with one ad: exposure index 100 and a
// rating audience of that percent of T 1,000.
CRfMediaItem *AddReachRow(CRfMediaItemList &list, double reach)
{
    CRfMediaItem *item = list.Add(0, "POSTERS", CCostPointObjective(), nullptr);
    item->GetLine().SetAds(1);
    item->GetLine().SetExposureIndex(100);
    FillRow(*item, 1000.0, reach * 10.0, 1000.0);
    return item;
}

} // namespace

TEST(RfScheduleTest, CostPointObjectiveRatio)
{
    CCostPointObjective objective;
    EXPECT_DOUBLE_EQ(objective.GetRatio(), 1.0);
    objective.SetCurrent(150.0);
    // Not enabled, the ratio stays 1 whatever the objectives.
    EXPECT_DOUBLE_EQ(objective.GetRatio(), 1.0);
    objective.SetEnabled(true);
    EXPECT_DOUBLE_EQ(objective.GetRatio(), 1.5);
    objective.SetCurrent(75.0);
    EXPECT_DOUBLE_EQ(objective.GetPrevious(), 150.0);
    EXPECT_DOUBLE_EQ(objective.GetRatio(), 0.5);
    // A previous objective of 0 gives 0.
    objective.SetCurrent(0.0);
    objective.SetCurrent(50.0);
    EXPECT_DOUBLE_EQ(objective.GetRatio(), 0.0);

    objective.Reset();
    EXPECT_FALSE(objective.IsEnabled());
    EXPECT_DOUBLE_EQ(objective.GetCurrent(), 100.0);
    EXPECT_DOUBLE_EQ(objective.GetPrevious(), 100.0);
    objective.SetEnabled(true);
    EXPECT_DOUBLE_EQ(objective.GetRatio(), 1.0);
}

TEST(RfScheduleTest, AddSetsTheRowsStartingInputs)
{
    CRfMediaItemList list;
    CCostPointObjective objective;
    objective.SetCurrent(80.0);
    objective.SetCurrent(120.0); // previous 80

    CRfMediaItem *outdoor = list.Add(0, "POSTERS", objective, nullptr);
    CRfMediaItem *radio = list.Add(1, "WAAA-FM", objective, std::make_unique<CRadioWeekCurveModel>());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), outdoor);
    EXPECT_EQ(list.GetAt(1), radio);
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    EXPECT_EQ(outdoor->GetLine().GetAds(), 10);
    EXPECT_EQ(outdoor->GetLine().GetExposureIndex(), 19);
    EXPECT_EQ(radio->GetLine().GetAds(), 10);
    EXPECT_EQ(radio->GetLine().GetExposureIndex(), -1);
    for (CRfMediaItem *item : {outdoor, radio}) {
        EXPECT_DOUBLE_EQ(item->GetLine().GetCostPerAd(), 80.0);
        EXPECT_DOUBLE_EQ(item->GetLine().GetCostPoint().GetCurrent(), 120.0);
        // The report names the row when it fills its audiences.
        EXPECT_TRUE(item->GetLine().GetName().isEmpty());
    }

    // A kind without an item adds nothing.
    EXPECT_EQ(list.Add(-7, "TV STATION", objective, nullptr), nullptr);
    EXPECT_EQ(list.Add(77, "ANY", objective, nullptr), nullptr);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(RfScheduleTest, FixedAdsStayForTheListsLife)
{
    CRfMediaItemList list;
    const CRfMediaItem *before = list.Add(0, "POSTERS", CCostPointObjective(), nullptr);
    list.SetFixedAds(1);
    EXPECT_EQ(list.AdsFor(*before), 1);
    EXPECT_EQ(before->GetLine().GetAds(), 10);

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Add(0, "POSTERS", CCostPointObjective(), nullptr)->GetLine().GetAds(), 1);
    EXPECT_EQ(list.Add(11, "WAAA-FM 5A-10A", CCostPointObjective(), nullptr)->GetLine().GetAds(), 1);
}

TEST(RfScheduleTest, ListOwnsRadioModelsOnly)
{
    int destroyed = 0;
    {
        CRfMediaItemList list;
        list.Add(1, "WAAA-FM", CCostPointObjective(), std::make_unique<CCountedModel>(destroyed));
        EXPECT_EQ(destroyed, 0);
        // An outdoor row keeps no model.
        list.Add(0, "POSTERS", CCostPointObjective(), std::make_unique<CCountedModel>(destroyed));
        EXPECT_EQ(destroyed, 1);
        list.RemoveAll();
        EXPECT_EQ(destroyed, 2);
        list.Add(10, "WBBB-AM M-S", CCostPointObjective(), std::make_unique<CCountedModel>(destroyed));
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(RfScheduleTest, CombinedReachTakesRowsAsIndependent)
{
    // 50 % and 50 %: 0.5 + 0.5 x 0.5 = 75 %; three rows of 100 %: 100 %, not more. Of T 1,000.
    struct SCase
    {
        double rowReach;
        int rows;
        double reach;
        double fractions;
    };
    for (const SCase &c : {SCase{50.0, 2, 75.0, 1.0}, SCase{100.0, 3, 100.0, 3.0}}) {
        SCOPED_TRACE(c.rowReach);
        CRfMediaItemList list;
        CRfScheduleTotals totals;
        for (int i = 0; i < c.rows; ++i)
            totals.Add(*AddReachRow(list, c.rowReach));
        EXPECT_DOUBLE_EQ(totals.GetReachPercent(), c.reach);
        EXPECT_DOUBLE_EQ(totals.GetPersonsReached(), c.reach * 10.0);
        EXPECT_DOUBLE_EQ(list.SumReachFractions(), c.fractions);
    }
    EXPECT_DOUBLE_EQ(CRfMediaItemList().SumReachFractions(), 0.0);
}

TEST(RfScheduleTest, TotalsOfAStationAndAnOutdoorRow)
{
    // The station row (C 100,000, M 40,000, 10 ads): reach 1.98868 %, frequency 2.98507,
    // GRP 5.93635, gross impressions 29,681.7, CPM impressions 58,220.7, cost 1,000.
    // The outdoor row (C 200,000, M 150,000, 10 ads): reach 26.3527 %, frequency 4.62328,
    // GRP 121.836, gross and CPM impressions 609,179.7, cost 1,000.
    // Totals: ads 20; cost 2,000; GRP 127.7723; gross impressions 638,861.4; CPM impressions
    // 667,400.4; reach 1 - (1 - 0.0198868)(1 - 0.263527) = 27.8173 %, 139,086.5 persons;
    // average frequency (2.98507 + 4.62328) / 2 = 3.804178; CPP 2,000 / 127.7723 = 15.65285;
    // CPM over gross impressions 2,000 x 1,000 / 638,861.4 = 3.130569 (over the CPM impressions
    // it would be 2.996702).
    CRfMediaItemList list;
    CRfScheduleTotals totals;
    CRfMediaItem *radio = list.Add(1, "WAAA-FM", CCostPointObjective(), std::make_unique<CRadioWeekCurveModel>());
    FillRow(*radio, 100000.0, 40000.0);
    totals.Add(*radio);
    CRfMediaItem *outdoor = list.Add(0, "POSTERS", CCostPointObjective(), nullptr);
    FillRow(*outdoor, 200000.0, 150000.0);
    totals.Add(*outdoor);

    EXPECT_DOUBLE_EQ(totals.GetAds(), 20.0);
    EXPECT_DOUBLE_EQ(totals.GetCost(), 2000.0);
    EXPECT_FIGURE(totals.GetGrp(), 127.7723);
    EXPECT_FIGURE(totals.GetGrossImpressions(), 638861.4);
    EXPECT_FIGURE(totals.GetCpmImpressions(), 667400.4);
    EXPECT_FIGURE(totals.GetReachPercent(), 27.8173);
    EXPECT_FIGURE(totals.GetPersonsReached(), 139086.5);
    EXPECT_FIGURE(totals.GetAverageFrequency(), 3.804178);
    EXPECT_FIGURE(totals.GetCpp(), 15.65285);
    EXPECT_FIGURE(totals.GetCpm(), 3.130569);
    EXPECT_FIGURE(list.SumReachFractions(), 0.0198868 + 0.263527);
}

TEST(RfScheduleTest, EmptyTotalsAreZero)
{
    const CRfScheduleTotals totals;
    EXPECT_DOUBLE_EQ(totals.GetReachPercent(), 0.0);
    EXPECT_DOUBLE_EQ(totals.GetPersonsReached(), 0.0);
    EXPECT_DOUBLE_EQ(totals.GetAverageFrequency(), 0.0);
    EXPECT_DOUBLE_EQ(totals.GetCpp(), 0.0);
    EXPECT_DOUBLE_EQ(totals.GetCpm(), 0.0);
}
