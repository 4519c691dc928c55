#include "report/NamedDoubleVector.h"

#include "report/ReportCell.h"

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
    for (int i = 1; i <= 2; ++i)
        append(i * (d * 0.3333333333333333));
    append(d);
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
