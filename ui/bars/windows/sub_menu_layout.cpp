// The menu window's size, placement and layout: its margins and rows, where it opens on the
// screen (flipped to stay on the work area), and the scrolling of rows that do not fit.

#include "platform/fw/scope_guards.h"
#include "platform/win/timers.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/container_item_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/menu_view_info.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"

#include <algorithm>

namespace {

/// What the look needs to answer for the scroll buttons: the window, its text size and the
/// items rectangle the buttons are placed in (with overlaid buttons, that is where the entries
/// are placed too).
TqxSubMenuPaintInfo ScrollButtonPaintInfo(const TqxBarSubMenuControl *AMenu)
{
    TqxSubMenuPaintInfo info = MakeSubMenuPaintInfo(const_cast<TqxBarSubMenuControl *>(AMenu));
    info.TextSize = AMenu->TextSize();
    info.VisibleItemsRect = AMenu->GetItemsRect();
    return info;
}

/// The work area of the monitor at a screen point (the nearest monitor's when none holds it).
TRect GetWorkAreaAt(TPoint APoint)
{
    MONITORINFO info;
    if (GetMonitorInfo(MonitorFromPoint(APoint, MONITOR_DEFAULTTONEAREST), &info)) {
        return info.rcWork;
    }
    return TRect{0, 0, 800, 600};
}

} // namespace

// --- size and placement ---

Integer TqxBarSubMenuControl::GetMarkGlyphSize() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr ? painter->GetCheckSignSize(FMarkSize) : 0;
}

TRect TqxBarSubMenuControl::GetFrameMargins(bool AWithDetachCaption) const
{
    TqxBarPainter *painter = GetPainter();
    const Integer border = painter != nullptr ? painter->GetSubMenuOuterBorder() : 0;
    TRect margins{border, border, border, border};
    if (AWithDetachCaption) {
        margins.Top += GetDetachCaptionAreaHeight();
    }
    return margins;
}

TRect TqxBarSubMenuControl::GetItemsMargins() const
{
    // The window draws its frame inside its own area: the entries start within the frame, by
    // the look's borders (a detach caption may stand in for the top one), right of the side bar.
    const TRect frame = GetFrameMargins(true);
    TRect borders;
    if (TqxBarPainter *painter = GetPainter()) {
        TqxSubMenuPaintInfo info = MakeSubMenuPaintInfo(const_cast<TqxBarSubMenuControl *>(this));
        info.HasDetachCaption = HasDetachCaption();
        borders = painter->GetSubMenuBorders(info);
    }
    return TRect{frame.Left + borders.Left + GetBarSize(),
                 frame.Top + borders.Top,
                 frame.Right + borders.Right,
                 frame.Bottom + borders.Bottom};
}

IqxBarSubMenuOwner *TqxBarSubMenuControl::GetSubMenuOwner() const
{
    TqxBarItemLinks *links = ItemLinks();
    TObject *owner = links != nullptr ? links->GetOwnerObject() : nullptr;
    return dynamic_cast<IqxBarSubMenuOwner *>(owner);
}

Integer TqxBarSubMenuControl::GetBarSize() const
{
    IqxBarSubMenuOwner *owner = GetSubMenuOwner();
    return owner != nullptr ? std::max(owner->GetBarSize(), 0) : 0;
}

TRect TqxBarSubMenuControl::GetItemsRect() const
{
    const TRect margins = GetItemsMargins();
    const TRect client = ClientRect();
    TRect rect{client.Left + margins.Left,
               client.Top + margins.Top,
               client.Right - margins.Right,
               client.Bottom - margins.Bottom};
    if (IsMarkVisible()) {
        rect.Bottom -= FMarkSize;
    }
    return rect;
}

TRect TqxBarSubMenuControl::GetItemsAreaRect() const
{
    const TRect margins = TqxBarSubMenuControl::GetItemsMargins();
    const TRect client = ClientRect();
    return TRect{client.Left + margins.Left,
                 client.Top + margins.Top,
                 client.Right - margins.Right,
                 client.Bottom - margins.Bottom};
}

TRect TqxBarSubMenuControl::GetBarRect() const
{
    const TRect items = GetItemsRect();
    return TRect{items.Left - GetBarSize(), items.Top, items.Left, items.Bottom};
}

