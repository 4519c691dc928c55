#pragma once

#include "report/ui/LogoImage.h"

// A wide picture (a footer or banner strip) drawn aligned in a page area, or repeated
// across it.
class CBannerImage : public CLogoImage
{
public:
    static const QString Hint;

    // The default picture, its alignment (0 left, 1 centre, other right) and the tile flag.
    virtual void SetImage(const QString &path, int alignment, bool tile);
    // The area less 20 at the top and 10 at the bottom, on white: tiled or aligned.
    virtual void DrawBanner(QPainter &painter, const QRect &rect);
    // The Logo Options dialog over the banner; OK takes its picture, alignment and tiling.
    virtual bool ChooseImage(QWidget *parent = nullptr);
    virtual void DrawAligned(QPainter &painter, const QRect &rect, const QColor &background);
    virtual void DrawTiled(QPainter &painter, const QRect &rect, const QColor &background);
    virtual void DrawFive(QPainter &painter, const QRect &rect, const QColor &background);
    virtual void DrawTile(QPainter &painter, const QRect &cell, const QColor &background, KLogoGeom::EPlacement rule);

    QString GetDefaultPath() const { return m_defaultPath; }
    int GetAlignment() const { return m_alignment; }
    bool IsTiled() const { return m_tile; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    void SetTiled(bool tile) { m_tile = tile; }

private:
    QString m_defaultPath;
    int m_alignment = 1;
    bool m_tile = false;
};
