#pragma once

#include "chart/GraphPanel.h"
#include "common/ui/PopupMenu.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CReportController;
class QDialog;
class CReportGrid;

// The graph area of a report window: it lies over the grid while the graph view is on and
// holds the chart windows of the current page, one to six. It builds the window's graph
// menu from the report's graph menu items, carries out the graph commands through its
// graph panel, and turns clicks on an overview page into page changes.
class CReportGraphView : public QWidget, public IGraphViewHost
{
    Q_OBJECT
public:
    // The view covers the grid (a sibling in the same window) and follows its geometry.
    CReportGraphView(CReportController &controller, CReportGrid *grid, QWidget *parent);
    ~CReportGraphView() override;

    CGraphPanel &Panel() { return *m_panel; }
    CPopupMenu &GraphMenu() { return m_graphMenu; }
    // Commands of the graph menu are handed to the runner (the window's command handler).
    void SetCommandRunner(std::function<void(int)> runner) { m_runCommand = std::move(runner); }
    // The graph menu opens under this control.
    void SetGraphButton(QWidget *button) { m_graphButton = button; }

    // The graph menu from the report's items; the graph-only ones greyed until a graph shows.
    void BuildGraphMenu();
    // A command of the graph panel; false when it is not a graph command.
    bool RunGraphCommand(int command);
    // The customisation dialog of a graph command, over the graphs shown and the template:
    // the drawn graphs' own forms on the pages the window draws itself. Null, after the
    // message, when the window shows no graph; null for a command without a dialog.
    std::unique_ptr<QDialog> MakeGraphDialog(int command);

    // ---- IGraphViewHost ----
    QObject *GraphParent() override { return this; }
    IGraphGridRows *GraphGrid() override;
    bool IsGraphView() const override;
    void SetGraphView(bool on) override;
    void SetGridVisible(bool visible) override;
    void SetGridLines(bool on) override;
    void ShowGrid() override;
    void ShowGraphWindow(CReportGraph &graph, bool show) override;
    void Invalidate() override { update(); }
    void BeginBusy() override;
    void EndBusy() override;
    void GoToPage(int page) override;
    void RefreshPages(int page) override;
    void CheckGraphMenu(int command) override;
    void EnableGraphOnlyItems(bool on) override;
    void EnableStackedItem(bool on) override;
    void OpenGraphMenu() override;
    QString ChooseGraphFile(int command, const QString &startFolder) override;
    // Runs the command's dialog, modal to the report window only.
    bool RunGraphDialog(int command) override;
    void ShowMessage(const QString &text, const QString &caption = QString()) override;
    bool AskYesNo(const QString &text, const QString &caption = QString()) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the graph area over the grid and the chart windows into their cells.
    void FollowGrid();
    void PlaceCharts();

    CReportController &m_controller;
    QPointer<CReportGrid> m_grid;
    std::unique_ptr<IGraphGridRows> m_rows;
    std::unique_ptr<CGraphPanel> m_panel;
    CPopupMenu m_graphMenu;
    QWidget *m_graphButton = nullptr;
    std::function<void(int)> m_runCommand;
};
