/*
 * Tests the period-code helpers, the listing of a market's period files, the bidirectional text
 * array and the trend point series. Touch creates empty files, so a listing can only go by their
 * names. ErrorOf turns a thrown CKelvoError into its text so a refusal can be compared as a
 * string. Points builds a total series whose labels run ABC103, ABC203 and so on, and leaves NaN
 * entries without a value so that interpolation and the star marks can be checked.
 */
#include "common/KelvoError.h"
#include "reports/tabulation/TrendPeriods.h"
#include "reports/tabulation/TrendSeries.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Touch(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        // Files are created empty because the listing cases depend only on the names. An ASSERT
        // inside a void helper ends only Touch, not the calling test.
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

QString ErrorOf(const std::function<void()> &f)
{
    // An empty result means f threw nothing, so an expected message then fails to match;
    // exceptions of other types pass through.
    try {
        f();
    } catch (const CKelvoError &e) {
        return e.text();
    }
    return QString();
}

} // namespace

TEST(TrendPeriods, PeriodCodesAndSortKeys)
{
    const struct
    {
        const char *code;
        bool valid;
    } codes[] = {{"103", true}, {"403", true}, {"503", false}, {"003", false}, {"x03", false},
                 {"2005", true}, {"1999", false}, {"20a5", false}, {"10", false}, {"10345", false}};
    // Per the table, three-character codes pass with a leading 1 or 4 (103, 403) but not 5, 0 or
    // x; four-character codes pass for 2005 but not for 1999 or 20a5; lengths 2 and 5 fail.
    for (const auto &c : codes)
        EXPECT_EQ(IsTrendPeriodCode(QString::fromLatin1(c.code)), c.valid) << c.code;

    // Year within the century, then the season; year codes of one decade share a key.
    EXPECT_EQ(TrendPeriodSortKey("ABC103"), "031");
    // ABC304 gives year 04 then season 3, so "043" sorts after ABC103's "031" even though its
    // season digit is higher.
    EXPECT_EQ(TrendPeriodSortKey("ABC304"), "043");
    EXPECT_EQ(TrendPeriodSortKey("ABC2005"), "002");
    EXPECT_EQ(TrendPeriodSortKey("ABC2007"), "002");
}

