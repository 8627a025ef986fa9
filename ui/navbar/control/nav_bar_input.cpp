/*
 * Turns mouse, wheel, accelerator and window messages into group, link and scroll button
 * reactions. Window messages enter through WndProc; mouse handlers record the point, run the
 * inherited handler and pass the event to the controller, while the Do... methods carry out
 * presses, clicks and hot tracking. The Source, Pressed and Hot members hold the gesture's state
 * between events, and TargetPoint also steers the scroll timer. Event handlers may destroy the bar
 * or a group, so the code checks link scopes after calling them.
 */
#include "platform/fw/forms/hint_info.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/input_state.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/control/nav_bar_hint_window.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/dragdrop/nav_bar_drag_object.h"
#include "ui/navbar/focus/nav_bar_focus_helper.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <algorithm>

// The bar's input: the hit tests over its view information, the reactions of groups, links and
// scroll buttons to the mouse, and the mouse, wheel, accelerator and message handlers.

// --- hit tests ---

TqxNavBarGroup *TqxCustomNavBar::GetGroupAtCaptionPos(TPoint P)
{
    return ViewInfo()->GetGroupAtCaptionPos(P);
}

TqxNavBarItemLink *TqxCustomNavBar::GetLinkAtSelectedPos(TPoint P)
{
    return ViewInfo()->GetLinkAtSelectedPos(P);
}

TqxNavBarItemLink *TqxCustomNavBar::GetLinkAtDesignPos(TPoint P)
{
    return ViewInfo()->GetLinkAtPos(P);
}

bool TqxCustomNavBar::IsTopScrollButtonAt(TPoint P)
{
    return ViewInfo()->IsPtTopScrollButton(P);
}

bool TqxCustomNavBar::IsBottomScrollButtonAt(TPoint P)
{
    return ViewInfo()->IsPtBottomScrollButton(P);
}

bool TqxCustomNavBar::IsTopScrollButtonVisible()
{
    return ViewInfo()->IsTopScrollButtonVisible();
}

bool TqxCustomNavBar::IsBottomScrollButtonVisible()
{
    return ViewInfo()->IsBottomScrollButtonVisible();
}

// --- reactions ---

void TqxCustomNavBar::DoGroupHotTrack(TqxNavBarGroup *AGroup)
{
    // Both the element losing the highlight and the one gaining it call for a recalculation; going
    // from none to none invalidates nothing. The event below is raised in every case, with null
    // when no group is hot.
    if (HotGroup != nullptr) {
        InvalidateAll(doRecalc);
    }
    HotGroup = AGroup;
    if (AGroup != nullptr) {
        InvalidateAll(doRecalc);
    }
    if (OnGroupHotTrack) {
        OnGroupHotTrack(this, HotGroup);
    }
}

void TqxCustomNavBar::DoLinkHotTrack(TqxNavBarItemLink *ALink)
{
    if (HotLink != nullptr) {
        InvalidateAll(doRecalc);
    }
    HotLink = ALink;
    if (ALink != nullptr) {
        InvalidateAll(doRecalc);
    }
    if (OnLinkHotTrack) {
        OnLinkHotTrack(this, HotLink);
    }
}

void TqxCustomNavBar::DoGroupMouseDown(TqxNavBarGroup *AGroup)
{
    // Both fields are set before the event, so an OnGroupPress handler already sees the group as
    // pressed.
    SourceGroup = AGroup;
    PressedGroup = AGroup;
    TqcObjectLinkScope alive(this);
    if (OnGroupPress) {
        OnGroupPress(this, AGroup);
        if (!alive.Alive()) {
            return;
        }
    }
    InvalidateAll(doRecalc);
}

