// The toolbar window's side of moving: where the pointer takes hold of it, which points drag
// it, and what its frame does (presses on the frame drag, a double click toggles docking, a
// floating window is kept on a monitor).

#include "platform/win/arithmetic.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_cursors.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_drag.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sizable_frame.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/window_utils.h"

namespace {

// The sides WM_SIZING names (its wParam).
constexpr WPARAM SizingLeft = 1;
constexpr WPARAM SizingRight = 2;
constexpr WPARAM SizingTop = 3;
constexpr WPARAM SizingBottom = 6;

/// The sizing edge of a floating window under a window point: the frame's top, right, bottom
/// and left strips in that order; 0 elsewhere.
LRESULT FloatingBorderHit(TqxBarPainter *APainter, TSize AWindow, TPoint APoint)
{
    const Integer w = APainter->GetFloatingFrameWidth();
    const Integer h = APainter->GetFloatingFrameHeight();
    if (APoint.Y < h) {
        return HTTOP;
    }
    if (APoint.X >= AWindow.cx - w) {
        return HTRIGHT;
    }
    if (APoint.Y >= AWindow.cy - h) {
        return HTBOTTOM;
    }
    if (APoint.X < w) {
        return HTLEFT;
    }
    return 0;
}

TqxSizingEdge SizingEdgeOf(WPARAM ASide)
{
    switch (ASide) {
    case SizingLeft:
        return TqxSizingEdge::Left;
    case SizingRight:
        return TqxSizingEdge::Right;
    case SizingTop:
        return TqxSizingEdge::Top;
    case SizingBottom:
        return TqxSizingEdge::Bottom;
    default:
        return TqxSizingEdge::Corner;
    }
}

/// The size grip of a bar on its form's bottom edge, in client coordinates: right of the client
/// area, level with its bottom; empty without one.
TRect SizeGripRect(const TqxBarControl *AControl)
{
    TqxBarPainter *painter = AControl->GetPainter();
    TqxBar *bar = AControl->Bar();
    if (!AControl->IsDocked() || bar == nullptr || painter == nullptr || !bar->HasSizeGrip()) {
        return TRect{};
    }
    const TRect client = AControl->ClientRect();
    const TSize grip = painter->GetSizeGripSize(AControl->GetBarManager());
    return TRect{client.Right, client.Bottom - grip.cy, client.Right + grip.cx, client.Bottom};
}

} // namespace

TPoint TqxBarControl::GetSizeForDockingStyle(TqxBarDockingStyle AStyle) const
{
    if (FGrabExtent.X <= 0 || FGrabExtent.Y <= 0) {
        return TPoint{0, 0};
    }
    TqxBars *bars = FBar != nullptr ? FBar->GetBars() : nullptr;
    if (bars != nullptr && bars->MovingBarControl() == this && AStyle == bars->DragStartStyle()) {
        return FGrabOffset;
    }
    // The size is measured, which lays the links out anew: not a change of the window.
    const TPoint size = const_cast<TqxBarControl *>(this)->CalcBarSize(AStyle);
    return TPoint{MulDiv(size.X, FGrabOffset.X, FGrabExtent.X),
                  MulDiv(size.Y, FGrabOffset.Y, FGrabExtent.Y)};
}

void TqxBarControl::SetGrabPoint(const TPoint &AOffset, const TPoint &AExtent)
{
    FGrabOffset = AOffset;
    FGrabExtent = AExtent;
}

