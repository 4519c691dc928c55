/*
 * Draws a shape as an outlined or filled ellipse within its left, top, right and bottom edges, and
 * sets, copies or shifts those edges.
 */
#include "chart/CircleShape.h"

#include <QPainter>

void CCircleShape::Draw(QPainter &painter, int penWidth, bool hollow) const
{
    // Saved and restored so the pen and brush set here stay off the caller's painter.
    painter.save();
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine));
    painter.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(ColorFromRef(color)));
    painter.drawEllipse(Bounds());
    painter.restore();
}

void CCircleShape::SetCircle(int x, int y, int r)
{
    left = x - r;
    top = y - r;
    right = x + r;
    bottom = y + r;
}

void CCircleShape::CopyBounds(const CCircleShape &other)
{
    left = other.left;
    top = other.top;
    right = other.right;
    bottom = other.bottom;
}

void CCircleShape::ShiftRight(double fraction)
{
    const int width = right - left;
    // A width of 40 at fraction 0.75 moves the shape by 40 - 30 = 10 pixels; fraction 1 leaves it
    // in place.
    const int by = static_cast<int>(width - width * fraction);
    left += by;
    right += by;
}

int CCircleShape::GetRadius() const
{
    return (right - left) / 2;
}
