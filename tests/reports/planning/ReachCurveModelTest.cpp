/*
 * Checks the reach curve models against tables of cases: the general model's step and frequency
 * tables, the radio dayparts' shared growth table cut off at each model's table size, the week
 * model's longer growth table, the radio ratio bounds, and the reach for a number of ads built
 * from these. Each case pairs an ad count, sometimes with a ratio, with the expected factor or
 * reach, and SCOPED_TRACE names the failing case. Dayparts and RadioModels build fresh model
 * objects that several tests iterate. Joined lets tables share common tails.
 */
#include "reports/planning/ReachCurveModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// One ad count and the factor a table should give for it. The case lists give a band's first and
// last counts, so a band edge moved by one count fails.
struct SFactorCase
{
    int n;
    double factor;
};

// The radio daypart models that read the growth table, each with its table size.
struct SDaypart
{
    const char *name;
    std::shared_ptr<CRadioReachCurveModel> model;
    // Expected TableSize() of the model. The growth test also uses the value 80 to pick which
    // cases apply past 80 ads.
    int tableSize;
};

// Builds new model objects on each call, with names used only in trace messages.
std::vector<SDaypart> Dayparts()
{
    return {{"morning", std::make_shared<CRadioMorningCurveModel>(), 100},
            {"midday", std::make_shared<CRadioMiddayCurveModel>(), 100},
            {"afternoon", std::make_shared<CRadioAfternoonCurveModel>(), 80},
            {"evening", std::make_shared<CRadioEveningCurveModel>(), 100},
            {"overnight", std::make_shared<CRadioOvernightCurveModel>(), 100}};
}

// The week model followed by the five dayparts. The ratio test runs over these because each model
// has its own RatioDivisor.
std::vector<std::shared_ptr<CRadioReachCurveModel>> RadioModels()
{
    std::vector<std::shared_ptr<CRadioReachCurveModel>> models{std::make_shared<CRadioWeekCurveModel>()};
    for (const SDaypart &daypart : Dayparts())
        models.push_back(daypart.model);
    return models;
}

// The growth table of the dayparts: for every band its last count and the next band's first,
// with the counts outside the table.
const std::vector<SFactorCase> kGrowthCases{
    {-3, 1.0},     {0, 1.0},      {1, 1.0},      {2, 0.5},      {4, 0.5},      {5, 1.4},
    {6, 1.5},      {7, 1.55},     {8, 1.6},      {9, 1.65},     {10, 1.675},   {11, 1.7},
    {12, 1.75},    {13, 1.8},     {14, 1.9},     {15, 2.18},    {16, 2.4},     {17, 2.5},
    {18, 2.6},     {19, 2.8},     {20, 2.92},    {21, 3.1},     {22, 3.2},     {23, 3.35},
    {24, 3.5},     {29, 3.5},     {30, 4.3785},  {35, 4.3785},  {36, 5.25},    {39, 5.25},
    {40, 5.85},    {44, 5.85},    {45, 6.57},    {49, 6.57},    {50, 7.3},     {54, 7.3},
    {55, 8.03},    {59, 8.03},    {60, 8.757},   {66, 8.757},   {67, 9.8513},  {74, 9.8513},
    {75, 10.946},  {80, 10.946},
};
// Past the afternoon's 80 entries.
const std::vector<SFactorCase> kGrowthCasesFrom81{
    {81, 10.946}, {82, 12.04}, {89, 12.04}, {90, 13.135}, {96, 13.135}, {97, 14.229}, {100, 14.229}, {101, 1.0},
};

// The frequency tables from 93 ads on, the same for the standard and the week table.
const std::vector<SFactorCase> kFrequencyCasesFrom93{
    {93, 0.5},        {94, 0.5128205},  {113, 0.5128205}, {114, 0.5263157}, {125, 0.5263157},
    {126, 0.5405405}, {150, 0.5405405}, {151, 0.5714286}, {175, 0.5714286}, {176, 0.5882352},
    {198, 0.5882352}, {199, 0.6060606}, {224, 0.6060606}, {225, 0.625},     {250, 0.625},
    {251, 0.6451613}, {274, 0.6451613}, {275, 0.6666667}, {299, 0.6666667}, {300, 0.6896552},
    {324, 0.6896552}, {325, 0.7142857}, {349, 0.7142857}, {350, 0.7407407}, {374, 0.7407407},
    {375, 0.7692308}, {399, 0.7692308}, {400, 0.8333333}, {419, 0.8333333}, {420, 0.8695652},
    {439, 0.8695652}, {440, 0.9090909}, {459, 0.9090909}, {460, 0.952381},  {484, 0.952381},
    {485, 1.0},       {INT_MAX, 1.0},
};

