#include "tests/chart/DrawnTestGraph.h"
#include "tests/chart/ui/DialogFixture.h"
#include "tests/chart/ui/GraphWindowFixture.h"

#include "chartlib/ui/ChartWidget.h"
#include "common/Constants.h"
#include "tests/support/EventWait.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace KTestChart;
using namespace KConst;

namespace {

// A window of charts and a window of drawn graphs, each showing its graphs.
struct ChartAndDrawnWindows
{
    explicit ChartAndDrawnWindows(int graphs)
        : charts(MakeReport(survey, graphs, graphs, 0), host), drawn(MakeDrawnReport(survey, graphs), host)
    {
        for (CGraphWindow *window : {&charts, &drawn}) {
            window->show();
            EXPECT_TRUE(window->controller.Recompute());
            window->view->RunGraphCommand(CmdVerticalBar);
        }
    }
    static std::unique_ptr<CReportBase> MakeDrawnReport(const SurveyFixture &survey, int graphs)
    {
        auto report = std::make_unique<CDrawnTestReport>(survey);
        report->Options().SetValue(3, graphs);
        return report;
    }

    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    CGraphWindow charts, drawn;
};

} // namespace

// The window switches to its graph view and back: the graphs cover the grid's place and
// the grid comes back; the graph-only menu items follow the view.
TEST(ReportGraphView, SwitchesToGraphsAndBack)
{
    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    CGraphWindow window(MakeReport(survey, 2, 2, 0), host);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, KTest::kHangGuardMs));
    ASSERT_TRUE(window.controller.Recompute());
    EXPECT_TRUE(window.grid->isVisible());
    EXPECT_FALSE(window.view->isVisible());
    QAction *rotate = window.view->GraphMenu().Action(CmdRotate3D);
    ASSERT_NE(rotate, nullptr);
    EXPECT_FALSE(rotate->isEnabled());

    window.view->RunGraphCommand(CmdVerticalBar);
    EXPECT_TRUE(window.controller.IsGraphView());
    EXPECT_TRUE(window.view->isVisible());
    EXPECT_FALSE(window.grid->isVisible());
    EXPECT_EQ(window.view->geometry(), window.grid->geometry());
    EXPECT_TRUE(rotate->isEnabled());
    EXPECT_TRUE(window.view->GraphMenu().IsChecked(CmdVerticalBar));
    const QList<CChartWidget *> charts = window.Charts();
    ASSERT_EQ(charts.size(), 2);
    for (CChartWidget *chart : charts) {
        EXPECT_TRUE(chart->isVisible());
        EXPECT_EQ(chart->height(), window.view->height());
        EXPECT_EQ(chart->width(), window.view->width() / 2);
        EXPECT_EQ(chart->Chart()->Int(KChartProp::PointCount), 3);
    }

    // A larger window: the graph area follows the grid's place and the charts their cells.
    window.resize(1200, 800);
    QApplication::processEvents();
    EXPECT_EQ(window.view->geometry(), window.grid->geometry());
    for (CChartWidget *chart : window.Charts())
        EXPECT_EQ(chart->width(), window.view->width() / 2);

    // A recompute keeps the graph view (and shows the grid behind the graphs).
    ASSERT_TRUE(window.controller.Recompute());
    EXPECT_TRUE(window.view->isVisible());
    EXPECT_EQ(window.Charts().size(), 2);

    // The grid button: graphs hidden, grid shown, graph-only items greyed again; the menu
    // still ticks the type the graphs show when they come back.
    window.view->RunGraphCommand(3);
    EXPECT_FALSE(window.controller.IsGraphView());
    EXPECT_FALSE(window.view->isVisible());
    EXPECT_TRUE(window.grid->isVisible());
    EXPECT_FALSE(rotate->isEnabled());
    EXPECT_TRUE(window.view->GraphMenu().IsChecked(CmdVerticalBar));
    EXPECT_EQ(window.grid->GetCount(false), 3);
    EXPECT_TRUE(host.messages.isEmpty());
}

