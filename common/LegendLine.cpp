/*
 * Draws one legend entry at the free rectangle's top-left, a swatch and then text elided to the
 * width left, and then shrinks that rectangle for the next entry.
 */
#include "common/LegendLine.h"

#include "common/FrameRect.h"

#include <QFontMetrics>
#include <QPainter>

QSize CLegendLine::GetUnitSize(QPainter &painter) const
{
    const QFontMetrics metrics(painter.font(), painter.device());
    return QSize(metrics.horizontalAdvance(QStringLiteral("XX")), metrics.height());
}

void CLegendLine::Draw(QPainter &painter)
{
    const QSize unit = GetUnitSize(painter);
    const int left = m_free.x();
    const int top = m_free.y();
    const int right = m_free.x() + m_free.width();
    const int bottom = m_free.y() + m_free.height();

    // Swatch: one unit wide, one unit high but never below the free rectangle.
    const int swatchRight = left + unit.width();
    // A free rectangle lower than one unit cuts the swatch short; one with no height gets no
    // swatch.
    const int swatchBottom = qMin(top + unit.height(), bottom);
    if (top < swatchBottom)
        CFrameRect(left, top, swatchRight, swatchBottom).Fill(painter, m_colour);

    const int textLeft = swatchRight + unit.width() / 4;
    const QRect textRect(textLeft, top, qMax(0, right - textLeft), qMax(0, bottom - top));
    const QFontMetrics metrics(painter.font(), painter.device());
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, textRect.width());
    const QRect drawn = metrics.boundingRect(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);

    // Horizontal legends advance by the text width plus three units, which cover the swatch and
    // the gaps: a unit 20 wide and text 60 wide move the left edge 120 to the right; vertical ones
    // advance by the text height plus half a unit.
    if (m_horizontal)
        m_free.setLeft(m_free.left() + metrics.horizontalAdvance(shown) + 3 * unit.width());
    else
        m_free.setTop(m_free.top() + drawn.height() + unit.height() / 2);
}
