#include "installer/Installation.h"
#include "installer/SurveyRecord.h"
#include "installer/WholeFile.h"
#include "tests/installer/FakeDistribution.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace {

using KTest::CFakeDistribution;

// Records what the run shows on its progress window, one text per call (the total when it is
// given), and the files it copies, one entry per file begun, with the bytes copied before it
// began; asks to cancel once the status line reads cancelAtStatus, the file cancelAtFile
// begins, or it was asked cancelAtLook times during the file cancelAtFile.
class CRecordingProgress : public IInstallProgress
{
public:
    void ShowCopying(const QString &file, qint64 moreBytes) override
    {
        if (moreBytes == 0) {
            files.append(file);
            bytesBefore.append(copied);
            m_cancelled = m_cancelled || (file == cancelAtFile && cancelAtLook == 0);
        }
        copied += moreBytes;
    }
    bool CancelRequested() const override
    {
        if (!files.isEmpty() && files.last() == cancelAtFile) {
            ++looks;
            m_cancelled = m_cancelled || looks == cancelAtLook;
        }
        return m_cancelled;
    }
    void SetTotalBytes(qint64 total, double) override { events.append(QStringLiteral("total %1").arg(total)); }
    void SetStatusText(const QString &text) override
    {
        events.append(text);
        m_cancelled = m_cancelled || text == cancelAtStatus;
    }
    void SetFull() override { events.append(QStringLiteral("full")); }

    QStringList events;
    QStringList files;
    QList<qint64> bytesBefore;
    qint64 copied = 0;
    mutable int looks = 0; // one after each block of the file cancelAtFile
    QString cancelAtStatus;
    QString cancelAtFile;
    int cancelAtLook = 0;

private:
    mutable bool m_cancelled = false;
};

class CInstallSteps : public CFakeDistribution
{
protected:
    // The surveys of the fake index with these file fields, in index order.
    CSurveyRecordArray Surveys(const QStringList &files)
    {
        CSurveyRecordArray index;
        EXPECT_TRUE(index.ReadSurveyIndex(Dist() + QStringLiteral("surveys.idx"), m_notifier));
        CSurveyRecordArray chosen;
        for (const CSurveyRecord &survey : index) {
            if (files.contains(survey.GetFileName()))
                chosen.append(survey);
        }
        EXPECT_EQ(chosen.size(), files.size());
        return chosen;
    }

    KInstallEnd Run(const QStringList &files)
    {
        return m_installation.RunInstallSteps(Surveys(files), m_progress, Path("desktop"));
    }

    CRecordingProgress m_progress;
};

