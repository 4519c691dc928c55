/*
 * Checks KPlainFile::ReadWhole and the readers that load user files: CTextList, CSavedIndexList
 * and CRegistrySettings. The first test goes through each kHostileFiles kind in a fresh temporary
 * home and expects a refusal, or a default, at every reader. The second test separates Missing,
 * Refused and Read for ReadWhole with a byte bound.
 */
#include "common/KelvoError.h"
#include "common/PlainFile.h"
#include "common/RegistrySettings.h"
#include "common/SavedIndexList.h"
#include "common/TextList.h"
#include "common/UserFolders.h"
#include "tests/support/HostileFile.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The ASSERT returns from this helper only if the file does not open.
void WriteBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// A pipe, a link to an endless device or a huge file where a user's text file belongs is read
// as a file that cannot be read: at once, each reader with its own outcome.
TEST(PlainFile, UserFilesThatAreNoPlainFilesAreRefusedAtOnce)
{
    // Each hostile kind gets its own CTempHome, so no case sees files from an earlier one.
    for (const KTest::SHostileFileCase &c : KTest::kHostileFiles) {
        SCOPED_TRACE(c.name);
        KTest::CTempHome home;

        const QString lines = home.path() + QStringLiteral("/lines.txt");
        ASSERT_TRUE(KTest::MakeHostileFile(lines, c.kind));
        // The buffer starts out non-empty to show that Refused clears it.
        QByteArray bytes = "old";
        EXPECT_EQ(KPlainFile::ReadWhole(lines, bytes), KPlainFile::EResult::Refused);
        EXPECT_TRUE(bytes.isEmpty());
        CTextList list;
        list << QStringLiteral("kept");
        // Both readers throw "Error opening" with the path and leave the list as it was.
        // ReadLinesIfPresent does not treat such a file as absent.
        for (bool ifPresent : {false, true}) {
            try {
                if (ifPresent)
                    list.ReadLinesIfPresent(lines, CTextList::KeepCase, true);
                else
                    list.ReadLines(lines, CTextList::KeepCase, true);
                // Reaching this line means the read did not throw.
                ADD_FAILURE() << "read";
            } catch (const CKelvoError &e) {
                EXPECT_EQ(e.text(), QStringLiteral("Error opening ") + lines);
            }
            EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
        }

        // A remembered choice: as if there were none.
        const QString folder = GetUserDataFolder(QStringLiteral("ABC2005"));
        // The node takes the place where the choice for "ABC2005" and "1.med" is kept. Load then
        // returns false and leaves the list empty.
        ASSERT_TRUE(KTest::MakeHostileFile(folder + QStringLiteral("1.med"), c.kind));
        CSavedIndexList choice;
        EXPECT_FALSE(choice.Load(QStringLiteral("ABC2005"), QStringLiteral("1.med")));
        EXPECT_TRUE(choice.isEmpty());

        // The settings store: every value its default, and no write reaches it.
        CRegistrySettings settings;
        // With the store path taken by the node, a read gives the caller's default and a write
        // returns false.
        ASSERT_TRUE(KTest::MakeHostileFile(settings.StorePath(), c.kind));
        EXPECT_EQ(settings.GetString(QStringLiteral("Survey"), QStringLiteral("none")), QStringLiteral("none"));
        EXPECT_FALSE(settings.WriteString(QStringLiteral("Survey"), QStringLiteral("x")));
    }
}

TEST(PlainFile, ReadsUpToTheBoundAndTellsAMissingFileApart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QByteArray bytes;
    // With a 10-byte bound, a missing file and a dangling link both give Missing, while a folder
    // gives Refused.
    EXPECT_EQ(KPlainFile::ReadWhole(path, bytes, 10), KPlainFile::EResult::Missing);
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")), dir.filePath(QStringLiteral("dangling"))));
    EXPECT_EQ(KPlainFile::ReadWhole(dir.filePath(QStringLiteral("dangling")), bytes, 10), KPlainFile::EResult::Missing);
    EXPECT_EQ(KPlainFile::ReadWhole(dir.path(), bytes, 10), KPlainFile::EResult::Refused) << "a folder";

    WriteBytes(path, "0123456789");
    EXPECT_EQ(KPlainFile::ReadWhole(path, bytes, 10), KPlainFile::EResult::Read);
    EXPECT_EQ(bytes, QByteArray("0123456789"));
    // A path below a regular file counts as Missing.
    EXPECT_EQ(KPlainFile::ReadWhole(path + QStringLiteral("/below"), bytes, 10), KPlainFile::EResult::Missing)
        << "below a file";
    // The bound includes its limit: 10 bytes read under 10, are refused under 9, and the refusal
    // empties the buffer.
    EXPECT_EQ(KPlainFile::ReadWhole(path, bytes, 9), KPlainFile::EResult::Refused);
    EXPECT_TRUE(bytes.isEmpty());
    // An empty file is Read with no bytes.
    WriteBytes(path, QByteArray());
    EXPECT_EQ(KPlainFile::ReadWhole(path, bytes, 10), KPlainFile::EResult::Read);
    EXPECT_TRUE(bytes.isEmpty());

    CTextList list;
    list << QStringLiteral("kept");
    // A missing file makes ReadLinesIfPresent return false without throwing, and the list is kept.
    EXPECT_FALSE(list.ReadLinesIfPresent(dir.filePath(QStringLiteral("missing")), CTextList::KeepCase, true));
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
}
