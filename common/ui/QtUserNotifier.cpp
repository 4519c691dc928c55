#include "common/ui/QtUserNotifier.h"

#include <QMessageBox>

namespace {
QString CaptionOrProgram(const QString &caption)
{
    return caption.isEmpty() ? QStringLiteral("Kelvo") : caption;
}

// A box is centred over its parent's window; a parent not on screen yet (a dialog still
// setting itself up, the main dialog before start-up ends) would put it at the corner where
// that window will appear, so the box then centres on the screen instead.
QWidget *ShownParent(QWidget *parent)
{
    return parent && parent->window()->isVisible() ? parent : nullptr;
}
}

void CQtUserNotifier::ShowMessage(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, CaptionOrProgram(caption), text, QMessageBox::Ok, ShownParent(m_parent));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool CQtUserNotifier::AskYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, CaptionOrProgram(caption), text,
                    QMessageBox::Yes | QMessageBox::No, ShownParent(m_parent));
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}
