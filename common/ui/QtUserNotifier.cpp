#include "common/ui/QtUserNotifier.h"

#include "common/ui/TitleRoom.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// A box is centred over its parent's window; a parent not on screen yet (a dialog still
// setting itself up, the main dialog before start-up ends) would put it at the corner where
// that window will appear, so the box then centres on the screen instead.
QWidget *ShownParent(QWidget *parent)
{
    return parent && parent->window()->isVisible() ? parent : nullptr;
}

// A short text ("End of Report") makes a box so narrow that a title bar with its buttons has
// no room left for the title, and shows "..." in its place: the box is kept wide enough for
// the title beside the title bar's buttons.
void KeepTitleRoom(QMessageBox &box)
{
    auto *layout = qobject_cast<QGridLayout *>(box.layout());
    if (!layout)
        return;
    const int width = KWindow::TitleRoomWidth(&box);
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), layout->rowCount(), 0,
                    1, layout->columnCount());
}
} // namespace

QString CQtUserNotifier::Caption(const QString &caption) const
{
    if (!caption.isEmpty())
        return caption;
    return m_caption.isEmpty() ? QStringLiteral("Kelvo") : m_caption;
}

namespace {
void ShowBox(QMessageBox::Icon icon, const QString &caption, const QString &text, QWidget *parent)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, ShownParent(parent));
    box.setTextFormat(Qt::PlainText);
    KeepTitleRoom(box);
    box.exec();
}
}

void CQtUserNotifier::ShowMessage(const QString &text, const QString &caption)
{
    ShowBox(m_warningIcons ? QMessageBox::Warning : QMessageBox::NoIcon, Caption(caption), text,
            m_parent);
}

void CQtUserNotifier::ShowMessageOfKind(KMessageKind kind, const QString &text)
{
    const QMessageBox::Icon icon = kind == KMessageKind::Information ? QMessageBox::Information
                                 : kind == KMessageKind::Warning     ? QMessageBox::Warning
                                                                     : QMessageBox::Critical;
    ShowBox(icon, Caption(QString()), text, m_parent);
}

bool CQtUserNotifier::AskYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(m_warningIcons ? QMessageBox::Warning : QMessageBox::Question,
                    Caption(caption), text, QMessageBox::Yes | QMessageBox::No,
                    ShownParent(m_parent));
    box.setTextFormat(Qt::PlainText);
    KeepTitleRoom(box);
    if (m_questionsDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
