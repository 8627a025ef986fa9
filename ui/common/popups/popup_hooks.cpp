/*
 * Watches the thread's sent messages, fetched messages and mouse presses, and closes popups from
 * the list in Unit(). CallWndProc reacts to windows being closed, hidden, destroyed or
 * deactivated, GetMessageProc drops system keys, and MouseProc asks PassOutsidePress whether a
 * press may reach its window. Closing a popup can change the shared list or destroy objects, so
 * loops that go on after a close walk a copy and recheck each entry. Transition and
 * ActivationCounter tell CallWndProc which activation messages to suppress.
 */
#include "platform/fw/application.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/mouse_messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/popups/custom_popup_window.h"
#include "ui/common/popups/popup_container.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>

// The thread hooks that close the shown popups when the user presses or activates a window
// outside them, and the relations between windows they decide by.

using namespace popup_container;

/// The three thread hooks that close popups.
class TqcPopupHooks
{
public:
    static LRESULT CallWndProc(Integer Code, WPARAM WParam, LPARAM LParam);
    static LRESULT GetMessageProc(Integer Code, WPARAM WParam, LPARAM LParam);
    static LRESULT MouseProc(Integer Code, WPARAM WParam, LPARAM LParam);
    /// Whether a press may go on to its window (popups it closes are closed meanwhile).
    static bool PassOutsidePress(HWND AWindow, UINT AMessage, TPoint APoint);

private:
    static void CloseFrom(std::size_t AIndex);
    static void WindowClosed(HWND AWindow);
};

const std::vector<TqcCustomPopupWindow *> &ShownPopups()
{
    return Unit().Shown;
}

// Window relations

bool IsControlOrInsideWindow(TWinControl *AControl, HWND AWindow, bool ADeep)
{
    if (AControl == nullptr) {
        return false;
    }
    if (AControl->HandleAllocated() && AControl->WindowHandle() == AWindow) {
        return true;
    }
    auto *popup = dynamic_cast<TqcCustomPopupWindow *>(AControl);
    // A popup also counts what is opened from it, which IsChild alone may miss. IsInsidePopup
    // calls back here for its controls, so the two functions follow nested popups together.
    if (ADeep && popup != nullptr) {
        return IsInsidePopup(popup, AWindow);
    }
    return ADeep && AControl->HandleAllocated() && IsChild(AControl->WindowHandle(), AWindow);
}

bool IsInsidePopup(TqcCustomPopupWindow *APopup, HWND AWindow)
{
    if (APopup == nullptr || AWindow == nullptr || !APopup->HandleAllocated()
        || APopup->WindowHandle() == AWindow) {
        return false;
    }
    if (IsChild(APopup->WindowHandle(), AWindow)) {
        return true;
    }
    for (Integer i = 0; i < APopup->ControlCount(); ++i) {
        if (IsControlOrInsideWindow(
                dynamic_cast<TWinControl *>(APopup->Controls(i)), AWindow, true)) {
            return true;
        }
    }
    // Follows the chain of popups by owner. If B was opened from a control on A and C from one on
    // B, the window of C is inside A: B is found as A's, and the recursive call finds C as B's.
    for (TqcCustomPopupWindow *shown : ShownPopups()) {
        if (shown == APopup || !shown->OwnerControlAlive()) {
            continue;
        }
        TControl *owner = shown->OwnerControl();
        const bool onThisPopup
            = owner == APopup || (owner != nullptr && GetParentForm(owner) == APopup);
        if (onThisPopup && (shown->WindowHandle() == AWindow || IsInsidePopup(shown, AWindow))) {
            return true;
        }
    }
    return false;
}

