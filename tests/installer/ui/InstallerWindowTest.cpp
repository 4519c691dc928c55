#include "installer/ui/CdWaitDlg.h"
#include "installer/ui/InstallOptions.h"
#include "installer/ui/InstallProgressDlg.h"
#include "common/ui/FolderBrowser.h"
#include "common/ui/QtUserNotifier.h"
#include "tests/installer/FakeDistribution.h"
#include "tests/support/FakeShell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWizard>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using KTest::CFakeDistribution;

const QString kAbortQuestion = QStringLiteral("This will abort the installation.  Are you sure?");

// A folder picker that answers from a script instead of asking.
class CScriptedFolderBrowser : public CFolderBrowser
{
public:
    std::optional<QString> answer; // none: the user cancels
    QStringList titles;

protected:
    bool AskUser(const QString &title, QString &folder) override
    {
        titles.append(title);
        if (!answer)
            return false;
        folder = *answer;
        return true;
    }
};

// Runs a scripted action whenever the installer waits for a disc; the wait ends as the
// action says, or when the disc is there after it (on the volumes the action mounted, which
// the installer lists).
class CActingDiscWaiter : public IDiscWaiter
{
public:
    KDiscWait WaitForDisc(const CDiscRequest &request) override
    {
        ++waits;
        if (!act) {
            ADD_FAILURE() << "unexpected wait for a disc";
            return KDiscWait::CancelPressed;
        }
        if (act() == KDiscWait::CancelPressed)
            return KDiscWait::CancelPressed;
        EXPECT_TRUE(request.isThere()) << "disc " << request.disc;
        return KDiscWait::DiscFound;
    }

    std::function<KDiscWait()> act;
    QStringList volumes;
    int waits = 0;
};

// Whether each row of the list is chosen.
QList<bool> Selected(const QTreeWidget &list)
{
    QList<bool> chosen;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        chosen.append(list.topLevelItem(i)->isSelected());
    return chosen;
}

template <typename T>
T *Child(QWidget &parent, const char *name)
{
    T *child = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class CInstallerWindow : public CFakeDistribution
{
protected:
    void SetUp() override
    {
        CFakeDistribution::SetUp();
        m_desktop = QDir::homePath() + QStringLiteral("/Desktop/");
        ASSERT_TRUE(QDir().mkpath(m_desktop));
    }
    void TearDown() override
    {
        QDir(m_desktop).removeRecursively();
        QDir(QDir::homePath() + QStringLiteral("/kelvo")).removeRecursively();
    }

    // Runs the installer with the fake distribution's "bin" as its folder and drives the
    // wizard once it is up; returns the exit code.
    int RunWindow(std::function<void(QWizard &)> drive, IUserNotifier *notifier = nullptr)
    {
        CInstallProgressDlg window({notifier ? *notifier : m_notifier, m_waiter, m_shell, m_browser,
                                    Path("bin"), [this] { return m_waiter.volumes; }});
        m_window = &window;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, &window, drive] {
            if (auto *wizard = qobject_cast<QWizard *>(QApplication::activeModalWidget())) {
                poll.stop();
                // The progress window waits until the installation itself starts.
                EXPECT_FALSE(window.isVisible());
                drive(*wizard);
            }
        });
        poll.start(5);
        const int code = window.RunInstallation();
        m_status = window.GetStatusText();
        m_cancelEnabled = Child<QPushButton>(window, "cancelButton")->isEnabled();
        auto *bar = Child<QProgressBar>(window, "progressBar");
        m_barValue = bar->value();
        m_barMaximum = bar->maximum();
        m_window = nullptr;
        return code;
    }

    // Takes the market XYZ off the distribution folder onto a second disc, a volume of its own
    // that the disc waiter mounts.
    void MoveXyzToSecondDisc()
    {
        ASSERT_TRUE(QDir().mkpath(Path("disc2")));
        Write("disc2/cd.id", "2\n");
        for (const char *file : {"xyz0401 extra.kelvo", "XYZ.dat"})
            ASSERT_TRUE(QFile::rename(Dist() + QLatin1String(file), Path("disc2/") + QLatin1String(file)));
    }

    // Records, once the run is under way, the status line and the bar at each moment the run
    // lets the window handle its events (at least after every file).
    void WatchBar(QTimer &watch, QList<QPair<QString, int>> &seen)
    {
        QObject::connect(&watch, &QTimer::timeout, &watch, [this, &seen] {
            if (m_window && m_window->isVisible())
                seen.append({m_window->GetStatusText(), Child<QProgressBar>(*m_window, "progressBar")->value()});
        });
        watch.start(0);
    }

    // Next on the first two pages with the folder set, then Finish.
    static std::function<void(QWizard &)> Through(const QString &folder,
                                                  std::function<void(QWizard &)> onData = {})
    {
        return [folder, onData](QWizard &wizard) {
            wizard.next();
            Child<QLineEdit>(wizard, "folderEdit")->setText(folder);
            if (onData)
                onData(wizard);
            wizard.next();
            wizard.accept();
        };
    }

    QString m_desktop;
    KTest::CFakeShell m_shell;
    CScriptedFolderBrowser m_browser;
    CActingDiscWaiter m_waiter;
    CInstallProgressDlg *m_window = nullptr;
    QString m_status;
    bool m_cancelEnabled = true;
    int m_barValue = -1;
    int m_barMaximum = -1;
};

