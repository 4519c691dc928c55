// The drawn Duplicate Reach views: where the circles and bars go for an area and the shares,
// the colours and labels they take from the grid, and the chart views' point labels.
#include "reports/planning/DupReachChart.h"
#include "reports/planning/DuplicationGraph.h"

#include "report/ReportBase.h"
#include "tests/support/PdfWords.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

int CentreX(const CCircleShape &shape)
{
    return (shape.left + shape.right) / 2;
}

// Three grid rows: a label and a value column.
class CFakeRows : public IGraphGridRows
{
public:
    int GetRowCount() const override { return 3; }
    CReportCell GetCell(int row, int column) const override
    {
        static const char *const names[] = {"A", "DUPLICATED", "B"};
        static const double values[] = {28.6, 28.6, 42.9};
        CReportCell cell;
        if (column == 0)
            cell.SetValue(QLatin1String(names[row]), row, false);
        else
            cell.SetValue(QStringLiteral("%3.1f"), values[row], true);
        return cell;
    }
    void Refill() override {}
};

// A report of the two columns of the Duplicate Reach grid: its value column is the last.
class CTwoColumnReport : public CReportBase
{
public:
    CTwoColumnReport() : CReportBase(nullptr, CRespondentSet(), CBaseLabelDisplay())
    {
        m_columns.append(CColumnItem(0.4, QStringLiteral("Label"), 0, false));
        m_columns.append(CColumnItem(0.2, QStringLiteral("Value"), 1, false));
    }
    void FillCells() override {}
    int GetRowCount() const override { return 3; }
    void GetSelectionLines(QStringList &) override {}
};

} // namespace

// The area 0,0 - 400,300: the reference radius is half the smaller of 400 and 3/4 of 300,
// trunc(112.5) = 112, its square centred at x = 200 under the top edge (centre y 112). A circle
// of share s (the item's own plus the duplicated) has the radius trunc(112 * sqrt(s)).
//  - 0.3/0.2/0.5: radii trunc(79.2) = 79 and trunc(93.7) = 93; the lens must not exceed
//    112^2 * pi * 0.2 = 7881.6; at 92 pixels apart it is 8145.6, at 94 7859.5: 47 steps.
//  - 0.4/0.2/0.4: two radii of trunc(86.8) = 86; 7912.6 at 94, 7625.9 at 96: 48 steps, the
//    circles symmetric about x = 200.
//  - 0.5/0/0.5: nothing duplicated, radius 79 each: they touch at x = 200 without steps.
//  - 0.31/0.0002/0.6898: radii 62 and 93; the lens may be 7.88 at most, but two pixels short
//    of touching (154 apart) it is still 11.5 and the next step passes the touching distance
//    155: the circles are left touching, 155 apart, after 78 steps.
//  - 10 x 10 and 0.01/0.01/0.98: reference radius 3, radii 0 and 2: a circle without radius
//    has no lens; they touch after one step.
TEST(DuplicationGraph, CirclesForAreaAndShares)
{
    struct Case
    {
        QRect area;
        double shares[3];
        int radius0, radius2, steps, centre0, centre2;
    };
    const Case cases[] = {
        {QRect(0, 0, 400, 300), {0.3, 0.2, 0.5}, 79, 93, 47, 153, 247},
        {QRect(0, 0, 400, 300), {0.4, 0.2, 0.4}, 86, 86, 48, 152, 248},
        {QRect(0, 0, 400, 300), {0.5, 0.0, 0.5}, 79, 79, 0, 121, 279},
        {QRect(0, 0, 400, 300), {0.31, 0.0002, 0.6898}, 62, 93, 78, 122, 277},
        {QRect(0, 0, 10, 10), {0.01, 0.01, 0.98}, 0, 2, 1, 4, 6},
    };
    for (const Case &c : cases) {
        CVennGraphWnd graph;
        graph.SetShares(c.shares[0], c.shares[1], c.shares[2]);
        EXPECT_EQ(graph.PlaceShapes(c.area), c.steps) << c.shares[1];
        EXPECT_EQ(graph.Shape(0).GetRadius(), c.radius0) << c.shares[1];
        EXPECT_EQ(graph.Shape(2).GetRadius(), c.radius2) << c.shares[1];
        EXPECT_EQ(CentreX(graph.Shape(0)), c.centre0) << c.shares[1];
        EXPECT_EQ(CentreX(graph.Shape(2)), c.centre2) << c.shares[1];
    }
}

// No duplication: squares 42..200 and 200..358 that only touch; the overlap is empty, and the
// labels go below the reference square (88..312 x 0..224).
TEST(DuplicationGraph, NoDuplicationTouchesOnTheCentreLine)
{
    CVennGraphWnd graph;
    graph.SetShares(0.5, 0.0, 0.5);
    graph.PlaceShapes(QRect(0, 0, 400, 300));
    EXPECT_EQ(graph.Shape(0).left, 42);
    EXPECT_EQ(graph.Shape(0).right, 200);
    EXPECT_EQ(graph.Shape(2).left, 200);
    EXPECT_EQ(graph.Shape(2).right, 358);
    EXPECT_EQ(graph.Shape(1).right - graph.Shape(1).left, 0);
    EXPECT_EQ(graph.LabelArea(), QRect(QPoint(88, 224), QPoint(399, 299)));
}

