#pragma once

#include "reports/planning/RfMediaItem.h"

#include <algorithm>

// Aided websites. The line holds the online (unaided) audience O in its cume field, the aided
// cume Ca in its rating field and the aided most-often audience Ma in its extra field. One ad
// reaches Ma, four to seven ads Ca, 28 ads and more O, each exposed at the exposure index;
// the counts between are means of the reach at two anchoring counts.
class CRfWebItem : public CRfMediaItem
{
public:
    int GetDefaultAds() const override { return 7; }
    int GetDefaultExposureIndex() const override { return 100; }
    // At most 31 (an ad a day for a month).
    int ClampAds(int n) const override { return std::min(n, 31); }
    double GetOneAdRating() const override { return PercentOfTarget(GetOneAdReach()); }
    double ReachAt(int n) const override { return PercentOfTarget(ReachPersons(n)); }

    double GetOnlineAudience() const { return m_line.GetCumeAudience(); }
    double GetAidedCumeAudience() const { return m_line.GetRatingAudience(); }
    double GetAidedRatingAudience() const { return m_line.GetExtraAudience(); }
    double GetOneAdReach() const { return ReachPersons(1); }
    // Persons reached by n ads; none for no ads.
    double ReachPersons(int n) const;

protected:
    // GRP over reach.
    double ComputeFrequency() const override;
    // The ads times the one-ad rating.
    double ModelGrp() const override { return m_line.GetAds() * GetOneAdRating(); }

private:
    double MeanReach(int a, int b) const { return Mean(ReachPersons(a), ReachPersons(b)); }
    // The reach of n ads continued by one more ad, at most cap.
    double ExtrapolateReach(double cap, int n) const;
};