Integer TqxBarSubMenuControl::GetGlyphAreaWidth() const
{
    return GetPainter() != nullptr ? GetPainter()->GetGlyphAreaWidth(this) : 0;
}

Integer TqxBarSubMenuControl::GetQuickControlIndent() const
{
    if (!IsQuickControl() || GetPainter() == nullptr) {
        return 0;
    }
    Integer indent = TextSize();
    GetPainter()->AdjustItemHeight(indent);
    return indent;
}

Integer TqxBarSubMenuControl::GetPainterGlyphColumnWidth() const
{
    return GetPainter() != nullptr ? GetPainter()->GetSubMenuTextLeft(MakePaintInfo()) : 0;
}

TRect TqxBarSubMenuControl::GetMarkRect() const
{
    const TRect margins = GetItemsMargins();
    const TRect client = ClientRect();
    const Integer bottom = client.Bottom - margins.Bottom;
    return TRect{
        client.Left + margins.Left, bottom - FMarkSize, client.Right - margins.Right, bottom};
}

Integer TqxBarSubMenuControl::GetBeginGroupSize() const
{
    return GetPainter() != nullptr ? GetPainter()->GetMenuSeparatorHeight() : 0;
}

Integer TqxBarSubMenuControl::GetLinkSpaceBefore(TqxBarItemLink *ALink) const
{
    Integer space = 0;
    // Looks that move the first entry of a run of (non-)recent links down a pixel.
    TqxBarItemControl *control = ALink->Control();
    if (control != nullptr && control->StartsRecentGroup && GetPainter() != nullptr
        && GetPainter()->OffsetsRecentGroup()) {
        space = 1;
    }
    const Integer index = ALink->GetShownIndex();
    // The first row in view draws no group line: the top index, or the row just below an
    // overlaid top scroll button.
    if (ALink->GetBeginGroup() && index != FScrollIndex && index != GetFirstVisibleIndex()) {
        space += GetBeginGroupSize();
    }
    return space;
}

TSize TqxBarSubMenuControl::CalcItemsSize()
{
    TSize size{0, 0};
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        return size;
    }
    for (Integer i = std::max(FScrollIndex, 0); i < links->GetShownCount(); ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        if (TqxBarItemControl *control = link->Control()) {
            size.cx = std::max(size.cx, control->MeasureWidth());
            size.cy += GetLinkSpaceBefore(link) + control->MeasureHeight();
        }
    }
    if (HasSeparateScrollButtons() && IsTopScrollButtonVisible()) {
        size.cy += GetScrollButtonHeight();
    }
    return size;
}

TSize TqxBarSubMenuControl::CalcMenuSize()
{
    MarkRecentGroups();
    return CalcWindowSize();
}

TSize TqxBarSubMenuControl::CalcWindowSize()
{
    TSize size = GetItemsSize();
    if (size.cx == 0) {
        size.cx = 100;
    }
    if (size.cy <= 2) {
        // An empty menu is one text line tall.
        size.cy += TextSize();
    }
    if (IsMarkVisible()) {
        size.cy += FMarkSize;
    }
    AddFrameMargins(size);
    return size;
}

void TqxBarSubMenuControl::AddFrameMargins(TSize &ASize) const
{
    const TRect margins = GetItemsMargins();
    ASize.cx += margins.Left + margins.Right;
    ASize.cy += margins.Top + margins.Bottom;
}

