#pragma once

#include "reports/planning/RfMediaItem.h"

#include <algorithm>

// Kinds whose reach is a series of percents of the target, one per number of ads, and whose
// GRP is the ads times the reach of one ad.
class CRfSeriesItem : public CRfMediaItem
{
public:
    double GetOneAdRating() const override { return PercentOfTarget(GetAdAudience()); }
    double ReachAt(int n) const override { return n > 0 ? ReachPercent(n) : 0.0; }

    // The reach of n ads (one or more), percent of the target.
    virtual double ReachPercent(int n) const = 0;
    // Persons reached by one ad.
    virtual double GetAdAudience() const = 0;
    // The exposure index as a fraction.
    double GetExposureFactor() const { return m_line.GetExposureIndex() / 100.0; }
    double GetSeriesGrp() const { return m_line.GetAds() * ReachPercent(1); }

protected:
    void ComputeModel() override;
    // GRP over reach.
    double ComputeFrequency() const override;
};

// Newspapers and other print: one ad reaches the most-often readers exposed at the exposure
// index, four ads the cume readers so exposed, two and three ads lie between; every later ad
// adds as many readers as the fourth did, up to the cume audience.
class CRfPrintItem : public CRfSeriesItem
{
public:
    int GetDefaultAds() const override { return 1; }
    int GetDefaultExposureIndex() const override { return 100; }
    // At most 365 (an ad a day for a year).
    int ClampAds(int n) const override { return std::min(n, 365); }
    double ReachPercent(int n) const override;
    double GetAdAudience() const override { return m_line.GetRatingAudience() * GetExposureFactor(); }
};

// The TV total day: the reach grows through fixed shares of the most-often audience, then
// between it and the cume audience, which 155 ads and more reach; counts between the fixed
// bands take the mean of the reach at two other counts.
class CRfTvTotalItem : public CRfSeriesItem
{
public:
    int GetDefaultAds() const override { return 5; }
    int GetDefaultExposureIndex() const override { return -1; }
    // Below 505, else 504.
    int ClampAds(int n) const override { return n < 505 ? n : 504; }
    double ReachPercent(int n) const override;
    // Most-often audience times the ad share.
    double GetAdAudience() const override { return m_line.GetRatingAudience() * GetAdShare(); }

    // Most-often over cume audience, over 0.512, bounded to 0.4 .. 1.6.
    double GetTurnoverRatio() const { return BoundedTurnover(0.512, 0.4); }
    // The share of the most-often audience that one ad reaches: the turnover over 36.
    double GetAdShare() const { return GetTurnoverRatio() / 36.0; }

private:
    // R(b) + (R(a) - R(b)) / 2.
    double MeanReachFrom(int a, int b) const;
    double MeanReach(int a, int b) const { return Mean(ReachPercent(a), ReachPercent(b)); }
};
