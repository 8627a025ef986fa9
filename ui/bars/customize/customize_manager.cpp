// The manager's side of customizing: entering and leaving the mode with the customization form,
// and the toolbar commands the form and the quick-customization bar call.

#include "platform/fw/classes.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/name_dialog.h"
#include "ui/bars/customize/sub_menu_editor.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/window_utils.h"

namespace {

/// Every link list whose derived lists depend on the mode: bars, sub-items and popup menus.
void RebuildLinkLists(TqxBarManager *AManager)
{
    // The lists are rebuilt before the item controls are created, so the new controls come after
    // the lists match the current mode. A bar without a control gets its lists alone.
    for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
        TqxBar *bar = AManager->Bars()->Items(i);
        bar->ItemLinks()->RebuildLists();
        if (bar->Control() != nullptr) {
            bar->Control()->CreateItemControls();
        }
    }
    for (Integer i = 0; i < AManager->GetItemCount(); ++i) {
        // The cast picks the sub-items out of the manager's items; other kinds are passed over.
        if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(AManager->GetItem(i))) {
            subItem->ItemLinks()->RebuildLists();
        }
    }
    for (Integer i = 0; i < AManager->PopupMenuCount(); ++i) {
        AManager->PopupMenu(i)->ItemLinks()->RebuildLists();
    }
}

} // namespace

// The order matters: menus close and item controls go under the old flag, then the flag changes,
// lists and controls are rebuilt, and the form is shown or hidden before the repaint. Asking for
// the present value does nothing. A request to enter while a customization form is active is
// dropped silently, so a caller has to read the mode back to know whether it changed.
void TqxBarManager::SetIsCustomizing(bool Value)
{
    if (Value == FIsCustomizing) {
        return;
    }
    // One customization form serves the whole process.
    if (Value && GetActiveCustomizationForm() != nullptr) {
        return;
    }
    // HideAll can remove several bars at once, so the index is checked again on each pass. With 4
    // bars, if hiding the one at 3 leaves 2, index 2 is skipped and the loop goes on at 1.
    for (Integer i = FBars->Count() - 1; i >= 0; --i) {
        if (i >= FBars->Count()) {
            continue;
        }
        TqxBarControl *control = FBars->Items(i)->Control();
        if (control == nullptr) {
            continue;
        }
        const Integer count = FBars->Count();
        control->HideAll();
        // Closing a menu chain can free bars; their windows then went with them.
        if (count == FBars->Count() && IsBarControlAlive(control)) {
            control->DestroyItemControls();
        }
    }
    FIsCustomizing = Value;
    RebuildLinkLists(this);
    // The manager may be freed while the form is shown or closed. The link is taken before that
    // call, so the code below can tell and does not touch members of a freed object.
    TqcObjectLinkScope self(this);
    ShowCustomizationForm(this, Value);
    if (!self.Alive() || IsDestroying()) {
        return;
    }
    for (Integer i = 0; i < FBars->Count(); ++i) {
        if (TqxBarControl *control = FBars->Items(i)->Control()) {
            control->RepaintBar();
        }
    }
}

// While this manager is customizing, its dialogs belong to the customization form, provided the
// form serves this manager and already has a window. Otherwise the owner's window is used, and the
// result is null when the owner is not a windowed control.
HWND TqxBarManager::GetDialogParentWindow() const
{
    if (IsCustomizing()) {
        TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
        if (form != nullptr && form->BarManager() == this && form->HandleAllocated()) {
            return form->WindowHandle();
        }
    }
    // The platform has no visible application window: the owner's window stands in for it.
    auto *owner = dynamic_cast<TWinControl *>(Owner());
    return owner != nullptr ? owner->Handle() : nullptr;
}

bool TqxBarManager::IsOtherManagerCustomizing() const
{
    TqxBarManager *customizing
        = BarManagerList() != nullptr ? BarManagerList()->GetCustomizingManager() : nullptr;
    return customizing != nullptr && customizing != this;
}

