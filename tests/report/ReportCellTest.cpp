#include "common/KelvoError.h"
#include "report/ColumnItem.h"
#include "report/GridTable.h"
#include "report/ReportCell.h"
#include "tests/report/CommaLocale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase { double value; const char *format; const char *expected; };

// Shared by the plain and the decimal-comma run: the texts must not depend on the locale.
void CheckFormatting()
{
    const FormatCase cases[] = {
        {1234.56, "%3.1f", "1,234.6"},
        {-1234, "%5.0f", "-1,234"},
        {12, "%5.0f", "12"},
        {999, "%3.0f", "999"},
        {1000, "%3.0f", "1,000"},
        {-1000.25, "%3.2f", "-1,000.25"},
        {1234567, "%3.0f", "1,234,567"},
        {123456, "%3.0f", "123,456"},
        {0.5, "%3.2f", "0.50"},
        {-0.004, "%.2f", "-0.00"},        // the sign stays in front of a zero
        {45.67, "%3.1f%%", "45.7%"},       // text after the number stays as it is
        {12345, "$%3.0f", "$12,345"},      // ... and before it counts with the digits
        {-12345678.5, "%12.1f", "-12,345,678.5"},
        {1e300, "%3.0f", nullptr},         // longer than any cell: the text path
    };
    for (const auto &c : cases) {
        if (!c.expected) {
            const QString s = CReportCell::FormatWithSeparators(c.value, QString::fromLatin1(c.format));
            EXPECT_EQ(s.size(), 301 + 100) << "1e300 has 301 digits and 100 separators";
            EXPECT_TRUE(s.startsWith(QStringLiteral("1,000,000,000,000,000,05"))) << s.left(30).toStdString();
            continue;
        }
        EXPECT_EQ(CReportCell::FormatWithSeparators(c.value, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expected)) << c.value << " " << c.format;
    }
}

TEST(ReportCell, FormatsWithThousandsSeparators)
{
    CheckFormatting();
    EXPECT_EQ(CReportCell::FormatInteger(-1234567), "-1,234,567");
    EXPECT_EQ(CReportCell::FormatInteger(100), "100");
    EXPECT_EQ(CReportCell::InsertThousandsSeparators("  1234 "), "1,234");
}

// The plain definition of a cell's number: printf, then separators in the part before the point.
QString PlainFormat(double value, const char *format)
{
    QString s = CReportCell::FormatDouble(QString::fromLatin1(format), value);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const QString decimals = dot >= 0 ? s.mid(dot) : QString();
    if (dot >= 0)
        s.truncate(dot);
    return CReportCell::InsertThousandsSeparators(s) + decimals;
}

// Plain fixed formats are written without printf: the digits must be printf's, rounded from
// the exact binary value with ties to even, and the zeros of a zero-padded width kept.
TEST(ReportCell, PlainFixedFormatsRoundAsPrintfDoes)
{
    const FormatCase cases[] = {
        {0.25, "%3.1f", "0.2"},            // exactly between: to the even digit
        {0.75, "%3.1f", "0.8"},
        {0.35, "%3.1f", "0.3"},            // 0.34999999999999997779...
        {0.45, "%3.1f", "0.5"},            // 0.45000000000000001110...
        {2.5, "%0.0f", "2"},
        {3.5, "%0.0f", "4"},
        {-2.5, "%5.0f", "-2"},
        {0.125, "%.2f", "0.12"},
        {0.375, "%.2f", "0.38"},
        {999.95, "%3.1f", "1,000.0"},      // 999.95000000000004547...
        {-0.0, "%3.0f", "-0"},
        {-0.04, "%3.1f", "-0.0"},
        {0, "%3.0f", "0"},
        {0, "%3.1f", "0.0"},
        {0, "%05.1f", "000.0"},            // zeros pad the width
        {3.25, "%05.1f", "003.2"},
        {12345.5, "%09.1f", "0,012,345.5"},
        {1.0 / 3.0, "%f", "0.333333"},     // no precision: six digits
        {7.5, "%.f", "8"},                 // an empty precision is 0
        {123456789012.0, "%0.0f", "123,456,789,012"},
        {1e21, "%3.0f", "1,000,000,000,000,000,000,000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CReportCell::FormatWithSeparators(c.value, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expected)) << c.value << " " << c.format;
        EXPECT_EQ(PlainFormat(c.value, c.format), QString::fromLatin1(c.expected)) << c.value << " " << c.format;
    }

    // Over many values, ties among them, every format the reports use gives printf's text.
    const char *const formats[] = {"%0.0f", "%3.0f", "%5.0f", "%3.1f", "%.2f", "%05.1f", "%f", "%12.3f"};
    quint64 seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double random = static_cast<double>(static_cast<qint64>(seed >> 11) % 200000000) / 997.0;
        const double values[] = {(i - 2000) / 8.0, (i - 2000) / 20.0, i * 0.1, -random, random * 1e6};
        for (double value : values) {
            for (const char *format : formats) {
                ASSERT_EQ(CReportCell::FormatWithSeparators(value, QString::fromLatin1(format)),
                          PlainFormat(value, format)) << value << " " << format;
            }
        }
    }
}

