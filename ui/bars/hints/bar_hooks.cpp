#include "ui/bars/hints/bar_hooks.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/win/messages.h"
#include "platform/win/mouse_messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/quick_bar_closing.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/hints/bar_shortcuts.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/combo_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/menu_animation.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

#include <vector>

namespace {

struct THookState
{
    HHOOK Keyboard = nullptr;
    HHOOK Mouse = nullptr;
    HHOOK CallWndProc = nullptr;
    std::vector<TqxBarManager *> Managers;
    bool KeyRemembered = false;
    Word RememberedKey = 0;
    bool AltPending = false;
    bool InOutsideClick = false;
    bool CaptionButtonTracking = false;
    bool AppDeactivating = false;
    bool AppActive = true;
};

THookState &Hooks()
{
    static THookState state;
    return state;
}

bool IsKeyDown(Integer AKey)
{
    return (GetKeyState(AKey) & 0x8000) != 0;
}

/// An edit or combo inside the bar window has the focus: keys and the wheel are its own.
bool HasFocusedInnerWindow(TCustomqxBarControl *ABar)
{
    const HWND focus = GetFocus();
    return focus != nullptr && ABar->HandleAllocated() && IsChild(ABar->WindowHandle(), focus);
}

/// The manager of the window or of the nearest parent that has one. For Alt and F10 only a
/// manager with a root to start on counts: one without (an MDI child whose menu is merged into
/// the frame's, a frame's toolbars) lets the keys go on to the windows around it.
TqxBarManager *ManagerOfWindow(HWND AWindow, bool AWithRoot = false)
{
    for (HWND window = AWindow; window != nullptr; window = GetParent(window)) {
        TqxBarManager *manager = FindManagerOfWindow(window);
        if (manager != nullptr && (!AWithRoot || GetBarRootHelper(manager) != nullptr)) {
            return manager;
        }
        if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return nullptr;
}

/// Whether a bar window of the manager holds the keyboard focus (an edit inside a toolbar).
bool HasFocusedBarControl(TqxBarManager *AManager)
{
    const HWND focus = GetFocus();
    if (focus == nullptr) {
        return false;
    }
    for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
        TqxBarControl *bar = AManager->Bars()->Items(i)->Control();
        if (bar != nullptr && bar->HandleAllocated()
            && (bar->WindowHandle() == focus || IsChild(bar->WindowHandle(), focus))) {
            return true;
        }
    }
    return false;
}

/// The manager that Alt, F10 and accelerators work for: the one around the focused window,
/// else the active form's, else (for managers that allow it) the main form's, else for other
/// keys the manager of the active form itself. None while customizing or while a bar window of
/// the form holds the focus: the keys are that edit's.
TqxBarManager *FindManagerForKeys(bool AAltOrF10)
{
    TqxBarManager *manager = ManagerOfWindow(GetFocus(), AAltOrF10);
    if (manager == nullptr && Screen != nullptr && Screen->ActiveForm() != nullptr
        && Screen->ActiveForm()->HandleAllocated()) {
        manager = ManagerOfWindow(Screen->ActiveForm()->WindowHandle(), AAltOrF10);
    }
    if (manager == nullptr) {
        TCustomForm *mainForm = AppForms().MainForm();
        // A modal dialog disables the main form's window, not its Enabled setting.
        if (mainForm != nullptr && mainForm->HandleAllocated() && mainForm->Enabled()
            && IsWindowEnabled(mainForm->WindowHandle())) {
            TqxBarManager *candidate = ManagerOfWindow(mainForm->WindowHandle(), AAltOrF10);
            if (candidate != nullptr && candidate->AllowCallFromAnotherForm()) {
                manager = candidate;
            }
        }
    }
    if (manager == nullptr && !AAltOrF10) {
        const HWND active = GetActiveWindow();
        auto *form = active != nullptr && IsWindowEnabled(active)
                         ? dynamic_cast<TCustomForm *>(FindControl(active))
                         : nullptr;
        for (TqxBarManager *candidate : Hooks().Managers) {
            if (form != nullptr && GetManagerFormOfKind(candidate, fkMain) == form) {
                manager = candidate;
                break;
            }
        }
    }
    if (manager == nullptr || manager->IsCustomizingOrDesigning()) {
        return nullptr;
    }
    TCustomForm *form = GetManagerFormOfKind(manager, fkAny);
    for (TqxBarManager *other : Hooks().Managers) {
        if ((other == manager || (form != nullptr && GetManagerFormOfKind(other, fkAny) == form))
            && HasFocusedBarControl(other)) {
            return nullptr;
        }
    }
    return manager;
}

/// A link (or a toolbar) is being dragged while the bars are customized.
bool IsItemDragRunning()
{
    TqxBarDesignController *controller = BarDesignController();
    return controller != nullptr && controller->Dragging;
}

/// Alt without Ctrl.
bool IsBareAlt(Word AKey)
{
    return AKey == VK_MENU && !IsKeyDown(VK_CONTROL);
}

/// F10 without modifiers, where the manager opens its menu by F10.
bool IsBareF10(Word AKey, const TqxBarManager *AManager)
{
    return AKey == VK_F10 && !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)
           && AManager != nullptr && AManager->UseF10ForMenu();
}

