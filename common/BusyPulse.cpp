#include "common/BusyPulse.h"

namespace KBusy {

namespace {
Handler &CurrentHandler()
{
    static Handler handler;
    return handler;
}
bool g_inPulse = false;
} // namespace

void Pulse()
{
    // A handler that itself computes (a repaint that pulses) must not recurse.
    if (g_inPulse || !CurrentHandler())
        return;
    g_inPulse = true;
    try {
        CurrentHandler()();
    } catch (...) {
        g_inPulse = false;
        throw;
    }
    g_inPulse = false;
}

Handler SetHandler(Handler handler)
{
    Handler old = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return old;
}

} // namespace KBusy
