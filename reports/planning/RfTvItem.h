#pragma once

#include "reports/planning/RfMediaItem.h"

#include <algorithm>
#include <memory>

// TV newscasts and dayparts: one ad reaches the most-often audience over the kind's audience
// divisor, weighted by the audience turnover (and not bounded by the cume audience); from five
// ads on the reach grows from that by the turnover and the growth table, up to the cume
// audience; two to four ads lie between their neighbours.
class CRfTvItem : public CRfMediaItem
{
public:
    int GetDefaultAds() const override { return 10; }
    int GetDefaultExposureIndex() const override { return -1; }
    int ClampAds(int n) const override { return std::min(n, 100); }
    double GetOneAdRating() const override { return PercentOfTarget(GetAdAudience()); }
    double ReachAt(int n) const override { return PercentOfTarget(ReachPersons(n)); }

    // What the most-often audience is divided by for the audience of one ad.
    virtual double GetAudienceDivisor() const = 0;
    // Most-often over cume audience, over 0.374, bounded to 0.8 .. 1.6.
    double GetTurnoverRatio() const { return BoundedTurnover(0.374, 0.8); }
    // Persons reached by one ad.
    double GetAdAudience() const;
    // Exposures of n ads: n times the ad audience.
    double GetGrossAudience(int n) const { return GetAdAudience() * n; }
    // Persons reached by n ads; none for no ads.
    double ReachPersons(int n) const;
    // The frequency of n ads: 1 for one ad, the mean of 1 and the frequency of 3 for two, else
    // half the exposures per person reached, weighted by the turnover; 0 for no ads.
    double FrequencyAt(int n) const;

protected:
    double ComputeFrequency() const override { return FrequencyAt(m_line.GetAds()); }
    double CpmImpressions() const override { return GetGrossAudience(m_line.GetAds()); }
};

// Morning newscasts: the ad audience is a sixth of the most-often audience.
class CRfMorningNewsItem : public CRfTvItem
{
public:
    double GetAudienceDivisor() const override { return 6.0; }
};

// Prime-time and late newscasts: half of the most-often audience.
class CRfPrimeLateNewsItem : public CRfTvItem
{
public:
    double GetAudienceDivisor() const override { return 2.0; }
};

// Other newscasts: an eighth of the most-often audience.
class CRfTvNewsItem : public CRfTvItem
{
public:
    double GetAudienceDivisor() const override { return 8.0; }
};

// A TV daypart, with the divisor its time of day gives (CreateTvDaypartItem).
class CRfTvDaypartItem : public CRfTvItem
{
public:
    explicit CRfTvDaypartItem(double audienceDivisor) : m_audienceDivisor(audienceDivisor) {}
    double GetAudienceDivisor() const override { return m_audienceDivisor; }

private:
    const double m_audienceDivisor;
};

// The daypart item of a daypart name, its divisor from the first group of times that occur in
// the name (exactly as written): "5-7 AM", "7-9 AM" or "7-9PM" 8; "9AM-3PM" 18; "3-4 PM",
// "4-5 PM", "5-6 PM", "9-10 PM" or "10 3-MD" 6; "7-10PM" 12; "6-6 3PM", "6 3-7PM" or "10-10 3" 4;
// any other daypart 16.
std::unique_ptr<CRfTvDaypartItem> CreateTvDaypartItem(const QString &name);
