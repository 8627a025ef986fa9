/*
 * Draws a slider from thumb and ruler bitmaps and turns mouse and key input into an integer value.
 * UpdateLayout is the hub: changes of size, orientation, bevel or image go through it to rebuild
 * the ruler, place ruler and thumb, and set the value again. ValueToPosition and PositionToValue
 * translate between FValue and the thumb's place, and both depend on the ruler built last. Keys
 * and ruler clicks go through StepValue to SetValue, while a drag goes through MoveThumb, which
 * reads the value back from the place. OnChange follows each change of the value, also one made by
 * code; OnChanged follows the end of a user's action.
 */
#include "effects/slider/image_slider.h"

#include "effects/slider/internal/slider_art.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/streams.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_painting.h"
#include "ui/graphics/controls/transparent_bitmap.h"

#include <algorithm>

namespace {

// Pixels left free at both ends of the track, so the ruler is 12 pixels shorter than the track.
// PositionToValue must subtract the same inset that Origin adds.
constexpr Integer TrackInset = 6;
// Pixels beside the ruler, across its direction, where a click still counts as a click on it.
constexpr Integer RulerGrip = 3;
constexpr Integer LongTick = 5;
constexpr Integer ShortTick = 3;
constexpr Integer MinTickSpacing = 4;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
Integer RoundToEven(double Value)
{
    return static_cast<Integer>(RoundBankers(Value));
}

} // namespace

