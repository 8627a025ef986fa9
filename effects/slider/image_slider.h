#pragma once

// The slider of the effect, filter and format dialogs: a ruler and a thumb drawn from small
// bitmaps, mapping the thumb's place to a whole number between MinValue and MaxValue. The user
// drags the thumb, presses beside it to step with auto-repeat, or uses Home, End and the arrows.
//
// Positions: the thumb travels RulerLength() pixels from 6 pixels inside the track rectangle; a
// vertical slider has its maximum at the top. Without soSmooth a dragged thumb snaps to multiples
// of Increment counted from MinValue, while keys and auto-repeat step to multiples of Increment
// counted from 0. Value stays within the range; OnChange follows every change of Value, OnChanged
// the end of a user action (a key, the release of a drag or of an auto-repeat).

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/object.h"
#include "platform/fw/sets.h"
#include "platform/fw/stdctrls/std_types.h"

#include <array>

class TBitmap;

enum TSliderOrientation { soHorizontal, soVertical };
enum TSliderOption { soShowFocus, soShowPoints, soSmooth, soRulerOpaque, soThumbOpaque };
using TSliderOptions = TSet<TSliderOption>;
using TNumThumbStates = Integer;

/// The four pictures, by index.
enum TSliderImage { siHThumb = 0, siHRuler = 1, siVThumb = 2, siVRuler = 3 };

/// The message of an out-of-range Increment.
inline constexpr char16_t SSliderIncrementRange[] = u"Value must be between %d and %d";

/// The auto-repeat's window timer.
inline constexpr UINT_PTR SliderRepeatTimer = 1;
inline constexpr UINT SliderRepeatMs = 400;

class TImageCustomSlider : public TCustomControl
{
    FW_CLASS(TImageCustomSlider, TCustomControl)

public:
    explicit TImageCustomSlider(TComponent *AOwner);
    ~TImageCustomSlider() override;

    Integer Value() const { return FValue; }
    void SetValue(Integer Value);
    Integer MinValue() const { return FMinValue; }
    void SetMinValue(Integer Value);
    Integer MaxValue() const { return FMaxValue; }
    void SetMaxValue(Integer Value);
    /// Ignored unless Min < Max; shrinks Increment to the range when it no longer fits.
    void SetRange(Integer Min, Integer Max);
    Integer Increment() const { return FIncrement; }
    /// Raises Exception ("Value must be between 1 and <range>") outside 1..MaxValue-MinValue.
    void SetIncrement(Integer Value);
    TSliderOptions Options() const { return FOptions; }
    void SetOptions(TSliderOptions Value);
    TSliderOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TSliderOrientation Value);
    TBevelCut BevelStyle() const { return FBevelStyle; }
    /// The frame around the control; the track and the ruler lie inside it.
    void SetBevelStyle(TBevelCut Value);
    Integer EdgeSize() const { return FEdgeSize; }
    /// Accepted only while twice the size is shorter than the current ruler pattern.
    void SetEdgeSize(Integer Value);
    TNumThumbStates NumThumbStates() const { return FNumThumbStates; }
    /// How many pictures (1 or 2: normal, pressed) lie side by side in the thumb image.
    void SetNumThumbStates(TNumThumbStates Value);

    TBitmap *Image(TSliderImage Index) const { return FImages[Index].get(); }
    /// A copy of Bitmap, marked as the user's; null brings the default picture back and drops
    /// the matching opaque option.
    void SetImage(TSliderImage Index, TBitmap *Bitmap);
    bool IsUserImage(TSliderImage Index) const { return (FUserImages & (1u << Index)) != 0; }

    /// The client rectangle, inset by the bevel when there is one.
    virtual TRect GetTrackRect() const;
    Integer RulerLength() const;
    Integer ValueToPosition(Integer Value) const;
    Integer PositionToValue(Integer Position) const;
    TRect ThumbRect() const { return FThumbRect; }
    TPoint RulerPos() const { return FRulerPos; }
    TPoint PointsOrigin() const { return FPointsOrigin; }
    TBitmap *Ruler() const { return FRuler.get(); }
    bool Repeating() const { return FRepeating; }
    bool Dragging() const { return FDragging; }

    /// Tick marks with the given step and lengths on the control's canvas.
    virtual void PaintPoints(Integer Step, Integer ShortLength, Integer LongLength);

    void Dispatch(TMessage &Message) override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanged;
    TNotifyEvent OnDrawPoints;

protected:
    enum TStepDirection { sdNone, sdDecrease, sdIncrease, sdToMin, sdToMax };

    virtual bool CanChangeValue() { return true; }
    virtual Integer GetCurrentValue() const { return FValue; }
    virtual void UpdateLayout();
    virtual void RangeChanged() {}
    virtual void BeginThumbDrag(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void DragThumb(Integer X, Integer Y);
    virtual void EndThumbDrag(TMouseButton Button);
    virtual void Change();
    virtual void Changed();

    void Loaded() override;
    void Paint() override;
    void AlignControls(TControl *AControl, TRect &Rect) override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

    void StepValue(TStepDirection Direction);

private:
    Integer ThumbWidth() const;
    Integer ThumbHeight() const;
    Integer Origin() const;
    TPoint SnapThumbPosition(Integer Position) const;
    void MoveThumb(Integer Position);
    void BuildRuler();
    void ImageChanged(TObject *Sender);
    void LoadDefaultImage(TSliderImage Index);
    TStepDirection DirectionOf(TPoint Point) const;
    void RepeatStep();
    void StopRepeat();
    void InvalidateThumb();
    bool Reading() const;

    std::array<TOwnedPtr<TBitmap>, 4> FImages;
    Byte FUserImages = 0;
    TOwnedPtr<TBitmap> FRuler;
    TPoint FRulerPos;
    TRect FThumbRect;
    TPoint FPointsOrigin;
    Integer FBevelWidth = 1;
    TNumThumbStates FNumThumbStates = 2;
    Integer FEdgeSize = 2;
    TBevelCut FBevelStyle = bvNone;
    TSliderOrientation FOrientation = soHorizontal;
    TSliderOptions FOptions = {soShowFocus, soShowPoints, soSmooth};
    Integer FMinValue = 0;
    Integer FMaxValue = 100;
    Integer FIncrement = 10;
    Integer FValue = 0;
    bool FThumbDown = false;
    bool FDragging = false;
    Integer FGripOffset = 0;
    bool FRepeating = false;
    bool FRepeatTimerRunning = false;
    TPoint FRepeatPoint;
    TStepDirection FRepeatDirection = sdNone;
    bool FConstructing = true;
};

class TImageSlider : public TImageCustomSlider
{
    FW_CLASS(TImageSlider, TImageCustomSlider)

public:
    explicit TImageSlider(TComponent *AOwner)
        : TImageCustomSlider(AOwner)
    {}
};
