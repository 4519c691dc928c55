// The net reach listing of media groups: member, combo and total rows with persons and ratings
// over the target audience, and the combo definitions at the end.
#include "tests/reports/planning/NetReachFixture.h"

#include <gtest/gtest.h>

using namespace KTestNetReach;

namespace {

// A listing of the groups over the fixture's target, with the combo C at store position 0.
struct ListingFixture
{
    ListingFixture() { combos.Add(QStringLiteral("C"), s.ComboMembers()); }

    QList<Row> Build(const QList<QPair<QStringList, QList<uint>>> &groups, bool mostOften = false,
                     const CRespondentSet *target = nullptr)
    {
        CMediaGroupSet set;
        for (const auto &group : groups)
            set.AddGroup(s.Media(group.first), group.second);
        CNetReachListing listing;
        listing.SetGroups(set);
        CNetReachContext context(s.survey.get(), target ? *target : s.targetSet, mostOften, &combos);
        listing.Build(context);
        return Rows(context.rows);
    }

    NetReachSurvey s;
    CComboStore combos;
};

} // namespace

// Groups {A, B, C} and {D, C} over the 750-person target. Group 1 reaches r0 to r3 (550);
// group 2 r0, r2, r3 and r4 (650). Every rating is over the whole target: 550 / 750 = 73.3
// (a target counted in whole hundreds would give 550 / 7 = 78.6). C is defined once.
TEST(NetReachListing, TwoGroupsSharingACombo)
{
    ListingFixture f;
    EXPECT_EQ(f.Build({{{"A", "B"}, {0}}, {{"D"}, {0}}}),
              (QList<Row>{Data("  A", 200, 26.7), Data("  B", 250, 33.3), Data("   C", 350, 46.7),
                          Data("TOTAL COMBINED NET REACH 1", 550, 73.3), Blank, Data("  D", 300, 40.0),
                          Data("   C", 350, 46.7), Data("TOTAL COMBINED NET REACH 2", 650, 86.7), Blank,
                          Text("C ="), Text("   X"), Text("   Y"), Blank}));
}

// On a most-often page every count, combo members included, uses the most-often lines: A r0
// (100), B r2 (150), C r2 and r3 (350); group 1 r0, r2, r3 (450); D r4 (200); group 2 r2, r3,
// r4 (550).
TEST(NetReachListing, MostOftenPageCountsMostOftenLines)
{
    ListingFixture f;
    EXPECT_EQ(f.Build({{{"A", "B"}, {0}}, {{"D"}, {0}}}, true),
              (QList<Row>{Data("  A", 100, 13.3), Data("  B", 150, 20.0), Data("   C", 350, 46.7),
                          Data("TOTAL COMBINED NET REACH 1", 450, 60.0), Blank, Data("  D", 200, 26.7),
                          Data("   C", 350, 46.7), Data("TOTAL COMBINED NET REACH 2", 550, 73.3), Blank,
                          Text("C ="), Text("   X"), Text("   Y"), Blank}));
}

// A group of one medium, a group of one combo, and a combo position the store does not hold
// (the user's combos changed while a report kept the position): it is skipped, and the total
// counts what is left.
TEST(NetReachListing, SmallGroupsAndMissingCombos)
{
    struct Case
    {
        const char *what;
        QStringList media;
        QList<uint> combos;
        QList<Row> rows;
    };
    const Case cases[] = {
        {"one medium", {"A"}, {}, {Data("  A", 200, 26.7), Data("TOTAL COMBINED NET REACH 1", 200, 26.7), Blank}},
        {"one combo",
         {},
         {0},
         {Data("   C", 350, 46.7), Data("TOTAL COMBINED NET REACH 1", 350, 46.7), Blank, Text("C ="), Text("   X"),
          Text("   Y"), Blank}},
        {"a position past the store", {"A"}, {5}, {Data("  A", 200, 26.7), Data("TOTAL COMBINED NET REACH 1", 200, 26.7), Blank}},
    };
    for (const Case &c : cases) {
        ListingFixture f;
        EXPECT_EQ(f.Build({{c.media, c.combos}}), c.rows) << c.what;
    }
}

// A target audience of no persons rates every row 0 rather than dividing by zero.
TEST(NetReachListing, EmptyTargetRatesNothing)
{
    ListingFixture f;
    CRespondentSet nobody;
    f.s.survey->SelectOne(f.s.nobody, false, f.s.adults, nobody);
    EXPECT_EQ(f.Build({{{"A"}, {0}}}, false, &nobody),
              (QList<Row>{Data("  A", 0, 0.0), Data("   C", 0, 0.0), Data("TOTAL COMBINED NET REACH 1", 0, 0.0),
                          Blank, Text("C ="), Text("   X"), Text("   Y"), Blank}));
}
