#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace KTest {

// How long a test waits for something that happens at once before it gives up: not a measure
// of speed (no busy machine comes near it), only a way to end a test that hangs.
constexpr int kHangGuardMs = 120000;

// Lets the program's events run until the condition holds; false when the guard ran out first.
inline bool ProcessEventsUntil(const std::function<bool()> &done)
{
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.elapsed() > kHangGuardMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace KTest
