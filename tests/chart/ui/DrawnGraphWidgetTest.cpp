// The window of a drawn graph in the report window's graph view.
#include "tests/chart/DrawnTestGraph.h"
#include "tests/chart/ui/GraphWindowFixture.h"

#include "chart/ui/DrawnGraphWidget.h"
#include "tests/support/EventWait.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace KTestChart;
using namespace KConst;

namespace {

std::unique_ptr<CDrawnTestReport> MakeDrawnReport(const SurveyFixture &survey, int graphs)
{
    auto report = std::make_unique<CDrawnTestReport>(survey);
    report->Options().SetValue(3, graphs);
    for (const GraphMenuItem &item : GraphMenuItems)
        report->Options().GraphMenu().Add(QString::fromLatin1(item.label), item.commandId, item.graphOnly);
    return report;
}

} // namespace

// The drawn graphs' windows fill their cells with the background colour and show the
// graph; a repaint follows a refresh; a title too long for its strip is told once, after
// painting, through the window.
TEST(DrawnGraphWidget, PaintsTheGraphAndTellsOfATitleThatDoesNotFit)
{
    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    CGraphWindow window(MakeDrawnReport(survey, 2), host);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, KTest::kHangGuardMs));
    ASSERT_TRUE(window.controller.Recompute());
    window.view->RunGraphCommand(CmdVerticalBar);
    const QList<CDrawnGraphWidget *> widgets = window.view->findChildren<CDrawnGraphWidget *>();
    ASSERT_EQ(widgets.size(), 2);
    EXPECT_TRUE(window.Charts().isEmpty());
    CDrawnGraphWidget *first = window.view->findChild<CDrawnGraphWidget *>(QStringLiteral("drawnGraph0"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->width(), window.view->width() / 2);
    auto &graph = dynamic_cast<CDrawnTestGraph &>(first->Graph());
    EXPECT_EQ(graph.GetWindowHandle(), first);

    graph.SetBackgroundColor(MakeColorRef(255, 255, 0));
    graph.circles[0].color = MakeColorRef(255, 0, 0);
    graph.Refresh();
    QImage image = first->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(QPoint(3, 3) * ratio), QColor(255, 255, 0));
    const QPoint inFirstCircle(graph.circles[0].left + 5, (graph.circles[0].top + graph.circles[0].bottom) / 2);
    EXPECT_EQ(image.pixelColor(inFirstCircle * ratio), QColor(255, 0, 0));
    EXPECT_TRUE(host.messages.isEmpty());

    graph.SetTitle(QString(60, QLatin1Char('W')));
    graph.Refresh();
    QApplication::processEvents();
    first->repaint();
    EXPECT_TRUE(host.messages.isEmpty()) << "not from inside the paint";
    QApplication::processEvents();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith(QString(60, QLatin1Char('W')) + QStringLiteral("\nis too large to fit.")));
    first->repaint();
    QApplication::processEvents();
    EXPECT_EQ(host.messages.size(), 1) << "told once";

    // Page 2 is no drawn page: the window makes charts there.
    window.controller.GoToPage(2);
    QApplication::processEvents();
    EXPECT_TRUE(window.view->findChildren<CDrawnGraphWidget *>().isEmpty());
    EXPECT_EQ(window.Charts().size(), 2);
}
