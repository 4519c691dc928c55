/*
 * Returns the installed notifier, never deleted here, or a silent one while none is set.
 */
#include "common/UserNotifier.h"

namespace {
CSilentNotifier g_silent;
IUserNotifier *g_notifier = nullptr;
} // namespace

IUserNotifier &AppNotifier()
{
    return g_notifier ? *g_notifier : g_silent;
}

void SetAppNotifier(IUserNotifier *notifier)
{
    g_notifier = notifier;
}