TEST(TrendPeriods, ListingFindsThePeriodsOfTheMarketOldestFirst)
{
    const struct
    {
        const char *title;
        QStringList files;
        QStringList expected;
    } cases[] = {
        // Key order; invalid codes, another market and other extensions are passed over; lower
        // and upper case names together.
        {"ABC304",
         {"abc103.kelvo", "ABC203.KELVO", "abc104.kelvo", "abc304.kelvo", "abcx03.kelvo", "abc503.kelvo",
          "abd103.kelvo", "abc103.arb"},
         {"ABC103", "ABC203", "ABC104", "ABC304"}},
        // Internet surveys: only codes of three with "IN"; a year survey only four-digit codes.
        {"ABC103IN", {"abc103.kelvo", "abc103in.kelvo", "abc203in.kelvo", "abc2005.kelvo"}, {"ABC103IN", "ABC203IN"}},
        {"ABC2005", {"abc103.kelvo", "abc2004.kelvo", "abc2005.kelvo", "abc2005i.kelvo"}, {"ABC2004", "ABC2005"}},
        {"ABC2005I", {"abc2005.kelvo", "abc2004i.kelvo", "abc2005i.kelvo"}, {"ABC2004I", "ABC2005I"}},
        // One decade's year periods share a key: name order.
        {"ABC2003", {"abc2003.kelvo", "abc2001.kelvo", "abc2002.kelvo"}, {"ABC2001", "ABC2002", "ABC2003"}},
        // Twelve periods: the ten latest.
        {"ABC105",
         {"abc102.kelvo", "abc202.kelvo", "abc302.kelvo", "abc402.kelvo", "abc103.kelvo", "abc203.kelvo",
          "abc303.kelvo", "abc403.kelvo", "abc104.kelvo", "abc204.kelvo", "abc304.kelvo", "abc105.kelvo"},
         {"ABC302", "ABC402", "ABC103", "ABC203", "ABC303", "ABC403", "ABC104", "ABC204", "ABC304", "ABC105"}},
        // The survey alone.
        {"ABC103", {"abc103.kelvo"}, {"ABC103"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // Each case gets its own directory so that files from one case never show up in another.
        QTemporaryDir dir;
        Touch(dir.path(), c.files);
        QStringList names;
        // The twelve-period case drops ABC102 and ABC202, the two oldest, keeping ten.
        ListTrendPeriods(QString::fromLatin1(c.title), dir.path(), names);
        EXPECT_EQ(names, c.expected);
    }
}

TEST(TrendPeriods, BiDirectionalArrayRaisesItsTexts)
{
    // Position and text map both ways: IndexOf gives the position of a text, At the text at a
    // position.
    const CBiDirectionalArray array({"ABC103", "ABC203"});
    EXPECT_EQ(array.IndexOf("ABC203"), 1);
    EXPECT_EQ(array.At(0), "ABC103");
    EXPECT_TRUE(array.Contains("ABC103"));
    EXPECT_FALSE(array.Contains("ABC303"));
    EXPECT_EQ(ErrorOf([&] { array.IndexOf("ABC303"); }), "Error, could not find value in Bi-Directional Array");
    EXPECT_EQ(ErrorOf([&] { array.At(2); }), "Index out of bounds in Bi-Directional Array");
    EXPECT_EQ(ErrorOf([&] { array.At(-1); }), "Index out of bounds in Bi-Directional Array");
    // Duplicates are refused when the array is built, and the message names the repeated text
    // after a CR-LF and a tab.
    EXPECT_EQ(ErrorOf([] { CBiDirectionalArray({"ABC103", "ABC103"}); }),
              "This already exists in the Bi-Directional Array:\r\n\tABC103");
}

namespace {

// A series of the total with the values given; NaN marks a missing point.
CTrendPointArray Points(const QList<double> &values)
{
    CTrendPointArray points;
    for (int i = 0; i < values.size(); ++i) {
        CTrendPoint point;
        // Index 0 becomes ABC103 and index 2 ABC303, which are the labels named in the warnings
        // below.
        point.SetLabel(QStringLiteral("ABC") + QString::number(i + 1) + QStringLiteral("03"));
        // A NaN entry leaves the point without a value, which is how the series learns that it is
        // missing.
        if (!std::isnan(values[i]))
            point.SetValue(values[i]);
        points.append(point);
    }
    return points;
}

// Missing entries are found with std::isnan, because a NaN never compares equal, not even to
// itself.
const double kMissing = std::nan("");

} // namespace

TEST(TrendSeries, MissingPointsAreInterpolatedByPosition)
{
    const struct
    {
        QList<double> values;
        QList<double> read;
        QString warning; // of the first missing point that cannot be interpolated
    } cases[] = {
        {{100, kMissing, kMissing, 400}, {100, 200, 300, 400}, {}},
        {{100, kMissing, 400, kMissing, 200}, {100, 250, 400, 300, 200}, {}},
        {{kMissing, 100, 200}, {0, 100, 200}, "WARNING: Could not find data in 'ABC103*' for interpolation"},
        {{100, 200, kMissing}, {100, 200, 0}, "WARNING: Could not find data in 'ABC303*' for interpolation"},
    };
    for (const auto &c : cases) {
        const CTrendPointArray points = Points(c.values);
        QString warning;
        // Interpolation goes by position: in 100, -, 400, -, 200 the point at 1 lies halfway from
        // 100 to 400 and reads 250, and the point at 3 lies halfway from 400 to 200 and reads 300.
        // A missing point at either end has no neighbour on one side, so it reads 0 and warns.
        for (int i = 0; i < points.size(); ++i) {
            QString w;
            EXPECT_DOUBLE_EQ(points.GetValue(i, &w), c.read[i]) << i;
            // Only the first non-empty warning is kept, the one that the case's expected text
            // names.
            if (warning.isEmpty())
                warning = w;
        }
        EXPECT_EQ(warning, c.warning);
        // Every case has at least one missing point, so each one needs the note.
        EXPECT_FALSE(points.InterpolationNote().isEmpty());
    }
    EXPECT_EQ(Points({1, 2}).InterpolationNote(), QString());
    EXPECT_EQ(Points({kMissing}).InterpolationNote(),
              "* = missing survey or selection whose value was interpolated and hence may not match the actual "
              "value of the survey data");

    QStringList labels{"stale"};
    // With true the stale entry is gone and the list comes back empty, while the count 2 is still
    // returned.
    EXPECT_EQ(Points({kMissing, kMissing}).GetLabels(labels, true), 2);
    EXPECT_TRUE(labels.isEmpty());
    Points({1, kMissing}).GetLabels(labels, false);
    // Without the flag the labels are filled, and the missing point's label gets a trailing star.
    EXPECT_EQ(labels, QStringList({"ABC103", "ABC203*"}));
}

TEST(TrendSeries, GenderSelectsTheArrayWhileLabelsComeFromTheTotal)
{
    CTrendSeries series;
    // Only point 0 has a label, so the label read after choosing gender 2 shows that labels always
    // come from the total.
    CTrendPoint points[3];
    points[0].SetLabel("ABC103");
    points[0].SetValue(10);
    points[1].SetValue(4);
    points[2].SetValue(6);
    series.AppendPoints(points);
    series.SetGender(2);
    // Gender 2 selects the third array, whose value is 6.
    EXPECT_DOUBLE_EQ(series.GetValue(0), 6.0);
    EXPECT_EQ(series.GetLabel(0), "ABC103");

    CTrendSeries copy;
    // Assign copies the chosen gender along with the points.
    copy.Assign(series);
    EXPECT_EQ(copy.GetGender(), 2);
    EXPECT_DOUBLE_EQ(copy.GetValue(0), 6.0);
}
