/*
 * Runs the drop-down of combo controls and, for string combos, the stepping through their strings.
 * Keys, mouse and loss of activation all go through SetDroppedDown, which keeps FDroppedDown and
 * asks the item to open or close its window. Messages of the inner window are offered to the open
 * drop-down first and to the edit control next. The string combo keeps a local index that moves
 * with the arrows and the wheel, and hands it to the item only on Enter or Tab. Many of these
 * calls can destroy the control, so object scopes are asked before members are used again.
 */
#include "ui/bars/windows/combo_controls.h"

#include "platform/fw/string_list.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/object_links.h"

namespace {

bool HasNoShiftKey(TShiftState AShift)
{
    return !AShift.Contains(ssShift) && !AShift.Contains(ssAlt) && !AShift.Contains(ssCtrl);
}

} // namespace

// --- combo control ---

TCustomqxBarComboControl::~TCustomqxBarComboControl()
{
    SetDroppedDown(false);
}

TCustomqxBarCombo *TCustomqxBarComboControl::ComboItem() const
{
    return dynamic_cast<TCustomqxBarCombo *>(GetItem());
}

// A read-only item refuses to open but can still be closed. The flag changes before the item is
// called, so a nested call with the same value returns at the first test.
void TCustomqxBarComboControl::SetDroppedDown(bool Value)
{
    TCustomqxBarCombo *item = ComboItem();
    if (FDroppedDown == Value || item == nullptr || (Value && item->ReadOnly())) {
        return;
    }
    TqcObjectLinkScope self(this);
    FDroppedDown = Value;
    Repaint();
    if (Value) {
        const TPoint point = GetDropDownPoint();
        item->DropDown(point.X, point.Y);
    } else {
        item->CloseUp();
    }
}

// The list hangs below the edit on a horizontal bar and beside the item in menus and on vertical
// bars. With an item of left 10, top 2, right 110, bottom 24 and an edit starting at 40, the point
// is (40, 24) or (110, 2) before the conversion to screen coordinates.
TPoint TCustomqxBarComboControl::GetDropDownPoint() const
{
    TCustomqxBarControl *bar = BarControl();
    if (bar == nullptr) {
        return TPoint{};
    }
    const TRect item = GetItemRect();
    TRect edit;
    GetEditRect(edit);
    const bool horizontal = bar->GetBarControlKind() != bckSubMenu && !bar->IsVertical();
    const TPoint point = horizontal ? TPoint{edit.Left, item.Bottom} : TPoint{item.Right, item.Top};
    return bar->ClientToScreen(point);
}

void TCustomqxBarComboControl::CalcParts()
{
    TqxBarEditControl::CalcParts();
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || BarControl() == nullptr) {
        return;
    }
    TRect edit;
    GetEditRect(edit);
    auto parts = Parts();
    // The button is as wide as the window's edit font makes it, whatever font the item's own
    // edit style gives the text.
    painter->CalcComboParts(*DrawParams(), parts.data(), edit, BarControl()->ComboBoxArrowWidth());
    SetParts(parts);
}

void TCustomqxBarComboControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarEditControl::CalcOwnDrawParams(AFull);
    if (AFull) {
        DrawParams()->IsDroppedDown = FDroppedDown;
    }
}

void TCustomqxBarComboControl::EnabledChanged()
{
    SetDroppedDown(false);
    TqxBarEditControl::EnabledChanged();
}

// Closing the list runs item code that may destroy this control, so the base is called only if it
// survived.
void TCustomqxBarComboControl::DeactivateControl(bool AAtOnce)
{
    TqcObjectLinkScope self(this);
    SetDroppedDown(false);
    if (self.Alive()) {
        TqxBarEditControl::DeactivateControl(AAtOnce);
    }
}

// The control paints the text itself unless it is enabled, focused and its item shows an editor;
// only with all three is the text left to the inner window.
bool TCustomqxBarComboControl::IsTextPainted() const
{
    TCustomqxBarCombo *item = ComboItem();
    return !(GetEnabled() && Focused() && item != nullptr && item->ShowEditor());
}

// The edit area is stretched over the drop-down button and its right border: a button ending at
// 100 with a border of 1 gives 101.
void TCustomqxBarComboControl::AdjustEditRect(TRect &ARect) const
{
    if (Painter() != nullptr) {
        ARect.Right = Parts()[epDropDown].Right + Painter()->GetComboBorders().Right;
    }
}

void TCustomqxBarComboControl::DrawTextField()
{
    if (Painter() != nullptr) {
        Painter()->DrawComboButton(*DrawParams(), Parts()[epDropDown]);
    }
    TqxBarEditControl::DrawTextField();
}

