/*
 * Statistics and rounding helpers built on two guarded truncations: Truncate and TruncateToInt
 * clamp in double before casting and map NaN to 0, so every conversion stays defined; the medians,
 * the distance and the index all go through them.
 */
#include "common/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Truncation toward zero, kept inside the range of a 64-bit integer.
long long Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    // 9e18 lies inside the long long range, so the clamped cast is always defined.
    constexpr double limit = 9.0e18;
    return static_cast<long long>(std::clamp(value, -limit, limit));
}

} // namespace

double SumDoubles(const QList<double> &values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum;
}

double GroupedMedian(const QList<double> &lower, const QList<double> &upper,
                     const QList<double> &counts)
{
    // Unequal lists are read only up to the shortest.
    const qsizetype n = std::min({lower.size(), upper.size(), counts.size()});
    if (n == 0)
        return 0.0;
    // Example: counts 3, 4, 5 sum to 12, half 6; running 3 then 7 puts the median in the second
    // class at lower + 3 / 4 x width.
    const long long half = Truncate(SumDoubles(counts)) / 2;
    long long running = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const long long next = Truncate(counts[k] + static_cast<double>(running));
        if (half < next) {
            const double width = static_cast<double>(Truncate(upper[k] - lower[k]));
            return lower[k] + static_cast<double>(half - running) / counts[k] * width;
        }
        running = next;
    }
    return 0.0;
}

double WeightedMedian(const QList<double> &values, const QList<double> &weights)
{
    const qsizetype n = std::min(values.size(), weights.size());
    if (n == 0)
        return 0.0;
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        pairs.emplace_back(values[i], weights[i]);
    // stable_sort keeps equal values in input order for the running weights.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    double running = 0.0;
    for (auto &p : pairs) {
        running += p.second;
        p.second = running;
    }
    const double total = running;

    auto firstAbove = [&pairs](double limit, double &value) {
        for (const auto &p : pairs) {
            if (p.second > limit) {
                value = p.first;
                return true;
            }
        }
        return false;
    };
    // Example: values 10, 20, 30, 40 with weight 1 each run to 1, 2, 3, 4, half 2; 30 passes it,
    // and the even total adds 20, which passes 1, for a median of 25.
    const double half = total * 0.5;
    double median = 0.0;
    if (!firstAbove(half, median))
        return 0.0;
    if (Truncate(total) % 2 == 0) {
        double lowerValue = 0.0;
        if (firstAbove(half - 1.0, lowerValue))
            median = (median + lowerValue) / 2.0;
    }
    return median;
}

int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, least, most));
}

int PointDistance(int x1, int y1, int x2, int y2)
{
    // In doubles: the squares of points far apart pass a 64-bit integer.
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return TruncateToInt(std::sqrt(dy * dy + dx * dx));
}

bool SameComputed(double a, double b)
{
    // The tolerance scales with the larger magnitude, with 1 as its floor.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

int TruncateComputed(double value)
{
    const double nearest = std::round(value);
    // 149.99999999999997 snaps to 150; 149.5 is not within tolerance and truncates to 149.
    return TruncateToInt(SameComputed(value, nearest) ? nearest : value);
}

bool IsRoundStep(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return false;
    // f lies in [1, 10): 250 gives power 100 and f 2.5.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double f = step / power;
    for (double round : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (std::fabs(f - round) < 1e-9 * round)
            return true;
    }
    return false;
}

double RoundStepAbove(double x)
{
    if (!(x > 0) || !std::isfinite(x))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / power;
    // The slack keeps a step a hair above a round value on that value; otherwise the next round
    // value is taken: 3 gives 5, 7 gives 10.
    const double round = f <= 1.0 + 1e-12 ? 1.0 : f <= 2.0 + 1e-12 ? 2.0 : f <= 2.5 + 1e-12 ? 2.5
                       : f <= 5.0 + 1e-12 ? 5.0 : 10.0;
    return round * power;
}

int WholeIndex(double part, double whole)
{
    return whole == 0.0 ? 0 : TruncateComputed(part / whole * 100.0);
}
