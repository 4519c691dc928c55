#include "report/GridTable.h"

#include "common/KelvoError.h"

#include <cmath>

void CGridTable::SetSize(int rows, int columns)
{
    RemoveAll();
    rows = std::max(rows, 0);
    m_columnCount = std::max(columns, 0);
    m_rowFlags.fill(0, rows);
    m_rows.reserve(rows);
    for (int i = 0; i < rows; ++i)
        m_rows.append(CReportCellArray(m_columnCount));
}

void CGridTable::InsertRow(int row)
{
    if (row < 0 || row > m_rows.size())
        row = static_cast<int>(m_rows.size());
    m_rows.insert(row, CReportCellArray(m_columnCount));
    m_rowFlags.insert(std::min<qsizetype>(row, m_rowFlags.size()), 0);
}

void CGridTable::SetRowSortable(int row, bool sortable)
{
    if (!HasRow(row))
        return;
    for (CReportCell &cell : m_rows[row])
        cell.SetSortable(sortable);
}

int CGridTable::AddLabelRow(int &counter, int column, const QString &text, bool keepSortable)
{
    const int row = counter;
    if (HasRow(row)) {
        CReportCellArray &cells = m_rows[row];
        for (int c = 0; c < cells.size(); ++c) {
            if (c == column)
                cells[c].SetValue(text, row, false);
            else
                cells[c].SetValue(QString(), 0.0, false);
        }
        if (!keepSortable)
            SetRowSortable(row, false);
    }
    return ++counter;
}

void CGridTable::SetSeparatorRow(int row, int kind)
{
    if (!HasRow(row))
        return;
    for (CReportCell &cell : m_rows[row]) {
        cell.SetValue(QStringLiteral(" "), 0.0, false);
        cell.SetStyleCode(BlankStyleCode);
        cell.SetSeparatorKind(kind);
    }
    SetRowSortable(row, false);
}

void CGridTable::SetBlankRow(int row)
{
    if (!HasRow(row))
        return;
    for (CReportCell &cell : m_rows[row]) {
        cell.SetValue(QStringLiteral(" "), 0.0, false);
        cell.SetStyleCode(BlankStyleCode);
        cell.SetExcluded(false);
    }
    SetRowSortable(row, false);
}

void CGridTable::SetRowExcluded(int row, bool excluded)
{
    if (!HasRow(row))
        return;
    for (CReportCell &cell : m_rows[row])
        cell.SetExcluded(excluded);
}

int CGridTable::ResolveSortColumn() const
{
    if (m_sortColumn == -1)
        return m_columnCount - 1;
    if (m_sortColumn == -2)
        return 1;
    return m_sortColumn;
}

int CGridTable::CompareRows(int a, int b) const
{
    const int column = ResolveSortColumn();
    if (!HasCell(a, column) || !HasCell(b, column))
        return 0;
    const double va = m_rows[a][column].GetValue();
    const double vb = m_rows[b][column].GetValue();
    if (va < vb)
        return 1;
    if (va > vb)
        return -1;
    return 0;
}

void CGridTable::SwapRows(int a, int b)
{
    if (HasRow(a) && HasRow(b))
        m_rows.swapItemsAt(a, b);
}

double CGridTable::GetColumnMax(int column) const
{
    if (!HasCell(0, column))
        return 0.0;
    double m = m_rows[0][column].GetValue();
    for (int row = 1; row < m_rows.size(); ++row) {
        const CReportCell &cell = m_rows[row][column];
        if (!cell.IsExcluded() && cell.GetValue() >= m)
            m = cell.GetValue();
    }
    const double ceiling = std::ceil(m);
    return ceiling < 0 ? 100.0 : ceiling;
}

bool CGridTable::HasCell(int row, int column) const
{
    return HasRow(row) && column >= 0 && column < m_rows[row].size();
}

CReportCell &CGridTable::Cell(int row, int column)
{
    if (!HasCell(row, column))
        throw CKelvoError(QStringLiteral("Report cell %1, %2 is outside the table").arg(row).arg(column));
    return m_rows[row][column];
}

const CReportCell &CGridTable::Cell(int row, int column) const
{
    if (!HasCell(row, column))
        throw CKelvoError(QStringLiteral("Report cell %1, %2 is outside the table").arg(row).arg(column));
    return m_rows[row][column];
}

const CReportCellArray &CGridTable::GetRow(int row) const
{
    if (!HasRow(row))
        throw CKelvoError(QStringLiteral("Report row %1 is outside the table").arg(row));
    return m_rows[row];
}

quint8 CGridTable::GetRowFlag(int row) const
{
    return (row >= 0 && row < m_rowFlags.size()) ? m_rowFlags[row] : 0;
}

void CGridTable::SetRowFlag(int row, quint8 flag)
{
    if (row >= 0 && row < m_rowFlags.size())
        m_rowFlags[row] = flag;
}
