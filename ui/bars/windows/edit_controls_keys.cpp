// The keys, focus and mouse messages of the inner window of an edit inside a bar window: Tab,
// Enter and Escape leave the edit, Alt and F10 stay the menus', and presses on the caption and
// icon areas are not the inner window's.

#include "platform/fw/forms/forms.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_keyboard_navigation.h"
#include "ui/bars/base/bar_window_hooks.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

bool IsToolbarWindow(HWND AWindow)
{
    const auto *bar
        = AWindow != nullptr ? dynamic_cast<TCustomqxBarControl *>(FindControl(AWindow)) : nullptr;
    return bar != nullptr && bar->IsToolbarWindow();
}

/// The bar is a toolbar window and the focus is now in none of its windows: the focused window,
/// else its parent, and one parent further when that is no toolbar window.
bool FocusLeftToolbar(TCustomqxBarControl *ABar)
{
    if (ABar == nullptr || !ABar->IsToolbarWindow() || !ABar->HandleAllocated()) {
        return false;
    }
    const HWND focus = GetFocus();
    HWND holder = focus;
    if (focus != ABar->WindowHandle() && focus != nullptr) {
        holder = GetParent(focus);
        if (!IsToolbarWindow(holder) && holder != nullptr) {
            holder = GetParent(holder);
        }
    }
    return holder != ABar->WindowHandle();
}

} // namespace

bool TqxBarWinControl::IsSpecialKeyDown(Word AKey, TShiftState AShift) const
{
    Q_UNUSED(AShift)
    return AKey == VK_MENU || AKey == VK_F10;
}

bool TqxBarWinControl::IsSpecialKeyUp(Word AKey, TShiftState AShift) const
{
    Q_UNUSED(AShift)
    return AKey == VK_MENU || AKey == VK_F10;
}

void TqxBarWinControl::HandleSpecialKeyDown(Word &AKey, TShiftState AShift)
{
    ++FKeysPressedInside;
    if (AKey == VK_MENU) {
        AKey = 0;
    } else if (AKey == VK_F10) {
        FKeysPressedInside = 0;
        TqcObjectLinkScope self(this);
        if (BarControl() != nullptr) {
            BarControl()->HideAll();
        }
        if (AShift.Contains(ssShift) || CallBarKeyboardHook(VK_F10, 1)) {
            AKey = 0;
        }
    }
}

void TqxBarWinControl::HandleSpecialKeyUp(Word &AKey)
{
    if (FKeysPressedInside == 0) {
        // Alt was a modifier of another key: its release is no menu request.
        AKey = 0;
        return;
    }
    FKeysPressedInside = 0;
    if (AKey != VK_MENU) {
        return;
    }
    if (BarControl() != nullptr) {
        BarControl()->HideAll();
    }
    // Released inside the edit, Alt arms the menu bar as a bare Alt outside it would.
    KeyTipsWaitArmed = true;
    SetBarHookAltPending();
    if (CallBarKeyboardHook(VK_MENU, LPARAM(0x80000001))) {
        AKey = 0;
    }
}

void TqxBarWinControl::EditKeyDown(Word &AKey, TShiftState AShift)
{
    if (IsSpecialKeyDown(AKey, AShift)) {
        HandleSpecialKeyDown(AKey, AShift);
        return;
    }
    TqcObjectLinkScope self(this);
    if (TqxBarWindowItem *item = WindowItem()) {
        item->KeyDown(AKey, AShift);
    }
    if (!self.Alive() || GetInnerWindow() == nullptr) {
        AKey = 0;
        return;
    }
    switch (AKey) {
    case VK_TAB:
        AKey = 0;
        TabPressed(AShift);
        break;
    case VK_RETURN:
        AKey = 0;
        EnterPressed();
        break;
    case VK_ESCAPE:
        AKey = 0;
        EscapePressed();
        break;
    default:
        break;
    }
}

void TqxBarWinControl::EditKeyUp(Word &AKey, TShiftState AShift)
{
    if (IsSpecialKeyUp(AKey, AShift)) {
        HandleSpecialKeyUp(AKey);
        return;
    }
    if (AShift.Contains(ssAlt)) {
        FKeysPressedInside = 0;
    }
    if (TqxBarWindowItem *item = WindowItem()) {
        item->KeyUp(AKey, AShift);
    }
}

void TqxBarWinControl::EditKeyPress(QChar &AKey)
{
    if (TqxBarWindowItem *item = WindowItem()) {
        item->KeyPress(AKey);
    }
}

void TqxBarWinControl::TabPressed(TShiftState AShift)
{
    TqcObjectLinkScope self(this);
    SaveText();
    if (!self.Alive() || GetInnerWindow() == nullptr || !GetInnerWindow()->Visible()) {
        return;
    }
    DiscardPendingChars();
    // Keyboard navigation moves the selection on (backwards with Shift), as Tab does anywhere
    // on the bars.
    if (IqxBarKeyboardNavigation *navigation = BarKeyboardNavigation()) {
        Byte shift = 0;
        if (AShift.Contains(ssShift)) {
            shift |= AccelShift;
        }
        if (AShift.Contains(ssAlt)) {
            shift |= AccelAlt;
        }
        if (AShift.Contains(ssCtrl)) {
            shift |= AccelCtrl;
        }
        navigation->ProcessKey(VK_TAB, shift);
    }
}

