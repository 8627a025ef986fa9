/*
 * Shows an integer value as a partly filled bar, drawn from a skin picture or in plain colours
 * when no skin entry is loaded. Setters store state and ask for a repaint; the drawing happens in
 * the paint methods. LoadSkinDescriptor copies the skin's geometry, AdjustSkinSize fits the
 * progress area to the control, and PaintFromSkin turns the value into a rectangle, fills it and
 * adds the text. Two timers take turns to run an optional frame animation: one steps through the
 * frames, the other waits between cycles. The current frame number is all that painting needs from
 * them.
 */
#include "ui/skin/controls/skin_gauge.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/win/colors.h"
#include "ui/skin/effects/effect_bitmap.h"

#include <algorithm>
#include <cmath>

TqsSkinGauge::TqsSkinGauge(TComponent *AOwner)
    : TqsSkinCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 100, 20);
    SetSkinDataName(QStringLiteral("gauge"));
}

TqsSkinGauge::~TqsSkinGauge() = default;

void TqsSkinGauge::SetValue(Integer V)
{
    if (V > FMaxValue) {
        V = FMaxValue;
    } else if (V < FMinValue) {
        V = FMinValue;
    }
    if (V != FValue) {
        FValue = V;
        Invalidate();
    }
}

// Lifts a value that is now too low, so a minimum of 60 turns a value of 50 into 60.
void TqsSkinGauge::SetMinValue(Integer V)
{
    FMinValue = V;
    if (FValue < V) {
        FValue = V;
    }
    Invalidate();
}

void TqsSkinGauge::SetMaxValue(Integer V)
{
    FMaxValue = V;
    if (FValue > V) {
        FValue = V;
    }
    Invalidate();
}

void TqsSkinGauge::SetVertical(bool V)
{
    FVertical = V;
    // The skin entry follows the orientation only for a change made in the designer; during
    // loading the stored name must survive. At run time the name stays, and LoadSkinDescriptor
    // overwrites FVertical with the descriptor's own setting.
    if (IsDesigning() && !IsLoading()) {
        SetSkinDataName(V ? QStringLiteral("vgauge") : QStringLiteral("gauge"));
    }
    Invalidate();
}

void TqsSkinGauge::SetUseSkinSize(bool V)
{
    FUseSkinSize = V;
    Invalidate();
}

void TqsSkinGauge::SetProgressText(const QString &V)
{
    FProgressText = V;
    Invalidate();
}

void TqsSkinGauge::SetShowPercent(bool V)
{
    FShowPercent = V;
    Invalidate();
}

void TqsSkinGauge::SetShowProgressText(bool V)
{
    FShowProgressText = V;
    Invalidate();
}

void TqsSkinGauge::SetTextAlphaBlend(bool V)
{
    FTextAlphaBlend = V;
    // Blending is done only in PaintFromSkin, so without a descriptor or a text the picture would
    // not change.
    if (FDescriptorIndex != -1 && TextShown()) {
        Invalidate();
    }
}

void TqsSkinGauge::SetTextAlphaBlendValue(Byte V)
{
    FTextAlphaBlendValue = V;
    if (FDescriptorIndex != -1 && FTextAlphaBlend && TextShown()) {
        Invalidate();
    }
}

void TqsSkinGauge::SetProgressAnimationPause(Integer V)
{
    // A negative pause is ignored because BeginFrameAnimation casts it to an unsigned interval.
    // Timers that already exist keep their old pause until the animation is begun again.
    if (V >= 0) {
        FProgressAnimationPause = V;
    }
}

void TqsSkinGauge::LoadSkinDescriptor()
{
    inherited::LoadSkinDescriptor();
    auto *d = dynamic_cast<TqsDataSkinGaugeControl *>(Descriptor());
    // With no descriptor, or one of another kind, the fields keep their earlier values.
    if (d == nullptr) {
        return;
    }
    FSkinProgressRect = d->ProgressRect;
    FSkinProgressArea = d->ProgressArea;
    FVertical = d->Vertical;
    FBeginOffset = d->BeginOffset;
    FEndOffset = d->EndOffset;
    FSkinFont = d->Font;
    FProgressTransparent = d->ProgressTransparent;
    FProgressTransparentColor = d->ProgressTransparentColor;
    FProgressStretch = d->ProgressStretch;
    FAnimationRect = d->ProgressAnimationSkinRect;
    FAnimationFrameCount = d->ProgressAnimationCountFrames;
    FAnimationInterval = d->ProgressAnimationTimerInterval;
    // In this mode Paint stretches the image to whatever size the control has, so the skin's mask
    // is dropped.
    if (!FUseSkinSize) {
        FSkinMask = nullptr;
    }
}

