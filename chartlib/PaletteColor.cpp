/*
 * Stores a colour without its alpha and notes the palette entry it equals, if any. Brightness,
 * blending and scaling all read only the stored channels.
 */
#include "chartlib/PaletteColor.h"

#include "chartlib/ChartColors.h"

#include <algorithm>

CPaletteColor::CPaletteColor(const QColor &color) { SetColor(color); }

QColor CPaletteColor::PaletteEntry(int i)
{
    // Indexes outside 0 to 17 give black.
    if (i < 0 || i >= kPaletteSize)
        return Qt::black;
    if (i < 16)
        return KChartColor::IndexColor(i);
    return i == 16 ? QColor(159, 0, 255) : QColor(255, 128, 0);
}

int CPaletteColor::Brightness() const
{
    return (m_color.red() + m_color.green() + m_color.blue()) / 3;
}

QColor CPaletteColor::Blend(const QColor &other) const
{
    return QColor((m_color.red() + other.red()) / 2, (m_color.green() + other.green()) / 2,
                  (m_color.blue() + other.blue()) / 2);
}

void CPaletteColor::SetColor(const QColor &color)
{
    // Rebuilt from red, green and blue only, so alpha becomes opaque and matching against entries
    // compares channels alone.
    m_color = QColor(color.red(), color.green(), color.blue());
    for (int i = 0; i < kPaletteSize; ++i) {
        if (PaletteEntry(i) == m_color) {
            // A colour that matches no entry leaves the earlier palette colour in place.
            m_palette = m_color;
            break;
        }
    }
}

QColor CPaletteColor::Scale(double factor) const
{
    // The product is truncated and then clamped, so 200 × 1.5 = 300 becomes 255.
    auto channel = [factor](int c) { return std::clamp(static_cast<int>(c * factor), 0, 255); };
    return QColor(channel(m_color.red()), channel(m_color.green()), channel(m_color.blue()));
}
