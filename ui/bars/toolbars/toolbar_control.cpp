/*
 * Runs a toolbar's window from its creation for a bar to its destruction, docked in a site or
 * floating on its own. Sizing and layout share one path: MeasureItems lists the links, the layout
 * object arranges them, and the rows it finds are kept in FRowStarts for the next placing.
 * CalcLayout then writes the item rectangles that painting relies on, so a change of size, docking
 * or items has to pass through it before the window is painted. WndProc routes the frame, mouse
 * and position messages, and Paint draws the background, the controls and then what lies between
 * them. The bar may go before its window, so FBar can be null.
 */
#include "ui/bars/toolbars/toolbar_control.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_fading.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/drawing.h"

#include <algorithm>

// Paint calls this after everything else, since it dims what is already on the canvas.
void BlendRectWithBtnFace(HDC DC, const TRect &ARect)
{
    DrawAlphaHatch(DC, ARect, clBtnFace, clBtnFace, 2, 170, 20);
}

// --- the window ---

TqxBarControl::TqxBarControl(TqxBarManager *AOwner, TqxBar *ABar)
    : TCustomqxBarControl(AOwner)
    , FBar(ABar)
    , FMarkFadingHelper(new TqxBarControlMarkFadingHelper(this))
{
    // Each helper is given the index of its button, the same index by which DrawMDIButtons and
    // TrackMDIButtons ask for it.
    for (Byte i = 0; i < FMDIButtonFadingHelpers.size(); ++i) {
        FMDIButtonFadingHelpers[i].reset(new TqxBarControlMDIButtonFadingHelper(this, i));
    }
}

TqxBarControl::~TqxBarControl()
{
    // Stopped first, so that no tick can arrive for a window half taken apart.
    StopMoreButtonsHintTimer();
    // The mark's hint names this window; the manager must not keep it.
    if (TqxBarManager *manager = GetBarManager();
        manager != nullptr && manager->HintObject() == this) {
        manager->SetHintObject(nullptr);
    }
    // Fades stop while the window is still whole: the fader shows their last frame.
    FMarkFadingHelper.reset();
    for (auto &helper : FMDIButtonFadingHelpers) {
        helper.reset();
    }
    // The mark's popup does not outlive the window it was opened from.
    TqcObjectLink *quick = FQuickPopup;
    // The field is cleared before the popup is freed, so whatever runs during the popup's end no
    // longer finds it here. The link's Target is tested because the popup may already be gone.
    FQuickPopup = nullptr;
    if (quick != nullptr && quick->Target != nullptr) {
        static_cast<TqxBarControl *>(quick->Target)->Free();
    }
    FreeObjectLink(quick);
    FreeObjectLink(FPrevFocusedBar);
    FPrevFocusedBar = nullptr;
    if (FPopupOwnBar != nullptr) {
        FreePopupOwnBar();
    }
    if (FMoving) {
        DestroyOtherMovingWindow();
    }
    if (FBar != nullptr) {
        // The dock lets go of the window before the bar is told, because the way to the dock leads
        // through the bar. After BarGone the bar is null and both steps fall away.
        if (IsDocked() && FBar->GetBars() != nullptr) {
            FBar->GetBars()->RemoveBarControlFromDock(this);
        }
        FBar->ControlDestroyed(this);
    }
}

// For a bar that goes before its window. The dock is left first, while FBar still leads to it;
// afterwards the window lives on without a bar, and the destructor will not report to one.
void TqxBarControl::BarGone()
{
    if (FBar != nullptr && IsDocked() && FBar->GetBars() != nullptr) {
        FBar->GetBars()->RemoveBarControlFromDock(this);
    }
    // The bar's links go with it: their controls go first, and the window keeps no links.
    DestroyItemControls();
    SetItemLinks(nullptr);
    FBar = nullptr;
}

void TqxBarControl::SetDockingStyle(TqxBarDockingStyle Value)
{
    if (FDockingStyle == Value) {
        return;
    }
    // CalcRowItemRects can set this flag but does not clear it, so the new style must not inherit
    // the old one's answer.
    FTruncated = false;
    FDockingStyle = Value;
    ClearBackgroundCache();
    // Only a floating window has a caption for its buttons.
    CalcCaptionButtonRects();
    // Comes last, so that it meets the new style, an empty background cache and the recalculated
    // button bounds.
    DockingStyleChanged();
}

