// Menu mode, window chains and the keyboard of a bar window: entering and leaving menu mode,
// closing a chain of open menus, arrow-key navigation with wrap-around, access keys and Enter.

#include "platform/fw/scope_guards.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/base/bar_keyboard_navigation.h"
#include "ui/bars/base/bar_window_hooks.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/window_utils.h"

namespace {

/// A printable character key other than space: a possible access key.
bool IsAccessCharKey(Word AKey)
{
    return (AKey >= '0' && AKey <= '9') || (AKey >= 'A' && AKey <= 'Z')
           || (AKey >= VK_NUMPAD0 && AKey <= VK_DIVIDE) || (AKey >= 0xBA && AKey <= 0xE2);
}

Integer AccelShiftState()
{
    Integer shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) {
        shift |= AccelShift;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        shift |= AccelCtrl;
    }
    if (GetKeyState(VK_MENU) < 0) {
        shift |= AccelAlt;
    }
    return shift;
}

} // namespace

// --- menu mode ---

namespace {

bool g_chainExpanded = false;

} // namespace

bool TCustomqxBarControl::ChainExpanded()
{
    return g_chainExpanded;
}

void TCustomqxBarControl::SetChainExpanded(bool Value)
{
    g_chainExpanded = Value;
}

bool TCustomqxBarControl::CanActivate() const
{
    return IsAppInForeground() || IsWindowEnabled() || IsCustomizing();
}

bool TCustomqxBarControl::IsWindowEnabled() const
{
    return HandleAllocated() && IsWindowEnabledDeep(WindowHandle());
}

void TCustomqxBarControl::ChangeActive(bool Value)
{
    // Entering or leaving menu mode takes away the hint of what the pointer rested on.
    if (TqxBarManager *manager = GetBarManager()) {
        manager->HideHint();
    }
    if (Value != FIsActive && CanActivate()) {
        SetIsActive(Value);
    } else if (!Value && FIsActive && IsCustomizing()) {
        SetIsActive(false);
    }
}

void TCustomqxBarControl::SetIsActive(bool Value)
{
    FIsActive = Value;
    if (Value) {
        TCustomqxBarControl *active = GetActiveBarControl();
        if (active == nullptr) {
            // A new chain: its menus start with their recent links only.
            g_chainExpanded = IsCustomizing();
        }
        FPrevActiveBar = active != this ? active : nullptr;
        SetActiveBarControl(this);
        if (!IsCustomizing() && ItemLinks() != nullptr) {
            ItemLinks()->UpdateItemActions();
        }
        return;
    }
    TqcObjectLinkScope self(this);
    if (IsCustomizing()) {
        SetSelectedLink(nullptr);
    } else {
        SetSelectedControl(nullptr);
    }
    if (!self.Alive()) {
        return;
    }
    FIsDowned = false;
    if (GetActiveBarControl() == this) {
        // The active windows form a stack: the one active before takes the role back.
        TCustomqxBarControl *previous = FPrevActiveBar;
        SetActiveBarControl(IsBarControlAlive(previous) && previous->IsActive() ? previous
                                                                                : nullptr);
    }
    FPrevActiveBar = nullptr;
}

void TCustomqxBarControl::BarGetFocus(TqxBarItemControl *AControl)
{
    TqcObjectLinkScope self(this);
    SetSelectedControl(AControl);
    if (self.Alive()) {
        ChangeActive(true);
    }
}

void TCustomqxBarControl::BarLostFocus()
{
    TqcObjectLinkScope self(this);
    SetSelectedControl(nullptr);
    if (self.Alive()) {
        ChangeActive(false);
    }
}

void TCustomqxBarControl::ReleaseFocus()
{
    if (IsFocusedBar()) {
        BarLostFocus();
    }
}

