#include "app/ui/MainDlg.h"

#include "app/MainCommands.h"
#include "app/ui/SurveyChooser.h"
#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/ui/PopupMenu.h"
#include "survey/Survey.h"

#include "tests/app/FakeShell.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// Answers the survey choice from a queue; an empty queue cancels.
class ScriptedChooser : public ISurveyChooser
{
public:
    struct Answer
    {
        bool ok = true;
        QString path;
        int index = 0;
        bool native = true;
    };

    bool Choose(CSurveyFileLocator &record, bool &native, QWidget *) override
    {
        offeredFolders.append(record.dataFolder);
        if (answers.isEmpty())
            return false;
        const Answer answer = answers.takeFirst();
        record.surveyPath.SetPath(answer.path);
        record.listIndex = answer.index;
        native = answer.native;
        if (onChoose)
            onChoose();
        return answer.ok;
    }

    QList<Answer> answers;
    QStringList offeredFolders;
    std::function<void()> onChoose;
};

// A report window that notes whether the survey it reads was still there when it closed.
class WatchingWindow : public IReportWindow
{
public:
    WatchingWindow(CMainDlg &dialog, const CSurvey *survey, QStringList &log)
        : m_dialog(dialog), m_survey(survey), m_log(log)
    {
    }
    QString Title() const override { return QStringLiteral("Ranker Report"); }
    bool IsOpen() const override { return true; }
    void Raise() override {}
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
    MainDlgTest()
    {
        first = WriteSurvey(QStringLiteral("ABC105"), QStringLiteral("Alpha Bay"));
        second = WriteSurvey(QStringLiteral("ABC205"), QStringLiteral("Alpha Bay Spring"));
        services.notifier = &notifier;
        services.opener = &shell;
        services.chooser = &chooser;
    }

    QString WriteSurvey(const QString &title, const QString &market)
    {
        KTest::CSurveyBuilder builder;
        builder.SetHeader(market, QStringLiteral("Fall 2005"), QStringLiteral("Persons 18+"), QStringLiteral("Diary"));
        builder.AddItem(0, QStringLiteral("MALE"));
        builder.AddItem(0, QStringLiteral("FEMALE"));
        builder.AddRespondent(QStringLiteral("2"));
        builder.AddRespondent(QStringLiteral("3"));
        return builder.WriteTo(data.path(), title);
    }