TEST_F(CInstallerWindow, WizardThenEverySurveyWithTheSecondDiscWaitedFor)
{
    // "xyz0401 extra" is on disc 2 between surveys on disc 1, which the market step brings in
    // at once: the installer waits once, for disc 2.
    MoveXyzToSecondDisc();
    m_waiter.act = [this] {
        EXPECT_TRUE(m_window->isVisible());
        m_waiter.volumes = {Path("disc2")};
        return KDiscWait::DiscFound;
    };
    Write("dist/abckelvo1.kelvo", "survey");
    // Disc 2's files join the bytes to copy only at the wait; the bar never steps back for them.
    QList<int> bar;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [this, &bar] {
        if (m_window && m_window->isVisible())
            bar.append(Child<QProgressBar>(*m_window, "progressBar")->value());
    });
    watch.start(0);
    QStringList captions;
    bool backEverEnabled = false;
    const int code = RunWindow([&](QWizard &wizard) {
        EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Corvane Installation"));
        EXPECT_FALSE(m_window->windowFlags() & Qt::WindowCloseButtonHint);
        for (int page = 0; page < 3; ++page) {
            captions.append(wizard.windowTitle());
            backEverEnabled = backEverEnabled || wizard.button(QWizard::BackButton)->isEnabled();
            if (page == 1)
                Child<QLineEdit>(wizard, "folderEdit")->setText(Install());
            if (page < 2)
                wizard.next();
        }
        wizard.accept();
    });
    EXPECT_EQ(code, kExitCompleted);
    EXPECT_EQ(captions, QStringList({"Software & Data Installation Utility", "Data Installation",
                                     "Installation Complete"}));
    EXPECT_FALSE(backEverEnabled);
    EXPECT_EQ(m_waiter.waits, 1);
    EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())});
    EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Information});
    EXPECT_EQ(m_status, QStringLiteral("Installation Complete"));
    EXPECT_EQ(m_barValue, m_barMaximum);
    ASSERT_FALSE(bar.isEmpty());
    std::string seen;
    for (int value : bar)
        seen += std::to_string(value) + ' ';
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << seen;
    for (const char *file : {"xyz0401 extra.kelvo", "xyz.dat", "abc0302.kelvo", "qdrl32.exe"})
        EXPECT_TRUE(QFileInfo::exists(Install() + QLatin1String(file))) << file;
    EXPECT_EQ(Entries(m_desktop), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
}

TEST_F(CInstallerWindow, TheBarKeepsRoomForTheSurveysOfALaterDisc)
{
    // The one survey chosen, "xyz0401 extra", and its market are on disc 2 alone. Disc 1
    // brings 500000 bytes (the program and the footer picture), and until disc 2 is read the
    // survey counts as much: the bar stands at half at the wait. Disc 2's 2000000 bytes share
    // the other half: "xyz.dat" (500000) takes it to five eighths, the survey to the end.
    MoveXyzToSecondDisc();
    for (const char *sibling : {"kelvo32_sr.exe", "qdrl32.exe"})
        ASSERT_TRUE(QFile::remove(Dist() + QLatin1String(sibling)));
    Write("dist/kelvo32.exe", QByteArray(300000, 'p'), 0555, KTest::kProgramTime);
    Write("dist/footer.bmp", QByteArray(200000, 'f'));
    Write("disc2/XYZ.dat", QByteArray(500000, 'x'));
    Write("disc2/xyz0401 extra.kelvo", QByteArray(1500000, 's'));
    int atWait = -1;
    m_waiter.act = [this, &atWait] {
        atWait = Child<QProgressBar>(*m_window, "progressBar")->value();
        m_waiter.volumes = {Path("disc2")};
        return KDiscWait::DiscFound;
    };
    QList<QPair<QString, int>> seen;
    QTimer watch;
    WatchBar(watch, seen);
    const int code = RunWindow(Through(Install(), [](QWizard &wizard) {
        Child<QPushButton>(wizard, "clearAllButton")->click();
        Child<QTreeWidget>(wizard, "surveyList")->topLevelItem(2)->setSelected(true);
    }));
    EXPECT_EQ(code, kExitCompleted);
    EXPECT_TRUE(QFileInfo::exists(Install() + QStringLiteral("xyz0401 extra.kelvo")));
    EXPECT_EQ(atWait, m_barMaximum / 2);
    int afterXyzDat = -1;
    std::string shown;
    for (const auto &[status, value] : seen) {
        shown += status.toStdString() + ' ' + std::to_string(value) + '\n';
        if (status == QLatin1String("Installing Surveys: xyz.dat"))
            afterXyzDat = value;
    }
    EXPECT_EQ(afterXyzDat, m_barMaximum * 5 / 8) << shown;
    QList<int> bar;
    for (const auto &entry : seen)
        bar.append(entry.second);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << shown;
    EXPECT_EQ(m_barValue, m_barMaximum);
}

