#include "tests/chart/ChartFixture.h"
#include "tests/chart/RecordingGraphHost.h"

#include "chart/GraphPanel.h"
#include "chartlib/ChartModel.h"
#include "common/Constants.h"
#include "common/UserFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace KTestChart;
using namespace KConst;

namespace {

struct PanelFixture
{
    explicit PanelFixture(int graphs = 1) : report(survey), host(report), panel(report, host)
    {
        report.Options().SetValue(3, graphs);
        report.SetRows({{"a", 10}, {"b", 20}, {"c", 30}});
        report.Recompute();
        host.rows.Refill();
        panel.SetGraphArea(QRect(0, 0, 900, 600));
    }

    CReportChart &Chart(int i) { return *dynamic_cast<CReportChart *>(panel.Graph(i)); }
    int Int(int graph, int p, int a = 0, int b = 0) { return Chart(graph).GetChart()->Int(p, a, b); }

    SurveyFixture survey;
    CChartTestReport report;
    CRecordingGraphHost host;
    CGraphPanel panel;
};

} // namespace

// The graph kind: chart type, elevation and bar arrangement by template kind and 3D flag.
TEST(GraphPanel, GraphKindByTemplate)
{
    struct KindCase
    {
        int kind;
        bool threeD;
        int chartType;
        int elevation; // -1000: not set
        int arrangement;
        bool line;
    };
    const QList<KindCase> cases = {
        {0, true, 2, -4, 0, false},  {0, false, 2, -29, 0, false}, {1, true, 4, -1000, 0, false},
        {1, false, 3, -1000, 0, false}, {2, false, 3, -1000, 1, false}, {3, false, 3, -180, 2, false},
        {3, true, 4, 0, 2, false},   {4, true, 3, -1000, 0, true},   {5, true, 4, -1000, 0, false},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 3D %2").arg(c.kind).arg(c.threeD).toStdString());
        PanelFixture f;
        f.panel.CreateGraphs();
        f.panel.Template().graphKind = c.kind;
        f.panel.Template().threeD = c.threeD;
        f.panel.Template().elevation = -1000;
        CReportChart &chart = f.Chart(0);
        chart.SetElevation(-1000);
        f.panel.ApplyGraphKind(chart);
        EXPECT_EQ(f.Int(0, 30), c.chartType);
        EXPECT_EQ(chart.GetElevation(), c.elevation);
        EXPECT_EQ(f.Int(0, 28), c.arrangement);
        EXPECT_EQ(chart.IsLineChart(), c.line);
        if (c.kind == 0) {
            EXPECT_EQ(f.panel.Template().elevation, c.elevation);
        }
    }
}

// The kind commands of the graph menu: template, radio check, graph view, charts made.
TEST(GraphPanel, KindCommands)
{
    struct CommandCase
    {
        int command;
        int kind;
        bool gender;
        bool legend;
        int setCount;
    };
    const QList<CommandCase> cases = {
        {CmdHorizontalBar, 2, false, false, 1}, {CmdVerticalBar, 1, false, false, 1},
        {CmdLineGraph, 4, false, false, 1},     {CmdMaleFemaleTotal, 1, true, false, 3},
        {CmdPieLabelled, 0, false, false, 1},   {CmdPieLegend, 0, false, true, 1},
        {CmdStackedBar, 3, false, false, 3},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.command);
        PanelFixture f(2);
        f.report.SetPages(2);
        f.report.SetRows({{"a", 10}, {"b", 20}, {"c", 30}}, 1);
        f.report.SetRows({{"a", 1}, {"b", 2}, {"c", 3}}, 2);
        f.panel.Template().genderFlag = !c.gender;
        f.panel.Template().legendFlag = !c.legend;
        ASSERT_TRUE(f.panel.RunCommand(c.command));
        EXPECT_EQ(f.panel.Template().graphKind, c.kind);
        EXPECT_EQ(f.panel.Template().genderFlag, c.gender);
        if (c.command != CmdStackedBar) {
            EXPECT_EQ(f.panel.Template().legendFlag, c.legend);
        }
        EXPECT_EQ(f.host.checked, c.command);
        EXPECT_TRUE(f.host.graphView);
        EXPECT_FALSE(f.host.gridVisible);
        EXPECT_TRUE(f.host.graphOnlyEnabled);
        ASSERT_EQ(f.panel.GraphCount(), 2);
        EXPECT_EQ(f.host.shown, 2);
        EXPECT_EQ(f.Int(1, KChartProp::SetCount), c.setCount);
        // Two graphs take the titles of pages 0 and 1.
        EXPECT_EQ(f.Chart(1).GetChart()->Text(KChartProp::TopTitle), QStringLiteral("Page 1"));
    }
}

