#pragma once

// Hooks: procedures that see messages before their windows do. They form one chain per hook
// kind, newest first; a hook passes the message on with CallNextHookEx and ends the chain by
// returning without calling it.
//
// - WH_KEYBOARD: each key message (wParam: the virtual key, lParam: the key message's lParam)
//   before it is delivered; a nonzero answer throws the key away (no character follows).
// - WH_MOUSE: each mouse message (wParam: the message, lParam: a MOUSEHOOKSTRUCT) before it is
//   delivered; a nonzero answer throws it away.
// - WH_GETMESSAGE: each input message as it is taken for delivery (lParam: the MSG, which the
//   hook may change, e.g. into WM_NULL).
// - WH_CALLWNDPROC: each message about to reach the window procedure of a window that shows
//   something, sent, posted or from the window system (lParam: a CWPSTRUCT); the answer is
//   ignored. Hidden message windows do not pass this hook.
//
// All input of the program's windows, including widgets of other kinds hosted inside them, goes
// through one application event filter that feeds these chains; nothing else may install event
// filters for input.

#include "platform/win/messages.h"

#include <functional>

constexpr Integer WH_KEYBOARD = 2;
constexpr Integer WH_GETMESSAGE = 3;
constexpr Integer WH_CALLWNDPROC = 4;
constexpr Integer WH_MOUSE = 7;

constexpr Integer HC_ACTION = 0;
constexpr Integer HC_NOREMOVE = 3;

struct MOUSEHOOKSTRUCT
{
    TPoint pt;
    HWND hwnd = nullptr;
    UINT wHitTestCode = 0;
    UINT_PTR dwExtraInfo = 0;
};

struct CWPSTRUCT
{
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    UINT message = 0;
    HWND hwnd = nullptr;
};

class THookData;
using HHOOK = THookData *;
using HOOKPROC = std::function<LRESULT(Integer code, WPARAM wParam, LPARAM lParam)>;

/// Installs a hook for the calling thread (threadId 0 or the caller's id; the module is not
/// used). Null for an unknown kind or another thread.
HHOOK SetWindowsHookEx(Integer hookKind, HOOKPROC proc, void *module, DWORD threadId);
/// Removes a hook; a hook removed while its chain runs is skipped from then on.
BOOL UnhookWindowsHookEx(HHOOK hook);
/// Calls the next hook of the chain after hook; 0 when there is none.
LRESULT CallNextHookEx(HHOOK hook, Integer code, WPARAM wParam, LPARAM lParam);

/// The program's own look at each input message of its main loop after the hooks and before
/// the message is delivered (the application's key handling: shortcuts, dialog keys). Answering
/// true uses the message up. Messages queued for a local loop skip it; such a loop may ask it
/// itself (FilterInputMessage). Returns the previous filter.
using TInputMessageFilter = std::function<bool(MSG &Message)>;
TInputMessageFilter SetInputMessageFilter(TInputMessageFilter Filter);
/// Runs the installed filter; false when none is installed.
bool FilterInputMessage(MSG &Message);