TEST_F(CInstallerWindow, EveryLaterDiscKeepsItsShareOfTheBarHoweverLargeTheDiscsBefore)
{
    // One survey on each of three discs: until its disc is read, each of the surveys of discs 2
    // and 3 keeps a quarter of the bar (as much as disc 1's programs and survey, one with
    // another). Disc 2 brings far more than disc 1, yet fills only its own quarter: the bar
    // stands at three quarters when disc 3 is asked for, and disc 3's files take it on to the
    // end, its large file (300000 of its 400000 bytes, copied first) to 9375.
    MoveXyzToSecondDisc();
    Write("dist/surveys.idx", "1|abc0301|Abc Town Spring\n2|xyz0401 extra|Xyz City\n3|qrs0501|Qrs Village\n");
    Write("disc2/XYZ.dat", QByteArray(1000000, 'x'));
    ASSERT_TRUE(QDir().mkpath(Path("disc3")));
    Write("disc3/cd.id", "3\n");
    Write("disc3/qrs.big", QByteArray(300000, 'q'));
    Write("disc3/qrs0501.kelvo", QByteArray(100000, 's'));
    QList<int> atWaits;
    m_waiter.act = [this, &atWaits] {
        atWaits.append(Child<QProgressBar>(*m_window, "progressBar")->value());
        m_waiter.volumes.append(atWaits.size() == 1 ? Path("disc2") : Path("disc3"));
        return KDiscWait::DiscFound;
    };
    QList<QPair<QString, int>> seen;
    QTimer watch;
    WatchBar(watch, seen);
    EXPECT_EQ(RunWindow(Through(Install())), kExitCompleted);
    EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())});
    EXPECT_EQ(atWaits, QList<int>({5000, 7500}));
    // The bar as it stood each time the window handled its events with a file of disc 3 on
    // the status line: it stands short of the end after the large file and reaches the end
    // with the survey.
    QList<int> duringDiscThree;
    int afterLargeFile = -1;
    std::string shown;
    for (const auto &[status, value] : seen) {
        shown += status.toStdString() + ' ' + std::to_string(value) + '\n';
        if (status.startsWith(QLatin1String("Installing Surveys: qrs")))
            duringDiscThree.append(value);
        if (status == QLatin1String("Installing Surveys: qrs.big"))
            afterLargeFile = value;
    }
    EXPECT_EQ(afterLargeFile, 9375) << shown;
    ASSERT_FALSE(duringDiscThree.isEmpty()) << shown;
    EXPECT_EQ(duringDiscThree.last(), m_barMaximum) << shown;
    QList<int> bar;
    for (const auto &entry : seen)
        bar.append(entry.second);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << shown;
    EXPECT_EQ(m_barValue, m_barMaximum);
    for (const char *file : {"abc0301.kelvo", "xyz.dat", "xyz0401 extra.kelvo", "qrs.big", "qrs0501.kelvo"})
        EXPECT_TRUE(QFileInfo::exists(Install() + QLatin1String(file))) << file;
}

TEST_F(CInstallerWindow, TheCopyingGoesOnUnderALateNotice)
{
    // The desktop's late refusal to open the tips comes while the programs copy: its box
    // stands unanswered while the bar moves on, and the run ends with it still up.
    struct CNoticeBoxes : CQtUserNotifier {
        explicit CNoticeBoxes(IUserNotifier &recorder) : recorder(recorder) {}
        void ShowMessage(const QString &text, const QString &caption) override
        {
            recorder.ShowMessage(text, caption);
        }
        void ShowMessageOfKind(KMessageKind kind, const QString &text) override
        {
            noticeUpAtEnd = notice && notice->isVisible();
            recorder.ShowMessageOfKind(kind, text);
        }
        bool AskYesNo(const QString &text, const QString &caption) override
        {
            return recorder.AskYesNo(text, caption);
        }
        IUserNotifier &recorder;
        QPointer<QMessageBox> notice;
        bool noticeUpAtEnd = false;
    } notifier(m_notifier);
    const QString late = COptionsPage::TipsNotOpenedMessage(Dist() + QStringLiteral("NetTips.htm"));
    bool showing = false;
    int barAtNotice = -1;
    QList<int> barUnderNotice;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (!m_window || !m_window->isVisible())
            return;
        const int bar = Child<QProgressBar>(*m_window, "progressBar")->value();
        if (!notifier.notice && m_window->GetStatusText().startsWith(QLatin1String("Installing Application Files"))) {
            notifier.SetParent(m_window);
            // Events handled while the call has not returned: it waits for OK.
            QTimer::singleShot(0, m_window, [&showing] {
                if (!showing)
                    return;
                ADD_FAILURE() << "the notice stops the run until OK";
                if (QWidget *box = QApplication::activeModalWidget())
                    box->close();
            });
            showing = true;
            notifier.ShowNotice(late);
            showing = false;
            for (QMessageBox *box : m_window->findChildren<QMessageBox *>()) {
                if (box->text() == late)
                    notifier.notice = box;
            }
            barAtNotice = bar;
        } else if (notifier.notice && notifier.notice->isVisible()) {
            barUnderNotice.append(bar);
        }
    });
    watch.start(0);
    const auto firstSurvey = [](QWizard &wizard) {
        Child<QPushButton>(wizard, "clearAllButton")->click();
        Child<QTreeWidget>(wizard, "surveyList")->topLevelItem(0)->setSelected(true);
    };
    EXPECT_EQ(RunWindow(Through(Install(), firstSurvey), &notifier), kExitCompleted);
    ASSERT_GE(barAtNotice, 0);
    ASSERT_FALSE(barUnderNotice.isEmpty());
    EXPECT_GT(barUnderNotice.last(), barAtNotice);
    EXPECT_TRUE(notifier.noticeUpAtEnd);
    EXPECT_EQ(m_notifier.messages, QStringList{KTest::CompleteMessage(Install())});
}

