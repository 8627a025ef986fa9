// The pointer side of a bar window: entering and leaving, hot tracking, selection by the mouse
// and by code, presses, releases and clicks.

#include "platform/fw/forms/app_forms.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_keyboard_navigation.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

/// Whether the control hosts an inner window that has the focus: an edit being typed in.
bool HasFocusedInnerWindow(const TqxBarItemControl *AControl)
{
    // A null control fails the cast and gives false, so callers may pass the selected control
    // without checking it first.
    const auto *win = dynamic_cast<const TqxBarWinControl *>(AControl);
    return win != nullptr && win->HasInnerWindow() && win->Focused();
}

/// Holds the manager's focus-change lock while the selection moves from one control straight to
/// another: an edit left on the way does not hand the focus back in between.
class TFocusChangeLockScope
{
public:
    // FManager stays null when no lock is wanted, so the destructor unlocks exactly when the
    // constructor locked.
    TFocusChangeLockScope(TqxBarManager *AManager, bool ALock)
        : FManager(ALock ? AManager : nullptr)
    {
        if (FManager != nullptr) {
            FManager->LockFocusChange();
        }
    }
    ~TFocusChangeLockScope()
    {
        if (FManager != nullptr) {
            FManager->UnlockFocusChange();
        }
    }
    // A copy would run the destructor a second time and release a lock it never took.
    TFocusChangeLockScope(const TFocusChangeLockScope &) = delete;
    TFocusChangeLockScope &operator=(const TFocusChangeLockScope &) = delete;

private:
    TqxBarManager *FManager;
};

} // namespace

// --- pointer bookkeeping ---

TRect TCustomqxBarControl::GetScreenRect() const
{
    // The whole window, its frame included: a pointer on a floating toolbar's border is over it.
    TRect r;
    if (HandleAllocated() && GetWindowRect(WindowHandle(), &r)) {
        return r;
    }
    // Without a usable window rectangle the client area stands in, shifted to screen coordinates:
    // a client origin at (100, 50) with a client area of 200 by 30 gives (100, 50, 300, 80).
    const TPoint origin = ClientToScreen(TPoint{0, 0});
    const TRect client = ClientRect();
    return TRect{origin.X, origin.Y, origin.X + client.Right, origin.Y + client.Bottom};
}

TRect TCustomqxBarControl::GetBoundsRect() const
{
    // Unlike GetScreenRect there is no fall-back to the client area here: without a window the
    // result is an empty rectangle.
    TRect r;
    if (!HandleAllocated() || !GetWindowRect(WindowHandle(), &r)) {
        return TRect{};
    }
    return r;
}

// While customizing, the pointer counts as outside wherever it is, which switches off hot tracking
// and the items' own press and release notices. With ACheckMove a pointer still resting at
// FLastMousePos also counts as outside, so callers read true as "nothing new to handle", not as
// proof that it left.
bool TCustomqxBarControl::IsMouseOutside(bool ACheckMove) const
{
    if (IsCustomizing()) {
        return true;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    if (ACheckMove && cursor == FLastMousePos) {
        return true;
    }
    return !PointInRect(GetScreenRect(), cursor);
}

bool TCustomqxBarControl::IsCursorOverWindow() const
{
    TPoint cursor;
    GetCursorPos(&cursor);
    // This asks which window is really under the pointer, so a window covering this one gives
    // false, where the rectangle test of IsMouseOutside would still call the pointer inside.
    return HandleAllocated() && WindowFromPoint(cursor) == WindowHandle();
}

void TCustomqxBarControl::ResendMouseMove()
{
    TPoint cursor;
    GetCursorPos(&cursor);
    // The move goes to whichever bar window lies under the pointer, which need not be this one;
    // anything else there gets nothing.
    auto *bar = dynamic_cast<TCustomqxBarControl *>(FindControl(WindowFromPoint(cursor)));
    if (bar == nullptr || !bar->HandleAllocated()) {
        return;
    }
    // The pointer has not really moved, so a remembered position equal to the cursor would make
    // IsMouseOutside(true) discard the posted move. FResentMousePos records the same spot so that
    // IsResentMoveOverKeyboardSelection can tell this move from a real one.
    bar->ResetLastMousePos();
    bar->FResentMousePos = cursor;
    const TPoint client = bar->ScreenToClient(cursor);
    PostMessage(bar->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.X, client.Y));
}

