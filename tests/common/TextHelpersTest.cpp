#include "common/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHelpers, CaseHelpers)
{
    EXPECT_EQ(TitleCase(QStringLiteral("NEW YORK-NEWARK/NJ")), QStringLiteral("New York-Newark/Nj"));
    EXPECT_EQ(TitleCase(QStringLiteral("a.b,c:d;e  f")), QStringLiteral("A.B,C:D;E  F"));
    EXPECT_EQ(ChangeCaseByMarkers(QStringLiteral("men's\nsize"), QStringLiteral(" \n"),
                                  QStringLiteral("'")),
              QStringLiteral("MEN's\nSIZE"));
    EXPECT_EQ(ChangeCaseByMarkers(QStringLiteral("o'neil's x"), QStringLiteral(" \n"),
                                  QStringLiteral("'")),
              QStringLiteral("O'neil's X"));
    EXPECT_EQ(UpperTrim(QStringLiteral(" \tabc d\r\n")), QStringLiteral("ABC D"));
    // Latin-1 letters change case, and no character leaves Latin-1 or changes the length.
    EXPECT_EQ(UpperLatin1(QStringLiteral("caf\u00e9 stra\u00dfe \u00ff")),
              QStringLiteral("CAF\u00c9 STRA\u00dfE \u00ff"));
    EXPECT_EQ(LowerLatin1(QStringLiteral("\u00c9T\u00c9")), QStringLiteral("\u00e9t\u00e9"));
}

TEST(TextHelpers, JoinAndTextAfter)
{
    EXPECT_EQ(JoinStrings({}, QStringLiteral(" ; ")), QString());
    EXPECT_EQ(JoinStrings({QStringLiteral("a")}, QStringLiteral(" ; ")), QStringLiteral("a"));
    EXPECT_EQ(JoinStrings({"a", "", "c"}, QStringLiteral(",")), QStringLiteral("a,,c"));
    EXPECT_EQ(TextAfter(QStringLiteral("1/2"), QLatin1Char('/')), QStringLiteral("2"));
    EXPECT_EQ(TextAfter(QStringLiteral("1/2/3"), QLatin1Char('/')), QStringLiteral("2/3"));
    EXPECT_EQ(TextAfter(QStringLiteral("12/"), QLatin1Char('/')), QString());
    EXPECT_EQ(TextAfter(QStringLiteral("12"), QLatin1Char('/')), QString());
    EXPECT_EQ(IntToString(-42), QStringLiteral("-42"));
}

// Measured a character a unit: rows of as many words as fit, a text that fits left as it is
// (its double blank too), and a word too long for any row on a row of its own.
TEST(TextHelpers, BreakAtBlanks)
{
    const struct
    {
        const char *text;
        double width;
        QStringList rows;
        bool fits;
    } cases[] = {
        {"AB  CD EF", 9, {"AB  CD EF"}, true},
        {"AB  CD EF", 5, {"AB CD", "EF"}, true},
        {"AB CD EF", 4, {"AB", "CD", "EF"}, true},
        {"ABCDEFG HI JK", 5, {"ABCDEFG", "HI JK"}, false},
        {"", 0, {""}, true},
    };
    for (const auto &c : cases) {
        bool fits = !c.fits;
        auto characters = [](const QString &t) { return double(t.size()); };
        EXPECT_EQ(BreakAtBlanks(QLatin1String(c.text), c.width, characters, &fits), c.rows)
            << c.text << " " << c.width;
        EXPECT_EQ(fits, c.fits) << c.text << " " << c.width;
    }
}

TEST(TextHelpers, Patterns)
{
    struct Case { const char *text; const char *pattern; bool matches; bool starts; };
    const Case cases[] = {
        {"ABC2005", "ccc20dd", true, true},
        {"abc2005", "ccc20dd", true, true},
        {"ABC2005", "ccc20d", false, true},   // lengths differ
        {"AB12005", "ccc20dd", false, false}, // a digit where a letter belongs
        {"ABC", "ccc20dd", false, false},     // shorter than the pattern
        {"ccd", "ccd", true, true},           // a class letter matches itself
        {"xyIN", "ccin", true, true},         // other letters ignore case
        {"A\u00c9C", "ccc", false, false},    // letters are the C library's ASCII letters
        {"ABC105IN", "cccddd", false, true},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString pattern = QString::fromLatin1(c.pattern);
        EXPECT_EQ(MatchesPattern(text, pattern), c.matches) << c.text << " " << c.pattern;
        EXPECT_EQ(StartsWithPattern(text, pattern), c.starts) << c.text << " " << c.pattern;
    }
    EXPECT_FALSE(MatchesAnyPattern(QStringLiteral("ABC"), {}));
    EXPECT_TRUE(MatchesAnyPattern(QStringLiteral("ABC2005"), {"ccc", "ccc20dd"}));
    EXPECT_FALSE(MatchesAnyPattern(QStringLiteral("ABC2005"), {"ccc", "cccdd"}));
}

TEST(TextHelpers, PlainNames)
{
    struct Case { const char *text; bool plain; };
    const Case cases[] = {
        {"My List 2", true}, {"a.b", false}, {"a-b", false}, {"a_b", false},
        {"   ", false},       {"", false},    {" x ", true},   {"caf\u00e9", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsPlainName(QString::fromUtf8(c.text)), c.plain) << c.text;
}

} // namespace
