#pragma once

// The state the popup windows and their closing hooks share: the popups shown, innermost last,
// the hooks that watch them, and the window a control shows in.

#include "platform/fw/controls/win_control.h"
#include "platform/win/window/window_hooks.h"
#include "ui/common/popups/custom_popup_window.h"

#include <algorithm>
#include <vector>

namespace popup_container {

struct TContainerUnit
{
    std::vector<TqcCustomPopupWindow *> Shown;
    Integer ActivationCounter = 0;
    bool Transition = false;
    HHOOK CallWndProcHook = nullptr;
    HHOOK GetMessageHook = nullptr;
    HHOOK MouseHook = nullptr;
};

inline TContainerUnit &Unit()
{
    static TContainerUnit unit;
    return unit;
}

inline bool IsShownPopup(TqcCustomPopupWindow *APopup)
{
    const auto &shown = Unit().Shown;
    return std::find(shown.begin(), shown.end(), APopup) != shown.end();
}

/// The window a control shows in: its own, or its parent's for a control without one.
inline HWND ControlWindow(TControl *AControl)
{
    if (auto *windowed = dynamic_cast<TWinControl *>(AControl)) {
        return windowed->WindowHandle();
    }
    return AControl != nullptr && AControl->Parent() != nullptr ? AControl->Parent()->WindowHandle()
                                                                : nullptr;
}

} // namespace popup_container