TEST_F(CInstallSteps, StepsInOrderFillTheBarAndInstallTheChosenSurveys)
{
    // Two surveys of one market, both on disc 1: the total known before the first copy is
    // every byte the run copies.
    EXPECT_EQ(Run({"abc0301", "abc0302"}), KInstallEnd::Completed);
    EXPECT_EQ(m_progress.events,
              QStringList({"Creating Folders", QStringLiteral("total %1").arg(m_progress.copied),
                           "Installing Application Files", "Installing Market Files",
                           "Installing Surveys", "Creating Shortcuts", "full"}));
    EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())});
    EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Information});

    // The market pattern takes every ABC file of the disc, those of other surveys too, and
    // what a link among them names; the folder matching it is passed over; names are
    // lower-cased; no charting file, nothing of the market XYZ; "help" is empty; the
    // program's icon lies beside it.
    EXPECT_EQ(Entries(Install()),
              QStringList({"abc.mkt", "abc0301.arb", "abc0301.kelvo", "abc0301x.kelvo",
                           "abc0302.kelvo", "abclink", "abcmap", "footer.bmp", "help",
                           "kelvo.svg", "kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_TRUE(Entries(Install() + QStringLiteral("help")).isEmpty());
    EXPECT_EQ(Content(Install() + QStringLiteral("abc0301.kelvo")), QByteArray("new abc0301.kelvo"));
    EXPECT_EQ(Content(Install() + QStringLiteral("abclink")), QByteArray("new ABC.MKT"));
    EXPECT_FALSE(QFileInfo(Install() + QStringLiteral("abclink")).isSymLink());
    EXPECT_TRUE(Content(Install() + QStringLiteral("kelvo.svg")).startsWith("<svg"));
    EXPECT_EQ(Mode(Install() + QStringLiteral("kelvo.svg")), 0644u);
    for (const char *program : {"kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"})
        EXPECT_EQ(Mode(Install() + QLatin1String(program)), 0555u) << program;
    // The old "Quadrell 2" launcher is gone; the launchers show the installed icon.
    EXPECT_EQ(Entries(Path("desktop")), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
    EXPECT_TRUE(Content(Path("desktop/Corvane.desktop"))
                    .contains(("\nIcon=" + Install() + "kelvo.svg\n").toUtf8()));
}

TEST_F(CInstallSteps, CopiesDropWriteForGroupAndOthers)
{
    // A permissive share: programs become 0755 and data 0644; a source's own narrower bits
    // stay (less group and other write).
    Write("dist/kelvo32.exe", "program", 0666, KTest::kProgramTime);
    Write("dist/qdrl32.exe", "program", 04775, KTest::kProgramTime);
    Write("dist/abc0301.arb", "data", 0666);
    Write("dist/ABC.MKT", "data", 0620);
    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::Completed);
    const struct { const char *file; unsigned mode; } modes[] = {
        {"kelvo32.exe", 0755}, {"qdrl32.exe", 0755}, {"kelvo32_sr.exe", 0555},
        {"abc0301.arb", 0644}, {"abc.mkt", 0600}, {"abc0301.kelvo", 0644},
    };
    for (const auto &m : modes)
        EXPECT_EQ(Mode(Install() + QLatin1String(m.file)), m.mode) << m.file;
}

TEST_F(CInstallSteps, NoSurveyChosenStillInstallsProgramsAndLaunchers)
{
    EXPECT_EQ(Run({}), KInstallEnd::Completed);
    EXPECT_EQ(m_progress.events,
              QStringList({"Creating Folders", QStringLiteral("total %1").arg(m_progress.copied),
                           "Installing Application Files", "Installing Market Files",
                           "Installing Surveys", "Creating Shortcuts", "full"}));
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "footer.bmp", "help", "kelvo.svg",
                                               "kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_EQ(Entries(Path("desktop")), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
}

TEST_F(CInstallSteps, TheBarMovesWithTheBytesCopied)
{
    // One survey of the market ABC chosen, the sibling programs not in the distribution: the
    // total is the bytes of the program, the footer picture and the market's files less the
    // surveys not chosen (the link counts the file it names); each file begins where the bytes
    // before it leave the bar.
    QFile::remove(Dist() + QStringLiteral("kelvo32_sr.exe"));
    QFile::remove(Dist() + QStringLiteral("qdrl32.exe"));
    const struct { const char *file; qint64 bytes; } sizes[] = {
        {"dist/kelvo32.exe", 300000}, {"dist/footer.bmp", 100000}, {"dist/ABC.MKT", 100000},
        {"dist/abc0301.kelvo", 1500000}, {"dist/abc0301.arb", 0}, {"dist/abc0301x.kelvo", 0},
        {"dist/abcmap", 0}, {"dist/abc0302.kelvo", 7000000},
    };
    for (const auto &size : sizes)
        Write(size.file, QByteArray(size.bytes, 'b'));
    CSurveyRecordArray index;
    ASSERT_TRUE(index.ReadSurveyIndex(Dist() + QStringLiteral("surveys.idx"), m_notifier));
    m_installation.SetSurveyIndex(index);
    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::Completed);
    const qint64 total = 300000 + 100000 + 100000 + 100000 + 1500000;
    EXPECT_TRUE(m_progress.events.contains(QStringLiteral("total %1").arg(total)));
    const struct { const char *file; qint64 before; } begun[] = {
        {"kelvo32.exe", 0},         {"kelvo.svg", 300000},      {"footer.bmp", 300000},
        {"abc.mkt", 400000},        {"abc0301.arb", 500000},    {"abc0301.kelvo", 500000},
        {"abc0301x.kelvo", 2000000}, {"abclink", 2000000},      {"abcmap", 2100000},
    };
    ASSERT_EQ(m_progress.files.size(), qsizetype(std::size(begun)));
    for (qsizetype i = 0; i < m_progress.files.size(); ++i) {
        EXPECT_EQ(m_progress.files.at(i), QLatin1String(begun[i].file));
        EXPECT_EQ(m_progress.bytesBefore.at(i), begun[i].before) << begun[i].file;
    }
    EXPECT_EQ(m_progress.copied, total);
}

TEST_F(CInstallSteps, ProgramsAreCopiedInBlocksAndACancelStopsAtTheNextBlock)
{
    // The program of twenty blocks and one byte is copied in twenty-one, each followed by a
    // look at Cancel. A cancel at the third look stops the copy there: the older program stays
    // as it was, no temporary file is left, and nothing else is copied.
    const qint64 programBytes = 20 * kCopyBlockBytes + 1;
    Write("dist/kelvo32.exe", QByteArray(programBytes, 'p'), 0555, KTest::kProgramTime);
    struct Case { int cancelAtLook; int looksAtLeast; int looksAtMost; KInstallEnd end; qint64 installedBytes; };
    const Case cases[] = {
        {std::numeric_limits<int>::max(), 21, std::numeric_limits<int>::max(), KInstallEnd::Completed,
         programBytes},
        // One more look, by the run, sees the cancel once the copy stopped.
        {3, 3, 4, KInstallEnd::Cancelled, 13},
    };
    for (const Case &c : cases) {
        Write("install/kelvo32.exe", "older program", 0555, KTest::kProgramTime - 10);
        m_progress = {};
        m_progress.cancelAtFile = QStringLiteral("kelvo32.exe");
        m_progress.cancelAtLook = c.cancelAtLook;
        m_notifier.messages.clear();
        EXPECT_EQ(Run({}), c.end) << c.cancelAtLook;
        EXPECT_GE(m_progress.looks, c.looksAtLeast) << c.cancelAtLook;
        EXPECT_LE(m_progress.looks, c.looksAtMost) << c.cancelAtLook;
        EXPECT_EQ(QFileInfo(Install() + QStringLiteral("kelvo32.exe")).size(), c.installedBytes);
        for (const QString &entry : Entries(Install()))
            EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << qPrintable(entry);
    }
    EXPECT_EQ(m_progress.files, QStringList{"kelvo32.exe"});
    EXPECT_EQ(m_notifier.messages,
              QStringList{QStringLiteral("Installation Cancelled\n\nNothing was copied into the "
                                         "installation folder\n%1\nNo desktop launcher was made.")
                              .arg(Path("install"))});
}

TEST_F(CInstallSteps, TemporaryFilesThatAnEndedRunLeftAreRemovedAndLookAlikesKept)
{
    // A run ended during a copy leaves ".<name>.XXXXXX" (made with owner-only permissions) in
    // the installation folder. A later run removes those of the files it installs; files
    // that only look like them stay.
    ASSERT_TRUE(QDir().mkpath(Install() + QStringLiteral(".abc0302.kelvo.Zz99Yy")));
    struct Case { const char *name; unsigned mode; bool removed; };
    const Case cases[] = {
        {".abc0301.kelvo.TbDgNh", 0600, true},   // a survey of a chosen market
        {".abc.mkt.q1W2e3", 0600, true},         // a market file
        {".kelvo32.exe.a1B2c3", 0600, true},     // a program
        {".kelvo32.exe.backup", 0644, false},    // the user's, by its permissions
        {".notes.TbDgNh", 0600, false},          // no file the installer writes
        {".abc0301.kelvo.old", 0600, false},     // not six letters or digits
        {".xyz.dat.Ab12Cd", 0600, false},        // of a market not chosen
        {".ABC.MKT.Ab12Cd", 0600, false},        // copies are named in lower case
        {"abc0301.kelvo.TbDgNh", 0600, false},   // not hidden
    };
    for (const Case &c : cases)
        Write((QByteArray("install/") + c.name).constData(), "left", c.mode);
    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::Completed);
    const QStringList entries = Entries(Install());
    for (const Case &c : cases)
        EXPECT_EQ(entries.contains(QLatin1String(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(entries.contains(QStringLiteral(".abc0302.kelvo.Zz99Yy"))) << "a folder stays";
}

TEST_F(CInstallSteps, CancelDropsTheFileBeingCopiedAndSaysWhatStays)
{
    // The cancel arrives as the market files begin: the first of them ("abc.mkt", first in
    // name order) is cut short and leaves nothing; the programs, their icon and the footer
    // picture written before stay, and the last message names each.
    m_progress.cancelAtStatus = QStringLiteral("Installing Market Files");
    EXPECT_EQ(Run({"abc0302"}), KInstallEnd::Cancelled);
    EXPECT_EQ(m_notifier.messages,
              QStringList{QStringLiteral("Installation Cancelled\n\n"
                                         "The installation folder\n%1\n"
                                         "keeps what was copied before the cancel:\n"
                                         "the programs kelvo32.exe, kelvo32_sr.exe, qdrl32.exe\n"
                                         "the program's icon kelvo.svg\n"
                                         "the footer picture footer.bmp\n"
                                         "No desktop launcher was made.")
                              .arg(Path("install"))});
    EXPECT_EQ(m_progress.events.last(), QStringLiteral("Installing Market Files"));
    EXPECT_EQ(m_progress.files.last(), QStringLiteral("abc.mkt"));
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "footer.bmp", "help", "kelvo.svg",
                                               "kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_EQ(Entries(Path("desktop")), QStringList{"Quadrell 2.desktop"});

    // A cancel at the second market names the survey already in, and counts the other files.
    ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
    SetUp();
    m_notifier.messages.clear();
    m_progress = {};
    m_progress.cancelAtFile = QStringLiteral("xyz.dat");
    EXPECT_EQ(Run({"abc0301", "xyz0401 extra"}), KInstallEnd::Cancelled);
    ASSERT_EQ(m_notifier.messages.size(), 1);
    EXPECT_TRUE(m_notifier.messages.first().endsWith(
        QStringLiteral("footer.bmp\nthe survey\nABC TOWN SPRING (abc0301)\n"
                       "5 other files of the market ABC\nNo desktop launcher was made.")))
        << qPrintable(m_notifier.messages.first());
    EXPECT_FALSE(QFileInfo::exists(Install() + QStringLiteral("xyz.dat")));
}

TEST_F(CInstallSteps, CancelThatCopiedNothingTakesBackOnlyTheFoldersItMade)
{
    // The cancel comes as the first program begins: nothing is copied. The folders the run
    // made, empty, go; those that were there before, and whatever they hold, stay.
    struct Case {
        const char *what;
        const char *installFolder;
        QStringList madeBefore;
        const char *looked;       // the folder whose entries are checked afterwards
        std::optional<QStringList> entries; // none: the folder is gone
    };
    const Case cases[] = {
        {"every level new", "made/deeper/kelvo", {}, "made", std::nullopt},
        {"into a folder that was there", "install", {}, "install", QStringList{"abc0301.kelvo"}},
        {"its help folder there before", "install", {"install/help"}, "install",
         QStringList({"abc0301.kelvo", "help"})},
        {"below a folder that holds another", "made/kelvo", {"made/keep"}, "made", QStringList{"keep"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        SetUp();
        for (const QString &folder : c.madeBefore)
            ASSERT_TRUE(QDir(m_root.path()).mkpath(folder)) << c.what;
        m_installation.SetInstallFolder(Path(c.installFolder));
        m_notifier.messages.clear();
        m_progress = {};
        m_progress.cancelAtFile = QStringLiteral("kelvo32.exe");
        EXPECT_EQ(Run({"abc0301"}), KInstallEnd::Cancelled) << c.what;
        ASSERT_EQ(m_notifier.messages.size(), 1) << c.what;
        EXPECT_TRUE(m_notifier.messages.first().contains(QLatin1String("Nothing was copied")))
            << qPrintable(m_notifier.messages.first());
        if (c.entries)
            EXPECT_EQ(Entries(Path(c.looked)), *c.entries) << c.what;
        else
            EXPECT_FALSE(QFileInfo::exists(Path(c.looked))) << c.what;
        EXPECT_TRUE(QFileInfo::exists(m_root.path())) << c.what;
    }

    // A cancel after a file was copied keeps the folder, and its empty help folder.
    m_installation.SetInstallFolder(Path("made/kelvo"));
    m_progress = {};
    m_progress.cancelAtFile = QStringLiteral("kelvo32_sr.exe");
    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::Cancelled);
    EXPECT_EQ(Entries(Path("made/kelvo")), QStringList({"help", "kelvo32.exe"}));
}

TEST_F(CInstallSteps, ACancelNamesEveryFileItLeaves)
{
    // The survey lies on disc 2, which never comes, and the user gives up the wait. What the
    // run wrote into its new folder before stays and the last message names each file; a run
    // that wrote nothing takes the folders it made back.
    struct : IDiscWaiter {
        KDiscWait WaitForDisc(const CDiscRequest &) override { return KDiscWait::CancelPressed; }
    } givingUp;
    const QString cancelled = QStringLiteral("Installation Cancelled\n\n");
    const QString keeps = cancelled + QStringLiteral("The installation folder\n%1\nkeeps what was copied before "
                                                     "the cancel:\n").arg(Path("made/kelvo"));
    const QString noLauncher = QStringLiteral("\nNo desktop launcher was made.");
    const QStringList programs = {"kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"};
    struct Case {
        const char *what;
        QStringList removed;
        QString message;
        std::optional<QStringList> entries; // none: the folder "made" is gone
    };
    const Case cases[] = {
        {"the footer picture alone", programs,
         keeps + QStringLiteral("the footer picture footer.bmp") + noLauncher, QStringList({"footer.bmp", "help"})},
        {"nothing", programs + QStringList{"footer.bmp"},
         cancelled + QStringLiteral("Nothing was copied into the installation folder\n%1").arg(Path("made/kelvo"))
             + noLauncher,
         std::nullopt},
        {"a program, its icon and the footer picture", {"kelvo32_sr.exe", "qdrl32.exe"},
         keeps + QStringLiteral("the program kelvo32.exe\nthe program's icon kelvo.svg\n"
                                "the footer picture footer.bmp") + noLauncher,
         QStringList({"footer.bmp", "help", "kelvo.svg", "kelvo32.exe"})},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        SetUp();
        for (const QString &file : c.removed + QStringList({"XYZ.dat", "xyz0401 extra.kelvo"}))
            ASSERT_TRUE(QFile::remove(Dist() + file)) << qPrintable(file);
        m_notifier.messages.clear();
        m_notifier.answers = {true};
        CInstallation installation(m_notifier, givingUp);
        installation.SetSourceFolder(Dist());
        installation.SetInstallFolder(Path("made/kelvo"));
        installation.SetVolumeLister(Volumes());
        EXPECT_EQ(installation.RunInstallSteps(Surveys({"xyz0401 extra"}), m_progress, Path("desktop")),
                  KInstallEnd::DiscWaitAborted) << c.what;
        EXPECT_EQ(m_notifier.messages, QStringList{c.message}) << c.what;
        if (c.entries)
            EXPECT_EQ(Entries(Path("made/kelvo")), *c.entries) << c.what;
        else
            EXPECT_FALSE(QFileInfo::exists(Path("made"))) << c.what;
    }
}

TEST_F(CInstallSteps, ASecondRunWhileTheFirstCopiesIsRefusedAndTakesNothing)
{
    // As the first run writes its first program (its temporary file in the folder), a second
    // run into the same folder begins: it is told another installation uses the folder and
    // touches nothing there, and the first run completes.
    struct CSecondRunDuringCopy : CRecordingProgress {
        bool CancelRequested() const override
        {
            if (second)
                std::exchange(second, nullptr)();
            return CRecordingProgress::CancelRequested();
        }
        mutable std::function<void()> second;
    } first;
    KTest::CKindRecordingNotifier secondNotifier;
    CRecordingProgress secondProgress;
    std::optional<KInstallEnd> secondEnd;
    QStringList entriesAfterSecond;
    first.second = [&] {
        CInstallation second(secondNotifier, m_noWaiter);
        second.SetSourceFolder(Dist());
        second.SetInstallFolder(Install());
        second.SetVolumeLister(Volumes());
        secondEnd = second.RunInstallSteps(Surveys({"abc0302"}), secondProgress, Path("desktop"));
        entriesAfterSecond = Entries(Install());
    };
    EXPECT_EQ(m_installation.RunInstallSteps(Surveys({"abc0301"}), first, Path("desktop")),
              KInstallEnd::Completed);

    EXPECT_EQ(secondEnd, KInstallEnd::FolderNotUsable);
    EXPECT_EQ(secondNotifier.messages,
              QStringList{QStringLiteral("The installation failed: the installation folder\n%1\n"
                                         "is being used by another installation, which is still "
                                         "running.\nNothing was installed.")
                              .arg(Path("install"))});
    EXPECT_EQ(secondNotifier.kinds, QList<KMessageKind>{KMessageKind::Critical});
    EXPECT_TRUE(secondProgress.files.isEmpty());
    EXPECT_TRUE(std::any_of(entriesAfterSecond.begin(), entriesAfterSecond.end(), [](const QString &entry) {
        return entry.startsWith(QLatin1String(".kelvo32.exe."));
    })) << qPrintable(entriesAfterSecond.join(QLatin1Char(' ')));

    EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())});
    EXPECT_EQ(Content(Install() + QStringLiteral("kelvo32.exe")), QByteArray("program kelvo32.exe"));
    for (const QString &entry : Entries(Install()))
        EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << qPrintable(entry);
}

TEST_F(CInstallSteps, AFolderHeldByARunThatWasKilledIsFreeAgain)
{
    // Another process holds the folder, as a run does, until it is killed: a run meanwhile is
    // refused, and one after it installs and takes the lock file it left away with it.
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "flock is not installed";
    QProcess holder;
    holder.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                        QStringLiteral("exec 9>\"$1\" && flock -x 9 && echo held && exec sleep 600"),
                                        QStringLiteral("sh"), Install() + QStringLiteral(".kelvosetup.lock")});
    ASSERT_TRUE(holder.waitForReadyRead(KTest::kHangGuardMs));
    ASSERT_EQ(holder.readAllStandardOutput(), QByteArray("held\n"));
    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::FolderNotUsable);
    EXPECT_FALSE(QFileInfo::exists(Install() + QStringLiteral("kelvo32.exe")));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(KTest::kHangGuardMs));
    m_notifier.messages.clear();
    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::Completed);
    EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())});
    for (const QString &entry : Entries(Install()))
        EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << qPrintable(entry);
}

