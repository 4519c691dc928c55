/*
 * Tests the report window as the report shapes it. The tests cover which buttons show, the options
 * button, menu and dialog, paging, genders, saving and closing, errors raised inside commands,
 * find, the media, target and base choices, the note box, the factory, and the dialogs the
 * window's host opens over it. CWindowTestReport logs each call the window makes, so most tests
 * compare that log. WindowFixture pairs the report with a scripted host whose answers are queued
 * and taken in order. Tests shape the report first and then call Make or Open once, which moves
 * the report into the window.
 */
#include "common/KelvoError.h"
#include "app/ui/ReportWindowFactory.h"
#include "report/ReportBase.h"
#include "report/ui/CheckOptionsDlg.h"
#include "report/ui/CostPointDlg.h"
#include "report/ui/SpotsDlg.h"
#include "report/ui/FindDlg.h"
#include "report/ui/FiveColumnListBox.h"
#include "selection/ui/QueryResultsDlg.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgHost.h"
#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"
#include "report/ui/ReportInfoBox.h"
#include "selection/BaseLabelDisplay.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// A command a test adds to the window.
constexpr int ReportDlgTestCommand = 40001;

// Two respondents, a man and a woman, one station each, in a private home.
struct SurveyFixture
{
    // Respondent 0 is male and has WAAA; respondent 1 is female and has WBBB.
    SurveyFixture()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const int male = b.AddItem(0, "MALE");
        const int female = b.AddItem(0, "FEMALE");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}});
        b.AddRespondent("1");
        b.AddRespondent("3");
        b.SetValue(0, male, 1);
        b.SetValue(1, female, 1);
        b.SetValue(0, media[0], 1);
        b.SetValue(1, media[1], 1);
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path()), true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
    }

    KTest::CTempHome home;
    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
};

// A report whose pages, flags, labels and rows a test sets; it logs what the window asks of it.
class CWindowTestReport : public CReportBase
{
public:
    // Two columns take 0.6 and 0.4 of the width. Sorting after compute is turned off, so the grid
    // keeps the order of rows, which leaves WAAB at row 2 for the find test.
    explicit CWindowTestReport(const SurveyFixture &f) : CReportBase(f.survey.get(), f.adults, f.bases)
    {
        m_title = QStringLiteral("Window Test");
        m_columns.append(CColumnItem(0.6, QStringLiteral("Station"), 0, false));
        m_columns.append(CColumnItem(0.4, QStringLiteral("Persons"), 2, false));
        m_cells.SetSortAfterCompute(false);
        SetPages(1);
    }

    // Pages "Page 0" ... with graph kind 0; a separator before the pages listed.
    void SetPages(int count, const QList<int> &separators = {})
    {
        // Clears the pages first, so a call after the constructor's SetPages(1) replaces the pages
        // instead of adding to them.
        m_pages.RemoveAll();
        for (int i = 0; i < count; ++i)
            m_pages.AddPage(CTextIdItem{QStringLiteral("Page %1").arg(i), 0,
                                        static_cast<quint8>(separators.contains(i) ? 1 : 0)},
                            0);
    }

    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    void FillCells() override
    {
        // Logged before the failure check, so a failing computation still shows up in the log. For
        // example, after opening: "compute page 0 gender 0".
        log.append(QStringLiteral("compute page %1 gender %2").arg(m_pages.GetCurrentPage()).arg(m_gender.GetGender()));
        if (failCompute)
            throw CKelvoError(QStringLiteral("Could not compute"));
        for (int i = 0; i < rows.size(); ++i) {
            // Column 0 holds the row's label; column 1 holds its position plus one, as text "1",
            // "2" and "3".
            m_cells.Cell(i, 0).SetValue(rows[i], i, false);
            m_cells.Cell(i, 1).SetValue(QStringLiteral("%1").arg(i + 1), i, false);
        }
    }
    // Logs the call, then either accepts at once or asks the host for a media selection. A
    // scripted host answers from its queue.
    bool ChooseMedia() override
    {
        log.append(QStringLiteral("choose media"));
        if (!askHost)
            return true;
        CSelectionRequest request;
        request.mode = CSelectionRequest::Media;
        CSelectionReply reply;
        return GetHost().RunSelection(request, reply);
    }
    bool ChooseTargets() override
    {
        log.append(QStringLiteral("choose targets"));
        if (!askHost)
            return true;
        // The same as ChooseMedia, but the request keeps its default mode.
        CSelectionRequest request;
        CSelectionReply reply;
        return GetHost().RunSelection(request, reply);
    }
    void BeforePageChange() override { log.append(QStringLiteral("before page change")); }
    void GetSelectionLines(QStringList &) override {}
    void GetOptionLabels(QStringList &out) override { out = optionLabels; }
    // Logs the option index before it may throw, so a failing option is still recorded.
    void SetOption(int option) override
    {
        log.append(QStringLiteral("option %1").arg(option));
        if (failOption)
            throw CKelvoError(QStringLiteral("Option not available"));
    }
    void SetHideColumn(bool hide) override { log.append(QStringLiteral("hide column %1").arg(hide)); }
    int GetMediaArity() override { return mediaArity; }
    int GetTargetArity() override { return targetArity; }
    bool IsModified() override { return modified; }
    void OnSave() override { log.append(QStringLiteral("save")); }
    bool HasPdMedia() override { return pdMedia; }

