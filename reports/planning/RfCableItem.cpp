/*
 * Computes the cable model. The reach of n ads goes through the shared growth curve, starting from
 * one ad's reach, which is capped at the cume audience. The cost is repriced by audience when the
 * cost point is enabled. The frequency is the turnover-weighted impressions over the reach,
 * divided by a band divisor picked by the row's ads.
 */
#include "reports/planning/RfCableItem.h"

#include "common/NumericHelpers.h"
#include "reports/planning/FactorBand.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr std::array<SFactorBand, 19> kFrequencyDivisors{{
    {93, 2.0},   {113, 1.95}, {125, 1.9},  {149, 1.85}, {174, 1.75}, {197, 1.7},  {223, 1.65},
    {249, 1.6},  {274, 1.55}, {299, 1.5},  {324, 1.45}, {349, 1.4},  {374, 1.35}, {399, 1.3},
    {419, 1.2},  {439, 1.15}, {459, 1.1},  {484, 1.05}, {INT_MAX, 1.0},
}};

} // namespace

double CableFrequencyDivisor(int ads)
{
    return BandFactor(kFrequencyDivisors, ads);
}

double CRfCableItem::ReachPersons(int n) const
{
    const double cume = m_line.GetCumeAudience();
    const double turnover = GetTurnoverRatio();
    return GrowthReach(n, std::min(cume * turnover * 0.0571, cume), turnover, ReachGrowthFactor);
}

void CRfCableItem::ComputeModel()
{
    CRfMediaItem::ComputeModel();
    PriceByAudienceWhenEnabled();
}

double CRfCableItem::ComputeFrequency() const
{
    const int ads = m_line.GetAds();
    if (ads == 1)
        return 1.0;
    // For example, 100 ads fall in the band up to 113 ads, so the divisor is 1.95. Quotient gives
    // 0 when no one is reached.
    return Quotient(GetTurnoverRatio() * CpmImpressions(), ReachPersons(ads)) / CableFrequencyDivisor(ads);
}