TEST_F(CInstallSteps, AMarketNeverTakesTheDistributionsOwnFiles)
{
    // Markets whose codes begin the names of the distribution's own files. The programs come
    // without execute permission, as from a disc: installed as programs they get it, which a
    // second copy as a market's file would take away. The footer picture and the icon stay
    // what the run made of them, and the tips, index and installer files stay out. Each file
    // is copied once, and the launchers start their programs.
    const char *const codes[] = {
        "kel", // kelvo32.exe, kelvo32_sr.exe, kelvo.svg, Kelvosetup
        "qdr", // qdrl32.exe
        "foo", // footer.bmp
        "net", // NetTips.htm
        "sur", // surveys.idx
        "cdp", // CDPath.dat
        "gsw", // the charting library's gsw32.exe, gswag32.dll and gswdll32.dll
    };
    for (const char *code : codes) {
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        SetUp();
        for (const char *program : {"kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"})
            Write((QByteArray("dist/") + program).constData(), kWhereItRuns, 0644, KTest::kProgramTime);
        Write("dist/kelvo.svg", "not the icon");
        Write("dist/Kelvosetup", "installer", 0755);
        Write("dist/CDPath.dat", ".");
        const QString survey = QLatin1String(code) + QStringLiteral("124.kelvo");
        const QString facts = QLatin1String(code) + QStringLiteral("124.pdf");
        Write(("dist/" + survey).toUtf8().constData(), "survey");
        Write(("dist/" + facts.toUpper()).toUtf8().constData(), "facts");
        m_notifier.messages.clear();
        m_progress = {};
        EXPECT_EQ(m_installation.RunInstallSteps({CSurveyRecord(QStringLiteral("OWN"), survey, false, 1)},
                                                 m_progress, Path("desktop")),
                  KInstallEnd::Completed) << code;
        EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())}) << code;

        QStringList expected = {"abc0301.kelvo", "footer.bmp", "help", "kelvo.svg", "kelvo32.exe",
                                "kelvo32_sr.exe", "qdrl32.exe", survey, facts};
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(Entries(Install()), expected) << code;
        for (const char *program : {"kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"})
            EXPECT_EQ(Mode(Install() + QLatin1String(program)), 0755u) << code << " " << program;
        EXPECT_TRUE(Content(Install() + QStringLiteral("kelvo.svg")).startsWith("<svg")) << code;
        EXPECT_EQ(Content(Install() + QStringLiteral("footer.bmp")), QByteArray("new footer.bmp")) << code;
        QStringList once = m_progress.files;
        once.removeDuplicates();
        EXPECT_EQ(m_progress.files, once) << code;

        if (!CanLaunch())
            continue;
        for (const char *launcher : {"desktop/Corvane.desktop", "desktop/Quadrell.desktop"})
            EXPECT_EQ(FolderLaunchedIn(Path(launcher)), QFile::encodeName(Path("install"))) << code << " " << launcher;
    }
    if (!CanLaunch())
        GTEST_SKIP() << "gio is not installed: the launchers were not started";
}

