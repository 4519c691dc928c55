#pragma once

#include "chartlib/ChartModel.h"
#include "chartlib/ChartRenderer.h"
#include "tests/support/RecordingPaintDevice.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <cmath>

// Where the value labels of a bar chart stand against its bars, as a test finds them on a page,
// a picture or a screen.
namespace KTest {

// A value label as drawn: its text, its box and its own bar (a place in the list of bars).
struct SValueLabel
{
    QString text;
    QRectF box;
    int bar = -1;
};

// The colours a chart fills its data sets' bars with, set by set.
inline QList<QColor> SetColours(const CChartModel &chart)
{
    const CChartRenderer look(chart, QRectF(0, 0, 600, 400));
    QList<QColor> colours;
    for (int s = 0; s < chart.Int(KChartProp::SetCount); ++s)
        colours.append(look.SeriesColor(s, 0));
    return colours;
}

// The labels of a chart's bars, in the order the bars stand: point by point, each point's data
// sets in order; an empty text for a bar without a label.
inline QStringList BarLabelTexts(const CChartModel &chart)
{
    using namespace KChartProp;
    QStringList texts;
    for (int j = 0; j < chart.Int(PointCount); ++j)
        for (int s = 0; s < chart.Int(SetCount); ++s)
            texts.append(chart.Text(DataLabel, s, j).trimmed());
    return texts;
}

// Every bar of a chart whose bars stand side by side, in the order BarLabelTexts gives their
// labels: the front faces of the bars that have a length, found in that order, and for each
// bar of no length (a value of 0) a face of no height on the base, as wide as the others, beside
// the bars of its point. A point none of whose bars has a length gets empty faces.
inline QList<QRectF> EveryBar(const CChartModel &chart, const QList<QRectF> &found)
{
    using namespace KChartProp;
    const int sets = chart.Int(SetCount), points = chart.Int(PointCount);
    QList<QRectF> bars;
    qsizetype next = 0;
    for (int j = 0; j < points; ++j) {
        const qsizetype first = bars.size();
        int known = -1;
        for (int s = 0; s < sets; ++s) {
            if (chart.Double(Value, s, j) != 0 && next < found.size()) {
                known = s;
                bars.append(found[next++]);
            } else {
                bars.append(QRectF());
            }
        }
        if (known < 0)
            continue;
        const QRectF &at = bars[first + known];
        for (int s = 0; s < sets; ++s) {
            if (bars[first + s].isNull())
                bars[first + s] = QRectF(at.left() + (s - known) * at.width(), at.bottom(), at.width(), 0);
        }
    }
    return bars;
}

// The boxes of the recorded fills of the colours.
inline QList<QRectF> FillsOf(const QList<SDrawnFill> &fills, const QList<QColor> &colours)
{
    QList<QRectF> boxes;
    for (const SDrawnFill &fill : fills)
        if (colours.contains(fill.color))
            boxes.append(fill.box);
    return boxes;
}

// The boxes that stand on the lowest base among them (to slack), left to right: the front faces
// of a chart's standing bars among every box of their colours (legend swatches stand elsewhere).
inline QList<QRectF> StandingBars(const QList<QRectF> &boxes, double slack)
{
    double base = -1e300;
    for (const QRectF &box : boxes)
        base = std::max(base, box.bottom());
    QList<QRectF> bars;
    for (const QRectF &box : boxes)
        if (std::abs(box.bottom() - base) <= slack)
            bars.append(box);
    std::sort(bars.begin(), bars.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    return bars;
}

// The boxes of a picture's areas of one of the colours, exactly: for each colour, every run of
// neighbouring columns that hold pixels of it, from its highest such pixel to its lowest.
inline QList<QRectF> ColourBoxes(const QImage &image, const QList<QColor> &colours)
{
    QList<QRectF> boxes;
    for (const QColor &colour : colours) {
        const QRgb wanted = colour.rgb() | 0xff000000u;
        int runLeft = -1, top = 0, bottom = 0;
        for (int x = 0; x <= image.width(); ++x) {
            int first = -1, last = -1;
            for (int y = 0; x < image.width() && y < image.height(); ++y) {
                if ((image.pixel(x, y) | 0xff000000u) == wanted) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            }
            if (first >= 0) {
                if (runLeft < 0) {
                    runLeft = x;
                    top = first;
                    bottom = last;
                }
                top = std::min(top, first);
                bottom = std::max(bottom, last);
            } else if (runLeft >= 0) {
                boxes.append(QRectF(runLeft, top, x - runLeft, bottom + 1 - top));
                runLeft = -1;
            }
        }
    }
    return boxes;
}

// The drawn texts (anything with a text and a box) that are value labels of standing bars:
// texts[i] is the label of bars[i] (none where it is empty), and a label stands over the bars'
// base, right of the first bar's left edge (where the value axis's numbers are not). A text that
// labels several bars goes to the nearest of them not yet taken.
template <typename Drawn>
QList<SValueLabel> MatchLabels(const QList<Drawn> &drawn, const QStringList &texts, const QList<QRectF> &bars)
{
    QList<SValueLabel> labels;
    QList<bool> taken(texts.size(), false);
    double base = -1e300;
    for (const QRectF &bar : bars)
        base = std::max(base, bar.bottom());
    for (const Drawn &text : drawn) {
        if (bars.isEmpty() || text.box.bottom() > base || text.box.center().x() < bars.first().left())
            continue;
        int best = -1;
        for (int i = 0; i < texts.size() && i < bars.size(); ++i) {
            if (taken[i] || texts[i].isEmpty() || texts[i] != text.text)
                continue;
            const double distance = std::abs(bars[i].center().x() - text.box.center().x());
            if (best < 0 || distance < std::abs(bars[best].center().x() - text.box.center().x()))
                best = i;
        }
        if (best >= 0) {
            taken[best] = true;
            labels.append({text.text, text.box, best});
        }
    }
    return labels;
}

// Whether a label stands upright, read from below: its box is taller than wide where it has
// several characters, wider than tall where it has one (a line is higher than a character is
// wide).
inline bool Upright(const SValueLabel &label)
{
    return label.text.size() > 1 ? label.box.height() > label.box.width() : label.box.width() > label.box.height();
}

// The height of a label's line: across it where it is upright.
inline double LineHeight(const SValueLabel &label)
{
    return Upright(label) ? label.box.width() : label.box.height();
}

// Whether a label lies inside its own bar's front face, near the bar's top (within rise), as a
// label hemmed in by taller neighbours does.
inline bool InsideItsBar(const QRectF &label, const QRectF &own, double rise, double slack)
{
    return own.height() > 0 && own.adjusted(-slack, -slack, slack, slack).contains(label) &&
           label.top() <= own.top() + rise + slack;
}

inline QString Where(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

// What keeps value labels from standing each on its own bar, one line for each fault: a label
// of texts is left out; a label's centre lies beside its own bar's front face; it stands neither
// over its bar, its lower edge on the bar's top or above it by at most rise, nor inside the
// bar's front face near its top; an upright label is wider than upright (a
// bar's width where bars stand side by side); a label meets another bar's front or another
// label. slack allows for rounding and antialiased edges.
inline QStringList ValueLabelFaults(const QList<QRectF> &bars, const QStringList &texts, const QList<SValueLabel> &labels,
                                    double rise, double upright, double slack)
{
    QStringList faults;
    QList<bool> shown(texts.size(), false);
    for (const SValueLabel &label : labels)
        if (label.bar >= 0 && label.bar < shown.size())
            shown[label.bar] = true;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty() && !shown[i])
            faults.append(QStringLiteral("\"%1\" is left out").arg(texts[i]));
    for (int a = 0; a < labels.size(); ++a) {
        const SValueLabel &label = labels[a];
        if (label.bar < 0 || label.bar >= bars.size()) {
            faults.append(QStringLiteral("\"%1\" has no bar").arg(label.text));
            continue;
        }
        const QRectF &own = bars[label.bar];
        const QString name = QStringLiteral("\"%1\" at %2 over its bar at %3").arg(label.text, Where(label.box), Where(own));
        const double centre = label.box.center().x();
        if (centre < own.left() - slack || centre > own.right() + slack)
            faults.append(name + QStringLiteral(": its centre is beside the bar's front"));
        if (!InsideItsBar(label.box, own, rise, slack)) {
            if (label.box.bottom() > own.top() + slack)
                faults.append(name + QStringLiteral(": it reaches below the bar's top"));
            if (label.box.bottom() < own.top() - rise - slack)
                faults.append(name + QStringLiteral(": it stands far above the bar"));
        }
        if (Upright(label) && label.box.width() > upright + slack)
            faults.append(name + QStringLiteral(": upright, it is wider than its room"));
        for (int b = 0; b < bars.size(); ++b) {
            if (b != label.bar && label.box.intersects(bars[b].adjusted(slack, slack, -slack, -slack)))
                faults.append(name + QStringLiteral(": it lies on the bar at ") + Where(bars[b]));
        }
        for (int b = a + 1; b < labels.size(); ++b) {
            if (label.box.adjusted(slack, slack, -slack, -slack).intersects(labels[b].box))
                faults.append(name + QStringLiteral(": it lies on \"%1\"").arg(labels[b].text));
        }
    }
    return faults;
}

// What a picture of the chart shows wrong about its value labels (bars and labels as above, in
// units of which the picture has perUnit pixels), one line for each fault: a label lies on a pixel
// of a bar of another data set (its front, or in 3D its lighter top face or darker side face: a
// bar a label stands over has its own set's colours); or a line, a wall, the frame or a grid line,
// runs through a label that stands outside its bar: a row of pixels across the label from a pixel
// before it to one past it (or a column down it), away from its edges by slack, dark all along,
// as a line leaves it where glyphs leave gaps between them and at their ends.
inline QStringList PictureFaults(const QImage &picture, double perUnit, const CChartModel &chart,
                                 const QList<QRectF> &bars, const QList<SValueLabel> &labels, double rise, double slack)
{
    QList<QList<QRgb>> shades;
    for (const QColor &colour : SetColours(chart))
        shades.append({colour.rgb(), colour.lighter(135).rgb(), colour.darker(140).rgb()});
    auto dark = [&](int x, int y) { return picture.valid(x, y) && qGray(picture.pixel(x, y)) < 160; };
    QStringList faults;
    for (const SValueLabel &label : labels) {
        if (label.bar < 0 || label.bar >= bars.size() || shades.isEmpty())
            continue;
        const QString name = QStringLiteral("\"%1\" at %2").arg(label.text, Where(label.box));
        const QRect inner(QPoint(qCeil((label.box.left() + slack) * perUnit), qCeil((label.box.top() + slack) * perUnit)),
                          QPoint(qFloor((label.box.right() - slack) * perUnit) - 1,
                                 qFloor((label.box.bottom() - slack) * perUnit) - 1));
        const int own = label.bar % shades.size();
        int others = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                for (int s = 0; s < shades.size(); ++s)
                    others += s != own && picture.valid(x, y) && shades[s].contains(picture.pixel(x, y) | 0xff000000u);
        if (others > 0)
            faults.append(name + QStringLiteral(": it lies on %1 pixels of another data set's bars").arg(others));
        if (InsideItsBar(label.box, bars[label.bar], rise, slack))
            continue;
        const QRect whole(QPoint(qFloor(label.box.left() * perUnit) - 1, qFloor(label.box.top() * perUnit) - 1),
                          QPoint(qCeil(label.box.right() * perUnit), qCeil(label.box.bottom() * perUnit)));
        // The first row (across) or column (down) dark all along; -1 where none is.
        auto line = [&](bool across) {
            const int from = across ? inner.top() : inner.left(), to = across ? inner.bottom() : inner.right();
            const int start = across ? whole.left() : whole.top(), end = across ? whole.right() : whole.bottom();
            for (int k = from; k <= to; ++k) {
                bool all = true;
                for (int m = start; m <= end && all; ++m)
                    all = across ? dark(m, k) : dark(k, m);
                if (all)
                    return k;
            }
            return -1;
        };
        for (const bool across : {true, false}) {
            if (const int at = line(across); at >= 0)
                faults.append(name + QStringLiteral(": a line runs %1 it at %2")
                                         .arg(across ? QStringLiteral("across") : QStringLiteral("down"))
                                         .arg(at / perUnit, 0, 'f', 1));
        }
    }
    return faults;
}

} // namespace KTest
