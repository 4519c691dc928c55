/*
 * Tests the property table against the chart model it drives. It checks the binding table's kinds,
 * read-only entries and setter ordinal rules, then values written by index form and read back from
 * the model. It also covers index counting and masking, read-only properties, and the length limit
 * on text reads. Accessors from Prop read and write through the table's current handle, so one
 * made before CreateChart works once the chart exists and reads zero after the window is
 * destroyed.
 */
#include "chartlib/ChartModel.h"
#include "chartlib/ChartPropertyTable.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

using namespace KChartProp;

namespace {

// Fixture: gives each test a 400 by 300 chart and destroys its window through the table's handle
// at the end.
struct TableWithChart
{
    TableWithChart() { table.CreateChart(0, 0x40800000u, QRect(0, 0, 400, 300), nullptr, 0); }
    ~TableWithChart() { KChartLib::DestroyChartWindow(table.GetHandle()); }
    CChartPropertyTable table;
};

} // namespace

TEST(ChartBindings, KindsSettersAndOrdinalRules)
{
    int kinds[3] = {0, 0, 0};
    QSet<int> readOnly, getters, setters;
    const SChartBinding *b = KChartLib::Bindings();
    for (int i = 0; i < KChartLib::kBindingCount; ++i) {
        // kind indexes kinds[3], so every kind must be 0, 1 or 2.
        ++kinds[b[i].kind];
        EXPECT_FALSE(getters.contains(b[i].getter)) << b[i].getter;
        getters.insert(b[i].getter);
        // A setter of 0 marks a read-only entry; it skips the setter uniqueness and ordinal
        // checks.
        if (b[i].setter == 0) {
            readOnly.insert(b[i].getter);
            continue;
        }
        EXPECT_FALSE(setters.contains(b[i].setter)) << b[i].setter;
        setters.insert(b[i].setter);
        // The ordinal rules of the entry points.
        const int g = b[i].getter, s = b[i].setter;
        // For example getter 27, kind 2, has setter 909, inside 901 to 938; getter 935 has setter
        // 937, so it takes the plus-two branch and its kind is not 0.
        if (g >= 10 && g <= 159) {
            if (b[i].kind == 0)
                EXPECT_EQ(s, g + 500) << g;
            else
                EXPECT_TRUE(s >= 901 && s <= 938) << g;
        } else if (g >= 935) {
            EXPECT_EQ(s, g + (b[i].kind == 0 ? 1 : 2)) << g;
        }
    }
    // These counts add up to 167, which is every entry only when each kind is 0 to 2.
    EXPECT_EQ(kinds[0], 123);
    EXPECT_EQ(kinds[1], 30);
    EXPECT_EQ(kinds[2], 14);
    EXPECT_EQ(readOnly, (QSet<int>{113, 65, 958, 959, 960, 961, 962, 963, 964, 965, 105, 1014}));
    // Spot checks of the first, an indexed, and the last entries.
    EXPECT_EQ(b[0].getter, 10);
    EXPECT_EQ(KChartLib::FindGetter(27)->setter, 909);
    EXPECT_EQ(KChartLib::FindGetter(27)->kind, 2);
    EXPECT_EQ(KChartLib::FindGetter(935)->setter, 937);
    EXPECT_EQ(KChartLib::FindSetter(902)->getter, 14);
    EXPECT_EQ(b[KChartLib::kBindingCount - 1].getter, 1014);
}

TEST(ChartPropertyTable, ValuesTravelThroughTheEntryPointsByIndexForm)
{
    TableWithChart t;
    CChartModel *chart = t.table.GetHandle();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(t.table.Prop(TopTitle).SetString(QStringLiteral("Ranker")), QStringLiteral("Ranker"));
    EXPECT_EQ(chart->Text(TopTitle), QStringLiteral("Ranker"));
    t.table.Prop(PointColor).SelectIndex(3).SetInt(12);
    EXPECT_EQ(chart->Int(PointColor, 3), 12);
    // Only the selected index was written; its neighbour still reads 0.
    EXPECT_EQ(chart->Int(PointColor, 2), 0);
    t.table.Prop(Value).SelectOuterIndex(2).SelectIndex(4).SetDouble(7.5);
    EXPECT_DOUBLE_EQ(chart->Double(Value, 2, 4), 7.5);
    EXPECT_DOUBLE_EQ(t.table.Prop(Value).SelectOuterIndex(2).SelectIndex(4).GetDouble(), 7.5);
    EXPECT_EQ(t.table.Prop(TopTitle).GetString(), QStringLiteral("Ranker"));
    // An unknown property number reads nothing and writes nothing.
    EXPECT_EQ(t.table.Prop(4242).SetInt(3), 3);
    EXPECT_EQ(t.table.Prop(4242).GetInt(), 0);
}