TEST_F(CInstallSteps, OneThingIsNamedInTheSingular)
{
    // Each last message names one file, survey, market or launcher in the singular, and
    // several in the plural.
    struct Case {
        const char *what;
        std::function<void()> spoil;
        QStringList surveys;
        const char *desktop;
        QString cancelAtFile;
        QString text;
    };
    const auto remove = [this](const QStringList &files) {
        for (const QString &file : files)
            ASSERT_TRUE(QFile::remove(Dist() + file)) << qPrintable(file);
    };
    const auto block = [this](const char *file) {
        ASSERT_TRUE(QDir().mkpath(Path(file) + QStringLiteral("/x")));
    };
    const QString notMade = QStringLiteral(", as the desktop folder could not be made (Not a directory):\n")
                            + Path("blocker/Desktop");
    const Case cases[] = {
        {"one file not written", [&] { block("install/qdrl32.exe"); }, {}, "desktop", {},
         QStringLiteral("\n\nThis file could not be written (Is a directory):\n%1qdrl32.exe\n\n").arg(Install())},
        {"two files not written", [&] { block("install/qdrl32.exe"); block("install/kelvo32_sr.exe"); },
         {}, "desktop", {},
         QStringLiteral("\n\nThese files could not be written (Is a directory):\n%1kelvo32_sr.exe\n"
                        "%1qdrl32.exe\n\n").arg(Install())},
        {"one survey not found", [&] { remove({"abc0302.kelvo"}); }, {"abc0302"}, "desktop", {},
         QStringLiteral("\n\nThis was not found:\nABC TOWN FALL (abc0302)\nIt was looked for in")},
        {"a survey and the program not found", [&] { remove({"abc0302.kelvo", "kelvo32.exe"}); },
         {"abc0302"}, "desktop", {},
         QStringLiteral("\n\nThese were not found:\nkelvo32.exe\nABC TOWN FALL (abc0302)\n"
                        "They were looked for in")},
        {"one launcher not made", [&] { remove({"qdrl32.exe"}); }, {}, "blocker/Desktop", {},
         QStringLiteral("\n\nThe desktop launcher was not made") + notMade},
        {"two launchers not made", [] {}, {}, "blocker/Desktop", {},
         QStringLiteral("\n\nThe desktop launchers were not made") + notMade},
        {"one other file of one market", [] {}, {"abc0301"}, "desktop", QStringLiteral("abc0301.arb"),
         QStringLiteral("footer.bmp\n1 other file of the market ABC\nNo desktop")},
        {"other files of two markets", [] {}, {"abc0301", "xyz0401 extra"}, "desktop",
         QStringLiteral("xyz0401 extra.kelvo"),
         QStringLiteral("footer.bmp\nthe survey\nABC TOWN SPRING (abc0301)\n"
                        "6 other files of the markets ABC, XYZ\nNo desktop")},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        SetUp();
        Write("blocker", "a file");
        c.spoil();
        m_notifier.messages.clear();
        m_progress = {};
        m_progress.cancelAtFile = c.cancelAtFile;
        m_installation.RunInstallSteps(Surveys(c.surveys), m_progress, Path(c.desktop));
        ASSERT_EQ(m_notifier.messages.size(), 1) << c.what;
        EXPECT_TRUE(m_notifier.messages.first().contains(c.text)) << qPrintable(m_notifier.messages.first());
    }
}