// Dialog commands that do not fit the mode are refused with a message and run nothing.
TEST(GraphPanel, Refusals)
{
    struct RefusalCase
    {
        const char *name;
        int command;
        int graphs;
        int kind;
        bool threeD;
        int flags; // report option flags
        QString message;
    };
    const QList<RefusalCase> cases = {
        {"graph button, no graphs", 4, 1, 1, false, CReportOptions::SortableColumns,
         "Graph Not Supported for this Report Page"},
        {"colours with three graphs", CmdGraphColors, 3, 1, false, CReportOptions::GraphsAllowed,
         "This Option is Not Available for this Mode"},
        {"colours of a line graph", CmdGraphColors, 1, 4, false, CReportOptions::GraphsAllowed,
         "This Option is Not Available for this Mode"},
        {"rotation of a flat graph", CmdRotate3D, 1, 1, false, CReportOptions::GraphsAllowed,
         "This Option is Only Available with 3D Graphs"},
        {"bar size of a line graph", CmdBarSize, 1, 4, true, CReportOptions::GraphsAllowed,
         "This option is not supported for line graphs"},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f(c.graphs);
        f.report.Options().SetFlags(c.flags);
        f.panel.Template().graphKind = c.kind;
        f.panel.Template().threeD = c.threeD;
        ASSERT_TRUE(f.panel.RunCommand(c.command));
        EXPECT_EQ(f.host.messages, QStringList{c.message});
        EXPECT_TRUE(f.host.dialogs.isEmpty());
        EXPECT_EQ(f.host.menuOpened, 0);
    }

    // The same commands in a mode that fits run their dialog; the graph button opens the menu.
    PanelFixture f(2);
    f.panel.Template().graphKind = 1;
    f.panel.Template().threeD = true;
    for (int command : {int(CmdGraphColors), int(CmdRotate3D), int(CmdBarSize), 4})
        f.panel.RunCommand(command);
    EXPECT_TRUE(f.host.messages.isEmpty());
    EXPECT_EQ(f.host.dialogs, (QList<int>{CmdGraphColors, CmdRotate3D, CmdBarSize}));
    EXPECT_EQ(f.host.menuOpened, 1);

    // A page whose values are all zero is not graphed.
    PanelFixture zero;
    zero.report.SetRows({{"a", 0}, {"b", 0}});
    zero.report.Recompute();
    zero.panel.RunCommand(4);
    EXPECT_EQ(zero.host.messages, QStringList{"All graph values are zero, no graphing allowed"});
    EXPECT_EQ(zero.host.menuOpened, 0);
}

// Graphs shown without a kind command (another page, a page kind of its own, a report that
// opens on its graphs) get the menu's tick of the type they show.
TEST(GraphPanel, MenuTicksTheTypeShown)
{
    struct Case
    {
        int kind;
        bool gender, legend;
        int command;
    };
    const Case cases[] = {
        {5, false, false, CmdVerticalBar}, {1, true, false, CmdMaleFemaleTotal}, {2, false, false, CmdHorizontalBar},
        {0, false, true, CmdPieLegend},    {0, false, false, CmdPieLabelled},    {3, false, false, CmdStackedBar},
        {4, false, false, CmdLineGraph},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        PanelFixture f;
        f.panel.Template().graphKind = c.kind;
        f.panel.Template().genderFlag = c.gender;
        f.panel.Template().legendFlag = c.legend;
        f.panel.ComputeAllPages();
        EXPECT_EQ(f.host.checked, -1) << "no tick while the grid shows";
        f.host.graphView = true;
        f.panel.ComputeAllPages();
        EXPECT_EQ(f.host.checked, c.command);
    }
}