void TqsSkinGauge::AdjustSkinSize(Integer &W, Integer &H)
{
    const Integer requestedW = W;
    const Integer requestedH = H;
    inherited::AdjustSkinSize(W, H);
    // Starts from the skin's own area on each call, so growth from earlier calls does not add up.
    FSizedProgressArea = FSkinProgressArea;
    // The area grows by as much as the whole skin does, which keeps the margin at its far end. A
    // skin 100 wide shown at 160 moves Right by 60.
    if (FResizeKind > rkSkinFixed) {
        if (FVertical) {
            FSizedProgressArea.Bottom += H - FSkinRect.Height();
        } else {
            FSizedProgressArea.Right += W - FSkinRect.Width();
        }
    }
    // The base class's size was needed for the area above, but the control itself keeps the size
    // that was asked for.
    if (!FUseSkinSize) {
        W = requestedW;
        H = requestedH;
    }
}

// The filled length is truncated, so the bar is full only at the maximum: 33 in a range of 0 to
// 100 fills 32 of 98 pixels. An empty range counts as 0, which avoids dividing by zero. A vertical
// bar keeps its bottom edge and moves the top one.
TRect TqsSkinGauge::ProgressRectForValue(const TRect &A) const
{
    const double k
        = FMaxValue == FMinValue ? 0.0 : double(FValue - FMinValue) / double(FMaxValue - FMinValue);
    TRect r = A;
    if (FVertical) {
        r.Top = A.Bottom - Integer(std::trunc(k * A.Height()));
    } else {
        r.Right = A.Left + Integer(std::trunc(k * A.Width()));
    }
    return r;
}

// Joins both parts without a space, so the text "Load" at half way gives "Load50%". The percentage
// is truncated: 2 in a range of 0 to 3 shows 66%. With both options off the result is empty and
// PaintProgressText draws nothing.
QString TqsSkinGauge::ShownText() const
{
    QString text;
    if (FShowProgressText) {
        text = FProgressText;
    }
    if (FShowPercent) {
        const Integer percent = FMaxValue == FMinValue
                                    ? 0
                                    : Integer(std::trunc(double(FValue - FMinValue)
                                                         / double(FMaxValue - FMinValue) * 100.0));
        text += QString::number(percent) + QLatin1Char('%');
    }
    return text;
}

// Frame 0 means that no frame is due yet, as before the first tick of a cycle. Then, and during
// the pause, the ordinary progress picture is used.
bool TqsSkinGauge::AnimationShown() const
{
    return FFrameTimer != nullptr && FFrameTimer->Enabled() && FAnimationFrame > 0
           && FAnimationFrameCount != 0;
}

// Frames count from 1, and callers ask AnimationShown first, so frame 0 does not get here. A strip
// wider than the progress picture holds its frames side by side, otherwise they are stacked. In a
// strip 400 wide with 4 frames, frame 2 spans columns 100 to 200.
TRect TqsSkinGauge::AnimationFrameRect() const
{
    if (FAnimationFrameCount <= 0) {
        return TRect{};
    }
    const Integer n = FAnimationFrame;
    if (FAnimationRect.Width() > FSkinProgressRect.Width()) {
        const Integer w = FAnimationRect.Width() / FAnimationFrameCount;
        return TRect{FAnimationRect.Left + w * (n - 1),
                     FAnimationRect.Top,
                     FAnimationRect.Left + w * n,
                     FAnimationRect.Bottom};
    }
    const Integer h = FAnimationRect.Height() / FAnimationFrameCount;
    return TRect{FAnimationRect.Left,
                 FAnimationRect.Top + h * (n - 1),
                 FAnimationRect.Right,
                 FAnimationRect.Top + h * n};
}