void TqxBarWinControl::EnterPressed()
{
    TqcObjectLinkScope self(this);
    if (Link() != nullptr) {
        Link()->GetOriginalLink()->NoteUsage(true);
    }
    SaveText();
    if (!self.Alive() || GetInnerWindow() == nullptr || !GetInnerWindow()->Visible()) {
        return;
    }
    TCustomqxBarControl *bar = BarControl();
    TqcObjectLinkScope barAlive(bar);
    bar->SetSelectedControl(nullptr);
    if (self.Alive()) {
        DiscardPendingChars();
    }
    if (barAlive.Alive()) {
        bar->HideAll();
    }
}

void TqxBarWinControl::EscapePressed()
{
    TqcObjectLinkScope self(this);
    TCustomqxBarControl *bar = BarControl();
    TqcObjectLinkScope barAlive(bar);
    FEscaping = true;
    if (bar != nullptr) {
        bar->SetSelectedControl(nullptr);
    }
    if (self.Alive()) {
        FEscaping = false;
        // A deselection that did not leave the edit leaves it now, without its text.
        if (FFocused) {
            FEscaping = true;
            SetFocused(false);
            if (self.Alive()) {
                FEscaping = false;
            }
        }
    }
    if (self.Alive()) {
        DiscardPendingChars();
    }
    // The window decides what is selected now: this control again, or nothing as it closes.
    if (self.Alive() && bar != nullptr && barAlive.Alive() && BarControl() == bar) {
        bar->EditControlEscaped(this);
    }
}

void TqxBarWinControl::DiscardPendingChars()
{
    TWinControl *inner = GetInnerWindow();
    if (inner == nullptr || !inner->HandleAllocated()) {
        return;
    }
    MSG message{};
    while (PeekMessage(&message, inner->WindowHandle(), WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

bool TqxBarWinControl::IsOnControlOutsideInnerWindow(const TMessage &Message) const
{
    TWinControl *inner = GetInnerWindow();
    TCustomqxBarControl *bar = BarControl();
    if (inner == nullptr || !inner->HandleAllocated() || bar == nullptr || !bar->HandleAllocated()
        || ::GetCapture() == inner->WindowHandle()) {
        return false;
    }
    TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    if (Message.Msg != WM_MOUSEWHEEL) {
        ClientToScreen(inner->WindowHandle(), &point);
    }
    point = bar->ScreenToClient(point);
    return !PointInRect(GetWindowRectOrEmpty(), point) && PointInRect(GetItemRect(), point);
}

void TqxBarWinControl::InnerWndProc(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    TqxBarWindowItem *item = WindowItem();
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        Word key = Word(Message.WParam);
        EditKeyDown(key, KeyDataToShiftState(Message.LParam));
        if (!self.Alive() || key == 0) {
            Message.Result = 0;
            return;
        }
        Message.WParam = key;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        Word key = Word(Message.WParam);
        EditKeyUp(key, KeyDataToShiftState(Message.LParam));
        if (!self.Alive() || key == 0) {
            Message.Result = 0;
            return;
        }
        Message.WParam = key;
        break;
    }
    case WM_CHAR: {
        QChar key(char16_t(Message.WParam));
        EditKeyPress(key);
        if (!self.Alive() || key.isNull()) {
            Message.Result = 0;
            return;
        }
        Message.WParam = key.unicode();
        break;
    }
    case WM_SETFOCUS:
        if (item != nullptr) {
            item->DoEnter();
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        // A press passed on from the caption or icon area is not the edit's to take, unless the
        // edit holds the mouse (a selection being dragged).
        if (IsOnControlOutsideInnerWindow(Message)) {
            Message.Result = 0;
            return;
        }
        break;
    case WM_RBUTTONDOWN:
        // The press is the bar window's (its customizing popup), never the inner window's.
        if (TCustomqxBarControl *bar = BarControl(); bar != nullptr && bar->HandleAllocated()) {
            TqcObjectLinkScope barAlive(bar);
            const TPoint point = bar->ScreenToClient(GetInnerWindow()->ClientToScreen(
                TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}));
            MouseDown(mbRight, point);
            if (barAlive.Alive() && bar->HandleAllocated()) {
                SendMessage(bar->WindowHandle(),
                            WM_RBUTTONDOWN,
                            Message.WParam,
                            MAKELPARAM(Word(point.X), Word(point.Y)));
            }
            Message.Result = 0;
            return;
        }
        break;
    case WM_KILLFOCUS: {
        TqcObjectLinkScope itemAlive(item);
        FocusLeaving(FindControl(reinterpret_cast<HWND>(Message.WParam)));
        if (!self.Alive()) {
            return;
        }
        const bool focused = FFocused;
        CallInnerDefault(Message);
        TCustomqxBarControl *bar = self.Alive() ? BarControl() : nullptr;
        // Leaving while editing ends the chain. An edit already left (Escape, Enter) ends it only
        // on a toolbar the focus has left: an open menu stays open with its selection.
        if (bar != nullptr && (focused || FocusLeftToolbar(bar))) {
            DiscardPendingChars();
            bar->HideAll();
        }
        if (itemAlive.Alive() && item != nullptr) {
            item->DoExit();
        }
        return;
    }
    default:
        break;
    }
    if (self.Alive()) {
        CallInnerDefault(Message);
    }
}