void TqxBarControl::ChangeDocking(TqxBarDockingStyle AStyle, TqxDockControl *ADockControl)
{
    if (IsBarDestroying()) {
        return;
    }
    // Taken before the style changes; the comparison below needs the old answer to tell whether
    // the window must be made again.
    const bool wasTopLevel = ShowsAsTopLevel();
    SetDockingStyle(AStyle);
    // A floating window keeps no site, even if the caller passes one.
    FDockControl = AStyle != dsNone ? ADockControl : nullptr;
    if (FMoving && HandleAllocated()) {
        // A drag swaps the two windows it keeps.
        BeginInternalChange();
        {
            // The scope closes the internal change even when the swap throws. While it is open,
            // WM_WINDOWPOSCHANGED does not save the bar's position, so the swap is not taken for a
            // move by the user.
            const TFinallyScope end([this] { EndInternalChange(); });
            SwapMovingWindow();
        }
        CalcMetrics();
        RepaintBar();
        return;
    }
    if (AStyle != dsNone && ADockControl != nullptr) {
        SetParent(ADockControl);
    } else {
        SetParent(nullptr);
    }
    // A docked window is a child of its site; a floating one a small window of its own.
    if (HandleAllocated() && wasTopLevel != ShowsAsTopLevel()) {
        // CreateParams builds different styles for the two kinds of window, and they take effect
        // when the window is created.
        RecreateWnd();
    }
    HandleNeeded();
    CalcMetrics();
}

Integer TqxBarControl::GetRowIndex() const
{
    TqxDockRow *row = FBar != nullptr ? FBar->DockRow() : nullptr;
    // A row that is not found and a bar without a row both give 0, so 0 does not prove that the
    // bar is docked.
    return row != nullptr ? std::max(0, row->DockControl()->IndexOfRow(row)) : 0;
}

Integer TqxBarControl::GetColIndex() const
{
    TqxDockRow *row = FBar != nullptr ? FBar->DockRow() : nullptr;
    return row != nullptr ? std::max(0, row->IndexOfBarControl(this)) : 0;
}

TqxDockCol *TqxBarControl::GetDockCol() const
{
    TqxDockRow *row = FBar != nullptr ? FBar->DockRow() : nullptr;
    const Integer index = row != nullptr ? row->IndexOfBarControl(this) : -1;
    // Unlike GetColIndex, which falls back to 0, this answers null when the window is not in a
    // row, so callers can tell the difference.
    return index >= 0 ? row->GetCol(index) : nullptr;
}

bool TqxBarControl::CanDock() const
{
    return FBar != nullptr && FBar->CanDock();
}

// --- sizes ---

bool TqxBarControl::IsMultiRow() const
{
    // A floating toolbar may always wrap; a docked one only when its bar asks for it.
    return !IsDocked() || (FBar != nullptr && FBar->MultiLine());
}

bool TqxBarControl::ControlUsesRestSpace(const TqxBarItemControl *AControl) const
{
    TqxBarItemLinks *links = ItemLinks();
    if (FBar == nullptr || !FBar->UseRestSpace() || AControl == nullptr || links == nullptr
        || links->GetShowableCount() == 0) {
        return false;
    }
    // Only the last showable link can stretch, and it is counted among all showable links, not
    // just those shown at the moment.
    return AControl->Link() == links->GetShowableLink(links->GetShowableCount() - 1);
}

bool TqxBarControl::IsMarkVisible() const
{
    if (FBar == nullptr || !FBar->ShowMark() || IsPopup()) {
        return false;
    }
    TqxBarPainter *painter = GetPainter();
    // Links that did not fit bring up the mark under any look; otherwise both the look and the bar
    // must allow quick customizing.
    return FTruncated
           || (painter != nullptr && painter->AllowsQuickCustomizing() && CanQuickCustomize());
}

bool TqxBarControl::CanQuickCustomize() const
{
    return FBar != nullptr && FBar->AllowQuickCustomizing();
}

bool TqxBarControl::HasCloseButton() const
{
    return !IsDocked() && !IsPopup() && FBar != nullptr && FBar->CanCloseBar();
}

Integer TqxBarControl::GetBeginGroupSize() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr ? painter->GetToolbarSeparatorSize() : 0;
}

