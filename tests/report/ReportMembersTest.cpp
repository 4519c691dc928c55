/*
 * Unit tests for small report helpers: the option store of flags, indexed texts and indexed
 * values, graph commands taken from the graph menu table, a two-view switch that swaps a word in
 * titles, a page list with per-page flag bits, the gender choice, and a numeric scale that clamps
 * a maximum and builds round tick steps with formatted labels. Each test builds its objects fresh,
 * so no state passes between tests.
 */
#include "common/KelvoError.h"
#include "report/GenderSelection.h"
#include "report/NamedDoubleVector.h"
#include "report/PageList.h"
#include "report/ReportOptions.h"
#include "tests/report/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportOptions, FlagsTextsAndValues)
{
    CReportOptions options;
    options.SetFlags(CReportOptions::SortableColumns | CReportOptions::GraphsAllowed);
    EXPECT_TRUE(options.HasFlag(0x40));
    EXPECT_TRUE(options.HasFlag(0x4 | 0x100)); // any of the bits
    EXPECT_FALSE(options.HasFlag(0x4));
    // Only some text slots are kept: slot 10 stores its text, while slot 11 drops it and later
    // reads back as an empty string.
    options.SetText(10, "Include Non-Radio");
    options.SetText(11, "ignored");
    EXPECT_EQ(options.GetText(10), "Include Non-Radio");
    EXPECT_EQ(options.GetText(11), "");
    // Values follow the same rule: slot 5 keeps 3, while slots 6 and -1 drop theirs, and a slot
    // never set reads back as 0.
    options.SetValue(5, 3);
    options.SetValue(6, 9);
    options.SetValue(-1, 9);
    EXPECT_EQ(options.GetValue(5), 3);
    EXPECT_EQ(options.GetValue(6), 0);
    EXPECT_EQ(options.GetValue(0), 0);
    EXPECT_EQ(options.GraphMenu().Add("Toggle 2D/3D", 32842, 1), 0);
}

// Graph commands take their labels and graph-only flags from the program's graph menu table;
// a command it lacks is passed over.
TEST(ReportOptions, GraphCommandsFromTheGraphMenuTable)
{
    CTextIdArray menu;
    // The table has no entry for 40001, so that command is skipped and the two known ones come
    // back in order, each with its table label, id and graph-only flag.
    menu.AddGraphCommands({KConst::CmdHorizontalBar, 40001, KConst::CmdToggle3D});
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].text, "&Horizontal Bar");
    EXPECT_EQ(menu[0].id, 32773);
    EXPECT_EQ(menu[0].flag, 0);
    EXPECT_EQ(menu[1].text, "Toggle 2D/3D");
    EXPECT_EQ(menu[1].flag, 1);
}

TEST(ViewSwitch, ToggleAndTitleWord)
{
    // View 0 is current at first. ReplaceViewWord puts the current view's word in place of the
    // other view's word, so while view 0 is current "Ratings" is left as it is.
    CViewSwitch view;
    view.SetView(0, 3, "Ratings");
    view.SetView(1, 2, "Persons");
    EXPECT_EQ(view.GetViewType(), 3);
    EXPECT_EQ(view.ReplaceViewWord("Most Often Ratings"), "Most Often Ratings");
    // Toggle returns the index of the view it switched to.
    EXPECT_EQ(view.Toggle(), 1);
    EXPECT_EQ(view.GetViewType(), 2);
    EXPECT_EQ(view.ReplaceViewWord("Most Often Ratings"), "Most Often Persons");
    EXPECT_EQ(view.ReplaceViewWord("Ratings"), "Persons");
    view.SetViewText(1, "Index");
    // A text that lacks the other view's word still ends up with the current word: "Composition "
    // becomes "Composition Index".
    EXPECT_EQ(view.ReplaceViewWord("Composition "), "Composition Index");
    EXPECT_EQ(view.Toggle(), 0);
}

TEST(PageList, PagesAndFlags)
{
    // An empty list answers false to PageHas and gives a page with empty text, without failing.
    CPageList pages;
    EXPECT_FALSE(pages.PageHas(2));
    EXPECT_EQ(pages.GetPage().text, "");
    pages.AddPage("Cume Persons", 1, 0);
    // AnyPageHas tests every page's bits. PageHas tests only the current page (page 0 until
    // SetCurrentPage) or the index it is given, and an index past the list, such as 7, gives
    // false.
    pages.AddPage("Most Often Index", 5, CPageList::MostOftenPage | CPageList::IndexPage);
    EXPECT_EQ(pages.GetPageCount(), 2);
    EXPECT_TRUE(pages.AnyPageHas(4));
    EXPECT_FALSE(pages.AnyPageHas(8));
    EXPECT_FALSE(pages.PageHas(4));
    EXPECT_TRUE(pages.PageHas(4, 1));
    pages.SetCurrentPage(1);
    EXPECT_TRUE(pages.PageHas(2));
    EXPECT_EQ(pages.GetPage().text, "Most Often Index");
    EXPECT_EQ(pages.GetPage(0).id, 1);
    EXPECT_FALSE(pages.PageHas(4, 7));
    pages.RemoveAll();
    EXPECT_EQ(pages.GetPageCount(), 0);
    // After RemoveAll no page is left to match, even when every bit is asked for.
    EXPECT_FALSE(pages.AnyPageHas(~0u));
}

struct GenderCase { int gender; const char *label; int menu; };

