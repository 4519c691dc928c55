#include "common/ui/QtUserNotifier.h"

#include "common/ui/TitleRoom.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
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

void CQtUserNotifier::ShowNotice(const QString &text)
{
    auto *box = new QMessageBox(m_warningIcons ? QMessageBox::Warning : QMessageBox::NoIcon,
                                Caption(QString()), text, QMessageBox::Ok, ShownParent(m_parent));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    KeepTitleRoom(*box);
    const bool modal = QApplication::activeModalWidget() != nullptr;
    box->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    box->show();
    // A box that leaves the windows usable stands below its parent's window, which stays in
    // sight (its progress moving on), where the screen has room for it there.
    if (!modal && box->parentWidget()) {
        const QWidget *above = box->parentWidget()->window();
        QRect place = box->frameGeometry();
        place.moveTop(above->frameGeometry().bottom() + 1);
        // Until the window manager has framed the box, a move places its inside: its title bar,
        // as high as the parent's, comes above that.
        if (place.size() == box->size())
            place.translate(0, above->geometry().top() - above->frameGeometry().top());
        if (const QScreen *screen = box->screen(); screen && screen->availableGeometry().contains(place))
            box->move(place.topLeft());
    }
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