    using CReportBase::m_options;

    // WAAB comes third, so a search for "waa" hits rows 0 and 2 but not row 1.
    QStringList rows = {QStringLiteral("WAAA"), QStringLiteral("WBBB"), QStringLiteral("WAAB")};
    QStringList optionLabels;
    // Arity 0 hides a choice button; ControlsShownOrHiddenByTheReport shows the media button for
    // -1 and hides it for 0.
    int mediaArity = -1;
    int targetArity = 1;
    bool modified = false;
    bool askHost = true; // false: the choices are accepted without asking
    bool pdMedia = false;
    bool failCompute = false;
    bool failOption = false;
    QStringList log;
};

// A window whose options dialog is answered by the test: it records the offered items and
// ticks the ones listed.
class CTestReportDlg : public CReportDlg
{
public:
    using CReportDlg::CReportDlg;

    QStringList offered;
    QStringList tick;
    bool accept = true;

protected:
    bool ExecOptionsDialog(CCheckOptionsDlg &dialog) override
    {
        dialog.show(); // the boxes take their texts and ticks when shown
        // Only the boxes the dialog shows are recorded and may be ticked; missing or hidden boxes
        // are skipped.
        for (int i = 0; i < CCheckOptionsDlg::MaxOptions; ++i) {
            QCheckBox *box = dialog.CheckBox(i);
            if (!box || box->isHidden())
                continue;
            offered.append(box->text());
            if (tick.contains(box->text()))
                box->setChecked(true);
        }
        if (accept)
            dialog.accept();
        else
            dialog.reject();
        // The return value tells the window whether to apply the ticks; false must leave the
        // report untouched.
        return accept;
    }
};

// A survey, a test report shaped by the test, the scripted host and the window over them.
struct WindowFixture
{
    WindowFixture()
    {
        owned = std::make_unique<CWindowTestReport>(survey);
        report = owned.get();
        // Media and targets are accepted unless a test says otherwise.
        host.selections = {KTest::CScriptedReportHost::SelectionAnswer{},
                           KTest::CScriptedReportHost::SelectionAnswer{}};
    }

    // Moves owned into the window, so it is called once per fixture. Afterwards owned is null,
    // while report still points at the report the window now holds.
    CTestReportDlg &Make()
    {
        window = std::make_unique<CTestReportDlg>(std::move(owned), survey.bases, CLogoImage(), false, &host);
        return *window;
    }
    CTestReportDlg &Open()
    {
        Make();
        window->Open();
        return *window;
    }
    QPushButton *Button(const char *name) const
    {
        return window->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Reads the text of column 0 for every model row, top to bottom.
    QStringList GridLabels() const
    {
        QStringList out;
        for (int i = 0; i < window->Grid()->GridModel()->rowCount(); ++i)
            out << window->Grid()->GetCell(i, 0).GetText();
        return out;
    }
    // Sorted so that comparisons do not depend on the order in which rows were selected.
    QList<int> SelectedItems() const
    {
        QList<int> out;
        for (const QModelIndex &index : window->Grid()->selectionModel()->selectedRows())
            out << index.row();
        std::sort(out.begin(), out.end());
        return out;
    }

    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    std::unique_ptr<CWindowTestReport> owned;
    CWindowTestReport *report = nullptr;
    // Declared last, so the window is destroyed before the report data and host it uses.
    std::unique_ptr<CTestReportDlg> window;
};

// The seventeen named buttons the window creates; every visibility case checks each of them.
const char *const kAllButtons[] = {"baseButton",    "mediaButton",   "targetsButton", "gridButton",
                                   "graphButton",   "prevButton",    "reportsButton", "nextButton",
                                   "printButton",   "clipButton",    "gendersButton", "optionsButton",
                                   "helpButton",    "exitButton",    "exposureButton", "findButton",
                                   "saveButton"};

} // namespace