TImageCustomSlider::TImageCustomSlider(TComponent *AOwner)
    : TCustomControl(AOwner)
    , FRuler(new TBitmap())
{
    SetControlStyle(
        ControlStyle()
        + TControlStyle{
            csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    // Setting the size asks for a layout while the images are still missing; FConstructing makes
    // UpdateLayout return at once until line-up of all four images is done below.
    SetBounds(Left(), Top(), 150, 40);
    SetTabStop(true);
    for (Integer i = siHThumb; i <= siVRuler; ++i) {
        LoadDefaultImage(static_cast<TSliderImage>(i));
    }
    FConstructing = false;
    UpdateLayout();
}

// The handlers are dropped first, so that nothing raised during destruction calls into the owner
// or into this half-destroyed slider.
TImageCustomSlider::~TImageCustomSlider()
{
    OnChange = {};
    OnChanged = {};
    OnDrawPoints = {};
    for (auto &image : FImages) {
        if (image) {
            image->OnChange = {};
        }
    }
}

bool TImageCustomSlider::Reading() const
{
    return IsLoading();
}

// Creates the bitmap on first use and afterwards loads into the same object, so its OnChange link
// to this slider survives a return to the default art.
void TImageCustomSlider::LoadDefaultImage(TSliderImage Index)
{
    if (!FImages[Index]) {
        FImages[Index].reset(new TBitmap());
        FImages[Index]->OnChange = TNotifyEvent(this, &TImageCustomSlider::ImageChanged);
    }
    const QByteArray art = DefaultSliderArt(Index);
    TMemoryStream stream;
    stream.Write(art.constData(), static_cast<Integer>(art.size()));
    // Writing left the stream at its end; without the rewind the bitmap would find nothing to
    // read.
    stream.Seek(0, soBeginning);
    FImages[Index]->LoadFromStream(&stream);
}

// A bitmap is copied into the slider's own image and marked in FUserImages, one bit per image.
// Null clears the bit and brings the default art back.
void TImageCustomSlider::SetImage(TSliderImage Index, TBitmap *Bitmap)
{
    if (Bitmap != nullptr) {
        if (!FImages[Index]) {
            LoadDefaultImage(Index);
        }
        FUserImages |= Byte(1u << Index);
        FImages[Index]->Assign(Bitmap);
        return;
    }
    FUserImages &= Byte(~(1u << Index));
    LoadDefaultImage(Index);
    if (!Reading()) {
        const bool thumb = Index == siHThumb || Index == siVThumb;
        // The opaque option belonged to the image just removed, so it goes too. During loading it
        // stays, because the options may be among the values being read.
        FOptions.Exclude(thumb ? soThumbOpaque : soRulerOpaque);
        Invalidate();
    }
}

void TImageCustomSlider::ImageChanged(TObject *)
{
    if (!FConstructing) {
        UpdateLayout();
    }
}

void TImageCustomSlider::Loaded()
{
    inherited::Loaded();
    for (Integer i = siHThumb; i <= siVRuler; ++i) {
        const auto index = static_cast<TSliderImage>(i);
        if (IsUserImage(index)) {
            // SetImage assigns into FImages[index], so it is given a copy rather than that same
            // bitmap as its source.
            TOwnedPtr<TBitmap> copy(new TBitmap());
            copy->Assign(FImages[index].get());
            SetImage(index, copy.get());
        }
    }
    // SetBounds skips the layout while the properties are being read, so it is made up for here.
    UpdateLayout();
}

TRect TImageCustomSlider::GetTrackRect() const
{
    TRect rect = ClientRect();
    if (FBevelStyle != bvNone) {
        rect.Left += FBevelWidth;
        rect.Top += FBevelWidth;
        rect.Right -= FBevelWidth;
        rect.Bottom -= FBevelWidth;
    }
    return rect;
}

// Aligned child controls stay inside the bevel, by the same inset GetTrackRect uses.
void TImageCustomSlider::AlignControls(TControl *AControl, TRect &Rect)
{
    if (FBevelStyle != bvNone) {
        Rect.Left += FBevelWidth;
        Rect.Top += FBevelWidth;
        Rect.Right -= FBevelWidth;
        Rect.Bottom -= FBevelWidth;
    }
    inherited::AlignControls(AControl, Rect);
}

// The thumb's states lie side by side in one bitmap, in both orientations: a 20 pixel wide bitmap
// with two states gives a thumb of 10. The height is therefore never divided.
Integer TImageCustomSlider::ThumbWidth() const
{
    const TBitmap *thumb = FImages[FOrientation == soHorizontal ? siHThumb : siVThumb].get();
    return thumb->Width() / std::max<Integer>(FNumThumbStates, 1);
}

Integer TImageCustomSlider::ThumbHeight() const
{
    return FImages[FOrientation == soHorizontal ? siHThumb : siVThumb]->Height();
}

// The smallest coordinate the thumb's left or top edge may take. For a vertical slider this is the
// place of the maximum.
Integer TImageCustomSlider::Origin() const
{
    const TRect rect = GetTrackRect();
    return (FOrientation == soHorizontal ? rect.Left : rect.Top) + TrackInset;
}

// The thumb's travel, not the ruler's full length. It is negative when the thumb is longer than
// the ruler, so callers limit it or test for it.
Integer TImageCustomSlider::RulerLength() const
{
    return FOrientation == soHorizontal ? FRuler->Width() - ThumbWidth()
                                        : FRuler->Height() - ThumbHeight();
}

// Scales the value's distance from the minimum to the travel: with a travel of 100 and a range of
// 0 to 40, value 10 lies 25 pixels from the origin. A vertical slider measures from the bottom, so
// larger values lie higher. The differences are taken in double because a wide range would
// overflow an Integer.
Integer TImageCustomSlider::ValueToPosition(Integer Value) const
{
    const Integer length = std::max<Integer>(RulerLength(), 0);
    const double span = double(FMaxValue) - FMinValue;
    const Integer offset = span > 0 ? RoundToEven(length * (double(Value) - FMinValue) / span) : 0;
    const Integer origin = Origin();
    Integer position = 0;
    if (FOrientation == soHorizontal) {
        position = origin + offset;
    } else {
        position = GetTrackRect().Bottom - TrackInset - ThumbHeight() - offset;
    }
    // A thumb longer than the track would otherwise start before the origin.
    return std::max(position, origin);
}

// The inverse of ValueToPosition, limited to the range. Unless soSmooth is set, it rounds to steps
// of FIncrement counted from FMinValue: with a travel of 200, a range of 0 to 100 and steps of 5,
// 33 pixels give 16.5, rounded to 16 and then to 15.
Integer TImageCustomSlider::PositionToValue(Integer Position) const
{
    // A ruler no longer than the thumb leaves no travel: every place means the minimum.
    const Integer length = RulerLength();
    if (length <= 0) {
        return FMinValue;
    }
    if (FOrientation == soVertical) {
        // Turns the top edge into a distance from the bottom. The bevel is equally wide on all
        // sides, so the left inset subtracted next also serves as the bottom one.
        Position = ClientHeight() - Position - ThumbHeight();
    }
    const double exact = (double(Position) - GetTrackRect().Left - TrackInset)
                         * (double(FMaxValue) - FMinValue) / length;
    Integer value = RoundToEven(exact);
    if (!FOptions.Contains(soSmooth)) {
        value = FIncrement * RoundToEven(double(value) / FIncrement);
    }
    value = std::max(value, 0);
    return static_cast<Integer>(std::min<Int64>(Int64(value) + FMinValue, FMaxValue));
}

// Passes the place through its value and back, so the thumb rests where a reachable value puts it
// and jumps from step to step during a drag. The coordinate across the track is kept.
TPoint TImageCustomSlider::SnapThumbPosition(Integer Position) const
{
    const Integer origin = Origin();
    const Integer last = origin + std::max<Integer>(RulerLength(), 0);
    Position = std::clamp(Position, origin, last);
    Position = std::min(ValueToPosition(PositionToValue(Position)), last);
    if (FOrientation == soHorizontal) {
        return {Position, FThumbRect.Top};
    }
    return {FThumbRect.Left, Position};
}

void TImageCustomSlider::InvalidateThumb()
{
    if (HandleAllocated()) {
        // An opaque control paints its whole background itself, so erasing first would only add
        // flicker.
        InvalidateRect(Handle(), &FThumbRect, !ControlStyle().Contains(csOpaque));
    }
}

// Moves the thumb and repaints both its old and its new place. Only a drag takes the value from
// the place; otherwise FValue stays exact, even when the thumb snaps to a neighbouring step.
void TImageCustomSlider::MoveThumb(Integer Position)
{
    const Integer oldValue = FValue;
    const TPoint point = SnapThumbPosition(Position);
    InvalidateThumb();
    const Integer width = FThumbRect.Right - FThumbRect.Left;
    const Integer height = FThumbRect.Bottom - FThumbRect.Top;
    FThumbRect = TRect{point.X, point.Y, point.X + width, point.Y + height};
    InvalidateThumb();
    if (FDragging) {
        const Integer along = FOrientation == soHorizontal ? point.X : point.Y;
        FValue = PositionToValue(along);
        if (FValue != oldValue) {
            Change();
        }
    }
}

void TImageCustomSlider::SetValue(Integer Value)
{
    Value = std::clamp(Value, FMinValue, FMaxValue);
    const bool changed = Value != FValue;
    FValue = Value;
    // FValue is already set here, so the thumb is moved before OnChange runs and a handler sees
    // both in agreement.
    MoveThumb(ValueToPosition(Value));
    if (changed) {
        Change();
    }
}

// An empty or reversed range is ignored, except during loading, when the two ends arrive one after
// the other and may cross for a moment.
void TImageCustomSlider::SetRange(Integer Min, Integer Max)
{
    if (Min >= Max && !Reading()) {
        return;
    }
    FMinValue = Min;
    FMaxValue = Max;
    if (!Reading() && Int64(Max) < Int64(Min) + FIncrement) {
        // The increment may not exceed the range: with steps of 5, a new range of 0 to 3 makes it
        // 3. The sum is tested in Int64 because it can overflow near the largest Integer.
        FIncrement = Max - Min;
    }
    if (FOptions.Contains(soShowPoints)) {
        Invalidate();
    }
    // Brings the old value into the new range, and moves the thumb even when the value itself
    // stays the same.
    SetValue(FValue);
    RangeChanged();
}

void TImageCustomSlider::SetMinValue(Integer Value)
{
    if (Value != FMinValue) {
        SetRange(Value, FMaxValue);
    }
}

void TImageCustomSlider::SetMaxValue(Integer Value)
{
    if (Value != FMaxValue) {
        SetRange(FMinValue, Value);
    }
}

// Accepts 1 up to the width of the range and throws otherwise. During loading any value is taken,
// since the range may not have been read yet.
void TImageCustomSlider::SetIncrement(Integer Value)
{
    const Int64 range = Int64(FMaxValue) - FMinValue;
    if (!Reading() && (Value <= 0 || Value > range)) {
        throw CreateFmt<Exception>(SSliderIncrementRange, {1, static_cast<Integer>(range)});
    }
    if (Value != FIncrement) {
        FIncrement = Value;
        // The value stays, but the thumb may have to snap to a different step; the repaint after
        // it renews the points, which follow the increment.
        SetValue(FValue);
        Invalidate();
    }
}

void TImageCustomSlider::SetOptions(TSliderOptions Value)
{
    if (Value != FOptions) {
        FOptions = Value;
        Invalidate();
    }
}

void TImageCustomSlider::SetOrientation(TSliderOrientation Value)
{
    if (Value != FOrientation) {
        FOrientation = Value;
        UpdateLayout();
    }
}

void TImageCustomSlider::SetBevelStyle(TBevelCut Value)
{
    if (Value != FBevelStyle) {
        FBevelStyle = Value;
        UpdateLayout();
        // The bevel also changes the room AlignControls leaves, so the children must be placed
        // again.
        Realign();
        if (HandleAllocated()) {
            UpdateWindow(Handle());
        }
    }
}

void TImageCustomSlider::SetNumThumbStates(TNumThumbStates Value)
{
    Value = std::clamp<TNumThumbStates>(Value, 1, 2);
    if (Value != FNumThumbStates) {
        FNumThumbStates = Value;
        UpdateLayout();
    }
}

// The edge size is the length of the cap at each end of the ruler pattern. Both caps must leave at
// least one pixel between them: a pattern of 20 allows up to 9, and anything else is ignored.
void TImageCustomSlider::SetEdgeSize(Integer Value)
{
    const Integer pattern
        = FOrientation == soHorizontal ? FImages[siHRuler]->Width() : FImages[siVRuler]->Height();
    if (Value >= 0 && 2 * Value < pattern && Value != FEdgeSize) {
        FEdgeSize = Value;
        UpdateLayout();
    }
}

// Makes a ruler of the track's length from a short pattern: the end caps are copied once and the
// middle is repeated. With a pattern of 20, caps of 3 and a length of 50, the middle is 14, which
// fits 3 times into the inner 44 with 2 left over.
void TImageCustomSlider::BuildRuler()
{
    const bool horizontal = FOrientation == soHorizontal;
    TBitmap *pattern = FImages[horizontal ? siHRuler : siVRuler].get();
    const TRect rect = GetTrackRect();
    const Integer length = std::max<Integer>(
        (horizontal ? rect.Right - rect.Left : rect.Bottom - rect.Top) - 2 * TrackInset, 0);
    const Integer across = horizontal ? pattern->Height() : pattern->Width();
    if (horizontal) {
        FRuler->SetSize(length, across);
    } else {
        FRuler->SetSize(across, length);
    }
    if (length == 0) {
        return;
    }
    const Integer patternLength = horizontal ? pattern->Width() : pattern->Height();
    // A pattern given later may be too short for its caps; then it is kept whole as one cap
    // and the middle is its last pixel repeated, so the ruler never divides by an empty piece.
    const Integer edge = std::min(FEdgeSize, std::max<Integer>((patternLength - 1) / 2, 0));
    const Integer middle = std::max<Integer>(patternLength - 2 * edge, 1);
    const Integer inner = length - 2 * edge;
    TCanvas *canvas = FRuler->Canvas();
    auto copy = [&](Integer To, Integer From, Integer Count) {
        if (Count <= 0) {
            return;
        }
        const TRect dest
            = horizontal ? TRect{To, 0, To + Count, across} : TRect{0, To, across, To + Count};
        const TRect source = horizontal ? TRect{From, 0, From + Count, across}
                                        : TRect{0, From, across, From + Count};
        canvas->CopyRect(dest, pattern->Canvas(), source);
    };
    // Too short for both caps: the start of the pattern is cut off at the ruler's end.
    if (inner < 0) {
        copy(0, 0, std::min(length, patternLength));
        return;
    }
    const Integer pieces = inner / middle;
    const Integer rest = inner % middle;
    // The left cap and the first middle piece are neighbours in the pattern, so one copy draws
    // both; that is why the loop starts at 1.
    copy(0, 0, std::min(patternLength - edge, length));
    for (Integer i = 1; i < pieces; ++i) {
        copy(edge + i * middle, edge, middle);
    }
    if (pieces > 0) {
        // The leftover comes from the end of the middle and so joins the right cap without a seam.
        // In the example, 5 pixels from 15 go to 45 and end exactly at 50.
        copy(edge + pieces * middle, edge + middle - rest, edge + rest);
    } else if (rest > 0) {
        // Shorter than one middle piece: the right cap still ends at the ruler's end.
        copy(length - edge - rest, edge + middle - rest, edge + rest);
    }
}

// Centres the thinner of thumb and ruler on the thicker one: a thumb 20 high over a ruler 8 high
// puts the ruler 6 pixels lower. The ruler must be built first, because the thumb's travel is read
// from its size.
void TImageCustomSlider::UpdateLayout()
{
    if (FConstructing) {
        return;
    }
    const Integer kept = FValue;
    const TRect rect = GetTrackRect();
    BuildRuler();
    const Integer w = ThumbWidth();
    const Integer h = ThumbHeight();
    const Integer left = rect.Left + TrackInset;
    const Integer top = rect.Top + TrackInset;
    if (FOrientation == soHorizontal) {
        const Integer r = FRuler->Height();
        if (r < h) {
            FThumbRect = TRect{left, top, left + w, top + h};
            FRulerPos = TPoint{left, top + (h - r) / 2};
        } else {
            FRulerPos = TPoint{left, top};
            FThumbRect = TRect{left, top + (r - h) / 2, left + w, top + (r - h) / 2 + h};
        }
        // Counted from the track's edge, 7 is one more than TrackInset, so the points start one
        // pixel clear of the thicker part.
        FPointsOrigin = TPoint{left, rect.Top + std::max(h, r) + 7};
    } else {
        const Integer r = FRuler->Width();
        if (r < w) {
            FThumbRect = TRect{left, top, left + w, top + h};
            FRulerPos = TPoint{left + (w - r) / 2, top};
        } else {
            FRulerPos = TPoint{left, top};
            FThumbRect = TRect{left + (r - w) / 2, top, left + (r - w) / 2 + w, top + h};
        }
        FPointsOrigin = TPoint{rect.Left + std::max(w, r) + 7, top};
    }
    // The thumb was placed at the start of the track above; this moves it along to its value.
    SetValue(kept);
    Invalidate();
}

void TImageCustomSlider::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    const bool resized = AWidth != Width() || AHeight != Height();
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resized && !Reading()) {
        UpdateLayout();
    }
}

