/*
 * Checks AudienceMeasureLabel, which chooses a bracketed label from the media type and the
 * most-often flag. It returns an empty string when the title already holds that label or the type
 * has none. TitleNamesMeasure decides whether a title mentions a label's measure.
 */
#include "survey/AudienceMeasureLabel.h"

#include <gtest/gtest.h>

namespace {

struct LabelCase
{
    const char *title;
    int type;
    bool mostOften;
    const char *expected;
};

TEST(RatingLabel, LabelsByTypeChoiceAndTitle)
{
    // Only radio (type 1) depends on mostOften; types 5, 9 and -99 have no label.
    const LabelCase cases[] = {
        {"", 1, true, "[ RADIO = MOST OFTEN ]"},
        {"", 1, false, "[ RADIO = 7-DAY CUME ]"},
        {"TOP STATIONS [RADIO = MOST OFTEN]", 1, true, ""},
        {"TOP STATIONS [radio]", 1, true, "[ RADIO = MOST OFTEN ]"}, // case-sensitive search
        {"", 0, false, "[ OUTDOOR = 200 MILES+ ]"},
        {"", 0, true, "[ OUTDOOR = 200 MILES+ ]"},
        {"", 2, true, "[ DAILY NEWSPAPER = READ YESTERDAY ][ OTHER PRINT MEDIA = LAST EDITION ]"},
        {"", -7, false, "[ WEB = PAST 30 DAYS ]"},
        {"", -8, true, "[ TV DAYPART = VIEWED YESTERDAY ]"},
        {"", 5, false, ""},
        {"", -99, true, ""},
        {"", 9, false, ""},
    };
    for (const LabelCase &c : cases) {
        EXPECT_EQ(AudienceMeasureLabel(QString::fromLatin1(c.title), c.type, c.mostOften),
                  QString::fromLatin1(c.expected))
            << c.title << " / " << c.type << " / " << c.mostOften;
    }
}

TEST(RatingLabel, TitleNamesMeasureUsesTheUpperCasedFirstPart)
{
    // The search text is the label's part before '=', upper-cased with its bracket kept, so a
    // title without "[" before CABLE does not match.
    EXPECT_TRUE(TitleNamesMeasure(QStringLiteral("[ cable = x ]"), QStringLiteral("MY [CABLE REPORT")));
    EXPECT_FALSE(TitleNamesMeasure(QStringLiteral("[ CABLE = x ]"), QStringLiteral("MY CABLE REPORT")));
    // A label with no measure word before '=' never matches.
    EXPECT_FALSE(TitleNamesMeasure(QStringLiteral("==="), QStringLiteral("anything")));
}

} // namespace
