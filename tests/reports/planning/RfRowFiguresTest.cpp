#include "reports/planning/RfMediaItem.h"

#include "tests/reports/planning/ScheduleRow.h"
#include "tests/reports/planning/WorkedFigures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// How a row's GRP, reach and frequency are read from its kind's model, on every kind. Every row
// has a target population T of 500,000 and costs 100 per ad.

namespace {

using MakeModel = std::unique_ptr<CReachCurveModel> (*)();

std::unique_ptr<CReachCurveModel> NoModel()
{
    return {};
}
std::unique_ptr<CReachCurveModel> WeekModel()
{
    return std::make_unique<CRadioWeekCurveModel>();
}
std::unique_ptr<CReachCurveModel> MorningModel()
{
    return std::make_unique<CRadioMorningCurveModel>();
}
std::unique_ptr<CReachCurveModel> AfternoonModel()
{
    return std::make_unique<CRadioAfternoonCurveModel>();
}
std::unique_ptr<CReachCurveModel> GeneralModel()
{
    return std::make_unique<CReachCurveModel>();
}

std::unique_ptr<CRfMediaItem> Row(SRowInputs inputs, int ads, MakeModel model = NoModel)
{
    inputs.ads = ads;
    return MakeScheduleRow(inputs, model());
}

} // namespace

