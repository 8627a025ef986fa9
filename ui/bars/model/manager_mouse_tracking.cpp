// The manager's watch over the pointer: one bar window at a time is asked every few
// milliseconds whether the pointer is still over it, and told once when it is not.

#include "platform/fw/controls/win_control.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/common/windows/message_windows.h"

void TqxBarManager::StartMouseTracking(TCustomqxBarControl *ABarControl)
{
    if (ABarControl == nullptr) {
        return;
    }
    if (IqxBarWindow *window = QueryBarWindow(ABarControl);
        window != nullptr && ABarControl == FMouseTrackingControl && IsMouseLeaveTracking(window)) {
        return;
    }
    // The pointer cannot be over two bar windows: the one watched before has been left.
    if (TCustomqxBarControl *previous = FMouseTrackingControl;
        previous != nullptr && previous != ABarControl) {
        if (IqxBarWindow *window = QueryBarWindow(previous)) {
            window->MouseTrackingLeave();
        }
        if (FMouseTrackingControl == previous) {
            StopMouseTracking(previous);
        }
    }
    IqxBarWindow *window = QueryBarWindow(ABarControl);
    if (window == nullptr) {
        return;
    }
    FMouseTrackingControl = ABarControl;
    StartMouseLeaveTracking(window->GetWinControl(), window->GetWinControl()->ClientRect(), window);
}

void TqxBarManager::StopMouseTracking(TCustomqxBarControl *ABarControl)
{
    if (ABarControl == nullptr) {
        return;
    }
    if (FMouseTrackingControl == ABarControl) {
        FMouseTrackingControl = nullptr;
    }
    if (IqxBarWindow *window = QueryBarWindow(ABarControl)) {
        StopMouseLeaveTracking(window);
    }
}
