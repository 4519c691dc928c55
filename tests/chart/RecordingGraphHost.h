/*
 * Implements IGraphViewHost with no real window: each call flips a public flag, bumps a counter or
 * appends its arguments to a list, so a test can read back what the graph code asked for. Calls
 * that need an answer return preset fields: ChooseGraphFile returns path, AskYesNo returns answer,
 * and RunGraphDialog runs the optional dialog hook and then reports success. GraphGrid hands out
 * the owned CReportPageRows built over the report given to the constructor.
 */
#pragma once

#include "chart/GraphPanel.h"
#include "chart/ReportGraph.h"
#include "report/ReportBase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace KTestChart {

// A window without windows: records what the graphs ask of it.
class CRecordingGraphHost : public IGraphViewHost
{
public:
    explicit CRecordingGraphHost(CReportBase &report) : rows(report) {}

    IGraphGridRows *GraphGrid() override { return &rows; }
    bool IsGraphView() const override { return graphView; }
    void SetGraphView(bool on) override { graphView = on; }
    void SetGridVisible(bool visible) override { gridVisible = visible; }
    void SetGridLines(bool on) override { gridLines = on; }
    void ShowGrid() override { gridVisible = true; }
    // The graph argument is ignored; only the shown or hidden count changes.
    void ShowGraphWindow(CReportGraph &, bool show) override { show ? ++shown : ++hidden; }
    void GoToPage(int page) override { pagesGone.append(page); }
    void RefreshPages(int page) override { pagesRefreshed.append(page); }
    void CheckGraphMenu(int command) override { checked = command; }
    void EnableGraphOnlyItems(bool on) override { graphOnlyEnabled = on; }
    void EnableStackedItem(bool on) override { stackedEnabled = on; }
    void OpenGraphMenu() override { ++menuOpened; }
    QString ChooseGraphFile(int command, const QString &startFolder) override
    {
        // Both the command and the start folder are kept, so a test can check which file dialog
        // was asked for and where it would open.
        fileCommands.append(command);
        startFolders.append(startFolder);
        return path;
    }
    bool RunGraphDialog(int command) override
    {
        dialogs.append(command);
        // With no hook set, the dialog closes with nothing changed, and the call still returns
        // true.
        if (dialog)
            dialog(command);
        return true;
    }
    void ShowMessage(const QString &text, const QString & = QString()) override { messages.append(text); }
    // Every question is recorded, and all of them get the same preset answer, false unless a test
    // sets it.
    bool AskYesNo(const QString &text, const QString & = QString()) override
    {
        questions.append(text);
        return answer;
    }

    CReportPageRows rows;
    bool graphView = false;
    // These defaults describe a grid that is shown with lines on, before any graph call has
    // changed them.
    bool gridVisible = true;
    bool gridLines = true;
    int shown = 0, hidden = 0, menuOpened = 0;
    int checked = -1;
    bool graphOnlyEnabled = false;
    bool stackedEnabled = true;
    QList<int> pagesGone, pagesRefreshed, fileCommands, dialogs;
    QStringList messages, questions, startFolders;
    QString path;
    bool answer = false;
    std::function<void(int)> dialog; // what the user does in a graph dialog
};

} // namespace KTestChart
