/*
 * Makes a line edit ignore the left mouse button: presses, double clicks and moves with that
 * button held are accepted without reaching QLineEdit. Other buttons go to the base handlers.
 */
#include "report/ui/NoClickEdit.h"

#include <QMouseEvent>

void CNoClickEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CNoClickEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void CNoClickEdit::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no button of its own, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}