void TCustomqxBarControl::UpdateMousePosition(Integer X, Integer Y)
{
    // The two tests separate a pointer that left from one that merely rested. Outside by the first
    // but not by the second means unmoved, and nothing happens; outside by both means gone (or
    // customizing), and the leave handling runs.
    if (IsMouseOutside(true)) {
        if (!IsMouseOutside(false)) {
            return;
        }
        MouseTrackingLeave();
        return;
    }
    // The position is kept in screen coordinates because IsMouseOutside compares it with
    // GetCursorPos.
    FLastMousePos = ClientToScreen(TPoint{X, Y});
}

void TCustomqxBarControl::MouseTrackingLeave()
{
    // The point (-1, -1) stands for "no pointer in this window": the next MouseMove or MouseDown
    // that finds it may run MouseEnter. It is set even when the manager tracks another window or
    // the leave is ignored.
    FLastMousePos = TPoint{-1, -1};
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->IsMouseTrackingControl(this) && !IgnoreMouseLeave()) {
        manager->StopMouseTracking(this);
        MouseLeave();
    }
}

bool TCustomqxBarControl::IsTrackedPointInside(const TPoint &APoint)
{
    if (!HandleAllocated()) {
        return false;
    }
    const TPoint screen = ClientToScreen(APoint);
    // For the focused bar any point within its window rectangle counts, even where another window
    // covers it. Otherwise the point must hit this very window or one of its controls.
    if (IsFocusedBar()) {
        return PointInRect(GetBoundsRect(), screen);
    }
    return WindowFromPoint(screen) == WindowHandle() || GetControlAtPos(APoint) != nullptr;
}

void TCustomqxBarControl::MouseEnter(TShiftState Shift, TPoint APoint, TqxBarItemControl *AControl)
{
    Q_UNUSED(Shift)
    TqcObjectLinkScope self(this);
    // Starting to track can end with this window freed, hence the check before its members are
    // touched again.
    if (TqxBarManager *manager = GetBarManager()) {
        manager->StartMouseTracking(this);
        if (!self.Alive()) {
            return;
        }
    }
    NotifyItemMouseMove(AControl != nullptr ? AControl->Link() : nullptr, APoint);
    SetViewState(1);
}

void TCustomqxBarControl::SetViewState(Integer Value)
{
    // The view state is frozen while customizing: MouseEnter's 1 and MouseLeave's 0 are both
    // dropped.
    if (Value == FViewState || IsCustomizing()) {
        return;
    }
    const Integer old = FViewState;
    FViewState = Value;
    ViewStateChanged(old);
}

void TCustomqxBarControl::MouseLeave()
{
    SetViewState(0);
    // A null link makes the tracked item receive its own MouseLeave and clears FTrackedLink.
    NotifyItemMouseMove(nullptr, TPoint{-1, -1});
    // Only mark state 1 is undone by leaving; the 2 set by DoubleClickControl stays.
    if (FMarkState == 1) {
        SetMarkState(0);
    }
    // Only a selection the pointer made is dropped. TrackControl sets SelectedByMouse and
    // SetSelectedControl clears it, so an item chosen by a press or by code survives the leave, as
    // does any selection while FClickedControl is held.
    TqxBarItemControl *selected = GetSelectedControl();
    // An open drop-down keeps its control selected when the pointer leaves.
    if (FClickedControl == nullptr && selected != nullptr && !selected->IsDroppedDown()
        && !IsCustomizing() && selected->SelectedByMouse) {
        TrackControl(nullptr);
    }
}

