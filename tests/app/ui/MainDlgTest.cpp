/*
 * Drives the main dialog through start-up, survey changes, its ways out, its utilities and its
 * report commands. Every outside step goes through CMainDlgServices: a scripted chooser answers
 * the survey choice, a shell records what is started or opened, a notifier collects messages, and
 * hooks answer each modal dialog, base choice and logo file. Each test writes small surveys under
 * a temporary folder and stores a remembered choice in the settings of a temporary home. It then
 * builds CMainDlg and calls Startup before running any command. WatchingWindow and the window
 * factories check that report windows close through the registry while the survey they read still
 * exists.
 */
#include "app/ui/MainDlg.h"
#include "app/ui/QuadrellReportsDlg.h"
#include "app/ReportCommandTable.h"
#include "report/ReportBase.h"

#include "app/MainCommands.h"
#include "app/ui/SurveyChooser.h"
#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/UserFolders.h"
#include "common/ui/PopupMenu.h"
#include "report/ui/CaptionPanel.h"
#include "report/ui/CheckOptionsDlg.h"
#include "selection/RespondentBase.h"
#include "selection/ui/QueryResultsDlg.h"
#include "selection/ui/ReportOnMediaDlg.h"
#include "selection/ui/SmallSelectionDialogs.h"
#include "survey/Survey.h"

#include "reports/profile/ui/QuickProfileDlg.h"
#include "tests/reports/profile/QuickProfileFixture.h"
#include "tests/app/ui/TitleWindowFactory.h"
#include "tests/support/FakeShell.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// Answers the survey choice from a queue; an empty queue cancels.
class ScriptedChooser : public ISurveyChooser
{
public:
    // An answer is returned by Choose as ok. Its path and index are written into the record, and
    // native is handed back to the caller; false sends a survey to the other format's reader.
    struct Answer
    {
        bool ok = true;
        QString path;
        int index = 0;
        bool native = true;
    };

    // The offered folder is logged before the queue is checked, so a cancel from an empty queue is
    // still counted. A queued answer overwrites the record even when its ok is false.
    bool Choose(CSurveyFileLocator &record, bool &native, QWidget *) override
    {
        offeredFolders.append(record.dataFolder);
        if (answers.isEmpty())
            return false;
        const Answer answer = answers.takeFirst();
        record.surveyPath.SetPath(answer.path);
        record.listIndex = answer.index;
        native = answer.native;
        // Runs after the record is filled and before the answer returns, so a test can act while
        // the dialog is waiting on the choice.
        if (onChoose)
            onChoose();
        return answer.ok;
    }

    QList<Answer> answers;
    // One entry per call, holding the dataFolder the dialog proposed; tests use its size to count
    // how many times the choice was offered.
    QStringList offeredFolders;
    std::function<void()> onChoose;
};

// A report window that notes whether the survey it reads was still there when it closed.
class WatchingWindow : public IReportWindow
{
public:
    // The survey pointer is taken at registration time; the dialog and the log are held by
    // reference, so both must outlive the window.
    WatchingWindow(CMainDlg &dialog, const CSurvey *survey, QStringList &log)
        : m_dialog(dialog), m_survey(survey), m_log(log)
    {
    }
    QString Title() const override { return QStringLiteral("Ranker Report"); }
    bool IsOpen() const override { return true; }
    void Raise() override {}
    // Equal pointers mean the dialog still held the survey this window read when it was closed. A
    // null or different survey means the close came after the survey was released or replaced.
    void Close() override
    {
        m_log.append(m_dialog.Survey() == m_survey ? QStringLiteral("closed before release")
                                                   : QStringLiteral("closed after release"));
    }

private:
    CMainDlg &m_dialog;
    const CSurvey *m_survey;
    QStringList &m_log;
};

class MainDlgTest : public ::testing::Test
{
protected:
    // The pointers put into services refer to fixture members, so every CMainDlg built from
    // services must be gone before the fixture is.
    MainDlgTest()
    {
        first = WriteSurvey(QStringLiteral("ABC105"), QStringLiteral("Alpha Bay"));
        second = WriteSurvey(QStringLiteral("ABC205"), QStringLiteral("Alpha Bay Spring"));
        services.notifier = &notifier;
        services.opener = &shell;
        services.chooser = &chooser;
    }

    // Two respondents, one MALE and one FEMALE, and two media, WAAA and KTV. The survey file is
    // named by title in the data folder, and its path is returned.
    QString WriteSurvey(const QString &title, const QString &market)
    {
        KTest::CSurveyBuilder builder;
        builder.SetHeader(market, QStringLiteral("Fall 2005"), QStringLiteral("Persons 18+"), QStringLiteral("Diary"));
        const int male = builder.AddItem(0, QStringLiteral("MALE"));
        const int female = builder.AddItem(0, QStringLiteral("FEMALE"));
        builder.AddMediaBlock({{QStringLiteral("WAAA")}, {QStringLiteral("KTV")}});
        builder.SetValue(builder.AddRespondent(QStringLiteral("2")), male, 1);
        builder.SetValue(builder.AddRespondent(QStringLiteral("3")), female, 1);
        return builder.WriteTo(data.path(), title);
    }

    // The choice is stored with list index 0 and the path's folder. noChange decides whether
    // start-up loads it directly or offers the chooser first.
    void Remember(const QString &path, bool noChange)
    {
        CAppSettings settings;
        settings.SaveCurrentSurvey({0, path, CPathName(path).GetFolder()});
        settings.WriteBool(KConst::NoChangeSurveyOnStartup, noChange);
    }

    // The survey noted is the one loaded now, so a later Close can tell whether the registry
    // closed the window before that survey went.
    void AddWatchingWindow(CMainDlg &dialog, QStringList &log)
    {
        dialog.Registry().Register(QStringLiteral("Ranker Report"),
                                   std::make_unique<WatchingWindow>(dialog, dialog.Survey(), log));
    }

    KTest::CTempHome home;
    QTemporaryDir data;
    QString first, second;
    KTest::CRecordingNotifier notifier;
    KTest::CFakeShell shell;
    ScriptedChooser chooser;
    CMainDlgServices services;
};

