/*
 * Tests CMediaComboList, which puts the chosen media first and the chosen combos after them, in
 * the order of the chosen list of store indexes. A position at or past the media count maps to
 * chosen[position - media count] in the CComboStore. The fixture's chosen list {2, 1} makes
 * position 2 FOUR and position 3 THREE, while UNUSED at store index 0 never appears. Build must be
 * given the media, the store and the chosen list before any lookup.
 */
#include "selection/MediaComboList.h"

#include "common/KelvoError.h"
#include "selection/ComboStore.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace {

// Gives the members consecutive codes starting at firstCode, so FOUR's members are 20, 21, 22 and
// 23.
CItemList Members(const QStringList &names, uint firstCode)
{
    CItemList list;
    for (const QString &name : names)
        list.Add(name, firstCode++, 0, 1, 11);
    return list;
}

// Two chosen media and two chosen combos of three and four members; the store holds a third
// combo that is not chosen.
class MediaComboListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        media.Add("WAAA", 1, 0, 1, 11);
        media.Add("WBBB", 2, 0, 1, 11);
        store.Add("UNUSED", Members({"X"}, 90));
        store.Add("THREE", Members({"A", "B", "C"}, 10));
        store.Add("FOUR", Members({"D", "E", "F", "G"}, 20));
        chosen = {2, 1};
        list.Build(&media, &store, &chosen);
    }

    KTest::CRecordingNotifier notifier;
    CItemList media;
    CComboStore store{&notifier};
    QList<uint> chosen;
    CMediaComboList list;
};

} // namespace

// A combo's own item code is 0, while GetItemCodes gives its member codes and replaces whatever
// the list held. GetComboPosition returns the store index behind a combo position: 2 gives 2 and 3
// gives 1. Positions outside the list, or a media position passed to GetComboPosition, throw
// CKelvoError.
TEST_F(MediaComboListTest, AddressesMediaThenCombos)
{
    EXPECT_EQ(list.GetItemCount(), 4);
    struct { int position; bool combo; QString name; uint code; QList<uint> codes; } cases[] = {
        {0, false, "WAAA", 1, {1}},
        {1, false, "WBBB", 2, {2}},
        {2, true, "FOUR", 0, {20, 21, 22, 23}},
        {3, true, "THREE", 0, {10, 11, 12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(list.IsCombo(c.position), c.combo);
        EXPECT_EQ(list.GetItemName(c.position), c.name);
        EXPECT_EQ(list.GetItemCode(c.position), c.code);
        QList<uint> codes = {99};
        list.GetItemCodes(c.position, codes);
        EXPECT_EQ(codes, c.codes);
    }
    EXPECT_EQ(list.GetComboPosition(2), 2);
    EXPECT_EQ(list.GetComboPosition(3), 1);
    QString name;
    list.GetComboName(name, 3);
    EXPECT_EQ(name, "THREE");
    EXPECT_THROW(list.GetItemName(4), CKelvoError);
    EXPECT_THROW(list.GetItemName(-1), CKelvoError);
    EXPECT_THROW(list.GetComboPosition(0), CKelvoError);
}

// CountRowsWithDefinitions adds one row, then two plus the member count per chosen combo, to the
// given rows: 5 + 1 + 6 + 5 = 17. GetDefinitionLines replaces the list's contents. It starts with
// a blank line, then gives each combo as "NAME =", its members indented three spaces, and a blank
// line.
TEST_F(MediaComboListTest, DefinitionLinesSpellOutTheChosenCombos)
{
    EXPECT_EQ(store.CountDefinitionLines(chosen), 13);
    EXPECT_EQ(list.CountRowsWithDefinitions(5), 5 + 1 + (2 + 4) + (2 + 3));
    QStringList lines = {"old"};
    list.GetDefinitionLines(lines);
    EXPECT_EQ(lines, QStringList({"", "FOUR =", "   D", "   E", "   F", "   G", "", "THREE =", "   A", "   B",
                                  "   C", ""}));
}

// After RemoveAt(2), the store holds two combos, so chosen index 2 points past its end. That
// position then gives an empty name and no codes, and both counts leave it out, for example 0 + 1
// + (2 + 3) = 6.
TEST_F(MediaComboListTest, ChosenPositionsOutsideTheStoreAreHarmless)
{
    // The store lost its last combo after the choice was made.
    store.RemoveAt(2);
    EXPECT_EQ(list.GetItemName(2), QString());
    QList<uint> codes = {99};
    list.GetItemCodes(2, codes);
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_EQ(store.CountDefinitionLines(chosen), 6);
    EXPECT_EQ(list.CountRowsWithDefinitions(0), 1 + (2 + 3));

    const QList<uint> noCombos;
    CMediaComboList mediaOnly;
    // With a null store and no chosen combos, only the two media are addressed, and the definition
    // lines reduce to the leading blank.
    mediaOnly.Build(&media, nullptr, &noCombos);
    EXPECT_EQ(mediaOnly.GetItemCount(), 2);
    QStringList lines;
    mediaOnly.GetDefinitionLines(lines);
    EXPECT_EQ(lines, QStringList({""}));
}

// IndexOf and GetName compare names exactly, and an out-of-range GetName gives an empty string.
// SetNames must get one name per combo, or it throws. RemoveAt keeps names and member lists
// aligned, so after removing U, position 0 is T with A, B and C.
TEST_F(MediaComboListTest, StoreEditsKeepNamesAndCombosTogether)
{
    EXPECT_EQ(store.IndexOf("FOUR"), 2);
    EXPECT_EQ(store.IndexOf("four"), -1);
    EXPECT_EQ(store.GetName(7), QString());
    store.SetNames({"U", "T", "F"});
    EXPECT_EQ(store.GetName(1), "T");
    EXPECT_THROW(store.SetNames({"ONLY ONE"}), CKelvoError);
    store.RemoveAt(0);
    EXPECT_EQ(store.Names(), QStringList({"T", "F"}));
    EXPECT_EQ(store.MemberNames(0), QStringList({"A", "B", "C"}));
    store.RemoveAll();
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_TRUE(store.Names().isEmpty());
}
