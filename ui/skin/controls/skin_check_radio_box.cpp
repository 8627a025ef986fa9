/*
 * Keeps the state of a check box or radio button, turns input into state changes and prepares the
 * skin's geometry for painting. A left click, the space key or the caption's accelerator ends in
 * ToggleCheck and from there in SetChecked, which updates the box, unchecks its group and then
 * reports the click; only the step to the grayed state is made directly in MouseUp. FChecked and
 * FState describe one state and must change together: FChecked is true exactly for cbChecked.
 * Hover and focus alter only the look, through FMouseIn and the morph.
 */
#include "ui/skin/controls/skin_check_radio_box.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/win/virtual_keys.h"

TqsSkinCheckRadioBox::TqsSkinCheckRadioBox(TComponent *AOwner)
    : TqsSkinCustomControl(AOwner)
    , FActionClient(this)
{
    // Without this style the base control does not report a mouse click itself, so OnClick comes
    // from FireClick, after the state has changed.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    SetBounds(Left(), Top(), 150, 25);
    SetSkinDataName(QStringLiteral("checkbox"));
    SetTabStop(false);
    // A change of the action's check goes through SetChecked, so it also clears the group and
    // fires OnClick as a direct call does.
    FActionClient.OnChecked = [this](bool V) { SetChecked(V); };
}

TqsSkinCheckRadioBox::~TqsSkinCheckRadioBox() = default;

void TqsSkinCheckRadioBox::Notification(TComponent *AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    // The image list is not owned; the pointer must be dropped when the list goes away, or the
    // next paint would use a destroyed object.
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
    }
}

void TqsSkinCheckRadioBox::FireClick()
{
    if (OnClick) {
        OnClick(this);
    }
}

// Setting the value the box already has is not filtered out: it repaints and can fire OnClick
// again. The new state is stored before any sibling or handler runs, so they see it.
void TqsSkinCheckRadioBox::SetChecked(bool V)
{
    // Click handlers of this box or of a sibling may destroy the box, so the guard is asked before
    // its members are used again.
    TControlGuard guard(this);
    FChecked = V;
    if (V) {
        FState = cbChecked;
    } else if (FState == cbChecked) {
        FState = cbUnchecked;
    }
    Invalidate();
    if (FChecked && FGroupIndex != 0 && Parent() != nullptr) {
        TWinControl *parent = Parent();
        for (Integer i = 0; i < parent->ControlCount() && guard.Alive(); ++i) {
            auto *other = dynamic_cast<TqsSkinCheckRadioBox *>(parent->Controls(i));
            if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex
                && other->FChecked) {
                // The nested call passes false and so never enters this loop, which ends the
                // recursion. A sibling check box fires its own OnClick here, a radio button does
                // not.
                other->SetChecked(false);
            }
        }
    }
    if (guard.Alive() && (!FRadio || FChecked)) {
        FireClick();
    }
}

// Unlike SetChecked, this leaves the siblings in the group alone and fires OnClick for every
// value, for radio buttons too. Grayed counts as not checked, so the next ToggleCheck checks the
// box.
void TqsSkinCheckRadioBox::SetState(TCheckBoxState V)
{
    FState = V;
    FChecked = V == cbChecked;
    Invalidate();
    FireClick();
}

void TqsSkinCheckRadioBox::SetRadio(bool V)
{
    FRadio = V;
    if ((FDescriptorIndex == -1 && DrawDefault()) || IsDesigning()) {
        Invalidate();
    }
    // In the designer, switching the kind also picks the matching skin element and group. While
    // the form loads this is left out, so that it does not overwrite the stored values.
    if (IsDesigning() && !IsLoading()) {
        SetSkinDataName(V ? QStringLiteral("radiobox") : QStringLiteral("checkbox"));
        FGroupIndex = V ? 1 : 0;
    }
}

void TqsSkinCheckRadioBox::SetFlat(bool V)
{
    FFlat = V;
    Invalidate();
}

void TqsSkinCheckRadioBox::SetAllowGrayed(bool V)
{
    FAllowGrayed = V;
    Invalidate();
}

void TqsSkinCheckRadioBox::SetWordWrap(bool V)
{
    if (V != FWordWrap) {
        FWordWrap = V;
        if (FFlat) {
            Invalidate();
        }
    }
}

