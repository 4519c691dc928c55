#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

// Small drawing helpers shared by the windows, the printed pages and the charts.
namespace KDraw {

// A sunken two-step bevel (button shadow over highlight, then dark shadow over light) around
// the rectangle, and the inside filled with the colour.
void DrawFrame3d(QPainter &painter, const QRect &rect, const QColor &fill);

// The kinds of SelectFontVariant: underline on or off, or bold on or off.
enum FontVariant { Underline = 0, Bold = 1 };

// Sets the painter's font to a copy of its current font with underline (kind 0) or bold
// weight (kind 1) switched on or off, and returns the font it had, for the caller to put back.
QFont SelectFontVariant(QPainter &painter, int kind, bool on);

} // namespace KDraw