bool IsInOwnerForm(TControl *AControl, HWND AWindow)
{
    TCustomForm *form = AControl != nullptr ? GetParentForm(AControl) : nullptr;
    if (form == nullptr || !form->HandleAllocated()) {
        return false;
    }
    if (IsSameOrChildWindow(form->WindowHandle(), AWindow)) {
        return true;
    }
    if (HasChildWindowStyle(form->WindowHandle())) {
        HWND outer = FindNonChildAncestor(form->WindowHandle());
        return IsSameOrChildWindow(outer, AWindow);
    }
    return false;
}

bool IsInMDIFamily(TqcCustomPopupWindow *APopup, HWND AWindow)
{
    TControl *owner
        = APopup != nullptr && APopup->OwnerControlAlive() ? APopup->OwnerControl() : nullptr;
    // The owner's own form: a child form sits in its MDI parent's client, which the framework's
    // parent form would walk on to.
    TCustomForm *form = nullptr;
    for (TControl *c = owner; c != nullptr && form == nullptr; c = c->Parent()) {
        form = dynamic_cast<TCustomForm *>(c);
    }
    auto *client = IsMDIChildForm(form) ? dynamic_cast<TMDIClient *>(form->Parent()) : nullptr;
    if (client == nullptr || AWindow == nullptr) {
        return false;
    }
    if (client->HandleAllocated() && client->WindowHandle() == AWindow) {
        return true;
    }
    auto *parentForm = dynamic_cast<TCustomForm *>(client->Parent());
    if (parentForm != nullptr && parentForm->HandleAllocated()
        && IsSameOrChildWindow(parentForm->WindowHandle(), AWindow)) {
        return true;
    }
    return std::ranges::any_of(client->Children(), [&](TCustomForm *AChild) {
        return AChild != form && AChild->HandleAllocated()
               && IsSameOrChildWindow(AChild->WindowHandle(), AWindow);
    });
}

void LockNextMessage(HWND AWindow)
{
    // The replacement procedure needs the old one, which is known only after SetWindowProc
    // returns, so it reads it through this shared pointer. It puts the old procedure back before
    // answering, so just one message is swallowed, whichever arrives first.
    auto saved = std::make_shared<TWndMethod>();
    *saved = SetWindowProc(AWindow, [AWindow, saved](TMessage &Message) {
        SetWindowProc(AWindow, *saved);
        Message.Result = 1;
    });
}

// The hooks

void TqcPopupHooks::CloseFrom(std::size_t AIndex)
{
    // Newest first.
    std::vector<TqcCustomPopupWindow *> popups(
        Unit().Shown.begin() + static_cast<std::ptrdiff_t>(AIndex), Unit().Shown.end());
    // With A, B and C shown, index 1 closes C and then B. The recheck skips a popup that went away
    // with one closed before it.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        if (IsShownPopup(*it)) {
            (*it)->ClosePopup();
        }
    }
}

// Handles a WM_CLOSE about to reach AWindow. A popup's own window closes that popup if CloseQuery
// agrees. For other windows, focus-taking popups are skipped, and the first inactive popup with a
// living owner closes if its owner form is AWindow or has no window.
void TqcPopupHooks::WindowClosed(HWND AWindow)
{
    const std::vector<TqcCustomPopupWindow *> popups = Unit().Shown;
    for (TqcCustomPopupWindow *popup : popups) {
        if (!IsShownPopup(popup) || popup->IsDestroying()) {
            continue;
        }
        if (popup->HandleAllocated() && popup->WindowHandle() == AWindow) {
            TqcObjectLinkScope link(popup);
            if (popup->CloseQuery()) {
                popup->ClosePopup();
            }
            // The request goes on to the owner's top-level window only after a focus-taking popup
            // has really closed and both it and its owner are still there; a refusal by CloseQuery
            // forwards nothing.
            if (link.Alive() && popup->CaptureFocus() && !popup->IsShown()
                && popup->OwnerControlAlive() && !popup->OwnerControl()->IsDestroying()) {
                if (HWND top = FindNonChildAncestor(ControlWindow(popup->OwnerControl()))) {
                    SendMessage(top, WM_CLOSE, 0, 0);
                }
            }
            return;
        }
        if (popup->CaptureFocus()) {
            continue;
        }
        if (!popup->OwnerControlAlive() || popup->OwnerControl()->IsDestroying()) {
            continue;
        }
        TCustomForm *form = GetParentForm(popup->OwnerControl());
        if (form == nullptr || !form->HandleAllocated() || form->WindowHandle() == AWindow) {
            popup->ClosePopup();
        }
        return;
    }
}

