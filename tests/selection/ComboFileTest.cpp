/*
 * Checks ComboFile's reading and writing of combo definitions, which are combo names each paired
 * with a list of member names, and of choice lists, along with its whole-file line writer. Reads
 * go through a QBuffer over the test bytes. A read the file refuses reports Damaged with an error
 * text, or LaterVersion without one, and leaves the output exactly as it was before the call.
 */
#include "selection/ComboFile.h"

#include "common/KelvoError.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The bytes are copied because QBuffer needs a non-const QByteArray to point at; the buffer must
// be open before ReadDefinitions reads it.
CComboFileStatus ReadText(const QByteArray &text, CComboDefinitions &out)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ComboFile::ReadDefinitions(buffer, out);
}

// Any refused read must leave this value unchanged, which shows that nothing is filled in halfway.
const CComboDefinitions kUntouched = {{"OLD"}, {{"KEEP"}}};

} // namespace

TEST(ComboFile, ReadsEveryVersion)
{
    // The layout these cases follow: a version line, a count of combo names, the names, then for
    // each name a member count and its members. In version 1 each member is followed by a line
    // that is skipped. For example "2\n2\nDRIVE\nNews\n2\nWAAA\nWBBB\n1\nWCCC\n" gives DRIVE with
    // WAAA and WBBB, and News with WCCC.
    struct Case {
        const char *what;
        QByteArray text;
        CComboFileStatus::Kind kind;
        CComboDefinitions expected;
    } cases[] = {
        {"version 2", "2\n2\nDRIVE\nNews\n2\nWAAA\nWBBB\n1\nWCCC\n", CComboFileStatus::Ok,
         {{"DRIVE", "News"}, {{"WAAA", "WBBB"}, {"WCCC"}}}},
        {"version 1 ignores the second line of every member",
         "1\n1\nDRIVE\n2\nWAAA\n17\nWBBB\nanything\n", CComboFileStatus::Ok, {{"DRIVE"}, {{"WAAA", "WBBB"}}}},
        {"member names upper-cased and trimmed, combo names kept", "2\n1\n Mixed \n1\n  waaa fm \n",
         CComboFileStatus::Ok, {{" Mixed "}, {{"WAAA FM"}}}},
        {"Windows line ends and a last line without a line end", "2\r\n1\r\nA\r\n1\r\nWAAA",
         CComboFileStatus::Ok, {{"A"}, {{"WAAA"}}}},
        {"blank lines at the end", "2\n1\nA\n1\nWAAA\n\n  \n", CComboFileStatus::Ok, {{"A"}, {{"WAAA"}}}},
        {"no combos", "2\n0\n", CComboFileStatus::Ok, {}},
        {"versions other than 1 and later ones read as 2", "0\n1\nA\n1\nWAAA\n", CComboFileStatus::Ok,
         {{"A"}, {{"WAAA"}}}},
        {"a later version", "3\n1\nA\n1\nWAAA\n", CComboFileStatus::LaterVersion, kUntouched},
        {"an empty file", "", CComboFileStatus::Damaged, kUntouched},
        {"only blank lines", "\n\n", CComboFileStatus::Damaged, kUntouched},
        {"no version number", "hello\nworld\n", CComboFileStatus::Damaged, kUntouched},
        {"a version line only", "2\n", CComboFileStatus::Damaged, kUntouched},
        {"a name count that is not a number", "2\nX\nA\n1\nWAAA\n", CComboFileStatus::Damaged, kUntouched},
        {"a negative name count", "2\n-1\n", CComboFileStatus::Damaged, kUntouched},
        {"a huge name count", "2\n999999999\nA\n", CComboFileStatus::Damaged, kUntouched},
        {"names run past the end", "2\n3\nA\nB\n", CComboFileStatus::Damaged, kUntouched},
        {"members run past the end", "2\n1\nA\n5\nWAAA\n", CComboFileStatus::Damaged, kUntouched},
        {"a negative member count", "2\n1\nA\n-4\n", CComboFileStatus::Damaged, kUntouched},
        {"a version 1 member without its second line", "1\n1\nA\n2\nWAAA\nx\nWBBB\n",
         CComboFileStatus::Damaged, kUntouched},
        {"a name without members", "2\n2\nA\nB\n1\nWAAA\n", CComboFileStatus::Damaged, kUntouched},
        {"members without a name", "2\n1\nA\n1\nWAAA\n1\nWBBB\n", CComboFileStatus::Damaged, kUntouched},
        {"binary noise", QByteArray("\x01\x02\xff\n\x00\x00", 6), CComboFileStatus::Damaged, kUntouched},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CComboDefinitions read = kUntouched;
        const CComboFileStatus status = ReadText(c.text, read);
        EXPECT_EQ(status.kind, c.kind);
        EXPECT_EQ(read, c.expected);
        // Error text is present exactly when the status is Damaged, so LaterVersion carries none.
        EXPECT_EQ(status.error.isEmpty(), status.kind != CComboFileStatus::Damaged);
    }
}

