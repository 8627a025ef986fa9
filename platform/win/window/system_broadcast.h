#pragma once

// The system's announcements of a change of its colours or settings (WM_SYSCOLORCHANGE,
// WM_SETTINGCHANGE), which the window system turns into broadcasts to the program's windows.

#include "platform/win/types.h"

/// Sends the message as the system does: every top-level window of the program gets it, shown or
/// hidden, and so does every hidden message window (AllocateHWnd), which is a top-level window
/// too; child windows do not. The windows that show something come first (topmost first), then
/// the message windows (oldest first). Windows of the calling thread get it at once, other
/// threads' windows through their queues; a window destroyed meanwhile is passed over.
void BroadcastSystemChange(UINT message, WPARAM wParam, LPARAM lParam);
