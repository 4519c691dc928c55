/*
 * Holds the grid's items as copies of the source's cells: an optional top row, then the page's
 * table rows, each padded or cut to the column count, with each item's table row stored beside it.
 * Fill rebuilds everything inside a model reset. SortItems moves items in place, keeps the top row
 * and unsortable items where they are, and moves persistent indexes with them. Cell and TableRow
 * answer out-of-range requests with a fresh cell or -1.
 */
#include "report/ui/ReportGridModel.h"

#include "report/ui/ReportGridSource.h"

#include <algorithm>

CReportGridModel::CReportGridModel(QObject *parent) : QAbstractTableModel(parent)
{
}

// Without a source the model ends empty and has no columns, which Clear relies on. A page holds at
// most GetPageRowCount table rows: a page of 20 over a 35-row table gives 20 items, or 21 with the
// top row, which maps to table row -1.
void CReportGridModel::Fill(IReportGridSource *source)
{
    beginResetModel();
    m_items.clear();
    m_tableRows.clear();
    m_labels.clear();
    m_hasTopRow = false;
    m_columns = 0;
    if (source) {
        const CColumnArray &columns = source->Columns();
        m_columns = static_cast<int>(columns.size());
        for (const CColumnItem &column : columns)
            m_labels.append(column.GetLabel(true));
        const CCellRow &top = source->TopRow();
        if (top.IsShownAsLine()) {
            CReportCellArray row = top;
            // Padding or cutting each row to the column count keeps data's indexing inside the
            // row.
            row.resize(m_columns);
            m_items.append(row);
            m_tableRows.append(-1);
            m_hasTopRow = true;
        }
        const CGridTable &table = source->Cells();
        const int rows = std::min(source->GetPageRowCount(), table.GetRowCount());
        for (int i = 0; i < rows; ++i) {
            CReportCellArray row = table.GetRow(i);
            row.resize(m_columns);
            m_items.append(row);
            m_tableRows.append(i);
        }
    }
    endResetModel();
}

void CReportGridModel::Clear()
{
    Fill(nullptr);
}

int CReportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int CReportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CReportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size() || index.column() >= m_columns)
        return QVariant();
    const CReportCell &cell = m_items[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return cell.CellDisplayText();
    case CellRole:
        return QVariant::fromValue(cell);
    default:
        return QVariant();
    }
}

QVariant CReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_labels.size())
        return m_labels[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CReportGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

CReportCell CReportGridModel::Cell(int item, int column) const
{
    if (item < 0 || item >= m_items.size() || column < 0 || column >= m_columns)
        return CReportCell();
    return m_items[item][column];
}

int CReportGridModel::TableRow(int item) const
{
    return (item >= 0 && item < m_tableRows.size()) ? m_tableRows[item] : -1;
}

// When there is a top row, only items from index 1 on are candidates. The candidates' places stay
// fixed while their contents are stably sorted into them. Places [1, 2, 4] sorting to [4, 1, 2]
// give newPlace 4→1, 1→2, 2→4, and an unsortable item 3 stays put.
void CReportGridModel::SortItems(int column,
                                 const std::function<bool(const CReportCell &, const CReportCell &)> &before)
{
    if (column < 0 || column >= m_columns)
        return;
    QList<int> places;
    for (int i = m_hasTopRow ? 1 : 0; i < m_items.size(); ++i) {
        if (m_items[i][column].IsSortable())
            places.append(i);
    }
    QList<int> order = places;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before(m_items[a][column], m_items[b][column]); });
    // An unchanged order sends no layout signals.
    if (order == places)
        return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // newPlace[old item] = the item's place after the sort
    QList<int> newPlace(m_items.size());
    for (int i = 0; i < newPlace.size(); ++i)
        newPlace[i] = i;
    for (int k = 0; k < places.size(); ++k)
        newPlace[order[k]] = places[k];
    QList<CReportCellArray> items = m_items;
    QList<int> tableRows = m_tableRows;
    for (int old = 0; old < newPlace.size(); ++old) {
        items[newPlace[old]] = m_items[old];
        tableRows[newPlace[old]] = m_tableRows[old];
    }
    m_items = items;
    m_tableRows = tableRows;
    // Between the two layout signals, persistent indexes such as the selection's are moved to each
    // item's new row.
    const QModelIndexList before_ = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &index : before_)
        after.append(this->index(newPlace[index.row()], index.column()));
    changePersistentIndexList(before_, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
