#include "tests/chart/ChartFixture.h"

#include "chartlib/ui/ChartWidget.h"
#include "common/Constants.h"
#include "output/ui/KelvoPrintDialog.h"
#include "report/ui/LogoImage.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"
#include "chart/ui/ReportGraphView.h"
#include "report/ui/ReportGrid.h"
#include "tests/output/PrintFixture.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace KTestChart;
using namespace KConst;

namespace {

// The chart test report with its selections always accepted.
class CWindowChartReport : public CChartTestReport
{
public:
    using CChartTestReport::CChartTestReport;
    bool ChooseMedia() override { return true; }
    bool ChooseTargets() override { return true; }
};

} // namespace

// A report window switches to its graph view from the graph menu and back with the grid
// button; the charts show the page the grid shows.
TEST(ReportDlgGraph, SwitchesToTheGraphViewAndBack)
{
    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    auto report = std::make_unique<CWindowChartReport>(survey);
    report->SetPages(2);
    report->Options().SetValue(3, 1);
    for (const GraphMenuItem &item : GraphMenuItems)
        report->Options().GraphMenu().Add(QString::fromLatin1(item.label), item.commandId, item.graphOnly);
    report->SetRows({{"waaa", 10}, {"wbbb", 20}, {"wccc", 30}});
    CReportDlg window(std::move(report), survey.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CReportGraphView *view = window.GraphView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("graphButton"))->isHidden());
    EXPECT_FALSE(window.findChild<QPushButton *>(QStringLiteral("gridButton"))->isHidden());
    EXPECT_TRUE(window.Grid()->isVisible());
    EXPECT_FALSE(view->isVisible());

    // The graph menu's entry goes through the window's command handling.
    QAction *bars = view->GraphMenu().Action(CmdVerticalBar);
    ASSERT_NE(bars, nullptr);
    bars->trigger();
    EXPECT_TRUE(window.Controller().IsGraphView());
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(window.Grid()->isVisible());
    EXPECT_EQ(view->geometry(), window.Grid()->geometry());
    const QList<CChartWidget *> charts = view->findChildren<CChartWidget *>();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_TRUE(charts[0]->isVisible());
    EXPECT_EQ(charts[0]->Chart()->Int(KChartProp::PointCount), 3);
    EXPECT_EQ(charts[0]->Chart()->Text(KChartProp::AxisLabel, 2), QStringLiteral("WCCC"));

    // Next page: the graphs are made anew and stay shown.
    window.RunCommand(6);
    EXPECT_EQ(window.Controller().CurrentPage(), 1);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->findChildren<CChartWidget *>().size(), 1);

    window.RunCommand(3);
    EXPECT_FALSE(window.Controller().IsGraphView());
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(window.Grid()->isVisible());
    EXPECT_EQ(window.Grid()->GetCount(false), 3);
    EXPECT_TRUE(host.messages.isEmpty());
}

// The graph button refuses a page whose values are all zero.
TEST(ReportDlgGraph, GraphButtonRefusesAnAllZeroPage)
{
    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    auto report = std::make_unique<CWindowChartReport>(survey);
    report->SetRows({{"waaa", 0}, {"wbbb", 0}});
    CReportDlg window(std::move(report), survey.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    window.RunCommand(4);
    EXPECT_EQ(host.messages, QStringList{"All graph values are zero, no graphing allowed"});
    EXPECT_FALSE(window.Controller().IsGraphView());
}

// Printing in the graph view draws the window's charts: their category labels reach the page.
TEST(ReportDlgGraph, PrintingTheGraphViewDrawsTheCharts)
{
    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    auto report = std::make_unique<CWindowChartReport>(survey);
    report->Options().SetValue(3, 2);
    report->SetPages(2);
    report->SetRows({{"kzzq", 10}, {"kyyq", 20}});
    CReportDlg window(std::move(report), survey.bases, CLogoImage(), false, &host);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graphs.pdf"));
    KReportDlgOutput::SetPrintDialogRunner([&pdf](CKelvoPrintDialog &dialog) {
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(pdf);
        return true;
    });
    ASSERT_TRUE(window.Open());
    window.RunCommand(CmdHorizontalBar);
    ASSERT_EQ(window.PrintedGraphs().size(), 2);
    window.RunCommand(7);
    KReportDlgOutput::SetPrintDialogRunner({});
    const QString text = KTestPrint::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("KZZQ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("KYYQ")));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
}
