#include "platform/win/window/system_broadcast.h"

#include "platform/win/internal/window_registry.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window_core.h"

#include <vector>

void BroadcastSystemChange(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto &shown = window_internal::State().TopLevel;
    std::vector<HWND> receivers(shown.begin(), shown.end());
    const std::vector<HWND> hidden = platform_internal::MessageWindows();
    receivers.insert(receivers.end(), hidden.begin(), hidden.end());
    for (HWND window : receivers) {
        SendNotifyMessage(window, message, wParam, lParam); // passes over a window that is gone
    }
}
