/*
 * Keeps a control's picture, size, window shape and hot fade in step with a skin that may change
 * or go away while the control lives. LoadSkinDescriptor copies the descriptor into fields,
 * AdjustSkinSize derives the sized points from them and the wanted size, and BuildSkinImage and
 * UpdateWindowRegion read both sets, so the calls must come in that order. A descriptor index of
 * -1 switches painting and sizing to the defaults. A paint message passes through Dispatch to
 * Paint, which fills an off-screen bitmap and hands it to DrawComposed. The morph timer paints
 * nothing itself: it moves the factor and invalidates.
 */
#include "ui/skin/controls/skin_control.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_painting.h"
#include "ui/skin/data/skin_strings.h"
#include "ui/skin/effects/effect_bitmap.h"

TqsSkinControl::TqsSkinControl(TComponent *AOwner)
    : TCustomControl(AOwner)
{}

TqsSkinControl::~TqsSkinControl() = default;

// Asks the skin for a free notification so that Notification can clear the pointer when the skin
// is destroyed. Only a loaded skin at run time is applied at once; after null or an empty skin,
// the next descriptor lookup finds that there is none.
void TqsSkinControl::SetSkinData(TqsSkinData *Value)
{
    FSkinData = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
    if (Value != nullptr && !Value->Empty() && !IsDesigning()) {
        ApplySkinChange();
    }
}

void TqsSkinControl::SetAlphaBlend(bool Value)
{
    FAlphaBlend = Value;
    Invalidate();
}

void TqsSkinControl::SetAlphaBlendValue(Byte Value)
{
    FAlphaBlendValue = Value;
    Invalidate();
}

void TqsSkinControl::Notification(TComponent *AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    // The skin and the image list belong to others and may be destroyed first; without this the
    // pointers would dangle.
    if (Operation == opRemove && AComponent == FSkinData) {
        FSkinData = nullptr;
    }
    if (Operation == opRemove && AComponent == FHintImageList) {
        FHintImageList = nullptr;
    }
}

// The early return keeps the registration with an unchanged list. Otherwise the old list is
// released from notifying before the new one takes its place.
void TqsSkinControl::SetHintImageList(TCustomImageList *Value)
{
    if (FHintImageList == Value) {
        return;
    }
    if (FHintImageList != nullptr) {
        FHintImageList->RemoveFreeNotification(this);
    }
    FHintImageList = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
}

// Runs again before painting and sizing rather than once, so a renamed descriptor or an emptied
// skin is noticed without any message. An index of -1 covers a missing skin and an empty one
// alike.
void TqsSkinControl::LoadSkinDescriptor()
{
    if (FSkinData == nullptr || FSkinData->Empty()) {
        FDescriptorIndex = -1;
    } else {
        FDescriptorIndex = FSkinData->IndexOfControlDescriptor(FSkinDataName);
    }
}

TqsDataSkinControl *TqsSkinControl::Descriptor() const
{
    // The skin is tested as well as the index, because Notification clears only the pointer and
    // the index of the last lookup may still be there.
    if (FDescriptorIndex < 0 || FSkinData == nullptr) {
        return nullptr;
    }
    return FSkinData->ControlDescriptor(FDescriptorIndex);
}

bool TqsSkinControl::EffectsEnabled() const
{
    return FSkinData != nullptr && !FSkinData->Empty() && FSkinData->EnableSkinEffects;
}

void TqsSkinControl::ApplySkinChange()
{
    LoadSkinDescriptor();
    // Comes after the lookup, since the descendants' LoadSkinDescriptor fills in FSkinCursorIndex.
    // The skin's cursors are numbered from its start index: start 10 and index 2 select cursor 12.
    if (FUseSkinCursor) {
        if (FSkinCursorIndex == -1) {
            SetCursor(crDefault);
        } else {
            const Integer start = FSkinData != nullptr ? FSkinData->StartCursorIndex : 0;
            SetCursor(TCursor(Word(start + FSkinCursorIndex)));
        }
    }
}

