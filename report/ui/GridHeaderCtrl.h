#pragma once

#include <QHeaderView>

class IReportGridSource;

// The heading row of the report grid: column labels (several lines where a label has line
// breaks) in the column's alignment, the sorted column on a darker face, and the report's
// bar scale written along the last line above bar columns wider than 50 pixels.
class CGridHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CGridHeaderCtrl(QWidget *parent = nullptr);

    void SetSource(IReportGridSource *source) { m_source = source; }
    // -1 marks no column.
    void SetSortedColumn(int column);
    int GetSortedColumn() const { return m_sortedColumn; }
    // One text line for each line of the tallest column label.
    int HeadingHeight() const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    IReportGridSource *m_source = nullptr;
    int m_sortedColumn = -1;
};