TEST_F(CInstallSteps, FolderThatCannotBeMadeOrWrittenIsToldOnceAndNothingIsCopied)
{
    m_installation.SetInstallFolder(Path("new/deeper/kelvo"));
    EXPECT_EQ(Run({}), KInstallEnd::Completed);
    EXPECT_TRUE(QFileInfo::exists(Path("new/deeper/kelvo/help")));
    EXPECT_TRUE(QFileInfo::exists(Path("new/deeper/kelvo/kelvo32.exe")));

    // A folder that cannot be made (a file stands in its path), and one that exists but takes
    // no file (the process table, as a read-only file system would): one message naming the
    // folder and the reason, nothing copied, no launcher.
    Write("blocker", "a file");
    struct Case { QString folder; QString reason; };
    const Case cases[] = {
        {Path("blocker/kelvo/"), QStringLiteral("could not be created (Not a directory)")},
        {QStringLiteral("/proc/"), QStringLiteral("cannot be written (")},
    };
    for (const Case &c : cases) {
        m_installation.SetInstallFolder(c.folder);
        m_notifier.messages.clear();
        m_notifier.kinds.clear();
        m_progress.events.clear();
        QFile::remove(Path("desktop/Corvane.desktop"));
        QFile::remove(Path("desktop/Quadrell.desktop"));
        EXPECT_EQ(Run({"abc0301"}), KInstallEnd::FolderNotUsable);
        ASSERT_EQ(m_notifier.messages.size(), 1);
        const QString text = m_notifier.messages.first();
        QString shown = c.folder;
        shown.chop(1);
        EXPECT_TRUE(text.startsWith(QStringLiteral("The installation failed: the installation folder\n")
                                    + shown + QLatin1Char('\n') + c.reason))
            << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nNothing was installed."))) << qPrintable(text);
        EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Critical});
        EXPECT_EQ(m_progress.events, QStringList({"Creating Folders", "Installation failed"}));
        EXPECT_TRUE(Entries(Path("desktop")).isEmpty());
    }
    EXPECT_EQ(ExitCodeOf(KInstallEnd::FolderNotUsable), kExitFailed);
}