void TqxBarSubMenuControl::CalcBounds(TSize ASize, bool &AFlippedX, bool &AFlippedY)
{
    const TSize size = ASize.cx == 0 && ASize.cy == 0 ? CalcMenuSize() : ASize;
    Integer cx = size.cx;
    Integer cy = size.cy;
    Integer left = Left();
    Integer top = Top();
    const TRect work = GetWorkAreaAt(TPoint{left, top});
    AFlippedX = false;
    AFlippedY = false;
    // A menu opened from an application menu covers that menu's extra pane.
    if (TRect pane; ParentBar() != nullptr && ParentBar()->GetExtraPaneScreenRect(pane)) {
        SetBounds(pane.Left, pane.Top, pane.Width(), pane.Height());
        return;
    }
    if (left + cx > work.Right) {
        if (FOwnerExtentX == 0) {
            // A menu at a point opens to the left of it when there is room.
            if (FOwnerExtentY == 0 && left - cx >= work.Left) {
                left -= cx;
                AFlippedX = true;
            } else {
                left = work.Right - cx;
            }
        } else if (left - FOwnerExtentX - work.Left > work.Right - left) {
            left = left - FOwnerExtentX - cx;
            AFlippedX = true;
        }
    }
    if (left < work.Left && FOwnerExtentX == 0) {
        left = work.Left;
    }
    if (left + cx > work.Right) {
        left = work.Right - cx;
    }
    if (left < work.Left) {
        // The left edge wins for a menu wider than the work area.
        left = work.Left;
    }
    if (FitsWidthToWorkArea() && left + cx > work.Right) {
        cx = work.Right - left;
    }
    if (top + cy > work.Bottom) {
        if (FOwnerExtentY == 0) {
            if (FOwnerExtentX == 0 && top - cy >= work.Top) {
                top -= cy;
                AFlippedY = true;
            } else {
                top = work.Bottom - cy;
            }
        } else if (top - FOwnerExtentY - work.Top > work.Bottom - top) {
            top = top - FOwnerExtentY - cy;
            AFlippedY = true;
        } else {
            // The menu stays below its owner, shorter, and scrolls.
            cy = work.Bottom - top;
        }
    }
    if (top < work.Top) {
        if (AFlippedY && FOwnerExtentY > 0) {
            cy -= work.Top - top;
            top = work.Top;
        } else {
            top = work.Top;
            if (top + cy > work.Bottom) {
                cy = work.Bottom - top;
            }
        }
    }
    SetBounds(left, top, cx, cy);
    // A descendant that must be placed again with another size gets one more pass; the flips
    // of both passes combine.
    TSize second;
    if (!FRepositioning && NeedsSecondPlacement(second)) {
        FRepositioning = true;
        bool flippedX = false;
        bool flippedY = false;
        TFinallyScope done([this] { FRepositioning = false; });
        CalcBounds(second, flippedX, flippedY);
        AFlippedX = AFlippedX != flippedX;
        AFlippedY = AFlippedY != flippedY;
    }
}

// --- layout and scrolling ---

void TqxBarSubMenuControl::CalcLayout()
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr || GetPainter() == nullptr) {
        return;
    }
    MarkRecentGroups();
    SetItemsRect(GetItemsRect());
    CalcItemRects(1, std::max(FScrollIndex, 0));
    ViewInfo()->Calculate();
}

bool TqxBarSubMenuControl::CanShowPartialItem(const TRect &ARect) const
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return false;
    }
    return ARect.Top < painter->GetScrollButtonRect(ScrollButtonPaintInfo(this), true).Top;
}

bool TqxBarSubMenuControl::HasSeparateScrollButtons() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr && painter->HasSeparateScrollButtons(ScrollButtonPaintInfo(this));
}

Integer TqxBarSubMenuControl::GetScrollButtonHeight() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr ? painter->GetScrollButtonHeight(ScrollButtonPaintInfo(this)) : 0;
}

void TqxBarSubMenuControl::BeforeCalcItemRects()
{
    if (!HasSeparateScrollButtons() || !IsTopScrollButtonVisible()) {
        return;
    }
    TRect visible = VisibleItemsRect();
    visible.Top = std::min(visible.Top + GetScrollButtonHeight(), visible.Bottom);
    SetVisibleItemsRect(visible);
}

void TqxBarSubMenuControl::AfterCalcItemRects()
{
    // Whether the bottom button shows is known only once the entries are placed; when it
    // does, they are placed again above its band. They still do not all fit there, so the
    // button stays.
    if (!HasSeparateScrollButtons() || !IsBottomScrollButtonVisible()) {
        return;
    }
    TRect visible = VisibleItemsRect();
    visible.Bottom = std::max(visible.Bottom - GetScrollButtonHeight(), visible.Top);
    SetVisibleItemsRect(visible);
    ItemLinks()->ClearItemRects();
    Integer bottom = 0;
    CalcVerticalItemRects(std::max(FScrollIndex, 0), bottom);
}

Integer TqxBarSubMenuControl::LaidOutCount() const
{
    TqxBarItemLinks *links = ItemLinks();
    Integer count = 0;
    if (links == nullptr) {
        return 0;
    }
    for (Integer i = std::max(FScrollIndex, 0); i < links->GetShownCount(); ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        // A list item's own link shows its entries in its place and takes no room itself (it
        // has no control, or one of no size): its empty rectangle does not mean that the menu
        // ran out of room.
        auto *container = dynamic_cast<TqxBarContainerItemControl *>(link->Control());
        if (!link->ItemRect().IsEmpty() || link->Control() == nullptr
            || (container != nullptr && container->IsExpandedInPlace())) {
            ++count;
        }
    }
    return count;
}

