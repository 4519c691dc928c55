/*
 * Checks the banner layout helpers against small fixed rectangles: the banner area inside a page,
 * which placement each logo copy gets, how copies tile or overlap across a strip, how text rows
 * split a box, and the font height search. Each test compares whole edge lists or results in one
 * assertion.
 */
#include "report/BannerGeometry.h"

#include <gtest/gtest.h>

using namespace KBannerGeom;

namespace {

// Flattens each cell into its left and right edges, two entries per cell, so a whole layout
// compares in one assertion.
QList<int> Lefts(const QList<CBannerCell> &cells)
{
    QList<int> out;
    for (const CBannerCell &c : cells)
        out << c.cell.left << c.cell.right;
    return out;
}

} // namespace

TEST(BannerGeometryTest, AreaAndAlignment)
{
    EXPECT_EQ(BannerArea({0, 0, 100, 100}), (KEdges{0, 20, 100, 90}));
    EXPECT_EQ(AlignmentRule(0), KLogoGeom::Left);
    EXPECT_EQ(AlignmentRule(1), KLogoGeom::Centre);
    EXPECT_EQ(AlignmentRule(7), KLogoGeom::Right);
}

TEST(BannerGeometryTest, Tiles)
{
    struct Case
    {
        const char *name;
        int fitted;
        int width;
        QList<int> edges;
    };
    // Width 110 with fitted 25 holds four copies and leaves 10; 10 / 4 gives 2 extra per tile, so
    // tiles are 27 wide and end at 108, with the last 2 unused.
    const Case cases[] = {
        {"exactly four widths", 25, 100, {0, 25, 25, 50, 50, 75, 75, 100}},
        {"leftover 3 over 4 tiles adds nothing", 25, 103, {0, 25, 25, 50, 50, 75, 75, 100}},
        {"leftover 10 over 4 tiles adds 2 each", 25, 110, {0, 27, 27, 54, 54, 81, 81, 108}},
    };
    for (const Case &c : cases) {
        const QList<CBannerCell> cells = TiledCells(c.fitted, {0, 0, c.width, 30});
        EXPECT_EQ(Lefts(cells), c.edges) << c.name;
        for (const CBannerCell &cell : cells)
            EXPECT_EQ(cell.rule, KLogoGeom::Left) << c.name;
    }
}

TEST(BannerGeometryTest, FewerThanThreeCopiesDrawFive)
{
    const QList<CBannerCell> five = TiledCells(50, {0, 0, 103, 30});
    // x = 20, h = 1: overlapping segments, the last one flush right
    EXPECT_EQ(Lefts(five), QList<int>({0, 21, 20, 41, 40, 61, 60, 81, 80, 102}));
    QList<KLogoGeom::EPlacement> rules;
    for (const CBannerCell &c : five)
        rules << c.rule;
    EXPECT_EQ(rules, QList<KLogoGeom::EPlacement>({KLogoGeom::Left, KLogoGeom::Centre, KLogoGeom::Centre,
                                                    KLogoGeom::Centre, KLogoGeom::Right}));
    EXPECT_EQ(TiledCells(0, {0, 0, 100, 30}).size(), 5); // no picture width: no division
}

TEST(BannerGeometryTest, TextElementRows)
{
    const QList<KEdges> rows = TextRows(3, {0, 0, 50, 90});
    EXPECT_EQ(rows, QList<KEdges>({{0, 0, 50, 30}, {0, 30, 50, 60}, {0, 60, 50, 90}}));
    EXPECT_TRUE(TextRows(0, {0, 0, 50, 90}).isEmpty());
}

TEST(BannerGeometryTest, FontHeightFitting)
{
    // The measure is ten times as wide as tall, and both limits are strict: height 10 reaches
    // width 100 and height 7 reaches height 7, so one less is returned each time.
    auto measure = [](int h) { return QSize(h * 10, h); };
    EXPECT_EQ(FitFontHeight(measure, QSize(100, 50)), 9); // width reaches 100 at height 10
    EXPECT_EQ(FitFontHeight(measure, QSize(1000, 7)), 6); // height reaches 7
    EXPECT_EQ(FitFontHeight(measure, QSize(5, 50)), 0);   // even height 1 is too wide
}
