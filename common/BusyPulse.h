#pragma once

#include <functional>

// Long computations run on the user-interface thread. They call KBusy::Pulse() now and then
// (once per row, page or respondent block); while a busy or progress window is up, the pulse
// lets that window advance its animation and repaint the program's windows. With nothing
// busy a pulse does nothing, so core code can call it freely and tests need no window.
namespace KBusy {

using Handler = std::function<void()>;

void Pulse();

// Installs the handler that Pulse() calls and returns the one it replaces, so that nested
// busy windows can put the previous handler back when they close.
Handler SetHandler(Handler handler);

} // namespace KBusy
