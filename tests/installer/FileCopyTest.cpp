#include "installer/FileCopyList.h"
#include "installer/Installation.h"
#include "installer/WholeFile.h"
#include "tests/installer/FakeDistribution.h"

#include <QTimer>

namespace {

using KTest::CFakeDistribution;
using KTest::kDataTime;
using KTest::kProgramTime;

TEST_F(CFakeDistribution, MarketPatternCopiesTheMarketsFilesUnderLowerCasedNames)
{
    const CFileCopyList list(Dist() + QStringLiteral("ABC*.*"));
    list.CopyTo(Path("install"), nullptr); // no final separator: one is added

    // "abcmap" has no extension and still matches; the folder is passed over, and the link
    // gives a copy of the file it names.
    EXPECT_EQ(Entries(Install()),
              QStringList({"abc.mkt", "abc0301.arb", "abc0301.kelvo", "abc0301x.kelvo",
                           "abc0302.kelvo", "abclink", "abcmap"}));
    EXPECT_EQ(Content(Install() + QStringLiteral("abclink")), QByteArray("new ABC.MKT"));
    EXPECT_EQ(Content(Install() + QStringLiteral("abc.mkt")), QByteArray("new ABC.MKT"));
    EXPECT_TRUE(m_notifier.messages.isEmpty());
}

TEST_F(CFakeDistribution, SurveyPatternTakesTheFileFieldWithAnyExtension)
{
    const struct { const char *pattern; QStringList copied; } cases[] = {
        {"abc0301.*", {"abc0301.arb", "abc0301.kelvo"}}, // not "abc0301x.kelvo"
        {"xyz0401 extra.*", {"xyz0401 extra.kelvo"}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(QDir(Install()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(Install()));
        CFileCopyList(Dist() + QLatin1String(c.pattern)).CopyTo(Install(), nullptr);
        EXPECT_EQ(Entries(Install()), c.copied) << c.pattern;
    }
}

TEST_F(CFakeDistribution, ReadOnlyTargetIsReplacedWithTheSourcesContentModeAndTime)
{
    const QString target = Install() + QStringLiteral("abc0301.kelvo");
    ASSERT_EQ(Mode(target), 0444u);
    const CFileCopyList list(Dist() + QStringLiteral("abc0301.*"));
    list.CopyTo(Install(), nullptr);
    EXPECT_EQ(Content(target), QByteArray("new abc0301.kelvo"));
    EXPECT_EQ(Mode(target), 0644u);
    EXPECT_EQ(Time(target), kDataTime);

    // A read-only source gives a read-only copy.
    Write("dist/abc0301.kelvo", "newer", 0440, kDataTime + 5);
    CFileCopyList(Dist() + QStringLiteral("abc0301.*")).CopyTo(Install(), nullptr);
    EXPECT_EQ(Content(target), QByteArray("newer"));
    EXPECT_EQ(Mode(target), 0440u);
    EXPECT_EQ(Time(target), kDataTime + 5);
}

TEST_F(CFakeDistribution, EventsAreHandledBetweenFiles)
{
    // A Cancel button's click waits in the queue like this timer: it must run during the
    // copying, before the list's second file begins.
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    struct CHandledAtSecondFile : ICopyProgress {
        const bool *handled;
        QList<bool> seen;
        void ShowCopying(const QString &, qint64 moreBytes) override
        {
            if (moreBytes == 0)
                seen.append(*handled);
        }
    } progress;
    progress.handled = &handled;
    CFileCopyList(Dist() + QStringLiteral("abc0301.*")).CopyTo(Install(), &progress);
    EXPECT_EQ(progress.seen, QList<bool>({false, true}));
}

TEST_F(CFakeDistribution, CopyThatCannotCompleteKeepsTheOldTargetAndLeavesNoTemporaryFile)
{
    const QString target = Install() + QStringLiteral("abc0301.kelvo");
    // A source whose reading fails after it opened (the process's own memory at address 0).
    EXPECT_FALSE(CopyWholeFile(QStringLiteral("/proc/self/mem"), target));
    EXPECT_EQ(Content(target), QByteArray("old survey"));
    EXPECT_EQ(Mode(target), 0444u);

    // A target that cannot be replaced (last below): a folder holding a file. The data is
    // written before the rename fails.
    ASSERT_TRUE(QDir().mkpath(Install() + QStringLiteral("abc0302.kelvo/inner")));

    // Missing sources, a folder, a link to a folder or to nothing, or a pipe (which must not
    // block) as the source, a missing target folder: each fails with the system's reason, and
    // says whether it was the source that could not be read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Dist() + QStringLiteral("abcpipe")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(Dist() + QStringLiteral("abcdir"), Dist() + QStringLiteral("abcdirlink")));
    ASSERT_TRUE(QFile::link(Dist() + QStringLiteral("none"), Dist() + QStringLiteral("abcdangling")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Dist() + QStringLiteral("abcmem")));
    struct Case { const char *source; QString target; const char *reason; bool unreadable; };
    const Case cases[] = {
        {"abcdirlink", target, "Is a directory", true},
        {"abcdangling", target, "No such file or directory", true},
        {"abcpipe", target, "not a regular file", true},
        {"none", target, "No such file or directory", true},
        {"abcdir", target, "Is a directory", true},
        {"abcmem", target, "Input/output error", true},
        {"abcmap", Path("nowhere/abcmap"), "No such file or directory", false},
        {"abc0302.kelvo", Install() + QStringLiteral("abc0302.kelvo"), "Is a directory", false},
    };
    for (const Case &c : cases) {
        QString reason;
        bool unreadable = !c.unreadable;
        EXPECT_FALSE(CopyWholeFile(Dist() + QLatin1String(c.source), c.target, false, {}, &reason,
                                   &unreadable))
            << c.source;
        EXPECT_EQ(reason, QLatin1String(c.reason)) << c.source;
        EXPECT_EQ(unreadable, c.unreadable) << c.source;
    }

    EXPECT_EQ(Content(target), QByteArray("old survey"));
    EXPECT_TRUE(QFileInfo(Install() + QStringLiteral("abc0302.kelvo/inner")).isDir());
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "abc0302.kelvo"}));
}

