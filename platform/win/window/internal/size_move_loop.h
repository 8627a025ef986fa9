#pragma once

// Moving and sizing a window with the mouse (the default handling of a press on a caption or a
// sizing border): a local message loop holding the capture, WM_ENTERSIZEMOVE, WM_MOVING or
// WM_SIZING for each step (the handler may change the proposed rectangle), WM_EXITSIZEMOVE at
// the end. Escape puts the window back where it was. Started from the system menu (the command
// without a hit code), the window follows the mouse without a button held and the arrow keys (8
// pixels a press) until a click or Enter; sizing so takes its side from the first arrow key or
// movement.

#include "platform/win/messages.h"

namespace window_internal {

class TVisualWindow;

/// Command: SC_MOVE plus HTCAPTION, or SC_SIZE plus the side (1 left ... 8 bottom right, as the
/// hit codes from HTLEFT on); either alone from the system menu. Start is the screen point of
/// the press (the cursor's position is taken from the menu).
void RunSizeMoveLoop(TVisualWindow *window, WPARAM command, TPoint start);

} // namespace window_internal
