// A toolbar window taking and giving back the keyboard's menu mode: its form comes to the top,
// the window that had the focus gets it back afterwards, and the manager knows which toolbar
// holds the mode; and the window's translucency, which follows where it stands.

#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_window_hooks.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/system_menu_item.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/system_menu_item_control.h"
#include "ui/common/core/object_links.h"

void TqxBarControl::DockingStyleChanged()
{
    if (FBar == nullptr) {
        return;
    }
    const bool translucent = FMoving || (!IsDocked() && !IsInQuickPopupChain());
    const Byte alpha = translucent ? FBar->AlphaBlendValue() : Byte(255);
    // Throughout a drag the floating window keeps the bar's alpha while the docked one it
    // swaps with stays opaque.
    const HWND window = FMoving ? FFloatingHandle : (HandleAllocated() ? WindowHandle() : nullptr);
    if (window != nullptr) {
        SetWindowAlphaBlend(window, alpha);
    }
}

TCustomForm *TqxBarControl::GetTopForm() const
{
    if (IsDocked() && FDockControl != nullptr) {
        return FDockControl->GetMainForm();
    }
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? GetManagerMainOrMDIChildForm(manager) : nullptr;
}

TCustomForm *TqxBarControl::GetOwnerForm() const
{
    if (IsDocked() && FDockControl != nullptr) {
        return GetParentForm(FDockControl);
    }
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? GetManagerAnyForm(manager) : nullptr;
}

bool TqxBarControl::IsTopLevelBar() const
{
    return GetOwningPopupWindow(const_cast<TqxBarControl *>(this), true) == nullptr;
}

void TqxBarControl::BarGetFocus(TqxBarItemControl *AControl)
{
    TqcObjectLinkScope self(this);
    TPoint cursor;
    GetCursorPos(&cursor);
    // Another bar window under the pointer lets go of what it lit: the keys lead now.
    if (auto *under = dynamic_cast<TCustomqxBarControl *>(FindControl(WindowFromPoint(cursor)));
        under != nullptr && under != this) {
        under->MouseTrackingLeave();
    }
    CancelActiveFormMode();
    if (!self.Alive()) {
        return;
    }
    FFocusWndBeforeActivation = GetFocus();
    TCustomqxBarControl *parent = ParentBar();
    if (!IsCustomizing() && (!IsPopup() || parent == nullptr || !parent->IsFocusedBar())
        && IsTopLevelBar()) {
        if (TCustomForm *form = GetTopForm(); form != nullptr && form->HandleAllocated()) {
            SetWindowZOrder(form->Handle(), HWND_TOP, false);
        }
    }
    if (AControl == nullptr && ItemLinks() != nullptr) {
        // The form's system menu on the main menu bar is no place for the keys to start.
        for (TqxBarItemLink *link = ItemLinks()->GetFirstSelectableLink(); link != nullptr;
             link = ItemLinks()->GetNextSelectableLink(link, false)) {
            if (dynamic_cast<TSystemMenuSubItemControl *>(link->Control()) == nullptr) {
                AControl = link->Control();
                break;
            }
            if (link == ItemLinks()->GetLastSelectableLink()) {
                break;
            }
        }
    }
    TCustomqxBarControl::BarGetFocus(AControl);
    if (!self.Alive()) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->FocusedBarControl() != this) {
        FreeObjectLink(FPrevFocusedBar);
        TCustomqxBarControl *previous = manager->FocusedBarControl();
        FPrevFocusedBar = previous != nullptr ? NewObjectLink(previous) : nullptr;
        manager->SetFocusedBarControl(this);
    }
}

void TqxBarControl::BarLostFocus()
{
    TqcObjectLinkScope self(this);
    if (TqxBarManager *manager = GetBarManager();
        manager != nullptr && manager->FocusedBarControl() == this) {
        auto *previous = static_cast<TCustomqxBarControl *>(
            FPrevFocusedBar != nullptr ? FPrevFocusedBar->Target : nullptr);
        // One that is being freed (its going may end this window's menu mode) is gone.
        manager->SetFocusedBarControl(
            previous != nullptr && !previous->IsBarDestroying() ? previous : nullptr);
    }
    FreeObjectLink(FPrevFocusedBar);
    FPrevFocusedBar = nullptr;
    TCustomqxBarControl::BarLostFocus();
    if (!self.Alive()) {
        return;
    }
    ResendMouseMove();
    const HWND focus = FFocusWndBeforeActivation;
    FFocusWndBeforeActivation = nullptr;
    TCustomForm *owner = GetOwnerForm();
    if (IsAppInForeground() && owner != nullptr && Screen->ActiveForm() == owner && focus != nullptr
        && IsWindow(focus) && IsWindowVisible(focus)) {
        ::SetFocus(focus);
    }
}

