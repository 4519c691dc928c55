/*
 * Draws its text as a link through KWindow::PaintLinkText and sizes itself around the text.
 */
#include "report/ui/PictureStatic.h"

#include "common/ui/WindowHelpers.h"

#include <QPainter>

CPictureStatic::CPictureStatic(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QSize CPictureStatic::sizeHint() const
{
    // The text's width plus 12 pixels and one line's height plus 8 pixels.
    return QSize(fontMetrics().horizontalAdvance(text()) + 12, fontMetrics().height() + 8);
}

void CPictureStatic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    KWindow::PaintLinkText(this, painter);
}