// While the list is open, its window and that window's children count as the control's own. A list
// window without a handle, or a hidden one, does not.
bool TCustomqxBarComboControl::OwnsWindow(HWND AWindow) const
{
    if (TqxBarEditControl::OwnsWindow(AWindow)) {
        return true;
    }
    TCustomqxBarCombo *item = ComboItem();
    TWinControl *window = FDroppedDown && item != nullptr ? item->GetDropDownWindow() : nullptr;
    if (AWindow == nullptr || window == nullptr || !window->HandleAllocated()
        || !IsWindowVisible(window->WindowHandle())) {
        return false;
    }
    return window->WindowHandle() == AWindow || IsChild(window->WindowHandle(), AWindow);
}

bool TCustomqxBarComboControl::IsSpecialKeyDown(Word AKey, TShiftState AShift) const
{
    return TqxBarEditControl::IsSpecialKeyDown(AKey, AShift)
           || (AShift.Contains(ssAlt) && (AKey == VK_UP || AKey == VK_DOWN));
}

bool TCustomqxBarComboControl::IsSpecialKeyUp(Word AKey, TShiftState AShift) const
{
    return TqxBarEditControl::IsSpecialKeyUp(AKey, AShift)
           || (AShift.Contains(ssAlt) && (AKey == VK_UP || AKey == VK_DOWN));
}

// Alt with either arrow toggles the list, whatever the direction. The key is zeroed before the
// toggle, so it stays consumed even when the control is destroyed, and the base then receives 0.
void TCustomqxBarComboControl::HandleSpecialKeyDown(Word &AKey, TShiftState AShift)
{
    if (AKey == VK_UP || AKey == VK_DOWN) {
        AKey = 0;
        TqcObjectLinkScope self(this);
        SetDroppedDown(!FDroppedDown);
        if (!self.Alive()) {
            return;
        }
    }
    TqxBarEditControl::HandleSpecialKeyDown(AKey, AShift);
}

void TCustomqxBarComboControl::HandleSpecialKeyUp(Word &AKey)
{
    if (AKey == VK_UP || AKey == VK_DOWN) {
        AKey = 0;
    }
    TqxBarEditControl::HandleSpecialKeyUp(AKey);
}

// The text part toggles only when the item shows no editor; with an editor, a press there belongs
// to the text.
bool TCustomqxBarComboControl::IsTogglingPart(Integer APart) const
{
    TCustomqxBarCombo *item = ComboItem();
    return APart == epDropDown || (APart == epText && item != nullptr && !item->ShowEditor());
}

void TCustomqxBarComboControl::ToggleByMouse(UINT AMessage)
{
    // A press on the button opens a closed list at once; an open one closes on the release.
    if (AMessage == WM_LBUTTONDOWN || AMessage == WM_LBUTTONDBLCLK) {
        // The state before the press decides what the release does. Closed: the press opens the
        // list, false is remembered and the release leaves it open. Open: the press changes
        // nothing, true is remembered and the release closes the list if it is still open and the
        // pointer is on a toggling part.
        FDroppedDownAtPress = FDroppedDown;
        if (!FDroppedDownAtPress && IsTogglingPart(HotPart())) {
            SetDroppedDown(true);
        }
    } else if (AMessage == WM_LBUTTONUP) {
        const bool wasOpen = FDroppedDownAtPress;
        FDroppedDownAtPress = false;
        if (wasOpen && FDroppedDown && IsTogglingPart(HotPart())) {
            SetDroppedDown(false);
        }
    }
}

void TCustomqxBarComboControl::MouseUp(TMouseButton AButton, TPoint APoint)
{
    TqcObjectLinkScope self(this);
    TqxBarEditControl::MouseUp(AButton, APoint);
    TWinControl *inner = self.Alive() ? GetInnerWindow() : nullptr;
    // The release reaches the bar window, not the inner window.
    if (AButton == mbLeft && inner != nullptr && inner->Visible()) {
        ToggleByMouse(WM_LBUTTONUP);
    }
}

// The order matters: F4 toggles first, then an open list gets the keys it accepts, and only the
// rest reaches the edit control. Mouse toggling comes last, once the base has dealt with the press
// and the inner window is known to be visible.
void TCustomqxBarComboControl::InnerWndProc(TMessage &Message)
{
    TCustomqxBarCombo *item = ComboItem();
    if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_F4) {
        SetDroppedDown(!FDroppedDown);
        Message.Result = 0;
        return;
    }
    const bool keyMessage
        = Message.Msg == WM_KEYDOWN || Message.Msg == WM_KEYUP || Message.Msg == WM_CHAR;
    if (FDroppedDown && keyMessage && item != nullptr) {
        TWinControl *window = item->GetDropDownWindow();
        if (window != nullptr
            && item->CheckKeyForDropDownWindow(Word(Message.WParam),
                                               KeyDataToShiftState(Message.LParam))) {
            Message.Result = window->Perform(Message.Msg, Message.WParam, Message.LParam);
            return;
        }
    }
    TqcObjectLinkScope self(this);
    // The message number is kept aside because the base receives the record by reference and could
    // change it.
    const UINT message = Message.Msg;
    TqxBarEditControl::InnerWndProc(Message);
    TWinControl *inner = self.Alive() ? GetInnerWindow() : nullptr;
    if (inner != nullptr && inner->Visible()) {
        ToggleByMouse(message);
    }
}

