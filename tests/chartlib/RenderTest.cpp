// Drawing checked by probing the pixels of charts drawn offscreen.
#include "chartlib/ChartColors.h"
#include "chartlib/ChartFonts.h"
#include "chartlib/ChartModel.h"
#include "chartlib/ChartPropertyTable.h"
#include "chartlib/ChartRenderer.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/ValueLabelFaults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace KChartProp;

namespace {

const QSize kSize(400, 300);

// A bar chart of one data set: value, colour index and pattern per point.
struct Bar
{
    double value;
    int color;
    int pattern;
};

void FillBars(CChartModel &chart, const QList<Bar> &bars)
{
    chart.SetWindowSize(kSize);
    chart.SetValue(SetCount, 1);
    chart.SetValue(PointCount, static_cast<int>(bars.size()));
    for (int i = 0; i < bars.size(); ++i) {
        chart.SetValue(Value, 0, i, bars[i].value);
        chart.SetValue(PointColor, i, 0, bars[i].color);
        chart.SetValue(Pattern, i, 0, bars[i].pattern);
    }
}

struct Drawn
{
    QImage image;
    SChartLayout layout;
    QList<CChartRenderer::SHit> hits;

    QRgb At(QPointF p) const { return image.pixel(p.toPoint()); }
    QRectF Shape(int set, int point) const
    {
        for (const auto &h : hits)
            if (h.set == set && h.point == point)
                return h.shape.boundingRect();
        return {};
    }
};

Drawn Draw(const CChartModel &chart)
{
    Drawn d;
    d.image = QImage(kSize, QImage::Format_RGB32);
    d.image.fill(Qt::black);
    QPainter painter(&d.image);
    CChartRenderer renderer(chart, QRectF(QPointF(0, 0), kSize));
    renderer.Paint(painter);
    d.layout = renderer.Layout();
    d.hits = renderer.Hits();
    return d;
}

bool HasColor(const QImage &image, const QRect &area, QRgb color)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255);

} // namespace

TEST(ChartDrawing, BarColourAndHatch)
{
    CChartModel chart;
    FillBars(chart, {{40, 12, KChartColor::PatternSolid}, {40, 9, KChartColor::PatternVertical}});
    const Drawn d = Draw(chart);
    const QRectF solid = d.Shape(0, 0), hatched = d.Shape(0, 1);
    ASSERT_FALSE(solid.isEmpty());
    ASSERT_FALSE(hatched.isEmpty());
    EXPECT_EQ(d.At(solid.center()), kRed);
    // Across the hatched bar's middle: blue lines on white, never red.
    const QRect row(hatched.toRect().adjusted(3, 0, -3, 0).left(), static_cast<int>(hatched.center().y()),
                    hatched.toRect().width() - 6, 1);
    EXPECT_TRUE(HasColor(d.image, row, kBlue));
    EXPECT_TRUE(HasColor(d.image, row, kWhite));
    EXPECT_FALSE(HasColor(d.image, row, kRed));
    // The background outside the bars is the chart's background colour (white by default).
    EXPECT_EQ(d.At(QPointF(3, 3)), kWhite);
}

TEST(ChartDrawing, LegendPresentOrAbsent)
{
    for (int noLegend : {0, 1}) {
        CChartModel chart;
        FillBars(chart, {{10, 12, 0}, {20, 13, 0}});
        chart.SetValue(SetCount, 2);
        chart.SetValue(PointCount, 1);
        chart.SetValue(Value, 1, 0, 20.0);
        chart.SetValue(Arrangement, 2);
        chart.SetValue(BarGap, 90); // a narrow bar in the middle
        chart.SetValue(LegendText, 0, 0, QStringLiteral("MALE"));
        chart.SetValue(LegendText, 1, 0, QStringLiteral("FEMALE"));
        chart.SetValue(NoLegend, noLegend);
        const Drawn d = Draw(chart);
        EXPECT_EQ(chart.Int(LegendShown), noLegend ? 0 : 1);
        EXPECT_EQ(d.layout.legend.isEmpty(), noLegend == 1);
        // The right quarter of the chart shows the swatches only with a legend.
        const QRect right(300, 0, 100, 300);
        EXPECT_EQ(HasColor(d.image, right, kRed), noLegend == 0) << noLegend;
    }
    // A legend without any text is not drawn.
    CChartModel chart;
    FillBars(chart, {{10, 12, 0}});
    EXPECT_EQ(chart.Int(LegendShown), 0);
}

