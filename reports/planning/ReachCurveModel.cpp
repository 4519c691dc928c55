/*
 * Computes reach and frequency curves from factor tables, each written as bands. BandFactor
 * returns the factor of the first band whose bound is at least n. Join builds a table at compile
 * time from its own head and a tail shared with another table. The general model scales its step
 * factor by the ratio and the cume audience. The radio models instead grow from the one-ad reach
 * within a clamped ratio and take 2, 3 and 4 ads as means.
 */
#include "reports/planning/ReachCurveModel.h"

#include "common/NumericHelpers.h"
#include "reports/planning/FactorBand.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// Two tables that share their bands from some count on are written as a head and that tail.
template <std::size_t A, std::size_t B>
constexpr std::array<SFactorBand, A + B> Join(const std::array<SFactorBand, A> &head,
                                              const std::array<SFactorBand, B> &tail)
{
    // Head and tail fill all A + B slots, so no zeroed band is left behind.
    std::array<SFactorBand, A + B> out{};
    std::copy(head.begin(), head.end(), out.begin());
    std::copy(tail.begin(), tail.end(), out.begin() + A);
    return out;
}

// General reach steps; negative counts fall in the first band.
constexpr std::array<SFactorBand, 27> kGeneralSteps{{
    {-1, 0.0667}, {0, 0.0},     {1, 1.0},       {5, 0.0667},    {9, 0.075},    {14, 0.08333},
    {20, 0.125},  {25, 0.1875}, {30, 0.25},     {35, 0.2925},   {40, 0.3325},  {45, 0.375},
    {50, 0.4175}, {55, 0.46},   {60, 0.5},      {70, 0.5625},   {75, 0.625},   {84, 0.6875},
    {93, 0.75},   {101, 0.8125}, {110, 0.875},  {120, 0.93625}, {200, 0.95},   {299, 0.9625},
    {399, 0.975}, {499, 0.9875}, {INT_MAX, 1.0},
}};

// Reach growth from 10 ads on, shared by the radio growth tables.
constexpr std::array<SFactorBand, 45> kGrowthFrom10{{
    {10, 1.675},     {11, 1.7},      {12, 1.75},      {13, 1.8},      {14, 1.9},
    {15, 2.18},      {16, 2.4},      {17, 2.5},       {18, 2.6},      {19, 2.8},
    {20, 2.92},      {21, 3.1},      {22, 3.2},       {23, 3.35},     {29, 3.5},
    {35, 4.3785},    {39, 5.25},     {44, 5.85},      {49, 6.57},     {54, 7.3},
    {59, 8.03},      {66, 8.757},    {74, 9.8513},    {81, 10.946},   {89, 12.04},
    {96, 13.135},    {104, 14.229},  {112, 15.324},   {119, 16.418},  {126, 17.5131},
    {134, 18.60755}, {141, 19.702},  {149, 20.79665}, {156, 21.8913}, {164, 23.53},
    {179, 25.175},   {186, 26.27},   {194, 27.3645},  {201, 28.459},  {209, 29.5535},
    {217, 30.648},   {224, 31.7425}, {231, 32.837},   {239, 33.9315}, {INT_MAX, 35.026},
}};

// Examples: 3 ads fall in the band up to 4 and give 0.5; 12 ads give 1.75; 250 ads fall in the
// last band, 35.026.
constexpr auto kGrowth = Join(std::array<SFactorBand, 7>{{
                                  {1, 1.0}, {4, 0.5}, {5, 1.4}, {6, 1.5}, {7, 1.55}, {8, 1.6}, {9, 1.65},
                              }},
                              kGrowthFrom10);

// The week's growth: nothing for 2 to 4 ads and below none, and 1.4 for both 5 and 6 ads, so
// that the values from 7 to 9 ads are the growth table's from 6 to 8.
constexpr auto kWeekGrowth = Join(std::array<SFactorBand, 7>{{
                                      {0, 0.0}, {1, 1.0}, {4, 0.0}, {6, 1.4}, {7, 1.5}, {8, 1.55}, {9, 1.6},
                                  }},
                                  kGrowthFrom10);

// Frequency growth from 94 ads on, shared by the standard and the week frequency tables.
constexpr std::array<SFactorBand, 18> kFrequencyFrom94{{
    {113, 0.5128205}, {125, 0.5263157}, {150, 0.5405405}, {175, 0.5714286}, {198, 0.5882352},
    {224, 0.6060606}, {250, 0.625},     {274, 0.6451613}, {299, 0.6666667}, {324, 0.6896552},
    {349, 0.7142857}, {374, 0.7407407}, {399, 0.7692308}, {419, 0.8333333}, {439, 0.8695652},
    {459, 0.9090909}, {484, 0.952381},  {INT_MAX, 1.0},
}};