// Where the model's GRP rises with the ads up to the row's and its reach stays within it, the
// row shows the model's own figures. The outdoor and radio station rows of the media item tests
// are such rows too.
TEST(RfRowFiguresTest, TheModelsFiguresWhereTheyHoldTogether)
{
    struct SCase
    {
        const char *what;
        SRowInputs row;
        MakeModel model;
        double reach;
        double frequency;
        double grp;
        double cpp;
        double cpmImpressions;
        double cpm;
    };
    // GRP = frequency x reach; CPP = a x 100 / GRP; CPM = a x 100 x 1,000 over the gross impressions
    // T x GRP / 100, that is 20 a / GRP.
    const std::vector<SCase> cases{
        // C 100,000, M 40,000, 12 ads: r = 1.069519, ad audience 22,944.9 (4.588984 %); reach
        // 1.75 x r x 22,944.9 = 8.589007 %; frequency 0.5 x r x 12 x 22,944.9 / 42,945.0 =
        // 3.428571; CPM impressions 12 x 22,944.9.
        {"morning radio", {.kind = 11, .cume = 100000.0, .mostOften = 40000.0, .ads = 12}, MorningModel, 8.589007,
         3.428571, 29.44803, 40.74976, 275339.0, 8.149951},
        // Kind 9, the general model, 20 ads: r = 1.044386, ad audience 5,587.47; reach 0.125 x r x C
        // = 2.610966 %; frequency 4.469974; CPM impressions 20 x 5,587.47.
        {"general model", {.kind = 9, .cume = 100000.0, .mostOften = 40000.0, .ads = 20}, GeneralModel, 2.610966,
         4.469974, 11.67095, 171.3657, 111749.3, 34.27313},
        // C 80,000, M 30,000, 6 ads: t = 0.835189, R1 = 3,815.14; R6 = R1 x t x 1.5 = 0.9559104 %;
        // frequency t x 6 x R1 / R6 / 2 = 2; CPM impressions 6 x R1.
        {"cable", {.kind = 4, .cume = 80000.0, .mostOften = 30000.0, .ads = 6}, NoModel, 0.9559104, 2.0, 1.911821,
         313.8369, 22890.87, 62.76738},
        // C 150,000, M 60,000, exposure 50, 6 ads: R6 = 97,500 = 19.5 %; GRP 6 x 6 % = 36; CPM
        // impressions the gross impressions, 500,000 x 36 % = 180,000.
        {"print", {.kind = 2, .cume = 150000.0, .mostOften = 60000.0, .ads = 6, .exposure = 50}, NoModel, 19.5,
         1.846154, 36.0, 16.66667, 180000.0, 3.333333},
        // C 300,000, M 100,000, 20 ads: 0.25 x 20 % = 5 %; GRP 20 x 1,808.45 / T = 7.233796.
        {"tv total", {.kind = -8, .cume = 300000.0, .mostOften = 100000.0, .ads = 20, .name = "M-SU TOTAL DAY"},
         NoModel, 5.0, 1.446759, 7.233796, 276.48, 36168.98, 55.296},
        // O 50,000, Ca 40,000, Ma 20,000, 7 ads: reach Ca = 8 %; GRP 7 x 4 % = 28.
        {"website", {.kind = -10, .cume = 50000.0, .mostOften = 40000.0, .ads = 7, .exposure = 100, .extra = 20000.0},
         NoModel, 8.0, 3.5, 28.0, 25.0, 140000.0, 5.0},
        // C 120,000, M 40,000, 10 ads: t = 0.891266; ad audience M / divisor x t; reach ad audience
        // x t x 1.675; frequency 0.5 x 10 / 1.675 = 2.985075 whatever the divisor; CPM impressions
        // 10 ad audiences. Divisor 6: ad audience 5,941.77.
        {"morning news", {.kind = 3, .cume = 120000.0, .mostOften = 40000.0, .ads = 10, .name = "MORN NEWS"}, NoModel,
         1.774058, 2.985075, 5.295696, 188.8326, 59417.71, 37.76652},
        // Divisor 2: ad audience 17,825.31.
        {"prime news", {.kind = 3, .cume = 120000.0, .mostOften = 40000.0, .ads = 10, .name = "PRIME NEWS"}, NoModel,
         5.322174, 2.985075, 15.88709, 62.9442, 178253.1, 12.58884},
        // Divisor 8: ad audience 4,456.33.
        {"other news", {.kind = 3, .cume = 120000.0, .mostOften = 40000.0, .ads = 10, .name = "NOON NEWS"}, NoModel,
         1.330544, 2.985075, 3.971772, 251.7768, 44563.28, 50.35536},
        // Divisor 12: ad audience 2,970.89.
        {"tv daypart", {.kind = -8, .cume = 120000.0, .mostOften = 40000.0, .ads = 10, .name = "M-SU 7-10PM"}, NoModel,
         0.887029, 2.985075, 2.647848, 377.6652, 29708.85, 75.53304},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        const auto row = MakeScheduleRow(c.row, c.model());
        const double ads = c.row.ads;
        EXPECT_FIGURE(row->GetReach(), c.reach);
        EXPECT_FIGURE(row->GetFrequency(), c.frequency);
        EXPECT_FIGURE(row->GetGrp(), c.grp);
        EXPECT_FIGURE(row->GetGrossImpressions(), kRowTarget * c.grp * 0.01);
        EXPECT_FIGURE(row->GetGrpPerAd(), c.grp / ads);
        EXPECT_DOUBLE_EQ(row->GetCost(), ads * 100.0);
        EXPECT_FIGURE(row->GetCpp(), c.cpp);
        EXPECT_FIGURE(row->GetCpmImpressions(), c.cpmImpressions);
        EXPECT_FIGURE(row->GetCpm(), c.cpm);
    }
}

