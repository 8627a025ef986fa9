// The scroll bars and size grip of TqcControl: creation, layout, the settling of their
// visibility, scrolling by the bars and the wheel, and middle-button scrolling.

#include "ui/common/controls/control_scroll_bars.h"

#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/message_queue.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/controls/control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/painters/painter.h"
#include "ui/common/windows/cursor_table.h"
#include "ui/common/windows/message_windows.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The interval is in milliseconds. Together with the top speed below, it gives one scroll step per
// 20 ms tick at speed 12 and one per 12 ticks, about 240 ms, at speed 1.
constexpr UINT MiddleScrollInterval = 20;
constexpr Integer MaxMiddleScrollSpeed = 12;

bool IsHorizontalDirection(TqcScrollDirection ADirection)
{
    return ADirection == qsdLeft || ADirection == qsdRight;
}

} // namespace

// TqcControlScrollBar

TqcControlScrollBar::TqcControlScrollBar(TComponent *AOwner)
    : TqcScrollBar(AOwner)
{
    SetColor(clBtnFace);
    FControlStyle.Exclude(csFramed);
    // Without csNoDesignVisible, a bar whose Visible is false would still show in the form
    // designer.
    FControlStyle.Include(csNoDesignVisible);
    SetTabStop(false);
    // A bar starts hidden; ApplyPendingParams shows it once the layout has been settled.
    SetVisible(false);
}

TqcControlScrollBar::~TqcControlScrollBar()
{
    InvalidateObjectLinks(this);
}

void TqcControlScrollBar::ApplyPendingParams()
{
    // A bar about to be hidden keeps its old range. For a visible one, range and steps are set
    // before SetVisible, so it does not appear with stale values.
    if (PendingVisible) {
        ApplyScrollParams(PendingMin, PendingMax, PendingPosition, PendingPageSize, true);
        SetSmallChange(PendingSmallChange);
        SetLargeChange(PendingLargeChange);
    }
    SetEnabled(PendingEnabled);
    if (Visible() != PendingVisible) {
        SetVisible(PendingVisible);
    }
}

void TqcControlScrollBar::FocusParent()
{
    // A TqcControl decides through FocusesOnChildClick whether a click on its bar takes the focus.
    // Any other parent is focused whenever it can be.
    if (auto *control = dynamic_cast<TqcControl *>(Parent())) {
        if (control->FocusesOnChildClick(this)) {
            control->SetFocus();
        }
    } else if (Parent() != nullptr && Parent()->CanFocus()) {
        Parent()->SetFocus();
    }
}

void TqcControlScrollBar::Dispatch(TMessage &Message)
{
    // The parent gets the focus before the bar handles the press. Focus handlers may destroy the
    // bar, in which case the message must go no further.
    if (Message.Msg == WM_LBUTTONDOWN) {
        TControlGuard guard(this);
        FocusParent();
        if (!guard.Alive()) {
            return;
        }
    } else if (Message.Msg == CM_DESIGNHITTEST) {
        // A nonzero answer makes the designer pass the mouse to the bar, so the content can be
        // scrolled at design time.
        Message.Result = 1;
        return;
    }
    TqcScrollBar::Dispatch(Message);
}

void TqcControlScrollBar::RefreshState()
{
    UpdateControlState();
}

// TqcSizeGrip

TqcSizeGrip::TqcSizeGrip(TComponent *AOwner)
    : TCustomControl(AOwner)
    , FLookAndFeel(new TqcLookAndFeel(this))
{
    SetColor(clBtnFace);
    FControlStyle.Include(csNoDesignVisible);
    FLookAndFeel->OnLookAndFeelChanged
        = TqcLookAndFeelChangedEvent(this, &TqcSizeGrip::LookAndFeelChanged);
    SetVisible(false);
}

TqcSizeGrip::~TqcSizeGrip()
{
    // The handler is detached first, so a change notice during destruction cannot reach a grip
    // that is partly gone.
    FLookAndFeel->OnLookAndFeelChanged = nullptr;
}

