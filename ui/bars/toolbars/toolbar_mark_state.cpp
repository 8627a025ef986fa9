// The mark of a toolbar window: normal, selected under the pointer, pressed while its
// quick-customization bar is open. Its hot changes start fades where the painter fades.

#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_object_helpers.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_fading.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

// Stricter than IsMarkVisible: a mark can be visible on a truncated toolbar and still not react to
// clicks or the pointer, because the painter does not allow quick customizing.
bool TqxBarControl::IsMarkActive() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr && painter->AllowsQuickCustomizing() && IsMarkVisible();
}

namespace {

/// The window's frame as the painter lays out and draws the mark: a floating mark takes the
/// right end of the caption band, left of the close button.
TqxToolbarFrameInfo MarkFrameInfo(const TqxBarControl *AControl)
{
    // The frame helper and the drawing callback need a non-const control, while the callers are
    // const getters.
    auto *control = const_cast<TqxBarControl *>(AControl);
    TqxToolbarFrameInfo info = MakeToolbarFrameInfo(control);
    info.MarkVisible = AControl->IsMarkVisible();
    info.MarkState = AControl->GetMarkState();
    info.Truncated = AControl->Truncated();
    if (!AControl->IsDocked()) {
        info.CaptionRect = AControl->GetCaptionRect();
        info.HasCloseButton = AControl->HasCloseButton();
        info.CloseButtonRect = AControl->GetCloseButtonWindowRect();
        // The callback holds a bare pointer, so the returned info must not outlive the control.
        // The handle is checked when the callback runs, not when it is made. It needs a window DC
        // because the caption lies outside the client area, and that DC has to be released again.
        info.DrawFloatingMark = [control] {
            if (control->HandleAllocated()) {
                HDC dc = GetWindowDC(control->Handle());
                control->DrawFloatingMark(dc);
                ReleaseDC(control->Handle(), dc);
            }
        };
    }
    return info;
}

} // namespace

// Gives client coordinates in both dockings. The painter's floating rectangle is in window
// coordinates, so the frame origin is taken off: with origin (4, 24), a mark at (150, 4, 168, 22)
// becomes (146, -20, 164, -2). A negative top is therefore normal for a floating mark.
TRect TqxBarControl::GetMarkRect() const
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return TRect{};
    }
    const TRect mark = painter->GetMarkPaintRect(MarkFrameInfo(this));
    if (IsDocked() || mark.IsEmpty()) {
        return mark;
    }
    const TPoint origin = GetFrameOrigin();
    return RectOffsetXY(mark, -origin.X, -origin.Y);
}

TRect TqxBarControl::GetMarkScreenRect() const
{
    const TRect mark = GetMarkRect();
    if (!HandleAllocated() || mark.IsEmpty()) {
        return TRect{};
    }
    // Only the corner is converted and the size is added back, so the width and height stay those
    // of GetMarkRect.
    const TPoint topLeft = ClientToScreen(TPoint{mark.Left, mark.Top});
    return TRect{topLeft.X, topLeft.Y, topLeft.X + mark.Width(), topLeft.Y + mark.Height()};
}

// Adds the frame origin back, which for a floating bar undoes the shift in GetMarkRect: a top of
// -20 with an origin of 24 is 4 again.
TRect TqxBarControl::GetMarkWindowRect() const
{
    const TPoint origin = GetFrameOrigin();
    return RectOffsetXY(GetMarkRect(), origin.X, origin.Y);
}

// DC must cover the whole window, not just the client area, since the rectangle passed on is in
// window coordinates.
void TqxBarControl::DrawFloatingMark(HDC DC)
{
    TqxBarPainter *painter = GetPainter();
    if (painter != nullptr && DC != nullptr && !IsDocked() && IsMarkVisible()) {
        painter->DrawCaptionMenuButton(MarkFrameInfo(this), DC, GetMarkWindowRect());
    }
}

QString TqxBarControl::GetMarkHint() const
{
    return GetLocalizedResString(&qxSBAR_MOREBUTTONS);
}

// The object link can outlast the quick bar, so null means either that none was opened or that its
// target is gone.
TqxBarControl *TqxBarControl::QuickPopup() const
{
    return FQuickPopup != nullptr ? static_cast<TqxBarControl *>(FQuickPopup->Target) : nullptr;
}

void TqxBarControl::QuickPopupFollowsMark()
{
    TqxBarControl *quick = QuickPopup();
    if (quick == nullptr || quick->IsBarDestroying()) {
        return;
    }
    // The quick bar's frame and shadow depend on where the mark is, so the new bounds are stored
    // before either is redrawn. The 1 sent with WM_NCPAINT asks for the entire frame.
    quick->OwnerBounds = GetMarkScreenRect();
    quick->UpdateShadow();
    if (quick->HandleAllocated()) {
        SendMessage(quick->Handle(), WM_NCPAINT, 1, 0);
    }
}

TqxBarQuickControlClass TqxBarControl::GetQuickControlClass() const
{
    return TqxBarQuickControlClass::Of<TqxBarQuickControl>();
}

// A mark selected by navigation reports 1 whatever state is stored, and SetMarkState compares
// against this reported value.
Integer TqxBarControl::GetMarkState() const
{
    if (IsToolbarMarkNavigationSelected(const_cast<TqxBarControl *>(this))) {
        return 1;
    }
    return TCustomqxBarControl::GetMarkState();
}

