/*
 * Tests CReportLauncher with fake report windows and reports that append every open, close and
 * destroy to a shared Journal. The exact order in which ownership is handed over and released can
 * therefore be compared. The fixture writes a one-item, one-respondent survey to a temporary
 * folder, opens it, and points the launcher at a fake factory in place of real windows. The tests
 * cover refusing a title that is already open, replacing closed windows, reports and windows that
 * fail, the context handed to a new window, a registry shared by two launchers, and the
 * quick-profile slots.
 */
#include "app/ReportLauncher.h"

#include "common/KelvoError.h"
#include "report/ReportBase.h"
#include "survey/Survey.h"
#include "survey/SurveyPath.h"

#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// What happened to the fake windows and reports, in order.
struct Journal
{
    // Entries read "open window T", "close window T", "destroy window T" or "destroy report T",
    // where T is the title.
    QStringList events;
};

class FakeWindow : public IReportWindow
{
public:
    FakeWindow(QString title, Journal &journal) : m_title(std::move(title)), m_journal(journal) {}
    ~FakeWindow() override { m_journal.events.append(QStringLiteral("destroy window ") + m_title); }
    QString Title() const override { return m_title; }
    // This is public so a test can mark a window as closed by the user while it still exists.
    bool IsOpen() const override { return open; }
    void Raise() override {}
    void Close() override { m_journal.events.append(QStringLiteral("close window ") + m_title); }
    bool open = true;
    // Members are destroyed after the destructor body runs, so "destroy window T" is always logged
    // before "destroy report T".
    std::unique_ptr<CReportBase> report; // a report window owns its report

private:
    QString m_title;
    Journal &m_journal;
};

class FakeReport : public CReportBase
{
public:
    FakeReport(const CSurvey *survey, const QString &title, Journal &journal, const QString &runError = QString())
        : CReportBase(survey, CRespondentSet(), CBaseLabelDisplay()), m_journal(journal), m_runError(runError)
    {
        // The title is set after construction, because the base constructor takes no title.
        m_title = title;
    }
    ~FakeReport() override { m_journal.events.append(QStringLiteral("destroy report ") + m_title); }
    void FillCells() override {}
    int GetRowCount() const override { return 0; }
    void GetSelectionLines(QStringList &) override {}
    // A non-empty run error makes the report refuse to run. The launcher then shows this text and
    // never asks for a window.
    bool GetRunError(QString &message) override
    {
        message = m_runError;
        return !m_runError.isEmpty();
    }

private:
    Journal &m_journal;
    QString m_runError;
};

// Makes fake windows that keep their report; the last one made can be reached.
class FakeFactory : public IReportWindowFactory
{
public:
    explicit FakeFactory(Journal &journal) : m_journal(journal) {}
    std::unique_ptr<IReportWindow> CreateReportWindow(std::unique_ptr<CReportBase> report,
                                                      const CReportWindowContext &context) override
    {
        // The throw happens before the report is moved out, so the parameter still owns the report
        // and destroys it during unwinding, which the failure test checks.
        if (failWith.size())
            throw CKelvoError(failWith);
        lastContext = context;
        auto window = std::make_unique<FakeWindow>(report->GetTitle(), m_journal);
        m_journal.events.append(QStringLiteral("open window ") + report->GetTitle());
        // The title is read before this move, because the report pointer is null once it has been
        // moved.
        window->report = std::move(report);
        // Only a raw pointer is kept; the caller of the factory owns the returned window.
        last = window.get();
        return window;
    }
    FakeWindow *last = nullptr;
    CReportWindowContext lastContext;
    QString failWith;

private:
    Journal &m_journal;
};

class ReportLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder builder;
        builder.AddItem(0, QStringLiteral("MALE"));
        builder.AddRespondent();
        survey = OpenSurvey(CSurveyPath(builder.WriteTo(dir.path())), true);
        ASSERT_TRUE(survey);
        // The factory must be set before any OpenReport call, or the launcher has no fake to build
        // windows with.
        launcher.SetWindowFactory(&factory);
        launcher.SetSurvey(survey.get());
    }

    std::unique_ptr<CReportBase> Report(const QString &title, const QString &runError = QString())
    {
        return std::make_unique<FakeReport>(survey.get(), title, journal, runError);
    }

    // Declaration order sets destruction order. The registry's windows write to the journal and
    // their reports refer to the survey, so both are declared before the registry. The launcher
    // holds a reference to the registry, so it is declared after it.
    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    Journal journal;
    KTest::CRecordingNotifier notifier;
    CReportWindowRegistry registry;
    CReportLauncher launcher{registry, notifier};
    FakeFactory factory{journal};
};

TEST_F(ReportLauncherTest, SecondWindowOfAnOpenTitleIsRefused)
{
    ASSERT_TRUE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    FakeWindow *first = factory.last;
    // The journal is cleared so only the second attempt's events are compared.
    journal.events.clear();

    // Because the same title is still open, the new report is destroyed unused, and the first
    // window stays the only registered one.
    EXPECT_FALSE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Ranker Report is already open")});
    EXPECT_EQ(journal.events, QStringList{QStringLiteral("destroy report Ranker Report")});
    EXPECT_EQ(registry.Find(QStringLiteral("Ranker Report")), first);
    EXPECT_EQ(registry.Titles().size(), 1);
}

TEST_F(ReportLauncherTest, ClosedWindowIsReplacedByAFreshOne)
{
    ASSERT_TRUE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    // With the old window marked closed, the next open closes it, destroys it and then its report,
    // and only then opens the new window.
    factory.last->open = false;
    journal.events.clear();

    ASSERT_TRUE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(journal.events, (QStringList{QStringLiteral("close window Ranker Report"),
                                           QStringLiteral("destroy window Ranker Report"),
                                           QStringLiteral("destroy report Ranker Report"),
                                           QStringLiteral("open window Ranker Report")}));
    EXPECT_EQ(registry.Find(QStringLiteral("Ranker Report")), factory.last);
    EXPECT_EQ(registry.Titles().size(), 1);
}

TEST_F(ReportLauncherTest, ReportThatCannotRunIsDestroyedAndNeverRegistered)
{
    // A report that cannot run is destroyed without any window being opened, and the registry
    // stays empty.
    EXPECT_FALSE(launcher.OpenReport(Report(QStringLiteral("Buying Power"), QStringLiteral("No data here."))));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("No data here.")});
    EXPECT_EQ(journal.events, QStringList{QStringLiteral("destroy report Buying Power")});
    EXPECT_TRUE(registry.IsEmpty());
}

TEST_F(ReportLauncherTest, WindowThatFailsToBuildIsReportedAndNotRegistered)
{
    factory.failWith = QStringLiteral("Could not make the window.");
    EXPECT_FALSE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Could not make the window.")});
    EXPECT_TRUE(journal.events.contains(QStringLiteral("destroy report Ranker Report")));
    EXPECT_TRUE(registry.IsEmpty());
}

TEST_F(ReportLauncherTest, WindowGetsTheLaunchersBase)
{
    // The context carries pointers to the launcher's own base description and respondent set,
    // compared here by address.
    launcher.BaseDescription().SetNames({QStringLiteral("ADULTS AGE 18+")});
    ASSERT_TRUE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    EXPECT_EQ(factory.lastContext.survey, survey.get());
    EXPECT_EQ(factory.lastContext.baseDescription, &launcher.BaseDescription());
    EXPECT_EQ(factory.lastContext.respondents, &launcher.Respondents());
    EXPECT_EQ(factory.lastContext.hasInternetMedia, survey->HasInternetMedia());
}

