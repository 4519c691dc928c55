#pragma once

#include "reports/planning/ReachCurveModel.h"
#include "reports/planning/RfScheduleLine.h"

#include <QString>

#include <memory>

// One row of a reach-and-frequency schedule: the row's inputs (its line) and what they buy:
// cost, cume rating, reach, frequency, gross rating points (GRP), impressions, cost per point
// and cost per thousand. Each kind of medium has its own class with its own reach model.
//
// Ratings, reach and GRP are percents of the target population; every quotient whose divisor
// is 0 is 0.
class CRfMediaItem
{
public:
    virtual ~CRfMediaItem() = default;

    CRfScheduleLine &GetLine() { return m_line; }
    const CRfScheduleLine &GetLine() const { return m_line; }

    // Computes the row from its line by the kind's own model, read so that the figures hold
    // together as a planner reads them:
    // - GRP is the highest the model gives any count from 1 to the row's ads, so an added ad
    //   never lowers it; where the model's GRP rises with the ads this is the model's own, and
    //   so are the impressions, average rating, CPP and CPM that follow from it;
    // - the reach is the highest the model gives any such count (adding ads never loses
    //   anyone), but never above GRP: everyone reached saw at least one ad;
    // - the frequency is GRP over reach, so never below 1 where anyone is reached.
    // The cost and the ratings are the model's at the row's ads. Zero or negative ads cost
    // nothing and reach no one.
    void Compute();

    double GetCost() const { return m_cost; }
    // Cume audience as a percent of the target.
    double GetRating() const { return m_rating; }
    double GetReach() const { return m_reach; }
    // Average exposures among the persons reached.
    double GetFrequency() const { return m_frequency; }
    double GetGrp() const { return m_grp; }
    // The average rating of an ad: GRP over ads.
    double GetGrpPerAd() const;
    // The cume rating over ads.
    double GetRatingPerAd() const;
    double GetCpp() const;
    // Cost per thousand gross impressions, the impressions of the GRP the row shows.
    double GetCpm() const;
    // Exposures in persons: the target population x GRP.
    double GetGrossImpressions() const;
    // The impressions of the kind's own model: the gross impressions unless the kind counts its
    // ads' audiences; 0 without ads.
    double GetCpmImpressions() const;
    // The cost per ad at which the row's cost over the GRP it shows meets a cost-per-point
    // objective: the objective x the average rating of an ad.
    double GetCostPerAdForObjective(double objective) const { return GetGrpPerAd() * objective; }

    virtual int GetDefaultAds() const { return 0; }
    virtual int GetDefaultExposureIndex() const { return 0; }
    // The number of ads the kind allows for n.
    virtual int ClampAds(int n) const { return n; }
    // The rating of one ad, percent of the target.
    virtual double GetOneAdRating() const { return 0.0; }
    // The model's own reach after n ads, percent of the target; by default the rating audience
    // exposed at the exposure index, ad after ad.
    virtual double ReachAt(int n) const;

    double PercentOfTarget(double persons) const;
    // A share e (the exposure index) of what is still unreached is reached by each of n ads:
    // 0.01 x cap x (1 - (1 - e)^n); 0 for no ads.
    double ExposureSeries(double cap, int n) const;

protected:
    // The kind's own computation of m_reach, m_rating, m_cost and m_frequency.
    virtual void ComputeModel();
    // Exposures of a ads over exposures of one ad.
    virtual double ComputeFrequency() const;
    // GRP of the kind's own figures, after ComputeModel.
    virtual double ModelGrp() const { return m_frequency * m_reach; }
    // CPM impressions of a positive number of ads.
    virtual double CpmImpressions() const { return GetGrossImpressions(); }

    // With the cost point enabled, the kinds priced by their audience cost ads x cost per ad x
    // one-ad rating; otherwise the cost stays as it is.
    void PriceByAudienceWhenEnabled();
    // Most-often over cume audience, over the kind's divisor, bounded to lowest .. 1.6; the
    // lowest bound without cume.
    double BoundedTurnover(double divisor, double lowest) const;
    static double Mean(double x, double y) { return (x + y) * 0.5; }
    // Persons reached by n ads of a kind that grows from the reach of one ad: 5 ads and more
    // reach oneAd x turnover x growth(n), at most the cume audience; 2 to 4 ads lie between their
    // neighbours (2 the mean of 1 and 3 ads, 3 of 1 and 6, 4 of 3 and 5); no ads reach no one.
    double GrowthReach(int n, double oneAd, double turnover, double (*growth)(int)) const;

    CRfScheduleLine m_line;
    double m_cost = 0.0;
    double m_rating = 0.0;
    double m_reach = 0.0;
    double m_frequency = 0.0;

private:
    double m_grp = 0.0;
};

// Outdoor: the rating audience exposed at the exposure index.
class CRfOutdoorItem : public CRfMediaItem
{
public:
    int GetDefaultAds() const override { return 10; }
    int GetDefaultExposureIndex() const override { return 19; }
};

// Radio stations and dayparts: reach and frequency from a reach-curve model, which the item
// owns. An item given no model uses the general one.
class CRfRadioItem : public CRfMediaItem
{
public:
    explicit CRfRadioItem(std::unique_ptr<CReachCurveModel> model);

    int GetDefaultAds() const override { return 10; }
    int GetDefaultExposureIndex() const override { return -1; }
    // 1 .. the model's table size.
    int ClampAds(int n) const override;
    double GetOneAdRating() const override { return PercentOfTarget(m_adAudience); }
    double ReachAt(int n) const override;

    const CReachCurveModel &Model() const { return *m_curveModel; }
    double GetReachRatio() const;
    // Persons reached by one ad.
    double GetAdAudience() const { return m_adAudience; }
    // The model's frequency after n ads, with the exposures per person reached of the row's ads.
    double FrequencyAt(int n) const;

protected:
    void ComputeModel() override;
    double CpmImpressions() const override { return m_line.GetAds() * m_adAudience; }

private:
    double OneAdAudience() const;

    std::unique_ptr<CReachCurveModel> m_curveModel;
    double m_adAudience = 0.0;
    double m_reachPersons = 0.0;
};

// A new item for a medium of the given kind code, with an empty line; null for a kind that
// has no item. Only a radio item keeps the model. Kinds: 0 outdoor; 1 and 9 to 15 radio
// stations and dayparts; 2 print; 3 TV newscasts ("MORN " morning, "PRIME" or "LATE " prime
// and late, any other name the other newscasts); 4 cable; -8 TV dayparts (the total day when
// the name holds "TOTAL"); -10 aided websites.
std::unique_ptr<CRfMediaItem> CreateRfMediaItem(int kind, const QString &name,
                                                std::unique_ptr<CReachCurveModel> model);
