#pragma once

#include <QList>

// The sum of the values in index order; 0 for none.
double SumDoubles(const QList<double> &values);

// The median of a grouped distribution: one class per entry with its lower and upper bound
// and its count. Running counts are truncated to whole numbers at every step, and the class
// width is truncated too. 0 for no classes, or when no class passes the half-way count.
double GroupedMedian(const QList<double> &lower, const QList<double> &upper,
                     const QList<double> &counts);

// The median of weighted values: the value of the first (in value order) whose running weight
// passes half the total; when the total weight, truncated, is even, the mean of that value and
// the value whose running weight first passes half the total less one. 0 for no values or a
// total weight that nothing passes.
double WeightedMedian(const QList<double> &values, const QList<double> &weights);

// The value truncated toward zero to an int. Where no int holds it, a value past either end of
// the range gives that end, and one that is not a number gives 0.
int TruncateToInt(double value);

// The distance between two points, truncated to a whole number (at most the largest int).
int PointDistance(int x1, int y1, int x2, int y2);

// Whether two computed values are the same number to nine significant digits: values that
// differ only by the rounding of the arithmetic that made them (0.29 / 100 x 100 / 0.29 x 100
// gives 99.99999999999999, not 100) count as equal. Near zero the difference must stay below
// 1e-9.
bool SameComputed(double a, double b);

// The value truncated toward zero to a whole number. A value that misses a whole number only by
// the rounding of the arithmetic that made it (0.3 / 0.2 x 100 gives 149.99999999999997)
// counts as that whole number. Past the int range, and for a value that is not a number, as
// TruncateToInt.
int TruncateComputed(double value);

// The index of every report: part as a percentage of whole, made a whole number by
// TruncateComputed; 0 when whole is 0 (or either is not a number).
int WholeIndex(double part, double whole);

// Axis steps are round: 1, 2, 2.5 or 5 times a power of ten. Whether a step is one.
bool IsRoundStep(double step);

// The smallest round step that is at least x; 1 for a value that is not a positive number.
double RoundStepAbove(double x);

// value / divisor, or 0 when the divisor is 0.
inline double Quotient(double value, double divisor)
{
    return divisor == 0.0 ? 0.0 : value / divisor;
}

// part as a percentage of whole, or 0 when the whole is 0.
inline double Percent(double part, double whole)
{
    return Quotient(part, whole) * 100.0;
}
