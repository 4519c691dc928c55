// The program's own drawn graphs: title layout, titles and fonts kept in the create record,
// the operations a drawn graph does not have, circles and title frames.
#include "tests/chart/DrawnTestGraph.h"

#include "chart/GraphPanel.h"
#include "chart/TitleFrameStyle.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

using namespace KTestChart;

namespace {

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool HasInk(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// A drawn graph made on a record, as the report window makes its graphs.
struct DrawnFixture
{
    DrawnFixture() : report(survey) { records.Reset(1); }

    CDrawnTestGraph &Make(const QRect &rect = QRect(0, 0, 600, 400))
    {
        graph = std::make_unique<CDrawnTestGraph>();
        CGraphCreateInfo &info = records.At(0);
        info.rect = rect;
        info.report = &report;
        result = graph->Create(info);
        return *graph;
    }

    SurveyFixture survey;
    CDrawnTestReport report;
    CGraphElementArray records;
    std::unique_ptr<CDrawnTestGraph> graph;
    int result = 0;
};

} // namespace

// An eighth of the height goes to each title strip, and the graph is drawn in what is left.
// Height 400: x = 50 exactly. Height 333 at (10, 20), 301 wide: x = 41.625, each edge
// truncated after adding or taking x: left 10, top 20, right 311, bottom 353 give the left
// strip 10..51 x 61..311, the top strip 51..269 x 20..61, the right strip 269..311 x 61..311,
// the bottom strip 51..269 x 311..353, and the body 51..270 x 61..312 (deflated by 41).
TEST(DrawnGraph, TitleStripsTakeAnEighthOfTheHeight)
{
    struct Case
    {
        QRect client, left, top, right, bottom, body;
    };
    const Case cases[] = {
        {QRect(0, 0, 600, 400), QRect(0, 50, 50, 300), QRect(50, 0, 500, 50), QRect(550, 50, 50, 300),
         QRect(50, 350, 500, 50), QRect(50, 50, 500, 300)},
        {QRect(10, 20, 301, 333), QRect(10, 61, 41, 250), QRect(51, 20, 218, 41), QRect(269, 61, 42, 250),
         QRect(51, 311, 218, 42), QRect(51, 61, 219, 251)},
    };
    for (const Case &c : cases) {
        DrawnFixture f;
        CDrawnTestGraph &graph = f.Make(c.client);
        QRect rect = c.client;
        graph.LayoutTitles(rect);
        EXPECT_EQ(rect, c.body);
        const CGraphTitleSet &titles = *graph.TitleSet();
        EXPECT_EQ(titles.Strip(CGraphTitleSet::Left), c.left);
        EXPECT_EQ(titles.Strip(CGraphTitleSet::Top), c.top);
        EXPECT_EQ(titles.Strip(CGraphTitleSet::Right), c.right);
        EXPECT_EQ(titles.Strip(CGraphTitleSet::Bottom), c.bottom);

        // Drawing hands the body to the graph with the label font at 0.04 of its height.
        QImage image = Blank(700, 500);
        QPainter painter(&image);
        graph.Draw(painter, c.client);
        EXPECT_EQ(graph.body, c.body);
        EXPECT_EQ(graph.bodyFont.pixelSize(), static_cast<int>(c.body.height() * 0.04));
        EXPECT_TRUE(graph.bodyFont.bold());
    }
}

// Titles and label font belong to the create record: a graph made again from the same
// record shows them; a fresh record starts plain.
TEST(DrawnGraph, TitlesAndLabelFontSurviveRecreation)
{
    DrawnFixture f;
    CDrawnTestGraph &first = f.Make();
    EXPECT_EQ(f.result, 7) << "Create answers what the graph's InitGraph does";
    EXPECT_EQ(first.initCalls, 1);
    first.SetTitle(QStringLiteral("REACH"));
    first.TitleSet()->Label(CGraphTitleSet::Left).SetText(QStringLiteral("PERSONS"));
    SLogFontRecord chosen;
    chosen.face = "DejaVu Serif";
    chosen.height = 180;
    chosen.weight = 400;
    chosen.italic = 1;
    first.SetLabelFont(chosen);
    const double ratio = first.LabelFont()->Ratio();

    CDrawnTestGraph &second = f.Make();
    EXPECT_EQ(second.TitleSet()->Label(CGraphTitleSet::Top).GetText(), QStringLiteral("REACH"));
    EXPECT_EQ(second.TitleSet()->Label(CGraphTitleSet::Left).GetText(), QStringLiteral("PERSONS"));
    SLogFontRecord kept;
    ASSERT_TRUE(second.GetFont(0, kept));
    EXPECT_EQ(kept, chosen);
    EXPECT_DOUBLE_EQ(second.LabelFont()->Ratio(), ratio);

    f.records.Reset(1);
    CDrawnTestGraph &third = f.Make();
    EXPECT_TRUE(third.TitleSet()->Label(CGraphTitleSet::Top).GetText().isEmpty());
    ASSERT_TRUE(third.GetFont(0, kept));
    EXPECT_EQ(kept.height, 120) << "12 points, in tenths";
    EXPECT_EQ(kept.weight, 700);
}

// A chosen label font keeps its point size (given in tenths) in the body it is drawn in now,
// and grows with the window: 24 points are 32 pixels at 96 dots per inch.
TEST(DrawnGraph, LabelFontHoldsItsSizeInTheBodyAndScales)
{
    DrawnFixture f;
    CDrawnTestGraph &graph = f.Make(QRect(0, 0, 600, 400));
    SLogFontRecord chosen;
    chosen.face = "DejaVu Sans";
    chosen.height = 240;
    chosen.weight = 700;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(32);
    font.setBold(true);
    QImage device = Blank(10, 10);
    const int cell = QFontMetrics(font, &device).height();

    for (int index : {2, 3}) {
        graph.SetFont(index, chosen);
        SLogFontRecord back;
        ASSERT_TRUE(graph.GetFont(index == 2 ? 3 : 2, back)) << index;
        EXPECT_EQ(back, chosen) << "every font index is the one label font";
    }
    // The body of a 400 high window is 300 high; the font's cell there is the chosen font's.
    EXPECT_NEAR(graph.LabelFont()->Ratio(), cell / 300.0, 1e-9);
    QImage image = Blank(1200, 800);
    QPainter painter(&image);
    graph.Draw(painter, QRect(0, 0, 1200, 800));
    EXPECT_EQ(graph.bodyFont.pixelSize(), static_cast<int>(600 * (cell / 300.0)));
}

// What a drawn graph has no use for answers 0, false or nothing, and changes nothing.
TEST(DrawnGraph, OperationsItLacksAnswerZero)
{
    DrawnFixture f;
    CReportGraph &graph = f.Make();
    graph.SetBarGap(50);
    graph.SetElevation(10);
    graph.SetBackgroundColor(4);
    graph.SetBorderStyle(2, 1);
    graph.SetTickCount(0, 5);
    const int answers[] = {graph.GetStatus(), graph.GetGraphBorderStyle(), graph.GetLegendBorderStyle(),
                           graph.GetGridStyle(), graph.GetBackgroundColor(), graph.GetBorderStyle(2),
                           graph.GetSeriesCount(), graph.GetElevation(), graph.GetRotation(),
                           graph.GetDistance(), graph.GetBarGap(), graph.GetTickCount(0),
                           graph.GetTickStyle(), graph.GetSeriesColor(0), graph.GetSeriesPattern(0),
                           graph.GetPrintHeight(20)};
    for (int answer : answers)
        EXPECT_EQ(answer, 0);
    EXPECT_FALSE(graph.HasLegend());
    EXPECT_FALSE(graph.IsPie());
    EXPECT_EQ(graph.GetDataValue(0, 0), 0.0f);
    EXPECT_EQ(graph.GetTopTitleProperty().GetKind(), 0) << "no title accessor";
    EXPECT_EQ(f.graph->BackgroundColor(), MakeColorRef(255, 255, 255)) << "the chart colour index is not taken";
    EXPECT_EQ(graph.GetWindowHandle(), nullptr) << "no window without a widget parent";
}

// SetCircle grows the point by the radius; ShiftRight moves by the width less its fraction,
// truncated: 60 wide by 0.5 moves 30, 61 wide by 0.25 moves trunc(45.75) = 45.
TEST(DrawnGraph, CircleShapes)
{
    CCircleShape circle;
    circle.SetCircle(100, 100, 30);
    EXPECT_EQ(circle.left, 70);
    EXPECT_EQ(circle.top, 70);
    EXPECT_EQ(circle.right, 130);
    EXPECT_EQ(circle.bottom, 130);
    EXPECT_EQ(circle.GetRadius(), 30);

    struct Case
    {
        int left, right;
        double fraction;
        int movedLeft;
    };
    const Case cases[] = {{70, 130, 0.5, 100}, {0, 61, 0.25, 45}, {10, 20, 1.0, 10}, {0, 7, 0.0, 7}};
    for (const Case &c : cases) {
        CCircleShape shape;
        shape.left = c.left;
        shape.right = c.right;
        shape.top = 5;
        shape.bottom = 9;
        CCircleShape copy;
        copy.CopyBounds(shape);
        copy.ShiftRight(c.fraction);
        EXPECT_EQ(copy.left, c.movedLeft) << c.left << " " << c.right << " " << c.fraction;
        EXPECT_EQ(copy.right - copy.left, c.right - c.left);
        EXPECT_EQ(copy.top, 5);
        EXPECT_EQ(copy.bottom, 9);
    }
    CCircleShape odd;
    odd.right = 61;
    EXPECT_EQ(odd.GetRadius(), 30) << "rounded toward zero";

    // Filled with its colour inside a black outline; hollow leaves the inside alone.
    for (bool hollow : {false, true}) {
        QImage image = Blank(200, 200);
        QPainter painter(&image);
        circle.color = MakeColorRef(0, 0, 255);
        circle.Draw(painter, 2, hollow);
        painter.end();
        EXPECT_EQ(image.pixel(100, 100), hollow ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(70, 100), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(60, 60), qRgb(255, 255, 255));
    }
}

// Each frame kind, drawn around the rectangle 20..79 x 30..59 with a light blue background.
TEST(DrawnGraph, TitleFramesAndTheRectanglesTheyCover)
{
    const QRect rect(20, 30, 60, 30);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), blue = qRgb(200, 220, 255);
    struct Case
    {
        int kind;
        QRect covered;
        QRgb inside, topEdge, bottomEdge, leftEdge, rightEdge, shadow;
    };
    const Case cases[] = {
        {CTitleFrameStyle::None, rect, white, white, white, white, white, white},
        {CTitleFrameStyle::Framed, rect, blue, black, black, black, black, white},
        {CTitleFrameStyle::DropShadow, QRect(20, 30, 70, 40), blue, black, black, black, black, black},
        {CTitleFrameStyle::Raised, rect, white, white, black, white, black, white},
        {CTitleFrameStyle::Lowered, rect, white, black, white, black, white, white},
    };
    for (const Case &c : cases) {
        QImage image = Blank(120, 100);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        const CTitleFrameStyle frame(c.kind);
        const QRect covered = frame.TextRect(painter, rect, static_cast<int>(RefFromColor(QColor(blue))));
        painter.end();
        EXPECT_EQ(covered, c.covered) << c.kind;
        EXPECT_EQ(image.pixel(50, 45), c.inside) << c.kind;
        EXPECT_EQ(image.pixel(50, 30), c.topEdge) << c.kind;
        EXPECT_EQ(image.pixel(50, 59), c.bottomEdge) << c.kind;
        EXPECT_EQ(image.pixel(20, 45), c.leftEdge) << c.kind;
        EXPECT_EQ(image.pixel(79, 45), c.rightEdge) << c.kind;
        EXPECT_EQ(image.pixel(85, 65), c.shadow) << c.kind << ": the shadow 10 right and down";
    }
}