TEST_F(MainDlgTest, FirstRunCancelledEndsWithoutASurvey)
{
    // Nothing is remembered and no answer is queued, so the chooser is offered once and cancels.
    // Startup then fails and nothing is stored.
    CMainDlg dialog(services);
    EXPECT_FALSE(dialog.Startup());
    EXPECT_EQ(chooser.offeredFolders.size(), 1);
    EXPECT_EQ(dialog.Survey(), nullptr);
    SurveyChoice stored;
    CAppSettings().LoadCurrentSurvey(stored);
    EXPECT_TRUE(stored.surveyPath.isEmpty());
}

// A first run lists the sample folder; the survey chosen there is loaded, shown and remembered.
TEST_F(MainDlgTest, FirstRunOffersTheSampleFolderAndAppliesTheChoice)
{
    // The trailing slash matches the form in which folders are stored and offered.
    services.sampleFolder = data.path() + QStringLiteral("/");
    chooser.answers = {{true, first, 0}};
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_EQ(chooser.offeredFolders, QStringList{data.path() + QStringLiteral("/")});
    ASSERT_NE(dialog.Survey(), nullptr);
    // With no base chosen yet, the two respondents form one base, shown in the strip by its
    // default description.
    EXPECT_EQ(dialog.Launcher().Respondents().Count(), 2);
    EXPECT_EQ(dialog.Launcher().BaseDescription().GetBaseCount(), 1);
    EXPECT_EQ(dialog.BaseStripText(), QStringLiteral("ADULTS AGE 18+"));
    EXPECT_EQ(dialog.SurveyCaptionTexts().value(0), QStringLiteral("Alpha Bay"));
    EXPECT_EQ(dialog.SurveyCaptionTexts().value(2), QStringLiteral("ABC105"));
    // The caption panel splits the header: the market on the left after a space, the date,
    // population and method on three lines in the centre, and the title on the right before a
    // space.
    EXPECT_EQ(dialog.CaptionPanel()->LeftText(), QStringLiteral(" Alpha Bay"));
    EXPECT_EQ(dialog.CaptionPanel()->CentreText(), QStringLiteral("Fall 2005\nPersons 18+\nDiary"));
    EXPECT_EQ(dialog.CaptionPanel()->RightText(), QStringLiteral("ABC105 "));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Corvane  4/5/2013"));

    SurveyChoice stored;
    CAppSettings().LoadCurrentSurvey(stored);
    EXPECT_EQ(stored.surveyPath, first);
    EXPECT_EQ(stored.dataFolder, data.path() + QStringLiteral("/"));
}

TEST_F(MainDlgTest, StoredFolderIsNotReplacedBySample)
{
    // The flag is clear, so the chooser is still asked, but the stored folder is offered instead
    // of the sample folder.
    Remember(second, false);
    services.sampleFolder = QStringLiteral("/somewhere/sample/");
    chooser.answers = {{true, second, 1}};
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_EQ(chooser.offeredFolders, QStringList{data.path() + QStringLiteral("/")});
}

// Notes the captions of the busy windows shown while it lives.
class BusyWindowWatch : public QObject
{
public:
    // Filtering on the application sees the Show events of every object. Removing the filter in
    // the destructor keeps it from outliving the captured captions.
    BusyWindowWatch() { qApp->installEventFilter(this); }
    ~BusyWindowWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only windows named "busyDialog" are noted. Returning false lets every event go on to its
        // target unchanged.
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("busyDialog"))
            captions.append(static_cast<QWidget *>(watched)->windowTitle());
        return false;
    }
    QStringList captions;
};

// The remembered survey loads under the "Loading Data..." window, before the dialog shows.
TEST_F(MainDlgTest, RememberedSurveyOpensWithoutAskingWhenTheFlagIsSet)
{
    Remember(second, true);
    CMainDlg dialog(services);
    // Installed after construction and before Startup, so only the busy windows raised by the
    // start-up load are noted.
    BusyWindowWatch busy;
    ASSERT_TRUE(dialog.Startup());
    EXPECT_EQ(busy.captions, QStringList{QStringLiteral("Loading Data...")});
    EXPECT_TRUE(chooser.offeredFolders.isEmpty());
    ASSERT_NE(dialog.Survey(), nullptr);
    EXPECT_EQ(dialog.CurrentRecord().surveyPath.GetPath(), second);
}

TEST_F(MainDlgTest, FolderOfSiblingSurveysIsHandedOver)
{
    // An empty .qds file alone in the remembered folder counts as only sibling surveys. Startup
    // therefore hands over to the other program instead of asking or loading.
    QTemporaryDir sibling;
    QFile file(sibling.filePath(QStringLiteral("XYZ105.qds")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Remember(sibling.filePath(QStringLiteral("XYZ105.qds")), false);
    CMainDlg dialog(services);
    EXPECT_FALSE(dialog.Startup());
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_TRUE(shell.started[0].endsWith(QStringLiteral("/Qdrl32.exe")));
    // Not installed here: the user is told which file is missing.
    EXPECT_EQ(notifier.messages,
              QStringList{shell.started[0] + QStringLiteral(" not found.  Please contact technical support")});
    EXPECT_TRUE(chooser.offeredFolders.isEmpty());
}

// A survey that cannot be loaded is reported, the Change Survey dialog opens, and the failed
// survey is not remembered; cancelling leaves the dialog without a survey and its survey
// commands disabled.
TEST_F(MainDlgTest, FailedLoadReopensTheChoiceAndDisablesSurveyCommands)
{
    // With the flag set, start-up tries to load this file directly, without asking.
    const QString broken = data.filePath(QStringLiteral("BAD105.kelvo"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a survey");
    file.close();
    Remember(broken, true);
    CMainDlg dialog(services);
    dialog.Startup();
    ASSERT_EQ(notifier.messages.size(), 1) << "one message for the one failure";
    EXPECT_TRUE(notifier.messages[0].endsWith(QStringLiteral("Failed to Load: ") + broken)) << notifier.messages[0].toStdString();
    EXPECT_EQ(chooser.offeredFolders.size(), 1);
    EXPECT_EQ(dialog.Survey(), nullptr);
    // Without a survey the caption says so and the strip is blank. Survey commands are disabled,
    // while Change Survey and Quit stay enabled so the user can still choose another survey or
    // leave.
    EXPECT_TRUE(dialog.CaptionPanel()->CentreText().startsWith(QStringLiteral("No survey is open")));
    EXPECT_TRUE(dialog.BaseStripText().isEmpty());
    EXPECT_FALSE(dialog.IsCommandAvailable(KMainCmd::SurveyFacts));
    EXPECT_FALSE(dialog.CommandButton(KMainCmd::SurveyFacts)->isEnabled());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::ChangeSurvey)->isEnabled());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::Quit)->isEnabled());
}