void TqsSkinControl::Paint()
{
    if (Width() <= 0 || Height() <= 0) {
        return;
    }
    LoadSkinDescriptor();
    TBitmap image(Width(), Height(), pf24bit);
    if (FDescriptorIndex != -1) {
        PaintFromSkin(&image);
    } else if (FDrawDefault) {
        PaintWithoutSkin(&image);
    } else {
        // Nothing to draw: the parent's background shows instead of an undefined image.
        PaintParentBackground(this, image.Canvas());
    }
    DrawComposed(&image, Canvas());
}

// The background bitmap takes its size from Image, not from the control, because a fixed skin may
// have resized the image while drawing it.
void TqsSkinControl::DrawComposed(TBitmap *Image, TCanvas *Target)
{
    if (!FAlphaBlend) {
        Target->Draw(0, 0, Image);
        return;
    }
    TBitmap back(Image->Width(), Image->Height(), pf24bit);
    PaintParentBackground(this, back.Canvas());
    TqsEffectBmp front = TqsEffectBmp::CreateFromBitmap(Image);
    // The factor runs against the property: a value of 255 gives 0, the initial 200 gives about
    // 0.22, and 0 gives 1.
    front.ApplyBlend(TqsEffectBmp::CreateFromBitmap(&back), 1.0 - FAlphaBlendValue / 255.0);
    front.PaintToDC(Target->Handle(), 0, 0);
}

void TqsSkinControl::ParentBackgroundChanged()
{
    // Only a blended control lets its parent's background through, so only then do its own look
    // and that of its children change.
    if (FAlphaBlend) {
        Invalidate();
        NotifyChildrenBackground();
    }
}

void TqsSkinControl::NotifyChildrenBackground()
{
    for (Integer i = 0; i < ControlCount(); ++i) {
        Controls(i)->Perform(WM_SKINBACKGROUNDCHANGED, 0, 0);
    }
}

void TqsSkinControl::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_PAINT: {
        // Windows sends the erase request from within the handling of WM_PAINT, and the flag keeps
        // that request from painting the control a second time. The former value is put back, not
        // false, so that a nested paint does not end the outer one's protection.
        const bool was = FPainting;
        FPainting = true;
        inherited::Dispatch(Message);
        FPainting = was;
        return;
    }
    case WM_ERASEBKGND:
        // The control covers its whole rectangle: erasing would only flicker. A child painting
        // its parent's background asks with a device context of its own.
        if (!FPainting && Message.WParam != 0 && PaintsIntoEraseRequests()) {
            // Set for the length of the call so that an erase request raised by this painting is
            // not answered with another one.
            FPainting = true;
            PaintWindow(HDC(Message.WParam));
            FPainting = false;
        }
        Message.Result = 1;
        return;
    case WM_MOVE:
        inherited::Dispatch(Message);
        // A blended control contains a piece of the parent's background, and after a move a
        // different piece lies beneath it.
        if (FAlphaBlend) {
            Invalidate();
        }
        return;
    case WM_SKINBACKGROUNDCHANGED:
        ParentBackgroundChanged();
        return;
    default:
        inherited::Dispatch(Message);
        return;
    }
}

// The focus change runs inside SetFocus, so a command it sets off arrives here while FFocusGuard
// is still true and is reported for dropping. Afterwards the click itself is dropped only if the
// focus did not arrive. Other messages, and clicks on a control that has the focus, pass.
bool TqsSkinControl::DropWhileTakingFocus(const TMessage &Message)
{
    if (Message.Msg == CN_COMMAND) {
        return FFocusGuard;
    }
    if ((Message.Msg != WM_LBUTTONDOWN && Message.Msg != WM_LBUTTONDBLCLK) || Focused()) {
        return false;
    }
    FFocusGuard = true;
    SetFocus();
    FFocusGuard = false;
    return !Focused();
}

// --- TqsSkinCustomControl -------------------------------------------------------------------

TqsSkinCustomControl::TqsSkinCustomControl(TComponent *AOwner)
    : TqsSkinControl(AOwner)
    , FDefaultFont(new TFont)
{
    FDefaultFont->SetName(QStringLiteral("Arial"));
    FDefaultFont->SetHeight(14);
    FDefaultFont->SetStyle({});
    // Connected last, so the settings above do not run FontChanged while the control is still
    // under construction.
    FDefaultFont->OnChange = TNotifyEvent(this, &TqsSkinCustomControl::FontChanged);
}