TEST(ReportCell, FormattingIgnoresADecimalCommaLocale)
{
    KTestReport::CCommaLocale comma;
    CheckFormatting();
    CReportCell cell(QStringLiteral("%3.1f"), 2.5);
    EXPECT_EQ(cell.CellDisplayText(), "2.5");
}

TEST(ReportCell, FormatThatIsNotOneDoubleConversionIsShownAsText)
{
    EXPECT_EQ(CReportCell::FormatDouble("%s", 3.0), "%s");
    EXPECT_EQ(CReportCell::FormatDouble("%d", 3.0), "%d");
    EXPECT_EQ(CReportCell::FormatDouble("%f %f", 3.0), "%f %f");
    EXPECT_EQ(CReportCell::FormatDouble("%*f", 3.0), "%*f");
    EXPECT_EQ(CReportCell::FormatDouble("%5.1f%%", 3.0), "  3.0%");
    EXPECT_EQ(CReportCell::FormatDouble("$%.2lf", 3.0), "$3.00");
}

struct ZeroCase { const char *format; double value; const char *prefix; const char *shown; };

TEST(ReportCell, ZeroDisplaysAsStar)
{
    const ZeroCase cases[] = {
        {"%3.0f", 0, "", "*"},
        {"%3.1f", 0, "", "*"},
        {"%3.2f", 0, "", "0.00"},
        {"%3.0f", 0, "$", "$0"},
        {"%3.0f", 7, "", "7"},
    };
    for (const auto &c : cases) {
        CReportCell cell;
        cell.SetPrefix(QString::fromLatin1(c.prefix));
        cell.SetValue(QString::fromLatin1(c.format), c.value, true);
        EXPECT_EQ(cell.CellDisplayText(), QString::fromLatin1(c.shown)) << c.format << c.prefix;
    }
    // An empty text stays empty: label rows must not fill with stars.
    CReportCell empty;
    empty.SetValue(QString(), 0, false);
    EXPECT_EQ(empty.CellDisplayText(), "");
    // A fresh cell prints "  0", trimmed to the plain zero.
    EXPECT_EQ(CReportCell().CellDisplayText(), "*");
}

// A value that is not a finite number (a quotient of overflowed counts) shows as the mark of a
// figure that cannot be shown, however it is formatted: never "nan", "inf" or "-n,an%".
TEST(ReportCell, ValuesThatAreNotFiniteShowAsStar)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    const char *formats[] = {"%3.0f", "%3.1f%%", "%8.0f", "%08.2f", "$%.2lf", "%e", "%g"};
    for (double value : values) {
        for (const char *format : formats) {
            const QString f = QString::fromLatin1(format);
            EXPECT_EQ(CReportCell::FormatWithSeparators(value, f), "*") << value << " " << format;
            EXPECT_EQ(CReportCell::FormatDouble(f, value), "*") << value << " " << format;
            EXPECT_EQ(MakeReportCell(f, value).CellDisplayText(), "*") << value << " " << format;
        }
    }
    CReportCell dollars;
    dollars.SetPrefix(QStringLiteral("$"));
    dollars.SetValue(QStringLiteral("%3.2f"), std::numeric_limits<double>::infinity(), true);
    EXPECT_EQ(dollars.CellDisplayText(), "$*");
    // A format that takes no value is still shown as it stands.
    EXPECT_EQ(CReportCell::FormatDouble(QStringLiteral("%d"), std::numeric_limits<double>::quiet_NaN()), "%d");
}

