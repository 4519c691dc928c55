/*
 * Holds composition rows as parallel lists: the names, the item codes, and one value list per
 * column index. A row is built by calling AddName, AddId and AddValue for each column in turn;
 * GetRowCount counts names only. Reads past the end give an empty name, 0 or 0.0 through
 * QList::value, and a column index out of range is ignored on write and reads as 0.0.
 */
#include "reports/audience/CompositionTable.h"

namespace {

bool IsColumn(int column)
{
    return column >= 0 && column < CCompositionTable::ColumnCount;
}

} // namespace

QString CCompositionTable::GetRowName(int row) const
{
    return m_names.value(row);
}

uint CCompositionTable::GetRowId(int row) const
{
    return m_ids.value(row);
}

double CCompositionTable::GetValue(int column, int row) const
{
    return IsColumn(column) ? m_columns[column].value(row) : 0.0;
}

int CCompositionTable::GetRowCount() const
{
    return static_cast<int>(m_names.size());
}

void CCompositionTable::CopyFrom(const CCompositionTable &other)
{
    // The other table may be this one: copy first.
    const CCompositionTable source = other;
    Clear();
    for (int row = 0; row < source.GetRowCount(); ++row)
        AppendRow(source, row);
}

void CCompositionTable::AppendRow(const CCompositionTable &other, int row)
{
    // Code, name, then every column's value, so the copied row is complete in each list.
    AddId(other.GetRowId(row));
    AddName(other.GetRowName(row));
    for (int column = 0; column < ColumnCount; ++column)
        AddValue(column, other.GetValue(column, row));
}

void CCompositionTable::AddName(const QString &name)
{
    m_names.append(name);
}

void CCompositionTable::AddId(uint code)
{
    m_ids.append(code);
}

void CCompositionTable::AddValue(int column, double value)
{
    if (IsColumn(column))
        m_columns[column].append(value);
}

void CCompositionTable::SetValue(int column, int row, double value)
{
    // Only overwrites a row already present; writing past the end adds nothing.
    if (IsColumn(column) && row >= 0 && row < m_columns[column].size())
        m_columns[column][row] = value;
}

void CCompositionTable::Clear()
{
    m_names.clear();
    m_ids.clear();
    for (QList<double> &column : m_columns)
        column.clear();
}