void TCustomqxBarControl::NotifyItemMouseMove(TqxBarItemLink *ALink, TPoint APoint)
{
    // Moving from item A to item B calls A's MouseLeave, then B's MouseEnter and MouseMove, all in
    // one call; a further move within B calls only MouseMove. FTrackedLink changes before any of
    // these, so a nested call already sees the new link.
    if (ALink != FTrackedLink) {
        TqxBarItemLink *previous = FTrackedLink;
        FTrackedLink = ALink;
        // The previous link's control is told only while this window still contains it, since
        // controls can be made again between two moves.
        if (previous != nullptr && previous->Control() != nullptr
            && ContainsItemControl(previous->Control())) {
            previous->Control()->MouseLeave();
        }
        if (ALink != nullptr && ALink->Control() != nullptr) {
            ALink->Control()->MouseEnter(APoint);
        }
    }
    if (ALink != nullptr && ALink->Control() != nullptr) {
        ALink->Control()->MouseMove(APoint);
    }
}

void TCustomqxBarControl::ItemMouseDown(TqxBarItemLink *ALink, TPoint APoint, TMouseButton Button)
{
    if (ALink != nullptr && ALink->Control() != nullptr) {
        ALink->Control()->MouseDown(Button, APoint);
    }
}

void TCustomqxBarControl::ItemMouseUp(TqxBarItemLink *ALink, TPoint APoint, TMouseButton Button)
{
    if (ALink != nullptr && ALink->Control() != nullptr) {
        ALink->Control()->MouseUp(Button, APoint);
    }
}

// --- framework notifications ---

bool TCustomqxBarControl::IsPointerMessageDropped(const TMessage &Message) const
{
    // Both ranges are inclusive and end at the middle button and the vertical wheel. Messages of
    // the X buttons and the horizontal wheel have higher numbers and are not dropped here.
    const bool pointer = (Message.Msg >= WM_NCMOUSEMOVE && Message.Msg <= WM_NCMBUTTONDBLCLK)
                         || (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MOUSEWHEEL);
    // A window outside the active chain ignores the pointer unless it holds the capture; without
    // that exception a drag or sizing in progress would miss its moves and its release.
    return pointer && !IsInActiveChain() && !(HandleAllocated() && GetCapture() == WindowHandle());
}

void TCustomqxBarControl::WndProc(TMessage &Message)
{
    if (IsPointerMessageDropped(Message)) {
        return;
    }
    if (Message.Msg == WM_WINDOWPOSCHANGED) {
        // The cached background is thrown away when the window moved or was resized. Only a change
        // that carries both SWP_NOMOVE and SWP_NOSIZE, such as one of z-order, keeps it; a missing
        // structure counts as a move.
        const auto *pos = reinterpret_cast<const WINDOWPOS *>(Message.LParam);
        if (pos == nullptr
            || (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
            ClearBackgroundCache();
        }
    }
    TqcControl::WndProc(Message);
}

void TCustomqxBarControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TqcObjectLinkScope self(this);
    TqcControl::MouseMove(Shift, X, Y);
    if (!self.Alive() || IsBarDestroying()) {
        return;
    }
    const TPoint point{X, Y};
    // Sizing and the pending drag come before the active chain test, so they continue by capture
    // even when the window is not in the chain.
    if (IsItemResizing()) {
        static_cast<TqxBarItemControl *>(FResizingControl->Target)->Sizing(point);
        return;
    }
    // The move that leaves the drag threshold becomes the drag and nothing else.
    if (FDragPending && DragPendingMove(point)) {
        return;
    }
    if (!IsInActiveChain()) {
        return;
    }
    TqxBarItemControl *control = GetControlAtPos(point);
    // This is the first move since the pointer was last known to be gone, so the window is entered
    // before the move is handled.
    if (FLastMousePos == TPoint{-1, -1} && !IsMouseOutside(true)) {
        MouseEnter(Shift, point, control);
    }
    DoMouseMove(Shift, point, control);
    if (self.Alive()) {
        // The position must be recorded last. DoMouseMove starts with IsMouseOutside(true), and if
        // the new position were already stored it would take the move for a resting pointer and
        // drop it.
        UpdateMousePosition(X, Y);
    }
}

