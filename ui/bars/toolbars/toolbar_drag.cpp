/*
 * Moves a toolbar between docks and a floating window, and keeps floating windows usable. A local
 * message loop owns the drag object and feeds it pointer moves and Ctrl changes; the drag passes
 * each to the bar collection as a move and asks whether docking is pending. If so, a timer repeats
 * the last move once the pointer rests. Start must succeed before the other calls do anything, and
 * Finish leaves the moving state. The functions after the loop share no state with the drag.
 */
#include "ui/bars/toolbars/toolbar_drag.h"

#include "platform/fw/scope_guards.h"
#include "platform/win/arithmetic.h"
#include "platform/win/message_queue.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <algorithm>

namespace {

// One docking wait runs at a time in the program: the timer procedure finds its drag here.
TqxToolbarDrag *g_timerDrag = nullptr;

// Rectangles that only share an edge do not intersect: spans 0 to 100 and 100 to 200 fail at 100 <
// 100.
bool Intersects(const TRect &A, const TRect &B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

// --- the drag ---

TqxToolbarDrag::TqxToolbarDrag(TqxBarControl *AControl)
    : FControl(AControl)
{}

// Covers a drag left by an exception too: the collection leaves its moving state and no timer
// keeps pointing at a destroyed object. After an explicit Finish this changes nothing.
TqxToolbarDrag::~TqxToolbarDrag()
{
    Finish();
}

bool TqxToolbarDrag::Start(const TPoint &AScreenPoint)
{
    if (FActive || FControl == nullptr || FControl->Bar() == nullptr || !FControl->CanDock()) {
        return false;
    }
    FBars = FControl->Bar()->GetBars();
    if (FBars == nullptr || FBars->IsMoving()) {
        return false;
    }
    if (FControl->IsDocked() && FControl->DockControl() != nullptr) {
        FControl->DockControl()->StoreColPositions();
    }
    // The offset is an argument, so taking the toolbar out of its dock and putting it back is over
    // before the collection enters the moving state.
    FBars->SetMoving(true, FControl, RowKeepingOffset(AScreenPoint));
    FActive = true;
    FLastPoint = AScreenPoint;
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->SetDragging(true);
    }
    return true;
}

TPoint TqxToolbarDrag::RowKeepingOffset(const TPoint &AScreenPoint)
{
    TqxDockControl *dock = FControl->IsDocked() ? FControl->DockControl() : nullptr;
    TqxDockCol *column = dock != nullptr ? FControl->GetDockCol() : nullptr;
    TqxBar *bar = FControl->Bar();
    if (column == nullptr) {
        return TPoint{0, 0};
    }
    // The pointer counts from the middle of the zone that keeps the toolbar in its row (worked
    // out without the toolbar in it, as each step of the drag does): a press near the row's
    // edge does not throw the toolbar into a row of its own at the first move.
    const TPoint place = dock->ClientToScreen(column->Pos());
    // Place and row are read while the toolbar is still in its column; the place is needed to put
    // it back after the removal.
    const Integer row = bar->GetRow();
    dock->RemoveBarControl(FControl, column, false);
    TPoint snapped = AScreenPoint;
    dock->SnapPointToRowBoundary(row, bar->OneOnRow(), snapped);
    FControl->BeginInternalChange();
    {
        const TFinallyScope endChange([this] { FControl->EndInternalChange(); });
        dock->AddBarControl(FControl, place, false);
    }
    // Only the axis across the dock is corrected. In a horizontal dock a press at Y 112 snapped to
    // 120 gives (0, 8), and each later step adds that 8 to the pointer's Y.
    return dock->IsVertical() ? TPoint{snapped.X - AScreenPoint.X, 0}
                              : TPoint{0, snapped.Y - AScreenPoint.Y};
}

void TqxToolbarDrag::MouseMove(const TPoint &AScreenPoint)
{
    // A move message can repeat the same point; a step for it would restart the docking wait while
    // the pointer rests.
    if (!FActive || AScreenPoint == FLastPoint) {
        return;
    }
    FLastPoint = AScreenPoint;
    Step(AScreenPoint);
}

void TqxToolbarDrag::SetCtrlDown(bool ADown)
{
    if (!FActive || FBars->KeepFloating() == ADown) {
        return;
    }
    FBars->SetKeepFloating(ADown);
    Step(FLastPoint);
}

void TqxToolbarDrag::Step(const TPoint &AScreenPoint)
{
    const TPoint offset = FBars->DragOffset();
    FBars->MoveBarControl(FControl, TPoint{AScreenPoint.X + offset.X, AScreenPoint.Y + offset.Y});
    UpdateDockingTimer();
}

void TqxToolbarDrag::UpdateDockingTimer()
{
    // Every step over a zone starts the wait anew: the toolbar docks once the pointer rests.
    StopDockingTimer();
    if (!FBars->DockPending()) {
        return;
    }
    TqxBarManager *manager = FBars->BarManager();
    const Integer wait = manager != nullptr ? manager->WaitForDockingTime() : 0;
    // Without a window the system chooses the id, and only the returned one can stop the timer. A
    // missing manager or a wait of 0 becomes 1 millisecond.
    FTimer = SetTimer(nullptr, 0, UINT(std::max(wait, 1)), &DockingTimerProc);
    if (FTimer != 0) {
        g_timerDrag = this;
    }
}

void TqxToolbarDrag::StopDockingTimer()
{
    if (FTimer != 0) {
        KillTimer(nullptr, FTimer);
        FTimer = 0;
    }
    if (g_timerDrag == this) {
        g_timerDrag = nullptr;
    }
}

void TqxToolbarDrag::DockingTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    // Killing a timer does not withdraw a message already queued, so a late call may find no drag.
    if (g_timerDrag != nullptr) {
        g_timerDrag->DockingTimerFired();
    }
}