void TImageCustomSlider::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = ClientRect();
    TPoint thumbPoint{FThumbRect.Left, FThumbRect.Top};
    if (FBevelStyle != bvNone) {
        const bool lowered = FBevelStyle == bvLowered;
        const TColor topLeft = lowered ? clBtnShadow : clBtnHighlight;
        const TColor bottomRight = lowered ? clBtnHighlight : clBtnShadow;
        canvas->Pen()->SetColor(topLeft);
        canvas->MoveTo(rect.Left, rect.Bottom - 1);
        canvas->LineTo(rect.Left, rect.Top);
        canvas->LineTo(rect.Right - 1, rect.Top);
        canvas->Pen()->SetColor(bottomRight);
        canvas->LineTo(rect.Right - 1, rect.Bottom - 1);
        canvas->LineTo(rect.Left, rect.Bottom - 1);
        rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    if (FRuler->Width() > 0 && FRuler->Height() > 0) {
        PaintTransparentBitmap(canvas,
                               FRulerPos.X,
                               FRulerPos.Y,
                               FRuler.get(),
                               FOptions.Contains(soRulerOpaque) ? clNone : clDefault);
    }
    if (FOptions.Contains(soShowFocus) && Focused() && !IsDesigning()) {
        TRect focus = GetTrackRect();
        focus = TRect{focus.Left + 2, focus.Top + 2, focus.Right - 2, focus.Bottom - 2};
        canvas->DrawFocusRect(focus);
    }
    if (FOptions.Contains(soShowPoints)) {
        if (OnDrawPoints) {
            OnDrawPoints(this);
        } else {
            PaintPoints(FIncrement, ShortTick, LongTick);
        }
    }
    TBitmap *thumb = FImages[FOrientation == soHorizontal ? siHThumb : siVThumb].get();
    const Integer w = ThumbWidth();
    const bool pressed = FNumThumbStates == 2 && (FThumbDown || !Enabled());
    // The second picture serves for both a pressed and a disabled thumb. With a single state the
    // first one is used throughout.
    const TRect source{pressed ? w : 0, 0, pressed ? 2 * w : w, thumb->Height()};
    PaintTransparentBitmapRect(canvas,
                               thumbPoint.X,
                               thumbPoint.Y,
                               source,
                               thumb,
                               FOptions.Contains(soThumbOpaque) ? clNone : clDefault);
}