void TqcSizeGrip::LookAndFeelChanged(TqcLookAndFeel *, TqcLookAndFeelValues)
{
    Invalidate();
}

void TqcSizeGrip::Paint()
{
    Canvas()->Brush()->SetColor(FLookAndFeel->GetActivePainter()->GetSizeGripColor());
    // The fill covers the whole client area, which is why Dispatch can report WM_ERASEBKGND as
    // done without erasing; that avoids flicker.
    Canvas()->FillRect(ClientRect());
}

void TqcSizeGrip::Dispatch(TMessage &Message)
{
    if (Message.Msg == WM_ERASEBKGND) {
        Message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(Message);
}

void TqcSizeGrip::RefreshState()
{
    UpdateControlState();
}

// TqcControl: creation and layout

void TqcControl::CreateScrollBars()
{
    // FSizeGrip stands for all three parts: it is created last, and the other methods test it to
    // learn whether the bars exist. A second call therefore creates nothing.
    if (!NeedsScrollBars() || FSizeGrip != nullptr) {
        return;
    }
    // The parts have no owner, so this control must free them itself, which DestroyScrollBars
    // does.
    FHScrollBar = CreateScrollBar(sbHorizontal);
    SetUpScrollBar(FHScrollBar, sbHorizontal);
    FVScrollBar = CreateScrollBar(sbVertical);
    SetUpScrollBar(FVScrollBar, sbVertical);
    FSizeGrip = new TqcSizeGrip(nullptr);
    FSizeGrip->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel.get());
    FSizeGrip->SetControlStyle(FSizeGrip->ControlStyle() + TControlStyle{csReplicatable});
    GetSettingsController()->AddControl(this);
}

TqcControlScrollBar *TqcControl::CreateScrollBar(TScrollBarKind)
{
    // The kind is ignored here because SetUpScrollBar assigns it afterwards, for the first
    // creation as well as for a replacement.
    return new TqcControlScrollBar(nullptr);
}

void TqcControl::SetUpScrollBar(TqcControlScrollBar *ABar, TScrollBarKind AKind)
{
    ABar->SetKind(AKind);
    ABar->OnScroll = TScrollEvent(this, &TqcControl::ScrollBarScroll);
    ABar->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel.get());
    ABar->SetControlStyle(ABar->ControlStyle() + TControlStyle{csReplicatable});
}

void TqcControl::RecreateScrollBar(TScrollBarKind AKind)
{
    if (FSizeGrip == nullptr) {
        return;
    }
    // The slot is a reference to the field itself, so one assignment below replaces the right bar.
    // Until then the old bar stays in place, and a null result from CreateScrollBar leaves
    // everything as it was.
    TqcControlScrollBar *&slot = AKind == sbHorizontal ? FHScrollBar : FVScrollBar;
    TqcControlScrollBar *old = slot;
    TqcControlScrollBar *bar = CreateScrollBar(AKind);
    if (bar == nullptr) {
        return;
    }
    SetUpScrollBar(bar, AKind);
    // The pending parameters carry over, so a settled layout stays settled; the new bar shows
    // once the next update applies them.
    bar->PendingMin = old->PendingMin;
    bar->PendingMax = old->PendingMax;
    bar->PendingPosition = old->PendingPosition;
    bar->PendingPageSize = old->PendingPageSize;
    bar->PendingSmallChange = old->PendingSmallChange;
    bar->PendingLargeChange = old->PendingLargeChange;
    bar->PendingEnabled = old->PendingEnabled;
    bar->PendingVisible = old->PendingVisible;
    bar->AllowShow = old->AllowShow;
    bar->AllowHide = old->AllowHide;
    bar->SetBoundsRect(old->BoundsRect());
    // The field points to the new bar before the old one is freed, so code that runs during the
    // freeing does not find a dead bar in it.
    slot = bar;
    FreeAndNil(old);
    // Without a window the bar stays unparented for now; InitializeAfterCreateWnd parents it
    // later.
    if (HandleAllocated()) {
        bar->SetParent(this);
    }
    UpdateScrollBars();
}