TEST(GraphPanel, ExplodeThreeDAndGridButton)
{
    PanelFixture f(2);
    f.panel.RunCommand(CmdPieLabelled);
    const int start = f.panel.Template().explode;
    f.panel.RunCommand(CmdExplodePie);
    EXPECT_EQ(f.Int(1, KChartProp::Explode, 0, 2), 1 - start);
    f.panel.RunCommand(CmdExplodePie);
    EXPECT_EQ(f.panel.Template().explode, start);
    EXPECT_EQ(f.Int(1, KChartProp::Explode, 0, 2), start);

    f.panel.RunCommand(CmdVerticalBar);
    const bool threeD = f.panel.Template().threeD;
    f.panel.RunCommand(CmdToggle3D);
    EXPECT_EQ(f.panel.Template().threeD, !threeD);
    EXPECT_EQ(f.Int(0, 30), threeD ? 3 : 4);

    // The grid button leaves the graphs alive but hidden; the menu keeps their type ticked.
    const int hiddenBefore = f.host.hidden;
    f.panel.RunCommand(3);
    EXPECT_FALSE(f.host.graphView);
    EXPECT_TRUE(f.host.gridVisible);
    EXPECT_FALSE(f.host.graphOnlyEnabled);
    EXPECT_EQ(f.host.checked, CmdVerticalBar);
    EXPECT_EQ(f.panel.GraphCount(), 2);
    EXPECT_EQ(f.host.hidden - hiddenBefore, 2);
}

TEST(GraphPanel, DefaultsTemplateFilesAndExport)
{
    QTemporaryDir dir;
    PanelFixture f;
    f.panel.RunCommand(CmdVerticalBar);

    // Defaults only after Yes.
    f.panel.Template().barGap = 60;
    f.panel.RunCommand(CmdGraphDefaults);
    EXPECT_EQ(f.host.questions, QStringList{"This will undo all your graph settings.\nAre you sure?"});
    EXPECT_EQ(f.panel.Template().barGap, 60);
    f.host.answer = true;
    f.panel.RunCommand(CmdGraphDefaults);
    EXPECT_EQ(f.panel.Template().barGap, 20);
    EXPECT_EQ(f.Chart(0).GetBarGap(), 20);

    // Save, change, load: the saved settings come back and the graphs show them.
    f.host.path = dir.filePath("mine.kgs");
    f.panel.Template().barGap = 45;
    f.panel.RunCommand(CmdSaveGraphOptions);
    EXPECT_EQ(QFile(f.host.path).size(), CGraphTemplate::kFileSize);
    f.panel.Template().barGap = 10;
    f.panel.RunCommand(CmdLoadGraphOptions);
    EXPECT_EQ(f.panel.Template().barGap, 45);
    EXPECT_EQ(f.Chart(0).GetBarGap(), 45);

    // A cancelled dialog changes nothing.
    f.host.path.clear();
    f.panel.Template().barGap = 33;
    f.panel.RunCommand(CmdLoadGraphOptions);
    EXPECT_EQ(f.panel.Template().barGap, 33);

    // The exported bitmap is saved under the name given, with ".bmp" added when it lacks it.
    const struct
    {
        const char *typed, *saved;
    } names[] = {{"graph.bmp", "graph.bmp"}, {"Graph.BMP", "Graph.BMP"}, {"graph1", "graph1.bmp"}};
    for (const auto &name : names) {
        SCOPED_TRACE(name.typed);
        f.host.path = dir.filePath(name.typed);
        f.panel.RunCommand(CmdExportGraph);
        EXPECT_TRUE(QFile::exists(dir.filePath(name.saved)));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("graph1")));
    EXPECT_EQ(f.host.fileCommands, (QList<int>{CmdSaveGraphOptions, CmdLoadGraphOptions, CmdLoadGraphOptions,
                                               CmdExportGraph, CmdExportGraph, CmdExportGraph}));
    EXPECT_TRUE(f.host.messages.isEmpty());

    // A bitmap that cannot be written is named to the user.
    f.host.path = dir.filePath("missing/graph.bmp");
    f.panel.RunCommand(CmdExportGraph);
    EXPECT_EQ(f.host.messages, QStringList{"Could not save to " + dir.filePath("missing/graph.bmp")});
}

