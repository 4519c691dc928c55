#include "chart/GraphTemplate.h"
#include "common/KelvoError.h"
#include "common/SavedIndexList.h"
#include "output/BmpFile.h"
#include "selection/ComboFile.h"
#include "selection/RespondentBase.h"
#include "survey/ThirdPartyData.h"
#include "survey/ThirdPartyLocator.h"
#include "survey/ThirdPartyMixinOptions.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

// Every kind of user file, saved once on an empty disk and then again on a full one: the second
// save fails, says so, and leaves the first file as it was with nothing beside it.
TEST(UserFilesOnAFullDisk, KeepTheOldFileAndSaySo)
{
    KTest::CTempHome home;
    ASSERT_TRUE(QDir().mkpath(home.documents()));
    KTest::CFullDisk disk(home.documents());
    KTest::CScopedAppNotifier appNotifier;
    KTest::CRecordingNotifier notifier;
    const QString folder = home.documents() + QStringLiteral("/files/");
    ASSERT_TRUE(QDir().mkpath(folder));

    CSavedIndexList remembered;
    remembered.Load(QStringLiteral("ABC"), QStringLiteral("1.med"));
    CBaseSetFolder sets(QStringLiteral("ABC"), 8);
    CThirdPartyMixinOptions ratings(folder, QStringLiteral("ABC"), notifier);
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    CGraphTemplate graphTemplate;
    CThirdPartyData averaged;

    struct Case
    {
        const char *what;
        QString path;
        // Saves the file (first = true: the contents to keep); returns the message the user gets.
        std::function<QString(bool first)> save;
        QString message;
    } cases[] = {
        {"remembered choice", remembered.GetPath(),
         [&](bool first) {
             remembered.CopyAndSave(first ? QList<uint>{3, 0} : QList<uint>{1, 2, 3, 4});
             return appNotifier.messages.value(0);
         },
         QStringLiteral("Could not write to your 'My Documents' folder.  Please contact your system administrator.  "
                        "This error can occur if this folder is write protected.  The program will continue to "
                        "operate, but your selections will NOT be saved.")},
        {"combos", folder + QStringLiteral("m_groups.cbg"),
         [&](bool first) {
             return Raised([&] {
                 ComboFile::WriteLinesWhole(folder + QStringLiteral("m_groups.cbg"),
                                            first ? QStringList{"2", "0"} : QStringList{"2", "1", "A", "1", "WAAA"});
             });
         },
         QStringLiteral("Could not save to ") + folder + QStringLiteral("m_groups.cbg")},
        {"saved zip set", sets.SetPath(QStringLiteral("NORTH")),
         [&](bool first) {
             return sets.WriteSet(QStringLiteral("NORTH"), first ? QStringList{"10001"} : QStringList{"10002", "10003"})
                 ? QString()
                 : QStringLiteral("refused");
         },
         QStringLiteral("refused")},
        {"default ratings choice", CThirdPartyLocator(folder, QStringLiteral("ABC")).DefaultFilePath(),
         [&](bool first) {
             ratings.SetDefault(first ? QStringLiteral("abc_01_2004") : QStringLiteral("abc_02_2004"));
             return notifier.messages.value(0);
         },
         QStringLiteral("Error saving to initialization file; default not set")},
        {"averaged ratings set", folder + QStringLiteral("avg.arb"),
         [&](bool) { return Raised([&] { averaged.WriteLineDataSet(folder + QStringLiteral("avg.arb")); }); },
         QStringLiteral("Could not save to ") + folder + QStringLiteral("avg.arb")},
        {"graph template", folder + QStringLiteral("bars.tpl"),
         [&](bool first) {
             graphTemplate.barGap = first ? 10 : 20;
             graphTemplate.Save(folder + QStringLiteral("bars.tpl"), notifier);
             return notifier.messages.value(0);
         },
         QStringLiteral("Could not save to ") + folder + QStringLiteral("bars.tpl")},
        {"bitmap", folder + QStringLiteral("graph.bmp"),
         [&](bool first) {
             if (!first)
                 picture.fill(Qt::blue);
             return Raised([&] { CBmpFile::Save(picture, folder + QStringLiteral("graph.bmp")); });
         },
         QStringLiteral("Could not save to ") + folder + QStringLiteral("graph.bmp")},
    };
    QList<QByteArray> old;
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.save(true), QString());
        old.append(ReadBytes(c.path));
        EXPECT_NE(old.last(), QByteArray("<missing>"));
    }
    if (!disk.Fill())
        GTEST_SKIP() << disk.SkipReason().toStdString();

    for (qsizetype i = 0; i < std::size(cases); ++i) {
        Case &c = cases[i];
        SCOPED_TRACE(c.what);
        appNotifier.messages.clear();
        notifier.messages.clear();
        EXPECT_EQ(c.save(false), c.message);
        EXPECT_EQ(ReadBytes(c.path), old[i]);
        const QFileInfo file(c.path);
        QStringList beside = QDir(file.path()).entryList(QDir::Files | QDir::Hidden);
        beside.removeAll(QStringLiteral("filler"));
        for (const QString &name : beside)
            EXPECT_FALSE(name.startsWith(file.fileName() + QLatin1Char('.'))) << name.toStdString();
    }
}

} // namespace
