/*
 * CReportController runs one report window: it owns the report, hands it the host, and turns
 * commands, menus and dialogs into changes of page, gender, option or selection. Each change ends
 * in Recompute, which runs the report's computation and then refreshes caption, heading, summary
 * and view through UpdateAfterCompute. m_graphView and m_graphViewHeld decide between graph and
 * grid views across pages, and m_optionItems holds the Options dialog's ticks, which
 * ApplyOptionsAndRecompute acts on. Open must run first and ends in the first computation; Close
 * runs its work once, guarded by m_alive.
 */
#include "report/ReportController.h"

#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/TextHelpers.h"
#include "report/BusyScope.h"
#include "report/ReportBase.h"

namespace {

// The page menu's commands, page 0 first.
constexpr int kPageCommands[CReportController::MaxMenuPages] = {
    32785, 32786, 32787, 32788, 32789, 32790, 32791, 32792, 32793, 32794, 32795,
    32796, 32797, 32798, 32799, 32800, 32801, 32802, 32803, 32804, 32830, 32831};

// The view of a controller that has none.
IReportControllerView &NoView()
{
    // A default-constructed view, shared by every controller whose m_view is null, so callers of
    // View() never test for null.
    static IReportControllerView view;
    return view;
}

} // namespace

int CReportController::PageCommand(int page)
{
    // Pages outside the table get command 0, e.g. page -1; page 1 gives 32786.
    return (page >= 0 && page < MaxMenuPages) ? kPageCommands[page] : 0;
}

int CReportController::PageOfCommand(int command)
{
    // Linear search of the same table: 32830 gives page 20, and any number not in it gives -1,
    // which ExecuteCommand reads as not a page command.
    for (int i = 0; i < MaxMenuPages; ++i) {
        if (kPageCommands[i] == command)
            return i;
    }
    return -1;
}

CReportController::CReportController(std::unique_ptr<CReportBase> report, IReportHost &host)
    : m_report(std::move(report)), m_host(host)
{
    // Every later method dereferences m_report without a check, so a null report is refused here.
    if (!m_report)
        throw CKelvoError(QStringLiteral("No report to show"));
    m_report->SetHost(&m_host);
    // The initial view follows the report's GraphOnly flag; FollowPageGraphs and ApplyPageView
    // change it later.
    m_graphView = m_report->Options().HasFlag(CReportOptions::GraphOnly);
    // Option items are built before the menu; both read the report's options, so the host must
    // already be set.
    BuildOptionItems();
    BuildOptionsMenu();
}

CReportController::~CReportController()
{
    // The report outlives no host: it must not call back into a window being destroyed.
    if (m_report)
        m_report->SetHost(nullptr);
}

IReportControllerView &CReportController::View()
{
    return m_view ? *m_view : NoView();
}

// ---- Opening ----

bool CReportController::Open()
{
    try {
        // An overview report starts at graph kind 0 before any selection is made.
        if (m_report->Options().HasFlag(CReportOptions::OverviewPage))
            View().SetGraphKind(0);
        if (!ChooseSelections()) {
            // Declined media or targets close the window rather than showing an empty report.
            Close();
            return false;
        }
        View().OnPagesChanged();
    } catch (const CKelvoError &e) {
        // An error while choosing is shown and the window closed.
        m_host.ShowMessage(e.text());
        Close();
        return false;
    }
    // The first computation runs through the options, as every later change of them does.
    if (!ApplyOptionsAndRecompute()) {
        // ApplyOptionsAndRecompute shows its own errors, so only the close is left here.
        Close();
        return false;
    }
    return true;
}

bool CReportController::ExecuteCommand(int command)
{
    switch (command) {
    case CmdNext: NextPage(); return true;
    case CmdPrevious: PreviousPage(); return true;
    case CmdMale: SetGender(1); return true;
    case CmdFemale: SetGender(2); return true;
    case CmdTotal: SetGender(0); return true;
    case CmdExit: Close(); return true;
    case CmdSingleOption: SelectOption(0); return true;
    case CmdExposure: SelectOption(1); return true;
    case CmdMedia: OnMedia(); return true;
    case CmdTargets: OnTargets(); return true;
    case CmdBase: OnBase(); return true;
    case CmdRecompute: Recompute(); return true;
    case CmdFindNext: FindNext(); return true;
    case CmdSave: m_report->OnSave(); return true;
    default: break;
    }
    // Option commands map to indexes from CmdFirstOption: CmdFirstOption + 2 selects option 2.
    if (command >= CmdFirstOption && command <= CmdLastOption) {
        SelectOption(command - CmdFirstOption);
        return true;
    }
    // Tried last, so the fixed commands above win over the page table.
    const int page = PageOfCommand(command);
    if (page >= 0) {
        ChangePage(page);
        return true;
    }
    return false;
}

