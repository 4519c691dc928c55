/*
 * Grows, outlines and fills the rectangle; Inflate and DrawOutline do nothing for the all-zero
 * rectangle, while Fill draws whatever the edges are.
 */
#include "common/FrameRect.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

void CFrameRect::Inflate(int n)
{
    if (IsEmpty())
        return;
    m_left -= n;
    m_top -= n;
    m_right += n;
    m_bottom += n;
}

void CFrameRect::DrawOutline(QPainter &painter) const
{
    if (IsEmpty())
        return;
    const QPen oldPen = painter.pen();
    QPen pen(m_colour);
    pen.setWidth(m_width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    QPolygon outline;
    // Five points bring the outline back to the top-left corner, and miter joins keep the corners
    // square at widths above 1.
    outline << QPoint(m_left, m_top) << QPoint(m_right, m_top) << QPoint(m_right, m_bottom)
            << QPoint(m_left, m_bottom) << QPoint(m_left, m_top);
    painter.drawPolyline(outline);
    painter.setPen(oldPen);
}

void CFrameRect::Fill(QPainter &painter, const QColor &colour) const
{
    const QBrush oldBrush = painter.brush();
    painter.setBrush(colour);
    // Right and bottom are exclusive here: edges 0, 0, 10, 10 give the corners (0,0) and (9,9).
    painter.drawRect(QRect(QPoint(m_left, m_top), QPoint(m_right - 1, m_bottom - 1)));
    painter.setBrush(oldBrush);
}
