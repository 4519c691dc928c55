#pragma once

#include "common/BusyPulse.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>

// While a long computation runs on the user-interface thread: a wait cursor, and on every
// KBusy::Pulse (at most every Interval milliseconds) the tick callback (an animation step)
// followed by one pass of the event loop, so that the busy window and the other windows are
// painted. User input that arrives meanwhile (mouse, keys, wheel, touch) is swallowed, so it
// reaches no window, neither during the work nor after it. The title bars' close buttons of the
// other windows are held back by the busy window being application-modal; close events are
// never swallowed here, because a window closing itself (QDialog::done) goes through one too.
class CBusyGuard : public QObject
{
    Q_OBJECT
public:
    static constexpr int Interval = 50;

    explicit CBusyGuard(std::function<void()> tick = {});
    ~CBusyGuard() override;

    // Paints now (and discards input that arrived), whatever the time since the last pass.
    void Flush();

    // Whether an event is user input that a busy program must not act on.
    static bool IsUserInput(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnPulse();
    bool IsForNewerModal(QObject *watched) const;

    std::function<void()> m_tick;
    KBusy::Handler m_previous;
    QElapsedTimer m_sinceLast;
    bool m_flushing = false;
    QObject *m_modalAtFlush = nullptr;
};
