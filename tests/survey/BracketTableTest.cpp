/*
 * Checks that the fixed income and home-value tables have eight rows with open ends (Mid equals
 * Low in the first row and High in the last). Also checks that RemoveLast drops one row per call,
 * does nothing on an empty table, and that reads past the end give 0.
 */
#include "survey/BracketTable.h"

#include <gtest/gtest.h>

namespace {

TEST(BracketTable, FixedTablesHaveOpenEndBrackets)
{
    CBracketTable income;
    income.CopyFrom(IncomeBrackets());
    ASSERT_EQ(income.Count(), 8);
    EXPECT_EQ(income.Low(0), 7500);
    // The first row's Mid is its Low, not the midpoint of 7500 and 14999.
    EXPECT_EQ(income.Mid(0), 7500);
    EXPECT_EQ(income.High(0), 14999);
    EXPECT_EQ(income.Mid(3), 42500);
    EXPECT_EQ(income.Low(7), 150000);
    EXPECT_EQ(income.Mid(7), 175000);
    EXPECT_EQ(income.High(7), 175000);

    CBracketTable home;
    home.CopyFrom(HomeValueBrackets());
    ASSERT_EQ(home.Count(), 8);
    EXPECT_EQ(home.Mid(0), home.Low(0));
    EXPECT_EQ(home.Mid(6), 750000);
    EXPECT_EQ(home.Mid(7), home.High(7));
    EXPECT_EQ(home.High(7), 1250000);
}

TEST(BracketTable, RemoveLastDropsOneRowAndRunsTheHook)
{
    struct Counting : CBracketTable
    {
        int changes = 0;
        void OnChange() override { ++changes; }
    } table;
    table.AddRow(1, 2, 3);
    table.AddRow(4, 5, 6);
    table.RemoveLast();
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.High(0), 3);
    // Two hook calls after two AddRow calls and one RemoveLast.
    EXPECT_EQ(table.changes, 2);
    table.RemoveLast();
    table.RemoveLast(); // empty: nothing happens
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Low(5), 0); // out of range reads 0
}

} // namespace