// head is taken by value, so the caller's vector is untouched and the joined copy is returned.
std::vector<SFactorCase> Joined(std::vector<SFactorCase> head, const std::vector<SFactorCase> &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

// Zero ads give 0 and one ad gives 1. Every other count, negatives and INT_MIN included, falls
// into a band, and counts below 2 join the first band at 0.0667. The factor stays 1.0 from 500 ads
// up to INT_MAX.
TEST(ReachCurveModelTest, GeneralStepTableWithoutHalving)
{
    // A ratio of 1.0 is outside the halving range.
    const std::vector<SFactorCase> cases{
        {INT_MIN, 0.0667}, {-1, 0.0667},  {0, 0.0},       {1, 1.0},       {2, 0.0667},    {5, 0.0667},
        {6, 0.075},        {9, 0.075},    {10, 0.08333},  {14, 0.08333},  {15, 0.125},    {20, 0.125},
        {21, 0.1875},      {25, 0.1875},  {26, 0.25},     {30, 0.25},     {31, 0.2925},   {35, 0.2925},
        {36, 0.3325},      {40, 0.3325},  {41, 0.375},    {45, 0.375},    {46, 0.4175},   {50, 0.4175},
        {51, 0.46},        {55, 0.46},    {56, 0.5},      {60, 0.5},      {61, 0.5625},   {70, 0.5625},
        {71, 0.625},       {75, 0.625},   {76, 0.6875},   {84, 0.6875},   {85, 0.75},     {93, 0.75},
        {94, 0.8125},      {101, 0.8125}, {102, 0.875},   {110, 0.875},   {111, 0.93625}, {120, 0.93625},
        {121, 0.95},       {200, 0.95},   {201, 0.9625},  {299, 0.9625},  {300, 0.975},   {399, 0.975},
        {400, 0.9875},     {499, 0.9875}, {500, 1.0},     {INT_MAX, 1.0},
    };
    const CReachCurveModel model;
    for (const SFactorCase &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_DOUBLE_EQ(model.StepFactor(c.n, 1.0), c.factor);
    }
}

// Ratios from 0.4 to 0.9, both ends included, halve the factor for 15 to 75 ads. Ratios just
// outside that range, and counts outside 15 to 75, keep the unhalved table.
TEST(ReachCurveModelTest, GeneralStepHalvedFrom15To75AdsForRatiosFrom04To09)
{
    struct SCase
    {
        int n;
        double ratio;
        double factor;
    };
    // Example: 15 ads at ratio 0.5 gives 0.125 / 2 = 0.0625, and 75 ads gives 0.625 / 2 = 0.3125.
    // 50 ads at 0.4 or 0.9 gives 0.4175 / 2 = 0.20875, but at 0.39, 0.91 or 0.95 it stays 0.4175.
    // Zero and one ad are unaffected.
    const std::vector<SCase> cases{
        {14, 0.5, 0.08333},   {15, 0.5, 0.0625},    {75, 0.5, 0.3125},  {76, 0.5, 0.6875},
        {50, 0.4, 0.20875},   {50, 0.9, 0.20875},   {50, 0.39, 0.4175}, {50, 0.91, 0.4175},
        {50, 0.95, 0.4175},   {0, 0.5, 0.0},        {1, 0.5, 1.0},
    };
    const CReachCurveModel model;
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " ads, ratio " << c.ratio);
        EXPECT_DOUBLE_EQ(model.StepFactor(c.n, c.ratio), c.factor);
    }
}