TEST(GenderSelection, LabelsAndMenuPositions)
{
    // Gender 0 means no gender: its label is empty and its menu position is 2, which is also the
    // state of a new object.
    const GenderCase cases[] = {{1, "Male Adults", 0}, {2, "Female Adults", 1}, {0, "", 2}};
    CGenderSelection gender;
    EXPECT_EQ(gender.GetMenuIndex(), 2);
    for (const auto &c : cases) {
        gender.SetGender(c.gender);
        EXPECT_EQ(gender.GetGender(), c.gender);
        EXPECT_EQ(gender.GetLabel(), QString::fromLatin1(c.label));
        EXPECT_EQ(gender.GetMenuIndex(), c.menu);
    }
}

TEST(GenderSelection, UnknownGenderChangesNothing)
{
    CGenderSelection gender;
    gender.SetGender(2);
    // Genders 3 and -1 must raise "Unknown Gender" and keep the earlier choice, female (2), with
    // its label.
    for (int bad : {3, -1}) {
        try {
            gender.SetGender(bad);
            ADD_FAILURE() << bad;
        } catch (const CKelvoError &e) {
            EXPECT_EQ(e.text(), "Unknown Gender");
        }
        EXPECT_EQ(gender.GetGender(), 2);
        EXPECT_EQ(gender.GetLabel(), "Female Adults");
    }
}

TEST(NamedDoubleVector, ClampMaximum)
{
    // By default the limit of 100 caps the maximum and a floor of 20 raises it: 250 gives 100, 7
    // gives 20, 45 and 100 stay. A negative limit removes the cap. A fixed maximum replaces the
    // asked value but still obeys the floor: fixed 10 gives 20, fixed 70 gives 70.
    CNamedDoubleVector scale;
    EXPECT_EQ(scale.ClampMaximum(250), 100);
    EXPECT_EQ(scale.ClampMaximum(45), 45);
    EXPECT_EQ(scale.ClampMaximum(7), 20);
    EXPECT_EQ(scale.ClampMaximum(100), 100);
    scale.SetLimit(-1.0);
    EXPECT_EQ(scale.ClampMaximum(250), 250);
    scale.SetFixedMaximum(10);
    EXPECT_EQ(scale.ClampMaximum(250), 20);
    scale.SetFixedMaximum(70);
    EXPECT_EQ(scale.ClampMaximum(250), 70);
}

TEST(NamedDoubleVector, TicksAndLabels)
{
    // The comma locale is what makes the labels come out as "1,000" and "$5,000".
    KTestReport::CCommaLocale comma;
    CNamedDoubleVector scale;
    scale.BuildTicks(60, false);
    ASSERT_EQ(scale.size(), 4);
    EXPECT_EQ(scale[0], 0);
    EXPECT_NEAR(scale[1], 20, 1e-9);
    EXPECT_NEAR(scale[2], 40, 1e-9);
    EXPECT_EQ(scale[3], 60);
    // With the second argument true, the same maximum of 60 gives 0, 100, 200, 300, and GetLargest
    // and GetSum read 300 and 600 from those ticks.
    scale.BuildTicks(60, true);
    EXPECT_EQ(scale, CDoubleVector({0, 100, 200, 300}));
    EXPECT_EQ(scale.GetLargest(), 300);
    EXPECT_EQ(scale.GetSum(), 600);

    // With no limit, 4500 rises to 5000 in steps of 1000. Tick labels use the locale's separators,
    // and a prefix set later applies to every label.
    scale.SetLimit(-1.0);
    scale.BuildTicks(4500, false);
    EXPECT_EQ(scale.GetTickLabel(0), "0");
    EXPECT_EQ(scale.GetTickLabel(1), "1,000");
    scale.SetPrefix("$");
    EXPECT_EQ(scale.GetTickLabel(0), "$0");
    EXPECT_EQ(scale.GetTickLabel(5), "$5,000");
    EXPECT_EQ(CDoubleVector().GetLargest(), 0);
}

TEST(NamedDoubleVector, TicksGoUpInRoundStepsToTheMaximum)
{
    struct Case
    {
        const char *name;
        double maximum;
        double limit;
        int fixed; // 0: none
        CDoubleVector expected;
    };
    // Each case runs on a fresh scale with its own limit and optional fixed maximum. For example,
    // 62 rises to 75 in steps of 25, and a fixed 61, which has no round step, is split into
    // thirds. Ticks are compared within 1e-9 because thirds are not exact.
    const Case cases[] = {
        {"thirds that are round stay", 60, 100, 0, {0, 20, 40, 60}},
        {"the least maximum, 20, in fives", 7, 100, 0, {0, 5, 10, 15, 20}},
        {"62 rises to 75 in steps of 25", 62, 100, 0, {0, 25, 50, 75}},
        {"35 rises to 40 in tens", 35, 100, 0, {0, 10, 20, 30, 40}},
        {"the limit in quarters", 250, 100, 0, {0, 25, 50, 75, 100}},
        {"no limit: 4500 rises to 5000", 4500, -1, 0, {0, 1000, 2000, 3000, 4000, 5000}},
        {"a fixed 70 in tens", 250, 100, 70, {0, 10, 20, 30, 40, 50, 60, 70}},
        {"a fixed maximum with no round division: thirds", 250, 100, 61, {0, 61 / 3.0, 2 * 61 / 3.0, 61}},
    };
    for (const Case &c : cases) {
        CNamedDoubleVector scale;
        scale.SetLimit(c.limit);
        if (c.fixed != 0)
            scale.SetFixedMaximum(c.fixed);
        scale.BuildTicks(c.maximum, false);
        ASSERT_EQ(scale.size(), c.expected.size()) << c.name;
        for (int i = 0; i < scale.size(); ++i)
            EXPECT_NEAR(scale[i], c.expected[i], 1e-9) << c.name << " tick " << i;
    }
}

} // namespace