TEST(ComboFile, OversizedFileIsRefused)
{
    // The header is valid and trailing blank lines are accepted elsewhere, so only the total size,
    // which exceeds kMaxFileSize, can cause this refusal.
    QByteArray text = "2\n0\n";
    text += QByteArray(ComboFile::kMaxFileSize, '\n');
    CComboDefinitions read = kUntouched;
    EXPECT_EQ(ReadText(text, read).kind, CComboFileStatus::Damaged);
    EXPECT_EQ(read, kUntouched);
}

TEST(ComboFile, WritesVersionTwoThatReadsBack)
{
    const CComboDefinitions defs = {{"DRIVE", "NEWS " + QString(QChar(0xE9))}, {{"WAAA", "WBBB"}, {"WCCC"}}};
    const QByteArray text = ComboFile::DefinitionsText(defs);
    // Writing always uses version 2, and the accented character comes out as the single byte 0xE9.
    EXPECT_EQ(text, QByteArray("2\n2\nDRIVE\nNEWS \xe9\n2\nWAAA\nWBBB\n1\nWCCC\n"));
    CComboDefinitions read;
    EXPECT_TRUE(ReadText(text, read).ok());
    EXPECT_EQ(read, defs);

    // A line break inside a name must not split it into two lines.
    const CComboDefinitions broken = {{"TWO\nLINES"}, {{"WAAA"}}};
    EXPECT_TRUE(ReadText(ComboFile::DefinitionsText(broken), read).ok());
    // The line break inside the name is written as a blank, so the name reads back as one line.
    EXPECT_EQ(read.names, QStringList({"TWO LINES"}));
}

TEST(ComboFile, ReadsChoiceLists)
{
    // A choice list is a version line followed by names. An empty text and a bare "1" read as Ok
    // with no names, and a later version clears the names.
    struct Case {
        QByteArray text;
        CComboFileStatus::Kind kind;
        QStringList names;
    } cases[] = {
        {"2\nDRIVE\nNEWS\n", CComboFileStatus::Ok, {"DRIVE", "NEWS"}},
        {"1\n", CComboFileStatus::Ok, {}},
        {"", CComboFileStatus::Ok, {}},
        {"3\nDRIVE\n", CComboFileStatus::LaterVersion, {}},
    };
    for (const auto &c : cases) {
        QByteArray bytes = c.text;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QStringList names = {"left over"};
        EXPECT_EQ(ComboFile::ReadChoice(buffer, names).kind, c.kind) << c.text.constData();
        EXPECT_EQ(names, c.names) << c.text.constData();
    }
}

TEST(ComboFile, WritesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("combos_1.sel");
    // Each line is written followed by "\n", including the last one.
    ComboFile::WriteLinesWhole(path, {"A", "B C"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A\nB C\n"));
    file.close();

    // A folder that does not exist: nothing is written and the message names the path and why.
    const QString missing = dir.filePath("no such folder/combos_1.sel");
    try {
        ComboFile::WriteLinesWhole(missing, {"A"});
        ADD_FAILURE() << "no error raised";
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), "Could not save to " + missing + ": No such file or directory");
    }
    // Even after the failure no file exists at the path, so a failed write leaves nothing behind.
    EXPECT_FALSE(QFile::exists(missing));
}
