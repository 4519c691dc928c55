/*
 * Places a box of a given size against a rectangle's edges or middle and writes the result back
 * into the rectangle.
 */
#include "common/BoxAlign.h"

void CBoxAlign::AlignTopRight(const QSize &size, QRect &rect) const
{
    const int right = rect.x() + rect.width();
    const int top = rect.y();
    rect = QRect(right - size.width(), top, size.width(), size.height());
}

void CBoxAlign::CenterHorizontally(const QSize &size, QRect &rect) const
{
    // Odd sizes lose a pixel: middle 10, width 5 gives left 8, right 12, width 4.
    const int middle = (rect.x() + rect.x() + rect.width()) / 2;
    const int left = middle - size.width() / 2;
    const int right = middle + size.width() / 2;
    rect = QRect(left, rect.y(), right - left, rect.height());
}

void CBoxAlign::CenterVertically(const QSize &size, QRect &rect) const
{
    const int middle = (rect.y() + rect.y() + rect.height()) / 2;
    const int top = middle - size.height() / 2;
    const int bottom = middle + size.height() / 2;
    rect = QRect(rect.x(), top, rect.width(), bottom - top);
}