TEST(ReportCell, AZeroThatIsAValueShowsAsANumberWithoutSign)
{
    const struct
    {
        const char *format;
        double value;
        const char *shown;
    } cases[] = {
        {"%3.1f", 0.0, "0.0"},   {"%3.1f", -0.04, "0.0"}, {"%5.0f", -0.3, "0"},
        {"%3.1f", -0.5, "-0.5"}, {"%3.1f", 0.04, "0.0"},  {"%5.0f", -1000, "-1,000"},
    };
    for (const auto &c : cases) {
        CReportCell cell;
        cell.Init(QString::fromLatin1(c.format), c.value);
        cell.ShowZero();
        EXPECT_EQ(cell.CellDisplayText(), QString::fromLatin1(c.shown)) << c.format << " " << c.value;
    }
    // Copies keep it; a cell made afresh is back to the star.
    CReportCell zero(QStringLiteral("%3.1f"), 0.0);
    zero.ShowZero();
    CReportCell copy;
    copy.Assign(zero);
    EXPECT_EQ(copy.CellDisplayText(), "0.0");
    copy.Init(QStringLiteral("%3.1f"), 0.0);
    EXPECT_EQ(copy.CellDisplayText(), "*");
}

TEST(ReportCell, SetValueWithoutSeparatorsKeepsTheText)
{
    CReportCell cell(QStringLiteral("%3.0f"), 1);
    cell.SetValue("Radio Total", 5, false);
    EXPECT_EQ(cell.CellDisplayText(), "Radio Total");
    EXPECT_EQ(cell.GetValue(), 5);
    EXPECT_EQ(cell.GetFormat(), "Radio Total");

    cell.SetPrefix("$");
    cell.SetInt(12345);
    EXPECT_EQ(cell.CellDisplayText(), "$12,345");
    EXPECT_EQ(cell.GetFormat(), "%5.0f");
    EXPECT_EQ(CReportCell(7).GetText(), "7");
    EXPECT_EQ(MakeReportCell("%3.1f", 1234.5).CellDisplayText(), "1,234.5");
}

TEST(ReportCell, InitResetsMarksButNotPrefixOrStyle)
{
    CReportCell cell;
    cell.SetPrefix("$");
    cell.SetStyleCode(5);
    cell.SetExcluded(true);
    cell.SetGreen();
    cell.MarkCell();
    cell.SetAlignment(2);
    cell.SetSortable(false);
    cell.SetSeparatorKind(1);
    cell.Init("%3.0f", 42);
    EXPECT_FALSE(cell.IsExcluded());
    EXPECT_FALSE(cell.IsGreen());
    EXPECT_FALSE(cell.IsMarked());
    EXPECT_FALSE(cell.HasAlignment());
    EXPECT_EQ(cell.GetAlignment(), -1);
    EXPECT_TRUE(cell.IsSortable());
    EXPECT_EQ(cell.GetSeparatorKind(), 0);
    EXPECT_EQ(cell.GetStyleCode(), 5);
    EXPECT_EQ(cell.GetPrefix(), "$");
    EXPECT_EQ(cell.GetText(), "42"); // Init does not add the prefix
}

