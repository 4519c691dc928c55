/*
 * Tests two pieces of list item painting. MarkerSquare centres an even-sided square in a box, its
 * side taken from a letter width. CListItemPaint picks colours, brushes and a font from a palette
 * and a selected flag.
 */
#include "selection/ListItemPaint.h"

#include <gtest/gtest.h>

// The side is the letter width rounded down to even: 8 stays 8, 7 and 6 give 6, and 1 gives 0. The
// square is centred on the box's centre; for a side of 8 at centre (10, 5), its corner is (6, 1).
TEST(ListItemPaint, MarkerSquareIsCentredAndEvenSized)
{
    struct { int widthOfA; QRect box; QRect square; } cases[] = {
        {8, QRect(0, 0, 20, 10), QRect(6, 1, 8, 8)},     // centre (10, 5)
        {7, QRect(0, 0, 20, 10), QRect(7, 2, 6, 6)},     // odd width: one unit narrower
        {6, QRect(10, 20, 11, 7), QRect(12, 20, 6, 6)},  // centre ((10+21)/2, (20+27)/2) = (15, 23)
        {1, QRect(0, 0, 4, 4), QRect(2, 2, 0, 0)},       // too narrow a letter: an empty square
    };
    for (const auto &c : cases)
        EXPECT_EQ(MarkerSquare(c.widthOfA, c.box), c.square) << c.widthOfA;
}

// Only the Active group is set apart from the disabled text colour. Selected items take
// HighlightedText on Highlight, and others take Text on Base. Both take the grey from Disabled
// Text, and the font is bold at 12 pixels.
TEST(ListItemPaint, ColoursFollowTheSelectedState)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Active, QPalette::Highlight, Qt::darkBlue);
    palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::yellow);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);

    const CListItemPaint selected(palette, true);
    const CListItemPaint normal(palette, false);
    EXPECT_EQ(selected.textColor, QColor(Qt::yellow));
    EXPECT_EQ(selected.backgroundColor, QColor(Qt::darkBlue));
    EXPECT_EQ(selected.backgroundBrush.color(), QColor(Qt::darkBlue));
    EXPECT_EQ(selected.textBrush.color(), QColor(Qt::yellow));
    EXPECT_EQ(normal.textColor, QColor(Qt::black));
    EXPECT_EQ(normal.backgroundColor, QColor(Qt::white));
    EXPECT_EQ(selected.greyColor, QColor(Qt::gray));
    EXPECT_EQ(normal.greyColor, QColor(Qt::gray));
    EXPECT_TRUE(normal.font.bold());
    EXPECT_EQ(normal.font.pixelSize(), 12);
}
