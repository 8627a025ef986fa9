// The manager's side of customizing: entering and leaving the mode, and the toolbar commands the
// Customize dialog and the quick-customization bar call. What they need of the bar windows and
// the dialogs, customizing does for them.

#include "platform/fw/classes.h"
#include "platform/fw/controls/win_control.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/common/windows/window_utils.h"

// Switches one manager in and out of customizing and carries out the toolbar commands, with the
// windows and dialogs left to the object BarCustomizing() returns. Entering the mode is refused
// while a customization form exists, and setting the current value again does nothing. The bar
// windows are released before FIsCustomizing changes and CustomizingModeChanged follows it, so
// each call sees the flag that belongs to its step. New and renamed toolbars take their caption
// from AskToolbarName, and a refusal there leaves the bars as they were.
void TqxBarManager::SetIsCustomizing(bool Value)
{
    if (Value == FIsCustomizing) {
        return;
    }
    IqxBarCustomizing *customizing = BarCustomizing();
    // One customization form serves the whole process.
    if (Value && customizing->CustomizationForm() != nullptr) {
        return;
    }
    customizing->ReleaseBarWindows(this);
    FIsCustomizing = Value;
    customizing->CustomizingModeChanged(this);
}

// Picks the customization form only if this manager is customizing and the form's window already
// exists. Otherwise the owner's window is used, and the result is null when the owner is not a
// windowed control.
HWND TqxBarManager::GetDialogParentWindow() const
{
    if (IsCustomizing()) {
        TWinControl *form = BarCustomizing()->CustomizationFormOf(this);
        if (form != nullptr && form->HandleAllocated()) {
            return form->WindowHandle();
        }
    }
    // The platform has no visible application window: the owner's window stands in for it.
    auto *owner = dynamic_cast<TWinControl *>(Owner());
    return owner != nullptr ? owner->Handle() : nullptr;
}

bool TqxBarManager::IsOtherManagerCustomizing() const
{
    // The list can be null, which counts as nobody customizing.
    TqxBarManager *customizing
        = BarManagerList() != nullptr ? BarManagerList()->GetCustomizingManager() : nullptr;
    return customizing != nullptr && customizing != this;
}

// Returns the new bar, or null when the name dialog is refused. The dialog runs before the bar is
// added, so a refusal leaves nothing to undo.
TqxBar *TqxBarManager::AddToolbar(bool AMainMenu, bool AAskName)
{
    QString caption = MakeUniqueBarCaption(GetLocalizedResString(&qxSBAR_TOOLBARNEWNAME));
    if (AAskName && !BarCustomizing()->AskToolbarName(caption, 0, this, nullptr)) {
        return nullptr;
    }
    auto *owner = dynamic_cast<TControl *>(Owner());
    TqxBar *bar = nullptr;
    {
        // The scope closes before the return, so the caller gets the bar with this update already
        // ended.
        TUpdateScope update(*this);
        bar = FBars->Add();
        bar->BeginBarUpdate();
        bar->SetCaption(caption);
        if (owner != nullptr) {
            const TRect workArea = GetWorkAreaAtPoint(TPoint{owner->Left(), owner->Top()});
            // Beside the form: to its left, or to its right where the left has no room.
            Integer floatLeft = owner->Left() - 50;
            // With the owner at 30, 400 wide, and a work area starting at 0, 30 - 50 = -20 does
            // not fit, so the bar goes to 30 + 400 + 10 = 440. The right edge of the work area is
            // not checked.
            if (floatLeft < workArea.Left) {
                floatLeft = owner->Left() + owner->Width() + 10;
            }
            Integer floatTop = owner->Top();
            if (floatTop < workArea.Top) {
                floatTop = workArea.Top + 10;
            }
            bar->SetFloatLeft(floatLeft);
            bar->SetFloatTop(floatTop);
        }
        // The floating place set above is only kept for later: the bar starts out docked at the
        // top.
        bar->SetDockingStyle(dsTop);
        if (AMainMenu) {
            bar->SetRow(0);
            bar->SetIsMainMenu(true);
            bar->SetVisible(true);
        } else {
            bar->SetRow(BarCustomizing()->NewToolbarRow(bar));
            // OneOnRow is on only while the bar becomes visible, so that it appears on a row of
            // its own. It is turned off again afterwards so that the setting does not stay with
            // the bar.
            bar->SetOneOnRow(true);
            bar->SetVisible(true);
            bar->SetOneOnRow(false);
        }
        bar->EndBarUpdate();
    }
    return bar;
}

void TqxBarManager::RenameToolbar(TqxBar *ABar)
{
    if (ABar == nullptr) {
        return;
    }
    // The dialog works on a copy, so the bar keeps its caption unless the new one is accepted.
    QString caption = ABar->Caption();
    if (BarCustomizing()->AskToolbarName(caption, 1, this, ABar)) {
        ABar->SetCaption(caption);
    }
}

void TqxBarManager::ResetToolbar(TqxBar *ABar)
{
    if (ABar != nullptr) {
        ConfirmAndResetBar(ABar);
    }
}

void TqxBarManager::ResetUsageData()
{
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter by reflex keeps the usage data.
    if (BarMessageBox(GetLocalizedResString(&qxSBAR_WANTTORESETUSAGEDATA),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
        == IDYES) {
        ResetUsageDataNow();
    }
}

// The snapshot comes from SaveInitialState, which makes none at design time. Without it there is
// no designed layout to go back to, whatever FAllowReset says.
bool TqxBarManager::CanResetBars() const
{
    return FInitialState != nullptr && FAllowReset;
}

// Must be paired with EnableFloatingBarWindows. A second call in between would clear the list and
// find the windows already disabled, so nothing would enable them again.
void TqxBarManager::DisableFloatingBarWindows()
{
    FDisabledBarWindows.clear();
    for (HWND window : BarCustomizing()->FloatingBarWindows(this)) {
        // Only windows that were enabled are noted, so one disabled for another reason stays
        // disabled afterwards.
        if (IsWindowEnabled(window)) {
            EnableWindow(window, 0);
            FDisabledBarWindows.push_back(window);
        }
    }
}

void TqxBarManager::EnableFloatingBarWindows()
{
    for (HWND window : FDisabledBarWindows) {
        // A bar window may have been destroyed since it was disabled.
        if (IsWindow(window)) {
            EnableWindow(window, 1);
        }
    }
    FDisabledBarWindows.clear();
}

// FSelectedItemControl is written last, with the control that MoveItemControlSelection hands back
// rather than the one asked for. Outside customizing and designing, or with no old selection, the
// value is simply stored.
void TqxBarManager::ChangeSelectedItemControl(TqxBarItemControl *Value)
{
    TqxBarItemControl *old = FSelectedItemControl;
    if (Value == old) {
        return;
    }
    if (IsCustomizingOrDesigning() && old != nullptr) {
        // Letting go of the old selection can free the new one.
        Value = BarCustomizing()->MoveItemControlSelection(old, Value);
    }
    FSelectedItemControl = Value;
}
