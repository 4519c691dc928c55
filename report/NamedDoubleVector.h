#pragma once

#include "report/DoubleVector.h"

#include <QString>

// The value-axis ticks of a report's graphs and bar columns, with the rule that turns the
// page's largest value into a scale: a fixed maximum, or the value capped at a limit, and
// never below 20; the last tick is the bars' full length.
class CNamedDoubleVector : public CDoubleVector
{
public:
    // Ticks 0, 100, 200, 300 on an index page; else from 0 in round steps (1, 2, 2.5 or 5
    // times a power of ten) up to a last tick at or above the clamped maximum.
    void BuildTicks(double maximum, bool indexPage);
    // The prefix and "0" for a zero tick, else the prefix and the tick with separators.
    QString GetTickLabel(int i) const;
    double ClampMaximum(double x) const;

    bool HasFixedMaximum() const { return m_fixed; }
    int GetFixedMaximum() const { return m_fixedMaximum; }
    // Turns the fixed maximum on with the given value.
    void SetFixedMaximum(int maximum)
    {
        m_fixed = true;
        m_fixedMaximum = maximum;
    }
    void SetFixedMaximumFlag(bool fixed) { m_fixed = fixed; }
    QString GetPrefix() const { return m_prefix; }
    void SetPrefix(const QString &prefix) { m_prefix = prefix; }
    // -1.0 means no limit.
    double GetLimit() const { return m_limit; }
    void SetLimit(double limit) { m_limit = limit; }

private:
    bool m_fixed = false;
    int m_fixedMaximum = 0;
    QString m_prefix;
    double m_limit = 100.0;
};
