// Help with no browser on the computer, from every window with a Help button: the desktop's
// opener searches for a program that shows the page and finds none.
#include "app/DocLauncher.h"
#include "app/ui/MainDlg.h"
#include "common/Constants.h"
#include "common/ShellOpener.h"
#include "report/ui/LogoImage.h"
#include "report/ui/AdCampaignSettingsDlg.h"
#include "selection/ui/ReportOnMediaDlg.h"
#include "survey/ui/ChangeSurveyDlg.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"

#include "tests/output/PrintFixture.h"
#include "tests/report/CalculatorExample.h"
#include "tests/support/EventWait.h"
#include "tests/support/FakeOpenerProgram.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>

#include <functional>
#include <memory>

namespace {

// True only while an override cursor is set and its shape is the busy one; with no override pushed
// the pointer counts as idle.
bool PointerBusy()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BusyCursor;
}

// The print test report with its media and target choices accepted at once.
class CReadyReport : public KTestPrint::CPrintTestReport
{
public:
    using CPrintTestReport::CPrintTestReport;
    bool ChooseMedia() override { return true; }
    bool ChooseTargets() override { return true; }
};

} // namespace

// Each Help button hands its page to the desktop's opener, which the program shares: the busy
// pointer shows from the press until the opener gives up, and then the message naming the
// page's address comes, once, as the program tells it over the window the user is in.
TEST(HelpNotOpened, EveryHelpButtonShowsTheBusyPointerUntilItTellsThePageOnce)
{
    KTest::CTempHome home;
    KTestSel::SurveyFixture survey;
    KTest::CScriptedReportHost host;
    KTest::CRecordingNotifier notifier;
    QStringList told;
    // Each text the shared opener reports is recorded with a "(busy) " prefix when the busy
    // pointer is still up at that moment. The expected list below has no prefix, so it also proves
    // the pointer was restored before the user was told.
    ShowDesktopOpenerWork(DesktopShellOpener(), [&told](const QString &text) {
        told.append(PointerBusy() ? QStringLiteral("(busy) ") + text : text);
    });

    struct Case
    {
        const char *what;
        const char *page;
        const char *button;
        // Each case builds a fresh window; the unique_ptr returned to the loop destroys it at the
        // end of that pass, before the next case starts.
        std::function<std::unique_ptr<QWidget>()> open;
    };
    // The button's object name differs between windows: the main, report and calculator windows
    // use "helpButton", the media and change-survey dialogs use "help".
    const Case cases[] = {
        {"main dialog", "kelvo", "helpButton",
         [&notifier]() -> std::unique_ptr<QWidget> {
             CMainDlgServices services;
             services.notifier = &notifier;
             return std::make_unique<CMainDlg>(services);
         }},
        {"report window", "paged_test", "helpButton",
         [&]() -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<CReportDlg>(std::make_unique<CReadyReport>(survey, 5), survey.bases,
                                                        CLogoImage(), false, &host);
             window->Open();
             return window;
         }},
        {"calculator tables", "bp_calc_tables", "helpButton",
         [&notifier]() -> std::unique_ptr<QWidget> {
             return std::make_unique<CAdCampaignSettingsDlg>(KTest::CalculatorExample(),
                                                             KReportDlgOutput::HelpOpener(), nullptr, &notifier);
         }},
        {"report on a media", "rom", "help",
         [&]() -> std::unique_ptr<QWidget> {
             return std::make_unique<CReportOnMediaDlg>(survey.survey.get(), nullptr, &notifier);
         }},
        {"change survey", "change_survey", "help",
         [&notifier]() -> std::unique_ptr<QWidget> {
             return std::make_unique<CChangeSurveyDlg>(CSurveyFileLocator(), nullptr, &notifier);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The opener program is held until OpenGate is called and then exits with status 3. This
        // keeps the opener's work pending while the pointer is sampled just after the press.
        KTest::CFakeOpenerProgram program("wait_gate; exit 3");
        told.clear();
        const std::unique_ptr<QWidget> window = c.open();
        auto *help = window->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(help, nullptr);
        // The busy check on the next line runs before any event processing, so the click itself
        // must put up the busy pointer.
        help->click();
        EXPECT_TRUE(PointerBusy()) << "busy from the press";
        program.OpenGate();
        bool idleBeforeMessage = false;
        // The predicate runs on every turn of the event loop. It latches true if the pointer was
        // ever idle while nothing had been told yet, which catches a pointer restored before the
        // message.
        ASSERT_TRUE(KTest::ProcessEventsUntil([&] {
            idleBeforeMessage = idleBeforeMessage || (told.isEmpty() && !PointerBusy());
            return !told.isEmpty();
        }));
        EXPECT_FALSE(idleBeforeMessage);
        // Waiting for Working() to reach zero lets the opener finish all its work for this press.
        // Flushing DeferredDelete then removes objects queued with deleteLater before the checks
        // and the next case.
        ASSERT_TRUE(KTest::ProcessEventsUntil([] { return DesktopShellOpener().Working() == 0; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString address = QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/") +
                                QString::fromLatin1(c.page) + QStringLiteral(".htm");
        // The page name builds the address, e.g. "rom" gives the help site address followed by
        // data/help/rom.htm.
        EXPECT_EQ(program.Argument(), address);
        // Exactly one entry with no busy prefix: the failure is told once, and only after the
        // pointer went back to normal.
        EXPECT_EQ(told, QStringList{QStringLiteral("No program on this computer could open the help page\n") + address});
        EXPECT_FALSE(PointerBusy());
        // The failure travels only through the opener's shared callback, never through the
        // window's own notifier.
        EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join(QLatin1Char('|')).toStdString();
    }
    // The opener is shared by the whole program, so its failure and busy handlers are reset to
    // null. Otherwise later code could call the lambda that captured the local list `told` after
    // it is gone.
    DesktopShellOpener().SetFailure(nullptr);
    DesktopShellOpener().SetBusy(nullptr);
}
