/*
 * Holds the per-gender point lists of a trend and reads each missing point as a straight line
 * between its nearest points with data. CTrendSeries keeps three arrays (total, men, women) the
 * same length by appending to all three together, and reads values from the array its gender
 * selects. Labels and the interpolation note come from the total's array alone.
 */
#include "reports/tabulation/TrendSeries.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"

int CTrendPointArray::GetLabels(QStringList &outNames, bool skipMissing) const
{
    outNames.clear();
    for (const CTrendPoint &point : *this) {
        if (!skipMissing || !point.IsMissing())
            outNames.append(point.GetLabel(true));
    }
    // The count returned is every point, not the number of labels appended.
    return static_cast<int>(size());
}

double CTrendPointArray::GetValue(int i, QString *warning) const
{
    const CTrendPoint &point = at(i);
    return point.IsMissing() ? Interpolate(i, warning) : point.GetValue();
}

QString CTrendPointArray::InterpolationNote() const
{
    for (const CTrendPoint &point : *this) {
        if (point.IsMissing())
            return QStringLiteral("* = missing survey or selection whose value was interpolated "
                                  "and hence may not match the actual value of the survey data");
    }
    return QString();
}

double CTrendPointArray::Interpolate(int i, QString *warning) const
{
    try {
        double earlier = 0.0, later = 0.0;
        int earlierIndex = 0, laterIndex = 0;
        // Either search raises when one side has no point with data; the catch turns that into a
        // value of 0 and the warning text.
        FindNeighbour(i, -1, earlier, earlierIndex);
        FindNeighbour(i, +1, later, laterIndex);
        // For example, with 100 at 0, 1 and 2 missing, and 160 at 3, point 2 gives
        // (160-100)*(2-0)/(3-0)+100 = 140.
        return (later - earlier) * (i - earlierIndex) / (laterIndex - earlierIndex) + earlier;
    } catch (const CKelvoError &e) {
        if (warning)
            *warning = e.text();
        return 0.0;
    }
}

void CTrendPointArray::FindNeighbour(int i, int step, double &outValue, int &outIndex) const
{
    // The search stops at either end of the list without wrapping around.
    for (int j = i + step; j >= 0 && j < size(); j += step) {
        if (!at(j).IsMissing()) {
            outValue = at(j).GetValue();
            outIndex = j;
            return;
        }
    }
    throw CKelvoError(KNum::Format("WARNING: Could not find data in '%s' for interpolation",
                                   at(i).GetLabel(true).toLatin1().constData()));
}

void CTrendSeries::Clear()
{
    m_total.clear();
    m_men.clear();
    m_women.clear();
}

void CTrendSeries::AppendPoints(const CTrendPoint points[3])
{
    m_total.append(points[0]);
    m_men.append(points[1]);
    m_women.append(points[2]);
}

void CTrendSeries::AppendFrom(const CTrendSeries &other, int i)
{
    m_total.append(other.m_total.at(i));
    m_men.append(other.m_men.at(i));
    m_women.append(other.m_women.at(i));
}

const CTrendPointArray &CTrendSeries::Array(int gender) const
{
    // Any gender other than 1 or 2 reads the total.
    return gender == 1 ? m_men : gender == 2 ? m_women : m_total;
}

void CTrendBaseRecord::Set(int gender, double value)
{
    // A gender outside 0 to 2 is ignored by Set and reads as 0 from Get.
    if (gender >= 0 && gender < 3)
        m_values[gender] = value;
}

double CTrendBaseRecord::Get(int gender) const
{
    return gender >= 0 && gender < 3 ? m_values[gender] : 0.0;
}