/// The key is the menu key as MenuActivationHandler takes it: going down, a bare Alt or F10
/// (repeats included); coming up, the key that armed it while it is still pending.
bool IsMenuKeyStroke(Word AKey, bool ADown)
{
    if (AKey != VK_MENU && AKey != VK_F10) {
        return false;
    }
    if (!ADown) {
        return Hooks().AltPending;
    }
    return IsBareAlt(AKey) || (AKey == VK_F10 && IsBareF10(AKey, FindManagerForKeys(true)));
}

bool KeyHandler(Word AKey, LPARAM AFlags)
{
    THookState &state = Hooks();
    const bool down = (AFlags & (LPARAM(1) << 31)) == 0;
    if (down) {
        TqxBarMenuAnimationPlayer::StopAll();
    }
    if (state.KeyRemembered && state.RememberedKey == AKey && !down) {
        state.KeyRemembered = false;
        return true;
    }
    // A link being dragged while customizing takes no keys here.
    if (IsItemDragRunning()) {
        return false;
    }
    if (BarKeyboardNavigation() != nullptr
        && BarKeyboardNavigation()->TakesKey(AKey, GetShiftFlags())) {
        if (down) {
            state.KeyRemembered = true;
            state.RememberedKey = AKey;
            BarKeyboardNavigation()->ProcessKey(AKey, GetShiftFlags());
        }
        return true;
    }
    if (BarKeyboardNavigation() != nullptr) {
        BarKeyboardNavigation()->KeyPassed(AKey, down, IsMenuKeyStroke(AKey, down));
    }
    // A bar window that takes no input (its form is disabled by a dialog) gets no keys either.
    TCustomqxBarControl *active = GetActiveBarControl();
    if (!IsActiveBarControlUsable() || active->IsCustomizing()) {
        if (AKey == VK_MENU) {
            // Alt closes an open quick-customization bar and is used up with it.
            TqxBarDesignController *controller = BarDesignController();
            TqxBarQuickControl *quick
                = controller != nullptr ? controller->QuickControl() : nullptr;
            if (active != nullptr || quick == nullptr) {
                return false;
            }
            state.KeyRemembered = true;
            state.RememberedKey = AKey;
            quick->HideAll();
            if (!IsKeyDown(VK_MENU)) {
                state.KeyRemembered = false;
            }
            return true;
        }
        if (AKey == VK_ESCAPE && active != nullptr && active->HandleAllocated()
            && GetCapture() == active->WindowHandle()) {
            ReleaseCapture();
            return true;
        }
        // While customizing, Esc selects the owner of the selected link and Del deletes it
        // (Ctrl+Del its item), when the focus is in the customized form.
        TqxBarDesignController *controller = BarDesignController();
        if (!down || controller == nullptr) {
            return false;
        }
        if (AKey == VK_ESCAPE) {
            return controller->SelectParentOfSelection(true);
        }
        if (AKey == VK_DELETE) {
            return controller->DeleteCurrentSelection(IsKeyDown(VK_CONTROL), true);
        }
        return false;
    }
    // An open menu takes the keys, unless an edit inside a bar has the focus.
    if (HasFocusedInnerWindow(active)) {
        return false;
    }
    if (down) {
        state.KeyRemembered = true;
        state.RememberedKey = AKey;
    }
    SendMessage(active->Handle(), down ? WM_KEYDOWN : WM_KEYUP, AKey, AFlags);
    if (GetActiveBarControl() != nullptr || !down) {
        state.KeyRemembered = false;
    }
    return true;
}