void TqxToolbarDrag::DockingTimerFired()
{
    StopDockingTimer();
    if (!FActive) {
        return;
    }
    const TPoint offset = FBars->DragOffset();
    // The pointer has not moved, so the same point is sent again and the flag alone marks the wait
    // as over. It is cleared afterwards so that later moves are ordinary steps.
    FBars->SetDockingByTimer(true);
    FBars->MoveBarControl(FControl, TPoint{FLastPoint.X + offset.X, FLastPoint.Y + offset.Y});
    FBars->SetDockingByTimer(false);
}

void TqxToolbarDrag::Finish()
{
    StopDockingTimer();
    if (!FActive) {
        return;
    }
    // Cleared before the calls below, so a Finish arriving during them returns early.
    FActive = false;
    FBars->SetMoving(false, FControl, TPoint{});
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->SetDragging(false);
    }
    if (FControl->IsDocked() && FControl->DockControl() != nullptr) {
        FControl->DockControl()->StoreColPositions();
    }
    FControl->SaveBarPosition();
}

// --- the drag loop ---

void DragToolbarWindow(TqxBars *ABars, TqxBarControl *AControl)
{
    TPoint start;
    GetCursorPos(&start);
    TqxToolbarDrag drag(AControl);
    if (!drag.Start(start)) {
        return;
    }
    TqxBarManager *manager = ABars->BarManager();
    auto *form = manager != nullptr ? dynamic_cast<TWinControl *>(manager->Owner()) : nullptr;
    // The toolbar swaps between a docked and a floating window during a drag, so the capture goes
    // to the owner form where there is one, with the toolbar's own handle as fallback.
    const HWND capture = form != nullptr ? form->Handle() : AControl->Handle();
    SetCapture(capture);
    drag.SetCtrlDown(GetKeyState(VK_CONTROL) < 0);
    MSG message{};
    while (drag.Active() && GetCapture() == capture) {
        if (!GetMessage(&message, nullptr, 0, 0)) {
            // The program is quitting: the loop above ours must see the quit too.
            PostQuitMessage(Integer(message.wParam));
            break;
        }
        if (message.message == WM_KEYDOWN || message.message == WM_KEYUP) {
            if (message.wParam == VK_CONTROL) {
                drag.SetCtrlDown(message.message == WM_KEYDOWN);
            } else if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
                break;
            }
            continue;
        }
        if (message.message == WM_MOUSEMOVE) {
            TPoint p{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ClientToScreen(message.hwnd, &p);
            drag.MouseMove(p);
            continue;
        }
        if (message.message == WM_LBUTTONUP) {
            break;
        }
        // Dispatching also runs the docking timer's procedure; without it a resting toolbar would
        // not dock.
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    drag.Finish();
    // A capture that has passed to another window is not ours to release.
    if (GetCapture() == capture) {
        ReleaseCapture();
    }
}

// --- floating windows ---

TRect SnapFloatingBarRect(TqxBarControl *AControl, TqxSizingEdge AEdge, const TRect &ARect)
{
    TRect r = ARect;
    const TRect m = AControl->GetNonClientMargins();
    const Integer bw = m.Left + m.Right;
    const Integer bh = m.Top + m.Bottom;
    switch (AEdge) {
    case TqxSizingEdge::Left:
    case TqxSizingEdge::Right: {
        // The layout is asked without the frame, which is added back afterwards. With side margins
        // of 3 each, a width of 206 asks for 200; an answer of 180 makes the window 186 wide, with
        // the edge opposite the dragged one fixed.
        const TPoint s = AControl->CalcSizeForWidth(dsNone, r.Width() - bw);
        if (AEdge == TqxSizingEdge::Left) {
            r.Left = r.Right - s.X - bw;
        } else {
            r.Right = r.Left + s.X + bw;
        }
        r.Bottom = r.Top + s.Y + bh;
        break;
    }
    case TqxSizingEdge::Top:
    case TqxSizingEdge::Bottom: {
        const TPoint s = AControl->CalcSizeForHeight(dsNone, r.Height() - bh);
        r.Right = r.Left + s.X + bw;
        if (AEdge == TqxSizingEdge::Top) {
            r.Top = r.Bottom - s.Y - bh;
        } else {
            r.Bottom = r.Top + s.Y + bh;
        }
        break;
    }
    case TqxSizingEdge::Corner:
        r = TRect{AControl->Left(),
                  AControl->Top(),
                  AControl->Left() + AControl->Width(),
                  AControl->Top() + AControl->Height()};
        break;
    }
    // The caption must stay where the user can take hold of it.
    if (r.Top < -15) {
        // The whole window shifts and keeps its height: top -40 and bottom 60 become -15 and 85.
        r = TRect{r.Left, -15, r.Right, r.Bottom + (-15 - r.Top)};
    }
    return r;
}

bool KeepRectOnWorkAreas(const std::vector<TRect> &AWorkAreas,
                         const TRect &APointerWorkArea,
                         TRect &ARect)
{
    for (const TRect &area : AWorkAreas) {
        if (Intersects(area, ARect)) {
            return false;
        }
    }
    const Integer w = ARect.Width();
    const Integer h = ARect.Height();
    TPoint p = ARect.TopLeft();
    const TRect &a = APointerWorkArea;
    // Each axis is handled alone. With a work area from 0 to 1000 across, a window from 1200 to
    // 1400 moves to 800 to 1000.
    if (ARect.Right <= a.Left) {
        p.X = a.Left;
    }
    if (ARect.Bottom <= a.Top) {
        p.Y = a.Top;
    }
    if (ARect.Left >= a.Right) {
        p.X = a.Right - w;
    }
    if (ARect.Top >= a.Bottom) {
        p.Y = a.Bottom - h;
    }
    if (p == ARect.TopLeft()) {
        return false;
    }
    ARect = TRect{p.X, p.Y, p.X + w, p.Y + h};
    return true;
}

bool ToggleBarDocking(TqxBar *ABar)
{
    TqxBars *bars = ABar != nullptr ? ABar->GetBars() : nullptr;
    if (bars == nullptr) {
        return false;
    }
    const bool docked = ABar->GetDockingStyle() != dsNone;
    TqxBarDockingStyle style = dsNone;
    TqxDockControl *dock = nullptr;
    const bool everDocked = ABar->GetDockedDockingStyle() != dsNone;
    if (!docked) {
        style = everDocked ? ABar->GetDockedDockingStyle() : dsTop;
        dock = everDocked ? ABar->DockedDockControl() : nullptr;
        if (dock == nullptr) {
            dock = bars->DefaultDockControl(style);
        }
        if (dock == nullptr) {
            return false;
        }
    }
    // Asked before anything on the bar changes, so a refusal leaves it as it was.
    if (!bars->DoDocking(ABar, style, dock)) {
        return false;
    }
    const bool wasVisible = ABar->Visible();
    // Hidden while style, dock and row change; the former state is restored, so a bar that was
    // hidden stays hidden.
    ABar->SetVisible(false);
    if (docked) {
        ABar->SetDockingStyle(dsNone);
    } else {
        ABar->DockTo(style, dock);
        if (!everDocked) {
            ABar->SetOneOnRow(true);
            ABar->SetRow(dock->GetRowCount());
        }
    }
    ABar->SetVisible(wasVisible);
    return true;
}
