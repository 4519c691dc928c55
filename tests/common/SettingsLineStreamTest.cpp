/*
 * Checks CSettingsLineStream, a list of text lines with typed put and get methods and a read
 * cursor. Each value takes one line. An array is a count line followed by its elements, and an
 * item list is a count followed by five lines per entry. Values read back in the order they were
 * put. With strict numbers on, a line that is not wholly a number raises CKelvoError. A count that
 * asks for more lines than remain also raises, so nothing is read past the end.
 */
#include "common/KelvoError.h"
#include "common/SettingsLineStream.h"
#include "common/ItemList.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds a stream from ready lines, with the cursor on the first line.
CSettingsLineStream Lines(const QStringList &lines)
{
    CSettingsLineStream s;
    s.append(lines);
    return s;
}

TEST(SettingsLineStream, WritesTypedLinesAndReadsThemBack)
{
    // Even with a CommaLocale alive, doubles are written with a point and six decimals, as in
    // "2.500000".
    KTest::CCommaLocale comma;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.zrp"));

    CItemList items;
    items.Add(QStringLiteral("ADULTS"), 0, 120, 10, 2);
    items.Add(QStringLiteral("Mixed Case Name"), 17, 4, 1, 11);
    CSettingsLineStream out;
    out.PutInt(-5);
    out.PutDouble(2.5);
    out.append(QStringLiteral("Some Text"));
    // Gives "2", "7", "9". The empty double array writes only "0", and the null QString writes an
    // empty line.
    out.PutUIntArray({7, 9});
    out.PutDoubleArray({});
    out.PutStringArray({QStringLiteral("a"), QString()});
    // Add takes name, code, count, width and kind, but the file holds code, name, count, kind and
    // width: "0, ADULTS, 120, 2, 10". Names keep their case.
    out.PutItemList(items);
    out.WriteLines(path);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("-5\n2.500000\nSome Text\n2\n7\n9\n0\n2\na\n\n"
                                      "2\n0\nADULTS\n120\n2\n10\n17\nMixed Case Name\n4\n11\n1\n"));

    CSettingsLineStream in;
    in.ReadLines(path, 2, true);
    EXPECT_EQ(in.GetInt(), -5);
    EXPECT_DOUBLE_EQ(in.GetDouble(), 2.5);
    EXPECT_EQ(in.GetString(), QStringLiteral("Some Text"));
    // The list starts with an element to show that the read replaces its contents rather than
    // appending. The doubles and the "stale" item show the same.
    QList<uint> uints{1};
    in.GetUIntArray(uints);
    EXPECT_EQ(uints, QList<uint>({7, 9}));
    QList<double> doubles{1.0};
    in.GetDoubleArray(doubles);
    EXPECT_TRUE(doubles.isEmpty());
    QStringList texts;
    in.GetStringArray(texts);
    EXPECT_EQ(texts, QStringList({"a", ""}));
    CItemList back;
    back.Add(QStringLiteral("stale"), 1, 1, 1, 1);
    in.GetItemList(back);
    EXPECT_EQ(back, items);
    // The cursor at size shows that every written line was read.
    EXPECT_EQ(in.GetPosition(), in.size());
}

TEST(SettingsLineStream, ReadsAnItemListInFileOrder)
{
    // The lines give code 5, name, count 0, kind 2 and width 10, which is the file order in the
    // worked case.
    CSettingsLineStream in = Lines({"1", "5", "ADULTS", "0", "2", "10"});
    CItemList items;
    in.GetItemList(items);
    ASSERT_EQ(items.GetCount(), 1);
    const ItemEntry e = items.GetAt(0);
    EXPECT_EQ(e.code, 5u);
    EXPECT_EQ(e.name, QStringLiteral("ADULTS"));
    EXPECT_EQ(e.count, 0u);
    EXPECT_EQ(e.kind, 2u);
    EXPECT_EQ(e.width, 10u);
}

TEST(SettingsLineStream, NonNumbersReadAsZeroAndInheritedPopsStillWork)
{
    // Without strict numbers, "abc" and "x1.5" read as 0. PopInt then removes "abc" from the
    // front, although the cursor is past it, leaving two lines.
    CSettingsLineStream in = Lines({"abc", "x1.5", "3"});
    EXPECT_EQ(in.GetInt(), 0);
    EXPECT_DOUBLE_EQ(in.GetDouble(), 0.0);
    EXPECT_EQ(in.PopInt(), 0); // pops from the front, whatever the cursor
    EXPECT_EQ(in.size(), 2);
}

