/*
 * Measures caption text in the wrapped widget's own font, against the width of its contents
 * rectangle.
 */
#include "selection/ui/WidgetCaptionArea.h"

#include <QFontMetrics>
#include <QWidget>

int CWidgetCaptionArea::TextWidth(const QString &text) const
{
    return m_widget->fontMetrics().horizontalAdvance(text);
}

int CWidgetCaptionArea::ClientWidth() const
{
    return m_widget->contentsRect().width();
}