// On the overview page, clicking the second chart opens page 2; the chart's clicked status
// is reset, and a chart with no page behind it opens nothing.
TEST(ReportGraphView, OverviewChartClickOpensItsPage)
{
    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    CGraphWindow window(MakeReport(survey, 3, 3, CReportOptions::OverviewPage), host);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, KTest::kHangGuardMs));
    ASSERT_TRUE(window.controller.Recompute());
    window.view->RunGraphCommand(CmdPieLegend);
    ASSERT_TRUE(window.view->isVisible());
    QList<CChartWidget *> charts = window.Charts();
    ASSERT_EQ(charts.size(), 3);

    // The third chart would open page 3, which the report does not have.
    CChartWidget *third = window.view->findChild<CChartWidget *>(QStringLiteral("chart2"));
    ASSERT_NE(third, nullptr);
    QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(window.controller.CurrentPage(), 0);
    EXPECT_EQ(third->Chart()->Status(), 0);

    CChartWidget *second = window.view->findChild<CChartWidget *>(QStringLiteral("chart1"));
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(window.controller.CurrentPage(), 2);
    // The graphs were made anew for page 2; none is left clicked.
    for (CChartWidget *chart : window.Charts())
        EXPECT_EQ(chart->Chart()->Status(), 0);
    QApplication::processEvents();
    EXPECT_EQ(window.controller.CurrentPage(), 2);
}

// Five graphs leave the middle of the lower row empty, painted white with a black frame. A
// report that adds lines to its heading (the members of a combo) has them listed there.
TEST(ReportGraphView, FiveGraphsPaintTheEmptyCell)
{
    for (const QStringList &extra : {QStringList(), QStringList{"ALL THREE =", "   WAAA", "   WBBB"}}) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        SurveyFixture survey;
        KTest::CScriptedReportHost host;
        std::unique_ptr<CChartTestReport> report = MakeReport(survey, 5, 5, 0);
        report->extraHeading = extra;
        CGraphWindow window(std::move(report), host);
        window.setStyleSheet(QStringLiteral("CReportGraphView { background: #a5c9ef; }"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, KTest::kHangGuardMs));
        ASSERT_TRUE(window.controller.Recompute());
        window.view->RunGraphCommand(CmdVerticalBar);
        ASSERT_EQ(window.Charts().size(), 5);
        const QRect empty = window.view->Panel().SavedEmptyCell();
        ASSERT_FALSE(empty.isNull());
        EXPECT_FALSE(window.grid->GetGridLines());
        const QImage image = window.view->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        EXPECT_EQ(image.pixelColor(QPoint(empty.center().x(), empty.top()) * ratio), QColor(Qt::black));
        int written = 0;
        const QRect inside = empty.adjusted(2, 2, -2, -2);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                written += image.pixelColor(QPoint(x, y) * ratio) != QColor(Qt::white) ? 1 : 0;
        }
        if (extra.isEmpty())
            EXPECT_EQ(written, 0);
        else
            EXPECT_GT(written, 20);
    }
}