// Two graphs side by side: "Export Graph" saves both in one bitmap the size of the graph area,
// the first in its left half and the second in its right half.
TEST(GraphPanel, ExportGraphSavesEveryGraphShown)
{
    PanelFixture f(2);
    f.panel.ComputeAllPages();
    ASSERT_EQ(f.panel.GraphCount(), 2);
    QTemporaryDir dir;
    f.host.path = dir.filePath("both.bmp");
    f.panel.RunCommand(CmdExportGraph);
    QImage image(f.host.path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(900, 600));
    auto drawnIn = [&](int left, int right) {
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = left; x < right; x += 2)
                drawn += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
        return drawn;
    };
    EXPECT_GT(drawnIn(0, 450), 100);
    EXPECT_GT(drawnIn(450, 900), 100);
    EXPECT_TRUE(f.host.messages.isEmpty());

    // A file that cannot be written is told.
    f.host.path = dir.filePath("missing/both.bmp");
    f.panel.RunCommand(CmdExportGraph);
    EXPECT_EQ(f.host.messages, QStringList{"Could not save to " + f.host.path});
}

// The graph files' dialogs open in the documents folder, then where the user last saved or
// loaded a graph file, in any window; a cancelled dialog leaves that folder as it was.
TEST(GraphPanel, GraphFileDialogsStartInDocumentsThenTheLastFolder)
{
    PanelFixture f; // its survey fixture gives the test a home of its own
    PanelFixture other;
    CGraphPanel::ForgetGraphFolder();
    QTemporaryDir dir;
    const QString documents = QDir(GetSpecialFolderPath(KFolderDocuments, true)).absolutePath();
    const QString chosen = QDir(dir.path()).absolutePath();

    f.panel.RunCommand(CmdLoadGraphOptions); // cancelled
    f.host.path = dir.filePath("mine.kgs");
    f.panel.RunCommand(CmdSaveGraphOptions);
    f.host.path.clear();
    f.panel.RunCommand(CmdExportGraph); // cancelled
    other.panel.RunCommand(CmdLoadGraphOptions);
    ASSERT_EQ(f.host.startFolders.size(), 3);
    for (int i : {0, 1})
        EXPECT_EQ(QDir(f.host.startFolders[i]).absolutePath(), documents) << i;
    EXPECT_EQ(QDir(f.host.startFolders[2]).absolutePath(), chosen);
    EXPECT_EQ(other.host.startFolders, QStringList{chosen});
    CGraphPanel::ForgetGraphFolder();
}