TqxToolbarLayoutParams TqxBarControl::GetLayoutParams() const
{
    TqxToolbarLayoutParams params;
    params.MultiRow = IsMultiRow();
    // The layout counts the mark only for the styles that show it: at a docked row's end, and
    // in a floating window's caption beside the close button. A floating window asked for a
    // docked size (a drag towards a site) counts it as the docked window will.
    params.MarkSize = GetMarkSize();
    params.BeginGroupSize = GetBeginGroupSize();
    params.HasMDIOrCloseButtons = HasMDIOrCloseButtons();
    // A maximized child's three buttons take their whole run along the bar.
    params.MDIButtonsWidth = GetMDIButtonsWidth();
    params.MDIButtonsHeight = GetMDIButtonsHeight();
    params.HasCloseButton = HasCloseButton();
    TqxBarManager *manager = GetBarManager();
    TqxBarPainter *painter = GetPainter();
    if (painter != nullptr) {
        // The caption holds the close button the look draws, at the size the look gives it.
        params.CloseButtonWidth = painter->GetCaptionButtonSize().cx;
    }
    if (painter != nullptr && manager != nullptr) {
        params.EmptyButton = painter->GetButtonSizeForGlyph(manager->GetGlyphSize());
    }
    // While designing, the recently used mode is off even if the links have it on.
    params.RecentItemsMode
        = ItemLinks() != nullptr && ItemLinks()->IsRecentItemsMode() && !IsDesigning();
    return params;
}

// Measures either all showable links or only those shown now. FMeasuredLinks is refilled in step
// with the result, so index i means the same link in both until the next call; StoreRowStarts and
// CalcRowItemRects depend on that. It is more than a query, since links without a control get one
// here.
TqxToolbarLayout::TItems TqxBarControl::MeasureItems(bool AShowable)
{
    TqxToolbarLayout::TItems items;
    FMeasuredLinks.clear();
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        return items;
    }
    const Integer count = AShowable ? links->GetShowableCount() : links->GetShownCount();
    for (Integer i = 0; i < count; ++i) {
        TqxBarItemLink *link = AShowable ? links->GetShowableLink(i) : links->GetShownLink(i);
        if (link->Control() == nullptr) {
            link->CreateControl();
        }
        TqxBarItemControl *control = link->Control();
        // A link whose control could not be made is left out of both lists, which keeps them in
        // step.
        if (control == nullptr) {
            continue;
        }
        TqxToolbarLayoutItem item;
        item.Width = control->MeasureWidth();
        item.Height = control->MeasureHeight();
        item.MinWidth = IsVertical() ? control->GetMinHeight() : control->GetMinWidth();
        item.BeginGroup = link->GetBeginGroup();
        item.Align = control->GetAlign();
        // Carries over the rows found by the last sizing, so that PlaceItems can break the rows at
        // the same links.
        item.RowStart = FRowStarts.count(link) != 0;
        FMeasuredLinks.push_back(link);
        items.push_back(item);
    }
    if (AShowable) {
        // Ranks in the recently used order among the showable links.
        Integer rank = 0;
        // The rank grows only when a link is found, so it has no gaps: for a recent order D, X, B
        // with X not showable, D gets 0 and B gets 1. Links outside the recent list keep the
        // item's default rank.
        for (Integer r = 0; r < links->RecentCount(); ++r) {
            auto it = std::find(FMeasuredLinks.begin(), FMeasuredLinks.end(), links->RecentLink(r));
            if (it != FMeasuredLinks.end()) {
                items[size_t(it - FMeasuredLinks.begin())].RecentRank = rank++;
            }
        }
    }
    return items;
}

// Must follow the MeasureItems call that made AItems, with no other measuring in between. The
// starts are kept by link, not by index, because sizing goes over the showable links and placing
// over the shown ones, whose indices can differ.
void TqxBarControl::StoreRowStarts(const TqxToolbarLayout::TItems &AItems)
{
    FRowStarts.clear();
    for (size_t i = 0; i < AItems.size() && i < FMeasuredLinks.size(); ++i) {
        if (AItems[i].RowStart) {
            FRowStarts.insert(FMeasuredLinks[i]);
        }
    }
}

void TqxBarControl::ApplyShownLimit(Integer ALimit)
{
    if (ItemLinks() != nullptr && ItemLinks()->ShownLimit() != ALimit) {
        ItemLinks()->SetShownLimit(ALimit);
    }
}

// Like the three methods after it, this measures every showable link, also those past the shown
// limit. It leaves the row starts and the limit alone, though it refills FMeasuredLinks.
Integer TqxBarControl::GetMinWidth(TqxBarDockingStyle AStyle)
{
    auto items = MeasureItems(true);
    return Layout().GetMinWidth(items, AStyle);
}