TEST(InstallProgressDlg, TheBarStandsAtTheShareOfTheBytesCopied)
{
    // Out of ten thousand, whatever the size of the files, surveys past 2 GB among them.
    constexpr qint64 kGb = qint64(1) << 30;
    const struct { qint64 copied; qint64 total; int bar; } cases[] = {
        {0, 100, 0},          {25, 100, 2500},      {100, 100, 10000},
        {1 * kGb, 4 * kGb, 2500}, {3 * kGb, 4 * kGb, 7500}, {5 * kGb, 4 * kGb, 10000},
        {0, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CInstallProgressDlg::BarValue(c.copied, c.total), c.bar) << c.copied << " of " << c.total;

    // The bar stood at half after 100 of 200 bytes when another disc's 200 joined the total:
    // the 300 still to copy share the half still to go, so the bar stays and then moves on.
    // With a quarter still kept for a later disc, they share the quarter before it.
    const struct { qint64 copied; int toValue; int bar; } grown[] = {
        {100, 10000, 5000}, {250, 10000, 7500}, {400, 10000, 10000},
        {100, 7500, 5000},  {250, 7500, 6250},  {400, 7500, 7500},
    };
    for (const auto &c : grown)
        EXPECT_EQ(CInstallProgressDlg::BarValue(c.copied, 400, 5000, 100, c.toValue), c.bar)
            << c.copied << " of 400 up to " << c.toValue;
}

TEST_F(CInstallerWindow, TheStatusLineCutsTheFileNameAndKeepsTheStep)
{
    // A survey whose name is far wider than the window: the line shows the step whole and the
    // name cut in its middle; the whole text stays at hand.
    const QString longName = QStringLiteral("abc") + QString(200, QLatin1Char('n')) + QStringLiteral(".kelvo");
    Write(("dist/" + longName).toUtf8().constData(), "survey");
    QStringList shown;
    m_waiter.act = {};
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [this, &shown] {
        if (m_window && m_window->isVisible())
            shown.append(Child<QLabel>(*m_window, "statusText")->text());
    });
    watch.start(0);
    const int code = RunWindow(Through(Install(), [](QWizard &wizard) {
        Child<QPushButton>(wizard, "clearAllButton")->click();
        Child<QTreeWidget>(wizard, "surveyList")->topLevelItem(0)->setSelected(true);
    }));
    EXPECT_EQ(code, kExitCompleted);
    EXPECT_TRUE(QFileInfo::exists(Install() + longName));
    bool cut = false;
    for (const QString &text : shown) {
        if (text.startsWith(QLatin1String("Installing Market Files: abc")) && text.contains(QChar(0x2026)))
            cut = true;
    }
    EXPECT_TRUE(cut) << qPrintable(shown.join(QLatin1Char('\n')).left(2000));
}

TEST_F(CInstallerWindow, CancelOnAnyWizardPageEndsWithoutWritingOrMessage)
{
    for (int page = 0; page < 3; ++page) {
        const int code = RunWindow([page](QWizard &wizard) {
            for (int i = 0; i < page; ++i)
                wizard.next();
            wizard.reject();
        });
        EXPECT_EQ(code, kExitCancelled) << page;
        EXPECT_TRUE(m_notifier.messages.isEmpty()) << page;
        EXPECT_EQ(Entries(Install()), QStringList{"abc0301.kelvo"}) << page;
        EXPECT_TRUE(Entries(m_desktop).isEmpty()) << page;
    }
}