void TqxBarSubMenuControl::SetScrollIndex(Integer Value)
{
    Value = std::max(Value, 0);
    if (Value == FScrollIndex) {
        return;
    }
    FScrollIndex = Value;
    // The layout follows at once, so that the scroll buttons answer for the new top index.
    CalcLayout();
    InvalidateItems();
}

void TqxBarSubMenuControl::InvalidateItems()
{
    if (HandleAllocated()) {
        const TRect items = GetItemsRect();
        InvalidateRect(Handle(), &items, false);
    }
}

TqxBarItemControl *TqxBarSubMenuControl::GetTopItemControl() const
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr || FScrollIndex < 0 || FScrollIndex >= links->GetShownCount()) {
        return nullptr;
    }
    return links->GetShownLink(FScrollIndex)->Control();
}

TqxBarItemControl *TqxBarSubMenuControl::GetLastVisibleItemControl() const
{
    TqxBarItemLinks *links = ItemLinks();
    const Integer last = GetLastVisibleIndex();
    if (links == nullptr || last < 0 || last >= links->GetShownCount()) {
        return nullptr;
    }
    return links->GetShownLink(last)->Control();
}

bool TqxBarSubMenuControl::IsTopScrollButtonVisible() const
{
    return FScrollIndex > 0;
}

bool TqxBarSubMenuControl::IsBottomScrollButtonVisible() const
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        return false;
    }
    const Integer fromTop = links->GetShownCount() - std::max(FScrollIndex, 0);
    if (LaidOutCount() < fromTop) {
        return true;
    }
    const Integer last = links->GetShownCount() - 1;
    return FScrollIndex < last
           && links->GetShownLink(last)->ItemRect().Bottom > GetItemsRect().Bottom;
}

Integer TqxBarSubMenuControl::GetFirstVisibleIndex() const
{
    // A button in a band of its own covers no entry.
    if (HasSeparateScrollButtons()) {
        return FScrollIndex;
    }
    return FScrollIndex + (IsTopScrollButtonVisible() ? 1 : 0);
}

Integer TqxBarSubMenuControl::GetLastVisibleIndex() const
{
    if (HasSeparateScrollButtons()) {
        return FScrollIndex + std::max(LaidOutCount(), 1) - 1;
    }
    return FScrollIndex + std::max(LaidOutCount(), 1) - 2 + (IsBottomScrollButtonVisible() ? 0 : 1);
}

TRect TqxBarSubMenuControl::GetTopScrollButtonRect() const
{
    if (!IsTopScrollButtonVisible() || ItemLinks() == nullptr
        || FScrollIndex >= ItemLinks()->GetShownCount()) {
        return TRect{};
    }
    const TRect items = GetItemsRect();
    if (HasSeparateScrollButtons()) {
        return TRect{items.Left, items.Top, items.Right, VisibleItemsRect().Top};
    }
    const TRect first = ItemLinks()->GetShownLink(FScrollIndex)->ItemRect();
    return TRect{items.Left, items.Top, items.Right, first.Bottom};
}

TRect TqxBarSubMenuControl::GetBottomScrollButtonRect() const
{
    if (!IsBottomScrollButtonVisible() || ItemLinks() == nullptr) {
        return TRect{};
    }
    const Integer laidOut = LaidOutCount();
    if (laidOut == 0) {
        return TRect{};
    }
    const TRect items = GetItemsRect();
    if (HasSeparateScrollButtons()) {
        return TRect{items.Left, VisibleItemsRect().Bottom, items.Right, items.Bottom};
    }
    const TRect last = ItemLinks()->GetShownLink(FScrollIndex + laidOut - 1)->ItemRect();
    return TRect{items.Left, last.Top, items.Right, items.Bottom};
}

bool TqxBarSubMenuControl::IsControlAbove(TqxBarItemControl *AControl) const
{
    const Integer index = AControl->Link()->GetShownIndex();
    const TRect rect = AControl->GetItemRect();
    // With buttons of their own, the entries' room is the visible part between the bands.
    const TRect items = HasSeparateScrollButtons() ? VisibleItemsRect() : GetItemsRect();
    return index < GetFirstVisibleIndex() || (!rect.IsEmpty() && rect.Top < items.Top);
}