Integer TqxBarControl::GetMinHeight(TqxBarDockingStyle AStyle)
{
    auto items = MeasureItems(true);
    return Layout().GetMinHeight(items, AStyle);
}

Integer TqxBarControl::GetMaxWidth(TqxBarDockingStyle AStyle)
{
    auto items = MeasureItems(true);
    return Layout().GetMaxWidth(items, AStyle);
}

Integer TqxBarControl::GetMaxHeight(TqxBarDockingStyle AStyle)
{
    auto items = MeasureItems(true);
    return Layout().GetMaxHeight(items, AStyle);
}

TPoint TqxBarControl::CalcSizeForWidth(TqxBarDockingStyle AStyle, Integer AWidth)
{
    return CalcSizeForLength(AStyle, AWidth, false);
}

TPoint TqxBarControl::CalcSizeForHeight(TqxBarDockingStyle AStyle, Integer AHeight)
{
    return CalcSizeForLength(AStyle, AHeight, true);
}

// Finds the size for a given client width or height and also changes what the window will show:
// the row starts and the shown limit are replaced. A caller that only wants to know the size has
// to put the limit back, as CalcBarSize does. The borders are not part of the result.
TPoint TqxBarControl::CalcSizeForLength(TqxBarDockingStyle AStyle, Integer ALength, bool AHeight)
{
    auto items = MeasureItems(true);
    // Stays -1 unless the layout sets a limit.
    Integer limit = -1;
    const TqxToolbarLayout layout = Layout();
    const TPoint size = AHeight ? layout.CalcSizeForHeight(items, AStyle, ALength, &limit)
                                : layout.CalcSizeForWidth(items, AStyle, ALength, &limit);
    // The rows found and the recently used links that fit are what the window shows next.
    StoreRowStarts(items);
    ApplyShownLimit(limit);
    return size;
}

// Only the row starts are kept here; the shown limit stays as it was, and ASize is handed to the
// layout by reference.
void TqxBarControl::FitRows(TqxBarDockingStyle AStyle, Integer ALength, TPoint &ASize)
{
    auto items = MeasureItems(true);
    Layout().FitRows(items, AStyle, ALength, ASize);
    StoreRowStarts(items);
}

TPoint TqxBarControl::CalcBarSize(TqxBarDockingStyle AStyle)
{
    if ((GetBehaviorFlags() & 128) != 0) {
        // With this flag set, the bar is measured as floating whatever style was asked for. This
        // has to come before the borders are taken, since they depend on the style.
        AStyle = dsNone;
    }
    // Remembered because the size calculations below replace the limit.
    const Integer limit = ItemLinks() != nullptr ? ItemLinks()->ShownLimit() : -1;
    const Integer borderWidth = GetBarBorderWidth(FBar, AStyle);
    const Integer borderHeight = GetBarBorderHeight(FBar, AStyle);
    TPoint size;
    // Filling the whole row needs a site to take the length from; without one the bar is measured
    // by its items.
    const bool whole = FBar != nullptr && FBar->WholeRow() && FDockControl != nullptr;
    if (AStyle == dsNone) {
        size = CalcSizeForWidth(dsNone, FBar != nullptr ? FBar->FloatClientWidth() : 0);
        // FloatClientWidth counts the client area only, so the borders are added after the rows
        // are found.
        size = TPoint{size.X + borderWidth, size.Y + borderHeight};
    } else if (IsVerticalDockingStyle(AStyle)) {
        const Integer height
            = whole ? FDockControl->ClientHeight() - borderHeight : GetMaxHeight(AStyle);
        size = CalcSizeForHeight(AStyle, height);
        size.X += borderWidth;
        size.Y = whole ? FDockControl->ClientHeight() : size.Y + borderHeight;
    } else {
        const Integer width
            = whole ? FDockControl->ClientWidth() - borderWidth : GetMaxWidth(AStyle);
        size = CalcSizeForWidth(AStyle, width);
        size.Y += borderHeight;
        // A whole-row bar takes the site's length exactly, whatever length the layout came to: in
        // a site 600 wide with borders of 6, the items are laid out for 594 and the bar is 600
        // wide.
        size.X = whole ? FDockControl->ClientWidth() : size.X + borderWidth;
    }
    // The size may be for a style the bar does not have now, so the previous limit returns, and
    // the layout is redone for the links it shows.
    if (ItemLinks() != nullptr && ItemLinks()->ShownLimit() != limit) {
        ApplyShownLimit(limit);
        CalcViewInfo();
    }
    return size;
}