// Titles are drawn in their strips, framed by their layout; an empty title draws nothing,
// not even its frame.
TEST(DrawnGraph, TitlesDrawInTheirStripsWithTheirFrames)
{
    DrawnFixture f;
    CDrawnTestGraph &graph = f.Make();
    CGraphTitleSet &titles = *graph.TitleSet();
    graph.SetTitle(QStringLiteral("Reach"));
    titles.Label(CGraphTitleSet::Top).SetLayout(new CTitleFrameStyle(CTitleFrameStyle::Framed));
    titles.Label(CGraphTitleSet::Bottom).SetLayout(new CTitleFrameStyle(CTitleFrameStyle::Framed));
    graph.SetBackgroundColor(MakeColorRef(255, 255, 0));
    QImage image = Blank(600, 400);
    QPainter painter(&image);
    graph.Draw(painter, QRect(0, 0, 600, 400));
    painter.end();
    // The top strip 50..549 x 0..49: framed in black, filled with the background.
    EXPECT_EQ(image.pixel(50, 25), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(60, 5), qRgb(255, 255, 0));
    EXPECT_TRUE(HasInk(image, QRect(250, 5, 100, 40)));
    // The bottom strip holds no text: nothing at all.
    EXPECT_FALSE(HasInk(image, QRect(50, 350, 500, 50)));
    // The circles are drawn in the body.
    EXPECT_TRUE(HasInk(image, graph.body));
}