TEST(ReportCell, AssignAndIsEqual)
{
    CReportCell source("%3.0f", 0);
    source.SetGreen();
    source.SetStyleCode(9);
    source.SetSortable(false);
    source.SetValue("%3.0f", 0, true);

    CReportCell target;
    target.SetPrefix("$");
    target.SetExcluded(true);
    target.SetSeparatorKind(2);
    target.MarkCell();
    target.Assign(source);
    EXPECT_EQ(target.GetText(), "*"); // the shown text travels
    EXPECT_TRUE(target.IsGreen());
    EXPECT_EQ(target.GetStyleCode(), 9);
    EXPECT_FALSE(target.IsSortable());
    EXPECT_TRUE(target.IsExcluded());
    EXPECT_EQ(target.GetSeparatorKind(), 2);
    EXPECT_TRUE(target.IsMarked());
    EXPECT_EQ(target.GetPrefix(), "$");
    EXPECT_TRUE(target.IsEqual(source));

    CReportCell other = source;
    other.SetStyleCode(10);
    EXPECT_FALSE(other.IsEqual(source));
    EXPECT_EQ(CReportCell("%3.0f", -4).GetAbsValue(), 4);
}

TEST(ColumnItem, ConstructorsAndLabels)
{
    CColumnItem labelled(0.25, "Rank\nOrder ", 1, true);
    EXPECT_TRUE(labelled.IsDefined());
    EXPECT_FALSE(labelled.IsBarColumn());
    EXPECT_EQ(labelled.GetAuxCode(), 0);
    EXPECT_TRUE(labelled.IsAscending());
    EXPECT_EQ(labelled.GetLabel(), "RANK\nORDER ");
    EXPECT_EQ(labelled.GetLabel(true), "Rank\nOrder ");
    EXPECT_EQ(labelled.GetDisplayLabel(true), "Rank Order");
    // A head whose first lines are empty (a taller head row) reads without leading blanks.
    EXPECT_EQ(CColumnItem(0.1, "\n\nRank", 0, true).GetDisplayLabel(true), "Rank");
    // A line ending on a blank adds no second one between the lines.
    EXPECT_EQ(CColumnItem(0.1, "\n# of \nAds", 1, false).GetDisplayLabel(true), "# of Ads");
    EXPECT_EQ(labelled.GetTrimmedLabel(), "RANK ORDER");
    EXPECT_EQ(labelled.GetAlignment(), 1);
    EXPECT_EQ(labelled.GetTextAlign(), 2);
    EXPECT_EQ(labelled.GetPixelWidth(401), 100);

    CColumnItem bar(0.5, 2);
    EXPECT_TRUE(bar.IsBarColumn());
    EXPECT_TRUE(bar.IsDefined());
    EXPECT_EQ(bar.GetAuxCode(), 1);
    EXPECT_FALSE(bar.IsAscending());
    EXPECT_EQ(bar.GetLabel(), "");

    CColumnItem none;
    EXPECT_FALSE(none.IsDefined());
    none.SetAlignment(7);
    EXPECT_EQ(none.GetAlignment(), 0);
    EXPECT_EQ(none.GetTextAlign(), 0);
}

TEST(ColumnArray, Queries)
{
    CColumnArray columns;
    EXPECT_EQ(columns.GetHeadingLineCount(), 0);
    EXPECT_EQ(columns.GetLabelColumn(), 0);
    columns.append(CColumnItem(0.1, "Rank", 1, true));
    columns.append(CColumnItem(0.4, "Station", 0, false));
    columns.append(CColumnItem(0.2, "Cume\nPersons\n(00)", 2, false));
    EXPECT_EQ(columns.GetFirstBarColumn(), 2); // none: the last column
    EXPECT_EQ(columns.GetLabelColumn(), 1);
    EXPECT_EQ(columns.GetHeadingLineCount(), 3);
    columns.append(CColumnItem(0.3, 0));
    columns.append(CColumnItem(0.3, 0));
    EXPECT_EQ(columns.GetFirstBarColumn(), 3);
}

// A 4 x 3 table whose last column holds the given values.
CGridTable TableOf(std::initializer_list<double> values)
{
    CGridTable table;
    table.SetSize(static_cast<int>(values.size()), 3);
    int row = 0;
    for (double v : values) {
        table.Cell(row, 0).SetValue(QStringLiteral("row %1").arg(row), row, false);
        table.Cell(row, 1).SetValue("%3.0f", -v, true);
        table.Cell(row, 2).SetValue("%3.1f", v, true);
        ++row;
    }
    return table;
}

