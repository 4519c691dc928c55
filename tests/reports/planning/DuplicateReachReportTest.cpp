// Duplicate Reach: the duplicated and unduplicated reach of two items, its grid, heading,
// views and export.
#include "tests/reports/planning/NetReachFixture.h"

#include "chart/GraphPanel.h"
#include "chartlib/ChartModel.h"
#include "common/ColorRef.h"
#include "common/Constants.h"
#include "reports/planning/DupReachChart.h"
#include "reports/planning/DuplicateReachReport.h"
#include "reports/planning/DuplicationGraph.h"
#include "tests/chart/RecordingGraphHost.h"
#include "tests/output/ExportTestSupport.h"

#include <gtest/gtest.h>

using namespace KTestNetReach;
using KTestRanker::PageTexts;
using KTestRanker::Pick;
using KTestRanker::ShowPage;

namespace {

struct DuplicateFixture
{
    DuplicateFixture() : report(s.survey.get(), s.adults, s.bases)
    {
        report.AddOwnCombo(QStringLiteral("C"), s.ComboMembers());
        report.SetHost(&host);
    }

    // Chooses the pair (and the target the first time) and computes page 0.
    bool Choose(const QStringList &media, const QList<uint> &combos = {})
    {
        host.selections.append({true, Pick(report.MediaCandidates(), media, combos)});
        if (!report.ChooseMedia())
            return false;
        if (report.Targets().GetCount() == 0) {
            host.selections.append({true, Pick(report.TargetCandidates(), {"TARGET"})});
            report.ChooseTargets();
        }
        ShowPage(report, 0);
        return true;
    }

    NetReachSurvey s;
    KTest::CScriptedReportHost host;
    CDuplicateReachReport report;
};

// The report's views as its window shows them, one graph per page.
struct ViewsOfThePair
{
    explicit ViewsOfThePair(CDuplicateReachReport &report) : report(report), host(report), panel(report, host)
    {
        panel.SetGraphArea(QRect(0, 0, 900, 600));
        host.graphView = true;
    }

    CReportGraph *Show(int page)
    {
        ShowPage(report, page);
        panel.ComputeAllPages();
        return panel.Graph(0);
    }

    CDuplicateReachReport &report;
    KTestChart::CRecordingGraphHost host;
    CGraphPanel panel;
};

} // namespace

