#include "chartlib/ChartColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace KChartColor {

namespace {

struct Rgb
{
    int r, g, b;
};

constexpr std::array<Rgb, 16> kStandard = {{{0, 0, 0},
                                            {0, 0, 128},
                                            {0, 128, 0},
                                            {0, 128, 128},
                                            {128, 0, 0},
                                            {128, 0, 128},
                                            {128, 128, 0},
                                            {192, 192, 192},
                                            {128, 128, 128},
                                            {0, 0, 255},
                                            {0, 255, 0},
                                            {0, 255, 255},
                                            {255, 0, 0},
                                            {255, 0, 255},
                                            {255, 255, 0},
                                            {255, 255, 255}}};

// Walks the colour wheel red, yellow, green, cyan, blue, magenta in six runs of eight,
// moving the one channel that changes towards the next corner by `step` per entry.
// `full` is the channel value of a corner.
std::array<Rgb, 48> HueRuns(int full, int step)
{
    const Rgb corners[6] = {{full, 0, 0}, {full, full, 0}, {0, full, 0},
                            {0, full, full}, {0, 0, full}, {full, 0, full}};
    std::array<Rgb, 48> out{};
    for (int run = 0; run < 6; ++run) {
        const Rgb from = corners[run];
        const Rgb to = corners[(run + 1) % 6];
        for (int k = 0; k < 8; ++k) {
            auto channel = [&](int a, int b) {
                if (a == b)
                    return a;
                // Falling runs count down from a whole number of steps (256 or 128),
                // starting at the corner itself: 255, 224, ..., 32 and 128, 112, ..., 16.
                if (a < b)
                    return k * step;
                return k == 0 ? full : 8 * step - k * step;
            };
            out[run * 8 + k] = {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
        }
    }
    return out;
}

const std::array<Rgb, kListSize> &List()
{
    static const std::array<Rgb, kListSize> list = [] {
        std::array<Rgb, kListSize> l{};
        for (int i = 0; i < 16; ++i)
            l[i] = kStandard[i];
        const auto bright = HueRuns(255, 32);
        for (int i = 0; i < 48; ++i)
            l[16 + i] = bright[i];
        // The half-intensity runs start from 128 and fall in steps of 16 (128, 112, ..., 16);
        // the blue corner (0, 0, 128) is left out, so 47 entries remain.
        const auto half = HueRuns(128, 16);
        int at = 64;
        for (int i = 0; i < 48; ++i) {
            if (half[i].r == 0 && half[i].g == 0 && half[i].b == 128)
                continue;
            l[at++] = half[i];
        }
        return l;
    }();
    return list;
}

} // namespace

QColor ListEntryColor(int entry)
{
    if (entry < 0 || entry >= kListSize)
        return Qt::black;
    const Rgb c = List()[entry];
    return QColor(c.r, c.g, c.b);
}

int IndexOfListEntry(int entry)
{
    if (entry < 0 || entry >= kListSize)
        return -1;
    return entry < 16 ? entry : entry + 16;
}

int ListEntryOfIndex(int chartIndex)
{
    if (chartIndex >= 0 && chartIndex < 16)
        return chartIndex;
    if (chartIndex >= 32 && chartIndex < 32 + kListSize - 16)
        return chartIndex - 16;
    return -1;
}

bool IsValidIndex(int chartIndex) { return ListEntryOfIndex(chartIndex) >= 0; }

int IndexOfColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    for (int entry = 0; entry < kListSize; ++entry) {
        if (ListEntryColor(entry) == QColor(rgb.red(), rgb.green(), rgb.blue()))
            return IndexOfListEntry(entry);
    }
    return -1;
}

QColor IndexColor(int chartIndex, const QColor &fallback)
{
    const int entry = ListEntryOfIndex(chartIndex);
    return entry < 0 ? fallback : ListEntryColor(entry);
}

void FillPattern(QPainter &painter, const QPainterPath &shape, const QColor &color, int pattern,
                 qreal spacing, const QColor &background)
{
    if (pattern <= PatternSolid || pattern >= kPatternCount) {
        painter.fillPath(shape, color);
        return;
    }
    if (pattern == PatternWhite) {
        painter.fillPath(shape, Qt::white);
        return;
    }
    painter.fillPath(shape, background);

    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    // Crisp lines: a hatch drawn with antialiasing would show no pixel of the true colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, std::max<qreal>(1.0, spacing / 4.0));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const QRectF box = shape.boundingRect();
    const bool horizontal = pattern == PatternHorizontal || pattern == PatternCross;
    const bool vertical = pattern == PatternVertical || pattern == PatternCross;
    const bool forward = pattern == PatternForwardDiagonal || pattern == PatternDiagonalCross;
    const bool backward = pattern == PatternBackwardDiagonal || pattern == PatternDiagonalCross;
    // Lines sit on a grid anchored at the painter's origin, so neighbouring shapes line up.
    auto first = [spacing](qreal from) { return std::floor(from / spacing) * spacing; };
    if (horizontal)
        for (qreal y = first(box.top()); y <= box.bottom() + spacing; y += spacing)
            painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    if (vertical)
        for (qreal x = first(box.left()); x <= box.right() + spacing; x += spacing)
            painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    // Forward diagonal falls to the right ("\", x - y constant), backward rises ("/", x + y
    // constant), as the hatch brushes of the same names.
    const qreal h = box.height();
    if (forward)
        for (qreal c = first(box.left() - box.bottom()); c <= box.right() - box.top() + spacing; c += spacing)
            painter.drawLine(QPointF(c + box.top(), box.top()), QPointF(c + box.bottom(), box.bottom()));
    if (backward)
        for (qreal c = first(box.left() + box.top()); c <= box.right() + box.bottom() + spacing; c += spacing)
            painter.drawLine(QPointF(c - box.top(), box.top()), QPointF(c - box.top() - h, box.bottom()));
    painter.restore();
}

} // namespace KChartColor