// All five dayparts share one growth table. Below 2 ads it gives 1.0, for 2 to 4 ads 0.5, and past
// the table size it falls back to 1.0.
TEST(ReachCurveModelTest, DaypartGrowthTableEndsAtEachTableSize)
{
    for (const SDaypart &daypart : Dayparts()) {
        EXPECT_EQ(daypart.model->TableSize(), daypart.tableSize) << daypart.name;
        std::vector<SFactorCase> cases = kGrowthCases;
        // The afternoon model's 80 entries end its table, so 81 and 100 ads already give 1.0. The
        // others continue to 14.229 at 100 ads and drop to 1.0 at 101.
        if (daypart.tableSize == 80)
            cases.insert(cases.end(), {{81, 1.0}, {100, 1.0}});
        else
            cases = Joined(cases, kGrowthCasesFrom81);
        for (const SFactorCase &c : cases) {
            SCOPED_TRACE(testing::Message() << daypart.name << ", " << c.n << " ads");
            // The ratio plays no part in the growth table.
            EXPECT_DOUBLE_EQ(daypart.model->StepFactor(c.n, 0.5), c.factor);
            // The same factor at ratio 1.2, outside any halving range, shows the growth table
            // ignores the ratio.
            EXPECT_DOUBLE_EQ(daypart.model->StepFactor(c.n, 1.2), c.factor);
        }
    }
}

// Unlike the dayparts, the week table gives 0.0 for negative counts, zero and 2 to 4 ads. From 6
// to 9 ads it is lower (1.4 against 1.5 at 6 ads). It runs on past 100 ads to 240 and then holds
// 35.026 up to INT_MAX.
TEST(ReachCurveModelTest, WeekGrowthTable)
{
    const std::vector<SFactorCase> cases{
        {INT_MIN, 0.0},   {-1, 0.0},        {0, 0.0},        {1, 1.0},         {2, 0.0},
        {4, 0.0},         {5, 1.4},         {6, 1.4},        {7, 1.5},         {8, 1.55},
        {9, 1.6},         {10, 1.675},      {11, 1.7},       {12, 1.75},       {13, 1.8},
        {14, 1.9},        {15, 2.18},       {16, 2.4},       {17, 2.5},        {18, 2.6},
        {19, 2.8},        {20, 2.92},       {21, 3.1},       {22, 3.2},        {23, 3.35},
        {24, 3.5},        {29, 3.5},        {30, 4.3785},    {35, 4.3785},     {36, 5.25},
        {39, 5.25},       {40, 5.85},       {44, 5.85},      {45, 6.57},       {49, 6.57},
        {50, 7.3},        {54, 7.3},        {55, 8.03},      {59, 8.03},       {60, 8.757},
        {66, 8.757},      {67, 9.8513},     {74, 9.8513},    {75, 10.946},     {81, 10.946},
        {82, 12.04},      {89, 12.04},      {90, 13.135},    {96, 13.135},     {97, 14.229},
        {104, 14.229},    {105, 15.324},    {112, 15.324},   {113, 16.418},    {119, 16.418},
        {120, 17.5131},   {126, 17.5131},   {127, 18.60755}, {134, 18.60755},  {135, 19.702},
        {141, 19.702},    {142, 20.79665},  {149, 20.79665}, {150, 21.8913},   {156, 21.8913},
        {157, 23.53},     {164, 23.53},     {165, 25.175},   {179, 25.175},    {180, 26.27},
        {186, 26.27},     {187, 27.3645},   {194, 27.3645},  {195, 28.459},    {201, 28.459},
        {202, 29.5535},   {209, 29.5535},   {210, 30.648},   {217, 30.648},    {218, 31.7425},
        {224, 31.7425},   {225, 32.837},    {231, 32.837},   {232, 33.9315},   {239, 33.9315},
        {240, 35.026},    {504, 35.026},    {INT_MAX, 35.026},
    };
    const CRadioWeekCurveModel model;
    for (const SFactorCase &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_DOUBLE_EQ(model.StepFactor(c.n, 1.0), c.factor);
    }
}

TEST(ReachCurveModelTest, FrequencyTables)
{
    // The standard low end is 0.8 for 2 to 6 ads and for negative counts, and 0.5 from 7 ads. The
    // week low end is 0.5 throughout. Both give 0 for zero ads and 1 for one ad.
    const std::vector<SFactorCase> standard = Joined(
        {{INT_MIN, 0.8}, {-1, 0.8}, {0, 0.0}, {1, 1.0}, {2, 0.8}, {6, 0.8}, {7, 0.5}}, kFrequencyCasesFrom93);
    const std::vector<SFactorCase> week = Joined(
        {{INT_MIN, 0.5}, {-1, 0.5}, {0, 0.0}, {1, 1.0}, {2, 0.5}, {6, 0.5}, {7, 0.5}}, kFrequencyCasesFrom93);

    // Each model is paired with the table it should follow. Every daypart is expected to use the
    // standard frequency table, so among these models only the week model has a different low end.
    std::vector<std::pair<std::shared_ptr<CReachCurveModel>, const std::vector<SFactorCase> *>> models{
        {std::make_shared<CReachCurveModel>(), &standard}, {std::make_shared<CRadioWeekCurveModel>(), &week}};
    for (const SDaypart &daypart : Dayparts())
        models.push_back({daypart.model, &standard});

    for (const auto &[model, cases] : models) {
        for (const SFactorCase &c : *cases) {
            // TableSize and Coefficient go into the trace because the model list carries no names.
            SCOPED_TRACE(testing::Message() << "table size " << model->TableSize() << ", coefficient "
                                            << model->Coefficient() << ", " << c.n << " ads");
            EXPECT_DOUBLE_EQ(model->FrequencyFactor(c.n), c.factor);
        }
    }
}

