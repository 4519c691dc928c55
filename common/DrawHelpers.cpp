/*
 * Painting helpers: a sunken frame drawn as two nested one-pixel bevels in application palette
 * colours around a fill, and a font switch that returns the font it replaced.
 */
#include "common/DrawHelpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace KDraw {

namespace {
// Top and left edges in one colour, bottom and right in the other; one pixel wide.
void Bevel(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // QRect's bottom() and right() are top + height - 1 and left + width - 1, so every line stays
    // inside r.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}
} // namespace

void DrawFrame3d(QPainter &painter, const QRect &rect, const QColor &fill)
{
    const QPalette palette = QGuiApplication::palette();
    QRect r = rect;
    if (r.width() > 0 && r.height() > 0)
        Bevel(painter, r, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    // Each step insets one pixel per side: a 10x10 rect gets an 8x8 inner bevel and a 6x6 fill,
    // while a 3x3 rect gets a 1x1 inner bevel and no fill.
    r.adjust(1, 1, -1, -1);
    if (r.width() > 0 && r.height() > 0)
        Bevel(painter, r, palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
    r.adjust(1, 1, -1, -1);
    if (r.width() > 0 && r.height() > 0)
        painter.fillRect(r, fill);
}

QFont SelectFontVariant(QPainter &painter, int kind, bool on)
{
    const QFont previous = painter.font();
    QFont variant = previous;
    // Any other kind leaves the font as it was, though it is still set again.
    if (kind == Underline)
        variant.setUnderline(on);
    else if (kind == Bold)
        variant.setWeight(on ? QFont::Bold : QFont::Normal);
    painter.setFont(variant);
    // The caller restores the painter by passing this back to setFont.
    return previous;
}

} // namespace KDraw