// Widens the stride in multiples of Step until the points are at least MinTickSpacing apart. With
// a travel of 100, a range of 0 to 100 and Step 1, strides of 1, 2 and 3 give gaps of 1, 2 and 3
// pixels, so every fourth value gets a point.
void TImageCustomSlider::PaintPoints(Integer Step, Integer ShortLength, Integer LongLength)
{
    TCanvas *canvas = Canvas();
    canvas->Pen()->SetColor(clWindowText);
    const Integer length = RulerLength();
    const Int64 span = Int64(FMaxValue) - FMinValue;
    Step = std::max<Integer>(Step, 1);
    Int64 count = 0;
    Int64 stride = Step;
    for (Int64 k = 1;; ++k) {
        stride = Int64(Step) * k;
        count = RoundBankers(double(span) / double(stride)) + 1;
        const Int64 spacing = count <= 1 ? length : length / (count - 1);
        if (spacing >= MinTickSpacing || spacing >= length) {
            break;
        }
    }
    Int64 value = FMinValue;
    for (Int64 i = 1; i <= count; ++i) {
        const bool last = i == count;
        // The last point is put on the maximum even if the stride misses it: a range of 0 to 10
        // with stride 4 gives 0, 4 and 10.
        const Integer tickValue
            = last ? FMaxValue : static_cast<Integer>(std::min<Int64>(value, FMaxValue));
        const bool longTick = tickValue == FMinValue || tickValue == FMaxValue;
        const Integer size = longTick ? LongLength : ShortLength;
        const Integer at = ValueToPosition(tickValue);
        if (FOrientation == soHorizontal) {
            // The place is that of the thumb's edge; half a thumb more puts the point under its
            // middle.
            const Integer x = at + ThumbWidth() / 2;
            canvas->MoveTo(x, FPointsOrigin.Y);
            canvas->LineTo(x, FPointsOrigin.Y + size);
        } else {
            const Integer y = at + ThumbHeight() / 2;
            canvas->MoveTo(FPointsOrigin.X, y);
            canvas->LineTo(FPointsOrigin.X + size, y);
        }
        value += stride;
    }
}