TEST(ReachCurveModelTest, RadioRatioIsBoundedInclusively)
{
    // q = mostOften / cume, divided by the model's divisor, kept within 0.8 .. 1.6; without cume
    // the ratio is the lower bound.
    for (const auto &model : RadioModels()) {
        // Most-often values are multiplied by the divisor so the quotient before bounding lands
        // exactly on 0.79, 0.8, 0.81, 1.59 or 1.6 for every model.
        const double divisor = model->RatioDivisor();
        SCOPED_TRACE(divisor);
        EXPECT_DOUBLE_EQ(model->ReachRatio(0.0, 500.0), 0.8);
        EXPECT_DOUBLE_EQ(model->ReachRatio(1000.0, 0.0), 0.8);
        // 0.79 lies below the range and is raised to 0.8. 0.8 and 1.6 themselves pass unchanged,
        // so both bounds are inclusive.
        EXPECT_DOUBLE_EQ(model->ReachRatio(1000.0, 790.0 * divisor), 0.8);
        EXPECT_DOUBLE_EQ(model->ReachRatio(1000.0, 800.0 * divisor), 0.8);
        EXPECT_NEAR(model->ReachRatio(1000.0, 810.0 * divisor), 0.81, 1e-12);
        EXPECT_NEAR(model->ReachRatio(1000.0, 1590.0 * divisor), 1.59, 1e-12);
        EXPECT_DOUBLE_EQ(model->ReachRatio(1000.0, 1600.0 * divisor), 1.6);
        // Equal cume and most-often is expected to reach the upper bound 1.6 for every radio
        // model.
        EXPECT_DOUBLE_EQ(model->ReachRatio(1000.0, 1000.0), 1.6);
    }
    // Week: 400 / 1000 / 0.3923 = 1.019628.
    EXPECT_NEAR(CRadioWeekCurveModel().ReachRatio(1000.0, 400.0), 1.019628, 1e-6);
}

// Unlike the radio models, the general ratio has no bounds and is 0, not 0.8, without cume.
TEST(ReachCurveModelTest, GeneralModelReach)
{
    const CReachCurveModel model;
    // Ratio 400 / 1000 / 0.383 = 1.0443864, unbounded; 0 without cume.
    EXPECT_NEAR(model.ReachRatio(1000.0, 400.0), 1.0443864, 1e-7);
    EXPECT_DOUBLE_EQ(model.ReachRatio(0.0, 400.0), 0.0);
    // 1000 / 1000 / 0.383 = 2.61096..., left unbounded.
    EXPECT_DOUBLE_EQ(model.ReachRatio(1000.0, 1000.0), 2.6109660574412534);

    // One ad gives the one-ad reach as it is; more ads scale the cume:
    // 50 ads: 0.4175 x 1.0443864 x 1000 = 436.03; 500 ads: 1.0443864 x 1000, bounded to 1000.
    EXPECT_DOUBLE_EQ(model.ReachForAds(1000.0, 400.0, 1234.0, 1), 1234.0);
    EXPECT_NEAR(model.ReachForAds(1000.0, 400.0, 50.0, 50), 436.0313, 1e-4);
    // 500 ads: 1.0 x 1.0443864 x 1000 = 1044.39, held to the cume of 1000.
    EXPECT_DOUBLE_EQ(model.ReachForAds(1000.0, 400.0, 50.0, 500), 1000.0);
    // The zero-ads factor 0.0 gives no reach, whatever the one-ad reach.
    EXPECT_DOUBLE_EQ(model.ReachForAds(1000.0, 400.0, 50.0, 0), 0.0);
    // -2 ads fall in the first band: 0.0667 x 1.0443864 x 1000 = 69.6606.
    EXPECT_NEAR(model.ReachForAds(1000.0, 400.0, 50.0, -2), 69.6606, 1e-4);
    // Without cume nothing beyond one ad reaches anyone.
    EXPECT_DOUBLE_EQ(model.ReachForAds(0.0, 400.0, 50.0, 20), 0.0);
    // The general model does not flag 2 ads as interpolated, unlike the radio models below.
    EXPECT_FALSE(model.IsInterpolated(2));
}

