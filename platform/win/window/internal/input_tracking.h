#pragma once

// How the window layer keeps the input state while it translates Qt's input events, and the
// cursor it shows. Only the window layer includes this header.

#include "platform/win/gdi/cursor_handles.h"
#include "platform/win/types.h"

#include <Qt>

class QWidget;

namespace window_internal {

/// A key went down or up: its down bit, its toggle bit on a press, and the generic Shift,
/// Ctrl and Alt keys that follow their left and right keys.
void TrackKey(Word virtualKey, bool down);
/// The modifier keys Qt reports with an event (they may change while no key event reached us).
void TrackModifiers(Qt::KeyboardModifiers modifiers);
void TrackButtons(Qt::MouseButtons buttons);
void TrackCursor(TPoint screenPoint);
/// The position and time of the input message being made.
void TrackMessage(TPoint screenPoint, DWORD time);
bool KeyDown(Word virtualKey);

/// Shows the current cursor on a widget (the one under the mouse or holding the capture).
void ApplyCursor(QWidget *widget);

} // namespace window_internal