TEST_F(CInstallSteps, FilesAndLaunchersThatCouldNotBeCopiedAreListedOnceAtTheEnd)
{
    // Targets that cannot be replaced: folders holding a file, for a program, a market file
    // that a chosen survey's pattern names again, and a launcher. Sources of the market that
    // cannot be read, whoever runs the test: one that refuses to be opened for reading (a
    // write-only setting of the system) and one whose reading fails (the process's memory at
    // address 0). The footer picture is missing from the distribution: that stays silent.
    for (const char *blocked : {"install/qdrl32.exe/x", "install/abc0302.kelvo/x",
                                "desktop/Corvane.desktop/x"})
        ASSERT_TRUE(QDir().mkpath(Path(blocked)));
    QFile::remove(Dist() + QStringLiteral("footer.bmp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/sys/vm/drop_caches"), Dist() + QStringLiteral("abcdrop")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Dist() + QStringLiteral("abcmem")));

    EXPECT_EQ(Run({"abc0301", "abc0302"}), KInstallEnd::Incomplete);
    // Sources named as not read, targets as not written, each path on a line of its own
    // under the system's reason.
    EXPECT_EQ(m_notifier.messages,
              QStringList{QStringLiteral("The installation is not complete.\n\n"
                                         "These files could not be written (Is a directory):\n"
                                         "%1qdrl32.exe\n"
                                         "%1abc0302.kelvo\n"
                                         "%2Corvane.desktop\n\n"
                                         "This file could not be read (Permission denied):\n"
                                         "%3abcdrop\n\n"
                                         "This file could not be read (Input/output error):\n"
                                         "%3abcmem\n\n"
                                         "The launcher \"Quadrell\" was not made, as its program "
                                         "could not be installed.")
                              .arg(Install(), Path("desktop/"), Dist())});
    for (const char *unread : {"abcdrop", "abcmem"})
        EXPECT_FALSE(QFileInfo::exists(Install() + QLatin1String(unread))) << unread;
    EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Warning});
    EXPECT_TRUE(QFileInfo::exists(Install() + QStringLiteral("abc0301.arb")));
    // The sibling program was not installed: no launcher for it, and its old copy stays.
    EXPECT_EQ(Entries(Path("desktop")), QStringList({"Corvane.desktop", "Quadrell 2.desktop"}));
    EXPECT_EQ(m_progress.events.last(), QStringLiteral("full"));
    EXPECT_EQ(ExitCodeOf(KInstallEnd::Incomplete), kExitFailed);
}

TEST_F(CInstallSteps, WhatTheDistributionLacks)
{
    // Sibling programs the distribution does not carry are skipped without a word, launcher
    // and all; a chosen survey or the report program it lacks is named after the run.
    struct Case {
        const char *what;
        QStringList removed;
        QStringList surveys;
        KInstallEnd end;
        QStringList notFound;
        QStringList launchers;
    };
    const Case cases[] = {
        {"no sibling programs", {"qdrl32.exe", "kelvo32_sr.exe"}, {"abc0301"},
         KInstallEnd::Completed, {}, {"Corvane.desktop"}},
        {"a chosen survey missing", {"abc0302.kelvo"}, {"abc0301", "abc0302"},
         KInstallEnd::Incomplete, {"ABC TOWN FALL (abc0302)"},
         {"Corvane.desktop", "Quadrell.desktop"}},
        {"no report program", {"kelvo32.exe"}, {}, KInstallEnd::Incomplete, {"kelvo32.exe"},
         {"Quadrell.desktop"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        SetUp();
        for (const QString &file : c.removed)
            ASSERT_TRUE(QFile::remove(Dist() + file)) << c.what;
        m_notifier.messages.clear();
        EXPECT_EQ(Run(c.surveys), c.end) << c.what;
        EXPECT_EQ(m_installation.GetNotFound(), c.notFound) << c.what;
        ASSERT_EQ(m_notifier.messages.size(), 1) << c.what;
        if (c.notFound.isEmpty())
            EXPECT_EQ(m_notifier.messages.first(), KTest::CompleteMessage(Install())) << c.what;
        else
            EXPECT_EQ(m_notifier.messages.first(),
                      QStringLiteral("The installation is not complete.\n\nThis was not found:\n%2\n"
                                     "It was looked for in the distribution folder\n%1")
                          .arg(Path("dist"), c.notFound.join(QLatin1Char('\n'))))
                << c.what;
        QStringList launchers = Entries(Path("desktop"));
        launchers.removeAll(QStringLiteral("Quadrell 2.desktop"));
        EXPECT_EQ(launchers, c.launchers) << c.what;
    }
}

TEST_F(CInstallSteps, ASurveyDiscAloneUpdatesTheProgramsInstalledBefore)
{
    // A disc of one survey update (the survey, its facts document, cd.id and the index; no
    // program, no footer picture) into the installation folder: a program the folder holds
    // from before counts as installed, neither named missing nor left without its launcher;
    // the report program that neither holds is named. No launcher due, no desktop folder.
    struct Case {
        const char *what;
        QStringList before; // the programs in the installation folder before the run
        KInstallEnd end;
        QStringList notFound;
        QStringList launchers; // none: the desktop folder was not made
    };
    const Case cases[] = {
        {"the report program installed before", {"kelvo32.exe"}, KInstallEnd::Completed, {},
         {"Corvane.desktop"}},
        {"the sibling program alone installed before", {"Qdrl32.exe"}, KInstallEnd::Incomplete,
         {"kelvo32.exe"}, {"Quadrell.desktop"}},
        {"no program installed before", {}, KInstallEnd::Incomplete, {"kelvo32.exe"}, {}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        SetUp();
        ASSERT_TRUE(QDir().mkpath(Path("update")));
        Write("update/cd.id", "1\n");
        Write("update/surveys.idx", "1|CDB324.kelvo|Calder Bay 3 2024\n");
        Write("update/CDB324.kelvo", "survey");
        Write("update/CDB324.pdf", "facts");
        for (const QString &program : c.before)
            Write(("install/" + program).toUtf8().constData(), "old program", 0755);
        CSurveyRecordArray index;
        ASSERT_TRUE(index.ReadSurveyIndex(Path("update/surveys.idx"), m_notifier));
        m_installation.SetSourceFolder(Path("update"));
        m_installation.SetSurveyIndex(index);
        m_notifier.messages.clear();
        const QString desktop = Path("no desktop");
        EXPECT_EQ(m_installation.RunInstallSteps(index, m_progress, desktop), c.end) << c.what;
        EXPECT_EQ(m_installation.GetNotFound(), c.notFound) << c.what;
        if (c.notFound.isEmpty()) {
            EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())}) << c.what;
        }
        EXPECT_EQ(Content(Install() + QStringLiteral("cdb324.kelvo")), QByteArray("survey")) << c.what;
        EXPECT_EQ(Content(Install() + QStringLiteral("cdb324.pdf")), QByteArray("facts")) << c.what;
        for (const QString &program : c.before)
            EXPECT_EQ(Content(Install() + program), QByteArray("old program")) << c.what;
        EXPECT_EQ(QFileInfo::exists(desktop), !c.launchers.isEmpty()) << c.what;
        EXPECT_EQ(Entries(desktop), c.launchers) << c.what;
        // The launchers show the program's icon, put beside the programs they start.
        EXPECT_EQ(QFileInfo::exists(Install() + QStringLiteral("kelvo.svg")), !c.launchers.isEmpty()) << c.what;
        if (!c.launchers.isEmpty()) {
            EXPECT_TRUE(Content(desktop + QLatin1Char('/') + c.launchers.first())
                            .contains(("\nIcon=" + Install() + "kelvo.svg\n").toUtf8()))
                << c.what;
        }
    }
}