// Each case sets flags, exposure text 0, the page count and both arities, and lists the buttons
// that must be shown. For example, three pages show Prev, Reports and Next; an exposure label
// shows Exposure; CanSave shows Save; arity 0 hides Media or Targets. The grid is hidden exactly
// when GraphOnly is set.
TEST(ReportDlgTest, ControlsShownOrHiddenByTheReport)
{
    struct Case
    {
        const char *name;
        int flags;
        int pages;
        QString exposureLabel;
        int mediaArity;
        int targetArity;
        QStringList shown;
    };
    const Case cases[] = {
        {"one page, plain", 0, 1, QString(), -1, 1,
         {"baseButton", "mediaButton", "targetsButton", "gendersButton", "optionsButton", "exitButton", "findButton",
          "printButton", "clipButton", "helpButton"}},
        {"three pages, save, exposure, no base, no genders", CReportOptions::CanSave | CReportOptions::NoBaseButton
             | CReportOptions::NoGenderSwitch, 3, QStringLiteral("Exposure"), 0, 0,
         {"prevButton", "reportsButton", "nextButton", "optionsButton", "exitButton", "exposureButton", "findButton",
          "saveButton", "printButton", "clipButton", "helpButton"}},
        // Graphs allowed show the graph button; a graph-only report has no grid or find button.
        {"graphs allowed, graph only", CReportOptions::GraphsAllowed | CReportOptions::GraphOnly, 1, QString(), -1,
         0, {"baseButton", "mediaButton", "graphButton", "gendersButton", "optionsButton", "exitButton",
             "printButton", "clipButton", "helpButton"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        f.report->m_options.SetFlags(c.flags);
        f.report->m_options.SetText(0, c.exposureLabel);
        f.report->SetPages(c.pages);
        f.report->mediaArity = c.mediaArity;
        f.report->targetArity = c.targetArity;
        CReportDlg &window = f.Open();
        ASSERT_TRUE(window.IsOpen());
        EXPECT_TRUE(window.isVisible());
        for (const char *name : kAllButtons) {
            QPushButton *button = f.Button(name);
            ASSERT_NE(button, nullptr) << name;
            // isHidden is used rather than isVisible, so the check holds for each button on its
            // own, whatever its parent shows.
            EXPECT_EQ(!button->isHidden(), c.shown.contains(QString::fromLatin1(name))) << name;
        }
        EXPECT_EQ(window.Grid()->isHidden(), (c.flags & CReportOptions::GraphOnly) != 0);
    }
}

TEST(ReportDlgTest, SummaryListOnlyWhenTheReportHasOne)
{
    for (bool summary : {false, true}) {
        WindowFixture f;
        f.report->m_options.SetFlags(summary ? CReportOptions::SummaryList : 0);
        CReportDlg &window = f.Open();
        // The summary list exists only when the SummaryList flag is set.
        EXPECT_EQ(window.SummaryList() != nullptr, summary);
        // The window lists the report's names three to a line.
        if (summary) {
            EXPECT_EQ(window.SummaryList()->ColumnCount(), 3);
        }
    }
}

// With no labels, the button reads "&Options" and there is no menu. With three labels, the first
// goes on the button and the others become menu commands 33009 and 33010. Text 1, when set, names
// the button and becomes the menu's one entry, 32853.
TEST(ReportDlgTest, OptionsButtonAndMenuFromTheLabels)
{
    struct Case
    {
        const char *name;
        QStringList labels;
        QString label1;
        QString buttonText;
        QList<int> menuCommands;
        QStringList menuTexts;
    };
    const Case cases[] = {
        {"no labels: the options dialog", {}, QString(), QStringLiteral("&Options"), {}, {}},
        {"three labels: the first on the button, the others in the menu",
         {QStringLiteral("&Show"), QStringLiteral("Alpha"), QStringLiteral("Beta")}, QString(),
         QStringLiteral("&Show"), {33009, 33010}, {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
        {"label 1 replaces the menu by its one entry",
         {QStringLiteral("&Show"), QStringLiteral("Alpha"), QStringLiteral("Beta")}, QStringLiteral("Weekly"),
         QStringLiteral("Weekly"), {32853}, {QStringLiteral("Weekly")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        f.report->optionLabels = c.labels;
        f.report->m_options.SetText(1, c.label1);
        CReportDlg &window = f.Open();
        EXPECT_EQ(f.Button("optionsButton")->text(), c.buttonText);
        // An empty command list means no menu at all, so there are no actions to compare.
        if (c.menuCommands.isEmpty()) {
            EXPECT_EQ(window.OptionsMenu(), nullptr);
            continue;
        }
        ASSERT_NE(window.OptionsMenu(), nullptr);
        QList<int> commands;
        QStringList texts;
        for (QAction *action : window.OptionsMenu()->Menu()->actions()) {
            commands << action->data().toInt();
            texts << action->text();
        }
        EXPECT_EQ(commands, c.menuCommands);
        EXPECT_EQ(texts, c.menuTexts);
    }
}

TEST(ReportDlgTest, OptionMenuEntriesSetTheOptionAndRecompute)
{
    WindowFixture f;
    f.report->optionLabels = {QStringLiteral("&Show"), QStringLiteral("Alpha"), QStringLiteral("Beta")};
    CReportDlg &window = f.Open();
    f.report->log.clear();
    // 33010 is the second menu entry, "Beta", and the report receives option 1 followed by one
    // recompute.
    window.OptionsMenu()->Action(33010)->trigger();
    EXPECT_EQ(f.report->log, QStringList({"option 1", "compute page 0 gender 0"}));

    // A single-entry menu sends its command at once from the button.
    WindowFixture g;
    g.report->m_options.SetText(1, QStringLiteral("Weekly"));
    g.Open();
    g.report->log.clear();
    g.Button("optionsButton")->click();
    // The single entry reaches the report as option 0.
    EXPECT_EQ(g.report->log, QStringList({"option 0", "compute page 0 gender 0"}));
}

TEST(ReportDlgTest, OptionsDialogOffersTheItemsAndAppliesTheTicks)
{
    WindowFixture f;
    // Option text 6 adds a fourth box to the options dialog.
    f.report->m_options.SetText(6, QStringLiteral("Hide Index"));
    CTestReportDlg &window = f.Open();
    EXPECT_FALSE(window.Grid()->GetGridLines());
    window.tick = {QStringLiteral("Show Gridlines on Report"), QStringLiteral("Hide Index")};
    f.report->log.clear();
    f.Button("optionsButton")->click();
    EXPECT_EQ(window.offered, QStringList({"&Show Sample Size on Screen", "Show Gridlines on Report", "Set Logo",
                                           "Hide Index"}));
    EXPECT_TRUE(window.Grid()->GetGridLines());
    // Ticking "Hide Index" reaches the report as SetHideColumn(true), logged as "hide column 1",
    // and then one recompute.
    EXPECT_EQ(f.report->log, QStringList({"hide column 1", "compute page 0 gender 0"}));

    // Cancel applies nothing and computes nothing.
    window.accept = false;
    window.tick.clear();
    f.report->log.clear();
    f.Button("optionsButton")->click();
    EXPECT_TRUE(f.report->log.isEmpty());
}

// Three pages with a separator before page 1. NEXT from page 2 wraps to page 0, and PREV from page
// 0 wraps to page 2. The page menu's entries 32785 to 32787 stand for pages 0 to 2, and only the
// current page's entry is checked.
TEST(ReportDlgTest, NextPrevAndThePageMenu)
{
    WindowFixture f;
    f.report->SetPages(3, {1});
    CReportDlg &window = f.Open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Window Test")); // no caption text, no blank after the title

    auto page = [&] { return f.report->Pages().GetCurrentPage(); };
    f.Button("nextButton")->click();
    EXPECT_EQ(page(), 1);
    // The description box shows the heading of the page computed last.
    EXPECT_EQ(window.InfoBox()->Heading().GetTitle(), QStringLiteral("WINDOW TEST"));
    EXPECT_EQ(window.InfoBox()->Heading().GetPageTitle(), QStringLiteral("Page 1"));
    f.Button("nextButton")->click();
    f.Button("nextButton")->click();
    EXPECT_EQ(page(), 0); // from the last page NEXT goes round to the first
    f.Button("prevButton")->click();
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(window.PageMenu().IsChecked(32787));
    EXPECT_FALSE(window.PageMenu().IsChecked(32785));

    // The page menu: one entry per page, a separator before page 1; an entry changes page
    // through the report's page-change hook.
    QStringList entries;
    for (QAction *action : window.PageMenu().Menu()->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries, QStringList({"Page 0", "-", "Page 1", "Page 2"}));
    f.report->log.clear();
    window.PageMenu().Action(32786)->trigger();
    // A page entry calls the report's hook before it computes the new page.
    EXPECT_EQ(f.report->log, QStringList({"before page change", "compute page 1 gender 0"}));
    EXPECT_TRUE(window.PageMenu().IsChecked(32786));
}

// At opening, entry 10 is checked. Entry 9 recomputes with gender 2, and entry 8 sets gender 1.
// Only one entry is checked at a time.
TEST(ReportDlgTest, GendersRecomputeAndCheckTheirEntry)
{
    WindowFixture f;
    CReportDlg &window = f.Open();
    EXPECT_TRUE(window.GenderMenu().IsChecked(10)); // total
    f.report->log.clear();
    window.GenderMenu().Action(9)->trigger();
    ASSERT_FALSE(f.report->log.isEmpty());
    // Only the last log line is checked; lines logged before it are not compared.
    EXPECT_EQ(f.report->log.last(), QStringLiteral("compute page 0 gender 2"));
    EXPECT_TRUE(window.GenderMenu().IsChecked(9));
    EXPECT_FALSE(window.GenderMenu().IsChecked(10));
    window.GenderMenu().Action(8)->trigger();
    EXPECT_EQ(f.report->Gender().GetGender(), 1);
    EXPECT_TRUE(window.GenderMenu().IsChecked(8));
}

// Four cases, each closed once by Exit and once by the close box. The question is asked only when
// the report is modified and CanSave is set. Yes saves, No does not, and in every case the window
// closes.
TEST(ReportDlgTest, SaveAndExit)
{
    struct Case
    {
        const char *name;
        int flags;
        bool modified;
        bool answerYes;
        QStringList questions;
        QStringList log;
    };
    const QString ask = QStringLiteral("Save Report?");
    const Case cases[] = {
        {"not modified: no question", CReportOptions::CanSave, false, true, {}, {}},
        {"modified, cannot save: no question", 0, true, true, {}, {}},
        {"modified, declined", CReportOptions::CanSave, true, false, {ask}, {}},
        {"modified, saved", CReportOptions::CanSave, true, true, {ask}, {"save"}},
    };
    for (const Case &c : cases) {
        for (bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (closeBox ? " (close box)" : " (exit)"));
            WindowFixture f;
            f.report->m_options.SetFlags(c.flags);
            CReportDlg &window = f.Open();
            // Set after Open, so the flag is read when the window closes.
            f.report->modified = c.modified;
            f.host.yesNo = {c.answerYes};
            f.report->log.clear();
            if (closeBox)
                window.close();
            else
                f.Button("exitButton")->click();
            EXPECT_EQ(f.host.questions, c.questions);
            EXPECT_EQ(f.report->log, c.log);
            EXPECT_FALSE(window.IsOpen());
            EXPECT_FALSE(window.isVisible());
        }
    }

    // The save button saves at once.
    WindowFixture f;
    f.report->m_options.SetFlags(CReportOptions::CanSave);
    f.Open();
    f.report->log.clear();
    f.Button("saveButton")->click();
    EXPECT_EQ(f.report->log, QStringList({"save"}));
}

// RequestClose from inside the report is deferred: the window stays open until the event loop
// runs.
TEST(ReportDlgTest, ReportAsksItsWindowToClose)
{
    WindowFixture f;
    CReportDlg &window = f.Open();
    f.report->GetHost().RequestClose();
    EXPECT_TRUE(window.IsOpen()); // not inside the report's own call
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.isVisible());
}

// A failure in the first computation makes Open return false and closes the window. Once the
// window is open, a failing computation, a failing option and a command that throws
// std::runtime_error each show their message, and the window stays open.
TEST(ReportDlgTest, RaisedErrorsAreShownAndTheWindowCarriesOn)
{
    // A failing first computation: the message, and the window closes.
    {
        WindowFixture f;
        f.report->failCompute = true;
        CReportDlg &window = f.Make();
        EXPECT_FALSE(window.Open());
        EXPECT_EQ(f.host.messages, QStringList({"Could not compute"}));
        EXPECT_FALSE(window.IsOpen());
        EXPECT_FALSE(window.isVisible());
    }
    // After opening: a failing computation, a failing option and a command that raises are
    // each shown; the window stays open and still works.
    WindowFixture f;
    f.report->SetPages(2);
    f.report->m_options.SetText(1, QStringLiteral("Weekly"));
    CReportDlg &window = f.Open();
    window.AddCommand(ReportDlgTestCommand, [] { throw std::runtime_error("Out of memory"); });
    f.report->failCompute = true;
    f.Button("nextButton")->click();
    f.report->failCompute = false;
    f.report->failOption = true;
    // With text 1 set, the options button sends option 0 at once, which throws.
    f.Button("optionsButton")->click();
    window.RunCommand(ReportDlgTestCommand);
    EXPECT_EQ(f.host.messages, QStringList({"Could not compute", "Option not available", "Out of memory"}));
    EXPECT_TRUE(window.IsOpen());
    f.Button("nextButton")->click();
    // Two NEXT clicks over two pages bring the window back to page 0, the first click counting
    // despite its failed computation, and the grid is filled again.
    EXPECT_EQ(f.report->Pages().GetCurrentPage(), 0);
    EXPECT_EQ(f.GridLabels(), QStringList({"WAAA", "WBBB", "WAAB"}));
}

// Empty search text is refused with a message. " waa " matches WAAA at row 0 and then WAAB at row
// 2, and each hit adds to the selection. The next search reports "End of Report". The one after
// that starts again from the top without a new message, so the count stays at 2.
TEST(ReportDlgTest, FindSelectsSuccessiveHitsThenEndOfReport)
{
    WindowFixture f;
    CReportDlg &window = f.Open();
    f.Button("findButton")->click();
    CFindDlg *find = window.FindDialog();
    ASSERT_NE(find, nullptr);

    find->OnNext();
    EXPECT_EQ(f.host.messages, QStringList({"You Must Enter Search Text First"}));

    find->TextEdit()->setText(QStringLiteral(" waa "));
    find->OnNext();
    EXPECT_EQ(f.SelectedItems(), QList<int>({0}));
    find->OnNext();
    EXPECT_EQ(f.SelectedItems(), QList<int>({0, 2})); // earlier hits stay selected
    find->OnNext();
    EXPECT_EQ(f.host.messages.last(), QStringLiteral("End of Report"));
    find->OnNext(); // from the top again
    EXPECT_EQ(f.host.messages.size(), 2);

    // A new find box replaces the old one.
    f.Button("findButton")->click();
    EXPECT_NE(window.FindDialog(), nullptr);
}

// With the window at the screen's top-left corner and row 0 current, the find box must not cover
// any visible page or print button, nor the current row. Hidden buttons are skipped, since this
// report has only one page.
TEST(ReportDlgTest, FindOpensClearOfThePageButtonsAndTheCurrentRow)
{
    WindowFixture f;
    CReportDlg &window = f.Open();
    window.show();
    window.move(window.screen()->availableGeometry().topLeft());
    CReportGrid *grid = window.Grid();
    grid->setCurrentIndex(grid->GridModel()->index(0, 0));
    f.Button("findButton")->click();
    CFindDlg *find = window.FindDialog();
    ASSERT_NE(find, nullptr);
    const QRect box = find->frameGeometry();
    for (const char *name : {"prevButton", "reportsButton", "nextButton", "printButton"}) {
        const QPushButton *button = f.Button(name);
        if (!button->isVisible())
            continue;
        EXPECT_FALSE(box.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) << name;
    }
    const QRect cell = grid->visualRect(grid->currentIndex());
    // The row spans the whole viewport width, so the box may not sit beside the cell in the same
    // row either.
    const QRect row(grid->viewport()->mapToGlobal(QPoint(0, cell.top())), QSize(grid->viewport()->width(), cell.height()));
    ASSERT_TRUE(row.isValid());
    EXPECT_FALSE(box.intersects(row));
}

// When media or targets are declined while opening, Open returns false, nothing is computed, no
// message is shown and the window closes.
TEST(ReportDlgTest, DeclinedSelectionClosesTheWindowQuietly)
{
    struct Case
    {
        const char *name;
        int flags;
        QList<bool> answers;
        QStringList asked;
    };
    const Case cases[] = {
        {"media declined", 0, {false}, {"choose media"}},
        {"targets declined", 0, {true, false}, {"choose media", "choose targets"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        f.report->m_options.SetFlags(c.flags);
        // The fixture's two accepting answers are replaced by the case's own answers.
        f.host.selections.clear();
        for (bool accept : c.answers)
            f.host.selections.append(KTest::CScriptedReportHost::SelectionAnswer{accept, CSelectionReply()});
        CReportDlg &window = f.Make();
        EXPECT_FALSE(window.Open());
        EXPECT_EQ(f.report->log, c.asked); // nothing computed
        EXPECT_TRUE(f.host.messages.isEmpty());
        EXPECT_FALSE(window.IsOpen());
        EXPECT_FALSE(window.isVisible());
    }

    // A report that takes no targets is asked only for its media, then opens.
    WindowFixture f;
    f.report->m_options.SetFlags(CReportOptions::NoTargetChoice);
    EXPECT_TRUE(f.Make().Open());
    // With NoTargetChoice, the first two log lines are the media choice and the computation, with
    // no targets question between them.
    EXPECT_EQ(f.report->log.mid(0, 2), QStringList({"choose media", "compute page 0 gender 0"}));
}

// Starting on page 2: when the choices are accepted, the window recomputes from page 0. When they
// are declined, it stays on page 2 and remains open with no message, unlike a decline while
// opening. The base button asks its choices only when the base edit reports a change.
TEST(ReportDlgTest, MediaTargetsAndBaseButtonsRunTheirChoices)
{
    struct Case
    {
        const char *button;
        QList<bool> answers; // selections, in order
        bool baseChanged;
        QStringList asked;
        int pageAfter;
    };
    const Case cases[] = {
        {"mediaButton", {true, true}, false, {"choose media", "choose targets"}, 0},
        {"mediaButton", {false}, false, {"choose media"}, 2},
        {"targetsButton", {true}, false, {"choose targets"}, 0},
        {"targetsButton", {false}, false, {"choose targets"}, 2},
        {"baseButton", {}, false, {}, 2},
        {"baseButton", {true, true}, true, {"choose media", "choose targets"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.answers.size()) + (c.baseChanged ? " base" : ""));
        WindowFixture f;
        f.report->SetPages(3);
        CReportDlg &window = f.Open();
        window.PageMenu().Action(32787)->trigger();
        ASSERT_EQ(f.report->Pages().GetCurrentPage(), 2);
        f.host.selections.clear();
        for (bool accept : c.answers)
            f.host.selections.append(KTest::CScriptedReportHost::SelectionAnswer{accept, CSelectionReply()});
        // One base edit is queued; it reports the case's change flag.
        f.host.baseEdits = {[&](const CSurveyBase &, CRespondentSet &, CBaseLabelDisplay &, bool) {
            return c.baseChanged;
        }};
        f.report->log.clear();
        f.Button(c.button)->click();
        QStringList asked;
        // Only the "choose" lines are kept, so page changes and computations do not affect the
        // comparison.
        for (const QString &entry : f.report->log) {
            if (entry.startsWith(QStringLiteral("choose")))
                asked << entry;
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(f.report->Pages().GetCurrentPage(), c.pageAfter);
        EXPECT_TRUE(window.IsOpen());
        EXPECT_TRUE(f.host.messages.isEmpty());
    }
}

TEST(ReportDlgTest, NoteBoxShowsTheNotesInCapitalsAndNoEmptyBox)
{
    for (bool pdMedia : {true, false}) {
        WindowFixture f;
        f.report->pdMedia = pdMedia;
        CReportDlg &window = f.Open();
        // The PD note shows in capitals only when the report has PD media; otherwise the box is
        // empty and hidden.
        EXPECT_EQ(window.NoteBox()->text(),
                  pdMedia ? QStringLiteral("[PD] = MEDIA PROJECTED VIA THE PD ALGORITHM.") : QString());
        EXPECT_EQ(window.NoteBox()->isHidden(), !pdMedia);
    }
}

TEST(ReportDlgTest, FactoryOpensAWindowTheRegistryCanClose)
{
    SurveyFixture survey;
    auto report = std::make_unique<CWindowTestReport>(survey);
    // Choices are accepted without asking, so the factory's window opens with no host answers
    // queued.
    report->askHost = false;
    report->modified = true; // cannot be saved: closing asks nothing
    CWindowTestReport *seen = report.get();
    CReportWindowContext context;
    context.baseDescription = &survey.bases;
    CReportWindowFactory factory;
    std::unique_ptr<IReportWindow> window = factory.CreateReportWindow(std::move(report), context);
    ASSERT_NE(window, nullptr);
    // The factory opens the window at once: the title is set and the first computation is logged.
    EXPECT_EQ(window->Title(), QStringLiteral("Window Test"));
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(seen->log.contains(QStringLiteral("compute page 0 gender 0")));
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    window.reset(); // the registry destroys it right after closing
}

// With row 2 selected, the row edit for grid row 1 shows only row 1 selected while the dialog is
// open, and row 2 comes back afterwards. Accepted, the reply returns the entered ads along with
// the cost and exposure as text: 100.0 becomes "100" and -1 becomes "-1". Rejected, the ads stay
// empty.
TEST(ReportDlgTest, ScheduleDialogsOpenOverTheWindow)
{
    WindowFixture f;
    CReportDlg &window = f.Open();
    window.Grid()->selectRow(2);
    KTest::CRecordingNotifier notifier;
    CReportDlgHost host(window, notifier, nullptr);

    // The row edit shows the clicked row selected alone, and the selection comes back after.
    CScheduleRowRequest request;
    request.ads = 10;
    request.costPerAd = 100.0;
    request.exposureIndex = -1;
    request.showExposure = false;
    request.gridRow = 1;
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        QList<int> selectedWhileOpen;
        // Runs inside the modal dialog's event loop, so the lambda's references stay valid.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CSpotsDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            selectedWhileOpen = f.SelectedItems();
            dialog->AdsEdit()->setText(QStringLiteral("12"));
            ok ? dialog->accept() : dialog->reject();
        });
        CScheduleRowReply reply;
        EXPECT_EQ(host.EditScheduleRow(request, reply), ok);
        EXPECT_EQ(selectedWhileOpen, QList<int>{1});
        EXPECT_EQ(f.SelectedItems(), QList<int>{2});
        EXPECT_EQ(reply.ads, ok ? QStringLiteral("12") : QString());
        if (ok) {
            EXPECT_EQ(reply.costPerAd, QStringLiteral("100"));
            EXPECT_EQ(reply.exposureIndex, QStringLiteral("-1"));
        }
    }

    // The objective and the button that ended its dialog; Cancel gives nothing.
    struct SCase
    {
        const char *button;
        bool answered;
        bool applyToAll;
    };
    // The apply-to-selections button sets applyToAll false, and the apply-to-all button sets it
    // true. Cancel returns false and leaves the objective at 0.
    for (const SCase &c : {SCase{"applyToSelectionsButton", true, false}, SCase{"applyToAllButton", true, true},
                           SCase{"cancel", false, true}}) {
        SCOPED_TRACE(c.button);
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CCostPointDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Edit()->setText(QStringLiteral("250"));
            dialog->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        });
        CCostPointReply reply;
        EXPECT_EQ(host.ChooseCostPointObjective(reply), c.answered);
        EXPECT_DOUBLE_EQ(reply.objective, c.answered ? 250.0 : 0.0);
        EXPECT_EQ(reply.applyToAll, c.applyToAll);
    }

    // Without a window the questions are cancelled.
    CScheduleRowReply rowReply;
    CCostPointReply costReply;
    // CNullReportHost answers both questions as cancelled.
    EXPECT_FALSE(CNullReportHost::Instance().EditScheduleRow(request, rowReply));
    EXPECT_FALSE(CNullReportHost::Instance().ChooseCostPointObjective(costReply));
}

// The item list opens with the given title and entries, and its cancel button is hidden.
TEST(ReportDlgTest, ItemListOpensOverTheWindowOnlyToBeRead)
{
    WindowFixture f;
    CReportDlg &window = f.Open();
    KTest::CRecordingNotifier notifier;
    CReportDlgHost host(window, notifier, nullptr);
    QString title;
    QStringList shown;
    bool cancelShown = true;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CQueryResultsDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        for (int i = 0; i < dialog->List()->count(); ++i)
            shown.append(dialog->List()->item(i)->text());
        cancelShown = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->isVisible();
        // OK with nothing picked closes a list that is only shown.
        dialog->accept();
    });
    host.ShowItemList(QStringLiteral("Audience Too Small to Analyze"),
                      {QStringLiteral("CABLE ONE"), QStringLiteral("NEWS 4")});
    EXPECT_EQ(title, QStringLiteral("Audience Too Small to Analyze"));
    EXPECT_EQ(shown, QStringList({QStringLiteral("CABLE ONE"), QStringLiteral("NEWS 4")}));
    EXPECT_FALSE(cancelShown);
}

