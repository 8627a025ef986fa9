/*
 * Runs a month calendar that works either as a popup dropped from a date combo or as a child
 * control in its dialog. UpdateMetrics derives the cell, title and button sizes from the font, and
 * the rectangles, the window size and the hit tests all build on them. FViewDate is kept on the
 * first of a month, which the grid arithmetic relies on. A mouse press starts one of several modes
 * (arrow scrolling, the month list, a Today or Clear press, or the inherited date tracking), and
 * the move and release handlers test for them in the same order. DoDatePicked reports the finished
 * choice to the combo.
 */
#include "ui/bars/dates/date_navigator.h"

#include "platform/fw/date_formats.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/format_controller.h"
#include "ui/bars/dates/month_list.h"
#include "ui/bars/dates/smart_date.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"

#include <cmath>

// Sunday until the bar library starts and reads the locale.
Byte CalendarFirstWeekDay = 0;

namespace {

// The id doubles as the scroll direction once stored in FScrollTimer. Both are nonzero because 0
// there means that no timer runs.
constexpr UINT_PTR PrevArrowTimer = 1;
constexpr UINT_PTR NextArrowTimer = 2;
constexpr UINT ArrowRepeatMs = 170;

} // namespace

// The day is dropped rather than carried over, so 31 January shifted by 1 is 1 February and no
// clamping is needed. A count of 0 gives the start of the date's own month.
TDateTime ShiftedMonthStart(TDateTime Date, Integer Count)
{
    Integer year = 0;
    Integer month = 0;
    Integer day = 0;
    DecodeDate(Date, year, month, day);
    ShiftMonths(year, month, Count);
    return GregorianDateValue(year, month, 1);
}

TDateTime MonthStartOf(TDateTime Date)
{
    return ShiftedMonthStart(Date, 0);
}

QString MonthTitleText(TDateTime Date)
{
    Integer year = 0;
    Integer month = 0;
    Integer day = 0;
    DecodeDate(Date, year, month, day);
    // Months count from 1, the name array from 0.
    return FormatSettings().LongMonthNames[month - 1] + u' ' + QString::number(year);
}

// ---- the navigator ----

TqxBarDateNavigator::TqxBarDateNavigator(TComponent *AOwner)
    : TqxBarCustomCalendar(AOwner)
{
    SetVisible(false);
    // The base class need not start on the first of a month, but the grid code here expects it.
    FViewDate = MonthStartOf(FViewDate);
    // A placeholder size until UpdateMetrics can measure the font.
    SetBounds(Left(), Top(), 20, 20);
    FShowToday = true;
}

TqxBarDateNavigator::~TqxBarDateNavigator()
{
    StopScrollTimer();
    delete FMonthList;
    FMonthList = nullptr;
}

Byte TqxBarDateNavigator::GetFrameStyle() const
{
    // A sunken calendar turns flat under a look whose bars are flat.
    if (FFrameStyle == 1) {
        const TqxBarPainter *painter = ActivePainter();
        if (painter != nullptr && painter->IsDateNavigatorFlatLook()) {
            return 2;
        }
    }
    return FFrameStyle;
}

// Finds the painter whose look the navigator follows: that of the bar control it dropped from,
// otherwise the manager's default. The result is null without a combo item or a manager, so
// callers have to test it.
TqxBarPainter *TqxBarDateNavigator::ActivePainter() const
{
    if (FComboItem == nullptr) {
        return nullptr;
    }
    if (FDropDownMode) {
        TqxBarItemLink *link = FComboItem->GetActiveLink();
        if (link != nullptr && link->Control() != nullptr) {
            return link->Control()->Painter();
        }
    }
    TqxBarManager *manager = FComboItem->GetBarManager();
    return manager != nullptr ? manager->DefaultPainter() : nullptr;
}

// Answers the column, 0 to 6, of a date in a week that starts on CalendarFirstWeekDay. DayOfWeek
// counts from 1 for Sunday while the setting counts from 0. With Monday first (1), Monday gives 2
// - 1 = 1 and column 0, and Sunday gives 1 - 1 = 0 and column 6.
Integer TqxBarDateNavigator::WeekPosition(TDateTime Date)
{
    const Integer offset = DayOfWeek(Date) - CalendarFirstWeekDay;
    return offset > 0 ? offset - 1 : offset + 6;
}