bool TqxBarControl::IsDragPoint(const TPoint &AClientPoint) const
{
    // Behaviour flag 128: a window that measures as floating has no place to take hold of.
    if (FBar == nullptr || (GetBehaviorFlags() & 128) != 0) {
        return false;
    }
    // While the bars are customized the grip and the empty part still move the toolbar; only
    // the items are taken by the press then, each of them, since a press selects any item.
    const bool customizing = IsCustomizing();
    const TRect client = ClientRect();
    if (PointInRect(client, AClientPoint)) {
        // An item that takes presses owns its area, disabled or not; one that takes none (a
        // separator, a label, an edit's caption on a bar) is part of the bar's empty part.
        if (TqxBarItemControl *control = GetControlAtPos(AClientPoint);
            control != nullptr && (customizing || control->AcceptsMouse())) {
            return false;
        }
        // The MDI child's buttons and the close button, enabled or not, are no handle either.
        if (MDIButtonAt(AClientPoint, 0) >= 0) {
            return false;
        }
        if (IsDocked() && IsMarkVisible() && MarkSizeField() > 0) {
            const bool vertical = IsVertical();
            const Integer along = vertical ? AClientPoint.Y : AClientPoint.X;
            const Integer end = vertical ? client.Bottom : client.Right;
            if (along >= end - MarkSizeField()) {
                return false;
            }
        }
        return true;
    }
    // The caption's own buttons and a floating window's mark are pressed, not dragged; the mark
    // opens nothing while the bars are customized, so there it is caption like the rest.
    if (!customizing && IsMarkVisible() && PointInRect(GetMarkRect(), AClientPoint)) {
        return false;
    }
    const TPoint origin = GetFrameOrigin();
    const TPoint w{AClientPoint.X + origin.X, AClientPoint.Y + origin.Y};
    if (PointInRect(GetCloseButtonWindowRect(), w)) {
        return false;
    }
    return !HasCaptionButtons() || FBar->CaptionButtons()->GetButtonAtPos(w) < 0;
}

TRect TqxBarControl::GetBoundsRect() const
{
    TRect r;
    if (!HandleAllocated() || !GetWindowRect(WindowHandle(), &r)) {
        return TRect{};
    }
    if (IsDocked() && FDockControl != nullptr && FDockControl->HandleAllocated()) {
        const TRect site
            = RectOffsetByPoint(FDockControl->ClientRect(), FDockControl->ClientToScreen({0, 0}));
        const TRect whole = r;
        IntersectRects(r, whole, site);
    }
    return r;
}

bool TqxBarControl::IsMouseOutside(bool ACheckMove) const
{
    if (TCustomqxBarControl::IsMouseOutside(ACheckMove)) {
        return true;
    }
    if (IsDocked() && HandleAllocated()) {
        // The pointer passing over a form in the background neither lights nor hints its bars,
        // unless the active window is one of that form's own (a floating toolbar, a dialog).
        // With the program in the background no window of it is active.
        const HWND form = GetAncestor(WindowHandle(), GA_ROOT);
        const HWND active = GetActiveWindow();
        if (active == nullptr || (active != form && GetAncestor(active, GA_ROOTOWNER) != form)) {
            return true;
        }
    }
    return IsLockedByQuickBar();
}

bool TqxBarControl::IsLockedByQuickBar() const
{
    IqxBarDesignController *controller = QueryBarDesignController();
    const TqxBarControl *quick
        = controller != nullptr ? controller->QuickCustomizationBar() : nullptr;
    return quick != nullptr && quick->LocksOtherBars() && quick != this
           && !quick->IsAncestorOf(this);
}

void TqxBarControl::DoMouseDown(TMouseButton Button,
                                TShiftState Shift,
                                TqxBarItemControl *AControl,
                                TPoint APoint)
{
    // A left press on a floating toolbar is a step in its form: the form comes forward,
    // unless the form's floating toolbars hide while it is in the background (then the press
    // could only come while the form is active).
    if (Button == mbRight && HandleAllocated() && GetCapture() == WindowHandle()) {
        ReleaseCapture();
    }
    TqxBarManager *manager = GetBarManager();
    if (Button == mbLeft && !IsDocked() && !IsInQuickPopupChain()
        && (manager == nullptr || !manager->HideFloatingBarsWhenInactive())) {
        TqcObjectLinkScope self(this);
        ActivateOwnerForm();
        if (!self.Alive()) {
            return;
        }
    }
    // The press goes to the bar window first (a press beside its controls ends its menu mode);
    // then it works the child's buttons, the mark or the caption's buttons, or itself starts the
    // drag: there is no distance to cover first.
    const bool drags = Button == mbLeft && !IsPopup() && IsDragPoint(APoint) && FBar != nullptr
                       && CanDock() && FBar->GetBars() != nullptr && GetKeyState(VK_LBUTTON) < 0;
    TqcObjectLinkScope self(this);
    TCustomqxBarControl::DoMouseDown(Button, Shift, AControl, APoint);
    if (!self.Alive() || Button != mbLeft) {
        return;
    }
    if (!drags) {
        if (AControl == nullptr && PressMDIButton(APoint)) {
            return;
        }
        // A press on the mark opens its popup below it, or closes the open one.
        if (AControl == nullptr && !IsCustomizing() && IsMarkActive()
            && PointInRect(GetMarkRect(), APoint)) {
            ClickMark(APoint);
            return;
        }
        if (!IsDocked() && !IsCustomizing() && FBar != nullptr
            && !PointInRect(ClientRect(), APoint)) {
            const TPoint origin = GetFrameOrigin();
            PressCaptionButton(TPoint{APoint.X + origin.X, APoint.Y + origin.Y});
        }
        return;
    }
    if (FBar == nullptr || FBar->GetBars() == nullptr) {
        return;
    }
    const TPoint origin = GetFrameOrigin();
    SetGrabPoint(TPoint{APoint.X + origin.X, APoint.Y + origin.Y}, TPoint{Width(), Height()});
    FBar->GetBars()->DragBarControl(this);
}