void TCustomqxBarControl::DoMouseMove(TShiftState Shift, TPoint APoint, TqxBarItemControl *AControl)
{
    Q_UNUSED(Shift)
    if (IsMouseOutside(true)) {
        return;
    }
    NotifyItemMouseMove(AControl != nullptr ? AControl->Link() : nullptr, APoint);
    // An edit being typed in keeps the selection whatever the pointer does.
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && HasFocusedInnerWindow(manager->SelectedItemControl())) {
        return;
    }
    TqxBarItemControl *control = AControl;
    // An item that cannot be hot tracked is treated as empty space for the selection, though it
    // was still told of the move above.
    if (control != nullptr && !control->CanHotTrack()) {
        control = nullptr;
    }
    if (IsResentMoveOverKeyboardSelection()) {
        // The pointer has not moved since the window was told it anew (its controls were made
        // again, a command's state changed): the entry the keys chose in menu mode stays, or
        // Alt+F under a pointer resting on Edit would open Edit once File's menu has shown.
        return;
    }
    // On an inactive toolbar a move onto empty space passes null to TrackControl and deselects; on
    // an active one it changes nothing. While FClickedControl is set, the selection stays put even
    // over another item.
    const bool activeToolbar = GetBarControlKind() == bckToolbar && FIsActive;
    // In menu mode empty space keeps the selection, and so does an open child menu.
    if ((!activeToolbar || control != nullptr) && FClickedControl == nullptr
        && (control != nullptr || FChildBar == nullptr)) {
        TrackControl(control);
    }
}

bool TCustomqxBarControl::IsResentMoveOverKeyboardSelection()
{
    TPoint cursor;
    GetCursorPos(&cursor);
    // The first cursor position that differs forgets the resent one for good. With a move resent
    // at (300, 200), a move seen there keeps the keys' choice; one at (301, 200) lets the pointer
    // select again, and so does a later return to (300, 200).
    if (cursor != FResentMousePos) {
        FResentMousePos = TPoint{-1, -1};
        return false;
    }
    const TqxBarItemControl *selected = GetSelectedControl();
    return FIsActive && selected != nullptr && !selected->SelectedByMouse;
}

void TCustomqxBarControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcObjectLinkScope self(this);
    TqcControl::MouseDown(Button, Shift, X, Y);
    if (!self.Alive() || IsBarDestroying() || !IsInActiveChain()) {
        return;
    }
    const TPoint point{X, Y};
    TqxBarItemControl *control = GetControlAtPos(point);
    // A press may arrive with no move before it, for instance when the window appeared under a
    // resting pointer, so the entering is made up for here.
    if (FLastMousePos == TPoint{-1, -1} && !IsCustomizing()) {
        MouseEnter(Shift, point, control);
    }
    // The first press must already have selected the control. The second is then consumed as a
    // double click and does not reach DoMouseDown, so it neither presses the item nor begins a
    // drag.
    if (Shift.Contains(ssDouble) && control != nullptr && control == GetSelectedControl()
        && control->IsDesigningOrExpandable()) {
        DoubleClickControl(control);
        return;
    }
    DoMouseDown(Button, Shift, control, point);
}

void TCustomqxBarControl::UpdateControlStyle()
{
    TqxBarManager *manager = GetBarManager();
    // csDoubleClicks lets the framework report the double presses that MouseDown looks for. With
    // bmsStandard it is off except while customizing. The style is written only when the flag
    // really changes.
    const bool accept
        = manager != nullptr && (manager->GetEffectiveStyle() != bmsStandard || IsCustomizing());
    const TControlStyle style = ControlStyle();
    if (style.Contains(csDoubleClicks) != accept) {
        SetControlStyle(accept ? style + TControlStyle{csDoubleClicks}
                               : style - TControlStyle{csDoubleClicks});
    }
}

void TCustomqxBarControl::DoubleClickControl(TqxBarItemControl *AControl)
{
    // The order decides the outcome: designing opens the item's default event, otherwise an item
    // that cannot expand runs its default handling, and only an expandable one reaches the marks
    // below.
    if (IsManagerDesigning(GetBarManager())) {
        if (TqxBarItem *item = AControl->GetItem()) {
            item->EditDefaultEvent();
        }
        return;
    }
    if (!AControl->CanExpand()) {
        AControl->HandleDefaultDynamic();
        return;
    }
    // The mark changed is that of the window showing the item's own links, not of the window that
    // was double-clicked. A missing item, link list or window, or a hidden mark, ends it without
    // effect.
    TqxBarItem *item = AControl->GetItem();
    TqxBarItemLinks *links = item != nullptr ? item->GetItemLinks() : nullptr;
    TCustomqxBarControl *window = links != nullptr ? links->BarControl() : nullptr;
    if (window != nullptr && window->IsMarkVisible()) {
        window->SetMarkState(2);
    }
}

