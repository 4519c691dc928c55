/*
 * Tests how the media and target profile kinds differ in page titles, option menu items, choice
 * file names and button text. Media titles end in "(Cume)" or "(Most Often)" depending on the
 * toggle, while target titles carry no suffix. The helpers below turn a kind into plain string
 * lists, so each test compares whole lists in order.
 */
#include "reports/profile/QuickProfileKind.h"

#include <gtest/gtest.h>

namespace {

// Titles are read for pages 0 to kPageCount - 1, so comparing with a seven-entry list also checks
// that the page count is seven.
QStringList Titles(const CQuickProfileKind &kind)
{
    QStringList titles;
    for (int page = 0; page < CQuickProfileKind::kPageCount; ++page)
        titles.append(kind.GetPageTitle(page));
    return titles;
}

// Each option is written as its code, a space and its label, so one comparison checks both and
// their order.
QStringList Options(const CQuickProfileKind &kind, bool outsideData)
{
    CStringPairArray items;
    kind.AddOptionItems(items, outsideData);
    QStringList out;
    for (const CStringPairItem &item : items)
        out.append(QStringLiteral("%1 %2").arg(item.GetCode()).arg(item.GetLabel()));
    return out;
}

} // namespace

TEST(QuickProfileKindTest, PageTitlesFollowTheKindAndTheMostOftenSwitch)
{
    CQuickMediaKind media;
    EXPECT_EQ(Titles(media), QStringList({"All Groups (Cume)", "Audience Profile (Cume)", "Age Analysis (Cume)",
                                          "Gender Profile (Cume)", "Ethnicity Profile (Cume)", "Annual Income (Cume)",
                                          "Education Profile (Cume)"}));
    // ToggleMostOften returns the new state: true after the first call, false after the second,
    // which brings back the "(Cume)" titles.
    EXPECT_TRUE(media.ToggleMostOften());
    EXPECT_EQ(media.GetPageTitle(0), "All Groups (Most Often)");
    EXPECT_EQ(media.GetPageTitle(6), "Education Profile (Most Often)");
    EXPECT_FALSE(media.ToggleMostOften());
    EXPECT_EQ(media.GetPageTitle(3), "Gender Profile (Cume)");

    CQuickTargetKind target;
    const QStringList plain = {"All Groups",        "Target Profile", "Age Analysis", "Gender Profile",
                               "Ethnicity Profile", "Annual Income",  "Education Profile"};
    EXPECT_EQ(Titles(target), plain);
    // The flag changes no target title.
    target.ToggleMostOften();
    EXPECT_EQ(Titles(target), plain);
}

TEST(QuickProfileKindTest, OptionItemsChoiceFilesAndNames)
{
    CQuickMediaKind media;
    CQuickTargetKind target;
    EXPECT_EQ(Options(media, false), QStringList({"32973 Hide Headers", "32983 Toggle Cume/Most Often Numbers"}));
    // Outside data adds one item between the other two; the target kind offers no items even then.
    EXPECT_EQ(Options(media, true),
              QStringList({"32973 Hide Headers", "32978 Toggle Adjusted Third Party Mix-in/Kelvo Numbers",
                           "32983 Toggle Cume/Most Often Numbers"}));
    EXPECT_TRUE(Options(target, true).isEmpty());

    EXPECT_EQ(media.GetChoiceFileName(), "1.med");
    EXPECT_EQ(target.GetChoiceFileName(), "1.tgt");
    EXPECT_EQ(media.GetButtonText(), "Media");
    EXPECT_EQ(target.GetButtonText(), "Target");
    EXPECT_TRUE(media.IsMedia() && media.OffersCombos());
    EXPECT_FALSE(target.IsMedia() || target.OffersCombos());
}
