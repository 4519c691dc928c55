#pragma once

#include "report/ReportCell.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

class IReportGridSource;

Q_DECLARE_METATYPE(CReportCell)

// The rows the report grid shows: a copy of the report's top row (when it is shown as a
// grid line) followed by the page's table rows, in the grid's current order. The model keeps
// copies of the cells taken at Fill, so a recompute that rebuilds the table never leaves it
// reading replaced rows; every Fill resets the model.
class CReportGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The cell of an index, as a CReportCell.
    static constexpr int CellRole = Qt::UserRole + 1;

    explicit CReportGridModel(QObject *parent = nullptr);

    // Takes the source's rows again (none without a source).
    void Fill(IReportGridSource *source);
    void Clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The cell of an item; a fresh cell outside the grid.
    CReportCell Cell(int item, int column) const;
    const CReportCellArray &Cells(int item) const { return m_items.at(item); }
    // The table row an item shows; -1 for the top row or outside the grid.
    int TableRow(int item) const;
    bool HasTopRow() const { return m_hasTopRow; }

    // Reorders the items whose cells in the column are sortable, stably, by "comes before";
    // the top row and items whose cells are not sortable keep their places.
    void SortItems(int column, const std::function<bool(const CReportCell &, const CReportCell &)> &before);

private:
    QList<CReportCellArray> m_items;
    QList<int> m_tableRows;
    QStringList m_labels;
    bool m_hasTopRow = false;
    int m_columns = 0;
};