void TCustomqxBarControl::RestoreFocus()
{
    if (!HandleAllocated()) {
        return;
    }
    // While the bars are customized the Customize dialog keeps the keys; the window stays
    // above it meanwhile, so that the dialog coming forward does not cover it.
    TWinControl *dialog = IsCustomizing() ? BarCustomizing()->CustomizationForm() : nullptr;
    if (dialog != nullptr && dialog->HandleAllocated()) {
        SetWindowZOrder(WindowHandle(), HWND_TOPMOST, false);
        ::SetFocus(dialog->WindowHandle());
        SetWindowZOrder(WindowHandle(), HWND_NOTOPMOST, false);
        return;
    }
    TqxBarManager *manager = GetBarManager();
    auto *form = manager != nullptr ? dynamic_cast<TWinControl *>(manager->Owner()) : nullptr;
    if (IsControlWindowVisible(form)) {
        ::SetFocus(form->WindowHandle());
    } else {
        ::SetFocus(GetWindow(WindowHandle(), GW_HWNDNEXT));
    }
}

bool TCustomqxBarControl::IsFocusedBar() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr && manager->FocusedBarControl() == this;
}

// --- chains ---

void TCustomqxBarControl::HideAll()
{
    if ((FState & bcsHidingAll) != 0) {
        return;
    }
    TqcObjectLinkScope self(this);
    FState |= bcsHidingAll;
    TFinallyScope done([&] {
        if (self.Alive()) {
            FState &= Word(~bcsHidingAll);
        }
    });
    DoHideAll();
}

void TCustomqxBarControl::DoHideAll()
{
    TqcObjectLinkScope self(this);
    ChangeActive(false);
    if (!self.Alive()) {
        return;
    }
    if (FParentBar != nullptr && IsBarControlAlive(FParentBar) && !FClosedByEscape) {
        FParentBar->HideAll();
    }
}

void TCustomqxBarControl::CloseByEscape()
{
    FClosedByEscape = true;
    HideAll();
}

void TCustomqxBarControl::EditControlEscaped(TqxBarItemControl *AControl)
{
    if ((GetBehaviorFlags() & 2) != 0) {
        ChangeSelectedControl(AControl);
    } else {
        CloseByEscape();
    }
}

bool TCustomqxBarControl::IsInActiveChain() const
{
    const TCustomqxBarControl *active = GetActiveBarControl();
    if (active == nullptr) {
        return true;
    }
    for (const TCustomqxBarControl *bar = active; bar != nullptr; bar = bar->GetOwnerBarInChain()) {
        if (bar == this) {
            return true;
        }
        if (!IsBarControlAlive(bar->GetOwnerBarInChain())) {
            break;
        }
    }
    return false;
}

bool TCustomqxBarControl::IsAncestorOf(const TCustomqxBarControl *ABar) const
{
    for (const TCustomqxBarControl *bar = ABar != nullptr ? ABar->FParentBar : nullptr;
         bar != nullptr;
         bar = bar->FParentBar) {
        if (bar == this) {
            return true;
        }
    }
    return false;
}

bool TCustomqxBarControl::CanCloseChain() const
{
    for (const TCustomqxBarControl *bar = this; bar != nullptr; bar = bar->FChildBar) {
        if (TqxBarItemControl *selected = bar->GetSelectedControl();
            selected != nullptr && !selected->AcceptsMessages()) {
            return false;
        }
    }
    return true;
}

// --- keys ---

void TCustomqxBarControl::Dispatch(TMessage &Message)
{
    if (BaseMessage(Message)) {
        return;
    }
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WMKeyDown(Message);
        return;
    case WM_LBUTTONUP:
        WMLButtonUp(Message);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (FIgnoreMouseClick) {
            return;
        }
        // The look or the customizing may have changed since the last press; the next
        // double click is taken or turned into a press by what holds now.
        UpdateControlStyle();
        break;
    case WM_CAPTURECHANGED:
        TqcControl::Dispatch(Message);
        if (FResizingControl != nullptr) {
            EndItemResizing(false);
        }
        FClickedControl = nullptr;
        // A press that lost the mouse before it moved far enough drags nothing.
        FDragPending = false;
        FDraggingLink = nullptr;
        return;
    default:
        break;
    }
    TqcControl::Dispatch(Message);
}

