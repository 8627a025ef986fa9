/*
 * Drives a real date navigator window with mouse and key messages and checks the pick, the month
 * in view, the month list and the painted pixels. The fixture fixes the clock, the locale and the
 * first weekday, so that dates and cells can be written out as numbers. Input goes through Mouse,
 * which moves the cursor as well as sending the message, and pictures are read after a forced
 * repaint. The view and the pick are separate states: arrows and the month list move the view
 * alone, while OnDatePicked fires on a completed choice and not on each move. Tests of the
 * manager's looks first start the bar library and tie the navigator to a combo.
 */
#include "ui/bars/dates/date_navigator.h"

#include "platform/fw/date_formats.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "platform/win/window_core.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/month_list.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/tests/date_fixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <vector>

namespace {

// A navigator on a form, with today fixed at Wednesday 2024-01-17 and the week starting on
// Sunday.
class TDateNavigatorTest : public TDateLocaleTest
{
protected:
    // The clock and the saved week start are set before the body runs: the navigator takes today
    // from the clock as it is created, and the next line overwrites the global. The window handle
    // is made at once, because the tests send messages to it directly.
    TDateNavigatorTest()
        : FClock(1'000'000, EncodeDateTime(QDate(2024, 1, 17), QTime(9, 0)))
        , FSavedWeekStart(CalendarFirstWeekDay)
    {
        CalendarFirstWeekDay = 0;
        Form.reset(new TForm(nullptr));
        Form->SetBounds(100, 100, 400, 400);
        Navigator = new TqxBarDateNavigator(Form.get());
        Navigator->SetParent(Form.get());
        Navigator->SetVisible(true);
        Navigator->HandleNeeded();
        Navigator->OnDatePicked = [this](TObject *) { ++Picked; };
    }
    // The order matters. The form goes first, taking the navigator, combo and manager with it
    // while the library they use still runs; objects queued for deletion are then really deleted,
    // and only after that may the library end.
    ~TDateNavigatorTest() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (FBarLibrary) {
            FinalizeBarUnit();
        }
        CalendarFirstWeekDay = FSavedWeekStart;
    }

    /// Starts the bar library for the form's life (a combo finds its manager through it) and
    /// puts a bar manager on the form.
    TqxBarManager *StartBarLibrary()
    {
        // Starting the library also sets CalendarFirstWeekDay from the fixture's locale table.
        InitializeBarUnit();
        // Tells the destructor to pair this start with FinalizeBarUnit.
        FBarLibrary = true;
        return new TqxBarManager(Form.get());
    }

    /// The colour the navigator shows at a client point once it painted itself anew.
    COLORREF PixelAt(TPoint point) const
    {
        // RDW_UPDATENOW paints before the call returns; without it GetPixel could read the picture
        // from before the last change.
        RedrawWindow(Navigator->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(Navigator->WindowHandle());
        const COLORREF color = GetPixel(dc, point.X, point.Y);
        ReleaseDC(Navigator->WindowHandle(), dc);
        return color;
    }

    /// The centre of a day cell.
    TPoint Cell(Integer column, Integer row) const
    {
        // Counts from the inner edge of the side margin and from below the weekday names, both
        // from 0. In January 2024 with Sunday first, column 3 of row 1 is 7 + 3 = 10 days after 31
        // December, which is 10 January.
        const TRect body = Navigator->MonthBodyRect();
        return TPoint{body.Left + Navigator->SideMargin() + column * Navigator->CellWidth()
                          + Navigator->CellWidth() / 2,
                      body.Top + Navigator->WeekdayRowHeight() + row * Navigator->CellHeight()
                          + Navigator->CellHeight() / 2};
    }
    static TPoint Centre(const TRect &rect)
    {
        return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    }
    // Moves the real cursor too, because the navigator's timer looks at the cursor's position and
    // not at the last message. Points may be negative: Word keeps the low 16 bits, so -20 travels
    // as 65516 and is read back as a signed value. A release passes 0 for keys, as the button is
    // no longer down.
    void Mouse(UINT message, TPoint point, WPARAM keys = MK_LBUTTON)
    {
        const TPoint screen = Navigator->ClientToScreen(point);
        SetCursorPos(screen.X, screen.Y);
        SendMessage(
            Navigator->WindowHandle(), message, keys, MAKELPARAM(Word(point.X), Word(point.Y)));
    }
    void Click(TPoint point)
    {
        Mouse(WM_LBUTTONDOWN, point);
        Mouse(WM_LBUTTONUP, point, 0);
    }

    // Time stands still until a test advances it, and the timers due in that span then fire.
    testing_support::TFakeClock FClock;
    // Owns the navigator and whatever else a test creates with the form as owner; Navigator below
    // is a borrowed pointer that dies with it.
    TOwnedPtr<TForm> Form;
    TqxBarDateNavigator *Navigator = nullptr;
    int Picked = 0;

private:
    Byte FSavedWeekStart;
    bool FBarLibrary = false;
};

TEST_F(TDateNavigatorTest, CellsShowSixWeeksAroundTheMonth)
{
    // The view is kept as the first day of its month, whichever day is picked.
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 1, 1));
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 17));
    EXPECT_NE(GetWindowLongPtr(Navigator->WindowHandle(), GWL_STYLE) & WS_CLIPCHILDREN, 0);
    // Seven columns and two margins fill the client area; the difference between outer and client
    // width adds the border.
    EXPECT_EQ(Navigator->Width(),
              2 * Navigator->SideMargin() + 7 * Navigator->CellWidth()
                  + (Navigator->Width() - Navigator->ClientWidth()));
    struct TCase
    {
        int WeekStart;
        QDate View;
        int Column;
        int Row;
        QDate Expected;
    };
    // 1 January 2024 is a Monday, so with Sunday first one December day leads the grid, and the
    // last cell lies 41 days after it: 31 December + 41 = 10 February. With Monday first the same
    // month begins on the first weekday and is pushed down a row. 1 March 2024 is a Friday, which
    // is column 4 counted from Monday.
    const TCase cases[] = {
        {0, QDate(2024, 1, 1), 0, 0, QDate(2023, 12, 31)},
        {0, QDate(2024, 1, 1), 1, 0, QDate(2024, 1, 1)},
        {0, QDate(2024, 1, 1), 6, 5, QDate(2024, 2, 10)},
        // A month that begins on the first weekday shows the whole week before it.
        {0, QDate(2024, 9, 1), 0, 0, QDate(2024, 8, 25)},
        {0, QDate(2024, 9, 1), 0, 1, QDate(2024, 9, 1)},
        {1, QDate(2024, 1, 1), 0, 0, QDate(2023, 12, 25)},
        {1, QDate(2024, 1, 1), 0, 1, QDate(2024, 1, 1)},
        {1, QDate(2024, 3, 1), 4, 0, QDate(2024, 3, 1)},
    };
    for (const TCase &testCase : cases) {
        // The navigator reads this global when it lays out a month, so it is set before the view;
        // the fixture restores it.
        CalendarFirstWeekDay = Byte(testCase.WeekStart);
        Navigator->SetViewDate(EncodeDateTime(testCase.View, QTime(0, 0)));
        EXPECT_EQ(Navigator->DateAtPoint(Cell(testCase.Column, testCase.Row)),
                  EncodeDateTime(testCase.Expected, QTime(0, 0)))
            << testCase.View.toString(Qt::ISODate).toStdString() << " " << testCase.Column << ","
            << testCase.Row;
    }
    // Points that are on no day give NoDate: the title, left of the window, and ClientWidth, which
    // is the first column past the right edge.
    EXPECT_EQ(Navigator->DateAtPoint(Centre(Navigator->MonthTitleRect())), NoDate);
    EXPECT_EQ(Navigator->DateAtPoint(TPoint{-1, 40}), NoDate);
    EXPECT_EQ(Navigator->DateAtPoint(TPoint{Navigator->ClientWidth(), 40}), NoDate);
}

