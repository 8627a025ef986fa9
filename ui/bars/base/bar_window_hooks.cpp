/*
 * Passes calls about bar managers, keys and activation on to one installed hooks object, which is
 * held by bare pointer and not freed here. Each function tests that pointer anew, so a
 * notification sent while it is null is dropped, not kept for hooks installed later.
 */
#include "ui/bars/base/bar_window_hooks.h"

#include "platform/win/window/window_management.h"

namespace {

IqxBarWindowHooks *g_hooks = nullptr;

} // namespace

void SetBarWindowHooks(IqxBarWindowHooks *AHooks)
{
    g_hooks = AHooks;
}

void RegisterBarManager(TqxBarManager *AManager)
{
    if (g_hooks != nullptr) {
        g_hooks->ManagerCreated(AManager);
    }
}

void UnregisterBarManager(TqxBarManager *AManager)
{
    if (g_hooks != nullptr) {
        g_hooks->ManagerDestroyed(AManager);
    }
}

void BarManagerListDestroyed()
{
    if (g_hooks != nullptr) {
        g_hooks->ManagerListDestroyed();
    }
}

bool IsAppInForeground()
{
    // GetActiveWindow sees only windows of the calling thread's message queue, so another thread's
    // active window gives false here.
    return g_hooks != nullptr ? g_hooks->AppInForeground() : GetActiveWindow() != nullptr;
}

void SetBarCaptionButtonTracking(bool Value)
{
    if (g_hooks != nullptr) {
        g_hooks->SetCaptionButtonTracking(Value);
    }
}

bool CallBarKeyboardHook(Word AKey, LPARAM AKeyData)
{
    return g_hooks != nullptr && g_hooks->TakeEditKey(AKey, AKeyData);
}

void SetBarHookAltPending()
{
    if (g_hooks != nullptr) {
        g_hooks->SetAltPending();
    }
}
