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
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/animation/menu_animation.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/core/manager_lists.h"
#include "ui/bars/customize/quick_control.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/hints/bar_shortcuts.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/core_services.h"

#include <vector>

namespace {

struct THookState
{
    HHOOK Keyboard = nullptr;
    HHOOK Mouse = nullptr;
    HHOOK CallWndProc = nullptr;
    std::vector<TqxBarManager *> Managers;
    IqxBarKeyboardNavigation *Navigation = nullptr;
    bool KeyRemembered = false;
    Word RememberedKey = 0;
    bool AltPending = false;
    bool InOutsideClick = false;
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

TqxBarManager *ManagerOfWindow(HWND AWindow)
{
    for (HWND window = AWindow; window != nullptr; window = GetParent(window)) {
        if (TWinControl *control = FindControl(window)) {
            if (TqxBarManager *manager = FindManagerOfComponent(control)) {
                return manager;
            }
        }
        if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return nullptr;
}

/// The manager that Alt, F10 and accelerators work for: the one around the focused window,
/// else the active form's, else (for managers that allow it) the main form's.
TqxBarManager *FindManagerForKeys()
{
    TqxBarManager *manager = ManagerOfWindow(GetFocus());
    if (manager == nullptr && Screen != nullptr && Screen->ActiveForm() != nullptr
        && Screen->ActiveForm()->HandleAllocated()) {
        manager = ManagerOfWindow(Screen->ActiveForm()->WindowHandle());
    }
    if (manager == nullptr) {
        TCustomForm *mainForm = AppForms().MainForm();
        if (mainForm != nullptr && mainForm->HandleAllocated() && mainForm->Enabled()) {
            TqxBarManager *candidate = ManagerOfWindow(mainForm->WindowHandle());
            if (candidate != nullptr && candidate->AllowCallFromAnotherForm()) {
                manager = candidate;
            }
        }
    }
    if (manager != nullptr && manager->IsCustomizingOrDesigning()) {
        return nullptr;
    }
    return manager;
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
    if (state.Navigation != nullptr && state.Navigation->TakesKey(AKey, GetShiftFlags())) {
        if (down) {
            state.KeyRemembered = true;
            state.RememberedKey = AKey;
            state.Navigation->ProcessKey(AKey, GetShiftFlags());
        }
        return true;
    }
    if (state.Navigation != nullptr) {
        state.Navigation->KeyPassed(AKey, down);
    }
    TCustomqxBarControl *active = GetActiveBarControl();
    if (active == nullptr || active->IsCustomizing()) {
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
    TCustomqxBarControl *bar = control->BarControl();
    bar->SetSelectedControl(control);
    if (other == nullptr || other == link) {
        // The bar window is in menu mode from now on, as after a press with the mouse.
        bar->SetIsActive(true);
        SetActiveBarControl(GetRootBarControl(bar));
        control->PressAndClick(false);
    }
    return true;
}

bool MenuActivationHandler(Word AKey, LPARAM AFlags)
{
    THookState &state = Hooks();
    TqxBarManager *manager = FindManagerForKeys();
    if (manager == nullptr) {
        return false;
    }
    const bool down = (AFlags & (LPARAM(1) << 31)) == 0;
    const bool anyShift = IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU);
    const bool bareAlt = AKey == VK_MENU && !IsKeyDown(VK_CONTROL);
    const bool bareF10 = AKey == VK_F10 && !anyShift && manager->UseF10ForMenu();
    const bool repeating = (AFlags & (LPARAM(1) << 30)) != 0;
    if (down) {
        if ((!bareAlt && !bareF10) || repeating) {
            state.AltPending = false;
            return AcceleratorStep(manager, AKey, AFlags);
        }
        manager->HideHint();
        state.AltPending = true;
        if (state.Navigation != nullptr) {
            state.Navigation->MenuKeyPressed(manager);
        }
        return false;
    }
    if ((AKey == VK_MENU && state.AltPending) || (bareF10 && state.AltPending)) {
        state.AltPending = false;
        if (state.Navigation != nullptr) {
            state.Navigation->StartNavigation(manager);
        }
        return true;
    }
    return false;
}

LRESULT KeyboardHookProc(Integer code, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (code >= 0 && code != HC_NOREMOVE && wParam != VK_PROCESSKEY) {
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
    // The whole chain: from its root window down through the open child menus.
    TCustomqxBarControl *root = GetActiveBarControl();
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
    return false;
}

bool IsButtonUpOutside(UINT AMessage)
{
    return AMessage == WM_RBUTTONUP || AMessage == WM_NCRBUTTONUP || AMessage == WM_MBUTTONUP
           || AMessage == WM_NCMBUTTONUP;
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
        consumed = !IsWindowInActiveBarChain(ARecord.hwnd, passClick);
    } else if (IsMouseButtonDownMessage(AMessage)) {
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

LRESULT MouseHookProc(Integer code, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    const auto *record = reinterpret_cast<const MOUSEHOOKSTRUCT *>(lParam);
    const UINT message = UINT(wParam);
    if (code == HC_ACTION && IsMouseButtonDownMessage(message) && Hooks().Navigation != nullptr) {
        Hooks().Navigation->MouseButtonPressed();
    }
    if (code >= 0 && record != nullptr) {
        TCustomqxBarControl *active = GetActiveBarControl();
        if (message == WM_MOUSEWHEEL && active != nullptr) {
            if (!HasFocusedInnerWindow(active)) {
                result = 1;
            }
        } else if (message == WM_RBUTTONUP || GetCapture() != record->hwnd) {
            if (OutsideClicks(*record, message)) {
                result = 1;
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

LRESULT CallWndProcHookProc(Integer code, WPARAM wParam, LPARAM lParam)
{
    const auto *record = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code >= 0 && record != nullptr && record->hwnd != nullptr) {
        // Only the owner form's own window: the messages of its child windows are theirs.
        TWinControl *control = FindControl(record->hwnd);
        TqxBarManager *manager = control != nullptr ? FindManagerOfComponent(control) : nullptr;
        // Help asked inside a form goes to the manager of the open menus, else to the form's.
        if (record->message == WM_HELP && manager == nullptr) {
            manager = GetActiveBarManager() != nullptr ? GetActiveBarManager()
                                                       : ManagerOfWindow(record->hwnd);
        }
        if (manager != nullptr) {
            manager->ProcessFormMessage(
                record->hwnd, record->message, record->wParam, record->lParam);
        }
        BroadcastFormMessage(
            record->hwnd, manager, record->message, record->wParam, record->lParam);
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

} // namespace

void SetBarKeyboardNavigation(IqxBarKeyboardNavigation *ANavigation)
{
    Hooks().Navigation = ANavigation;
}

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

void RegisterBarManager(TqxBarManager *AManager)
{
    THookState &state = Hooks();
    if (std::find(state.Managers.begin(), state.Managers.end(), AManager) == state.Managers.end()) {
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

void UnregisterBarManager(TqxBarManager *AManager)
{
    THookState &state = Hooks();
    auto it = std::find(state.Managers.begin(), state.Managers.end(), AManager);
    if (it == state.Managers.end()) {
        return;
    }
    state.Managers.erase(it);
    ManagerHintsGone(AManager);
    if (state.Managers.empty()) {
        RemoveHooks();
        state.KeyRemembered = false;
        state.AltPending = false;
    }
}

bool BarHooksInstalled()
{
    return Hooks().Keyboard != nullptr;
}

bool CallBarKeyboardHook(Word AKey, LPARAM AKeyData)
{
    return KeyHandler(AKey, AKeyData)
           || (GetCapture() == nullptr && MenuActivationHandler(AKey, AKeyData));
}

void SetBarHookAltPending()
{
    Hooks().AltPending = true;
}
