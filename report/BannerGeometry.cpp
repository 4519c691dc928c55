/*
 * Works out banner and text layout rectangles: the area a banner uses inside a page area, a
 * placement from an alignment code, tiled or five overlapping picture cells, equal text rows, and
 * a font height that fits a box. The functions share no state. TiledCells falls back to FiveCells
 * when a picture has no width or fewer than three copies fit.
 */
#include "report/BannerGeometry.h"

namespace KBannerGeom {

KEdges BannerArea(const KEdges &r)
{
    KEdges area = r;
    area.top += 20;
    area.bottom -= 10;
    return area;
}

KLogoGeom::EPlacement AlignmentRule(int alignment)
{
    if (alignment == 0)
        return KLogoGeom::Left;
    if (alignment == 1)
        return KLogoGeom::Centre;
    return KLogoGeom::Right;
}

QList<CBannerCell> TiledCells(int fittedWidth, const KEdges &r)
{
    const int width = r.Width();
    if (fittedWidth <= 0 || width <= 0)
        return FiveCells(r);
    const int n = width / fittedWidth;
    if (n < 3)
        return FiveCells(r);
    // The leftover width is spread over the tiles by integer division. For example, W = 100 and fw
    // = 30 give n = 3, a remainder of 10 and tiles of 30 + 3 = 33, which cover 99 units.
    const int tile = fittedWidth + (width % fittedWidth) / n;
    QList<CBannerCell> cells;
    KEdges cell = r;
    cell.right = cell.left;
    for (int k = 0; k < n; ++k) {
        cell.right += tile;
        cells.append({cell, KLogoGeom::Left});
        cell.left += tile;
    }
    return cells;
}

QList<CBannerCell> FiveCells(const KEdges &r)
{
    const int left = r.left;
    const int x = (r.right - r.left) / 5;
    // The cells step by x, but cells 0 to 3 reach h past their step, so each overlaps the next by
    // h. For example, W = 103 gives x = 20 and h = 1, and the last cell ends at L + 102.
    const int h = (r.right - r.left - 5 * x) / 2;
    QList<CBannerCell> cells;
    for (int i = 0; i < 5; ++i) {
        KEdges cell = r;
        cell.left = left + i * x;
        cell.right = i < 4 ? left + (i + 1) * x + h : left + 5 * x + 2 * h;
        const KLogoGeom::EPlacement rule = i == 0 ? KLogoGeom::Left : (i == 4 ? KLogoGeom::Right : KLogoGeom::Centre);
        cells.append({cell, rule});
    }
    return cells;
}

QList<KEdges> TextRows(int lineCount, const KEdges &r)
{
    QList<KEdges> rows;
    if (lineCount <= 0)
        return rows;
    // Integer division can leave a strip at the bottom. For example, height 100 and three lines
    // give d = 33, and the rows end at top + 99.
    const int d = r.Height() / lineCount;
    for (int i = 0; i < lineCount; ++i)
        rows.append({r.left, r.top + i * d, r.right, r.top + (i + 1) * d});
    return rows;
}

int FitFontHeight(const std::function<QSize(int height)> &measure, QSize box)
{
    constexpr int Limit = 4096;
    int height = 0;
    while (height < Limit) {
        ++height;
        const QSize size = measure(height);
        if (size.width() >= box.width() || size.height() >= box.height())
            break;
    }
    // The loop stops at the first height that reaches the box, so the height before it fits. If
    // the limit is reached without a break, the result is 4095.
    return height - 1;
}

} // namespace KBannerGeom
