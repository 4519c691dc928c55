#include "report/NamedDoubleVector.h"
#include "report/ReportCell.h"
#include "report/ReportGridGeometry.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

CDoubleVector Scale(std::initializer_list<double> ticks)
{
    return CDoubleVector(ticks);
}

} // namespace

TEST(CellPainterTest, BarsAgainstTheScale)
{
    struct Case
    {
        const char *name;
        CDoubleVector scale;
        double value;
        KEdges expected;
        bool overflow;
        int savedLeft;
    };
    const KEdges cell{0, 0, 200, 20};
    const Case cases[] = {
        {"half the maximum", Scale({0, 50, 100, 150, 200}), 100, {0, 2, 100, 17}, false, 0},
        {"1.5 times the maximum fills the cell", Scale({0, 50, 100, 150, 200}), 300, {0, 2, 200, 17}, true, 0},
        {"zero at the middle tick", Scale({-100, 0, 100}), 50, {100, 2, 150, 17}, false, 0},
        {"negative beyond the scale runs to the left edge", Scale({-100, 0, 100}), -150, {100, 2, 0, 17}, true, 0},
        {"no zero tick starts at the left", Scale({10, 20}), 10, {0, 2, 100, 17}, false, 0},
    };
    for (const Case &c : cases) {
        CCellPainter bar(cell);
        bar.SetBar(c.scale, c.value, c.scale.last(), true);
        EXPECT_EQ(bar.Rect(), c.expected) << c.name;
        EXPECT_EQ(bar.IsOverflow(), c.overflow) << c.name;
        EXPECT_EQ(bar.GetSavedLeft(), c.savedLeft) << c.name;
    }
}

TEST(CellPainterTest, ZeroOffsetUsesIntegerSteps)
{
    // width 201 over 3 steps: step 67, zero at index 2
    CCellPainter bar(0, 0, 201, 10);
    EXPECT_EQ(bar.GetZeroOffset(Scale({-200, -100, 0, 100})), 134);
    EXPECT_EQ(bar.GetZeroOffset(Scale({0})), 0);
    EXPECT_DOUBLE_EQ(bar.GetRatio(5, 0), 0.0);
    EXPECT_DOUBLE_EQ(bar.GetRatio(-5, 10), 0.5);
}

TEST(CellPainterTest, OverflowArrows)
{
    const CDoubleVector scale = Scale({-100, 0, 100});
    CCellPainter right(0, 0, 200, 20);
    right.SetBar(scale, 150, 100, true); // bar 100..200, rows 2..17
    EXPECT_EQ(KGridGeom::OverflowArrow(right, 10, true),
              QPolygon({QPoint(190, 2), QPoint(190, 16), QPoint(200, 9)}));
    CCellPainter left(0, 0, 200, 20);
    left.SetBar(scale, -150, 100, true);
    EXPECT_EQ(KGridGeom::OverflowArrow(left, 10, false),
              QPolygon({QPoint(10, 2), QPoint(10, 16), QPoint(0, 9)}));
}

TEST(CellPainterTest, ScaleLabelPlaces)
{
    CCellPainter heading(0, 0, 203, 12); // 203 / 4 = 50
    QList<int> xs;
    for (int i = 0; i < 5; ++i)
        xs.append(heading.ScaleLabelX(i, 5));
    EXPECT_EQ(xs, QList<int>({0, 50, 100, 150, 200}));
    QList<int> alignments;
    heading.FillAlignments(5, alignments);
    EXPECT_EQ(alignments, QList<int>({0, 1, 1, 1, 2}));
}

// The scale's labels over a bar column never run into one another, on screen or on paper:
// the income, home value and index scales of the reports, across column widths from a crowded
// printed page to a wide window. Those shown stand whole inside the column, every k-th from
// the first; a column whose ticks lie two labels and two blanks apart shows every one.
TEST(CellPainterTest, ScaleLabelsStandApart)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const struct
    {
        const char *name;
        QString prefix;
        double maximum;
        bool indexPage;
    } scales[] = {
        {"income means up to $100,000", QStringLiteral("$"), 95000, false},
        {"home value medians up to $500,000", QStringLiteral("$"), 480000, false},
        {"ages", QString(), 47.5, false},
        {"index page", QString(), 250, true},
    };
    for (const auto &s : scales) {
        CNamedDoubleVector scale;
        scale.SetLimit(-1.0);
        scale.SetPrefix(s.prefix);
        scale.BuildTicks(s.maximum, s.indexPage);
        const int n = static_cast<int>(scale.size());
        ASSERT_GE(n, 3) << s.name;
        int widest = 0;
        for (int i = 0; i < n; ++i)
            widest = std::max(widest, metrics.horizontalAdvance(scale.GetTickLabel(i)));
        // The last label ends at its tick: it reaches a whole label's width back towards the
        // one before.
        const int ample = (n - 1) * (2 * widest + 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + 1);
        for (int width : {40, 70, 100, 140, 200, 300, ample}) {
            SCOPED_TRACE(std::string(s.name) + ", width " + std::to_string(width));
            const CCellPainter heading(10, 0, 10 + width, 14);
            const QList<QRect> rects = heading.ScaleLabelRects(metrics, scale);
            ASSERT_EQ(rects.size(), n);
            QList<int> shown;
            for (int i = 0; i < n; ++i) {
                if (rects[i].isEmpty())
                    continue;
                shown.append(i);
                EXPECT_GE(rects[i].left(), 10) << i;
                EXPECT_LE(rects[i].right(), 10 + width) << i;
                EXPECT_GE(rects[i].width(), metrics.horizontalAdvance(scale.GetTickLabel(i))) << i;
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(rects[i].intersects(rects[j])) << j << " and " << i;
            }
            if (shown.isEmpty())
                continue;
            EXPECT_EQ(shown.first(), 0);
            for (int k = 1; k < shown.size(); ++k)
                EXPECT_EQ(shown[k] - shown[k - 1], shown.value(1)) << k;
            if (width == ample)
                EXPECT_EQ(shown.size(), n);
        }
    }

    // $0, $25,000, $50,000 and $75,000 over four label widths w: ticks w x 4/3 apart, less than
    // the last two labels need (w / 2 + w and a blank), so not all four show. Every second
    // label would show two; the first and the last show as many and span the scale.
    CNamedDoubleVector quarters;
    quarters.SetPrefix(QStringLiteral("$"));
    quarters << 0 << 25000 << 50000 << 75000;
    const int w = metrics.horizontalAdvance(QStringLiteral("$75,000"));
    const QList<QRect> rects = CCellPainter(0, 0, 4 * w, 14).ScaleLabelRects(metrics, quarters);
    QList<bool> shown;
    for (const QRect &r : rects)
        shown.append(!r.isEmpty());
    EXPECT_EQ(shown, QList<bool>({true, false, false, true}));
}

