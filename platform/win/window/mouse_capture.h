#pragma once

// Mouse capture and mouse tracking.
//
// The window that holds the capture receives every mouse message of the thread, in its client
// coordinates and without hit testing, wherever the mouse is. Taking the capture from another
// window tells that window with WM_CAPTURECHANGED (lParam: the new holder, or null when the
// capture is released). When the program loses the mouse against its will (the window system
// ends the grab, the application is deactivated, the holder is disabled), the holder gets
// WM_CANCELMODE, whose default handling releases the capture. A local message loop that waits
// for messages wakes up when the capture changes.

#include "platform/win/window/window_constants.h"

/// Gives the capture to a window of the calling thread; returns the previous holder.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
/// The holder, or null.
HWND GetCapture();

/// Sends WM_CANCELMODE to the capture holder, if any (the window system took the mouse away).
void CancelMouseCapture();

/// Asks for WM_MOUSELEAVE (posted) once the mouse leaves the window's client area (TME_LEAVE),
/// or cancels that request (TME_CANCEL). The request ends with the message.
BOOL TrackMouseEvent(TRACKMOUSEEVENT *track);
