#pragma once

// The window registry's services inside the platform: queueing a message for a window while the
// window is known to be alive, and the hidden message windows that the system's broadcasts reach.

#include "platform/win/messages.h"

#include <vector>

namespace platform_internal {

/// Appends the message to the window's thread queue if the window is alive; false otherwise.
bool PostToWindow(HWND window, const MSG &message);

/// The live hidden message windows made by AllocateHWnd, of every thread, oldest first.
std::vector<HWND> MessageWindows();

} // namespace platform_internal
