#pragma once

#include "reports/planning/RfMediaItem.h"

// Cable networks: one ad reaches a share of the cume audience set by the audience turnover;
// from five ads on the reach grows from that by the turnover and the growth table, up to the
// cume audience; two to four ads lie between their neighbours.
class CRfCableItem : public CRfMediaItem
{
public:
    int GetDefaultAds() const override { return 5; }
    int GetDefaultExposureIndex() const override { return -1; }
    double GetOneAdRating() const override { return PercentOfTarget(ReachPersons(1)); }
    double ReachAt(int n) const override { return PercentOfTarget(ReachPersons(n)); }

    // Most-often over cume audience, over 0.449, bounded to 0.8 .. 1.6.
    double GetTurnoverRatio() const { return BoundedTurnover(0.449, 0.8); }
    // Persons reached by n ads; none for no ads.
    double ReachPersons(int n) const;

protected:
    void ComputeModel() override;
    // One for one ad; else the exposures per person reached, weighted by the turnover and
    // divided by the band of the row's ads.
    double ComputeFrequency() const override;
    double CpmImpressions() const override { return m_line.GetAds() * ReachPersons(1); }
};

// What the frequency of a cable row of the given ads is divided by: 2 up to 93 ads, falling
// band by band to 1 from 485 ads on.
double CableFrequencyDivisor(int ads);
