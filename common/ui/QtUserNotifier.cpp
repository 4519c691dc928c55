#include "common/ui/QtUserNotifier.h"

#include <QMessageBox>

namespace {
QString CaptionOrProgram(const QString &caption)
{
    return caption.isEmpty() ? QStringLiteral("Kelvo") : caption;
}
}

void CQtUserNotifier::ShowMessage(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, CaptionOrProgram(caption), text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool CQtUserNotifier::AskYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, CaptionOrProgram(caption), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}