void TqxBarControl::SetMinMaxSizes(Integer AMinimum, Integer AMaximum)
{
    FMinSize = AMinimum;
    FMaxSize = AMaximum;
}

// Only notes where the window should go; nothing moves until ApplyNewBounds. Position 10, 20 with
// size 100 by 30 is kept as right 110 and bottom 50.
void TqxBarControl::SetNewBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    FNewBounds = TRect{ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}

void TqxBarControl::ApplyNewBounds()
{
    // A window already in place is left alone, which spares it the messages and new layout of a
    // resize.
    if (Left() != FNewBounds.Left || Top() != FNewBounds.Top || Width() != FNewBounds.Width()
        || Height() != FNewBounds.Height()) {
        SetBounds(FNewBounds.Left, FNewBounds.Top, FNewBounds.Width(), FNewBounds.Height());
    }
}

// --- layout ---

Integer TqxBarControl::GetLinkRowHeight(const TqxBarItemLink *ALink) const
{
    auto it = FRowHeights.find(ALink);
    // A link that the last layout did not place has no row height on record, so its own rectangle
    // has to do.
    return it != FRowHeights.end() ? it->second : ALink->ItemRect().Height();
}

void TqxBarControl::CalcLayout()
{
    // The flag stops a second calculation from starting inside the first, for instance when
    // creating or measuring a control leads back here.
    if (!HandleAllocated() || FCalculatingLayout || ItemLinks() == nullptr) {
        return;
    }
    FCalculatingLayout = true;
    CalcMetrics();
    TqxBarPainter *painter = GetPainter();
    FMarkSize = painter != nullptr ? painter->GetMarkSize() : 0;
    Integer right = 0;
    CalcRowItemRects(ClientRect(), right);
    // Comes after the item rectangles are set, so that the view info is worked out from the new
    // ones.
    ViewInfo()->Calculate();
    FCalculatingLayout = false;
}

void TqxBarControl::CalcRowItemRects(const TRect &AItemsRect, Integer &ARight)
{
    auto items = MeasureItems(false);
    // Only the width and height reach the layout, and its rectangles are used unshifted, so
    // AItemsRect is expected to start at 0, 0 as the client area does.
    const bool truncated = Layout().PlaceItems(items, AItemsRect.Width(), AItemsRect.Height());
    if (truncated) {
        FTruncated = true;
    }
    // Cleared for all links first; those not placed this time would otherwise keep the rectangle
    // of an earlier layout.
    ItemLinks()->ClearItemRects();
    FRowHeights.clear();
    FLastInRow.clear();
    ARight = AItemsRect.Left;
    for (size_t i = 0; i < items.size() && i < FMeasuredLinks.size(); ++i) {
        FMeasuredLinks[i]->SetItemRect(items[i].Rect);
        FRowHeights[FMeasuredLinks[i]] = items[i].RowHeight;
        if (items[i].LastInRow) {
            FLastInRow.insert(FMeasuredLinks[i]);
        }
        // An item with an empty rectangle takes no room and must not push the right end outwards.
        if (!items[i].Rect.IsEmpty()) {
            ARight = std::max(ARight, items[i].Rect.Right);
        }
    }
}

void TqxBarControl::CalcViewInfo()
{
    CalcLayout();
}

// A docked bar leaves its size to the site, whose other bars may have to move as well. A floating
// one keeps its client width as the wish, takes the size the rows need and adds the frame: 190 by
// 48 with margins 3, 20, 3, 3 makes a window of 196 by 71.
void TqxBarControl::ItemControlsChanged(bool ARecreate)
{
    if (ARecreate) {
        RecreateItemControls();
    }
    if (IsDocked() && FDockControl != nullptr) {
        FDockControl->UpdateLayout();
    } else if (!IsDocked() && HandleAllocated()) {
        const TPoint size = CalcSizeForWidth(dsNone, ClientWidth());
        const TRect margins = GetNonClientMargins();
        SetBounds(Left(),
                  Top(),
                  size.X + margins.Left + margins.Right,
                  size.Y + margins.Top + margins.Bottom);
    }
    // Done here even after a resize, because a window whose size stayed the same gets no new
    // layout from Resize.
    CalcViewInfo();
    // This reaches only the client area; the frame is asked to repaint separately below.
    Invalidate();
    if (!HandleAllocated() || !IsWindowVisible(WindowHandle())) {
        return;
    }
    // The frame shows the background too: a picture or colour of its own, or the dimming.
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->IsOtherManagerCustomizing()) {
        SendMessage(WindowHandle(), WM_NCPAINT, 1, 0);
    } else if (HasOwnBackground()) {
        SendMessage(WindowHandle(), WM_NCPAINT, 0, 0);
    }
}