TDateTime TqxBarDateNavigator::GetFirstShownDate() const
{
    const Integer position = WeekPosition(FViewDate);
    // A month that starts in the first column gets a full week of the previous month above it, so
    // some earlier days are always in view. DateAtPoint makes the same shift; the two must agree
    // or clicks would land a week off.
    return position == 0 ? FViewDate - 7 : FViewDate - position;
}

TDateTime TqxBarDateNavigator::GetViewMonthEnd() const
{
    return ShiftedMonthStart(FViewDate, 1) - 1;
}

void TqxBarDateNavigator::SetViewDate(TDateTime Value)
{
    const TDateTime start = MonthStartOf(Value);
    // Another date in the month already shown changes nothing.
    if (start != FViewDate) {
        TqxBarCustomCalendar::SetViewDate(start);
    }
}

void TqxBarDateNavigator::SetPickEnd(TDateTime Value)
{
    // Moving the end takes the start along, which keeps the pick to a single day. The comparison
    // has to come before the inherited call, while FPickEnd still holds the old value.
    if (Value != FPickEnd) {
        FPickStart = Value;
    }
    TqxBarCustomCalendar::SetPickEnd(Value);
}

void TqxBarDateNavigator::RevealPick()
{
    if (FPickStart == NoDate) {
        return;
    }
    // The two tests work in sequence. From March, a pick of 20 January first moves the view to
    // December; that grid ends before the 20th, so the second test moves on to January. A pick in
    // the first days of January can stay visible at the end of December's grid.
    if (GetFirstShownDate() > FPickStart) {
        SetViewDate(ShiftedMonthStart(FPickStart, -1));
    }
    if (GetLastShownDate() < FPickStart) {
        SetViewDate(MonthStartOf(FPickStart));
    }
}

void TqxBarDateNavigator::SetDropDownMode(bool Value)
{
    if (FDropDownMode == Value) {
        return;
    }
    FDropDownMode = Value;
    if (HandleAllocated()) {
        // The popup and child styles are chosen in CreateParams, so an existing window has to be
        // made again.
        RecreateWnd();
    }
    // The height depends on the mode, since the button strip belongs to the drop-down only.
    UpdateMetrics();
}

