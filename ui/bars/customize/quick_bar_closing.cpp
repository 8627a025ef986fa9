/*
 * Decides when the controller's open quick bar goes away, either by its timer or at once; an
 * active quick bar is left alone in both cases.
 */
#include "ui/bars/customize/quick_bar_closing.h"

#include "platform/win/window/window_management.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/toolbars/quick_control.h"

void NotifyQuickControlOfSelection(TCustomqxBarControl *AWindow, TqxBarItemControl *AControl)
{
    // A null control means nothing is selected, so no timer starts.
    TqxBarDesignController *controller = AControl != nullptr ? BarDesignController() : nullptr;
    TqxBarQuickControl *quick = controller != nullptr ? controller->QuickControl() : nullptr;
    if (quick != nullptr && quick != AWindow && !quick->IsActive()) {
        quick->StartCloseTimer();
    }
}

void CloseQuickControlOnPressOutside(HWND AWindow)
{
    TqxBarDesignController *controller = BarDesignController();
    TqxBarQuickControl *quick = controller != nullptr ? controller->QuickControl() : nullptr;
    // Presses on the quick bar or its child windows keep it open. The handle is tested first
    // because the comparisons need an existing window.
    if (quick == nullptr || quick->IsActive() || !quick->HandleAllocated()
        || quick->WindowHandle() == AWindow || IsChild(quick->WindowHandle(), AWindow)) {
        return;
    }
    quick->HideAll();
}
