/*
 * Holds value brackets as three parallel lists that AddRow and RemoveLast keep the same length.
 * Count and RemoveLast run the OnChange hook first; RowCount and CopyFrom don't. The two fixed
 * tables are built once, on first use.
 */
#include "survey/BracketTable.h"

int CBracketTable::Count()
{
    OnChange();
    return m_low.size();
}

void CBracketTable::CopyFrom(const CBracketTable &other)
{
    m_low = other.m_low;
    m_mid = other.m_mid;
    m_high = other.m_high;
}

void CBracketTable::RemoveLast()
{
    OnChange();
    if (m_low.isEmpty())
        return;
    m_low.removeLast();
    m_mid.removeLast();
    m_high.removeLast();
}

void CBracketTable::AddRow(double low, double mid, double high)
{
    m_low.append(low);
    m_mid.append(mid);
    m_high.append(high);
}

namespace {

// Each inner list must hold three values, read as low, midpoint and high.
CBracketTable MakeTable(std::initializer_list<std::initializer_list<double>> rows)
{
    CBracketTable table;
    for (const auto &row : rows) {
        const double *v = row.begin();
        table.AddRow(v[0], v[1], v[2]);
    }
    return table;
}

} // namespace

const CBracketTable &IncomeBrackets()
{
    static const CBracketTable table = MakeTable({
        {7500, 7500, 14999},
        {15000, 20000, 24999},
        {25000, 30000, 34999},
        {35000, 42500, 49999},
        {50000, 62500, 74999},
        {75000, 87500, 99999},
        {100000, 125000, 149999},
        {150000, 175000, 175000},
    });
    return table;
}

const CBracketTable &HomeValueBrackets()
{
    static const CBracketTable table = MakeTable({
        {25000, 25000, 49999},
        {50000, 75000, 99999},
        {100000, 150000, 199999},
        {200000, 250000, 299999},
        {300000, 350000, 399999},
        {400000, 450000, 499999},
        {500000, 750000, 999999},
        {1000000, 1250000, 1250000},
    });
    return table;
}
