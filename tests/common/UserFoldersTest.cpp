#include "common/KelvoError.h"
#include "common/SavedIndexList.h"
#include "common/UserFolders.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

TEST(UserFolders, DataFolderIsMadeLevelByLevel)
{
    KTest::CTempHome home;
    const QString docs = home.documents();
    EXPECT_EQ(GetSpecialFolderPath(KFolderDocuments, true), docs + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(docs).isDir()); // created as the flag asks

    const QString expected = docs + QStringLiteral("/Kelvo/Selections/ABC/");
    EXPECT_EQ(GetUserDataFolder(QStringLiteral("ABC")), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(GetUserDataFolder(QStringLiteral("ABC")), expected); // again: nothing new
    EXPECT_EQ(GetSelectionsFolder(), docs + QStringLiteral("/Kelvo/Selections/"));
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/Kelvo/Selections/tmp")).isDir());
}

// A file where a level of the data folder belongs: the error names the level and the system's
// reason, under it the documents folder's own message where that folder is the one.
TEST(UserFolders, LevelThatCannotBeMadeIsNamed)
{
    KTest::CTempHome home;
    const QString docs = home.documents();
    const struct
    {
        QString blocked;
        QString after;
    } cases[] = {
        {docs, QStringLiteral("\n\nCould not find a 'My Documents' or equivalent folder")},
        {docs + QStringLiteral("/Kelvo"), QString()},
        {docs + QStringLiteral("/Kelvo/Selections"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blocked.toStdString());
        QDir(home.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.blocked).path()));
        QFile blocker(c.blocked); // a file in the way
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            GetUserDataFolder(QStringLiteral("ABC"));
            ADD_FAILURE() << "no error";
        } catch (const CKelvoError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("Could not create ") + c.blocked + QStringLiteral(": ") + qt_error_string(EEXIST)
                                    + c.after);
        }
    }

    // Loading a saved list through that folder raises the same text and shows nothing itself:
    // the command that asked shows it, once.
    KTest::CScopedAppNotifier notifier;
    CSavedIndexList list;
    try {
        list.Load(QStringLiteral("ABC"), QStringLiteral("1.med"));
        FAIL() << "no error";
    } catch (const CKelvoError &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Could not create ")));
    }
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(SavedIndexList, SavesLoadsAndDeletes)
{
    KTest::CTempHome home;
    CSavedIndexList list;
    EXPECT_FALSE(list.Save()); // no path yet
    EXPECT_FALSE(list.Load(QStringLiteral("ABC2005"), QStringLiteral("1.med")));
    const QString path = home.documents() + QStringLiteral("/Kelvo/Selections/ABC2005/1.med");
    EXPECT_EQ(list.GetPath(), path);

    EXPECT_TRUE(list.CopyAndSave({3, 0, 12}));
    EXPECT_EQ(ReadBytes(path), QByteArray("3\n0\n12\n"));
    CSavedIndexList back;
    EXPECT_TRUE(back.Load(QStringLiteral("ABC2005"), QStringLiteral("1.med")));
    EXPECT_EQ(back, QList<uint>({3, 0, 12}));

    EXPECT_TRUE(back.CopyAndSave({}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(back.Save()); // deleting a missing file is no error
    EXPECT_FALSE(back.Load(QStringLiteral("ABC2005"), QStringLiteral("1.med")));
    EXPECT_TRUE(back.isEmpty());
}

// A list saved again as the file holds it leaves the file alone (the same file, not a new
// one put in its place); another list replaces it.
TEST(SavedIndexList, SavingTheListTheFileHoldsWritesNothing)
{
    KTest::CTempHome home;
    const auto fileNumber = [](const QString &path) {
        struct stat st{};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<qint64>(st.st_ino) : -1;
    };
    CSavedIndexList list;
    list.Load(QStringLiteral("ABC2005"), QStringLiteral("u.med"));
    ASSERT_TRUE(list.CopyAndSave({4, 1}));
    const qint64 first = fileNumber(list.GetPath());
    ASSERT_GE(first, 0);

    CSavedIndexList again;
    again.Load(QStringLiteral("ABC2005"), QStringLiteral("u.med"));
    EXPECT_TRUE(again.CopyAndSave({4, 1}));
    EXPECT_EQ(fileNumber(list.GetPath()), first);
    EXPECT_TRUE(again.CopyAndSave({4, 1, 2}));
    EXPECT_NE(fileNumber(list.GetPath()), first);
    EXPECT_EQ(ReadBytes(list.GetPath()), QByteArray("4\n1\n2\n"));
    // A longer file that begins with the list is not the list.
    const qint64 second = fileNumber(list.GetPath());
    EXPECT_TRUE(again.CopyAndSave({4, 1}));
    EXPECT_NE(fileNumber(list.GetPath()), second);
    EXPECT_EQ(ReadBytes(list.GetPath()), QByteArray("4\n1\n"));
}

TEST(SavedIndexList, LoadStopsAtTextThatIsNotANumber)
{
    KTest::CTempHome home;
    const QString folder = GetUserDataFolder(QStringLiteral("S"));
    struct Case { const char *bytes; QList<uint> expected; };
    const Case cases[] = {
        {"", {}},
        {"4\r\n5\r\n", {4, 5}},
        {" 1 2\n3", {1, 2, 3}},
        {"1\nx\n2\n", {1}},
        {"7\n12abc\n9\n", {7}},
        {"-1\n", {4294967295u}},           // written as a signed "%d"
        {"99999999999999999999\n", {}},    // out of range ends the list
    };
    for (const Case &c : cases) {
        QFile f(folder + QStringLiteral("x.tgt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        CSavedIndexList list;
        EXPECT_TRUE(list.Load(QStringLiteral("S"), QStringLiteral("x.tgt")));
        EXPECT_EQ(list, c.expected) << c.bytes;
    }

    CSavedIndexList negative;
    negative.Load(QStringLiteral("S"), QStringLiteral("n.tgt"));
    negative.CopyAndSave({4294967295u});
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("n.tgt")), QByteArray("-1\n"));
}

TEST(SavedIndexList, UnwritableFileTellsTheUser)
{
    KTest::CTempHome home;
    KTest::CScopedAppNotifier notifier;
    CSavedIndexList list;
    list.Load(QStringLiteral("S"), QStringLiteral("x.med"));
    QDir().mkpath(list.GetPath()); // a folder where the file belongs: refused, and named
    EXPECT_FALSE(list.CopyAndSave({1}));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Could not save to ") + list.GetPath()});
    EXPECT_TRUE(QFileInfo(list.GetPath()).isDir());
    EXPECT_EQ(list, QList<uint>({1}));
}

} // namespace