    void Remember(const QString &path, bool noChange)
    {
        CAppSettings settings;
        settings.SaveCurrentSurvey({0, path, CPathName(path).GetFolder()});
        settings.WriteBool(KConst::NoChangeSurveyOnStartup, noChange);
    }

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
    services.sampleFolder = data.path() + QStringLiteral("/");
    chooser.answers = {{true, first, 0}};
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_EQ(chooser.offeredFolders, QStringList{data.path() + QStringLiteral("/")});
    ASSERT_NE(dialog.Survey(), nullptr);
    EXPECT_EQ(dialog.Launcher().Respondents().Count(), 2);
    EXPECT_EQ(dialog.Launcher().BaseDescription().GetBaseCount(), 1);
    EXPECT_EQ(dialog.BaseStripText(), QStringLiteral("ADULTS AGE 18+"));
    EXPECT_EQ(dialog.SurveyCaptionTexts().value(0), QStringLiteral("Alpha Bay"));
    EXPECT_EQ(dialog.SurveyCaptionTexts().value(2), QStringLiteral("ABC105"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Corvane  4/5/2013"));

    SurveyChoice stored;
    CAppSettings().LoadCurrentSurvey(stored);
    EXPECT_EQ(stored.surveyPath, first);
    EXPECT_EQ(stored.dataFolder, data.path() + QStringLiteral("/"));
}

TEST_F(MainDlgTest, StoredFolderIsNotReplacedBySample)
{
    Remember(second, false);
    services.sampleFolder = QStringLiteral("/somewhere/sample/");
    chooser.answers = {{true, second, 1}};
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_EQ(chooser.offeredFolders, QStringList{data.path() + QStringLiteral("/")});
}

TEST_F(MainDlgTest, RememberedSurveyOpensWithoutAskingWhenTheFlagIsSet)
{
    Remember(second, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    EXPECT_TRUE(chooser.offeredFolders.isEmpty());
    ASSERT_NE(dialog.Survey(), nullptr);
    EXPECT_EQ(dialog.CurrentRecord().surveyPath.GetPath(), second);
}

TEST_F(MainDlgTest, FolderOfSiblingSurveysIsHandedOver)
{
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
    const QString broken = data.filePath(QStringLiteral("BAD105.kelvo"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a survey");
    file.close();
    Remember(broken, true);
    CMainDlg dialog(services);
    dialog.Startup();
    ASSERT_GE(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages.last(), QStringLiteral("Failed to Load: ") + broken);
    EXPECT_EQ(chooser.offeredFolders.size(), 1);
    EXPECT_EQ(dialog.Survey(), nullptr);
    EXPECT_FALSE(dialog.IsCommandAvailable(KMainCmd::SurveyFacts));
    EXPECT_FALSE(dialog.CommandButton(KMainCmd::SurveyFacts)->isEnabled());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::ChangeSurvey)->isEnabled());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::Quit)->isEnabled());
}

TEST_F(MainDlgTest, SurveyOfTheOtherFormatGoesToItsReader)
{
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
    const QList<std::pair<const char *, std::function<void(CMainDlg &)>>> ways = {
        {"quit", [](CMainDlg &d) { d.RunCommand(KMainCmd::Quit); }},
        {"close box", [](CMainDlg &d) { d.close(); }},
        {"escape", [](CMainDlg &d) { d.reject(); }},
    };
    for (const auto &way : ways) {
        Remember(first, true);
        CMainDlg dialog(services);
        ASSERT_TRUE(dialog.Startup());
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

TEST_F(MainDlgTest, MenusOfTheSurveyAndCommandsWithoutTheirReportsDisabled)
{
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    CPopupMenu *composition = dialog.ReportMenu(KMainCmd::CompositionReports);
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(composition->CommandCount(), 4); // no outside ratings data set for this survey
    CPopupMenu *options = dialog.ReportMenu(KMainCmd::Options);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->CommandCount(), 7);
    EXPECT_EQ(options->Menu()->actions().size(), 8);
    EXPECT_TRUE(options->Action(KMainCmd::Preferences)->isEnabled());
    EXPECT_TRUE(options->Action(KMainCmd::AnotherFolder)->isEnabled());

    // No report class is part of the program yet: every report command is disabled.
    EXPECT_FALSE(dialog.CommandButton(KMainCmd::Ranker)->isEnabled());
    EXPECT_FALSE(dialog.CommandButton(KMainCmd::MarketIndex)->isEnabled());
    EXPECT_FALSE(composition->Action(KMainCmd::SingleMediaComposition)->isEnabled());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::SurveyFacts)->isEnabled());
    EXPECT_TRUE(dialog.CommandButton(KMainCmd::Help)->isEnabled());
    EXPECT_FALSE(dialog.CommandButton(KMainCmd::PdReport)->isVisibleTo(&dialog));
}

TEST_F(MainDlgTest, PreferencesAreWrittenOnOkOnly)
{
    Remember(first, true);
    bool answer = false;
    services.askPreferences = [&answer](QList<bool> &values) {
        values[4] = true;
        return answer;
    };
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    dialog.RunCommand(KMainCmd::Preferences);
    EXPECT_FALSE(CAppSettings().GetChartsStart3D());
    answer = true;
    dialog.RunCommand(KMainCmd::Preferences);
    EXPECT_TRUE(CAppSettings().GetChartsStart3D());
}

TEST_F(MainDlgTest, HelpAndFactsOpenThroughTheDesktop)
{
    Remember(first, true);
    CMainDlg dialog(services);
    ASSERT_TRUE(dialog.Startup());
    dialog.RunCommand(KMainCmd::Help);
    EXPECT_EQ(shell.opened, QStringList{QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/kelvo.htm")});
    dialog.RunCommand(KMainCmd::SurveyFacts);
    EXPECT_EQ(notifier.messages.size(), 2); // neither ABC105.pdf nor ABC105.dot is there
    EXPECT_TRUE(notifier.messages[0].startsWith(data.filePath(QStringLiteral("ABC105.pdf"))));
}

} // namespace
