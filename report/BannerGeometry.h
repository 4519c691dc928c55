#pragma once

#include "report/LogoGeometry.h"

#include <QList>

#include <functional>

// Layout of banner strips and of the lines of a page text element.
namespace KBannerGeom {

// One picture of a banner: the cell it is drawn in and how it is placed there.
struct CBannerCell
{
    KEdges cell;
    KLogoGeom::EPlacement rule = KLogoGeom::Centre;
    bool operator==(const CBannerCell &other) const = default;
};

// The part of a page area a banner uses: 20 units off the top, 10 off the bottom.
KEdges BannerArea(const KEdges &r);

// The placement of an aligned banner: 0 left, 1 centre, anything else right.
KLogoGeom::EPlacement AlignmentRule(int alignment);

// Repeated pictures across the rectangle, for a picture fitted fw wide. With n = W / fw
// copies fitting (W the rectangle's width), fewer than three give FiveCells; otherwise n
// tiles of width fw + (W mod fw) / n from the left, each picture at its tile's left edge.
// A picture without width gives FiveCells too.
QList<CBannerCell> TiledCells(int fittedWidth, const KEdges &r);
// Five overlapping copies: x = W / 5 and h = (W - 5x) / 2; copy i spans L + i x to
// L + (i + 1) x + h (the last to L + 5x + 2h); left rule, three centred, right rule.
QList<CBannerCell> FiveCells(const KEdges &r);

// The rows of a text element of n lines: d = height / n, row i from top + i d to
// top + (i + 1) d, full width. No rows without lines.
QList<KEdges> TextRows(int lineCount, const KEdges &r);

// The largest font height at which a text fits a box: from height 1 upwards, the text is
// measured at each height until its width reaches the box's width or its height the box's
// height; the answer is that height less one (0 when even height 1 does not fit, which
// leaves the height to the system). The search stops at a generous limit.
int FitFontHeight(const std::function<QSize(int height)> &measure, QSize box);

} // namespace KBannerGeom