TqsSkinCustomControl::~TqsSkinCustomControl() = default;

void TqsSkinCustomControl::FontChanged(TObject *)
{
    DefaultFontChanged();
    if (FDescriptorIndex == -1) {
        Invalidate();
    }
}

// Copies the values into the control's own font; the caller keeps its font object.
void TqsSkinCustomControl::SetDefaultFont(TFont *Value)
{
    FDefaultFont->Assign(Value);
    DefaultFontChanged();
}

void TqsSkinCustomControl::SetUseSkinFont(bool Value)
{
    FUseSkinFont = Value;
    Invalidate();
}

// The value is remembered in any case but applied now only without a descriptor; ApplySkinChange
// applies it later when the skin has gone. Zero or less leaves the width alone.
void TqsSkinCustomControl::SetDefaultWidth(Integer Value)
{
    FDefaultWidth = Value;
    if (FDescriptorIndex == -1 && Value > 0) {
        SetWidth(Value);
    }
}

void TqsSkinCustomControl::SetDefaultHeight(Integer Value)
{
    FDefaultHeight = Value;
    if (FDescriptorIndex == -1 && Value > 0) {
        SetHeight(Value);
    }
}

void TqsSkinCustomControl::LoadSkinDescriptor()
{
    inherited::LoadSkinDescriptor();
    // The fields keep the values of the last descriptor here, so code that reads them has to test
    // FDescriptorIndex first.
    if (FDescriptorIndex == -1) {
        return;
    }
    auto *d = dynamic_cast<TqsDataSkinCustomControl *>(Descriptor());
    // The name may lead to a descriptor of another kind. The index then stays valid, but without
    // pictures BuildSkinImage draws nothing and UpdateWindowRegion sets no shape.
    if (d == nullptr) {
        FResizeKind = rkSkinFixed;
        FSkinPicture = nullptr;
        FSkinMask = nullptr;
        return;
    }
    FLeftTopPoint = d->LTPoint;
    FRightTopPoint = d->RTPoint;
    FLeftBottomPoint = d->LBPoint;
    FRightBottomPoint = d->RBPoint;
    FSkinRect = d->SkinRect;
    FSkinClientRect = d->ClRect;
    FSkinCursorIndex = d->CursorIndex;
    FStretchEffect = d->StretchEffect;
    FLeftStretch = d->LeftStretch;
    FTopStretch = d->TopStretch;
    FRightStretch = d->RightStretch;
    FBottomStretch = d->BottomStretch;
    FStretchType = d->StretchType;
    FSkinPicture = SkinData()->ActivePicture(d->PictureIndex);
    FSkinMask = SkinData()->ActivePicture(d->MaskPictureIndex);
    // The corner points the skin fills in decide how the control may grow, and the order of the
    // tests matters, as a skin with all four corners would also pass the later ones. A right
    // bottom point of (90, 20) means both ways; without it, a right top point of (90, 0) means
    // width only and a left bottom point of (0, 30) height only. No corners mean a fixed size.
    if (FSkinRect.Width() < 1 || FSkinRect.Height() < 1) {
        FResizeKind = rkSkinNone;
    } else if (FRightBottomPoint.X != 0 && FRightBottomPoint.Y != 0) {
        FResizeKind = rkSkinBoth;
    } else if (FRightTopPoint.X != 0 || FRightTopPoint.Y != 0) {
        FResizeKind = rkSkinHorizontal;
    } else if (FLeftBottomPoint.X != 0 || FLeftBottomPoint.Y != 0) {
        FResizeKind = rkSkinVertical;
    } else {
        FResizeKind = rkSkinFixed;
    }
}

