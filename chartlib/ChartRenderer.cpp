#include "chartlib/ChartRenderer.h"

#include "chartlib/ChartColors.h"
#include "chartlib/ChartFonts.h"
#include "chartlib/ChartModel.h"
#include "common/NumericHelpers.h"
#include "common/TextHelpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <limits>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>

using namespace KChartProp;

namespace {

// Bounds that keep a hostile property value from making the drawing hang.
constexpr int kMaxSets = 64;
constexpr int kMaxPoints = 500;
constexpr int kMaxMinorTicks = 20;
constexpr int kMaxDivisions = 50;
constexpr double kPad = 6.0;
constexpr double kCategoryLabelGap = 4.0; // least space between two category labels on a row
constexpr double kValueLabelFloor = 0.75;  // value labels shrink to this share before they stand upright
constexpr double kGroupedValueLabelFloor = 0.5; // the same for the labels of bars grouped side by side
constexpr double kPrintedLabelPoints = 5.0; // the smallest value label on paper, in points
constexpr double kCategoryLabelFloor = 0.5; // alternating category labels shrink to this share at most
constexpr double kPieLabelFloor = 0.6;     // the smallest share of their size two-line pie labels take
constexpr double kPieLabelFloorCrowded = 0.4; // one-line labels of a pie of many slices go down to this

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Least-squares polynomial of the given degree through (x, y); coefficients from the
// constant term up. Empty when the system is singular.
QList<double> FitPolynomial(const QList<QPointF> &pts, int degree)
{
    const int n = degree + 1;
    QList<double> a(n * (n + 1), 0.0); // augmented normal equations
    for (const QPointF &pt : pts) {
        QList<double> powers(2 * n, 1.0);
        for (int k = 1; k < 2 * n; ++k)
            powers[k] = powers[k - 1] * pt.x();
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                a[r * (n + 1) + c] += powers[r + c];
            a[r * (n + 1) + n] += powers[r] * pt.y();
        }
    }
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r * (n + 1) + col]) > std::fabs(a[pivot * (n + 1) + col]))
                pivot = r;
        if (std::fabs(a[pivot * (n + 1) + col]) < 1e-12)
            return {};
        for (int c = 0; c <= n; ++c)
            std::swap(a[col * (n + 1) + c], a[pivot * (n + 1) + c]);
        for (int r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double f = a[r * (n + 1) + col] / a[col * (n + 1) + col];
            for (int c = col; c <= n; ++c)
                a[r * (n + 1) + c] -= f * a[col * (n + 1) + c];
        }
    }
    QList<double> coef(n);
    for (int r = 0; r < n; ++r)
        coef[r] = a[r * (n + 1) + n] / a[r * (n + 1) + r];
    return coef;
}

const int kDefaultColors[] = {9, 12, 10, 13, 11, 14, 1, 2, 3, 4, 5, 6, 8, 7};

// The largest font size, at most full and no less than floor, at which need (the width a size
// takes) fits the room: full when it fits there, floor when nothing above it does.
template <typename Need> int SizeThatFits(int full, int floor, double room, Need need)
{
    const double atFull = need(full);
    if (atFull <= room)
        return full;
    int size = std::max(floor, static_cast<int>(full * room / atFull));
    while (size > floor && need(size) > room)
        --size;
    return size;
}

// A value label's box of the size given placed by its anchor: align 1 right of it, 2 above,
// 3 below, else centred on it.
QRectF LabelBoxAt(const QPointF &anchor, int align, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    switch (align) {
    case 1: return QRectF(anchor.x(), anchor.y() - h / 2, w, h);     // right of
    case 2: return QRectF(anchor.x() - w / 2, anchor.y() - h, w, h); // above
    case 3: return QRectF(anchor.x() - w / 2, anchor.y(), w, h);     // below
    default: return QRectF(anchor.x() - w / 2, anchor.y() - h / 2, w, h);
    }
}

// The extent along x of the part of a convex polygon within the band lo <= y <= hi; an empty
// one (its end before its start) where no part is.
std::pair<double, double> SpanWithinBand(const QPolygonF &polygon, double lo, double hi)
{
    double from = std::numeric_limits<double>::infinity(), to = -from;
    auto take = [&](double x) {
        from = std::min(from, x);
        to = std::max(to, x);
    };
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (a.y() >= lo && a.y() <= hi)
            take(a.x());
        for (const double y : {lo, hi}) {
            if ((a.y() - y) * (b.y() - y) < 0)
                take(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()));
        }
    }
    return {from, to};
}

// The point of [lo, hi] nearest want that lies in none of the open intervals blocked (which it
// sorts); none where they cover it all.
std::optional<double> NearestFree(double want, double lo, double hi, QList<std::pair<double, double>> &blocked)
{
    std::sort(blocked.begin(), blocked.end());
    std::optional<double> best;
    auto consider = [&](double from, double to) {
        const double x = std::clamp(want, from, to);
        if (from <= to && (!best || std::abs(x - want) < std::abs(*best - want)))
            best = x;
    };
    double start = lo;
    for (const auto &[from, to] : std::as_const(blocked)) {
        if (from >= hi || start > hi)
            break;
        if (from >= start)
            consider(start, from);
        start = std::max(start, to);
    }
    consider(start, hi);
    return best;
}

// A label broken over two lines at the blank that leaves the wider line narrowest; the label
// whole when it has no blank to break at.
QStringList BreakInTwo(const QFont &font, const QString &text)
{
    QStringList best{text};
    double bestWidth = KChartFont::Width(font, text);
    for (int i = text.indexOf(QLatin1Char(' ')); i > 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const QString a = text.left(i).trimmed(), b = text.mid(i + 1).trimmed();
        if (a.isEmpty() || b.isEmpty())
            continue;
        const double w = std::max(KChartFont::Width(font, a), KChartFont::Width(font, b));
        if (w < bestWidth) {
            bestWidth = w;
            best = {a, b};
        }
    }
    return best;
}

} // namespace

Qt::PenStyle GridPenStyle(int gridStyle)
{
    switch (gridStyle) {
    case 0: return Qt::SolidLine;
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::NoPen;
    }
}

