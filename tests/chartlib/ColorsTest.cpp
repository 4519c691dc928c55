/*
 * Tests the chart colour list, the pattern fills and the palette colour against fixed expected
 * values. Each test stands alone: list entries and their palette indexes are checked both ways,
 * each pattern is painted on an image and its pixels are scanned, and the palette colour's
 * arithmetic and matching are checked in turn.
 */
#include "chartlib/ChartColors.h"
#include "chartlib/PaletteColor.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

TEST(ChartColorList, EntriesAndIndexes)
{
    struct Case
    {
        int entry;
        QColor color;
    };
    // Each case pairs a list entry with the exact colour expected for it.
    const Case cases[] = {
        {0, QColor(0, 0, 0)},       {9, QColor(0, 0, 255)},      {15, QColor(255, 255, 255)},
        {16, QColor(255, 0, 0)},    {17, QColor(255, 32, 0)},    {24, QColor(255, 255, 0)},
        {25, QColor(224, 255, 0)},  {63, QColor(255, 0, 32)},    {64, QColor(128, 0, 0)},
        {65, QColor(128, 16, 0)},   {73, QColor(112, 128, 0)},   {95, QColor(0, 16, 128)},
        {96, QColor(16, 0, 128)},   {110, QColor(128, 0, 16)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KChartColor::ListEntryColor(c.entry), c.color) << c.entry;

    // Entries 0 to 15 keep their own index; from entry 16 on the index is the entry plus 16 (16
    // gives 32, 110 gives 126), so indexes 16 to 31 are a gap and 111 is past the list.
    EXPECT_EQ(KChartColor::IndexOfListEntry(15), 15);
    EXPECT_EQ(KChartColor::IndexOfListEntry(16), 32);
    EXPECT_EQ(KChartColor::IndexOfListEntry(110), 126);
    EXPECT_EQ(KChartColor::IndexOfListEntry(111), -1);
    EXPECT_EQ(KChartColor::ListEntryOfIndex(32), 16);
    for (int gap : {16, 31, 127, -1})
        EXPECT_FALSE(KChartColor::IsValidIndex(gap)) << gap;
    // Index 32 gives entry 16's colour; the invalid index 20 returns the fallback colour given.
    EXPECT_EQ(KChartColor::IndexColor(32), QColor(255, 0, 0));
    EXPECT_EQ(KChartColor::IndexColor(20, Qt::white), QColor(Qt::white));
}

TEST(ChartPatterns, SolidWhiteAndHatches)
{
    // Each pattern on a 24 x 24 square: which of two probe points carry the colour.
    struct Case
    {
        int pattern;
        bool colourSomewhere;
        bool whiteSomewhere;
    };
    // Pattern 0 must be colour only, pattern 1 white only, and every hatch both.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, true, true},
                          {4, true, true},  {5, true, true},  {6, true, true}, {7, true, true}};
    for (const Case &c : cases) {
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            QPainterPath square;
            square.addRect(0, 0, 24, 24);
            KChartColor::FillPattern(p, square, QColor(0, 0, 255), c.pattern);
        }
        bool blue = false, white = false;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                blue = blue || image.pixel(x, y) == qRgb(0, 0, 255);
                white = white || image.pixel(x, y) == qRgb(255, 255, 255);
            }
        EXPECT_EQ(blue, c.colourSomewhere) << c.pattern;
        EXPECT_EQ(white, c.whiteSomewhere) << c.pattern;
    }

    // Horizontal hatch: one whole row is colour, another whole column mixes both.
    QImage image(24, 24, QImage::Format_RGB32);
    {
        QPainter p(&image);
        QPainterPath square;
        square.addRect(0, 0, 24, 24);
        KChartColor::FillPattern(p, square, QColor(0, 0, 255), KChartColor::PatternHorizontal);
    }
    int blueRows = 0;
    for (int y = 0; y < 24; ++y) {
        bool row = true;
        for (int x = 0; x < 24; ++x)
            row = row && image.pixel(x, y) == qRgb(0, 0, 255);
        blueRows += row;
    }
    // The hatch must be made of whole coloured rows, but not all 24 of them.
    EXPECT_GE(blueRows, 3);
    EXPECT_LT(blueRows, 24);
}

TEST(PaletteColor, BlendScaleAndPaletteMatch)
{
    // Every expected value here is in whole numbers: blending 255 with 0 gives 127, lightening 200
    // clamps at 255 while 100 becomes 150, darkening 1 gives 0, and the brightness of 10, 20 and
    // 31 is 20.
    EXPECT_EQ(CPaletteColor(QColor(255, 0, 0)).Blend(QColor(0, 0, 255)), QColor(127, 0, 127));
    EXPECT_EQ(CPaletteColor(QColor(200, 100, 0)).Lighten(), QColor(255, 150, 0));
    EXPECT_EQ(CPaletteColor(QColor(200, 100, 1)).Darken(), QColor(100, 50, 0));
    EXPECT_EQ(CPaletteColor(QColor(10, 20, 31)).Brightness(), 20);

    CPaletteColor c(QColor(1, 2, 3));
    // No colour has been matched yet, so the palette colour is black.
    EXPECT_EQ(c.GetPaletteColor(), QColor(Qt::black));
    c.SetColor(QColor(255, 128, 0)); // orange, entry 17
    EXPECT_EQ(c.GetPaletteColor(), QColor(255, 128, 0));
    c.SetColor(QColor(5, 5, 5)); // no match: the last match stays
    EXPECT_EQ(c.GetPaletteColor(), QColor(255, 128, 0));
    // Scale works on the colour that was set, (5,5,5), not on the kept match, and leaves that
    // colour as it was.
    EXPECT_EQ(c.Scale(2.0), QColor(10, 10, 10));
    EXPECT_EQ(c.GetColor(), QColor(5, 5, 5));
}