// A remembered survey that fails at start-up, whether damaged or too large to hold, is
// forgotten (its folder kept), so the next start asks for a survey instead of failing again.
TEST_F(MainDlgTest, SurveyThatFailsAtStartupIsForgotten)
{
    KTest::CSurveyBuilder builder;
    builder.AddRespondent();
    // The parts declare a line count far above the one respondent written, so reading the file
    // fails on its size; the second file fails on its content.
    KTest::CSurveyBuilder::Parts hostile = builder.MakeParts();
    hostile.lineCount = QStringLiteral("2000000");
    const QString huge = data.filePath(QStringLiteral("BIG105.kelvo"));
    KTest::CSurveyBuilder::WriteParts(huge, hostile);
    const QString broken = data.filePath(QStringLiteral("BAD105.kelvo"));
    KTest::CSurveyBuilder::WriteRaw(broken, "not a survey");
    for (const QString &path : {huge, broken}) {
        notifier.messages.clear();
        chooser.offeredFolders.clear();
        Remember(path, true);
        {
            CMainDlg dialog(services);
            dialog.Startup();
            ASSERT_EQ(notifier.messages.size(), 1) << path.toStdString();
            EXPECT_TRUE(notifier.messages[0].startsWith(QStringLiteral("Could not read ") + path))
                << notifier.messages[0].toStdString();
            EXPECT_EQ(chooser.offeredFolders, QStringList{data.path() + QLatin1Char('/')});
        }
        SurveyChoice stored;
        CAppSettings().LoadCurrentSurvey(stored);
        EXPECT_TRUE(stored.surveyPath.isEmpty()) << path.toStdString();
        EXPECT_EQ(stored.dataFolder, data.path() + QLatin1Char('/'));
        // The second start finds no remembered survey. It offers the kept folder once more (a
        // total of two offers) and, with the queue empty, cancels without any new message.
        CMainDlg again(services);
        EXPECT_FALSE(again.Startup()) << "the choice is offered, and cancelled";
        EXPECT_EQ(notifier.messages.size(), 1) << "nothing more to report";
        EXPECT_EQ(chooser.offeredFolders.size(), 2);
    }
}

// Choosing a file that cannot be read, then cancelling the reopened choice, leaves the
// survey the user had: loaded, shown, remembered, and its commands enabled.
TEST_F(MainDlgTest, FailedChangeKeepsThePreviousSurvey)
{
    const QString broken = data.filePath(QStringLiteral("BAD105.kelvo"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a survey");
    file.close();
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    const CSurvey *before = dialog.Survey();
    const QString baseStrip = dialog.BaseStripText();

    // Only one answer is queued. After the load fails, the reopened choice finds the queue empty
    // and cancels, which must leave the earlier survey in place.
    chooser.answers = {{true, broken, 2}};
    dialog.RunCommand(KMainCmd::ChangeSurvey);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages[0].endsWith(QStringLiteral("Failed to Load: ") + broken));
    EXPECT_EQ(chooser.offeredFolders.size(), 2) << "the choice is offered again, and cancelled";
    EXPECT_EQ(dialog.Survey(), before);
    EXPECT_EQ(dialog.CurrentRecord().surveyPath.GetPath(), first);
    SurveyChoice stored;
    CAppSettings().LoadCurrentSurvey(stored);
    EXPECT_EQ(stored.surveyPath, first);
    EXPECT_EQ(dialog.CaptionPanel()->RightText(), QStringLiteral("ABC105 "));
    EXPECT_EQ(dialog.BaseStripText(), baseStrip);
    EXPECT_EQ(dialog.Launcher().Respondents().Count(), 2);
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::SurveyFacts)->isEnabled());
    EXPECT_TRUE(dialog.IsCommandAvailable(KMainCmd::CreateCombos));
}

TEST_F(MainDlgTest, SurveyOfTheOtherFormatGoesToItsReader)
{
    // native false marks a survey of the other format. The file need not exist: the dialog starts
    // that format's reader, stores the choice with index 3 and closes itself.
    chooser.answers = {{true, data.filePath(QStringLiteral("XYZ105.hdm")), 3, false}};
    CMainDlg dialog(services);
    EXPECT_FALSE(dialog.Startup());
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_TRUE(shell.started[0].endsWith(QStringLiteral("/kelvo32_sr.exe")));
    EXPECT_TRUE(dialog.IsClosed());
    SurveyChoice stored;
    EXPECT_EQ(CAppSettings().LoadCurrentSurvey(stored), 3);
    EXPECT_EQ(stored.surveyPath, data.filePath(QStringLiteral("XYZ105.hdm")));
}

// A survey change closes the report windows while their survey still exists, then loads the
// new survey with a fresh base.
TEST_F(MainDlgTest, SurveyChangeClosesWindowsBeforeReleasingTheSurvey)
{
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    QStringList log;
    AddWatchingWindow(dialog, log);
    // Two bases set before the change must not carry over. The new survey starts with one base
    // again.
    dialog.Launcher().BaseDescription().SetNames({QStringLiteral("MALE"), QStringLiteral("FEMALE")});

    chooser.answers = {{true, second, 1}};
    dialog.RunCommand(KMainCmd::ChangeSurvey);
    EXPECT_EQ(log, QStringList{QStringLiteral("closed before release")});
    EXPECT_TRUE(dialog.Registry().IsEmpty());
    EXPECT_EQ(dialog.CurrentRecord().surveyPath.GetPath(), second);
    EXPECT_EQ(dialog.Launcher().BaseDescription().GetBaseCount(), 1);
    EXPECT_EQ(dialog.Launcher().Respondents().Count(), 2);
}

