#include "chart/ReportGraph.h"

#include <gtest/gtest.h>

namespace {

struct Cell
{
    int left, top, width, height;
};

QList<Cell> Cells(const QList<QRect> &rects)
{
    QList<Cell> out;
    for (const QRect &r : rects)
        out.append({r.left(), r.top(), r.width(), r.height()});
    return out;
}

bool operator==(const Cell &a, const Cell &b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

void PrintTo(const Cell &c, std::ostream *os)
{
    *os << "(" << c.left << "," << c.top << " " << c.width << "x" << c.height << ")";
}

} // namespace

// One graph fills the area, two split it side by side, three to six take cells of a 3 x 2
// grid in row order; five leave the middle of the lower row empty.
TEST(GraphCellLayout, OneToSixGraphs)
{
    struct LayoutCase
    {
        int n;
        QList<Cell> cells;
        Cell empty;
    };
    // An area of 301 x 200 at (10, 20): thirds are 100 wide (integer division), halves 150.
    const QRect area(10, 20, 301, 200);
    const QList<LayoutCase> cases = {
        {1, {{10, 20, 301, 200}}, {0, 0, 0, 0}},
        {2, {{10, 20, 150, 200}, {160, 20, 150, 200}}, {0, 0, 0, 0}},
        {3, {{10, 20, 100, 100}, {110, 20, 100, 100}, {210, 20, 100, 100}}, {0, 0, 0, 0}},
        {4, {{10, 20, 100, 100}, {110, 20, 100, 100}, {210, 20, 100, 100}, {10, 120, 100, 100}}, {0, 0, 0, 0}},
        {5,
         {{10, 20, 100, 100}, {110, 20, 100, 100}, {210, 20, 100, 100}, {10, 120, 100, 100}, {210, 120, 100, 100}},
         {110, 120, 100, 100}},
        {6,
         {{10, 20, 100, 100}, {110, 20, 100, 100}, {210, 20, 100, 100}, {10, 120, 100, 100}, {110, 120, 100, 100},
          {210, 120, 100, 100}},
         {0, 0, 0, 0}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.n);
        QRect empty(1, 1, 5, 5);
        EXPECT_EQ(Cells(LayoutGraphCells(area, c.n, &empty)), c.cells);
        if (c.empty.width == 0) {
            EXPECT_TRUE(empty.isNull());
        } else {
            EXPECT_EQ(Cells({empty}), QList<Cell>{c.empty});
        }
    }
}
