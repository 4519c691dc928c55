#pragma once

#include "report/FindState.h"
#include "report/ReportControllerView.h"
#include "report/ReportHeading.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CReportBase;
class IReportHost;

// Everything the report window does that is not painting: it owns the report, recomputes it
// under the host's busy indication, moves between pages, switches genders and options, runs
// the media, target and base choices, searches the grid, builds the note text and asks to
// save at closing. The window is a view over it: it forwards its commands and redraws when
// the controller calls back (IReportControllerView).
class CReportController
{
public:
    // Command ids of the window's buttons and menus that the controller handles.
    enum Command : int {
        CmdNext = 6,
        CmdPrevious = 1001,
        CmdMale = 8,
        CmdFemale = 9,
        CmdTotal = 10,
        CmdExit = 13,
        CmdExposure = 1022,
        CmdFindNext = 1239,
        CmdSave = 1024,
        CmdMedia = 32874,
        CmdTargets = 32879,
        CmdBase = 32875,
        CmdRecompute = 32819,
        CmdSingleOption = 32853,
        CmdFirstOption = 33009,
        CmdLastOption = 33009 + 50,
        CmdGrid = 3,
        CmdHorizontalBar = 32773,
        CmdPieWithLegend = 32826,
        CmdLabelledPie = 32775,
        CmdStacked = 32776,
    };
    // The page menu holds at most this many pages.
    static constexpr int MaxMenuPages = 22;
    // The command of page menu entry k (0 to 21), 0 for any other.
    static int PageCommand(int page);
    // The page of a page menu command, -1 for any other command.
    static int PageOfCommand(int command);

    // One check item of the options dialog, as the controller offers it.
    struct OptionItem
    {
        enum Kind { SampleSize, GridLines, SetLogo, HideColumn, FilterRows, RespondentColumn, NonRadioMedia,
                    ReportAction };
        Kind kind;
        QString text;
        bool tick = false;
    };
    // One entry of the page menu or the options menu.
    struct MenuEntry
    {
        QString text;
        int command = 0;
        bool separatorBefore = false;
    };

    // Takes the report and becomes its host's user; the report's host is set to the host.
    CReportController(std::unique_ptr<CReportBase> report, IReportHost &host);
    ~CReportController();
    CReportController(const CReportController &) = delete;
    CReportController &operator=(const CReportController &) = delete;

    // The view called back; null for none.
    void SetView(IReportControllerView *view) { m_view = view; }

    CReportBase &Report() { return *m_report; }
    const CReportBase &Report() const { return *m_report; }
    IReportHost &Host() const { return m_host; }

    // Opens the report: the media and target choice, then the options and the first
    // computation. A declined choice closes the controller without a message; an error of
    // the first computation is shown and closes it. Returns whether the report is open.
    bool Open();
    // True from construction until the close handling ran.
    bool IsAlive() const { return m_alive; }

    // Runs a command of the window's command table that the controller handles (pages,
    // genders, options, selections, recompute, find next, save, exit); false for any other.
    bool ExecuteCommand(int command);

    // ---- Computation ----
    // Recomputes the current page and refreshes the view, under the host's busy indication.
    // An error of the computation is shown through the host; false then.
    bool Recompute();
    // The window caption: the report title, a space and option text 5.
    QString Caption() const { return m_caption; }
    // The report's heading texts as they were after the last computation.
    const CReportHeading &Heading() const { return m_heading; }
    // The summary lines the report gave after the last computation.
    const QStringList &SummaryLines() const { return m_summary; }
    // The note box text: the extra footnote when sample sizes are shown, then the PD notice
    // when the report has such media, one per line.
    QString NoteText() const;

    // ---- Pages ----
    int CurrentPage() const;
    int PageCount() const;
    void NextPage();
    void PreviousPage();
    // A page menu entry: the report's page-change hook, then GoToPage.
    void ChangePage(int page);
    // Shows the page. A page that cannot be graphed (its computation leaves the report's
    // graphs disallowed) shows its grid; the graph view comes back on the next page that can.
    void GoToPage(int page);
    // The page menu rebuilt, then GoToPage.
    void RefreshPages(int page);
    // The page menu: one entry per page (at most 22), a separator before pages that ask.
    QList<MenuEntry> PageMenu() const;
    // The command of the current page when the report has more than one page, else 0.
    int CheckedPageCommand() const;

