#pragma once

// The library's scroll bar: a windowed control whose parts the look-and-feel painter draws into
// an off-screen bitmap. It keeps the platform scroll bar's model (Min, Max, PageSize, Position,
// SmallChange, LargeChange, Kind) and events, hot-tracks its parts, repeats arrow and page
// presses (400 ms, then every 60 ms) and drags the thumb, which snaps back once the mouse goes
// too far from the bar. The geometry lives in a view-info object.

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/stdctrls/ranges.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/lookandfeel/look_and_feel.h"

#include <memory>

class TqcScrollBar;

/// Line and page steps, 1 .. 32767.
using TScrollBarInc = std::int16_t;
class TqcTimer;

/// The rectangles of a scroll bar's parts.
class TqcScrollBarViewInfo : public TObject
{
    FW_CLASS(TqcScrollBarViewInfo, TObject)

public:
    using TConstructorArgs = TCtorArgs<TqcScrollBar *>;
    explicit TqcScrollBarViewInfo(TqcScrollBar *AScrollBar);

    TRect BottomRightArrowRect;
    TRect PageDownRect;
    TRect PageUpRect;
    TRect ThumbRect;
    TRect TopLeftArrowRect;
    Integer MinThumbSize() const { return FMinThumbSize; }
    TqcScrollBar *ScrollBar() const { return FScrollBar; }

    virtual void CalculateLayout();
    virtual void Update() { CalculateLayout(); }
    void CalculateThumb();
    void UpdateMinThumbSize();
    void UpdatePageRects();
    /// Moves the thumb so that it starts at a coordinate along the bar.
    void MoveThumbTo(Integer AValue);

    // Along the bar: top or left edges, bottom or right edges, and the thumb's length.
    Integer TrackStart() const;
    Integer TrackEnd() const;
    Integer ThumbStart() const;
    Integer ThumbLength() const;

private:
    bool Horizontal() const;
    /// A rectangle from coordinates along and across the bar.
    TRect MakeRect(Integer AAlongStart, Integer AAlongEnd) const;

    TqcScrollBar *FScrollBar;
    Integer FMinThumbSize = 0;
};

using TqcScrollBarViewInfoClass = TClassOf<TqcScrollBarViewInfo>;

class TqcScrollBar : public TCustomControl
{
    FW_CLASS(TqcScrollBar, TCustomControl)

public:
    explicit TqcScrollBar(TComponent *AOwner);
    ~TqcScrollBar() override;

    /// Sets the model at once; EInvalidOperation ("Scrollbar property out of range") when
    /// AMax < AMin or AMax < APageSize. The position is clamped into the range.
    void ApplyScrollParams(
        Integer AMin, Integer AMax, Integer APosition, Integer APageSize, bool ARepaint);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    Integer Min() const { return FMin; }
    Integer Max() const { return FMax; }
    Integer PageSize() const { return FPageSize; }
    Integer Position() const { return FPosition; }
    void SetMin(Integer Value) { ApplyScrollParams(Value, FMax, FPosition, FPageSize, true); }
    void SetMax(Integer Value) { ApplyScrollParams(FMin, Value, FPosition, FPageSize, true); }
    void SetPageSize(Integer Value) { ApplyScrollParams(FMin, FMax, FPosition, Value, true); }
    void SetPosition(Integer Value) { ApplyScrollParams(FMin, FMax, Value, FPageSize, true); }
    TScrollBarInc SmallChange() const { return FSmallChange; }
    void SetSmallChange(TScrollBarInc Value);
    TScrollBarInc LargeChange() const { return FLargeChange; }
    void SetLargeChange(TScrollBarInc Value);
    bool UnlimitedTracking() const { return FUnlimitedTracking; }
    void SetUnlimitedTracking(bool Value) { FUnlimitedTracking = Value; }
    TqcLookAndFeel *LookAndFeel() const { return FLookAndFeel.get(); }
    void SetLookAndFeel(TqcLookAndFeel *Value) { FLookAndFeel->Assign(Value); }

    TqcScrollBarViewInfo *ViewInfo() const { return FViewInfo.get(); }
    /// The part under a client point (sbpNone outside the client area).
    TqcScrollBarPart GetPartAt(const TPoint &P) const;
    /// The position the thumb's place stands for.
    Integer GetPositionFromThumb() const;
    TqcScrollBarPart PressedPart() const { return FPressedPart; }
    TqcScrollBarPart HotPart() const { return FHotPart; }
    TqcLookAndFeelPainterClass Painter() const;
    /// Scrolls as a platform scroll notification with the code would.
    void ScrollByCode(TScrollCode ACode);

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void Dispatch(TMessage &Message) override;

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    virtual void DoChange();
    virtual TqcScrollBarViewInfoClass GetViewInfoClass() const;
    virtual void PaintAllParts();
    virtual void PaintBackground();
    virtual void PaintPart(TqcScrollBarPart APart);
    virtual void PaintPartInState(TqcScrollBarPart APart, TqcElementState AState);
    /// Draws one part over its rectangle of the off-screen canvas; a derived bar may draw its
    /// parts with something other than the look-and-feel painter.
    virtual void
    DrawPart(TqcCanvas *ACanvas, const TRect &R, TqcScrollBarPart APart, TqcElementState AState);
    virtual bool UsesHotTrack() const;
    virtual void DoScroll(TScrollCode ACode, Integer &APosition);
    virtual Integer GetMinThumbSize() const;

    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void Loaded() override;
    /// The rectangle of a part (empty for sbpNone).
    TRect GetPartRect(TqcScrollBarPart APart) const;

private:
    friend class TqcScrollBarViewInfo;

    void LookAndFeelChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChanged);
    void ThemeChanged();
    void TimerTick(TObject *Sender);
    /// Ends a press: the thumb drag's final position, the timer, the end-scroll notification.
    void CancelScrollTrack();
    void DragThumb(Integer X, Integer Y);
    void RecalcGeometry();
    TqcElementState PartState(TqcScrollBarPart APart) const;
    static bool IsRepeatingPart(TqcScrollBarPart APart);

    TOwnedPtr<TBitmap> FBitmap;
    std::unique_ptr<TqcCanvas> FCanvas;
    TPoint FDownMousePos;
    TScrollBarKind FKind = sbHorizontal;
    TScrollBarInc FLargeChange = 1;
    TOwnedPtr<TqcLookAndFeel> FLookAndFeel;
    Integer FMax = 100;
    Integer FMin = 0;
    Integer FPageSize = 0;
    Integer FPosition = 0;
    Integer FSavePosition = 0;
    TPoint FSaveThumbPos;
    TScrollBarInc FSmallChange = 1;
    std::unique_ptr<TqxThemeChangedNotificator> FThemeNotifier;
    TOwnedPtr<TqcTimer> FTimer;
    bool FUnlimitedTracking = false;
    TqcScrollBarPart FPressedPart = sbpNone;
    TqcScrollBarPart FHotPart = sbpNone;
    TOwnedPtr<TqcScrollBarViewInfo> FViewInfo;
};
