/*
 * Estimates how many target persons a schedule of rows reaches together. Rows are grouped by
 * station, with a radio daypart row's name cut back to its station. Each group keeps its best row,
 * and groups are ranked with daypart kinds first, then by reach. The ranked groups are weighted by
 * position from fixed tables, and the weighted sum is averaged with the plain sum of the rows and
 * scaled. CombinedReach then bounds the result by the best row, the union audience of the
 * stations' codes and the rows' sum.
 */
#include "reports/planning/CombinedReach.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr double kDaypartWeights[] = {1.0,    0.8522, 0.7032, 0.6148, 0.4691, 0.4222, 0.3694, 0.3167, 0.2639,
                                      0.2111, 0.1847, 0.1583, 0.1319, 0.1056, 0.1056, 0.1056, 0.1056, 0.1056,
                                      0.1056, 0.1056, 0.1056, 0.1056, 0.1056, 0.1056, 0.1056, 0.1056, 0.1056};
// The jump from 0.1003 to 0.596 at position 14 is the table's own.
constexpr double kOtherWeights[] = {1.0,    0.9434, 0.9041, 0.8648, 0.8255, 0.7861, 0.6541, 0.522, 0.3686,
                                    0.2847, 0.2269, 0.169,  0.1347, 0.1003, 0.596,  0.354,  0.21,  0.125,
                                    0.074,  0.044,  0.026,  0.016,  0.009,  0.006,  0.003,  0.002, 0.001};
constexpr double kMultiDaypartWeights[] = {1.131, 1.8, 1.58, 5.102, 13.718, 1.005};

template <std::size_t N>
double TableWeight(const double (&table)[N], int p)
{
    // Positions outside the table reuse its ends: a negative position takes the first weight and
    // any position past the end takes the last, so MultiDaypartWeight(9) gives the sixth entry.
    return table[std::clamp(p, 0, static_cast<int>(N) - 1)];
}

// Four sevenths.
constexpr double kOverlapShare = 0.5714285714285714;

} // namespace

bool IsRadioDaypartKind(int kind)
{
    // Kinds 10 through 15, both included, are radio daypart rows.
    return kind >= 10 && kind <= 15;
}

double DaypartPositionWeight(int p)
{
    return TableWeight(kDaypartWeights, p);
}

double MultiDaypartWeight(int p)
{
    return TableWeight(kMultiDaypartWeights, p);
}

double OtherPositionWeight(int p)
{
    return TableWeight(kOtherWeights, p);
}

QString StationName(const QString &rowName, int kind, const QMap<int, QString> &daypartLabels)
{
    if (!IsRadioDaypartKind(kind))
        return rowName;
    for (const QString &label : daypartLabels) {
        const qsizetype at = rowName.indexOf(label);
        if (at < 0)
            continue;
        // Cuts off the label and the one character before it, so "ABCD Morning" with the label
        // "Morning" gives "ABCD". A label at the very start keeps the whole name, and the first
        // label found in map key order wins.
        return at > 0 ? rowName.left(at - 1) : rowName;
    }
    return rowName;
}

QList<CStationReach> BuildStationGroups(const QList<SReachRow> &rows, const QMap<int, QString> &daypartLabels,
                                        const std::function<int(const QString &station)> &findCode)
{
    // Keyed by station name, so that groups of equal rank keep the order of their names.
    QMap<QString, CStationReach> groups;
    for (const SReachRow &row : rows) {
        const double reach = row.reachPercent / 100.0;
        const QString station = StationName(row.name, row.kind, daypartLabels);
        const auto found = groups.find(station);
        const bool existed = found != groups.end();
        CStationReach &group = existed ? *found : groups[station];
        // A group keeps its highest-reach row, and on equal reach the earlier row stays. Replacing
        // the group resets several, which is why it is set again on the next line.
        if (!existed || group.reach < reach)
            group = {row.name, reach, row.kind, findCode(station), false};
        group.several = existed;
    }
    QList<CStationReach> ranked(groups.cbegin(), groups.cend());
    std::stable_sort(ranked.begin(), ranked.end(), [](const CStationReach &a, const CStationReach &b) {
        // Daypart groups come before all others. Within each kind, higher reach comes first, and
        // the stable sort keeps station-name order on ties.
        const bool aDaypart = IsRadioDaypartKind(a.kind);
        if (aDaypart != IsRadioDaypartKind(b.kind))
            return aDaypart;
        return a.reach > b.reach;
    });
    return ranked;
}

double WeightedGroupReach(const QList<CStationReach> &ranked, double targetPersons)
{
    double sum = 0.0;
    for (int p = 0; p < ranked.size(); ++p) {
        const CStationReach &group = ranked[p];
        double weight = OtherPositionWeight(p);
        // Daypart groups use their own position table, times the multi-daypart weight when more
        // than one row fell into the group; other groups use the other table.
        if (IsRadioDaypartKind(group.kind)) {
            weight = DaypartPositionWeight(p);
            if (group.several)
                weight *= MultiDaypartWeight(p);
        }
        // A single daypart group ranked first with reach 0.2 over 1,000 target persons adds 0.2 ×
        // 1.0 × 1,000 = 200.
        sum += group.reach * weight * targetPersons;
    }
    return sum;
}

SCombinedReach CombinedReach(const QList<SReachRow> &rows, const QMap<int, QString> &daypartLabels,
                             double targetPersons, const std::function<int(const QString &station)> &findCode,
                             const std::function<double(const QList<uint> &codes)> &unionPersons)
{
    const QList<CStationReach> ranked = BuildStationGroups(rows, daypartLabels, findCode);
    double rowSum = 0.0;
    for (const SReachRow &row : rows)
        rowSum += row.reachPercent / 100.0;
    // Two non-daypart groups at 30% and 20% over 1,000 persons weigh 300 + 188.68 = 488.68, and
    // the rows add up to 500, so the estimate is 988.68 × 4/7 ≈ 564.96.
    const double estimate = (WeightedGroupReach(ranked, targetPersons) + rowSum * targetPersons) * kOverlapShare;

    QList<uint> codes;
    for (const CStationReach &group : ranked) {
        // Groups whose station has a negative code are left out, and repeated codes are taken only
        // once.
        if (group.code >= 0 && !codes.contains(static_cast<uint>(group.code)))
            codes.append(static_cast<uint>(group.code));
    }
    // A person the schedule reaches is reached by some row, so the rows' persons added up bound
    // the estimate as the audience of the stations does; and everyone the best row reaches is
    // reached by the schedule.
    double bestRow = 0.0;
    for (const SReachRow &row : rows)
        bestRow = std::max(bestRow, row.reachPercent / 100.0);
    // With no codes the audience is 0, so the result falls back to the best row.
    const double audience = codes.isEmpty() ? 0.0 : unionPersons(codes);
    SCombinedReach result;
    // Continuing the example with a union audience of 450: the minimum of 564.96, 450 and 500 is
    // 450, which is above the best row's 300, so the result is 450 persons.
    result.persons = std::max(bestRow * targetPersons, std::min({estimate, audience, rowSum * targetPersons}));
    // Zero target persons give 0% instead of a division by zero; the example's 450 of 1,000 gives
    // 45%.
    result.percent = targetPersons != 0.0 ? result.persons / targetPersons * 100.0 : 0.0;
    return result;
}