// Completes a click on a group, and is also called directly by DialogChar, so no earlier mouse
// press may be assumed.
void TqxCustomNavBar::DoGroupMouseUp(TqxNavBarGroup *AGroup)
{
    SourceGroup = nullptr;
    TqcObjectLinkScope alive(this);
    TqcObjectLinkScope groupAlive(AGroup);
    // The group's own OnClick takes precedence: when it is assigned, the bar's OnGroupClick is not
    // raised.
    if (AGroup->OnClick) {
        AGroup->OnClick(AGroup);
    } else if (OnGroupClick) {
        OnGroupClick(this, AGroup);
    }
    if (!alive.Alive()) {
        return;
    }
    // A click handler may have freed the group, so its expansion is toggled only if it survived.
    // The toggle can run handlers too, hence the second check on the bar.
    if (groupAlive.Alive()) {
        ViewInfo()->ToggleGroupExpanded(AGroup);
        if (!alive.Alive()) {
            return;
        }
    }
    PressedGroup = nullptr;
    InvalidateAll(doRecalc);
}

void TqxCustomNavBar::DoLinkMouseDown(TqxNavBarItemLink *ALink)
{
    // The source is recorded even for a link that cannot be selected; PressedLink is set only for
    // one that can.
    SourceLink = ALink;
    TqxNavBarGroup *group = ALink->Group();
    if (group != nullptr && group->SelectedLinkIndex() >= 0) {
        InvalidateAll(doRecalc);
    }
    if (!ALink->CanSelect()) {
        return;
    }
    PressedLink = ALink;
    TqcObjectLinkScope alive(this);
    if (OnLinkPress) {
        OnLinkPress(this, ALink);
        if (!alive.Alive()) {
            return;
        }
    }
    InvalidateAll(doRecalc);
}

void TqxCustomNavBar::DoLinkMouseUp(TqxNavBarItemLink *ALink)
{
    SourceLink = nullptr;
    if (!ALink->CanSelect()) {
        return;
    }
    TqcObjectLinkScope alive(this);
    // PressedLink is still set while the click runs and is cleared only afterwards, if the bar
    // survived.
    Controller()->DoLinkClick(this, ALink);
    if (!alive.Alive()) {
        return;
    }
    PressedLink = nullptr;
    InvalidateAll(doRecalc);
}

void TqxCustomNavBar::DoTopScrollButtonDown()
{
    if ((ViewInfo()->GetTopScrollButtonState() & sDisabled) != 0) {
        return;
    }
    // The two held flags exclude each other, so the opposite one is dropped first. The first
    // scroll happens at once, and the timer goes on from there while the pointer stays on a
    // button.
    ScrollDownHeld = false;
    ScrollUpHeld = true;
    FScrollTimer->SetEnabled(true);
    Controller()->ScrollUp();
    RedrawScrollButtons();
}

void TqxCustomNavBar::DoBottomScrollButtonDown()
{
    if ((ViewInfo()->GetBottomScrollButtonState() & sDisabled) != 0) {
        return;
    }
    ScrollUpHeld = false;
    ScrollDownHeld = true;
    FScrollTimer->SetEnabled(true);
    Controller()->ScrollDown();
    RedrawScrollButtons();
}

void TqxCustomNavBar::DoTopScrollButtonUp()
{
    ScrollUpHeld = false;
    FScrollTimer->SetEnabled(false);
    RedrawScrollButtons();
}

void TqxCustomNavBar::DoBottomScrollButtonUp()
{
    ScrollDownHeld = false;
    FScrollTimer->SetEnabled(false);
    RedrawScrollButtons();
}

void TqxCustomNavBar::RedrawScrollButtons()
{
    InvalidateAll(doRedraw);
    Painter()->InvalidateScrollButtons();
}

