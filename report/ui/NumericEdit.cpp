/*
 * Edits one grid value in place and ends the edit once. Enter, Escape or the loss of focus lead to
 * Finish, which reads the value and emits EditEnded. Shortcut overrides keep Enter, Escape, Delete
 * and Control chords inside the editor.
 */
#include "report/ui/NumericEdit.h"

#include "common/Numbers.h"

#include <QKeyEvent>

CNumericEdit::CNumericEdit(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("gridValueEdit"));
}

void CNumericEdit::ReadValue()
{
    // After Escape the starting value is restored and the text is not read.
    if (m_escapePressed) {
        RestoreValue();
        return;
    }
    const QString t = text().trimmed();
    // An empty or blank text gives -1; "12.5" gives 12.5.
    m_value = t.isEmpty() ? -1.0 : KNum::Atof(t);
}

void CNumericEdit::Finish()
{
    // Enter ends the edit and the loss of focus that follows calls Finish again; this guard keeps
    // EditEnded to one emission.
    if (m_finished)
        return;
    m_finished = true;
    ReadValue();
    emit EditEnded();
}

bool CNumericEdit::event(QEvent *e)
{
    // Enter, Escape, Delete and Control chords belong to the editor, not to the shortcuts
    // or default buttons of the window around it.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape
            || key->key() == Qt::Key_Delete || (key->modifiers() & Qt::ControlModifier)) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CNumericEdit::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_enterPressed = true;
        e->accept();
        Finish();
        return;
    case Qt::Key_Escape:
        m_escapePressed = true;
        e->accept();
        Finish();
        return;
    default:
        break;
    }
    const QString t = e->text();
    // Only printable characters without Control are filtered, so Backspace, the arrows and Control
    // chords still reach the base editor.
    if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
        const QChar c = t.at(0);
        if (!(c.isDigit() || c == QLatin1Char('.'))) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void CNumericEdit::focusOutEvent(QFocusEvent *e)
{
    // The base handler runs first, then the edit ends.
    QLineEdit::focusOutEvent(e);
    Finish();
}
