#pragma once

#include <QList>

// A table of value brackets: per row a low bound, a midpoint and a high bound. Medians and
// means of grouped answers (income, home value, age) are computed from such a table.
class CBracketTable
{
public:
    CBracketTable() = default;
    virtual ~CBracketTable() = default;
    CBracketTable(const CBracketTable &) = default;
    CBracketTable &operator=(const CBracketTable &) = default;

    int Count();
    void CopyFrom(const CBracketTable &other);
    void RemoveLast();
    double Low(int i) const { return m_low.value(i); }
    double Mid(int i) const { return m_mid.value(i); }
    double High(int i) const { return m_high.value(i); }
    void AddRow(double low, double mid, double high);

    // Number of rows without running the change hook.
    int RowCount() const { return m_low.size(); }

protected:
    // Called first by Count and RemoveLast; lets a derived table bring itself up to date.
    virtual void OnChange() {}

private:
    QList<double> m_low;
    QList<double> m_mid;
    QList<double> m_high;
};

// The two fixed tables, in dollars: household income and home value. The first row's
// midpoint equals its low bound and the last row's its high bound (open brackets).
const CBracketTable &IncomeBrackets();
const CBracketTable &HomeValueBrackets();