TEST_F(CInstallerWindow, UnreadableDistributionFilesEndBeforeTheWizard)
{
    // Each ends with one message with the failure's sign; a distribution folder that is not
    // there is told as such, before its index is looked for.
    struct Case {
        const char *what;
        std::function<void()> spoil;
        int code;
        QString start;
    };
    const Case cases[] = {
        {"no index", [this] { QFile::remove(Path("dist/surveys.idx")); }, kExitBadSurveyIndex,
         QStringLiteral("Error opening\n") + Dist() + QStringLiteral("surveys.idx\n(No such file")},
        {"no distribution folder", [this] { QDir(Dist()).removeRecursively(); }, kExitFailed,
         QStringLiteral("The distribution folder\n") + Path("dist") + QStringLiteral("\ncannot be read (No such file")},
        {"no CDPath.dat", [this] { QFile::remove(Path("bin/CDPath.dat")); }, kExitFailed,
         QStringLiteral("Error opening\n") + Path("bin/CDPath.dat") + QStringLiteral("\n(No such file")},
    };
    for (const Case &c : cases) {
        c.spoil();
        m_notifier.messages.clear();
        m_notifier.kinds.clear();
        EXPECT_EQ(RunWindow([](QWizard &) { ADD_FAILURE() << "wizard shown"; }), c.code) << c.what;
        ASSERT_EQ(m_notifier.messages.size(), 1) << c.what;
        EXPECT_TRUE(m_notifier.messages.first().startsWith(c.start))
            << qPrintable(m_notifier.messages.first());
        EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Critical}) << c.what;
        EXPECT_EQ(Entries(Install()), QStringList{"abc0301.kelvo"});
    }
}

TEST_F(CInstallerWindow, NoToTheNewerInstallationQuestionWritesNothing)
{
    Write("install/kelvo32.exe", "installed", 0555, KTest::kProgramTime + 60);
    m_notifier.answers = {false};
    EXPECT_EQ(RunWindow(Through(Install())), kExitCancelled);
    EXPECT_EQ(m_notifier.questions, QStringList{QLatin1String(kNewerInstallationQuestion)});
    EXPECT_TRUE(m_notifier.messages.isEmpty());
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "kelvo32.exe"}));
    EXPECT_TRUE(Entries(m_desktop).isEmpty());
    EXPECT_EQ(m_status, QStringLiteral("Installation Progress"));
}

TEST_F(CInstallerWindow, ClearAllInstallsOnlyProgramsAndLaunchers)
{
    const int code = RunWindow(Through(Install(), [](QWizard &wizard) {
        Child<QPushButton>(wizard, "clearAllButton")->click();
    }));
    EXPECT_EQ(code, kExitCompleted);
    EXPECT_EQ(Entries(Install()), QStringList({"abc0301.kelvo", "footer.bmp", "help", "kelvo.svg",
                                               "kelvo32.exe", "kelvo32_sr.exe", "qdrl32.exe"}));
    EXPECT_EQ(Entries(m_desktop), QStringList({"Corvane.desktop", "Quadrell.desktop"}));
    EXPECT_EQ(m_barValue, m_barMaximum);
}

TEST_F(CInstallerWindow, DefaultFolderIsKelvoInTheHomeFolder)
{
    const QString home = QDir::homePath() + QStringLiteral("/kelvo/");
    EXPECT_EQ(RunWindow([](QWizard &wizard) {
                  wizard.next();
                  Child<QPushButton>(wizard, "clearAllButton")->click();
                  wizard.next();
                  wizard.accept();
              }),
              kExitCompleted);
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("kelvo32.exe")));
}

TEST_F(CInstallerWindow, CancelDuringTheRunOrAtTheDiscWaitEnds)
{
    // The window's Cancel is pressed while the run waits for disc 2: the window says at once
    // that it is stopping, and the run stops in the first file it copies after. Giving up the
    // disc wait ends alike. Both say what stays and that no launcher was made.
    MoveXyzToSecondDisc();
    struct Case {
        const char *what;
        bool pressCancel;
        QStringList questions;
        QString status;
    };
    const Case cases[] = {
        {"Cancel on the window", true, {}, QStringLiteral("Stopping the installation...")},
        {"disc wait given up", false, {kAbortQuestion}, QStringLiteral("Installing Surveys")},
    };
    for (const Case &c : cases) {
        m_notifier.messages.clear();
        m_notifier.questions.clear();
        m_notifier.answers = {true};
        m_waiter.volumes.clear();
        m_waiter.act = [this, &c] {
            if (!c.pressCancel)
                return KDiscWait::CancelPressed;
            Child<QPushButton>(*m_window, "cancelButton")->click();
            EXPECT_EQ(m_window->GetStatusText(), QStringLiteral("Stopping the installation..."));
            EXPECT_FALSE(Child<QPushButton>(*m_window, "cancelButton")->isEnabled());
            m_waiter.volumes = {Path("disc2")};
            return KDiscWait::DiscFound;
        };
        EXPECT_EQ(RunWindow(Through(Install())), kExitCancelled) << c.what;
        ASSERT_EQ(m_notifier.messages.size(), 1) << c.what;
        const QString message = m_notifier.messages.first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Installation Cancelled\n\nThe installation "
                                                      "folder\n%1\nkeeps what was copied before "
                                                      "the cancel:\nthe programs ")
                                           .arg(Path("install"))))
            << qPrintable(message);
        EXPECT_TRUE(message.contains(QLatin1String("\nABC TOWN FALL (abc0302)\n"))) << qPrintable(message);
        EXPECT_TRUE(message.endsWith(QLatin1String("\nNo desktop launcher was made."))) << qPrintable(message);
        EXPECT_EQ(m_notifier.questions, c.questions) << c.what;
        EXPECT_EQ(m_status, c.status) << c.what;
        // The surveys before the wait are in, none of disc 2; no launcher, no temporary file.
        EXPECT_TRUE(QFileInfo::exists(Install() + QStringLiteral("abc0302.kelvo"))) << c.what;
        EXPECT_FALSE(QFileInfo::exists(Install() + QStringLiteral("xyz.dat"))) << c.what;
        EXPECT_TRUE(Entries(m_desktop).isEmpty()) << c.what;
        for (const QString &entry : Entries(Install()))
            EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << qPrintable(entry);
    }
}

