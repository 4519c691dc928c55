#include "window/ui/ReportDlg.h"

#include "common/Constants.h"
#include "report/ReportBase.h"
#include "chart/ui/ReportGraphView.h"

#include <QPushButton>

// The window's graph view: the grid and graph buttons and the graph menu's commands are
// registered here with AddCommand; the two buttons show only when their command is (and the
// report allows graphs).
void CReportDlg::AddGraphCommands()
{
    const CReportOptions &options = Report().Options();
    // A report without graphs has no graph menu and no graph view.
    if (!options.HasFlag(CReportOptions::GraphsAllowed))
        return;
    m_graphView = new CReportGraphView(*m_controller, m_grid, this);
    m_graphView->SetGraphButton(Button(GraphButton));
    m_graphView->SetCommandRunner([this](int id) { RunCommand(id); });
    m_graphView->BuildGraphMenu();

    QList<int> commands = {GridButton, GraphButton, 32972};
    for (const KConst::GraphMenuItem &item : KConst::GraphMenuItems)
        commands.append(item.commandId);
    for (const CTextIdItem &item : options.GraphMenu())
        commands.append(item.id);
    for (int id : commands)
        AddCommand(id, [this, id] { m_graphView->RunGraphCommand(id); });

    // A graph-only report starts with its graphs shown.
    if (options.HasFlag(CReportOptions::GraphOnly))
        m_controller->SetGraphView(true);
}

void CReportDlg::SetGraphKind(int kind)
{
    if (m_graphView)
        m_graphView->Panel().Template().graphKind = kind;
}

void CReportDlg::RunGraphCommand(int command)
{
    if (m_graphView)
        m_graphView->RunGraphCommand(command);
}

void CReportDlg::ComputeAllPages()
{
    if (m_graphView)
        m_graphView->Panel().ComputeAllPages();
}

void CReportDlg::UpdateStackedItem()
{
    if (m_graphView)
        m_graphView->Panel().UpdateStackedItem();
}
