/*
 * Lays out and paints the grid's bar cells and their scale labels. A CCellPainter starts as a
 * cell's rectangle. SetBar moves its left edge to the scale's zero tick and cuts it to the value's
 * share of the maximum, recording overflow; DrawBar then fills it and adds the OverflowArrow
 * triangle. ScaleLabelRects places each tick label by FillAlignments and ScaleLabelX, then thins
 * the labels until they fit. The KGridGeom geometry functions return shapes and positions without
 * a painter, and the Draw functions paint them.
 */
#include "report/ReportGridGeometry.h"

#include "report/NamedDoubleVector.h"
#include "report/ReportCell.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

void CCellPainter::FillAlignments(int count, QList<int> &alignments) const
{
    alignments.clear();
    for (int i = 0; i < count; ++i)
        alignments.append(i == 0 ? 0 : (i == count - 1 ? 2 : 1));
}

int CCellPainter::ScaleLabelX(int i, int tickCount) const
{
    if (tickCount < 2)
        return m_rect.left;
    // Integer division: width 100 with 4 ticks gives a step of 33, so the last tick stands at left
    // + 99, short of the right edge by the remainder.
    return m_rect.left + i * (m_rect.Width() / (tickCount - 1));
}

void CCellPainter::DrawScale(QPainter &painter, const CNamedDoubleVector &scale) const
{
    if (scale.size() < 2 || scale.last() == 0.0)
        return;
    const QList<QRect> rects = ScaleLabelRects(painter.fontMetrics(), scale);
    painter.save();
    painter.setPen(Qt::black);
    for (int i = 0; i < rects.size(); ++i) {
        if (!rects[i].isEmpty())
            painter.drawText(rects[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, scale.GetTickLabel(i));
    }
    painter.restore();
}

QList<QRect> CCellPainter::ScaleLabelRects(const QFontMetrics &metrics, const CNamedDoubleVector &scale) const
{
    const int n = static_cast<int>(scale.size());
    QList<QRect> rects(n);
    if (n < 2)
        return rects;
    QList<int> alignments;
    FillAlignments(n, alignments);
    // A label is at least one text line high, so a short cell does not clip it.
    const int height = std::max(m_rect.Height(), metrics.height());
    QList<QRect> placed;
    for (int i = 0; i < n; ++i) {
        const int width = metrics.horizontalAdvance(scale.GetTickLabel(i));
        const int x = ScaleLabelX(i, n);
        // Example: a 40-pixel label at a middle tick x = 150 starts at 130; as the last label it
        // would start at 110.
        const int left = alignments[i] == 1 ? x - width / 2 : (alignments[i] == 2 ? x - width : x);
        placed.append(QRect(left, m_rect.top, width + 1, height));
    }
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // The right edge is inclusive (left + width - 1), matching how m_rect.right is compared.
    auto inside = [&](const QRect &r) { return r.left() >= m_rect.left && r.left() + r.width() - 1 <= m_rect.right; };
    auto fits = [&](int step) {
        int lastRight = 0;
        for (int i = 0; i < n; i += step) {
            // The first shown label is never tested against a gap, only against the rectangle.
            if (!inside(placed[i]) || (i > 0 && placed[i].left() < lastRight + gap))
                return false;
            lastRight = placed[i].left() + placed[i].width() - 1;
        }
        return true;
    };
    // Every step-th label from the first; the first step at which they all fit shows the most.
    // A larger step that shows as many and ends on the last tick is taken instead, so that the
    // labels span the whole scale. A step of n leaves the first label alone.
    int chosen = 0;
    // Step n tests label 0 alone, so chosen stays 0 only when even the first label does not fit.
    for (int step = 1; step <= n && chosen == 0; ++step) {
        if (fits(step))
            chosen = step;
    }
    if (chosen == 0)
        return rects;
    // Example: n = 13 and chosen = 5 show ticks 0, 5, 10 (count 3); step 6 also shows 3 and
    // divides 12, so when it fits, ticks 0, 6, 12 are used.
    const int count = (n - 1) / chosen + 1;
    for (int step = chosen; step < n && (n - 1) / step + 1 == count; ++step) {
        if ((n - 1) % step == 0 && fits(step)) {
            chosen = step;
            break;
        }
    }
    for (int i = 0; i < n; i += chosen)
        rects[i] = placed[i];
    return rects;
}

double CCellPainter::GetRatio(double value, double maximum) const
{
    // The negated test also sends a NaN maximum to 0.
    if (!(maximum > 0.0))
        return 0.0;
    return std::fabs(value) / maximum;
}

int CCellPainter::GetZeroOffset(const CDoubleVector &scale) const
{
    if (scale.size() < 2)
        return 0;
    // A step of 0 results when the width is less than ticks - 1, putting the zero tick at the left
    // edge.
    const int step = m_rect.Width() / static_cast<int>(scale.size() - 1);
    for (qsizetype i = 0; i < scale.size(); ++i) {
        if (scale[i] == 0.0)
            return step * static_cast<int>(i);
    }
    return 0;
}

void CCellPainter::SetBar(const CDoubleVector &scale, double value, double maximum, bool inset)
{
    const int width = m_rect.Width();
    const int zero = GetZeroOffset(scale);
    // Kept for OverflowArrow, which draws a left-pointing arrow at the edge the bar started from.
    m_savedLeft = m_rect.left;
    m_rect.left += zero;
    double ratio = GetRatio(value, maximum);
    SetOverflow(ratio > 1.0);
    if (ratio > 1.0)
        ratio = 1.0;
    // The length is taken from the room right of the zero tick. Example: width 100, scale -50, 0,
    // 50, 100: zero = 33, and value 100 against maximum 100 gives length 67, ending at the
    // original left + 100.
    const int length = static_cast<int>(ratio * (width - zero));
    // A negative value ends left of the zero tick: -50 in that example gives length 33, and right
    // falls back to the original left.
    m_rect.right = value < 0.0 ? m_rect.left - length : m_rect.left + length;
    if (inset) {
        m_rect.top += 2;
        m_rect.bottom -= 3;
    }
}

namespace KGridGeom {

KEdges SeparatorBand(const KEdges &cell)
{
    // Example: a cell 22 high gives d = 10, a band 2 pixels thick through the middle.
    const int d = (cell.Height() * 5) / 11;
    return {cell.left, cell.top + d, cell.right, cell.bottom - d};
}

int SeparatorLineY(const KEdges &cell)
{
    return (cell.top + cell.bottom) / 2;
}

QPolygon OverflowArrow(const CCellPainter &bar, int w, bool pointingRight)
{
    const KEdges &r = bar.Rect();
    const int midY = (r.top + r.bottom) / 2;
    QPolygon triangle;
    if (pointingRight) {
        // The base stands w pixels inside the bar's right end, and the tip sits on that end at
        // mid-height.
        triangle << QPoint(r.right - w, r.top) << QPoint(r.right - w, r.bottom - 1) << QPoint(r.right, midY);
    } else {
        const int left = bar.GetSavedLeft();
        triangle << QPoint(left + w, r.top) << QPoint(left + w, r.bottom - 1) << QPoint(left, midY);
    }
    return triangle;
}

QList<int> ReferenceLineXs(const KEdges &cell, const CCellRow &topRow, const CDoubleVector &scale)
{
    QList<int> xs;
    // The top row's values are measured against the scale's last tick as the maximum.
    if (topRow.GetTag() != 1 || scale.isEmpty())
        return xs;
    for (const CReportCell &value : topRow) {
        CCellPainter bar(cell);
        bar.SetBar(scale, value.GetValue(), scale.last(), false);
        xs.append(bar.Rect().right - 1);
    }
    return xs;
}

QList<QPoint> FiveColumnOrigins(int count, const KEdges &client, int lineHeight, int columns)
{
    QList<QPoint> origins;
    const int w = client.Width() / std::max(columns, 1);
    int x = client.left;
    int y = client.top;
    for (int i = 0; i < count; ++i) {
        origins.append(QPoint(x, y));
        x += w;
        // Example: client 0 to 500 with 5 columns gives w = 100; after the fifth text x = 500,
        // nothing is left, and the next text starts a new line at x = 0.
        if (client.right - x < w) {
            x = client.left;
            y += lineHeight;
        }
    }
    return origins;
}

void DrawSeparator(QPainter &painter, const KEdges &cell, int kind)
{
    painter.save();
    if (kind == 1) {
        painter.fillRect(SeparatorBand(cell).ToRect(), Qt::black);
    } else {
        painter.setPen(QPen(Qt::black, 1));
        const int y = SeparatorLineY(cell);
        painter.drawLine(cell.left, y, cell.right - 1, y);
    }
    painter.restore();
}

void DrawOverflowArrow(QPainter &painter, const CCellPainter &bar, bool pointingRight)
{
    // The arrow is as wide as "XX" in the painter's font, so it scales with the text.
    const int w = QFontMetrics(painter.font()).horizontalAdvance(QStringLiteral("XX"));
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(OverflowArrow(bar, w, pointingRight));
    painter.restore();
}

void DrawBar(QPainter &painter, const KEdges &cell, const CDoubleVector &scale, double value, bool green,
             const QColor &colour)
{
    // Without a positive maximum GetRatio would give 0 anyway; returning here skips the empty
    // fill.
    if (scale.isEmpty() || !(scale.last() > 0.0))
        return;
    CCellPainter bar(cell);
    bar.SetBar(scale, value, scale.last(), true);
    painter.fillRect(bar.Rect().ToRect(), green ? QColor(0, 255, 0) : colour);
    if (bar.IsOverflow())
        DrawOverflowArrow(painter, bar, value >= 0.0);
}

void DrawReferenceLines(QPainter &painter, const KEdges &cell, const CCellRow &topRow, const CDoubleVector &scale)
{
    const QList<int> xs = ReferenceLineXs(cell, topRow, scale);
    if (xs.isEmpty())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (int x : xs)
        painter.drawLine(x, cell.top, x, cell.bottom);
    painter.restore();
}

} // namespace KGridGeom

QList<int> KGridGeom::FitColumnWidths(const QList<int> &shares, const QList<int> &needs, int labelColumn,
                                      int available)
{
    QList<int> widths = shares;
    bool fits = true;
    // needs.value returns 0 past the end of needs, so a column without a need always fits.
    for (int i = 0; i < widths.size(); ++i)
        fits = fits && (widths[i] <= 0 || needs.value(i) <= widths[i]);
    if (fits)
        return widths;
    // The sum is kept in long long so that many wide columns cannot overflow int before the
    // subtraction below.
    long long others = 0;
    for (int i = 0; i < widths.size(); ++i) {
        if (widths[i] <= 0)
            continue;
        // The label column is left at its share here and sized only after the other columns are
        // known.
        if (i != labelColumn)
            widths[i] = std::max(widths[i], needs.value(i));
        if (i != labelColumn)
            others += widths[i];
    }
    if (labelColumn >= 0 && labelColumn < widths.size() && widths[labelColumn] > 0) {
        // The label column grows to its texts where there is room, never past them: room the
        // shares leave unused stays unused, as when every column fits, so the label column
        // keeps its width whatever the numbers beside it need.
        const int least = std::min(shares[labelColumn], needs.value(labelColumn));
        const int most = std::max(shares[labelColumn], needs.value(labelColumn));
        const long long left = available - others;
        widths[labelColumn] = static_cast<int>(std::max<long long>(least, std::min<long long>(most, left)));
    }
    return widths;
}