void TqcControl::DestroyScrollBars()
{
    if (FSizeGrip == nullptr) {
        return;
    }
    // The control leaves the settings controller before its parts are freed. The controller is
    // tested for null here, unlike at creation.
    if (TqcSettingsController *settings = GetSettingsController()) {
        settings->RemoveControl(this);
    }
    FSizeGrip->Free();
    FSizeGrip = nullptr;
    FVScrollBar->Free();
    FVScrollBar = nullptr;
    FHScrollBar->Free();
    FHScrollBar = nullptr;
}

void TqcControl::RecreateScrollBars()
{
    if (NeedsScrollBars()) {
        // Bars that already exist are kept, since CreateScrollBars returns early for them. Despite
        // the method's name, only missing ones are made.
        CreateScrollBars();
        if (HandleAllocated()) {
            ParentInternalControls();
        }
    } else {
        DestroyScrollBars();
    }
}

void TqcControl::ParentInternalControls()
{
    if (!NeedsScrollBars() || FSizeGrip == nullptr) {
        return;
    }
    FHScrollBar->SetParent(this);
    FVScrollBar->SetParent(this);
    FSizeGrip->SetParent(this);
}

void TqcControl::InitializeAfterCreateWnd()
{
    ParentInternalControls();
}

bool TqcControl::IsHScrollBarVisible() const
{
    if (!NeedsScrollBars() || FHScrollBar == nullptr) {
        return false;
    }
    // While a layout is being worked out, the pending state is the answer, so page sizes
    // calculated in a pass can allow for the bars that pass assumes. At other times the real state
    // counts.
    return FCalculatingScrollBarParams ? FHScrollBar->PendingVisible : FHScrollBar->Visible();
}

bool TqcControl::IsVScrollBarVisible() const
{
    if (!NeedsScrollBars() || FVScrollBar == nullptr) {
        return false;
    }
    return FCalculatingScrollBarParams ? FVScrollBar->PendingVisible : FVScrollBar->Visible();
}

TRect TqcControl::CalcHScrollBarBounds() const
{
    TRect r = GetClientBounds();
    // The bar lies directly below the client bounds and is as wide as they are. With a bottom of
    // 200 and a bar height of 17 it spans 200 to 217.
    r.Top = r.Bottom;
    r.Bottom = r.Top + FHScrollBar->Height();
    return r;
}

TRect TqcControl::CalcVScrollBarBounds() const
{
    TRect r = GetClientBounds();
    r.Left = r.Right;
    r.Right = r.Left + FVScrollBar->Width();
    return r;
}

TRect TqcControl::CalcSizeGripBounds() const
{
    const TRect h = CalcHScrollBarBounds();
    const TRect v = CalcVScrollBarBounds();
    // The grip fills the corner to the right of the horizontal bar and below the vertical one,
    // which neither bar covers.
    return TRect{v.Left, h.Top, v.Left + FVScrollBar->Width(), h.Top + FHScrollBar->Height()};
}

void TqcControl::SetInternalControlsBounds()
{
    if (FSizeGrip == nullptr) {
        return;
    }
    // Hidden parts keep their old bounds; they are placed by the first call made after they become
    // visible.
    if (FHScrollBar->Visible()) {
        FHScrollBar->SetBoundsRect(CalcHScrollBarBounds());
    }
    if (FVScrollBar->Visible()) {
        FVScrollBar->SetBoundsRect(CalcVScrollBarBounds());
    }
    if (FSizeGrip->Visible()) {
        FSizeGrip->SetBoundsRect(CalcSizeGripBounds());
    }
}

void TqcControl::UpdateInternalControlsState()
{
    if (!NeedsScrollBars() || FSizeGrip == nullptr) {
        return;
    }
    if (FHScrollBar->Visible()) {
        FHScrollBar->RefreshState();
    }
    if (FVScrollBar->Visible()) {
        FVScrollBar->RefreshState();
    }
    if (FSizeGrip->Visible()) {
        FSizeGrip->RefreshState();
    }
}

