#include "chart/GraphTemplate.h"
#include "common/AppSettings.h"
#include "common/KelvoError.h"
#include "common/SaveFile.h"
#include "common/SavedIndexList.h"
#include "common/TextList.h"
#include "output/BmpFile.h"
#include "report/ZarnParams.h"
#include "reports/planning/RfMediaItemList.h"
#include "reports/planning/RfSettings.h"
#include "selection/ComboFile.h"
#include "selection/RespondentBase.h"
#include "selection/SelectionFileSet.h"
#include "survey/ThirdPartyData.h"
#include "survey/ThirdPartyLocator.h"
#include "survey/ThirdPartyMixinOptions.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HostileFile.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <functional>

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The text an action raised, or "" when it raised nothing.
QString Raised(const std::function<void()> &action)
{
    try {
        action();
    } catch (const CKelvoError &e) {
        return e.text();
    }
    return QString();
}

// Every kind of user file the program saves, each saved by its own writer in a temporary home:
// remembered choices, sets, combos, ratings choices and sets, graph options, bitmaps, schedules
// and the settings store. Each case saves its file (first = true: the contents to keep, false:
// other contents) and returns what the user was told, "" when nothing.
class CUserFileWriters
{
public:
    struct Case
    {
        const char *what;
        QString path;
        std::function<QString(bool first)> save;
        // What the user is told when the disk is full; empty for a file elsewhere than the
        // documents folder.
        QString fullDiskMessage;
    };

    explicit CUserFileWriters(const QString &folder)
        : m_folder(folder), m_sets(QStringLiteral("ABC"), 8), m_mediaSets(QStringLiteral("ABC"), QStringLiteral(".med")),
          m_ratings(folder, QStringLiteral("ABC"), m_notifier), m_schedule(folder)
    {
        m_remembered.Load(QStringLiteral("ABC"), QStringLiteral("1.med"));
        m_picture.fill(Qt::red);
        m_params.SetFolder(folder);
        m_scheduleRows.Add(2, QStringLiteral("DAILY HERALD"), m_costPoint, {})->GetLine().SetName(QStringLiteral("DAILY HERALD"));
    }