void TqxCustomNavBar::ScrollTimerHandler(TObject *)
{
    TqxNavBarViewInfo *info = ViewInfo();
    // The flags are worked out again from the last pointer position at each tick. Sliding from one
    // button to the other thus reverses the scrolling, and leaving both stops the timer.
    ScrollUpHeld = info->IsPtTopScrollButton(TargetPoint);
    ScrollDownHeld = info->IsPtBottomScrollButton(TargetPoint);
    if (!ScrollUpHeld && !ScrollDownHeld) {
        FScrollTimer->SetEnabled(false);
        return;
    }
    TqxNavBarGroup *group = GetActiveGroup();
    if (group == nullptr) {
        return;
    }
    if (ScrollUpHeld && (info->GetTopScrollButtonState() & sDisabled) == 0) {
        // One link per tick: a group whose first visible link is 3 goes to 2 over the top button,
        // or to 4 over the bottom one. A disabled button moves nothing, though the timer keeps
        // running.
        group->SetTopVisibleLinkIndex(group->TopVisibleLinkIndex() - 1);
    }
    if (ScrollDownHeld && (info->GetBottomScrollButtonState() & sDisabled) == 0) {
        group->SetTopVisibleLinkIndex(group->TopVisibleLinkIndex() + 1);
    }
}

// --- input ---

bool TqxCustomNavBar::CanFocus() const
{
    // TabStop governs more than the Tab key: with it off, DialogChar turns accelerators away as
    // well.
    return TqxNavBarControlBase::CanFocus() && TabStop();
}

bool TqxCustomNavBar::CanFocusOnClickAt(Integer X, Integer Y) const
{
    if (!TqxNavBarControlBase::CanFocusOnClickAt(X, Y)) {
        return false;
    }
    // The controller hit-tests the layout as the press finds it.
    auto *bar = const_cast<TqxCustomNavBar *>(this);
    bar->CheckLayout();
    return bar->Controller()->CanFocusOnClick({X, Y});
}

void TqxCustomNavBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::MouseDown(Button, Shift, X, Y);
    if (!alive.Alive()) {
        return;
    }
    SourceShift = Shift;
    SourcePoint = {X, Y};
    CheckLayout();
    // The focus object is looked up before the controller reacts, because its reaction can change
    // what lies under the point. The focus itself moves only after the controller has handled the
    // press.
    TqxNavBarCustomAccessibilityHelper *pressed = FocusObjectAtPress(SourcePoint);
    Controller()->MouseDown(Button, Shift, SourcePoint);
    if (alive.Alive() && pressed != nullptr) {
        SetFocusedAccessibleObject(pressed);
    }
}

void TqxCustomNavBar::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    // Stored ahead of the early exits, so the scroll timer has the latest position even when the
    // rest of the move is skipped.
    TargetPoint = {X, Y};
    // A move does not force a layout: while the view information is out of date there is nothing
    // reliable to hit-test.
    if (FPainter == nullptr || !FPainter->IsViewInfoValid() || IsDesigning()) {
        return;
    }
    if (IsTopScrollButtonVisible() || IsBottomScrollButtonVisible()) {
        RedrawScrollButtons();
    }
    // A move that starts a drag ends here and reaches neither the inherited handler nor the
    // controller as a hover.
    if (CheckDragStart(TargetPoint)) {
        return;
    }
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::MouseMove(Shift, X, Y);
    if (!alive.Alive()) {
        return;
    }
    Controller()->MouseMove(Shift, TargetPoint);
}

void TqxCustomNavBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // During a drag the source and pressed fields stay as they are, since the gesture is not over.
    if (IsDragging()) {
        return;
    }
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::MouseUp(Button, Shift, X, Y);
    if (!alive.Alive()) {
        return;
    }
    SourcePoint = {X, Y};
    Controller()->MouseUp(Button, Shift, SourcePoint);
    if (!alive.Alive()) {
        return;
    }
    // The press state is cleared only after the controller has had the release, so it can still
    // compare the release with the press.
    SourceShift = {};
    PressedGroup = nullptr;
    PressedLink = nullptr;
    SourceGroup = nullptr;
    SourceLink = nullptr;
}

bool TqxCustomNavBar::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos)
{
    // The view's controller decides alone: the common control's wheel would scroll several
    // lines a notch through the shown scroll bar.
    return Controller()->MouseWheel(Shift, WheelDelta, MousePos);
}

void TqxCustomNavBar::DoMouseEnterControl(TControl *AControl)
{
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::DoMouseEnterControl(AControl);
    if (alive.Alive()) {
        InvalidateAll(doRedraw);
    }
}