bool TqsSkinGauge::ProgressSourceEmpty(const TRect &R) const
{
    // The source is the shown animation frame or the progress picture, less the fixed caps;
    // it matters only where the filled part has room between its caps.
    const TRect s = AnimationShown() ? AnimationFrameRect() : FSkinProgressRect;
    // With caps of 5 and 5 and a picture 10 wide, a filled part 30 wide has 20 pixels to cover and
    // no source for them, so the result is true. A filled part 8 wide has no middle and gives
    // false.
    const Integer caps = FBeginOffset + FEndOffset;
    if (FVertical) {
        return R.Height() - caps > 0 && s.Height() - caps <= 0;
    }
    return R.Width() - caps > 0 && s.Width() - caps <= 0;
}

// Builds the filled part in a bitmap of its own, first the middle and then the caps over it, and
// draws the result at R's corner. The caller must make sure that R is not empty and that
// FSkinPicture is set. The caps come from the progress picture even while a frame supplies the
// middle.
void TqsSkinGauge::PaintProgress(TBitmap *Target, const TRect &R)
{
    TBitmap b(R.Width(), R.Height(), pf24bit);
    TCanvas *bc = b.Canvas();
    TCanvas *pc = FSkinPicture->Canvas();
    const bool animated = AnimationShown();
    TRect s = animated ? AnimationFrameRect() : FSkinProgressRect;
    if (FVertical) {
        // A filled part too short for a middle gets its caps only; where they overlap, the end cap
        // is drawn last and wins.
        if (R.Height() - FBeginOffset - FEndOffset > 0) {
            const TRect d{0, FBeginOffset, b.Width(), b.Height() - FEndOffset};
            s.Top += FBeginOffset;
            s.Bottom -= FEndOffset;
            // The tiling below divides by this height, so it must be positive.
            if (s.Height() <= 0) {
                return;
            }
            // An animation frame is stretched over the middle whatever FProgressStretch says.
            if (FProgressStretch || animated) {
                bc->CopyRect(d, pc, s);
            } else {
                const Integer sh = s.Height();
                // Tiles from the bottom up and cuts the top of the last tile. For a middle 50 high
                // and tiles of 20, the third tile has a cut of 10: it fills the top 10 rows from
                // the lower half of the source. When the tiles fit exactly, the extra round yields
                // an empty rectangle and is skipped.
                for (Integer i = 0; i <= d.Height() / sh; ++i) {
                    const Integer cut = std::max(0, sh * (i + 1) - d.Height());
                    const TRect dest{
                        d.Left, d.Bottom + cut - sh * (i + 1), d.Right, d.Bottom - sh * i};
                    if (!dest.IsEmpty()) {
                        bc->CopyRect(dest, pc, TRect{s.Left, s.Top + cut, s.Right, s.Bottom});
                    }
                }
            }
        }
        const TRect p = FSkinProgressRect;
        if (FBeginOffset > 0) {
            bc->CopyRect(TRect{0, 0, b.Width(), FBeginOffset},
                         pc,
                         TRect{p.Left, p.Top, p.Right, p.Top + FBeginOffset});
        }
        if (FEndOffset > 0) {
            bc->CopyRect(TRect{0, b.Height() - FEndOffset, b.Width(), b.Height()},
                         pc,
                         TRect{p.Left, p.Bottom - FEndOffset, p.Right, p.Bottom});
        }
    } else {
        if (R.Width() - FBeginOffset - FEndOffset > 0) {
            const TRect d{FBeginOffset, 0, b.Width() - FEndOffset, b.Height()};
            s.Left += FBeginOffset;
            s.Right -= FEndOffset;
            // As in the vertical case, a zero width would break the division in the loop.
            if (s.Width() <= 0) {
                return;
            }
            if (FProgressStretch || animated) {
                bc->CopyRect(d, pc, s);
            } else {
                const Integer sw = s.Width();
                // Tiles from the left and cuts the right side of the last tile: a middle 50 wide
                // with tiles of 20 ends with a piece 10 wide.
                for (Integer i = 0; i <= d.Width() / sw; ++i) {
                    const Integer cut = std::max(0, sw * (i + 1) - d.Width());
                    const TRect dest{d.Left + sw * i, d.Top, d.Left + sw * i + sw - cut, d.Bottom};
                    if (!dest.IsEmpty()) {
                        bc->CopyRect(dest, pc, TRect{s.Left, s.Top, s.Right - cut, s.Bottom});
                    }
                }
            }
        }
        const TRect p = FSkinProgressRect;
        if (FBeginOffset > 0) {
            bc->CopyRect(TRect{0, 0, FBeginOffset, b.Height()},
                         pc,
                         TRect{p.Left, p.Top, p.Left + FBeginOffset, p.Bottom});
        }
        if (FEndOffset > 0) {
            bc->CopyRect(TRect{b.Width() - FEndOffset, 0, b.Width(), b.Height()},
                         pc,
                         TRect{p.Right - FEndOffset, p.Top, p.Right, p.Bottom});
        }
    }
    // Pixels of this colour are left out when the bitmap is drawn, so the background already in
    // Target shows through.
    if (FProgressTransparent) {
        b.SetTransparentMode(tmFixed);
        b.SetTransparentColor(FProgressTransparentColor);
        b.SetTransparent(true);
    }
    Target->Canvas()->Draw(R.Left, R.Top, &b);
}