void TqxBarDateNavigator::CreateParams(TCreateParams &Params)
{
    TqxBarCustomCalendar::CreateParams(Params);
    if (FDropDownMode) {
        // A window of its own above everything, not a child of the bar it drops from.
        Params.Style = WS_POPUP | (IsFlatLook() ? 0 : WS_DLGFRAME);
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        Params.WindowClass.style |= CS_SAVEBITS;
        Params.WndParent = nullptr;
    }
    if (!HasFrame()) {
        // Added after the drop-down branch, which assigns ExStyle outright and would wipe an
        // earlier flag.
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
}

void TqxBarDateNavigator::SetShowToday(bool Value)
{
    FShowToday = Value;
    // The window grows or shrinks with the button strip, so it is measured again.
    UpdateMetrics();
}

void TqxBarDateNavigator::SetShowClear(bool Value)
{
    FShowClear = Value;
    UpdateMetrics();
}

QString TqxBarDateNavigator::GetTodayCaption()
{
    return GetLocalizedResString(&qxSBAR_DATETODAY);
}

QString TqxBarDateNavigator::GetClearCaption()
{
    return GetLocalizedResString(&qxSBAR_DATECLEAR);
}

TRect TqxBarDateNavigator::TitleRect() const
{
    return TRect{0, 0, ClientWidth(), FTitleHeight};
}

TRect TqxBarDateNavigator::MonthBodyRect() const
{
    const Integer top = FTitleHeight + FrameInset();
    // Six week rows are reserved for any month. At most 7 leading days and 31 days of the month
    // take 38 of the 42 cells, so the height need not change from month to month.
    return TRect{0, top, ClientWidth(), top + FWeekdayRowHeight + 6 * FCellHeight + 1};
}

TRect TqxBarDateNavigator::PrevArrowRect() const
{
    return TRect{1, 1, FCellWidth - 1, FTitleHeight - 1};
}

TRect TqxBarDateNavigator::NextArrowRect() const
{
    return TRect{ClientWidth() - FCellWidth, 1, ClientWidth() - FrameInset() - 1, FTitleHeight - 1};
}

TRect TqxBarDateNavigator::MonthTitleRect() const
{
    const TRect body = MonthBodyRect();
    TRect rect{body.Left + FCellWidth, 0, body.Right - FCellWidth - FrameInset(), 0};
    // Works out to a bottom of FTitleHeight - 1 and a top of 1, the same rows as the two arrows,
    // as the body starts FrameInset() below the title height.
    rect.Bottom = body.Top - FrameInset() - 1;
    rect.Top = rect.Bottom - FTitleHeight + 2;
    return rect;
}

TRect TqxBarDateNavigator::TodayButtonRect() const
{
    const Integer top = ClientHeight() + FButtonGap - FButtonAreaHeight;
    // The spare width is shared out evenly: in thirds with both buttons, in halves with one. A
    // client width of 200 with buttons of 60 and 50 leaves 90, so Today starts at 30 and Clear at
    // 120.
    const Integer rest = ClientWidth() - FTodayWidth - (FShowClear ? FClearWidth : 0);
    const Integer left = FShowClear ? rest / 3 : rest / 2;
    return TRect{left, top, left + FTodayWidth, top + FButtonHeight};
}

TRect TqxBarDateNavigator::ClearButtonRect() const
{
    const Integer top = ClientHeight() + FButtonGap - FButtonAreaHeight;
    const Integer rest = ClientWidth() - (FShowToday ? FTodayWidth : 0) - FClearWidth;
    const Integer gap = FShowToday ? rest / 3 : rest / 2;
    // Placed from the right edge, so pixels lost in the division by 3 end up between the buttons.
    const Integer left = ClientWidth() - FClearWidth - gap;
    return TRect{left, top, left + FClearWidth, top + FButtonHeight};
}

Integer TqxBarDateNavigator::FullWidth() const
{
    // Window width minus client width is the part taken by borders, so the result is a full window
    // width for SetBounds.
    return (Width() - ClientWidth()) + 2 * FSideMargin + 7 * FCellWidth;
}

Integer TqxBarDateNavigator::FullHeight() const
{
    Integer height = (Height() - ClientHeight()) + FrameInset() + FTitleHeight + FWeekdayRowHeight
                     + 6 * FCellHeight + 1;
    // In the dialog, Today and Clear are separate button controls, so no strip is added.
    if (FDropDownMode && HasButtons()) {
        height += FButtonAreaHeight;
    }
    return height;
}

// Measures the font and resizes the window to fit. It has to run again whenever the font, the mode
// or the set of buttons changes.
void TqxBarDateNavigator::UpdateMetrics()
{
    // A drop-down is measured even without a window, since its size is wanted before it is first
    // shown.
    if (!HandleAllocated() && !FDropDownMode && Parent() == nullptr) {
        // Measured once the window exists.
        return;
    }
    TCanvas *canvas = Canvas();
    canvas->SetFont(Font());
    const Integer digitWidth = canvas->TextWidth(QStringLiteral("0"));
    const Integer digitHeight = canvas->TextHeight(QStringLiteral("0"));
    // Three digit widths leave room around a two-digit day.
    FCellWidth = 3 * digitWidth;
    FSideMargin = 2 * digitWidth;
    FCellHeight = digitHeight + 2;
    FTitleHeight = digitHeight + 4 + (HasFrame() ? 1 : 0);
    FWeekdayRowHeight = FCellHeight + 1;
    FTodayWidth = canvas->TextWidth(GetTodayCaption()) + FCellWidth;
    FClearWidth = canvas->TextWidth(GetClearCaption()) + FCellWidth;
    const Integer points = Font()->Size();
    // Button sizes follow the point size: 8 points give a gap of 4, a height of 20 and a strip of
    // 6 + 20 + 4 = 30.
    FButtonGap = points / 2;
    FButtonHeight = MulDiv(points, 5, 2);
    FButtonAreaHeight = points * 3 / 4 + FButtonHeight + FButtonGap;
    SetBounds(Left(), Top(), FullWidth(), FullHeight());
}

// Turns a client point into the date of the cell under it, or NoDate outside the cells. Metrics
// that are still zero are refused first, because the cell sizes are divisors below.
TDateTime TqxBarDateNavigator::DateAtPoint(TPoint Point)
{
    if (!PointInClient(Point.X, Point.Y) || FCellWidth <= 0 || FCellHeight <= 0) {
        return NoDate;
    }
    const Integer panelColumn = Point.X / std::max(1, ClientWidth() / FMonthColumns);
    const Integer panelRow = Point.Y / std::max(1, ClientHeight() / FMonthRows);
    const TRect body = MonthBodyRect();
    const TRect area{body.Left + FSideMargin,
                     body.Top + FWeekdayRowHeight,
                     body.Right - FSideMargin,
                     body.Top + FWeekdayRowHeight + 6 * FCellHeight};
    if (!PointInRectXY(area, Point.X, Point.Y)) {
        return NoDate;
    }
    const Integer column = (Point.X - area.Left) / FCellWidth;
    const Integer row = (Point.Y - area.Top) / FCellHeight;
    // The area can be wider than seven cells, so a point past the last column is possible.
    if (column > 6) {
        return NoDate;
    }
    const Integer panel = panelRow * FMonthColumns + panelColumn;
    const TDateTime first = ShiftedMonthStart(FViewDate, panel);
    // If the month starts in column 3, row 0 column 3 gives the 1st and row 1 column 0 gives the
    // 5th.
    TDateTime date = first - WeekPosition(first) + 7 * row + column;
    if (panel == 0 && WeekPosition(FViewDate) == 0) {
        date -= 7;
    }
    const bool firstPanel = panel == 0;
    const bool lastPanel = panel == FMonthColumns * FMonthRows - 1;
    // Days of neighbouring months count only before the first panel's month and after the last
    // panel's. Between panels they are refused, so a date belongs to one panel only.
    if ((date >= first || firstPanel)
        && (date < first + MonthLength(DatePartOf(0, nullptr, first), DatePartOf(1, nullptr, first))
            || lastPanel)) {
        return date;
    }
    return NoDate;
}

void TqxBarDateNavigator::CancelTracking()
{
    // The inherited call may end with the control destroyed, so the guard is asked before members
    // are used.
    TControlGuard guard(this);
    TqxBarCustomCalendar::CancelTracking();
    if (guard.Alive()) {
        CloseTransients();
    }
}

// Drops whatever a press had started without touching the pick or the view. The combo calls it on
// closing too, so a reopened drop-down does not start with a running timer or a pressed button.
// Releasing the mouse capture is left to the caller.
void TqxBarDateNavigator::CloseTransients()
{
    StopScrollTimer();
    delete FMonthList;
    FMonthList = nullptr;
    FTodayTracking = false;
    FTodayDown = false;
    FClearTracking = false;
    FClearDown = false;
}

void TqxBarDateNavigator::ScrollMonthBack()
{
    // The target is always another month, so the test in this class's own SetViewDate is not
    // needed.
    TqxBarCustomCalendar::SetViewDate(ShiftedMonthStart(FViewDate, -1));
    Invalidate();
}

void TqxBarDateNavigator::ScrollMonthForward()
{
    TqxBarCustomCalendar::SetViewDate(ShiftedMonthStart(FViewDate, 1));
    Invalidate();
}

// Needs an existing pick, because its date is decoded without a test. The day is fitted to the
// target month: 31 March stepped back lands on the last day of February.
void TqxBarDateNavigator::StepPickMonth(Integer Count)
{
    const TDateTime date = GetPickFirst();
    Integer year = 0;
    Integer month = 0;
    Integer day = 0;
    DecodeDate(date, year, month, day);
    ShiftMonths(year, month, Count);
    PickDate(GregorianDateValue(year, month, ClampDay(year, month, day)));
}

// Applies a key to the pick and answers whether the key was one of its own. Without a pick,
// movement starts from today, so Left gives yesterday.
bool TqxBarDateNavigator::NavigateByKey(Word Key, TShiftState Shift)
{
    TDateTime date = GetPickFirst();
    if (date == NoDate) {
        date = TodayDate();
    }
    // An exact match: Ctrl together with Shift does not count and gets the week variant of Home
    // and End.
    const bool ctrlAlone = Shift == TShiftState{ssCtrl};
    switch (Key) {
    case VK_RETURN:
        // Enter is taken but picks nothing while the month list is open.
        if (FMonthList == nullptr) {
            DoDatePicked();
        }
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        // StepPickMonth reads the pick itself, so today has to be picked first.
        if (GetPickFirst() == NoDate) {
            PickDate(date);
        }
        StepPickMonth(Key == VK_PRIOR ? -1 : 1);
        return true;
    case VK_HOME:
        if (ctrlAlone) {
            PickDate(MonthStartOf(date));
        } else {
            // With Monday first, a Wednesday has position 2: Home goes back 2 days to Monday, and
            // End goes 6 - 2 = 4 days on to Sunday.
            PickDate(date - WeekPosition(date));
        }
        return true;
    case VK_END:
        if (ctrlAlone) {
            PickDate(ShiftedMonthStart(date, 1) - 1);
        } else {
            PickDate(date + 6 - WeekPosition(date));
        }
        return true;
    case VK_LEFT:
        PickDate(date - 1);
        return true;
    case VK_RIGHT:
        PickDate(date + 1);
        return true;
    case VK_UP:
        PickDate(date - 7);
        return true;
    case VK_DOWN:
        PickDate(date + 7);
        return true;
    default:
        return false;
    }
}

void TqxBarDateNavigator::KeyDown(Word &Key, TShiftState Shift)
{
    TControlGuard guard(this);
    TqxBarCustomCalendar::KeyDown(Key, Shift);
    // In the dialog, keys get the inherited handling only.
    if (guard.Alive() && FDropDownMode) {
        NavigateByKey(Key, Shift);
    }
}

void TqxBarDateNavigator::CreateWnd()
{
    TqxBarCustomCalendar::CreateWnd();
    // A navigator without a combo item, or one whose item cannot supply edit colours, falls back
    // to the system window colours.
    if (FComboItem == nullptr || !FComboItem->ApplyEditColors(this)) {
        SetColor(clWindow);
        Font()->SetColor(clWindowText);
    }
    Canvas()->SetFont(Font());
    // For the dialog's navigator this is where real sizes first appear if UpdateMetrics had no
    // window or parent to measure with.
    UpdateMetrics();
}

void TqxBarDateNavigator::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_FONTCHANGED: {
        TControlGuard guard(this);
        TqxBarCustomCalendar::WndProc(Message);
        if (guard.Alive()) {
            UpdateMetrics();
        }
        return;
    }
    case WM_NCCALCSIZE:
        TqxBarCustomCalendar::WndProc(Message);
        if (HasFrame()) {
            // Windows passes a parameter block when WParam is nonzero and a bare rectangle
            // otherwise; in both cases the first rectangle becomes the client area. Taking one
            // pixel off each side makes the room that PaintFrame draws in.
            TRect *rect = Message.WParam != 0
                              ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(Message.LParam)->rgrc[0]
                              : reinterpret_cast<TRect *>(Message.LParam);
            rect->Left += 1;
            rect->Top += 1;
            rect->Right -= 1;
            rect->Bottom -= 1;
        }
        return;
    case WM_NCPAINT:
        TqxBarCustomCalendar::WndProc(Message);
        if (HasFrame()) {
            PaintFrame();
        }
        return;
    case WM_SIZE: {
        TControlGuard guard(this);
        TqxBarCustomCalendar::WndProc(Message);
        // The navigator is as large as its months: any other size it is given goes back to it
        // (once its metrics are known; the second message finds the size right).
        if (guard.Alive() && FCellWidth > 0
            && (Width() != FullWidth() || Height() != FullHeight())) {
            SetBounds(Left(), Top(), FullWidth(), FullHeight());
        }
        return;
    }
    case WM_TIMER:
        // Other timers on this window go on to the inherited handler.
        if (FScrollTimer != 0 && Message.WParam == FScrollTimer) {
            ArrowScrollTimerProc();
            return;
        }
        TqxBarCustomCalendar::WndProc(Message);
        return;
    case WM_DESTROY:
        // Stopped while the window still exists, as KillTimer needs its handle.
        StopScrollTimer();
        TqxBarCustomCalendar::WndProc(Message);
        return;
    default:
        TqxBarCustomCalendar::WndProc(Message);
    }
}