TEST_F(CFakeDistribution, CancelDuringALargeFileStopsAtTheNextBlockAndLeavesNoPartialCopy)
{
    // A small file, then one of ten blocks over an older read-only copy. The cancel comes
    // while the second block of the large file is copied.
    ASSERT_TRUE(QDir().mkpath(Path("big")));
    Write("big/abc1.dat", "small");
    Write("big/abc2.dat", QByteArray(10 * kCopyBlockBytes, 'x'));
    Write("install/abc2.dat", "old", 0444);
    struct CCancelAtSecondBlock : ICopyProgress {
        QString file;
        mutable int looks = 0; // at abc2.dat, one per block copied
        void ShowCopying(const QString &name, qint64) override { file = name; }
        bool CancelRequested() const override
        {
            return file == QLatin1String("abc2.dat") && ++looks >= 2;
        }
    } progress;
    const CCopyReport report = CFileCopyList(Path("big/abc*.*")).CopyTo(Install(), &progress);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.copied, QStringList{"abc1.dat"});
    EXPECT_TRUE(report.failed.isEmpty());
    // Seen at the block it was asked at, not at the end of the file.
    EXPECT_LE(progress.looks, 3);
    EXPECT_EQ(Content(Install() + QStringLiteral("abc2.dat")), QByteArray("old"));
    EXPECT_EQ(Mode(Install() + QStringLiteral("abc2.dat")), 0444u);
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "abc1.dat", "abc2.dat"}));
}

TEST_F(CFakeDistribution, FilesAlreadyCopiedAreSkipped)
{
    const CCopyReport report =
        CFileCopyList(Dist() + QStringLiteral("abc0301*.*")).CopyTo(Install(), nullptr, {"abc0301.kelvo"});
    EXPECT_EQ(report.copied, QStringList({"abc0301.arb", "abc0301x.kelvo"}));
    EXPECT_EQ(Content(Install() + QStringLiteral("abc0301.kelvo")), QByteArray("old survey"));
}

TEST_F(CFakeDistribution, ProgramsAreInstalledExecutableAndTheChartingLibraryIsNot)
{
    Write("dist/qdrl32.exe", "program qdrl32.exe", 0640, kProgramTime);
    for (int pass = 0; pass < 2; ++pass) { // the second replaces the read-only programs
        for (const char *name : {"gsw32", "kelvo32", "kelvo32_sr", "qdrl32"})
            m_installation.InstallProgram(QLatin1String(name));
        for (const QString &file : kChartingLibraryFiles)
            m_installation.CopyIfAbsent(file, m_installation.GetInstallFolder());
    }
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "kelvo32.exe", "kelvo32_sr.exe",
                                               "qdrl32.exe"}));
    const struct { const char *file; unsigned mode; } programs[] = {
        {"kelvo32.exe", 0555}, {"kelvo32_sr.exe", 0555}, {"qdrl32.exe", 0750},
    };
    for (const auto &p : programs) {
        const QString path = Install() + QLatin1String(p.file);
        EXPECT_EQ(Content(path), QByteArray("program ") + p.file);
        EXPECT_EQ(Mode(path), p.mode) << p.file;
        EXPECT_EQ(Time(path), kProgramTime) << p.file;
    }
    EXPECT_TRUE(m_notifier.messages.isEmpty());
}

TEST_F(CFakeDistribution, CopyIfAbsentLeavesAnExistingFile)
{
    m_installation.CopyIfAbsent(QStringLiteral("footer.bmp"), Path("install"));
    const QString target = Install() + QStringLiteral("footer.bmp");
    EXPECT_EQ(Content(target), QByteArray("new footer.bmp"));
    Write("install/footer.bmp", "changed");
    m_installation.CopyIfAbsent(QStringLiteral("footer.bmp"), Path("install"));
    EXPECT_EQ(Content(target), QByteArray("changed"));
}

TEST_F(CFakeDistribution, VersionQuestionOnlyWhenTheInstalledProgramIsNewer)
{
    const QString question = QLatin1String(kNewerInstallationQuestion);
    const QString program = QStringLiteral("kelvo32.exe");
    struct Case {
        const char *what;
        qint64 installedTime; // -1: nothing installed
        bool sourceThere;
        bool answer;
        bool asked;
        bool goOn;
    };
    const Case cases[] = {
        {"newer by one second, Yes", kProgramTime + 1, true, true, true, true},
        {"newer by one second, No", kProgramTime + 1, true, false, true, false},
        {"same time", kProgramTime, true, false, false, true},
        {"older", kProgramTime - 1, true, false, false, true},
        {"nothing installed", -1, true, false, false, true},
        {"source time unreadable", kProgramTime + 1, false, false, false, true},
    };
    for (const Case &c : cases) {
        QFile::remove(Install() + program);
        if (c.installedTime >= 0)
            Write("install/kelvo32.exe", "installed", 0555, c.installedTime);
        if (!c.sourceThere)
            QFile::remove(Dist() + program);
        KTest::CRecordingNotifier notifier;
        notifier.answers = {c.answer};
        EXPECT_EQ(CheckInstalledVersion(program, Dist(), Install(), question, notifier), c.goOn)
            << c.what;
        EXPECT_EQ(notifier.questions, c.asked ? QStringList{question} : QStringList()) << c.what;
    }
}

} // namespace