// A line of a file the program wrote reads as a number only when it is wholly the number: what
// atoi and atof would make of the rest of a line is no number here. With strict numbers on, such
// a line raises; the value is left alone when it does not read.
TEST(SettingsLineStream, StrictNumbersAreTheWholeLine)
{
    // A whole int must be the entire line and fit in an int, so "2147483648" fails.
    // ReadWholeNumber accepts ".5", "5." and exponents, but rejects blanks, "1e", a comma,
    // overflow to infinity, "nan" and "inf".
    const struct
    {
        const char *line;
        bool isInt;
        int whole;
        bool isNumber;
        double number;
    } cases[] = {
        {"42", true, 42, true, 42.0},
        {"-17", true, -17, true, -17.0},
        {"+8", true, 8, true, 8.0},
        {"2147483647", true, 2147483647, true, 2147483647.0},
        {"-2147483648", true, -2147483647 - 1, true, -2147483648.0},
        {"2147483648", false, 7, true, 2147483648.0},
        {"100.000000", false, 7, true, 100.0},
        {".5", false, 7, true, 0.5},
        {"5.", false, 7, true, 5.0},
        {"-1.5e2", false, 7, true, -150.0},
        {"", false, 7, false, 7.0},
        {"-", false, 7, false, 7.0},
        {".", false, 7, false, 7.0},
        {" 42", false, 7, false, 7.0},
        {"42 ", false, 7, false, 7.0},
        {"12ads", false, 7, false, 7.0},
        {"1e", false, 7, false, 7.0},
        {"1.2.3", false, 7, false, 7.0},
        {"3,5", false, 7, false, 7.0},
        {"1e999", false, 7, false, 7.0},
        {"nan", false, 7, false, 7.0},
        {"inf", false, 7, false, 7.0},
    };
    KTest::CCommaLocale comma;
    for (const auto &c : cases) {
        // The value 7 shows that a failed read leaves the value untouched.
        int whole = 7;
        EXPECT_EQ(CSettingsLineStream::ReadWholeInt(QLatin1String(c.line), whole), c.isInt) << c.line;
        EXPECT_EQ(whole, c.whole) << c.line;
        double number = 7.0;
        EXPECT_EQ(CSettingsLineStream::ReadWholeNumber(QLatin1String(c.line), number), c.isNumber) << c.line;
        EXPECT_DOUBLE_EQ(number, c.number) << c.line;

        // The line appears twice so that GetInt and GetDouble each have one. AtEnd afterward shows
        // that a get which throws still moves past its line.
        CSettingsLineStream in = Lines({QLatin1String(c.line), QLatin1String(c.line)});
        in.SetStrictNumbers(true);
        if (c.isInt)
            EXPECT_EQ(in.GetInt(), c.whole) << c.line;
        else
            EXPECT_THROW(in.GetInt(), CKelvoError) << c.line;
        if (c.isNumber)
            EXPECT_DOUBLE_EQ(in.GetDouble(), c.number) << c.line;
        else
            EXPECT_THROW(in.GetDouble(), CKelvoError) << c.line;
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(SettingsLineStream, TruncatedOrHostileFilesRaiseInsteadOfReadingPastTheEnd)
{
    struct Case { QStringList lines; int what; };
    // Each case is cut short or carries a bad count, and "what" picks the getter that meets it.
    const Case cases[] = {
        {{}, 0},                          // a plain value past the end
        {{"3", "1", "2"}, 1},             // count larger than the lines that follow
        {{"-1"}, 1},                      // negative count
        {{"2000000000"}, 2},              // huge count: no allocation, an error
        {{"2", "1", "A", "0", "0"}, 3},   // item list cut inside its first entry
    };
    for (const Case &c : cases) {
        CSettingsLineStream in = Lines(c.lines);
        QList<uint> uints;
        QList<double> doubles;
        CItemList items;
        auto read = [&] {
            switch (c.what) {
            case 0: in.GetString(); break;
            case 1: in.GetUIntArray(uints); break;
            case 2: in.GetDoubleArray(doubles); break;
            default: in.GetItemList(items); break;
            }
        };
        // Every case must raise CKelvoError instead of reading past the end or making the huge
        // list.
        EXPECT_THROW(read(), CKelvoError) << c.lines.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
