/*
 * Stores charted items as label and report-cell pairs in a list whose accessors tolerate
 * out-of-range indexes, and filters a series down to its items with positive values.
 */
#include "chart/GraphSeries.h"

void CGraphSeriesItem::SetLabel(const QString &label)
{
    m_label = label.trimmed().toUpper();
}

void CGraphSeriesItem::SetValue(const CReportCell &cell)
{
    m_value = cell;
}

int CGraphSeriesArray::Add(const CGraphSeriesItem &item)
{
    m_items.append(item);
    return static_cast<int>(m_items.size()) - 1;
}

void CGraphSeriesArray::SetAtGrow(int index, const CGraphSeriesItem &item)
{
    if (index < 0)
        return;
    // Growing with resize fills the gap with default items, so SetAtGrow(3, x) on an empty array
    // leaves items 0 to 2 as new items.
    if (index >= m_items.size())
        m_items.resize(index + 1);
    m_items[index] = item;
}

CGraphSeriesItem CGraphSeriesArray::GetAt(int index) const
{
    return (index >= 0 && index < m_items.size()) ? m_items[index] : CGraphSeriesItem();
}

void CGraphSeriesArray::SetSize(int count)
{
    m_items.resize(std::max(count, 0));
}

void CGraphSeriesArray::CopyPositive(const CGraphSeriesArray &other)
{
    // Copying into itself would clear the source before reading it, so the items are copied first
    // and the call is repeated on the copy.
    if (&other == this) {
        CGraphSeriesArray copy = other;
        CopyPositive(copy);
        return;
    }
    m_items.clear();
    for (const CGraphSeriesItem &item : other.m_items) {
        if (item.GetValue().GetValue() > 0)
            m_items.append(item);
    }
}