TEST_F(MainDlgTest, ChangeSurveyCancelledStillClosesTheWindows)
{
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    const CSurvey *before = dialog.Survey();
    QStringList log;
    AddWatchingWindow(dialog, log);
    // The queue is empty, so the choice cancels, yet the window is closed all the same (one log
    // entry) and the survey pointer is kept.
    dialog.RunCommand(KMainCmd::ChangeSurvey);
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(dialog.Registry().IsEmpty());
    EXPECT_EQ(dialog.Survey(), before);
    EXPECT_EQ(dialog.CurrentRecord().surveyPath.GetPath(), first);
}

// The highlight names a medium of one survey: choosing the same survey keeps it, another
// clears it and saves the cleared highlight.
TEST_F(MainDlgTest, HighlightIsForgottenOnlyForAnotherSurvey)
{
    Remember(first, true);
    CMediaRef highlight(QStringLiteral("WAAA-FM"));
    CAppSettings().SaveReportOnMedia(highlight);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_TRUE(dialog.Highlight().IsSet());

    // The same path chosen again counts as the same survey, so the highlight stays.
    chooser.answers = {{true, first, 0}};
    dialog.RunCommand(KMainCmd::ChangeSurvey);
    EXPECT_TRUE(dialog.Highlight().IsSet());

    chooser.answers = {{true, second, 1}};
    dialog.RunCommand(KMainCmd::ChangeSurvey);
    EXPECT_FALSE(dialog.Highlight().IsSet());
    CMediaRef stored;
    CAppSettings().LoadReportOnMedia(stored);
    EXPECT_FALSE(stored.IsSet());
}

// Quit, the close box and Escape run the same closing sequence.
TEST_F(MainDlgTest, EveryWayOutClosesWindowsThenReleasesTheSurvey)
{
    // Each way runs on a fresh dialog started on the same survey, with its own watching window.
    const QList<std::pair<const char *, std::function<void(CMainDlg &)>>> ways = {
        {"quit", [](CMainDlg &d) { d.RunCommand(KMainCmd::Quit); }},
        {"close box", [](CMainDlg &d) { d.close(); }},
        {"escape", [](CMainDlg &d) { d.reject(); }},
    };
    for (const auto &way : ways) {
        Remember(first, true);
        CMainDlg dialog(services);
        ASSERT_TRUE(dialog.Startup());
        // The dialog is shown first, so isVisible false at the end proves that each way also hides
        // it.
        dialog.show();
        QStringList log;
        AddWatchingWindow(dialog, log);
        way.second(dialog);
        EXPECT_EQ(log, QStringList{QStringLiteral("closed before release")}) << way.first;
        EXPECT_EQ(dialog.Survey(), nullptr) << way.first;
        EXPECT_TRUE(dialog.IsClosed()) << way.first;
        EXPECT_FALSE(dialog.isVisible()) << way.first;
    }
}

// Makes no window; only passed along.
class NoWindowFactory : public IReportWindowFactory
{
public:
    // Returning null means no window is made; the dialog keeps the factory pointer only to pass it
    // to its launcher.
    std::unique_ptr<IReportWindow> CreateReportWindow(std::unique_ptr<CReportBase>,
                                                      const CReportWindowContext &) override
    {
        return nullptr;
    }
};

TEST_F(MainDlgTest, MenusOfTheSurveyAndCommandsWithoutTheirReportsDisabled)
{
    Remember(first, true);
    NoWindowFactory factory;
    services.windowFactory = &factory;
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_EQ(dialog.Launcher().WindowFactory(), &factory);
    CPopupMenu *composition = dialog.ReportMenu(KMainCmd::CompositionReports);
    ASSERT_NE(composition, nullptr);
    // Four composition entries are offered because this survey has no outside ratings set.
    EXPECT_EQ(composition->CommandCount(), 4); // no outside ratings data set for this survey
    CPopupMenu *options = dialog.ReportMenu(KMainCmd::Options);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->CommandCount(), 7);
    // The menu holds one more action than commands, so the count of actions checks that extra
    // entry.
    EXPECT_EQ(options->Menu()->actions().size(), 8);
    EXPECT_TRUE(options->Action(KMainCmd::Preferences)->isEnabled());
    EXPECT_TRUE(options->Action(KMainCmd::AnotherFolder)->isEnabled());
    for (int id : {KMainCmd::UseSurveyLogo, KMainCmd::SelectLogo, KMainCmd::DisableLogo, KMainCmd::ManageSelections,
                   KMainCmd::MixinOptions})
        EXPECT_TRUE(options->Action(id)->isEnabled()) << id;

    // A command is enabled once its report is part of the program (the Ranker, the Market Index
    // reports behind their button's menu, the Composite Average, the composition and comparison
    // reports, the Position Finders, Duplicate Reach, the Combo Builder are); the others are
    // disabled.
    for (int id : {KMainCmd::Ranker, KMainCmd::MarketIndex, KMainCmd::CompositeAverage, KMainCmd::PositionFinder,
                   KMainCmd::DuplicateReach})
        EXPECT_TRUE(dialog.CommandButton(id)->isEnabled()) << id;
    for (int id : {KMainCmd::SingleMediaComposition, KMainCmd::DoubleMediaComparison, KMainCmd::MultiMediaComparison,
                   KMainCmd::MarketComparison})
        EXPECT_TRUE(composition->Action(id)->isEnabled()) << id;
    CPopupMenu *positions = dialog.ReportMenu(KMainCmd::PositionFinder);
    ASSERT_NE(positions, nullptr);
    for (int id : {KMainCmd::SingleMediaPositionFinder, KMainCmd::DoubleMediaPositionFinder})
        EXPECT_TRUE(positions->Action(id)->isEnabled()) << id;
    CPopupMenu *planning = dialog.ReportMenu(KMainCmd::AdCampaignPlanner);
    ASSERT_NE(planning, nullptr);
    EXPECT_TRUE(planning->Action(KMainCmd::AdCampaignPlannerReport)->isEnabled());
    for (int id : {KMainCmd::ComboNetReach, KMainCmd::ReorderCombo})
        EXPECT_TRUE(planning->Action(id)->isEnabled()) << id;
    CPopupMenu *zarn = dialog.ReportMenu(KMainCmd::Zarn);
    ASSERT_NE(zarn, nullptr);
    for (int id : {KMainCmd::ZarnReport, KMainCmd::ZarnReachFrequency})
        EXPECT_TRUE(zarn->Action(id)->isEnabled()) << id;
    CPopupMenu *mappers = dialog.ReportMenu(KMainCmd::ZipCodeMapper);
    ASSERT_NE(mappers, nullptr);
    for (int id : {KMainCmd::MediaZipCodeMapper, KMainCmd::TargetZipCodeMapper})
        EXPECT_TRUE(mappers->Action(id)->isEnabled()) << id;
    // The profiles: three buttons and five entries of the Special Reports menu.
    for (int id : {KMainCmd::TargetProfile, KMainCmd::AgeDemo, KMainCmd::MediaProfile})
        EXPECT_TRUE(dialog.CommandButton(id)->isEnabled()) << id;
    CPopupMenu *special = dialog.ReportMenu(KMainCmd::SpecialReports);
    ASSERT_NE(special, nullptr);
    for (int id : {KMainCmd::TargetMarketProfile, KMainCmd::TargetVsMediaDiff, KMainCmd::TargetVsMediaBar,
                   KMainCmd::MediaVsMedia, KMainCmd::GenericMediaProfile})
        EXPECT_TRUE(special->Action(id)->isEnabled()) << id;
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::SurveyFacts)->isEnabled());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::Help)->isEnabled());
    // isVisibleTo checks visibility within the dialog, which works even though the dialog itself
    // is never shown.
    EXPECT_FALSE(dialog.CommandButton(KMainCmd::PdReport)->isVisibleTo(&dialog));
}