TEST(ReachCurveModelTest, RadioReachForFewAdsIsTheMeanOfNeighbours)
{
    // Cume 1000, most often 1000: ratio 1.6 for every model; one-ad reach 50.
    // Week: R5 = R6 = 1.4 x 1.6 x 50 = 112; R3 = (50 + 112) / 2 = 81; R2 = (50 + 81) / 2 = 65.5;
    // R4 = (81 + 112) / 2 = 96.5.
    // Morning: R5 = 112, R6 = 1.5 x 1.6 x 50 = 120; R3 = 85; R2 = 67.5; R4 = (85 + 112) / 2 = 98.5.
    struct SCase
    {
        std::shared_ptr<CReachCurveModel> model;
        double reach[7];
    };
    const std::vector<SCase> cases{
        {std::make_shared<CRadioWeekCurveModel>(), {0.0, 50.0, 65.5, 81.0, 96.5, 112.0, 112.0}},
        {std::make_shared<CRadioMorningCurveModel>(), {0.0, 50.0, 67.5, 85.0, 98.5, 112.0, 120.0}},
    };
    for (const SCase &c : cases) {
        for (int ads = 1; ads <= 6; ++ads) {
            SCOPED_TRACE(testing::Message() << "coefficient " << c.model->Coefficient() << ", " << ads << " ads");
            // reach[0] is never checked because the loop starts at one ad.
            EXPECT_DOUBLE_EQ(c.model->ReachForAds(1000.0, 1000.0, 50.0, ads), c.reach[ads]);
        }
        // Of 1, 2 and 3 ads, only 2 ads is expected to carry the interpolated flag.
        EXPECT_TRUE(c.model->IsInterpolated(2));
        EXPECT_FALSE(c.model->IsInterpolated(3));
        EXPECT_FALSE(c.model->IsInterpolated(1));
    }
}

TEST(ReachCurveModelTest, RadioReachBounds)
{
    const CRadioMorningCurveModel morning;
    // One ad is not bounded by the cume; five and more ads are.
    EXPECT_DOUBLE_EQ(morning.ReachForAds(1000.0, 1000.0, 2000.0, 1), 2000.0);
    // Five ads would give 1.4 x 1.6 x 2000 = 4480 before the cume of 1000 bounds it.
    EXPECT_DOUBLE_EQ(morning.ReachForAds(1000.0, 1000.0, 2000.0, 5), 1000.0);
    // Without cume: ratio 0.8 and no reach from five ads on.
    EXPECT_DOUBLE_EQ(morning.ReachForAds(0.0, 0.0, 50.0, 5), 0.0);
    EXPECT_DOUBLE_EQ(CRadioWeekCurveModel().ReachForAds(0.0, 0.0, 50.0, 30), 0.0);

    // The afternoon table stops at 80 ads: 80 ads reach 10.946 x 1.6 x 50 = 875.68, 81 ads only
    // 1.0 x 1.6 x 50 = 80.
    const CRadioAfternoonCurveModel afternoon;
    EXPECT_DOUBLE_EQ(afternoon.ReachForAds(1000.0, 1000.0, 50.0, 80), 875.68);
    EXPECT_DOUBLE_EQ(afternoon.ReachForAds(1000.0, 1000.0, 50.0, 81), 80.0);
    // Zero and negative ads are the step tables' too: week 0.0, growth 1.0 x 1.6 x 50.
    EXPECT_DOUBLE_EQ(CRadioWeekCurveModel().ReachForAds(1000.0, 1000.0, 50.0, 0), 0.0);
    EXPECT_DOUBLE_EQ(CRadioWeekCurveModel().ReachForAds(1000.0, 1000.0, 50.0, -3), 0.0);
    // -3 ads fall into the growth table's 1.0 below 2 ads: 1.0 x 1.6 x 50 = 80. The week model
    // gives 0 for the same count.
    EXPECT_DOUBLE_EQ(afternoon.ReachForAds(1000.0, 1000.0, 50.0, -3), 80.0);
}
