/*
 * Holds a schedule's items and adds them up. Add builds an item through CreateRfMediaItem and
 * seeds its line with starting ads, the exposure index and the cost point. CRfScheduleTotals takes
 * computed rows one at a time and sums cost, GRP and impressions. It combines reach by treating
 * the rows as independent.
 */
#include "reports/planning/RfMediaItemList.h"

#include "common/NumericHelpers.h"

CRfMediaItem *CRfMediaItemList::GetAt(int i) const
{
    if (i < 0 || i >= GetCount())
        return nullptr;
    return m_items[std::size_t(i)].get();
}

CRfMediaItem *CRfMediaItemList::Add(int kind, const QString &name, const CCostPointObjective &costPoint,
                                    std::unique_ptr<CReachCurveModel> model)
{
    std::unique_ptr<CRfMediaItem> item = CreateRfMediaItem(kind, name, std::move(model));
    if (!item)
        return nullptr;
    CRfScheduleLine &line = item->GetLine();
    // Once SetFixedAds has been called, every row added after it starts with that count, whatever
    // its kind.
    line.SetAds(AdsFor(*item));
    line.SetExposureIndex(item->GetDefaultExposureIndex());
    line.SetCostPoint(costPoint);
    // The cost per ad starts from the previous objective, not the current one.
    line.SetCostPerAd(costPoint.GetPrevious());
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

double CRfMediaItemList::SumReachFractions() const
{
    double sum = 0.0;
    for (const auto &item : m_items)
        sum += item->GetReach() * 0.01;
    return sum;
}

void CRfMediaItemList::SetFixedAds(int n)
{
    m_fixedAdsSet = true;
    m_fixedAds = n;
}

int CRfMediaItemList::AdsFor(const CRfMediaItem &item) const
{
    return m_fixedAdsSet ? m_fixedAds : item.GetDefaultAds();
}

void CRfScheduleTotals::Add(const CRfMediaItem &item)
{
    m_ads += item.GetLine().GetAds();
    m_cost += item.GetCost();
    m_frequencySum += item.GetFrequency();
    m_grp += item.GetGrp();
    // For example, rows reaching 30% and then 20% combine to 0.3 + 0.7 x 0.2 = 0.44. The order of
    // rows does not change the result.
    m_combinedReach += (1.0 - m_combinedReach) * item.GetReach() * 0.01;
    m_grossImpressions += item.GetGrossImpressions();
    m_cpmImpressions += item.GetCpmImpressions();
    // The target population is overwritten on each row, so the last row's value wins.
    m_targetPopulation = item.GetLine().GetTargetPopulation();
    m_rows += 1.0;
}

double CRfScheduleTotals::GetPersonsReached() const
{
    return GetReachPercent() * m_targetPopulation * 0.01;
}

double CRfScheduleTotals::GetAverageFrequency() const
{
    return Quotient(m_frequencySum, m_rows);
}

double CRfScheduleTotals::GetCpp() const
{
    return Quotient(m_cost, m_grp);
}

double CRfScheduleTotals::GetCpm() const
{
    return Quotient(m_cost * 1000.0, m_grossImpressions);
}

double CRfScheduleTotals::GetReachPercent() const
{
    // Rounding can push the running product to 1 or above, so the result is pinned at 100.
    return m_combinedReach < 1.0 ? m_combinedReach * 100.0 : 100.0;
}