// The preferences dialog shows the five stored flags; OK writes every box back, Cancel nothing.
TEST_F(MainDlgTest, PreferencesAreWrittenOnOkOnly)
{
    Remember(first, true);
    // Stored as true so that the gridlines box, the second of the five, starts checked.
    CAppSettings().WriteBool(KConst::ShowGridKey, true);
    QStringList labels;
    QList<bool> shown;
    bool answerOk = false;
    services.runDialog = [&](QDialog &shownDialog) {
        auto *options = qobject_cast<CCheckOptionsDlg *>(&shownDialog);
        if (!options)
            return int(QDialog::Rejected);
        options->show();
        labels.append(options->windowTitle());
        shown.clear();
        // Only boxes visible within the dialog are collected. Five show, so labels ends up as the
        // title plus five texts.
        for (int i = 0; i < CCheckOptionsDlg::MaxOptions; ++i) {
            if (options->CheckBox(i)->isVisibleTo(options)) {
                labels.append(options->CheckBox(i)->text());
                shown.append(options->CheckBox(i)->isChecked());
            }
        }
        // Both boxes are changed before the answer is chosen, so the Cancel pass proves that
        // changed boxes are not written.
        options->CheckBox(4)->setChecked(true); // "Default to 3D Graphs"
        options->CheckBox(1)->setChecked(false); // gridlines
        if (!answerOk) {
            options->reject();
            return int(QDialog::Rejected);
        }
        options->accept();
        return options->result();
    };
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    dialog.RunCommand(KMainCmd::Preferences);
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[0], QStringLiteral("Preferences"));
    EXPECT_EQ(labels[5], QStringLiteral("Default to 3D Graphs (in Supported Reports)"));
    // Of the five boxes, only gridlines starts checked, from the value stored above.
    EXPECT_EQ(shown, (QList<bool>{false, true, false, false, false}));
    EXPECT_FALSE(CAppSettings().GetChartsStart3D());
    EXPECT_TRUE(CAppSettings().GetBool(KConst::ShowGridKey, false));

    answerOk = true;
    dialog.RunCommand(KMainCmd::Preferences);
    EXPECT_TRUE(CAppSettings().GetChartsStart3D());
    // The raw stored string is checked as well as the getter, which pins the form in which the 3D
    // choice is written.
    EXPECT_EQ(CAppSettings().GetString(KConst::DefaultTo2DGraphs, QString()), QStringLiteral("1"));
    EXPECT_FALSE(CAppSettings().GetBool(KConst::ShowGridKey, true));
}

// Each utility opens its own dialog over the main dialog; those that read the survey are
// disabled without one.
TEST_F(MainDlgTest, UtilitiesOpenTheirDialogs)
{
    const struct
    {
        int id;
        const char *dialogClass;
        bool needsSurvey;
    } cases[] = {
        {KMainCmd::Preferences, "CCheckOptionsDlg", false},
        {KMainCmd::ManageSelections, "CSelectionManagerDlg", true},
        {KMainCmd::MixinOptions, "CMixinOptionsDlg", true},
        {KMainCmd::BaseStrip, "CQueryResultsDlg", true},
        {KMainCmd::ReportOnMedia, "CReportOnMediaDlg", true},
        {KMainCmd::CreateCombos, "CComboBuilderDlg", true},
        {KMainCmd::CrossTab, "CQuadrellReportsDlg", true},
    };
    QStringList opened;
    QList<QWidget *> parents;
    // Every dialog is rejected, so running each command changes no state. Only its class and
    // parent are recorded.
    services.runDialog = [&](QDialog &shown) {
        opened.append(QString::fromLatin1(shown.metaObject()->className()));
        parents.append(shown.parentWidget());
        return int(QDialog::Rejected);
    };
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    for (const auto &c : cases) {
        opened.clear();
        parents.clear();
        EXPECT_TRUE(dialog.IsCommandAvailable(c.id)) << c.dialogClass;
        dialog.RunCommand(c.id);
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.dialogClass)});
        EXPECT_EQ(parents, QList<QWidget *>{&dialog}) << c.dialogClass;
    }
    EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join(QStringLiteral(" | ")).toStdString();

    // Without a survey (a failed load, then Change Survey cancelled).
    dialog.CloseSurvey();
    for (const auto &c : cases)
        EXPECT_EQ(dialog.IsCommandAvailable(c.id), !c.needsSurvey) << c.dialogClass;
    // Choosing a base and using the survey's logo also need a loaded survey.
    for (int id : {KMainCmd::Base, KMainCmd::UseSurveyLogo})
        EXPECT_FALSE(dialog.IsCommandAvailable(id)) << id;
}