bool AcceleratorStep(TqxBarManager *AManager, Word AKey, LPARAM AFlags)
{
    if (AManager->HandleShortCut(AddShiftStateToKey(AKey, AFlags))) {
        return true;
    }
    if (!IsKeyDown(VK_MENU)) {
        return false;
    }
    TqxBarItemLink *link = AManager->FindAccelLink(AKey, GetShiftFlags() & ~AccelAlt);
    if (link == nullptr || link->Item() == nullptr || !link->Item()->GetEnabled()) {
        return false;
    }
    TqxBarItemLinks *links = link->Links();
    TqxBarItemLink *other = links != nullptr
                                ? links->FindAccelLink(AKey, GetShiftFlags() & ~AccelAlt, link)
                                : nullptr;
    TqxBarItemControl *control = link->Control();
    if (control == nullptr || control->BarControl() == nullptr) {
        return true;
    }
    // The bar window takes menu mode (and the manager's focus) as after a press with the
    // mouse; a link no other shares the key with runs at once.
    TCustomqxBarControl *bar = control->BarControl();
    const bool shared = other != nullptr && other != link;
    TqcObjectLinkScope alive(bar);
    if (bar->GetSelectedControl() != control || shared) {
        // The bar window takes menu mode on the link: a key shared by several links only
        // selects, and the window's own keys (the same key again, arrows, Enter, Escape) go on
        // from there.
        bar->SelectItemControl(control);
    }
    if (!shared && alive.Alive() && bar->ContainsItemControl(control)) {
        // A sub item opens its menu as if the window had been pressed down on it.
        if (dynamic_cast<TqxBarSubItemControl *>(control) != nullptr) {
            bar->SetIsDowned(true);
        }
        control->PressAndClick(false);
    }
    return true;
}

bool MenuActivationHandler(Word AKey, LPARAM AFlags)
{
    THookState &state = Hooks();
    TqxBarManager *manager = FindManagerForKeys(AKey == VK_MENU || AKey == VK_F10);
    if (manager == nullptr) {
        return false;
    }
    const bool down = (AFlags & (LPARAM(1) << 31)) == 0;
    const bool bareAlt = IsBareAlt(AKey);
    const bool bareF10 = IsBareF10(AKey, manager);
    // Only the repeat of a key the bars used up goes on to the accelerators.
    const bool autoRepeat = (AFlags & (LPARAM(1) << 30)) != 0;
    const bool repeating = autoRepeat && state.KeyRemembered && state.RememberedKey == AKey;
    if (down) {
        if ((!bareAlt && !bareF10) || repeating) {
            state.AltPending = false;
            return AcceleratorStep(manager, AKey, AFlags);
        }
        // Any other repeat of a held Alt or F10 changes nothing: its first press armed the
        // menu key, so its release enters menu mode, unless the key tips came up while it was
        // held; a repeat must not arm it again after that.
        if (autoRepeat) {
            return false;
        }
        manager->HideHint();
        state.AltPending = true;
        if (BarKeyboardNavigation() != nullptr) {
            BarKeyboardNavigation()->MenuKeyPressed(manager);
        }
        return false;
    }
    if ((AKey == VK_MENU && state.AltPending) || (bareF10 && state.AltPending)) {
        state.AltPending = false;
        if (BarKeyboardNavigation() != nullptr) {
            BarKeyboardNavigation()->StartNavigation(manager);
        }
        return true;
    }
    return false;
}

LRESULT KeyboardHookProc(Integer code, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (code != HC_NOREMOVE && Hooks().CaptionButtonTracking) {
        // A pressed caption button holds the input until it is released.
        result = 1;
    } else if (code >= 0 && code != HC_NOREMOVE && wParam != VK_PROCESSKEY) {
        const Word key = Word(wParam);
        if (KeyHandler(key, lParam)) {
            result = 1;
        } else if (GetCapture() == nullptr && MenuActivationHandler(key, lParam)) {
            result = 1;
        }
    }
    const LRESULT next = CallNextHookEx(Hooks().Keyboard, code, wParam, lParam);
    return result != 0 ? result : next;
}