QString ChartAxisNumber(double value, double step)
{
    int decimals = 0;
    while (decimals < 4 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    if (std::fabs(value) < step * 1e-9)
        value = 0.0;
    QString format = QStringLiteral("#,##0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return FormatChartNumber(value, format);
}

QString FormatChartNumber(double value, const QString &format)
{
    int first = -1, last = -1;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '#' || c == '0' || c == '.' || c == ',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0 || !std::isfinite(value))
        return format + (std::isfinite(value) ? QString() : QString::number(value));
    const QString prefix = format.left(first);
    const QString suffix = format.mid(last + 1);
    const QString body = format.mid(first, last - first + 1);
    const int point = body.indexOf('.');
    const QString intPart = point < 0 ? body : body.left(point);
    const QString decPart = point < 0 ? QString() : body.mid(point + 1);
    const int minInt = intPart.count('0');
    const bool group = intPart.contains(',');
    const int minDec = decPart.count('0');
    const int maxDec = std::min(10, static_cast<int>(decPart.count('0') + decPart.count('#')));

    QString digits = QString::number(std::fabs(value), 'f', maxDec);
    QString whole = digits, frac;
    if (maxDec > 0) {
        const int dot = digits.indexOf('.');
        whole = digits.left(dot);
        frac = digits.mid(dot + 1);
        while (frac.size() > minDec && frac.endsWith('0'))
            frac.chop(1);
    }
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend('0');
    if (group && whole.size() > 3) {
        for (int at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, ',');
    }
    QString text = whole;
    if (!frac.isEmpty())
        text += '.' + frac;
    // A value that rounds to zero shows no sign.
    bool nonZero = false;
    for (QChar c : text)
        nonZero = nonZero || (c >= '1' && c <= '9');
    const bool negative = value < 0 && nonZero;
    return prefix + (negative ? QStringLiteral("-") : QString()) + text + suffix;
}

double SmallestValueLabel(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    // Device pixels per chart unit.
    const double scale = std::sqrt(std::fabs(painter.combinedTransform().determinant()));
    if (!device || !(scale > 0))
        return CChartRenderer::kScreenLabelFloor;
    switch (device->devType()) {
    case QInternal::Widget:
    case QInternal::Pixmap:
    case QInternal::Image:
    case QInternal::OpenGL:
    case QInternal::FramebufferObject:
        return CChartRenderer::kScreenLabelFloor / scale;
    default:
        // Paper: points through the device's resolution.
        return kPrintedLabelPoints * std::max(1, device->logicalDpiY()) / 72.0 / scale;
    }
}

CChartRenderer::CChartRenderer(const CChartModel &model, const QRectF &rect, double labelFloor)
    : m_model(model), m_labelFloor(labelFloor)
{
    ComputeLayout(rect);
}

QColor CChartRenderer::ElementColor(int element) const
{
    int fallback = 0;
    if (element == 5)
        fallback = 8;
    else if (element == 11 || element == 12)
        fallback = 4;
    const int index = m_model.Has(ElementColorIndex, element) ? m_model.Int(ElementColorIndex, element) : fallback;
    return m_model.IndexColor(index, Qt::black);
}

QFont CChartRenderer::ChartFont(int index) const
{
    int size = m_model.Int(FontSize, index);
    const int ceiling = m_model.PieCeiling().labelSize, labels = m_model.Int(FontSize, 2);
    if (m_layout.pie && index <= 1 && ceiling > 0 && ceiling < labels)
        size = std::max(1, size * ceiling / labels);
    return KChartFont::Make(m_model.Text(FontFace, index), size, m_model.Int(FontStyle, index));
}

double CChartRenderer::PieThickness() const
{
    const SChartLayout &l = m_layout;
    return l.threeD ? std::min(l.plot.width(), l.plot.height()) * 0.12 * std::sin(Radians(l.pieTilt)) : 0.0;
}

QFont CChartRenderer::LegendFont() const
{
    return KChartFont::Make(m_model.Text(FontFace, 4), m_layout.legendSize, m_model.Int(FontStyle, 4));
}

QFont CChartRenderer::CategoryFont() const
{
    return KChartFont::Make(m_model.Text(FontFace, 2), m_layout.categoryLabelSize, m_model.Int(FontStyle, 2));
}

double CChartRenderer::ValueAt(int set, int point) const
{
    const double v = m_model.Double(Value, set, point);
    return std::isfinite(v) ? v : 0.0;
}

QColor CChartRenderer::SeriesColor(int set, int point) const
{
    // One data set colours its points; several data sets colour each set.
    const int i = (m_layout.sets > 1 && !m_layout.pie) ? set : point;
    if (!m_model.Has(PointColor, i))
        return m_model.IndexColor(kDefaultColors[i % std::size(kDefaultColors)]);
    return m_model.IndexColor(m_model.Int(PointColor, i), Qt::black);
}

int CChartRenderer::SeriesPattern(int set, int point) const
{
    const int i = (m_layout.sets > 1 && !m_layout.pie) ? set : point;
    const int p = m_model.Int(Pattern, i);
    return (p >= 0 && p < KChartColor::kPatternCount) ? p : 0;
}

QString CChartRenderer::DataLabelText(int set, int point) const
{
    if (m_model.Int(DataLabelMode) == 0)
        return {};
    // A data label set by the program wins, even an empty one; without one the value is
    // shown in the number format.
    if (m_model.Has(DataLabel, set, point))
        return m_model.Text(DataLabel, set, point).trimmed();
    return FormatChartNumber(ValueAt(set, point), m_model.Text(NumberFormat));
}

double CChartRenderer::ValuePos(double v) const
{
    const QRectF &r = m_layout.plot;
    const double span = m_layout.axisMax - m_layout.axisMin;
    double f = span > 0 ? (v - m_layout.axisMin) / span : 0.0;
    f = std::clamp(f, -0.02, 1.02); // bars beyond a fixed axis end at the plot's edge (clipped)
    return m_layout.horizontal ? r.left() + f * r.width() : r.bottom() - f * r.height();
}

void CChartRenderer::ComputeAxis()
{
    SChartLayout &l = m_layout;
    double lo = 0.0, hi = 0.0;
    for (int j = 0; j < l.points; ++j) {
        double pos = 0.0, neg = 0.0;
        for (int s = 0; s < l.sets; ++s) {
            const double v = ValueAt(s, j);
            if (l.stacked) {
                (v >= 0 ? pos : neg) += v;
            } else {
                hi = std::max(hi, v);
                lo = std::min(lo, v);
            }
        }
        if (l.stacked) {
            hi = std::max(hi, pos);
            lo = std::min(lo, neg);
        }
    }
    const bool fixed = m_model.Int(AxisScaleMode, 0) == 2;
    const double fmin = m_model.Double(AxisMinimum, 0);
    const double fmax = m_model.Double(AxisMaximum, 0);
    if (fixed && std::isfinite(fmin) && std::isfinite(fmax) && fmax > fmin) {
        l.axisMin = fmin;
        l.axisMax = fmax;
        const int div = m_model.Int(AxisDivisions, 0);
        if (div > 0) {
            l.divisions = std::min(div, kMaxDivisions);
        } else {
            // Without a division count the ticks go in round steps. The fixed maximum stays
            // where it is when three to eight round steps divide the span (the count nearest
            // five when several do: 70 in seven steps of 10, 100 in five of 20); otherwise the
            // axis ends on the first tick of about five round steps at or above the maximum.
            const double span = fmax - fmin;
            int pinned = 0;
            for (int n = 3; n <= 8; ++n) {
                if (IsRoundStep(span / n) && (pinned == 0 || std::abs(n - 5) < std::abs(pinned - 5)))
                    pinned = n;
            }
            if (pinned > 0) {
                l.divisions = pinned;
            } else {
                const double step = RoundStepAbove(span / 5.0);
                l.divisions = std::clamp(TruncateToInt(std::ceil(span / step - 1e-9)), 1, kMaxDivisions);
                l.axisMax = fmin + l.divisions * step;
            }
        }
        return;
    }
    if (hi <= lo)
        hi = lo + 1.0;
    const double step = RoundStepAbove((hi - lo) / 5.0);
    l.axisMax = std::ceil(hi / step - 1e-9) * step;
    l.axisMin = std::floor(lo / step + 1e-9) * step;
    if (l.axisMax <= l.axisMin)
        l.axisMax = l.axisMin + step;
    l.divisions = std::clamp(TruncateToInt(std::round((l.axisMax - l.axisMin) / step)), 1, kMaxDivisions);
}

void CChartRenderer::ComputeLayout(const QRectF &rect)
{
    SChartLayout &l = m_layout;
    l.chart = rect;
    l.valueLabelSize = m_model.Int(FontSize, 3);
    l.categoryLabelSize = m_model.Int(FontSize, 2);
    const int type = m_model.Int(ChartType);
    l.pie = type == 1 || type == 2;
    l.sets = std::clamp(m_model.Int(SetCount), 0, kMaxSets);
    l.points = std::clamp(m_model.Int(PointCount), 0, kMaxPoints);
    l.stacked = !l.pie && m_model.Int(Arrangement) == 2;
    l.line = !l.pie && !l.stacked && m_model.Int(LineMode) == 1;
    l.horizontal = !l.pie && !l.line && !l.stacked && m_model.Int(Arrangement) == 1;
    l.threeD = !l.pie && !l.line && type == 4;
    if (l.pie) {
        // A pie is seen from straight above at elevation -29 and tilts as it rises.
        l.pieTilt = std::clamp((m_model.Int(Elevation) + 29) * 2.0, 0.0, 75.0);
        l.threeD = l.pieTilt > 0.0;
    }

    QRectF inner = rect.adjusted(kPad, kPad, -kPad, -kPad);
    const QString top = m_model.Text(TopTitle);
    if (!top.isEmpty()) {
        const double h = KChartFont::LineHeight(ChartFont(0)) + 4;
        l.topTitle = QRectF(inner.left(), inner.top(), inner.width(), h);
        inner.setTop(inner.top() + h + 4);
    }
    const QString bottom = m_model.Text(BottomTitle);
    if (!bottom.isEmpty()) {
        const double h = KChartFont::LineHeight(ChartFont(1)) + 4;
        l.bottomTitle = QRectF(inner.left(), inner.bottom() - h, inner.width(), h);
        inner.setBottom(inner.bottom() - h - 4);
    }
    auto sideWidth = [&](const QString &text, int orientation) {
        const QFont f = ChartFont(1);
        return (orientation == 1 || orientation == 2) ? KChartFont::LineHeight(f) + 4
                                                        : std::min(KChartFont::Width(f, text) + 8, inner.width() / 4);
    };
    const QString left = m_model.Text(LeftTitle);
    if (!left.isEmpty()) {
        const double w = sideWidth(left, m_model.Int(LeftTitleOrientation));
        l.leftTitle = QRectF(inner.left(), inner.top(), w, inner.height());
        inner.setLeft(inner.left() + w + 4);
    }
    const QString right = m_model.Text(RightTitle);
    if (!right.isEmpty()) {
        const double w = sideWidth(right, m_model.Int(RightTitleOrientation));
        l.rightTitle = QRectF(inner.right() - w, inner.top(), w, inner.height());
        inner.setRight(inner.right() - w - 4);
    }

    // Legend: one entry per point for a pie or a single data set, else one per data set.
    if (m_model.Int(NoLegend) != 1) {
        const int entries = (l.pie || l.sets <= 1) ? l.points : l.sets;
        for (int i = 0; i < entries; ++i) {
            if (!m_model.Text(LegendText, i).isEmpty())
                l.legendEntries.append(i);
        }
        if (!l.legendEntries.isEmpty()) {
            // The legend takes at most 0.45 of the width. An entry wider than that is broken at
            // blanks, in a smaller font where the lines are then too many for the height or a
            // word is still too wide, down to half the size; past that every entry stands on
            // one line, cut short, as at the full size.
            const double widest = inner.width() * 0.45;
            const int full = m_model.Int(FontSize, 4);
            const int floor = std::max(1, full / 2);
            for (int size = full;; size = std::max(floor, std::min(size - 1, size * 9 / 10))) {
                const QFont f = KChartFont::Make(m_model.Text(FontFace, 4), size, m_model.Int(FontStyle, 4));
                const double lh = KChartFont::LineHeight(f);
                auto width = [&f](const QString &text) { return KChartFont::Width(f, text); };
                bool fits = true;
                qsizetype rows = 0;
                l.legendLines.clear();
                for (int i : std::as_const(l.legendEntries)) {
                    bool wide = true;
                    // The text's room in the widest legend, right of its swatch.
                    const double room = widest - lh * 0.6 - 15;
                    l.legendLines.append(BreakAtBlanks(m_model.Text(LegendText, i), room, width, &wide));
                    fits = fits && wide;
                    rows += l.legendLines.last().size();
                }
                l.legendSize = size;
                // Entries each on one line keep the size, however many there are: those below
                // the room are left out, as they always were.
                if (fits && (rows * lh + 8 <= inner.height() || rows == l.legendEntries.size()))
                    break;
                if (size == floor) {
                    l.legendSize = full;
                    l.legendLines.clear();
                    for (int i : std::as_const(l.legendEntries))
                        l.legendLines.append({m_model.Text(LegendText, i)});
                    break;
                }
            }
            const QFont f = LegendFont();
            const double lh = KChartFont::LineHeight(f);
            double textWidth = 0;
            for (const QStringList &lines : std::as_const(l.legendLines)) {
                for (const QString &line : lines)
                    textWidth = std::max(textWidth, KChartFont::Width(f, line));
            }
            const double w = std::min(lh + 6 + textWidth + 12, widest);
            // The entries below the room are left out.
            qsizetype shown = 0, rows = 0;
            while (shown < l.legendLines.size() &&
                   (shown == 0 || (rows + l.legendLines[shown].size()) * lh + 8 <= inner.height()))
                rows += l.legendLines[shown++].size();
            l.legendEntries.resize(shown);
            l.legendLines.resize(shown);
            const double h = rows * lh + 8;
            l.legend = QRectF(inner.right() - w, inner.center().y() - h / 2, w, h);
            inner.setRight(inner.right() - w - 8);
        }
    }

    if (l.pie) {
        l.plot = inner;
        QStringList texts;
        double total = 0;
        for (int j = 0; j < l.points; ++j)
            total += std::max(0.0, ValueAt(0, j));
        // Each label goes on the side of the pie its slice's middle is on.
        QList<bool> right;
        double angle = 90.0 + m_model.Int(Rotation);
        for (int j = 0; j < l.points; ++j) {
            const QString axis = m_model.Text(AxisLabel, j);
            const double v = ValueAt(0, j);
            texts.append(v > 0 ? (axis.isEmpty() ? DataLabelText(0, j) : axis) : QString());
            const double sweep = v > 0 && total > 0 ? -360.0 * v / total : 0.0;
            right.append(std::cos(Radians(angle + sweep / 2)) >= 0);
            angle += sweep;
        }
        l.pieLabels = FitPieLabels(texts, right, inner.width() * 0.3, inner.height());
        // The pie takes the room its labels leave, across and down, at most the radius
        // pies drawn together keep to.
        const double labelHeight = KChartFont::LineHeight(l.pieLabels.font) * l.pieLabels.lineCount;
        const double ratio = std::cos(Radians(l.pieTilt));
        const double rxByWidth = (inner.width() - 2 * l.pieLabels.width - 24) / 2;
        const double rxByHeight = (inner.height() - 2 * labelHeight - PieThickness() - 16) / (2 * ratio) / 1.1;
        l.pieRadius = std::max(10.0, std::min(rxByWidth / 1.1, rxByHeight));
        if (m_model.PieCeiling().radius > 0)
            l.pieRadius = std::min(l.pieRadius, std::max(10.0, m_model.PieCeiling().radius));
        return;
    }

    ComputeAxis();
    const QFont valueFont = ChartFont(3);
    const QFont catFont = ChartFont(2);
    const double step = (l.axisMax - l.axisMin) / l.divisions;
    double numberWidth = 0;
    for (int k = 0; k <= l.divisions; ++k)
        numberWidth = std::max(numberWidth, KChartFont::Width(valueFont, ChartAxisNumber(l.axisMin + k * step, step) +
                                                                             m_model.Text(AxisNumberUnit)));
    const double numberHeight = KChartFont::LineHeight(valueFont);
    const double dataLabelRoom = m_model.Int(DataLabelMode) != 0 ? KChartFont::LineHeight(ChartFont(3)) + 2 : 0;
    const double tick = 6;

    if (l.threeD) {
        const double base = std::min(inner.width(), inner.height()) * 0.08;
        const double d = base * 100.0 / (100.0 + std::clamp(m_model.Int(Distance), 0, 1000));
        const double rot = std::clamp(m_model.Int(Rotation), -89, 89);
        const double elev = std::clamp(m_model.Int(Elevation) + 29, 0, 90);
        l.depth = QPointF(d * std::sin(Radians(rot)), -d * std::sin(Radians(elev)));
    }
    const double dx = l.depth.x(), dy = l.depth.y();

    QRectF plot = inner;
    if (l.horizontal) {
        double labelWidth = 0;
        for (int j = 0; j < l.points; ++j)
            labelWidth = std::max(labelWidth, KChartFont::Width(catFont, m_model.Text(AxisLabel, j)));
        labelWidth = std::min(labelWidth, inner.width() * 0.4);
        plot.setLeft(inner.left() + labelWidth + tick + 4 + std::max(0.0, -dx));
        plot.setRight(inner.right() - std::max(0.0, dx) - numberWidth / 2 - dataLabelRoom * 3);
        plot.setTop(inner.top() - std::min(0.0, dy) + 2);
        plot.setBottom(inner.bottom() - numberHeight - tick - 2 - std::max(0.0, dy));
        l.categoryLength = plot.height();
        FitValueLabels();
    } else {
        plot.setLeft(inner.left() + numberWidth + tick + 4 + std::max(0.0, -dx));
        plot.setRight(inner.right() - std::max(0.0, dx) - 4);
        l.categoryLength = plot.width();
        FitValueLabels();
        // Room above the tallest bar for its label: a line, or the longest label where they
        // stand upright, though no more than a third of the chart's height (a tall bar's
        // label longer than that is left out rather than the bars squeezed).
        double labelRoom = 0;
        if (dataLabelRoom != 0) {
            const QFont font = ValueLabelFont();
            labelRoom = (l.valueLabelsUpright ? std::min(WidestValueLabel(font) + 2, inner.height() / 3)
                                              : KChartFont::LineHeight(font)) + 2;
        }
        plot.setTop(inner.top() + std::max(labelRoom, numberHeight / 2) - std::min(0.0, dy));
        // Category labels alternate on two rows when side by side they are wider than the axis,
        // or when two neighbours, each centred on its slot, would run into each other.
        double total = 0;
        bool neighboursMeet = false;
        const double slot = l.points > 0 ? l.categoryLength / l.points : 0;
        double previous = 0;
        for (int j = 0; j < l.points; ++j) {
            const double w = KChartFont::Width(catFont, m_model.Text(AxisLabel, j));
            total += w;
            if (j > 0 && (previous + w) / 2 + kCategoryLabelGap > slot)
                neighboursMeet = true;
            previous = w;
        }
        l.staggered = !l.stacked && (total > l.categoryLength || neighboursMeet);
        if (l.staggered) {
            // Before alternating rows, the labels are broken over two lines each: when every
            // one then fits its own slot, they stand whole under their bars.
            QList<QStringList> broken;
            bool fit = true;
            previous = 0;
            for (int j = 0; j < l.points && fit; ++j) {
                const QStringList lines = BreakInTwo(catFont, m_model.Text(AxisLabel, j));
                double w = 0;
                for (const QString &line : lines)
                    w = std::max(w, KChartFont::Width(catFont, line));
                fit = w + kCategoryLabelGap <= slot && (j == 0 || (previous + w) / 2 + kCategoryLabelGap <= slot);
                previous = w;
                broken.append(lines);
            }
            if (fit) {
                l.staggered = false;
                l.categoryLines = broken;
            } else {
                // Still alternating: labels wider than the two slots a row gives each of them
                // are set smaller, down to half the font, rather than cut.
                const double room = 2 * slot - kCategoryLabelGap;
                const int full = l.categoryLabelSize;
                auto widest = [&](int size) {
                    const QFont font = KChartFont::Make(m_model.Text(FontFace, 2), size, m_model.Int(FontStyle, 2));
                    double w = 0;
                    for (int j = 0; j < l.points; ++j)
                        w = std::max(w, KChartFont::Width(font, m_model.Text(AxisLabel, j)));
                    return w;
                };
                const int floor = std::max(1, static_cast<int>(std::ceil(full * kCategoryLabelFloor)));
                l.categoryLabelSize = SizeThatFits(full, floor, room, widest);
            }
        }
        bool anyLabel = false;
        for (int j = 0; j < l.points && !anyLabel; ++j)
            anyLabel = !m_model.Text(AxisLabel, j).isEmpty();
        const double rows = anyLabel ? (l.staggered || !l.categoryLines.isEmpty() ? 2 : 1) : 0;
        plot.setBottom(inner.bottom() - rows * KChartFont::LineHeight(CategoryFont()) - tick - 2 - std::max(0.0, dy));
    }
    if (plot.width() < 10)
        plot.setWidth(10);
    if (plot.height() < 10)
        plot.setHeight(10);
    l.plot = plot;
}

void CChartRenderer::Paint(QPainter &painter)
{
    m_hits.clear();
    m_labelBoxes.clear();
    m_categoryLabels.clear();
    m_axisNumbers.clear();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor background = m_model.IndexColor(m_model.Int(Background, 0), Qt::white);
    painter.fillRect(m_layout.chart, background);
    PaintBorder(painter, m_layout.chart.adjusted(1, 1, -1, -1), m_model.Int(BorderStyle, 0), QColor());
    PaintTitles(painter);
    if (m_layout.pie) {
        PaintPie(painter);
    } else {
        const QColor plotColor = m_model.Has(Background, 1)
                                     ? m_model.IndexColor(m_model.Int(Background, 1), background)
                                     : background;
        const QRectF frame = m_layout.plot.united(m_layout.plot.translated(m_layout.depth));
        PaintBorder(painter, frame, m_model.Int(BorderStyle, 1), plotColor);
        PaintAxes(painter);
        painter.save();
        // Bars beyond a fixed axis are cut at the plot's edge (and its depth).
        QPainterPath clip;
        clip.addRect(frame.adjusted(-1, -1, 1, 1));
        painter.setClipPath(clip, Qt::IntersectClip);
        if (m_layout.line)
            PaintLines(painter);
        else
            PaintBars(painter);
        PaintTrends(painter);
        painter.restore();
        PaintPendingLabels(painter, plotColor);
    }
    PaintLegend(painter);
    painter.restore();
}

void CChartRenderer::PaintBorder(QPainter &p, const QRectF &r, int style, const QColor &fill)
{
    if (r.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (style) {
    case 1:
        if (fill.isValid())
            p.fillRect(r, fill);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r);
        break;
    case 2:
        p.fillRect(r.translated(4, 4), Qt::black);
        p.fillRect(r, fill.isValid() ? fill : m_model.IndexColor(m_model.Int(Background, 0), Qt::white));
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r);
        break;
    case 3:
    case 4: {
        if (fill.isValid())
            p.fillRect(r, fill);
        const QColor light(255, 255, 255), dark(128, 128, 128);
        const QColor &tl = style == 3 ? light : dark;
        const QColor &br = style == 3 ? dark : light;
        p.setPen(QPen(tl, 2));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QPen(br, 2));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        break;
    }
    default:
        if (fill.isValid())
            p.fillRect(r, fill);
        break;
    }
    p.restore();
}