// The bars keep the circles' horizontal extents in one band 2 * trunc(0.1 * 300) = 60 tall
// around the circles' centre line (y 112); the overlap spans the band where the squares meet.
TEST(DuplicationGraph, BarsShareOneBand)
{
    COverlapBarsGraphWnd graph;
    graph.SetShares(0.3, 0.2, 0.5);
    graph.PlaceShapes(QRect(0, 0, 400, 300));
    for (int k : {0, 2}) {
        EXPECT_EQ(graph.Shape(k).top, 82) << k;
        EXPECT_EQ(graph.Shape(k).bottom, 142) << k;
    }
    EXPECT_EQ(graph.Shape(0).left, 153 - 79);
    EXPECT_EQ(graph.Shape(2).right, 247 + 93);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    graph.DrawOverlap(painter);
    painter.end();
    EXPECT_EQ(graph.Shape(1).top, 82);
    EXPECT_EQ(graph.Shape(1).left, 247 - 93);
    EXPECT_EQ(graph.Shape(1).right, 153 + 79);
}

// The shares and labels come from the grid's three rows; the first item is red, the second
// blue and their overlap the blend of the two. Painted, the lens between the centres takes the
// overlap colour and the first circle's own part its colour.
TEST(DuplicationGraph, TakesTheGridRowsAndPaintsTheLens)
{
    CVennGraphWnd graph;
    CFakeRows rows;
    CTwoColumnReport report;
    graph.InitGraph(0, &report, &rows);
    QStringList labels;
    graph.GetLabels(labels);
    EXPECT_EQ(labels, (QStringList{"A", "DUPLICATED", "B"}));
    EXPECT_DOUBLE_EQ(graph.Share(1), 0.286);
    EXPECT_EQ(graph.Shape(0).color, MakeColorRef(255, 0, 0));
    EXPECT_EQ(graph.Shape(1).color, MakeColorRef(127, 0, 127));
    EXPECT_EQ(graph.Shape(2).color, MakeColorRef(0, 0, 255));

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    graph.DrawBody(painter, QRect(0, 0, 400, 300));
    painter.end();
    const int c0 = CentreX(graph.Shape(0)), c2 = CentreX(graph.Shape(2));
    const int y = (graph.Shape(0).top + graph.Shape(0).bottom) / 2;
    EXPECT_EQ(image.pixel((c0 + c2) / 2, y), qRgb(127, 0, 127));
    EXPECT_EQ(image.pixel(graph.Shape(0).left + 10, y), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(graph.Shape(2).right - 10, y), qRgb(0, 0, 255));
}

// Printed at 300 dots per inch in a 12 point font (50 pixels), the legend of two long names
// keeps every word whole inside its label area and apart from the others: on one row each where
// the area is wide enough, broken at blanks where it is narrower, and in a smaller font where the
// broken rows are too many for its height or a name without blanks is wider than it.
TEST(DuplicationGraph, PrintedLabelsAreWholeInTheirArea)
{
    const char *const tv = "TV AVERAGE WEEKDAY--5 1/2 HOURS OR MORE";
    const char *const paper = "NEWSPAPER YESTERDAY--45 MINUTES OR MORE";
    const struct
    {
        const char *first, *second;
        QRect area; // pixels
    } cases[] = {
        {"WCDB-FM", "WCDB-TV 6PM NEWS", QRect(150, 150, 2100, 600)},
        {tv, paper, QRect(150, 150, 1500, 600)},
        {tv, paper, QRect(150, 150, 1500, 250)},
        {"NEWSPAPERYESTERDAY--45MINUTESORMORE", "B", QRect(150, 150, 900, 600)},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        CVennGraphWnd graph;
        graph.SetShares(0.286, 0.143, 0.571);
        for (const char *label : {c.first, "DUPLICATED", c.second})
            graph.AddLabel(QLatin1String(label));
        const QString path = dir.filePath(QStringLiteral("legend%1.pdf").arg(n++));
        {
            QPdfWriter writer(path);
            writer.setResolution(300);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            QFont font(QStringLiteral("Arial"));
            font.setBold(true);
            font.setPixelSize(50);
            painter.setFont(font);
            graph.DrawLabels(painter, c.area);
        }
        const QStringList lines = {QLatin1String(c.first) + QStringLiteral(": 28.6% Unduplicated Reach"),
                                   QStringLiteral("14.3% Duplication"),
                                   QLatin1String(c.second) + QStringLiteral(": 57.1% Unduplicated Reach")};
        const QRectF area(c.area.x() * 0.24, c.area.y() * 0.24, c.area.width() * 0.24, c.area.height() * 0.24);
        const QStringList faults = KTestPrint::CellTextFaults(KTestPrint::PdfWords(path, 1), area, lines);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

// The stacked-bar and pie labels: the duplicated point, an item, and a share that shows as
// "*" in the grid but reads 0.0 here.
TEST(DuplicationGraph, ChartPointLabels)
{
    CGraphSeriesArray series;
    const QList<QPair<const char *, double>> points = {{"A", 28.6}, {"DUPLICATED", 0.04}, {"X", 0.0}};
    for (const auto &point : points) {
        CGraphSeriesItem item;
        item.SetLabel(QLatin1String(point.first));
        item.SetValue(MakeReportCell(QStringLiteral("%3.1f"), point.second));
        series.Add(item);
    }
    CDupReachChart chart(true);
    EXPECT_EQ(chart.FormatPointLabel(series, 0), QStringLiteral("A: 28.6% Unduplicated Reach"));
    EXPECT_EQ(chart.FormatPointLabel(series, 1), QStringLiteral("0.0% Duplication"));
    EXPECT_EQ(chart.FormatPointLabel(series, 2), QStringLiteral("X: 0.0% Unduplicated Reach"));
}