// Over the 750-person target. A (r0, r1: 200) and B (r1, r2: 250) reach r0 to r2 together
// (N = 350) and share r1 (D = 100): A alone 100 = 28.6 %, both 28.6 %, B alone 150 = 42.9 %.
// B and the combo C (r2, r3: 350) reach r1 to r3 (450) and share r2 (150): 100 = 22.2 %,
// 33.3 %, 200 = 44.4 %. X (r3: 200) lies inside C: N = 350, D = 200, X alone 0, 57.1 %,
// C alone 150 = 42.9 %. The total's share is over the target: 350 / 750 = 46.7 %.
TEST(DuplicateReach, SharesOfTheCombinedReach)
{
    struct Case
    {
        QStringList media;
        QList<uint> combos;
        QStringList names;
        QList<double> persons;
        QList<double> shares;
        QStringList values;
    };
    const Case cases[] = {
        {{"A", "B"}, {}, {"A", "DUPLICATED", "B", "TOTAL COMBINED NET REACH"}, {100, 100, 150, 350},
         {28.6, 28.6, 42.9, 46.7}, {"28.6", "28.6", "42.9"}},
        {{"B"}, {0}, {"B", "DUPLICATED", "C", "TOTAL COMBINED NET REACH"}, {100, 150, 200, 450},
         {22.2, 33.3, 44.4, 60.0}, {"22.2", "33.3", "44.4"}},
        {{"X"}, {0}, {"X", "DUPLICATED", "C", "TOTAL COMBINED NET REACH"}, {0, 200, 150, 350},
         {0.0, 57.1, 42.9, 46.7}, {"*", "57.1", "42.9"}},
    };
    for (const Case &c : cases) {
        DuplicateFixture f;
        ASSERT_TRUE(f.Choose(c.media, c.combos));
        for (int k = 0; k < 4; ++k) {
            const CDuplicationRecord &record = f.report.Record(k);
            EXPECT_EQ(record.name, c.names[k]) << k;
            EXPECT_EQ(record.persons, c.persons[k]) << c.names[k].toStdString();
            EXPECT_NEAR(record.share, c.shares[k], 0.05) << c.names[k].toStdString();
        }
        const QList<QStringList> texts = PageTexts(f.report);
        ASSERT_EQ(texts.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(texts[i], (QStringList{c.names[i], c.values[i]})) << c.names[i].toStdString();
    }
}

// One or three items are refused with the dialog's message, and the pair chosen before stays,
// in the chosen media and combos as in the figures.
TEST(DuplicateReach, TakesExactlyTwoItems)
{
    DuplicateFixture f;
    ASSERT_TRUE(f.Choose({"A", "B"}));
    for (const QPair<QStringList, QList<uint>> &choice :
         {QPair<QStringList, QList<uint>>{{"A"}, {}}, QPair<QStringList, QList<uint>>{{"A", "B"}, {0}}}) {
        f.host.messages.clear();
        EXPECT_FALSE(f.Choose(choice.first, choice.second));
        EXPECT_EQ(f.host.messages, QStringList{"You must select 2 items"});
        EXPECT_EQ(f.report.Media().Names(), QStringList({"A", "B"}));
        EXPECT_TRUE(f.report.ChosenCombos().isEmpty());
    }
    ShowPage(f.report, 0);
    EXPECT_EQ(f.report.Record(3).persons, 350);
    EXPECT_EQ(f.report.Record(0).name, QStringLiteral("A"));
}

// A report still opening has no pair to keep: after the message it asks again with the refused
// items ticked, until two items are chosen or the choice is cancelled.
TEST(DuplicateReach, AFirstChoiceOfOtherThanTwoItemsIsAskedAgain)
{
    DuplicateFixture f;
    const CSelectionReply three = Pick(f.report.MediaCandidates(), {"A", "B"}, {0});
    f.host.selections.append({true, three});
    f.host.selections.append({true, Pick(f.report.MediaCandidates(), {"A"})});
    ASSERT_TRUE(f.Choose({"A", "B"}));
    EXPECT_EQ(f.host.selectionRequests.size(), 4); // three media choices and the target
    EXPECT_EQ(f.host.selectionRequests[1].preselected, three.positions);
    EXPECT_EQ(f.host.selectionRequests[1].chosenCombos, QList<uint>{0});
    EXPECT_EQ(f.host.messages, QStringList({"You must select 2 items", "You must select 2 items"}));
    EXPECT_TRUE(f.report.ChosenCombos().isEmpty());
    EXPECT_EQ(f.report.Record(3).persons, 350);

    DuplicateFixture cancelled;
    cancelled.host.selections.append({true, Pick(cancelled.report.MediaCandidates(), {"A", "B", "X"})});
    cancelled.host.selections.append({false, CSelectionReply()});
    EXPECT_FALSE(cancelled.report.ChooseMedia());
    EXPECT_EQ(cancelled.host.selectionRequests.size(), 2);
}

// The heading: the total and the three parts with their persons; every page has one title.
TEST(DuplicateReach, HeadingAndTitle)
{
    DuplicateFixture f;
    ASSERT_TRUE(f.Choose({"A", "B"}));
    QStringList heading;
    f.report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, (QStringList{"UNDUPLICATED", "TOTAL COMBINED NET REACH: 350", "UNDUPLICATED", "\nA: 100",
                                    "\nDUPLICATED: 100", "\nB: 150"}));
    for (int page = 0; page < CDuplicateReachReport::kPageCount; ++page) {
        QString title;
        f.report.GetPageTitle(title, page);
        EXPECT_EQ(title, QStringLiteral("Duplicate Reach Analysis"));
    }
}

