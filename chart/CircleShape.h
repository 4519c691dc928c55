#pragma once

#include "common/ColorRef.h"

#include <QRect>

class QPainter;

// A circle (or the bar of an overlap view) of a drawn graph: its bounds as left, top, right
// and bottom edges, and its fill colour.
class CCircleShape
{
public:
    virtual ~CCircleShape() = default;

    // An ellipse in the bounds, outlined by a solid black pen of the width and filled with
    // the colour, or left unfilled when hollow.
    virtual void Draw(QPainter &painter, int penWidth, bool hollow) const;
    // The point (x, y) grown by r on every side.
    virtual void SetCircle(int x, int y, int r);
    virtual void CopyBounds(const CCircleShape &other);
    // Moves the shape right by the width less the width times the fraction, truncated.
    virtual void ShiftRight(double fraction);
    // Half the width, truncated toward zero.
    virtual int GetRadius() const;

    int left = 0, top = 0, right = 0, bottom = 0;
    KColorRef color = MakeColorRef(0, 0, 0);

    QRect Bounds() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
};
