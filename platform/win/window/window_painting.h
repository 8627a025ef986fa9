#pragma once

// Painting windows. Every window paints into its own back buffer (window size, 32 bits), which
// the widget shows once per paint, so what a device context draws can be read back.
//
// A window collects an update region (client coordinates) and a dirty frame. When it is painted
// (Qt's paint of the widget, UpdateWindow, RedrawWindow with RDW_UPDATENOW) it gets WM_NCPAINT
// when the frame is dirty, WM_ERASEBKGND when the invalidation asked for erasing, and WM_PAINT
// while the update region is not empty. BeginPaint clips to the update region and validates it;
// whatever a WM_PAINT handler leaves invalid is validated after it, so a window that ignores
// WM_PAINT is not asked again and again.
//
// Window regions shape the window (drawing, hit testing and the widget's mask); layered windows
// show either a per-pixel-alpha image given by UpdateLayeredWindow or their painting at a
// constant alpha (SetLayeredWindowAttributes).

#include "platform/win/gdi/stand_ins.h"
#include "platform/win/window/window_constants.h"

#include <functional>
#include <optional>

HDC BeginPaint(HWND window, PAINTSTRUCT *paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT *paint);

/// Adds a client rectangle (null: the whole client area) to the update region.
BOOL InvalidateRect(HWND window, const TRect *rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const TRect *rect);
BOOL ValidateRgn(HWND window, HRGN region);
/// Paints a visible window now when its update region or frame needs it.
BOOL UpdateWindow(HWND window);
/// Invalidates or validates (RDW_INVALIDATE, RDW_VALIDATE, RDW_ERASE, RDW_FRAME) a rectangle or
/// region of the client area (both null: all of it), for the children too with RDW_ALLCHILDREN,
/// and paints at once with RDW_UPDATENOW or RDW_ERASENOW.
BOOL RedrawWindow(HWND window, const TRect *rect, HRGN region, UINT flags);
/// The bounding box of the update region; FALSE when it is empty.
BOOL GetUpdateRect(HWND window, TRect *rect, BOOL erase);
/// Copies the update region into region; answers the region kind.
Integer GetUpdateRgn(HWND window, HRGN region, BOOL erase);

/// A device context on the client area (GetDC), the whole window (GetWindowDC, DCX_WINDOW), or
/// with a clip region (DCX_INTERSECTRGN, DCX_EXCLUDERGN; the region in window coordinates with
/// DCX_WINDOW, else client coordinates). Release it with ReleaseDC. GetDC(null) gives a context
/// that measures text and answers device capabilities but draws nothing.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
/// Releases a context from GetDC, GetWindowDC or GetDCEx; what it drew is shown.
Integer ReleaseDC(HWND window, HDC dc);
/// The window a context of GetDC, GetWindowDC, GetDCEx or BeginPaint draws on.
HWND WindowFromDC(HDC dc);

/// Gives the window a region (window coordinates) that it then owns; null removes it.
Integer SetWindowRgn(HWND window, HRGN region, BOOL redraw);
/// Copies the window's region into region; ERROR when it has none.
Integer GetWindowRgn(HWND window, HRGN region);

/// Layered windows (WS_EX_LAYERED). The source context's 32-bit bitmap with premultiplied alpha
/// (ULW_ALPHA and AC_SRC_ALPHA) or opaque (ULW_OPAQUE) becomes the window's picture; position
/// and size change when given.
BOOL UpdateLayeredWindow(HWND window,
                         HDC screenDc,
                         const TPoint *position,
                         const TSize *size,
                         HDC sourceDc,
                         const TPoint *sourcePoint,
                         COLORREF colorKey,
                         const BLENDFUNCTION *blend,
                         DWORD flags);
/// Whether per-pixel alpha of layered windows is blended with what lies below them. An X server
/// without a compositing manager shows translucent pixels as if opaque; callers then choose an
/// opaque look. Decided once, when first asked.
bool LayeredWindowsComposed();
/// Gives LayeredWindowsComposed a fixed answer (nullopt: the window system's again), so that
/// tests on a display-less platform see the program as it runs where nothing composes windows.
void SetLayeredWindowsComposed(std::optional<bool> composed);
/// Waits (within a limit) until a shown top-level window is on the screen and answers whether it
/// is. A layered window waits once per showing before its picture is put on it; a window still
/// not on the screen when the limit came takes its later pictures without waiting.
using TExposureWait = std::function<bool(HWND window)>;
/// Replaces the window system's wait (null: the window system's again), so that tests on a
/// display-less platform see a window that the window manager leaves unmapped.
void SetExposureWait(TExposureWait wait);
/// A constant alpha (LWA_ALPHA) for a layered window's painting.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF colorKey, Byte alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND window, COLORREF *colorKey, Byte *alpha, DWORD *flags);