void TqcControl::BringInternalControlsToFront()
{
    if (FSizeGrip == nullptr) {
        return;
    }
    FHScrollBar->BringToFront();
    FVScrollBar->BringToFront();
    FSizeGrip->BringToFront();
}

void TqcControl::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars != Value) {
        FScrollBars = Value;
        BoundsChanged();
    }
}

void TqcControl::CheckScrollBarMetrics()
{
    if (!NeedsScrollBars() || FSizeGrip == nullptr) {
        return;
    }
    const Integer height = GetSystemMetrics(SM_CYHSCROLL);
    const Integer width = GetSystemMetrics(SM_CXVSCROLL);
    // Both sizes are set before the single BoundsChanged, so the layout is not worked out with one
    // new and one old size.
    if (FHScrollBar->Height() != height || FVScrollBar->Width() != width) {
        FHScrollBar->SetHeight(height);
        FVScrollBar->SetWidth(width);
        BoundsChanged();
    }
}

// TqcControl: the settling of the scroll bars

void TqcControl::SetScrollBarParams(TScrollBarKind AKind,
                                    Integer AMin,
                                    Integer AMax,
                                    Integer AStep,
                                    Integer APage,
                                    Integer APos,
                                    bool AAllowShow,
                                    bool AAllowHide)
{
    // Only pending values are stored here; nothing changes on screen until UpdateScrollBars
    // applies them.
    if (FSizeGrip == nullptr) {
        return;
    }
    TqcControlScrollBar *bar = AKind == sbHorizontal ? FHScrollBar : FVScrollBar;
    const TScrollStyle own = AKind == sbHorizontal ? ssHorizontal : ssVertical;
    // A bar must be allowed both by the caller and by the ScrollBars style. One that is not
    // allowed is hidden whatever its range, and AllowHide plays no part.
    bar->AllowShow = AAllowShow && (FScrollBars == ssBoth || FScrollBars == own);
    bar->AllowHide = AAllowHide;
    if (!bar->AllowShow) {
        bar->PendingVisible = false;
        return;
    }
    // There is nothing to scroll if the range is empty, the page covers it, or the position lies
    // before its start. For 0 to 99 the length is 100, so a page of 100 ends here and a page of 40
    // does not.
    if (AMin > AMax || APage >= AMax - AMin + 1 || AMin > APos) {
        if (bar->AllowHide) {
            bar->PendingVisible = false;
        } else {
            // A bar that may not hide stays visible but disabled. The pending range keeps its
            // earlier values, which ApplyPendingParams then applies.
            bar->PendingEnabled = false;
            bar->PendingVisible = true;
        }
        return;
    }
    bar->PendingMin = AMin;
    bar->PendingMax = AMax;
    bar->PendingPosition = APos;
    bar->PendingPageSize = APage;
    bar->PendingSmallChange = static_cast<TScrollBarInc>(AStep);
    bar->PendingLargeChange = static_cast<TScrollBarInc>(APage);
    bar->PendingEnabled = true;
    bar->PendingVisible = true;
}