// A legend entry wider than the legend may be (0.45 of the chart's inside, 400 - 12 wide) is
// broken at blanks under its first line; where the lines are then too many for the chart's
// height the legend's font gets smaller, down to half its size; past that each entry is one line
// again, at the full size, for the drawing to cut short.
TEST(ChartDrawing, LegendEntriesBreakAndShrinkBeforeAnyIsCut)
{
    const QString longEntry = QStringLiteral("TV AVERAGE WEEKDAY--5 1/2 HOURS OR MORE: 100.0% Unduplicated Reach");
    const QString noBlanks = QStringLiteral("TVAVERAGEWEEKDAY--5-1/2-HOURS-OR-MORE:-100.0%-UNDUPLICATED-REACH");
    const struct
    {
        const char *name;
        QStringList entries;
        double height;
        bool broken, smaller;
    } cases[] = {
        {"short", {"MALE", "FEMALE"}, 300, false, false},
        {"long", {longEntry, "0.0% Duplication", longEntry}, 300, true, false},
        {"long and low", {longEntry, "0.0% Duplication", longEntry, longEntry}, 80, true, true},
        {"no blanks", {noBlanks, "0.0% Duplication"}, 300, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CChartModel chart;
        chart.SetValue(ChartType, 1); // a pie: an entry per point
        chart.SetValue(SetCount, 1);
        chart.SetValue(PointCount, static_cast<int>(c.entries.size()));
        for (int i = 0; i < c.entries.size(); ++i) {
            chart.SetValue(Value, 0, i, 10.0);
            chart.SetValue(LegendText, i, 0, c.entries[i]);
        }
        const CChartRenderer renderer(chart, QRectF(0, 0, 400, c.height));
        const SChartLayout &l = renderer.Layout();
        ASSERT_EQ(l.legendLines.size(), c.entries.size());
        const int full = chart.Int(FontSize, 4);
        EXPECT_EQ(l.legendSize < full, c.smaller) << l.legendSize;
        const QFont font = renderer.LegendFont();
        const double lh = KChartFont::LineHeight(font);
        qsizetype lines = 0;
        bool broken = false;
        for (int i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(l.legendLines[i].join(QLatin1Char(' ')), c.entries[i]);
            broken = broken || l.legendLines[i].size() > 1;
            lines += l.legendLines[i].size();
            if (c.entries[i] == noBlanks)
                continue;
            // Each line within the room the text has in the legend's box, right of the swatch.
            for (const QString &line : l.legendLines[i])
                EXPECT_LE(KChartFont::Width(font, line), l.legend.width() - 15 - lh * 0.6) << line.toStdString();
        }
        EXPECT_EQ(broken, c.broken);
        EXPECT_LE(l.legend.width(), (400 - 12) * 0.45 + 1e-9);
        EXPECT_NEAR(l.legend.height(), lines * lh + 8, 1e-9);
        EXPECT_LE(l.legend.height(), c.height - 12);
    }
}

TEST(ChartDrawing, PieLabelsShrinkAndBreakBeforeAnyIsCut)
{
    struct Case
    {
        const char *name;
        QString label;  // of the first slice, the longer one
        double room;    // beside the pie, as a share of the label's width at the label font
        bool smaller;   // drawn in a smaller font than the label font
        int lines;      // of the longest label
    };
    const Case cases[] = {
        {"room enough: one line at full size", QStringLiteral("SOME COLLEGE 28.0%"), 1.2, false, 1},
        {"a little short: a smaller font", QStringLiteral("SOME COLLEGE 28.0%"), 0.88, true, 1},
        {"far too short: two lines", QStringLiteral("ADVANCED DEGREE OR MORE 12.3%"), 0.45, true, 2},
    };
    for (const Case &c : cases) {
        CChartModel chart;
        FillBars(chart, {{28, 12, 0}, {72, 9, 0}});
        chart.SetValue(ChartType, 2);
        chart.SetValue(AxisLabel, 0, 0, c.label);
        chart.SetValue(AxisLabel, 1, 0, QStringLiteral("HIGH"));
        // Labels have three tenths of the pie's box on either side; the box is the chart
        // less a margin of 6 all round.
        const double full = KChartFont::Width(CChartRenderer(chart, QRectF(0, 0, 400, 300)).ChartFont(2), c.label);
        const double width = 12 + full * c.room / 0.3;
        CChartRenderer renderer(chart, QRectF(0, 0, width, 300));
        const SPieLabels &labels = renderer.Layout().pieLabels;
        ASSERT_EQ(labels.lines.size(), 2) << c.name;
        // Every word is there, nothing cut, and every line fits the room beside the pie.
        EXPECT_EQ(labels.lines[0].join(QLatin1Char(' ')), c.label) << c.name;
        EXPECT_LE(labels.width, full * c.room + 0.5) << c.name;
        EXPECT_EQ(labels.font.pixelSize() < renderer.ChartFont(2).pixelSize(), c.smaller) << c.name;
        EXPECT_EQ(labels.lineCount, c.lines) << c.name;
    }
}

TEST(ChartDrawing, PieLabelsStackedOnASideFitTheBoxHeight)
{
    // Eight equal slices from twelve o'clock: slices 0 to 3 label the right side, 4 to 7 the
    // left. In a low chart four label lines at the label font stand higher than the box, so
    // the labels go smaller until each side's stack fits.
    CChartModel chart;
    QList<Bar> slices;
    for (int i = 0; i < 8; ++i)
        slices.append({12.5, 9 + i % 6, 0});
    FillBars(chart, slices);
    chart.SetValue(ChartType, 2);
    chart.SetValue(Elevation, -29);
    chart.SetValue(Rotation, 0);
    for (int i = 0; i < 8; ++i)
        chart.SetValue(AxisLabel, i, 0, QStringLiteral("INCOME %1 12.5%").arg(i));
    const QRectF box(0, 0, 400, 70);
    CChartRenderer renderer(chart, box);
    const SChartLayout &l = renderer.Layout();
    const double full = KChartFont::LineHeight(renderer.ChartFont(2));
    ASSERT_GT(4 * full, l.plot.height()) << "the fixture must crowd the box";
    const double lh = KChartFont::LineHeight(l.pieLabels.font);
    for (int side = 0; side < 2; ++side) {
        double high = 0;
        for (int i = 4 * side; i < 4 * side + 4; ++i)
            high += lh * l.pieLabels.lines.value(i).size();
        EXPECT_LE(high, l.plot.height()) << side;
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(l.pieLabels.lines.value(i).join(QLatin1Char(' ')), QStringLiteral("INCOME %1 12.5%").arg(i));
}

TEST(ChartDrawing, PiesKeepToTheFitTheyAreGiven)
{
    // Short labels fit at the label font's size (100); with a label ceiling of 70 they are
    // drawn at 70 and the title (150) at 150 x 70 / 100 = 105; a ceiling above the label font
    // changes nothing. A radius ceiling below the pie's own radius sets it; one above leaves
    // the pie as it is.
    auto pie = [](const SPieFit &ceiling) {
        CChartModel chart;
        FillBars(chart, {{40, 12, 0}, {60, 9, 0}});
        chart.SetValue(ChartType, 2);
        chart.SetValue(FontSize, 2, 0, 100);
        chart.SetValue(FontSize, 0, 0, 150);
        chart.SetValue(TopTitle, QStringLiteral("Gender Profile"));
        chart.SetValue(AxisLabel, 0, 0, QStringLiteral("MALE"));
        chart.SetValue(AxisLabel, 1, 0, QStringLiteral("FEMALE"));
        chart.SetPieCeiling(ceiling);
        return CChartRenderer(chart, QRectF(QPointF(0, 0), kSize)).Layout();
    };
    const double free = pie({}).pieRadius;
    ASSERT_GT(free, 30.0);
    const struct
    {
        SPieFit ceiling;
        int labels, title;
        double radius; // 0: the pie's own
    } cases[] = {
        {{0, 0.0}, 100, 150, 0.0},  {{70, 0.0}, 70, 105, 0.0}, {{150, 0.0}, 100, 150, 0.0},
        {{0, 30.0}, 100, 150, 30.0}, {{0, free + 50}, 100, 150, 0.0},
    };
    for (const auto &c : cases) {
        const std::string name = std::to_string(c.ceiling.labelSize) + " " + std::to_string(c.ceiling.radius);
        const SChartLayout layout = pie(c.ceiling);
        EXPECT_EQ(layout.pieLabels.size, c.labels) << name;
        const double titleHeight = KChartFont::LineHeight(KChartFont::Make(QString(), c.title, 0)) + 4;
        EXPECT_DOUBLE_EQ(layout.topTitle.height(), titleHeight) << name;
        if (c.radius > 0) {
            EXPECT_DOUBLE_EQ(layout.pieRadius, c.radius) << name;
        } else {
            // Smaller labels leave the pie more room, never less.
            EXPECT_GE(layout.pieRadius, free) << name;
        }
    }
}

TEST(ChartDrawing, ExplodedSliceMovesOutwards)
{
    auto pie = [](int explode) {
        auto chart = std::make_unique<CChartModel>();
        FillBars(*chart, {{50, 12, 0}, {50, 9, 0}});
        chart->SetValue(ChartType, 2);
        chart->SetValue(Elevation, -29); // flat
        chart->SetValue(Rotation, 0);    // slice 0 from twelve o'clock clockwise: the right half
        chart->SetValue(Explode, 0, 0, explode);
        return chart;
    };
    const auto flat = pie(0), exploded = pie(1);
    const Drawn a = Draw(*flat), b = Draw(*exploded);
    const QRectF before = a.Shape(0, 0), after = b.Shape(0, 0);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_GT(after.left(), before.left() + 3);
    EXPECT_NEAR(after.center().y(), before.center().y(), 1.0);
    EXPECT_EQ(b.Shape(0, 1), a.Shape(0, 1)); // the other slice stays
    // Just beyond the old rim on the slice's bisector: background before, red after.
    const QPointF probe(before.right() + 3, before.center().y());
    EXPECT_NE(a.At(probe), kRed);
    EXPECT_EQ(b.At(probe), kRed);
}

TEST(ChartDrawing, AWholePieHasNoSeam)
{
    // One slice of all the pie, seen from above: from the centre up to the rim (where a slice
    // starts, at twelve o'clock) the pie is filled red throughout, with no outline drawn
    // along a radius. Two halves do show their outline there.
    for (const bool whole : {true, false}) {
        CChartModel chart;
        FillBars(chart, whole ? QList<Bar>{{100, 12, 0}} : QList<Bar>{{50, 12, 0}, {50, 12, 0}});
        chart.SetValue(ChartType, 2);
        chart.SetValue(Elevation, -29);
        chart.SetValue(Rotation, 0);
        const Drawn d = Draw(chart);
        QRectF pie;
        for (const auto &h : d.hits)
            pie = pie.united(h.shape.boundingRect());
        ASSERT_GT(pie.height(), 40);
        const QPointF centre = pie.center();
        bool allRed = true;
        for (double y = centre.y() - 5; y > pie.top() + 5; y -= 1)
            for (double dx : {-1.0, 0.0, 1.0})
                allRed = allRed && d.At(QPointF(centre.x() + dx, y)) == kRed;
        EXPECT_EQ(allRed, whole) << (whole ? "whole pie" : "two halves");
    }
}

TEST(ChartDrawing, FixedAxisMaximumIsRespected)
{
    CChartModel chart;
    FillBars(chart, {{50, 12, 0}, {150, 9, 0}});
    EXPECT_GE(chart.Int(AxisMaxInEffect), 150); // automatic: the data decide
    chart.SetValue(AxisScaleMode, 0, 0, 2);
    chart.SetValue(AxisMaximum, 0, 0, 100.0);
    chart.SetValue(AxisMinimum, 0, 0, 0.0);
    chart.SetValue(AxisDivisions, 0, 0, 4);
    EXPECT_EQ(chart.Int(AxisMaxInEffect), 100);
    EXPECT_EQ(chart.Int(AxisDivisionsInEffect), 4);
    const Drawn d = Draw(chart);
    const QRectF plot = d.layout.plot;
    const QRectF half = d.Shape(0, 0);
    EXPECT_NEAR(half.top(), plot.top() + plot.height() / 2, 1.5);
    // The bar above the maximum ends at the plot's top edge.
    const double x = d.Shape(0, 1).center().x();
    EXPECT_EQ(d.At(QPointF(x, plot.top() + 3)), kBlue);
    EXPECT_NE(d.At(QPointF(x, plot.top() - 4)), kBlue);
}

TEST(ChartDrawing, FixedAxisWithoutDivisionsEndsOnARoundTick)
{
    struct Case
    {
        const char *name;
        double maximum;
        int axisEnd;
        int divisions;
    };
    // Round steps are 1, 2, 2.5 or 5 times a power of ten. A maximum that three to eight of
    // them divide stays (the count nearest five when several do); any other rises to the
    // first tick of a fifth of the span rounded up to a round step.
    const Case cases[] = {
        {"35: seven steps of 5", 35, 35, 7},
        {"70: seven steps of 10", 70, 70, 7},
        {"75: three steps of 25", 75, 75, 3},
        {"100: five steps of 20, not four of 25", 100, 100, 5},
        {"62: none divides it; steps of 20, ends at 80", 62, 80, 4},
    };
    for (const Case &c : cases) {
        CChartModel chart;
        FillBars(chart, {{30, 12, 0}});
        chart.SetValue(AxisScaleMode, 0, 0, 2);
        chart.SetValue(AxisMaximum, 0, 0, c.maximum);
        chart.SetValue(AxisMinimum, 0, 0, 0.0);
        EXPECT_EQ(chart.Int(AxisMaxInEffect), c.axisEnd) << c.name;
        EXPECT_EQ(chart.Int(AxisDivisionsInEffect), c.divisions) << c.name;
    }
}

TEST(ChartDrawing, DepthFacesFollowRotationAndElevation)
{
    struct Case
    {
        int type, rotation, elevation;
        bool side, top;
    };
    const Case cases[] = {
        {3, 35, 0, false, false}, // flat bars have no depth
        {4, 35, 0, true, true},
        {4, 0, 0, false, true},    // looking straight on: no side face
        {4, 35, -29, true, false}, // lowest elevation: no top face
        {4, -35, 0, true, true},   // side face on the left
    };
    const QRgb darker = QColor(255, 0, 0).darker(140).rgb();
    const QRgb lighter = QColor(255, 0, 0).lighter(135).rgb();
    for (const Case &c : cases) {
        CChartModel chart;
        FillBars(chart, {{60, 12, 0}});
        chart.SetValue(ChartType, c.type);
        chart.SetValue(Rotation, c.rotation);
        chart.SetValue(Elevation, c.elevation);
        const Drawn d = Draw(chart);
        const QRectF bar = d.Shape(0, 0);
        const QPointF depth = d.layout.depth;
        EXPECT_EQ(!qFuzzyIsNull(depth.x()), c.side) << c.rotation;
        EXPECT_EQ(!qFuzzyIsNull(depth.y()), c.top) << c.elevation;
        // Probe the front's right (or left) edge shifted half the depth: the side face.
        const QRectF front(bar.left() + std::max(0.0, -depth.x()), bar.top() - std::min(0.0, depth.y()),
                           bar.width() - std::abs(depth.x()), bar.height() - std::abs(depth.y()));
        const QPointF sideProbe = depth.x() >= 0 ? QPointF(front.right() + depth.x() / 2, front.center().y())
                                                 : QPointF(front.left() + depth.x() / 2, front.center().y());
        EXPECT_EQ(d.At(sideProbe) == darker, c.side) << c.type << " " << c.rotation << " " << c.elevation;
        const QPointF topProbe(front.center().x() + depth.x() / 2, front.top() + depth.y() / 2);
        if (c.top) {
            EXPECT_EQ(d.At(topProbe), lighter) << c.rotation << " " << c.elevation;
        }
        EXPECT_EQ(d.At(front.center()), kRed);
    }
    // The depth changes with the angles, not only on and off.
    CChartModel a, b;
    for (CChartModel *m : {&a, &b}) {
        FillBars(*m, {{60, 12, 0}});
        m->SetValue(ChartType, 4);
    }
    a.SetValue(Rotation, 10);
    b.SetValue(Rotation, 40);
    b.SetValue(Elevation, 30);
    const Drawn da = Draw(a), db = Draw(b);
    EXPECT_LT(da.layout.depth.x(), db.layout.depth.x());
    EXPECT_GT(da.layout.depth.y(), db.layout.depth.y()); // higher elevation: more top face
}

TEST(ChartDrawing, TiltedPieShowsItsWall)
{
    for (int elevation : {-29, -4}) {
        CChartModel chart;
        FillBars(chart, {{30, 12, 0}, {70, 9, 0}});
        chart.SetValue(ChartType, 2);
        chart.SetValue(Elevation, elevation);
        const Drawn d = Draw(chart);
        // Below the pie's lowest point, the wall shows in a darker shade only when tilted.
        QRectF all;
        for (const auto &h : d.hits)
            all = all.united(h.shape.boundingRect());
        const QRgb wallBlue = QColor(0, 0, 255).darker(140).rgb();
        const QRgb wallRed = QColor(255, 0, 0).darker(140).rgb();
        const QRect bottomBand(static_cast<int>(all.left()), static_cast<int>(all.bottom()) - 6,
                               static_cast<int>(all.width()), 5);
        const bool wall = HasColor(d.image, bottomBand, wallBlue) || HasColor(d.image, bottomBand, wallRed);
        EXPECT_EQ(wall, elevation == -4) << elevation;
        EXPECT_EQ(d.layout.threeD, elevation == -4);
    }
}

TEST(ChartDrawing, TrendLineOnlyWhenAsked)
{
    for (int kind : {0, 8, 16}) {
        CChartModel chart;
        FillBars(chart, {{10, 15, 0}, {30, 15, 0}, {20, 15, 0}, {40, 15, 0}});
        chart.SetValue(LineMode, 1);
        chart.SetValue(TrendKind, 0, 0, kind);
        chart.SetValue(ElementColorIndex, 11, 0, 4);
        chart.SetValue(ElementColorIndex, 12, 0, 4);
        const Drawn d = Draw(chart);
        EXPECT_EQ(HasColor(d.image, d.layout.plot.toRect(), qRgb(128, 0, 0)), kind != 0) << kind;
    }
}

TEST(ChartDrawing, TrendLineBreaksForTheValueLabels)
{
    // Two bars, 10 and 40: the straight trend line runs from the top of one to the top of
    // the other, through the first bar's label just above its top.
    CChartModel chart;
    FillBars(chart, {{10, 9, 0}, {40, 9, 0}});
    chart.SetValue(DataLabel, 0, 0, QStringLiteral("10"));
    chart.SetValue(DataLabel, 0, 1, QStringLiteral("40"));
    chart.SetValue(DataLabelMode, 6);
    chart.SetValue(TrendKind, 0, 0, 8);
    chart.SetValue(ElementColorIndex, 11, 0, 4);
    QImage image(kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    CChartRenderer renderer(chart, QRectF(QPointF(0, 0), kSize));
    renderer.Paint(painter);
    painter.end();
    ASSERT_EQ(renderer.DataLabelBoxes().size(), 2);
    const QRect first = renderer.DataLabelBoxes().first().toRect();
    EXPECT_FALSE(HasColor(image, first.adjusted(1, 1, -1, -1), qRgb(128, 0, 0)));
    // The line is drawn beside the label.
    EXPECT_TRUE(HasColor(image, first.adjusted(-first.width(), -20, first.width(), 20), qRgb(128, 0, 0)));
}

TEST(ChartLabelFitting, MeasureAndExtentComeFromOneLayout)
{
    CChartPropertyTable table;
    table.CreateChart(0, 0, QRect(0, 0, 400, 300), nullptr, 0);
    CChartModel *chart = table.GetHandle();
    FillBars(*chart, {{1, 9, 0}, {2, 9, 0}, {3, 9, 0}, {4, 9, 0}});
    table.Prop(FontFace).SelectIndex(2).SetString(QStringLiteral("Arial"));
    table.Prop(FontSize).SelectIndex(2).SetInt(101);
    table.Prop(FontStyle).SelectIndex(2).SetInt(2);

    auto measureAll = [&]() {
        KChartFont::SelectMeasureFace(2, table.Prop(FontFace).SelectIndex(2).GetString());
        KChartFont::SelectMeasureSize(2, 0, table.Prop(FontSize).SelectIndex(2).GetInt(), 128);
        int total = 0;
        for (int k = 0; k < 4; ++k)
            total += table.MeasureText(3, 0, table.Prop(AxisLabel).SelectIndex(k).GetString());
        return total;
    };
    for (const QString &label : {QStringLiteral("WKRA"), QStringLiteral("WKRA-FM LONG STATION NAME")}) {
        for (int k = 0; k < 4; ++k)
            table.Prop(AxisLabel).SelectIndex(k).SetString(label);
        const int limit = static_cast<int>(table.Prop(Extent).SelectIndex(4).GetDouble());
        const int total = measureAll();
        EXPECT_GT(limit, 100);
        // The drawing staggers the labels exactly when the measured total exceeds the extent
        // (within the truncation of each width).
        EXPECT_EQ(chart->Int(LabelsStaggered) == 1, total + 4 > limit) << label.toStdString();
    }
    // Bold measures wider than regular, as it is drawn.
    KChartFont::SelectMeasureFace(2, QStringLiteral("Arial"));
    KChartFont::SelectMeasureSize(2, 0, 101, 128);
    const int bold = table.MeasureText(3, 0, QStringLiteral("WWWWWWWW"));
    table.Prop(FontStyle).SelectIndex(2).SetInt(0);
    EXPECT_GT(bold, table.MeasureText(3, 0, QStringLiteral("WWWWWWWW")));
    // Horizontal bars measure against the category length along the vertical axis.
    chart->SetValue(Arrangement, 1);
    EXPECT_NEAR(chart->Double(Extent, 3), Draw(*chart).layout.plot.height(), 0.01);
    KChartLib::DestroyChartWindow(chart);
}

TEST(ChartLabelFitting, LongNeighboursStaggerEvenWhenTheTotalFits)
{
    const QString longName = QStringLiteral("HERALD SUNDAY");
    const QString nextName = QStringLiteral("SPORTS ONE");
    struct Case
    {
        QStringList labels;
        bool staggered;
    };
    const Case cases[] = {
        {{"A", "B", "C", "D", "E", "F"}, false},
        {{"A", "B", longName, nextName, "E", "F"}, true},
    };
    for (const Case &c : cases) {
        CChartModel chart;
        FillBars(chart, {{1, 9, 0}, {2, 9, 0}, {3, 9, 0}, {4, 9, 0}, {5, 9, 0}, {6, 9, 0}});
        for (int k = 0; k < c.labels.size(); ++k)
            chart.SetValue(AxisLabel, k, 0, c.labels[k]);
        const Drawn d = Draw(chart);
        CChartRenderer renderer(chart, QRectF(QPointF(0, 0), kSize));
        const QFont font = renderer.ChartFont(2);
        double total = 0;
        for (const QString &label : c.labels)
            total += KChartFont::Width(font, label);
        const double slot = d.layout.categoryLength / 6;
        // Side by side the labels would fit the axis; only the two long ones, centred on
        // neighbouring slots, run into each other: they stand apart, alternating on two rows
        // or each broken over two lines under its own bar.
        ASSERT_LT(total, d.layout.categoryLength);
        ASSERT_GT((KChartFont::Width(font, longName) + KChartFont::Width(font, nextName)) / 2, slot);
        EXPECT_EQ(d.layout.staggered || !d.layout.categoryLines.isEmpty(), c.staggered)
            << c.labels.join(',').toStdString();
    }
}

TEST(ChartLabelFitting, LongLabelsBreakOverTwoLinesWhereEachThenFitsItsSlot)
{
    // Three upright bars in a 400 wide chart: the long names are wider than a slot and would
    // be cut; broken over two lines each fits its slot, whole, under its own bar. Names too
    // long even then still alternate on two rows.
    struct Case
    {
        QStringList labels;
        bool broken;
    };
    const Case cases[] = {
        {{"WELS-TV MORNING NEWS", "WAAA EVENING NEWS", "KTV LATE SHOW"}, true},
        {{"WELSTVMORNINGNEWSHOUR", "WAAAEVENINGNEWSHOUR", "KTVLATESHOWTONIGHT"}, false},
    };
    for (const Case &c : cases) {
        CChartModel chart;
        FillBars(chart, {{1, 9, 0}, {2, 9, 0}, {3, 9, 0}});
        for (int k = 0; k < c.labels.size(); ++k)
            chart.SetValue(AxisLabel, k, 0, c.labels[k]);
        CChartRenderer renderer(chart, QRectF(QPointF(0, 0), kSize));
        const SChartLayout &l = renderer.Layout();
        const QFont font = renderer.ChartFont(2);
        const double slot = l.categoryLength / 3;
        ASSERT_GT(KChartFont::Width(font, c.labels[0]), slot) << "one line would be cut";
        EXPECT_EQ(!l.categoryLines.isEmpty(), c.broken) << c.labels[0].toStdString();
        EXPECT_EQ(l.staggered, !c.broken) << c.labels[0].toStdString();
        for (int k = 0; k < l.categoryLines.size(); ++k) {
            EXPECT_EQ(l.categoryLines[k].size(), 2);
            EXPECT_EQ(l.categoryLines[k].join(QLatin1Char(' ')), c.labels[k]);
            for (const QString &line : l.categoryLines[k])
                EXPECT_LE(KChartFont::Width(font, line), slot) << line.toStdString();
        }
    }
}

TEST(ChartLabelFitting, LabelsStandWholeInTheRoomTheirNeighboursLeave)
{
    // Upright bars whose labels each stand whole, inside the chart and clear of the labels
    // beside them on their row: a long name wider than its slot between short ones takes
    // the room they leave; long first and last names of alternating rows, which centred under
    // their bars would run past the chart's edges, move in.
    struct Case
    {
        const char *name;
        double width;
        QStringList labels;
        bool staggered;
    };
    const Case cases[] = {
        {"a long name between short ones", 700, {"WEB", "TV", "CALDER BAY HERALD (SUNDAY)", "TV", "WEB"}, false},
        {"long names at both ends", 300,
         {"LESS THAN HIGH SCHOOL", "H.S. GRADUATE", "SOME COLLEGE", "COLLEGE DEGREE", "ADVANCED COLLEGE DEGREE"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CChartModel chart;
        QList<Bar> bars;
        for (int k = 0; k < c.labels.size(); ++k)
            bars.append({double(10 + k), 9, 0});
        FillBars(chart, bars);
        for (int k = 0; k < c.labels.size(); ++k)
            chart.SetValue(AxisLabel, k, 0, c.labels[k]);
        const QRectF box(0, 0, c.width, 300);
        chart.SetWindowSize(box.size());
        QImage image(box.size().toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        CChartRenderer renderer(chart, box);
        renderer.Paint(painter);
        painter.end();
        const SChartLayout &l = renderer.Layout();
        ASSERT_EQ(l.staggered, c.staggered);
        ASSERT_TRUE(l.categoryLines.isEmpty());
        const QFont font = renderer.CategoryFont();
        const double slot = l.categoryLength / c.labels.size();
        // Centred under its bar, some label would cut into another or run past an edge.
        bool crowded = false;
        for (int k = 0; k < c.labels.size(); ++k) {
            const double centre = l.plot.left() + (k + 0.5) * slot, w = KChartFont::Width(font, c.labels[k]);
            crowded = crowded || w > (c.staggered ? 2 : 1) * slot || centre - w / 2 < box.left() || centre + w / 2 > box.right();
        }
        ASSERT_TRUE(crowded);

        const auto &drawn = renderer.CategoryLabels();
        ASSERT_EQ(drawn.size(), c.labels.size());
        for (int k = 0; k < drawn.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(drawn[k].text, c.labels[k]);
            EXPECT_GE(drawn[k].box.left(), box.left());
            EXPECT_LE(drawn[k].box.right(), box.right());
            const int before = k - (c.staggered ? 2 : 1);
            if (before >= 0) {
                EXPECT_GT(drawn[k].box.left(), drawn[before].box.right());
            }
        }
    }
}

TEST(ChartLabelFitting, AlternatingLabelsWiderThanTwoSlotsAreSetSmallerDownToHalf)
{
    // Eight upright bars in a 300 wide chart: the labels alternate on two rows, so each has two
    // slots on its row. Labels that fit there keep the font's size; wider ones are set smaller
    // until they fit, but never below half the size (beyond that they are shortened).
    struct Case
    {
        QString label;
        bool smaller;
        bool fitsAtHalf;
    };
    const Case cases[] = {
        {"15K-25K", false, true},
        {"100K-150K+", true, true},
        {"ONE HUNDRED THOUSAND AND MORE A YEAR", true, false},
    };
    for (const Case &c : cases) {
        CChartModel chart;
        FillBars(chart, {{1, 9, 0}, {2, 9, 0}, {3, 9, 0}, {4, 9, 0}, {5, 9, 0}, {6, 9, 0}, {7, 9, 0}, {8, 9, 0}});
        chart.SetWindowSize(QSizeF(300, 300));
        for (int k = 0; k < 8; ++k)
            chart.SetValue(AxisLabel, k, 0, c.label);
        CChartRenderer renderer(chart, QRectF(0, 0, 300, 300));
        const SChartLayout &l = renderer.Layout();
        ASSERT_TRUE(l.staggered) << c.label.toStdString();
        const int full = chart.Int(FontSize, 2);
        const double room = 2 * l.categoryLength / 8 - 4;
        EXPECT_EQ(l.categoryLabelSize < full, c.smaller) << c.label.toStdString();
        EXPECT_GE(2 * l.categoryLabelSize, full) << c.label.toStdString();
        EXPECT_EQ(KChartFont::Width(renderer.CategoryFont(), c.label) <= room, c.fitsAtHalf) << c.label.toStdString();
    }
}

TEST(ChartActions, BitmapExportAndDeviceDrawing)
{
    QTemporaryDir dir;
    CChartModel chart;
    FillBars(chart, {{10, 12, 0}});
    chart.SetWindowSize(QSizeF(120, 80));
    const QString path = dir.filePath(QStringLiteral("chart.bmp"));
    chart.SetValue(BitmapPath, path);
    chart.SetValue(Action, 6);
    EXPECT_EQ(chart.Int(ExportResult), 1);
    QImage written(path, "BMP");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(120, 80));
    chart.SetValue(BitmapPath, dir.filePath(QStringLiteral("missing/chart.bmp")));
    chart.SetValue(Action, 6);
    EXPECT_EQ(chart.Int(ExportResult), 0);

    // Drawing into a device: a 100 x 50 mm box at (10, 20) mm on a 254 dpi page.
    QImage page(1200, 1000, QImage::Format_RGB32);
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::black);
    chart.SetValue(Background, 0, 0, 14); // yellow
    {
        QPainter painter(&page);
        const int handle = CChartModel::RegisterDevice(&painter);
        chart.SetValue(Device, 0, 0, handle);
        const int box[] = {10, 20, 100, 50};
        for (int i = 0; i < 4; ++i)
            chart.SetValue(Device, i + 1, 0, box[i]);
        chart.SetValue(Action, 5);
        CChartModel::UnregisterDevice(handle);
    }
    const QRgb yellow = qRgb(255, 255, 0);
    EXPECT_EQ(page.pixel(10 * 10 + 5, 20 * 10 + 5), yellow);      // inside, near the top left
    EXPECT_EQ(page.pixel(110 * 10 - 5, 70 * 10 - 5), yellow);     // inside, near the bottom right
    EXPECT_EQ(page.pixel(10 * 10 - 5, 20 * 10 - 5), qRgb(0, 0, 0)); // outside stays untouched
    EXPECT_EQ(page.pixel(110 * 10 + 5, 70 * 10 + 5), qRgb(0, 0, 0));
}

TEST(ChartNumberFormat, Placeholders)
{
    struct Case
    {
        const char *format;
        double value;
        const char *text;
    };
    const Case cases[] = {
        {"######", 12.6, "13"},       {"######", 0.0, ""},          {"#####0.#", 12.0, "12"},
        {"#####0.#", 12.34, "12.3"},  {"#####0.#", 0.0, "0"},       {"#####0.#", 0.04, "0"},
        {"#,##0", 1234567, "1,234,567"}, {"0.00", -3.256, "-3.26"}, {"#####0.#", -0.04, "0"},
        {"$#,##0.0%", 1234.5, "$1,234.5%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatChartNumber(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.text))
            << c.format << " " << c.value;
}

TEST(ChartNumberFormat, ValueAxisNumbersTakeTheStepsDecimalsAndGroupThousands)
{
    const struct
    {
        double value, step;
        const char *text;
    } cases[] = {
        {12000, 2000, "12,000"}, {1250000, 250000, "1,250,000"}, {-5000, 2500, "-5,000"},
        {2.5, 0.5, "2.5"},       {1e-12, 0.25, "0.00"},          {999, 1, "999"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChartAxisNumber(c.value, c.step), QString::fromLatin1(c.text)) << c.value;
}

TEST(ChartFonts, SizesFromLogicalHeights)
{
    EXPECT_EQ(KChartFont::PointsToChartSize(16), 101);
    EXPECT_EQ(KChartFont::PointsToChartSize(-16), 101);
    EXPECT_EQ(KChartFont::PointsToChartSize(24), 151);
    EXPECT_EQ(KChartFont::PointsToChartSize(8), 51);
    EXPECT_EQ(KChartFont::Make(QStringLiteral("Arial"), 100, 2).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(KChartFont::Make(QStringLiteral("Courier New"), 100, 0).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(KChartFont::Make(QStringLiteral("Arial"), 100, 0).pixelSize(), 13);
    EXPECT_EQ(KChartFont::Make(QStringLiteral("Arial"), 999999, 0).pixelSize(), 260);
}

TEST(ChartDrawing, HostileCountsStayBounded)
{
    CChartModel chart;
    chart.SetWindowSize(kSize);
    chart.SetValue(PointCount, 2000000000);
    chart.SetValue(SetCount, 2000000000);
    chart.SetValue(MinorTicks, 0, 0, -2000000000);
    chart.SetValue(AxisScaleMode, 0, 0, 2);
    chart.SetValue(AxisMaximum, 0, 0, 1e300);
    chart.SetValue(AxisDivisions, 0, 0, 2000000000);
    const Drawn d = Draw(chart);
    EXPECT_LE(d.layout.points, 500);
    EXPECT_LE(d.layout.divisions, 50);
}

// Value labels over bars never run into each other nor onto a bar other than their own: with
// room they keep their size; over narrower bars they shrink, but not below three quarters of
// their size (half for bars grouped side by side) nor below the smallest readable size (8
// pixels on screen); wider still they stand upright where a line of them fits the bar's room
// (its slot where it stands alone, its width where bars are grouped), and are left out where it
// does not. Bars standing up and lying down, one data set and three. Four bars of 340 pixels
// have room for "1370.5" lying; twenty, 17 pixels apart, and six groups of three bars of 15
// pixels have room for a line of it upright; forty, 8.5 pixels apart, not even for a line of 8
// pixels (9.3 high).
TEST(ChartLabelFitting, ValueLabelsOfNarrowBarsNeverOverlap)
{
    struct Case
    {
        int points, sets, gap;
        bool horizontal;
        int fullSize, upright; // 1 or 0 where the case settles it, -1 where it does not
        int drawn;             // how many labels are drawn; -1 where the case does not settle it
    };
    const Case cases[] = {
        {4, 1, 20, false, 1, 0, 4},     {20, 1, 90, false, -1, 1, 20}, {12, 1, 50, false, -1, -1, 12},
        {6, 3, 20, false, -1, 1, 18},   {40, 1, 0, false, 0, -1, 0},   {30, 1, 20, true, -1, 0, -1},
    };
    for (const Case &c : cases) {
        CChartModel chart;
        chart.SetWindowSize(kSize);
        chart.SetValue(SetCount, c.sets);
        chart.SetValue(PointCount, c.points);
        chart.SetValue(DataLabelMode, 6);
        chart.SetValue(NumberFormat, QStringLiteral("#####0.#"));
        chart.SetValue(BarGap, c.gap);
        if (c.horizontal)
            chart.SetValue(Arrangement, 1);
        for (int s = 0; s < c.sets; ++s)
            for (int j = 0; j < c.points; ++j)
                chart.SetValue(Value, s, j, 1000.5 + 37 * ((j * 7 + s * 3) % 11)); // uneven heights
        CChartRenderer renderer(chart, QRectF(QPointF(0, 0), kSize));
        QImage image(kSize, QImage::Format_RGB32);
        QPainter painter(&image);
        renderer.Paint(painter);
        painter.end();
        const SChartLayout &layout = renderer.Layout();
        const QList<QRectF> boxes = renderer.DataLabelBoxes();
        const std::string name = std::to_string(c.points) + "x" + std::to_string(c.sets) + " gap " +
                                 std::to_string(c.gap) + (c.horizontal ? " lying" : "");
        if (c.drawn >= 0) {
            EXPECT_EQ(boxes.size(), c.drawn) << name;
        }
        for (int a = 0; a < boxes.size(); ++a)
            for (int b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].intersects(boxes[b])) << name << ": labels " << a << " and " << b;
        // A label's own bar is the one its middle stands over (beyond, for bars lying down). It
        // stands off its bar by 2 pixels (3 beyond a lying one), or, moved out past the plot's
        // frame, by less than its length along the value axis and a gap.
        const QFont font = KChartFont::Make(chart.Text(FontFace, 3), layout.valueLabelSize, chart.Int(FontStyle, 3));
        for (int a = 0; a < boxes.size(); ++a) {
            const double away = (c.horizontal ? boxes[a].width() : boxes[a].height()) + 4;
            const QPointF middle = boxes[a].center();
            int own = 0;
            for (const CChartRenderer::SHit &hit : renderer.Hits()) {
                const QRectF bar = hit.shape.boundingRect();
                if (c.horizontal ? middle.y() > bar.top() && middle.y() < bar.bottom()
                                 : middle.x() > bar.left() && middle.x() < bar.right()) {
                    ++own;
                    EXPECT_LE(c.horizontal ? bar.right() - boxes[a].left() : boxes[a].bottom() - bar.top(), 0.0)
                        << name << ": label " << a << " on its own bar";
                    EXPECT_GE(c.horizontal ? bar.right() - boxes[a].left() : boxes[a].bottom() - bar.top(), -away)
                        << name << ": label " << a << " away from its own bar";
                } else {
                    EXPECT_FALSE(boxes[a].intersects(bar.adjusted(0.5, 0.5, -0.5, -0.5)))
                        << name << ": label " << a << " on the bar of point " << hit.point << " set " << hit.set;
                }
            }
            EXPECT_EQ(own, 1) << name << ": label " << a << " over one bar";
        }
        for (const QRectF &box : boxes) {
            EXPECT_TRUE(layout.chart.adjusted(-1, -1, 1, 1).contains(box)) << name;
            if (!c.horizontal) {
                EXPECT_GE(box.left(), layout.plot.left()) << name << ": over the value axis";
            }
        }
        const int full = chart.Int(FontSize, 3);
        if (c.fullSize >= 0) {
            EXPECT_EQ(layout.valueLabelSize == full, c.fullSize == 1) << name;
        }
        if (c.upright >= 0) {
            EXPECT_EQ(layout.valueLabelsUpright, c.upright == 1) << name;
        }
        EXPECT_GE(font.pixelSize(), 8) << name << ": below the smallest readable size";
        if (!layout.valueLabelsUpright && !c.horizontal) {
            EXPECT_GE(layout.valueLabelSize, full * (c.sets > 1 ? 0.5 : 0.75)) << name << ": shrunk no further than the floor";
        }
    }
}

// A value label beyond a bar that ends just short of the axis maximum stays clear of the
// plot's frame line (the back wall's in 3D), on its own side of the bar, and inside the chart.
TEST(ChartLabelFitting, ValueLabelsKeepClearOfThePlotFrame)
{
    struct Case
    {
        bool horizontal;
        bool threeD;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        const std::string name = std::string(c.horizontal ? "lying" : "standing") + (c.threeD ? " 3D" : " 2D");
        CChartModel chart;
        // 3,929 on an axis that ends at 4,000: the bar stops less than a label's height short.
        FillBars(chart, {{3929, 9, 0}, {1200, 9, 0}, {2500, 9, 0}});
        chart.SetValue(DataLabelMode, 6);
        chart.SetValue(NumberFormat, QStringLiteral("#,##0"));
        chart.SetValue(ChartType, c.threeD ? 4 : 3);
        chart.SetValue(BorderStyle, 1, 0, 1); // the plot framed
        if (c.horizontal)
            chart.SetValue(Arrangement, 1);
        CChartRenderer renderer(chart, QRectF(QPointF(0, 0), kSize));
        QImage image(kSize, QImage::Format_RGB32);
        QPainter painter(&image);
        renderer.Paint(painter);
        painter.end();
        Drawn d;
        d.layout = renderer.Layout();
        d.hits = renderer.Hits();
        const QList<QRectF> boxes = renderer.DataLabelBoxes();
        ASSERT_EQ(boxes.size(), 3) << name;
        EXPECT_EQ(d.layout.axisMax, 4000) << name;
        const QRectF frame = d.layout.plot.united(d.layout.plot.translated(d.layout.depth));
        for (int j = 0; j < 3; ++j) {
            const QRectF &box = boxes[j];
            const QRectF bar = d.Shape(0, j);
            if (c.horizontal) {
                EXPECT_FALSE(box.left() <= frame.right() && box.right() >= frame.right()) << name << " label " << j;
                EXPECT_GE(box.left(), bar.right()) << name << " label " << j;
            } else {
                EXPECT_FALSE(box.top() <= frame.top() && box.bottom() >= frame.top()) << name << " label " << j;
                EXPECT_LE(box.bottom(), bar.top()) << name << " label " << j;
            }
            EXPECT_TRUE(d.layout.chart.contains(box)) << name << " label " << j;
        }
    }
}

// The Male/Female/Total bars of kelvo-chart-gallery, five stations of three bars side by side
// in its 640 by 440 pixels, flat and in 3D, drawn as the gallery draws them: all 15 value labels
// are shown, each over its own bar, its centre over the bar's front face, its lower edge on the
// bar's top or within 3 pixels above it (and the depth of a 3D bar's top face), or inside the
// front face near its top; none meets another bar (no pixel of another data set's faces lies in
// a label) or label, and no grid line or wall runs through one. In 3D a bar's top and side faces
// reach 20 pixels right, over most of the 26-pixel bar beside it: the female bars of WKRA-FM
// ("19") and WXTR-FM ("7"), lower than both neighbours, have room only in the strip the male
// bar's side face leaves, or inside themselves.
TEST(ChartLabelFitting, TheGallerysGenderBarsShowEveryValueLabelOnItsOwnBar)
{
    const QSize size(640, 440);
    const double values[3][5] = {{22.1, 17.4, 12.0, 9.3, 4.8}, {18.6, 20.2, 14.5, 7.1, 6.0}, {20.3, 18.8, 13.3, 8.2, 5.4}};
    const char *stations[] = {"WKRA-FM", "WBLU-AM", "KJAZ-FM", "WXTR-FM", "KOLD-AM"};
    const char *sets[] = {"MALE", "FEMALE", "TOTAL"};
    const int colours[] = {9, 12, 2};
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "flat");
        CChartModel chart;
        chart.SetWindowSize(size);
        chart.SetValue(TopTitle, QStringLiteral("Male / Female / Total"));
        chart.SetValue(DataLabelMode, 6);
        chart.SetValue(BorderStyle, 1, 0, 1);
        chart.SetValue(ChartType, threeD ? 4 : 3);
        chart.SetValue(GridStyle, 0);
        chart.SetValue(SetCount, 3);
        chart.SetValue(PointCount, 5);
        for (int s = 0; s < 3; ++s) {
            chart.SetValue(LegendText, s, 0, QString::fromLatin1(sets[s]));
            chart.SetValue(PointColor, s, 0, colours[s]);
            for (int j = 0; j < 5; ++j) {
                chart.SetValue(Value, s, j, values[s][j]);
                chart.SetValue(DataLabel, s, j, QString::number(values[s][j], 'f', 0));
            }
        }
        for (int j = 0; j < 5; ++j)
            chart.SetValue(AxisLabel, j, 0, QString::fromLatin1(stations[j]));
        const QRectF rect(QPointF(0, 0), size);
        KTest::CRecordingPaintDevice screen(96, size);
        {
            QPainter painter(&screen);
            CChartRenderer(chart, rect).Paint(painter);
        }
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            chart.Draw(painter, rect);
        }
        const QStringList texts = KTest::BarLabelTexts(chart);
        const QList<QRectF> bars =
            KTest::EveryBar(chart, KTest::StandingBars(KTest::FillsOf(screen.Fills(), KTest::SetColours(chart)), 0.5));
        ASSERT_EQ(bars.size(), 15);
        const QList<KTest::SValueLabel> labels = KTest::MatchLabels(screen.Texts(), texts, bars);
        const double rise = (threeD ? bars.first().width() : 0.0) + 3.0;
        const QStringList faults = KTest::ValueLabelFaults(bars, texts, labels, rise, bars.first().width(), 0.5) +
                                   KTest::PictureFaults(picture, 1.0, chart, bars, labels, rise, 0.5);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The numbers of a value axis stand whole inside the chart and apart from each other: one that
// would run past the chart's edge moves in, and where numbers moved in, or too many for the
// axis's length, would touch, every second (third...) one from the first is shown instead.
TEST(ChartLabelFitting, ValueAxisNumbersStandApartInsideTheChart)
{
    struct Case
    {
        const char *name;
        bool horizontal;
        QSizeF size;
        double maximum;
        int divisions;
        int shown; // how many numbers stand, where the case settles it; -1 where it does not
    };
    const Case cases[] = {
        // 0 to 50 in steps of 10 along a 400 wide chart: room for all six.
        {"lying, room for all", true, {400, 300}, 50, 5, 6},
        {"lying, narrow", true, {150, 200}, 5000000, 10, -1},
        {"lying, last moved in", true, {120, 200}, 100, 10, -1},
        {"standing, room for all", false, {400, 300}, 50, 5, 6},
        {"standing, short", false, {300, 80}, 100, 20, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CChartModel chart;
        FillBars(chart, {{c.maximum / 2, 9, 0}, {c.maximum / 3, 12, 0}});
        chart.SetWindowSize(c.size);
        chart.SetValue(NumberFormat, QStringLiteral("#,##0"));
        chart.SetValue(AxisScaleMode, 0, 0, 2);
        chart.SetValue(AxisMaximum, 0, 0, c.maximum);
        chart.SetValue(AxisMinimum, 0, 0, 0.0);
        chart.SetValue(AxisDivisions, 0, 0, c.divisions);
        if (c.horizontal)
            chart.SetValue(Arrangement, 1);
        const QRectF area(QPointF(0, 0), c.size);
        QImage image(c.size.toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        CChartRenderer renderer(chart, area);
        renderer.Paint(painter);
        painter.end();
        ASSERT_EQ(renderer.Layout().divisions, c.divisions);
        const auto &numbers = renderer.ValueAxisLabels();
        ASSERT_FALSE(numbers.isEmpty());
        if (c.shown >= 0) {
            EXPECT_EQ(numbers.size(), c.shown);
        }
        // Every step-th number from the first, the step read from the second number shown.
        auto valueOf = [](QString text) { return text.remove(QLatin1Char(',')).toDouble(); };
        const double tick = c.maximum / c.divisions;
        const double every = numbers.size() > 1 ? valueOf(numbers[1].text) / tick : 0.0;
        EXPECT_EQ(every, std::round(every));
        for (int k = 0; k < numbers.size(); ++k) {
            SCOPED_TRACE(numbers[k].text.toStdString());
            EXPECT_EQ(valueOf(numbers[k].text), tick * every * k);
            EXPECT_TRUE(area.contains(numbers[k].box));
            if (k > 0) {
                const QRectF &a = numbers[k - 1].box, &b = numbers[k].box;
                EXPECT_FALSE(a.intersects(b));
                if (c.horizontal) {
                    EXPECT_GT(b.left(), a.right());
                } else {
                    EXPECT_LT(b.bottom(), a.top());
                }
            }
        }
    }
}