void TCustomqxBarControl::DoMouseDown(TMouseButton Button,
                                      TShiftState Shift,
                                      TqxBarItemControl *AControl,
                                      TPoint APoint)
{
    // The false argument matters: a press normally comes with the pointer at rest, which the move
    // check would count as outside.
    if (!IsMouseOutside(false)) {
        ItemMouseDown(AControl != nullptr ? AControl->Link() : nullptr, APoint, Button);
    }
    if (IsCustomizing()) {
        // A press selects and may drag; no link runs while the bars are customized.
        TqcObjectLinkScope self(this);
        // The selection has to come first, because BeginDragItemControl takes the control to drag
        // from the design controller's last selection. A right press goes on from here to the
        // popup below.
        SelectInDesign(AControl, Button, Shift);
        if (!self.Alive()) {
            return;
        }
        if (Button == mbLeft) {
            BeginDragItemControl(APoint);
            return;
        }
    } else if (Button == mbLeft) {
        PressItemControl(AControl);
        return;
    }
    if (Button != mbRight) {
        return;
    }
    // The right press opens the customizing popup (a toolbar's: the toolbars popup) at once.
    TqcObjectLinkScope self(this);
    // A right press on the already selected item keeps the focus where it is; on any other item or
    // on empty space the focus is released first, which may free the window.
    if (AControl != GetSelectedControl()) {
        ReleaseFocus();
    }
    if (self.Alive() && IsCustomizingPopupTrigger(true)) {
        ShowCustomizingPopup(AControl);
    }
}

void TCustomqxBarControl::PressItemControl(TqxBarItemControl *AControl)
{
    if (AControl == nullptr || !AControl->GetEnabled() || !AControl->AcceptsMouse()) {
        return;
    }
    // This also clears SelectedByMouse, so the pressed item stays selected when the pointer leaves
    // the window.
    SetSelectedControl(AControl);
    if (TqxBarManager *manager = GetBarManager()) {
        manager->HideHint();
    }
    // A toolbar enters menu mode in its own press handling; other windows are in it already
    // or enter it here.
    if (!FIsActive && GetBarControlKind() == bckSubMenu) {
        ChangeActive(true);
    }
    // The selection is read again because the calls above may have changed it. The animation flag
    // is raised only now, since SetSelectedControl clears it on a sub item.
    TqxBarItemControl *selected = GetSelectedControl();
    if (auto *buttonLike = dynamic_cast<TqxBarButtonLikeControl *>(selected)) {
        buttonLike->AnimateNextOpening = true;
    }
    if (selected != nullptr && selected->HasInnerWindow()) {
        MakeItemControlVisible(selected);
    }
    TqcObjectLinkScope self(this);
    TqcObjectLinkScope controlAlive(AControl);
    // Running the press may free the window, the control or both, so each is checked before it is
    // used again.
    AControl->PressControl(true);
    if (!self.Alive()) {
        return;
    }
    if (!controlAlive.Alive()) {
        // The address is only compared, not followed: FClickedControl must not keep pointing at
        // the freed control.
        if (FClickedControl == AControl) {
            FClickedControl = nullptr;
        }
        return;
    }
    if (auto *button = dynamic_cast<TqxBarButtonControl *>(GetSelectedControl())) {
        button->AnimateNextOpening = false;
    }
}

void TCustomqxBarControl::CaptureMouseForControl(TqxBarItemControl *AControl)
{
    // Until the release, FClickedControl stops DoMouseMove and MouseLeave from changing the
    // selection. The capture brings that release here even when the button goes up outside the
    // window.
    FClickedControl = AControl;
    if (HandleAllocated()) {
        SetCapture(Handle());
    }
    AControl->Repaint();
}

void TCustomqxBarControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcObjectLinkScope self(this);
    TqcControl::MouseUp(Button, Shift, X, Y);
    if (!self.Alive()) {
        return;
    }
    const TPoint point{X, Y};
    if (!IsInActiveChain()) {
        return;
    }
    DoMouseUp(Button, Shift, GetControlAtPos(point), point);
}

void TCustomqxBarControl::DoMouseUp(TMouseButton Button,
                                    TShiftState Shift,
                                    TqxBarItemControl *AControl,
                                    TPoint APoint)
{
    Q_UNUSED(Shift)
    TqcObjectLinkScope self(this);
    if (!IsMouseOutside(false)) {
        ItemMouseUp(AControl != nullptr ? AControl->Link() : nullptr, APoint, Button);
    }
    if (self.Alive() && Button == mbRight && IsCustomizingPopupTrigger(false)) {
        ShowCustomizingPopup(AControl);
    }
}

// For any state at most one of press and release triggers, so one right click cannot open the
// popup twice. While customizing it is the press, whatever the flags. Otherwise, with bit 256 set
// it is the release; without it the press, unless the window belongs to a quick popup chain.
bool TCustomqxBarControl::IsCustomizingPopupTrigger(bool ADown) const
{
    const bool onRelease = (GetBehaviorFlags() & 256) != 0;
    if (ADown) {
        return IsCustomizing() || (!onRelease && !IsInQuickPopupChain());
    }
    return onRelease && !IsCustomizing();
}

// The control under the pointer is not used: the popup is for the design controller's last
// selected link, or for none if this window does not show that link.
void TCustomqxBarControl::ShowCustomizingPopup(TqxBarItemControl *AControl)
{
    Q_UNUSED(AControl)
    ShowControlCustomizingPopup(GetLastSelectedControl());
}

void TCustomqxBarControl::ShowControlCustomizingPopup(TqxBarItemControl *AControl)
{
    TqxBarManager *manager = GetBarManager();
    IqxBarDesignController *controller = QueryBarDesignController();
    // Without a control the popup is still shown while the manager is designing, then with a null
    // link; in other cases nothing opens.
    if ((AControl != nullptr || (manager != nullptr && manager->IsDesigning()))
        && controller != nullptr) {
        controller->ShowLinkCustomizingPopup(this,
                                             AControl != nullptr ? AControl->Link() : nullptr);
    }
}

void TCustomqxBarControl::WMLButtonUp(TMessage &Message)
{
    // The flag swallows a single release, which does not even reach the framework, and resets
    // itself.
    if (FIgnoreMouseClick) {
        FIgnoreMouseClick = false;
        return;
    }
    TqcObjectLinkScope self(this);
    // The link object is tested, not its target: if the edit was freed during sizing,
    // EndItemResizing must still free the link and release the capture.
    if (FResizingControl != nullptr) {
        EndItemResizing(true);
        return;
    }
    // The framework's release lets go of the mouse, which forgets the clicked control: take it
    // first.
    TqxBarItemControl *clicked = FClickedControl;
    TqcControl::Dispatch(Message);
    if (self.Alive() && FDragPending) {
        // Released inside the drag threshold: the press stays a selection.
        CancelPendingDrag();
        return;
    }
    if (!self.Alive() || !IsInActiveChain()) {
        return;
    }
    if (clicked != nullptr) {
        FClickedControl = nullptr;
        if (HandleAllocated() && GetCapture() == Handle()) {
            ReleaseCapture();
        }
    }
    // The macros keep the sign, so a release left of or above the window, possible under capture,
    // gives negative coordinates and fails the client area test below.
    const TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    if (PointInRect(ClientRect(), point) && FIsActive && !IsCustomizing()) {
        TqxBarItemControl *control = GetControlAtPos(point);
        if (control != nullptr && control->AcceptsMouse()) {
            // The click needs the release on the selected control. If A was pressed with the
            // capture and the button goes up over an enabled B, B is not selected and neither
            // branch runs; the HideAll at the end still closes the menus.
            if (control->GetEnabled() && control == GetSelectedControl()) {
                // An edit being typed in was handed the press beside its window: the release
                // goes after it, so that the edit ends what the press began.
                auto *hosting = dynamic_cast<TqxBarWinControl *>(control);
                if (hosting != nullptr && hosting->HasInnerWindow()) {
                    hosting->ForwardMouseMessage(WindowHandle(), Message);
                    if (!self.Alive()) {
                        return;
                    }
                }
                control->ClickControl(true);
                if (!self.Alive()) {
                    return;
                }
            } else if (!control->GetEnabled() && control != GetSelectedControl()
                       && GetBarControlKind() == bckToolbar) {
                // A release on a disabled toolbar item closes the menus, except while the selected
                // button has its drop-down open.
                auto *button = dynamic_cast<TqxBarButtonControl *>(GetSelectedControl());
                if (button == nullptr || !button->DroppedDownFlag()) {
                    HideAll();
                    if (!self.Alive()) {
                        return;
                    }
                }
            }
        }
    }
    // A press that captured the mouse ends menu mode wherever it was released, after any click has
    // run.
    if (clicked != nullptr && self.Alive()) {
        HideAll();
    }
}

