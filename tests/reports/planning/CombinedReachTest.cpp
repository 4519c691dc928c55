#include "reports/planning/CombinedReach.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

const QMap<int, QString> kDayparts{{10, "M-S 5A-12M"}, {11, "5A-10A"}, {12, "10A-3P"},
                                   {13, "3P-7P"},      {14, "7P-12M"}, {15, "12M-5A"}};

// Station items by name; any other name has none.
const QHash<QString, int> kStations{{"WAAA-FM", 5}, {"DAILY NEWS", 9}, {"KZZZ", 12}, {"BIG PAPER", 14},
                                    {"ALPHA", 20}, {"ZED", 21}};

int FindStation(const QString &name)
{
    return kStations.value(name, -1);
}

} // namespace

TEST(CombinedReachTest, StationNames)
{
    struct SCase
    {
        const char *row;
        int kind;
        const char *station;
    };
    const SCase cases[] = {
        {"WAAA-FM 5A-10A", 11, "WAAA-FM"},
        {"WAAA-FM M-S 5A-12M", 10, "WAAA-FM"},   // code 10's label is looked for first
        {"WAAA-FM 5A-10A", 1, "WAAA-FM 5A-10A"}, // a station row keeps its name
        {"5A-10A SHOW", 11, "5A-10A SHOW"},      // a label at the start cuts nothing
        {"WAAA-FM MORNINGS", 11, "WAAA-FM MORNINGS"},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(StationName(c.row, c.kind, kDayparts), QString(c.station)) << c.row;
}

TEST(CombinedReachTest, PositionWeights)
{
    struct SCase
    {
        int p;
        double daypart, multi, other;
    };
    const SCase cases[] = {
        {-1, 1.0, 1.131, 1.0},      {0, 1.0, 1.131, 1.0},       {4, 0.4691, 13.718, 0.8255},
        {5, 0.4222, 1.005, 0.7861}, {13, 0.1056, 1.005, 0.1003}, {14, 0.1056, 1.005, 0.596},
        {26, 0.1056, 1.005, 0.001}, {27, 0.1056, 1.005, 0.001}, {500, 0.1056, 1.005, 0.001},
    };
    for (const SCase &c : cases) {
        EXPECT_DOUBLE_EQ(DaypartPositionWeight(c.p), c.daypart) << c.p;
        EXPECT_DOUBLE_EQ(MultiDaypartWeight(c.p), c.multi) << c.p;
        EXPECT_DOUBLE_EQ(OtherPositionWeight(c.p), c.other) << c.p;
    }
}

// T = 500,000. The two WAAA-FM dayparts make one group of the larger reach, 10 %, weighing
// 1.0 x 1.131 at the head; DAILY NEWS (30 %) follows at 0.9434. S1 = 0.1 x 1.131 x 500,000 +
// 0.3 x 0.9434 x 500,000 = 56,550 + 141,510 = 198,060; S2 = (0.08 + 0.1 + 0.3) x 500,000 =
// 240,000; E = 438,060 x 4/7 = 250,320, more than the 240,000 the rows reach together.
TEST(CombinedReachTest, DaypartsOfOneStationMakeOneGroup)
{
    const QList<SReachRow> rows{{"WAAA-FM 3P-7P", 13, 8.0}, {"WAAA-FM 5A-10A", 11, 10.0}, {"DAILY NEWS", 2, 30.0}};
    const QList<CStationReach> groups = BuildStationGroups(rows, kDayparts, FindStation);
    EXPECT_EQ(groups, QList<CStationReach>({{"WAAA-FM 5A-10A", 0.1, 11, 5, true}, {"DAILY NEWS", 0.3, 2, 9, false}}));
    EXPECT_NEAR(WeightedGroupReach(groups, 500000.0), 198060.0, 1e-6);

    QList<uint> unionCodes;
    for (const double u : {1e9, 200000.0}) {
        const SCombinedReach reach = CombinedReach(rows, kDayparts, 500000.0, FindStation, [&](const QList<uint> &c) {
            unionCodes = c;
            return u;
        });
        EXPECT_NEAR(reach.persons, std::min(u, 240000.0), 1e-6);
        EXPECT_NEAR(reach.percent, std::min(u, 240000.0) / 5000.0, 1e-9);
        EXPECT_EQ(unionCodes, QList<uint>({5, 9}));
    }
}

TEST(CombinedReachTest, RankingAndStationsWithoutItems)
{
    // A small daypart group ranks ahead of a large print group: T = 100,000, S1 = 0.01 x 1.0 x
    // T + 0.5 x 0.9434 x T = 1,000 + 47,170.
    const QList<SReachRow> small{{"BIG PAPER", 2, 50.0}, {"KZZZ 12M-5A", 15, 1.0}};
    const QList<CStationReach> ranked = BuildStationGroups(small, kDayparts, FindStation);
    ASSERT_EQ(ranked.size(), 2);
    EXPECT_EQ(ranked[0].name, "KZZZ 12M-5A");
    EXPECT_NEAR(WeightedGroupReach(ranked, 100000.0), 48170.0, 1e-6);

    // Groups of equal reach rank by station name, whatever the order of the rows.
    const QList<SReachRow> ties{{"ZED", 2, 10.0}, {"ALPHA", 2, 10.0}};
    const QList<CStationReach> tied = BuildStationGroups(ties, kDayparts, FindStation);
    ASSERT_EQ(tied.size(), 2);
    EXPECT_EQ(tied[0].name, "ALPHA");
    EXPECT_EQ(tied[1].name, "ZED");

    // A station without an item is left out of the union; with none left, the schedule reaches
    // whom its best row reaches.
    const QList<SReachRow> missing{{"GONE-FM", 1, 10.0}, {"DAILY NEWS", 2, 30.0}};
    QList<uint> asked;
    const SCombinedReach some = CombinedReach(missing, kDayparts, 100000.0, FindStation, [&](const QList<uint> &c) {
        asked = c;
        return 1e9;
    });
    EXPECT_EQ(asked, QList<uint>{9});
    EXPECT_GT(some.persons, 0.0);
    int unions = 0;
    const SCombinedReach none = CombinedReach({{"GONE-FM", 1, 10.0}}, kDayparts, 100000.0, FindStation,
                                              [&](const QList<uint> &) { return ++unions, 1e9; });
    EXPECT_EQ(unions, 0);
    EXPECT_NEAR(none.persons, 10000.0, 1e-9);
    EXPECT_NEAR(none.percent, 10.0, 1e-12);
}

// The persons reached lie between the best row's and the rows' added up, within the stations'
// audience U. T = 100,000. Two stations of 4.6 % and 1.9 %: S1 = (0.046 + 0.019 x 0.9434) x T =
// 6,392.46, S2 = 6,500, E = 12,892.46 x 4/7 = 7,367.12, above the 6,500 the rows reach together.
// Eight stations of 0.5 % ranked ahead of one of 30 % (dayparts first): S1 = 0.005 x T x (1 +
// 0.8522 + 0.7032 + 0.6148 + 0.4691 + 0.4222 + 0.3694 + 0.3167) + 0.3 x 0.3686 x T = 2,373.8
// + 11,058 = 13,431.8, S2 = 34,000, E = 47,431.8 x 4/7 = 27,103.9, below the best row's 30,000.
TEST(CombinedReachTest, BetweenTheBestRowAndTheRowsAddedUp)
{
    QList<SReachRow> dayparts;
    for (const char *station : {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8"})
        dayparts.append({QString(station) + " 5A-10A", 11, 0.5});
    dayparts.append({"BIG PAPER", 2, 30.0});
    const struct
    {
        const char *what;
        QList<SReachRow> rows;
        double audience; // U
        double persons;
    } cases[] = {
        {"two stations", {{"WAAA-FM", 1, 4.6}, {"KZZZ", 1, 1.9}}, 1e9, 6500.0},
        {"two stations within their audience", {{"WAAA-FM", 1, 4.6}, {"KZZZ", 1, 1.9}}, 6000.0, 6000.0},
        {"the best row ranked last", dayparts, 1e9, 30000.0},
    };
    for (const auto &c : cases) {
        const SCombinedReach reach = CombinedReach(c.rows, kDayparts, 100000.0, [](const QString &) { return 1; },
                                                   [&](const QList<uint> &) { return c.audience; });
        EXPECT_NEAR(reach.persons, c.persons, 1e-6) << c.what;
        EXPECT_NEAR(reach.percent, c.persons / 1000.0, 1e-9) << c.what;
    }
}