bool TqxBarControl::IsPointInItemSizingEdge(const TPoint &APoint) const
{
    TqxBarItemControl *selected = IsCustomizing() ? GetLastSelectedControl() : nullptr;
    return selected != nullptr && selected->IsSizingZone(APoint);
}

TRect TqxBarControl::GetGripRect() const
{
    if (!IsDocked() || FBar == nullptr || FBar->BorderStyle() == bbsNone) {
        return TRect{};
    }
    return IsVertical() ? TRect{-100, -100, 100, 0} : TRect{-100, -100, 0, 100};
}

bool TqxBarControl::DragWndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        TCustomqxBarControl::WndProc(Message);
        // A click on a floating toolbar behind another one brings it forward.
        if (!IsActive() && !IsDocked() && HandleAllocated()) {
            SetWindowZOrder(WindowHandle(), HWND_TOP, false);
        }
        return true;
    case WM_NCHITTEST: {
        TCustomqxBarControl::WndProc(Message);
        // The grip of a bar on the form's bottom edge sizes the form.
        if (IsDocked() && Message.Result != HTCLIENT) {
            const TPoint point = ScreenToClient(
                TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
            if (PointInRect(SizeGripRect(this), point)) {
                Message.Result = HTBOTTOMRIGHT;
                return true;
            }
        }
        // A floating window's outer frame sizes it.
        TqxBarPainter *painter = GetPainter();
        if (!IsDocked() && painter != nullptr
            && (Message.Result == HTBORDER || Message.Result == HTNOWHERE)) {
            TRect window;
            GetWindowRect(Handle(), &window);
            const TPoint point{GET_X_LPARAM(Message.LParam) - window.Left,
                               GET_Y_LPARAM(Message.LParam) - window.Top};
            const LRESULT edge
                = FloatingBorderHit(painter, TSize{window.Width(), window.Height()}, point);
            if (edge != 0) {
                Message.Result = edge;
                return true;
            }
        }
        // The rest of the frame is the toolbar's handle: its presses come as client presses,
        // which decide from the point whether they drag.
        if (Message.Result == HTBORDER) {
            Message.Result = HTCLIENT;
        }
        return true;
    }
    case WM_NCLBUTTONDOWN:
        // The form is sized, not the bar inside it.
        if (IsDocked() && Message.WParam == HTBOTTOMRIGHT
            && SizeFormFromGrip(this, Message.LParam)) {
            Message.Result = 0;
            return true;
        }
        return false;
    case WM_SHOWWINDOW:
        if (Message.WParam != 0) {
            DockingStyleChanged();
        } else if (FShadow != nullptr) {
            // Hidden with its window (the form hides its floating bars so, their Visible
            // unchanged): the strips are windows of their own and go with it.
            FShadow->SetVisible(false);
        }
        return false;
    case WM_WINDOWPOSCHANGED: {
        const auto *pos = reinterpret_cast<const WINDOWPOS *>(Message.LParam);
        if (pos != nullptr && (pos->flags & SWP_SHOWWINDOW) != 0) {
            DockingStyleChanged();
        }
        return false;
    }
    case WM_SIZING: {
        auto *rect = reinterpret_cast<TRect *>(Message.LParam);
        if (IsDocked() || rect == nullptr) {
            return false;
        }
        // The window takes the sizes at which its links fall into rows.
        *rect = SnapFloatingBarRect(this, SizingEdgeOf(Message.WParam), *rect);
        Message.Result = 1;
        return true;
    }
    case WM_SETCURSOR: {
        const auto hit = static_cast<std::int16_t>(LOWORD(static_cast<UINT_PTR>(Message.LParam)));
        if (hit != HTCLIENT) {
            return false;
        }
        TPoint cursor;
        GetCursorPos(&cursor);
        const TPoint point = ScreenToClient(cursor);
        // On the sizing edge of the selected edit, and while its width follows the pointer.
        if (IsItemResizing() || IsPointInItemSizingEdge(point)) {
            ::SetCursor(BarEditSizingCursor());
            Message.Result = 1;
            return true;
        }
        // The grip of a docked toolbar shows that it moves the toolbar.
        if (!Moving() && CanDock()) {
            TControl::SetCursor(PointInRect(GetGripRect(), point) ? crSizeAll : crDefault);
        }
        return false;
    }
    case WM_LBUTTONDBLCLK: {
        const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        if (FBar == nullptr || IsDesigning() || !IsDragPoint(p)) {
            return false;
        }
        TqcObjectLinkScope self(this);
        ToggleBarDocking(FBar);
        if (self.Alive()) {
            Message.Result = 0;
        }
        return true;
    }
    case WM_GETMINMAXINFO: {
        TCustomqxBarControl::WndProc(Message);
        // A floating window is sized by its rows, not by the screen's size.
        if (auto *info = reinterpret_cast<MINMAXINFO *>(Message.LParam)) {
            info->ptMinTrackSize = TPoint{10, 10};
            info->ptMaxSize = TPoint{30000, 30000};
            info->ptMaxPosition = TPoint{30000, 30000};
            info->ptMaxTrackSize = TPoint{30000, 30000};
        }
        return true;
    }
    case WM_WINDOWPOSCHANGING: {
        auto *pos = reinterpret_cast<WINDOWPOS *>(Message.LParam);
        if (pos == nullptr || IsDocked()
            || (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE)) {
            return false;
        }
        // What is not asked to change stays as it is.
        TRect r = Bounds((pos->flags & SWP_NOMOVE) != 0 ? Left() : pos->x,
                         (pos->flags & SWP_NOMOVE) != 0 ? Top() : pos->y,
                         (pos->flags & SWP_NOSIZE) != 0 ? Width() : pos->cx,
                         (pos->flags & SWP_NOSIZE) != 0 ? Height() : pos->cy);
        std::vector<TRect> areas;
        for (const TMonitorDesc &monitor : ScreenLayout().Monitors()) {
            areas.push_back(monitor.WorkArea);
        }
        // The work area at the pointer: that of the monitor it is on (over a taskbar too), or
        // of the nearest one.
        TPoint cursor;
        GetCursorPos(&cursor);
        const TRect pointerArea = areas.empty() ? r : GetWorkAreaAtPoint(cursor);
        if (KeepRectOnWorkAreas(areas, pointerArea, r)) {
            pos->x = r.Left;
            pos->y = r.Top;
            pos->flags &= ~UINT(SWP_NOMOVE);
        }
        TCustomqxBarControl::WndProc(Message);
        return true;
    }
    default:
        return false;
    }
}