TEST(GridGeometryTest, Separators)
{
    EXPECT_EQ(KGridGeom::SeparatorBand({0, 0, 100, 22}), (KEdges{0, 10, 100, 12}));
    EXPECT_EQ(KGridGeom::SeparatorBand({0, 0, 100, 20}), (KEdges{0, 9, 100, 11}));
    EXPECT_EQ(KGridGeom::SeparatorLineY({0, 0, 100, 21}), 10);
}

TEST(GridGeometryTest, ReferenceLinesOnlyForTagOne)
{
    CCellRow top;
    top.append(CReportCell(QStringLiteral("%3.0f"), 50));
    top.append(CReportCell(QStringLiteral("%3.0f"), 200));
    const CDoubleVector scale = Scale({0, 100, 200});
    EXPECT_TRUE(KGridGeom::ReferenceLineXs({0, 0, 200, 20}, top, scale).isEmpty());
    top.SetTag(1);
    EXPECT_EQ(KGridGeom::ReferenceLineXs({0, 0, 200, 20}, top, scale), QList<int>({49, 199}));
}

TEST(GridGeometryTest, FiveColumnBoxWrapsAfterFive)
{
    const QList<QPoint> origins = KGridGeom::FiveColumnOrigins(11, {0, 0, 103, 50}, 10);
    ASSERT_EQ(origins.size(), 11);
    EXPECT_EQ(origins[0], QPoint(0, 0));
    EXPECT_EQ(origins[4], QPoint(80, 0));
    EXPECT_EQ(origins[5], QPoint(0, 10));
    EXPECT_EQ(origins[9], QPoint(80, 10));
    EXPECT_EQ(origins[10], QPoint(0, 20));

    // Three to a row: seven texts make two full rows and one text of a third.
    const QList<QPoint> three = KGridGeom::FiveColumnOrigins(7, {0, 0, 91, 50}, 10, 3);
    EXPECT_EQ(three, QList<QPoint>({{0, 0}, {30, 0}, {60, 0}, {0, 10}, {30, 10}, {60, 10}, {0, 20}}));
}

TEST(GridGeometryTest, BarPixels)
{
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        KGridGeom::DrawBar(painter, {0, 0, 100, 20}, Scale({0, 100}), 40, false, Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(39, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(40, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 1), QColor(Qt::white)); // inset from the top
    {
        QPainter painter(&image);
        KGridGeom::DrawBar(painter, {0, 0, 100, 20}, Scale({0, 100}), 40, true, Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 255, 0));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        KGridGeom::DrawBar(painter, {0, 0, 100, 20}, Scale({0, 0}), 40, false, Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)); // no maximum, no bar
}

TEST(GridColumnWidthsTest, NumbersAreNeverCutAndTheLabelTakesWhatIsLeft)
{
    struct Case
    {
        const char *name;
        QList<int> shares;
        QList<int> needs;
        int available;
        QList<int> expected;
    };
    // Column 0 is the label column; the last column of the first cases is a bar column
    // (it needs no text width).
    const Case cases[] = {
        {"everything fits: the shares stand, room left unused", {300, 100, 100, 300}, {250, 80, 90, 0}, 1000,
         {300, 100, 100, 300}},
        {"a wide number widens its column, the label keeps its share", {300, 100, 100, 300}, {250, 160, 90, 0},
         1000, {300, 160, 100, 300}},
        {"fractions short of the width: the label grows to its need", {250, 50, 100, 300}, {400, 120, 90, 0}, 1000,
         {400, 120, 100, 300}},
        {"the label grows to the room left, short of its need", {250, 50, 100, 300}, {700, 120, 90, 0}, 1000,
         {480, 120, 100, 300}},
        {"the label keeps its need when the numbers take too much", {300, 100, 100, 300}, {120, 400, 300, 0}, 1000,
         {120, 400, 300, 300}},
        {"a long label keeps its share, then the grid scrolls", {300, 100, 100, 300}, {900, 400, 300, 0}, 1000,
         {300, 400, 300, 300}},
        {"a hidden column stays hidden", {300, 0, 100}, {250, 90, 150}, 600, {300, 0, 150}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KGridGeom::FitColumnWidths(c.shares, c.needs, 0, c.available), c.expected) << c.name;
    // The label column may stand second (after a rank column).
    EXPECT_EQ(KGridGeom::FitColumnWidths({50, 300, 100}, {80, 100, 60}, 1, 500), (QList<int>{80, 300, 100}));
}
