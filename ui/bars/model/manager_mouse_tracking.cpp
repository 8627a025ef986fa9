// The manager's watch over the pointer: one bar window at a time is asked every few
// milliseconds whether the pointer is still over it, and told once when it is not.

#include "ui/bars/model/bar_manager.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/windows/message_windows.h"

void TqxBarManager::StartMouseTracking(TCustomqxBarControl *ABarControl)
{
    if (ABarControl == nullptr) {
        return;
    }
    if (ABarControl == FMouseTrackingControl && IsMouseLeaveTracking(ABarControl)) {
        return;
    }
    // The pointer cannot be over two bar windows: the one watched before has been left.
    if (TCustomqxBarControl *previous = FMouseTrackingControl;
        previous != nullptr && previous != ABarControl) {
        if (IsBarControlAlive(previous)) {
            previous->MouseTrackingLeave();
        }
        if (FMouseTrackingControl == previous) {
            StopMouseTracking(previous);
        }
    }
    if (!IsBarControlAlive(ABarControl)) {
        return;
    }
    FMouseTrackingControl = ABarControl;
    StartMouseLeaveTracking(ABarControl, ABarControl->ClientRect(), ABarControl);
}

void TqxBarManager::StopMouseTracking(TCustomqxBarControl *ABarControl)
{
    if (ABarControl == nullptr) {
        return;
    }
    if (FMouseTrackingControl == ABarControl) {
        FMouseTrackingControl = nullptr;
    }
    StopMouseLeaveTracking(ABarControl);
}