void TImageCustomSlider::Change()
{
    if (OnChange) {
        OnChange(this);
    }
}

void TImageCustomSlider::Changed()
{
    if (OnChanged) {
        OnChanged(this);
    }
}

// With steps of 5, 7 goes up to 10 or down to 5, while 10 goes down to 5. Negative values need
// their own rounding because division cuts towards zero: for -7, below is -10, so up gives -5 and
// down gives -10. Int64 keeps a step near the Integer limits from overflowing before the clamp.
void TImageCustomSlider::StepValue(TStepDirection Direction)
{
    // A step lands on the next multiple of Increment counted from 0 in its direction.
    const Int64 value = FValue;
    const Int64 step = FIncrement;
    const Int64 below = value >= 0 ? value / step * step : -((-value + step - 1) / step) * step;
    Int64 target = value;
    switch (Direction) {
    case sdToMin:
        target = FMinValue;
        break;
    case sdToMax:
        target = FMaxValue;
        break;
    case sdIncrease:
        target = below + step;
        break;
    case sdDecrease:
        target = below == value ? value - step : below;
        break;
    case sdNone:
        return;
    }
    const Integer clamped = static_cast<Integer>(std::clamp<Int64>(target, FMinValue, FMaxValue));
    if (clamped != FValue) {
        SetValue(clamped);
    }
}

