#include "report/GridTable.h"

#include "common/KelvoError.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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

void CGridTable::SortRowsDescending(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(m_rows.size()));
    if (last - first < 2)
        return;
    // The exchanges run over each row's sort value alone (a row without the sort column compares
    // equal to every row), and the rows move once at the end: a large table sorts in a few
    // milliseconds where moving cell arrays on every exchange took a good part of a page.
    const int column = ResolveSortColumn();
    // A row without the sort column gets a NaN value: "smaller than" is false against a NaN
    // either way round, just as such a row compares equal to every row.
    const size_t n = static_cast<size_t>(last - first);
    std::vector<double> values(n);
    std::vector<int> rows(n);
    for (size_t k = 0; k < n; ++k) {
        const int row = first + static_cast<int>(k);
        values[k] = HasCell(row, column) ? m_rows[row][column].GetValue() : std::numeric_limits<double>::quiet_NaN();
        rows[k] = row;
    }
    // Row i is exchanged with each later row of a larger value: the larger value is carried on
    // and the smaller one left in its place. Later passes exchange on most rows, so the pass is
    // written without branches.
    double *const v = values.data();
    int *const r = rows.data();
    for (size_t i = 0; i < n; ++i) {
        double current = v[i];
        int currentRow = r[i];
        for (size_t j = i + 1; j < n; ++j) {
            const double value = v[j];
            const int row = r[j];
            const bool larger = current < value;
            v[j] = larger ? current : value;
            r[j] = larger ? currentRow : row;
            current = larger ? value : current;
            currentRow = larger ? row : currentRow;
        }
        v[i] = current;
        r[i] = currentRow;
    }
    QList<CReportCellArray> sorted;
    sorted.reserve(static_cast<qsizetype>(n));
    for (int row : rows)
        sorted.append(std::move(m_rows[row]));
    for (size_t k = 0; k < n; ++k)
        m_rows[first + static_cast<int>(k)] = std::move(sorted[static_cast<qsizetype>(k)]);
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
