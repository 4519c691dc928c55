#include "common/KelvoError.h"
#include "common/SaveFile.h"
#include "common/TextList.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
        EXPECT_EQ(e.text(), QStringLiteral("Could not save to ") + dir.filePath(QStringLiteral("missing/a.txt")));
    }
}

// On a full disk the old file keeps its bytes, no half-written file is left beside it, and the
// text-line writer that every settings, project and schedule file goes through raises the
// message.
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

    EXPECT_EQ(KSave::Write(path, QByteArray(100, 'x')), KSave::EResult::NotWritten);
    CTextList lines;
    lines << QStringLiteral("3.000000") << QStringLiteral("1");
    try {
        lines.WriteLines(path);
        ADD_FAILURE() << "no error";
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Could not save to ") + path);
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(UserFiles(folder), QStringList{QStringLiteral("settings.frq")});
}

} // namespace