void TqxBarDateNavigator::PaintFrame()
{
    HDC dc = GetWindowDC(WindowHandle());
    if (dc == nullptr) {
        return;
    }
    TRect rect{0, 0, Width(), Height()};
    if (GetFrameStyle() == 1) {
        // Moves the edge inwards to the one-pixel ring just outside the client area. With borders
        // of 8 pixels in all across the width, the inset is 8 / 2 - 1 = 3. The flat frame below
        // follows the window's outer edge instead.
        const Integer inset = (Width() - ClientWidth()) / 2 - 1;
        rect = TRect{rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    } else {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    ReleaseDC(WindowHandle(), dc);
}

void TqxBarDateNavigator::StartArrowTimer(UINT_PTR Id)
{
    // One timer runs at a time; a second start is ignored until the first is stopped.
    if (FScrollTimer != 0 || !HandleAllocated()) {
        return;
    }
    // The id is kept only if the timer was really made, because a nonzero FScrollTimer also tells
    // MouseMove and MouseUp that an arrow is held.
    if (SetTimer(WindowHandle(), Id, ArrowRepeatMs, nullptr) != 0) {
        FScrollTimer = Id;
    }
}

void TqxBarDateNavigator::StopScrollTimer()
{
    if (FScrollTimer != 0) {
        if (HandleAllocated()) {
            KillTimer(WindowHandle(), FScrollTimer);
        }
        // Cleared even without a window, so the arrow mode always ends.
        FScrollTimer = 0;
    }
}

void TqxBarDateNavigator::ArrowScrollTimerProc()
{
    // A timer message carries no pointer position, so the cursor is asked for it. Off the arrow
    // nothing scrolls but the timer keeps running, so scrolling resumes when the pointer returns.
    TPoint cursor;
    GetCursorPos(&cursor);
    const TPoint point = ScreenToClient(cursor);
    if (FScrollTimer == PrevArrowTimer && PointInRectXY(PrevArrowRect(), point.X, point.Y)) {
        ScrollMonthBack();
    } else if (FScrollTimer == NextArrowTimer && PointInRectXY(NextArrowRect(), point.X, point.Y)) {
        ScrollMonthForward();
    }
}

void TqxBarDateNavigator::OpenMonthList()
{
    FMonthListPanel = 0;
    FMonthList = new TAMonthListBox(this);
    FMonthList->SetVisible(false);
    FMonthList->SetFont(Font());
    // The font has to be set before measuring, and measuring has to precede the centring below,
    // which uses the list's width and height.
    FMonthList->UpdateMetrics();
    // The list starts three months before the shown one, which puts the shown month in the fourth
    // row.
    FMonthList->SetTopMonth(ShiftedMonthStart(FViewDate, FMonthListPanel - 3));
    const TRect title = MonthTitleRect();
    const TPoint centre
        = ClientToScreen(TPoint{(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2});
    FMonthList->SetBounds(centre.X - FMonthList->Width() / 2,
                          centre.Y - FMonthList->Height() / 2,
                          FMonthList->Width(),
                          FMonthList->Height());
    FMonthList->HandleNeeded();
    // Shown without activation, so the focus stays where it was. MouseMove passes the pointer on
    // to the list, and MouseUp takes the choice and deletes it.
    ShowWindow(FMonthList->WindowHandle(), SW_SHOWNOACTIVATE);
}

void TqxBarDateNavigator::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Shift.Contains(ssDouble)) {
        // The second press of a double click starts nothing; the flag makes the following release
        // end without another pick.
        FDoublePress = true;
        return;
    }
    if (Button == mbLeft && FDropDownMode && HasButtons()) {
        if (FShowToday && PointInRectXY(TodayButtonRect(), X, Y)) {
            FTodayTracking = true;
            FTodayDown = true;
            Invalidate();
            // Capture brings the release here even when the pointer has left the window.
            SetCapture(WindowHandle());
            return;
        }
        if (FShowClear && PointInRectXY(ClearButtonRect(), X, Y)) {
            FClearTracking = true;
            FClearDown = true;
            Invalidate();
            SetCapture(WindowHandle());
            return;
        }
        // The rest of the button strip swallows the press, so it does not start date tracking.
        if (Y >= ClientHeight() - FButtonAreaHeight) {
            return;
        }
    }
    TControlGuard guard(this);
    TqxBarCustomCalendar::MouseDown(Button, Shift, X, Y);
    if (!guard.Alive() || Button != mbLeft) {
        return;
    }
    if (PointInRectXY(MonthTitleRect(), X, Y)) {
        OpenMonthList();
    } else if (PointInRectXY(PrevArrowRect(), X, Y)) {
        // The first month scrolls at once; the timer repeats it while the button is held.
        ScrollMonthBack();
        StartArrowTimer(PrevArrowTimer);
    } else if (PointInRectXY(NextArrowRect(), X, Y)) {
        ScrollMonthForward();
        StartArrowTimer(NextArrowTimer);
    }
}

void TqxBarDateNavigator::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    if (FScrollTimer != 0) {
        return;
    }
    if (FMonthList != nullptr) {
        // The point goes through screen coordinates because the list is a window of its own.
        const TPoint inList = FMonthList->ScreenToClient(ClientToScreen(TPoint{X, Y}));
        FMonthList->TrackMouse(inList.X, inList.Y);
        return;
    }
    if (FTodayTracking || FClearTracking) {
        const TRect rect = FTodayTracking ? TodayButtonRect() : ClearButtonRect();
        // A reference, so the assignment below reaches the field of whichever button is being
        // pressed. Repainting happens only when the pointer crosses the button's edge.
        bool &down = FTodayTracking ? FTodayDown : FClearDown;
        const bool inside = PointInRectXY(rect, X, Y);
        if (inside != down) {
            down = inside;
            Invalidate();
        }
        return;
    }
    TqxBarCustomCalendar::MouseMove(Shift, X, Y);
}