void TqsSkinGauge::PaintFromSkin(TBitmap *B)
{
    inherited::PaintFromSkin(B);
    const TRect r = ProgressRectForValue(FSizedProgressArea);
    // The handler replaces both the fill and the text drawn below; the skin's background is
    // already in B.
    if (OnGaugePaint) {
        OnGaugePaint(B->Canvas(), FSizedProgressArea, r);
        return;
    }
    if (r.Width() != 0 && r.Height() != 0) {
        if (ProgressSourceEmpty(r)) {
            return;
        }
        // Without its picture the filled part has nothing to show; the text still does.
        if (FSkinPicture != nullptr && !FSkinPicture->Empty()) {
            PaintProgress(B, r);
        }
    }
    // Here B may still be stretched by Paint, which adds the text afterwards so that its letters
    // are not distorted.
    if (!FUseSkinSize) {
        return;
    }
    if (!FTextAlphaBlend || !TextShown()) {
        PaintProgressText(B->Canvas());
        return;
    }
    // The copy is taken before the text is drawn, so the two images differ only in the text and
    // blending them fades nothing else. The factor runs from 1 at a blend value of 0 down to 0 at
    // 255; the default of 200 gives about 0.22.
    TBitmap copy;
    copy.Assign(B);
    PaintProgressText(B->Canvas());
    TqsEffectBmp front = TqsEffectBmp::CreateFromBitmap(B);
    front.ApplyBlend(TqsEffectBmp::CreateFromBitmap(&copy), 1.0 - FTextAlphaBlendValue / 255.0);
    front.PaintToDC(B->Canvas()->Handle(), 0, 0);
}

void TqsSkinGauge::PaintWithoutSkin(TBitmap *B)
{
    TCanvas *c = B->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWindow);
    c->FillRect(ClientRect());
    c->Brush()->SetColor(clBtnShadow);
    c->FrameRect(ClientRect());
    // Leaves the one-pixel frame uncovered. At the initial size of 100 by 20 the area is 98 wide,
    // and half way the fill runs from 1 to 50.
    const TRect area{1, 1, Width() - 1, Height() - 1};
    const TRect r = ProgressRectForValue(area);
    if (OnGaugePaint) {
        OnGaugePaint(c, area, r);
        return;
    }
    if (!r.IsEmpty()) {
        c->Brush()->SetColor(RGB(182, 189, 210));
        c->FillRect(r);
    }
    PaintProgressText(c);
}

void TqsSkinGauge::PaintProgressText(TCanvas *C)
{
    const QString text = ShownText();
    if (text.isEmpty()) {
        return;
    }
    if (FDescriptorIndex == -1) {
        C->Font()->Assign(DefaultFont());
    } else {
        SelectSkinFont(
            C, FSkinFont.FontName, FSkinFont.FontHeight, FSkinFont.FontStyle, FSkinFont.FontColor);
    }
    // A clear brush keeps the bar visible behind the letters.
    C->Brush()->SetStyle(bsClear);
    if (FVertical) {
        // The orientation is in tenths of a degree, so the text reads upwards and its width runs
        // along the height. In a control 20 by 100, a text of 30 by 12 starts at x 4, y 65 and
        // ends near y 35.
        C->Font()->SetOrientation(900);
        const TSize size = C->TextExtent(text);
        C->TextOut(Width() / 2 - size.cy / 2, Height() / 2 + size.cx / 2, text);
        C->Font()->SetOrientation(0);
    } else {
        const TSize size = C->TextExtent(text);
        C->TextOut(Width() / 2 - size.cx / 2, Height() / 2 - size.cy / 2, text);
    }
}