void TImageCustomSlider::KeyDown(Word &Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    // Combinations with Shift, Ctrl or Alt are left to others, and so are the arrows across the
    // slider's direction.
    if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) {
        return;
    }
    TStepDirection direction = sdNone;
    const bool horizontal = FOrientation == soHorizontal;
    switch (Key) {
    case VK_HOME:
        direction = sdToMin;
        break;
    case VK_END:
        direction = sdToMax;
        break;
    case VK_LEFT:
        direction = horizontal ? sdDecrease : sdNone;
        break;
    case VK_RIGHT:
        direction = horizontal ? sdIncrease : sdNone;
        break;
    case VK_UP:
        direction = horizontal ? sdNone : sdIncrease;
        break;
    case VK_DOWN:
        direction = horizontal ? sdNone : sdDecrease;
        break;
    default:
        break;
    }
    if (direction != sdNone && CanChangeValue()) {
        // Marks the key as used. Changed follows even when the value already stood at its limit.
        Key = 0;
        StepValue(direction);
        Changed();
    }
}

// The step that would bring the thumb towards the point, or sdNone when the point is level with
// the thumb. The right and bottom edges no longer belong to the thumb.
TImageCustomSlider::TStepDirection TImageCustomSlider::DirectionOf(TPoint Point) const
{
    if (FOrientation == soHorizontal) {
        if (Point.X < FThumbRect.Left) {
            return sdDecrease;
        }
        if (Point.X >= FThumbRect.Right) {
            return sdIncrease;
        }
        return sdNone;
    }
    if (Point.Y < FThumbRect.Top) {
        return sdIncrease;
    }
    if (Point.Y >= FThumbRect.Bottom) {
        return sdDecrease;
    }
    return sdNone;
}

