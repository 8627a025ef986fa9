#pragma once

// A skinned slider: the track from the skin (its minimum side in the active look), and a thumb
// that the user drags or that jumps to a click, with arrow keys and the wheel when focusable.

#include "ui/skin/controls/skin_control.h"

class TqsSkinTrackBar : public TqsSkinCustomControl
{
    FW_CLASS(TqsSkinTrackBar, TqsSkinCustomControl)

public:
    explicit TqsSkinTrackBar(TComponent *AOwner);
    ~TqsSkinTrackBar() override;

    Integer Value() const { return FValue; }
    /// Clamps to the range; a changed value repaints at once and fires OnChange.
    void SetValue(Integer V);
    Integer MinValue() const { return FMinValue; }
    void SetMinValue(Integer V);
    Integer MaxValue() const { return FMaxValue; }
    void SetMaxValue(Integer V);
    bool Vertical() const { return FVertical; }
    void SetVertical(bool V);
    bool CanFocused() const { return FCanFocused; }
    void SetCanFocused(bool V);
    bool MouseSupport() const { return FMouseSupport; }
    void SetMouseSupport(bool V) { FMouseSupport = V; }
    bool JumpWhenClick() const { return FJumpWhenClick; }
    void SetJumpWhenClick(bool V) { FJumpWhenClick = V; }
    bool Dragging() const { return FDragging; }

    /// The thumb for the current value in track area A; sets the travel and the offset.
    TRect ThumbRectFor(const TRect &A);
    /// The value of a thumb offset from the start of the travel.
    Integer ValueFromOffset(Integer O) const;
    Integer ThumbMin() const { return FThumbMin; }
    Integer ThumbMax() const { return FThumbMax; }
    TRect ThumbRect() const { return FThumbRect; }
    TRect SizedTrackArea() const { return FSizedTrackArea; }

    void Dispatch(TMessage &Message) override;
    void WndProc(TMessage &Message) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnLastChange;
    TNotifyEvent OnStartDragButton;

protected:
    void LoadSkinDescriptor() override;
    void PaintWithoutSkin(TBitmap *B) override;
    void PaintFromSkin(TBitmap *B) override;
    void AdjustSkinSize(Integer &W, Integer &H) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

private:
    void Step(Integer Delta);

    bool FCanFocused = false;
    Integer FThumbMin = 0;
    Integer FThumbMax = 0;
    Integer FThumbOffset = 0;
    TRect FThumbRect;
    Integer FMinValue = 0;
    Integer FMaxValue = 100;
    Integer FValue = 50;
    bool FVertical = false;
    bool FMouseSupport = true;
    bool FDragging = false;
    Integer FDragStartPos = 0;
    Integer FDragStartOffset = 0;
    bool FJumpWhenClick = false;
    TRect FSkinActiveRect;
    TRect FSkinTrackArea;
    TRect FSizedTrackArea;
    TRect FSkinThumbRect;
    TRect FSkinActiveThumbRect;
    bool FThumbTransparent = false;
    TColor FThumbTransparentColor = 0;
};