// Rows whose model gives fewer gross rating points than persons reached, or fewer points than at
// an earlier count.
TEST(RfRowFiguresTest, GrpIsTheModelsHighestAndBoundsTheReach)
{
    struct SCase
    {
        const char *what;
        SRowInputs row;
        MakeModel model;
        double modelReach;
        double reach;
        double grp;
    };
    const std::vector<SCase> cases{
        // Print C 50,000, M 10,000, exposure 100: one-ad rating 2 %, 4 ads reach C = 10 % with the
        // model's frequency 4 x 2 / 10 = 0.8. GRP 4 x 2 = 8 stays, and bounds the reach.
        {"print 4 ads", {.kind = 2, .cume = 50000.0, .mostOften = 10000.0, .ads = 4, .exposure = 100}, NoModel, 10.0,
         8.0, 8.0},
        // Cable C 80,000, M 30,000 (t = 0.835189): one ad reaches and rates R1 = 0.763029 %. Two
        // ads reach (R1 + R3) / 2 = 0.811249 %, but the model's GRP falls to t x 2 x R1 / 2 =
        // 0.637274: the row keeps the one ad's 0.763029 for both.
        {"cable 1 ad", {.kind = 4, .cume = 80000.0, .mostOften = 30000.0, .ads = 1}, NoModel, 0.763029, 0.763029, 0.763029},
        {"cable 2 ads", {.kind = 4, .cume = 80000.0, .mostOften = 30000.0, .ads = 2}, NoModel, 0.811249, 0.763029, 0.763029},
        // Print C 150,000, M 30,000, exposure 100, 2 ads: R2 = (30,000 + 150,000) / 2 = 18 %;
        // GRP 2 x 6 = 12.
        {"print 2 ads", {.kind = 2, .cume = 150000.0, .mostOften = 30000.0, .ads = 2, .exposure = 100}, NoModel, 18.0,
         12.0, 12.0},
        // TV total C 300,000, M 60,000 (turnover bounded to 0.4), 9 ads: 0.125 x 12 = 1.5 %; GRP
        // 9 x 60,000 x 0.4 / 36 / T = 1.2.
        {"tv total", {.kind = -8, .cume = 300000.0, .mostOften = 60000.0, .ads = 9, .name = "TOTAL"}, NoModel, 1.5,
         1.2, 1.2},
        // Website O 50,000, Ca 40,000, Ma 5,000, 2 ads: R2 = (5,000 + 40,000) / 2 = 4.5 %; GRP 2 x 1.
        {"website", {.kind = -10, .cume = 50000.0, .mostOften = 40000.0, .ads = 2, .exposure = 100, .extra = 5000.0},
         NoModel, 4.5, 2.0, 2.0},
        // Website O 30,000 below Ca 40,000, Ma 20,000: 4 to 7 ads reach 8 %, 17 ads only
        // (R7 + R28) / 2 = 7 %; the row keeps 8 % within its GRP 17 x 4 = 68.
        {"website 17", {.kind = -10, .cume = 30000.0, .mostOften = 40000.0, .ads = 17, .exposure = 100, .extra = 20000.0},
         NoModel, 7.0, 8.0, 68.0},
        // From 28 ads on O = 6 %; 31 ads: 124 / 8 = 15.5 each.
        {"website 31", {.kind = -10, .cume = 30000.0, .mostOften = 40000.0, .ads = 31, .exposure = 100, .extra = 20000.0},
         NoModel, 6.0, 8.0, 124.0},
        // Kind 9, C 100,000, M 25,000 (r = 0.652742, within the halving range; one-ad rating
        // 0.698434 %): GRP is 0.8 x n x r x 0.698434 up to 6 ads, 0.5 x n x r x 0.698434 from 7, so
        // 7 ads (1.595638) keep the 6 ads' 2.188303, and reach 0.075 x r x C = 0.979112 % as 6 ads
        // do. 14 ads reach 0.08333 x r x C = 1.087859 %, 15 only the halved 0.0625 x r x C =
        // 0.815927 %: the row keeps 1.087859 % within the GRP 7.5 x r x 0.698434 = 3.419224.
        {"general 7 ads", {.kind = 9, .cume = 100000.0, .mostOften = 25000.0, .ads = 7}, GeneralModel, 0.979112,
         0.979112, 2.188303},
        {"general 15 ads", {.kind = 9, .cume = 100000.0, .mostOften = 25000.0, .ads = 15}, GeneralModel, 0.815927,
         1.087859, 3.419224},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        const auto row = MakeScheduleRow(c.row, c.model());
        EXPECT_FIGURE(row->ReachAt(c.row.ads), c.modelReach);
        EXPECT_FIGURE(row->GetReach(), c.reach);
        EXPECT_FIGURE(row->GetGrp(), c.grp);
        EXPECT_FIGURE(row->GetFrequency(), c.grp / c.reach);
        EXPECT_FIGURE(row->GetGrossImpressions(), kRowTarget * c.grp * 0.01);
        EXPECT_FIGURE(row->GetCpp(), c.row.ads * 100.0 / c.grp);
    }

    // The low website shows 8 % for every count from 4 to 31.
    SRowInputs low{.kind = -10, .cume = 30000.0, .mostOften = 40000.0, .exposure = 100, .extra = 20000.0};
    for (low.ads = 4; low.ads <= 31; ++low.ads)
        EXPECT_DOUBLE_EQ(MakeScheduleRow(low)->GetReach(), 8.0) << low.ads;
}