void TqsSkinCheckRadioBox::SetCanFocused(bool V)
{
    FCanFocused = V;
    SetTabStop(V);
}

void TqsSkinCheckRadioBox::SetUseSkinFontColor(bool V)
{
    FUseSkinFontColor = V;
    Invalidate();
}

void TqsSkinCheckRadioBox::SetImages(TCustomImageList *V)
{
    FImages = V;
    if (V != nullptr) {
        // Asks the list to report its destruction even when another component owns it;
        // Notification then clears the pointer. A late report from an earlier list does no harm,
        // because Notification compares it with the current one.
        V->FreeNotification(this);
    }
    Invalidate();
}

void TqsSkinCheckRadioBox::SetImageIndex(Integer V)
{
    FImageIndex = V;
    Invalidate();
}

// A checked radio button stays checked when the user toggles it; it is cleared when another button
// of its group is checked.
void TqsSkinCheckRadioBox::ToggleCheck()
{
    if (!FRadio) {
        SetChecked(!FChecked);
    } else if (!FChecked) {
        SetChecked(true);
    }
}

// Copies the skin element into the members that layout and painting use. Optional rectangles left
// empty in the skin fall back to the normal picture of the same check state, so the normal ones
// must be assigned first. The two grayed rectangles have no fallback and may stay empty.
void TqsSkinCheckRadioBox::LoadSkinDescriptor()
{
    inherited::LoadSkinDescriptor();
    if (FDescriptorIndex == -1) {
        FMorphing = false;
        FMorphFactor = 0;
        return;
    }
    auto *d = dynamic_cast<TqsDataSkinCheckRadioControl *>(Descriptor());
    if (d == nullptr) {
        return;
    }
    FSkinFont = d->Font;
    FSkinActiveFontColor = d->ActiveFontColor;
    FSkinFrameFontColor = d->FrameFontColor;
    FSkinUnEnabledFontColor = d->UnEnabledFontColor;
    FActiveSkinRect = d->ActiveSkinRect.IsEmpty() ? d->SkinRect : d->ActiveSkinRect;
    FMorphing = d->Morphing;
    FMorphKind = Integer(d->MorphKind);
    FCheckImageArea = d->CheckImageArea;
    FTextArea = d->TextArea;
    FCheckImageRect = d->CheckImageRect;
    FUnCheckImageRect = d->UnCheckImageRect;
    FActiveCheckImageRect
        = d->ActiveCheckImageRect.IsEmpty() ? FCheckImageRect : d->ActiveCheckImageRect;
    FActiveUnCheckImageRect
        = d->ActiveUnCheckImageRect.IsEmpty() ? FUnCheckImageRect : d->ActiveUnCheckImageRect;
    FUnEnabledCheckImageRect
        = d->UnEnabledCheckImageRect.IsEmpty() ? FCheckImageRect : d->UnEnabledCheckImageRect;
    FUnEnabledUnCheckImageRect
        = d->UnEnabledUnCheckImageRect.IsEmpty() ? FUnCheckImageRect : d->UnEnabledUnCheckImageRect;
    FGrayedCheckImageRect = d->GrayedCheckImageRect;
    FActiveGrayedCheckImageRect = d->ActiveGrayedCheckImageRect;
    // The flat look draws no face, so there is nothing to morph and no face shape to mask.
    if (FFlat) {
        FMorphing = false;
        FSkinMask = nullptr;
    }
}

// Places the caption and the check picture for the current width. For a skin 100 wide and a box
// 150 wide, dW is 50: the text area grows by 50 to the right, and a check area standing to the
// right of the text moves by 50 with its size unchanged.
void TqsSkinCheckRadioBox::AdjustSkinSize(Integer &W, Integer &H)
{
    if (FFlat) {
        return;
    }
    inherited::AdjustSkinSize(W, H);
    // An element without a skin rectangle draws no face, but still places its check picture
    // and caption in their areas.
    if (FDescriptorIndex == -1) {
        return;
    }
    const Integer dW = W - FSkinRect.Width();
    FSizedTextRect = FTextArea;
    FSizedTextRect.Right += dW;
    TRect area = FCheckImageArea;
    if (FTextArea.Right < FCheckImageArea.Right) {
        area.Left += dW;
        area.Right += dW;
    }
    const Integer cw = FCheckImageRect.Width();
    const Integer ch = FCheckImageRect.Height();
    // Centres the picture in its area. In an area from 10 to 30, a picture 13 wide starts at 10 +
    // 10 - 6 = 14 and ends at 27; the halves are rounded down, so the odd pixel falls on the left.
    const Integer x = area.Left + area.Width() / 2 - cw / 2;
    const Integer y = area.Top + area.Height() / 2 - ch / 2;
    FSizedCheckRect = TRect{x, y, x + cw, y + ch};
}