// --- selection ---

void TCustomqxBarControl::SetSelectedControl(TqxBarItemControl *AControl)
{
    if (!HandleAllocated() || IsBarDestroying() || AControl == GetSelectedControl()) {
        return;
    }
    TqcObjectLinkScope self(this);
    TqxBarItemControl *selected = GetSelectedControl();
    {
        // The lock is taken only when one control directly replaces another; when the selection is
        // being cleared, the focus may go back at once. The inner block ends it before
        // ItemControlSelected can open a drop-down.
        TFocusChangeLockScope lock(GetBarManager(), selected != nullptr && AControl != nullptr);
        if (selected != nullptr && selected->Active()) {
            selected->DeactivateControl(true);
            if (!self.Alive()) {
                return;
            }
        }
        if (AControl != nullptr) {
            if (auto *subItem = dynamic_cast<TqxBarSubItemControl *>(AControl)) {
                subItem->AnimateNextOpening = false;
            }
            // Marks the selection as not made by the pointer: MouseLeave then keeps it, and a
            // resent move does not override it in menu mode.
            AControl->SelectedByMouse = false;
        }
        ChangeSelectedControl(AControl);
    }
    // The change can free the window or end with another control selected, so only a selection
    // that held is followed up.
    if (self.Alive() && AControl != nullptr && GetSelectedControl() == AControl) {
        ItemControlSelected(AControl);
    }
}

void TCustomqxBarControl::TrackControl(TqxBarItemControl *AControl)
{
    if (!HandleAllocated() || IsBarDestroying()) {
        return;
    }
    // While the keys navigate this window the pointer does not move its selection.
    IqxBarKeyboardNavigation *navigation = BarKeyboardNavigation();
    if (navigation != nullptr && navigation->IsNavigationBar(this)
        && (GetBehaviorFlags() & 64) != 0) {
        return;
    }
    TqxBarItemControl *selected = GetSelectedControl();
    if (AControl == selected || HasFocusedInnerWindow(selected)) {
        return;
    }
    TqcObjectLinkScope self(this);
    if (selected != nullptr && selected->Active()) {
        TFocusChangeLockScope lock(GetBarManager(), AControl != nullptr);
        // Closing lags behind as the control decides.
        selected->DeactivateControl(false);
        if (!self.Alive()) {
            return;
        }
    }
    if (AControl != nullptr) {
        // Set before the change, so that whatever the change calls already sees a selection made
        // by the pointer.
        AControl->SelectedByMouse = true;
    }
    ChangeSelectedControl(AControl);
    if (!self.Alive()) {
        return;
    }
    // Deselecting ends here, and so does a selection that was changed again on the way; only the
    // control asked for may open.
    TqxBarItemControl *now = GetSelectedControl();
    if (now == nullptr || now != AControl) {
        return;
    }
    // Under a dragged item a drop-down opens only when its links can take the item.
    if (IqxBarDesignController *controller = QueryBarDesignController();
        controller != nullptr && controller->DragKeepsDropDownShut(now)) {
        return;
    }
    if (auto *buttonLike = dynamic_cast<TqxBarButtonLikeControl *>(now)) {
        buttonLike->AnimateNextOpening = true;
    }
    now->ActivateControl(false);
}