TEST_F(CFakeDistribution, OptionPageRecordsTheChoiceAndOpensTheTips)
{
    KTest::CFakeShell shell;
    shell.readableSuffixes = {"htm"};
    COptionsPage page(Dist(), shell, m_notifier);
    EXPECT_TRUE(Child<QRadioButton>(page, "typicalInstallRadio")->isChecked());
    const struct { const char *radio; int option; } choices[] = {
        {"networkInstallRadio", KInstallNetwork},
        {"clientInstallRadio", KInstallClient},
        {"typicalInstallRadio", KInstallTypical},
    };
    for (const auto &choice : choices) {
        Child<QRadioButton>(page, choice.radio)->setChecked(true);
        EXPECT_TRUE(page.validatePage());
        EXPECT_EQ(page.GetOption(), choice.option) << choice.radio;
    }

    // Every button has its own accelerator, none of them Alt+N (Next).
    QList<QChar> keys;
    for (const QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
        const QString text = button->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << qPrintable(text);
        keys.append(text.at(amp + 1).toLower());
    }
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(QSet<QChar>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_FALSE(keys.contains(QLatin1Char('n')));

    // The tips open through the desktop; without them in the distribution, or with nothing to
    // open them, the user is told.
    Child<QPushButton>(page, "networkTipsButton")->click();
    EXPECT_EQ(shell.opened, QStringList{QUrl::fromLocalFile(Dist() + "NetTips.htm").toString()});
    EXPECT_TRUE(m_notifier.messages.isEmpty());
    shell.readableSuffixes.clear();
    Child<QPushButton>(page, "networkTipsButton")->click();
    QFile::remove(Dist() + QStringLiteral("NetTips.htm"));
    Child<QPushButton>(page, "networkTipsButton")->click();
    EXPECT_EQ(shell.opened.size(), 2);
    const QString noProgram = QStringLiteral("No program on this computer could open the network "
                                             "installation tips\n%1NetTips.htm\nOpen the file with "
                                             "a web browser to read them.")
                                  .arg(Dist());
    EXPECT_EQ(m_notifier.messages,
              QStringList({noProgram,
                           QStringLiteral("This distribution has no network installation tips: "
                                          "there is no NetTips.htm in the distribution folder\n%1")
                               .arg(Path("dist"))}));

    // A refusal that comes later, when the opener gives up, is told alike.
    EXPECT_EQ(COptionsPage::TipsNotOpenedMessage(Dist() + QStringLiteral("NetTips.htm")), noProgram);
}

TEST_F(CFakeDistribution, DataPageListsSurveysAndCollectsTheChosenInIndexOrder)
{
    const CSurveyRecordArray index = {
        {"ABC TOWN SPRING", "abc0301", false, 1},
        {"QUADRELL SURVEY WITH A DESCRIPTION FAR TOO LONG FOR ITS COLUMN", "abc0302", true, 1},
        {"XYZ CITY", "xyz0401", false, 2},
    };
    CScriptedFolderBrowser browser;
    CDataPage page(index, browser, m_notifier);
    auto *list = Child<QTreeWidget>(page, "surveyList");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->headerItem()->text(0) + list->headerItem()->text(1) + list->headerItem()->text(2),
              QStringLiteral("TypeSurveyFile"));
    const QStringList types = {"Kelvo", "Quadrell", "Kelvo"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(list->topLevelItem(i)->isSelected()) << i;
        EXPECT_EQ(list->topLevelItem(i)->text(0), types.at(i));
        EXPECT_EQ(list->topLevelItem(i)->text(1), index.at(i).GetDescription());
        EXPECT_EQ(list->topLevelItem(i)->toolTip(1), index.at(i).GetDescription());
        EXPECT_EQ(list->topLevelItem(i)->text(2), index.at(i).GetFileName());
    }
    // The descriptions take the room the page gives.
    page.resize(900, 500);
    page.show();
    EXPECT_GT(list->columnWidth(1), list->columnWidth(0) + list->columnWidth(2));

    // A click on a row toggles it alone: the other choices stay.
    const auto click = [list](int row) {
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    page.show();
    click(1);
    EXPECT_EQ(Selected(*list), QList<bool>({true, false, true}));
    click(0);
    EXPECT_EQ(Selected(*list), QList<bool>({false, false, true}));
    click(1);
    EXPECT_EQ(Selected(*list), QList<bool>({false, true, true}));
    page.hide();

    // Chosen in reverse order, collected in index order.
    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);
    list->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(page.validatePage());
    EXPECT_EQ(page.GetCollectedSurveys(), CSurveyRecordArray({index.at(0), index.at(2)}));
    Child<QPushButton>(page, "selectAllButton")->click();
    ASSERT_TRUE(page.validatePage());
    EXPECT_EQ(page.GetCollectedSurveys(), index);
    Child<QPushButton>(page, "clearAllButton")->click();
    ASSERT_TRUE(page.validatePage());
    EXPECT_TRUE(page.GetCollectedSurveys().isEmpty());
}