// The Selection Manager lists the saved selections of the loaded survey, by kind.
TEST_F(MainDlgTest, ManageSelectionsListsTheSurveysSets)
{
    Remember(first, true);
    // The user data folder for ABC105 ends with a separator, so the set's file name is appended
    // directly. An empty file is enough to be listed.
    QFile saved(GetUserDataFolder(QStringLiteral("ABC105")) + QStringLiteral("EVENING.ums"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.close();
    QStringList kinds, mediaSets;
    services.runDialog = [&](QDialog &shown) {
        auto *manager = qobject_cast<CSelectionManagerDlg *>(&shown);
        if (!manager)
            return int(QDialog::Rejected);
        for (int i = 0; i < manager->KindList()->count(); ++i)
            kinds.append(manager->KindList()->item(i)->text());
        // Selecting the Media kind fills the set list at once, since the list is read right after.
        const QList<QListWidgetItem *> media = manager->KindList()->findItems(QStringLiteral("Media"), Qt::MatchExactly);
        if (!media.isEmpty())
            media[0]->setSelected(true);
        for (int i = 0; i < manager->SetList()->count(); ++i)
            mediaSets.append(manager->SetList()->item(i)->text());
        return int(QDialog::Accepted);
    };
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    dialog.RunCommand(KMainCmd::ManageSelections);
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Zipcodes"), QStringLiteral("Cities"), QStringLiteral("Counties"),
                                  QStringLiteral("Media"), QStringLiteral("Targets"), QStringLiteral("Zarn Projects")}));
    ASSERT_EQ(mediaSets.size(), 1);
    // Compared in upper case so that the case in which the name is listed does not matter.
    EXPECT_EQ(mediaSets[0].toUpper(), QStringLiteral("EVENING"));
}

