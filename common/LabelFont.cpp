/*
 * Keeps a label font proportional to its box: CreateForRect records the box extent and sets the
 * pixel size from extent and ratio, while Calibrate measures a chosen font and divides by that
 * recorded extent, so it needs a CreateForRect call first.
 */
#include "common/LabelFont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace {
QFont::Weight WeightOf(int weight)
{
    if (weight <= 0)
        return QFont::Normal;
    // Positive weights are clamped into 1..1000, so 1200 gives 1000.
    return static_cast<QFont::Weight>(qBound(1, weight, 1000));
}
} // namespace

CLabelFont::CLabelFont(double ratio, int weight)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12.0);
    font.setWeight(WeightOf(weight));
    CreatePointFont(font);
    SetRatio(ratio);
}

void CLabelFont::Calibrate(QPainter &painter, const QFont &description)
{
    CreatePointFont(description);
    painter.save();
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, painter.device());
    const int pixelHeight = metrics.height();
    painter.restore();
    m_ratio = m_extent == 0 ? 0.0 : double(pixelHeight) / double(m_extent);
}

void CLabelFont::CreateForRect(QPainter &painter, const QRect &box, bool vertical)
{
    m_extent = vertical ? box.height() : box.width();
    QFont font = m_font;
    const int height = static_cast<int>(m_extent * m_ratio);
    // A truncated height of 0, as for extent 40 at ratio 0.02, still gives a 1-pixel font.
    font.setPixelSize(qMax(1, height));
    NewFont(font);
}
