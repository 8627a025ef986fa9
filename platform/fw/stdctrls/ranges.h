#pragma once

// Controls that show a position in a range: the progress bar, the scroll bar and the track bar.
//
// A scroll bar's or track bar's position is kept inside Min .. Max; a change of it, by the user
// or by the program, fires OnChange (not while the form loads). The user's scrolling first asks
// OnScroll, which may change the position the scroll ends at.

#include "platform/fw/stdctrls/widget_control.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
using TScrollEvent = TMethod<void(TObject *Sender, TScrollCode ScrollCode, Integer &ScrollPos)>;

inline constexpr char16_t SScrollBarRange[] = u"Scrollbar property out of range";

class TProgressBar : public TWidgetControl
{
    FW_CLASS(TProgressBar, TWidgetControl)

public:
    explicit TProgressBar(TComponent *AOwner);

    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    /// Kept inside Min .. Max.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    Integer Step() const { return FStep; }
    void SetStep(Integer Value) { FStep = Value; }
    /// Advances by Step; past Max it starts again from Min.
    void StepIt();
    void StepBy(Integer Delta);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value) { FSmooth = Value; }

protected:
    QWidget *CreateWidget() override;
    LRESULT DialogCode() override { return 0; }
    bool TakesFocusOnClick() const override { return false; }

private:
    void Show();

    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FStep = 10;
    bool FSmooth = false;
};

class TScrollBar : public TWidgetControl
{
    FW_CLASS(TScrollBar, TWidgetControl)

public:
    explicit TScrollBar(TComponent *AOwner);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    Integer Min() const { return FMin; }
    void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
    Integer Max() const { return FMax; }
    void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
    /// Sets the three at once (EInvalidOperation when Max is below Min); the position is kept
    /// inside the range, and a changed position fires OnChange.
    void SetParams(Integer APosition, Integer AMin, Integer AMax);
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer Value);
    Integer SmallChange() const { return FSmallChange; }
    void SetSmallChange(Integer Value);
    Integer LargeChange() const { return FLargeChange; }
    void SetLargeChange(Integer Value);

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, Integer &ScrollPos);
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS; }
    bool ForwardToWidget(TMessage &Message) override;

private:
    void Show();
    /// A scroll: OnScroll, then the position it ends at.
    void DoScroll(TScrollCode ScrollCode, Integer ScrollPos);

    TScrollBarKind FKind = sbHorizontal;
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FPageSize = 0;
    Integer FSmallChange = 1;
    Integer FLargeChange = 1;
    TScrollCode FScrollCode = scPosition;
    Integer FScrollPos = 0;
};

class TTrackBar : public TWidgetControl
{
    FW_CLASS(TTrackBar, TWidgetControl)

public:
    explicit TTrackBar(TComponent *AOwner);

    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation Value);
    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    /// Kept inside Min .. Max; a change fires OnChange, from the program too.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    /// Distance between tick marks.
    Integer Frequency() const { return FFrequency; }
    void SetFrequency(Integer Value);
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer Value);
    Integer LineSize() const { return FLineSize; }
    void SetLineSize(Integer Value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle Value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark Value);

    TNotifyEvent OnChange;

protected:
    virtual void Changed();
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS; }

private:
    void Show();

    TTrackBarOrientation FOrientation = trHorizontal;
    Integer FMin = 0;
    Integer FMax = 10;
    Integer FPosition = 0;
    Integer FFrequency = 1;
    Integer FPageSize = 2;
    Integer FLineSize = 1;
    TTickStyle FTickStyle = tsAuto;
    TTickMark FTickMarks = tmBottomRight;
};
