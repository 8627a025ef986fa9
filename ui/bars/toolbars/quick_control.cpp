/*
 * Runs a small popup toolbar opened at another toolbar window's mark. ShowPopupBelow chooses which
 * edges to align and leaves the placing to ShowPopupAt, which asks GetPopupSize here for content
 * plus frame. StartCloseTimer arms a one-shot delay, and its tick lets go of the parent's mark if
 * the selection has moved to another bar window. WndProc steps over the toolbar's own handling of
 * certain messages, while the painter supplies frame, brush and the edge against the mark.
 */
#include "ui/bars/toolbars/quick_control.h"

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/message_windows.h"

#include <algorithm>

namespace {

constexpr Cardinal QuickBarHideDelay = 200;

} // namespace

TqxBarQuickControl::TqxBarQuickControl(TqxBarControl *AParentBarWindow, TqxBar *AToolbar)
    : TqxBarControl(AParentBarWindow, AToolbar)
{
    if (AParentBarWindow != nullptr) {
        OwnerBounds = AParentBarWindow->GetMarkScreenRect();
    }
    // Created without an owner, so the destructor has to free it. It starts disabled: the delay
    // runs only once the timer has been armed.
    FHideTimer = new TqcTimer(nullptr);
    FHideTimer->SetEnabled(false);
    FHideTimer->SetInterval(QuickBarHideDelay);
    FHideTimer->SetOnTimer(TNotifyEvent(this, &TqxBarQuickControl::HideTimerFired));
}

TqxBarQuickControl::~TqxBarQuickControl()
{
    FHideTimer->Free();
    FHideTimer = nullptr;
}

// Null when the parent is not a toolbar window or is no longer alive, so every use tests the
// result first.
TqxBarControl *TqxBarQuickControl::ParentToolbar() const
{
    auto *parent = dynamic_cast<TqxBarControl *>(ParentBar());
    return parent != nullptr && IsBarControlAlive(parent) ? parent : nullptr;
}

TCustomForm *TqxBarQuickControl::GetOwnerForm() const
{
    TqxBarControl *parent = ParentToolbar();
    return parent != nullptr ? parent->GetOwnerForm() : TqxBarControl::GetOwnerForm();
}

void TqxBarQuickControl::StartCloseTimer()
{
    FHideTimer->SetEnabled(true);
}

void TqxBarQuickControl::HideTimerFired(TObject *Sender)
{
    Q_UNUSED(Sender)
    // Disabled first: a failure below must not make it fire again.
    FHideTimer->SetEnabled(false);
    TqxBarManager *manager = GetBarManager();
    TqxBarItemControl *selected = manager != nullptr ? manager->SelectedItemControl() : nullptr;
    // With nothing selected, or with the selection inside this bar, it stays open. The timer is
    // already off by then, so another attempt needs a new StartCloseTimer call. An item of the
    // parent toolbar counts as another window's item.
    if (selected == nullptr || selected->BarControl() == this) {
        return;
    }
    try {
        ResetParentMark();
    } catch (...) {
        // Closing from a timer has no one to report to; the bar stays as it is.
    }
}

// Without a painter the frame is one pixel on each side. The width goes left and right, the height
// top and bottom: a frame of 3 by 4 gives margins 3, 4, 3, 4, and content of 100 by 22 then makes
// a window of 106 by 30.
TRect TqxBarQuickControl::GetFrameMargins() const
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return TRect{1, 1, 1, 1};
    }
    const Integer x = painter->GetFloatingFrameWidth();
    const Integer y = painter->GetFloatingFrameHeight();
    return TRect{x, y, x, y};
}

TPoint TqxBarQuickControl::GetPopupSize()
{
    const TPoint size = CalcSizeForWidth(dsNone, GetMaxWidth(dsNone));
    const TRect m = GetFrameMargins();
    return TPoint{size.X + m.Left + m.Right, size.Y + m.Top + m.Bottom};
}

void TqxBarQuickControl::ShowPopupBelow(const TRect &AOwnerRect)
{
    TqxBarControl *parent = ParentToolbar();
    TqxBarPainter *painter = GetPainter();
    // Placement 1 lines up the left edges, 0 the right edges. For a mark from x 200 to 212 and a
    // bar 80 wide, 1 starts at 200 and 0 at 132, before the fit to the work area. The left is
    // taken only for an undocked parent whose painter asks for it; beside a vertical parent
    // ShowPopupAt ignores the value.
    const bool alignLeft = parent != nullptr && parent->DockingStyle() == dsNone
                           && painter != nullptr && painter->AlignQuickBarLeft();
    ShowPopupAt(AOwnerRect, alignLeft ? 1 : 0);
}

void TqxBarQuickControl::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_NCHITTEST:
        // Neither dragged nor sized: every frame point is plain border.
        TCustomqxBarControl::WndProc(Message);
        // Client hits pass unchanged so that the items still get the mouse.
        if (Message.Result != HTCLIENT) {
            Message.Result = HTBORDER;
        }
        FHitTested = true;
        return;
    case WM_NCPAINT:
        // The look's frame of a floating bar first, then the edge against the mark.
        TqxBarControl::WndProc(Message);
        PaintOwnerEdge();
        Message.Result = 0;
        return;
    case WM_RBUTTONDOWN:
        // No customizing popup opens from inside the quick bar.
        DefaultHandler(Message);
        return;
    case WM_LBUTTONDBLCLK:
    case WM_WINDOWPOSCHANGING:
        // Not a toolbar that docks or keeps itself on a monitor while dragged.
        TCustomqxBarControl::WndProc(Message);
        return;
    default:
        TqxBarControl::WndProc(Message);
    }
}

void TqxBarQuickControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    Q_UNUSED(MousePos)
    Handled = true;
}

void TqxBarQuickControl::DrawBackground(TCanvas *ACanvas,
                                        const TRect &ARect,
                                        TColor AColor,
                                        HBRUSH ABrush)
{
    FillRectWithBackground(ACanvas->Handle(), ARect, ARect, ABrush, AColor, nullptr);
}

HBRUSH TqxBarQuickControl::GetBarBrush() const
{
    TqxBarPainter *painter = GetPainter();
    // The painter takes a non-const window, hence the cast in this const method.
    return painter != nullptr
               ? painter->GetQuickCustomizationBrush(const_cast<TqxBarQuickControl *>(this))
               : TqxBarControl::GetBarBrush();
}

void TqxBarQuickControl::PaintOwnerEdge()
{
    // A frame can only be drawn on an existing window that is not being destroyed, and only a
    // painter knows how.
    TqxBarPainter *painter = GetPainter();
    if (!HandleAllocated() || IsBarDestroying() || painter == nullptr) {
        return;
    }
    // The edge against the mark takes the owner's brush, so bar and mark read as one.
    HDC dc = GetWindowDC(Handle());
    painter->FillNonClientBackground(this, dc);
    // The window DC, which covers the frame as well as the client area, has to be given back after
    // each paint.
    ReleaseDC(Handle(), dc);
}
