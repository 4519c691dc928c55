#include "reports/planning/RfCableItem.h"
#include "reports/planning/RfSeriesItem.h"
#include "reports/planning/RfTvItem.h"
#include "reports/planning/RfWebItem.h"

#include "tests/reports/planning/ScheduleRow.h"
#include "tests/reports/planning/WorkedFigures.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

// Cable, print, TV total, website and TV newscast and daypart rows. Every row has a target
// population T of 500,000 and costs 100 per ad.

namespace {

// The fixtures of the worked rows.
const SRowInputs kCable{.kind = 4, .cume = 80000.0, .mostOften = 30000.0};
const SRowInputs kPrint{.kind = 2, .cume = 150000.0, .mostOften = 60000.0, .exposure = 50};
const SRowInputs kTvTotal{.kind = -8, .cume = 300000.0, .mostOften = 100000.0, .name = "M-SU TOTAL DAY"};
// Online audience O 50,000, aided cume Ca 40,000, aided most-often Ma 20,000.
const SRowInputs kWeb{.kind = -10, .cume = 50000.0, .mostOften = 40000.0, .exposure = 100, .extra = 20000.0};
const SRowInputs kMorningNews{.kind = 3, .cume = 120000.0, .mostOften = 40000.0, .name = "MORN NEWS"};

std::unique_ptr<CRfMediaItem> Row(SRowInputs inputs, int ads)
{
    inputs.ads = ads;
    return MakeScheduleRow(inputs);
}

template <class Item>
const Item &As(const std::unique_ptr<CRfMediaItem> &row)
{
    return dynamic_cast<const Item &>(*row);
}

template <class Item>
bool Is(const CRfMediaItem *item)
{
    return dynamic_cast<const Item *>(item) != nullptr;
}

struct SReachCase
{
    int n;
    double reach;
};

} // namespace