// The report window makes drawn graphs for the report that asks for them on its first two
// pages; the title is the page's, and the template is only kept.
TEST(DrawnGraph, TheWindowMakesThemForTheDrawnPages)
{
    SurveyFixture survey;
    CDrawnTestReport report(survey);
    report.Options().SetValue(3, 1);
    report.Recompute();
    CReportPageRows rows(report);
    struct Host : IGraphViewHost
    {
        explicit Host(CReportPageRows &r) : rows(r) {}
        IGraphGridRows *GraphGrid() override { return &rows; }
        bool IsGraphView() const override { return true; }
        void SetGraphView(bool) override {}
        void GoToPage(int) override {}
        void RefreshPages(int) override {}
        void ShowMessage(const QString &, const QString &) override {}
        bool AskYesNo(const QString &, const QString &) override { return false; }
        CReportPageRows &rows;
    } host(rows);
    CGraphPanel panel(report, host);
    panel.SetGraphArea(QRect(0, 0, 600, 400));
    for (int page : {0, 1, 2}) {
        report.Pages().SetCurrentPage(page);
        EXPECT_EQ(panel.HasDrawnGraphs(), page < 2) << page;
    }
    report.Pages().SetCurrentPage(1);
    panel.Template().barGap = 55;
    panel.ComputeAllPages();
    auto *graph = dynamic_cast<CDrawnTestGraph *>(panel.Graph(0));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->TitleSet()->Label(CGraphTitleSet::Top).GetText(), QStringLiteral("Page 1"));
    EXPECT_EQ(graph->Template().barGap, 55);
    EXPECT_EQ(graph->GetBarGap(), 0);
}
