#pragma once

#include "installer/DiscWaiter.h"
#include "installer/Installation.h"
#include "tests/support/EventWait.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>

namespace KTest {

// The last message of an installation into the folder (ending in "/") that succeeded.
inline QString CompleteMessage(const QString &installFolder)
{
    return QStringLiteral("Installation Complete\n\nThe installation has been successfully completed!\n"
                          "Corvane is installed in the folder\n%1\n"
                          "To launch Corvane, please use the icons that have been installed on your "
                          "desktop.")
        .arg(installFolder.chopped(1));
}

// Times the fake distribution's files carry (seconds since the epoch).
inline constexpr qint64 kProgramTime = 1700000000;
inline constexpr qint64 kDataTime = 1690000000;

// A waiter with no answers: a test that reaches it has gone wrong.
class CNoDiscWaiter : public IDiscWaiter
{
public:
    KDiscWait WaitForDisc(const CDiscRequest &) override
    {
        ADD_FAILURE() << "unexpected wait for a disc";
        return KDiscWait::CancelPressed;
    }
};

// Records, beside each message, the kind of box it was shown in (Information for a plain
// message).
class CKindRecordingNotifier : public CRecordingNotifier
{
public:
    void ShowMessageOfKind(KMessageKind kind, const QString &text) override
    {
        ShowMessage(text);
        kinds.last() = kind;
    }
    void ShowMessage(const QString &text, const QString &caption = QString()) override
    {
        CRecordingNotifier::ShowMessage(text, caption);
        kinds.append(KMessageKind::Information);
    }
    QList<KMessageKind> kinds;
};

// A distribution in a temporary folder, as a disc would hold it, with the installer's folder
// beside it:
//   bin/CDPath.dat      names dist, without a final separator
//   dist/               cd.id "1", surveys.idx, the programs (mode 0555), the charting
//                       library's files, footer.bmp, NetTips.htm, market and survey files,
//                       a folder "abcdir" and a link "abclink" that match the market's pattern
//   install/            abc0301.kelvo from an earlier installation, read-only
//   desktop/            an old launcher "Quadrell 2.desktop"
// and an installation from dist/ into install/, which sees no mounted volume but those the
// test lists in m_volumes.
class CFakeDistribution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *folder : {"bin", "dist/abcdir", "install", "desktop"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(QLatin1String(folder)));
        Write("bin/CDPath.dat", (m_root.path() + QStringLiteral("/dist\r\n")).toUtf8());
        Write("dist/cd.id", "1\r\n");
        Write("dist/surveys.idx", "1|abc0301|Abc Town Spring\r\n"
                                  "1|ABC0302|Abc Town Fall\r\n"
                                  "2|xyz0401 extra|Xyz City\r\n"
                                  "1|abckelvo1|Abc Kelvo\r\n"
                                  "\r\n"
                                  "1|../etc/x|Bad\r\n"
                                  "1|abc*|Wild\r\n");
        for (const char *program : {"kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}) {
            const QByteArray path = QByteArray("dist/") + program;
            Write(path.constData(), QByteArray("program ") + program, 0555, kProgramTime);
        }
        for (const QString &file : kChartingLibraryFiles)
            Write(("dist/" + file.toLatin1()).constData(), "charting");
        for (const char *file : {"footer.bmp", "NetTips.htm", "ABC.MKT", "abcmap", "abc0301.kelvo",
                                 "abc0301.arb", "abc0301x.kelvo", "abc0302.kelvo",
                                 "xyz0401 extra.kelvo", "XYZ.dat"}) {
            Write((QByteArray("dist/") + file).constData(), QByteArray("new ") + file, 0644,
                  kDataTime);
        }
        ASSERT_TRUE(QFile::link(Path("dist/ABC.MKT"), Path("dist/abclink")));
        Write("install/abc0301.kelvo", "old survey", 0444, kDataTime - 100);
        Write("desktop/Quadrell 2.desktop", "old launcher");
        m_installation.SetSourceFolder(Dist());
        m_installation.SetInstallFolder(Install());
        m_installation.SetVolumeLister(Volumes());
    }

    // The roots of the volumes the test has "mounted" (m_volumes), in place of the system's.
    VolumeLister Volumes()
    {
        return [this] { return m_volumes; };
    }

    QString Path(const char *relative) const
    {
        return m_root.path() + QLatin1Char('/') + QLatin1String(relative);
    }
    QString Dist() const { return Path("dist/"); }
    QString Install() const { return Path("install/"); }

    void Write(const char *relative, const QByteArray &content, unsigned mode = 0644,
               qint64 time = -1)
    {
        const QString path = Path(relative);
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative;
        file.write(content);
        file.close();
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
        if (time >= 0) {
            const timespec times[2] = {{time, 0}, {time, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
        }
    }

    static QByteArray Content(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static unsigned Mode(const QString &path)
    {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    static qint64 Time(const QString &path)
    {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mtime : -1;
    }
    // Every entry of a folder, hidden ones (left-over temporary files) included.
    static QStringList Entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
    }

    // A program for a launcher to start: it writes the folder it runs in into the file that
    // KELVO_TEST_OUT names.
    static constexpr char kWhereItRuns[] = "#!/bin/sh\npwd > \"$KELVO_TEST_OUT\"\n";
    static bool CanLaunch() { return !QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty(); }
    // Starts the launcher as desktops do (gio reads it, expands its field codes and runs its
    // program, a kWhereItRuns script): the folder the program ran in, or what went wrong.
    QByteArray FolderLaunchedIn(const QString &launcher)
    {
        const QString out = Path("ran");
        QFile::remove(out);
        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELVO_TEST_OUT"), out);
        launch.setProcessEnvironment(environment);
        launch.start(QStringLiteral("gio"), {QStringLiteral("launch"), launcher});
        if (!launch.waitForFinished(KTest::kHangGuardMs))
            return "gio did not end";
        if (launch.exitCode() != 0)
            return "gio failed: " + launch.readAllStandardError();
        // The program runs detached: its line is waited for.
        QElapsedTimer guard;
        guard.start();
        while ((!QFileInfo::exists(out) || Content(out).trimmed().isEmpty()) && guard.elapsed() < KTest::kHangGuardMs)
            QThread::msleep(50);
        return Content(out).trimmed();
    }

    QTemporaryDir m_root;
    QStringList m_volumes;
    CKindRecordingNotifier m_notifier;
    CNoDiscWaiter m_noWaiter;
    // Installs from dist/ into install/.
    CInstallation m_installation{m_notifier, m_noWaiter};
};

} // namespace KTest