bool TqxBarSubMenuControl::IsControlBelow(TqxBarItemControl *AControl) const
{
    const Integer index = AControl->Link()->GetShownIndex();
    const TRect rect = AControl->GetItemRect();
    const bool beforeLast
        = ItemLinks() != nullptr && FScrollIndex < ItemLinks()->GetShownCount() - 1;
    const TRect items = HasSeparateScrollButtons() ? VisibleItemsRect() : GetItemsRect();
    return index > GetLastVisibleIndex()
           || (beforeLast && !rect.IsEmpty() && rect.Bottom > items.Bottom);
}

void TqxBarSubMenuControl::MakeItemControlVisible(TqxBarItemControl *AControl)
{
    if (AControl == nullptr || AControl->Link() == nullptr || ItemLinks() == nullptr) {
        return;
    }
    const Integer count = ItemLinks()->GetShownCount();
    if (IsTopScrollButtonVisible() && IsControlAbove(AControl)) {
        while (FScrollIndex > 0 && IsControlAbove(AControl)) {
            SetScrollIndex(FScrollIndex - 1);
        }
    } else if (IsBottomScrollButtonVisible() && IsControlBelow(AControl)) {
        while (FScrollIndex < count - 1 && IsControlBelow(AControl)) {
            SetScrollIndex(FScrollIndex + 1);
        }
    }
    InvalidateItems();
}

void TqxBarSubMenuControl::StopScrollTimer()
{
    if (FAutoScrollTimer != 0) {
        if (HandleAllocated()) {
            KillTimer(Handle(), ScrollTimerId);
        }
        FAutoScrollTimer = 0;
    }
}

bool TqxBarSubMenuControl::IsOnMenuButton(TPoint APoint) const
{
    return (IsTopScrollButtonVisible() && PointInRect(GetTopScrollButtonRect(), APoint))
           || (IsBottomScrollButtonVisible() && PointInRect(GetBottomScrollButtonRect(), APoint))
           || (IsMarkVisible() && PointInRect(GetMarkRect(), APoint));
}

void TqxBarSubMenuControl::EndScrolling()
{
    StopScrollTimer();
    ResetLastMousePos();
    // The pointer now rests on an item: let it be tracked as if it had just moved there.
    ReplayMouseMove();
}

void TqxBarSubMenuControl::ScrollTimerTick()
{
    TPoint cursor;
    GetCursorPos(&cursor);
    const TPoint point = ScreenToClient(cursor);
    if (IsTopScrollButtonVisible() && PointInRect(GetTopScrollButtonRect(), point)) {
        SetScrollIndex(FScrollIndex - 1);
    } else if (IsBottomScrollButtonVisible() && PointInRect(GetBottomScrollButtonRect(), point)) {
        SetScrollIndex(FScrollIndex + 1);
    } else {
        EndScrolling();
    }
}

void TqxBarSubMenuControl::RecreateItemControls()
{
    if (!HandleAllocated() || FClosed || IsCustomizing()) {
        TCustomqxBarControl::RecreateItemControls();
        return;
    }
    DestroyItemControls();
    CollapseContainers();
    ExpandContainers();
    CreateItemControls();
    ResendMouseMove();
}

void TqxBarSubMenuControl::ItemControlsChanged(bool ARecreate)
{
    const bool wasVisible = Visible();
    if (ARecreate) {
        RecreateItemControls();
    }
    SetShownLimit();
    SetLeft(FShownLeft);
    SetTop(FShownTop);
    // The show grows the window from the side placement did not flip it to.
    CalcBounds(TSize{0, 0}, FFlippedX, FFlippedY);
    CalcLayout();
    // Fill the window: with the bottom reached, scroll back while the top button shows.
    if (IsTopScrollButtonVisible() && !IsBottomScrollButtonVisible()) {
        while (FScrollIndex > 0 && !IsBottomScrollButtonVisible()) {
            SetScrollIndex(FScrollIndex - 1);
        }
        if (IsBottomScrollButtonVisible()) {
            SetScrollIndex(FScrollIndex + 1);
        }
    }
    if (wasVisible) {
        SetVisible(true);
    }
    Invalidate();
}