// Returns null when the name dialog is cancelled. That happens before a bar is added, so there is
// nothing to take back. Without AAskName the generated caption is used as it is.
TqxBar *TqxBarManager::AddToolbar(bool AMainMenu, bool AAskName)
{
    QString caption = MakeUniqueBarCaption(GetLocalizedResString(&qxSBAR_TOOLBARNEWNAME));
    if (AAskName && !ShowNameDialog(caption, false, 0, this, nullptr)) {
        return nullptr;
    }
    auto *owner = dynamic_cast<TControl *>(Owner());
    TqxBar *bar = nullptr;
    {
        TUpdateScope update(*this);
        bar = FBars->Add();
        bar->BeginBarUpdate();
        bar->SetCaption(caption);
        if (owner != nullptr) {
            const TRect workArea = GetWorkAreaAtPoint(TPoint{owner->Left(), owner->Top()});
            // Beside the form: to its left, or to its right where the left has no room.
            Integer floatLeft = owner->Left() - 50;
            // With the owner at 30 and 800 wide in a work area starting at 0, 30 - 50 gives -20,
            // so the bar goes to 30 + 800 + 10 = 840.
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
        bar->SetDockingStyle(dsTop);
        if (AMainMenu) {
            bar->SetRow(0);
            bar->SetIsMainMenu(true);
            bar->SetVisible(true);
        } else {
            TqxDockControl *dock = bar->GetEffectiveDockControl();
            // The row count serves as the new row's index: a dock with 2 rows gives row 2. Without
            // a dock control the bar takes row 0.
            bar->SetRow(dock != nullptr ? dock->GetRowCount() : 0);
            // The bar claims the row for itself just while it is made visible; the claim is
            // withdrawn right after.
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
    // The dialog works on this copy, so a cancelled rename leaves the bar's caption untouched.
    QString caption = ABar->Caption();
    if (ShowNameDialog(caption, false, 1, this, ABar)) {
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
    // No is the default button, so a hasty Enter keeps the usage data.
    if (BarMessageBox(GetLocalizedResString(&qxSBAR_WANTTORESETUSAGEDATA),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
        == IDYES) {
        ResetUsageDataNow();
    }
}

bool TqxBarManager::CanResetBars() const
{
    return FInitialState != nullptr && FAllowReset;
}

void TqxBarManager::DisableFloatingBarWindows()
{
    FDisabledBarWindows.clear();
    for (Integer i = 0; i < FBars->Count(); ++i) {
        TqxBarControl *control = FBars->Items(i)->Control();
        if (control == nullptr || control->IsDocked() || !control->HandleAllocated()) {
            continue;
        }
        HWND window = control->Handle();
        // Windows that were already disabled are not recorded, so EnableFloatingBarWindows does
        // not switch on a window that this method did not switch off.
        if (IsWindowEnabled(window)) {
            EnableWindow(window, 0);
            FDisabledBarWindows.push_back(window);
        }
    }
}

void TqxBarManager::EnableFloatingBarWindows()
{
    for (HWND window : FDisabledBarWindows) {
        // A recorded window may have been destroyed since it was disabled, so each handle is
        // checked before use.
        if (IsWindow(window)) {
            EnableWindow(window, 1);
        }
    }
    FDisabledBarWindows.clear();
}

void TqxBarManager::ChangeSelectedItemControl(TqxBarItemControl *Value)
{
    TqxBarItemControl *old = FSelectedItemControl;
    if (Value == old) {
        return;
    }
    // Closing the old selection's menus below can free the newly selected control too, so its life
    // is watched from here.
    TqcObjectLinkScope valueAlive(Value);
    if (IsCustomizingOrDesigning() && old != nullptr) {
        TCustomqxBarControl *oldRoot = GetRootToolbarOfItemControl(old);
        // Moving the selection within one root toolbar keeps its menus open. They are let go when
        // the selection is cleared or moves to another root.
        if (Value == nullptr || GetRootToolbarOfItemControl(Value) != oldRoot) {
            TqxBarSubMenuEditor *editor = GetSubMenuEditor();
            if (oldRoot != nullptr) {
                // The old root toolbar lets go of its selection (and its open menus).
                oldRoot->TrackControl(nullptr);
            } else if (editor != nullptr && editor->ItemLinks() != nullptr
                       && editor->ItemLinks()->BarControl() != nullptr
                       && GetRootBarControlOfItemControl(old)
                              == editor->ItemLinks()->BarControl()) {
                // The sub-menu editor's menu goes; activating the editor shows it again.
                editor->ItemLinks()->FreeBarControl();
            }
        }
    }
    // If the new control died during the steps above, null is stored instead of a dangling
    // pointer.
    FSelectedItemControl = valueAlive.Alive() ? Value : nullptr;
}