TEST(RfStepTableItemTest, WorkedRows)
{
    // Cable C 80,000, M 30,000, 6 ads: turnover 0.375 / 0.449 = 0.835189; R1 = C x 0.835189 x
    // 0.0571 = 3,815.14 (one-ad rating 0.763029 %); R6 = R1 x 0.835189 x 1.5 = 4,779.55 =
    // 0.955910 %; frequency 0.835189 x 6 x 3,815.14 / 4,779.55 / 2 = 2.0.
    {
        const auto row = Row(kCable, 6);
        const auto &cable = As<CRfCableItem>(row);
        EXPECT_FIGURE(cable.GetTurnoverRatio(), 0.835189);
        EXPECT_FIGURE(cable.ReachPersons(1), 3815.14);
        EXPECT_FIGURE(cable.ReachPersons(6), 4779.55);
        EXPECT_FIGURE(row->GetOneAdRating(), 0.763029);
        EXPECT_FIGURE(row->GetReach(), 0.955910);
        EXPECT_FIGURE(row->GetFrequency(), 2.0);
        // CPM counts six one-ad audiences: 22,890.9.
        EXPECT_FIGURE(row->GetCpmImpressions(), 22890.9);
        EXPECT_DOUBLE_EQ(row->GetRating(), 16.0);
    }
    // Print C 150,000, M 60,000, exposure 50: R1 = M x 0.5 = 30,000; R4 = C x 0.5 = 75,000;
    // R2 = (30,000 + 75,000) / 2 = 52,500; R3 = (52,500 + 75,000) / 2 = 63,750; every later ad
    // adds R4 - R3 = 11,250: R5 = 86,250, R6 = 97,500 = 19.5 %. GRP 6 x 6 % = 36, frequency
    // 36 / 19.5 = 1.84615.
    {
        const auto row = Row(kPrint, 6);
        const std::vector<SReachCase> reach{{1, 6.0}, {2, 10.5}, {3, 12.75}, {4, 15.0}, {5, 17.25}, {6, 19.5}};
        for (const SReachCase &c : reach)
            EXPECT_FIGURE(row->ReachAt(c.n), c.reach) << c.n;
        EXPECT_DOUBLE_EQ(row->GetReach(), 19.5);
        EXPECT_FIGURE(row->GetFrequency(), 1.84615);
        EXPECT_DOUBLE_EQ(row->GetGrp(), 36.0);
    }
    // TV total C 300,000, M 100,000 (20 %), 20 ads: turnover (1 / 3) / 0.512 = 0.651042; 18 to
    // 26 ads reach 0.25 x 20 % = 5 %; ad audience M x 0.651042 / 36 = 1,808.45; frequency
    // 20 x 1,808.45 / (5 % of T) = 1.44676.
    {
        const auto row = Row(kTvTotal, 20);
        EXPECT_FIGURE(As<CRfTvTotalItem>(row).GetTurnoverRatio(), 0.651042);
        EXPECT_FIGURE(As<CRfTvTotalItem>(row).GetAdAudience(), 1808.45);
        EXPECT_DOUBLE_EQ(row->GetReach(), 5.0);
        EXPECT_FIGURE(row->GetFrequency(), 1.44676);
    }
    // Website O 50,000, Ca 40,000, Ma 20,000, exposure 100, 7 ads: R7 = Ca = 8 %; GRP 7 x
    // (Ma = 4 %) = 28; frequency 3.5. 10 ads: R17 = (R7 + R28) / 2 = (40,000 + 50,000) / 2 =
    // 45,000; R12 = (R7 + R17) / 2 = 42,500; R9 = (R7 + R12) / 2 = 41,250; R10 = (R9 + R12) / 2 =
    // 41,875 = 8.375 %.
    {
        const auto row = Row(kWeb, 7);
        EXPECT_DOUBLE_EQ(row->GetReach(), 8.0);
        EXPECT_DOUBLE_EQ(row->GetGrp(), 28.0);
        EXPECT_DOUBLE_EQ(row->GetFrequency(), 3.5);
        EXPECT_DOUBLE_EQ(row->GetRating(), 10.0);
        EXPECT_DOUBLE_EQ(Row(kWeb, 10)->GetReach(), 8.375);
    }
    // Morning news C 120,000, M 40,000, 10 ads: turnover (1 / 3) / 0.374 = 0.891266; ad audience
    // M / 6 x 0.891266 = 5,941.77; reach min(5,941.77 x 0.891266 x 1.675, C) = 8,870.29 =
    // 1.77406 %; frequency 0.5 x 10 x 5,941.77 x 0.891266 / 8,870.29 = 5 / 1.675 = 2.98507.
    {
        const auto row = Row(kMorningNews, 10);
        EXPECT_FIGURE(As<CRfTvItem>(row).GetTurnoverRatio(), 0.891266);
        EXPECT_FIGURE(As<CRfTvItem>(row).GetAdAudience(), 5941.77);
        EXPECT_FIGURE(row->GetReach(), 1.77406);
        EXPECT_FIGURE(row->GetFrequency(), 2.98507);
        // CPM counts ten ad audiences.
        EXPECT_FIGURE(row->GetCpmImpressions(), 59417.7);
    }
}

TEST(RfStepTableItemTest, FewAdsLieBetweenTheirNeighbours)
{
    // Cable (turnover t = 0.835189, R1 = 3,815.14): R5 = R1 x t x 1.4 = 4,460.91, R6 = 4,779.55;
    // R3 = (R1 + R6) / 2 = 4,297.35; R2 = (R1 + R3) / 2 = 4,056.25; R4 = (R3 + R5) / 2 = 4,379.13.
    const auto cable = Row(kCable, 1);
    const std::vector<SReachCase> cableCases{{2, 4056.25}, {3, 4297.35}, {4, 4379.13}, {5, 4460.91}};
    for (const SReachCase &c : cableCases)
        EXPECT_FIGURE(As<CRfCableItem>(cable).ReachPersons(c.n), c.reach) << "cable " << c.n;

    // Morning news (ad audience 5,941.77, t = 0.891266, so 5,295.70 a step): R5 = 1.4 steps =
    // 7,413.97, R6 = 1.5 steps = 7,943.54; R3 = (R1 + R6) / 2 = 6,942.66; R2 = (R1 + R3) / 2 =
    // 6,442.21; R4 = (R3 + R5) / 2 = 7,178.32.
    const auto news = Row(kMorningNews, 1);
    const std::vector<SReachCase> newsCases{{2, 6442.21}, {3, 6942.66}, {4, 7178.32}, {5, 7413.97}};
    for (const SReachCase &c : newsCases)
        EXPECT_FIGURE(As<CRfTvItem>(news).ReachPersons(c.n), c.reach) << "news " << c.n;
    // Frequency of 3 ads: 0.5 x 3 x 5,295.70 / 6,942.66 = 1.144165; of 2 ads the mean of that and
    // 1, 1.072083, which a 2-ad row shows with the reach 6,442.21 = 1.288443 %.
    EXPECT_FIGURE(As<CRfTvItem>(news).FrequencyAt(3), 1.144165);
    EXPECT_FIGURE(As<CRfTvItem>(news).FrequencyAt(2), 1.072083);
    const auto twoAds = Row(kMorningNews, 2);
    EXPECT_FIGURE(twoAds->GetFrequency(), 1.072083);
    EXPECT_FIGURE(twoAds->GetReach(), 1.288443);
}