// States are 0 for normal, 1 for selected and 2 for pressed with the quick bar open. Entering 2
// opens that bar and entering 0 or 1 frees it, so this is the one place where the state and the
// popup are kept in step.
void TqxBarControl::SetMarkState(Integer Value)
{
    if (IsCustomizing() || Value == GetMarkState()) {
        return;
    }
    // Kept from before the change, because the choice of fade at the end depends on the state
    // being left.
    const Integer old = GetMarkState();
    TCustomqxBarControl::SetMarkState(Value);
    if (FMarkHintTimer) {
        FMarkHintTimer = false;
        KillTimer(WindowHandle(), MarkHintTimerID);
    }
    // Showing or freeing the quick bar and changing hints can end in this control being freed.
    // After such calls no member may be touched until Alive has been asked.
    TqcObjectLinkScope self(this);
    TqxBarManager *manager = GetBarManager();
    if (Value == 2) {
        if (IqxBarDesignController *controller = QueryBarDesignController()) {
            controller->ShowQuickCustomizationBar(this, GetMarkScreenRect());
            if (!self.Alive()) {
                return;
            }
            // The link to an earlier quick bar is dropped only now, once the new bar has been
            // shown and this control is known to be alive.
            FreeObjectLink(FQuickPopup);
            FQuickPopup = NewObjectLink(controller->QuickCustomizationBar());
        }
    } else {
        TqcObjectLink *quick = FQuickPopup;
        // Cleared before the bar is freed, so that code running during that Free finds no quick
        // bar through QuickPopup.
        FQuickPopup = nullptr;
        if (quick != nullptr && quick->Target != nullptr) {
            static_cast<TqxBarControl *>(quick->Target)->Free();
        }
        FreeObjectLink(quick);
        if (!self.Alive()) {
            return;
        }
        if (Value == 1) {
            if (!IsDocked()) {
                StartMoreButtonsHintTimer();
            }
            if (manager != nullptr) {
                manager->ShowItemHint(true, GetMarkHint(), this);
            }
        } else if (manager != nullptr && GetSelectedControl() == nullptr) {
            // With an item control selected the hint is left alone, as it may be that control's.
            manager->HideHint();
        }
        if (!self.Alive()) {
            return;
        }
    }
    // The looks of this library do not fade: the helper says so and the mark switches at once.
    if (FMarkFadingHelper != nullptr && FMarkFadingHelper->AllowsFading()) {
        // Leaving 1 fades out and leaving 0 fades in, whatever the new state: 0 to 1 fades in, 1
        // to 2 fades out. Leaving 2 starts no fade and relies on the repaint below.
        if (old == 1) {
            GetFader()->FadeOut(FMarkFadingHelper.get());
        } else if (old == 0) {
            GetFader()->FadeIn(FMarkFadingHelper.get());
        }
    }
    RepaintMark();
}

void TqxBarControl::ClickMark(const TPoint &APoint)
{
    if (IsMarkActive() && PointInRect(GetMarkRect(), APoint)) {
        // Toggles: an open quick bar closes and the mark falls back to 1, not 0, because the
        // pointer is still on it; from 0 or 1 it opens.
        SetMarkState(GetMarkState() == 2 ? 1 : 2);
    }
}

void TqxBarControl::RepaintMark()
{
    TqxBarPainter *painter = GetPainter();
    if (painter != nullptr && HandleAllocated()) {
        painter->InvalidateMark(MarkFrameInfo(this));
    }
}

void TqxBarControl::StartMoreButtonsHintTimer()
{
    if (HandleAllocated()) {
        // Polls every 50 ms. The flag records whether the timer really started, so a failed
        // SetTimer leaves nothing to stop.
        FMarkHintTimer = SetTimer(Handle(), MarkHintTimerID, 50, nullptr) != 0;
    }
}

void TqxBarControl::StopMoreButtonsHintTimer()
{
    if (!FMarkHintTimer) {
        return;
    }
    // Cleared before SetMarkState(0) below, which would otherwise kill the timer a second time. A
    // pressed mark keeps its state, so its quick bar stays open.
    FMarkHintTimer = false;
    if (HandleAllocated()) {
        KillTimer(WindowHandle(), MarkHintTimerID);
    }
    if (GetMarkState() == 1) {
        SetMarkState(0);
    }
}

bool TqxBarControl::IsCursorInMark() const
{
    TPoint cursor;
    GetCursorPos(&cursor);
    // GetCursorPos reports screen coordinates, hence the screen rectangle. Without a window that
    // rectangle is empty.
    return PointInRect(GetMarkScreenRect(), cursor);
}

void TqxBarControl::MarkHintTimerTick()
{
    // A floating mark lies in the caption, where no pointer-leave notice arrives.
    if (!IsVisible() || !IsCursorInMark()) {
        StopMoreButtonsHintTimer();
    }
}

void TqxBarControl::DoMouseMove(TShiftState Shift, TPoint APoint, TqxBarItemControl *AControl)
{
    // A floating mark lies in the caption, outside the client area the pointer test covers:
    // there only another toolbar's open quick bar takes the pointer away.
    const bool counts = GetActiveBarControl() == nullptr && !IsCustomizing()
                        && (IsDocked() ? !IsMouseOutside(false) : !IsLockedByQuickBar());
    // A pressed mark is left out on purpose: setting it to 1 on a mere pointer move would close
    // its quick bar.
    const bool onMark
        = counts && IsMarkActive() && GetMarkState() != 2 && PointInRect(GetMarkRect(), APoint);
    TqcObjectLinkScope self(this);
    if (onMark) {
        SetMarkState(1);
        if (!self.Alive()) {
            return;
        }
    }
    TCustomqxBarControl::DoMouseMove(Shift, APoint, AControl);
    if (self.Alive()) {
        TrackMDIButtons(APoint);
    }
    // Runs after the inherited handling, so a control selected there is already known when
    // SetMarkState(0) decides whether to hide the hint. When the move does not count, the mark
    // keeps its state.
    if (self.Alive() && counts && !onMark && IsMarkActive() && GetMarkState() == 1) {
        SetMarkState(0);
    }
}
