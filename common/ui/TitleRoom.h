#pragma once

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

// A window narrower than its title shows "..." in the title bar in place of part of it. Kept
// in this header alone so that the installer's windows use it without the report program's
// helpers.
namespace KWindow {

// The width at which a window's title bar shows the whole title beside its icon and buttons.
inline int TitleRoomWidth(const QWidget *window)
{
    constexpr int kTitleBarButtons = 160;
    return window->fontMetrics().horizontalAdvance(window->windowTitle()) + kTitleBarButtons;
}

// Keeps the window at least that wide.
inline void KeepTitleRoom(QWidget *window)
{
    window->setMinimumWidth(std::max(window->minimumWidth(), TitleRoomWidth(window)));
}

} // namespace KWindow