// ---- Computation ----

bool CReportController::Recompute()
{
    CReportOptions &options = m_report->Options();
    const int page = CurrentPage();
    // The report is told whether it is computing page 0 before it computes.
    options.SetFirstPage(page == 0);
    if (page == 0 && IsOverviewPage())
        View().SetGraphKind(0);

    QString error;
    // Errors are collected rather than returned at once, so UpdateAfterCompute always runs; the
    // computation's error is kept over a later one.
    CBusyScope busy(m_host);
    try {
        m_report->Recompute();
    } catch (const CKelvoError &e) {
        error = e.text();
    }
    // The window shows what the table now holds even after a failed computation, so that
    // the grid never reads rows the table no longer has.
    try {
        UpdateAfterCompute();
    } catch (const CKelvoError &e) {
        if (error.isEmpty())
            error = e.text();
    }
    // The busy state ends before the message is shown.
    busy.End();
    if (!error.isEmpty()) {
        m_host.ShowMessage(error);
        return false;
    }
    return true;
}

void CReportController::UpdateAfterCompute()
{
    // Runs before the view is refreshed, so a page that lost graphs is already on its grid.
    FollowPageGraphs();
    const CReportOptions &options = m_report->Options();
    // The title and the report's caption text; without that text no blank is left at the end.
    m_caption = (m_report->GetTitle() + QLatin1Char(' ') + options.GetText(5)).trimmed();
    m_heading = CReportHeading(*m_report);
    // Cleared so OnComputed fills it anew instead of adding to the last page's lines.
    m_summary.clear();
    m_report->OnComputed(m_summary);
    View().OnRecomputed();
    // The flags are read after the computation, as the page's computation may change them.
    if (options.HasFlag(CReportOptions::GraphsAllowed))
        View().ComputeAllPages();
    if (!options.HasFlag(CReportOptions::GraphOnly))
        View().RestoreGrid();
    if (options.HasFlag(CReportOptions::OverviewPage))
        View().UpdateStackedItem();
    ApplyPageView();
}

// A report may allow graphs on some of its pages only: its computation of the page says
// whether this one can be graphed. A page that cannot shows its grid, never the graphs left
// from the page before; the graph view comes back on the next page that can be graphed.
void CReportController::FollowPageGraphs()
{
    const bool graphs = m_report->Options().HasFlag(CReportOptions::GraphsAllowed);
    // Example: graphs on page 2, none on page 3 turns the grid on and holds the graph view; page 4
    // with graphs turns m_graphView back on.
    if (m_graphView && !graphs) {
        m_graphView = false;
        m_graphViewHeld = true;
        View().ShowGridView();
    } else if (m_graphViewHeld && graphs) {
        m_graphView = true;
        m_graphViewHeld = false;
    }
}

bool CReportController::IsGridPage() const
{
    // Page id 5 is the grid kind, as ApplyPageView also uses it.
    return m_report->Pages().GetPage().id == 5;
}

// The current page's graph kind chooses the view: 1 horizontal bars, 2 pie with legend,
// 3 labelled pie, 4 stacked, 5 the grid; any other kind keeps the view. Graph kinds apply
// only to reports that allow graphs.
void CReportController::ApplyPageView()
{
    const int kind = m_report->Pages().GetPage().id;
    // Tested before GraphsAllowed, so a grid page shows its grid even in a report without graphs.
    if (IsGridPage()) {
        m_graphView = false;
        View().ShowGridView();
        return;
    }
    if (!m_report->Options().HasFlag(CReportOptions::GraphsAllowed))
        return;
    int command = 0;
    switch (kind) {
    case 1: command = CmdHorizontalBar; break;
    case 2: command = CmdPieWithLegend; break;
    case 3: command = CmdLabelledPie; break;
    case 4: command = CmdStacked; break;
    // Other kinds, 0 among them, leave both the view and m_graphView as they are.
    default: return;
    }
    m_graphView = true;
    View().RunGraphCommand(command);
}