// Runs before a sent message reaches its window. This kind of hook can neither change nor stop the
// message, so where one must be suppressed, LockNextMessage swaps the window's procedure for that
// one delivery.
LRESULT TqcPopupHooks::CallWndProc(Integer Code, WPARAM WParam, LPARAM LParam)
{
    TContainerUnit &unit = Unit();
    if (Code == HC_ACTION) {
        const auto *message = reinterpret_cast<const CWPSTRUCT *>(LParam);
        const HWND window = message->hwnd;
        if ((message->message == CM_ACTIVATE || message->message == CM_DEACTIVATE)
            && unit.ActivationCounter > 0) {
            LockNextMessage(window);
        } else if (!unit.Shown.empty()) {
            switch (message->message) {
            case WM_DESTROY:
                // The list itself is walked here, not a copy, so the loop must end right after
                // Close, which can change it.
                for (TqcCustomPopupWindow *popup : unit.Shown) {
                    if (!popup->IsDestroying() && popup->HandleAllocated()
                        && popup->WindowHandle() == window) {
                        popup->Close();
                        break;
                    }
                }
                break;
            case WM_CLOSE:
                WindowClosed(window);
                break;
            case WM_SHOWWINDOW:
                if (message->wParam == 0) {
                    // Searches from the newest popup down and closes the one owned by the hidden
                    // window together with those shown after it. Popups shown earlier stay open.
                    for (std::size_t i = unit.Shown.size(); i-- > 0;) {
                        TqcCustomPopupWindow *popup = unit.Shown[i];
                        if (popup->OwnerControlAlive()
                            && ControlWindow(popup->OwnerControl()) == window) {
                            CloseFrom(i);
                            break;
                        }
                    }
                }
                break;
            case WM_ACTIVATEAPP:
                if (message->wParam == 0) {
                    // Each close restarts the walk on a fresh copy until a pass closes nothing. A
                    // popup stays if it takes the focus and is still the active form, or if its
                    // window is disabled.
                    bool closed = true;
                    while (closed) {
                        closed = false;
                        const std::vector<TqcCustomPopupWindow *> popups = unit.Shown;
                        for (TqcCustomPopupWindow *popup : popups) {
                            if (!IsShownPopup(popup)) {
                                continue;
                            }
                            TCustomForm *form = popup->OwnerControlAlive()
                                                    ? GetParentForm(popup->OwnerControl())
                                                    : nullptr;
                            if (form != nullptr && form->HandleAllocated()) {
                                // Turns the owner form's caption inactive. Posting matters,
                                // because this hook sees just sent messages: if sent, it would
                                // come back through the WM_NCACTIVATE case below and be swallowed.
                                PostMessage(form->WindowHandle(), WM_NCACTIVATE, 0, 0);
                            }
                            if ((!popup->CaptureFocus() || Screen->ActiveForm() != popup)
                                && popup->HandleAllocated()
                                && IsWindowEnabled(popup->WindowHandle())) {
                                popup->ClosePopup();
                                closed = true;
                                break;
                            }
                        }
                    }
                }
                break;
            case WM_WINDOWPOSCHANGED: {
                bool closed = true;
                while (closed) {
                    closed = false;
                    const std::vector<TqcCustomPopupWindow *> popups = unit.Shown;
                    for (TqcCustomPopupWindow *popup : popups) {
                        if (IsShownPopup(popup) && !popup->IsDestroying()
                            && popup->HandleAllocated() && popup->OwnerControlAlive()
                            && ControlWindow(popup->OwnerControl()) == window
                            && !IsWindowVisible(window)) {
                            popup->ClosePopup();
                            closed = true;
                            break;
                        }
                    }
                }
                break;
            }
            case WM_NCACTIVATE:
                if (message->wParam == 0) {
                    // While an outside press is closing a popup, the deactivation of any window is
                    // swallowed, so captions do not flicker; at other times just that of a form
                    // owning a shown popup.
                    if (unit.Transition) {
                        LockNextMessage(window);
                    } else {
                        for (TqcCustomPopupWindow *popup : unit.Shown) {
                            TCustomForm *form = popup->OwnerControlAlive()
                                                    ? GetParentForm(popup->OwnerControl())
                                                    : nullptr;
                            if (form != nullptr && form->HandleAllocated()
                                && form->WindowHandle() == window) {
                                // The owner form keeps its active caption.
                                LockNextMessage(window);
                                break;
                            }
                        }
                    }
                }
                break;
            default:
                break;
            }
        }
    }
    return CallNextHookEx(unit.CallWndProcHook, Code, WParam, LParam);
}

