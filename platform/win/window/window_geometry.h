#pragma once

// Where windows are and whether they show: positions and sizes, the z-order, showing and
// hiding, the window and client rectangles and the mapping of points between windows and the
// screen.
//
// A child window's rectangle is in its parent's client coordinates, a top-level window's in
// screen coordinates. The client area lies inside the window rectangle by the insets the window
// answers to WM_NCCALCSIZE; top-level windows with a caption take the window manager's frame, so
// their window rectangle is the area inside that frame.

#include "platform/win/window/window_constants.h"

/// Moves, sizes, re-orders, shows or hides a window: WM_WINDOWPOSCHANGING (the handler may
/// change the WINDOWPOS), WM_NCCALCSIZE when the size or frame changes, then
/// WM_WINDOWPOSCHANGED, whose default handling sends WM_MOVE and WM_SIZE.
BOOL SetWindowPos(
    HWND window, HWND insertAfter, Integer x, Integer y, Integer width, Integer height, UINT flags);
BOOL MoveWindow(HWND window, Integer x, Integer y, Integer width, Integer height, BOOL repaint);
/// Shows, hides, minimizes, maximizes or restores a window (WM_SHOWWINDOW first when the
/// visibility changes). Returns whether it was visible before.
BOOL ShowWindow(HWND window, Integer command);
BOOL BringWindowToTop(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);

/// Shows or hides a window; the animation itself is not played (the window takes its final
/// state at once), so callers see the same messages as after the animation.
BOOL AnimateWindow(HWND window, DWORD time, DWORD flags);

/// The window rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, TRect *rect);
/// The client rectangle: (0, 0, client width, client height).
BOOL GetClientRect(HWND window, TRect *rect);
BOOL ClientToScreen(HWND window, TPoint *point);
BOOL ScreenToClient(HWND window, TPoint *point);
/// Maps points from one window's client coordinates to another's (null: the screen). Returns
/// the horizontal offset in the low word and the vertical one in the high word.
Integer MapWindowPoints(HWND from, HWND to, TPoint *points, UINT count);
/// The window rectangle a client rectangle needs with the given styles (emulated frames only).
BOOL AdjustWindowRectEx(TRect *rect, DWORD style, BOOL menu, DWORD exStyle);
/// The least window width whose title bar shows text whole (0 without WS_CAPTION). A top-level
/// window's title bar is the window manager's: it writes the title in the desktop's title font,
/// centred on the window, between the icon on one side and the caption buttons on the other, and
/// may show the minimize and maximize buttons whatever the window asks; so the room of all
/// three buttons is kept on both sides of the title.
Integer CaptionBarWidthFor(const QString &text, DWORD style);
