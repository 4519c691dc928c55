#pragma once

#include <QColor>

// A colour with simple blending, and the palette entry it matches: the sixteen standard
// colours followed by violet and orange. The palette colour stays black until a colour
// that equals one of the entries is set.
class CPaletteColor
{
public:
    explicit CPaletteColor(const QColor &color = Qt::black);
    virtual ~CPaletteColor() = default;

    // (red + green + blue) / 3, integer division.
    virtual int Brightness() const;
    // Every channel (own + other) / 2, truncated.
    virtual QColor Blend(const QColor &other) const;
    virtual QColor GetPaletteColor() const { return m_palette; }
    virtual QColor Darken() const { return Scale(0.5); }
    virtual QColor Lighten() const { return Scale(1.5); }
    virtual void SetColor(const QColor &color);
    // Every channel times the factor, at most 255, truncated; the stored colour stays.
    virtual QColor Scale(double factor) const;

    QColor GetColor() const { return m_color; }

    static constexpr int kPaletteSize = 18;
    static QColor PaletteEntry(int i);

private:
    QColor m_palette = Qt::black;
    QColor m_color;
};
