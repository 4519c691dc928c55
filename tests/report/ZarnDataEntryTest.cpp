/*
 * Tests the checks and texts of the user media data entry. A table of cases feeds typed cost,
 * rating and ads texts with a request to KZarnData::Check, which returns either a refusal message
 * or an empty string with the values read. A further case hides the rating. The second test covers
 * how numbers are turned back into the texts the entry starts with.
 */
#include "report/ZarnDataEntry.h"

#include <gtest/gtest.h>

namespace {

const char kAllValues[] = "All values must be > 0";
const char kRatingRange[] = "Rating must be > 0 and <= 100";

// Without a minimum, the default -1 leaves the rating range at above 0 and at most 100, as the
// "rating 0" case shows.
CZarnDataRequest Request(bool showAds, double minimum = -1.0)
{
    CZarnDataRequest request;
    request.mediaName = QStringLiteral("WAAA");
    request.cost = 250;
    request.rating = 3;
    request.ads = 7;
    request.showAds = showAds;
    request.minimumRating = minimum;
    return request;
}

} // namespace

// The check of OK over the texts the user left, as a table: the message, or the values read.
TEST(ZarnDataEntry, TheChecksOfOk)
{
    struct Case
    {
        const char *what;
        CZarnDataRequest request;
        CZarnDataTexts texts;
        QString refusal;
        CZarnDataReply values;
    };
    // When ads are hidden, the request's 7 is returned whatever was typed. Shown ads are truncated
    // (2.9 gives 2), refused below 1, and held at the int maximum when typed as 1e12.
    const Case cases[] = {
        {"rating 100", Request(false), {"500", "100", "0"}, "", {500, 100, 7}},
        {"rating 100.1", Request(false), {"500", "100.1", "0"}, kRatingRange, {}},
        {"rating 0", Request(false), {"500", "0", "0"}, kRatingRange, {}},
        {"rating empty", Request(false), {"500", "", "0"}, kRatingRange, {}},
        {"at the lower limit", Request(false, 5), {"500", "5", "0"}, "", {500, 5, 7}},
        {"below the lower limit", Request(false, 5), {"500", "4.9", "0"}, "Rating must be >= 5.0 and <= 100", {}},
        {"above 100 with a lower limit", Request(false, 5), {"500", "101", "0"}, kRatingRange, {}},
        {"cost empty", Request(false), {"", "5", "0"}, kAllValues, {}},
        {"cost negative", Request(false), {"-5", "5", "0"}, kAllValues, {}},
        {"cost not finite", Request(false), {"1e999", "5", "0"}, kAllValues, {}},
        {"rating not finite", Request(false), {"500", "1e999", "0"}, kAllValues, {}},
        {"rating not a number", Request(false), {"500", "nan", "0"}, kAllValues, {}},
        {"hidden ads are not checked", Request(false), {"12.5", "2.5", "0"}, "", {12.5, 2.5, 7}},
        {"ads truncated", Request(true), {"500", "5", "2.9"}, "", {500, 5, 2}},
        {"ads below 1", Request(true), {"500", "5", "0.9"}, kAllValues, {}},
        {"ads beyond an int", Request(true), {"500", "5", "1e12"}, "", {500, 5, 2147483647}},
    };
    for (const Case &c : cases) {
        CZarnDataReply values;
        EXPECT_EQ(KZarnData::Check(c.request, c.texts, values), c.refusal) << c.what;
        // The values read are compared only for accepted cases.
        if (!c.refusal.isEmpty())
            continue;
        EXPECT_EQ(values.cost, c.values.cost) << c.what;
        EXPECT_EQ(values.rating, c.values.rating) << c.what;
        EXPECT_EQ(values.ads, c.values.ads) << c.what;
    }

    // A hidden rating is neither checked nor read: the medium keeps its own.
    CZarnDataRequest hidden = Request(true);
    // With showRating off, "junk" passes and the rating stays the request's 3.
    hidden.showRating = false;
    CZarnDataReply values;
    EXPECT_EQ(KZarnData::Check(hidden, {"500", "junk", "3"}, values), "");
    EXPECT_EQ(values.rating, 3.0);
}

TEST(ZarnDataEntry, TextsShown)
{
    EXPECT_EQ(KZarnData::NumberText(12.5), "12.5");
    // Whole numbers get a trailing point, and zero or negative numbers give empty text.
    // InitialTexts therefore shows cost 250 as "250." but ads, through IntText, as "7".
    EXPECT_EQ(KZarnData::NumberText(12), "12.");
    EXPECT_EQ(KZarnData::NumberText(0), "");
    EXPECT_EQ(KZarnData::NumberText(-3), "");
    EXPECT_EQ(KZarnData::IntText(7), "7");
    EXPECT_EQ(KZarnData::RatingLabel(), "User Media Rating");
    const CZarnDataTexts texts = KZarnData::InitialTexts(Request(true));
    EXPECT_EQ(texts.cost, "250.");
    EXPECT_EQ(texts.rating, "3.");
    EXPECT_EQ(texts.ads, "7");
}