TEST(RfStepTableItemTest, GrowthTableOfCableAndTvRows)
{
    // For every band of the growth table its last count and the next band's first. TV rows read
    // the table up to 100 ads and 14.229 beyond; cable rows read it to its end.
    struct SCase
    {
        int n;
        double cable;
        double tv;
    };
    const std::vector<SCase> cases{
        {5, 1.4, 1.4},           {6, 1.5, 1.5},           {9, 1.65, 1.65},         {10, 1.675, 1.675},
        {23, 3.35, 3.35},        {24, 3.5, 3.5},          {29, 3.5, 3.5},          {30, 4.3785, 4.3785},
        {59, 8.03, 8.03},        {60, 8.757, 8.757},      {96, 13.135, 13.135},    {97, 14.229, 14.229},
        {100, 14.229, 14.229},   {101, 14.229, 14.229},   {104, 14.229, 14.229},   {105, 15.324, 14.229},
        {112, 15.324, 14.229},   {113, 16.418, 14.229},   {156, 21.8913, 14.229},  {157, 23.53, 14.229},
        {164, 23.53, 14.229},    {165, 25.175, 14.229},   {179, 25.175, 14.229},   {180, 26.27, 14.229},
        {186, 26.27, 14.229},    {187, 27.3645, 14.229},  {100000, 35.026, 14.229},
    };
    // Cable C 10,000,000, M 3,000,000 (turnover 0.668, bounded to 0.8): R1 = C x 0.8 x 0.0571 =
    // 456,800, and R1 x 0.8 = 365,440 a step. 26.27 steps (180 to 186 ads) stay below C;
    // 27.3645 steps pass it, as they do at any turnover (27.3645 x 0.8 x 0.8 x 0.0571 > 1), so
    // cable rows of 187 ads and more reach their cume.
    const auto cable = Row({.kind = 4, .cume = 10000000.0, .mostOften = 3000000.0}, 1);
    const auto &cableItem = As<CRfCableItem>(cable);
    const double cableStep = cableItem.ReachPersons(1) * cableItem.GetTurnoverRatio();
    EXPECT_FIGURE(cableStep, 365440.0);
    // Morning news: ad audience x t = 5,295.69, at most 75,352 persons after 14.229 x, below C.
    const auto news = Row(kMorningNews, 1);
    const auto &newsItem = As<CRfTvItem>(news);
    const double newsStep = newsItem.GetAdAudience() * newsItem.GetTurnoverRatio();
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_DOUBLE_EQ(cableItem.ReachPersons(c.n), std::min(cableStep * c.cable, 10000000.0));
        EXPECT_DOUBLE_EQ(newsItem.ReachPersons(c.n), newsStep * c.tv);
    }
    EXPECT_LT(cableItem.ReachPersons(186), 10000000.0);
    EXPECT_DOUBLE_EQ(cableItem.ReachPersons(187), 10000000.0);
}

