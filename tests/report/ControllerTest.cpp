/*
 * Drives CReportController through ControllerFixture and checks what each command does to the
 * report, the window and the host: paging and the page menu, the view a page asks for, the media,
 * target and base selections, genders, options and their dialog, the note text, Find, and saving
 * on close. Each test reads three records: the report's log, the view's events, and the host's
 * messages, questions and selection requests. Most cases come from tables run in a loop, with
 * SCOPED_TRACE naming the failing row.
 */
#include "common/AppSettings.h"
#include "common/Constants.h"
#include "tests/report/ControllerFixture.h"

#include <gtest/gtest.h>

using KTestCtl::ControllerFixture;
using KTestSel::Pick;

namespace {

// ---- Paging ----

TEST(ControllerPaging, NextAndPreviousWrap)
{
    struct Case
    {
        int pages;
        int start;
        int command;
        int expected;
    };
    // Next from the last page wraps to page 0 and Previous from page 0 wraps to the last; with one
    // page both stay on page 0.
    const Case cases[] = {
        {3, 2, CReportController::CmdNext, 0},     {3, 0, CReportController::CmdPrevious, 2},
        {3, 0, CReportController::CmdNext, 1},     {3, 1, CReportController::CmdPrevious, 0},
        {1, 0, CReportController::CmdNext, 0},     {1, 0, CReportController::CmdPrevious, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages from " << c.start << " command " << c.command);
        ControllerFixture f(QList<int>(c.pages, 0));
        CReportController &ctl = f.Make();
        // Setting the page on the report's pages directly logs nothing, so the log holds only what
        // the command caused.
        f.report->Pages().SetCurrentPage(c.start);
        ASSERT_TRUE(ctl.ExecuteCommand(c.command));
        EXPECT_EQ(ctl.CurrentPage(), c.expected);
        // Every page change computes the new page; NEXT and PREV skip the page-change hook.
        EXPECT_EQ(f.report->log, QStringList{QStringLiteral("compute page %1 gender 0").arg(c.expected)});
        EXPECT_EQ(f.report->Options().IsFirstPage(), c.expected == 0);
        // Zero depth means every busy indication the controller began was ended.
        EXPECT_EQ(f.host.busyDepth, 0);
    }
}

TEST(ControllerPaging, PageMenuEntriesChangePageThroughTheHook)
{
    ControllerFixture f({0, 0, 0});
    // This replaces the constructor's pages so page 1 can carry a separator flag.
    f.report->SetPages({0, 0, 0}, {1});
    CReportController &ctl = f.Make();

    // Entry commands run consecutively from 32785, one per page, so page 2 is 32787.
    const QList<CReportController::MenuEntry> menu = ctl.PageMenu();
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0].text, QStringLiteral("Page 0"));
    EXPECT_EQ(menu[0].command, 32785);
    EXPECT_FALSE(menu[0].separatorBefore);
    EXPECT_TRUE(menu[1].separatorBefore);
    EXPECT_EQ(menu[2].command, 32787);

    // A menu command, unlike Next and Previous, calls the page-change hook before computing the
    // new page.
    ASSERT_TRUE(ctl.ExecuteCommand(32787));
    EXPECT_EQ(ctl.CurrentPage(), 2);
    EXPECT_EQ(ctl.CheckedPageCommand(), 32787);
    EXPECT_EQ(f.report->log, (QStringList{"before page change", "compute page 2 gender 0"}));
}

TEST(ControllerPaging, PageMenuHoldsAtMostTwentyTwoPages)
{
    ControllerFixture f(QList<int>(25, 0));
    CReportController &ctl = f.Make();
    const QList<CReportController::MenuEntry> menu = ctl.PageMenu();
    // Of 25 pages only 22 get entries. The first twenty commands run consecutively up to 32804,
    // and the last two continue at 32830 and 32831. PageOfCommand maps both ranges back to the
    // page index and gives -1 for 32805, just past the first range.
    ASSERT_EQ(menu.size(), 22);
    EXPECT_EQ(menu[19].command, 32804);
    EXPECT_EQ(menu[20].command, 32830);
    EXPECT_EQ(menu[21].command, 32831);
    EXPECT_EQ(CReportController::PageOfCommand(32831), 21);
    EXPECT_EQ(CReportController::PageOfCommand(32805), -1);

    ControllerFixture one({0});
    // A one-page report gives 0 as its checked page command.
    EXPECT_EQ(one.Make().CheckedPageCommand(), 0);
}

