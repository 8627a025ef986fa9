#pragma once

// The month calendar of the date combo: as its drop-down under the item and inside its date
// dialog. The calendar base keeps a shown month and a picked date, picks with the mouse under
// capture and cancels; the navigator lays out and paints one month (a title with arrows, the
// weekday initials, six weeks of day cells), moves the pick with keys, repeats its month arrows
// while they are held, opens a month list over the title and, in the drop-down, shows Today and
// Clear buttons.

#include "ui/bars/dates/calendar_table.h"
#include "ui/common/controls/control.h"

class TAMonthListBox;
class TqxBarDateCombo;
class TqxBarPainter;

/// The first day of the week for the calendars (0 Sunday .. 6 Saturday), read from the locale
/// once when the bar library starts.
extern Byte CalendarFirstWeekDay;

class TqxBarCustomCalendar : public TqcControl
{
    FW_CLASS(TqxBarCustomCalendar, TqcControl)

public:
    explicit TqxBarCustomCalendar(TComponent *AOwner);

    /// 0 no frame, 1 sunken edge, 2 flat frame.
    virtual Byte GetFrameStyle() const { return FFrameStyle; }
    bool HasFrame() const { return FFrameStyle != 0; }
    bool IsFlatLook() const { return GetFrameStyle() == 2; }
    void SetFrameStyle(Byte Value);

    virtual TDateTime GetFirstShownDate() const { return FViewDate; }
    virtual TDateTime GetLastShownDate() const { return GetViewMonthEnd(); }
    virtual TDateTime GetViewMonthEnd() const = 0;
    virtual TDateTime GetPickFirst() const;
    virtual TDateTime GetPickLast() const;
    virtual void SetViewDate(TDateTime Value);
    virtual void PickDate(TDateTime Value);
    virtual void SetPickEnd(TDateTime Value);
    virtual void RevealPick() = 0;
    virtual TDateTime DateAtPoint(TPoint Point) = 0;
    void RestorePick(TDateTime Value);
    virtual void CancelTracking();
    virtual void DoDatePicked();

    TDateTime ViewDate() const { return FViewDate; }

    TNotifyEvent OnDatePicked;

    bool NeedsScrollBars() const override { return false; }
    bool GetDefaultTabStop() const override { return false; }
    bool CanFocusOnClick() const override { return false; }

protected:
    void WndProc(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool HoldsCapture() const;
    bool PointInClient(Integer X, Integer Y) const;

    TDateTime FAnchorDate = NoDate;
    TDateTime FViewDate = NoDate;
    TDateTime FPickStart = NoDate;
    TDateTime FPickEnd = NoDate;
    Byte FFrameStyle = 1;
    /// The last press came with the double-click flag (its release picks nothing either).
    bool FDoublePress = false;
};

class TqxBarDateNavigator : public TqxBarCustomCalendar
{
    FW_CLASS(TqxBarDateNavigator, TqxBarCustomCalendar)

public:
    explicit TqxBarDateNavigator(TComponent *AOwner);
    ~TqxBarDateNavigator() override;

    Byte GetFrameStyle() const override;
    TDateTime GetFirstShownDate() const override;
    TDateTime GetLastShownDate() const override { return GetFirstShownDate() + 41; }
    TDateTime GetViewMonthEnd() const override;
    void SetViewDate(TDateTime Value) override;
    void SetPickEnd(TDateTime Value) override;
    void RevealPick() override;
    TDateTime DateAtPoint(TPoint Point) override;
    void CancelTracking() override;
    /// Stops the arrow timer, frees the month list and forgets the tracked buttons.
    void CloseTransients();

    /// The place of the date in the calendars' week (0 the first weekday).
    static Integer WeekPosition(TDateTime Date);

    TRect TitleRect() const;
    TRect MonthBodyRect() const;
    TRect PrevArrowRect() const;
    TRect NextArrowRect() const;
    TRect MonthTitleRect() const;
    TRect TodayButtonRect() const;
    TRect ClearButtonRect() const;
    bool HasButtons() const { return FShowToday || FShowClear; }
    /// The size the metrics ask for (the window takes it on WM_SIZE).
    Integer FullWidth() const;
    Integer FullHeight() const;
    /// Recomputes the metrics from the font, then sizes the window.
    void UpdateMetrics();

    void ScrollMonthBack();
    void ScrollMonthForward();
    /// The keys of the drop-down; true when the key was one of them.
    bool NavigateByKey(Word Key, TShiftState Shift);

    /// The look the calendar takes: the painter of the combo control it dropped from, else the
    /// bar manager's; none without a manager.
    TqxBarPainter *ActivePainter() const;

    TqxBarDateCombo *ComboItem() const { return FComboItem; }
    void SetComboItem(TqxBarDateCombo *Value) { FComboItem = Value; }
    void SetDropDownMode(bool Value);
    bool ShowToday() const { return FShowToday; }
    void SetShowToday(bool Value);
    bool ShowClear() const { return FShowClear; }
    void SetShowClear(bool Value);
    TAMonthListBox *MonthList() const { return FMonthList; }
    bool ArrowTimerRunning() const { return FScrollTimer != 0; }
    bool TodayDown() const { return FTodayDown; }

    Integer CellWidth() const { return FCellWidth; }
    Integer CellHeight() const { return FCellHeight; }
    Integer SideMargin() const { return FSideMargin; }
    Integer TitleHeight() const { return FTitleHeight; }
    Integer WeekdayRowHeight() const { return FWeekdayRowHeight; }
    Integer ButtonAreaHeight() const { return FButtonAreaHeight; }
    Integer TodayWidth() const { return FTodayWidth; }
    Integer ButtonHeight() const { return FButtonHeight; }

    static QString GetTodayCaption();
    static QString GetClearCaption();

protected:
    void WndProc(TMessage &Message) override;
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void DblClick() override;

private:
    friend class TqxBarDateNavigatorPainting;

    void OpenMonthList();
    void PaintFrame();
    void StartArrowTimer(UINT_PTR Id);
    void StopScrollTimer();
    void ArrowScrollTimerProc();
    void StepPickMonth(Integer Count);
    Integer FrameInset() const { return FFrameStyle == 0 ? 1 : 0; }

    TqxBarDateCombo *FComboItem = nullptr;
    Integer FMonthColumns = 1;
    Integer FMonthRows = 1;
    Integer FCellWidth = 0;
    Integer FSideMargin = 0;
    Integer FCellHeight = 0;
    Integer FTitleHeight = 0;
    Integer FWeekdayRowHeight = 0;
    Integer FTodayWidth = 0;
    Integer FClearWidth = 0;
    Integer FButtonGap = 0;
    Integer FButtonHeight = 0;
    Integer FButtonAreaHeight = 0;
    TAMonthListBox *FMonthList = nullptr;
    Integer FMonthListPanel = 0;
    UINT_PTR FScrollTimer = 0;
    bool FTodayTracking = false;
    bool FTodayDown = false;
    bool FClearTracking = false;
    bool FClearDown = false;
    bool FDropDownMode = false;
    bool FShowToday = true;
    bool FShowClear = false;
};

/// The first day of the month Count months after the date's month.
TDateTime ShiftedMonthStart(TDateTime Date, Integer Count);
/// The first day of the month of a date.
TDateTime MonthStartOf(TDateTime Date);
/// The framework's long month name, a blank and the year.
QString MonthTitleText(TDateTime Date);