void CChartRenderer::PaintTitles(QPainter &p)
{
    struct Title
    {
        QRectF box;
        int text, font, element, border, orientation;
    };
    const Title titles[] = {
        {m_layout.topTitle, TopTitle, 0, 0, 2, -1},
        {m_layout.bottomTitle, BottomTitle, 1, 1, 5, -1},
        {m_layout.leftTitle, LeftTitle, 1, 1, 3, LeftTitleOrientation},
        {m_layout.rightTitle, RightTitle, 1, 1, 4, RightTitleOrientation},
    };
    for (const Title &t : titles) {
        if (t.box.isEmpty())
            continue;
        const QString text = m_model.Text(t.text);
        const QFont font = ChartFont(t.font);
        const int orientation = t.orientation < 0 ? 0 : m_model.Int(t.orientation);
        const bool turned = orientation == 1 || orientation == 2;
        const double w = std::min(KChartFont::Width(font, text), turned ? t.box.height() : t.box.width()) + 8;
        const double h = KChartFont::LineHeight(font) + 4;
        const QSizeF size = turned ? QSizeF(h, w) : QSizeF(w, h);
        QRectF frame(QPointF(t.box.center().x() - size.width() / 2, t.box.center().y() - size.height() / 2), size);
        PaintBorder(p, frame, m_model.Int(BorderStyle, t.border), QColor());
        p.save();
        p.setFont(font);
        p.setPen(ElementColor(t.element));
        p.translate(frame.center());
        if (orientation == 1)
            p.rotate(-90);
        else if (orientation == 2)
            p.rotate(90);
        const QRectF local(-w / 2, -h / 2, w, h);
        p.drawText(local, Qt::AlignCenter | Qt::TextSingleLine, text);
        p.restore();
    }
}

