/*
 * Helpers that answer questions about raw window handles and the controls behind them, and that
 * change z order, transparency, timers and pending messages. Most of the lookups climb with
 * GetParent, which gives the parent of a child window but the owner of a popup; the WS_CHILD test
 * in IsChildWindow decides whether a climb stops at the top-level window or goes on to its owners.
 * The functions keep no state of their own, and null handles mostly end in null or false.
 */
#include "ui/bars/model/window_routines.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/common/popups/custom_popup_window.h"

namespace {

bool IsChildWindow(HWND AWindow)
{
    return (GetWindowLong(AWindow, GWL_STYLE) & WS_CHILD) != 0;
}

void DispatchPendingInRange(UINT AFirst, UINT ALast)
{
    MSG message{};
    // The null window takes in messages for every window of this thread. PeekMessage hands out
    // WM_QUIT whatever the range is, so it can turn up here.
    while (PeekMessage(&message, nullptr, AFirst, ALast, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The loop that waits for it still has to see it.
            PostQuitMessage(Integer(message.wParam));
            return;
        }
        DispatchMessage(&message);
    }
}

} // namespace

// --- managers and controls of windows ---

TqxBarManager *FindManagerOfWindow(HWND AWindow)
{
    TWinControl *control = AWindow != nullptr ? FindControl(AWindow) : nullptr;
    return control != nullptr ? FindManagerOfComponent(control) : nullptr;
}

TWinControl *FindControlOfParentWindow(HWND AWindow)
{
    // The window itself is not asked, just those above it, and the climb ends at the top-level
    // window without crossing to its owner.
    for (HWND window = AWindow; window != nullptr && IsWindow(window) && IsChildWindow(window);) {
        window = GetParent(window);
        if (TWinControl *control = window != nullptr ? FindControl(window) : nullptr) {
            return control;
        }
    }
    return nullptr;
}

TWinControl *FindControlOfWindowChain(HWND AWindow)
{
    // Starts with the window itself and, having no child test, goes on from a popup to its owner.
    for (HWND window = AWindow; window != nullptr && IsWindow(window); window = GetParent(window)) {
        if (TWinControl *control = FindControl(window)) {
            return control;
        }
    }
    return nullptr;
}

TWinControl *GetWindowedControl(TControl *AControl)
{
    if (auto *windowed = dynamic_cast<TWinControl *>(AControl)) {
        return windowed;
    }
    // A control without a window of its own lives in its parent's window.
    return AControl != nullptr ? AControl->Parent() : nullptr;
}

bool IsManagerInsideWindow(TqxBarManager *AManager, HWND AWindow)
{
    auto *owner = AManager != nullptr ? dynamic_cast<TWinControl *>(AManager->Owner()) : nullptr;
    if (owner == nullptr || !owner->HandleAllocated() || AWindow == nullptr) {
        return false;
    }
    // The comparison comes before the child test, so the top-level window itself still counts as
    // containing the manager's owner.
    for (HWND window = owner->WindowHandle(); window != nullptr; window = GetParent(window)) {
        if (window == AWindow) {
            return true;
        }
        if (!IsChildWindow(window)) {
            break;
        }
    }
    return false;
}

TCustomForm *GetActiveEnabledForm()
{
    const HWND active = GetActiveWindow();
    // An active window that is disabled, as behind a modal dialog, counts as none.
    if (active == nullptr || !IsWindowEnabled(active)) {
        return nullptr;
    }
    auto *form = dynamic_cast<TCustomForm *>(FindControl(active));
    // The main form of an MDI application stays the active window, so its active child is the form
    // really in use.
    if (form != nullptr && form->FormStyle() == fsMDIForm) {
        if (TCustomForm *child = ActiveMDIChild(form)) {
            return child;
        }
    }
    return form;
}

// --- z order, focus and ownership ---

void SetWindowZOrder(HWND AWindow, HWND AInsertAfter, bool AActivate, UINT AExtraFlags)
{
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | AExtraFlags;
    if (!AActivate) {
        flags |= SWP_NOACTIVATE;
    }
    SetWindowPos(AWindow, AInsertAfter, 0, 0, 0, 0, flags);
}

bool IsControlWindowVisible(TWinControl *AControl)
{
    return AControl != nullptr && AControl->HandleAllocated()
           && IsWindowVisible(AControl->WindowHandle());
}

bool HasFocusInChain(HWND AWindow)
{
    const HWND focus = GetFocus();
    // IsChild is false for the window itself, hence the separate comparison.
    return AWindow != nullptr && focus != nullptr && (focus == AWindow || IsChild(AWindow, focus));
}

void ActivateTopLevelParent(HWND AWindow)
{
    HWND window = AWindow;
    while (window != nullptr && IsChildWindow(window)) {
        window = GetParent(window);
    }
    if (window != nullptr) {
        SetActiveWindow(window);
    }
}

