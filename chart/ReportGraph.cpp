/*
 * Turns a report page into the rows a graph charts, resets the window's per-graph records and
 * splits the graph area into one cell per graph. Refill rebuilds the row cache from the report:
 * the top row first when it is shown as a grid line, then the page rows. Every row is sized to the
 * report's column count. GetCell reads that cache and returns a fresh cell for any position
 * outside it.
 */
#include "chart/ReportGraph.h"

#include "report/ReportBase.h"

#include <algorithm>

CReportCell CReportPageRows::GetCell(int row, int column) const
{
    // A row or column outside the cache, negative ones included, gives a default cell rather than
    // failing.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return CReportCell();
    return m_rows[row][column];
}

void CReportPageRows::Refill()
{
    // Cleared first, so a second Refill replaces the rows instead of appending to them.
    m_rows.clear();
    const int columns = static_cast<int>(m_report.Columns().size());
    const CCellRow &top = m_report.Options().TopRow();
    if (top.IsShownAsLine()) {
        CReportCellArray row = top;
        // Each row is brought to the report's column count, so column indexes mean the same in
        // every row.
        row.resize(columns);
        m_rows.append(row);
    }
    const CGridTable &table = m_report.Cells();
    // Takes no more rows than the page shows, and no more than the table holds.
    const int rows = std::min(m_report.GetPageRowCount(), table.GetRowCount());
    for (int i = 0; i < rows; ++i) {
        CReportCellArray row = table.GetRow(i);
        row.resize(columns);
        m_rows.append(row);
    }
}

void CGraphElementArray::Reset(int n)
{
    m_records.clear();
    // A negative n gives no records.
    m_records.resize(std::max(n, 0));
}

QList<QRect> LayoutGraphCells(const QRect &area, int n, QRect *emptyCell)
{
    // Edges are kept as left, top, right, bottom: right and bottom are the next cell's
    // left and top.
    const int left = area.left(), top = area.top();
    const int right = area.left() + area.width(), bottom = area.top() + area.height();
    int columns = 3, rows = 2;
    if (n <= 1)
        columns = rows = 1;
    else if (n == 2)
        columns = 2, rows = 1;
    // Integer division: the remainder stays unused at the right and bottom. For a 301 by 200 area
    // and five graphs, cells are 100 by 100; index 4 is (100,100)-(199,199), the lower middle.
    const int width = (right - left) / columns;
    const int height = (bottom - top) / rows;
    QList<QRect> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            cells.append(QRect(QPoint(left + c * width, top + r * height),
                               QPoint(left + (c + 1) * width - 1, top + (r + 1) * height - 1)));
    }
    if (emptyCell)
        *emptyCell = QRect();
    if (n == 5) {
        if (emptyCell)
            *emptyCell = cells[4];
        cells.removeAt(4);
    } else if (n == 3 || n == 4) {
        // Three or four graphs keep the first n cells. Six or more keep all six, and zero or fewer
        // get the single whole-area cell.
        cells = cells.mid(0, n);
    }
    return cells;
}