void CChartRenderer::PaintLegend(QPainter &p)
{
    if (m_layout.legend.isEmpty())
        return;
    const QRectF &box = m_layout.legend;
    PaintBorder(p, box, m_model.Int(BorderStyle, 6), QColor());
    const QFont font = LegendFont();
    const double lh = KChartFont::LineHeight(font);
    p.save();
    p.setFont(font);
    double y = box.top() + 4;
    const bool perPoint = m_layout.pie || m_layout.sets <= 1;
    for (qsizetype k = 0; k < m_layout.legendEntries.size(); ++k) {
        const int i = m_layout.legendEntries[k];
        const QRectF swatch(box.left() + 5, y + lh * 0.2, lh * 0.6, lh * 0.6);
        QPainterPath path;
        path.addRect(swatch);
        const int set = perPoint ? 0 : i, point = perPoint ? i : 0;
        KChartColor::FillPattern(p, path, SeriesColor(set, point), SeriesPattern(set, point), 3.0);
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(swatch);
        p.setPen(ElementColor(7));
        // An entry's further lines stand under its first, after the swatch.
        for (const QString &line : m_layout.legendLines.value(k)) {
            const QRectF text(swatch.right() + 6, y, box.right() - swatch.right() - 10, lh);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QFontMetricsF(font).elidedText(line, Qt::ElideRight, text.width()));
            y += lh;
        }
    }
    p.restore();
}

