#include "common/ProportionalSize.h"
#include "common/LinearScale.h"
#include "common/NumericHelpers.h"
#include "common/Range.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Range, OpenAndClosedEnds)
{
    const CRange open;
    EXPECT_EQ(open.GetStart(), 0);
    EXPECT_EQ(open.GetEnd(), -1);
    EXPECT_FALSE(open.Contains(0));
    EXPECT_FALSE(open.IsAboveEnd(1000));
    EXPECT_FALSE(open.IsBelowStart(0));

    CRange r(2, 5);
    struct Case { int value; bool contains; bool above; bool below; };
    const Case cases[] = {
        {1, false, false, true}, {2, true, false, false}, {5, true, false, false},
        {6, false, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(r.Contains(c.value), c.contains) << c.value;
        EXPECT_EQ(r.IsAboveEnd(c.value), c.above) << c.value;
        EXPECT_EQ(r.IsBelowStart(c.value), c.below) << c.value;
    }
    r.SetStart(-1);
    EXPECT_FALSE(r.IsBelowStart(-100));
    r.SetEnd(-1);
    EXPECT_FALSE(r.IsAboveEnd(100));
}

TEST(NumericHelpers, GroupedMedian)
{
    struct Case { QList<double> lower, upper, counts; double expected; };
    const Case cases[] = {
        // half 20; running counts 10, 30: 25 + (20 - 10) / 20 * 10
        {{18, 25, 35}, {25, 35, 45}, {10, 20, 10}, 30.0},
        // total 5.2 gives half 2; running counts 2 then trunc(2.6 + 2) = 4: 10 + 0 / 2.6 * 10
        {{0, 10}, {10, 20}, {2.6, 2.6}, 10.0},
        // class width truncated: 7.5 wide counts as 7; half 2: 0 + 2 / 4 * 7
        {{0}, {7.5}, {4}, 3.5},
        {{}, {}, {}, 0.0},
        {{0, 10}, {10, 20}, {0, 0}, 0.0}, // no class passes half
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(GroupedMedian(c.lower, c.upper, c.counts), c.expected);
    EXPECT_DOUBLE_EQ(SumDoubles({}), 0.0);
    EXPECT_DOUBLE_EQ(SumDoubles({1.5, 2.25}), 3.75);
}

TEST(NumericHelpers, WeightedMedian)
{
    struct Case { QList<double> values, weights; double expected; };
    const Case cases[] = {
        {{3, 1, 2}, {1, 1, 1}, 2.0},        // odd total: running sums 1, 2, 3 pass 1.5 at 2
        {{1, 2}, {1, 1}, 1.5},              // even total: mean of 2 and 1
        // sorted 1, 3, 5, 9 with running sums 3, 4, 5, 6; total 6 (even), half 3: above 3
        // is value 3, above 2 is value 1; mean 2
        {{5, 1, 9, 3}, {1, 3, 1, 1}, 2.0},
        {{4}, {0.4}, 4.0},                  // total truncates to 0 (even): both lookups find 4
        {{}, {}, 0.0},
        {{1, 2}, {0, 0}, 0.0},              // nothing passes the half-way point
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(WeightedMedian(c.values, c.weights), c.expected);
}

// Indexes are whole numbers by truncation; arithmetic that falls a rounding short of a whole
// number (90 / 300 over 200 / 1000, times 100, is 149.99999999999997 in doubles) still gives it.
TEST(NumericHelpers, TruncateComputed)
{
    const struct
    {
        double value;
        int whole;
    } cases[] = {
        {(90.0 / 300.0) / (200.0 / 1000.0) * 100.0, 150},
        {218.75, 218},
        {149.9999, 149},
        {-2.5, -2},
        {0.0, 0},
        // No int holds these: the nearest end of the range, 0 for no number.
        {2147483647.6, 2147483647}, // counts as 2147483648, one past an int
        {2147483648.0, 2147483647},
        {-2147483649.5, -2147483647 - 1},
        {1e300, 2147483647},
        {-HUGE_VAL, -2147483647 - 1},
        {std::nan(""), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TruncateComputed(c.value), c.whole) << c.value;
}

// Any double becomes an int: truncated toward zero where one holds it, else the nearest end of
// the range, and 0 for a value that is not a number.
TEST(NumericHelpers, TruncateToInt)
{
    const struct
    {
        double value;
        int whole;
    } cases[] = {
        {149.99999999999997, 149}, {-2.9, -2}, {2147483647.0, 2147483647}, {2147483647.9, 2147483647},
        {-2147483648.9, -2147483647 - 1}, {HUGE_VAL, 2147483647}, {-1e19, -2147483647 - 1},
        {std::nan(""), 0}, {-std::nan(""), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TruncateToInt(c.value), c.whole) << c.value;
}

// Every report's index: the quotient times 100, truncated, a whole quotient kept whole; 0 for
// a zero whole. Values equal but for rounding count as the same number.
TEST(NumericHelpers, WholeIndexAndSameComputed)
{
    const struct
    {
        double part, whole;
        int index;
    } cases[] = {
        {57.5, 50.0, 115},  // 114.99999999999999 in doubles
        {30.0, 20.0, 150},
        {12.34, 10.0, 123}, // truncated, not rounded
        {9.99, 10.0, 99},
        {5.0, 0.0, 0},
        {0.0, 40.0, 0},
        {HUGE_VAL, HUGE_VAL, 0}, // no number
        {std::nan(""), 50.0, 0},
        {1e300, 1e-300, 2147483647},
        {-1e300, 1e-300, -2147483647 - 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WholeIndex(c.part, c.whole), c.index) << c.part << " / " << c.whole;

    EXPECT_TRUE(SameComputed((29.0 / 100.0 * 100.0) / 29.0 * 100.0, 100.0));
    EXPECT_TRUE(SameComputed(0.0, 1e-12));
    EXPECT_FALSE(SameComputed(100.0, 100.000001));
    EXPECT_FALSE(SameComputed(22.5, 77.5));
}

TEST(NumericHelpers, PointDistanceAndScale)
{
    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(PointDistance(0, 0, 1, 1), 1);
    EXPECT_EQ(PointDistance(-3, 10, 0, 6), 5);
    EXPECT_EQ(PointDistance(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647), 2147483647);
    EXPECT_EQ(PointDistance(-2147483647 - 1, 0, 0, 0), 2147483647); // 2147483648 is one past an int

    CLinearScale scale;
    EXPECT_DOUBLE_EQ(scale.ScaleX(2), -2.0);
    scale.SetFactors(25.4 / 96, 0.5);
    EXPECT_DOUBLE_EQ(scale.ScaleX(96), 25.4);
    EXPECT_DOUBLE_EQ(scale.ScaleY(3), 1.5);
}

TEST(NumericHelpers, AspectSizeFitsIntoABox)
{
    struct Case { int w, h, boxW, boxH, fitW, fitH; };
    const Case cases[] = {
        {200, 100, 100, 100, 100, 50},
        {200, 100, 400, 100, 200, 100},
        {100, 300, 90, 90, 30, 90},
        {100, 100, 50, 80, 50, 50},
        {0, 100, 50, 50, 0, 100}, // no area: stays
    };
    for (const Case &c : cases) {
        CAspectSize size(c.w, c.h);
        size.FitInto(c.boxW, c.boxH);
        EXPECT_EQ(size.GetWidth(), c.fitW) << c.w << "x" << c.h;
        EXPECT_EQ(size.GetHeight(), c.fitH) << c.w << "x" << c.h;
    }
    QList<QSize> both;
    CAspectSize(100, 100).Candidates(50, 50, both);
    EXPECT_EQ(both, QList<QSize>({QSize(50, 50), QSize(50, 50)}));
    EXPECT_EQ(CAspectSize::LargestCandidate({QSize(2, 3), QSize(3, 2), QSize(1, 1)}), QSize(2, 3));
}

} // namespace