TEST(GridTable, SetSizeMakesFreshCellsAndClearsFlags)
{
    CGridTable table = TableOf({1, 2});
    table.SetRowFlag(1, CGridTable::EditableRow);
    table.SetSize(3, 2);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(table.RowFlags(), CFlagArray({0, 0, 0}));
    EXPECT_EQ(table.Cell(2, 1).GetFormat(), "%3.0f");
    EXPECT_EQ(table.Cell(2, 1).GetValue(), 0);
    EXPECT_THROW(table.Cell(3, 0), CKelvoError);
    EXPECT_THROW(table.Cell(0, 2), CKelvoError);
    table.SetSize(0, 4);
    EXPECT_EQ(table.GetRowCount(), 0);
    table.InsertRow(0);
    EXPECT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetRow(0).size(), 4);
}

TEST(GridTable, LabelBlankAndSeparatorRows)
{
    CGridTable table = TableOf({5, 6, 7});
    int counter = 0;
    EXPECT_EQ(table.AddLabelRow(counter, 1, "Radio", false), 1);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(table.Cell(0, 0).CellDisplayText(), "");
    EXPECT_EQ(table.Cell(0, 1).CellDisplayText(), "Radio");
    EXPECT_EQ(table.Cell(0, 2).CellDisplayText(), "");
    EXPECT_FALSE(table.Cell(0, 2).IsSortable());
    counter = 1;
    table.AddLabelRow(counter, 0, "Kept", true);
    EXPECT_EQ(table.Cell(1, 0).GetValue(), 1); // the row's number
    EXPECT_TRUE(table.Cell(1, 2).IsSortable());

    table.Cell(2, 0).SetSeparatorKind(2);
    table.SetRowExcluded(2, true);
    table.SetBlankRow(2);
    for (int c = 0; c < 3; ++c) {
        const CReportCell &cell = table.Cell(2, c);
        EXPECT_EQ(cell.CellDisplayText(), " ");
        EXPECT_EQ(cell.GetStyleCode(), 111);
        EXPECT_FALSE(cell.IsSortable());
        EXPECT_FALSE(cell.IsExcluded());
    }
    EXPECT_EQ(table.Cell(2, 0).GetSeparatorKind(), 2);

    table.SetSeparatorRow(1, 1);
    EXPECT_EQ(table.Cell(1, 2).GetSeparatorKind(), 1);
    EXPECT_EQ(table.Cell(1, 2).GetStyleCode(), 111);
    EXPECT_FALSE(table.Cell(1, 2).IsSortable());
}

TEST(GridTable, CompareAndSwapRows)
{
    CGridTable table = TableOf({3, 7, 7});
    EXPECT_EQ(table.CompareRows(0, 1), 1);
    EXPECT_EQ(table.CompareRows(1, 0), -1);
    EXPECT_EQ(table.CompareRows(1, 2), 0);
    table.SetSortColumn(-2); // column 1 holds the negated values
    EXPECT_EQ(table.CompareRows(0, 1), -1);
    table.SetSortColumn(0);
    EXPECT_EQ(table.CompareRows(0, 1), 1);
    table.SetSortColumn(9);
    EXPECT_EQ(table.CompareRows(0, 1), 0);

    table.SetRowFlag(0, 1);
    table.SwapRows(0, 1);
    EXPECT_EQ(table.Cell(0, 2).GetValue(), 7);
    EXPECT_EQ(table.Cell(1, 2).GetValue(), 3);
    EXPECT_EQ(table.GetRowFlag(0), 1); // flags stay with the position
    EXPECT_EQ(table.GetRowFlag(1), 0);
}

