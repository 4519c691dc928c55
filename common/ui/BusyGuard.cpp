/*
 * Keeps the program painted and deaf to input during long work on the user-interface thread. The
 * constructor installs an application-wide event filter and takes over the KBusy pulse handler.
 * Each pulse, at most every 50 ms, runs Flush, which ticks the animation and pumps the event loop
 * while the filter drops user input. The destructor flushes once more, then undoes each step in
 * reverse order.
 */
#include "common/ui/BusyGuard.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <QWindow>

CBusyGuard::CBusyGuard(std::function<void()> tick) : m_tick(std::move(tick))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    m_previous = KBusy::SetHandler([this] { OnPulse(); });
    m_sinceLast.start();
}

CBusyGuard::~CBusyGuard()
{
    // Input that came in since the last pass is dropped here too, so that nothing the user did
    // while the program was busy is acted on once it is done.
    Flush();
    KBusy::SetHandler(std::move(m_previous));
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void CBusyGuard::OnPulse()
{
    if (m_sinceLast.elapsed() < Interval)
        return;
    Flush();
}

bool CBusyGuard::IsForNewerModal(QObject *watched) const
{
    // A window opened modally while the work runs (a message it shows) must stay usable.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == m_modalAtFlush)
        return false;
    if (auto *widget = qobject_cast<QWidget *>(watched))
        return widget->window() == modal;
    if (auto *window = qobject_cast<QWindow *>(watched))
        return window == modal->windowHandle();
    return false;
}

void CBusyGuard::Flush()
{
    // Code that runs inside processEvents may raise a pulse; without this check that pulse would
    // start a nested flush.
    if (m_flushing)
        return;
    m_flushing = true;
    // A modal window opened after this point, such as a message box, still gets its input through
    // IsForNewerModal.
    m_modalAtFlush = QApplication::activeModalWidget();
    if (m_tick)
        m_tick();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_flushing = false;
    m_sinceLast.restart();
}

bool CBusyGuard::IsUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool CBusyGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Only input seen during a flush is dropped. A loop the work starts itself, such as a message
    // box's exec, gets its input normally.
    if (m_flushing && IsUserInput(event) && !IsForNewerModal(watched)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
