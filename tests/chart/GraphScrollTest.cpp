#include "chart/GraphScroll.h"

#include <gtest/gtest.h>

// Scroll positions: lines by 1, pages by the page size, never past the ends; a bar without
// page size does not move on a page click.
TEST(GraphScroll, NewPositions)
{
    using namespace KGraphScroll;
    struct Case
    {
        EAction action;
        int position, page, thumb, expected;
    };
    const Case cases[] = {
        {PageDown, 95, 10, 0, 100}, {PageUp, 3, 10, 0, 0},    {LineDown, 100, 10, 0, 100},
        {LineUp, 0, 10, 0, 0},      {LineUp, 50, 10, 0, 49},  {PageDown, 50, 10, 0, 60},
        {PageDown, 50, 0, 0, 50},   {PageUp, 50, 0, 0, 50},   {ThumbTrack, 50, 10, 70, 70},
        {ThumbPosition, 50, 10, 120, 100}, {Top, 50, 10, 0, 0}, {Bottom, 50, 10, 0, 100},
        {EndScroll, 42, 10, 0, 42},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewPosition(c.action, c.position, 0, 100, 100, c.page, c.thumb), c.expected)
            << c.action << " from " << c.position;
}