// Each corner keeps its distance to the edges next to it, so right points move by the growth in
// width and bottom points by the growth in height. With a picture 100 wide, a right top point at
// 90 and W of 150, the point moves to 140, still 10 from the edge.
void TqsSkinCustomControl::AdjustSkinSize(Integer &W, Integer &H)
{
    if (FDescriptorIndex == -1 || FResizeKind == rkSkinNone) {
        return;
    }
    // Both differences are taken before the switch, which may overwrite W or H with the picture's
    // size.
    const Integer dW = W - FSkinRect.Width();
    const Integer dH = H - FSkinRect.Height();
    auto moved = [](TPoint P, Integer X, Integer Y) { return TPoint{P.X + X, P.Y + Y}; };
    TRect client = FSkinClientRect;
    switch (FResizeKind) {
    case rkSkinFixed:
        W = FSkinRect.Width();
        H = FSkinRect.Height();
        break;
    case rkSkinBoth:
        FSizedLeftTopPoint = FLeftTopPoint;
        FSizedRightTopPoint = moved(FRightTopPoint, dW, 0);
        FSizedLeftBottomPoint = moved(FLeftBottomPoint, 0, dH);
        FSizedRightBottomPoint = moved(FRightBottomPoint, dW, dH);
        client.Right += dW;
        client.Bottom += dH;
        break;
    case rkSkinHorizontal:
        // The picture fixes the height, so only the upper corners are updated; the lower sized
        // points keep whatever they held and must not be relied on for this kind.
        H = FSkinRect.Height();
        FSizedLeftTopPoint = FLeftTopPoint;
        FSizedRightTopPoint = moved(FRightTopPoint, dW, 0);
        client.Right += dW;
        break;
    case rkSkinVertical:
        W = FSkinRect.Width();
        FSizedLeftTopPoint = FLeftTopPoint;
        FSizedLeftBottomPoint = moved(FLeftBottomPoint, 0, dH);
        client.Bottom += dH;
        break;
    default:
        break;
    }
    FSizedClientRect = client;
}

// The size is fitted before the base class sees it, so the window does not first take a size that
// the skin rules out. The test for a change has to come before that call too, while Width() and
// Height() still give the old size.
void TqsSkinCustomControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    LoadSkinDescriptor();
    const bool resize = FDescriptorIndex != -1 && (AWidth != Width() || AHeight != Height());
    if (resize) {
        AdjustSkinSize(AWidth, AHeight);
        if (FResizeKind == rkSkinFixed) {
            FSizedClientRect = FSkinClientRect;
        }
    }
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resize) {
        // Must follow the base call, because the region is computed from the control's new width
        // and height.
        UpdateWindowRegion();
        Invalidate();
    }
    if (FDescriptorIndex != -1 && FStretchEffect) {
        NotifyChildrenBackground();
    }
}

// Without a descriptor the default size returns and the old skin's shape is taken off the window.
// With one, the current size is fitted to the new skin.
void TqsSkinCustomControl::ApplySkinChange()
{
    inherited::ApplySkinChange();
    if (FDescriptorIndex == -1) {
        if (FDefaultWidth > 0) {
            SetWidth(FDefaultWidth);
        }
        if (FDefaultHeight > 0) {
            SetHeight(FDefaultHeight);
        }
        UpdateWindowRegion();
        Invalidate();
        return;
    }
    Integer w = Width();
    Integer h = Height();
    AdjustSkinSize(w, h);
    // SetBounds renews the region and repaints only when the size differs, so with an unchanged
    // size both are done directly here.
    if (w != Width() || h != Height()) {
        SetBounds(Left(), Top(), w, h);
    } else {
        UpdateWindowRegion();
        Invalidate();
    }
}

// The base call has to come first: UpdateWindowRegion gives up while there is no window handle.
void TqsSkinCustomControl::CreateWnd()
{
    inherited::CreateWnd();
    // Forms bind their controls to the skin before they show, so the region computed then had
    // no window to go to.
    LoadSkinDescriptor();
    if (FDescriptorIndex != -1) {
        UpdateWindowRegion();
    }
}

