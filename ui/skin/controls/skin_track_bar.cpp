/*
 * Lets the user pick an integer in a range by dragging a thumb, clicking, pressing arrow keys or
 * turning the wheel. All of these go through SetValue, which clamps, repaints and reports the
 * change. Painting calls ThumbRectFor, which also stores the thumb's travel and offset; the mouse
 * methods use these to turn pixels back into a value, so they depend on an earlier paint. OnChange
 * reports each new value, while OnLastChange marks the end of a drag or a key or wheel step.
 * Guards stop a method from touching the control after a handler has destroyed it.
 */
#include "ui/skin/controls/skin_track_bar.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/virtual_keys.h"
#include "ui/skin/effects/effect_bitmap.h"

TqsSkinTrackBar::TqsSkinTrackBar(TComponent *AOwner)
    : TqsSkinCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 100, 20);
    SetSkinDataName(QStringLiteral("htrackbar"));
}

TqsSkinTrackBar::~TqsSkinTrackBar() = default;

void TqsSkinTrackBar::SetValue(Integer V)
{
    if (V > FMaxValue) {
        V = FMaxValue;
    } else if (V < FMinValue) {
        V = FMinValue;
    }
    if (V == FValue) {
        return;
    }
    FValue = V;
    // Repainting comes before OnChange, so the handler finds the thumb already moved. The guard
    // covers the control being destroyed during the repaint.
    TControlGuard guard(this);
    Repaint();
    if (guard.Alive() && OnChange) {
        OnChange(this);
    }
}

// A value pushed up by the new minimum is changed directly, without OnChange; SetMaxValue does the
// same at the other end.
void TqsSkinTrackBar::SetMinValue(Integer V)
{
    FMinValue = V;
    if (FValue < V) {
        FValue = V;
    }
    Invalidate();
}

void TqsSkinTrackBar::SetMaxValue(Integer V)
{
    FMaxValue = V;
    if (FValue > V) {
        FValue = V;
    }
    Invalidate();
}

void TqsSkinTrackBar::SetVertical(bool V)
{
    FVertical = V;
    // As the name is swapped only in the designer, at run time the loaded descriptor decides the
    // orientation.
    if (IsDesigning() && !IsLoading()) {
        SetSkinDataName(V ? QStringLiteral("trackbar") : QStringLiteral("htrackbar"));
    }
    Invalidate();
}

// The flag also governs arrow keys, the wheel and the highlighted thumb, so the tab stop is kept
// in step with it.
void TqsSkinTrackBar::SetCanFocused(bool V)
{
    FCanFocused = V;
    SetTabStop(V);
}

void TqsSkinTrackBar::LoadSkinDescriptor()
{
    inherited::LoadSkinDescriptor();
    auto *d = dynamic_cast<TqsDataSkinTrackBarControl *>(Descriptor());
    if (d == nullptr) {
        return;
    }
    FSkinActiveRect = d->ActiveSkinRect;
    FSkinTrackArea = d->TrackArea;
    FSkinThumbRect = d->ButtonRect;
    // A skin without an active thumb uses the normal one in both states.
    FSkinActiveThumbRect = d->ActiveButtonRect.IsEmpty() ? d->ButtonRect : d->ActiveButtonRect;
    FVertical = d->Vertical;
    FThumbTransparent = d->ButtonTransparent;
    FThumbTransparentColor = d->ButtonTransparentColor;
}

void TqsSkinTrackBar::AdjustSkinSize(Integer &W, Integer &H)
{
    inherited::AdjustSkinSize(W, H);
    // Computed afresh from the skin's area each time. If a skin 100 wide is shown at 150, Right
    // moves by 50 and the right margin stays the same.
    FSizedTrackArea = FSkinTrackArea;
    if (FResizeKind > rkSkinFixed) {
        if (FVertical) {
            FSizedTrackArea.Bottom += H - FSkinRect.Height();
        } else {
            FSizedTrackArea.Right += W - FSkinRect.Width();
        }
    }
}