// Added to a client point, this gives the window point: with margins of 3 and 20, client 5, -10
// becomes 8, 10, which lies in the frame above the client area.
TPoint TqxBarControl::GetFrameOrigin() const
{
    const TRect m = GetNonClientMargins();
    return TPoint{m.Left, m.Top};
}

TRect TqxBarControl::GetNonClientMargins() const
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || FBar == nullptr) {
        // Without a look or a bar there is no frame, and the client area fills the window.
        return TRect{};
    }
    // WM_NCCALCSIZE cuts the frame by these margins and the mouse handling converts points with
    // them, so both must keep using this one method.
    return CalcBarNonClientMargins(painter, FBar, FDockingStyle, FBar->HasSizeGrip());
}

bool TqxBarControl::IsRotated() const
{
    return IsVertical() && FBar != nullptr && FBar->RotateWhenVertical();
}

void TqxBarControl::UpdateNonClientFrame()
{
    if (HandleAllocated()) {
        // The position and size are ignored because of the flags; SWP_FRAMECHANGED makes Windows
        // send WM_NCCALCSIZE although the size stays the same, and the margins are applied anew.
        SetWindowPos(Handle(),
                     nullptr,
                     0,
                     0,
                     0,
                     0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void TqxBarControl::RefreshFrame()
{
    // The frame is settled first, since it decides the client area that is then repainted.
    UpdateNonClientFrame();
    RepaintBar();
}

void TqxBarControl::Resize()
{
    TCustomqxBarControl::Resize();
    if (!IsBarDestroying()) {
        CalcViewInfo();
        // The caption buttons are placed from the band's right end, so a new width moves them.
        CalcCaptionButtonRects();
    }
}

void TqxBarControl::CreateParams(TCreateParams &Params)
{
    TCustomqxBarControl::CreateParams(Params);
    if (FDockingStyle == dsNone) {
        // Assigned rather than added, so that none of the inherited child styles remain.
        Params.Style = WS_POPUP | WS_CLIPCHILDREN;
        Params.ExStyle = WS_EX_TOOLWINDOW;
        auto *form = GetBarManager() != nullptr
                         ? dynamic_cast<TWinControl *>(GetBarManager()->Owner())
                         : nullptr;
        // For a popup window this is the owner, which keeps the toolbar above its form. A form
        // without a window yet leaves the toolbar without an owner.
        Params.WndParent = form != nullptr && form->HandleAllocated() ? form->Handle() : nullptr;
    } else if (Parent() == nullptr && FDockControl != nullptr) {
        // The docked window a drag of a floating toolbar makes waits in the site it names.
        Params.WndParent = FDockControl->Handle();
    }
}

namespace {

// WM_GETDLGCODE answers.
constexpr LRESULT DlgcWantArrows = 0x0001;
constexpr LRESULT DlgcWantTab = 0x0002;
constexpr LRESULT DlgcWantAllKeys = 0x0004;

} // namespace

// Turns the proposed window rectangle into the client rectangle in place. Windows passes it in one
// of two forms: with a nonzero WParam it is the first rectangle of NCCALCSIZE_PARAMS, otherwise
// LParam points to the rectangle itself.
void InsetNonClientRect(TMessage &Message, const TRect &AMargins)
{
    auto *rect = Message.WParam != 0
                     ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(Message.LParam)->rgrc[0]
                     : reinterpret_cast<TRect *>(Message.LParam);
    if (rect != nullptr) {
        rect->Left += AMargins.Left;
        rect->Top += AMargins.Top;
        // Keeps a very small window from getting a reversed client area: from 0 to 10 with margins
        // of 8 on both sides, Left becomes 8 and Right max(8, 2) = 8, which is empty.
        rect->Right = std::max(rect->Left, rect->Right - AMargins.Right);
        rect->Bottom = std::max(rect->Top, rect->Bottom - AMargins.Bottom);
    }
    Message.Result = 0;
}

void TqxBarControl::WndProc(TMessage &Message)
{
    // Dropped before the toolbar's own handling too (its caption buttons light under a move).
    if (IsPointerMessageDropped(Message)) {
        return;
    }
    // A drag gets each message before the cases below and can keep it from them.
    if (DragWndProc(Message)) {
        return;
    }
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        InsetNonClientRect(Message, GetNonClientMargins());
        return;
    case WM_NCPAINT:
        // The region comes with the message and is valid only while it is handled, so the field is
        // set just around the drawing.
        FNcPaintRgn = HRGN(Message.WParam);
        DrawNonClient();
        FNcPaintRgn = nullptr;
        Message.Result = 0;
        return;
    case WM_GETDLGCODE:
        // Arrows, Tab and every other key are the toolbar's own when a dialog hosts it.
        Message.Result = DlgcWantArrows | DlgcWantTab | DlgcWantAllKeys;
        return;
    case WM_DESTROY:
        WMDestroy(Message);
        return;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        return;
    case WM_TIMER:
        if (Message.WParam == MarkHintTimerID) {
            MarkHintTimerTick();
            return;
        }
        TCustomqxBarControl::WndProc(Message);
        return;
    case WM_WINDOWPOSCHANGED: {
        // The inherited handling goes first, so that the shadow and the saved position are taken
        // from the window's new bounds.
        TCustomqxBarControl::WndProc(Message);
        UpdateShadow();
        const auto *pos = reinterpret_cast<const WINDOWPOS *>(Message.LParam);
        // True when the window moved or changed size; only a message with both flags set did
        // neither.
        const bool placed
            = pos != nullptr
              && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
        if (FBar != nullptr && !IsInternalChange()) {
            SaveBarPosition();
            if (placed) {
                QuickPopupFollowsMark();
            }
        }
        // A bar moved onto or off its form's bottom edge gains or loses its size grip: the
        // frame it has then no longer matches the one it should have.
        if (placed && FBar != nullptr && !IsBarDestroying()) {
            const TRect m = GetNonClientMargins();
            // The refresh itself neither moves nor sizes the window, so the message it causes does
            // not count as placed and does not come back here.
            if (m.Left + m.Right != Width() - ClientWidth()) {
                RefreshFrame();
            }
        }
        // A popup hidden by other means than its mark is closed: the mark lets go of it.
        if (IsPopup() && pos != nullptr && (pos->flags & SWP_HIDEWINDOW) != 0
            && !IsBarDestroying()) {
            ResetParentMark();
        }
        return;
    }
    case WM_LBUTTONUP:
        // A release that ends a press on the main menu's buttons stops here; any other goes on to
        // the inherited handling.
        if (ReleaseMDIButton(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)})) {
            Message.Result = 0;
            return;
        }
        TCustomqxBarControl::WndProc(Message);
        return;
    case WM_CANCELMODE:
        CancelMDIButtonPress();
        TCustomqxBarControl::WndProc(Message);
        return;
    case WM_MOUSEMOVE:
    case CM_MOUSELEAVE: {
        // The inherited handling may run code that destroys this window, so the members are
        // touched only while the link says it still exists.
        TqcObjectLinkScope self(this);
        TCustomqxBarControl::WndProc(Message);
        if (self.Alive()) {
            TrackCaptionButtons(Message);
            TrackCloseButton(Message);
        }
        // With the capture held a press is still going on, and leaving the window must not end it;
        // the pointer may come back to the button.
        if (self.Alive() && Message.Msg == CM_MOUSELEAVE && GetCapture() != Handle()) {
            CancelMDIButtonPress();
        }
        return;
    }
    default:
        TCustomqxBarControl::WndProc(Message);
    }
}