void TqxCustomNavBar::DoMouseLeaveControl(TControl *AControl)
{
    // A point outside the client area, so a running scroll timer finds no button under it at the
    // next tick and stops.
    TargetPoint = {-1, -1};
    // Assigned directly rather than through the hot-track methods, so these two lines raise no
    // hot-track events.
    HotGroup = nullptr;
    HotLink = nullptr;
    if (NavBarDragObject() != nullptr) {
        NavBarDragObject()->UpdateTarget();
    }
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::DoMouseLeaveControl(AControl);
    if (!alive.Alive()) {
        return;
    }
    if (FPainter != nullptr) {
        Controller()->MouseLeave();
    }
    InvalidateAll(doRecalc);
}

// Tries groups first, then selectable links, then the view's own accelerators, so a group wins
// when a letter is shared. A match runs the mouse-up half of a click: the click events fire, but
// the press events do not.
bool TqxCustomNavBar::DialogChar(QChar C)
{
    if (!CanFocus()) {
        return false;
    }
    CheckLayout();
    if (TqxNavBarGroup *group = ViewInfo()->GetGroupByAccel(C)) {
        DoGroupMouseUp(group);
        return true;
    }
    if (TqxNavBarItemLink *link = ViewInfo()->GetSelectableLinkByAccel(C)) {
        DoLinkMouseUp(link);
        return true;
    }
    return ViewInfo()->ExecuteViewAccel(C);
}

// The controller's cursor wins; 0 means it has none to offer, and then a hot group is considered
// before a hot link. False leaves the cursor to the default handling.
bool TqxCustomNavBar::SetCursorForHotElement()
{
    TCursor cursor = Controller()->GetCursor();
    if (cursor == 0) {
        if (HotGroup != nullptr) {
            cursor = FCursors->HotTrackedGroupCursor();
        } else if (HotLink != nullptr) {
            cursor = FCursors->HotTrackedLinkCursor();
        }
    }
    if (cursor == 0 || Screen == nullptr) {
        return false;
    }
    ::SetCursor(Screen->Cursors(cursor));
    return true;
}

// Cases that return have dealt with the message completely; those that break go on to the
// inherited procedure at the end.
void TqxCustomNavBar::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        TqxNavBarControlBase::WndProc(Message);
        // The inherited call fills in Result, so the flag is added afterwards. Without it, dialog
        // navigation would take the arrow keys and KeyDown would not get them to move the focus.
        Message.Result |= DLGC_WANTARROWS;
        return;
    case WM_SETCURSOR:
        if (Screen != nullptr && Screen->Cursor() == crDefault && SetCursorForHotElement()) {
            Message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (DialogChar(QChar(static_cast<char16_t>(Message.WParam)))) {
            Message.Result = 1;
            return;
        }
        break;
    case WM_VSCROLL:
        // A scroll request sent to the bar itself scrolls as its shown scroll bar would.
        if (FScrollBar->Visible()) {
            // The low word holds the scroll request and the high word a 16-bit position. Requests
            // above scEndScroll have no matching scroll code and are treated as scEndScroll.
            const Word code = LOWORD(Message.WParam);
            Integer position = HIWORD(Message.WParam);
            FScrollBar->Scroll(code <= scEndScroll ? static_cast<TScrollCode>(code) : scEndScroll,
                               position);
        }
        Message.Result = 0;
        return;
    case CM_HINTSHOW:
        Message.Result = NavBarDoHintShow(this, *reinterpret_cast<THintInfo *>(Message.LParam));
        return;
    case CM_SYSCOLORCHANGE:
        if (FPainter != nullptr) {
            ViewInfo()->RefreshViewResources();
        }
        InvalidateAll(doRedraw);
        break;
    case WM_CREATE:
        // The inherited handling comes first so that the window is set up before the buffer is
        // sized and the view is recreated.
        TqxNavBarControlBase::WndProc(Message);
        GrowBuffer();
        InvalidateAll(doRecreate);
        return;
    default:
        break;
    }
    TqxNavBarControlBase::WndProc(Message);
}
