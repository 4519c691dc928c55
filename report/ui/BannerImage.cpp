/*
 * Draws the banner picture held by the CLogoImage base into a page area, either once at a
 * placement taken from the alignment number or repeated as cells across the area. It also lets the
 * user pick the picture through the Logo Options dialog. SetImage or ChooseImage set the path,
 * alignment and tile flag, and DrawBanner reads them. Each drawing path sets the base's placement
 * before calling its Draw.
 */
#include "report/ui/BannerImage.h"

#include "report/BannerGeometry.h"
#include "report/ui/LogoOptionsDlg.h"

#include <QPainter>

const QString CBannerImage::Hint = QStringLiteral(
    "For best results, please choose an image that is much longer than it is wide.  For instance, an 8:1 "
    "length to height ratio is a good start");

void CBannerImage::SetImage(const QString &path, int alignment, bool tile)
{
    m_defaultPath = path;
    LoadFile(path);
    m_alignment = alignment;
    m_tile = tile;
}

void CBannerImage::DrawBanner(QPainter &painter, const QRect &rect)
{
    // The drawn area is derived from the page rectangle by KBannerGeom, not used as given.
    const QRect area = KBannerGeom::BannerArea(KEdges::FromRect(rect)).ToRect();
    if (m_tile)
        DrawTiled(painter, area, Qt::white);
    else
        DrawAligned(painter, area, Qt::white);
}

void CBannerImage::DrawAligned(QPainter &painter, const QRect &rect, const QColor &background)
{
    SetPlacement(KBannerGeom::AlignmentRule(m_alignment));
    Draw(painter, rect, background);
}

void CBannerImage::DrawTiled(QPainter &painter, const QRect &rect, const QColor &background)
{
    const QSize image = GetImageSize();
    // fitted is the width FitRect gives one copy of the image inside the area.
    const int fitted = FitRect(image.width(), image.height(), rect).width();
    // Tiling needs at least three copies across. For example, an area 500 wide with copies 200
    // wide gives 500 / 200 = 2, so the five fixed cells are drawn instead. A width of zero also
    // goes this way, so the division never runs with zero.
    if (fitted <= 0 || rect.width() / fitted < 3) {
        DrawFive(painter, rect, background);
        return;
    }
    for (const KBannerGeom::CBannerCell &cell : KBannerGeom::TiledCells(fitted, KEdges::FromRect(rect)))
        DrawTile(painter, cell.cell.ToRect(), background, cell.rule);
}

void CBannerImage::DrawFive(QPainter &painter, const QRect &rect, const QColor &background)
{
    for (const KBannerGeom::CBannerCell &cell : KBannerGeom::FiveCells(KEdges::FromRect(rect)))
        DrawTile(painter, cell.cell.ToRect(), background, cell.rule);
}

void CBannerImage::DrawTile(QPainter &painter, const QRect &cell, const QColor &background,
                            KLogoGeom::EPlacement rule)
{
    SetPlacement(rule);
    Draw(painter, cell, background);
}

bool CBannerImage::ChooseImage(QWidget *parent)
{
    CLogoOptionsDlg dialog(*this, m_defaultPath, Hint, m_alignment, parent);
    // Cancel leaves the picture, alignment and tile flag as they were and returns false.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CopyFrom(dialog.Logo());
    m_alignment = dialog.GetAlignment();
    m_tile = dialog.IsTiled();
    return true;
}