// Menu mode installs no key handling of its own: the bar library's keyboard hook offers each key
// to keyboard navigation first and sends what it leaves to the active bar window, so a key takes
// one way whether a menu is open or not.
void TCustomqxBarControl::WMKeyDown(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    TqcControl::Dispatch(Message);
    if (!self.Alive() || GetActiveBarControl() == nullptr) {
        return;
    }
    Word key = Word(Message.WParam);
    if (IsVertical()) {
        // Arrows turn by a quarter in a vertical bar.
        switch (key) {
        case VK_LEFT:
            key = VK_UP;
            break;
        case VK_UP:
            key = VK_LEFT;
            break;
        case VK_RIGHT:
            key = VK_DOWN;
            break;
        case VK_DOWN:
            key = VK_RIGHT;
            break;
        default:
            break;
        }
        Message.WParam = key;
    }
    if (GetBarControlKind() == bckSubMenu) {
        // In a menu Up and Down walk the entries; Left and Right open and close menus.
        if (key == VK_LEFT || key == VK_RIGHT) {
            key = 0;
        } else if (key == VK_UP) {
            key = VK_LEFT;
        } else if (key == VK_DOWN) {
            key = VK_RIGHT;
        }
    }
    const bool tab = key == VK_TAB;
    if (tab) {
        if (GetKeyState(VK_CONTROL) < 0) {
            SelectNextToolbar(GetKeyState(VK_SHIFT) >= 0);
            return;
        }
        key = GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
    }
    TqxBarItemLinks *links = ItemLinks();
    if (links != nullptr && (key == VK_HOME || key == VK_END)) {
        TqxBarItemLink *link
            = key == VK_HOME ? links->GetFirstSelectableLink() : links->GetLastSelectableLink();
        if (link != nullptr) {
            SetSelectedControl(link->Control());
        }
    } else if (links != nullptr && (key == VK_LEFT || key == VK_RIGHT)) {
        TqxBarItemLink *selected = SelectedLink();
        TqxBarItemLink *link = nullptr;
        if (selected == nullptr) {
            link = links->GetFirstSelectableLink();
        } else {
            link = key == VK_LEFT ? links->GetPrevSelectableLink(selected, false)
                                  : links->GetNextSelectableLink(selected, false);
        }
        if (link != nullptr && link->Control() != nullptr) {
            SetSelectedControl(link->Control());
            // Tab onto an edit goes into it at once.
            TqxBarItemControl *selectedControl = self.Alive() ? GetSelectedControl() : nullptr;
            if (tab && selectedControl != nullptr && selectedControl->HasInnerWindow()) {
                selectedControl->PressAndClick(false);
            }
        }
    } else if (key == VK_MENU
               || (key == VK_F10 && GetBarManager() != nullptr
                   && GetBarManager()->UseF10ForMenu())) {
        Message.WParam = 0;
        HideAll();
        return;
    } else if (links != nullptr && IsAccessCharKey(key)) {
        bool notUnique = false;
        TqxBarItemLink *link = FindAccessKeyLink(key, AccelShiftState(), notUnique, SelectedLink());
        if (link != nullptr && link->Control() != nullptr) {
            SelectAccessKeyControl(link->Control(), notUnique);
            return;
        }
    }
    if (!self.Alive() || GetActiveBarControl() == nullptr) {
        return;
    }
    if (PassKeyToSelectedControl(Word(Message.WParam))) {
        return;
    }
    if (self.Alive()) {
        ProcessKey(Message);
    }
}

bool TCustomqxBarControl::PassKeyToSelectedControl(Word AKey)
{
    TqxBarItemControl *control = GetSelectedControl();
    if (control == nullptr || !control->GetEnabled() || !control->WantsKey(AKey)) {
        return false;
    }
    control->KeyDown(AKey);
    return true;
}

void TCustomqxBarControl::ProcessKey(TMessage &Message)
{
    if (Message.WParam != VK_RETURN) {
        return;
    }
    if (TqxBarItemControl *control = GetSelectedControl()) {
        ClickControlByKey(control);
    }
}

void ClickControlByKey(TqxBarItemControl *AControl)
{
    // The key tips the keyboard waited for or showed go before the command runs.
    IqxBarKeyboardNavigation *navigation = BarKeyboardNavigation();
    if (navigation != nullptr && navigation->KeyTipsPending()) {
        TqcObjectLinkScope control(AControl);
        navigation->EndKeyboardNavigation();
        if (!control.Alive()) {
            return;
        }
    }
    // Disabled controls can be selected with the keys, but Enter does not click them.
    AControl->PressAndClick(false);
}