// Runs once on the click and then on each timer message. Stepping pauses when the thumb reaches or
// passes the pointer, but the timer keeps running, so moving the pointer further the same way
// resumes it. The opposite way does nothing until a new click.
void TImageCustomSlider::RepeatStep()
{
    if (DirectionOf(FRepeatPoint) != FRepeatDirection || FRepeatDirection == sdNone) {
        return;
    }
    StepValue(FRepeatDirection);
    if (!FRepeatTimerRunning && HandleAllocated()) {
        SetTimer(Handle(), SliderRepeatTimer, SliderRepeatMs, nullptr);
        FRepeatTimerRunning = true;
    }
}

void TImageCustomSlider::StopRepeat()
{
    if (FRepeatTimerRunning && HandleAllocated()) {
        KillTimer(Handle(), SliderRepeatTimer);
    }
    FRepeatTimerRunning = false;
    FRepeating = false;
    SetMouseCapture(false);
    // A held click reports its end once, however many steps it made.
    Changed();
}

void TImageCustomSlider::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || Shift.Contains(ssDouble)) {
        return;
    }
    if (CanFocus()) {
        SetFocus();
    }
    const TPoint point{X, Y};
    // The thumb is tested first because it lies over the ruler; a press on it must start a drag,
    // not a step.
    if (IsPointInRect(point, FThumbRect)) {
        BeginThumbDrag(Button, Shift, X, Y);
        return;
    }
    TRect ruler{
        FRulerPos.X, FRulerPos.Y, FRulerPos.X + FRuler->Width(), FRulerPos.Y + FRuler->Height()};
    if (FOrientation == soHorizontal) {
        ruler.Top -= RulerGrip;
        ruler.Bottom += RulerGrip;
    } else {
        ruler.Left -= RulerGrip;
        ruler.Right += RulerGrip;
    }
    if (IsPointInRect(point, ruler) && CanChangeValue()) {
        SetMouseCapture(true);
        FRepeating = true;
        FRepeatPoint = point;
        FRepeatDirection = DirectionOf(point);
        RepeatStep();
    }
}

