/*
 * Checks how CBaseLabelDisplay turns a kind, an AND/OR flag, a NOT flag, a list of names and an
 * optional custom caption into a caption, a short label and a list of lines. Build measures the
 * joined text against a caption area to decide between the joined text and the fixed "Click Here"
 * texts, and GetCaption and GetLines work only after Build has been given an area. Setters change
 * the stored fields but not the built texts, and Copy carries both across.
 */
#include "selection/BaseLabelDisplay.h"

#include "common/KelvoError.h"
#include "selection/CaptionArea.h"

#include <gtest/gtest.h>

namespace {

// Every character is 10 units wide, so a caption of n characters is 10 n wide.
CMeasuredCaptionArea Area(int clientWidth)
{
    // Width is 10 per character, so fitting can be checked exactly: "AKRON ; BOISE ; CANTON" is 22
    // characters, 220 units, and the cases show it fits a width of 221 but not one of 220.
    return CMeasuredCaptionArea([](const QString &t) { return int(t.size()) * 10; }, clientWidth);
}

// One Build scenario: the inputs given to the setters and Build, then the caption, short label and
// lines expected back; an empty lines list means the joined caption fitted or was kept.
struct BuildCase {
    const char *what;
    int kind;
    bool andFlag;
    bool notFlag;
    QStringList names;
    QString customCaption;
    int clientWidth;
    int keepFull;
    QString caption;
    QString shortLabel;
    QStringList lines;
};

// The texts that replace a caption too wide for the area; the names then move, one per entry, into
// the lines.
const QString kSeeCaption = QStringLiteral("Click Here for Your Respondent Bases");
const QString kSeeShort = QStringLiteral("See Last Page of Report for Respondent Bases");

} // namespace

TEST(BaseLabelDisplay, BuildsCaptionShortLabelAndLines)
{
    const QStringList cities = {"AKRON", "BOISE", "CANTON"};
    const QString joinedCities = "AKRON ; BOISE ; CANTON"; // 22 characters, 220 wide
    const QStringList zips = {"01234", "56789"};
    // NOT is written once, with a leading blank, before the whole list when the caption is joined,
    // but it is prefixed to each name when the names go into the lines. A custom caption becomes
    // both texts and heads the lines.
    const BuildCase cases[] = {
        {"general bases joined with AND", 0, true, false, {"MEN", "WOMEN"}, "", 10, 0,
         "MEN *AND* WOMEN", "MEN *AND* WOMEN", {}},
        {"general bases joined with OR", 0, false, false, {"MEN", "WOMEN"}, "", 10, 0,
         "MEN *OR* WOMEN", "MEN *OR* WOMEN", {}},
        {"NOT stands once before the whole list", 0, false, true, {"MEN", "WOMEN"}, "", 10, 0,
         " *NOT* MEN *OR* WOMEN", " *NOT* MEN *OR* WOMEN", {}},
        {"one general base with NOT keeps the leading blank", 0, true, true, {"MEN"}, "", 10, 0,
         " *NOT* MEN", " *NOT* MEN", {}},
        {"cities that fit", 9, false, false, cities, "", 221, 0, joinedCities, joinedCities, {}},
        {"cities exactly as wide as the window do not fit", 9, false, false, cities, "", 220, 0,
         kSeeCaption, kSeeShort, cities},
        {"keep-full flag keeps the joined caption", 9, false, false, cities, "", 10, 1,
         joinedCities, joinedCities, {}},
        {"negated zip codes", 8, false, true, zips, "", 10, 0, kSeeCaption, kSeeShort,
         {" *NOT* 01234", " *NOT* 56789"}},
        {"negated zip codes that fit", 8, false, true, zips, "", 1000, 0,
         "Zipcodes:  *NOT* 01234 ; 56789", "Zipcodes:  *NOT* 01234 ; 56789", {}},
        {"a saved set names the caption and heads the lines", 0, true, false, {"MEN", "WOMEN"},
         "MY SET", 10, 0, "MY SET", "MY SET", {"MY SET", "MEN", "WOMEN"}},
        {"a saved set of negated areas", 10, false, true, {"COOK"}, "AREAS", 1000, 1, "AREAS",
         "AREAS", {"AREAS", " *NOT* COOK"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CBaseLabelDisplay d;
        d.SetKind(c.kind);
        d.SetAnd(c.andFlag);
        d.SetNot(c.notFlag);
        d.SetNames(c.names);
        d.SetCustomCaption(c.customCaption);
        const CMeasuredCaptionArea area = Area(c.clientWidth);
        d.Build(&area, c.keepFull);
        EXPECT_EQ(d.GetCaption(), c.caption);
        EXPECT_EQ(d.GetShortLabel(), c.shortLabel);
        // Starting with a stale entry shows that GetLines replaces the list rather than appending
        // to it.
        QStringList lines = {"left over"};
        d.GetLines(lines);
        EXPECT_EQ(lines, c.lines);

        // Building again gives the same texts.
        d.Build(&area, c.keepFull);
        d.GetLines(lines);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(d.GetCaption(), c.caption);
    }
}

// Before Build gets a non-null area, GetCaption and GetLines throw CKelvoError, while
// GetShortLabel quietly returns an empty string.
TEST(BaseLabelDisplay, TextGettersRefuseUntilBuiltWithAnArea)
{
    CBaseLabelDisplay d;
    EXPECT_EQ(d.GetShortLabel(), QString());
    QStringList lines;
    EXPECT_THROW(d.GetCaption(), CKelvoError);
    EXPECT_THROW(d.GetLines(lines), CKelvoError);
    try {
        d.GetCaption();
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), "Base Label Display used without initialization");
    }

    d.SetNames({"MEN"});
    const CMeasuredCaptionArea area = Area(100);
    d.Build(&area, 0);
    EXPECT_EQ(d.GetCaption(), "MEN");

    // Building without an area makes it uninitialised again and keeps the texts.
    d.Build(nullptr, 0);
    EXPECT_THROW(d.GetCaption(), CKelvoError);
    EXPECT_EQ(d.GetShortLabel(), "MEN");
}