namespace {

// Runs the action on the modal dialog that the next question opens.
void WhenModal(const std::function<void(QWidget &)> &act)
{
    // The same zero-delay approach as the range test: it acts on whichever modal widget is active
    // when the dialog's loop runs.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

// Fails the calling lambda when no button of that name exists; otherwise clicks it.
void ClickButton(QWidget &dialog, const char *name)
{
    QPushButton *button = dialog.findChild<QPushButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

} // namespace

// Without a dialog host the window asks its own dialogs over itself.
TEST(ReportDlgTest, OrderQuestionsRunTheirDialogsOverTheWindow)
{
    // The window has no host and only a notifier. ChooseFirstMedia returns 0 or 1 for the button
    // pressed and -1 on reject, and in target mode the group is titled for targets. Every dialog's
    // parent is the window.
    SurveyFixture survey;
    KTest::CRecordingNotifier notifier;
    CReportDlg window(std::make_unique<CWindowTestReport>(survey), survey.bases, CLogoImage(), false, nullptr,
                      &notifier);

    // Escape closes the first-media question without a choice: -1. Two targets are asked
    // about as targets.
    const QString media = QStringLiteral("Select the Media that Should Show Up First");
    const struct
    {
        const char *button;
        CSelectionRequest::Mode items;
        int answer;
        QString group;
    } firstMedia[] = {{"firstButton", CSelectionRequest::Media, 0, media},
                      {"secondButton", CSelectionRequest::Media, 1, media},
                      {nullptr, CSelectionRequest::Media, -1, media},
                      {"secondButton", CSelectionRequest::Targets, 1,
                       QStringLiteral("Select the Target that Should Show Up First")}};
    for (const auto &c : firstMedia) {
        WhenModal([&c, &window](QWidget &dialog) {
            EXPECT_EQ(dialog.parentWidget(), &window);
            const auto *group = dialog.findChild<QGroupBox *>(QStringLiteral("firstItemGroup"));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), c.group);
            if (c.button)
                ClickButton(dialog, c.button);
            else
                static_cast<QDialog &>(dialog).reject();
        });
        EXPECT_EQ(window.Host().ChooseFirstMedia("WAAA", "WBBB", c.items), c.answer);
    }