/// Whether the window belongs to the chain of open bar windows; APassClick when a chain member
/// only owns it (its own popup, an inner edit) rather than contains it.
bool IsWindowInActiveBarChain(HWND AWindow, bool &APassClick)
{
    APassClick = false;
    TCustomqxBarControl *active = GetActiveBarControl();
    // A chain that takes no input (its form is disabled by a dialog) keeps what it has.
    if (active != nullptr && active->HandleAllocated() && !IsWindowEnabled(active->WindowHandle())
        && (GetActiveBarManager() == nullptr || !GetActiveBarManager()->IsCustomizing())) {
        return true;
    }
    // The whole chain: from its root window down through the open child menus.
    TCustomqxBarControl *root = active;
    // A quick-customization chain ends at its own root: its toolbar lies outside it.
    while (root != nullptr && root->GetOwnerBarInChain() != nullptr) {
        root = root->GetOwnerBarInChain();
    }
    for (TCustomqxBarControl *bar = root; bar != nullptr; bar = bar->ChildBar()) {
        if (bar->HandleAllocated()
            && (bar->WindowHandle() == AWindow || IsChild(bar->WindowHandle(), AWindow))) {
            return true;
        }
    }
    // A window a chain member owns (the list of its combo, an inner edit's popup) is part of it,
    // though the member does not contain it.
    for (TCustomqxBarControl *bar = root; bar != nullptr; bar = bar->ChildBar()) {
        if (!bar->HandleAllocated()) {
            continue;
        }
        bool owned
            = bar->OwnsWindow(AWindow) || ItemControlOwnsWindow(bar->GetSelectedControl(), AWindow);
        for (HWND owner = AWindow != nullptr ? GetWindow(AWindow, GW_OWNER) : nullptr;
             owner != nullptr && !owned;
             owner = GetWindow(owner, GW_OWNER)) {
            owned = owner == bar->WindowHandle();
        }
        if (owned) {
            APassClick = true;
            return true;
        }
    }
    return false;
}

bool IsButtonUpOutside(UINT AMessage)
{
    return AMessage == WM_RBUTTONUP || AMessage == WM_NCRBUTTONUP || AMessage == WM_MBUTTONUP
           || AMessage == WM_NCMBUTTONUP;
}

/// The item control the mouse works with: the selected one of the bar window the record's
/// window belongs to; else, while the mouse is captured in menu mode, the active window's
/// selected one when the pointer is over that window, or over another window only when that
/// control's combo list is dropped down (the list is its own window).
TqxBarItemControl *GetItemControlUnderMouse(const MOUSEHOOKSTRUCT &ARecord)
{
    for (HWND window = ARecord.hwnd; window != nullptr; window = GetParent(window)) {
        if (auto *bar = dynamic_cast<TCustomqxBarControl *>(FindControl(window))) {
            if (TqxBarItemControl *selected = bar->GetSelectedControl()) {
                return selected;
            }
            break;
        }
    }
    TCustomqxBarControl *active = GetActiveBarControl();
    if (GetCapture() == nullptr || active == nullptr || !active->HandleAllocated()) {
        return nullptr;
    }
    TqxBarItemControl *selected = active->GetSelectedControl();
    if (selected == nullptr || WindowFromPoint(ARecord.pt) == active->WindowHandle()) {
        return selected;
    }
    auto *combo = dynamic_cast<TCustomqxBarComboControl *>(selected);
    return combo != nullptr && combo->IsDroppedDown() ? selected : nullptr;
}

bool OutsideClicks(const MOUSEHOOKSTRUCT &ARecord, UINT AMessage)
{
    THookState &state = Hooks();
    if (!state.InOutsideClick && GetActiveBarControl() == nullptr
        && IsMouseButtonDownMessage(AMessage)) {
        CloseQuickControlOnPressOutside(ARecord.hwnd);
    }
    if (state.InOutsideClick || GetActiveBarControl() == nullptr) {
        return false;
    }
    state.InOutsideClick = true;
    bool consumed = false;
    bool passClick = false;
    if (IsButtonUpOutside(AMessage)) {
        // The release of a button pressed outside the menus does not reach the form.
        consumed = GetItemControlUnderMouse(ARecord) == nullptr
                   && !IsWindowInActiveBarChain(ARecord.hwnd, passClick);
    } else if (IsMouseButtonDownMessage(AMessage) && !IsItemDragRunning()) {
        // A link dragged over the open menus keeps them open whatever else is pressed: the
        // drag drops into them.
        while (TCustomqxBarControl *active = GetActiveBarControl()) {
            if (IsWindowInActiveBarChain(ARecord.hwnd, passClick)) {
                break;
            }
            active->HideAll();
            if (ARecord.hwnd != nullptr && !IsWindowVisible(ARecord.hwnd)) {
                consumed = true;
            }
            if (GetActiveBarControl() == active) {
                break;
            }
        }
    }
    state.InOutsideClick = false;
    return consumed;
}

