#include "report/NamedDoubleVector.h"

#include "common/NumericHelpers.h"
#include "report/ReportCell.h"

#include <cmath>

void CNamedDoubleVector::BuildTicks(double maximum, bool indexPage)
{
    clear();
    append(0.0);
    if (indexPage) {
        append(100.0);
        append(200.0);
        append(300.0);
        return;
    }
    const double d = ClampMaximum(maximum);
    // The ticks go up in round steps and the last one is the maximum. A maximum the report
    // fixed, or the limit, stays where it is when some three to eight steps divide it
    // roundly; any other maximum rises to the lowest end of three to five round steps (at
    // most the limit).
    int divisions = 0;
    double step = 0.0;
    const bool pinned = m_fixed || (m_limit != -1.0 && maximum >= m_limit);
    if (pinned) {
        for (int n = 3; n <= 8 && divisions == 0; ++n) {
            if (IsRoundStep(d / n)) {
                divisions = n;
                step = d / n;
            }
        }
    } else if (d > 0 && std::isfinite(d)) {
        double top = 0.0;
        for (int n = 3; n <= 5; ++n) {
            const double s = RoundStepAbove(d / n);
            const double end = s * n;
            if (m_limit != -1.0 && end > m_limit)
                continue;
            if (divisions == 0 || end < top - 1e-9 * end) {
                divisions = n;
                step = s;
                top = end;
            }
        }
        if (divisions == 0 && m_limit != -1.0) {
            for (int n = 3; n <= 8 && divisions == 0; ++n) {
                if (IsRoundStep(m_limit / n)) {
                    divisions = n;
                    step = m_limit / n;
                }
            }
        }
    }
    if (divisions == 0) {
        // No round steps end at this maximum: thirds of it.
        for (int i = 1; i <= 2; ++i)
            append(i * (d * 0.3333333333333333));
        append(d);
        return;
    }
    for (int i = 1; i <= divisions; ++i)
        append(i * step);
}

QString CNamedDoubleVector::GetTickLabel(int i) const
{
    if (i < 0 || i >= size())
        return QString();
    const double tick = at(i);
    if (tick == 0.0)
        return m_prefix + QStringLiteral("0");
    CReportCell cell;
    cell.SetValue(QStringLiteral("%1.0f"), tick, true);
    return m_prefix + cell.GetText();
}

double CNamedDoubleVector::ClampMaximum(double x) const
{
    double d = x;
    if (m_fixed)
        d = m_fixedMaximum;
    else if (m_limit != -1.0 && x >= m_limit)
        d = m_limit;
    if (d <= 20.0)
        d = 20.0;
    return d;
}