TEST_F(TDateNavigatorTest, AnyOtherSizeGoesBackToTheMonthsOwn)
{
    const Integer width = Navigator->FullWidth();
    const Integer height = Navigator->FullHeight();
    // Makes sure the width of 40 tried below really is too small.
    ASSERT_GT(width, 50);
    EXPECT_EQ(Navigator->Width(), width);
    EXPECT_EQ(Navigator->Height(), height);
    // One size is too large and one too small in both directions; the position is accepted either
    // way.
    for (const TPoint size : {TPoint{300, 300}, TPoint{40, 20}}) {
        Navigator->SetBounds(5, 6, size.X, size.Y);
        EXPECT_EQ(Navigator->Left(), 5);
        EXPECT_EQ(Navigator->Top(), 6);
        EXPECT_EQ(Navigator->Width(), width) << size.X;
        EXPECT_EQ(Navigator->Height(), height) << size.Y;
    }
}

TEST_F(TDateNavigatorTest, ItsSizesComeFromItsFont)
{
    for (const Integer points : {8, 14}) {
        SCOPED_TRACE(points);
        // The sizes must follow a font changed after the window was created, so nothing measured
        // earlier may be kept.
        Navigator->Font()->SetSize(points);
        // The bitmap serves just as a canvas for measuring text with the navigator's own font;
        // nothing is drawn on it.
        TBitmap measure;
        measure.SetSize(1, 1);
        measure.Canvas()->SetFont(Navigator->Font());
        const Integer digitWidth = measure.Canvas()->TextWidth(QStringLiteral("0"));
        const Integer digitHeight = measure.Canvas()->TextHeight(QStringLiteral("0"));
        EXPECT_EQ(Navigator->CellWidth(), 3 * digitWidth);
        EXPECT_EQ(Navigator->SideMargin(), 2 * digitWidth);
        EXPECT_EQ(Navigator->CellHeight(), digitHeight + 2);
        EXPECT_EQ(Navigator->WeekdayRowHeight(), digitHeight + 2 + 1);
        EXPECT_EQ(Navigator->ButtonHeight(), MulDiv(points, 5, 2));
        // The space above the buttons, the button and the space below, each rounded down by
        // itself. For 8 points that is 6 + 20 + 4 = 30, for 14 points 10 + 35 + 7 = 52.
        EXPECT_EQ(Navigator->ButtonAreaHeight(),
                  points * 3 / 4 + MulDiv(points, 5, 2) + points / 2);
    }
}