void TqcControl::UpdateScrollBars()
{
    if (!NeedsScrollBars() || FSizeGrip == nullptr) {
        return;
    }
    // While updates are locked, the request is only noted in FScrollBarsUpdateNeeded.
    if (FScrollBarsLockCount > 0) {
        FScrollBarsUpdateNeeded = true;
        return;
    }
    TControlGuard guard(this);
    // Applying the bars can change the bounds and lead back into this method. Only the outermost
    // run records the starting visibility, against which nested runs detect a layout that goes
    // round in circles.
    const bool outermost = !FUpdatingScrollBars;
    if (outermost) {
        FInitialHScrollBarVisible = FHScrollBar->Visible();
        FInitialVScrollBarVisible = FVScrollBar->Visible();
    }
    const bool savedUpdating = FUpdatingScrollBars;
    FUpdatingScrollBars = true;
    const bool hWasVisible = FHScrollBar->Visible();
    const bool vWasVisible = FVScrollBar->Visible();
    // The outermost run alone clears FInitialScrollBarsParams. Once a nested run has set it, later
    // nested runs skip the calculation until the whole update is over.
    auto restore = [&] {
        if (guard.Alive()) {
            FUpdatingScrollBars = savedUpdating;
            if (outermost) {
                FInitialScrollBarsParams = false;
            }
        }
    };
    {
        // If anything below throws, the flags are reset here; otherwise later calls would believe
        // that a calculation is still going on.
        TFailureScope undo([&] {
            if (guard.Alive()) {
                FCalculatingScrollBarParams = false;
            }
            restore();
        });
        if (!FInitialScrollBarsParams) {
            if (!FCalculatingScrollBarParams) {
                FCalculatingScrollBarParams = true;
                // Each calculation starts with both bars hidden, so a bar left over from the last
                // layout cannot justify itself by the room it takes.
                FHScrollBar->PendingVisible = false;
                FVScrollBar->PendingVisible = false;
                bool h;
                bool v;
                // Showing one bar takes room from the other direction, so passes repeat until one
                // changes neither flag. With a 17 pixel bar, a vertical bar can cut a 100 pixel
                // page to 83, which then calls for a horizontal bar in the next pass.
                // InitScrollBarsParameters must settle for this loop to end.
                do {
                    h = FHScrollBar->PendingVisible;
                    v = FVScrollBar->PendingVisible;
                    InitScrollBarsParameters();
                } while (h != FHScrollBar->PendingVisible || v != FVScrollBar->PendingVisible);
                // Both bars shown only because of each other: each would fit without the
                // other, so both go.
                TqcControlScrollBar *hb = FHScrollBar;
                TqcControlScrollBar *vb = FVScrollBar;
                // Only bars that are enabled and may hide are considered, because removing the
                // pair relies on SetScrollBarParams hiding both.
                const bool bothShown = hb->PendingVisible && hb->PendingEnabled && hb->AllowHide
                                       && vb->PendingVisible && vb->PendingEnabled && vb->AllowHide;
                if (bothShown && NeedsScrollBar(sbHorizontal) && NeedsScrollBar(sbVertical)
                    && hb->PendingPageSize + vb->Width() >= hb->PendingMax - hb->PendingMin + 1
                    && vb->PendingPageSize + hb->Height() >= vb->PendingMax - vb->PendingMin + 1) {
                    // The page is passed as it would be without the other bar. For a range of 0 to
                    // 99, 83 + 17 = 100 covers the length, so SetScrollBarParams takes its
                    // nothing-to-scroll branch and hides the bar. The vertical bar is treated the
                    // same way next.
                    SetScrollBarParams(sbHorizontal,
                                       hb->PendingMin,
                                       hb->PendingMax,
                                       hb->PendingSmallChange,
                                       hb->PendingPageSize + vb->Width(),
                                       hb->PendingPosition,
                                       hb->AllowShow,
                                       hb->AllowHide);
                    SetScrollBarParams(sbVertical,
                                       vb->PendingMin,
                                       vb->PendingMax,
                                       vb->PendingSmallChange,
                                       vb->PendingPageSize + hb->Height(),
                                       vb->PendingPosition,
                                       vb->AllowShow,
                                       vb->AllowHide);
                }
                // This is cleared before the bars are applied, so from here on the visibility
                // queries report the real state again.
                FCalculatingScrollBarParams = false;
            }
            // Only a nested run can find that the layout has returned to its start; in the
            // outermost run the starting state is simply the current one.
            FInitialScrollBarsParams = !outermost
                                       && FHScrollBar->PendingVisible == FInitialHScrollBarVisible
                                       && FVScrollBar->PendingVisible == FInitialVScrollBarVisible;
            if (FInitialScrollBarsParams) {
                // The layout came back to where it started: stop switching and show the bars
                // that changed disabled instead.
                for (auto [bar, initial] : {std::pair{FHScrollBar, FInitialHScrollBarVisible},
                                            std::pair{FVScrollBar, FInitialVScrollBarVisible}}) {
                    if (bar->Visible() != initial) {
                        bar->SetEnabled(false);
                        bar->SetVisible(true);
                    }
                }
            } else {
                FHScrollBar->ApplyPendingParams();
                FVScrollBar->ApplyPendingParams();
            }
        }
        // If a bar appeared or vanished, BoundsChanged takes over, and the grip and bounds are
        // left to a run that finds the visibility unchanged. That run shows the grip only when
        // both bars are visible.
        if (FHScrollBar->Visible() != hWasVisible || FVScrollBar->Visible() != vWasVisible) {
            BoundsChanged();
        } else {
            FSizeGrip->SetVisible(FHScrollBar->Visible() && FVScrollBar->Visible());
            SetInternalControlsBounds();
            if (BringsScrollBarsToFront()) {
                BringInternalControlsToFront();
            }
        }
    }
    // On the normal way out the flags are restored only now, after BoundsChanged, so that runs
    // nested inside it still count as nested.
    restore();
}