// Whatever the inputs, from 1 to 120 ads: reach and GRP never fall as ads are added, everyone
// reached saw at least one ad, and frequency x reach is GRP. The inputs include those whose
// models fall back (the afternoon table past 80 ads, the general steps halved from 15 ads, TV
// reach past the cume after one ad, print and website series that turn down) and those whose
// model frequency is below 1.
TEST(RfRowFiguresTest, FiguresHoldTogetherAsAdsAreAdded)
{
    struct SCase
    {
        const char *what;
        SRowInputs row;
        MakeModel model;
    };
    const std::vector<SCase> cases{
        {"outdoor", {.kind = 0, .cume = 200000.0, .mostOften = 150000.0}, NoModel},
        {"outdoor exposure 100", {.kind = 0, .cume = 200000.0, .mostOften = 150000.0, .exposure = 100}, NoModel},
        {"radio week", {.kind = 1, .cume = 100000.0, .mostOften = 40000.0}, WeekModel},
        {"radio week low turnover", {.kind = 1, .cume = 100000.0, .mostOften = 10000.0}, WeekModel},
        {"radio morning", {.kind = 11, .cume = 100000.0, .mostOften = 40000.0}, MorningModel},
        {"radio afternoon", {.kind = 13, .cume = 20000.0, .mostOften = 20000.0}, AfternoonModel},
        {"general model", {.kind = 9, .cume = 100000.0, .mostOften = 25000.0}, GeneralModel},
        {"general model low ratio", {.kind = 9, .cume = 100000.0, .mostOften = 5000.0}, GeneralModel},
        {"cable", {.kind = 4, .cume = 80000.0, .mostOften = 30000.0}, NoModel},
        {"cable high turnover", {.kind = 4, .cume = 80000.0, .mostOften = 80000.0}, NoModel},
        {"print", {.kind = 2, .cume = 150000.0, .mostOften = 30000.0, .exposure = 100}, NoModel},
        {"print exposure 150", {.kind = 2, .cume = 100000.0, .mostOften = 40000.0, .exposure = 150}, NoModel},
        {"print most-often above cume", {.kind = 2, .cume = 40000.0, .mostOften = 100000.0, .exposure = 100}, NoModel},
        {"tv total", {.kind = -8, .cume = 300000.0, .mostOften = 60000.0, .name = "TOTAL"}, NoModel},
        {"website", {.kind = -10, .cume = 50000.0, .mostOften = 40000.0, .exposure = 100, .extra = 5000.0}, NoModel},
        {"website online below aided",
         {.kind = -10, .cume = 30000.0, .mostOften = 40000.0, .exposure = 100, .extra = 60000.0}, NoModel},
        {"morning news", {.kind = 3, .cume = 120000.0, .mostOften = 40000.0, .name = "MORN NEWS"}, NoModel},
        {"prime news above its cume", {.kind = 3, .cume = 10000.0, .mostOften = 20000.0, .name = "PRIME NEWS"},
         NoModel},
        {"daypart without cume", {.kind = -8, .mostOften = 30000.0, .name = "M-F 9AM-3PM"}, NoModel},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        double reach = 0.0, grp = 0.0;
        for (int ads = 1; ads <= 120; ++ads) {
            SCOPED_TRACE(ads);
            const auto row = Row(c.row, ads, c.model);
            EXPECT_GE(row->GetReach(), reach);
            EXPECT_GE(row->GetGrp(), grp);
            EXPECT_GT(row->GetReach(), 0.0);
            EXPECT_GE(row->GetFrequency(), 1.0 - 1e-12);
            EXPECT_NEAR(row->GetFrequency() * row->GetReach(), row->GetGrp(), row->GetGrp() * 1e-12);
            reach = row->GetReach();
            grp = row->GetGrp();
        }
    }
}