TEST_F(TDateNavigatorTest, KeysMoveThePick)
{
    Navigator->SetDropDownMode(true);
    struct TCase
    {
        QDate Start;
        Word Key;
        TShiftState Shift;
        QDate Expected;
    };
    // A month step that finds no such day takes the month's last: 31 March back and 31 January on
    // both land on 29 February 2024. Home and End go to the ends of the week, here Sunday the 14th
    // and Saturday the 20th, and with Ctrl to the ends of the month. Ctrl together with Shift
    // works like no modifier. The remaining rows cross a month or year boundary.
    const TCase cases[] = {
        {QDate(2024, 3, 31), VK_PRIOR, {}, QDate(2024, 2, 29)},
        {QDate(2024, 1, 31), VK_NEXT, {}, QDate(2024, 2, 29)},
        {QDate(2024, 1, 17), VK_HOME, {}, QDate(2024, 1, 14)},
        {QDate(2024, 1, 17), VK_END, {}, QDate(2024, 1, 20)},
        {QDate(2024, 1, 17), VK_HOME, {ssCtrl}, QDate(2024, 1, 1)},
        {QDate(2024, 1, 17), VK_END, {ssCtrl}, QDate(2024, 1, 31)},
        {QDate(2024, 1, 17), VK_HOME, {ssCtrl, ssShift}, QDate(2024, 1, 14)},
        {QDate(2024, 1, 1), VK_LEFT, {}, QDate(2023, 12, 31)},
        {QDate(2024, 1, 31), VK_RIGHT, {}, QDate(2024, 2, 1)},
        {QDate(2024, 1, 3), VK_UP, {}, QDate(2023, 12, 27)},
        {QDate(2024, 1, 30), VK_DOWN, {}, QDate(2024, 2, 6)},
    };
    for (const TCase &testCase : cases) {
        // Each case starts from its own date, so a failed one does not disturb the next.
        Navigator->PickDate(EncodeDateTime(testCase.Start, QTime(0, 0)));
        EXPECT_TRUE(Navigator->NavigateByKey(testCase.Key, testCase.Shift));
        EXPECT_EQ(Navigator->GetPickFirst(), EncodeDateTime(testCase.Expected, QTime(0, 0)))
            << testCase.Start.toString(Qt::ISODate).toStdString() << " key " << testCase.Key;
        // The view follows the pick.
        EXPECT_LE(Navigator->GetFirstShownDate(), Navigator->GetPickFirst());
        EXPECT_GE(Navigator->GetLastShownDate(), Navigator->GetPickFirst());
    }
    // Moving by keys fires nothing, however many steps were made; Return is what completes the
    // choice.
    EXPECT_EQ(Picked, 0);
    Navigator->NavigateByKey(VK_RETURN, {});
    EXPECT_EQ(Picked, 1);
    // A key the navigator has no use for is reported as unhandled, so the caller can still act on
    // it.
    EXPECT_FALSE(Navigator->NavigateByKey(VK_TAB, {}));
}

TEST_F(TDateNavigatorTest, ClicksAndDragsPickDates)
{
    // A day of the previous month's tail: picked and fired, the view stays.
    Click(Cell(0, 0));
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2023, 12, 31));
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 1, 1));
    EXPECT_EQ(Picked, 1);

    // Dragging moves the pick; leaving the window puts the anchor back and fires nothing.
    Mouse(WM_LBUTTONDOWN, Cell(3, 1)); // Jan 10
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 10));
    Mouse(WM_MOUSEMOVE, Cell(5, 1));
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 12));
    Mouse(WM_MOUSEMOVE, TPoint{-20, -20});
    // The anchor is the pick from before the press, 31 December from the first click, and not 10
    // January, where the button went down.
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2023, 12, 31));
    // The release outside ends the drag: no event, and the mouse is free again.
    Mouse(WM_LBUTTONUP, TPoint{-20, -20}, 0);
    EXPECT_EQ(Picked, 1);
    EXPECT_EQ(GetCapture(), nullptr);

    // A press with the double-click flag neither picks nor fires.
    Mouse(WM_LBUTTONDBLCLK, Cell(3, 3));
    // The release that follows a double-click must not be taken for the end of an ordinary press.
    Mouse(WM_LBUTTONUP, Cell(3, 3), 0);
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2023, 12, 31));
    EXPECT_EQ(Picked, 1);
}

TEST_F(TDateNavigatorTest, HeldArrowsRepeatWhileOnTheArrow)
{
    const TPoint next = Centre(Navigator->NextArrowRect());
    // The press itself scrolls one month without waiting for the timer, which then repeats every
    // 170 ms.
    Mouse(WM_LBUTTONDOWN, next);
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 2, 1));
    EXPECT_TRUE(Navigator->ArrowTimerRunning());
    FClock.Advance(170);
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 3, 1));
    // Off the arrow the scrolling pauses without ending.
    const TPoint away = Navigator->ClientToScreen(Cell(3, 3));
    // Just the cursor moves and no message is sent, so the timer itself has to notice that it left
    // the arrow.
    SetCursorPos(away.X, away.Y);
    // Two full periods pass without a step. The timer keeps running, which is why scrolling
    // resumes below without a new press.
    FClock.Advance(340);
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 3, 1));
    const TPoint back = Navigator->ClientToScreen(next);
    SetCursorPos(back.X, back.Y);
    FClock.Advance(170);
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 4, 1));
    Mouse(WM_LBUTTONUP, next, 0);
    EXPECT_FALSE(Navigator->ArrowTimerRunning());
    // Nearly three periods after the release, to show that no late tick moves the view.
    FClock.Advance(500);
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 4, 1));
    EXPECT_EQ(Picked, 0);
    // The pick stays.
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 17));
    Click(Centre(Navigator->PrevArrowRect()));
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 3, 1));
}