// Examples: -3 gives 0.8, 0 gives 0.0, 50 gives 0.5, and 100 falls in the shared band up to 113,
// giving 0.5128205.
constexpr auto kStandardFrequency = Join(std::array<SFactorBand, 5>{{
                                             {-1, 0.8}, {0, 0.0}, {1, 1.0}, {6, 0.8}, {93, 0.5},
                                         }},
                                         kFrequencyFrom94);

// Without the standard table's band up to 6, every count from 2 to 93 gives 0.5.
constexpr auto kWeekFrequency = Join(std::array<SFactorBand, 4>{{
                                         {-1, 0.5}, {0, 0.0}, {1, 1.0}, {93, 0.5},
                                     }},
                                     kFrequencyFrom94);

} // namespace

double ReachGrowthFactor(int n)
{
    return BandFactor(kGrowth, n);
}

double CReachCurveModel::FrequencyFactor(int n) const
{
    return BandFactor(kStandardFrequency, n);
}

double CReachCurveModel::ReachForAds(double cume, double mostOften, double oneAdReach, int ads) const
{
    // One ad returns its reach unchanged, bypassing the step table.
    if (ads == 1)
        return oneAdReach;
    const double ratio = ReachRatio(cume, mostOften);
    // Worked example: cume 1000, a ratio of 0.5222 and 30 ads. The step is 0.25, halved to 0.125,
    // which gives 65.3 persons, below the cume bound.
    return std::min(cume, StepFactor(ads, ratio) * ratio * cume);
}

bool CReachCurveModel::IsInterpolated(int) const
{
    return false;
}

double CReachCurveModel::Coefficient() const
{
    return 0.0535;
}

double CReachCurveModel::ReachRatio(double cume, double mostOften) const
{
    return Quotient(mostOften, cume) * 2.6109660574412534;
}

int CReachCurveModel::TableSize() const
{
    return 504;
}

double CReachCurveModel::StepFactor(int n, double ratio) const
{
    const double factor = BandFactor(kGeneralSteps, n);
    // Both ranges are inclusive: 15 ads at ratio 0.4 are halved, while 76 ads or a ratio of 0.91
    // are not.
    const bool halved = n >= 15 && n <= 75 && ratio >= 0.4 && ratio <= 0.9;
    return halved ? factor * 0.5 : factor;
}

double CRadioReachCurveModel::ReachForAds(double cume, double mostOften, double oneAdReach, int ads) const
{
    // The lambda calls the virtual ReachForAds, so it reaches this switch again. 2 ads give (R1 +
    // R3) / 2, where R3 is itself (R1 + R6) / 2. The recursion ends because 5 and 6 go to the
    // default branch.
    const auto reach = [&](int n) { return ReachForAds(cume, mostOften, oneAdReach, n); };
    switch (ads) {
    case 1:
        return oneAdReach;
    case 2:
        return (reach(1) + reach(3)) * 0.5;
    case 3:
        return (reach(1) + reach(6)) * 0.5;
    case 4:
        return (reach(3) + reach(5)) * 0.5;
    default: {
        const double ratio = ReachRatio(cume, mostOften);
        // The base is the one-ad reach, not the cume audience as in the general model; the cume
        // audience still caps the result.
        return std::min(cume, StepFactor(ads, ratio) * ratio * oneAdReach);
    }
    }
}

bool CRadioReachCurveModel::IsInterpolated(int n) const
{
    return n == 2;
}

double CRadioReachCurveModel::ReachRatio(double cume, double mostOften) const
{
    const double share = Quotient(mostOften, cume);
    // Examples with divisor 0.374: a share of 0.2 gives 0.535, raised to 0.8; a share of 0.7 gives
    // 1.87, cut to 1.6.
    return std::clamp(share / RatioDivisor(), 0.8, 1.6);
}

double CRadioReachCurveModel::GrowthStep(int n) const
{
    // With a table size of 100, 100 ads read the band up to 104 (14.229), while 101 ads give 1.0.
    return n > TableSize() ? 1.0 : ReachGrowthFactor(n);
}

double CRadioWeekCurveModel::FrequencyFactor(int n) const
{
    return BandFactor(kWeekFrequency, n);
}

double CRadioWeekCurveModel::StepFactor(int n, double) const
{
    // The week table ignores the ratio, so no halving applies.
    return BandFactor(kWeekGrowth, n);
}
