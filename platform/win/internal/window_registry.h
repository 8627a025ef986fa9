#pragma once

// The window registry's one service for the message queue: queueing a message for a window
// while the window is known to be alive.

#include "platform/win/messages.h"

namespace platform_internal {

/// Appends the message to the window's thread queue if the window is alive; false otherwise.
bool PostToWindow(HWND window, const MSG &message);

} // namespace platform_internal