// --- string combo control ---

TqxBarCustomCombo *TqxBarComboControl::CustomComboItem() const
{
    return dynamic_cast<TqxBarCustomCombo *>(GetItem());
}

// Only the control's own index and text change here; the item keeps its ItemIndex. Without an
// editor the control paints the text itself, hence the repaint.
void TqxBarComboControl::SetLocalItemIndex(Integer AIndex)
{
    FLocalItemIndex = AIndex;
    LoadText();
    TqxBarCustomCombo *item = CustomComboItem();
    if (item != nullptr && !item->ShowEditor()) {
        Repaint();
    }
}

void TqxBarComboControl::SetFocused(bool Value)
{
    // The local index is taken from the item only when focus arrives, and before the base runs. A
    // repeated call while focused must not discard the steps made since.
    if (Value && !Focused()) {
        if (TqxBarCustomCombo *item = CustomComboItem()) {
            SetFocusing(true);
            FLocalItemIndex = item->ItemIndex();
            SetFocusing(false);
        }
    }
    TCustomqxBarComboControl::SetFocused(Value);
}

void TqxBarComboControl::LoadText()
{
    TqxBarCustomCombo *item = CustomComboItem();
    // An index outside the list, such as -1 or one left over from a longer list, falls back to the
    // base's text.
    if (item == nullptr || FLocalItemIndex < 0 || FLocalItemIndex >= item->Items()->Count()) {
        TCustomqxBarComboControl::LoadText();
        return;
    }
    SetInnerText(item->Items()->Strings(FLocalItemIndex));
}

void TqxBarComboControl::InnerWndProc(TMessage &Message)
{
    TqxBarCustomCombo *item = CustomComboItem();
    if (item == nullptr || item->ReadOnly()) {
        TCustomqxBarComboControl::InnerWndProc(Message);
        return;
    }
    // With three strings last is 2; with none it is -1, so neither arrow nor wheel can step from
    // index -1.
    const Integer last = item->Items()->Count() - 1;
    if (Message.Msg == WM_KEYDOWN) {
        const Word key = Word(Message.WParam);
        const TShiftState shift = KeyDataToShiftState(Message.LParam);
        // With the list open, or with Shift, Alt or Ctrl held, the arrows are left to the base,
        // which can pass them to the list window or toggle it.
        if (key != VK_RETURN && key != VK_TAB && !IsDroppedDown() && HasNoShiftKey(shift)
            && (key == VK_UP || key == VK_DOWN)) {
            // The arrows step through the strings and stop at either end.
            if (key == VK_UP && FLocalItemIndex > 0) {
                SetLocalItemIndex(FLocalItemIndex - 1);
            } else if (key == VK_DOWN && FLocalItemIndex < last) {
                SetLocalItemIndex(FLocalItemIndex + 1);
            }
            Message.Result = 0;
            return;
        }
        // The index is committed only while the text still equals its string; once the user has
        // typed something else, the base alone handles the key. Committing may destroy the control
        // or hide the editor, and then the key goes no further.
        if ((key == VK_RETURN || key == VK_TAB) && FLocalItemIndex != -1 && FLocalItemIndex <= last
            && GetInnerText() == item->Items()->Strings(FLocalItemIndex)) {
            TqcObjectLinkScope self(this);
            item->SetItemIndex(FLocalItemIndex);
            if (!self.Alive() || GetInnerWindow() == nullptr || !GetInnerWindow()->Visible()) {
                return;
            }
        }
    } else if (Message.Msg == WM_MOUSEWHEEL) {
        // The high word is signed: 0x0078 is 120 and steps up, 0xFF88 is -120 and steps down. The
        // cast to short keeps that sign. One message moves one line or one string, however large
        // the delta.
        const auto delta = static_cast<short>(HIWORD(Message.WParam));
        TWinControl *window = IsDroppedDown() ? item->GetDropDownWindow() : nullptr;
        if (window != nullptr) {
            window->Perform(WM_VSCROLL, delta <= 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        } else if (delta <= 0 && FLocalItemIndex < last) {
            SetLocalItemIndex(FLocalItemIndex + 1);
        } else if (delta > 0 && FLocalItemIndex > 0) {
            SetLocalItemIndex(FLocalItemIndex - 1);
        }
        // The wheel is consumed even at either end of the list, so it does not reach the base.
        Message.Result = 0;
        return;
    }
    TCustomqxBarComboControl::InnerWndProc(Message);
}