TEST_F(CInstallSteps, AHugeFileFieldIsCutInTheLastMessage)
{
    const QString field = QStringLiteral("abc") + QString(100000, QLatin1Char('x'));
    const CSurveyRecordArray surveys = {CSurveyRecord(QStringLiteral("HUGE"), field, false, 1)};
    EXPECT_EQ(m_installation.RunInstallSteps(surveys, m_progress, Path("desktop")),
              KInstallEnd::Incomplete);
    ASSERT_EQ(m_notifier.messages.size(), 1);
    const QString message = m_notifier.messages.first();
    EXPECT_TRUE(message.contains(QStringLiteral(":\nHUGE (abc") + QString(191, QLatin1Char('x'))
                                 + QStringLiteral("...\n")))
        << qPrintable(message.left(300));
}

TEST_F(CInstallSteps, MissingDesktopFolderIsMadeOrTheRunIsIncompleteWithItsReason)
{
    const QString desktop = Path("no desktop");
    EXPECT_EQ(m_installation.RunInstallSteps({}, m_progress, desktop), KInstallEnd::Completed);
    EXPECT_EQ(Entries(desktop), QStringList({"Corvane.desktop", "Quadrell.desktop"}));

    // A file stands where the desktop folder should be: the run goes on, and its one last
    // message names the folder and the reason.
    Write("blocker", "a file");
    m_notifier.messages.clear();
    m_notifier.kinds.clear();
    const QString blocked = Path("blocker/Desktop");
    EXPECT_EQ(m_installation.RunInstallSteps({}, m_progress, blocked), KInstallEnd::Incomplete);
    EXPECT_EQ(m_notifier.messages,
              QStringList{QStringLiteral("The installation is not complete.\n\n"
                                         "The desktop launchers were not made, as the desktop "
                                         "folder could not be made (Not a directory):\n%1")
                              .arg(blocked)});
    EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Warning});
    EXPECT_TRUE(QFileInfo::exists(Install() + QStringLiteral("kelvo32.exe")));
}

// Answers a disc wait by mounting the given volumes (into the list the installation looks
// at); a wait that finds nothing there fails the test and gives up.
class CMountingDiscWaiter : public IDiscWaiter
{
public:
    explicit CMountingDiscWaiter(QStringList &mounted) : m_mounted(mounted) {}
    KDiscWait WaitForDisc(const CDiscRequest &request) override
    {
        asked.append(request.disc);
        m_mounted = volumes;
        if (request.isThere())
            return KDiscWait::DiscFound;
        ADD_FAILURE() << "disc " << request.disc << " is not on the volumes";
        return KDiscWait::CancelPressed;
    }
    QStringList volumes;
    QList<int> asked;

private:
    QStringList &m_mounted;
};

class CTwoDiscs : public CInstallSteps
{
protected:
    // Disc 2 as a folder of its own holding the market XYZ: the survey, its document and the
    // market file (which disc 1 holds too). Disc 1 holds no XYZ survey unless asked.
    void MakeSecondDisc(bool surveyOnDiscOneToo)
    {
        ASSERT_TRUE(QDir().mkpath(Path("disc2")));
        for (const char *file : {"disc2/xyz0401 extra.kelvo", "disc2/XYZ0401 EXTRA.pdf", "disc2/xyz.dat"})
            Write(file, QByteArray("disc 2 ") + file);
        Write("disc2/cd.id", "2\n");
        Write("disc2/abc0301.kelvo", "disc 2 copy of an ABC survey");
        if (!surveyOnDiscOneToo)
            QFile::remove(Dist() + QStringLiteral("xyz0401 extra.kelvo"));
        m_notifier.answers = {true}; // give up the wait if it goes wrong
    }

    KInstallEnd RunWith(IDiscWaiter &waiter, const QStringList &files)
    {
        CInstallation installation(m_notifier, waiter);
        installation.SetSourceFolder(Dist());
        installation.SetInstallFolder(Install());
        installation.SetVolumeLister(Volumes());
        const KInstallEnd end = installation.RunInstallSteps(Surveys(files), m_progress, Path("desktop"));
        m_notFound = installation.GetNotFound();
        return end;
    }

    QStringList m_notFound;
};

TEST_F(CTwoDiscs, SurveyOnTheSecondDiscBringsItsMarketsFilesFromThatDisc)
{
    // Disc 2 is mounted when the run asks for it.
    MakeSecondDisc(false);
    CMountingDiscWaiter waiter(m_volumes);
    waiter.volumes = {Path("disc2")};
    EXPECT_EQ(RunWith(waiter, {"abc0301", "xyz0401 extra"}), KInstallEnd::Completed);
    EXPECT_EQ(waiter.asked, QList<int>{2});
    EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())});
    // Every file of the market from whichever disc holds it; each file once, the first found.
    EXPECT_EQ(Content(Install() + QStringLiteral("xyz0401 extra.pdf")),
              QByteArray("disc 2 disc2/XYZ0401 EXTRA.pdf"));
    EXPECT_EQ(Content(Install() + QStringLiteral("xyz0401 extra.kelvo")),
              QByteArray("disc 2 disc2/xyz0401 extra.kelvo"));
    EXPECT_EQ(Content(Install() + QStringLiteral("xyz.dat")), QByteArray("new XYZ.dat"));
    EXPECT_EQ(Content(Install() + QStringLiteral("abc0301.kelvo")), QByteArray("new abc0301.kelvo"));
    QStringList once = m_progress.files;
    once.removeDuplicates();
    EXPECT_EQ(m_progress.files, once);
}