/// A move over a bar window that another window receives (an inner edit, a window holding the
/// pointer) moves over the bar window too, so its hot item follows the pointer.
void ForwardMoveToBarUnderPointer(const MOUSEHOOKSTRUCT &ARecord)
{
    TCustomqxBarControl *bar = nullptr;
    for (HWND window = WindowFromPoint(ARecord.pt); window != nullptr && bar == nullptr;
         window = GetParent(window)) {
        bar = dynamic_cast<TCustomqxBarControl *>(FindControl(window));
    }
    if (bar == nullptr || !bar->HandleAllocated() || bar->WindowHandle() == ARecord.hwnd) {
        return;
    }
    const TPoint point = bar->ScreenToClient(ARecord.pt);
    bar->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(point.X, point.Y));
}

/// Descends from AParent through the visible child windows at the point: whether the window
/// reached is AControl.
bool IsControlWindowAtPoint(HWND AParent, HWND AControl, TPoint APoint)
{
    HWND window = AParent;
    while (window != nullptr) {
        TPoint client = APoint;
        ScreenToClient(window, &client);
        const HWND child = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == window) {
            break;
        }
        window = child;
    }
    return window != nullptr && window == AControl;
}

/// A manager whose owner is a window inside a form gets no mouse input of its own while its
/// Customize dialog is open: a message over the owner counts as one over its frame.
void RedirectToCustomizingOwner(MOUSEHOOKSTRUCT &ARecord, UINT &AMessage)
{
    TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm();
    TqxBarManager *manager = dialog != nullptr ? dialog->BarManager() : nullptr;
    auto *owner = manager != nullptr ? dynamic_cast<TWinControl *>(manager->Owner()) : nullptr;
    if (owner == nullptr || !owner->HandleAllocated()
        || (GetWindowLong(owner->WindowHandle(), GWL_STYLE) & WS_CHILD) == 0
        || !IsControlWindowAtPoint(ARecord.hwnd, owner->WindowHandle(), ARecord.pt)) {
        return;
    }
    if (AMessage >= WM_MOUSEMOVE && AMessage <= WM_MBUTTONDBLCLK) {
        AMessage -= WM_MOUSEMOVE - WM_NCMOUSEMOVE;
    }
    ARecord.hwnd = owner->WindowHandle();
    ARecord.wHitTestCode = UINT(HTERROR);
}

/// A frame message that no window takes (hit test HTERROR) over a toolbar of the customizing
/// manager goes to that toolbar: the toolbar under the cursor, or null.
TCustomqxBarControl *CustomizingBarHit(MOUSEHOOKSTRUCT &ARecord, UINT AMessage)
{
    TqxBarManagerList *managers = BarManagerList();
    TqxBarManager *manager = managers != nullptr ? managers->GetCustomizingManager() : nullptr;
    if (manager == nullptr || ARecord.wHitTestCode != UINT(HTERROR)
        || FindControl(ARecord.hwnd) == nullptr) {
        return nullptr;
    }
    TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm();
    auto *owner = dynamic_cast<TWinControl *>(manager->Owner());
    const HWND active = GetActiveWindow();
    const bool dialogActive
        = dialog != nullptr && dialog->HandleAllocated() && active == dialog->WindowHandle();
    const bool insideOwner
        = owner != nullptr && owner->HandleAllocated() && active != nullptr
          && (active == owner->WindowHandle() || IsChild(owner->WindowHandle(), active));
    if (!dialogActive && !insideOwner) {
        return nullptr;
    }
    for (Integer i = 0; i < manager->Bars()->Count(); ++i) {
        TqxBarControl *bar = manager->Bars()->Items(i)->Control();
        if (bar == nullptr || !bar->IsCursorOverWindow()) {
            continue;
        }
        ARecord.hwnd = bar->WindowHandle();
        ARecord.wHitTestCode = UINT(
            SendMessage(ARecord.hwnd, WM_NCHITTEST, 0, MAKELPARAM(ARecord.pt.X, ARecord.pt.Y)));
        SendMessage(ARecord.hwnd,
                    WM_SETCURSOR,
                    WPARAM(ARecord.hwnd),
                    MAKELPARAM(LOWORD(ARecord.wHitTestCode), AMessage));
        return bar;
    }
    return nullptr;
}