void TqxBarControl::PressItemControl(TqxBarItemControl *AControl)
{
    if (AControl == nullptr || !AControl->GetEnabled() || !AControl->AcceptsMouse()) {
        ChangeActive(false);
        TCustomqxBarControl::PressItemControl(AControl);
        return;
    }
    TqcObjectLinkScope self(this);
    bool handled = false;
    if (IsActive() && ((GetBehaviorFlags() & 32) == 0 || IsFocusedBar())) {
        AControl->PressInActiveBar(AControl == GetSelectedControl(), handled);
        // A second press on an open drop-down ended menu mode: the press is spent, and must
        // not open the drop-down again.
        handled = handled || (self.Alive() && !IsActive());
    } else {
        SelectItemControl(AControl);
    }
    if (!self.Alive() || handled) {
        return;
    }
    if (IsActive() && !AControl->HasInnerWindow()) {
        SetIsDowned(true);
    }
    // A command on a docked or floating toolbar also keeps the mouse until the release: the
    // release then ends menu mode wherever it happens.
    TqxBarItemControl *selected = GetSelectedControl();
    if (selected != nullptr
        && (selected->NeedsMouseCapture()
            || (GetBarControlKind() == bckToolbar && !selected->IsDropDown()))) {
        CaptureMouseForControl(selected);
    }
    TCustomqxBarControl::PressItemControl(AControl);
}