// Runs when a message is taken from the queue, where it can still be changed: a system key turned
// into WM_NULL has no effect. The newest popup decides. Keys it does not accept are dropped unless
// it both takes the focus and runs its own message loop.
LRESULT TqcPopupHooks::GetMessageProc(Integer Code, WPARAM WParam, LPARAM LParam)
{
    TContainerUnit &unit = Unit();
    if (Code == HC_ACTION && !unit.Shown.empty()) {
        auto *message = reinterpret_cast<MSG *>(LParam);
        TqcCustomPopupWindow *last = unit.Shown.back();
        if (message->message == WM_SYSKEYDOWN
            && !last->AcceptsSysKey(static_cast<Word>(message->wParam))
            && (!last->CaptureFocus() || !last->OwnMessageLoop())) {
            message->message = WM_NULL;
        }
    }
    return CallNextHookEx(unit.GetMessageHook, Code, WParam, LParam);
}

// Returning 1 makes the system discard the press, so the window under the mouse never gets it.
// Accepting HC_ACTION alone matters, because a press merely peeked at comes with HC_NOREMOVE and
// would be handled twice.
LRESULT TqcPopupHooks::MouseProc(Integer Code, WPARAM WParam, LPARAM LParam)
{
    TContainerUnit &unit = Unit();
    if (Code == HC_ACTION && !unit.Shown.empty()
        && IsMouseButtonDownMessage(static_cast<UINT>(WParam))) {
        const auto *mouse = reinterpret_cast<const MOUSEHOOKSTRUCT *>(LParam);
        if (!PassOutsidePress(mouse->hwnd, static_cast<UINT>(WParam), mouse->pt)) {
            return 1;
        }
    }
    return CallNextHookEx(unit.MouseHook, Code, WParam, LParam);
}