// The sort exchanges row i with every later row j holding a larger value, so rows of equal
// value do not keep their order: 3 5 5 7 5 (rows 0-4) ends 7 5 5 5 3 as rows 3 2 1 4 0.
//   i=0: 3<5 swap (1 0 2 3 4), 5<7 swap (3 0 2 1 4); i=1: 3<5 swap (3 2 0 1 4);
//   i=2: 3<5 swap (3 2 1 0 4); i=3: 3<5 swap (3 2 1 4 0).
TEST(GridTable, SortRowsDescendingLeavesEqualValuesAsTheExchangePassDoes)
{
    const auto order = [](const CGridTable &table) {
        QList<int> rows;
        for (int r = 0; r < table.GetRowCount(); ++r)
            rows.append(static_cast<int>(table.Cell(r, 0).GetValue()));
        return rows;
    };
    CGridTable table = TableOf({3, 5, 5, 7, 5});
    table.SetRowFlag(0, 1);
    table.SortRowsDescending(0, 5);
    EXPECT_EQ(order(table), (QList<int>{3, 2, 1, 4, 0}));
    EXPECT_EQ(table.GetRowFlag(0), 1); // flags stay with the position

    // Only the range moves: rows 1-3 of 3 5 5 7 5.
    CGridTable part = TableOf({3, 5, 5, 7, 5});
    part.SortRowsDescending(1, 4);
    EXPECT_EQ(order(part), (QList<int>{0, 3, 2, 1, 4}));

    // Over many ties the order is the one pairwise exchanges through CompareRows and SwapRows
    // give: scattered values, rising runs (an exchange at nearly every row), falling ones, and
    // values that compare with nothing (NaN).
    const struct
    {
        const char *name;
        double (*value)(int);
    } patterns[] = {
        {"scattered", [](int r) { return static_cast<double>((r * 37) % 11); }},
        {"rising runs", [](int r) { return static_cast<double>(r % 50); }},
        {"falling", [](int r) { return static_cast<double>(300 - r / 3); }},
        {"with NaN",
         [](int r) { return r % 7 == 0 ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(r % 13); }},
    };
    for (const auto &pattern : patterns) {
        CGridTable many;
        CGridTable reference;
        for (CGridTable *t : {&many, &reference}) {
            t->SetSize(300, 3);
            for (int r = 0; r < 300; ++r) {
                t->Cell(r, 0).SetValue(QStringLiteral("row"), r, false);
                t->Cell(r, 2).SetValue("%3.1f", pattern.value(r), true);
            }
        }
        many.SortRowsDescending(0, 300);
        for (int i = 0; i < 300; ++i)
            for (int j = i; j < 300; ++j)
                if (reference.CompareRows(i, j) == 1)
                    reference.SwapRows(i, j);
        EXPECT_EQ(order(many), order(reference)) << pattern.name;
    }

    // Without the sort column nothing compares, and nothing moves.
    CGridTable none = TableOf({1, 2, 3});
    none.SetSortColumn(9);
    none.SortRowsDescending(0, 3);
    EXPECT_EQ(order(none), (QList<int>{0, 1, 2}));
}

TEST(GridTable, ColumnMax)
{
    CGridTable table = TableOf({12.2, 40.1, 33.5});
    table.SetRowExcluded(1, true);
    EXPECT_EQ(table.GetColumnMax(2), 34);
    EXPECT_EQ(TableOf({-3, -7}).GetColumnMax(2), 100);
    // Row 0 counts even when excluded; a blank row counts with its value 0.
    CGridTable first = TableOf({50, 10});
    first.SetRowExcluded(0, true);
    EXPECT_EQ(first.GetColumnMax(2), 50);
    CGridTable blank = TableOf({-5, -2});
    blank.SetBlankRow(1);
    EXPECT_EQ(blank.GetColumnMax(2), 0);

    CGridTable empty;
    EXPECT_EQ(empty.GetColumnMax(0), 0);
    empty.SetSize(0, 3);
    EXPECT_EQ(empty.GetColumnMax(2), 0);
    EXPECT_EQ(TableOf({1}).GetColumnMax(5), 0);
}

TEST(CellRow, CopyTakesCellsAndTag)
{
    CCellRow row;
    row.resize(2);
    row[1].SetValue("%3.0f", 5, true);
    row.SetTag(1);
    CCellRow copy;
    copy.Copy(row);
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(copy.GetTag(), 1);
    EXPECT_EQ(copy[1].GetValue(), 5);
}

} // namespace
