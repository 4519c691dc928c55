#include "common/AppSettings.h"
#include "common/HeldSaves.h"
#include "common/KelvoError.h"
#include "common/PlainFile.h"
#include "common/SaveFile.h"
#include "common/SavedIndexList.h"
#include "common/TextList.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HostileFile.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The files of the folder other than the filler that made the disk full.
QStringList UserFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("filler"));
    return names;
}

TEST(SaveFile, ReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(KSave::TryWriteWhole(path, "first\n"));
    ASSERT_TRUE(KSave::TryWriteWhole(path, "second, longer\n"));
    EXPECT_EQ(ReadBytes(path), QByteArray("second, longer\n"));
    ASSERT_TRUE(KSave::TryWriteWhole(path, QByteArray()));
    EXPECT_EQ(ReadBytes(path), QByteArray());
    EXPECT_EQ(UserFiles(dir.path()), QStringList{QStringLiteral("a.txt")});
}

TEST(SaveFile, AFolderThatCannotHoldTheFileIsNotOpened)
{
    QTemporaryDir dir;
    EXPECT_EQ(KSave::Write(dir.filePath(QStringLiteral("missing/a.txt")), "x"), KSave::EResult::NotOpened);
    EXPECT_EQ(KSave::Write(QString(), "x"), KSave::EResult::NotOpened);
    try {
        KSave::WriteWhole(dir.filePath(QStringLiteral("missing/a.txt")), "x");
        ADD_FAILURE() << "no error";
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Could not save to ") + dir.filePath(QStringLiteral("missing/a.txt"))
                                + QStringLiteral(": No such file or directory"));
    }
}

// On a full disk the old file keeps its bytes, no half-written file is left beside it, and the
// text-line writer that every settings, project and schedule file goes through raises the
// message with the system's reason.
TEST(SaveFile, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    KTest::CFullDisk disk(folder);
    const QString path = folder + QStringLiteral("/settings.frq");
    const QByteArray old("3.000000\n0\n100.000000\n0\n0\n0\n0\n");
    ASSERT_TRUE(KSave::TryWriteWhole(path, old));
    if (!disk.Fill())
        GTEST_SKIP() << disk.SkipReason().toStdString();

    QString reason;
    EXPECT_EQ(KSave::Write(path, QByteArray(100, 'x'), &reason), KSave::EResult::NotWritten);
    EXPECT_EQ(reason, disk.FailureReason());
    CTextList lines;
    lines << QStringLiteral("3.000000") << QStringLiteral("1");
    try {
        lines.WriteLines(path);
        ADD_FAILURE() << "no error";
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Could not save to ") + path + QStringLiteral(": ") + disk.FailureReason());
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(UserFiles(folder), QStringList{QStringLiteral("settings.frq")});
}

// Only a regular file is replaced or removed. Whatever else stands at the path is refused and
// left exactly as it was, and nothing is made beside it or where a link leads.
TEST(SaveFile, SomethingOtherThanARegularFileIsRefused)
{
    for (const KTest::SNodeCase &node : KTest::kRefusedNodes) {
        SCOPED_TRACE(node.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("u.med"));
        ASSERT_TRUE(KTest::MakeNode(path, node.kind));
        const KTest::CNodeLook before(path);
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        EXPECT_FALSE(KSave::MayReplace(path));
        EXPECT_EQ(KSave::Write(path, "1\n"), KSave::EResult::Refused);
        try {
            KSave::WriteWhole(path, "1\n");
            ADD_FAILURE() << "no error";
        } catch (const CKelvoError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("Could not save to ") + path);
        }
        EXPECT_FALSE(KSave::Remove(path));

        EXPECT_EQ(KTest::CNodeLook(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries);
    }
}

// A link to a regular file is written through, as editors do: the link stays a link, the file
// it leads to gets the bytes and keeps its permissions. Removing it removes the link alone.
TEST(SaveFile, ALinkToARegularFileIsWrittenThrough)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere/settings.frq"));
    const QString path = dir.filePath(QStringLiteral("settings.frq"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(KSave::TryWriteWhole(target, "old\n"));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(target, path));
    const QFile::Permissions permissions = QFile::permissions(target);

    EXPECT_TRUE(KSave::MayReplace(path));
    ASSERT_EQ(KSave::Write(path, "new, longer\n"), KSave::EResult::Saved);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
    EXPECT_EQ(ReadBytes(target), QByteArray("new, longer\n"));
    EXPECT_EQ(QFile::permissions(target), permissions);
    EXPECT_EQ(UserFiles(dir.filePath(QStringLiteral("elsewhere"))), QStringList{QStringLiteral("settings.frq")});

    EXPECT_TRUE(KSave::Remove(path));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadBytes(target), QByteArray("new, longer\n"));
    // Nothing there: nothing to remove, and a save makes a new file.
    EXPECT_TRUE(KSave::Remove(path));
    EXPECT_TRUE(KSave::MayReplace(path));
}

} // namespace

namespace {

// While a run holds its saves in memory, nothing reaches the user's folders: no file is
// written or removed, no folder made, no settings value stored. The run's own reads find what
// it held, the disk's files are read where it held nothing, and turning holding off drops
// what was held.
TEST(HeldSaves, NothingReachesTheUsersFoldersAndTheRunReadsWhatItHeld)
{
    KTest::CTempHome home;
    const QString kept = home.path() + QStringLiteral("/kept.txt");
    ASSERT_TRUE(KSave::TryWriteWhole(kept, "on disk\n"));
    const auto everything = [&home] {
        QStringList names;
        QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(it.next());
        return names;
    };
    const QStringList before = everything();
    KHeldSaves::SetOn(true);
    const auto off = qScopeGuard([] { KHeldSaves::SetOn(false); });

    CSavedIndexList remembered;
    remembered.Load(QStringLiteral("ABC"), QStringLiteral("1.med"));
    EXPECT_TRUE(remembered.CopyAndSave({4, 2}));
    CAppSettings settings;
    EXPECT_TRUE(settings.WriteString(QStringLiteral("Image Path"), QStringLiteral("held")));
    EXPECT_TRUE(KSave::Remove(kept));
    CTextList lines;
    lines << QStringLiteral("3.000000");
    lines.WriteLines(home.path() + QStringLiteral("/settings.frq"));

    EXPECT_EQ(everything(), before);
    EXPECT_EQ(ReadBytes(kept), QByteArray("on disk\n"));

    CSavedIndexList again;
    again.Load(QStringLiteral("ABC"), QStringLiteral("1.med"));
    EXPECT_EQ(again, QList<uint>({4, 2}));
    EXPECT_EQ(settings.GetString(QStringLiteral("Image Path"), QString()), QStringLiteral("held"));
    QByteArray bytes;
    EXPECT_EQ(KPlainFile::ReadWhole(kept, bytes), KPlainFile::EResult::Missing);
    EXPECT_EQ(KPlainFile::ReadWhole(home.path() + QStringLiteral("/settings.frq"), bytes), KPlainFile::EResult::Read);
    EXPECT_EQ(bytes, QByteArray("3.000000\n"));

    KHeldSaves::SetOn(false);
    EXPECT_EQ(KPlainFile::ReadWhole(kept, bytes), KPlainFile::EResult::Read);
    EXPECT_EQ(bytes, QByteArray("on disk\n"));
    EXPECT_EQ(settings.GetString(QStringLiteral("Image Path"), QStringLiteral("none")), QStringLiteral("none"));
}

} // namespace