namespace {

/// The next manager of the program (wrapping) that has bars; the start itself when none has.
TqxBarManager *FindManagerWithBars(TqxBarManager *AManager, bool AForward)
{
    TqxBarManagerList *list = BarManagerList();
    TqxBarManager *manager = AManager;
    for (Integer i = 0; list != nullptr && i < list->Count(); ++i) {
        manager = list->FindNextManager(manager, AForward);
        if (manager == nullptr || manager == AManager || manager->Bars()->Count() > 0) {
            break;
        }
    }
    return manager != nullptr ? manager : AManager;
}

/// The first selectable control of a shown toolbar's window, or null.
TqxBarItemControl *FirstSelectableControlOf(TqxBar *ABar)
{
    TCustomqxBarControl *window = ABar->ItemLinks()->BarControl();
    if (!ABar->Visible() || window == nullptr || !window->HandleAllocated()
        || window->ItemLinks() == nullptr) {
        return nullptr;
    }
    TqxBarItemLink *link = window->ItemLinks()->GetFirstSelectableLink();
    return link != nullptr ? link->Control() : nullptr;
}

} // namespace

void TCustomqxBarControl::SelectNextToolbar(bool AForward)
{
    TCustomqxBarControl *root = GetRootToolbarControl(this);
    TqxBar *start = root != nullptr ? root->GetToolbarBar() : nullptr;
    TqxBarManager *startManager = start != nullptr ? start->BarManager() : nullptr;
    if (startManager == nullptr) {
        return;
    }
    const Integer startIndex = startManager->Bars()->IndexOf(start);
    TqxBarManager *manager = startManager;
    Integer index = startIndex;
    // Each bar of each manager is looked at once at most.
    Integer remaining = 0;
    if (TqxBarManagerList *list = BarManagerList()) {
        for (Integer i = 0; i < list->Count(); ++i) {
            remaining += list->GetManager(i)->Bars()->Count();
        }
    }
    for (; remaining >= 0; --remaining) {
        index += AForward ? 1 : -1;
        if (index < 0 || index >= manager->Bars()->Count()) {
            manager = FindManagerWithBars(manager, AForward);
            index = AForward ? 0 : manager->Bars()->Count() - 1;
        }
        if ((manager == startManager && index == startIndex) || index < 0) {
            return;
        }
        TqxBar *bar = manager->Bars()->Items(index);
        TqxBarItemControl *control = FirstSelectableControlOf(bar);
        if (control == nullptr) {
            continue;
        }
        TqcObjectLinkScope alive(control);
        // Open menus of the chain close with it; the window that had menu mode gives it up.
        TCustomqxBarControl *active = GetActiveBarControl();
        if (active != nullptr && active != root) {
            active->HideAll();
        }
        if (IsBarControlAlive(root)) {
            root->ReleaseFocus();
        }
        TCustomqxBarControl *window = alive.Alive() ? bar->ItemLinks()->BarControl() : nullptr;
        if (IsBarControlAlive(window)) {
            window->SelectItemControl(control);
        }
        return;
    }
}

TqxBarItemLink *TCustomqxBarControl::FindAccessKeyLink(Word AKey,
                                                       Integer AShift,
                                                       bool &ANotUnique,
                                                       TqxBarItemLink *AAfterLink)
{
    ANotUnique = false;
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        return nullptr;
    }
    TqxBarItemLink *link = links->FindAccelLink(AKey, AShift, AAfterLink);
    if (link == nullptr || link->Item() == nullptr || !link->Item()->GetEnabled()) {
        return nullptr;
    }
    TqxBarItemLink *next = links->FindAccelLink(AKey, AShift, link);
    ANotUnique = next != nullptr && next != link;
    return link;
}

void TCustomqxBarControl::SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique)
{
    TqcObjectLinkScope self(this);
    SetSelectedControl(AControl);
    if (self.Alive() && !ANotUnique) {
        // A unique key runs its entry as Enter would.
        Perform(WM_KEYDOWN, VK_RETURN, 0);
    }
}