TEST_F(TDateNavigatorTest, TheMonthListNamesItsMonthsAndShowsTheHoveredOneInverted)
{
    // The day of the month plays no part in the title.
    EXPECT_EQ(MonthTitleText(Day(2024, 1, 17)), QStringLiteral("January 2024"));
    EXPECT_EQ(MonthTitleText(Day(2023, 12, 1)), QStringLiteral("December 2023"));

    // The form is shown because this test reads painted pixels.
    Form->Show();
    const TPoint title = Centre(Navigator->MonthTitleRect());
    // The list is open for as long as the button is held on the title, so the press is kept until
    // the end of the test.
    Mouse(WM_LBUTTONDOWN, title);
    TAMonthListBox *list = Navigator->MonthList();
    ASSERT_NE(list, nullptr);
    const TPoint row = list->ClientToScreen(TPoint{5, 5 * list->RowHeight() + 1});
    // The navigator holds the mouse while the list is open, so moves go to it and not to the list.
    // The point is converted from the list through the screen into the navigator's coordinates.
    Mouse(WM_MOUSEMOVE, Navigator->ScreenToClient(row));
    ASSERT_EQ(list->HotRow(), 5);
    RedrawWindow(list->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(list->WindowHandle());
    // A corner of each row: the hovered row's ground is the text colour, the others the window's.
    const COLORREF hot = GetPixel(dc, 1, 5 * list->RowHeight() + 1);
    // Row 2 stands for the rows that are not hovered. Both probes sit one pixel in from the
    // corner, clear of the text.
    const COLORREF other = GetPixel(dc, 1, 2 * list->RowHeight() + 1);
    ReleaseDC(list->WindowHandle(), dc);
    EXPECT_EQ(hot, ColorToRGB(clWindowText));
    EXPECT_EQ(other, ColorToRGB(clWindow));
    Mouse(WM_LBUTTONUP, title, 0);
}

TEST_F(TDateNavigatorTest, MonthListScrollsFasterFurtherAway)
{
    const TPoint title = Centre(Navigator->MonthTitleRect());
    Mouse(WM_LBUTTONDOWN, title);
    TAMonthListBox *list = Navigator->MonthList();
    ASSERT_NE(list, nullptr);
    // The list opens three months before the month in view, which puts January 2024 in row 3.
    EXPECT_EQ(list->TopMonth(), Day(2023, 10, 1));
    EXPECT_NE(GetClassLongPtr(list->WindowHandle(), GCL_STYLE) & CS_SAVEBITS, 0);
    // The distance counts from the list's last pixel row, so 0 would still be inside.
    const auto moveBelowBy = [&](Integer pixels) {
        const TPoint screen = list->ClientToScreen(TPoint{5, list->ClientHeight() - 1 + pixels});
        Mouse(WM_MOUSEMOVE, Navigator->ScreenToClient(screen));
    };
    struct TCase
    {
        Integer Below;
        UINT_PTR Code;
        UINT Interval;
    };
    // Every 12 pixels below the list raise the speed by one step: 11 gives code 6, 12 gives 7, 30
    // gives 8 and 36 gives 9, with the interval falling from 500 to 50 ms. The distances are out
    // of order, so that the speed is seen to drop as well as rise.
    const TCase cases[] = {{30, 8, 100}, {36, 9, 50}, {11, 6, 500}, {12, 7, 250}};
    for (const TCase &testCase : cases) {
        moveBelowBy(testCase.Below);
        EXPECT_EQ(list->ScrollCode(), testCase.Code) << testCase.Below;
        EXPECT_EQ(list->ScrollInterval(), testCase.Interval) << testCase.Below;
        // Outside the list no row is hovered, which is why a release there chooses no month.
        EXPECT_EQ(list->HotRow(), -1);
    }
    // The last case left the interval at 250 ms, so this is exactly one step: October becomes
    // November.
    FClock.Advance(250);
    EXPECT_EQ(list->TopMonth(), Day(2023, 11, 1));
    // Above the list: scrolls up.
    Mouse(WM_MOUSEMOVE, Navigator->ScreenToClient(list->ClientToScreen(TPoint{5, -5})));
    EXPECT_EQ(list->ScrollCode(), 4u);
    // Releasing outside any row closes the list and keeps the view.
    Mouse(WM_LBUTTONUP, title, 0);
    EXPECT_EQ(Navigator->MonthList(), nullptr);
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 1, 1));

    // Releasing on a row shows that month.
    Mouse(WM_LBUTTONDOWN, title);
    // Each press on the title creates a new list, and the old pointer is no longer valid after the
    // release, so it is fetched again.
    list = Navigator->MonthList();
    ASSERT_NE(list, nullptr);
    const TPoint row = list->ClientToScreen(TPoint{5, 5 * list->RowHeight() + 1});
    Mouse(WM_MOUSEMOVE, Navigator->ScreenToClient(row));
    // The reopened list starts at October 2023 again, as the view did not change; row 5 is
    // therefore March 2024.
    EXPECT_EQ(list->HotRow(), 5);
    EXPECT_EQ(list->ScrollCode(), 0u);
    Mouse(WM_LBUTTONUP, title, 0);
    EXPECT_EQ(Navigator->MonthList(), nullptr);
    EXPECT_EQ(Navigator->ViewDate(), Day(2024, 3, 1));
    EXPECT_EQ(Picked, 0);
}