// Each customisation command opens its dialog over the graphs shown; on the pages the
// window draws itself the drawn graphs' forms open instead.
TEST(ReportGraphView, CommandsOpenTheirDialogs)
{
    ChartAndDrawnWindows f(1);
    CGraphWindow &charts = f.charts, &drawn = f.drawn;
    ASSERT_TRUE(drawn.view->Panel().HasDrawnGraphs());
    struct Case
    {
        int command;
        const char *chart, *drawn;
    };
    const Case cases[] = {
        {CmdGraphTitles, "CGraphTitlesDlg", "CDrawnGraphTitlesDlg"},
        {CmdGraphLabelFonts, "CKELVOGraphFontDialog", "QFontDialog"},
        {CmdGraphColors, "CGraphColorsDlg", "CGraphColorListDlg"},
        {CmdRotate3D, "CRotate3DDlg", "CRotate3DDlg"},
        {CmdBarSize, "CBarSettingsDlg", "CBarSettingsDlg"},
        {CmdGraphBackground, "CGraphBackgroundDlg", "CGraphBackgroundDlg"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QDialog> chartDialog = charts.view->MakeGraphDialog(c.command);
        std::unique_ptr<QDialog> drawnDialog = drawn.view->MakeGraphDialog(c.command);
        ASSERT_TRUE(chartDialog && drawnDialog) << c.command;
        EXPECT_STREQ(chartDialog->metaObject()->className(), c.chart);
        EXPECT_STREQ(drawnDialog->metaObject()->className(), c.drawn);
        EXPECT_EQ(chartDialog->parentWidget(), &charts);
    }
    EXPECT_EQ(charts.view->MakeGraphDialog(CmdExportGraph), nullptr);
    EXPECT_TRUE(f.host.messages.isEmpty());
}

// A command that reaches a window without graphs opens nothing and says so; with graphs the
// dialog runs modal to the report window only.
TEST(ReportGraphView, DialogsNeedGraphsAndAreModalToTheWindow)
{
    SurveyFixture survey;
    KTest::CScriptedReportHost host;
    CGraphWindow none(MakeReport(survey, 0, 1, 0), host);
    none.show();
    ASSERT_TRUE(none.controller.Recompute());
    none.view->RunGraphCommand(CmdVerticalBar);
    ASSERT_EQ(none.view->Panel().GraphCount(), 0);
    EXPECT_FALSE(none.view->RunGraphDialog(CmdGraphBackground));
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("This Option is Not Available for this Mode")});

    CGraphWindow window(MakeReport(survey, 2, 2, 0), host);
    window.show();
    ASSERT_TRUE(window.controller.Recompute());
    window.view->RunGraphCommand(CmdVerticalBar);
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    WhenModal([&](QWidget &modal) {
        modality = modal.windowModality();
        title = modal.windowTitle();
        modal.close();
    });
    window.view->RunGraphCommand(CmdGraphBackground);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(title, QStringLiteral("Graph Background"));
    EXPECT_EQ(host.messages.size(), 1);
}

// "Graph Label Fonts": the charts' label fonts 2 and 3 on every chart and in the template;
// on drawn pages every graph's label font, its size kept in tenths of a point.
TEST(ReportGraphView, LabelFontsForChartsAndDrawnGraphs)
{
    ChartAndDrawnWindows f(2);
    CGraphWindow &charts = f.charts, &drawn = f.drawn;
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setPointSize(9);
    chosen.setBold(true);
    for (CGraphWindow *window : {&charts, &drawn}) {
        std::unique_ptr<QDialog> dialog = window->view->MakeGraphDialog(CmdGraphLabelFonts);
        auto *fonts = qobject_cast<QFontDialog *>(dialog.get());
        ASSERT_NE(fonts, nullptr);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    }
    // 9 points are 12 pixels: chart size 12 / 16 x 100 + 1 = 76.
    for (CChartWidget *chart : charts.Charts()) {
        for (int index : {2, 3}) {
            EXPECT_EQ(chart->Chart()->Text(KChartProp::FontFace, index), QStringLiteral("DejaVu Sans Mono"));
            EXPECT_EQ(chart->Chart()->Int(KChartProp::FontSize, index), 76);
            EXPECT_EQ(chart->Chart()->Int(KChartProp::FontStyle, index), 2);
        }
        EXPECT_EQ(chart->Chart()->Int(KChartProp::FontSize, 0), 151) << "title fonts stay";
    }
    const CGraphTemplate &t = charts.view->Panel().Template();
    EXPECT_EQ(t.fonts[2].height, -12);
    EXPECT_EQ(t.fonts[3].FaceName(), QStringLiteral("DejaVu Sans Mono"));
    for (CReportGraph *graph : drawn.view->Panel().Graphs()) {
        SLogFontRecord record;
        ASSERT_TRUE(graph->GetFont(0, record));
        EXPECT_EQ(record.height, 90);
        EXPECT_EQ(record.weight, 700);
    }
}
