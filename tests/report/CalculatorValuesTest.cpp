// The ad budget calculator's figures: the lines that follow from the three percentages and how
// each line is shown.
#include "tests/report/CalculatorExample.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList Texts(const CCalculatorValues &values, bool decorated)
{
    QStringList texts;
    for (int row = 0; row < CCalculatorValues::kCount; ++row)
        texts.append(values.FormatRow(row, decorated));
    return texts;
}

} // namespace

TEST(CalculatorValuesTest, ThePercentagesGiveTheBudget)
{
    const CCalculatorValues values = KTest::CalculatorExample();
    EXPECT_DOUBLE_EQ(values.Get(2), 400.0);
    EXPECT_DOUBLE_EQ(values.Get(5), 1000.0);
    EXPECT_DOUBLE_EQ(values.Get(6), 400000.0);
    EXPECT_DOUBLE_EQ(values.Get(8), 40000.0);
    EXPECT_EQ(Texts(values, true), (QStringList{"$1,000", "40.0%", "$400", "50,000", "2.0%", "1,000", "$400,000",
                                               "10.0%", "$40,000"}));
    // Undecorated, the percentages are the bare numbers the user edits; the rest are unchanged.
    EXPECT_EQ(Texts(values, false), (QStringList{"$1,000", "40.0", "$400", "50,000", "2.0", "1,000", "$400,000",
                                                "10.0", "$40,000"}));
}

// Zero shows as a star between the line's prefix and suffix; rounding happens only in the text.
TEST(CalculatorValuesTest, ZeroIsAStarAndNumbersRoundOnlyWhenShown)
{
    CCalculatorValues values;
    EXPECT_EQ(Texts(values, true), (QStringList{"$*", "*%", "$*", "*", "*%", "*", "$*", "*%", "$*"}));
    EXPECT_EQ(values.FormatRow(1, false), "0.0");

    values.Set(0, 999.6);
    values.Set(1, 12.25);
    values.Recalculate();
    EXPECT_EQ(values.FormatRow(0, true), "$1,000");
    EXPECT_EQ(values.FormatRow(1, true), "12.2%");
    EXPECT_DOUBLE_EQ(values.Get(2), 122.451);
    EXPECT_EQ(values.FormatRow(2, true), "$122");
}