void CChartRenderer::PaintAxes(QPainter &p)
{
    const SChartLayout &l = m_layout;
    const QRectF &r = l.plot;
    const QPointF d = l.depth;
    const double step = (l.axisMax - l.axisMin) / l.divisions;
    p.save();

    // Walls of the 3D box: the back wall and the floor (or side) in the depth direction.
    QPen wallPen(ElementColor(4), 0.8);
    if (l.threeD) {
        p.setPen(wallPen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.translated(d));
        if (l.horizontal) {
            p.drawLine(r.bottomLeft(), r.bottomLeft() + d);
            p.drawLine(r.topLeft(), r.topLeft() + d);
            p.drawLine(r.bottomRight(), r.bottomRight() + d);
        } else {
            p.drawLine(r.bottomLeft(), r.bottomLeft() + d);
            p.drawLine(r.topLeft(), r.topLeft() + d);
            p.drawLine(r.bottomRight(), r.bottomRight() + d);
        }
    }

    // Grid lines at the major divisions, on the back wall in 3D.
    const Qt::PenStyle gridStyle = GridPenStyle(m_model.Int(GridStyle));
    if (gridStyle != Qt::NoPen) {
        QPen pen(ElementColor(5), 0.8, gridStyle);
        p.setPen(pen);
        for (int k = 0; k <= l.divisions; ++k) {
            const double pos = ValuePos(l.axisMin + k * step);
            if (l.horizontal) {
                p.drawLine(QPointF(pos, r.bottom()) + d, QPointF(pos, r.top()) + d);
                if (l.threeD)
                    p.drawLine(QPointF(pos, r.bottom()), QPointF(pos, r.bottom()) + d);
            } else {
                p.drawLine(QPointF(r.left(), pos) + d, QPointF(r.right(), pos) + d);
                if (l.threeD)
                    p.drawLine(QPointF(r.left(), pos), QPointF(r.left(), pos) + d);
            }
        }
    }

    // Value axis: line, major and minor ticks, numbers.
    const int tickStyle = std::clamp(m_model.Int(TickStyle), 0, 2);
    auto tickSpan = [&](double length) -> std::pair<double, double> {
        // Extent of a tick outside (negative side) and inside the plot.
        if (tickStyle == 1)
            return {0, length};
        if (tickStyle == 2)
            return {length, 0};
        return {length, length};
    };
    const int minors = std::min(kMaxMinorTicks, std::abs(m_model.Int(MinorTicks, 0)));
    const QColor axisColor = ElementColor(4);
    const QColor numberColor = ElementColor(6);
    const QFont numberFont = ChartFont(3);
    p.setFont(numberFont);
    const double baseline = ValuePos(std::clamp(0.0, l.axisMin, l.axisMax));
    p.setPen(QPen(axisColor, 1));
    if (l.horizontal) {
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(QPointF(baseline, r.top()), QPointF(baseline, r.bottom()));
    } else {
        p.drawLine(r.bottomLeft(), r.topLeft());
        p.drawLine(QPointF(r.left(), baseline), QPointF(r.right(), baseline));
    }
    const double nh = KChartFont::LineHeight(numberFont);
    QList<SCategoryLabel> numbers;
    for (int k = 0; k <= l.divisions; ++k) {
        const double v = l.axisMin + k * step;
        const double pos = ValuePos(v);
        const auto [out, in] = tickSpan(6);
        p.setPen(QPen(numberColor, 1));
        if (l.horizontal)
            p.drawLine(QPointF(pos, r.bottom() + out), QPointF(pos, r.bottom() - in));
        else
            p.drawLine(QPointF(r.left() - out, pos), QPointF(r.left() + in, pos));
        if (k < l.divisions && minors > 0) {
            const auto [mout, min] = tickSpan(3);
            for (int m = 1; m <= minors; ++m) {
                const double mpos = ValuePos(v + step * m / (minors + 1));
                if (l.horizontal)
                    p.drawLine(QPointF(mpos, r.bottom() + mout), QPointF(mpos, r.bottom() - min));
                else
                    p.drawLine(QPointF(r.left() - mout, mpos), QPointF(r.left() + min, mpos));
            }
        }
        // Each number stands at its tick: centred under it along a lying value axis, level
        // with it beside a standing one; one that would run past the chart moves in.
        const QString text = ChartAxisNumber(v, step) + m_model.Text(AxisNumberUnit);
        const double w = KChartFont::Width(numberFont, text) + 2;
        QRectF box = l.horizontal ? QRectF(pos - w / 2, r.bottom() + 8, w, nh)
                                  : QRectF(r.left() - 8 - std::max(0.0, -l.depth.x()) - w, pos - nh / 2, w, nh);
        if (l.horizontal)
            box.moveLeft(std::max(l.chart.left(), std::min(box.left(), l.chart.right() - w)));
        else
            box.moveTop(std::max(l.chart.top(), std::min(box.top(), l.chart.bottom() - nh)));
        numbers.append({text, box});
    }
    // Numbers moved in, or too many for the axis's length, would run into each other: every
    // step-th from the first is shown, at the smallest step at which each stands apart from
    // the one before it.
    const double apart = l.horizontal ? KChartFont::Width(numberFont, QStringLiteral(" ")) : 1.0;
    for (int every = 1; every <= numbers.size(); ++every) {
        bool fits = true;
        for (qsizetype k = every; k < numbers.size() && fits; k += every) {
            const QRectF &before = numbers[k - every].box, &box = numbers[k].box;
            fits = l.horizontal ? box.left() >= before.right() + apart
                                : std::min(box.bottom(), before.bottom()) + apart <= std::max(box.top(), before.top());
        }
        if (!fits)
            continue;
        for (qsizetype k = 0; k < numbers.size(); k += every)
            m_axisNumbers.append(numbers[k]);
        break;
    }
    for (const SCategoryLabel &number : std::as_const(m_axisNumbers))
        p.drawText(number.box, Qt::AlignCenter | Qt::TextSingleLine, number.text);

    // Category axis: ticks between slotCount and the labels.
    const QFont catFont = CategoryFont();
    const double ch = KChartFont::LineHeight(catFont);
    p.setFont(catFont);
    const int slotCount = l.stacked ? 1 : l.points;
    if (slotCount > 0) {
        const double slot = l.categoryLength / slotCount;
        // Where the last label drawn on each row ends (at first, the chart's left edge less a gap).
        double rowEnd[2] = {l.chart.left() + 1 - kCategoryLabelGap, l.chart.left() + 1 - kCategoryLabelGap};
        for (int j = 0; j < slotCount; ++j) {
            const QString text = m_model.Text(AxisLabel, j);
            p.setPen(QPen(axisColor, 1));
            const auto [out, in] = tickSpan(4);
            if (l.horizontal) {
                const double y = r.top() + j * slot;
                if (j > 0)
                    p.drawLine(QPointF(r.left() - out, y), QPointF(r.left() + in, y));
                if (!text.isEmpty()) {
                    p.setPen(ElementColor(3));
                    const double x = r.left() - 6 - std::max(0.0, -l.depth.x());
                    p.drawText(QRectF(l.chart.left(), y, x - l.chart.left(), slot),
                               Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
                }
            } else {
                const double x = r.left() + j * slot;
                if (j > 0)
                    p.drawLine(QPointF(x, r.bottom() + out), QPointF(x, r.bottom() - in));
                if (!l.categoryLines.isEmpty()) {
                    // Broken over two lines, each centred under the bar.
                    p.setPen(ElementColor(3));
                    const QStringList lines = l.categoryLines.value(j);
                    for (int k = 0; k < lines.size(); ++k)
                        p.drawText(QRectF(x, r.bottom() + 6 + std::max(0.0, l.depth.y()) + k * ch, slot, ch),
                                   Qt::AlignCenter | Qt::TextSingleLine, lines[k]);
                } else if (!text.isEmpty()) {
                    p.setPen(ElementColor(3));
                    const double row = (l.staggered && (j % 2)) ? ch : 0;
                    // A label is centred under its bar where it can be. It keeps clear of
                    // where the label before it on its row ends, and of where the next one on
                    // its row begins when that one is centred under its own bar, though never
                    // with less room than half of each slot beside its own (both slots beside
                    // it when the rows alternate); the first and last of a row keep to the
                    // chart's edges, moved in where they would run past them.
                    const int step = l.staggered ? 2 : 1;
                    const int next = j + step;
                    const double spanLeft = rowEnd[row > 0 ? 1 : 0] + kCategoryLabelGap;
                    double spanRight = l.chart.right() - 1;
                    if (next < slotCount) {
                        const QString after = m_model.Text(AxisLabel, next);
                        const double nextLeft = x + (next - j) * slot + slot / 2 - KChartFont::Width(catFont, after) / 2;
                        const double nominal = x + slot / 2 + step * slot / 2 - kCategoryLabelGap / 2;
                        spanRight = std::min(spanRight, std::max(nominal, nextLeft - kCategoryLabelGap));
                    }
                    const double room = std::max(1.0, spanRight - spanLeft);
                    const QString shown = QFontMetricsF(catFont).elidedText(text, Qt::ElideRight, room);
                    const double w = std::min(KChartFont::Width(catFont, shown), room);
                    const double left = std::max(spanLeft, std::min(x + slot / 2 - w / 2, spanRight - w));
                    p.drawText(QRectF(left - 1, r.bottom() + 6 + std::max(0.0, l.depth.y()) + row, w + 2, ch),
                               Qt::AlignCenter | Qt::TextSingleLine, shown);
                    rowEnd[row > 0 ? 1 : 0] = left + w;
                    m_categoryLabels.append({shown, QRectF(left, r.bottom() + 6 + std::max(0.0, l.depth.y()) + row, w, ch)});
                }
            }
        }
    }
    p.restore();
}

QPointF CChartRenderer::CategoryCentre(int set, int point) const
{
    const SChartLayout &l = m_layout;
    const int slotCount = std::max(1, l.stacked ? 1 : l.points);
    const double slot = l.categoryLength / slotCount;
    const double value = ValueAt(set, point);
    if (l.line || l.sets <= 1 || l.stacked) {
        const double c = (l.horizontal ? l.plot.top() : l.plot.left()) + (point + 0.5) * slot;
        return l.horizontal ? QPointF(ValuePos(value), c) : QPointF(c, ValuePos(value));
    }
    const double group = slot * (1.0 - std::clamp(m_model.Int(BarGap), 0, 95) / 100.0);
    const double bar = group / l.sets;
    const double c = (l.horizontal ? l.plot.top() : l.plot.left()) + point * slot + (slot - group) / 2 + (set + 0.5) * bar;
    return l.horizontal ? QPointF(ValuePos(value), c) : QPointF(c, ValuePos(value));
}

QList<QPolygonF> CChartRenderer::BoxFaces(const QRectF &front) const
{
    QList<QPolygonF> faces = {QPolygonF(front)};
    const QPointF d = m_layout.depth;
    if (d.isNull())
        return faces;
    const QPointF tl = front.topLeft(), tr = front.topRight(), br = front.bottomRight(), bl = front.bottomLeft();
    QPolygonF top, side;
    if (d.y() <= 0)
        top << tl << tr << tr + d << tl + d;
    else
        top << bl << br << br + d << bl + d;
    if (d.x() >= 0)
        side << tr << br << br + d << tr + d;
    else
        side << tl << bl << bl + d << tl + d;
    return faces << top << side;
}

void CChartRenderer::PaintBox3D(QPainter &p, const QRectF &front, const QColor &color, int pattern, int set, int point)
{
    QPainterPath frontPath;
    frontPath.addRect(front);
    QPainterPath hit = frontPath;
    if (const QList<QPolygonF> faces = BoxFaces(front); faces.size() == 3) {
        // Top (or bottom) face and side face, lit from above left.
        const QPolygonF &top = faces[1], &side = faces[2];
        const QColor base = pattern == KChartColor::PatternWhite ? QColor(Qt::white) : color;
        p.setPen(QPen(color.darker(170), 0.6));
        p.setBrush(base.lighter(135));
        p.drawPolygon(top);
        p.setBrush(base.darker(140));
        p.drawPolygon(side);
        QPainterPath extra;
        extra.addPolygon(top);
        extra.addPolygon(side);
        hit = hit.united(extra);
    }
    KChartColor::FillPattern(p, frontPath, color, pattern);
    p.setPen(QPen(pattern == KChartColor::PatternSolid ? color.darker(170) : color, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(front);
    m_hits.append({hit, set, point});
}

void CChartRenderer::PaintBars(QPainter &p)
{
    const SChartLayout &l = m_layout;
    if (l.points <= 0 || l.sets <= 0)
        return;
    p.save();
    const double base = ValuePos(std::clamp(0.0, l.axisMin, l.axisMax));
    const double gap = std::clamp(m_model.Int(BarGap), 0, 95) / 100.0;
    // The value labels; the segments of a stack belong to no bar (-1).
    QList<SBarLabel> labels;
    QList<QPainterPath> bars; // the shape of every bar side by side, its top and side faces in 3D
    QList<QList<QPolygonF>> faces; // and those faces one by one
    if (l.stacked) {
        const double slot = l.categoryLength / std::max(1, l.points);
        for (int j = 0; j < l.points; ++j) {
            const double width = slot * (1.0 - gap);
            const double start = (l.horizontal ? l.plot.top() : l.plot.left()) + j * slot + (slot - width) / 2;
            double pos = 0, neg = 0;
            // Drawn from the bottom of the stack up: each segment covers the top face of the
            // one below it.
            QList<std::pair<QRectF, int>> segments;
            for (int s = 0; s < l.sets; ++s) {
                const double v = ValueAt(s, j);
                double &acc = v >= 0 ? pos : neg;
                const double a = ValuePos(acc), b = ValuePos(acc + v);
                acc += v;
                segments.append({QRectF(QPointF(start, std::min(a, b)), QPointF(start + width, std::max(a, b))), s});
            }
            for (int k = 0; k < segments.size(); ++k) {
                const auto &[rect, s] = segments[k];
                if (rect.height() <= 0)
                    continue;
                PaintBox3D(p, rect, SeriesColor(s, j), SeriesPattern(s, j), s, j);
            }
            for (const auto &[rect, s] : segments) {
                const QString text = DataLabelText(s, j);
                if (!text.isEmpty() && rect.height() >= KChartFont::LineHeight(ChartFont(3)))
                    labels.append({rect.center(), text,
                                   SeriesPattern(s, j) == KChartColor::PatternSolid &&
                                           (SeriesColor(s, j).red() + SeriesColor(s, j).green() + SeriesColor(s, j).blue()) / 3 < 100
                                       ? 4
                                       : 0,
                                   -1, rect, s, j});
            }
        }
    } else {
        // Back to front: the depth goes right, so the rightmost bar is drawn last.
        QList<std::pair<int, int>> order;
        for (int j = 0; j < l.points; ++j)
            for (int s = 0; s < l.sets; ++s)
                order.append({s, j});
        if (l.depth.x() < 0)
            std::reverse(order.begin(), order.end());
        const double slot = l.categoryLength / l.points;
        const double group = slot * (1.0 - gap);
        const double bar = group / l.sets;
        for (const auto &[s, j] : order) {
            const double v = ValueAt(s, j);
            const double start = (l.horizontal ? l.plot.top() : l.plot.left()) + j * slot + (slot - group) / 2 + s * bar;
            const double end = ValuePos(v);
            QRectF rect = l.horizontal ? QRectF(QPointF(std::min(base, end), start), QPointF(std::max(base, end), start + bar))
                                       : QRectF(QPointF(start, std::min(base, end)), QPointF(start + bar, std::max(base, end)));
            // A bar of no length is not drawn and stands in no label's way.
            if (rect.width() > 0 && rect.height() > 0) {
                PaintBox3D(p, rect, SeriesColor(s, j), SeriesPattern(s, j), s, j);
                bars.append(m_hits.last().shape);
                faces.append(BoxFaces(rect));
            } else {
                bars.append(QPainterPath());
                faces.append(QList<QPolygonF>());
            }
            const QString text = DataLabelText(s, j);
            if (text.isEmpty())
                continue;
            const int index = static_cast<int>(bars.size()) - 1;
            if (l.horizontal)
                labels.append({QPointF(std::max(base, end) + 3 + std::max(0.0, l.depth.x()), rect.center().y() + l.depth.y() / 2), text, 1, index, rect, s, j});
            else if (v >= 0)
                labels.append({QPointF(rect.center().x() + l.depth.x() / 2, rect.top() + std::min(0.0, l.depth.y()) - 2), text, 2, index, rect, s, j});
            else
                labels.append({QPointF(rect.center().x(), rect.bottom() + 2), text, 3, index, rect, s, j});
        }
    }
    p.restore();
    if (l.stacked) {
        for (const SBarLabel &label : std::as_const(labels))
            m_pendingLabels.append({label.text, DataLabelBox(label.text, label.anchor, label.align), label.align});
        return;
    }
    PlaceBarLabels(labels, bars, faces);
}
void CChartRenderer::PlaceBarLabels(const QList<SBarLabel> &labels, const QList<QPainterPath> &shapes,
                                    const QList<QList<QPolygonF>> &faces)
{
    // Every label stands by its own bar, its centre over the bar's front face. Where it would
    // meet another bar, a title, the legend, an axis number or a label placed before it, or
    // reach out of the chart, it tries, in turn:
    // - centred over its bar, in 3D over the top face, then over the front, then over the
    //   middle of the top face's back edge; lying or (too wide for its bar) upright, the
    //   chart's way first;
    // - slid along the category axis to the nearest place where it stands clear, a gap apart
    //   where there is room, each way;
    // - the same a size smaller at a time, down to the smallest readable size;
    // - inside its own front face, at the bar's end, in a colour that reads on the bar.
    // A label that finds no place there is left out. Placed along the category axis.
    const SChartLayout &l = m_layout;
    QList<int> along(labels.size());
    std::iota(along.begin(), along.end(), 0);
    std::stable_sort(along.begin(), along.end(), [&](int a, int b) {
        return l.horizontal ? labels[a].anchor.y() < labels[b].anchor.y() : labels[a].anchor.x() < labels[b].anchor.x();
    });
    const QRectF frame = l.plot.united(l.plot.translated(l.depth));
    QList<QRectF> fixed = {l.topTitle, l.bottomTitle, l.leftTitle, l.rightTitle, l.legend};
    for (const SCategoryLabel &number : std::as_const(m_axisNumbers))
        fixed.append(number.box);
    fixed.removeIf([](const QRectF &r) { return r.isEmpty(); });
    const double uprightRoom = ValueLabelRoom(), across = uprightRoom - kCategoryLabelGap;
    QList<QPointF> shifts = {QPointF(0, 0)};
    if (l.threeD) {
        const QPointF half = l.horizontal ? QPointF(0, l.depth.y() / 2) : QPointF(l.depth.x() / 2, 0);
        shifts << -half << half;
    }
    // Slides are worked out along x: lying bars' shapes are turned over (x and y swapped).
    auto turned = [&](const QRectF &r) { return l.horizontal ? QRectF(r.y(), r.x(), r.height(), r.width()) : r; };
    QList<QList<QPolygonF>> turnedFaces = faces;
    if (l.horizontal) {
        for (QList<QPolygonF> &bar : turnedFaces)
            for (QPolygonF &face : bar)
                for (QPointF &point : face)
                    point = point.transposed();
    }
    // Each bar's faces together, turned: a slide looks only at the bars near its own.
    QList<QRectF> turnedBounds;
    for (const QList<QPolygonF> &bar : std::as_const(turnedFaces)) {
        QRectF bound;
        for (const QPolygonF &face : bar)
            bound = bound.united(face.boundingRect());
        turnedBounds.append(bound);
    }
    QList<QRectF> placed;
    // Inside its own front face, a label is clear of the bars drawn before its own, which the
    // face covers.
    auto clearOf = [&](const QRectF &box, int own, bool inside = false) {
        if (!l.chart.contains(box))
            return false;
        const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
        for (int b = inside ? own + 1 : 0; b < shapes.size(); ++b)
            if (b != own && shapes[b].intersects(inner))
                return false;
        for (const QList<QRectF> *list : {&placed, &fixed})
            for (const QRectF &r : *list)
                if (inner.intersects(r))
                    return false;
        return true;
    };
    // The box moved along the category axis to the place nearest where it is, its centre over
    // its bar's front face, where it stands clear; none where there is no such place.
    QList<std::pair<double, double>> blocked; // kept between slides, so as not to be made anew each time
    auto slide = [&](const QRectF &box, const SBarLabel &label) -> std::optional<QRectF> {
        const QRectF t = turned(box), front = turned(label.front), chart = turned(l.chart);
        const double half = t.width() / 2, top = t.top() + 0.5, bottom = t.bottom() - 0.5;
        // Where the centre may go; what lies wholly beyond that reach blocks nothing.
        const double lo = std::max(front.left(), chart.left() + half), hi = std::min(front.right(), chart.right() - half);
        if (lo > hi)
            return std::nullopt;
        for (const double gap : {1.0, 0.0}) {
            const double reach = half + gap;
            auto near = [&](const QRectF &r) {
                return r.right() + reach >= lo && r.left() - reach <= hi && r.bottom() >= top && r.top() <= bottom;
            };
            blocked.clear();
            auto block = [&](double from, double to) {
                if (from <= to)
                    blocked.append({from - reach, to + reach});
            };
            for (int b = 0; b < turnedFaces.size(); ++b) {
                if (b == label.bar || !near(turnedBounds[b]))
                    continue;
                for (const QPolygonF &face : std::as_const(turnedFaces[b])) {
                    const auto [from, to] = SpanWithinBand(face, top, bottom);
                    block(from, to);
                }
            }
            for (const QList<QRectF> *list : {&placed, &fixed}) {
                for (const QRectF &r : *list) {
                    const QRectF other = turned(r);
                    if (near(other) && other.bottom() > top && other.top() < bottom)
                        block(other.left(), other.right());
                }
            }
            const std::optional<double> centre = NearestFree(t.center().x(), lo, hi, blocked);
            if (!centre)
                continue;
            QRectF moved = t;
            moved.moveCenter(QPointF(*centre, t.center().y()));
            moved = turned(moved);
            if (clearOf(moved, label.bar))
                return moved;
        }
        return std::nullopt;
    };
    const int full = l.valueLabelSize, least = std::min(full, SmallestValueLabelSize());
    // Fonts by size, made once for all labels: many places and sizes are tried.
    std::map<int, QFont> fonts;
    auto fontOf = [&](int size) -> const QFont & {
        auto found = fonts.find(size);
        if (found == fonts.end())
            found = fonts.emplace(size, ValueLabelFont(size)).first;
        return found->second;
    };
    for (int i : std::as_const(along)) {
        const SBarLabel &label = labels[i];
        // The label's box lying, by size, measured once.
        std::map<int, QSizeF> extents;
        auto lying = [&](int size) {
            auto found = extents.find(size);
            if (found == extents.end()) {
                const QFont &font = fontOf(size);
                found = extents.emplace(size, QSizeF(KChartFont::Width(font, label.text) + 2, KChartFont::LineHeight(font)))
                            .first;
            }
            return found->second;
        };
        auto overFront = [&](const QRectF &box) {
            const double centre = l.horizontal ? box.center().y() : box.center().x();
            return l.horizontal ? centre >= label.front.top() && centre <= label.front.bottom()
                                : centre >= label.front.left() && centre <= label.front.right();
        };
        auto boxAt = [&](const QPointF &anchor, bool upright, int size) {
            QRectF box = LabelBoxAt(anchor, label.align, upright ? lying(size).transposed() : lying(size));
            // A lying label beyond a bar that ends just short of the plot's frame (its back
            // wall in 3D) would lie along the frame's line: it moves out past the line, into the
            // room the layout keeps there for labels. The line crosses an upright label, and
            // breaks for it.
            if (label.align == 1 && box.left() <= frame.right() + 1 && box.right() > frame.right())
                box.moveLeft(frame.right() + 2);
            else if (label.align == 2 && !upright && box.top() < frame.top() && box.bottom() >= frame.top() - 1)
                box.moveBottom(frame.top() - 2);
            return box;
        };
        // Lying bars have their labels lying beyond them; standing bars try the chart's way
        // first, then the other. Upright, a label's line fits its bar's room; a label that
        // turns from upright to lying fits across that room.
        auto ways = [&](int size) {
            const QSizeF extent = lying(size);
            const bool first = l.valueLabelsUpright && !l.horizontal;
            QList<bool> ways;
            for (const bool upright : {first, !first}) {
                if (upright ? !l.horizontal && extent.height() <= uprightRoom
                            : upright == first || extent.width() <= across)
                    ways.append(upright);
            }
            return ways;
        };
        // A bar of no length shows no top face: in 3D its label may stand anywhere over the
        // floor where the bar would stand, from the face's back edge to the front.
        QList<QPointF> depths = {QPointF(0, 0)};
        if (l.threeD && (label.front.width() <= 0 || label.front.height() <= 0) && label.align != 3) {
            const QPointF front = l.horizontal ? QPointF(-std::max(0.0, l.depth.x()), 0)
                                               : QPointF(0, 1 - std::min(0.0, l.depth.y()));
            const int steps = static_cast<int>(std::ceil(std::abs(front.x() + front.y())));
            for (int k = 1; k <= steps; ++k)
                depths.append(front * k / steps);
        }
        std::optional<SPendingLabel> found;
        // A size that measures as the one above it gives the same boxes: it is not tried again.
        auto sameAsLarger = [&](int size) { return size < full && lying(size) == lying(size + 1); };
        for (int size = full; size >= least && !found; --size) {
            if (sameAsLarger(size))
                continue;
            const QList<bool> tries = ways(size);
            for (int w = 0; size == full && w < tries.size() * shifts.size() && !found; ++w) {
                const bool upright = tries[w / shifts.size()];
                const QPointF shift = shifts[w % shifts.size()];
                if (label.align == 3 && !shift.isNull())
                    continue; // below a bar no top face shows
                const QRectF box = boxAt(label.anchor + shift, upright, size);
                if (overFront(box) && clearOf(box, label.bar))
                    found = SPendingLabel{label.text, box, label.align, upright, size, l.threeD};
            }
            for (int w = 0; w < tries.size() * depths.size() && !found; ++w) {
                const bool upright = tries[w / depths.size()];
                if (const auto box = slide(boxAt(label.anchor + depths[w % depths.size()], upright, size), label))
                    found = SPendingLabel{label.text, *box, label.align, upright, size, l.threeD};
            }
        }
        // Hemmed in by taller neighbours, a label goes inside its own front face, at the bar's
        // end, lying where it fits across the bar, else upright.
        const QRectF &front = label.front;
        const bool negative = ValueAt(label.set, label.point) < 0;
        for (int size = full; size >= least && !found; --size) {
            if (sameAsLarger(size))
                continue;
            for (const bool upright : {false, true}) {
                if (found || (upright && l.horizontal))
                    continue;
                QRectF box = LabelBoxAt(front.center(), 0, upright ? lying(size).transposed() : lying(size));
                if (box.width() > front.width() - 1 || box.height() > front.height() - 2)
                    continue;
                if (l.horizontal && negative)
                    box.moveLeft(front.left() + 1);
                else if (l.horizontal)
                    box.moveRight(front.right() - 1);
                else if (negative)
                    box.moveBottom(front.bottom() - 1);
                else
                    box.moveTop(front.top() + 1);
                if (!clearOf(box, label.bar, true))
                    continue;
                found = SPendingLabel{label.text, box, label.align, upright, size};
                const QColor colour = SeriesColor(label.set, label.point);
                const int pattern = SeriesPattern(label.set, label.point);
                if (pattern == KChartColor::PatternSolid) {
                    found->inside = qGray(colour.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
                } else {
                    found->inside = ElementColor(2);
                    found->plate = pattern != KChartColor::PatternWhite;
                }
            }
        }
        if (found) {
            placed.append(found->box);
            m_pendingLabels.append(*found);
        }
    }
}

bool CChartRenderer::HasTrendLines() const
{
    if (m_layout.points < 2)
        return false;
    for (int s = 0; s < m_layout.sets; ++s) {
        const int kind = m_model.Int(TrendKind, s);
        if (kind == 8 || kind == 16)
            return true;
    }
    return false;
}

void CChartRenderer::PaintPendingLabels(QPainter &p, const QColor &plotColor)
{
    // A trend line passing behind a label breaks for it, so that no line strikes through
    // the figures; so do the grid lines and walls behind an upright label, and behind any
    // label beyond a 3D bar the walls, the frame and the grid lines, to a pen's width past
    // the frame. A label inside a hatched bar stands on a plate of white.
    const bool clear = HasTrendLines();
    const QRectF frame = m_layout.plot.united(m_layout.plot.translated(m_layout.depth));
    const QColor background = m_model.IndexColor(m_model.Int(Background, 0), Qt::white);
    p.save();
    p.setClipping(false);
    for (const SPendingLabel &label : std::as_const(m_pendingLabels)) {
        if (label.inside.isValid()) {
            if (label.plate)
                p.fillRect(label.box, Qt::white);
        } else if (clear && label.align != 4) {
            p.fillRect(label.box, plotColor);
        } else if (label.clearsLines) {
            // Inside by half a unit, where no other bar reaches.
            const QRectF behind = label.box.adjusted(0.5, 0.5, -0.5, -0.5);
            p.fillRect(behind.intersected(frame.adjusted(-1.5, -1.5, 1.5, 1.5)), background);
            p.fillRect(behind.intersected(frame), plotColor);
        } else if (label.upright) {
            p.fillRect(label.box.intersected(frame), plotColor);
        }
        PaintDataLabel(p, label);
    }
    p.restore();
    m_pendingLabels.clear();
}

QFont CChartRenderer::ValueLabelFont() const { return ValueLabelFont(m_layout.valueLabelSize); }

QFont CChartRenderer::ValueLabelFont(int size) const
{
    return KChartFont::Make(m_model.Text(FontFace, 3), size, m_model.Int(FontStyle, 3));
}

double CChartRenderer::WidestValueLabel(const QFont &font) const
{
    double widest = 0;
    for (int s = 0; s < m_layout.sets; ++s)
        for (int j = 0; j < m_layout.points; ++j)
            widest = std::max(widest, KChartFont::Width(font, DataLabelText(s, j)) + 2);
    return widest;
}

double CChartRenderer::ValueLabelRoom() const
{
    const SChartLayout &l = m_layout;
    const double slot = l.categoryLength / std::max(1, l.points);
    return l.sets > 1 ? slot * (1.0 - std::clamp(m_model.Int(BarGap), 0, 95) / 100.0) / l.sets : slot;
}

void CChartRenderer::FitValueLabels()
{
    SChartLayout &l = m_layout;
    l.valueLabelsUpright = false;
    if (l.pie || l.stacked || l.line || l.points <= 0 || l.sets <= 0 || m_model.Int(DataLabelMode) == 0)
        return;
    const int full = l.valueLabelSize;
    const int least = std::min(SmallestValueLabelSize(), full);
    auto lineHeight = [&](int size) { return KChartFont::LineHeight(ValueLabelFont(size)); };
    // Lying labels keep a gap between neighbours; an upright label's line has room enough
    // beside its figures.
    const double room = ValueLabelRoom(), across = room - kCategoryLabelGap;
    if (l.horizontal) {
        // Beside lying bars a label's height runs along the category axis.
        l.valueLabelSize = SizeThatFits(full, least, across, lineHeight);
        return;
    }
    // The bars of a group stand side by side, so their labels first get smaller than those
    // of bars standing apart before they turn.
    const double share = l.sets > 1 ? kGroupedValueLabelFloor : kValueLabelFloor;
    const int shrunk = std::clamp(static_cast<int>(std::ceil(full * share)), least, full);
    auto widest = [&](int size) { return WidestValueLabel(ValueLabelFont(size)); };
    const int size = SizeThatFits(full, shrunk, across, widest);
    if (widest(size) <= across) {
        l.valueLabelSize = size;
        return;
    }
    // Upright, a label's length no longer matters: it takes the largest size whose line fits
    // the room.
    l.valueLabelsUpright = true;
    l.valueLabelSize = SizeThatFits(full, least, room, lineHeight);
}

int CChartRenderer::SmallestValueLabelSize() const
{
    // The pixels reach the readable floor to a fiftieth of it.
    const int pixels = std::max(1, static_cast<int>(std::ceil(m_labelFloor * 0.98)));
    int least = std::max(1, static_cast<int>((pixels - 0.5) * 100.0 / KChartFont::kReferencePixels));
    while (ValueLabelFont(least).pixelSize() < pixels)
        ++least;
    return least;
}

QRectF CChartRenderer::DataLabelBox(const QString &text, const QPointF &anchor, int align, bool upright, int size) const
{
    const QFont font = ValueLabelFont(size > 0 ? size : m_layout.valueLabelSize);
    const QSizeF lying(KChartFont::Width(font, text) + 2, KChartFont::LineHeight(font));
    return LabelBoxAt(anchor, align, upright ? lying.transposed() : lying);
}

void CChartRenderer::PaintDataLabel(QPainter &p, const SPendingLabel &label)
{
    m_labelBoxes.append(label.box);
    p.setFont(ValueLabelFont(label.size > 0 ? label.size : m_layout.valueLabelSize));
    // Centred on a dark segment (4), a label in the default colour is drawn white to stay readable.
    if (label.inside.isValid())
        p.setPen(label.inside);
    else
        p.setPen(label.align == 4 && !m_model.Has(ElementColorIndex, 2) ? QColor(Qt::white) : ElementColor(2));
    if (!label.upright) {
        p.drawText(label.box, Qt::AlignCenter | Qt::TextSingleLine, label.text);
        return;
    }
    // Turned a quarter left about the box's centre: the text reads from below.
    p.save();
    p.translate(label.box.center());
    p.rotate(-90);
    const QRectF turned(-label.box.height() / 2, -label.box.width() / 2, label.box.height(), label.box.width());
    p.drawText(turned, Qt::AlignCenter | Qt::TextSingleLine, label.text);
    p.restore();
}

void CChartRenderer::PaintLines(QPainter &p)
{
    const SChartLayout &l = m_layout;
    if (l.points <= 0 || l.sets <= 0)
        return;
    const double width = std::clamp(m_model.Has(LineWidth) ? m_model.Int(LineWidth) : 6, 1, 50) / 10.0 / 25.4 * 96.0;
    for (int s = 0; s < l.sets; ++s) {
        const QColor lineColor = s == 0 ? m_model.IndexColor(m_model.Has(LineColor) ? m_model.Int(LineColor) : 9)
                                        : m_model.IndexColor(kDefaultColors[s % std::size(kDefaultColors)]);
        QPolygonF poly;
        for (int j = 0; j < l.points; ++j)
            poly << CategoryCentre(s, j);
        p.setPen(QPen(lineColor, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(poly);
        const bool markers = m_model.Int(MarkerStyle) != 1;
        for (int j = 0; j < l.points; ++j) {
            const double r = width * 1.6 + 2;
            QPainterPath marker;
            marker.addEllipse(poly[j], r, r);
            if (markers) {
                p.setBrush(l.sets > 1 ? QColor(Qt::white) : SeriesColor(s, j));
                p.setPen(QPen(lineColor, width * 0.7));
                p.drawPath(marker);
            }
            m_hits.append({marker, s, j});
            const QString text = DataLabelText(s, j);
            if (!text.isEmpty())
                m_pendingLabels.append({text, DataLabelBox(text, poly[j] - QPointF(0, r + 1), 2), 2});
        }
    }
}

void CChartRenderer::PaintTrends(QPainter &p)
{
    const SChartLayout &l = m_layout;
    if (l.points < 2)
        return;
    for (int s = 0; s < l.sets; ++s) {
        const int kind = m_model.Int(TrendKind, s);
        if (kind != 8 && kind != 16)
            continue;
        QList<QPointF> data;
        for (int j = 0; j < l.points; ++j)
            data.append(QPointF(j, ValueAt(s, j)));
        int degree = 1;
        if (kind == 16)
            degree = std::clamp(m_model.Int(CurveParameter), 2, 6);
        degree = std::min(degree, static_cast<int>(data.size()) - 1);
        const QList<double> coef = FitPolynomial(data, degree);
        if (coef.isEmpty())
            continue;
        // Evaluated along the category axis, from the first point's centre to the last's.
        const QPointF first = CategoryCentre(s, 0), last = CategoryCentre(s, l.points - 1);
        QPolygonF curve;
        const int steps = kind == 8 ? 1 : 60;
        for (int k = 0; k <= steps; ++k) {
            const double x = (l.points - 1) * static_cast<double>(k) / steps;
            double y = 0, power = 1;
            for (double c : coef) {
                y += c * power;
                power *= x;
            }
            const double along = l.horizontal ? first.y() + (last.y() - first.y()) * k / steps
                                              : first.x() + (last.x() - first.x()) * k / steps;
            curve << (l.horizontal ? QPointF(ValuePos(y), along) : QPointF(along, ValuePos(y)));
        }
        p.setPen(QPen(ElementColor(kind == 8 ? 11 : 12), 2.0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(curve);
    }
}

void CChartRenderer::PaintPie(QPainter &p)
{
    const SChartLayout &l = m_layout;
    if (l.points <= 0)
        return;
    double total = 0;
    for (int j = 0; j < l.points; ++j)
        total += std::max(0.0, ValueAt(0, j));
    if (!(total > 0))
        return;

    const QRectF box = l.plot;
    const SPieLabels &labels = l.pieLabels;
    const QFont labelFont = labels.font;
    const double lh = KChartFont::LineHeight(labelFont);
    const double labelWidth = labels.width;
    const double ratio = std::cos(Radians(l.pieTilt));
    const double thickness = PieThickness();
    const double rx = l.pieRadius;
    const double ry = rx * ratio;
    const QPointF centre(box.center().x(), box.center().y() - thickness / 2);
    const double explodeBy = rx * 0.1;
    const double start = 90.0 + m_model.Int(Rotation);

    struct Slice
    {
        int point;
        double a0, sweep; // degrees, counter-clockwise from three o'clock; sweep negative (clockwise)
        QPointF c;
    };
    QList<Slice> slices;
    double angle = start;
    for (int j = 0; j < l.points; ++j) {
        const double v = ValueAt(0, j);
        if (!(v > 0))
            continue;
        const double sweep = -360.0 * v / total;
        const double mid = Radians(angle + sweep / 2);
        QPointF c = centre;
        if (m_model.Int(Explode, 0, j) != 0)
            c += QPointF(std::cos(mid) * explodeBy, -std::sin(mid) * explodeBy * ratio);
        slices.append({j, angle, sweep, c});
        angle += sweep;
    }
    auto ellipse = [&](const QPointF &c, double dy) { return QRectF(c.x() - rx, c.y() - ry + dy, 2 * rx, 2 * ry); };
    auto at = [&](const QPointF &c, double deg, double dy) {
        return QPointF(c.x() + rx * std::cos(Radians(deg)), c.y() + dy - ry * std::sin(Radians(deg)));
    };

    if (thickness > 0) {
        // Outer walls of the front half (angles 180 to 360), drawn back to front.
        QList<Slice> order = slices;
        std::sort(order.begin(), order.end(), [](const Slice &a, const Slice &b) {
            return std::sin(Radians(a.a0 + a.sweep / 2)) > std::sin(Radians(b.a0 + b.sweep / 2));
        });
        for (const Slice &s : order) {
            const double from = s.a0 + s.sweep, to = s.a0; // counter-clockwise range [from, to]
            for (int turn = -2; turn <= 2; ++turn) {
                const double lo = std::max(from, 180.0 + 360.0 * turn), hi = std::min(to, 360.0 + 360.0 * turn);
                if (hi <= lo)
                    continue;
                QPainterPath wall;
                wall.moveTo(at(s.c, lo, 0));
                wall.arcTo(ellipse(s.c, 0), lo, hi - lo);
                wall.lineTo(at(s.c, hi, thickness));
                wall.arcTo(ellipse(s.c, thickness), hi, lo - hi);
                wall.closeSubpath();
                const QColor color = SeriesColor(0, s.point);
                p.setPen(QPen(color.darker(170), 0.6));
                p.setBrush(color.darker(140));
                p.drawPath(wall);
                m_hits.append({wall, 0, s.point});
            }
        }
    }
    for (const Slice &s : slices) {
        QPainterPath path;
        if (slices.size() == 1) {
            // A slice that is the whole pie is a plain ellipse: no radius drawn from the centre.
            path.addEllipse(ellipse(s.c, 0));
        } else {
            path.moveTo(s.c);
            path.arcTo(ellipse(s.c, 0), s.a0, s.sweep);
            path.closeSubpath();
        }
        const QColor color = SeriesColor(0, s.point);
        KChartColor::FillPattern(p, path, color, SeriesPattern(0, s.point));
        p.setPen(QPen(color.darker(170), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        m_hits.append({path, 0, s.point});
    }
    // Slice labels outside the rim, left or right of their anchor by the side they are on.
    struct Placed
    {
        QStringList lines;
        double x, top, height;
        bool right;
    };
    QList<Placed> placed;
    for (const Slice &s : slices) {
        const QStringList lines = labels.lines.value(s.point);
        if (lines.isEmpty())
            continue;
        const double mid = s.a0 + s.sweep / 2;
        const double cx = std::cos(Radians(mid)), sy = std::sin(Radians(mid));
        QPointF anchor(s.c.x() + (rx + 6) * cx, s.c.y() - (ry + 6) * sy + (sy < 0 ? thickness : 0));
        const double h = lh * lines.size();
        // Above the pie a label rises, below it a label drops, by a third of a line.
        const double top = anchor.y() - h / 2 - (sy > 0.3 ? h / 3 : 0) + (sy < -0.3 ? h / 3 : 0);
        placed.append({lines, anchor.x(), top, h, cx >= 0});
    }
    // Labels of neighbouring small slices on one side step apart, downwards, so that none
    // covers another.
    for (bool right : {false, true}) {
        QList<int> side;
        for (int i = 0; i < placed.size(); ++i)
            if (placed[i].right == right)
                side.append(i);
        std::sort(side.begin(), side.end(), [&](int a, int b) { return placed[a].top < placed[b].top; });
        for (int k = 1; k < side.size(); ++k) {
            const Placed &above = placed[side[k - 1]];
            Placed &label = placed[side[k]];
            label.top = std::max(label.top, above.top + above.height);
        }
    }
    p.setFont(labelFont);
    p.setPen(ElementColor(3));
    for (const Placed &label : std::as_const(placed)) {
        for (int k = 0; k < label.lines.size(); ++k) {
            const double w = std::min(KChartFont::Width(labelFont, label.lines[k]) + 2, labelWidth + 2);
            QRectF r(label.right ? label.x : label.x - w, label.top + k * lh, w, lh);
            p.drawText(r, (label.right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::TextSingleLine,
                       QFontMetricsF(labelFont).elidedText(label.lines[k], Qt::ElideRight, w));
        }
    }
}

SPieLabels CChartRenderer::FitPieLabels(const QStringList &texts, const QList<bool> &right, double room,
                                       double height) const
{
    // In turn: every label on one line at the label font's size, then at smaller sizes,
    // then broken over two lines; then, for a pie of many slices whose labels stand too
    // high on one side, on one line smaller still. Only past the smallest size are the lines
    // cut. A label size ceiling is tried first as it stands, on one line and on two.
    int full = m_model.Int(FontSize, 2);
    const int ceiling = m_model.PieCeiling().labelSize;
    const bool capped = ceiling > 0 && ceiling < full;
    if (capped)
        full = ceiling;
    const QString face = m_model.Text(FontFace, 2);
    const int style = m_model.Int(FontStyle, 2);

    SPieLabels best;
    double bestOverflow = std::numeric_limits<double>::infinity();
    // One line, two lines, one line smaller still; a share of the size each pass goes down to.
    QList<std::pair<int, double>> passes = {{1, 0.75}, {2, 0.75}, {2, kPieLabelFloor}, {1, kPieLabelFloorCrowded}};
    if (capped)
        passes = QList<std::pair<int, double>>{{1, 1.0}, {2, 1.0}} + passes;
    for (const auto &[lines, share] : std::as_const(passes)) {
        const int floor = std::max(1, static_cast<int>(full * share));
        for (int size = full; size >= floor; size = size > floor ? std::max(floor, size * 9 / 10) : floor - 1) {
            const QFont font = KChartFont::Make(face, size, style);
            const double lh = KChartFont::LineHeight(font);
            SPieLabels tried;
            tried.font = font;
            tried.size = size;
            tried.lineCount = 1;
            double leftHigh = 0, rightHigh = 0;
            for (int j = 0; j < texts.size(); ++j) {
                const QString &text = texts[j];
                QStringList split = text.isEmpty() ? QStringList() : lines == 1 ? QStringList{text} : BreakInTwo(font, text);
                for (const QString &line : split)
                    tried.width = std::max(tried.width, KChartFont::Width(font, line));
                tried.lineCount = std::max(tried.lineCount, static_cast<int>(split.size()));
                (right.value(j, true) ? rightHigh : leftHigh) += lh * split.size();
                tried.lines.append(split);
            }
            // How far the labels overrun their room, across or down; at most 1 when they fit.
            const double overflow = std::max({tried.width / std::max(1.0, room), leftHigh / std::max(1.0, height),
                                              rightHigh / std::max(1.0, height)});
            if (overflow <= 1.0)
                return tried;
            if (overflow < bestOverflow) {
                bestOverflow = overflow;
                best = tried;
            }
        }
    }
    best.width = std::min(best.width, room);
    return best;
}
