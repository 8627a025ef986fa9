#pragma once

// Windows that show something: creation, classes, styles and window longs, the window
// procedure, text, the window tree, enabling, focus and activation, and finding the window at
// a point.
//
// A window made by CreateWindowEx is a TWindow that owns a widget; the widget's input, focus,
// size and paint events arrive at the window as messages with their original numbers (see
// PLATFORM.md). Child windows (WS_CHILD) live inside their parent's client area; other windows
// are top-level, and their parent argument names their owner, which they stay above.
//
// The message order of creation is WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
// then, for a window made with WS_VISIBLE, what ShowWindow sends. DestroyWindow hides the
// window, destroys the windows it owns, sends WM_DESTROY, destroys its children (each gets
// WM_DESTROY and WM_NCDESTROY) and ends with WM_NCDESTROY.

#include "platform/win/window/window_constants.h"
#include "platform/win/window_core.h"

#include <QString>

#include <functional>

/// Registers a window class: its class style, cursor and background brush (not owned). A class
/// of the same name is replaced. FALSE for an empty name.
BOOL RegisterClass(const WNDCLASS &windowClass);
/// Fills in a registered class (or a predefined one: "STATIC", "BUTTON", "EDIT", "#32770").
BOOL GetClassInfo(const QString &className, WNDCLASS *windowClass);
BOOL UnregisterClass(const QString &className);
/// The class name a window was created with.
QString GetClassName(HWND window);

/// Creates a window of a class on the calling thread; the window procedure is the default one
/// (DefWindowProc) until it is replaced. Null when WM_NCCREATE answers 0 or WM_CREATE -1 (the
/// window is then destroyed), or when the parent of a child window is not a window.
HWND CreateWindowEx(DWORD exStyle,
                    const QString &className,
                    const QString &windowName,
                    DWORD style,
                    Integer x,
                    Integer y,
                    Integer width,
                    Integer height,
                    HWND parent,
                    void *menu,
                    void *instance,
                    void *param);

/// The same with the window procedure given at once, so that it receives every message from
/// WM_NCCREATE on; Attached is told the handle before the first message (it may be empty).
HWND CreateWindowWithProc(const CREATESTRUCT &params,
                          TWndMethod proc,
                          const std::function<void(HWND)> &attached);

/// The window procedure of a window (empty for the default one).
TWndMethod GetWindowProc(HWND window);
/// Replaces the window procedure and returns the previous one, which the new procedure calls
/// for what it does not handle itself (the subclass chain).
TWndMethod SetWindowProc(HWND window, TWndMethod proc);
/// Runs a window procedure saved earlier (the default procedure when it is empty).
LRESULT
CallWindowProc(const TWndMethod &proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Styles (GWL_STYLE, GWL_EXSTYLE), the id (GWL_ID), the user data (GWLP_USERDATA) and the
/// owner of a top-level window (GWLP_HWNDPARENT); 0 for an invalid window or index.
LONG_PTR GetWindowLongPtr(HWND window, Integer index);
/// Sets one of those and returns the previous value. A style change sends WM_STYLECHANGING and
/// WM_STYLECHANGED and updates how the window is shown (frame, topmost, tool window); visibility
/// and the enabled state keep following ShowWindow and EnableWindow.
LONG_PTR SetWindowLongPtr(HWND window, Integer index, LONG_PTR value);
inline LONG_PTR GetWindowLong(HWND window, Integer index)
{
    return GetWindowLongPtr(window, index);
}
inline LONG_PTR SetWindowLong(HWND window, Integer index, LONG_PTR value)
{
    return SetWindowLongPtr(window, index, value);
}
/// The class style (GCL_STYLE), cursor (GCLP_HCURSOR) or background brush (GCLP_HBRBACKGROUND)
/// of a window's class; setting changes that window's copy only.
LONG_PTR GetClassLongPtr(HWND window, Integer index);
LONG_PTR SetClassLongPtr(HWND window, Integer index, LONG_PTR value);

/// Window text through WM_SETTEXT and WM_GETTEXT (lParam: a QString pointer; WM_GETTEXT's wParam
/// is the room including the terminator, and it answers the length copied).
BOOL SetWindowText(HWND window, const QString &text);
QString GetWindowText(HWND window);
Integer GetWindowTextLength(HWND window);

/// The parent of a child window, the owner of a top-level one; null otherwise.
HWND GetParent(HWND window);
/// Moves a window under another parent (null: top-level). Returns the previous parent.
HWND SetParent(HWND window, HWND newParent);
/// The window in a relation to another; GW_ENABLEDPOPUP is the topmost visible, enabled window
/// that the window owns, directly or through others (which takes the activation that a click on
/// the disabled owner would give it).
HWND GetWindow(HWND window, UINT relation);
HWND GetAncestor(HWND window, UINT relation);
/// The topmost child of a window, or with null the topmost top-level window of the program.
HWND GetTopWindow(HWND window);
/// Whether window is a child or deeper descendant of parent (through WS_CHILD links).
BOOL IsChild(HWND parent, HWND window);
/// The children of a window, topmost first, each followed by its own descendants.
void EnumChildWindows(HWND parent, const std::function<bool(HWND)> &callback);
/// The top-level windows of the program, topmost first.
void EnumWindows(const std::function<bool(HWND)> &callback);

/// Enables or disables a window (WM_ENABLE; a window being disabled first gets WM_CANCELMODE and
/// loses the focus and the capture it holds). Returns whether it was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
/// Marks a top-level window as the modal one of its owner's window tree (the caller disables
/// the other windows, which then take no input, not even in their widgets of other kinds) or
/// ends that. A window made modal while a topmost window of the program shows stacks with the
/// topmost windows until it ends being modal.
void SetWindowModal(HWND window, bool modal);
/// WS_VISIBLE on the window and every parent.
BOOL IsWindowVisible(HWND window);

/// Gives the keyboard focus to a window of the calling thread (WM_KILLFOCUS to the old one,
/// WM_SETFOCUS to the new one) and activates its top-level window. Returns the previous focus
/// window; null (nothing changes) for a disabled or invalid window. A null window removes the
/// focus.
HWND SetFocus(HWND window);
HWND GetFocus();
/// Activates a top-level window: WM_NCACTIVATE and WM_ACTIVATE to the one losing and the one
/// gaining activation. Returns the previously active window.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();

/// The deepest visible, enabled window under a screen point; a window that answers
/// WM_NCHITTEST with HTTRANSPARENT is looked through. Null when none of ours is there.
HWND WindowFromPoint(TPoint point);
/// The child of parent under a point in parent's client coordinates (parent itself when no
/// child is there, null when the point lies outside parent), filtered by CWP_* flags.
HWND ChildWindowFromPointEx(HWND parent, TPoint point, UINT flags);
inline HWND ChildWindowFromPoint(HWND parent, TPoint point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}