QString CReportController::NoteText() const
{
    QStringList lines;
    // The footnote is added only while the sample-size item is ticked, and the PD note only for PD
    // media; with neither the text is empty.
    if (IsOptionTicked(OptionItem::SampleSize)) {
        QString footnote;
        m_report->GetExtraFootnote(footnote);
        lines.append(footnote);
    }
    if (m_report->HasPdMedia())
        lines.append(QString(KConst::PdNote));
    return lines.join(QLatin1Char('\n'));
}

// ---- Pages ----

int CReportController::CurrentPage() const
{
    return m_report->Pages().GetCurrentPage();
}

int CReportController::PageCount() const
{
    return m_report->Pages().GetPageCount();
}

void CReportController::NextPage()
{
    const int count = PageCount();
    // Wraps around: from page 3 of 4 to page 0; with no pages it asks for page 0.
    GoToPage(count > 0 ? (CurrentPage() + 1) % count : 0);
}

void CReportController::PreviousPage()
{
    const int current = CurrentPage();
    // From page 0 it wraps to the last page; with no pages it still gives 0.
    GoToPage(current > 0 ? current - 1 : std::max(PageCount() - 1, 0));
}

void CReportController::ChangePage(int page)
{
    // Only menu choices give the report its BeforePageChange call; NextPage and PreviousPage skip
    // it.
    m_report->BeforePageChange();
    GoToPage(page);
}

void CReportController::GoToPage(int page)
{
    // Whether the page can be graphed is known once it is computed (FollowPageGraphs).
    m_report->Pages().SetCurrentPage(page);
    Recompute();
}

void CReportController::RefreshPages(int page)
{
    // The view is told of the new page list before the page is computed.
    View().OnPagesChanged();
    GoToPage(page);
}

QList<CReportController::MenuEntry> CReportController::PageMenu() const
{
    QList<MenuEntry> entries;
    const CPageList &pages = m_report->Pages();
    // The menu holds at most MaxMenuPages entries, as only they have commands.
    const int count = std::min(pages.GetPageCount(), static_cast<int>(MaxMenuPages));
    for (int i = 0; i < count; ++i) {
        const CTextIdItem record = pages.GetPage(i);
        entries.append(MenuEntry{record.text, PageCommand(i), record.flag != 0});
    }
    return entries;
}

int CReportController::CheckedPageCommand() const
{
    // A one-page report has no ticked page entry.
    return PageCount() > 1 ? PageCommand(CurrentPage()) : 0;
}

bool CReportController::IsOverviewPage() const
{
    return CurrentPage() == 0 && m_report->Options().HasFlag(CReportOptions::OverviewPage);
}

// ---- Genders ----

void CReportController::SetGender(int gender)
{
    try {
        // A refused gender is shown and nothing is recomputed.
        m_report->SetGender(gender);
    } catch (const CKelvoError &e) {
        m_host.ShowMessage(e.text());
        return;
    }
    Recompute();
}

int CReportController::CheckedGenderEntry() const
{
    return m_report->Gender().GetMenuIndex();
}

// ---- Options ----

void CReportController::SelectOption(int option)
{
    m_report->SetOption(option);
    Recompute();
}

QString CReportController::OptionsCaption()
{
    return QStringLiteral("Options");
}

QString CReportController::OptionsNote()
{
    return QStringLiteral(
        "These settings are for the current report only and are not saved.  However, some\n"
        "of the settings can be activated (and saved) for all reports.  To access\n"
        "those settings, please select 'Options' then 'Display Preferences' from the main\n"
        "menu.");
}

void CReportController::BuildOptionItems()
{
    // Initial ticks come from the saved settings; an item with empty text, or GridLines in a
    // graph-only report, is not offered. ApplyOptions(ticks) matches ticks to items by position in
    // this list, so a missing item shifts the later ones.
    const CAppSettings settings;
    const CReportOptions &options = m_report->Options();
    auto add = [this](OptionItem::Kind kind, const QString &text, bool tick, bool offered) {
        if (offered && !text.isEmpty())
            m_optionItems.append(OptionItem{kind, text, tick});
    };
    add(OptionItem::SampleSize, QStringLiteral("&Show Sample Size on Screen"), settings.GetShowSampleSize(), true);
    add(OptionItem::GridLines, QStringLiteral("Show Gridlines on Report"), settings.GetShowGridKey(),
        !options.HasFlag(CReportOptions::GraphOnly));
    add(OptionItem::SetLogo, KConst::SetLogoOption, false, true);
    add(OptionItem::HideColumn, options.GetText(6), false, true);
    add(OptionItem::FilterRows, options.GetText(7), false, true);
    add(OptionItem::ReportAction, options.GetText(8), false, true);
    add(OptionItem::RespondentColumn, options.GetText(9), settings.GetShowRespondentColumn(), true);
    add(OptionItem::NonRadioMedia, options.GetText(10), settings.GetShowNonRadioInMixIn(), true);
}