    // OK takes the numbers entered; "Use Original Order" keeps the order given; Escape cancels.
    const struct
    {
        const char *button;
        QStringList entries;
        bool answer;
        QList<uint> order;
    } orders[] = {
        {"okButton", {"3", "1", "2"}, true, {1, 2, 0}},
        {"originalButton", {"3", "1", "2"}, true, {0, 1, 2}},
        {nullptr, {}, false, {}},
    };
    for (const auto &c : orders) {
        WhenModal([&c, &window](QWidget &dialog) {
            EXPECT_EQ(dialog.parentWidget(), &window);
            for (int i = 0; i < c.entries.size(); ++i)
                dialog.findChild<QLineEdit *>(QStringLiteral("orderEdit%1").arg(i + 1))->setText(c.entries[i]);
            if (c.button)
                ClickButton(dialog, c.button);
            else
                static_cast<QDialog &>(dialog).reject();
        });
        QList<uint> order;
        // The entries "3", "1" and "2" rank WAAA third, WBBB first and NEWS second, so the order
        // comes back as {1, 2, 0}. The original-order button gives {0, 1, 2}, and a reject returns
        // false with an empty order.
        EXPECT_EQ(window.Host().ChooseOrder({"WAAA", "WBBB", "NEWS"}, order, CSelectionRequest::Media), c.answer);
        EXPECT_EQ(order, c.order);
    }
    // None of these dialogs sends anything to the notifier.
    EXPECT_TRUE(notifier.messages.isEmpty());
}