// Places the thumb for the current value inside A and stores the range its centre can travel. On a
// plain bar 100 by 20, A runs from 2 to 98 and the thumb is 8 wide, so the centre moves from 6 to
// 94. A value of 50 in 0 to 100 gives an offset of 44 and a thumb from 46 to 54.
TRect TqsSkinTrackBar::ThumbRectFor(const TRect &A)
{
    const double k
        = FMaxValue == FMinValue ? 0.0 : double(FValue - FMinValue) / double(FMaxValue - FMinValue);
    Integer bw = 0;
    Integer bh = 0;
    // A skin supplies the thumb's size; without one it is 4 pixels less than the bar's thickness
    // and half as long.
    if (FDescriptorIndex != -1) {
        bw = FSkinThumbRect.Width();
        bh = FSkinThumbRect.Height();
    } else if (FVertical) {
        bw = Width() - 4;
        bh = bw / 2;
    } else {
        bh = Height() - 4;
        bw = bh / 2;
    }
    TRect r;
    if (FVertical) {
        FThumbMin = A.Top + bh / 2;
        FThumbMax = A.Bottom - bh / 2;
        FThumbOffset = Integer(RoundBankers((FThumbMax - FThumbMin) * k));
        r.Left = A.Left + A.Width() / 2 - bw / 2;
        r.Right = r.Left + bw;
        // The offset counts from the bottom, so a vertical bar has its maximum at the top.
        r.Top = FThumbMax - FThumbOffset - bh / 2;
        r.Bottom = r.Top + bh;
    } else {
        FThumbMin = A.Left + bw / 2;
        FThumbMax = A.Right - bw / 2;
        FThumbOffset = Integer(RoundBankers((FThumbMax - FThumbMin) * k));
        r.Left = FThumbMin + FThumbOffset - bw / 2;
        r.Right = r.Left + bw;
        r.Top = A.Top + A.Height() / 2 - bh / 2;
        r.Bottom = r.Top + bh;
    }
    return r;
}

// Reverses ThumbRectFor: with a travel of 88 and a range of 0 to 100, offset 30 gives 34. Offsets
// beyond either end are clamped, so a drag may leave the bar. Without any travel the result is the
// minimum.
Integer TqsSkinTrackBar::ValueFromOffset(Integer O) const
{
    const Integer travel = FThumbMax - FThumbMin;
    double k = travel > 0 ? double(O) / double(travel) : 0.0;
    k = std::clamp(k, 0.0, 1.0);
    return FMinValue + Integer(RoundBankers(double(FMaxValue - FMinValue) * k));
}

