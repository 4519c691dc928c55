/*
 * Checks the KNum text and number helpers: Atoi and Atof read a leading number as the C library
 * does, Format fills a printf-style pattern, and Shortest writes a double so that it reads back
 * unchanged. Most checks run with a CommaLocale alive, and the expected results still use a point.
 */
#include "common/Numbers.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CommaLocale = KTest::CCommaLocale;

struct AtoiCase { const char *text; int expected; };

TEST(Numbers, AtoiFollowsTheCLibrary)
{
    // Leading blanks and a sign are taken and reading stops at the first non-digit, so "- 3" gives
    // 0. Values past the int range clamp to its ends, so "99999999999" gives 2147483647.
    const AtoiCase cases[] = {
        {"", 0}, {"abc", 0}, {"  42", 42}, {"\t-17xyz", -17}, {"+8", 8}, {"12.9", 12},
        {"- 3", 0}, {"007", 7}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KNum::Atoi(c.text), c.expected) << c.text;
    // A null pointer reads as 0, and the QString overload keeps the same rules.
    EXPECT_EQ(KNum::Atoi(static_cast<const char *>(nullptr)), 0);
    EXPECT_EQ(KNum::Atoi(QStringLiteral(" 5K")), 5);
}

struct AtofCase { const char *text; double expected; };

TEST(Numbers, AtofFollowsTheCLibraryInAnyLocale)
{
    // "3,5" gives 3.0: the comma ends the number. "1e" and "1e+" keep 1 because the exponent has
    // no digits, and "1e-400" underflows to 0.
    const AtofCase cases[] = {
        {"", 0.0}, {"x1", 0.0}, {" 0.29", 0.29}, {"-1.5e2abc", -150.0}, {"3,5", 3.0},
        {".5", 0.5}, {"5.", 5.0}, {"1e", 1.0}, {"1e+", 1.0}, {"+2.25", 2.25}, {"1e-400", 0.0},
    };
    CommaLocale comma;
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(KNum::Atof(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isinf(KNum::Atof("1e999")));
    EXPECT_TRUE(std::isinf(KNum::Atof("-inf")));
}

TEST(Numbers, FormatUsesAPointWhateverTheLocale)
{
    CommaLocale comma;
    EXPECT_EQ(KNum::Format("%3.1f%%", 12.25), QStringLiteral("12.2%"));
    EXPECT_EQ(KNum::Format("%5.0f", 1234.5), QStringLiteral(" 1234"));
    EXPECT_EQ(KNum::Format("%s=%d", "n", 3), QStringLiteral("n=3"));
    // A zero-padded width of 300 checks that long output comes back whole: 299 zeros and then the
    // 1.
    const QString longText = KNum::Format("%0300d", 1);
    EXPECT_EQ(longText.size(), 300);
    EXPECT_TRUE(longText.endsWith(QLatin1Char('1')));
}

TEST(Numbers, ShortestRoundTrips)
{
    EXPECT_EQ(KNum::Shortest(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(KNum::Shortest(29.0), QStringLiteral("29"));
    for (double v : {0.29 * 100, 1.0 / 3, 123456.789, -0.5})
        EXPECT_EQ(KNum::Atof(KNum::Shortest(v)), v);
}

} // namespace
