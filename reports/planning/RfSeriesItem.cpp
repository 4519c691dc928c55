#include "reports/planning/RfSeriesItem.h"

#include "common/NumericHelpers.h"

#include <array>
#include <climits>

namespace {

// One band of the TV total's reach: every count up to upTo (above the previous band's) reaches
// ofRating of the most-often audience and ofCume of the cume audience, or, where meanOf is set,
// the mean of the reach at meanOf and at meanWith ads.
struct STvTotalBand
{
    int upTo = 0;
    double ofRating = 0.0;
    double ofCume = 0.0;
    int meanOf = 0;
    int meanWith = 0;
};

// From 3 ads on; 1 and 2 ads reach the ad share of the most-often audience.
constexpr std::array<STvTotalBand, 23> kTvTotalBands{{
    {3, 0.0, 0.0, 5, 1},      {4, 0.0, 0.0, 5, 3},      {5, 0.0, 0.0, 9, 1},
    {6, 0.0, 0.0, 7, 5},      {7, 0.0, 0.0, 9, 5},      {8, 0.0, 0.0, 9, 7},
    {12, 0.125},              {17, 0.1825},             {26, 0.25},
    {35, 0.375},              {44, 0.5},                {53, 0.625},
    {62, 0.75},               {71, 0.875},              {84, 1.0},
    {95, 0.0, 0.0, 84, 96},   {104, 0.0, 0.0, 80, 115}, {114, 0.0, 0.0, 104, 115},
    {124, 0.5, 0.5},          {135, 0.0, 0.0, 124, 136}, {144, 0.0, 0.0, 124, 155},
    {154, 0.0, 0.0, 144, 155}, {INT_MAX, 0.0, 1.0},
}};

} // namespace

void CRfSeriesItem::ComputeModel()
{
    CRfMediaItem::ComputeModel();
    PriceByAudienceWhenEnabled();
}

double CRfSeriesItem::ComputeFrequency() const
{
    return Quotient(GetSeriesGrp(), m_reach);
}

double CRfPrintItem::ReachPercent(int n) const
{
    const double cume = m_line.GetCumeAudience();
    const double first = GetAdAudience();
    const double full = cume * GetExposureFactor();
    const double second = Mean(first, full);
    const double third = Mean(second, full);
    double persons = 0.0;
    if (n <= 1)
        persons = first;
    else if (n == 2)
        persons = second;
    else if (n == 3)
        persons = third;
    else if (n == 4)
        persons = full;
    else {
        // Every later count continues the line through 3 and 4 ads, never above the cume:
        // R(i) = min(2 R(i - 1) - R(i - 2), C). Once the line reaches the cume it stays there;
        // only an exposure index above 100 puts 4 ads above the cume, and then the series falls
        // from the cume at 5 ads by as much as 4 ads were above it, ad after ad.
        const double step = full - third;
        if (full <= cume || full + step <= cume)
            persons = std::min(full + (n - 4) * step, cume);
        else
            persons = cume - (n - 5) * (full - cume);
    }
    return PercentOfTarget(persons);
}

double CRfTvTotalItem::ReachPercent(int n) const
{
    if (n <= 2)
        return GetAdShare() * m_line.GetRatingPercent();
    for (const STvTotalBand &band : kTvTotalBands) {
        if (n > band.upTo)
            continue;
        if (band.meanOf == 0)
            return PercentOfTarget(band.ofRating * m_line.GetRatingAudience() +
                                   band.ofCume * m_line.GetCumeAudience());
        return n <= 8 ? MeanReachFrom(band.meanOf, band.meanWith) : MeanReach(band.meanOf, band.meanWith);
    }
    return 0.0;
}

double CRfTvTotalItem::MeanReachFrom(int a, int b) const
{
    const double from = ReachPercent(b);
    return from + (ReachPercent(a) - from) * 0.5;
}