// ---- The view a page asks for ----

TEST(ControllerView, PageKindAndGraphPermissionChooseTheView)
{
    const int graphs = CReportOptions::GraphsAllowed;
    struct Case
    {
        const char *name;
        int flags;
        int kind; // of the page gone to
        bool graphViewBefore;
        bool graphViewAfter;
        QStringList viewEvents; // the view events besides the refresh
    };
    // Each row starts on page 0 in the given view, pages Next onto a page of the given kind and
    // lists the view events that follow. For example, kind 5 with graphs allowed computes the
    // graphs and restores the grid, then still forces the grid view, so the graph view ends off.
    const Case cases[] = {
        {"no graphs: a page change leaves the graph view", 0, 0, true, false, {"grid view", "restore grid"}},
        {"graphs: kind 0 keeps the graph view", graphs, 0, true, true, {"compute graphs", "restore grid"}},
        {"graphs: kind 0 keeps the grid view", graphs, 0, false, false, {"compute graphs", "restore grid"}},
        {"kind 5 forces the grid", graphs, 5, true, false, {"compute graphs", "restore grid", "grid view"}},
        {"kind 5 forces the grid without graphs", 0, 5, false, false, {"restore grid", "grid view"}},
        {"kind 1: horizontal bars", graphs, 1, false, true, {"compute graphs", "restore grid", "graph 32773"}},
        {"kind 2: pie with legend", graphs, 2, false, true, {"compute graphs", "restore grid", "graph 32826"}},
        {"kind 3: labelled pie", graphs, 3, false, true, {"compute graphs", "restore grid", "graph 32775"}},
        {"kind 4: stacked", graphs, 4, false, true, {"compute graphs", "restore grid", "graph 32776"}},
        {"kind 1 without graphs keeps the grid", 0, 1, false, false, {"restore grid"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControllerFixture f({0, c.kind}, c.flags);
        CReportController &ctl = f.Make();
        ctl.SetGraphView(c.graphViewBefore);
        ctl.ExecuteCommand(CReportController::CmdNext);
        EXPECT_EQ(ctl.IsGraphView(), c.graphViewAfter);
        // Every page change refreshes the view, so recomputed is dropped and only the other events
        // are compared.
        QStringList events = f.view.events;
        events.removeAll(QStringLiteral("recomputed"));
        EXPECT_EQ(events, c.viewEvents);
    }
}

// A report whose middle page cannot be graphed (its computation says so): paged onto in the
// graph view, that page shows its grid and no graphs are computed for it; the next page that
// can be graphed, either way, shows its graphs again. The grid chosen by the user stays.
TEST(ControllerView, APageWithoutGraphsShowsItsGridAndTheGraphViewComesBack)
{
    constexpr int next = CReportController::CmdNext;
    constexpr int previous = CReportController::CmdPrevious;
    // Zero is no command here; a step with it sets the grid view by hand instead of calling
    // ExecuteCommand.
    constexpr int gridChosen = 0; // the grid button: the user's choice of the grid view
    struct Step
    {
        int command;
        int page; // shown after the step
        bool graphView;
        QStringList events; // the view events besides the refresh
    };
    struct Case
    {
        const char *name;
        bool graphViewBefore; // on page 0
        QList<Step> steps;
    };
    const QStringList graphs{"compute graphs", "restore grid"};
    const QStringList gridOnly{"grid view", "restore grid"};
    const QStringList none{"restore grid"};
    // Reading the third row: Previous from page 0 wraps to page 2, which has graphs; Previous
    // again lands on page 1, which shows only its grid; Previous once more returns to page 0 with
    // the graph view back.
    const Case cases[] = {
        {"graph view: onto the page without graphs, then on",
         true,
         {{next, 1, false, gridOnly}, {next, 2, true, graphs}, {next, 0, true, graphs}}},
        {"graph view: onto the page without graphs, then back",
         true,
         {{next, 1, false, gridOnly}, {previous, 0, true, graphs}}},
        {"graph view: backwards over the page without graphs",
         true,
         {{previous, 2, true, graphs}, {previous, 1, false, gridOnly}, {previous, 0, true, graphs}}},
        {"grid view: every page stays in the grid", false, {{next, 1, false, none}, {next, 2, false, graphs}}},
        {"the grid chosen on the page without graphs stays",
         true,
         {{next, 1, false, gridOnly}, {gridChosen, 1, false, {}}, {next, 2, false, graphs}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControllerFixture f({0, 0, 0}, CReportOptions::GraphsAllowed);
        // FillCells clears GraphsAllowed while page 1 is current, which is how this page says it
        // cannot be graphed.
        f.report->pagesWithoutGraphs = {1};
        CReportController &ctl = f.Make();
        ctl.SetGraphView(c.graphViewBefore);
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.command);
            // Forgetting before each step leaves only that step's events to compare.
            f.Forget();
            if (step.command == gridChosen)
                ctl.SetGraphView(false);
            else
                ctl.ExecuteCommand(step.command);
            EXPECT_EQ(ctl.CurrentPage(), step.page);
            EXPECT_EQ(ctl.IsGraphView(), step.graphView);
            QStringList events = f.view.events;
            events.removeAll(QStringLiteral("recomputed"));
            EXPECT_EQ(events, step.events);
        }
    }
}

TEST(ControllerView, RecomputeRefreshesInOrder)
{
    const int flags = CReportOptions::GraphsAllowed | CReportOptions::OverviewPage;
    ControllerFixture f({0, 0}, flags);
    // Option text 5 is appended to the title after one blank to form the caption.
    f.report->Options().SetText(5, QStringLiteral("(Persons)"));
    f.report->summary = QStringList{"Total: 4"};
    f.report->rows = QStringList{"WAAA"};
    CReportController &ctl = f.Make();

    EXPECT_TRUE(ctl.Recompute());
    // The expected order sets the graph kind before the refresh and updates the stacked item last.
    EXPECT_EQ(f.view.events,
              (QStringList{"graph kind 0", "recomputed", "compute graphs", "restore grid", "stacked item"}));
    EXPECT_EQ(ctl.Caption(), QStringLiteral("Paged Test (Persons)"));
    EXPECT_EQ(ctl.SummaryLines(), QStringList{"Total: 4"});
    // The heading holds the title in capitals.
    EXPECT_EQ(ctl.Heading().GetTitle(), QStringLiteral("PAGED TEST"));
    EXPECT_TRUE(ctl.IsOverviewPage());
    EXPECT_EQ(f.host.busyDepth, 0);
    // At least one busy indication was shown, and zero depth shows each one was ended.
    EXPECT_GE(f.host.busyCount, 1);

    // Off the overview page the pie kind is not forced; a graph-only report keeps its grid hidden.
    ControllerFixture g({0, 0}, CReportOptions::GraphOnly | CReportOptions::GraphsAllowed);
    CReportController &only = g.Make();
    EXPECT_TRUE(only.IsGraphView());
    only.GoToPage(1);
    // A graph-only report never restores the grid, so only the refresh and the graph computation
    // follow a page change.
    EXPECT_EQ(g.view.events, (QStringList{"recomputed", "compute graphs"}));
    EXPECT_TRUE(only.IsGraphView());
    // Without a caption text the window's title is the report's title alone, no blank after it.
    EXPECT_EQ(only.Caption(), QStringLiteral("Paged Test"));
}

TEST(ControllerView, AFailedComputationIsShownAndTheBusyIndicationEnds)
{
    ControllerFixture f({0});
    f.report->failCompute = true;
    CReportController &ctl = f.Make();
    // The exception's text becomes the host message, and Recompute returns false while the
    // controller stays open.
    EXPECT_FALSE(ctl.Recompute());
    EXPECT_EQ(f.host.messages, QStringList{"Could not compute"});
    EXPECT_EQ(f.host.busyDepth, 0);
    // The view still refreshes from what the table holds now.
    EXPECT_TRUE(f.view.events.contains(QStringLiteral("recomputed")));
    EXPECT_TRUE(ctl.IsAlive());
}

// ---- Opening and the selection flows ----

TEST(ControllerSelections, OpeningAsksMediaAndTargetsThenComputes)
{
    ControllerFixture f({0, 0});
    // The host answers each selection request in turn from this list; Pick takes the named entries
    // from the report's candidates.
    f.host.selections = {{true, Pick(f.report->MediaCandidates(), {"WAAA"})},
                         {true, Pick(f.report->TargetCandidates(), {"AGE 18-34"})}};
    CReportController &ctl = f.Make();
    ASSERT_TRUE(ctl.Open());
    EXPECT_TRUE(ctl.IsAlive());
    ASSERT_EQ(f.host.selectionRequests.size(), 2);
    EXPECT_EQ(f.host.selectionRequests[0].mode, CSelectionRequest::Media);
    EXPECT_EQ(f.host.selectionRequests[1].mode, CSelectionRequest::Targets);
    EXPECT_EQ(f.report->Media().GetName(0), QStringLiteral("WAAA"));
    // Opening computes once, on page 0.
    EXPECT_EQ(f.report->log, QStringList{"compute page 0 gender 0"});
    // The page menu is built after the choices; the options are applied and the page computed after it.
    ASSERT_FALSE(f.view.events.isEmpty());
    EXPECT_EQ(f.view.events.first(), QStringLiteral("pages"));
    EXPECT_EQ(f.view.events.count(QStringLiteral("recomputed")), 1);
}

TEST(ControllerSelections, OpeningFailures)
{
    // Declined: closed without a message. Failing first computation: the message, closed.
    ControllerFixture declined({0});
    // With no scripted answers the media request is declined, so the controller closes before any
    // computation.
    CReportController &a = declined.Make();
    EXPECT_FALSE(a.Open());
    EXPECT_FALSE(a.IsAlive());
    EXPECT_TRUE(declined.host.messages.isEmpty());
    EXPECT_TRUE(declined.report->log.isEmpty());
    EXPECT_EQ(declined.view.events, QStringList{"closed"});

    // NoTargetChoice skips the target request, so the one media answer is enough to reach the
    // failing first computation.
    ControllerFixture failing({0}, CReportOptions::NoTargetChoice);
    failing.report->failCompute = true;
    failing.host.selections = {{true, Pick(failing.report->MediaCandidates(), {"WBBB"})}};
    CReportController &b = failing.Make();
    EXPECT_FALSE(b.Open());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_EQ(failing.host.messages, QStringList{"Could not compute"});
    // Only the media were asked.
    EXPECT_EQ(failing.host.selectionRequests.size(), 1);
}

TEST(ControllerSelections, AcceptedChoicesReturnToPageZero)
{
    struct Case
    {
        const char *name;
        int command;
        bool baseChanged;   // for the Base command
        int answers;        // selection answers given, all accepted
        int expectedAsked;  // selection requests made
        bool expectPageZero;
    };
    // Each row gives the command, whether the base editor reports a change, how many accepted
    // answers the host holds, and what must follow. A return to page 0 also rebuilds the page
    // menu, and a changed base is reported to the view. An unchanged base asks nothing, because
    // the media and target requests follow only a changed base.
    const Case cases[] = {
        {"media and targets", CReportController::CmdMedia, false, 2, 2, true},
        // The report keeps the new media, so they are shown.
        {"media accepted, targets declined", CReportController::CmdMedia, false, 1, 2, true},
        {"media declined", CReportController::CmdMedia, false, 0, 1, false},
        {"targets", CReportController::CmdTargets, false, 1, 1, true},
        {"targets declined", CReportController::CmdTargets, false, 0, 1, false},
        {"base changed, then media and targets", CReportController::CmdBase, true, 2, 2, true},
        {"base changed, media accepted, targets declined", CReportController::CmdBase, true, 1, 2, true},
        {"base unchanged", CReportController::CmdBase, false, 2, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControllerFixture f({0, 0, 0});
        CReportController &ctl = f.Make();
        f.report->Pages().SetCurrentPage(2);
        // The lambda captures the row by reference and returns its baseChanged as the edit's
        // result.
        f.host.baseEdits = {[&c](const CSurveyBase &, CRespondentSet &, CBaseLabelDisplay &, bool) {
            return c.baseChanged;
        }};
        for (int i = 0; i < c.answers; ++i)
            f.host.selections.append({true, Pick(f.report->MediaCandidates(), {"WAAA"})});

        EXPECT_TRUE(ctl.ExecuteCommand(c.command));
        EXPECT_EQ(f.host.selectionRequests.size(), c.expectedAsked);
        EXPECT_EQ(ctl.CurrentPage(), c.expectPageZero ? 0 : 2);
        EXPECT_EQ(f.view.events.contains(QStringLiteral("pages")), c.expectPageZero);
        EXPECT_EQ(f.view.events.contains(QStringLiteral("bases")), c.baseChanged);
        // When nothing returns to page 0 and the base is unchanged, nothing is computed; a changed
        // base without a page return is covered by the next test.
        if (c.expectPageZero) {
            EXPECT_EQ(f.report->log, QStringList{"compute page 0 gender 0"});
        } else if (!c.baseChanged) {
            EXPECT_TRUE(f.report->log.isEmpty());
        }
    }
}

TEST(ControllerSelections, ADeclinedChoiceAfterANewBaseShowsTheNewBase)
{
    // The base changes but the host holds no selection answers, so the media request is declined;
    // the report stays on page 1 yet recomputes it for the new base.
    ControllerFixture f({0, 0});
    CReportController &ctl = f.Make();
    f.report->Pages().SetCurrentPage(1);
    f.host.baseEdits = {[](const CSurveyBase &, CRespondentSet &, CBaseLabelDisplay &, bool) { return true; }};
    EXPECT_TRUE(ctl.ExecuteCommand(CReportController::CmdBase));
    EXPECT_EQ(ctl.CurrentPage(), 1);
    EXPECT_EQ(f.report->log, QStringList{"compute page 1 gender 0"});
}

// ---- Genders ----

TEST(ControllerGenders, EachGenderRecomputesAndChecksItsEntry)
{
    struct Case
    {
        int command;
        int gender;
        int entry;
    };
    // Male sets gender 1 and checks entry 0, Female sets gender 2 and entry 1, and Total sets
    // gender 0 and entry 2.
    for (const Case &c : {Case{CReportController::CmdMale, 1, 0}, Case{CReportController::CmdFemale, 2, 1},
                          Case{CReportController::CmdTotal, 0, 2}}) {
        SCOPED_TRACE(c.command);
        ControllerFixture f({0});
        CReportController &ctl = f.Make();
        EXPECT_TRUE(ctl.ExecuteCommand(c.command));
        EXPECT_EQ(f.report->Gender().GetGender(), c.gender);
        EXPECT_EQ(ctl.CheckedGenderEntry(), c.entry);
        // The report computes for its new base, then the window computes and shows the page.
        const QString computed = QStringLiteral("compute page 0 gender %1").arg(c.gender);
        EXPECT_EQ(f.report->log, (QStringList{computed, computed}));
        EXPECT_TRUE(f.view.events.contains(QStringLiteral("recomputed")));
    }
}

// ---- Options ----

TEST(ControllerOptions, OptionsButtonAndMenu)
{
    struct Case
    {
        const char *name;
        QStringList labels;
        QString text0, text1;
        QString button;
        QList<int> commands;
    };
    // With three labels the first becomes the button text and the other two become menu commands
    // 33009 and 33010. Option text 1 replaces both with one entry, command 32853, and is also the
    // button text. No labels and no texts give the default &Options button and no menu, while
    // option text 0 alone leaves the button text empty.
    const Case cases[] = {
        {"three labels", {"Ratings", "Persons", "Shares"}, "", "", "Ratings", {33009, 33010}},
        {"option text 1 replaces the menu", {"Ratings", "Persons"}, "", "&Exposure Options", "&Exposure Options", {32853}},
        {"nothing: the options dialog", {}, "", "", "&Options", {}},
        {"option text 0 alone: no menu, no default text", {}, "Exposure", "", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControllerFixture f({0});
        f.report->optionLabels = c.labels;
        f.report->Options().SetText(0, c.text0);
        f.report->Options().SetText(1, c.text1);
        CReportController &ctl = f.Make();
        EXPECT_EQ(ctl.OptionsButtonText(), c.button);
        QList<int> commands;
        for (const CReportController::MenuEntry &e : ctl.OptionsMenu())
            commands.append(e.command);
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(ctl.HasOptionsMenu(), !c.commands.isEmpty());
    }
}

TEST(ControllerOptions, OptionCommandsSetTheOptionThenRecompute)
{
    struct Case
    {
        int command;
        int option;
    };
    // Label commands map from 33009 upward, so 33059 sets option 50; 32853 sets option 0 and 1022
    // sets option 1. Each sets its option before one computation.
    for (const Case &c : {Case{33009, 0}, Case{33010, 1}, Case{33059, 50}, Case{32853, 0}, Case{1022, 1}}) {
        SCOPED_TRACE(c.command);
        ControllerFixture f({0});
        CReportController &ctl = f.Make();
        EXPECT_TRUE(ctl.ExecuteCommand(c.command));
        EXPECT_EQ(f.report->log, (QStringList{QStringLiteral("option %1").arg(c.option), "compute page 0 gender 0"}));
    }
    ControllerFixture f({0});
    // 33060, one past 33059, is not handled.
    EXPECT_FALSE(f.Make().ExecuteCommand(33060));
}

TEST(ControllerOptions, DialogItemsAreTheOfferedOnesWithStoredTicks)
{
    using Item = CReportController::OptionItem;
    // A graph-only report offers two items: the sample-size tick and Set Logo.
    ControllerFixture plain({0}, CReportOptions::GraphOnly);
    // The fixture's home holds the settings.
    CAppSettings settings;
    settings.WriteBool(QString(KConst::ShowSampleSize), true);
    settings.WriteBool(QString(KConst::ShowRespCol), true);
    CReportController &a = plain.Make();
    ASSERT_EQ(a.OptionItems().size(), 2);
    EXPECT_EQ(a.OptionItems()[0].text, QStringLiteral("&Show Sample Size on Screen"));
    // The tick comes from the setting written before Make.
    EXPECT_TRUE(a.OptionItems()[0].tick);
    EXPECT_EQ(a.OptionItems()[1].kind, Item::SetLogo);

    ControllerFixture full({0});
    CAppSettings fullSettings;
    fullSettings.WriteBool(QString(KConst::ShowRespCol), true);
    // Option texts 6, 7, 9 and 10 each add an item after Set Logo, in that order.
    for (int i : {6, 7, 9, 10})
        full.report->Options().SetText(i, QStringLiteral("Label %1").arg(i));
    CReportController &b = full.Make();
    QStringList texts;
    for (const Item &item : b.OptionItems())
        texts.append(item.text);
    EXPECT_EQ(texts, (QStringList{"&Show Sample Size on Screen", "Show Gridlines on Report", "Set Logo", "Label 6",
                                  "Label 7", "Label 9", "Label 10"}));
    // RespondentColumn is ticked from the stored setting, and NonRadioMedia, never written, stays
    // unticked.
    EXPECT_TRUE(b.IsOptionTicked(Item::RespondentColumn));
    EXPECT_FALSE(b.IsOptionTicked(Item::NonRadioMedia));
}

TEST(ControllerOptions, ApplyingTheDialogRunsEachItemThenRecomputes)
{
    ControllerFixture f({0});
    for (int i : {6, 7, 9, 10})
        f.report->Options().SetText(i, QStringLiteral("Label %1").arg(i));
    f.report->Options().SetValue(0, 1);
    CReportController &ctl = f.Make();

    // sample size, grid lines, logo, hide column, filter rows, respondent column, non-radio
    ctl.ApplyOptions({false, true, true, true, true, true, true});
    EXPECT_EQ(f.view.events.mid(0, 2), (QStringList{"grid lines 1", "logo"}));
    // Ticking hide column turns option value 0 from 1 to 0, and the respondent column tick sets
    // option value 1.
    EXPECT_EQ(f.report->Options().GetValue(0), 0);
    EXPECT_TRUE(f.report->IsFilteringRows());
    EXPECT_EQ(f.report->Options().GetValue(1), 1);
    // The non-radio tick reaches both the report and the settings, and one computation follows.
    EXPECT_EQ(f.report->log, (QStringList{"non-radio 1", "compute page 0 gender 0"}));
    EXPECT_TRUE(CAppSettings().GetShowNonRadioInMixIn());
    // The logo choice is a one-off: the next OK does not ask again.
    EXPECT_FALSE(ctl.IsOptionTicked(CReportController::OptionItem::SetLogo));

    f.Forget();
    // All ticks off reverses each one: value 0 goes back to 1, filtering stops, value 1 becomes 0,
    // and there is no logo request.
    ctl.ApplyOptions({false, false, false, false, false, false, false});
    EXPECT_EQ(f.view.events.mid(0, 1), QStringList{"grid lines 0"});
    EXPECT_FALSE(f.view.events.contains(QStringLiteral("logo")));
    EXPECT_EQ(f.report->Options().GetValue(0), 1);
    EXPECT_FALSE(f.report->IsFilteringRows());
    EXPECT_EQ(f.report->Options().GetValue(1), 0);
    EXPECT_FALSE(CAppSettings().GetShowNonRadioInMixIn());

    // Unchanged ticks still recompute.
    f.Forget();
    // With no arguments the ticks stay as last applied, all off, and the report is still
    // recomputed.
    ctl.ApplyOptions();
    EXPECT_EQ(f.report->log, (QStringList{"non-radio 0", "compute page 0 gender 0"}));
}

TEST(ControllerOptions, NoteTextFollowsTheSampleSizeTickAndPdMedia)
{
    struct Case
    {
        bool sampleSize;
        QString footnote;
        bool pd;
        QString expected;
    };
    const QString pd = QString(KConst::PdNote);
    // The footnote shows only with the sample-size tick, and with pdMedia set the PdNote text
    // follows on a line of its own. With the tick but an empty footnote the newline still leads;
    // without the tick the note stands alone.
    const Case cases[] = {
        {false, "BASED ON 4", false, ""},
        {true, "BASED ON 4", false, "BASED ON 4"},
        {true, "", true, "\n" + pd},
        {false, "BASED ON 4", true, pd},
        {true, "BASED ON 4", true, "BASED ON 4\n" + pd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        ControllerFixture f({0});
        f.report->footnote = c.footnote;
        f.report->pdMedia = c.pd;
        CReportController &ctl = f.Make();
        // Only the first tick, sample size, is given.
        ctl.ApplyOptions({c.sampleSize});
        EXPECT_EQ(ctl.NoteText(), c.expected);
    }
}

// ---- Find ----

TEST(ControllerFind, SuccessiveHitsThenEndOfReport)
{
    ControllerFixture f({0});
    // Blanks and case in the search text are ignored: " Waaa " matches rows 0 and 2 but not KXYZ.
    f.report->rows = QStringList{"WAAA-FM", "KXYZ", " waaa am "};
    CReportController &ctl = f.Make();
    ctl.Recompute();

    ctl.StartFind();
    ctl.FindState().SetText(QStringLiteral(" Waaa "));
    EXPECT_EQ(ctl.FindNext(), 0);
    EXPECT_EQ(ctl.FindNext(), 2);
    EXPECT_TRUE(f.host.messages.isEmpty());
    // Past the last hit FindNext gives -1, shows End of Report and resets the text and position,
    // so the next search starts afresh.
    EXPECT_EQ(ctl.FindNext(), -1);
    EXPECT_EQ(f.host.messages, QStringList{"End of Report"});
    EXPECT_EQ(ctl.FindState().GetText(), QString());
    EXPECT_EQ(ctl.FindState().GetPosition(), 0);
    QStringList selected = f.view.events.filter(QStringLiteral("select"));
    EXPECT_EQ(selected, (QStringList{"select 0", "select 2"}));

    // Without text: the message and nothing else.
    f.Forget();
    // The text was cleared above, so Find Next only shows the message and asks nothing of the
    // view.
    EXPECT_TRUE(ctl.ExecuteCommand(CReportController::CmdFindNext));
    EXPECT_EQ(f.host.messages, QStringList{"You Must Enter Search Text First"});
    EXPECT_TRUE(f.view.events.isEmpty());
}

TEST(ControllerFind, SearchesTheLabelColumnInTheGridsOrder)
{
    ControllerFixture f({0});
    f.report->rows = QStringList{"A", "B", "C"};
    f.report->rowValues = QStringList{"KXYZ", "WAAA", "WBBB"};
    // A right-aligned first column: the search reads column 1.
    f.report->m_columns[0].SetAlignment(2);
    // The grid shows the table's rows in the order 2, 0, 1.
    f.host.gridRows = {2, 0, 1};
    CReportController &ctl = f.Make();
    ctl.Recompute();

    ctl.FindState().SetText(QStringLiteral("W"));
    // FindNext returns grid positions: position 0 is table row 2, position 1 holds KXYZ and is
    // passed over, and position 2 is table row 1.
    EXPECT_EQ(ctl.FindNext(), 0); // table row 2, WBBB
    EXPECT_EQ(ctl.FindNext(), 2); // table row 1, WAAA
    EXPECT_EQ(ctl.FindNext(), -1);
}

// ---- Saving and closing ----

TEST(ControllerClosing, SaveQuestionInEachState)
{
    struct Case
    {
        bool modified;
        bool canSave;
        bool answer;
        bool asked;
        bool saved;
    };
    // The question is asked only for a modified report that can be saved, and the report saves
    // only on yes; the controller closes in every case.
    const Case cases[] = {
        {false, true, true, false, false},
        {true, false, true, false, false},
        {true, true, false, true, false},
        {true, true, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.modified << c.canSave << c.answer);
        ControllerFixture f({0}, c.canSave ? CReportOptions::CanSave : 0);
        f.report->modified = c.modified;
        f.host.yesNo = {c.answer};
        CReportController &ctl = f.Make();
        EXPECT_TRUE(ctl.ExecuteCommand(CReportController::CmdExit));
        EXPECT_EQ(f.host.questions, c.asked ? QStringList{"Save Report?"} : QStringList{});
        EXPECT_EQ(f.report->log.contains(QStringLiteral("save")), c.saved);
        EXPECT_FALSE(ctl.IsAlive());
        EXPECT_EQ(f.view.events, QStringList{"closed"});
    }
}

TEST(ControllerClosing, SaveButtonAndFailedSave)
{
    ControllerFixture f({0}, CReportOptions::CanSave);
    CReportController &ctl = f.Make();
    // The Save button saves even an unmodified report.
    EXPECT_TRUE(ctl.ExecuteCommand(CReportController::CmdSave));
    EXPECT_EQ(f.report->log, QStringList{"save"});

    // A save that fails at closing keeps the report open, so its changes are not lost.
    f.Forget();
    f.report->modified = true;
    f.report->failSave = true;
    f.host.yesNo = {true};
    ctl.Close();
    EXPECT_TRUE(ctl.IsAlive());
    EXPECT_EQ(f.host.messages, QStringList{"Could not save"});
    f.report->failSave = false;
    // With the save working, the same close now succeeds.
    f.host.yesNo = {true};
    ctl.Close();
    EXPECT_FALSE(ctl.IsAlive());
}

} // namespace
