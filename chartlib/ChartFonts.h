#pragma once

#include <QFont>
#include <QString>

class CChartModel;

// Chart fonts and text measurement. A font size is in chart units: 100 is the reference
// height, the same on every machine, so a chart lays out identically everywhere.
namespace KChartFont {

// The height, in logical font units, of the system font the sizes are relative to.
constexpr double kSystemFontHeight = 16.0;
// Pixel size (chart units) of a font of size 100.
constexpr double kReferencePixels = 13.0;

// Chart size of a logical font height: |height| / system font height * 100 + 1, truncated.
// A negative height (a character height rather than a cell height) gives the same size.
int PointsToChartSize(int height);

// The font a chart draws with: the face is mapped onto the bundled DejaVu families (serif,
// monospaced or sans), the size is clamped to 1..2000, style bits 1 italic, 2 bold,
// 4 underline.
QFont Make(const QString &face, int size, int style);

// The width of a text in that font, in chart units; the drawing lays text out with it.
double Width(const QFont &font, const QString &text);
double LineHeight(const QFont &font);

// Measurement entry points, used in this order: choose the face and the size of the
// measuring font, select the chart whose layout the extents belong to (by the value of
// its property 75), then measure texts.
void SelectMeasureFace(int kind, const QString &face);
void SelectMeasureSize(int kind, int reserved, int size, int charSet);
void PrepareMeasure(int measureContext, int reserved);
double MeasureText(int kind, int reserved, const QString &text);

} // namespace KChartFont