/// The message a bar hit of the customizing manager stands for reaches the toolbar as its own
/// client message.
void SendBarHit(TCustomqxBarControl *ABar, const MOUSEHOOKSTRUCT &ARecord, UINT AMessage)
{
    if (AMessage >= WM_NCMOUSEMOVE && AMessage <= WM_NCMBUTTONDBLCLK) {
        AMessage += WM_MOUSEMOVE - WM_NCMOUSEMOVE;
    }
    WPARAM keys = 0;
    const std::pair<Integer, WPARAM> flags[] = {{VK_CONTROL, MK_CONTROL},
                                                {VK_LBUTTON, MK_LBUTTON},
                                                {VK_MBUTTON, MK_MBUTTON},
                                                {VK_RBUTTON, MK_RBUTTON},
                                                {VK_SHIFT, MK_SHIFT}};
    for (const auto &[key, flag] : flags) {
        if (GetKeyState(key) < 0) {
            keys |= flag;
        }
    }
    if (AMessage != WM_MOUSEMOVE) {
        if (TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm();
            dialog != nullptr && dialog->HandleAllocated()) {
            SetForegroundWindow(dialog->WindowHandle());
        }
    }
    const TPoint point = ABar->ScreenToClient(ARecord.pt);
    SendMessage(ABar->WindowHandle(), AMessage, keys, MAKELPARAM(point.X, point.Y));
}

LRESULT MouseHookProc(Integer code, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    const auto *record = reinterpret_cast<const MOUSEHOOKSTRUCT *>(lParam);
    const UINT message = UINT(wParam);
    if (code == HC_ACTION && IsMouseButtonDownMessage(message)
        && BarKeyboardNavigation() != nullptr) {
        BarKeyboardNavigation()->MouseButtonPressed();
    }
    if (code >= 0 && record != nullptr) {
        TCustomqxBarControl *active = GetActiveBarControl();
        if (message == WM_MOUSEWHEEL && active != nullptr) {
            if (!HasFocusedInnerWindow(active)) {
                result = 1;
            }
        } else if (message == WM_RBUTTONUP || GetCapture() != record->hwnd) {
            MOUSEHOOKSTRUCT hit = *record;
            UINT hitMessage = message;
            RedirectToCustomizingOwner(hit, hitMessage);
            TCustomqxBarControl *bar = CustomizingBarHit(hit, hitMessage);
            if (OutsideClicks(*record, message)) {
                result = 1;
            } else if (bar != nullptr) {
                SendBarHit(bar, hit, hitMessage);
                result = 1;
            } else if (message == WM_MOUSEMOVE) {
                ForwardMoveToBarUnderPointer(*record);
            }
        }
    }
    const LRESULT next = CallNextHookEx(Hooks().Mouse, code, wParam, lParam);
    return result != 0 ? result : next;
}

/// A child of the main form's MDI client changed: the main form's manager follows its active
/// child.
void TrackMDIClientChange(HWND AParent)
{
    if (AParent == nullptr
        || GetClassName(AParent).compare(u"MDICLIENT", Qt::CaseInsensitive) != 0) {
        return;
    }
    TCustomForm *main = AppForms().MainForm();
    if (main == nullptr || !main->HandleAllocated()) {
        return;
    }
    TqxBarManager *manager = ManagerOfWindow(main->WindowHandle());
    if (manager != nullptr && !IsManagerDestroying(manager)) {
        manager->ActiveMDIChildChanged();
    }
}

bool IsFormMessageOfInterest(UINT AMessage)
{
    switch (AMessage) {
    case WM_ACTIVATE:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CHILDACTIVATE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_SYSCOMMAND:
    case WM_MDIACTIVATE:
        return true;
    default:
        return false;
    }
}

/// The managers of frames inside a form see its activation, colour and setting changes too:
/// the hook finds only the manager of the form itself.
void BroadcastFormMessage(
    HWND AWindow, TqxBarManager *AFound, UINT AMessage, WPARAM WParam, LPARAM LParam)
{
    TqxBarManagerList *managers = BarManagerList();
    if (managers == nullptr || !IsFormMessageOfInterest(AMessage)) {
        return;
    }
    std::vector<TqxBarManager *> inside;
    for (Integer i = 0; i < managers->Count(); ++i) {
        TqxBarManager *manager = managers->GetManager(i);
        auto *owner = dynamic_cast<TWinControl *>(manager->Owner());
        if (manager == AFound || owner == nullptr || !owner->HandleAllocated()
            || IsManagerDestroying(manager)) {
            continue;
        }
        const HWND ownerWindow = owner->WindowHandle();
        if (ownerWindow != AWindow && IsChild(AWindow, ownerWindow)
            && GetManagerFormOfKind(manager, fkMain) != nullptr) {
            inside.push_back(manager);
        }
    }
    // A manager may go while another handles the message: each is looked up again.
    for (TqxBarManager *manager : inside) {
        if (managers == BarManagerList() && managers->IndexOf(manager) >= 0) {
            manager->ProcessFormMessage(AWindow, AMessage, WParam, LParam);
        }
    }
}