TEST_F(TDateNavigatorTest, TodayAndClearButtonsOfTheDropDown)
{
    Navigator->SetDropDownMode(true);
    Navigator->SetShowClear(true);
    // The left side comes down to the client height: the month's body ends where the button area
    // begins, and that area fills the rest.
    EXPECT_EQ(Navigator->Height() - (Navigator->Height() - Navigator->ClientHeight()),
              Navigator->MonthBodyRect().Bottom + Navigator->ButtonAreaHeight());
    // A day other than today, so that the Today button has something to change.
    Navigator->PickDate(Day(2024, 1, 3));
    const TPoint today = Centre(Navigator->TodayButtonRect());
    Mouse(WM_LBUTTONDOWN, today);
    EXPECT_TRUE(Navigator->TodayDown());
    // While the button is held, the Today button comes up when the mouse leaves it and goes down
    // when it returns. Passing over a day cell does not pick that day, as the press belongs to the
    // button.
    Mouse(WM_MOUSEMOVE, Cell(2, 2));
    EXPECT_FALSE(Navigator->TodayDown());
    Mouse(WM_MOUSEMOVE, today);
    EXPECT_TRUE(Navigator->TodayDown());
    Mouse(WM_LBUTTONUP, today, 0);
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 17));
    EXPECT_EQ(Picked, 1);

    // Released elsewhere: nothing.
    const TPoint clear = Centre(Navigator->ClearButtonRect());
    // Pressing Clear and letting go over a day does neither: nothing is cleared and no day is
    // picked.
    Mouse(WM_LBUTTONDOWN, clear);
    Mouse(WM_MOUSEMOVE, Cell(2, 2));
    Mouse(WM_LBUTTONUP, Cell(2, 2), 0);
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 17));
    EXPECT_EQ(Picked, 1);
    Click(clear);
    // Clearing is a choice as well: the pick becomes NoDate and the event fires.
    EXPECT_EQ(Navigator->GetPickFirst(), NoDate);
    EXPECT_EQ(Picked, 2);
}

TEST_F(TDateNavigatorTest, LosingTheMouseEndsTracking)
{
    Mouse(WM_LBUTTONDOWN, Centre(Navigator->NextArrowRect()));
    EXPECT_TRUE(Navigator->ArrowTimerRunning());
    // Windows sends this message when a window must give up its modes, for example when a dialog
    // opens; the held arrow has to stop its timer.
    SendMessage(Navigator->WindowHandle(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Navigator->ArrowTimerRunning());
    Mouse(WM_LBUTTONDOWN, Centre(Navigator->MonthTitleRect()));
    ASSERT_NE(Navigator->MonthList(), nullptr);
    // Closes the list without choosing a month, unlike a release on one of its rows.
    Navigator->CancelTracking();
    EXPECT_EQ(Navigator->MonthList(), nullptr);
    EXPECT_EQ(Picked, 0);

    // Another window taking the mouse during a drag puts the pick back where the drag began.
    Navigator->SetViewDate(Day(2024, 1, 1));
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 17));
    Mouse(WM_LBUTTONDOWN, Cell(3, 1)); // Jan 10
    Mouse(WM_MOUSEMOVE, Cell(5, 1));
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 12));
    // Passing the capture to the form makes Windows tell the navigator which window took it, and
    // the drag is undone as if it had never begun.
    SetCapture(Form->WindowHandle());
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 17));
    ReleaseCapture();
    // Only a window that takes it: a capture merely released leaves the drag's pick.
    Mouse(WM_LBUTTONDOWN, Cell(3, 1));
    // Here no window takes over, so 10 January stays picked, yet the event still does not fire.
    ReleaseCapture();
    EXPECT_EQ(Navigator->GetPickFirst(), Day(2024, 1, 10));
    EXPECT_EQ(Picked, 0);
}

