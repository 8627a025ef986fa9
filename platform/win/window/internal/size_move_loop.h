#pragma once

// Moving and sizing a window with the mouse (the default handling of a press on a caption or a
// sizing border): a local message loop holding the capture, WM_ENTERSIZEMOVE, WM_MOVING or
// WM_SIZING for each step (the handler may change the proposed rectangle), WM_EXITSIZEMOVE at
// the end. Escape puts the window back where it was.

#include "platform/win/messages.h"

namespace window_internal {

class TVisualWindow;

/// Command: SC_MOVE, or SC_SIZE plus the side (1 left ... 8 bottom right, as the hit codes from
/// HTLEFT on). Start is the screen point of the press.
void RunSizeMoveLoop(TVisualWindow *window, WPARAM command, TPoint start);

} // namespace window_internal
