#include "report/LogoGeometry.h"

#include <gtest/gtest.h>

using namespace KLogoGeom;

TEST(LogoGeometryTest, PlacementRules)
{
    struct Case
    {
        EPlacement rule;
        KEdges expected;
    };
    // An 11 by 6 picture in a 100 by 50 rectangle; centring loses the odd unit.
    const Case cases[] = {
        {TopCentre, {45, 0, 55, 6}},
        {TopLeft, {0, 0, 11, 6}},
        {Left, {0, 22, 11, 28}},
        {Centre, {45, 22, 55, 28}},
        {Right, {89, 22, 100, 28}},
    };
    for (const Case &c : cases) {
        KEdges r{0, 0, 100, 50};
        Place(c.rule, QSize(11, 6), r);
        EXPECT_EQ(r, c.expected) << c.rule;
    }
}

TEST(LogoGeometryTest, FitKeepsProportions)
{
    // 4:1 into 100 by 100: full width, a quarter high, at the top left
    EXPECT_EQ(FitRect(QSize(200, 50), {10, 20, 110, 120}, TopLeft), (KEdges{10, 20, 110, 45}));
    // 1:2 into 100 by 100: full height, centred across
    EXPECT_EQ(FitRect(QSize(50, 100), {0, 0, 100, 100}, Centre), (KEdges{25, 0, 75, 100}));
    EXPECT_TRUE(FitRect(QSize(0, 10), {0, 0, 100, 100}, Centre).IsEmpty());
}

TEST(LogoGeometryTest, DescriptionBoxLayout)
{
    const CInfoBoxLayout plain = InfoBoxLayout({0, 0, 410, 100}, false, QSize(100, 50));
    EXPECT_EQ(plain.text, (KEdges{5, 0, 405, 100}));
    EXPECT_TRUE(plain.logo.IsEmpty());

    // the logo area is 305..405 less 5 all round: 90 by 90; a 2:1 picture is 90 by 45
    const CInfoBoxLayout withLogo = InfoBoxLayout({0, 0, 410, 100}, true, QSize(100, 50));
    EXPECT_EQ(withLogo.logo, (KEdges{310, 5, 400, 50}));
    EXPECT_EQ(withLogo.text, (KEdges{5, 0, 305, 100}));
}