TEST(RfStepTableItemTest, CableFrequencyDivisorBands)
{
    const std::vector<SReachCase> cases{
        {INT_MIN, 2.0}, {93, 2.0},   {94, 1.95},  {113, 1.95}, {114, 1.9},  {125, 1.9},
        {126, 1.85},    {149, 1.85}, {150, 1.75}, {174, 1.75}, {175, 1.7},  {197, 1.7},
        {198, 1.65},    {223, 1.65}, {224, 1.6},  {249, 1.6},  {250, 1.55}, {274, 1.55},
        {275, 1.5},     {299, 1.5},  {300, 1.45}, {324, 1.45}, {325, 1.4},  {349, 1.4},
        {350, 1.35},    {374, 1.35}, {375, 1.3},  {399, 1.3},  {400, 1.2},  {419, 1.2},
        {420, 1.15},    {439, 1.15}, {440, 1.1},  {459, 1.1},  {460, 1.05}, {484, 1.05},
        {485, 1.0},     {INT_MAX, 1.0},
    };
    for (const SReachCase &c : cases)
        EXPECT_DOUBLE_EQ(CableFrequencyDivisor(c.n), c.reach) << c.n;

    // The row's frequency is divided by its own band. R1 = 3,815.14, t = 0.835189.
    // 100 ads: R100 = R1 x t x 14.229 = 45,338.8 persons = 9.06777 %; frequency
    // t x 100 x R1 / R100 / 1.95 = 100 / (14.229 x 1.95) = 3.60405.
    // 485 ads: R1 x t x 35.026 passes C, so 16 %; frequency t x 485 x R1 / C / 1.0 = 19.3174.
    const auto hundred = Row(kCable, 100);
    EXPECT_FIGURE(hundred->GetReach(), 9.06777);
    EXPECT_FIGURE(hundred->GetFrequency(), 3.60405);
    const auto most = Row(kCable, 485);
    EXPECT_DOUBLE_EQ(most->GetReach(), 16.0);
    EXPECT_FIGURE(most->GetFrequency(), 19.3174);
}

TEST(RfStepTableItemTest, TvTotalReachBands)
{
    // C 300,000 (60 %), M 100,000 (20 %): ad share 0.651042 / 36 = 0.0180845, so 1 and 2 ads
    // reach 0.361690 %; 9 to 12 ads 0.125 x 20 = 2.5 %.
    // R5 = (R9 + R1) / 2 = 1.430845; R3 = (R5 + R1) / 2 = 0.896267; R4 = (R5 + R3) / 2 = 1.163556;
    // R7 = (R9 + R5) / 2 = 1.965422; R6 = (R7 + R5) / 2 = 1.698134; R8 = (R9 + R7) / 2 = 2.232711.
    // 13 to 17 ads 0.1825 x 20 = 3.65 %; then 5, 7.5, 10, 12.5, 15, 17.5 and 20 % to 84 ads.
    // 115 to 124: (C + M) / 2 = 40 %; 96 to 104: (R80 + R115) / 2 = 30 %; 85 to 95:
    // (R84 + R96) / 2 = 25 %; 105 to 114: (R104 + R115) / 2 = 35 %; 136 to 144: (R124 + C) / 2 =
    // 50 %; 125 to 135: (R124 + R136) / 2 = 45 %; 145 to 154: (R144 + R155) / 2 = 55 %; from 155
    // on the cume, 60 %.
    const std::vector<SReachCase> cases{
        {1, 0.361690},  {2, 0.361690}, {3, 0.896267}, {4, 1.163556}, {5, 1.430845}, {6, 1.698134},
        {7, 1.965422},  {8, 2.232711}, {9, 2.5},      {12, 2.5},     {13, 3.65},     {17, 3.65},
        {18, 5.0},      {26, 5.0},     {27, 7.5},     {35, 7.5},     {36, 10.0},     {44, 10.0},
        {45, 12.5},     {53, 12.5},    {54, 15.0},    {62, 15.0},    {63, 17.5},     {71, 17.5},
        {72, 20.0},     {84, 20.0},    {85, 25.0},    {95, 25.0},    {96, 30.0},     {104, 30.0},
        {105, 35.0},    {114, 35.0},   {115, 40.0},   {124, 40.0},   {125, 45.0},    {135, 45.0},
        {136, 50.0},    {144, 50.0},   {145, 55.0},   {154, 55.0},   {155, 60.0},    {INT_MAX, 60.0},
    };
    const auto row = Row(kTvTotal, 1);
    for (const SReachCase &c : cases)
        EXPECT_FIGURE(row->ReachAt(c.n), c.reach) << c.n;
}