    // fullDisk: the system's reason for a write on the full disk, which most messages name.
    QList<Case> Cases(const QString &fullDisk = QString())
    {
        const QString couldNotSave = QStringLiteral("Could not save to ");
        const QString because = QStringLiteral(": ") + fullDisk;
        const QString combos = m_folder + QStringLiteral("m_groups.cbg");
        const QString averaged = m_folder + QStringLiteral("avg.arb");
        const QString graphOptions = m_folder + QStringLiteral("bars.tpl");
        const QString bitmap = m_folder + QStringLiteral("graph.bmp");
        const QString lines = m_folder + QStringLiteral("project.prj");
        const QString mediaSet = m_mediaSets.SetPath(QStringLiteral("DRIVE"));
        return {
            {"remembered choice", m_remembered.GetPath(),
             [this](bool first) {
                 m_remembered.CopyAndSave(first ? QList<uint>{3, 0} : QList<uint>{1, 2, 3, 4});
                 return Told();
             },
             couldNotSave + m_remembered.GetPath() + because
                 + QStringLiteral("\n\nCould not write to your 'My Documents' folder.  Please contact your system "
                                  "administrator.  This error can occur if this folder is write protected.  The program "
                                  "will continue to operate, but your selections will NOT be saved.")},
            {"combos", combos,
             [combos](bool first) {
                 return Raised([&] {
                     ComboFile::WriteLinesWhole(combos, first ? QStringList{"2", "0"} : QStringList{"2", "1", "A", "1", "WAAA"});
                 });
             },
             couldNotSave + combos + because},
            {"saved zip set", m_sets.SetPath(QStringLiteral("NORTH")),
             [this](bool first) {
                 const KSave::EResult result =
                     m_sets.WriteSet(QStringLiteral("NORTH"), first ? QStringList{"10001"} : QStringList{"10002", "10003"});
                 return result == KSave::EResult::Saved ? QString() : KSave::FailureText(result, m_sets.SetPath(QStringLiteral("NORTH")), QStringLiteral("refused"));
             },
             QStringLiteral("refused")},
            {"saved media set", mediaSet,
             [this, mediaSet](bool first) {
                 const KSave::EResult result =
                     m_mediaSets.WriteSet(QStringLiteral("DRIVE"), first ? QStringList{"WAAA"} : QStringList{"WAAA", "WBBB"});
                 return result == KSave::EResult::Saved ? QString() : KSave::FailureText(result, mediaSet, QStringLiteral("refused"));
             },
             QStringLiteral("refused")},
            {"default ratings choice", CThirdPartyLocator(m_folder, QStringLiteral("ABC")).DefaultFilePath(),
             [this](bool first) {
                 m_ratings.SetDefault(first ? QStringLiteral("abc_01_2004") : QStringLiteral("abc_02_2004"));
                 return Told();
             },
             couldNotSave + CThirdPartyLocator(m_folder, QStringLiteral("ABC")).DefaultFilePath() + because
                 + QStringLiteral("\n\nError saving to initialization file; default not set")},
            {"averaged ratings set", averaged,
             [this, averaged](bool) { return Raised([&] { m_averaged.WriteLineDataSet(averaged); }); },
             couldNotSave + averaged + because},
            {"graph options", graphOptions,
             [this, graphOptions](bool first) {
                 m_graphTemplate.barGap = first ? 10 : 20;
                 m_graphTemplate.Save(graphOptions, m_notifier);
                 return Told();
             },
             couldNotSave + graphOptions},
            {"bitmap", bitmap,
             [this, bitmap](bool first) {
                 m_picture.fill(first ? Qt::red : Qt::blue);
                 return Raised([&] { CBmpFile::Save(m_picture, bitmap); });
             },
             couldNotSave + bitmap},
            {"schedule", m_schedule.GetPath(),
             [this](bool first) {
                 m_scheduleRows.GetAt(0)->GetLine().SetAds(first ? 1 : 3);
                 return Raised([&] { m_schedule.Write(m_scheduleRows, m_costPoint); });
             },
             couldNotSave + m_schedule.GetPath() + because},
            {"rate parameters", m_folder + QStringLiteral("params.zarn"),
             [this](bool first) {
                 QString error;
                 m_params.Save({QStringLiteral("WAAA-FM")}, {first ? 100.0 : 200.0}, {1.0}, &error);
                 return error;
             },
             couldNotSave + m_folder + QStringLiteral("params.zarn") + because},
            {"project and schedule lines", lines,
             [lines](bool first) {
                 CTextList text;
                 text << QStringLiteral("1.000000") << (first ? QStringLiteral("A") : QStringLiteral("B"));
                 return Raised([&] { text.WriteLines(lines); });
             },
             couldNotSave + lines + because},
            {"settings store", m_settings.StorePath(),
             [this](bool first) {
                 return m_settings.WriteString(QStringLiteral("Image Path"), first ? QStringLiteral("a") : QStringLiteral("b"))
                            ? QString()
                            : m_settings.WriteFailedText();
             },
             QString()},
        };
    }

private:
    // What the writers that tell rather than raise said, once; cleared for the next save.
    QString Told()
    {
        const QStringList told = m_notifier.messages + m_appNotifier.messages;
        m_notifier.messages.clear();
        m_appNotifier.messages.clear();
        return told.join(QLatin1Char('|'));
    }

    QString m_folder;
    KTest::CScopedAppNotifier m_appNotifier;
    KTest::CRecordingNotifier m_notifier;
    CSavedIndexList m_remembered;
    CBaseSetFolder m_sets;
    CSelectionSetFiles m_mediaSets;
    CThirdPartyMixinOptions m_ratings;
    QImage m_picture{4, 2, QImage::Format_RGB32};
    CGraphTemplate m_graphTemplate;
    CThirdPartyData m_averaged;
    CRfSettings m_schedule;
    CCostPointObjective m_costPoint;
    CRfMediaItemList m_scheduleRows;
    CZarnParams m_params;
    CAppSettings m_settings;
};

// Every kind of user file, saved once on an empty disk and then again on a full one: the second
// save fails, says so (naming the file and, for most writers, the system's reason), and leaves
// the first file as it was with nothing beside it.
TEST(UserFilesOnAFullDisk, KeepTheOldFileAndSaySo)
{
    KTest::CTempHome home;
    ASSERT_TRUE(QDir().mkpath(home.documents()));
    KTest::CFullDisk disk(home.documents());
    const QString folder = home.documents() + QStringLiteral("/files/");
    ASSERT_TRUE(QDir().mkpath(folder));
    CUserFileWriters writers(folder);
    QList<CUserFileWriters::Case> cases = writers.Cases(disk.FailureReason());
    cases.removeIf([](const CUserFileWriters::Case &c) { return c.fullDiskMessage.isEmpty(); });

    QList<QByteArray> old;
    for (CUserFileWriters::Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.save(true), QString());
        old.append(ReadBytes(c.path));
        EXPECT_NE(old.last(), QByteArray("<missing>"));
    }
    if (!disk.Fill())
        GTEST_SKIP() << disk.SkipReason().toStdString();

    for (qsizetype i = 0; i < cases.size(); ++i) {
        CUserFileWriters::Case &c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.save(false), c.fullDiskMessage);
        EXPECT_EQ(ReadBytes(c.path), old[i]);
        const QFileInfo file(c.path);
        QStringList beside = QDir(file.path()).entryList(QDir::Files | QDir::Hidden);
        beside.removeAll(QStringLiteral("filler"));
        for (const QString &name : beside)
            EXPECT_FALSE(name.startsWith(file.fileName() + QLatin1Char('.'))) << name.toStdString();
    }
}