void CReportController::BuildOptionsMenu()
{
    const CReportOptions &options = m_report->Options();
    QStringList labels;
    m_report->GetOptionLabels(labels);
    if (!labels.isEmpty()) {
        // The first label names the button; the rest become entries. Labels "Opt", "A", "B" give
        // button "Opt", A as CmdFirstOption and B as CmdFirstOption + 1.
        m_optionsButtonText = labels.first();
        for (int i = 1; i < labels.size(); ++i)
            m_optionsMenu.append(MenuEntry{labels[i], CmdFirstOption - 1 + i, false});
    }
    // Text 1 replaces both the button text and every entry with a single option command.
    if (!options.GetText(1).isEmpty()) {
        m_optionsButtonText = options.GetText(1);
        m_optionsMenu = {MenuEntry{options.GetText(1), CmdSingleOption, false}};
    }
    // The default name is used only when no labels and neither text 0 nor text 1 are given.
    if (labels.isEmpty() && options.GetText(1).isEmpty() && options.GetText(0).isEmpty())
        m_optionsButtonText = QStringLiteral("&Options");
}

bool CReportController::HasOptionItem(OptionItem::Kind kind) const
{
    for (const OptionItem &item : m_optionItems) {
        if (item.kind == kind)
            return true;
    }
    return false;
}

bool CReportController::IsOptionTicked(OptionItem::Kind kind) const
{
    for (const OptionItem &item : m_optionItems) {
        if (item.kind == kind)
            return item.tick;
    }
    return false;
}

void CReportController::ApplyOptions(const QList<bool> &ticks)
{
    // Extra ticks, or too few, leave the surplus items unchanged.
    for (int i = 0; i < ticks.size() && i < m_optionItems.size(); ++i)
        m_optionItems[i].tick = ticks[i];
    ApplyOptions();
}

void CReportController::ApplyOptions()
{
    ApplyOptionsAndRecompute();
}

bool CReportController::ApplyOptionsAndRecompute()
{
    try {
        // Items are applied in list order; an error stops the rest and skips the recomputation.
        for (OptionItem &item : m_optionItems) {
            switch (item.kind) {
            case OptionItem::SampleSize:
                break;
            case OptionItem::GridLines:
                View().SetGridLines(item.tick);
                break;
            case OptionItem::SetLogo:
                if (item.tick) {
                    // A one-off choice: left ticked, every later OK would ask again.
                    item.tick = false;
                    View().ChooseLogo();
                }
                break;
            case OptionItem::HideColumn:
                m_report->SetHideColumn(item.tick);
                break;
            case OptionItem::FilterRows:
                if (item.tick)
                    m_report->FilterRows();
                else
                    m_report->ShowAllRows();
                break;
            case OptionItem::ReportAction:
                // An action of the report's own, run once per tick: the tick is not kept.
                if (item.tick) {
                    item.tick = false;
                    m_report->SetOption(0);
                }
                break;
            case OptionItem::RespondentColumn:
                m_report->SetShowRespondentColumn(item.tick);
                break;
            case OptionItem::NonRadioMedia: {
                // The choice is saved for every report; a failed write is reported but the report
                // still changes.
                CAppSettings settings;
                if (!settings.WriteBool(QString(KConst::ShowNonRadioInMixIn), item.tick))
                    m_host.ShowMessage(settings.WriteFailedText());
                m_report->SetIncludeNonRadioMedia(item.tick);
                break;
            }
            }
        }
    } catch (const CKelvoError &e) {
        m_host.ShowMessage(e.text());
        return false;
    }
    return Recompute();
}

// ---- Selections ----

bool CReportController::ChooseSelections()
{
    if (!m_report->ChooseMedia())
        return false;
    // Target choice follows media choice unless the report needs no targets.
    if (!m_report->Options().HasFlag(CReportOptions::NoTargetChoice) && !m_report->ChooseTargets())
        return false;
    return true;
}