// Closes one popup at a time, oldest first, and starts over until a pass closes none. Say B was
// opened from a control on A, B is the active form, and the press hits A's own window: A is
// skipped because the press is in it, and B closes because A is its owner form.
bool TqcPopupHooks::PassOutsidePress(HWND AWindow, UINT AMessage, TPoint APoint)
{
    TContainerUnit &unit = Unit();
    bool pass = true;
    bool closedOne = true;
    while (closedOne) {
        closedOne = false;
        const std::vector<TqcCustomPopupWindow *> popups = unit.Shown;
        for (TqcCustomPopupWindow *popup : popups) {
            if (!IsShownPopup(popup)) {
                continue;
            }
            if ((popup->CaptureFocus() && Screen->ActiveForm() != popup)
                || (popup->HandleAllocated() && popup->WindowHandle() == AWindow)
                || IsInsidePopup(popup, AWindow)) {
                continue;
            }
            TControl *owner = popup->OwnerControlAlive() ? popup->OwnerControl() : nullptr;
            auto *ownerForm = owner != nullptr
                                  ? dynamic_cast<TqcCustomPopupWindow *>(GetParentForm(owner))
                                  : nullptr;
            // A popup whose owner sits on another popup that has already closed counts as pressed
            // in its owner form wherever the press fell, so it closes as well.
            const bool inOwnerForm = owner != nullptr
                                     && (IsInOwnerForm(owner, AWindow)
                                         || (ownerForm != nullptr && !ownerForm->IsShown()));
            if (!inOwnerForm) {
                if (!IsInMDIFamily(popup, AWindow)) {
                    continue;
                }
                TqcObjectLinkScope link(popup);
                // The handler is skipped once an earlier popup has used up the press, but the
                // popup still closes. The handler may also destroy the popup, hence the link.
                pass = pass
                       && !popup->ProcessOutsideMouseDown(
                           AWindow, AMessage, APoint, GetKeyboardShiftState());
                if (link.Alive()) {
                    popup->ClosePopup();
                }
                closedOne = true;
                break;
            }
            const TShiftState shift = GetKeyboardShiftState();
            bool consumed = false;
            bool ownerArea = false;
            auto *windowedOwner = dynamic_cast<TWinControl *>(owner);
            // An owner without a window of its own is matched by its parent's window, which it
            // shares with its siblings; the test against the owner's screen bounds below narrows
            // that down.
            const bool insideOwner = windowedOwner != nullptr
                                         ? IsControlOrInsideWindow(windowedOwner, AWindow, true)
                                         : ControlWindow(owner) == AWindow;
            if (insideOwner && (AMessage == WM_LBUTTONDOWN || AMessage == WM_LBUTTONDBLCLK)
                && PointInRect(popup->GetOwnerScreenBounds(), APoint)) {
                ownerArea = true;
                if (popup->ProcessOutsideMouseDown(AWindow, AMessage, APoint, shift)) {
                    // The press that closes the popup must not open it again.
                    popup->FClosedByOwnerClick = true;
                    consumed = true;
                    pass = false;
                }
            }
            TqcObjectLinkScope link(popup);
            // While Transition is set, CallWndProc swallows the caption deactivations that the
            // close causes. The deactivate lock is given back only if the popup survived, since
            // the counter lives in it.
            unit.Transition = true;
            popup->LockDeactivate();
            if (!consumed) {
                pass = pass && !popup->ProcessOutsideMouseDown(AWindow, AMessage, APoint, shift);
            }
            if (link.Alive()) {
                popup->ClosePopup();
            }
            if (link.Alive()) {
                popup->UnlockDeactivate();
            }
            unit.Transition = false;
            if (ownerArea && (owner->IsDestroying() || !owner->Visible())) {
                pass = false;
            }
            closedOne = true;
            break;
        }
    }
    return pass;
}

void InitializeContainerUnit()
{
    TContainerUnit &unit = Unit();
    // The mouse hook is installed last, so its handle stands as the mark for all three, and later
    // calls return here.
    if (unit.MouseHook != nullptr) {
        return;
    }
    InstallThreadHook(unit.CallWndProcHook, WH_CALLWNDPROC, &TqcPopupHooks::CallWndProc);
    InstallThreadHook(unit.GetMessageHook, WH_GETMESSAGE, &TqcPopupHooks::GetMessageProc);
    InstallThreadHook(unit.MouseHook, WH_MOUSE, &TqcPopupHooks::MouseProc);
}

// Empties the list without closing the popups in it; they just no longer count as shown.
void FinalizeContainerUnit()
{
    TContainerUnit &unit = Unit();
    RemoveHook(unit.CallWndProcHook);
    RemoveHook(unit.GetMessageHook);
    RemoveHook(unit.MouseHook);
    unit.Shown.clear();
}
