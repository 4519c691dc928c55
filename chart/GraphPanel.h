#pragma once

#include "chart/GraphTemplate.h"
#include "chart/ReportGraph.h"
#include "common/UserNotifier.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

class CReportBase;

// What the graphs of a report window need of the window: where chart windows live, the
// grid whose rows they chart, the view switch, page changes, the graph menu, file choices
// and messages. Tests implement it without windows.
class IGraphViewHost : public IUserNotifier
{
public:
    // The parent of the chart windows (null: charts without window).
    virtual QObject *GraphParent() { return nullptr; }
    // The rows of the grid; the graphs read the page from them.
    virtual IGraphGridRows *GraphGrid() = 0;

    virtual bool IsGraphView() const = 0;
    virtual void SetGraphView(bool on) = 0;
    // Shows the grid (graph view off) or hides it (graph view on).
    virtual void SetGridVisible(bool) {}
    virtual void SetGridLines(bool) {}
    // Refills the grid and shows it with its grid-line setting.
    virtual void ShowGrid() {}
    virtual void ShowGraphWindow(CReportGraph &graph, bool show) { (void)graph, (void)show; }
    // The window repaints (the empty cell of five graphs).
    virtual void Invalidate() {}
    virtual void BeginBusy() {}
    virtual void EndBusy() {}

    // The window shows another page (with caption, heading and menus).
    virtual void GoToPage(int page) = 0;
    // The page menu is rebuilt, then the page is shown.
    virtual void RefreshPages(int page) = 0;

    // The graph menu: radio check on a command (0 removes it), graph-only items enabled or
    // greyed, the stacked entry, and opening it under the graph button.
    virtual void CheckGraphMenu(int) {}
    virtual void EnableGraphOnlyItems(bool) {}
    virtual void EnableStackedItem(bool) {}
    virtual void OpenGraphMenu() {}

    // A file for a graph command (export, save or load the template); empty when cancelled.
    virtual QString ChooseGraphFile(int command, const QString &startFolder)
    {
        (void)command, (void)startFolder;
        return {};
    }
    // The customisation dialog of a graph command (titles, fonts, colours, rotation, bar
    // size, background); false when the window has none.
    virtual bool RunGraphDialog(int command) { return (void)command, false; }
};

// The graphs of a report window: one to six graphs of the current page (or of the first
// pages), the graph template they share, the graph menu's commands, and the clicks that
// lead from an overview page to the other pages.
class CGraphPanel : public QObject
{
    Q_OBJECT
public:
    CGraphPanel(CReportBase &report, IGraphViewHost &host);
    ~CGraphPanel() override;

    static constexpr int kMaxGraphs = 6;

    CGraphTemplate &Template() { return m_template; }
    // The template's defaults for the report (the first bar colour follows its top row).
    void ResetTemplate();

    // Where the graphs are laid out, in the parent's coordinates.
    void SetGraphArea(const QRect &area) { m_area = area; }
    QRect GraphArea() const { return m_area; }
    void SetPrintLayout(bool print) { m_printLayout = print; }
    // The middle of the lower row when five graphs are shown; empty otherwise.
    QRect SavedEmptyCell() const { return m_savedEmptyCell; }

    // The cells of the graphs shown, for the graph area as it is now (after a resize); the
    // empty cell of five graphs follows.
    QList<QRect> LayoutCells();

    int GraphCount() const { return static_cast<int>(m_graphs.size()); }
    CReportGraph *Graph(int i) const;
    CReportGraphList Graphs() const;

    // Page 0 of a report whose first page stands for the others.
    bool IsOverviewPage() const;
    // The Duplicate Reach pages drawn by the program's own graph windows.
    bool HasDrawnGraphs() const;

    // Saves the graphs shown as one bitmap file, each at its place in the graph area, on white;
    // false when the file could not be written.
    bool ExportShownGraphs(const QString &path);

    void UpdateGraphMenuItems();
    void UpdateStackedItem();
    // The kind of the template: pie, line or bars (with the three-dimensional flag), then
    // the stacked and horizontal arrangements.
    void ApplyGraphKind(CReportGraph &graph);
    // Shows a page without the window's caption and menus: for graphs of several pages.
    void SelectPageForGraph(int page);
    void RefillGrid();
    void DestroyGraphs();
    void CreateGraphs();
    // Makes the graphs anew and loads each with its page; after every computation and
    // every graph command.
    void ComputeAllPages();
    void ShowBarGraph(int command);
    void ShowPieGraph(int command);
    // Leaves the graph view: the graphs are hidden (not destroyed) and the grid shows. The
    // graph menu keeps the tick of the chart type they show.
    void ShowGridView();
    // The graph menu's command of the chart type the template gives the graphs (vertical
    // bars before a type was chosen).
    int ShownKindCommand() const;

    // A command of the graph menu, or the grid (3) and graph (4) buttons; false for a
    // command that is not a graph command.
    bool RunCommand(int command);

    // A mouse button released over the window at this point of the graph area's parent:
    // on an overview page, the cell's graph opens its page.
    void OnOverviewClick(const QPoint &at);
    // A graph was clicked: on page 0, the first clicked graph opens its page. Every clicked
    // status is reset, so a click is acted on once.
    void OnGraphNotify();

    static constexpr const char *kResetQuestion = "This will undo all your graph settings.\nAre you sure?";

    // Where the file dialogs of the graph files open: the folder of the graph file last chosen
    // in this run of the program, else the user's documents folder.
    static QString StartFolder();
    // Forgets the folder last chosen (the documents folder again).
    static void ForgetGraphFolder();

private:
    // Reads the titles of the graphs shown: a top title the user changed stays with its page
    // and graph position; the other titles and their orientations go into the template, so
    // every page shows them, as it shows the titles' frames.
    void KeepTitles();
    // Gives a new graph the template's titles and the top title kept for its page and position.
    void RestoreTitles(int index, CReportGraph &graph);
    // The top title's font as the charts draw it from the template.
    QFont ChartTitleFont() const;
    // A report that shows its items in views of its own keeps one colour per item in all of
    // them: after the colour dialog the items' colours are read from the graph shown, and
    // every graph made later draws its items in them.
    void KeepItemColors();
    void ApplyItemColors(CReportGraph &graph) const;

    bool HasTopRow() const;
    void ConnectClicks(CReportGraph &graph);
    // Asks the host for a graph file, starting in StartFolder; remembers the folder chosen.
    QString ChooseGraphFile(int command);

    CReportBase &m_report;
    IGraphViewHost &m_host;
    CGraphTemplate m_template;
    CGraphElementArray m_records;
    std::vector<std::unique_ptr<CReportGraph>> m_graphs;
    QRect m_area;
    QRect m_savedEmptyCell;
    bool m_printLayout = false;
    bool m_notifyPending = false;
    QMap<QPair<int, int>, QString> m_keptTops; // top titles typed, by page and graph position
    int m_titlesPage = -1;                           // the page the graphs shown were made for
    QStringList m_givenTitles;                       // the top title each graph was made with
    QList<QColor> m_itemColors;                      // by item; empty until the user chose one
};