bool TqxBarControl::HasShadow() const
{
    TqxBarPainter *painter = GetPainter();
    return !IsDocked() && painter != nullptr && painter->NeedsOwnerFrame(this);
}

void TqxBarControl::UpdateShadow()
{
    if (IsBarDestroying()) {
        return;
    }
    if (!HasShadow()) {
        // The shadow is hidden, not freed, so a bar that floats again can use it once more.
        if (FShadow != nullptr) {
            FShadow->SetVisible(false);
        }
        return;
    }
    if (FShadow == nullptr) {
        FShadow.reset(new TqxBarShadow(this));
    }
    // Every move or resize makes the strips anew, so a strip never moves.
    FShadow->SetBounds(GetPainter()->GetShadowOwnerRect(this),
                       TRect{Left(), Top(), Left() + Width(), Top() + Height()});
    // A shadow must not show around a window that is not on the screen, so the window's real
    // visibility is asked as well as the control's own.
    FShadow->SetVisible(HandleAllocated() && IsVisible() && IsWindowVisible(Handle()));
}

void TqxBarControl::DrawBackground(TCanvas *ACanvas,
                                   const TRect &ARect,
                                   TColor AColor,
                                   HBRUSH ABrush)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->DrawBarBackground(this, ACanvas, ARect, AColor, ABrush, true);
    }
}