/// A window of another process (or none at all: the activation left the program).
bool IsForeignProcessWindow(HWND AWindow)
{
    if (AWindow == nullptr || !IsWindow(AWindow)) {
        return true;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(AWindow, &process);
    DWORD own = 0;
    if (TCustomForm *main = AppForms().MainForm(); main != nullptr && main->HandleAllocated()) {
        GetWindowThreadProcessId(main->WindowHandle(), &own);
    }
    return own != 0 && process != own;
}

/// The program's activation as the window messages tell it.
void TrackApplicationActivation(const CWPSTRUCT &ARecord)
{
    THookState &state = Hooks();
    if (ARecord.message == WM_ACTIVATE && LOWORD(ARecord.wParam) == WA_INACTIVE
        && IsForeignProcessWindow(reinterpret_cast<HWND>(ARecord.lParam))) {
        state.AppDeactivating = true;
    } else if (ARecord.message == WM_ACTIVATEAPP) {
        state.AppDeactivating = false;
        state.AppActive = ARecord.wParam != 0;
        if (TqxBarDesignController *controller = BarDesignController()) {
            controller->ApplicationActivated(state.AppActive);
        }
    }
}

/// The message of a form's window reaches the manager of that form, then the managers inside it.
void RouteFormMessage(const CWPSTRUCT &ARecord)
{
    HWND window = ARecord.hwnd;
    // The activation moving between a window and its own parent or child is no activation of
    // the form.
    if (ARecord.message == WM_ACTIVATE) {
        const HWND other = reinterpret_cast<HWND>(ARecord.lParam);
        if (other != nullptr && !IsForeignProcessWindow(other)
            && (IsChild(window, other) || IsChild(other, window))) {
            return;
        }
    }
    // Help asked while menus are open goes to their manager's form, unless that manager lies
    // inside the form the help was asked in.
    if (ARecord.message == WM_HELP && GetActiveBarControl() != nullptr) {
        TqxBarManager *active = GetActiveBarManager();
        TWinControl *asked = FindControl(window);
        TCustomForm *form = asked != nullptr ? GetParentForm(asked) : nullptr;
        const bool inside = form != nullptr && form->HandleAllocated() && active != nullptr
                            && IsManagerInsideWindow(active, form->WindowHandle());
        TCustomForm *activeForm = active != nullptr ? GetManagerFormOfKind(active, fkAny) : nullptr;
        if (!inside && activeForm != nullptr && activeForm->HandleAllocated()) {
            window = activeForm->WindowHandle();
        }
    }
    // Only the owner form's own window: the messages of its child windows are theirs.
    TWinControl *control = FindControl(window);
    TqxBarManager *manager = control != nullptr ? FindManagerOfComponent(control) : nullptr;
    if (ARecord.message == WM_HELP && manager == nullptr) {
        manager = ManagerOfWindow(window);
    }
    if (manager == nullptr && ARecord.message == WM_ACTIVATE) {
        if (const HWND parent = GetParent(window); parent != nullptr && IsWindowVisible(parent)) {
            manager = ManagerOfWindow(parent);
        }
    }
    if (manager != nullptr) {
        manager->ProcessFormMessage(window, ARecord.message, ARecord.wParam, ARecord.lParam);
    }
    BroadcastFormMessage(window, manager, ARecord.message, ARecord.wParam, ARecord.lParam);
}

LRESULT CallWndProcHookProc(Integer code, WPARAM wParam, LPARAM lParam)
{
    const auto *record = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code >= 0 && record != nullptr && record->hwnd != nullptr) {
        TrackApplicationActivation(*record);
        RouteFormMessage(*record);
        // The Customize dialog of an MDI frame shows and hides with the frame.
        TCustomForm *main = AppForms().MainForm();
        if (record->message == WM_WINDOWPOSCHANGED && main != nullptr
            && main->FormStyle() == fsMDIForm && main->HandleAllocated()
            && record->hwnd == main->WindowHandle() && !IsAnyPopupMenuShown()) {
            if (TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm()) {
                if (const auto *position = reinterpret_cast<const WINDOWPOS *>(record->lParam)) {
                    dialog->FollowOwnerVisibility(position->flags);
                }
            }
        }
    }
    const LRESULT result = CallNextHookEx(Hooks().CallWndProc, code, wParam, lParam);
    if (code >= 0 && record != nullptr && record->hwnd != nullptr
        && (record->message == WM_DESTROY || record->message == WM_CHILDACTIVATE
            || record->message == WM_MDIACTIVATE)) {
        TrackMDIClientChange(GetParent(record->hwnd));
    }
    return result;
}