void TCustomqxBarControl::ChangeSelectedControl(TqxBarItemControl *AControl)
{
    TqxBarItemControl *old = GetSelectedControl();
    if (old == AControl) {
        return;
    }
    // This is told while FSelectedLink still holds the old link.
    BarCustomizing()->BarControlSelected(this, AControl);
    FSelectedLink = AControl != nullptr ? AControl->Link() : nullptr;
    // With bit 64 set, any change of selection also ends the pressed-down mode, so
    // ItemControlSelected no longer opens the next drop-down.
    if ((GetBehaviorFlags() & 64) != 0) {
        FIsDowned = false;
    }
    if (TqxBarManager *manager = GetBarManager()) {
        // A customizing window reports through ChangeSelectedItemControl, which may free it. If
        // only the manager is customizing or designing, its selected control stays untouched; in
        // normal use it is simply set. The last selected link is updated in each case, but not by
        // a deselection.
        if (IsCustomizing()) {
            TqcObjectLinkScope self(this);
            manager->ChangeSelectedItemControl(AControl);
            if (!self.Alive()) {
                return;
            }
        } else if (!manager->IsCustomizingOrDesigning()) {
            manager->SetSelectedItemControl(AControl);
        }
        if (AControl != nullptr) {
            manager->SetLastSelectedLink(AControl->Link());
        }
    }
    if (old != nullptr) {
        RepaintItemControl(old);
    }
    if (AControl != nullptr) {
        RepaintItemControl(AControl);
    }
    if (AControl == nullptr) {
        SetCursor(crDefault);
    }
    // The manager's item hint follows the selection (and goes when nothing is selected).
    TqxBarManager *manager = GetBarManager();
    // On deselection the item hint is withdrawn only for a sub menu or with mark state 0; other
    // windows whose mark state is not 0 leave it alone.
    if (manager != nullptr
        && (AControl != nullptr || GetBarControlKind() == bckSubMenu || GetMarkState() == 0)) {
        manager->ShowItemHint(true, QString(), AControl);
    }
    // The window's hint is the selected item's long text: the application's hint takes it from
    // the window under the pointer, and a status bar shows it from there.
    const bool hinted = AControl != nullptr && manager != nullptr
                        && (AControl->GetEnabled() || manager->ShowHintForDisabledItems());
    // GetLongHint takes the part after the bar: "Open|Opens a file" gives "Opens a file", and a
    // hint without a bar is used whole. A disabled item leaves the hint empty unless the manager
    // shows hints for those too.
    SetHint(hinted ? GetLongHint(AControl->GetHint()) : QString());
    // A popup menu that runs its own loop keeps the application's hint itself: the pointer
    // may be anywhere while the keys choose.
    TCustomqxBarControl *root = GetRootBarControl(this);
    // The root of the window chain is examined, so a sub menu opened from such a popup also
    // updates the application's hint.
    auto *popup
        = root != nullptr && root->GetBarControlKind() == bckSubMenu && root->ItemLinks() != nullptr
              ? dynamic_cast<TqxBarPopupMenu *>(root->ItemLinks()->GetOwnerObject())
              : nullptr;
    if (popup != nullptr && popup->RunsOwnLoop()) {
        AppForms().SetHint(Hint());
    }
}

// SetSelectedControl calls this after a successful change, while TrackControl does not and opens
// items itself through ActivateControl. A drop-down that is already open is left as it is.
void TCustomqxBarControl::ItemControlSelected(TqxBarItemControl *AControl)
{
    // A toolbar in its pressed-down menu mode opens the drop-down the keys moved to.
    if (AControl != nullptr && GetBarControlKind() == bckToolbar && FIsDowned
        && dynamic_cast<TqxBarSubItemControl *>(AControl) != nullptr
        && !AControl->IsDroppedDown()) {
        AControl->OpenByKey();
    }
}