// TqcControl: scrolling

void TqcControl::ScrollBarScroll(TObject *Sender, TScrollCode ScrollCode, Integer &ScrollPos)
{
    // The cast is unchecked; the handler is attached in SetUpScrollBar, to scroll bars only.
    // ScrollPos is passed on by reference, so ScrollContent can correct the position.
    ScrollContent(static_cast<TqcScrollBar *>(Sender)->Kind(), ScrollCode, ScrollPos);
}

TqcWheelScrollDirection TqcControl::GetWheelScrollDirection() const
{
    return IsVScrollBarVisible() ? wsdVertical : wsdNone;
}

bool TqcControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos)
{
    TControlGuard guard(this);
    // The base class and its handlers get the wheel first. If one of them destroyed the control,
    // the message is reported as handled so that it is not processed further here.
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) {
        return true;
    }
    if (!guard.Alive()) {
        return true;
    }
    const TqcWheelScrollDirection kind = GetWheelScrollDirection();
    // With no direction to scroll, the wheel is reported as unused.
    if (kind == wsdNone) {
        return false;
    }
    TqcScrollDirection direction;
    if (kind == wsdVertical) {
        direction = WheelDelta > 0 ? qsdUp : qsdDown;
    } else {
        direction = WheelDelta > 0 ? qsdLeft : qsdRight;
    }
    // The sign of WheelDelta picks the direction, and the system's lines setting gives the number
    // of steps. A setting of 3 means three line steps per wheel message, unless one of them
    // destroys the control.
    const Integer lines = Mouse->WheelScrollLines();
    for (Integer i = 0; i < lines && guard.Alive(); ++i) {
        ScrollStep(direction);
    }
    return true;
}

void TqcControl::ScrollStep(TqcScrollDirection ADirection)
{
    if (ADirection == qsdNone) {
        return;
    }
    // Without scroll bars, a step is made only if the control allows it for this direction.
    if (!NeedsScrollBars() && !AllowsWheelScrollWithoutBars(ADirection)) {
        return;
    }
    const bool horizontal = IsHorizontalDirection(ADirection);
    const TScrollBarKind kind = horizontal ? sbHorizontal : sbVertical;
    const TScrollCode code = (ADirection == qsdLeft || ADirection == qsdUp) ? scLineUp : scLineDown;
    // ScrollContent gets the bar's current position as its starting value, or 0 when there are no
    // bars.
    Integer position = 0;
    if (FSizeGrip != nullptr) {
        position = horizontal ? FHScrollBar->Position() : FVScrollBar->Position();
    }
    TControlGuard guard(this);
    ScrollContent(kind, code, position);
    if (guard.Alive()) {
        // Painting at once makes each step visible, even when several follow each other in
        // DoMouseWheel.
        Update();
    }
}

// TqcControl: middle-button scrolling

