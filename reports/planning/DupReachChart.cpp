/*
 * Labels the points of the Duplicate Reach stacked-bar and pie charts: point 1 gets the duplicated
 * share, and each other point gets its label and unduplicated share, with 0.0 for any value under
 * 0.05.
 */
#include "reports/planning/DupReachChart.h"

CDupReachChart::CDupReachChart(bool stackedBar, IUserNotifier *notifier)
    : CReportChart(notifier), m_stackedBar(stackedBar)
{
}

QString CDupReachChart::FormatPointLabel(const CGraphSeriesArray &series, int index)
{
    const CGraphSeriesItem item = series.GetAt(index);
    const CReportCell value = item.GetValue();
    // The cell shows a zero as "*"; the label says 0.0.
    const QString percent =
        (value.GetValue() < 0.05 ? QStringLiteral("0.0") : value.CellDisplayText()) + QLatin1Char('%');
    if (index == 1)
        return percent + QStringLiteral(" Duplication");
    return item.GetLabel() + QStringLiteral(": ") + percent + QStringLiteral(" Unduplicated Reach");
}

void CDupReachChart::CopySeries(CGraphSeriesArray &out)
{
    out = m_series;
}