TEST(RfStepTableItemTest, WebsiteAnchors)
{
    // O 50,000 (10 %), Ca 40,000 (8 %), Ma 20,000 (4 %), exposure 100. R1 = Ma; R4 = Ca;
    // R2 = (R1 + R4) / 2 = 6 %; R3 = (R2 + R4) / 2 = 7 %; R5 = min(Ca, 2 R4 - R3) = 8 %;
    // R6 = R7 = min(Ca, 2 R5 - R4) = 8 %; from 28 ads on O = 10 %. Between, each count is the mean
    // of its pair: R17 = (R7 + R28) / 2 = 9, R12 = (R7 + R17) / 2 = 8.5, R22 = (R17 + R28) / 2 =
    // 9.5, R9 = (R7 + R12) / 2, R8 = (R7 + R9) / 2, R10 = (R9 + R12) / 2, R11 = (R10 + R12) / 2,
    // R14 = (R12 + R17) / 2, R13 = (R12 + R14) / 2, R15 = (R14 + R17) / 2, R16 = (R15 + R17) / 2,
    // R20 = (R17 + R22) / 2, R18 = (R17 + R20) / 2, R19 = (R18 + R20) / 2, R21 = (R20 + R22) / 2,
    // R25 = (R22 + R28) / 2, R23 = (R22 + R25) / 2, R24 = (R23 + R25) / 2, R26 = (R25 + R28) / 2,
    // R27 = (R26 + R28) / 2.
    const std::vector<SReachCase> cases{
        {1, 4.0},     {2, 6.0},     {3, 7.0},     {4, 8.0},     {5, 8.0},     {6, 8.0},    {7, 8.0},
        {8, 8.125},   {9, 8.25},    {10, 8.375},  {11, 8.4375}, {12, 8.5},    {13, 8.625}, {14, 8.75},
        {15, 8.875},  {16, 8.9375}, {17, 9.0},    {18, 9.125},  {19, 9.1875}, {20, 9.25},  {21, 9.375},
        {22, 9.5},    {23, 9.625},  {24, 9.6875}, {25, 9.75},   {26, 9.875},  {27, 9.9375}, {28, 10.0},
        {31, 10.0},   {INT_MAX, 10.0},
    };
    const auto row = Row(kWeb, 1);
    for (const SReachCase &c : cases)
        EXPECT_DOUBLE_EQ(row->ReachAt(c.n), c.reach) << c.n;

    // An aided most-often audience above the aided cume, Ma 60,000 (12 %): R2 = 10, R3 = 9 %;
    // R5 = min(Ca, 2 R4 - R3) = 7 %; R6 = R7 = min(Ca, 2 R5 - R4) = 6 %.
    SRowInputs high = kWeb;
    high.extra = 60000.0;
    const auto highRow = Row(high, 1);
    const std::vector<SReachCase> highCases{{1, 12.0}, {2, 10.0}, {3, 9.0}, {4, 8.0}, {5, 7.0}, {6, 6.0}, {7, 6.0}};
    for (const SReachCase &c : highCases)
        EXPECT_DOUBLE_EQ(highRow->ReachAt(c.n), c.reach) << "high " << c.n;

    // Exposure index 50 halves every anchor: one ad 2 %, four to seven 4 %, 28 and more 5 %.
    SRowInputs half = kWeb;
    half.exposure = 50;
    const auto halfRow = Row(half, 1);
    const std::vector<SReachCase> halfCases{{1, 2.0}, {4, 4.0}, {5, 4.0}, {6, 4.0}, {7, 4.0}, {28, 5.0}};
    for (const SReachCase &c : halfCases)
        EXPECT_DOUBLE_EQ(halfRow->ReachAt(c.n), c.reach) << "half " << c.n;
}