void TqxBarControl::DrawSeparator(TCanvas *ACanvas, const TqxBarSeparatorInfo &ASeparator)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->DrawToolbarSeparator(
            this, ACanvas->Handle(), !ASeparator.Vertical, GetBarBrush(), ASeparator.Bounds);
    }
}

void TqxBarControl::Paint()
{
    TCanvas *canvas = Canvas();
    // The order matters: the selection lies over the bar, and the dimming over both.
    PaintBar();
    DrawDesignSelection(canvas);
    // While another manager customizes, this one's bars are out of play and look it.
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->IsOtherManagerCustomizing() && !IsBarDestroying()) {
        BlendRectWithBtnFace(canvas->Handle(), ClientRect());
    }
}

void TqxBarControl::PaintBar()
{
    if (IsBarDestroying()) {
        return;
    }
    if (!IsDesigning()) {
        ReleaseHiddenLinkControls();
    }
    TCanvas *canvas = Canvas();
    UpdateCanvasFont();
    // The background goes first, whole: the controls draw over it. Each control is then left
    // out of the clip, so the separators, buttons and mark only fill what they leave; the clip
    // comes back for whatever paints after.
    if (TqxBarPainter *look = GetPainter()) {
        look->FillBarClientBackground(this, canvas);
    }
    // While updates are locked, only the background is painted; the items may be in the middle of
    // a change.
    if (ItemLinks() == nullptr || IsUpdateLocked()) {
        return;
    }
    HDC dc = canvas->Handle();
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn fills an existing region and answers 1 only when the canvas had a clip. Otherwise
    // the restore passes null, which removes clipping altogether.
    const bool clipped = GetClipRgn(dc, saved) == 1;
    // Runs on the early return below too. SelectClipRgn works with a copy, so the saved region can
    // be deleted right after it.
    TFinallyScope restore([&] {
        SelectClipRgn(dc, clipped ? saved : nullptr);
        DeleteObject(saved);
    });
    DrawItemControls(canvas);
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return;
    }
    DrawSeparators(canvas);
    if (HasMDIOrCloseButtons()) {
        // Without a maximized child only button 2 is drawn, the manager's close button.
        DrawMDIButtons(canvas, HasMDIButtons() ? 7 : 4);
    }
    // A floating toolbar's mark lies in its caption, outside the client area painted here.
    if (IsDocked() && IsMarkVisible()) {
        TqxToolbarFrameInfo info = MakeToolbarFrameInfo(this);
        info.MarkVisible = true;
        info.MarkState = GetMarkState();
        info.Truncated = FTruncated;
        // While the mark fades, the fader's frame stands for its background.
        TqxBarControlMarkFadingHelper *fading = FMarkFadingHelper.get();
        if (fading != nullptr && !fading->IsIdle()) {
            info.DrawMarkFadeFrame
                = [fading](HDC DC, const TRect &R) { fading->DrawFadeFrame(DC, R); };
        }
        painter->DrawMark(info, canvas, painter->GetToolbarBrush(this), GetMarkRect());
    }
}

// Runs over the showable links, because the ones wanted are exactly those missing among the shown.
// It concerns only items that keep the focus in their control, and PaintBar skips it while
// designing.
void TqxBarControl::ReleaseHiddenLinkControls()
{
    // A link the window does not show (past the recently used ones that fit) keeps its control
    // for the mark's popup; what that control placed on the window must not stay behind.
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        return;
    }
    for (Integer i = 0; i < links->GetShowableCount(); ++i) {
        TqxBarItemLink *link = links->GetShowableLink(i);
        TqxBarItem *item = link->Item();
        if (link->Control() != nullptr && item != nullptr && item->KeepsFocusInControl()
            && links->GetShownIndexOf(link) < 0) {
            item->ReleaseFromControl(link->Control());
        }
    }
}

void TqxBarControl::DrawSeparators(TCanvas *ACanvas)
{
    // The separators were worked out by the last CalcLayout; painting only reads them.
    const TCustomqxBarControlViewInfo *record = ViewInfo();
    for (Integer i = 0; i < record->GetSeparatorCount(); ++i) {
        DrawSeparator(ACanvas, record->Separator(i));
    }
}
