/*
 * Builds the fonts the chart library uses and measures text with them. A chart size is in
 * hundredths of kReferencePixels. Make maps a face name onto one of three DejaVu families and
 * turns the size and style bits into a QFont. The measuring calls share file-level state: the
 * face, the size and the context must be selected before MeasureText, which reads whatever was
 * selected last.
 */
#include "chartlib/ChartFonts.h"

#include "chartlib/ChartModel.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace KChartFont {

// A negative height counts like a positive one. The + 1 and the truncation give 101 for a height
// equal to kSystemFontHeight.
int PointsToChartSize(int height)
{
    const double h = std::fabs(static_cast<double>(height));
    return static_cast<int>(h / kSystemFontHeight * 100.0 + 1.0);
}

QFont Make(const QString &face, int size, int style)
{
    // The match ignores case, and the monospace test comes first. "Sans Serif" goes to DejaVu
    // Sans, and an unknown face also falls back to DejaVu Sans.
    const QString lower = face.toLower();
    QString family = QStringLiteral("DejaVu Sans");
    if (lower.contains(QLatin1String("courier")) || lower.contains(QLatin1String("mono")) ||
        lower.contains(QLatin1String("console")))
        family = QStringLiteral("DejaVu Sans Mono");
    else if (lower.contains(QLatin1String("times")) || lower.contains(QLatin1String("roman")) ||
             (lower.contains(QLatin1String("serif")) && !lower.contains(QLatin1String("sans"))) ||
             lower.contains(QLatin1String("georgia")))
        family = QStringLiteral("DejaVu Serif");
    QFont font(family);
    // The size is clamped to 1 to 2000 and the pixel size is kept at least 1, so a size of 0 still
    // gives a usable font. For example, size 100 gives kReferencePixels rounded.
    const int clamped = std::clamp(size, 1, 2000);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(clamped * kReferencePixels / 100.0))));
    // Style bit 1 sets italic, bit 2 bold and bit 4 underline.
    font.setItalic(style & 1);
    font.setBold(style & 2);
    font.setUnderline(style & 4);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double Width(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double LineHeight(const QFont &font) { return QFontMetricsF(font).height(); }

namespace {
// This state is one shared set for all contexts, not one per context. Each Select or Prepare call
// overwrites it, and the int arguments those calls ignore have no effect.
QString g_face = QStringLiteral("DejaVu Sans");
int g_size = 100;
int g_context = 0;
} // namespace

void SelectMeasureFace(int, const QString &face) { g_face = face; }
void SelectMeasureSize(int, int, int size, int) { g_size = size; }
void PrepareMeasure(int measureContext, int) { g_context = measureContext; }

double MeasureText(int, int, const QString &text)
{
    // The style is not part of the measuring font's choice; take it from the chart's own
    // font of that face and size, so that bold labels measure as they are drawn.
    int style = 0;
    if (const CChartModel *chart = KChartLib::FindByMeasureContext(g_context)) {
        // Only the chart's first five font slots are searched, and the first one matching both
        // face and size gives the style. With no chart or no match the text is measured plain.
        for (int i = 0; i < 5; ++i) {
            if (chart->Text(KChartProp::FontFace, i) == g_face && chart->Int(KChartProp::FontSize, i) == g_size) {
                style = chart->Int(KChartProp::FontStyle, i);
                break;
            }
        }
    }
    return Width(Make(g_face, g_size, style), text);
}

} // namespace KChartFont