bool CReportController::OnMedia()
{
    bool shown = false;
    return MediaChoice(shown);
}

bool CReportController::MediaChoice(bool &shown)
{
    bool mediaChosen = false;
    // mediaChosen tells a decline of the targets apart from a decline of the media.
    const bool accepted = RunGuarded([this, &mediaChosen] {
        if (!m_report->ChooseMedia())
            return false;
        mediaChosen = true;
        return m_report->Options().HasFlag(CReportOptions::NoTargetChoice) || m_report->ChooseTargets();
    });
    // New media with the target choice declined: the report already holds the new media, so
    // what is shown must be computed from them too.
    shown = accepted || mediaChosen;
    if (shown)
        RefreshPages(0);
    return accepted;
}

bool CReportController::OnTargets()
{
    if (!RunGuarded([this] { return m_report->ChooseTargets(); }))
        return false;
    RefreshPages(0);
    return true;
}

bool CReportController::OnBase()
{
    // A declined or failed base edit changes nothing further.
    if (!RunGuarded([this] { return m_report->EditRespondentBases(); }))
        return false;
    // After the base, media are offered again; MediaChoice refreshes only when it showed
    // something.
    View().OnBasesChanged();
    bool shown = false;
    const bool accepted = MediaChoice(shown);
    // The report already counts on the new base: what is shown must too.
    if (!shown)
        Recompute();
    return accepted;
}

bool CReportController::RunGuarded(const std::function<bool()> &step)
{
    // Errors are shown and count as a declined step.
    try {
        return step();
    } catch (const CKelvoError &e) {
        m_host.ShowMessage(e.text());
        return false;
    }
}

// ---- Find ----

int CReportController::FindNext(IFindState &find)
{
    if (find.GetText().isEmpty()) {
        m_host.ShowMessage(QStringLiteral("You Must Enter Search Text First"));
        return -1;
    }
    // Matching ignores case and surrounding blanks by comparing upper-cased, trimmed texts.
    const QString search = UpperTrim(find.GetText());
    const CColumnArray &columns = m_report->Columns();
    // The first column is searched when it is left-aligned (alignment 0), else the second.
    const int column = (!columns.isEmpty() && columns[0].GetAlignment() != 0) ? 1 : 0;
    // The count is set anew on each call, but the position is kept, so a search resumes after the
    // last match.
    find.SetCount(m_report->GetPageRowCount());

    // Positions are the grid's rows in its order; without a grid, the table's rows.
    const QList<int> gridRows = m_host.GetGridRows(false);
    const CGridTable &cells = m_report->Cells();
    while (find.GetPosition() < find.GetCount()) {
        const int position = find.GetPosition();
        // Positions past the grid's rows map to row -1, and a position with no cell is passed
        // over.
        const int row = gridRows.isEmpty() ? position : gridRows.value(position, -1);
        // Advanced before testing, so the next call starts after the row found here.
        find.Advance();
        if (!cells.HasCell(row, column))
            continue;
        if (UpperTrim(cells.Cell(row, column).GetText()).contains(search)) {
            View().SelectGridRow(position);
            return position;
        }
    }
    m_host.ShowMessage(QStringLiteral("End of Report"));
    // Reset so the next search starts from the top.
    find.Reset();
    return -1;
}

// ---- Saving and closing ----

void CReportController::AskSaveReport()
{
    // Asks only for a modified report that allows saving; a declined question closes without
    // saving.
    if (m_report->IsModified() && m_report->Options().HasFlag(CReportOptions::CanSave)
        && m_host.AskYesNo(QStringLiteral("Save Report?")))
        m_report->OnSave();
}

void CReportController::Close()
{
    // Close may be reached more than once (Open's failures, the exit command); only the first call
    // does the work.
    if (!m_alive)
        return;
    try {
        AskSaveReport();
    } catch (const CKelvoError &e) {
        // A failed save keeps the report open, so that its changes are not lost.
        m_host.ShowMessage(e.text());
        // Returning before m_alive is cleared lets a later Close ask again.
        return;
    }
    m_find.Reset();
    m_heading = CReportHeading();
    // Cleared only after the save succeeded, and before the view is told, so no second Close runs
    // again.
    m_alive = false;
    View().OnClosed();
}
