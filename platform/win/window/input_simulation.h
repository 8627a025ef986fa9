#pragma once

// Synthetic input for tests: mouse and key events made as the window system would make them
// and handed to the window's widget, so that they take the whole way of real input (the event
// filter, hooks, hit testing, capture, translation into messages). Send delivers at once; Post
// queues the event, which a running event loop (a local message loop, ProcessMessages)
// delivers later.

#include "platform/win/messages.h"

enum class TInputDelivery { Send, Post };

/// A mouse message as the window system would cause it: WM_MOUSEMOVE, WM_[LRM]BUTTONDOWN,
/// WM_[LRM]BUTTONUP or WM_[LRM]BUTTONDBLCLK at a point in the window's client coordinates, with
/// the MK_SHIFT and MK_CONTROL flags of Keys (the buttons held come from the message and the
/// earlier presses). False when the window shows nothing.
bool SimulateMouse(HWND window,
                   UINT message,
                   TPoint clientPoint,
                   WPARAM keys = 0,
                   TInputDelivery delivery = TInputDelivery::Send);
/// A wheel turn (multiples of WHEEL_DELTA, positive away from the user) over a client point.
bool SimulateMouseWheel(HWND window,
                        TPoint clientPoint,
                        Integer delta,
                        WPARAM keys = 0,
                        TInputDelivery delivery = TInputDelivery::Send);
/// The mouse leaves the program's windows.
bool SimulateMouseLeave(HWND window);

/// A key going down or up on the window's widget, with the text the layout gives it under the
/// keys held now (GetKeyState).
bool SimulateKey(HWND window,
                 Word virtualKey,
                 bool down,
                 TInputDelivery delivery = TInputDelivery::Send);
/// Down, then up.
bool SimulateKeyPress(HWND window, Word virtualKey, TInputDelivery delivery = TInputDelivery::Send);