// The base strip lists the current bases with their NOT prefix, for reading only.
TEST_F(MainDlgTest, BaseStripListsTheCurrentBases)
{
    QString caption;
    QStringList rows;
    bool selectable = true;
    services.runDialog = [&](QDialog &shown) {
        auto *results = qobject_cast<CQueryResultsDlg *>(&shown);
        if (!results)
            return int(QDialog::Rejected);
        results->show();
        caption = results->windowTitle();
        for (int i = 0; i < results->List()->count(); ++i)
            rows.append(results->List()->item(i)->text());
        // Shown for reading only: OK hands nothing back, even with a row picked.
        if (results->List()->count() > 0)
            results->List()->item(0)->setSelected(true);
        results->accept();
        selectable = !results->GetChosenIndexes().isEmpty();
        return results->result();
    };
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    CBaseLabelDisplay &description = dialog.Launcher().BaseDescription();
    description.SetNames({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    description.SetNot(true);
    dialog.RunCommand(KMainCmd::BaseStrip);
    EXPECT_EQ(caption, QStringLiteral("Currently Selected Respondent Bases"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral(" *NOT* MALE"), QStringLiteral(" *NOT* FEMALE")}));
    EXPECT_FALSE(selectable);
    EXPECT_EQ(description.GetBaseCount(), 2);
}

// "&Base" closes the report windows before it asks, also when the user cancels; a chosen base
// replaces the set and shows in the strip.
TEST_F(MainDlgTest, BaseClosesWindowsFirstAndShowsTheNewBase)
{
    Remember(first, true);
    QStringList log;
    bool answer = false;
    CMainDlg *dialogSeen = nullptr;
    // Logs whether any report window was still registered when the base was asked for. When the
    // answer is yes, the hook builds the base from the FEMALE item's code and copies its name into
    // the description.
    services.selectBase = [&](CRespondentSet &set, CBaseLabelDisplay &description) {
        log.append(dialogSeen->Registry().IsEmpty() ? QStringLiteral("asked with no window")
                                                    : QStringLiteral("asked with windows open"));
        if (!answer)
            return false;
        BaseChoice choice;
        choice.names = {QStringLiteral("FEMALE")};
        CItemList general;
        dialogSeen->Survey()->ItemsOfKind(0, general);
        for (int i = 0; i < general.GetCount(); ++i) {
            if (general.GetName(i) == QStringLiteral("FEMALE"))
                choice.codes = {general.GetCode(i)};
        }
        BuildRespondentBase(*dialogSeen->Survey(), choice, set);
        CBaseLabelDisplay chosen;
        chosen.SetNames(choice.names);
        description.Copy(chosen);
        return true;
    };
    CMainDlg dialog(services);
    dialogSeen = &dialog;
    ASSERT_TRUE(dialog.Startup());
    dialog.show();

    AddWatchingWindow(dialog, log);
    dialog.RunCommand(KMainCmd::Base);
    // The window's close is logged before the question, so the registry was emptied before the
    // base was asked for, even though this first request is cancelled.
    EXPECT_EQ(log, (QStringList{QStringLiteral("closed before release"), QStringLiteral("asked with no window")}));
    EXPECT_EQ(dialog.BaseStripText(), QStringLiteral("ADULTS AGE 18+"));
    EXPECT_EQ(dialog.Launcher().Respondents().Count(), 2);

    answer = true;
    dialog.RunCommand(KMainCmd::Base);
    EXPECT_EQ(dialog.BaseStripText(), QStringLiteral("FEMALE"));
    // Only the second respondent is FEMALE, so the new base holds one respondent.
    EXPECT_EQ(dialog.Launcher().Respondents().Count(), 1);
}

// OK copies the dialog's choice into the highlight and saves it; Cancel keeps both.
TEST_F(MainDlgTest, ReportOnMediaSetsAndSavesTheHighlight)
{
    Remember(first, true);
    QString pick;
    // The first run has no pick and is rejected. The second finds KTV in the list, makes it
    // current and selected, then accepts.
    services.runDialog = [&](QDialog &shown) {
        auto *media = qobject_cast<CReportOnMediaDlg *>(&shown);
        if (!media || pick.isEmpty())
            return int(QDialog::Rejected);
        media->show();
        const QList<QListWidgetItem *> found = media->MediaList()->findItems(pick, Qt::MatchExactly);
        if (found.isEmpty())
            return int(QDialog::Rejected);
        media->MediaList()->setCurrentItem(found[0]);
        found[0]->setSelected(true);
        media->accept();
        return media->result();
    };
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    dialog.RunCommand(KMainCmd::ReportOnMedia);
    EXPECT_FALSE(dialog.Highlight().IsSet());

    pick = QStringLiteral("KTV");
    dialog.RunCommand(KMainCmd::ReportOnMedia);
    EXPECT_TRUE(dialog.Highlight().IsSet());
    EXPECT_EQ(dialog.Highlight().GetName(), QStringLiteral("KTV"));
    CMediaRef stored;
    CAppSettings().LoadReportOnMedia(stored);
    EXPECT_EQ(stored.GetName(), QStringLiteral("KTV"));
}

// The logo follows the stored choice: the survey's own picture beside it (ABC.bmp for
// ABC105), the user's picture, or none; a cancelled file choice changes nothing.
TEST_F(MainDlgTest, LogoFollowsTheStoredChoice)
{
    Remember(first, true);
    QString answer;
    // The hook returns whatever answer holds at call time. While it is empty, the file choice
    // counts as cancelled.
    services.askLogoFile = [&answer] { return answer; };
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_TRUE(dialog.Logo().IsDisabled()); // no picture beside the survey

    // A small solid picture is enough for the logo to count as present.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(data.filePath(QStringLiteral("ABC.bmp"))));
    dialog.RunCommand(KMainCmd::UseSurveyLogo);
    EXPECT_FALSE(dialog.Logo().IsDisabled());
    EXPECT_EQ(dialog.Logo().GetPath(), data.filePath(QStringLiteral("ABC.bmp")));
    EXPECT_TRUE(CAppSettings().IsImageFromSurvey());

    dialog.RunCommand(KMainCmd::SelectLogo); // cancelled
    EXPECT_EQ(dialog.Logo().GetPath(), data.filePath(QStringLiteral("ABC.bmp")));
    EXPECT_TRUE(CAppSettings().IsImageFromSurvey());

    const QString own = data.filePath(QStringLiteral("mine.bmp"));
    ASSERT_TRUE(picture.save(own));
    answer = own;
    dialog.RunCommand(KMainCmd::SelectLogo);
    EXPECT_EQ(dialog.Logo().GetPath(), own);
    EXPECT_EQ(CAppSettings().GetImagePath(), own);
    EXPECT_FALSE(CAppSettings().IsImageFromSurvey());

    dialog.RunCommand(KMainCmd::DisableLogo);
    EXPECT_TRUE(dialog.Logo().IsDisabled());
    EXPECT_TRUE(CAppSettings().IsImageNone());

    // The next start shows the user's picture when the choice says so.
    CAppSettings().SetUserImage(own);
    CMainDlg again(services);
    ASSERT_TRUE(again.Startup());
    EXPECT_FALSE(again.Logo().IsDisabled());
    EXPECT_EQ(again.Logo().GetPath(), own);
}

TEST_F(MainDlgTest, HelpAndFactsOpenThroughTheDesktop)
{
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    dialog.RunCommand(KMainCmd::Help);
    EXPECT_EQ(shell.opened, QStringList{QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/kelvo.htm")});
    dialog.RunCommand(KMainCmd::SurveyFacts);
    // Both missing files are reported, one message each, with the PDF first.
    EXPECT_EQ(notifier.messages.size(), 2); // neither ABC105.pdf nor ABC105.dot is there
    EXPECT_TRUE(notifier.messages[0].startsWith(data.filePath(QStringLiteral("ABC105.pdf"))));
}

} // namespace

using TitleWindowFactory = KTest::CTitleWindowFactory;

// The Quadrell Reports dialog opens each enabled report once; its windows live in the
// program's registry, outlast the dialog and close when the survey changes.
TEST_F(MainDlgTest, QuadrellReportsOpenTheirWindowsIntoTheProgramsRegistry)
{
    TitleWindowFactory factory;
    services.windowFactory = &factory;
    QStringList enabled, captions;
    services.runDialog = [&](QDialog &shown) {
        auto *quadrell = qobject_cast<CQuadrellReportsDlg *>(&shown);
        if (!quadrell)
            return int(QDialog::Rejected);
        captions.append(shown.windowTitle());
        for (QPushButton *button : shown.findChildren<QPushButton *>()) {
            if (button->isEnabled())
                enabled.append(button->objectName());
        }
        // CrossTarget and Income are clicked twice each. The ten clicks open eight windows, and
        // the two repeats are refused with "already open" messages.
        for (int id : {KQuadrellButton::CrossTarget, KQuadrellButton::DoubleTarget, KQuadrellButton::MultiTarget,
                       KQuadrellButton::CrossTarget, KQuadrellButton::Age, KQuadrellButton::Income,
                       KQuadrellButton::HomeValue, KQuadrellButton::MilesDriven, KQuadrellButton::Income,
                       KQuadrellButton::ZipCode})
            quadrell->Button(id)->click();
        return int(QDialog::Accepted);
    };
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::CrossTab)->isEnabled());
    dialog.RunCommand(KMainCmd::CrossTab);

    EXPECT_EQ(captions, QStringList{"Quadrell Reports"});
    enabled.sort();
    // Sorted because the order of findChildren is not the order of the buttons.
    EXPECT_EQ(enabled, QStringList({"ageButton", "crossTargetButton", "doubleTargetButton", "homeValueButton",
                                    "incomeButton", "milesDrivenButton", "multiTargetButton", "quitButton",
                                    "zipCodeButton"}));
    const QStringList titles = {"Quadrell Reports",      "Double Target Quadrell Reports", "Multi Target Report",
                                "Quadrell Age Report",   "Quadrell Income Report",         "Quadrell Home Value Report",
                                "Quadrell Miles Driven Report", "Quadrell Zip Code Report"};
    QStringList opened;
    for (const QString &title : titles)
        opened.append(QStringLiteral("open ") + title);
    EXPECT_EQ(factory.log, opened);
    EXPECT_EQ(notifier.messages,
              QStringList({"Quadrell Reports is already open", "Quadrell Income Report is already open"}));
    // The dialog is gone; its windows are not.
    QStringList sorted = titles;
    sorted.sort();
    EXPECT_EQ(dialog.Registry().Titles(), sorted);

    chooser.answers.append({true, second, 1, true});
    dialog.RunCommand(KMainCmd::ChangeSurvey);
    EXPECT_TRUE(dialog.Registry().IsEmpty());
    // The first eight log entries are the opens, so the rest are the closes. They are sorted
    // because the order of closing is not fixed.
    QStringList closed = factory.log.mid(titles.size());
    closed.sort();
    QStringList closing;
    for (const QString &title : sorted)
        closing.append(QStringLiteral("close ") + title);
    EXPECT_EQ(closed, closing);
}

