#pragma once

#include "reports/audience/RankerReport.h"

// The Ranker cut to its two index pages, "Cume Index" and "Most Often Index", for one target:
// each medium's and combo's composition and index, ranked by composition, under the market's
// own line "MARKET INDEX = 100", which stays the first line of the grid, the chart and the
// printout whatever the order of the ranked rows. A media choice never adds adjusted pages.
class CMarketIndexMultiMediaReport : public CRankerReport
{
public:
    CMarketIndexMultiMediaReport(const CSurveyBase *survey, const CRespondentSet &base,
                                 const CBaseLabelDisplay &bases);

    // The Ranker's items and the market line.
    int GetGraphItemCount() override;
    // The two index pages stay whatever is chosen.
    void BuildPages(bool withAdjusted) override;
};
