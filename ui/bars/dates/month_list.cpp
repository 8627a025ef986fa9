/*
 * Draws seven consecutive months in a popup and turns forwarded mouse positions into either a hot
 * row or a running scroll timer. The two exclude each other: inside the list TrackMouse stops the
 * timer and marks a row, while outside it clears the row and picks a speed from the distance. Each
 * timer tick then moves the top month by one, and the painted titles and SelectedMonth are both
 * derived from that month.
 */
#include "ui/bars/dates/month_list.h"

#include "platform/fw/framework_messages.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "platform/win/timers.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/dates/smart_date.h"

#include <algorithm>

namespace {

// One month every 500, 250, 100 or 50 ms, the further from the list the faster.
const UINT ScrollIntervals[4] = {500, 250, 100, 50};
// Timer codes are speed + 5, so those below 6 scroll up and those from 6 on scroll down.
constexpr UINT_PTR FirstDownCode = 6;

} // namespace

TAMonthListBox::TAMonthListBox(TqxBarDateNavigator *ANavigator)
    : TqcControl(ANavigator)
    , FNavigator(ANavigator)
    , FTopMonth(NoDate)
{
    SetParent(ANavigator);
}

TAMonthListBox::~TAMonthListBox()
{
    StopScrollTimer();
}

void TAMonthListBox::CreateParams(TCreateParams &Params)
{
    TqcControl::CreateParams(Params);
    // Assigned rather than added, so that no child style from the base class survives beside
    // WS_POPUP.
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle |= WS_EX_TOPMOST;
    // Shown only while the mouse is held: what it covers comes back without a repaint.
    Params.WindowClass.style |= CS_SAVEBITS;
    Params.WndParent = nullptr;
}

void TAMonthListBox::UpdateMetrics()
{
    Canvas()->SetFont(Font());
    FRowHeight = std::max(1, FNavigator->TitleHeight() - 2);
    // The borders are added so that the client area holds exactly seven rows; FRowHeight must
    // therefore be set first.
    SetBounds(Left(),
              Top(),
              2 * GetSystemMetrics(SM_CXBORDER) + 6 * FNavigator->CellWidth(),
              2 * GetSystemMetrics(SM_CYBORDER) + 7 * FRowHeight);
}

void TAMonthListBox::SetTopMonth(TDateTime Value)
{
    if (FTopMonth != Value) {
        FTopMonth = Value;
        Invalidate();
    }
}

TRect TAMonthListBox::RowRect(Integer Row) const
{
    return TRect{0, Row * FRowHeight, ClientWidth(), (Row + 1) * FRowHeight};
}

void TAMonthListBox::SetHotRow(Integer Value)
{
    if (FHotRow == Value) {
        return;
    }
    // Just the old and the new hot row are repainted; row -1 has no rectangle to invalidate.
    if (HandleAllocated() && FHotRow >= 0) {
        const TRect old = RowRect(FHotRow);
        InvalidateRect(WindowHandle(), &old, 0);
    }
    FHotRow = Value;
    if (HandleAllocated() && FHotRow >= 0) {
        const TRect row = RowRect(FHotRow);
        InvalidateRect(WindowHandle(), &row, 0);
    }
}

TDateTime TAMonthListBox::SelectedMonth() const
{
    return FHotRow == -1 ? NoDate : ShiftedMonthStart(FTopMonth, FHotRow);
}

void TAMonthListBox::TrackMouse(Integer X, Integer Y)
{
    if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) {
        StopScrollTimer();
        SetHotRow(std::min(6, Y / std::max(1, FRowHeight)));
        return;
    }
    SetHotRow(-1);
    Integer distance = 0;
    if (Y < 0) {
        distance = Y;
    } else if (Y >= ClientHeight()) {
        distance = Y + 1 - ClientHeight();
    } else {
        // Beside the list, within its height.
        return;
    }
    const Integer sign = distance < 0 ? -1 : 1;
    // The sign keeps the speed from being 0, which would index ScrollIntervals at -1. One pixel
    // below gives 1 (500 ms), 12 pixels give 2 (250 ms), and 36 or more give 4 (50 ms).
    const Integer speed = std::clamp(sign + distance / 12, -4, 4);
    const UINT_PTR code = UINT_PTR(speed + 5);
    if (FScrollTimer != 0 && FScrollCode == code) {
        return;
    }
    // Must come before FScrollCode changes, since KillTimer needs the code the old timer was
    // started with.
    StopScrollTimer();
    // Without a window SetTimer would ignore the code and choose an identifier of its own, and
    // WM_TIMER would not match FScrollCode.
    HandleNeeded();
    FScrollInterval = ScrollIntervals[std::abs(speed) - 1];
    FScrollCode = code;
    FScrollTimer = SetTimer(WindowHandle(), code, FScrollInterval, nullptr);
}

void TAMonthListBox::StopScrollTimer()
{
    if (FScrollTimer != 0) {
        if (HandleAllocated()) {
            KillTimer(WindowHandle(), FScrollCode);
        }
        FScrollTimer = 0;
    }
}

void TAMonthListBox::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Paint fills every row itself, so erasing first would just flicker.
        Message.Result = 1;
        return;
    case WM_TIMER:
        if (FScrollTimer != 0 && Message.WParam == FScrollCode) {
            SetTopMonth(ShiftedMonthStart(FTopMonth, FScrollCode < FirstDownCode ? -1 : 1));
            return;
        }
        break;
    case WM_DESTROY:
        StopScrollTimer();
        break;
    case CM_FONTCHANGED: {
        TControlGuard guard(this);
        TqcControl::WndProc(Message);
        // The base handling may end the control's life, so members are touched only after asking
        // the guard.
        if (guard.Alive()) {
            UpdateMetrics();
        }
        return;
    }
    default:
        break;
    }
    TqcControl::WndProc(Message);
}

void TAMonthListBox::Paint()
{
    TCanvas *canvas = Canvas();
    canvas->SetFont(Font());
    for (Integer row = 0; row < 7; ++row) {
        TRect rect = RowRect(row);
        const bool hot = row == FHotRow;
        canvas->Brush()->SetColor(hot ? clWindowText : clWindow);
        canvas->FillRect(rect);
        canvas->Font()->SetColor(hot ? clWindow : clWindowText);
        HDC dc = canvas->Handle();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(hot ? clWindow : clWindowText));
        DrawText(dc,
                 MonthTitleText(ShiftedMonthStart(FTopMonth, row)),
                 -1,
                 &rect,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}
