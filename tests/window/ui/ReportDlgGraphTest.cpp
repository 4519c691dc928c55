#include "tests/chart/ChartFixture.h"

#include "chartlib/ChartModel.h"
#include "chartlib/ChartRenderer.h"
#include "chartlib/ui/ChartWidget.h"
#include "common/Constants.h"
#include "output/ui/KelvoPrintDialog.h"
#include "output/ui/MetafileClip.h"
#include "report/ReportController.h"
#include "report/ui/LogoImage.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"
#include "chart/ui/ReportGraphView.h"
#include "report/ui/ReportGrid.h"
#include "tests/output/PrintFixture.h"
#include "tests/reports/audience/RankerFixture.h"
#include "tests/support/EventWait.h"
#include "reports/planning/BuyingPowerExpenditureReport.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/ValueLabelFaults.h"
#include "tests/window/ui/SampleMarket.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, KTest::kHangGuardMs));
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

namespace {

// The chart the window shows: the only chart window visible in the graph area; null when
// none is.
CReportChart *ShownChart(CReportDlg &window)
{
    CReportGraphView *view = window.GraphView();
    if (!view || !view->isVisible())
        return nullptr;
    CReportChart *shown = nullptr;
    for (int i = 0; i < view->Panel().GraphCount(); ++i) {
        auto *chart = dynamic_cast<CReportChart *>(view->Panel().Graph(i));
        auto *window = chart ? qobject_cast<QWidget *>(chart->GetWindowHandle()) : nullptr;
        if (!window || !window->isVisible())
            continue;
        EXPECT_EQ(shown, nullptr) << "more than one chart shown";
        shown = chart;
    }
    return shown;
}

// A chart's bars: label and value of each point of its first series.
QStringList Bars(CReportChart &chart)
{
    const CChartModel &model = *chart.GetChart();
    QStringList bars;
    for (int i = 0; i < model.Int(KChartProp::PointCount); ++i)
        bars.append(model.Text(KChartProp::AxisLabel, i) + QLatin1Char('=')
                    + QString::number(model.Double(KChartProp::Value, 0, i), 'f', 1));
    return bars;
}

QString ClipboardPicture()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? QString::fromUtf8(data->data(CMetafileClip::SvgMimeType)) : QString();
}

} // namespace

