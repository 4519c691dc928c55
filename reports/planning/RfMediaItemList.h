#pragma once

#include "reports/planning/RfMediaItem.h"

#include <memory>
#include <vector>

// A report's schedule: its rows in schedule order. The list owns its items.
class CRfMediaItemList
{
public:
    int GetCount() const { return int(m_items.size()); }
    // Null outside 0 .. count - 1.
    CRfMediaItem *GetAt(int i) const;
    // Appends a new item of the kind with the ads of AdsFor, the kind's exposure index and the
    // cost point, priced at the cost point's previous objective; the report fills in its name and
    // audiences. A kind that has no item adds nothing and gives null.
    CRfMediaItem *Add(int kind, const QString &name, const CCostPointObjective &costPoint,
                      std::unique_ptr<CReachCurveModel> model);
    // The sum of every row's reach as a fraction.
    double SumReachFractions() const;
    void RemoveAll() { m_items.clear(); }
    // Every item added from now on gets n ads, for the list's whole life.
    void SetFixedAds(int n);
    // The ads a new row of the item's kind starts with.
    int AdsFor(const CRfMediaItem &item) const;

private:
    std::vector<std::unique_ptr<CRfMediaItem>> m_items;
    bool m_fixedAdsSet = false;
    int m_fixedAds = 0;
};

// The totals of a schedule's computed rows. The combined reach takes the rows as independent:
// each row reaches its share of the persons the rows before it left unreached.
class CRfScheduleTotals
{
public:
    void Add(const CRfMediaItem &item);

    double GetAds() const { return m_ads; }
    double GetCost() const { return m_cost; }
    // Of the last row's target population.
    double GetPersonsReached() const;
    // The mean of the rows' frequencies.
    double GetAverageFrequency() const;
    double GetCpp() const;
    double GetGrossImpressions() const { return m_grossImpressions; }
    double GetCpmImpressions() const { return m_cpmImpressions; }
    // Cost per thousand gross impressions.
    double GetCpm() const;
    double GetGrp() const { return m_grp; }
    // Combined reach, percent of the target, at most 100.
    double GetReachPercent() const;

private:
    double m_ads = 0.0;
    double m_cost = 0.0;
    double m_frequencySum = 0.0;
    double m_grp = 0.0;
    double m_targetPopulation = 0.0;
    double m_grossImpressions = 0.0;
    double m_cpmImpressions = 0.0;
    double m_combinedReach = 0.0;
    double m_rows = 0.0;
};
