/*
 * Exercises CItemList, whose entries each carry a name, code, count, width and kind, held in
 * parallel arrays that every edit must keep aligned. The tests cover insertion, removal, resizing
 * and appending with a prefix. They also cover case-sensitive name lookup, optionally limited to a
 * prefix length, and FindOrWarn, which reports misses through the app notifier.
 */
#include "common/KelvoError.h"
#include "common/ItemList.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace {

// Two names differ only by a trailing space, and two contain a slash, for exact-match and prefix
// lookups.
CItemList Sample()
{
    CItemList list;
    list.Add(QStringLiteral("AGE 18-24"), 3, 40, 2, 1);
    list.Add(QStringLiteral("AGE 18-24 "), 4, 41, 2, 1);
    list.Add(QStringLiteral("WXYZ/WQQQ"), 9, 12, 1, 11);
    list.Add(QStringLiteral("TV"), 7, 30, 1, 11);
    return list;
}

TEST(ItemList, EntriesKeepTheirFieldsTogether)
{
    CItemList list = Sample();
    // Add takes (name, code, count, width, kind); GetAt gives name, count, code, kind, width.
    const ItemEntry e = list.GetAt(2);
    EXPECT_EQ(e.name, QStringLiteral("WXYZ/WQQQ"));
    EXPECT_EQ(e.count, 12u);
    EXPECT_EQ(e.code, 9u);
    EXPECT_EQ(e.kind, 11u);
    EXPECT_EQ(e.width, 1u);

    // Same argument order as Add: code 50, count 5, width 3, kind 4, as the arrays below show.
    list.InsertAt(1, QStringLiteral("NEW"), 50, 5, 3, 4);
    EXPECT_EQ(list.Names(), QStringList({"AGE 18-24", "NEW", "AGE 18-24 ", "WXYZ/WQQQ", "TV"}));
    EXPECT_EQ(list.Codes(), QList<uint>({3, 50, 4, 9, 7}));
    EXPECT_EQ(list.Kinds(), QList<uint>({1, 4, 1, 11, 11}));
    EXPECT_EQ(list.Widths(), QList<uint>({2, 3, 2, 1, 1}));

    list.RemoveAt(0);
    // Aggregate order is name, count, code, kind, width.
    list.SetAt(0, ItemEntry{QStringLiteral("SET"), 1, 2, 3, 4});
    EXPECT_EQ(list.GetName(0), QStringLiteral("SET"));
    EXPECT_EQ(list.GetItemCount(0), 1u);
    EXPECT_EQ(list.GetCode(0), 2u);
    EXPECT_EQ(list.GetKind(0), 3u);
    EXPECT_EQ(list.GetWidth(0), 4u);

    CItemList other;
    // After the removal and SetAt the list is SET, "AGE 18-24 ", WXYZ/WQQQ, TV, so index 3 is TV.
    other.AddFrom(list, 3);
    EXPECT_EQ(other.GetAt(0).name, QStringLiteral("TV"));
    other.Copy(list);
    EXPECT_EQ(other, list);

    // An index equal to the count, or negative, throws instead of clamping.
    EXPECT_THROW(list.GetAt(list.GetCount()), CKelvoError);
    EXPECT_THROW(list.RemoveAt(-1), CKelvoError);
}

TEST(ItemList, SetSizeResizesEveryArray)
{
    CItemList list = Sample();
    list.SetSize(0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.Names().isEmpty() && list.Counts().isEmpty() && list.Kinds().isEmpty()
                && list.Widths().isEmpty());
    // Growing fills new slots with empty names and zeros.
    list.SetSize(3);
    EXPECT_EQ(list.Names(), QStringList({"", "", ""}));
    for (const auto *array : {&list.Codes(), &list.Counts(), &list.Kinds(), &list.Widths()})
        EXPECT_EQ(*array, QList<uint>({0, 0, 0}));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ItemList, AppendWithAndWithoutPrefix)
{
    CItemList tv;
    tv.Add(QStringLiteral("TV"), 7, 30, 1, 11);
    CItemList list;
    list.Append(tv, QString());
    list.Append(tv, QStringLiteral("MEN 18-34"));
    // An empty prefix keeps the name; otherwise the result is "prefix (name)".
    EXPECT_EQ(list.Names(), QStringList({"TV", "MEN 18-34 (TV)"}));
    EXPECT_EQ(list.Codes(), QList<uint>({7, 7}));
    // Only the entries present before the call are appended, so two entries become four.
    list.Append(list, QStringLiteral("A")); // appending a list to itself
    EXPECT_EQ(list.Names(), QStringList({"TV", "MEN 18-34 (TV)", "A (TV)", "A (MEN 18-34 (TV))"}));
}

TEST(ItemList, FindsCodesByName)
{
    const CItemList list = Sample();
    struct Case { const char *name; int prefix; int code; };
    // A prefix of -1 compares whole names, so "AGE" misses; with 3 only the first three characters
    // count, giving code 3.
    const Case cases[] = {
        {"AGE 18-24", -1, 3}, {"AGE 18-24 ", -1, 4}, {"age 18-24", -1, -1}, {"AGE", 3, 3},
        {"AGE", -1, -1},      {"TV", -1, 7},         {"WXYZ", -1, -1},      {"WXYZ/", 5, 9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.FindCode(QLatin1String(c.name), c.prefix), c.code) << c.name;
    // Names are tried in order: "X" misses and "TV" gives 7.
    EXPECT_EQ(list.FindFirstCode({"X", "TV", "AGE 18-24"}), 7);
    EXPECT_EQ(list.FindFirstCode({"X", "Y"}), -1);
    EXPECT_EQ(list.FindFirstCode({}), -1);
}

TEST(ItemList, FindOrWarnRetriesWithSlashAndTellsTheUser)
{
    KTest::CScopedAppNotifier notifier;
    const CItemList list = Sample();
    // With true a miss is retried with a slash appended, so "WXYZ" matches WXYZ/WQQQ and gives 9.
    EXPECT_EQ(list.FindOrWarn(QStringLiteral("TV"), false), 7);
    EXPECT_EQ(list.FindOrWarn(QStringLiteral("WXYZ"), true), 9);
    EXPECT_TRUE(notifier.messages.isEmpty());

    // Each miss adds one message, naming the last form tried, such as "QQQ/".
    EXPECT_EQ(list.FindOrWarn(QStringLiteral("WXYZ"), false), -1);
    EXPECT_EQ(list.FindOrWarn(QStringLiteral("QQQ"), true), -1);
    EXPECT_EQ(notifier.messages,
              QStringList({"Could not find:\n\tWXYZ\nReport may be incorrect",
                           "Could not find:\n\tQQQ/\nReport may be incorrect"}));
}

} // namespace