// Each page is a view of its own: the drawn Venn diagram and bars, the stacked bar and the pie
// of the report's chart, and plain horizontal and vertical bars, each page's chart kind set.
TEST(DuplicateReach, EachPageItsView)
{
    DuplicateFixture f;
    ASSERT_TRUE(f.Choose({"A", "B"}));
    struct Case
    {
        int page;
        const char *view;
        int kind;
    };
    const Case cases[] = {{0, "venn", -1}, {1, "bars", -1}, {2, "stacked", 3},
                          {3, "pie", 0},   {4, "chart", 2}, {5, "chart", 1}};
    for (const Case &c : cases) {
        f.report.Pages().SetCurrentPage(c.page);
        std::unique_ptr<CReportGraph> graph(f.report.CreateGraph());
        ASSERT_NE(graph, nullptr);
        const QString view = QLatin1String(c.view);
        auto *chart = dynamic_cast<CDupReachChart *>(graph.get());
        if (view == "venn")
            EXPECT_NE(dynamic_cast<CVennGraphWnd *>(graph.get()), nullptr);
        else if (view == "bars")
            EXPECT_NE(dynamic_cast<COverlapBarsGraphWnd *>(graph.get()), nullptr);
        else if (view == "chart")
            EXPECT_TRUE(dynamic_cast<CReportChart *>(graph.get()) && !chart);
        else
            EXPECT_TRUE(chart && chart->IsStacked() == (view == "stacked") && chart->IsPie() == (view == "pie"));
        EXPECT_EQ(f.report.GetPageGraphKind(), c.kind) << c.page;
    }
}

// Every view colours an item alike: the first item red, the duplicated part purple and the
// second item blue, as the Venn diagram draws them.
TEST(DuplicateReach, EveryViewGivesAnItemTheSameColour)
{
    DuplicateFixture f;
    ASSERT_TRUE(f.Choose({"A", "B"}));
    ViewsOfThePair views(f.report);
    const QList<QColor> venn = {QColor(255, 0, 0), QColor(127, 0, 127), QColor(0, 0, 255)};
    auto *drawn = dynamic_cast<CDuplicationGraph *>(views.Show(0));
    ASSERT_NE(drawn, nullptr);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ColorFromRef(drawn->Shape(k).color), venn[k]) << "Venn shape " << k;
    for (int page = 2; page < 6; ++page) {
        auto *view = dynamic_cast<CReportChart *>(views.Show(page));
        ASSERT_NE(view, nullptr);
        const CChartModel &chart = *view->GetChart();
        for (int k = 0; k < 3; ++k) {
            // The chart's purple, (128, 0, 128), is the nearest the chart colours come.
            const QColor c = chart.IndexColor(chart.Int(KChartProp::PointColor, k));
            EXPECT_LE(std::abs(c.red() - venn[k].red()) + std::abs(c.blue() - venn[k].blue()), 2)
                << "page " << page << " item " << k;
            EXPECT_EQ(c.green(), 0) << "page " << page << " item " << k;
        }
    }
}

// A colour chosen for an item in any view is that item's colour in every view. The drawn views'
// colour dialog gives any colour, here one the charts' colours lack; the charts' dialog gives a
// chart colour (index 10, green).
TEST(DuplicateReach, AColourChosenInAnyViewIsTheItemsColourInEveryView)
{
    for (int chosenOn = 0; chosenOn < CDuplicateReachReport::kPageCount; ++chosenOn) {
        SCOPED_TRACE(chosenOn);
        DuplicateFixture f;
        ASSERT_TRUE(f.Choose({"A", "B"}));
        ViewsOfThePair views(f.report);
        const bool drawn = chosenOn < 2;
        const QColor chosen = drawn ? QColor(0, 160, 60) : QColor(0, 255, 0);
        views.host.dialog = [&](int) {
            views.panel.Graph(0)->SetSeriesColor(0, drawn ? static_cast<int>(RefFromColor(chosen)) : 10);
        };
        views.Show(chosenOn);
        ASSERT_TRUE(views.panel.RunCommand(KConst::CmdGraphColors));
        for (int page = 0; page < CDuplicateReachReport::kPageCount; ++page) {
            CReportGraph *view = views.Show(page);
            EXPECT_EQ(view->GetItemColor(0), chosen) << "page " << page;
            EXPECT_EQ(view->GetItemColor(2), QColor(0, 0, 255)) << "page " << page;
        }
    }
}

// The spreadsheet export: a sheet of its own, two headings, a chart request of the shares
// (stacked bar, pie and line over column 1, labelled by column 0) and the three lines.
TEST(DuplicateReach, ExportsTheThreeLines)
{
    DuplicateFixture f;
    ASSERT_TRUE(f.Choose({"X"}, {0}));
    KTest::CRecordingTarget target;
    f.report.ExportReport(target);
    EXPECT_EQ(target.log, (QStringList{"header rows 0", "start 17", "sheet Duplicate Reach Report",
                                      "headings Medium|Unduplicated Reach", "mark kinds 3,0,4 values 1 label 0 Share",
                                      "row X|*", "row DUPLICATED|57.1", "row C|42.9", "chart"}));
}
