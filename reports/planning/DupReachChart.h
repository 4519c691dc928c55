#pragma once

#include "chart/ReportChart.h"

// The stacked-bar and pie views of the Duplicate Reach report: a chart with a legend whose
// point labels name the duplicated part and each item's unduplicated reach. It charts all
// three parts, a part of no reach included, so that each label keeps its part.
class CDupReachChart : public CReportChart
{
public:
    // stackedBar true for the stacked-bar view, false for the pie.
    explicit CDupReachChart(bool stackedBar, IUserNotifier *notifier = nullptr);

    bool HasLegend() override { return true; }
    bool IsPie() override { return !m_stackedBar; }
    bool IsStacked() override { return m_stackedBar; }
    // Point 1: "14.3% Duplication"; the others "NAME: 42.9% Unduplicated Reach". A value
    // below 0.05 reads "0.0%".
    QString FormatPointLabel(const CGraphSeriesArray &series, int index) override;
    void CopySeries(CGraphSeriesArray &out) override;

private:
    bool m_stackedBar;
};