// The Ranker's Media Plan/Buy page has no chart. Paged onto in the graph view, it shows its own
// grid - on screen, printed and copied as a picture - and not the chart of the page before;
// paged off it, either way, the next page draws its own chart.
//
// Target AGE 18-34 (1,200 persons) over all adults, WAAA, WBBB and NEWS: "Cume Ratings" charts
// NEWS 75.0, WBBB 50.0, WAAA 25.0; "Most Often Index" NEWS 71, WBBB 50, WAAA 31; the data set's
// "Cume Ratings" page the adjusted WBBB 100.0 and WAAA 41.7 (the Ranker's tests work these
// out). Only the plan page has the conversion column, NEWS 44.4.
TEST(ReportDlgGraph, APageWithoutAChartShowsItsGridAndTheNextPageItsOwnChart)
{
    KTestRanker::RankerSurvey s(true);
    KTest::CScriptedReportHost host;
    auto report = std::make_unique<KTestRanker::CTestRanker>(s);
    host.selections.append({true, KTestRanker::Pick(report->MediaCandidates(), {"WAAA", "WBBB", "NEWS"})});
    host.selections.append({true, KTestRanker::Pick(report->TargetCandidates(), {"AGE 18-34"})});
    CReportDlg window(std::move(report), s.bases, CLogoImage(), false, &host);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    KReportDlgOutput::SetPrintDialogRunner([&pdf](CKelvoPrintDialog &dialog) {
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(pdf);
        return true;
    });
    const KPageMetrics reference = KPageMetrics::Fallback(100);
    KReportDlgOutput::SetPictureReference(&reference);
    ASSERT_TRUE(window.Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, KTest::kHangGuardMs));
    ASSERT_EQ(window.Controller().PageCount(), 17);
    const QString service = window.Report().Pages().GetPage(5).text.section(QLatin1Char(' '), 0, 0);
    constexpr int plan = 4;

    window.RunCommand(CmdVerticalBar);
    const struct
    {
        int command;
        int page;
        QString title; // of the chart shown; none on the plan page
        QStringList bars;
    } steps[] = {
        {0, 0, "Cume Ratings", {"NEWS=75.0", "WBBB=50.0", "WAAA=25.0"}},
        {CReportController::CmdNext, 1, "Most Ratings", {"NEWS=33.3", "WBBB=16.7", "WAAA=8.3"}},
        {CReportController::CmdNext, 2, "Cume Index", {"NEWS=93.0", "WBBB=83.0", "WAAA=62.0"}},
        {CReportController::CmdNext, 3, "Most Index", {"NEWS=71.0", "WBBB=50.0", "WAAA=31.0"}},
        {CReportController::CmdNext, plan, {}, {}},
        {CReportController::CmdPrevious, 3, "Most Index", {"NEWS=71.0", "WBBB=50.0", "WAAA=31.0"}},
        {CReportController::CmdNext, plan, {}, {}},
        {CReportController::CmdNext, 5, service + " Ratings", {"WBBB=100.0", "WAAA=41.7"}},
        {CReportController::CmdPrevious, plan, {}, {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.page);
        if (step.command != 0)
            window.RunCommand(step.command);
        ASSERT_EQ(window.Controller().CurrentPage(), step.page);
        CReportChart *chart = ShownChart(window);
        if (step.page != plan) {
            EXPECT_TRUE(window.Controller().IsGraphView());
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(chart->GetTopTitleProperty().GetString(), step.title);
            EXPECT_EQ(Bars(*chart), step.bars);
            continue;
        }
        EXPECT_FALSE(window.Controller().IsGraphView());
        EXPECT_EQ(chart, nullptr);
        EXPECT_FALSE(window.GraphView()->isVisible());
        ASSERT_TRUE(window.Grid()->isVisible());
        EXPECT_EQ(window.Grid()->GetCell(0, 1).GetText(), QStringLiteral("NEWS"));
        EXPECT_EQ(window.Grid()->GetCell(0, 10).GetText(), QStringLiteral("44.4"));

        window.RunCommand(7);
        const QString printed = KTestPrint::PdfText(pdf);
        EXPECT_TRUE(printed.contains(QStringLiteral("Media Plan/Buy Report"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("44.4"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("Most Index"))) << printed.toStdString();

        QGuiApplication::clipboard()->clear();
        window.RunCommand(32814);
        const QString picture = ClipboardPicture();
        EXPECT_TRUE(picture.contains(QStringLiteral("44.4"))) << picture.toStdString();
        EXPECT_FALSE(picture.contains(QStringLiteral("Most Index")));

        // The graph button says why this page draws none.
        window.RunCommand(4);
        EXPECT_EQ(host.messages, QStringList{"Graph Not Supported for this Report Page"});
        host.messages.clear();
    }
    KReportDlgOutput::SetPrintDialogRunner({});
    KReportDlgOutput::SetPictureReference(nullptr);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
}

// The Annual Consumer Buying Power Report graphed Male/Female/Total on screen, flat and in 3D:
// every value label stands over its own bar, its centre over the bar's front face, its lower edge
// on the bar's top or within 3 pixels above it (and the depth of a 3D bar's top face, less than a
// bar's width), or hemmed in by taller neighbours inside the bar's front face near its top; an
// upright one is no wider than its bar; none meets another bar (no pixel of another data set's
// bar faces lies in a label) or label, and no line runs through one; none is left out. The chart
// is drawn as its window paints it, at its size, onto a page that records where each text and
// fill goes, and grabbed as the window shows it. The graphs:
// - the market's first station over six spending categories, graphed on its total dollars
//   (figures of up to nine digits, upright), the graph label fonts at 14 points, the window at
//   1400 by 950;
// - the same station over all twelve categories on the average dollars (four digits), fonts at
//   14 points, 1400 by 950: six categories a page, whose 3D labels once moved past their bars;
// - a newscast over all twelve categories on the average dollars, fonts at 8 and at 14 points,
//   the window at its smallest width, 500 high, and at 1400 by 950, where taller neighbours hem
//   labels in;
// - a late newscast the same way at 1400 by 950, fonts at 14 points, where the first label
//   stands across the back wall's left edge.
TEST(ReportDlgGraph, ValueLabelsStandOnTheirOwnBarsOnScreen)
{
    using namespace KChartProp;
    struct SGraph
    {
        const char *medium;
        int categories; // the first categories; 0 for all
        bool toggleData;
        int points;
        QSize window; // an empty width: the window's smallest
    };
    const SGraph graphs[] = {
        {"WCDB-FM", 6, true, 14, QSize(1400, 950)},
        {"WCDB-FM", 0, false, 14, QSize(1400, 950)},
        {"WELS-TV MORNING NEWS", 0, false, 8, QSize(0, 500)},
        {"WELS-TV MORNING NEWS", 0, false, 14, QSize(0, 500)},
        {"WELS-TV MORNING NEWS", 0, false, 14, QSize(1400, 950)},
        {"TV 11PM-1AM", 0, false, 14, QSize(1400, 950)},
    };
    KTestWindow::SampleMarket market;
    ASSERT_TRUE(market.survey);
    for (const SGraph &graph : graphs) {
        SCOPED_TRACE(std::string(graph.medium) + " " + std::to_string(graph.categories) + " categories, " +
                     std::to_string(graph.points) + " points, " + std::to_string(graph.window.width()) + " wide");
        auto report =
            std::make_unique<CBuyingPowerExpenditureReport>(market.survey.get(), market.adults, market.bases);
        QStringList categories;
        const int count = report->TargetCandidates().GetCount();
        for (int i = 0; i < (graph.categories > 0 ? std::min(graph.categories, count) : count); ++i)
            categories.append(report->TargetCandidates().GetName(i));
        ASSERT_GE(categories.size(), 6);
        KTest::CScriptedReportHost host;
        host.selections.append(
            {true, KTestRanker::Pick(report->MediaCandidates(), {QString::fromLatin1(graph.medium)})});
        host.selections.append({true, KTestRanker::Pick(report->TargetCandidates(), categories)});
        CReportDlg window(std::move(report), market.bases, CLogoImage(), false, &host);
        ASSERT_TRUE(window.Open());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, KTest::kHangGuardMs));
        window.resize(graph.window.width() > 0 ? graph.window.width() : window.minimumSizeHint().width(),
                      graph.window.height());
        window.RunCommand(CmdMaleFemaleTotal);
        if (graph.toggleData)
            window.RunCommand(CmdToggleDataGraphed);
        ASSERT_TRUE(window.Controller().IsGraphView());
        {
            std::unique_ptr<QDialog> dialog = window.GraphView()->MakeGraphDialog(CmdGraphLabelFonts);
            auto *fonts = qobject_cast<QFontDialog *>(dialog.get());
            ASSERT_NE(fonts, nullptr);
            QFont font = fonts->currentFont();
            font.setPointSize(graph.points);
            fonts->setCurrentFont(font);
            fonts->accept();
        }
        for (const bool toggled : {false, true}) {
            if (toggled)
                window.RunCommand(CmdToggle3D);
            QApplication::processEvents();
            CChartWidget *shown = nullptr;
            for (CChartWidget *widget : window.GraphView()->findChildren<CChartWidget *>())
                if (widget->isVisible())
                    shown = widget;
            ASSERT_NE(shown, nullptr);
            const CChartModel &chart = *shown->Chart();
            const bool threeD = chart.Int(ChartType) == 4;
            SCOPED_TRACE(threeD ? "3D" : "flat");
            ASSERT_EQ(chart.Int(SetCount), 3);

            KTest::CRecordingPaintDevice screen(96, shown->size());
            {
                QPainter painter(&screen);
                CChartRenderer renderer(chart, QRectF(shown->rect()));
                renderer.Paint(painter);
            }
            const QImage picture = shown->grab().toImage();
            ASSERT_EQ(picture.size(), shown->size());
            const QStringList texts = KTest::BarLabelTexts(chart);
            ASSERT_EQ(texts.size(), 18) << "six categories, each of three data sets";
            const QList<QRectF> bars =
                KTest::EveryBar(chart, KTest::StandingBars(KTest::FillsOf(screen.Fills(), KTest::SetColours(chart)), 0.5));
            ASSERT_EQ(bars.size(), texts.size());
            const QList<KTest::SValueLabel> labels = KTest::MatchLabels(screen.Texts(), texts, bars);
            const double rise = (threeD ? bars.first().width() : 0.0) + 3.0;
            const QStringList faults = KTest::ValueLabelFaults(bars, texts, labels, rise, bars.first().width(), 0.5) +
                                       KTest::PictureFaults(picture, 1.0, chart, bars, labels, rise, 0.5);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    }
}