TEST(RfStepTableItemTest, PrintSeriesPastFourAds)
{
    struct SCase
    {
        const char *what;
        double cume;
        double mostOften;
        int exposure;
        std::vector<SReachCase> reach;
    };
    const std::vector<SCase> cases{
        // C 150,000, M 60,000, exposure 100: R4 = C = 30 %, and the cume bounds every later ad.
        {"whole cume at four ads", 150000.0, 60000.0, 100, {{1, 12.0}, {4, 30.0}, {5, 30.0}, {365, 30.0}}},
        // Exposure 50: 11,250 more readers per ad after R4 = 75,000 until C = 150,000 at 11 ads
        // (75,000 + 7 x 11,250 = 153,750 passes C).
        {"steps up to the cume", 150000.0, 60000.0, 50, {{6, 19.5}, {10, 28.5}, {11, 30.0}, {100000, 30.0}}},
        // C 100,000, M 40,000, exposure 150: R1 = 60,000, R4 = 150,000 = 30 %, above C; R5 = C =
        // 20 %; then the series falls by R4 - C = 50,000 per ad: R6 = 10 %, R7 = 0, R8 = -10 %.
        {"exposure above 100", 100000.0, 40000.0, 150, {{4, 30.0}, {5, 20.0}, {6, 10.0}, {7, 0.0}, {8, -10.0}}},
        // C 40,000, M 100,000: R1 = 20 %, R2 = 14 %, R3 = 11 %, R4 = 8 %; each later ad loses
        // 3 %: R8 = -4 %.
        {"most-often above cume", 40000.0, 100000.0, 100, {{2, 14.0}, {3, 11.0}, {4, 8.0}, {5, 5.0}, {8, -4.0}}},
        // Both, C 40,000, M 100,000, exposure 150: R1 = 30 %, R4 = 12 % above C; R3 = 16.5 %, so
        // the line through R3 and R4 falls below C at once: R5 = 7.5 %, R6 = 3 %.
        {"both above", 40000.0, 100000.0, 150, {{3, 16.5}, {4, 12.0}, {5, 7.5}, {6, 3.0}}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        const auto row = Row({.kind = 2, .cume = c.cume, .mostOften = c.mostOften, .exposure = c.exposure}, 1);
        for (const SReachCase &r : c.reach)
            EXPECT_NEAR(row->ReachAt(r.n), r.reach, 1e-9) << r.n;
    }
    // The rows of the falling series keep their highest reach: exposure 150 at 8 ads shows 30 %
    // (GRP 8 x 12 % = 96, frequency 3.2); most-often above cume at 8 ads shows one ad's 20 %
    // (GRP 8 x 20 = 160, frequency 8).
    const auto high = Row({.kind = 2, .cume = 100000.0, .mostOften = 40000.0, .exposure = 150}, 8);
    EXPECT_DOUBLE_EQ(high->GetReach(), 30.0);
    EXPECT_FIGURE(high->GetFrequency(), 3.2);
    const auto inverted = Row({.kind = 2, .cume = 40000.0, .mostOften = 100000.0, .exposure = 100}, 8);
    EXPECT_DOUBLE_EQ(inverted->GetReach(), 20.0);
    EXPECT_FIGURE(inverted->GetFrequency(), 8.0);
}

TEST(RfStepTableItemTest, TurnoverRatioBounds)
{
    using Turnover = std::function<double(const std::unique_ptr<CRfMediaItem> &)>;
    const Turnover cable = [](const auto &row) { return As<CRfCableItem>(row).GetTurnoverRatio(); };
    const Turnover total = [](const auto &row) { return As<CRfTvTotalItem>(row).GetTurnoverRatio(); };
    const Turnover tv = [](const auto &row) { return As<CRfTvItem>(row).GetTurnoverRatio(); };
    struct SCase
    {
        int kind;
        const char *name;
        Turnover turnover;
        double cume;
        double mostOften;
        double ratio;
    };
    // C 100,000: the share M / C over the kind's divisor (cable 0.449, TV total 0.512, TV 0.374),
    // bounded; without cume the lower bound.
    const std::vector<SCase> cases{
        {4, "CABLE", cable, 100000.0, 30000.0, 0.8},       // 0.668
        {4, "CABLE", cable, 100000.0, 50000.0, 1.113586},  // 0.5 / 0.449
        {4, "CABLE", cable, 100000.0, 80000.0, 1.6},       // 1.782
        {4, "CABLE", cable, 0.0, 30000.0, 0.8},
        {-8, "TOTAL DAY", total, 100000.0, 10000.0, 0.4},  // 0.195
        {-8, "TOTAL DAY", total, 100000.0, 50000.0, 0.976563},
        {-8, "TOTAL DAY", total, 100000.0, 90000.0, 1.6},  // 1.758
        {-8, "TOTAL DAY", total, 0.0, 30000.0, 0.4},
        {3, "LATE NEWS", tv, 100000.0, 20000.0, 0.8},      // 0.535
        {3, "LATE NEWS", tv, 100000.0, 40000.0, 1.069519},
        {3, "LATE NEWS", tv, 100000.0, 70000.0, 1.6},      // 1.872
        {-8, "M-F 9AM-3PM", tv, 0.0, 30000.0, 0.8},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", C " << c.cume << ", M " << c.mostOften);
        const auto row = Row({.kind = c.kind, .cume = c.cume, .mostOften = c.mostOften, .name = c.name}, 10);
        EXPECT_FIGURE(c.turnover(row), c.ratio);
    }

    // Without cume a TV row still reaches its ad audience with one ad, unbounded by the cume:
    // 30,000 / 18 x 0.8 = 1,333.33 persons; from five ads on the cume bounds it to 0, and the row
    // keeps the one ad's 0.266667 %.
    const auto noCume = Row({.kind = -8, .mostOften = 30000.0, .name = "M-F 9AM-3PM"}, 10);
    EXPECT_FIGURE(noCume->ReachAt(1), 0.266667);
    EXPECT_DOUBLE_EQ(noCume->ReachAt(5), 0.0);
    EXPECT_FIGURE(noCume->GetReach(), 0.266667);
}

