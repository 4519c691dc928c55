#pragma once

#include "tests/chart/ChartFixture.h"

#include "chart/ui/ReportGraphView.h"
#include "chartlib/ui/ChartWidget.h"
#include "common/Constants.h"
#include "report/ReportController.h"
#include "report/ReportControllerView.h"
#include "report/ui/ReportGrid.h"

#include <QVBoxLayout>

namespace KTestChart {

// A window with a grid and a graph view over a report controller, as the report window
// has them; the controller's view callbacks reach the graph view.
class CGraphWindow : public QWidget, public IReportControllerView
{
public:
    CGraphWindow(std::unique_ptr<CReportBase> report, IReportHost &host)
        : controller(std::move(report), host)
    {
        resize(900, 700);
        auto *layout = new QVBoxLayout(this);
        grid = new CReportGrid(this);
        grid->Attach(controller.Report(), CMediaRef());
        layout->addWidget(grid, 1);
        view = new CReportGraphView(controller, grid, this);
        view->BuildGraphMenu();
        controller.SetView(this);
    }
    // The graph view and the grid go before the controller and its report, as in the report
    // window: the controller, a member, ends before the widget closes, and a grid still there
    // would read the ended report while it hides.
    ~CGraphWindow() override
    {
        controller.SetView(nullptr);
        delete view;
        view = nullptr;
        delete grid;
        grid = nullptr;
    }

    void OnRecomputed() override { grid->Fill(); }
    void SetGraphKind(int kind) override { view->Panel().Template().graphKind = kind; }
    void RunGraphCommand(int command) override { view->RunGraphCommand(command); }
    void ShowGridView() override
    {
        grid->Fill();
        grid->ShowGrid();
    }
    void ComputeAllPages() override { view->Panel().ComputeAllPages(); }
    void RestoreGrid() override { grid->ShowGrid(); }
    void UpdateStackedItem() override { view->Panel().UpdateStackedItem(); }

    QList<CChartWidget *> Charts() const { return view->findChildren<CChartWidget *>(); }

    CReportController controller;
    CReportGrid *grid = nullptr;
    CReportGraphView *view = nullptr;
};

inline std::unique_ptr<CChartTestReport> MakeReport(const SurveyFixture &survey, int graphs, int pages, int flags)
{
    auto report = std::make_unique<CChartTestReport>(survey);
    report->SetPages(pages, flags);
    report->Options().SetValue(3, graphs);
    for (const KConst::GraphMenuItem &item : KConst::GraphMenuItems)
        report->Options().GraphMenu().Add(QString::fromLatin1(item.label), item.commandId, item.graphOnly);
    report->SetRows({{"waaa", 10}, {"wbbb", 20}, {"wccc", 30}});
    return report;
}


} // namespace KTestChart
