/*
 * Computes an aided website's reach in persons for any number of ads, and its frequency.
 * ReachPersons reads audiences at the exposure index for 1, 4 and 28 or more ads. Other counts
 * recurse to lower counts, either through MeanReach or by extending the line through two counts
 * with ExtrapolateReach; counts 8 to 27 take their two anchors from kAnchorPairs.
 */
#include "reports/planning/RfWebItem.h"

#include "common/NumericHelpers.h"

#include <array>
#include <utility>

namespace {

// The reach of 8 to 27 ads is the mean of the reach at the two counts given, in order from 8.
constexpr std::array<std::pair<int, int>, 20> kAnchorPairs{{
    {7, 9},   {7, 12},  {9, 12},  {10, 12}, {7, 17},  {12, 14}, {12, 17}, {14, 17}, {15, 17}, {7, 28},
    {17, 20}, {18, 20}, {17, 22}, {20, 22}, {17, 28}, {22, 25}, {23, 25}, {22, 28}, {25, 28}, {26, 28},
}};

} // namespace

double CRfWebItem::ReachPersons(int n) const
{
    const double exposure = m_line.GetExposureIndex() / 100.0;
    if (n <= 0)
        return 0.0;
    if (n >= 28)
        return GetOnlineAudience() * exposure;
    switch (n) {
    case 1:
        return GetAidedRatingAudience() * exposure;
    case 2:
        return MeanReach(1, 4);
    case 3:
        return MeanReach(2, 4);
    case 4:
        return GetAidedCumeAudience() * exposure;
    case 5:
        return ExtrapolateReach(GetAidedCumeAudience() * exposure, 4);
    case 6:
    case 7:
        return ExtrapolateReach(GetAidedCumeAudience(), 5);
    default: {
        // Here n is 8 .. 27, so the index 0 .. 19 stays within the 20 pairs; n = 8 takes {7, 9}.
        const auto [a, b] = kAnchorPairs[std::size_t(n - 8)];
        return MeanReach(a, b);
    }
    }
}

double CRfWebItem::ExtrapolateReach(double cap, int n) const
{
    // Extends the straight line through the reach at n - 1 and n by one more ad: 30 and 40 give
    // 50, which the cap may then lower.
    return std::min(cap, 2.0 * ReachPersons(n) - ReachPersons(n - 1));
}

double CRfWebItem::ComputeFrequency() const
{
    return Quotient(ModelGrp(), m_reach);
}
