#pragma once

#include "report/ReportCell.h"

#include <QList>
#include <QString>

// One charted item: a label and the report cell that carries its value with its format and
// display text. A new item has an empty label and a fresh cell ("%3.0f", value 0).
class CGraphSeriesItem
{
public:
    CGraphSeriesItem() = default;
    virtual ~CGraphSeriesItem() = default;

    virtual QString GetLabel() const { return m_label; }
    virtual CReportCell GetValue() const { return m_value; }
    // Stores the text without leading and trailing white space, upper-cased.
    virtual void SetLabel(const QString &label);
    virtual void SetValue(const CReportCell &cell);

private:
    QString m_label;
    CReportCell m_value;
};

// The items a chart reads from a report page, in page order.
class CGraphSeriesArray
{
public:
    virtual ~CGraphSeriesArray() = default;

    int Add(const CGraphSeriesItem &item);
    // Stores a copy at the index, growing the array with new items when needed. A negative
    // index stores nothing.
    void SetAtGrow(int index, const CGraphSeriesItem &item);
    // A copy of the item; a new item for an index outside the array.
    CGraphSeriesItem GetAt(int index) const;
    // New places hold new items; a negative count empties the array.
    void SetSize(int count);
    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    void RemoveAll() { m_items.clear(); }

    // Empties this array, then appends a copy of every item of the other whose value is
    // above 0, in their order.
    virtual void CopyPositive(const CGraphSeriesArray &other);

private:
    QList<CGraphSeriesItem> m_items;
};