TEST_F(CFakeDistribution, DataPageFolderBrowseAndEmptyText)
{
    CScriptedFolderBrowser browser;
    CDataPage page(CSurveyRecordArray(), browser, m_notifier);
    auto *folder = Child<QLineEdit>(page, "folderEdit");
    EXPECT_EQ(folder->text(), QDir::homePath() + QStringLiteral("/kelvo"));

    // Browse: a chosen folder gets one final "/", a cancel leaves the text.
    struct Case { std::optional<QString> answer; QString text; };
    const Case cases[] = {
        {Path("chosen"), Path("chosen/")},
        {std::nullopt, Path("chosen/")},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Case &c : cases) {
        browser.answer = c.answer;
        Child<QPushButton>(page, "browseButton")->click();
        EXPECT_EQ(folder->text(), c.text);
    }
    EXPECT_EQ(browser.titles.first(), QStringLiteral("Select Installation Folder"));

    // Browse opens at the folder in the field, or the nearest one above it that exists.
    folder->setText(Path("install/not yet/deeper"));
    browser.answer = std::nullopt;
    Child<QPushButton>(page, "browseButton")->click();
    EXPECT_EQ(browser.GetStartFolder(), Path("install/not yet/deeper"));

    // An empty or relative folder text keeps the page open with a message; "~" stands for
    // the home folder.
    const QString fullPath = QStringLiteral("Please enter the installation folder as a full path, "
                                            "such as:\n%1/kelvo").arg(QDir::homePath());
    struct TextCase { const char *text; bool accepted; QString message; QString folder; };
    const TextCase texts[] = {
        {"", false, QStringLiteral("Please enter the folder to install into."), {}},
        {"   ", false, QStringLiteral("Please enter the folder to install into."), {}},
        {"kelvo_full", false, fullPath, {}},
        {"~user/kelvo", false, fullPath, {}},
        {"~/kelvo_full", true, {}, QDir::homePath() + QStringLiteral("/kelvo_full")},
        {" /opt/kelvo ", true, {}, QStringLiteral("/opt/kelvo")},
        // A folder that cannot be made or written is told here, where the user can choose
        // another; nothing is made.
        {"blocker/kelvo", false,
         QStringLiteral("The installation folder\n%1\ncould not be created (Not a directory).\n"
                        "Please choose another folder.").arg(Path("blocker/kelvo")),
         {}},
    };
    Write("blocker", "a file");
    for (const TextCase &c : texts) {
        m_notifier.messages.clear();
        const QString text = QLatin1String(c.text);
        folder->setText(text.startsWith(QLatin1String("blocker")) ? Path(c.text) : text);
        EXPECT_EQ(page.validatePage(), c.accepted) << c.text;
        EXPECT_EQ(m_notifier.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.text;
        if (c.accepted) {
            EXPECT_EQ(page.GetFolderText(), c.folder) << c.text;
        }
    }
}

TEST_F(CFakeDistribution, WizardCannotShrinkBelowItsTexts)
{
    // Made as small as the user can drag it, every wrapped text of the first page still has
    // the height its lines need.
    KTest::CFakeShell shell;
    CScriptedFolderBrowser browser;
    const CSurveyRecordArray index = {{"ABC TOWN SPRING", "abc0301", false, 1}};
    CInstallOptions options(Dist(), index, shell, browser, m_notifier);
    QWizard &wizard = options.Wizard();
    wizard.show();
    wizard.resize(100, 100);
    QApplication::processEvents();
    const QList<QLabel *> labels =
        Child<QWidget>(wizard, "optionsPage")->findChildren<QLabel *>();
    int wrapped = 0;
    for (const QLabel *label : labels) {
        if (!label->wordWrap() || !label->isVisible())
            continue;
        ++wrapped;
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(label->text());
    }
    EXPECT_GT(wrapped, 0);
    wizard.hide();
}

TEST_F(CFakeDistribution, FinishedPageSaysTheInstallationStartsOnFinish)
{
    CFinishedPage page;
    QStringList texts;
    for (const QLabel *label : page.findChildren<QLabel *>())
        texts.append(label->text());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("The installation will start when you click Finish."));
    EXPECT_FALSE(texts.join(QLatin1Char(' ')).contains(QLatin1String("successfully")));
}

