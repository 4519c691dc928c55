#include "installer/Installation.h"
#include "installer/SurveyRecord.h"
#include "tests/installer/FakeDistribution.h"

namespace {

using KTest::CFakeDistribution;

// Records what the run shows on its progress window, one text per call; asks to cancel once
// the status line reads cancelAtStatus.
class CRecordingProgress : public IInstallProgress
{
public:
    void StepIt() override { events.append(QStringLiteral("step")); }
    bool CancelRequested() const override { return m_cancelled; }
    void SetRange(int maximum) override { events.append(QStringLiteral("range %1").arg(maximum)); }
    void SetStatusText(const QString &text) override
    {
        events.append(text);
        m_cancelled = m_cancelled || text == cancelAtStatus;
    }
    void SetFull() override { events.append(QStringLiteral("full")); }

    QStringList events;
    QString cancelAtStatus;

private:
    bool m_cancelled = false;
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
    // Three surveys of one market, all on disc 1: the range is 30 + 2 x 3 = 36; the steps are
    // one for the folders, one for the market ABC (the three share it) and one per survey.
    EXPECT_EQ(Run({"abc0301", "abc0302", "abckelvo1"}), KInstallEnd::Completed);
    EXPECT_EQ(m_progress.events,
              QStringList({"range 36", "Creating Folders", "step", "Installing Application Files",
                           "Installing Market Files", "step", "Installing Surveys", "step",
                           "step", "step", "Creating Shortcuts", "full"}));
    EXPECT_EQ(m_notifier.messages, QStringList{"Installation Complete"});

    // The market pattern takes every ABC file of the disc, those of other surveys too; the
    // folder and the link matching it are passed over; names are lower-cased; no charting file,
    // nothing of the market XYZ; "help" is empty.
    EXPECT_EQ(Entries(Install()),
              QStringList({"abc.mkt", "abc0301.arb", "abc0301.kelvo", "abc0301x.kelvo",
                           "abc0302.kelvo", "abcmap", "footer.bmp", "help", "kelvo32.exe",
                           "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_TRUE(Entries(Install() + QStringLiteral("help")).isEmpty());
    EXPECT_EQ(Content(Install() + QStringLiteral("abc0301.kelvo")), QByteArray("new abc0301.kelvo"));
    for (const char *program : {"kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"})
        EXPECT_EQ(Mode(Install() + QLatin1String(program)), 0555u) << program;
    // The old "Quadrell 2" launcher is gone.
    EXPECT_EQ(Entries(Path("desktop")), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
}

TEST_F(CInstallSteps, NoSurveyChosenStillInstallsProgramsAndLaunchers)
{
    EXPECT_EQ(Run({}), KInstallEnd::Completed);
    EXPECT_EQ(m_progress.events,
              QStringList({"range 30", "Creating Folders", "step", "Installing Application Files",
                           "Installing Market Files", "Installing Surveys", "Creating Shortcuts",
                           "full"}));
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "footer.bmp", "help",
                                               "kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_EQ(Entries(Path("desktop")), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
}

TEST_F(CInstallSteps, CancelStopsBetweenTwoFilesAndKeepsWhatWasCopied)
{
    // The cancel arrives as the market files begin: the first of them ("abc.mkt", first in
    // name order) is copied whole, then the run stops.
    m_progress.cancelAtStatus = QStringLiteral("Installing Market Files");
    EXPECT_EQ(Run({"abc0302"}), KInstallEnd::Cancelled);
    EXPECT_EQ(m_notifier.messages, QStringList{"Installation Cancelled"});
    EXPECT_EQ(m_progress.events.last(), QStringLiteral("Installing Market Files"));
    EXPECT_EQ(Entries(Install()), QStringList({"abc.mkt", "abc0301.kelvo", "footer.bmp", "help",
                                               "kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_EQ(Content(Install() + QStringLiteral("abc.mkt")), QByteArray("new ABC.MKT"));
    EXPECT_EQ(Entries(Path("desktop")), QStringList{"Quadrell 2.desktop"});
}

TEST_F(CInstallSteps, InstallationFolderIsMadeWithItsParentsOrNothingIsCopied)
{
    m_installation.SetInstallFolder(Path("new/deeper/kelvo"));
    EXPECT_EQ(Run({}), KInstallEnd::Completed);
    EXPECT_TRUE(QFileInfo::exists(Path("new/deeper/kelvo/help")));
    EXPECT_TRUE(QFileInfo::exists(Path("new/deeper/kelvo/kelvo32.exe")));

    // A folder that cannot be made (a file stands in its path) is named, and the run ends
    // before copying anything, without claiming completion.
    Write("blocker", "a file");
    m_installation.SetInstallFolder(Path("blocker/kelvo"));
    m_notifier.messages.clear();
    m_progress.events.clear();
    QFile::remove(Path("desktop/Corvane.desktop"));
    QFile::remove(Path("desktop/Quadrell.desktop"));
    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::FolderNotCreated);
    EXPECT_EQ(m_notifier.messages,
              QStringList{QStringLiteral("Could not create the installation folder %1\n"
                                         "Nothing was installed.")
                              .arg(Path("blocker/kelvo/"))});
    EXPECT_EQ(m_progress.events, QStringList({"range 32", "Creating Folders"}));
    EXPECT_TRUE(Entries(Path("desktop")).isEmpty());
}

TEST_F(CInstallSteps, FilesAndLaunchersThatCouldNotBeWrittenAreListedAtTheEnd)
{
    // Targets that cannot be replaced: folders holding a file, for a program, a market file
    // and a launcher. The footer picture is missing from the distribution: that stays silent.
    for (const char *blocked : {"install/kelvo32_sr.exe/x", "install/abc0302.kelvo/x",
                                "desktop/Corvane.desktop/x"})
        ASSERT_TRUE(QDir().mkpath(Path(blocked)));
    QFile::remove(Dist() + QStringLiteral("footer.bmp"));

    EXPECT_EQ(Run({"abc0301"}), KInstallEnd::Completed);
    EXPECT_EQ(m_notifier.messages,
              QStringList{QStringLiteral("Installation Complete, except for these files, which "
                                         "could not be written:\n%1kelvo32_sr.exe\n"
                                         "%1abc0302.kelvo\n%2Corvane.desktop")
                              .arg(Install(), Path("desktop/"))});
    EXPECT_TRUE(QFileInfo::exists(Install() + QStringLiteral("abc0301.arb")));
    EXPECT_TRUE(QFileInfo::exists(Path("desktop/Quadrell.desktop")));
    EXPECT_EQ(m_progress.events.last(), QStringLiteral("full"));
}

TEST_F(CInstallSteps, MissingDesktopFolderIsToldAndGetsNoLaunchers)
{
    const QString desktop = Path("no desktop");
    EXPECT_EQ(m_installation.RunInstallSteps({}, m_progress, desktop), KInstallEnd::Completed);
    EXPECT_EQ(m_notifier.messages,
              QStringList({QStringLiteral("Could not find the desktop folder %1\n"
                                          "The desktop launchers were not made.")
                               .arg(desktop),
                           QStringLiteral("Installation Complete")}));
    EXPECT_FALSE(QFileInfo::exists(desktop));
    EXPECT_TRUE(QFileInfo::exists(Install() + QStringLiteral("kelvo32.exe")));
}

} // namespace