void TqxBarDateNavigator::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (FScrollTimer != 0) {
        StopScrollTimer();
        if (HoldsCapture()) {
            ReleaseCapture();
        }
        // Ending an arrow press leaves the pick as it was and reports nothing.
        return;
    }
    if (FMonthList != nullptr) {
        // Read before the list is deleted. NoDate means the release chose no month, and the view
        // stays.
        const TDateTime selected = FMonthList->SelectedMonth();
        delete FMonthList;
        FMonthList = nullptr;
        if (HoldsCapture()) {
            ReleaseCapture();
        }
        if (selected != NoDate) {
            // Shifting back by the panel number puts the chosen month in the panel whose title was
            // pressed.
            TqxBarCustomCalendar::SetViewDate(ShiftedMonthStart(selected, -FMonthListPanel));
            Invalidate();
        }
        return;
    }
    TControlGuard guard(this);
    bool buttonReleased = false;
    if (FTodayTracking) {
        FTodayTracking = false;
        buttonReleased = true;
        if (FTodayDown) {
            FTodayDown = false;
            PickDate(TodayDate());
        } else {
            // Released off the button: the press is dropped, the pick stays, and only the capture
            // has to be given back.
            if (HoldsCapture()) {
                ReleaseCapture();
            }
            return;
        }
    } else if (FClearTracking) {
        FClearTracking = false;
        buttonReleased = true;
        if (FClearDown) {
            FClearDown = false;
            PickDate(NoDate);
        } else {
            if (HoldsCapture()) {
                ReleaseCapture();
            }
            return;
        }
    }
    TqxBarCustomCalendar::MouseUp(Button, Shift, X, Y);
    if (!guard.Alive() || FDoublePress) {
        FDoublePress = false;
        return;
    }
    const bool overButton = FDropDownMode
                            && ((FShowToday && PointInRectXY(TodayButtonRect(), X, Y))
                                || (FShowClear && PointInRectXY(ClearButtonRect(), X, Y)));
    // A Today or Clear release counts although no date lies under the pointer. A release that hits
    // neither a date nor a button gives up the tracked pick and goes back to FAnchorDate.
    if (PointInClient(X, Y)
        && (DateAtPoint(TPoint{X, Y}) != NoDate || overButton || buttonReleased)) {
        DoDatePicked();
    } else {
        RestorePick(FAnchorDate);
    }
}

void TqxBarDateNavigator::DblClick()
{
    TControlGuard guard(this);
    TqxBarCustomCalendar::DblClick();
    // Only the dialog's navigator goes on from here; in a drop-down a single click already
    // finishes the choice.
    if (!guard.Alive() || FDropDownMode || FComboItem == nullptr) {
        return;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    // The event brings no position, so the cursor is asked; double clicks on the title, the arrows
    // or the margins do not close the dialog.
    if (DateAtPoint(ScreenToClient(cursor)) != NoDate) {
        FComboItem->CloseDialogWithOk();
    }
}