TEST_F(TDateNavigatorTest, ScriptsThatPreferItShowTheLastCharacterOfEachDayName)
{
    Form->Show();
    // Repaints and collects the strip of weekday names. The last two pixel rows of its height are
    // left out, so the strip holds the names alone.
    const auto weekdayRow = [this] {
        RedrawWindow(Navigator->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const TRect body = Navigator->MonthBodyRect();
        const Integer left = body.Left + Navigator->SideMargin();
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(Navigator->WindowHandle());
        for (Integer y = body.Top; y < body.Top + Navigator->WeekdayRowHeight() - 2; ++y) {
            for (Integer x = left; x < left + 7 * Navigator->CellWidth(); ++x) {
                pixels.push_back(GetPixel(dc, x, y));
            }
        }
        ReleaseDC(Navigator->WindowHandle(), dc);
        return pixels;
    };
    // These are the framework's shared settings. The names changed here do not outlast the test,
    // because the base fixture reads the settings from the locale again when it ends.
    TFormatSettings &settings = FormatSettings();
    for (QString &name : settings.ShortDayNames) {
        name = QStringLiteral("W");
    }
    // The reference picture: with one-letter names the first and the last character are the same.
    const std::vector<COLORREF> initialW = weekdayRow();
    // A name that begins outside single-byte text, in a Chinese character set: its last character.
    for (QString &name : settings.ShortDayNames) {
        // The first character lies beyond ASCII and the last is "W", so the picture tells which of
        // the two was drawn.
        name = QString(QChar(0x00E9)) + QStringLiteral("W");
    }
    // With this character set the last character is shown, so the row must equal the reference
    // picture exactly.
    Navigator->Font()->SetCharset(134);
    EXPECT_EQ(weekdayRow(), initialW);
    // Elsewhere the first.
    Navigator->Font()->SetCharset(0);
    // The names are the same as before; the character set alone decides.
    EXPECT_NE(weekdayRow(), initialW);
}

TEST_F(TDateNavigatorTest, TheWeekdayRowBeginsOnTheFirstDayOfTheWeek)
{
    Form->Show();
    // The pixels of each of the seven weekday cells, as painted.
    const auto weekdayCells = [this] {
        RedrawWindow(Navigator->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const TRect body = Navigator->MonthBodyRect();
        const Integer left = body.Left + Navigator->SideMargin();
        // One list of pixels for each column, in the same scanning order, so that two cells can be
        // compared directly.
        std::vector<std::vector<COLORREF>> cells(7);
        HDC dc = GetDC(Navigator->WindowHandle());
        for (Integer column = 0; column < 7; ++column) {
            const Integer cellLeft = left + column * Navigator->CellWidth();
            for (Integer y = body.Top; y < body.Top + Navigator->WeekdayRowHeight() - 2; ++y) {
                for (Integer x = cellLeft; x < cellLeft + Navigator->CellWidth(); ++x) {
                    cells[size_t(column)].push_back(GetPixel(dc, x, y));
                }
            }
        }
        ReleaseDC(Navigator->WindowHandle(), dc);
        return cells;
    };
    // Sunday to Saturday named A to G; the picture of each letter in a cell, from a row that
    // shows that letter only.
    const QString letters = QStringLiteral("ABCDEFG");
    TFormatSettings &settings = FormatSettings();
    std::vector<std::vector<COLORREF>> letterPictures;
    for (const QChar letter : letters) {
        for (QString &name : settings.ShortDayNames) {
            name = QString(letter) + QStringLiteral("day");
        }
        // All seven names start with the same letter in this pass, so the first cell shows it
        // whichever weekday that cell stands for.
        letterPictures.push_back(weekdayCells().front());
    }
    // Seven letters told apart, or the row below proves nothing.
    for (size_t first = 0; first < 7; ++first) {
        for (size_t second = first + 1; second < 7; ++second) {
            ASSERT_FALSE(letterPictures[first] == letterPictures[second])
                << letters[qsizetype(first)].toLatin1() << " and "
                << letters[qsizetype(second)].toLatin1() << " look alike";
        }
    }
    for (size_t day = 0; day < 7; ++day) {
        // The settings list the names from Sunday on, whatever day the week starts with; the
        // navigator has to shift them when it paints.
        settings.ShortDayNames[day] = QString(letters[qsizetype(day)]) + QStringLiteral("day");
    }
    struct TCase
    {
        Byte WeekStart;
        const char *Row;
    };
    // Row is what should be read from left to right. A week starting on day 6, Saturday, begins
    // with G and goes on with A for Sunday.
    const TCase cases[] = {{0, "ABCDEFG"}, {1, "BCDEFGA"}, {6, "GABCDEF"}};
    for (const TCase &c : cases) {
        CalendarFirstWeekDay = c.WeekStart;
        const std::vector<std::vector<COLORREF>> cells = weekdayCells();
        for (size_t column = 0; column < 7; ++column) {
            // Turns the expected letter into its position in the alphabet used above, which is
            // also the index of its picture.
            const qsizetype letter = letters.indexOf(QChar::fromLatin1(c.Row[column]));
            EXPECT_TRUE(cells[column] == letterPictures[size_t(letter)])
                << "week starting on day " << int(c.WeekStart) << ", column " << column
                << " should read " << c.Row[column];
        }
    }
}

TEST_F(TDateNavigatorTest, WithoutAFrameTheTitleIsClosedBelowAndOnTheRight)
{
    const auto pixel = [this](Integer x, Integer y) { return PixelAt(TPoint{x, y}); };
    Form->Show();
    // Frame style 0 is no frame, so the title has to draw its own closing lines.
    Navigator->SetFrameStyle(0);
    const TRect title = Navigator->TitleRect();
    const Integer middle = title.Top + (title.Bottom - title.Top) / 2;
    EXPECT_EQ(pixel(title.Right - 1, middle), ColorToRGB(clBtnText));
    // The line below lies at title.Bottom, the first row outside the rectangle, while the one on
    // the right is its last column. The probe sits a quarter of the way across.
    EXPECT_EQ(pixel(title.Left + title.Width() / 4, title.Bottom), ColorToRGB(clBtnText));
    // The raised edge runs inside the lines.
    EXPECT_EQ(pixel(title.Right - 2, middle), ColorToRGB(clBtnShadow));
    // With a frame the closing line is gone, and the raised edge moves out into the last column.
    Navigator->SetFrameStyle(1);
    EXPECT_EQ(pixel(Navigator->TitleRect().Right - 1, middle), ColorToRGB(clBtnShadow));
}

TEST_F(TDateNavigatorTest, TheTitleTakesTheLooksHeaderColourAndAFlatPickTheFlatSelection)
{
    auto *manager = StartBarLibrary();
    auto *combo = new TqxBarDateCombo(Form.get());
    // The navigator reaches the manager through its combo, so without this link the looks below
    // would have no effect.
    ASSERT_EQ(combo->GetBarManager(), manager);
    Navigator->SetComboItem(combo);
    Form->Show();
    const auto pixel = [this](TPoint point) { return PixelAt(point); };
    const TRect title = Navigator->TitleRect();
    // Beside the title text, clear of the arrows and the edge.
    const TPoint beside{title.Left + (title.Right - title.Left) / 4, title.Top + 3};
    const TColor office = TqxBarOffice11Painter::GetDateNavigatorHeaderColor();
    // If the two colours were equal, the loop could not tell the looks apart.
    ASSERT_NE(ColorToRGB(office), ColorToRGB(clBtnFace));
    // The standard look comes again at the end, to show that the header colour is given back and
    // not kept from Office 11.
    for (TqxBarManagerStyle style : {bmsStandard, bmsOffice11, bmsStandard}) {
        manager->SetStyle(style);
        EXPECT_EQ(pixel(beside), ColorToRGB(style == bmsOffice11 ? office : clBtnFace))
            << int(style);
    }

    Navigator->PickDate(EncodeDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    const TPoint picked = Cell(3, 1);
    for (Byte frame : {Byte(1), Byte(2)}) {
        Navigator->SetFrameStyle(frame);
        // One pixel inside the cell's upper left corner, where the pick's background shows and the
        // digits do not reach.
        const TPoint corner{picked.X - Navigator->CellWidth() / 2 + 1,
                            picked.Y - Navigator->CellHeight() / 2 + 1};
        // The manager is in the standard look by now, so the flat selection colour comes from
        // frame style 2 alone.
        EXPECT_EQ(pixel(corner),
                  ColorToRGB(frame == 2 ? manager->GetFlatToolbarsSelColor() : clBtnFace))
            << int(frame);
    }
}

TEST_F(TDateNavigatorTest, ASunkenCalendarTurnsFlatUnderAFlatLook)
{
    auto *manager = StartBarLibrary();
    auto *combo = new TqxBarDateCombo(Form.get());
    Navigator->SetComboItem(combo);
    Form->Show();
    Navigator->PickDate(EncodeDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    const TPoint picked = Cell(3, 1);
    const TPoint corner{picked.X - Navigator->CellWidth() / 2 + 1,
                        picked.Y - Navigator->CellHeight() / 2 + 1};
    struct TCase
    {
        TqxBarManagerStyle Style;
        Byte FrameStyle;
        Byte Shown;
    };
    // Shown is the frame that results from the style asked for and the look: a sunken frame (1)
    // turns into the flat one (2) under the flat and Office 11 looks and stays sunken under the
    // other two.
    const TCase cases[] = {
        {bmsStandard, 1, 1},
        {bmsFlat, 1, 2},
        {bmsEnhanced, 1, 1},
        {bmsOffice11, 1, 2},
        // Only the sunken frame follows the look; no frame stays none.
        {bmsFlat, 0, 0},
    };
    for (const TCase &testCase : cases) {
        manager->SetStyle(testCase.Style);
        Navigator->SetFrameStyle(testCase.FrameStyle);
        EXPECT_EQ(Navigator->ActivePainter(), manager->DefaultPainter());
        // GetFrameStyle answers with the frame in effect, which can differ from the value just
        // set.
        EXPECT_EQ(Navigator->GetFrameStyle(), testCase.Shown) << int(testCase.Style);
        const COLORREF color = PixelAt(corner);
        // The picked day's background follows the frame in effect: the flat selection colour for
        // 2, the button face for 1 and the system highlight for none.
        const TColor expected = testCase.Shown == 2   ? manager->GetFlatToolbarsSelColor()
                                : testCase.Shown == 1 ? clBtnFace
                                                      : clHighlight;
        EXPECT_EQ(color, ColorToRGB(expected)) << int(testCase.Style);
    }
}

} // namespace

namespace {

TEST_F(TDateNavigatorTest, APickedDaysNumberStaysReadableOnItsBackground)
{
    // Highlight text on the button face a sunken frame picks with would vanish: only the
    // frameless raised look pairs the highlight with its text colour.
    auto *manager = StartBarLibrary();
    auto *combo = new TqxBarDateCombo(Form.get());
    Navigator->SetComboItem(combo);
    // The standard look leaves each frame style as it was set, so all three can be tried under one
    // manager style.
    manager->SetStyle(bmsStandard);
    Form->Show();
    Navigator->PickDate(EncodeDateTime(QDate(2024, 1, 10), QTime(0, 0)));
    struct TCase
    {
        const char *What;
        Byte FrameStyle;
        TColor Background;
        TColor Text;
        TColor NotText;
    };
    // NotText is the text colour that belongs to the other kind of background. Looking for both
    // shows that the right colour was used and that the wrong one is not mixed in.
    const TCase cases[] = {
        {"sunken frame", 1, clBtnFace, clWindowText, clHighlightText},
        {"no frame", 0, clHighlight, clHighlightText, clWindowText},
        {"flat frame", 2, manager->GetFlatToolbarsSelColor(), clWindowText, clHighlightText},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        Navigator->SetFrameStyle(c.FrameStyle);
        ASSERT_EQ(Navigator->GetFrameStyle(), c.FrameStyle);
        const TPoint centre = Cell(3, 1);
        // The cell without its outermost pixels, so that neither a frame nor a neighbouring day is
        // counted as text.
        const TRect cell{centre.X - Navigator->CellWidth() / 2 + 1,
                         centre.Y - Navigator->CellHeight() / 2 + 1,
                         centre.X + Navigator->CellWidth() / 2 - 1,
                         centre.Y + Navigator->CellHeight() / 2 - 1};
        // Checks the background first and, through PixelAt, repaints the window; the pixels read
        // below belong to this frame style.
        ASSERT_EQ(PixelAt(cell.TopLeft()), ColorToRGB(c.Background));
        HDC dc = GetDC(Navigator->WindowHandle());
        bool text = false;
        bool otherText = false;
        for (Integer y = cell.Top; y < cell.Bottom; ++y) {
            for (Integer x = cell.Left; x < cell.Right; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                // One pixel in exactly this colour is enough, as the strokes of the digits are
                // thin.
                text = text || pixel == COLORREF(ColorToRGB(c.Text));
                otherText = otherText || pixel == COLORREF(ColorToRGB(c.NotText));
            }
        }
        ReleaseDC(Navigator->WindowHandle(), dc);
        EXPECT_TRUE(text);
        EXPECT_FALSE(otherText);
    }
}

} // namespace

namespace {

TEST_F(TDateNavigatorTest, NeighbouringMonthsDaysAreGreyAndTodayIsFramedInDarkRed)
{
    // January 2024 from Sunday 31 December: today, the 17th, sits in column 3 of row 2.
    Form->Show();
    // Picks a day that is not among the cases, because a picked cell has colours of its own that
    // would hide what is tested here.
    Navigator->PickDate(Day(2024, 1, 10));
    const COLORREF grey = ColorToRGB(clGrayText);
    const COLORREF black = ColorToRGB(clWindowText);
    const COLORREF back = ColorToRGB(Navigator->Color());
    const COLORREF darkRed = RGB(128, 0, 0);
    // Frame is the colour expected in the cell's corners. For days other than today that is the
    // plain background, which means no frame at all. Today's number stays black; the red belongs
    // to its frame.
    struct TCase
    {
        const char *What;
        Integer Column;
        Integer Row;
        TDateTime Date;
        COLORREF Text;
        COLORREF OtherText;
        COLORREF Frame;
    } const cases[] = {
        {"December's last day", 0, 0, Day(2023, 12, 31), grey, black, back},
        {"February's 10th", 6, 5, Day(2024, 2, 10), grey, black, back},
        {"a day of the month", 3, 3, Day(2024, 1, 24), black, grey, back},
        {"today", 3, 2, Day(2024, 1, 17), black, grey, darkRed},
    };
    // Nothing changes between the cases, so one repaint serves them all.
    RedrawWindow(Navigator->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const TRect body = Navigator->MonthBodyRect();
    HDC dc = GetDC(Navigator->WindowHandle());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        // Makes sure the cell really holds the date named in the table before its colours are
        // judged.
        ASSERT_EQ(Navigator->DateAtPoint(Cell(c.Column, c.Row)), c.Date);
        // The whole cell this time, edge included, with Right and Bottom one past its last pixel.
        const TRect cell{
            body.Left + Navigator->SideMargin() + c.Column * Navigator->CellWidth(),
            body.Top + Navigator->WeekdayRowHeight() + c.Row * Navigator->CellHeight(),
            body.Left + Navigator->SideMargin() + (c.Column + 1) * Navigator->CellWidth(),
            body.Top + Navigator->WeekdayRowHeight() + (c.Row + 1) * Navigator->CellHeight()};
        // The frame is the cell's outermost ring: its four corners tell it.
        for (const TPoint corner : {TPoint{cell.Left, cell.Top},
                                    TPoint{cell.Right - 1, cell.Top},
                                    TPoint{cell.Left, cell.Bottom - 1},
                                    TPoint{cell.Right - 1, cell.Bottom - 1}}) {
            EXPECT_EQ(GetPixel(dc, corner.X, corner.Y), c.Frame) << corner.X << "," << corner.Y;
        }
        bool text = false;
        bool otherText = false;
        // Starts one pixel inside the ring just checked, so that the frame is not taken for text.
        for (Integer y = cell.Top + 1; y < cell.Bottom - 1; ++y) {
            for (Integer x = cell.Left + 1; x < cell.Right - 1; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                text = text || pixel == c.Text;
                otherText = otherText || pixel == c.OtherText;
            }
        }
        EXPECT_TRUE(text);
        EXPECT_FALSE(otherText);
    }
    ReleaseDC(Navigator->WindowHandle(), dc);
}

} // namespace