void TqsSkinCustomControl::UpdateWindowRegion()
{
    if (Parent() == nullptr || !HandleAllocated()) {
        return;
    }
    // Without a descriptor the mask may be a picture of a skin that is gone.
    if (FDescriptorIndex == -1 || FSkinMask == nullptr || FSkinMask->Empty()) {
        // FWindowRegion serves only as a mark that a shape is set. The handle belongs to the
        // window and must not be used or deleted here.
        if (FWindowRegion != nullptr) {
            SetWindowRgn(WindowHandle(), nullptr, 1);
            FWindowRegion = nullptr;
        }
        return;
    }
    Integer w = Width();
    Integer h = Height();
    // Refreshes the sized points before they are copied into the sized frame below.
    AdjustSkinSize(w, h);
    const Integer dW = w - FSkinRect.Width();
    const Integer dH = h - FSkinRect.Height();
    TqsSliceFrame source{
        FLeftTopPoint, FRightTopPoint, FLeftBottomPoint, FRightBottomPoint, FSkinClientRect};
    TqsSliceFrame sized{FSizedLeftTopPoint,
                        FSizedRightTopPoint,
                        FSizedLeftBottomPoint,
                        FSizedRightBottomPoint,
                        FSizedClientRect};
    HRGN region = nullptr;
    switch (FResizeKind) {
    case rkSkinFixed:
        region = RegionFromMask(FSkinMask);
        break;
    case rkSkinBoth:
        region = SizedMaskRegion(source, sized, FSkinMask, w, h);
        break;
    case rkSkinHorizontal:
        // This kind uses only the upper corners, so the lower ones are laid onto them, which
        // leaves no separate bottom edge. With a right top point of (90, 0) and 50 pixels of
        // growth, the sized right bottom point is (140, 0).
        source.LB = source.LT;
        source.RB = source.RT;
        sized.LB = sized.LT;
        sized.RB = TPoint{source.RT.X + dW, source.RT.Y};
        region = SizedMaskRegion(source, sized, FSkinMask, w, h);
        break;
    case rkSkinVertical:
        // The same for height: the right corners are laid onto the left ones, and the sized bottom
        // point moves by dH.
        source.RT = source.LT;
        source.RB = source.LB;
        sized.RT = sized.LT;
        sized.RB = TPoint{source.LB.X, source.LB.Y + dH};
        region = SizedMaskRegion(source, sized, FSkinMask, w, h);
        break;
    default:
        return;
    }
    // The window owns a region once it has it.
    SetWindowRgn(WindowHandle(), region, 1);
    FWindowRegion = region;
}

void TqsSkinCustomControl::Paint()
{
    if (Width() < 1 || Height() < 1) {
        return;
    }
    LoadSkinDescriptor();
    Integer w = Width();
    Integer h = Height();
    // Called for the sized points that PaintFromSkin needs; w and h are dropped, as painting does
    // not resize the control.
    AdjustSkinSize(w, h);
    inherited::Paint();
}

void TqsSkinCustomControl::PaintWithoutSkin(TBitmap *B)
{
    B->Canvas()->Brush()->SetColor(clBtnFace);
    B->Canvas()->Brush()->SetStyle(bsSolid);
    B->Canvas()->FillRect(ClientRect());
}

void TqsSkinCustomControl::PaintFromSkin(TBitmap *B)
{
    BuildSkinImage(B, FSkinPicture, FSkinRect);
}

// R may be another face than FSkinRect, such as the hot one, but the slicing uses the corner
// points of the one descriptor. Such a face has to be cut the same way. Without a picture B stays
// as it is.
void TqsSkinCustomControl::BuildSkinImage(TBitmap *B, TBitmap *Picture, const TRect &R)
{
    if (Picture == nullptr || Picture->Empty()) {
        return;
    }
    switch (FResizeKind) {
    case rkSkinFixed:
        // A fixed face sets the bitmap to its own size, so callers must not assume that B still
        // measures the same as the control.
        B->SetSize(R.Width(), R.Height());
        B->Canvas()->CopyRect(TRect{0, 0, R.Width(), R.Height()}, Picture->Canvas(), R);
        break;
    case rkSkinBoth: {
        const TqsSliceFrame source{
            FLeftTopPoint, FRightTopPoint, FLeftBottomPoint, FRightBottomPoint, FSkinClientRect};
        const TqsSliceFrame sized{FSizedLeftTopPoint,
                                  FSizedRightTopPoint,
                                  FSizedLeftBottomPoint,
                                  FSizedRightBottomPoint,
                                  FSizedClientRect};
        TqsSliceFlags flags;
        flags.LeftStretch = FLeftStretch;
        flags.TopStretch = FTopStretch;
        flags.RightStretch = FRightStretch;
        flags.BottomStretch = FBottomStretch;
        flags.ClientStretch = FStretchEffect;
        flags.StretchType = FStretchType;
        flags.DrawClient = true;
        // The height goes before the width in this call, unlike in most others here.
        BuildNineSliceImage(source, sized, flags, Height(), Width(), R, Picture, B);
        break;
    }
    case rkSkinHorizontal:
        // The end pieces are given as widths: with R 100 wide and the right top point at 90, the
        // right piece is 10 pixels wide.
        BuildHorzSkinImage(
            FLeftTopPoint.X, R.Width() - FRightTopPoint.X, B, FStretchEffect, Width(), R, Picture);
        break;
    case rkSkinVertical:
        BuildVertSkinImage(FLeftTopPoint.Y,
                           R.Height() - FLeftBottomPoint.Y,
                           B,
                           FStretchEffect,
                           Height(),
                           R,
                           Picture);
        break;
    default:
        break;
    }
}