TEST(RfStepTableItemTest, TvOneAdReachIsNotBoundedByTheCume)
{
    // Prime news, C 10,000, M 20,000: turnover 1.6; ad audience 20,000 / 2 x 1.6 = 16,000 =
    // 3.2 %, above the cume; from five ads on the cume, 2 %. The row keeps 3.2 %: at 10 ads with
    // the model's frequency 0.5 x 10 x 16,000 x 1.6 / 10,000 = 12.8 and GRP 12.8 x 2 = 25.6, so
    // frequency 25.6 / 3.2 = 8.
    const auto row = Row({.kind = 3, .cume = 10000.0, .mostOften = 20000.0, .name = "PRIME NEWS"}, 10);
    EXPECT_FIGURE(row->ReachAt(1), 3.2);
    EXPECT_FIGURE(row->ReachAt(10), 2.0);
    EXPECT_FIGURE(row->GetReach(), 3.2);
    EXPECT_FIGURE(row->GetGrp(), 25.6);
    EXPECT_FIGURE(row->GetFrequency(), 8.0);
}

TEST(RfStepTableItemTest, CostAndNoAds)
{
    CCostPointObjective objective;
    objective.SetEnabled(true);
    objective.SetCurrent(50.0); // ratio 0.5

    struct SCase
    {
        const char *what;
        SRowInputs row;
        double enabledCost;
    };
    // Print, cable and TV total cost ads x cost per ad x one-ad rating with the cost point
    // enabled; websites and TV items ratio x ads x cost per ad.
    const std::vector<SCase> cases{
        {"print", {.kind = 2, .cume = 150000.0, .mostOften = 60000.0, .ads = 6, .exposure = 50}, 6 * 100 * 6.0},
        // one-ad rating 0.763029 %
        {"cable", {.kind = 4, .cume = 80000.0, .mostOften = 30000.0, .ads = 6}, 457.817},
        // one-ad rating 1,808.45 / T = 0.361690 %
        {"tv total", {.kind = -8, .cume = 300000.0, .mostOften = 100000.0, .ads = 20, .name = "TOTAL"}, 723.380},
        {"website", {.kind = -10, .cume = 50000.0, .mostOften = 40000.0, .ads = 7, .extra = 20000.0}, 0.5 * 7 * 100},
        {"morning news", {.kind = 3, .cume = 120000.0, .mostOften = 40000.0, .ads = 10, .name = "MORN NEWS"},
         0.5 * 10 * 100},
        {"daypart", {.kind = -8, .cume = 120000.0, .mostOften = 40000.0, .ads = 10, .name = "M-F 7-10PM"},
         0.5 * 10 * 100},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto row = MakeScheduleRow(c.row);
        EXPECT_DOUBLE_EQ(row->GetCost(), c.row.ads * 100.0);
        row->GetLine().SetCostPoint(objective);
        row->Compute();
        EXPECT_FIGURE(row->GetCost(), c.enabledCost);

        // No ads and fewer: nothing reached, nothing paid, whatever the cost point.
        for (int ads : {0, -2}) {
            row->GetLine().SetAds(ads);
            row->Compute();
            SCOPED_TRACE(ads);
            EXPECT_DOUBLE_EQ(row->GetReach(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetFrequency(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetGrp(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetCost(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetGrossImpressions(), 0.0);
            EXPECT_DOUBLE_EQ(row->GetCpmImpressions(), 0.0);
            EXPECT_DOUBLE_EQ(row->ReachAt(ads), 0.0);
        }
    }
}

TEST(RfStepTableItemTest, KindsByCodeAndName)
{
    using IsKind = bool (*)(const CRfMediaItem *);
    const IsKind print = &Is<CRfPrintItem>;
    const IsKind cable = &Is<CRfCableItem>;
    const IsKind total = &Is<CRfTvTotalItem>;
    const IsKind web = &Is<CRfWebItem>;
    const IsKind morning = &Is<CRfMorningNewsItem>;
    const IsKind primeLate = &Is<CRfPrimeLateNewsItem>;
    const IsKind news = &Is<CRfTvNewsItem>;
    const IsKind daypart = &Is<CRfTvDaypartItem>;
    struct SCase
    {
        int kind;
        const char *name;
        IsKind isKind;
        double divisor; // TV rows only
    };
    const std::vector<SCase> cases{
        {2, "DAILY HERALD", print, 0},
        {4, "CABLE NEWS", cable, 0},
        {-10, "SHOPPING SITE", web, 0},
        {3, "MORN NEWS", morning, 6},
        {3, "MORNING NEWS", news, 8},  // "MORNI" is not "MORN "
        {3, "morn news", news, 8},
        {3, "MORN", news, 8},
        {3, "PRIME NEWS", primeLate, 2},
        {3, "PRIMETIME", primeLate, 2},
        {3, "LATE NEWS", primeLate, 2},
        {3, "LATENIGHT", news, 8},
        {3, "NOON NEWS", news, 8},
        {-8, "TOTAL DAY", total, 0},
        {-8, "M-F 9AM-3PM TOTAL", total, 0},
        {-8, "Total", daypart, 16},
        {-8, "M-F 5-7 AM", daypart, 8},
        {-8, "M-F 7-9 AM", daypart, 8},
        {-8, "SU 7-9PM", daypart, 8},
        {-8, "M-F 9AM-3PM", daypart, 18},
        {-8, "M-F 9am-3pm", daypart, 16},
        {-8, "M-F 3-4 PM", daypart, 6},
        {-8, "M-F 4-5 PM", daypart, 6},
        {-8, "M-F 5-6 PM", daypart, 6},
        {-8, "M-F 9-10 PM", daypart, 6},
        {-8, "M-F 10 3-MD", daypart, 6},
        {-8, "M-SU 7-10PM", daypart, 12},
        {-8, "M-F 6-6 3PM", daypart, 4},
        {-8, "M-F 6 3-7PM", daypart, 4},
        {-8, "M-F 10-10 3", daypart, 4},
        {-8, "WEEKEND", daypart, 16},
        // The first rule in order wins, wherever its text is in the name.
        {-8, "7-10PM AND 9AM-3PM", daypart, 18},
        {-8, "10-10 3 THEN 3-4 PM", daypart, 6},
        {-8, "9AM-3PM, 5-7 AM", daypart, 8},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.name);
        const auto item = CreateRfMediaItem(c.kind, c.name, std::make_unique<CReachCurveModel>());
        ASSERT_TRUE(c.isKind(item.get()));
        if (const auto *tv = dynamic_cast<const CRfTvItem *>(item.get())) {
            EXPECT_DOUBLE_EQ(tv->GetAudienceDivisor(), c.divisor);
        }
    }
    EXPECT_DOUBLE_EQ(CreateTvDaypartItem("M-F 9AM-3PM")->GetAudienceDivisor(), 18.0);
    EXPECT_DOUBLE_EQ(CreateTvDaypartItem("")->GetAudienceDivisor(), 16.0);
}

TEST(RfStepTableItemTest, DefaultsAndAdsBounds)
{
    struct SCase
    {
        int kind;
        const char *name;
        int defaultAds;
        int defaultExposure;
        std::vector<std::pair<int, int>> clamps;
    };
    const std::vector<SCase> cases{
        {2, "PRINT", 1, 100, {{365, 365}, {366, 365}, {400, 365}, {0, 0}}},
        {4, "CABLE", 5, -1, {{100000, 100000}, {0, 0}, {-4, -4}}},
        {-8, "TOTAL", 5, -1, {{504, 504}, {505, 504}, {100000, 504}, {0, 0}}},
        {-10, "WEB", 7, 100, {{31, 31}, {32, 31}, {40, 31}, {0, 0}}},
        {3, "MORN NEWS", 10, -1, {{100, 100}, {101, 100}, {150, 100}}},
        {3, "LATE NEWS", 10, -1, {{150, 100}}},
        {3, "NEWS", 10, -1, {{150, 100}}},
        {-8, "9AM-3PM", 10, -1, {{150, 100}, {1, 1}}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = CreateRfMediaItem(c.kind, c.name, nullptr);
        EXPECT_EQ(item->GetDefaultAds(), c.defaultAds);
        EXPECT_EQ(item->GetDefaultExposureIndex(), c.defaultExposure);
        for (const auto &[n, ads] : c.clamps)
            EXPECT_EQ(item->ClampAds(n), ads) << n;
    }
}