    // ---- View state read by the graphs ----
    // Whether the graphs are shown in place of the grid.
    bool IsGraphView() const { return m_graphView; }
    // The user's choice of view (a graph command or the grid button); it ends a graph view
    // held over a page that cannot be graphed.
    void SetGraphView(bool on)
    {
        m_graphView = on;
        m_graphViewHeld = false;
    }
    // Page 0 of a report whose first page stands for the others.
    bool IsOverviewPage() const;
    // Whether the current page's graph kind is the grid: the page draws its figures as the
    // grid's bars, not as graphs.
    bool IsGridPage() const;

    // ---- Genders ----
    // 0 total, 1 male, 2 female; then Recompute.
    void SetGender(int gender);
    // The checked entry of the gender menu ("&Male" 0, "&Female" 1, "&Total" 2).
    int CheckedGenderEntry() const;

    // ---- Options ----
    // Report option N (0 to 50), then Recompute.
    void SelectOption(int option);
    // The options button text and its menu (empty when the button runs the options dialog).
    QString OptionsButtonText() const { return m_optionsButtonText; }
    const QList<MenuEntry> &OptionsMenu() const { return m_optionsMenu; }
    bool HasOptionsMenu() const { return !m_optionsMenu.isEmpty(); }
    // The options dialog's caption, note and items (only the offered ones, in order).
    static QString OptionsCaption();
    static QString OptionsNote();
    const QList<OptionItem> &OptionItems() const { return m_optionItems; }
    bool HasOptionItem(OptionItem::Kind kind) const;
    bool IsOptionTicked(OptionItem::Kind kind) const;
    // The dialog's result on OK: the ticks of OptionItems() in order (missing ones keep their
    // tick); applies them and recomputes.
    void ApplyOptions(const QList<bool> &ticks);
    // Applies the current ticks and recomputes.
    void ApplyOptions();

    // ---- Selections ----
    // The media and, unless the report takes no targets, the target choice; true when every
    // asked choice was accepted.
    bool ChooseSelections();
    // "&Media": the media and target choice; when accepted, page 0 with a rebuilt page menu.
    // New media whose target choice is declined are shown the same way (the report keeps
    // them), though false is returned.
    bool OnMedia();
    // "&Targets": the target choice; when accepted, page 0 with a rebuilt page menu.
    bool OnTargets();
    // "&Base": the respondent bases; when they changed, the window takes the new description
    // and the media and target choice follows; when accepted, page 0 with a rebuilt page
    // menu. A declined step leaves the report as it was.
    bool OnBase();

    // ---- Find ----
    // A new find box: the controller's own search state starts empty.
    void StartFind() { m_find.Reset(); }
    CFindState &FindState() { return m_find; }
    // The find box's Next: "You Must Enter Search Text First" for an empty text; otherwise
    // tests the grid rows from the state's position on and selects the first hit, or says
    // "End of Report" and resets the state. Returns the grid position of the hit, or -1.
    int FindNext(IFindState &find);
    int FindNext() { return FindNext(m_find); }

    // ---- Saving and closing ----
    // "Save Report?" when the report is modified and can be saved; Yes saves it.
    void AskSaveReport();
    // The save question, the find state dropped, not alive; the view hides.
    void Close();

private:
    IReportControllerView &View();
    void BuildOptionItems();
    void BuildOptionsMenu();
    void UpdateAfterCompute();
    void FollowPageGraphs();
    void ApplyPageView();
    bool ApplyOptionsAndRecompute();
    // The media and target choice of "&Media" and "&Base"; shown tells whether the pages were
    // refreshed (also when new media were kept with the target choice declined).
    bool MediaChoice(bool &shown);
    // Runs a step that may raise; an error is shown and counts as declined.
    bool RunGuarded(const std::function<bool()> &step);

    std::unique_ptr<CReportBase> m_report;
    IReportHost &m_host;
    IReportControllerView *m_view = nullptr;
    bool m_alive = true;
    bool m_graphView = false;
    // The graph view was left for a page that cannot be graphed, not by the user's choice.
    bool m_graphViewHeld = false;
    QString m_caption;
    CReportHeading m_heading;
    QStringList m_summary;
    QList<OptionItem> m_optionItems;
    QString m_optionsButtonText;
    QList<MenuEntry> m_optionsMenu;
    CFindState m_find;
};