void TqcControl::ScrollByMiddleButton()
{
    const bool horizontal = IsHScrollBarVisible();
    const bool vertical = IsVScrollBarVisible();
    // Without a visible bar there is no direction to scroll in, so the mode does not start.
    if (!horizontal && !vertical) {
        return;
    }
    TControlGuard guard(this);
    FScrollingContent = true;
    bool moved = false;
    const TPoint anchor = ReadMouseCursorPos();
    TPoint last = anchor;

    HBITMAP bitmap = CreateScrollAnchorBitmap(horizontal, vertical);
    BITMAP info{};
    GetObject(bitmap, &info);
    const Integer w = info.bmWidth;
    const Integer h = info.bmHeight;
    // The anchor is a borderless popup the size of the bitmap, centred on the cursor. It is owned
    // by this control's window, so Windows destroys it along with that window.
    FScrollAnchor = CreateWindowEx(WS_EX_TOPMOST,
                                   QStringLiteral("STATIC"),
                                   QString(),
                                   WS_POPUP,
                                   anchor.X - w / 2,
                                   anchor.Y - h / 2,
                                   w,
                                   h,
                                   Handle(),
                                   nullptr,
                                   nullptr,
                                   nullptr);
    HWND anchorWindow = FScrollAnchor;
    // After this call the system owns the region, so it is not deleted here, unlike the second
    // region made for the frame. The extra 1 allows for the ellipse leaving out its right and
    // bottom edge.
    SetWindowRgn(anchorWindow, CreateEllipticRgn(0, 0, w + 1, h + 1), 1);
    SetWindowPos(anchorWindow,
                 nullptr,
                 0,
                 0,
                 0,
                 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    HDC dc = GetDC(anchorWindow);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // The picture is drawn once, straight onto the window. The message loop swallows the anchor's
    // WM_PAINT so that the static control does not paint over it.
    BitBlt(dc, 0, 0, w, h, source, 0, 0, SRCCOPY);
    // The bitmap must be out of the memory context before it can be deleted further down.
    SelectObject(source, old);
    DeleteDC(source);
    HRGN frame = CreateEllipticRgn(0, 0, w + 1, h + 1);
    FrameRgn(dc, frame, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
    DeleteObject(frame);
    ReleaseDC(anchorWindow, dc);
    DeleteObject(bitmap);

    TqcScrollDirection direction = qsdNone;
    Integer speed = 1;
    Integer ticks = 0;
    auto setCursorFor = [&] {
        TCursor cursor;
        switch (direction) {
        case qsdLeft:
            cursor = crqcLeftScroll;
            break;
        case qsdRight:
            cursor = crqcRightScroll;
            break;
        case qsdUp:
            cursor = crqcUpScroll;
            break;
        case qsdDown:
            cursor = crqcDownScroll;
            break;
        default:
            cursor = horizontal && vertical ? crqcFullScroll
                                            : (horizontal ? crqcHorScroll : crqcVerScroll);
        }
        ::SetCursor(Screen->Cursors(cursor));
    };
    auto recompute = [&](TPoint p) {
        // The zone around the anchor in which nothing scrolls is a square as wide as the bitmap.
        // In a direction without a bar it is stretched almost without limit, so movement that way
        // does not leave it.
        TRect zone = Bounds(anchor.X - w / 2, anchor.Y - w / 2, w, w);
        if (!horizontal) {
            zone.Left = -0x3FFFFFFF;
            zone.Right = 0x3FFFFFFF;
        }
        if (!vertical) {
            zone.Top = -0x3FFFFFFF;
            zone.Bottom = 0x3FFFFFFF;
        }
        if (PointInRect(zone, p)) {
            // Returning to the zone pauses the scrolling, but moved stays set, so releasing the
            // button there still ends the mode.
            direction = qsdNone;
            speed = 0;
            return;
        }
        moved = true;
        const Integer dy = std::abs(p.Y - anchor.Y);
        const Integer dx = std::abs(p.X - anchor.X);
        Integer distance;
        // With both bars the larger distance decides, and a tie goes to vertical. With a single
        // bar only its direction is possible.
        if (!horizontal || (vertical && dy >= dx)) {
            direction = p.Y < anchor.Y ? qsdUp : qsdDown;
            distance = dy;
        } else {
            direction = p.X < anchor.X ? qsdLeft : qsdRight;
            distance = dx;
        }
        // Speed grows by one for every 5 pixels beyond the zone. With w = 32, a distance of 26
        // gives (26 - 16) / 5 + 1 = 3, and from 71 on the limit of 12 is reached.
        speed = std::min((distance - w / 2) / 5 + 1, MaxMiddleScrollSpeed);
    };

    setCursorFor();
    // With no window given, Windows picks the timer id and posts WM_TIMER with a null window
    // handle. The loop tests both to tell this timer from others.
    const UINT_PTR timer = SetTimer(nullptr, 0, MiddleScrollInterval, nullptr);
    HWND window = Handle();
    SetCapture(window);
    // The mode ends on every way out of the loop, a scroll that raises included: the anchor,
    // the timer and the capture must not outlive it.
    struct TEndOfMode
    {
        TqcControl *Control;
        TControlGuard &Guard;
        UINT_PTR Timer;
        HWND Window;
        HWND Anchor;
        ~TEndOfMode()
        {
            // The timer and the anchor do not depend on the control, so they are removed even when
            // it was destroyed during a scroll.
            KillTimer(nullptr, Timer);
            // The anchor may already have gone together with the window that owns it.
            if (IsWindow(Anchor)) {
                DestroyWindow(Anchor);
            }
            if (!Guard.Alive()) {
                return;
            }
            // The capture is released only if this window still has it, so one taken by another
            // window meanwhile is left alone.
            if (GetCapture() == Window) {
                ReleaseCapture();
            }
            Control->FScrollAnchor = nullptr;
            Control->FScrollingContent = false;
        }
    } endOfMode{this, guard, timer, window, anchorWindow};
    TLocalMessageLoop loop(window);
    loop.Run([&](MSG &Message) {
        if (Message.message == WM_PAINT && Message.hwnd == anchorWindow) {
            ValidateRect(anchorWindow, nullptr);
            return TLoopAction::Swallow;
        }
        // Other button presses and releases, and the wheel, end the mode. Moves and the middle
        // button's release are handled below.
        if (Message.message >= WM_MOUSEMOVE && Message.message <= WM_MOUSEWHEEL
            && Message.message != WM_MOUSEMOVE && Message.message != WM_MBUTTONUP) {
            // The click that ends the mode reaches nobody.
            return TLoopAction::SwallowAndEnd;
        }
        switch (Message.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Escape ends the mode on its press or its release, and the message is still
            // dispatched. Other keys go through and leave the mode running.
            if (Message.wParam == VK_ESCAPE) {
                return TLoopAction::DispatchAndEnd;
            }
            break;
        case WM_TIMER:
            if (Message.wParam == timer && Message.hwnd == nullptr) {
                ++ticks;
                // At speed 3 a step is made every 13 - 3 = 10 ticks, at 12 on every tick. Speed
                // lies between 0 and 12, so the divisor is never zero; at 0 the direction is
                // qsdNone and ScrollStep returns at once.
                if (ticks % (MaxMiddleScrollSpeed + 1 - speed) == 0) {
                    ScrollStep(direction);
                    if (!guard.Alive()) {
                        return TLoopAction::SwallowAndEnd;
                    }
                }
                return TLoopAction::Swallow;
            }
            break;
        case WM_MOUSEMOVE: {
            // The coordinates are relative to the window that got the message, while the anchor
            // was read in screen coordinates, so the point is converted first.
            TPoint p{GET_X_LPARAM(Message.lParam), GET_Y_LPARAM(Message.lParam)};
            ::ClientToScreen(Message.hwnd, &p);
            if (p != last) {
                recompute(p);
                setCursorFor();
                last = p;
            }
            break;
        }
        case WM_MBUTTONUP:
            // Holding the button, moving out of the zone and releasing ends the mode. A release
            // before any such move leaves it on, and scrolling goes on without the button until a
            // click, the wheel or Escape.
            if (moved) {
                return TLoopAction::DispatchAndEnd;
            }
            break;
        default:
            break;
        }
        return TLoopAction::Dispatch;
    });
}
