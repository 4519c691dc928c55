#pragma once

#include "report/ReportCell.h"

#include <QList>

// One byte per row or item.
using CFlagArray = QList<quint8>;
using CIntArray = QList<int>;
using CIndexArray = QList<int>;

// The cells of one report page: a row of column-count cells per grid row, with the column
// that row comparisons use and one flag byte per row.
class CGridTable
{
public:
    // Row flag: the row's value can be edited in place in the grid.
    static constexpr quint8 EditableRow = 1;
    // Style code of blank and separator rows.
    static constexpr int BlankStyleCode = 111;

    // Empties the table, then makes rows x columns fresh cells and clears every row flag.
    void SetSize(int rows, int columns);
    // Inserts a row of fresh cells before row (or at the end), its flag 0.
    void InsertRow(int row);
    void SetRowSortable(int row, bool sortable);
    // Writes a label row at row number counter: the text in the given column, with the row
    // number as its value, the other cells empty; the row is made not sortable unless
    // keepSortable. Returns the counter advanced by one (also stored back into it).
    int AddLabelRow(int &counter, int column, const QString &text, bool keepSortable = false);
    // Every cell " ", style code 111, the given separator kind; not sortable.
    void SetSeparatorRow(int row, int kind);
    // Every cell " ", style code 111, not excluded; not sortable; separator kinds stay.
    void SetBlankRow(int row);
    // Leaves the row's cells out of the column maximum (or takes them back in).
    void SetRowExcluded(int row, bool excluded);
    // 1 when row a's value in the sort column is smaller, 0 when equal, -1 when larger.
    int CompareRows(int a, int b) const;
    // Exchanges two rows; the row flags stay where they are.
    void SwapRows(int a, int b);
    // Orders rows first..last-1 by exchanging row i with every later row j for which
    // CompareRows(i, j) is 1, i ascending, j from i on: largest values first, and rows of equal
    // value in the order that exchange pass leaves them. The row flags stay where they are.
    void SortRowsDescending(int first, int last);
    // The largest value of the column over row 0 and every row whose cell is not excluded,
    // rounded up; 100 when that is negative; 0 for an empty table or a missing column.
    double GetColumnMax(int column) const;
    // Destroys every row; the row flags stay.
    void RemoveAll() { m_rows.clear(); }

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_columnCount; }
    // Raises an error for a cell outside the table.
    CReportCell &Cell(int row, int column);
    const CReportCell &Cell(int row, int column) const;
    const CReportCellArray &GetRow(int row) const;
    bool HasCell(int row, int column) const;

    // The compared column: -1 the last column, -2 column 1, else the column itself.
    int GetSortColumn() const { return m_sortColumn; }
    void SetSortColumn(int column) { m_sortColumn = column; }
    // The column index that the sort column stands for.
    int ResolveSortColumn() const;
    bool SortsAfterCompute() const { return m_sortAfterCompute; }
    void SetSortAfterCompute(bool sort) { m_sortAfterCompute = sort; }

    CFlagArray &RowFlags() { return m_rowFlags; }
    const CFlagArray &RowFlags() const { return m_rowFlags; }
    quint8 GetRowFlag(int row) const;
    void SetRowFlag(int row, quint8 flag);

private:
    bool HasRow(int row) const { return row >= 0 && row < m_rows.size(); }

    QList<CReportCellArray> m_rows;
    int m_sortColumn = -1;
    bool m_sortAfterCompute = true;
    CFlagArray m_rowFlags;
    int m_columnCount = 0;
};
