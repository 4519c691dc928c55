/*
 * Turns a schedule row into an edit request and reads the edit's texts back into bounded values.
 * The request carries a callback. The callback prices the objective at the edited ads and exposure
 * index, then puts the row back at its own values and recomputes it.
 */
#include "reports/planning/RfScheduleEdit.h"

#include "common/Numbers.h"
#include "report/ReportHost.h"
#include "reports/planning/RfMediaItem.h"

#include <algorithm>
#include <climits>
#include <cmath>

bool UsesExposureIndex(const CRfMediaItem &item)
{
    return item.GetDefaultExposureIndex() != -1;
}

int BoundScheduleAds(const CRfMediaItem &item, int n)
{
    // The outer max keeps 1 as the floor even where a kind's ClampAds would allow less.
    return std::max(1, item.ClampAds(n));
}

SScheduleRowValues ScheduleRowValues(const CRfMediaItem &item, const CScheduleRowReply &texts)
{
    SScheduleRowValues values;
    const double ads = KNum::Atof(texts.ads);
    // A NaN or anything below 1 gives 1. Huge values are capped at INT_MAX before conversion, and
    // 3.7 truncates to 3.
    values.ads = BoundScheduleAds(item, ads >= 1.0 ? static_cast<int>(std::min(ads, double(INT_MAX))) : 1);
    const double cost = KNum::Atof(texts.costPerAd);
    // A NaN, infinite or sub-1 cost per ad becomes 1.
    values.costPerAd = std::isfinite(cost) && cost >= 1.0 ? cost : 1.0;
    values.exposureIndex = ExposureIndexFromText(texts.exposureIndex);
    return values;
}

CScheduleRowRequest ScheduleRowRequest(CRfMediaItem &item, int gridRow, int clickY)
{
    const CRfScheduleLine &line = item.GetLine();
    CScheduleRowRequest request;
    request.name = line.GetName();
    request.ads = line.GetAds();
    request.costPerAd = line.GetCostPerAd();
    request.exposureIndex = line.GetExposureIndex();
    request.showExposure = UsesExposureIndex(item);
    request.gridRow = gridRow;
    request.clickY = clickY;
    // The row's GRP at the edit's ads and exposure index; the row is computed back at its own
    // afterwards.
    request.costForObjective = [&item](double objective, const CScheduleRowReply &texts) {
        const SScheduleRowValues values = ScheduleRowValues(item, texts);
        CRfScheduleLine &edited = item.GetLine();
        const int ownAds = edited.GetAds();
        const int ownIndex = edited.GetExposureIndex();
        edited.SetAds(values.ads);
        edited.SetExposureIndex(values.exposureIndex);
        item.Compute();
        const double cost = item.GetCostPerAdForObjective(objective);
        // Restoring the ads and index and then computing again leaves every figure as it was
        // before the callback.
        edited.SetAds(ownAds);
        edited.SetExposureIndex(ownIndex);
        item.Compute();
        return cost;
    };
    return request;
}
