/*
 * Tests for the string stacks, CTextList file reading and writing, and CTokenArray splitting.
 * ReadBytes and WriteBytes deal in raw file bytes, so the line endings and encodings are exact.
 * ErrorOf runs an action and returns the text of the CKelvoError it throws, or "(no error)". The
 * CTextList tests share a fixture that gives each test its own temporary folder.
 */
#include "common/KelvoError.h"
#include "common/TextList.h"
#include "common/TokenArray.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void WriteBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Only CKelvoError is caught; any other exception escapes and fails the test.
QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const CKelvoError &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

TEST(StringStack, QueuesTextsAndNumbersInCLocale)
{
    // Even with this locale helper active, numbers come out with a point and six decimals, the way
    // C's "%f" prints them.
    KTest::CCommaLocale comma;
    CStringStack stack;
    stack.AppendInt(-5);
    stack.AppendDouble(2.5);
    // Each PushFront goes before everything already there, so the last one pushed ends up first.
    stack.PushFrontInt(7);
    stack.PushFrontDouble(0.25);
    stack.PushFront(QStringLiteral("first"));
    EXPECT_EQ(stack, QStringList({"first", "0.250000", "7", "-5", "2.500000"}));
    EXPECT_EQ(stack.Pop(), QStringLiteral("first"));
    EXPECT_DOUBLE_EQ(stack.PopDouble(), 0.25);
    EXPECT_EQ(stack.PopInt(), 7);
    EXPECT_EQ(stack.PopInt(), -5);
    EXPECT_DOUBLE_EQ(stack.PopDouble(), 2.5);
    EXPECT_EQ(ErrorOf([&] { stack.Pop(); }), QStringLiteral("Empty Stack!"));
    EXPECT_EQ(ErrorOf([&] { stack.PopInt(); }), QStringLiteral("Empty Stack!"));

    stack.append(QStringLiteral("abc"));
    // Text that is not a number pops as 0 rather than raising an error.
    EXPECT_EQ(stack.PopInt(), 0); // not a number
}

// Orders by the first character only, so texts can share a key.
class FirstCharKeyStack : public CSortedStringStack
{
public:
    QString SortKey(const QString &text) const override { return text.left(1); }
};

TEST(StringStack, InsertSortedKeepsArrivalOrderOfEqualKeys)
{
    CSortedStringStack stack;
    stack << QStringLiteral("A") << QStringLiteral("C");
    stack.InsertSorted(QStringLiteral("B"));
    EXPECT_EQ(stack, QStringList({"A", "B", "C"}));
    // The comparison is by character code, and 'a' comes after 'C'.
    stack.InsertSorted(QStringLiteral("a")); // case-sensitive: lower case after upper
    EXPECT_EQ(stack, QStringList({"A", "B", "C", "a"}));

    FirstCharKeyStack byFirst;
    // b1 stays before b2 and a1 before a2: a new item goes after every item with the same key.
    for (const char *t : {"b1", "a1", "b2", "c1", "a2"})
        byFirst.InsertSorted(QString::fromLatin1(t));
    EXPECT_EQ(byFirst, QStringList({"a1", "a2", "b1", "b2", "c1"}));
}

class TextListFiles : public ::testing::Test
{
protected:
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(TextListFiles, ReadsEachCaseModeAndLineEnding)
{
    struct Case { const char *bytes; int mode; QStringList expected; };
    // In these cases mode 0 gives upper case, mode 1 lower case and mode 2 the text as read. CR LF
    // and LF both end a line, and a last line without a break still counts.
    const Case cases[] = {
        {"abc\nDef", 0, {"ABC", "DEF"}},           // last line without a line break
        {"abc\r\nDef\r\n", 1, {"abc", "def"}},     // CRLF from a Windows machine
        {"abc\r\n\r\nDef\n", 2, {"abc", "", "Def"}},
        {"", 2, {}},
        {"\n", 2, {""}},
        {"caf\xe9\n", 0, {QStringLiteral("CAF\u00c9")}}, // Latin-1 text
    };
    for (const Case &c : cases) {
        WriteBytes(Path("in.txt"), QByteArray(c.bytes));
        CTextList list;
        // With true, the list's old contents are replaced; with false, the lines are added to
        // them, as the sorted-load test shows.
        list.ReadLines(Path("in.txt"), c.mode, true);
        EXPECT_EQ(list, c.expected) << c.bytes;
    }
}

TEST_F(TextListFiles, WriteThenReadRestoresEmptyElements)
{
    CTextList list;
    // Empty elements are written as empty lines and come back as empty elements.
    list << QStringLiteral("one") << QString() << QStringLiteral("Tw o") << QString();
    list.WriteLines(Path("out.txt"));
    EXPECT_EQ(ReadBytes(Path("out.txt")), QByteArray("one\n\nTw o\n\n"));

    CTextList back;
    back << QStringLiteral("old");
    back.ReadLines(Path("out.txt"), CTextList::KeepCase, true);
    EXPECT_EQ(back, list);
}

TEST_F(TextListFiles, AddsWithoutClearAndInsertsInOrderWhenSorted)
{
    WriteBytes(Path("in.txt"), "pear\napple\nzucchini\n");
    CTextList list;
    list << QStringLiteral("mango");
    // With sorted load on, each line read is inserted in order among the items already there,
    // "mango" included.
    list.SetSortedLoad(true);
    list.ReadLines(Path("in.txt"), 2, false);
    EXPECT_EQ(list, QStringList({"apple", "mango", "pear", "zucchini"}));
}

TEST_F(TextListFiles, FileErrorsNameThePathAndLeaveTheListAlone)
{
    CTextList list;
    list << QStringLiteral("kept");
    const QString missing = Path("missing.txt");
    // The open fails before anything is removed, so "kept" survives. The message is the fixed text
    // followed by the path.
    EXPECT_EQ(ErrorOf([&] { list.ReadLines(missing, 2, true); }),
              QStringLiteral("Error opening ") + missing);
    EXPECT_EQ(list, QStringList({"kept"}));

    const QString unwritable = Path("no/such/folder/out.txt");
    // A failed save adds the system's reason after the path.
    EXPECT_EQ(ErrorOf([&] { list.WriteLines(unwritable); }),
              QStringLiteral("Could not save to ") + unwritable + QStringLiteral(": No such file or directory"));
}

TEST(TokenArray, SplitsAtRunsOfDelimiters)
{
    struct Case { const char *text; const char *delimiters; bool upper; QStringList expected; };
    // A run of delimiters counts as one break, and empty pieces are dropped. The flag turns the
    // pieces to upper case.
    const Case cases[] = {
        {",,a,,b,", ",", false, {"a", "b"}},
        {"Wxyz: abc :Def", " :", true, {"WXYZ", "ABC", "DEF"}},
        {"Wxyz: abc", " :", false, {"Wxyz", "abc"}},
        {"", ",", false, {}},
        {",,,", ",", false, {}},
        {"no delimiters", ",", false, {"no delimiters"}},
    };
    for (const Case &c : cases) {
        CTokenArray tokens;
        tokens.Split(QString::fromLatin1(c.text), QString::fromLatin1(c.delimiters), c.upper);
        EXPECT_EQ(tokens, c.expected) << c.text;
    }

    CTokenArray tokens;
    tokens.Split(QStringLiteral("a b"), QStringLiteral(" "), false);
    tokens.Split(QStringLiteral("c"), QStringLiteral(" "), false);
    // Split adds to what is already there, so a second call appends its pieces.
    EXPECT_EQ(tokens, QStringList({"a", "b", "c"})); // not emptied between calls
}

} // namespace
