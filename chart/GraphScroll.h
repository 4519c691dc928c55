#pragma once

// Where a scroll bar of a graph dialog goes for one scroll action.
namespace KGraphScroll {

enum EAction {
    LineUp,        // or left
    LineDown,      // or right
    PageUp,        // or left
    PageDown,      // or right
    ThumbPosition, // the thumb was let go at a position
    ThumbTrack,    // the thumb is being dragged
    Top,           // or the left end
    Bottom,        // or the right end
    EndScroll,
};

// The new position from the current one. A line moves by 1 and a page by the page size,
// never below the minimum nor above the limit (the highest position the thumb can reach);
// a page size of 0 leaves the position where it is. The thumb's position is taken as it is,
// within the minimum and the maximum; the ends go to the minimum and the limit.
int NewPosition(EAction action, int position, int minimum, int maximum, int limit, int pageSize, int thumb);

} // namespace KGraphScroll
