#pragma once

// The window over a report controller: what the controller asks it to show or do. Every
// operation does nothing by default, so a view implements only what it has.
class IReportControllerView
{
public:
    virtual ~IReportControllerView() = default;

    // A computation ended: caption, heading, summary list and note text are new, the grid
    // refills from the report's cells.
    virtual void OnRecomputed() {}
    // The graph template takes the kind (0 pie on the overview page).
    virtual void SetGraphKind(int kind) {}
    // The graph command of a page's graph kind (32773 horizontal bar, 32826 pie with legend,
    // 32775 labelled pie, 32776 stacked); the controller has already turned the graph view on.
    virtual void RunGraphCommand(int command) {}
    // The graph view was left: hide the graphs, refill and show the grid.
    virtual void ShowGridView() {}
    // Rebuild and compute the graphs of a report that allows graphs.
    virtual void ComputeAllPages() {}
    // The grid shows itself again with its grid-line setting (reports that are not graph-only).
    virtual void RestoreGrid() {}
    // The stacked entry of the graph menu follows the overview page.
    virtual void UpdateStackedItem() {}
    // The grid lines follow the options dialog's tick.
    virtual void SetGridLines(bool show) {}
    // The user's logo choice.
    virtual void ChooseLogo() {}
    // A find hit: the grid position is selected (others stay) and scrolled into view.
    virtual void SelectGridRow(int position) {}
    // The pages changed: the page menu is rebuilt from PageMenu().
    virtual void OnPagesChanged() {}
    // The respondent bases changed: the window takes the report's base description.
    virtual void OnBasesChanged() {}
    // The report closed: the window hides and is no longer alive.
    virtual void OnClosed() {}
};