TEST_F(CFakeDistribution, EmptySurveyIndexIsToldBeforeTheWizard)
{
    struct Case { const char *content; const char *skipped; };
    const Case cases[] = {
        {"garbage\n1|c|X\n\n", "2 of its lines were skipped"},
        {"garbage\n", "1 of its lines was skipped"},
    };
    for (const Case &c : cases) {
        Write("dist/surveys.idx", c.content);
        m_notifier.messages.clear();
        m_notifier.kinds.clear();
        KTest::CFakeShell shell;
        CScriptedFolderBrowser browser;
        KTest::CNoDiscWaiter waiter;
        CInstallProgressDlg window({m_notifier, waiter, shell, browser, Path("bin"), Volumes()});
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&poll] {
            if (auto *wizard = qobject_cast<QWizard *>(QApplication::activeModalWidget())) {
                poll.stop();
                EXPECT_EQ(Child<QTreeWidget>(*wizard, "surveyList")->topLevelItemCount(), 0);
                wizard->reject();
            }
        });
        poll.start(5);
        EXPECT_EQ(window.RunInstallation(), kExitCancelled);
        ASSERT_EQ(m_notifier.messages.size(), 1);
        EXPECT_TRUE(m_notifier.messages.first().startsWith(
            QStringLiteral("The survey index\n%1surveys.idx\nholds no survey.\n%2")
                .arg(Dist(), QLatin1String(c.skipped))))
            << qPrintable(m_notifier.messages.first());
        EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Warning});
    }
}

TEST(CdWaitDlg, SaysWhatItWaitsForAndEndsWhenTheDiscIsThere)
{
    // The disc turns up at the third look; a Retry before finds nothing and says so.
    int looks = 0;
    CDiscRequest request{2, QStringLiteral("XYZ CITY"), [&looks] { return ++looks >= 3; }};
    CCdWaitDlg found(request, nullptr, 20);
    EXPECT_EQ(found.windowTitle(), QStringLiteral("Waiting for Next CD..."));
    const QString text = Child<QLabel>(found, "messageText")->text();
    EXPECT_TRUE(text.contains(QLatin1String("disc 2")) && text.contains(QLatin1String("XYZ CITY")))
        << qPrintable(text);
    EXPECT_GE(found.minimumWidth(),
              found.fontMetrics().horizontalAdvance(found.windowTitle()));
    Child<QPushButton>(found, "retryButton")->click();
    EXPECT_EQ(looks, 1) << "Retry looks at once";
    EXPECT_EQ(Child<QLabel>(found, "notFoundText")->text(), QStringLiteral("Disc 2 was not found."));
    EXPECT_EQ(found.exec(), QDialog::Accepted);
    EXPECT_EQ(looks, 3);

    CCdWaitDlg cancelled({1, QStringLiteral("S"), [] { return false; }}, nullptr, 5);
    QTimer::singleShot(20, &cancelled, [&cancelled] {
        Child<QPushButton>(cancelled, "cancelButton")->click();
    });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
}

TEST_F(CFakeDistribution, RetryFindsADiscOnAVolumeMountedBeforeTheWindowOpened)
{
    // Disc 2 is mounted after the installation last looked but before the wait window opens;
    // the window's own looks are an hour apart, so only Retry can find it.
    ASSERT_TRUE(QDir().mkpath(Path("disc2")));
    Write("disc2/cd.id", "2\n");
    struct CRetryingWaiter : IDiscWaiter {
        std::function<void()> mount;
        KDiscWait WaitForDisc(const CDiscRequest &request) override
        {
            mount();
            CCdWaitDlg dialog(request, nullptr, 3600 * 1000);
            QTimer::singleShot(0, &dialog, [&dialog] { Child<QPushButton>(dialog, "retryButton")->click(); });
            return dialog.exec() == QDialog::Accepted ? KDiscWait::DiscFound : KDiscWait::CancelPressed;
        }
    } waiter;
    waiter.mount = [this] { m_volumes = {Path("elsewhere"), Path("disc2")}; };
    CInstallation installation(m_notifier, waiter);
    installation.SetSourceFolder(Dist());
    installation.SetVolumeLister(Volumes());
    int current = 1;
    EXPECT_TRUE(installation.WaitForSurveyCd(
        CSurveyRecord(QStringLiteral("XYZ CITY"), QStringLiteral("xyz0401 extra"), false, 2), current));
    EXPECT_EQ(current, 2);
    EXPECT_TRUE(m_notifier.questions.isEmpty());
}

} // namespace
