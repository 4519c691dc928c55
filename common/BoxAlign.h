#pragma once

#include <QRect>
#include <QSize>

// Places a box of a given size in a rectangle. Rectangles are taken as left, top, width and
// height (a right edge of left + width), the way a box is measured on the screen.
class CBoxAlign
{
public:
    virtual ~CBoxAlign() = default;

    // Keeps the right edge and the top; the box gets the size.
    virtual void AlignTopRight(const QSize &size, QRect &rect) const;
    // Keeps the middle: left = m - width / 2, right = m + width / 2 (integer halves).
    virtual void CenterHorizontally(const QSize &size, QRect &rect) const;
    virtual void CenterVertically(const QSize &size, QRect &rect) const;
};