// Five graphs: the middle of the lower row is kept as the empty cell and grid lines go off.
// Graphs per page: graph i shows page i, and the page shown comes back afterwards.
TEST(GraphPanel, FiveGraphsOfFivePages)
{
    PanelFixture f(5);
    f.report.SetPages(5, CReportOptions::GraphPerPage);
    for (int p = 0; p < 5; ++p)
        f.report.pageRows[p] = {{"x", 10.0 * (p + 1)}, {"y", 1}};
    f.report.Recompute();
    f.host.graphView = true;
    f.panel.ComputeAllPages();
    ASSERT_EQ(f.panel.GraphCount(), 5);
    EXPECT_FALSE(f.host.gridLines);
    EXPECT_EQ(f.panel.SavedEmptyCell(), QRect(300, 300, 300, 300));
    EXPECT_EQ(f.report.computedPages, (QList<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(f.Chart(i).GetChart()->Double(KChartProp::Value, 0, 0), 10.0 * (i + 1));
        EXPECT_EQ(f.Chart(i).GetChart()->Text(KChartProp::TopTitle), QStringLiteral("Page %1").arg(i));
    }
    EXPECT_EQ(f.report.Pages().GetCurrentPage(), 0);
    // The page's own rows are in the grid again.
    EXPECT_EQ(f.host.rows.GetCell(0, 1).GetValue(), 10.0);

    // Printing lays the cells out without keeping an empty cell; a report asking for more
    // graphs than the window has cells gets six.
    f.panel.SetPrintLayout(true);
    f.panel.CreateGraphs();
    EXPECT_TRUE(f.panel.SavedEmptyCell().isNull());
    f.report.Options().SetValue(3, 9);
    f.panel.CreateGraphs();
    EXPECT_EQ(f.panel.GraphCount(), 6);
}

// Clicks on the overview page open the page of the graph clicked; never a page the report
// does not have; on other pages clicks do nothing.
TEST(GraphPanel, OverviewAndChartClicks)
{
    struct ClickCase
    {
        const char *name;
        int pages;
        int currentPage;
        QPoint at;      // overview click
        int clicked;    // chart clicked
        QList<int> refreshed;
        QList<int> gone;
    };
    // Three graphs: cells 300 x 300 across the upper row.
    const QList<ClickCase> cases = {
        {"third graph opens page 3", 4, 0, {750, 100}, 2, {3}, {3}},
        {"first graph opens page 1", 4, 0, {10, 10}, 0, {1}, {1}},
        {"no page behind the third graph", 3, 0, {750, 100}, 2, {}, {}},
        {"outside every cell", 4, 0, {450, 450}, -1, {}, {}},
        {"not the overview page", 4, 1, {750, 100}, 2, {}, {}},
    };
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f(3);
        f.report.SetPages(c.pages, CReportOptions::OverviewPage);
        f.report.Pages().SetCurrentPage(c.currentPage);
        f.report.Recompute();
        f.host.graphView = true;
        f.panel.ComputeAllPages();
        f.panel.OnOverviewClick(c.at);
        EXPECT_EQ(f.host.pagesRefreshed, c.refreshed);

        if (c.clicked >= 0) {
            const QRect cell = LayoutGraphCells(f.panel.GraphArea(), 3)[c.clicked];
            f.Chart(c.clicked).GetChart()->Click(QPointF(cell.width() / 2.0, cell.height() / 2.0));
            ASSERT_EQ(f.Chart(c.clicked).GetStatus(), 1);
            QCoreApplication::processEvents();
            // The click is acted on once: its status is back to 0.
            EXPECT_EQ(f.Chart(c.clicked).GetStatus(), 0);
            f.panel.OnGraphNotify();
        }
        EXPECT_EQ(f.host.pagesGone, c.gone);
    }
}

TEST(GraphPanel, StackedEntryAndDataSwitch)
{
    PanelFixture f;
    f.report.SetPages(3, CReportOptions::OverviewPage | CReportOptions::SpecialGraphOption);
    f.panel.UpdateStackedItem();
    EXPECT_FALSE(f.host.stackedEnabled);
    f.report.Pages().SetCurrentPage(1);
    f.panel.UpdateStackedItem();
    EXPECT_TRUE(f.host.stackedEnabled);

    const int view = f.report.Options().View().GetCurrent();
    f.panel.RunCommand(CmdToggleDataGraphed);
    EXPECT_NE(f.report.Options().View().GetCurrent(), view);
}