// Two launchers (the main dialog's and a sub-dialog's) share one registry, so closing all
// windows reaches the sub-dialog's windows and the Quick Profile windows too.
TEST_F(ReportLauncherTest, SharedRegistryClosesEveryLaunchersWindows)
{
    CReportLauncher other(registry, notifier);
    other.SetWindowFactory(&factory);
    other.SetSurvey(survey.get());
    ASSERT_TRUE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    ASSERT_TRUE(other.OpenReport(Report(QStringLiteral("Cross Tab Report"))));
    ASSERT_TRUE(launcher.OpenQuickProfile(CReportWindowRegistry::MediaQuickProfile, [this] {
        return std::make_unique<FakeWindow>(QStringLiteral("Quick Profile"), journal);
    }));
    // The registry is shared, so the second launcher is refused a title the first one opened. That
    // leaves three open windows: two reports and one quick profile.
    EXPECT_FALSE(other.OpenReport(Report(QStringLiteral("Ranker Report"))));
    EXPECT_EQ(registry.OpenCount(), 3);

    journal.events.clear();
    // Closing from one launcher empties the whole registry, including the other launcher's window
    // and the quick profile.
    launcher.CloseAllReports();
    EXPECT_TRUE(registry.IsEmpty());
    for (const QString &title : {QStringLiteral("Ranker Report"), QStringLiteral("Cross Tab Report"),
                                 QStringLiteral("Quick Profile")})
        EXPECT_TRUE(journal.events.contains(QStringLiteral("destroy window ") + title)) << title.toStdString();
}

TEST_F(ReportLauncherTest, QuickProfileSlotsRefuseWhileOpenAndAreIndependent)
{
    int made = 0;
    FakeWindow *media = nullptr;
    // Each maker counts its calls and remembers the window it built. The count shows that a
    // refused open never calls the maker.
    auto maker = [&](const QString &title) {
        return [&, title] {
            ++made;
            auto window = std::make_unique<FakeWindow>(title, journal);
            media = window.get();
            return std::unique_ptr<IReportWindow>(std::move(window));
        };
    };
    ASSERT_TRUE(launcher.OpenQuickProfile(CReportWindowRegistry::MediaQuickProfile, maker(QStringLiteral("media"))));
    FakeWindow *firstMedia = media;
    EXPECT_FALSE(launcher.OpenQuickProfile(CReportWindowRegistry::MediaQuickProfile, maker(QStringLiteral("media"))));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Already running")});
    EXPECT_EQ(made, 1);

    // The target slot is separate from the media slot, so it opens while media is still running.
    EXPECT_TRUE(launcher.OpenQuickProfile(CReportWindowRegistry::TargetQuickProfile, maker(QStringLiteral("target"))));
    EXPECT_EQ(made, 2);

    // Once the first media window is marked closed, the next request builds a new one and the old
    // one is destroyed.
    firstMedia->open = false;
    EXPECT_TRUE(launcher.OpenQuickProfile(CReportWindowRegistry::MediaQuickProfile, maker(QStringLiteral("media"))));
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(journal.events.contains(QStringLiteral("destroy window media")));

    // A maker that raises a message leaves the slot empty.
    notifier.messages.clear();
    // The slot is emptied directly so the throwing maker is actually reached.
    registry.SetSlot(CReportWindowRegistry::MediaQuickProfile, nullptr);
    EXPECT_FALSE(launcher.OpenQuickProfile(CReportWindowRegistry::MediaQuickProfile,
                                           []() -> std::unique_ptr<IReportWindow> {
                                               throw CKelvoError(QStringLiteral("No media to profile."));
                                           }));
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("No media to profile.")});
    EXPECT_EQ(registry.Slot(CReportWindowRegistry::MediaQuickProfile), nullptr);
}

TEST_F(ReportLauncherTest, CloseReportSaysWhetherAnEntryWentAway)
{
    ASSERT_TRUE(launcher.OpenReport(Report(QStringLiteral("Ranker Report"))));
    // Only the first close finds an entry; the second finds nothing and returns false.
    EXPECT_TRUE(launcher.CloseReport(QStringLiteral("Ranker Report")));
    EXPECT_FALSE(launcher.CloseReport(QStringLiteral("Ranker Report")));
    EXPECT_TRUE(registry.IsEmpty());
}

} // namespace
