/*
 * Maps one scroll action to a new scroll-bar position. Lines and pages stop at the minimum and the
 * limit, while the thumb is clamped to the minimum and the maximum.
 */
#include "chart/GraphScroll.h"

#include <algorithm>

namespace KGraphScroll {

int NewPosition(EAction action, int position, int minimum, int maximum, int limit, int pageSize, int thumb)
{
    const int p = position;
    switch (action) {
    case LineUp:
        return p > minimum ? p - 1 : p;
    case LineDown:
        return p < limit ? p + 1 : p;
    case PageUp:
        return p > minimum ? std::max(p - pageSize, minimum) : p;
    case PageDown:
        // For example, PageDown from 8 with a page size of 5 and a limit of 10 gives 10, not 13.
        return p < limit ? std::min(p + pageSize, limit) : p;
    case ThumbPosition:
    case ThumbTrack:
        // std::max keeps the clamp range valid when the maximum lies below the minimum; the thumb
        // then lands on the minimum.
        return std::clamp(thumb, minimum, std::max(minimum, maximum));
    case Top:
        return minimum;
    case Bottom:
        return limit;
    case EndScroll:
    default:
        return p;
    }
}

} // namespace KGraphScroll