void RemoveHooks()
{
    THookState &state = Hooks();
    RemoveHook(state.CallWndProc);
    RemoveHook(state.Mouse);
    RemoveHook(state.Keyboard);
    FreeBarHintWindow();
}

/// The hooks go with the last manager or with the manager list.
void EndWatch()
{
    THookState &state = Hooks();
    RemoveHooks();
    state.KeyRemembered = false;
    state.AltPending = false;
    // What the hooks saw of the program's activation goes with them: the next manager's
    // watch starts from a program in front, as the first one's did.
    state.AppActive = true;
    state.AppDeactivating = false;
}

} // namespace

Byte GetShiftFlags()
{
    Byte flags = 0;
    if (IsKeyDown(VK_SHIFT)) {
        flags |= AccelShift;
    }
    if (IsKeyDown(VK_MENU)) {
        flags |= AccelAlt;
    }
    if (IsKeyDown(VK_CONTROL)) {
        flags |= AccelCtrl;
    }
    return flags;
}

namespace {

/// What the managers and bar windows reach of the hooks.
class TqxBarWindowHooks final : public IqxBarWindowHooks
{
public:
    void ManagerCreated(TqxBarManager *AManager) override
    {
        THookState &state = Hooks();
        if (std::find(state.Managers.begin(), state.Managers.end(), AManager)
            == state.Managers.end()) {
            if (state.Managers.empty()) {
                InstallThreadHook(state.Keyboard, WH_KEYBOARD, KeyboardHookProc);
                InstallThreadHook(state.Mouse, WH_MOUSE, MouseHookProc);
                InstallThreadHook(state.CallWndProc, WH_CALLWNDPROC, CallWndProcHookProc);
            }
            state.Managers.push_back(AManager);
        }
        if (!AManager->IsDesigning()) {
            CreateBarHintWindow();
        }
    }

    void ManagerDestroyed(TqxBarManager *AManager) override
    {
        THookState &state = Hooks();
        auto it = std::find(state.Managers.begin(), state.Managers.end(), AManager);
        if (it == state.Managers.end()) {
            return;
        }
        state.Managers.erase(it);
        ManagerHintsGone(AManager);
        if (state.Managers.empty()) {
            EndWatch();
        }
    }

    void ManagerListDestroyed() override
    {
        THookState &state = Hooks();
        if (state.Managers.empty()) {
            return;
        }
        // Managers still alive as the library ends are forgotten: their destruction later finds
        // nothing to remove.
        for (TqxBarManager *manager : state.Managers) {
            ManagerHintsGone(manager);
        }
        state.Managers.clear();
        EndWatch();
    }

    bool AppInForeground() override
    {
        return Hooks().AppActive && !Hooks().AppDeactivating && GetActiveWindow() != nullptr;
    }

    void SetCaptionButtonTracking(bool Value) override { Hooks().CaptionButtonTracking = Value; }

    bool TakeEditKey(Word AKey, LPARAM AKeyData) override
    {
        return KeyHandler(AKey, AKeyData)
               || (GetCapture() == nullptr && MenuActivationHandler(AKey, AKeyData));
    }

    void SetAltPending() override { Hooks().AltPending = true; }
};

} // namespace

void InstallBarWindowHooks()
{
    // Never freed: managers destroyed while the program ends still leave the hooks.
    static auto *hooks = new TqxBarWindowHooks;
    SetBarWindowHooks(hooks);
}

bool BarHooksInstalled()
{
    return Hooks().Keyboard != nullptr;
}

bool CallBarMouseHook(UINT AMessage, const MOUSEHOOKSTRUCT &ARecord)
{
    MOUSEHOOKSTRUCT record = ARecord;
    return MouseHookProc(HC_ACTION, WPARAM(AMessage), reinterpret_cast<LPARAM>(&record)) != 0;
}