void TqxBarControl::SetIsActive(bool Value)
{
    TqcObjectLinkScope self(this);
    // Only the window the manager records as holding the focus gives it back here: the mode
    // entered by keys through the hooks or by a press is held by the active chain, which this
    // very change is updating.
    auto releaseFocus = [this] {
        if (TqxBarManager *manager = GetBarManager();
            manager != nullptr && manager->FocusedBarControl() == this) {
            BarLostFocus();
        }
    };
    if (!Value) {
        // While customizing the selection goes through the pointer's path, so the manager and
        // the control's look let go of it too; a menu a press opened stays for a drop into it
        // (the press that opened it closes it).
        if (TqxBarItemControl *selected = GetSelectedControl();
            IsCustomizing() && selected != nullptr && !selected->IsDroppedDown()) {
            TrackControl(nullptr);
            if (!self.Alive()) {
                return;
            }
        }
        if (auto *button = dynamic_cast<TqxBarButtonControl *>(GetSelectedControl());
            IsActive() && button != nullptr && button->IsDroppedDown()) {
            button->DeactivateControl(true);
            if (!self.Alive()) {
                return;
            }
        }
        SetIsDowned(false);
        if (!IsCustomizing()) {
            releaseFocus();
            if (!self.Alive()) {
                return;
            }
        }
    }
    TCustomqxBarControl::SetIsActive(Value);
    if (self.Alive()) {
        releaseFocus();
    }
}

void TqxBarControl::SelectInDesign(TqxBarItemControl *AControl,
                                   TMouseButton Button,
                                   TShiftState Shift)
{
    if (AControl == nullptr) {
        TqcObjectLinkScope self(this);
        ChangeActive(false);
        if (!self.Alive()) {
            return;
        }
    }
    TCustomqxBarControl::SelectInDesign(AControl, Button, Shift);
}

void TqxBarControl::Hide()
{
    // A popup that hides lets its parent's mark go, which frees it.
    TqcObjectLinkScope self(this);
    if (HandleAllocated()) {
        SetWindowPos(WindowHandle(),
                     nullptr,
                     0,
                     0,
                     0,
                     0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    if (!self.Alive()) {
        return;
    }
    if (TqxBarItemControl *selected = GetSelectedControl()) {
        selected->ParentVisibleChanged(false);
    }
}

bool TqxBarControl::IsUpdateLocked() const
{
    const bool locked = TCustomqxBarControl::IsUpdateLocked();
    if (locked && FBar != nullptr) {
        FBar->MarkChanged();
    }
    return locked;
}

void TqxBarControl::Repaint()
{
    if (IsUpdateLocked()) {
        return;
    }
    TCustomqxBarControl::Repaint();
}

void TqxBarControl::ProcessKey(TMessage &Message)
{
    if (Message.WParam == VK_ESCAPE) {
        Message.WParam = 0;
        CloseByEscape();
        return;
    }
    TCustomqxBarControl::ProcessKey(Message);
}

void TqxBarControl::SetSelectedControl(TqxBarItemControl *AControl)
{
    TqcObjectLinkScope self(this);
    TqxBarItemControl *before = GetSelectedControl();
    TCustomqxBarControl::SetSelectedControl(AControl);
    if (!self.Alive()) {
        return;
    }
    TqxBarItemControl *now = GetSelectedControl();
    if (now == nullptr || now == before || now->Active() || IsCustomizing() || !IsDowned()) {
        return;
    }
    if (dynamic_cast<TqxBarSubItemControl *>(now) != nullptr) {
        now->PressControl(false);
    } else {
        now->ActivateControl(true);
    }
}
