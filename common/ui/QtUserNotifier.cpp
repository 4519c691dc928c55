#include "common/ui/QtUserNotifier.h"

#include <QMessageBox>

namespace {

// A box is centred over its parent's window; a parent not on screen yet (a dialog still
// setting itself up, the main dialog before start-up ends) would put it at the corner where
// that window will appear, so the box then centres on the screen instead.
QWidget *ShownParent(QWidget *parent)
{
    return parent && parent->window()->isVisible() ? parent : nullptr;
}
}

QString CQtUserNotifier::Caption(const QString &caption) const
{
    if (!caption.isEmpty())
        return caption;
    return m_caption.isEmpty() ? QStringLiteral("Kelvo") : m_caption;
}

void CQtUserNotifier::ShowMessage(const QString &text, const QString &caption)
{
    QMessageBox box(m_warningIcons ? QMessageBox::Warning : QMessageBox::NoIcon, Caption(caption),
                    text, QMessageBox::Ok, ShownParent(m_parent));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool CQtUserNotifier::AskYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(m_warningIcons ? QMessageBox::Warning : QMessageBox::Question,
                    Caption(caption), text, QMessageBox::Yes | QMessageBox::No,
                    ShownParent(m_parent));
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}