// Titles typed in "Graph Titles" stay when the graphs are made anew for another view or
// another page, as their frames stay in the template: a typed top title with its own page
// (each page is named by its title), the other titles and orientations on every page.
TEST(GraphPanel, TitlesStayAcrossViewsAndPages)
{
    PanelFixture f;
    f.report.SetPages(2);
    f.report.Recompute();
    f.panel.RunCommand(CmdVerticalBar);
    f.Chart(0).GetTopTitleProperty().SetString(QStringLiteral("My Stations"));
    f.Chart(0).GetLeftTitleProperty().SetString(QStringLiteral("Persons (00)"));
    f.Chart(0).GetLeftTitleOrientationProperty().SetInt(1);
    f.Chart(0).GetBottomTitleProperty().SetString(QStringLiteral("Calder Bay"));
    auto titles = [&f] {
        CReportChart &c = f.Chart(0);
        return QStringList{c.GetTopTitleProperty().GetString(), c.GetLeftTitleProperty().GetString(),
                           QString::number(c.GetLeftTitleOrientationProperty().GetInt()),
                           c.GetBottomTitleProperty().GetString()};
    };
    const QStringList typed{"My Stations", "Persons (00)", "1", "Calder Bay"};

    f.panel.RunCommand(CmdPieLabelled);
    EXPECT_EQ(titles(), typed) << "another kind";
    f.panel.RunCommand(3); // the grid, then the graphs again
    f.panel.RunCommand(CmdHorizontalBar);
    EXPECT_EQ(titles(), typed) << "back from the grid";

    f.report.Pages().SetCurrentPage(1);
    f.panel.ComputeAllPages();
    EXPECT_EQ(titles(), QStringList({"Page 1", "Persons (00)", "1", "Calder Bay"})) << "next page";
    f.Chart(0).GetBottomTitleProperty().SetString(QString());
    f.report.Pages().SetCurrentPage(0);
    f.panel.ComputeAllPages();
    EXPECT_EQ(titles(), QStringList({"My Stations", "Persons (00)", "1", ""})) << "previous page";

    f.host.answer = true;
    f.panel.RunCommand(CmdGraphDefaults);
    EXPECT_EQ(titles(), QStringList({"Page 0", "", "0", ""})) << "graph defaults";
}

// "Save Graph Options" stores the titles typed; "Load Graph Options" brings them back. A file
// that holds no titles leaves the titles shown as they are.
TEST(GraphPanel, GraphOptionsFilesCarryTheTitles)
{
    QTemporaryDir dir;
    PanelFixture f;
    f.report.SetPages(2);
    f.report.Recompute();
    f.panel.RunCommand(CmdVerticalBar);
    auto type = [&f](const QString &top, const QString &right, int orientation) {
        f.Chart(0).GetTopTitleProperty().SetString(top);
        f.Chart(0).GetRightTitleProperty().SetString(right);
        f.Chart(0).GetRightTitleOrientationProperty().SetInt(orientation);
    };
    auto titles = [&f] {
        CReportChart &c = f.Chart(0);
        return QStringList{c.GetTopTitleProperty().GetString(), c.GetRightTitleProperty().GetString(),
                           QString::number(c.GetRightTitleOrientationProperty().GetInt())};
    };
    type(QStringLiteral("Morning Drive"), QStringLiteral("Rating"), 2);
    f.host.path = dir.filePath("titled.kgs");
    f.panel.RunCommand(CmdSaveGraphOptions);

    f.host.answer = true;
    f.panel.RunCommand(CmdGraphDefaults);
    ASSERT_EQ(titles(), QStringList({"Page 0", "", "0"}));
    f.host.path = dir.filePath("plain.kgs");
    f.panel.RunCommand(CmdSaveGraphOptions);
    EXPECT_EQ(QFile(f.host.path).size(), CGraphTemplate::kFileSize) << "no titles, no title block";

    f.host.path = dir.filePath("titled.kgs");
    f.panel.RunCommand(CmdLoadGraphOptions);
    EXPECT_EQ(titles(), QStringList({"Morning Drive", "Rating", "2"}));

    type(QStringLiteral("Evening"), QStringLiteral("Index"), 1);
    f.host.path = dir.filePath("plain.kgs");
    f.panel.RunCommand(CmdLoadGraphOptions);
    EXPECT_EQ(titles(), QStringList({"Evening", "Index", "1"}));
    EXPECT_TRUE(f.host.messages.isEmpty());
}