void TqsSkinTrackBar::PaintFromSkin(TBitmap *B)
{
    inherited::PaintFromSkin(B);
    // Set before the picture is checked, because mouse handling needs the rectangle even if no
    // thumb can be drawn.
    FThumbRect = ThumbRectFor(FSizedTrackArea);
    if (FSkinPicture == nullptr || FSkinPicture->Empty()) {
        return;
    }
    // The active look covers the bar from its minimum end to the thumb's centre. It is built at
    // full size, so the same rectangle can be copied from one image to the other. For a vertical
    // bar that is the part below the centre.
    if (!FSkinActiveRect.IsEmpty()) {
        TBitmap active(Width(), Height(), pf24bit);
        BuildSkinImage(&active, FSkinPicture, FSkinActiveRect);
        if (FVertical) {
            const Integer centre = FThumbRect.Top + FThumbRect.Height() / 2;
            const TRect part{0, centre, Width(), Height()};
            B->Canvas()->CopyRect(part, active.Canvas(), part);
        } else {
            const Integer centre = FThumbRect.Left + FThumbRect.Width() / 2;
            if (centre > 0) {
                const TRect part{0, 0, centre, Height()};
                B->Canvas()->CopyRect(part, active.Canvas(), part);
            }
        }
    }
    // The conditional operator binds more loosely than ||, so dragging or focus selects the active
    // thumb.
    const TRect &source
        = FDragging || (Focused() && FCanFocused) ? FSkinActiveThumbRect : FSkinThumbRect;
    // The size comes from the normal thumb, so an active picture of another size is scaled to fit.
    TBitmap thumb(FThumbRect.Width(), FThumbRect.Height(), pf24bit);
    thumb.Canvas()->CopyRect(
        TRect{0, 0, thumb.Width(), thumb.Height()}, FSkinPicture->Canvas(), source);
    // Transparency takes precedence: such a thumb is drawn without alpha blending.
    if (FThumbTransparent) {
        thumb.SetTransparentMode(tmFixed);
        thumb.SetTransparentColor(FThumbTransparentColor);
        thumb.SetTransparent(true);
        B->Canvas()->Draw(FThumbRect.Left, FThumbRect.Top, &thumb);
    } else if (!AlphaBlend()) {
        B->Canvas()->Draw(FThumbRect.Left, FThumbRect.Top, &thumb);
    } else {
        // Takes what lies under the thumb before it is covered, then mixes the two. An
        // AlphaBlendValue of 255 gives a factor of 0.
        TBitmap under(thumb.Width(), thumb.Height(), pf24bit);
        under.Canvas()->CopyRect(
            TRect{0, 0, under.Width(), under.Height()}, B->Canvas(), FThumbRect);
        TqsEffectBmp front = TqsEffectBmp::CreateFromBitmap(&thumb);
        front.ApplyBlend(TqsEffectBmp::CreateFromBitmap(&under), 1.0 - AlphaBlendValue() / 255.0);
        front.PaintToDC(B->Canvas()->Handle(), FThumbRect.Left, FThumbRect.Top);
    }
}

void TqsSkinTrackBar::PaintWithoutSkin(TBitmap *B)
{
    TCanvas *c = B->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(ClientRect());
    c->Brush()->SetColor(clBtnShadow);
    c->FrameRect(ClientRect());
    const TRect area{2, 2, Width() - 2, Height() - 2};
    const TRect groove = FVertical ? TRect{Width() / 2 - 1, 4, Width() / 2 + 1, Height() - 4}
                                   : TRect{4, Height() / 2 - 1, Width() - 4, Height() / 2 + 1};
    // Dark left and top edges with light right and bottom ones make the groove look sunken.
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(groove.Left, groove.Bottom - 1);
    c->LineTo(groove.Left, groove.Top);
    c->LineTo(groove.Right, groove.Top);
    c->Pen()->SetColor(clBtnHighlight);
    c->MoveTo(groove.Right - 1, groove.Top + 1);
    c->LineTo(groove.Right - 1, groove.Bottom - 1);
    c->LineTo(groove.Left, groove.Bottom - 1);
    // The inset of 2 in the area must match the 2 that MouseUp subtracts for a bar without a skin.
    FThumbRect = ThumbRectFor(area);
    TColor frame = clBtnShadow;
    TColor fill = clBtnFace;
    if (FDragging) {
        frame = TColor(0x800000);
        fill = RGB(133, 146, 181);
    } else if (Focused() && FCanFocused) {
        frame = TColor(0x800000);
        fill = RGB(182, 189, 210);
    }
    c->Brush()->SetColor(fill);
    c->FillRect(FThumbRect);
    c->Brush()->SetColor(frame);
    c->FrameRect(FThumbRect);
}

void TqsSkinTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    inherited::MouseDown(Button, Shift, X, Y);
    if (!guard.Alive() || !FMouseSupport) {
        return;
    }
    // The hit area reaches one pixel past the right and bottom edges, so a thumb from 46 to 54
    // still reacts at x 54.
    const TRect hit{FThumbRect.Left, FThumbRect.Top, FThumbRect.Right + 1, FThumbRect.Bottom + 1};
    if (X >= hit.Left && X < hit.Right && Y >= hit.Top && Y < hit.Bottom) {
        // Keeping both the pointer position and the offset lets the thumb move with the pointer
        // from where it was grabbed, without jumping to it.
        FDragStartPos = FVertical ? Y : X;
        FDragStartOffset = FThumbOffset;
        FDragging = true;
        Repaint();
        if (guard.Alive() && OnStartDragButton) {
            OnStartDragButton(this);
        }
    }
}