// Names and NOT are changed after Build, yet the caption and lines still reflect AKRON and BOISE.
// AppendLines reads the current names instead, and adds to the list it is given.
TEST(BaseLabelDisplay, SettersDoNotRebuildAndCopyKeepsEverything)
{
    CBaseLabelDisplay d;
    d.SetKind(9);
    d.SetNames({"AKRON", "BOISE"});
    const CMeasuredCaptionArea narrow = Area(10);
    d.Build(&narrow, 0);
    d.SetNames({"CANTON"});
    d.SetNot(true);
    EXPECT_EQ(d.GetCaption(), kSeeCaption);
    QStringList lines;
    d.GetLines(lines);
    EXPECT_EQ(lines, QStringList({"AKRON", "BOISE"}));

    QStringList appended = {"first"};
    // The NOT flag is set in both calls, but only the call passed true gives CANTON the NOT
    // prefix.
    d.AppendLines(appended, true);
    d.AppendLines(appended, false);
    EXPECT_EQ(appended, QStringList({"first", " *NOT* CANTON", "CANTON"}));

    CBaseLabelDisplay copy;
    // The copy reports the built texts of d along with its current fields; the base count of 1
    // follows the later single name CANTON.
    copy.Copy(d);
    EXPECT_EQ(copy.GetCaption(), kSeeCaption);
    EXPECT_EQ(copy.GetShortLabel(), kSeeShort);
    copy.GetLines(lines);
    EXPECT_EQ(lines, QStringList({"AKRON", "BOISE"}));
    EXPECT_TRUE(copy.IsNot());
    EXPECT_EQ(copy.GetKind(), 9);
    EXPECT_EQ(copy.GetBaseCount(), 1);
}

TEST(BaseLabelDisplay, CombinationMeansSeveralGeneralBases)
{
    // Only kind 0 with at least two names counts as a combination; one name, no names or kind 9
    // with two names does not.
    struct { int kind; QStringList names; bool combination; } cases[] = {
        {0, {"A", "B"}, true}, {0, {"A"}, false}, {9, {"A", "B"}, false}, {0, {}, false},
    };
    for (const auto &c : cases) {
        CBaseLabelDisplay d;
        d.SetKind(c.kind);
        d.SetNames(c.names);
        EXPECT_EQ(d.IsCombination(), c.combination) << c.kind << " " << c.names.size();
    }
}

// CFontCaptionArea measures with a real QFont, so only relative widths are checked: a width of
// 100000 holds two city names and a width of 5 does not.
TEST(BaseLabelDisplay, FontAreaMeasuresWithTheFont)
{
    // Wider text needs more room: a caption that fits a wide area does not fit a narrow one.
    QFont font;
    font.setPixelSize(12);
    const CFontCaptionArea wide(font, 100000);
    const CFontCaptionArea narrow(font, 5);
    EXPECT_GT(wide.TextWidth("AKRON ; BOISE"), wide.TextWidth("AKRON"));

    CBaseLabelDisplay d;
    d.SetKind(9);
    d.SetNames({"AKRON", "BOISE"});
    d.Build(&wide, 0);
    EXPECT_EQ(d.GetCaption(), "AKRON ; BOISE");
    d.Build(&narrow, 0);
    EXPECT_EQ(d.GetCaption(), kSeeCaption);
}