void TImageCustomSlider::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    inherited::MouseMove(Shift, X, Y);
    if (Shift.Contains(ssLeft) && FDragging) {
        DragThumb(X, Y);
    } else if (FRepeating) {
        // Just remembers the place; the next timer message decides whether to step.
        FRepeatPoint = TPoint{X, Y};
    }
}

void TImageCustomSlider::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (FRepeating) {
        StopRepeat();
    }
    if (FDragging) {
        EndThumbDrag(Button);
    }
}

void TImageCustomSlider::BeginThumbDrag(TMouseButton Button, TShiftState, Integer X, Integer Y)
{
    if (CanFocus()) {
        SetFocus();
    }
    if (Button != mbLeft || !CanChangeValue()) {
        return;
    }
    FDragging = true;
    FThumbDown = true;
    // Where the thumb was gripped, so that it does not jump to the pointer: gripped at 44 with its
    // edge at 40, a move to 54 puts the edge at 50.
    FGripOffset = FOrientation == soHorizontal ? X - FThumbRect.Left : Y - FThumbRect.Top;
    InvalidateThumb();
    // Paints the pressed thumb at once instead of waiting for the next paint message.
    Update();
}

void TImageCustomSlider::DragThumb(Integer X, Integer Y)
{
    MoveThumb((FOrientation == soHorizontal ? X : Y) - FGripOffset);
}

void TImageCustomSlider::EndThumbDrag(TMouseButton Button)
{
    // Releasing another button leaves the drag going.
    if (Button != mbLeft) {
        return;
    }
    FDragging = false;
    FThumbDown = false;
    InvalidateThumb();
    Update();
    Changed();
}

void TImageCustomSlider::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // This is DLGC_WANTARROWS: without it a dialog would use the arrow keys to move the focus,
        // and KeyDown would not get them.
        Message.Result = 1;
        return;
    case WM_TIMER:
        // Other timers of the window go on to the inherited handling.
        if (Message.WParam == SliderRepeatTimer) {
            RepeatStep();
            return;
        }
        break;
    case WM_SETCURSOR: {
        TPoint point;
        GetCursorPos(&point);
        point = ScreenToClient(point);
        if (!IsDesigning() && IsPointInRect(point, FThumbRect)) {
            ::SetCursor(Screen->Cursors(crHandPoint));
            // Tells Windows the cursor is set; passing the message on could replace the hand
            // again.
            Message.Result = 1;
            return;
        }
        break;
    }
    case CM_ENABLEDCHANGED:
        // With two states the thumb looks different when disabled.
        InvalidateThumb();
        break;
    case CM_FOCUSCHANGED:
        if (FOptions.Contains(soShowFocus)) {
            Invalidate();
        }
        break;
    default:
        break;
    }
    inherited::Dispatch(Message);
}