bool IsWindowOwnedBy(HWND AWindow, HWND AParent)
{
    if (AWindow == nullptr || AParent == nullptr) {
        return false;
    }
    // AWindow does not count as its own owner; parents and owners further up both do.
    for (HWND window = GetParent(AWindow); window != nullptr; window = GetParent(window)) {
        if (window == AParent) {
            return true;
        }
    }
    return false;
}

HWND GetParentOrOwnerBarWindow(HWND AWindow, bool AUseOwners)
{
    if (AWindow == nullptr || !IsWindow(AWindow)) {
        return nullptr;
    }
    if (IsChildWindow(AWindow)) {
        return GetParent(AWindow);
    }
    if (AUseOwners) {
        // A bar window that is not a child can still hang from a parent bar, as a submenu does;
        // that link is followed on request.
        auto *bar = dynamic_cast<IqxBarWindow *>(FindControl(AWindow));
        IqxBarWindow *owner = bar != nullptr ? QueryBarWindow(bar->ParentBar()) : nullptr;
        if (owner != nullptr && owner->GetWinControl()->HandleAllocated()) {
            return owner->GetWinControl()->WindowHandle();
        }
    }
    return nullptr;
}

TqcCustomPopupWindow *GetOwningPopupWindow(TWinControl *AControl, bool AUseOwners)
{
    if (AControl == nullptr || !AControl->HandleAllocated() || AControl->IsDestroying()) {
        return nullptr;
    }
    const HWND start = AControl->WindowHandle();
    HWND top = start;
    for (HWND next = GetParentOrOwnerBarWindow(top, AUseOwners); next != nullptr;
         next = GetParentOrOwnerBarWindow(top, AUseOwners)) {
        top = next;
    }
    // Nothing above the control's window means no owning popup, even if the control is a popup
    // window itself.
    if (top == start) {
        return nullptr;
    }
    return dynamic_cast<TqcCustomPopupWindow *>(FindControl(top));
}

// --- windows, timers and messages ---

void SetWindowAlphaBlend(HWND AWindow, Byte AAlpha)
{
    if (AWindow == nullptr || !IsWindow(AWindow)) {
        return;
    }
    const LONG_PTR exStyle = GetWindowLong(AWindow, GWL_EXSTYLE);
    if (AAlpha < 255) {
        // SetLayeredWindowAttributes works on layered windows, so the style has to be there first.
        if ((exStyle & WS_EX_LAYERED) == 0) {
            SetWindowLong(AWindow, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        }
        SetLayeredWindowAttributes(AWindow, 0, AAlpha, LWA_ALPHA);
    } else if ((exStyle & WS_EX_LAYERED) != 0) {
        SetWindowLong(AWindow, GWL_EXSTYLE, exStyle & ~LONG_PTR(WS_EX_LAYERED));
        // Once the style is off, the window, its frame and its children have to be painted afresh.
        RedrawWindow(
            AWindow, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void FreeWindowHandle(HWND &AWindow, bool ADestroy)
{
    if (ADestroy && AWindow != nullptr && IsWindow(AWindow)) {
        DestroyWindow(AWindow);
    }
    // The variable is cleared even when the window is left alone or already gone.
    AWindow = nullptr;
}

bool KillTimerAndClear(HWND AWindow, UINT_PTR &ATimer)
{
    // Zero stands for no timer, so a second call does nothing and answers false.
    if (ATimer == 0) {
        return false;
    }
    const bool killed = KillTimer(AWindow, ATimer);
    ATimer = 0;
    return killed;
}

void DispatchPendingMouseMessages()
{
    // The range covers client-area messages up to the wheel; nonclient mouse messages stay queued.
    DispatchPendingInRange(WM_MOUSEFIRST, WM_MOUSEWHEEL);
}

void DispatchPendingPaints()
{
    // The system keeps producing WM_PAINT while a window has an invalid area, so the loop ends
    // once the dispatched paints have validated theirs.
    DispatchPendingInRange(WM_PAINT, WM_PAINT);
}

// --- mouse buttons ---

bool IsPhysicalButtonDown(Integer AButton, Integer ASwappedButton)
{
    // GetAsyncKeyState reports physical buttons. With the buttons swapped, the user's left button
    // is the physical right one, so IsLeftButtonDown asks for VK_RBUTTON; the 0x8000 bit means it
    // is down now.
    const Integer button = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? ASwappedButton : AButton;
    return (GetAsyncKeyState(button) & 0x8000) != 0;
}

bool IsLeftButtonDown()
{
    return IsPhysicalButtonDown(VK_LBUTTON, VK_RBUTTON);
}

bool IsRightButtonDown()
{
    return IsPhysicalButtonDown(VK_RBUTTON, VK_LBUTTON);
}
