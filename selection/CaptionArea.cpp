/*
 * Measures caption width by a stored font's horizontal advance against a fixed client width.
 */
#include "selection/CaptionArea.h"

#include <QFontMetrics>

CFontCaptionArea::CFontCaptionArea(const QFont &font, int clientWidth)
    : m_font(font), m_clientWidth(clientWidth)
{
}

int CFontCaptionArea::TextWidth(const QString &text) const
{
    return QFontMetrics(m_font).horizontalAdvance(text);
}