void TqsSkinGauge::Paint()
{
    if (FUseSkinSize) {
        inherited::Paint();
        return;
    }
    if (Width() < 1 || Height() < 1) {
        return;
    }
    // FDescriptorIndex is tested next, so the descriptor has to be loaded first.
    LoadSkinDescriptor();
    if (FDescriptorIndex == -1) {
        inherited::Paint();
        return;
    }
    // A fixed skin is painted at its own size and scaled up or down below; other kinds are painted
    // at the control's size, so StretchDraw changes nothing.
    const Integer w = FResizeKind == rkSkinFixed ? FSkinRect.Width() : Width();
    const Integer h = FResizeKind == rkSkinFixed ? FSkinRect.Height() : Height();
    TBitmap skin(w, h, pf24bit);
    PaintFromSkin(&skin);
    TBitmap image(Width(), Height(), pf24bit);
    image.Canvas()->StretchDraw(TRect{0, 0, Width(), Height()}, &skin);
    PaintProgressText(image.Canvas());
    DrawComposed(&image, Canvas());
}

// Creates both timers disabled, attaches their handlers and only then starts the first cycle,
// which uses both. Calling it again replaces the timers. They have no owner component, so the
// owning pointers alone release them.
void TqsSkinGauge::BeginFrameAnimation()
{
    LoadSkinDescriptor();
    if (FDescriptorIndex == -1 || FAnimationRect.IsEmpty()) {
        return;
    }
    FPauseTimer.reset(new TTimer(nullptr));
    FPauseTimer->SetEnabled(false);
    FPauseTimer->SetInterval(Cardinal(FProgressAnimationPause));
    FPauseTimer->SetOnTimer(TNotifyEvent(this, &TqsSkinGauge::StartAnimationCycle));
    FFrameTimer.reset(new TTimer(nullptr));
    FFrameTimer->SetEnabled(false);
    // A negative interval from the skin would turn into a huge unsigned one.
    FFrameTimer->SetInterval(Cardinal(std::max(0, FAnimationInterval)));
    FFrameTimer->SetOnTimer(TNotifyEvent(this, &TqsSkinGauge::FrameTimerTick));
    StartAnimationCycle(nullptr);
}

void TqsSkinGauge::EndFrameAnimation()
{
    FAnimationFrame = 0;
    // The timers are created and released as a pair, so testing one is enough, and a repeated call
    // does no harm.
    if (FFrameTimer != nullptr) {
        FFrameTimer.reset();
        FPauseTimer.reset();
    }
}

// Starts the first cycle and also serves as the pause timer's handler. Switching that timer off
// makes it fire once per cycle.
void TqsSkinGauge::StartAnimationCycle(TObject *)
{
    FPauseTimer->SetEnabled(false);
    FAnimationFrame = 0;
    FFrameTimer->SetEnabled(true);
    Invalidate();
}

void TqsSkinGauge::FrameTimerTick(TObject *)
{
    ++FAnimationFrame;
    // With 4 frames, ticks 1 to 4 each show a frame and the fifth ends the cycle.
    if (FAnimationFrame > FAnimationFrameCount) {
        EndAnimationCycle();
    }
    Invalidate();
}

void TqsSkinGauge::EndAnimationCycle()
{
    FPauseTimer->SetEnabled(true);
    FFrameTimer->SetEnabled(false);
    FAnimationFrame = 0;
    Invalidate();
}

void TqsSkinGauge::ApplySkinChange()
{
    const bool running = FFrameTimer != nullptr;
    // Frame geometry and interval belong to the old skin, so the animation stops before the change
    // and begins again after it, when BeginFrameAnimation reads the new descriptor.
    if (running) {
        EndFrameAnimation();
    }
    inherited::ApplySkinChange();
    if (running) {
        BeginFrameAnimation();
    }
}