void TqsSkinCheckRadioBox::ApplySkinChange()
{
    if (FFlat) {
        LoadSkinDescriptor();
        Invalidate();
        return;
    }
    StopMorph();
    inherited::ApplySkinChange();
    // A box that is hovered or focused while the skin changes goes straight to the hot look
    // instead of morphing to it from the normal one.
    if (MorphEnabled() && (FMouseIn || FocusedForInput())) {
        FMorphFactor = 1;
    }
}

void TqsSkinCheckRadioBox::ParentBackgroundChanged()
{
    // The parent's background shows through the flat look, so a change there makes the drawn
    // picture stale.
    if (FFlat) {
        Invalidate();
    }
    inherited::ParentBackgroundChanged();
}

// --- Input ----------------------------------------------------------------------------------

void TqsSkinCheckRadioBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // A press can come without a preceding enter message, for example after CM_ENABLEDCHANGED
    // cleared FMouseIn under a resting pointer. MouseUp needs the flag to accept the click.
    if (!FMouseIn) {
        FMouseIn = true;
        MorphOrRepaint();
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TqsSkinCheckRadioBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    inherited::MouseUp(Button, Shift, X, Y);
    // The mouse is captured while held: a release away from the box is no click.
    const bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
    if (!guard.Alive() || Button != mbLeft || !FMouseIn || !inside) {
        return;
    }
    // With gray allowed, mouse clicks run unchecked, grayed, checked, unchecked. FChecked is
    // already false here and stays so, which makes the next click check the box. The space key and
    // the accelerator call ToggleCheck directly and skip the grayed step.
    if (FAllowGrayed && !FRadio && FState == cbUnchecked) {
        FState = cbGrayed;
        Invalidate();
        FireClick();
    } else {
        ToggleCheck();
    }
}

void TqsSkinCheckRadioBox::WndProc(TMessage &Message)
{
    if (FCanFocused && !IsDesigning()) {
        switch (Message.Msg) {
        case WM_KEYUP:
            if (Message.WParam == VK_SPACE && Focused()) {
                ToggleCheck();
            }
            break;
        case WM_LBUTTONDOWN:
        // Windows sends this in place of the second press of a fast double click, so it needs the
        // same treatment as a plain press.
        case WM_LBUTTONDBLCLK:
        case CN_COMMAND:
            // A message for which this returns true ends here and does not reach the inherited
            // handler.
            if (DropWhileTakingFocus(Message)) {
                return;
            }
            break;
        default:
            break;
        }
    }
    inherited::WndProc(Message);
}

void TqsSkinCheckRadioBox::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        if (!IsDesigning()) {
            FMouseIn = Message.Msg == CM_MOUSEENTER;
            MorphOrRepaint();
        }
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        inherited::Dispatch(Message);
        // A box that may not take focus does not count as hot when focused, so its look does not
        // change.
        if (FCanFocused) {
            MorphOrRepaint();
        }
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        // A change of the enabled state resets the look at once, without a morph back. The box
        // turns hot again only with the next enter message, press or focus change.
        if (MorphEnabled()) {
            StopMorph();
            FMorphFactor = 0;
        }
        FMouseIn = false;
        Invalidate();
        return;
    case CM_TEXTCHANGED:
        inherited::Dispatch(Message);
        if (FDescriptorIndex != -1 || IsDesigning() || DrawDefault()) {
            Invalidate();
        }
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption()) && CanFocus()
            && FCanFocused) {
            SetFocus();
            ToggleCheck();
            // A result of 1 tells the sender that the accelerator has been used, so it is not
            // offered to other controls.
            Message.Result = 1;
            return;
        }
        break;
    case WM_MOVE:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    default:
        break;
    }
    inherited::Dispatch(Message);
}
