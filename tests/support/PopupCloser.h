#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace KTest {

// Closes the popup menu about to open as soon as it is open, as a user pressing Escape would,
// so that a command showing a menu returns in a test.
inline void CloseMenuWhenOpen()
{
    QTimer::singleShot(0, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
}

} // namespace KTest
