/*
 * Paints the swatch, shrunk by one so the one-pixel outline stays within m_rect, then restores the
 * painter's pen and brush.
 */
#include "report/ui/ColorSwatch.h"

#include <QPainter>

void CColorSwatch::Draw(QPainter &painter) const
{
    const QPen oldPen = painter.pen();
    const QBrush oldBrush = painter.brush();
    painter.setPen(QPen(m_pen, 1));
    painter.setBrush(m_brush);
    painter.drawRect(m_rect.adjusted(0, 0, -1, -1));
    painter.setPen(oldPen);
    painter.setBrush(oldBrush);
}