// The Reach and Frequency report and its schedule over a Zarn project share the settings of
// the schedule, so they open under one title: only one of the two at a time.
TEST_F(MainDlgTest, OneOfTheTwoReachAndFrequencyReportsAtATime)
{
    TitleWindowFactory factory;
    services.windowFactory = &factory;
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    // Both commands open under one title, so the second is refused and only one window opens.
    dialog.RunCommand(KMainCmd::ZarnReachFrequency);
    dialog.RunCommand(KMainCmd::ReachFrequency);
    EXPECT_EQ(factory.log, QStringList{"open Reach and Frequency Report"});
    EXPECT_EQ(notifier.messages, QStringList{"Reach and Frequency Report is already open"});
}

namespace {

// Makes Quick Profile windows whose questions a scripted host answers: the first candidate,
// or Cancel when the test says so.
class QuickWindowFactory : public NoWindowFactory
{
public:
    class Entry : public IReportWindow
    {
    public:
        explicit Entry(std::unique_ptr<CQuickProfileDlg> window) : m_window(std::move(window)) {}
        // The window's title is its kind's noun, which differs between the media and the target
        // kind; the registry keeps one window under each.
        QString Title() const override { return m_window->Model().Kind().GetNoun(); }
        bool IsOpen() const override { return m_window->IsOpen(); }
        void Raise() override {}
        // Closing goes through the window's own Exit command, as a user closing it would.
        void Close() override { m_window->RunCommand(CQuickProfileDlg::ExitButton); }

    private:
        std::unique_ptr<CQuickProfileDlg> m_window;
    };

    std::unique_ptr<IReportWindow> CreateQuickProfileWindow(std::unique_ptr<CQuickProfileKind> kind,
                                                            const CReportWindowContext &context) override
    {
        auto window = std::make_unique<CQuickProfileDlg>(*context.survey, *context.respondents,
                                                         *context.baseDescription, CLogoImage(), std::move(kind),
                                                         &host);
        // One answer is queued before Open, so the window's first question gets it. The first
        // candidate is chosen at position 0, or Cancel when accept is false.
        KTest::CScriptedReportHost::SelectionAnswer answer;
        answer.accept = accept;
        answer.reply.chosen.AddFrom(window->Model().Candidates(), 0);
        answer.reply.positions = {0};
        host.selections.append(answer);
        window->Open();
        // Plain pointers are kept for the checks; ownership passes to the Entry returned to the
        // dialog.
        windows.append(window.get());
        return std::make_unique<Entry>(std::move(window));
    }

    KTest::CScriptedReportHost host;
    bool accept = true;
    QList<CQuickProfileDlg *> windows;
};

} // namespace

// The two Quick Profile commands open one window per kind: a second request while it is open
// is refused, one after it closed (or cancelled its first choice) replaces it, and a survey
// change closes both.
TEST_F(MainDlgTest, QuickProfileWindowsOnePerKind)
{
    KTestQuick::QuickSurvey quick;
    Remember(quick.path, true);
    QuickWindowFactory factory;
    services.windowFactory = &factory;
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    CPopupMenu *menu = dialog.ReportMenu(KMainCmd::QuickProfile);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::QuickProfile)->isEnabled());
    for (int id : {KMainCmd::MediaQuickProfile, KMainCmd::TargetQuickProfile})
        EXPECT_TRUE(menu->Action(id)->isEnabled()) << id;

    dialog.RunCommand(KMainCmd::MediaQuickProfile);
    ASSERT_EQ(factory.windows.size(), 1);
    CQuickProfileDlg *media = factory.windows[0];
    EXPECT_TRUE(media->IsOpen());
    EXPECT_EQ(media->Model().ChosenName(), "WAAA");
    EXPECT_EQ(media->Model().AudiencePersons(), 600);
    dialog.RunCommand(KMainCmd::MediaQuickProfile);
    EXPECT_EQ(factory.windows.size(), 1);
    // The second request makes no window and is refused with this message, while the first window
    // stays open.
    EXPECT_EQ(notifier.messages, QStringList{"Already running"});
    EXPECT_EQ(dialog.Registry().Slot(CReportWindowRegistry::MediaQuickProfile)->IsOpen(), true);

    // The other kind has its own window.
    dialog.RunCommand(KMainCmd::TargetQuickProfile);
    ASSERT_EQ(factory.windows.size(), 2);
    EXPECT_TRUE(factory.windows[1]->IsOpen());
    EXPECT_FALSE(factory.windows[1]->Model().Kind().IsMedia());

    // Closed, the media window is replaced at the next request; one whose first choice was
    // cancelled is closed at once and replaced in turn.
    media->RunCommand(CQuickProfileDlg::ExitButton);
    factory.accept = false;
    // With accept false the new window's first choice is cancelled, so the third window exists but
    // is already closed; the next request replaces it.
    dialog.RunCommand(KMainCmd::MediaQuickProfile);
    ASSERT_EQ(factory.windows.size(), 3);
    EXPECT_FALSE(factory.windows[2]->IsOpen());
    factory.accept = true;
    dialog.RunCommand(KMainCmd::MediaQuickProfile);
    ASSERT_EQ(factory.windows.size(), 4);
    EXPECT_TRUE(factory.windows[3]->IsOpen());
    // Replacing a closed window tells the user nothing, so only the earlier refusal is in the
    // messages.
    EXPECT_EQ(notifier.messages.size(), 1);

    // A survey change closes both windows before the survey goes.
    chooser.answers = {{true, first, 0}};
    dialog.RunCommand(KMainCmd::ChangeSurvey);
    // Both slots are emptied by the change, even though the same survey is chosen again.
    EXPECT_EQ(dialog.Registry().Slot(CReportWindowRegistry::MediaQuickProfile), nullptr);
    EXPECT_EQ(dialog.Registry().Slot(CReportWindowRegistry::TargetQuickProfile), nullptr);
}
