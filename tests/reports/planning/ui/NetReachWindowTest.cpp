// The Combo Builder and Duplicate Reach reports in their report windows: the views the
// window shows for each page, and printing the drawn Venn diagram.
#include "tests/reports/planning/NetReachFixture.h"

#include "chart/ui/DrawnGraphWidget.h"
#include "chart/ui/ReportGraphView.h"
#include "chartlib/ChartRenderer.h"
#include "chartlib/ui/ChartWidget.h"
#include "output/ui/KelvoPrintDialog.h"
#include "report/ui/LogoImage.h"
#include "report/ui/ReportGrid.h"
#include "reports/planning/ComboNetReachReport.h"
#include "reports/planning/DuplicateReachReport.h"
#include "reports/planning/DuplicationGraph.h"
#include "tests/output/PrintFixture.h"
#include "tests/support/EventWait.h"
#include "window/ui/ReportDlg.h"
#include "window/ui/ReportDlgOutput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace KTestNetReach;
using KTestRanker::Pick;

namespace {

// A report window over the fixture survey whose media and target choices the host answers.
template <class Report>
struct WindowFixture
{
    explicit WindowFixture(const QStringList &media, const QList<uint> &combos = {})
    {
        auto made = std::make_unique<Report>(s.survey.get(), s.adults, s.bases);
        made->AddOwnCombo(QStringLiteral("C"), s.ComboMembers());
        host.selections.append({true, Pick(made->MediaCandidates(), media, combos)});
        host.selections.append({true, Pick(made->TargetCandidates(), {"TARGET"})});
        window = std::make_unique<CReportDlg>(std::move(made), s.bases, CLogoImage(), false, &host);
    }

    NetReachSurvey s;
    KTest::CScriptedReportHost host;
    std::unique_ptr<CReportDlg> window;
};

} // namespace

// Duplicate Reach opens in its graph view on the Venn diagram; the next page shows the bars,
// the pages after them charts: the stacked bar with its legend labels.
TEST(NetReachWindow, DuplicateReachShowsAViewPerPage)
{
    WindowFixture<CDuplicateReachReport> f({"A", "B"});
    ASSERT_TRUE(f.window->Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get(), KTest::kHangGuardMs));
    EXPECT_TRUE(f.window->Controller().IsGraphView());
    CReportGraphView *view = f.window->GraphView();
    ASSERT_NE(view, nullptr);

    auto drawn = [&] { return view->findChildren<CDrawnGraphWidget *>(); };
    ASSERT_EQ(drawn().size(), 1);
    EXPECT_TRUE(drawn()[0]->isVisible());
    EXPECT_NE(dynamic_cast<CVennGraphWnd *>(&drawn()[0]->Graph()), nullptr);
    EXPECT_NEAR(dynamic_cast<CDuplicationGraph &>(drawn()[0]->Graph()).Share(2), 150.0 / 350.0, 1e-9);

    f.window->RunCommand(6);
    ASSERT_EQ(drawn().size(), 1);
    EXPECT_NE(dynamic_cast<COverlapBarsGraphWnd *>(&drawn()[0]->Graph()), nullptr);

    f.window->RunCommand(6);
    EXPECT_TRUE(drawn().isEmpty());
    const QList<CChartWidget *> charts = view->findChildren<CChartWidget *>();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0]->Chart()->Text(37, 1), QStringLiteral("28.6% Duplication"));
    EXPECT_EQ(charts[0]->Chart()->Text(37, 2), QStringLiteral("B: 42.9% Unduplicated Reach"));
    EXPECT_TRUE(f.host.messages.isEmpty()) << f.host.messages.join('|').toStdString();
}

// Printed, the Venn view's labels reach the page.
TEST(NetReachWindow, VennDiagramPrints)
{
    WindowFixture<CDuplicateReachReport> f({"A", "B"});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("venn.pdf"));
    KReportDlgOutput::SetPrintDialogRunner([&pdf](CKelvoPrintDialog &dialog) {
        dialog.Printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.Printer().setOutputFileName(pdf);
        return true;
    });
    ASSERT_TRUE(f.window->Open());
    ASSERT_EQ(f.window->PrintedGraphs().size(), 1);
    f.window->RunCommand(7);
    KReportDlgOutput::SetPrintDialogRunner({});
    const QString text = KTestPrint::PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("A: 28.6% Unduplicated Reach"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("28.6% Duplication")));
    EXPECT_TRUE(f.host.messages.isEmpty()) << f.host.messages.join('|').toStdString();
}

// The Combo Builder opens on its grid, the listing's lines in order.
TEST(NetReachWindow, ComboBuilderShowsTheListing)
{
    WindowFixture<CComboNetReachReport> f({"A", "B"}, {0});
    ASSERT_TRUE(f.window->Open());
    EXPECT_FALSE(f.window->Controller().IsGraphView());
    EXPECT_EQ(f.window->Grid()->GetCount(false), 9);
    EXPECT_EQ(f.host.questions.size(), 1);
}

// Duplicate Reach's title is as large in its drawn views (the Venn diagram, the bars) as in
// its charts.
TEST(NetReachWindow, DuplicateReachTitleIsOneSizeInEveryView)
{
    WindowFixture<CDuplicateReachReport> f({"A", "B"});
    ASSERT_TRUE(f.window->Open());
    f.window->resize(900, 650);
    CReportGraphView *view = f.window->GraphView();
    ASSERT_NE(view, nullptr);
    auto drawnTitle = [&] {
        const QList<CDrawnGraphWidget *> drawn = view->findChildren<CDrawnGraphWidget *>();
        if (drawn.isEmpty())
            return 0;
        CGraphWindowBase &graph = drawn[0]->Graph();
        QImage image(drawn[0]->size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        graph.Draw(painter, image.rect());
        return graph.TitleSet()->Label(CGraphTitleSet::Top).Font().GetFont().pixelSize();
    };
    const int venn = drawnTitle();
    f.window->RunCommand(6);
    const int bars = drawnTitle();
    f.window->RunCommand(6);
    const QList<CChartWidget *> charts = view->findChildren<CChartWidget *>();
    ASSERT_EQ(charts.size(), 1);
    const int chart = CChartRenderer(*charts[0]->Chart(), QRectF(charts[0]->rect())).ChartFont(0).pixelSize();
    EXPECT_NEAR(venn, chart, 1);
    EXPECT_NEAR(bars, chart, 1);
}
