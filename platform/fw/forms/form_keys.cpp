// Keys on forms: the shortcuts a key reaches first, the dialog keys (Tab, arrows, Enter,
// Escape) and accelerator characters, and the focus order they move along.

#include "platform/fw/forms/internal/form_keys.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/menus/menus.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"

#include <algorithm>
#include <climits>

namespace forms_internal {

namespace {

bool KeyHeld(Integer Key)
{
    return GetKeyState(Key) < 0;
}

/// Sends a message to every control inside Parent, depth first, until one answers non-zero.
LRESULT BroadcastTree(TWinControl *Parent, const TMessage &Message)
{
    TControlGuard guard(Parent);
    std::vector<TControl *> children;
    children.reserve(static_cast<size_t>(Parent->ControlCount()));
    for (Integer i = 0; i < Parent->ControlCount(); ++i) {
        children.push_back(Parent->Controls(i));
    }
    for (TControl *child : children) {
        if (!guard.Alive()) {
            return 1;
        }
        if (!Parent->ContainsControl(child)) {
            continue; // freed or moved by an earlier handler
        }
        TControlGuard childGuard(child);
        const LRESULT result = child->Perform(Message.Msg, Message.WParam, Message.LParam);
        if (result != 0) {
            return result;
        }
        if (auto *windowed = dynamic_cast<TWinControl *>(child);
            windowed != nullptr && childGuard.Alive()) {
            if (const LRESULT inner = BroadcastTree(windowed, Message); inner != 0) {
                return inner;
            }
        }
    }
    return 0;
}

void AddTabOrder(TWinControl *Parent, std::vector<TWinControl *> &List)
{
    std::vector<TWinControl *> children;
    for (Integer i = 0; i < Parent->ControlCount(); ++i) {
        if (auto *windowed = dynamic_cast<TWinControl *>(Parent->Controls(i))) {
            children.push_back(windowed);
        }
    }
    // Controls without a tab order of their own follow those with one, in creation order.
    std::stable_sort(children.begin(), children.end(), [](TWinControl *A, TWinControl *B) {
        const Integer a = A->TabOrder() >= 0 ? A->TabOrder() : INT_MAX;
        const Integer b = B->TabOrder() >= 0 ? B->TabOrder() : INT_MAX;
        return a < b;
    });
    for (TWinControl *child : children) {
        List.push_back(child);
        AddTabOrder(child, List);
    }
}

/// The windowed control whose window (or an ancestor window) received a message.
TWinControl *ControlOfWindow(HWND Window)
{
    for (HWND w = Window; w != nullptr; w = GetParent(w)) {
        if (TWinControl *control = FindControl(w)) {
            return control;
        }
        if ((GetWindowLong(w, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return nullptr;
}

bool IsShortCutKey(TWinControl *Control, TShortCut ShortCut)
{
    TControlGuard guard(Control);
    // Popup menus of the control and its parents, then its form, then the application.
    for (TControl *c = Control; c != nullptr && guard.Alive(); c = c->Parent()) {
        TPopupMenu *menu = ControlPopupMenu(c);
        if (menu != nullptr && menu->Owner() != nullptr && menu->IsShortCut(ShortCut)) {
            return true;
        }
    }
    if (!guard.Alive()) {
        return true;
    }
    TCustomForm *form = GetParentForm(Control);
    if (form != nullptr && form->IsShortCut(ShortCut)) {
        return true;
    }
    bool handled = false;
    AppForms().OnShortCut(ShortCut, handled);
    if (handled) {
        return true;
    }
    TCustomForm *main = AppForms().MainForm();
    return main != nullptr && main != form && main->HandleAllocated()
           && IsWindowEnabled(main->WindowHandle()) && main->IsShortCut(ShortCut);
}

} // namespace

std::vector<TWinControl *> TabOrderList(TWinControl *Parent)
{
    std::vector<TWinControl *> list;
    AddTabOrder(Parent, list);
    return list;
}

TWinControl *FindNextControl(TWinControl *Parent,
                             TWinControl *CurControl,
                             bool GoForward,
                             bool CheckTabStop,
                             bool CheckParent)
{
    const std::vector<TWinControl *> list = TabOrderList(Parent);
    if (list.empty()) {
        return nullptr;
    }
    const auto count = static_cast<Integer>(list.size());
    const auto found = std::find(list.begin(), list.end(), CurControl);
    Integer start = found != list.end() ? static_cast<Integer>(found - list.begin())
                                        : (GoForward ? count - 1 : 0);
    Integer i = start;
    do {
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl *candidate = list[static_cast<size_t>(i)];
        if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop())
            && (!CheckParent || candidate->Parent() == Parent)) {
            return candidate;
        }
    } while (i != start);
    return nullptr;
}

void DialogKey(TCustomForm *Form, TMessage &Message)
{
    if (Message.Msg == CM_DIALOGKEY && !KeyHeld(VK_MENU)) {
        switch (Message.WParam) {
        case VK_TAB:
            if (!KeyHeld(VK_CONTROL)) {
                Form->SelectNext(Form->ActiveControl(), !KeyHeld(VK_SHIFT), true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (TWinControl *active = Form->ActiveControl();
                active != nullptr && active->Parent() != nullptr) {
                TWinControl *next
                    = FindNextControl(active->Parent(),
                                      active,
                                      Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN,
                                      false,
                                      true);
                if (next != nullptr) {
                    next->SetFocus();
                }
                Message.Result = 1;
            }
            return;
        default:
            break;
        }
    }
    Message.Result = BroadcastTree(Form, Message);
}

bool FilterKeyMessage(MSG &Msg)
{
    TWinControl *control = ControlOfWindow(Msg.hwnd);
    if (control == nullptr) {
        return false;
    }
    TControlGuard guard(control);
    switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const auto key = static_cast<Word>(Msg.wParam);
        if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
            return false;
        }
        // The control sees the key first as a notification (CN_KEYDOWN, CN_SYSKEYDOWN); an
        // answer other than 0 uses it up.
        if (control->Perform(CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0
            || !guard.Alive()) {
            return true;
        }
        const TShortCut shortCut = ShortCut(key, KeyDataToShiftState(Msg.lParam));
        if (shortCut != 0 && IsShortCutKey(control, shortCut)) {
            return true;
        }
        if (!guard.Alive()) {
            return true;
        }
        LRESULT mask = 0;
        switch (key) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
            mask = DLGC_WANTALLKEYS;
            break;
        default:
            return false;
        }
        TCustomForm *form = GetParentForm(control);
        if (form == nullptr) {
            return false;
        }
        if (control->Perform(CM_WANTSPECIALKEY, key, 0) != 0 || !guard.Alive()) {
            return !guard.Alive();
        }
        if ((control->Perform(WM_GETDLGCODE, 0, 0) & mask) != 0 || !guard.Alive()) {
            return !guard.Alive();
        }
        return form->Perform(CM_DIALOGKEY, key, Msg.lParam) != 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
        TCustomForm *form = GetParentForm(control);
        if (form == nullptr) {
            return false;
        }
        if (Msg.message == WM_CHAR
            && ((control->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0 || !guard.Alive())) {
            return !guard.Alive();
        }
        return form->Perform(CM_DIALOGCHAR, Msg.wParam, Msg.lParam) != 0;
    }
    default:
        return false;
    }
}

} // namespace forms_internal

// ---- the form's focus order and shortcuts ----

void TCustomForm::SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop)
{
    TWinControl *next
        = forms_internal::FindNextControl(this, CurControl, GoForward, CheckTabStop, !CheckTabStop);
    if (next != nullptr) {
        next->SetFocus();
    }
}

TWinControl *TCustomForm::FindNextControl(TWinControl *CurControl,
                                          bool GoForward,
                                          bool CheckTabStop,
                                          bool CheckParent)
{
    return forms_internal::FindNextControl(this, CurControl, GoForward, CheckTabStop, CheckParent);
}

void TCustomForm::SelectFirst()
{
    TWinControl *first = forms_internal::FindNextControl(this, nullptr, true, true, false);
    if (first == nullptr) {
        first = forms_internal::FindNextControl(this, nullptr, true, false, false);
    }
    if (first == nullptr) {
        return;
    }
    if (Showing()) {
        first->SetFocus();
    } else {
        SetActiveControl(first);
    }
}

bool TCustomForm::IsShortCut(TShortCut ShortCut)
{
    bool handled = false;
    OnShortCut(ShortCut, handled);
    if (handled) {
        return true;
    }
    // A dispatcher of the form decides the order of its lists; without one the form's action
    // lists are asked in the order they were made.
    for (Integer i = 0; i < ComponentCount(); ++i) {
        if (auto *dispatcher = dynamic_cast<TShortCutDispatcher *>(Components(i))) {
            return dispatcher->IsShortCut(ShortCut);
        }
    }
    std::vector<TCustomActionList *> lists;
    for (Integer i = 0; i < ComponentCount(); ++i) {
        if (auto *list = dynamic_cast<TCustomActionList *>(Components(i))) {
            lists.push_back(list);
        }
    }
    TControlGuard guard(this);
    for (TCustomActionList *list : lists) {
        if (!guard.Alive()) {
            return true;
        }
        if (list->IsShortCut(ShortCut)) {
            return true;
        }
    }
    return false;
}
