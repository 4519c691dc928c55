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

// The labels of a chart's bars that have a length, in the order the bars stand: point by
// point, each point's data sets in order.
inline QStringList BarLabelTexts(const CChartModel &chart)
{
    using namespace KChartProp;
    QStringList texts;
    for (int j = 0; j < chart.Int(PointCount); ++j)
        for (int s = 0; s < chart.Int(SetCount); ++s)
            if (chart.Double(Value, s, j) != 0)
                texts.append(chart.Text(DataLabel, s, j).trimmed());
    return texts;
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
// texts[i] is the label of bars[i], and a label stands over the bars' base, right of the first
// bar's left edge (where the value axis's numbers are not). A text that labels several bars
// goes to the nearest of them not yet taken.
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
            if (taken[i] || texts[i] != text.text)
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

// What keeps value labels from standing each on its own bar, one line for each fault: a label's
// centre lies across its own bar's front (widened right by reach, where a 3D bar's top face
// goes); its lower edge stands on its bar's top or above it by at most rise; an upright label
// (taller than wide) is no wider than upright (a bar's width where bars stand side by side);
// and no label meets another bar or another label. slack allows for rounding and antialiased
// edges.
inline QStringList ValueLabelFaults(const QList<QRectF> &bars, const QList<SValueLabel> &labels, double rise,
                                    double reach, double upright, double slack)
{
    QStringList faults;
    auto where = [](const QRectF &r) {
        return QStringLiteral("(%1, %2, %3, %4)")
            .arg(r.left(), 0, 'f', 1)
            .arg(r.top(), 0, 'f', 1)
            .arg(r.right(), 0, 'f', 1)
            .arg(r.bottom(), 0, 'f', 1);
    };
    for (int a = 0; a < labels.size(); ++a) {
        const SValueLabel &label = labels[a];
        if (label.bar < 0 || label.bar >= bars.size()) {
            faults.append(QStringLiteral("\"%1\" has no bar").arg(label.text));
            continue;
        }
        const QRectF &own = bars[label.bar];
        const QString name = QStringLiteral("\"%1\" at %2 over its bar at %3").arg(label.text, where(label.box), where(own));
        const double centre = label.box.center().x();
        if (centre < own.left() - slack || centre > own.right() + reach + slack)
            faults.append(name + QStringLiteral(": its centre is beside the bar"));
        if (label.box.bottom() > own.top() + slack)
            faults.append(name + QStringLiteral(": it reaches below the bar's top"));
        if (label.box.bottom() < own.top() - rise - slack)
            faults.append(name + QStringLiteral(": it stands far above the bar"));
        if (label.box.height() > label.box.width() && label.box.width() > upright + slack)
            faults.append(name + QStringLiteral(": upright, it is wider than its room"));
        for (int b = 0; b < bars.size(); ++b) {
            if (b != label.bar && label.box.intersects(bars[b].adjusted(slack, slack, -slack, -slack)))
                faults.append(name + QStringLiteral(": it lies on the bar at ") + where(bars[b]));
        }
        for (int b = a + 1; b < labels.size(); ++b) {
            if (label.box.adjusted(slack, slack, -slack, -slack).intersects(labels[b].box))
                faults.append(name + QStringLiteral(": it lies on \"%1\"").arg(labels[b].text));
        }
    }
    return faults;
}

} // namespace KTest
