#include "platform/win/window/window_hooks.h"

#include "platform/win/errors.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/internal/visual_window.h"

#include <map>

namespace {

struct THook
{
    Integer Kind = 0;
    DWORD Thread = 0;
    HOOKPROC Proc;
};

// Hooks by installation number; a chain runs from the highest number down.
std::map<UINT_PTR, THook> &Hooks()
{
    static std::map<UINT_PTR, THook> hooks;
    return hooks;
}

// The kinds of removed hooks, so that a hook that removed itself can still pass a message on.
std::map<UINT_PTR, Integer> &RemovedKinds()
{
    static std::map<UINT_PTR, Integer> kinds;
    return kinds;
}

UINT_PTR g_nextHook = 0;

HHOOK HandleOf(UINT_PTR number)
{
    return reinterpret_cast<HHOOK>(number);
}

UINT_PTR NumberOf(HHOOK hook)
{
    return reinterpret_cast<UINT_PTR>(hook);
}

bool KnownKind(Integer kind)
{
    return kind == WH_KEYBOARD || kind == WH_GETMESSAGE || kind == WH_CALLWNDPROC
           || kind == WH_MOUSE;
}

/// Calls the first hook of a kind installed before the given number (exclusive).
LRESULT CallBelow(Integer kind, UINT_PTR below, Integer code, WPARAM wParam, LPARAM lParam)
{
    const DWORD thread = GetCurrentThreadId();
    auto &hooks = Hooks();
    auto it = hooks.lower_bound(below);
    while (it != hooks.begin()) {
        --it;
        if (it->second.Kind == kind && it->second.Thread == thread) {
            // A copy: the hook may remove itself or others.
            const HOOKPROC proc = it->second.Proc;
            return proc ? proc(code, wParam, lParam) : 0;
        }
    }
    return 0;
}

TInputMessageFilter &Filter()
{
    static TInputMessageFilter filter;
    return filter;
}

} // namespace

HHOOK SetWindowsHookEx(Integer hookKind, HOOKPROC proc, void *, DWORD threadId)
{
    const DWORD thread = GetCurrentThreadId();
    if (!KnownKind(hookKind) || !proc || (threadId != 0 && threadId != thread)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const UINT_PTR number = ++g_nextHook;
    Hooks().emplace(number, THook{hookKind, thread, std::move(proc)});
    return HandleOf(number);
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto &hooks = Hooks();
    auto it = hooks.find(NumberOf(hook));
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    RemovedKinds()[it->first] = it->second.Kind;
    hooks.erase(it);
    return true;
}

LRESULT CallNextHookEx(HHOOK hook, Integer code, WPARAM wParam, LPARAM lParam)
{
    const UINT_PTR number = NumberOf(hook);
    Integer kind = 0;
    if (auto it = Hooks().find(number); it != Hooks().end()) {
        kind = it->second.Kind;
    } else if (auto removed = RemovedKinds().find(number); removed != RemovedKinds().end()) {
        kind = removed->second;
    } else {
        return 0;
    }
    return CallBelow(kind, number, code, wParam, lParam);
}

TInputMessageFilter SetInputMessageFilter(TInputMessageFilter filter)
{
    TInputMessageFilter previous = std::move(Filter());
    Filter() = std::move(filter);
    return previous;
}

bool FilterInputMessage(MSG &message)
{
    const TInputMessageFilter filter = Filter();
    return filter && filter(message);
}

namespace window_internal {

LRESULT CallHookChain(Integer hookKind, Integer code, WPARAM wParam, LPARAM lParam)
{
    if (!HasHooks(hookKind)) {
        return 0;
    }
    return CallBelow(hookKind, ~UINT_PTR(0), code, wParam, lParam);
}

bool HasHooks(Integer hookKind)
{
    const DWORD thread = GetCurrentThreadId();
    for (const auto &[number, hook] : Hooks()) {
        if (hook.Kind == hookKind && hook.Thread == thread) {
            return true;
        }
    }
    return false;
}

} // namespace window_internal
