#pragma once

// The state of the mouse and keyboard as the program last saw it: the cursor position, the keys
// and mouse buttons held and the toggled keys. It is kept from the input events the windows
// receive, so it describes the moment of the message being handled; tests set it directly
// (SetCursorPos, SetKeyboardState).

#include "platform/win/gdi/cursor_handles.h"
#include "platform/win/types.h"

#include <cstdint>

using SHORT = std::int16_t;

/// The cursor position in screen coordinates.
BOOL GetCursorPos(TPoint *point);
/// Moves the cursor (on the display too, where the window system allows it).
BOOL SetCursorPos(Integer x, Integer y);

/// High bit: the key is down; low bit: the key is toggled (Caps Lock, Num Lock, Scroll Lock, and
/// every key flips at each press). VK_SHIFT, VK_CONTROL and VK_MENU follow their left and right
/// keys.
SHORT GetKeyState(Integer virtualKey);
/// High bit: the key is down now.
SHORT GetAsyncKeyState(Integer virtualKey);
/// 256 bytes: bit 7 down, bit 0 toggled.
BOOL GetKeyboardState(Byte *keyState);
BOOL SetKeyboardState(const Byte *keyState);

/// The time between two presses that still counts as a double click, in milliseconds.
UINT GetDoubleClickTime();
/// The screen position (x low word, y high word) and time of the last input message.
DWORD GetMessagePos();
LONG_PTR GetMessageTime();

/// The cursor shown over the program's windows; returns the previous one (null: none set).
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
/// Counts show requests: the cursor is shown while the count is not negative.
Integer ShowCursor(BOOL show);