void TqsSkinTrackBar::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    if (FMouseSupport && FDragging) {
        // Y grows downwards while a vertical offset grows upwards, hence the reversed subtraction.
        // In a horizontal drag from x 50 to 60 with a starting offset of 44, the new offset is 54.
        const Integer offset = FVertical ? FDragStartPos - Y + FDragStartOffset
                                         : X - FDragStartPos + FDragStartOffset;
        SetValue(ValueFromOffset(offset));
    }
    if (guard.Alive()) {
        inherited::MouseMove(Shift, X, Y);
    }
}

void TqsSkinTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    if (FMouseSupport) {
        if (FDragging) {
            // Cleared before the repaint so that the thumb loses its dragging look. OnLastChange
            // follows even if the value ended where it began.
            FDragging = false;
            Repaint();
            if (guard.Alive() && OnLastChange) {
                OnLastChange(this);
            }
        } else if (FJumpWhenClick) {
            // A click outside the thumb centres it on the pointer: half the thumb and the area's
            // margin are taken off. On the plain bar above, x 50 gives 50 - 4 - 2 = 44, the offset
            // of value 50.
            const bool skinned = FDescriptorIndex != -1;
            const Integer offset
                = FVertical
                      ? Height() - Y - FThumbRect.Height() / 2 - (skinned ? FSizedTrackArea.Top : 2)
                      : X - FThumbRect.Width() / 2 - (skinned ? FSizedTrackArea.Left : 2);
            SetValue(ValueFromOffset(offset));
        }
    }
    if (guard.Alive()) {
        inherited::MouseUp(Button, Shift, X, Y);
    }
}

// Raises OnLastChange even when clamping leaves the value as it was at the end of the range.
void TqsSkinTrackBar::Step(Integer Delta)
{
    TControlGuard guard(this);
    SetValue(FValue + Delta);
    if (guard.Alive() && OnLastChange) {
        OnLastChange(this);
    }
}

void TqsSkinTrackBar::KeyDown(Word &Key, TShiftState Shift)
{
    TControlGuard guard(this);
    inherited::KeyDown(Key, Shift);
    if (!guard.Alive() || !FCanFocused) {
        return;
    }
    if (Key == VK_LEFT || Key == VK_DOWN) {
        Step(-1);
    } else if (Key == VK_UP || Key == VK_RIGHT) {
        Step(1);
    }
}

bool TqsSkinTrackBar::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos)
{
    if (!(FCanFocused && Focused())) {
        return inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
    }
    // Turning the wheel away raises a vertical bar but lowers a horizontal one. Each message moves
    // the value by one, however large WheelDelta is.
    const bool away = WheelDelta > 0;
    Step(away == FVertical ? 1 : -1);
    return true;
}

void TqsSkinTrackBar::WndProc(TMessage &Message)
{
    // Messages for which this check returns true go no further; the designer is exempt and
    // receives them all.
    if (FCanFocused && !IsDesigning() && DropWhileTakingFocus(Message)) {
        return;
    }
    inherited::WndProc(Message);
}

void TqsSkinTrackBar::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
        // The four arrow keys have consecutive codes from VK_LEFT to VK_DOWN. A nonzero result
        // claims them for this control, so that they reach KeyDown instead of moving the focus.
        if (FCanFocused && Message.WParam >= VK_LEFT && Message.WParam <= VK_DOWN) {
            Message.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The base class handles the focus message first; the repaint is needed because the
        // thumb's look depends on Focused().
        inherited::Dispatch(Message);
        if (FCanFocused) {
            Invalidate();
        }
        return;
    default:
        break;
    }
    inherited::Dispatch(Message);
}