TEST_F(CTwoDiscs, DiscOneIsAskedForWithDiscTwoInTheDrive)
{
    // The distribution folder is disc 2 (the market XYZ alone); disc 1, with the market ABC,
    // turns up as a volume when asked for.
    MakeSecondDisc(false);
    ASSERT_TRUE(QDir().mkpath(Path("disc1")));
    for (const char *file : {"ABC.MKT", "abc0301.kelvo", "abc0301.arb", "abc0302.kelvo"})
        ASSERT_TRUE(QFile::rename(Dist() + QLatin1String(file), Path("disc1/") + QLatin1String(file)));
    Write("disc1/cd.id", "1\n");
    Write("dist/cd.id", "2\n");
    for (const char *file : {"xyz0401 extra.kelvo", "XYZ0401 EXTRA.pdf"})
        Write((QByteArray("dist/") + file), QByteArray("drive ") + file);
    CMountingDiscWaiter waiter(m_volumes);
    waiter.volumes = {Path("disc1")};
    EXPECT_EQ(RunWith(waiter, {"abc0301", "xyz0401 extra"}), KInstallEnd::Completed);
    EXPECT_EQ(waiter.asked, QList<int>{1});
    EXPECT_EQ(Content(Install() + QStringLiteral("abc0301.kelvo")), QByteArray("new abc0301.kelvo"));
    EXPECT_EQ(Content(Install() + QStringLiteral("abc.mkt")), QByteArray("new ABC.MKT"));
    EXPECT_EQ(Content(Install() + QStringLiteral("xyz0401 extra.kelvo")),
              QByteArray("drive xyz0401 extra.kelvo"));
}

TEST_F(CTwoDiscs, ASurveyFoundOnAnotherDiscStillGetsTheFilesOfItsOwnDisc)
{
    // The index puts "xyz0401 extra" on disc 2, but disc 1 in the drive has it too: the
    // survey comes from disc 1 without a wait, and the document only disc 2 holds comes from
    // disc 2 when it is mounted already, or is named as missing when it is not.
    struct Case {
        const char *what;
        QStringList mounted;
        KInstallEnd end;
        bool document;
    };
    const Case cases[] = {
        {"disc 2 mounted before the run", {Path("elsewhere"), Path("disc2")}, KInstallEnd::Completed, true},
        {"disc 2 not there", {Path("elsewhere")}, KInstallEnd::Incomplete, false},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        SetUp();
        m_notifier.messages.clear();
        MakeSecondDisc(true);
        m_volumes = c.mounted;
        CMountingDiscWaiter waiter(m_volumes); // never asked
        EXPECT_EQ(RunWith(waiter, {"xyz0401 extra"}), c.end) << c.what;
        EXPECT_TRUE(waiter.asked.isEmpty()) << c.what;
        EXPECT_EQ(Content(Install() + QStringLiteral("xyz0401 extra.kelvo")),
                  QByteArray("new xyz0401 extra.kelvo")) << c.what;
        EXPECT_EQ(QFileInfo::exists(Install() + QStringLiteral("xyz0401 extra.pdf")), c.document) << c.what;
        ASSERT_EQ(m_notifier.messages.size(), 1) << c.what;
        if (c.document)
            EXPECT_EQ(m_notifier.messages.first(), KTest::CompleteMessage(Install())) << c.what;
        else
            EXPECT_TRUE(m_notifier.messages.first().endsWith(
                QStringLiteral("This survey was copied from another disc than its own, which was "
                               "not there; files of its market that only its own disc holds were "
                               "not installed:\nXYZ CITY (xyz0401 extra), disc 2")))
                << qPrintable(m_notifier.messages.first());
    }
}

TEST_F(CInstallSteps, OneFolderDistributionCopiesEachFileOnceAndWaitsForNoDisc)
{
    // All the surveys lie in one folder whose cd.id says 1, although the index puts
    // "xyz0401 extra" on disc 2: the market step brings every survey in, and the surveys'
    // step asks for no disc and copies nothing again. Disc 2 might hold more of the market
    // XYZ: the last message says so.
    EXPECT_EQ(Run({"abc0301", "abc0302", "xyz0401 extra"}), KInstallEnd::Incomplete);
    EXPECT_EQ(m_progress.files,
              QStringList({"kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe", "kelvo.svg",
                           "footer.bmp", "abc.mkt", "abc0301.arb", "abc0301.kelvo",
                           "abc0301x.kelvo", "abc0302.kelvo", "abclink",
                           "abcmap", "xyz.dat", "xyz0401 extra.kelvo"}));
    EXPECT_TRUE(QFileInfo::exists(Install() + QStringLiteral("xyz0401 extra.kelvo")));
    EXPECT_TRUE(m_installation.GetNotFound().isEmpty());
}

TEST_F(CInstallSteps, OnlyTheChosenSurveysOfAMarketAreInstalled)
{
    // One survey of the market's three chosen: its files and the market's files that belong
    // to no survey of the index ("abc0301x.kelvo" is not one) come in; the other surveys' files
    // do not, and the older copy of one of them stays as it was.
    // A survey listed with its file's extension ("abcq.kelvo") also owns the files of that
    // file's title, its facts document among them.
    CSurveyRecordArray index;
    ASSERT_TRUE(index.ReadSurveyIndex(Dist() + QStringLiteral("surveys.idx"), m_notifier));
    index.append(CSurveyRecord(QStringLiteral("ABC Q"), QStringLiteral("abcq.kelvo"), false, 1));
    Write("dist/abcq.kelvo", "survey");
    Write("dist/abcq.pdf", "facts");
    Write("dist/abc0302.pdf", "facts of the chosen one");
    m_installation.SetSurveyIndex(index);
    EXPECT_EQ(Run({"abc0302"}), KInstallEnd::Completed);
    EXPECT_EQ(Entries(Install()),
              QStringList({"abc.mkt", "abc0301.kelvo", "abc0301x.kelvo", "abc0302.kelvo",
                           "abc0302.pdf", "abclink", "abcmap", "footer.bmp", "help", "kelvo.svg",
                           "kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_EQ(Content(Install() + QStringLiteral("abc0301.kelvo")), QByteArray("old survey"));
}

} // namespace