void TqsSkinCustomControl::SelectSkinFont(
    TCanvas *Canvas, const QString &Name, Integer Height, TFontStyles Style, TColor Color)
{
    TFont *font = Canvas->Font();
    if (FDescriptorIndex != -1 && FUseSkinFont) {
        font->SetName(Name);
        font->SetHeight(Height);
        font->SetStyle(Style);
    } else {
        font->Assign(FDefaultFont.get());
    }
    TqsResourceStrData *strings = SkinData() != nullptr ? SkinData()->ResourceStrData() : nullptr;
    // Character set and colour are set after the branch because Assign brings the default font's
    // own values with it.
    font->SetCharset(strings != nullptr ? strings->CharSet() : FDefaultFont->Charset());
    font->SetColor(Color);
}

bool TqsSkinCustomControl::MorphTimerRunning() const
{
    return FMorphTimer != nullptr && FMorphTimer->Enabled();
}

// Only starts the timer, which is made on first use. Each tick asks for the direction anew, so a
// mouse that leaves halfway turns the morph round from the factor reached, without a restart.
void TqsSkinCustomControl::MorphOrRepaint()
{
    if (!MorphEnabled() || FDescriptorIndex == -1) {
        Invalidate();
        return;
    }
    if (FMorphTimer == nullptr) {
        // Made without an owner component, as FMorphTimer owns it and frees it with the control.
        FMorphTimer.reset(new TTimer(nullptr));
        FMorphTimer->SetEnabled(false);
        FMorphTimer->SetInterval(20);
        FMorphTimer->SetOnTimer(TNotifyEvent(this, &TqsSkinCustomControl::MorphTimerTick));
    }
    FMorphTimer->SetEnabled(true);
}

void TqsSkinCustomControl::StopMorph()
{
    if (FMorphTimer != nullptr) {
        FMorphTimer->SetEnabled(false);
    }
}

void TqsSkinCustomControl::MorphTimerTick(TObject *)
{
    const bool hot = MorphTowardsHot();
    // The skin or its effects may go while the timer runs; the factor then jumps to its end and
    // the timer stops.
    if (FDescriptorIndex == -1 || !MorphEnabled()) {
        FMorphFactor = hot ? 1 : 0;
        StopMorph();
        return;
    }
    // Steps of a fifth may end just short of or beyond the end; the next tick lands on it.
    if (hot && FMorphFactor < 1) {
        FMorphFactor += 0.2;
    } else if (!hot && FMorphFactor > 0) {
        FMorphFactor -= 0.2;
    } else {
        // Paint compares the factor with exactly 0 and 1 to leave out the morph, so the sum of
        // rounded steps is replaced by the exact end. From 0, five ticks bring it to about 1 and a
        // later one stops the timer.
        FMorphFactor = hot ? 1 : 0;
        StopMorph();
    }
    Invalidate();
}

void TqsSkinCustomControl::PaintMorphFrame(
    TBitmap *B, const std::function<void(TBitmap *, bool Active)> &PaintFace)
{
    PaintFace(B, false);
    // Sized from B after the normal face is drawn, since a fixed skin may just have resized B;
    // both faces then match for the morph.
    TBitmap hot(B->Width(), B->Height(), pf24bit);
    PaintFace(&hot, true);
    TqsEffectBmp from = TqsEffectBmp::CreateFromBitmap(B);
    from.ApplyMorph(FMorphKind, TqsEffectBmp::CreateFromBitmap(&hot), FMorphFactor);
    from.PaintToDC(B->Canvas()->Handle(), 0, 0);
}