// Every writer refuses to save where something other than a regular file stands (a link to a
// device, a pipe, a socket, a folder, a link to one, a link to nothing): the user is told
// "Could not save to " and the path, and the node is left exactly as it was. A link to a
// regular file is written through: it stays a link, and its file gets the new contents.
TEST(UserFilesInPlaceOfSomethingElse, AreRefusedOrWrittenThroughALink)
{
    KTest::CTempHome home;
    const QString folder = home.documents() + QStringLiteral("/files/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(CAppSettings().StorePath()).path()));
    CUserFileWriters writers(folder);
    for (CUserFileWriters::Case &c : writers.Cases()) {
        SCOPED_TRACE(c.what);
        for (const KTest::SNodeCase &node : KTest::kRefusedNodes) {
            SCOPED_TRACE(node.name);
            ASSERT_TRUE(KTest::MakeNode(c.path, node.kind));
            const KTest::CNodeLook before(c.path);
            EXPECT_EQ(c.save(false), QStringLiteral("Could not save to ") + c.path);
            EXPECT_EQ(KTest::CNodeLook(c.path), before);
            KTest::RemoveNode(c.path);
        }
        SCOPED_TRACE("link to a regular file");
        const QString target = home.path() + QStringLiteral("/kept/") + QFileInfo(c.path).fileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        // Old contents that the settings store can read too.
        ASSERT_TRUE(KSave::TryWriteWhole(target, "[General]\n"));
        ASSERT_TRUE(QFile::link(target, c.path));
        EXPECT_EQ(c.save(false), QString());
        EXPECT_EQ(QFileInfo(c.path).symLinkTarget(), target);
        EXPECT_NE(ReadBytes(target), QByteArray("[General]\n"));
        QFile::remove(c.path);
    }
}

// Emptying a remembered choice removes its file, and choosing the latest ratings set as the
// default removes the default's file: only where a save could write. Anything else is left as
// it was, and the user is told.
TEST(UserFilesInPlaceOfSomethingElse, AreNotRemoved)
{
    KTest::CTempHome home;
    KTest::CScopedAppNotifier appNotifier;
    KTest::CRecordingNotifier notifier;
    const QString folder = home.documents() + QStringLiteral("/files/");
    ASSERT_TRUE(QDir().mkpath(folder));
    CSavedIndexList remembered;
    remembered.Load(QStringLiteral("ABC"), QStringLiteral("1.med"));
    CThirdPartyMixinOptions ratings(folder, QStringLiteral("ABC"), notifier);
    const struct
    {
        const char *what;
        QString path;
        std::function<void()> remove;
    } cases[] = {
        {"remembered choice emptied", remembered.GetPath(), [&] { remembered.CopyAndSave({}); }},
        {"latest ratings set as the default", CThirdPartyLocator(folder, QStringLiteral("ABC")).DefaultFilePath(),
         [&] { ratings.SetDefaultLatest(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const KTest::SNodeCase &node : KTest::kRefusedNodes) {
            SCOPED_TRACE(node.name);
            ASSERT_TRUE(KTest::MakeNode(c.path, node.kind));
            const KTest::CNodeLook before(c.path);
            appNotifier.messages.clear();
            notifier.messages.clear();
            c.remove();
            EXPECT_EQ(appNotifier.messages + notifier.messages, QStringList{QStringLiteral("Could not save to ") + c.path});
            EXPECT_EQ(KTest::CNodeLook(c.path), before);
            KTest::RemoveNode(c.path);
        }
        ASSERT_TRUE(KSave::TryWriteWhole(c.path, "abc_01_2004"));
        c.remove();
        EXPECT_FALSE(QFileInfo::exists(c.path));
    }
}

} // namespace
