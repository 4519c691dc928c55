#include "common/ui/ReadOnlyEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

CReadOnlyEdit::CReadOnlyEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setUndoRedoEnabled(false);
}

void CReadOnlyEdit::keyPressEvent(QKeyEvent *event)
{
    // Typed characters are dropped; keys that only move the view (arrows, page keys) still
    // scroll a long description.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CReadOnlyEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void CReadOnlyEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}