TEST(ChartPropertyTable, IndexCountsAndMasking)
{
    TableWithChart t;
    CChartProperty &colors = t.table.Prop(PointColor);
    // Only the low 16 bits of the index are kept: 70000 − 65536 = 4464. The count is one past the
    // highest index selected.
    colors.SelectIndex(70000);
    EXPECT_EQ(colors.GetCurrentIndex(), 4464);
    EXPECT_EQ(colors.GetIndexCount(), 4465);

    // Never indexed: setting for all sets nothing.
    CChartProperty &patterns = t.table.Prop(Pattern);
    patterns.SetIntForAll(5);
    EXPECT_FALSE(t.table.GetHandle()->Has(Pattern, 0));

    // After setting for all, a plain read addresses the last index.
    CChartProperty &labels = t.table.Prop(TrendKind);
    labels.SelectIndex(2);
    // With index 2 selected the count is 3, so indexes 0 to 2 all get 8 and the selection stays at
    // 2.
    labels.SetIntForAll(8);
    EXPECT_EQ(labels.GetCurrentIndex(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.table.GetHandle()->Int(TrendKind, i), 8);

    // Two indexes: the copy for the first index carries the second-index count, which
    // never grows on the stored property.
    CChartProperty &values = t.table.Prop(Value);
    // SelectOuterIndex returns a copy; selecting outer index 3 makes the stored count 4.
    CChartProperty row = values.SelectOuterIndex(3);
    EXPECT_EQ(values.GetIndexCount(), 4);
    EXPECT_EQ(row.GetIndexCount(), 0);
    row.SelectIndex(5);
    // The row's own count is 6 after SelectIndex(5), so second indexes 0 to 5 of outer index 3 are
    // set.
    row.SetDoubleForAll(1.25);
    for (int j = 0; j < 6; ++j)
        EXPECT_DOUBLE_EQ(t.table.GetHandle()->Double(Value, 3, j), 1.25) << j;
    // The stored property's second-index count stays 0 whatever a copy selected.
    EXPECT_EQ(values.SelectOuterIndex(0).GetIndexCount(), 0);
}

TEST(ChartPropertyTable, ReadOnlyPropertiesAndTextBuffer)
{
    TableWithChart t;
    CChartModel *chart = t.table.GetHandle();
    chart->SetStatus(1);
    EXPECT_EQ(t.table.Prop(Status).SetInt(0), 0);
    EXPECT_EQ(t.table.Prop(Status).GetInt(), 1); // writing a read-only property changes nothing
    chart->SetStatus(0);
    EXPECT_EQ(t.table.Prop(Status).GetInt(), 0);

    const QString longText(100, QChar('x'));
    t.table.Prop(LeftTitle).SetString(longText);
    // A read returns at most 83 characters of the 100 written.
    EXPECT_EQ(t.table.Prop(LeftTitle).GetString(), QString(83, QChar('x')));
    EXPECT_EQ(chart->Text(LeftTitle), longText); // the chart itself keeps the whole text
}

TEST(ChartPropertyTable, AccessorsBoundBeforeTheChartWorkOnceItExists)
{
    CChartPropertyTable table;
    CChartProperty type = table.Prop(ChartType);
    EXPECT_EQ(type.SetInt(2), 2);
    // Before CreateChart there is no handle, so the write is dropped and the read gives 0.
    EXPECT_EQ(type.GetInt(), 0); // no chart yet: nothing to read
    table.CreateChart(0, 0, QRect(0, 0, 200, 100), nullptr, 7);
    type.SetInt(4);
    EXPECT_EQ(table.GetHandle()->Int(ChartType), 4);
    EXPECT_EQ(type.GetInt(), 4);
    // The chart's window going away leaves the table without handle, not dangling.
    KChartLib::DestroyChartWindow(table.GetHandle());
    EXPECT_EQ(table.GetHandle(), nullptr);
    EXPECT_EQ(type.GetInt(), 0);
}
