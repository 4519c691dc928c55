#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One period's value for one gender. A point is missing until a value is set; only the points
// of the total carry the period's name.
class CTrendPoint
{
public:
    virtual ~CTrendPoint() = default;

    virtual void SetValue(double value)
    {
        m_value = value;
        m_missing = false;
    }
    virtual bool IsMissing() const { return m_missing; }
    virtual double GetValue() const { return m_value; }
    // The label, followed by the missing mark when withMark is set.
    virtual QString GetLabel(bool withMark) const { return withMark ? m_label + MissingMark() : m_label; }
    // "*" for a missing point, else empty.
    virtual QString MissingMark() const { return m_missing ? QStringLiteral("*") : QString(); }
    virtual void SetLabel(const QString &text) { m_label = text; }
    virtual void SetMissing(bool missing) { m_missing = missing; }

private:
    QString m_label;
    double m_value = 0.0;
    bool m_missing = true;
};

// The points of one gender in period order. A missing point reads as the straight line between
// its nearest points with data, by position.
class CTrendPointArray : public QList<CTrendPoint>
{
public:
    virtual ~CTrendPointArray() = default;

    // Empties the list and appends every label with its mark, leaving out the missing points
    // when skipMissing is set; returns the number of points.
    virtual int GetLabels(QStringList &outNames, bool skipMissing) const;
    // The point's value, or its interpolation when it is missing. Where no point with data lies
    // on one side, the value is 0 and the warning (when asked for) says so.
    virtual double GetValue(int i, QString *warning = nullptr) const;
    // Empty when no point is missing; else the note that explains the mark.
    virtual QString InterpolationNote() const;
    virtual double Interpolate(int i, QString *warning = nullptr) const;
    // The first point with data from i + step on, moving by step; raises when there is none.
    virtual void FindNeighbour(int i, int step, double &outValue, int &outIndex) const;
};

// The trend of one item: the points of the total, the men and the women, of equal length,
// position k of each being the same period. The gender selects the array values are read from.
class CTrendSeries
{
public:
    virtual ~CTrendSeries() = default;

    virtual void Assign(const CTrendSeries &other) { *this = other; }
    virtual QString GetInterpolationNote() const { return m_total.InterpolationNote(); }
    virtual QString GetLabel(int i) const { return m_total.at(i).GetLabel(true); }
    virtual QString GetLabelMarked(int i, bool withMark) const { return m_total.at(i).GetLabel(withMark); }
    virtual int GetLabels(QStringList &outNames, bool skipMissing) const
    {
        return m_total.GetLabels(outNames, skipMissing);
    }
    virtual int GetCount() const { return static_cast<int>(m_total.size()); }
    virtual double GetValue(int i, QString *warning = nullptr) const { return Array(m_gender).GetValue(i, warning); }
    virtual void Clear();
    virtual void SetGender(int gender) { m_gender = gender; }
    // Appends points[0] to the total, points[1] to the men and points[2] to the women.
    virtual void AppendPoints(const CTrendPoint points[3]);
    // Appends a copy of point i of each of the other series' arrays.
    virtual void AppendFrom(const CTrendSeries &other, int i);

    int GetGender() const { return m_gender; }
    bool IsMissing(int i) const { return m_total.at(i).IsMissing(); }
    const CTrendPointArray &Array(int gender) const;

private:
    int m_gender = 0;
    CTrendPointArray m_total;
    CTrendPointArray m_men;
    CTrendPointArray m_women;
};

// The weighted persons of the respondent base in one period: total (0), men (1), women (2).
class CTrendBaseRecord
{
public:
    virtual ~CTrendBaseRecord() = default;
    virtual void Set(int gender, double value);
    virtual double Get(int gender) const;

private:
    double m_values[3] = {0.0, 0.0, 0.0};
};

using CTrendBaseArray = QList<CTrendBaseRecord>;
