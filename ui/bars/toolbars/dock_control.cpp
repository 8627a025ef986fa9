/*
 * Holds toolbar windows in rows and sizes itself to fit them. Docking goes through AddBarControl,
 * which picks a row and a column, notes the wanted position there and calls UpdateLayout. That
 * arranges first and sizes second, because row thickness is read back from the arranged windows.
 * Columns keep wanted positions and ArrangeRow turns them into granted bounds. The geometry is
 * written in terms of along and across a row, with x and y swapped for vertical sites. The
 * background comes from the site's picture, the manager's picture or the painter's cached fill, in
 * that order.
 */
#include "ui/bars/toolbars/dock_control.h"

#include "platform/fw/forms/forms.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/messages.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"

#include <algorithm>

TqxBarDockingStyle StyleOfAlign(TAlign AAlign)
{
    switch (AAlign) {
    case alLeft:
        return dsLeft;
    case alRight:
        return dsRight;
    case alBottom:
        return dsBottom;
    default:
        return dsTop;
    }
}

namespace {

// The inverse of StyleOfAlign for the four sides. dsNone becomes alTop, which reads back as dsTop,
// so the round trip does not keep dsNone.
TAlign AlignOfStyle(TqxBarDockingStyle AStyle)
{
    switch (AStyle) {
    case dsLeft:
        return alLeft;
    case dsRight:
        return alRight;
    case dsBottom:
        return alBottom;
    default:
        return alTop;
    }
}

} // namespace

// --- the site ---

TqxDockControl::TqxDockControl(TComponent *AOwner)
    : TqcControl(AOwner)
{
    Construct();
}

TqxDockControl::TqxDockControl(TComponent *AOwner,
                               TqxBarDockingStyle AStyle,
                               TqxBarManager *AManager)
    : TqcControl(AOwner)
{
    // Must run before SetBarManager: that call ends in BarManagerChanged, which resizes the cache
    // bitmap created here.
    Construct();
    SetAlign(AlignOfStyle(AStyle));
    // Marks the site as a main dock (IsMainDock). The style used for layout is not read from this
    // field but derived from the alignment, see GetDockingStyle.
    FDockingStyle = AStyle;
    SetBarManager(AManager);
}

void TqxDockControl::Construct()
{
    FBackgroundBitmap.reset(new TBitmap);
    // Edits made to the bitmap in place repaint the site too, not just a new picture given through
    // SetBackgroundBitmap.
    FBackgroundBitmap->OnChange = TNotifyEvent(this, &TqxDockControl::BackgroundChanged);
    FBackgroundCache.reset(new TBitmap);
    SetFocusOnClick(false);
    SetTabStop(false);
    SetScrollBars(ssNone);
    SetParentColor(true);
    // The site starts without thickness; AdjustSize gives it one once rows hold toolbars.
    SetBounds(0, 0, 0, 0);
    StartIdleActions();
}

TqxDockControl::~TqxDockControl()
{
    StopIdleActions();
    FreeKeptBarControls();
    // The bars are reached through the manager, so their pointers to this site have to be cleared
    // before SetBarManager(nullptr) below drops that link.
    if (FBarManager != nullptr && FBarManager->Bars() != nullptr) {
        FBarManager->Bars()->DockControlDestroyed(this);
        // Bars placed on this site float from now on.
        for (Integer i = 0; i < FBarManager->Bars()->Count(); ++i) {
            TqxBar *bar = FBarManager->Bars()->Items(i);
            if (bar->FDockControl == this) {
                bar->FDockControl = nullptr;
            }
            if (bar->FDockedDockControl == this) {
                bar->FDockedDockControl = nullptr;
            }
        }
    }
    SetBarManager(nullptr);
    while (!FRows.empty()) {
        TqxDockRow *row = FRows.back();
        // Columns go while the row is still in FRows. The row then leaves the list before it is
        // deleted, so FRows holds no freed row at any time.
        while (row->GetColCount() > 0) {
            row->DeleteCol(0);
        }
        FRows.pop_back();
        delete row;
    }
}

// Leaves the old manager before joining the new one. FBarManager already names the new manager
// while AddDockControl runs, and BarManagerChanged comes last, when both registrations are
// settled. Setting the same manager again does nothing.
void TqxDockControl::SetBarManager(TqxBarManager *Value)
{
    if (FBarManager == Value) {
        return;
    }
    if (FBarManager != nullptr) {
        FBarManager->RemoveDockControl(this);
    }
    FBarManager = Value;
    if (FBarManager != nullptr) {
        FBarManager->AddDockControl(this);
    }
    BarManagerChanged();
}

TqxBars *TqxDockControl::GetBars() const
{
    return FBarManager != nullptr ? FBarManager->Bars() : nullptr;
}

TqxBarPainter *TqxDockControl::GetPainter() const
{
    return FBarManager != nullptr ? FBarManager->DefaultPainter() : nullptr;
}

void TqxDockControl::SetBackgroundBitmap(TBitmap *Value)
{
    // Decided before Assign, because the old picture is gone afterwards. Clearing a picture that
    // was already empty makes no call to BackgroundChanged from here.
    const bool changed = Value != nullptr || !FBackgroundBitmap->Empty();
    FBackgroundBitmap->Assign(Value);
    if (changed) {
        BackgroundChanged(nullptr);
    }
}

// Follows the current alignment, so a realigned site changes its orientation at once. It never
// answers dsNone: an alignment without a side counts as top.
TqxBarDockingStyle TqxDockControl::GetDockingStyle() const
{
    return StyleOfAlign(Align());
}

Integer TqxDockControl::IndexOfRow(const TqxDockRow *ARow) const
{
    auto it = std::find(FRows.begin(), FRows.end(), ARow);
    return it == FRows.end() ? -1 : Integer(it - FRows.begin());
}

TqxDockRow *TqxDockControl::AddRow()
{
    return InsertRow(GetRowCount());
}

// The index is clamped rather than checked: with 3 rows, 7 appends the new row and -1 puts it
// first. The site owns the row until ExtractRow takes it out; the destructor deletes those still
// listed.
TqxDockRow *TqxDockControl::InsertRow(Integer Index)
{
    auto *row = new TqxDockRow(this);
    FRows.insert(FRows.begin() + std::clamp(Index, 0, GetRowCount()), row);
    return row;
}

void TqxDockControl::ExtractRow(TqxDockRow *ARow)
{
    std::erase(FRows, ARow);
}

// --- virtual operations ---

void TqxDockControl::BarManagerChanged()
{
    ClearBackgroundCache();
}

// Rows without a docked toolbar are passed over; they stay in the list for the bars assigned to
// them and count as 0 thick.
void TqxDockControl::ArrangeRows()
{
    const Integer length = IsVertical() ? ClientHeight() : ClientWidth();
    for (Integer i = 0; i < GetRowCount(); ++i) {
        if (FRows[size_t(i)]->HasDockedBar()) {
            ArrangeRow(i, length);
        }
    }
}

// Works in three steps: describes each column as an entry, lets ArrangeDockRow compute lengths and
// positions for the whole row, then hands the results to the windows. The entries, the windows and
// the row's columns share one index, so the row's columns must not change in between.
void TqxDockControl::ArrangeRow(Integer ARowIndex, Integer ALength)
{
    TqxDockRow *row = GetRow(ARowIndex);
    if (row->GetColCount() == 0) {
        return;
    }
    const bool vertical = IsVertical();
    const TqxBarDockingStyle style = GetDockingStyle();
    TqxBarPainter *painter = GetPainter();
    const bool quick = painter != nullptr && painter->AllowsQuickCustomizing();
    std::vector<TqxDockRowEntry> entries;
    std::vector<TqxBarControl *> windows;
    for (Integer j = 0; j < row->GetColCount(); ++j) {
        TqxDockCol *col = row->GetCol(j);
        TqxBarControl *w = col->BarControl();
        windows.push_back(w);
        const Integer borderWidth = GetBarBorderWidth(w->Bar(), style);
        const Integer borderHeight = GetBarBorderHeight(w->Bar(), style);
        // The frame's share of the length. It is added to the limits below because the layout
        // deals in whole windows: a client minimum of 40 with 6 of border makes an entry minimum
        // of 46.
        const Integer borderAlong = vertical ? borderHeight : borderWidth;
        TqxDockRowEntry e;
        e.MinLen = (vertical ? w->GetMinHeight(style) : w->GetMinWidth(style)) + borderAlong;
        e.MaxLen = (vertical ? w->GetMaxHeight(style) : w->GetMaxWidth(style)) + borderAlong;
        e.BorderAcross = vertical ? borderWidth : borderHeight;
        e.SingleThick = vertical ? w->GetMaxWidth(style) : w->GetMaxHeight(style);
        e.MultiRow = w->IsMultiRow();
        e.MarkVisible = w->IsMarkVisible();
        e.MarkSize = w->MarkSizeField();
        e.WholeRow = w->Bar() != nullptr && w->Bar()->WholeRow();
        e.UseRestSpace = w->Bar() != nullptr && w->Bar()->UseRestSpace();
        e.Moving = w->Moving();
        e.StoredPos = vertical ? col->Pos().Y : col->Pos().X;
        // Measures the thickness a toolbar needs at a given outer length. The border comes off
        // first, and the mark as well unless the painter allows quick customizing: for length 200,
        // border 6 and mark 12 the links get 182, or 194 with quick customizing. The result leaves
        // out the border across, which BorderAcross carries. Everything is captured by value, so
        // the function stays valid after this loop turn.
        e.ThickFor = [w, vertical, style, borderAlong, quick](Integer ALen) {
            const Integer len = ALen - borderAlong - (quick ? 0 : w->GetMarkSize());
            return vertical ? w->CalcSizeForHeight(style, len).X
                            : w->CalcSizeForWidth(style, len).Y;
        };
        entries.push_back(std::move(e));
    }
    // Everything in row coordinates: along from the row's start, across from its offset.
    const TRect rowRect = GetRowRect(ARowIndex);
    const Integer start = vertical ? rowRect.Top : rowRect.Left;
    const Integer offset = vertical ? rowRect.Left : rowRect.Top;
    const bool autoAlign = FBarManager != nullptr && FBarManager->AutoAlignBars();
    ArrangeDockRow(entries, ALength, start, offset, autoAlign);
    for (size_t j = 0; j < entries.size(); ++j) {
        TqxDockRowEntry &e = entries[j];
        TqxBarControl *w = windows[j];
        TqxDockCol *col = row->GetCol(Integer(j));
        const TPoint pos = col->Pos();
        // Only the coordinate along the row comes back from the layout; the one across keeps what
        // the column had.
        col->SetPos(vertical ? TPoint{pos.X, e.StoredPos} : TPoint{e.StoredPos, pos.Y});
        w->SetTruncated(e.Truncated);
        w->SetMinMaxSizes(e.MinimumSize, e.MaximumSize);
        // Measuring once more for the granted length fixes which links the toolbar shows.
        if (e.ThickFor) {
            e.ThickFor(e.NewWidth);
        }
        // Entry coordinates are along and across, so a vertical site swaps them. An entry at left
        // 30, top 0, 200 long and 26 thick becomes a window at left 0, top 30, 26 wide and 200
        // high.
        if (vertical) {
            w->SetNewBounds(e.NewTop, e.NewLeft, e.NewHeight, e.NewWidth);
        } else {
            w->SetNewBounds(e.NewLeft, e.NewTop, e.NewWidth, e.NewHeight);
        }
        w->ApplyNewBounds();
        w->CalcViewInfo();
    }
}

// The bar plays no part here; subclasses may override this to be choosier.
bool TqxDockControl::CanDock(TqxBar *ABar) const
{
    Q_UNUSED(ABar)
    return FAllowDocking;
}

TClassOf<TqxBarControl> TqxDockControl::GetBarControlClass() const
{
    return TClassOf<TqxBarControl>::Of<TqxBarControl>();
}

void TqxDockControl::UpdateColor()
{
    if (FBarManager == nullptr || FBarManager->AutoDockColor()) {
        SetParentColor(true);
    } else {
        SetColor(FBarManager->DockColor());
    }
}

// The sum of all rows, painter spacing included, but without the sunken border, which
// GetContentSize adds.
Integer TqxDockControl::GetRowsSize() const
{
    Integer size = 0;
    for (Integer i = 0; i < GetRowCount(); ++i) {
        size += GetRowSize(i);
    }
    return size;
}

bool TqxDockControl::GetSunkenBorder() const
{
    return FBarManager != nullptr && FBarManager->SunkenBorder();
}

// True when the background is more than a plain colour. MoveBarControl uses it to decide whether
// the docked toolbars must be redrawn after a move.
bool TqxDockControl::HasOwnBackground() const
{
    TqxBarPainter *painter = GetPainter();
    return HasBackgroundBitmap() || (painter != nullptr && painter->UsesThemeBackground())
           || (FBarManager != nullptr && !FBarManager->Backgrounds()->Bar()->Empty());
}

void TqxDockControl::RepaintBars()
{
    // Frames and clients show the site's background; the item controls stay (an open menu too).
    for (TqxDockRow *row : FRows) {
        for (Integer j = 0; j < row->GetColCount(); ++j) {
            TqxBarControl *w = row->GetCol(j)->BarControl();
            if (w != nullptr && w->HandleAllocated()) {
                // A region value of 1 stands for the whole frame. The frame is redrawn during this
                // call, while the client area below is only marked and waits for its next paint.
                SendMessage(w->Handle(), WM_NCPAINT, 1, 0);
                InvalidateRect(w->Handle(), nullptr, false);
            }
        }
    }
}

// A 0 by 0 cache means "not filled". It no longer matches the size of a non-empty client area, so
// the next painter fill in DrawBackground starts afresh.
void TqxDockControl::ClearBackgroundCache()
{
    FBackgroundCache->SetSize(0, 0);
}

void TqxDockControl::UpdateDoubleBuffered()
{
    // Every window paints into its own back buffer already.
}

void TqxDockControl::DrawBackground(TCanvas *ACanvas,
                                    const TRect &ADestRect,
                                    TColor AColor,
                                    const TRect &AOriginRect,
                                    HBRUSH ABrush)
{
    if (HasBackgroundBitmap()) {
        FillRectWithBackground(
            ACanvas->Handle(), ADestRect, AOriginRect, nullptr, AColor, FBackgroundBitmap.get());
        return;
    }
    // The manager's picture for all toolbars shows on its sites too.
    if (FBarManager != nullptr && !FBarManager->Backgrounds()->Bar()->Empty()) {
        FillRectWithBackground(ACanvas->Handle(),
                               ADestRect,
                               AOriginRect,
                               nullptr,
                               AColor,
                               FBarManager->Backgrounds()->Bar());
        return;
    }
    // Reached only when no picture applies. With a painter and an empty client area neither branch
    // below runs and nothing is drawn; without a painter the area gets the plain brush or colour.
    TqxBarPainter *painter = GetPainter();
    const TRect client = ClientRect();
    if (painter != nullptr && !client.IsEmpty()) {
        // The cache holds the look's fill of the whole client area; the toolbars on the site
        // copy their parts from it too. It is filled anew for another size or another look.
        if (painter != FCachePainter || painter->ClassName() != FCachePainterClass
            || FBackgroundCache->Width() != client.Width()
            || FBackgroundCache->Height() != client.Height()) {
            // The class name is compared along with the pointer because a new painter can be
            // allocated at the address of a freed one. Both are remembered here, so an unchanged
            // look and size keep the cache.
            ClearBackgroundCache();
            FCachePainter = painter;
            FCachePainterClass = painter->ClassName();
        }
        // The site goes along, for looks that draw along its rows.
        painter->FillDockSiteBackground(this,
                                        FBackgroundCache.get(),
                                        Integer(GetDockingStyle()),
                                        ACanvas->Handle(),
                                        AColor,
                                        ABrush,
                                        client,
                                        AOriginRect,
                                        ADestRect);
    } else if (painter == nullptr) {
        FillRectWithBackground(ACanvas->Handle(), ADestRect, AOriginRect, ABrush, AColor, nullptr);
    }
}

// The sender is not used and may be null. The painter's cache is left as it is, since a bitmap
// background is drawn without it.
void TqxDockControl::BackgroundChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    Invalidate();
    UpdateDoubleBuffered();
    RepaintBars();
}

// --- geometry ---

Integer TqxDockControl::GetRowSize(Integer Index) const
{
    // An index out of range counts as 0 thick, like a row with no docked toolbar, so callers can
    // sum without checks.
    if (Index < 0 || Index >= GetRowCount() || !FRows[size_t(Index)]->HasDockedBar()) {
        return 0;
    }
    const TqxDockRow *row = FRows[size_t(Index)];
    Integer size = 0;
    for (Integer j = 0; j < row->GetColCount(); ++j) {
        TqxBarControl *w = row->GetCol(j)->BarControl();
        // The thickest window sets the row. Sizes are those the windows have now, so the answer is
        // current only after ArrangeRow has run.
        size = std::max(size, IsVertical() ? w->Width() : w->Height());
    }
    TqxBarPainter *painter = GetPainter();
    // Spacing belongs to the row before it, so the last row has none. With rows 24 and 28 thick
    // and a spacing of 2, the sizes are 26 and 28, 54 together.
    if (Index < GetRowCount() - 1 && painter != nullptr) {
        size += painter->GetDockRowSpacing();
    }
    return size;
}

TRect TqxDockControl::GetRowRect(Integer Index) const
{
    if (Index < 0 || Index >= GetRowCount()) {
        return TRect{};
    }
    const bool vertical = IsVertical();
    TqxBars *bars = GetBars();
    Integer offset = 0;
    if (bars != nullptr && bars->IsMoving() && IsFarDockingStyle(GetDockingStyle())) {
        // While a toolbar is dragged the far sites stack their rows from the far edge.
        offset = vertical ? ClientWidth() : ClientHeight();
        // Subtracts from the last row back to the wanted one, that one included, which leaves its
        // near edge. In a client 100 high with rows of 30 and 28, row 1 starts at 72 and row 0 at
        // 42.
        for (Integer i = GetRowCount() - 1; i >= Index; --i) {
            offset -= GetRowSize(i);
        }
    } else {
        for (Integer i = 0; i < Index; ++i) {
            offset += GetRowSize(i);
        }
    }
    const Integer thickness = GetRowSize(Index);
    return vertical ? TRect{offset, 0, offset + thickness, ClientHeight()}
                    : TRect{0, offset, ClientWidth(), offset + thickness};
}

Integer TqxDockControl::GetContentSize() const
{
    Integer size = GetRowsSize();
    if (size > 0 && GetSunkenBorder()) {
        // One pixel for each side that WM_NCCALCSIZE takes from the client area for the sunken
        // border. An empty site gets none and stays at 0.
        size += 2;
    }
    return size;
}

// The screen area around the site that counts as docking on it. A vertical site is widened
// sideways only, a horizontal one on all four sides: with a zone of 20, a site from (0, 0) to
// (800, 26) gives (-20, -20) to (820, 46) before the shift to screen coordinates. Without a parent
// there is no shift.
void TqxDockControl::GetDockingZone(TRect &ARect) const
{
    const Integer Z = GetBars() != nullptr ? GetBars()->DockingZoneSize() : DefaultDockingZoneSize;
    ARect = TRect{Left() - Z, Top(), Left() + Width() + Z, Top() + Height()};
    if (!IsVertical()) {
        ARect.Top -= Z;
        ARect.Bottom += Z;
    }
    if (Parent() != nullptr) {
        const TPoint origin = Parent()->ClientToScreen(TPoint{0, 0});
        ARect = RectOffsetXY(ARect, origin.X, origin.Y);
    }
}

TqxDockRowZoneSpans TqxDockControl::GetZoneSpans() const
{
    TqxDockRowZoneSpans spans;
    const bool vertical = IsVertical();
    for (Integer i = 0; i < GetRowCount(); ++i) {
        const TRect r = GetRowRect(i);
        // Only the extent across the rows is kept; the position along a row does not matter when
        // choosing one.
        spans.RowSpans.emplace_back(vertical ? r.Left : r.Top, vertical ? r.Right : r.Bottom);
    }
    spans.RowsSize = GetRowsSize();
    spans.SiteSize = vertical ? ClientWidth() : ClientHeight();
    spans.FarSide = IsFarDockingStyle(GetDockingStyle());
    spans.ZoneSize = GetBars() != nullptr ? GetBars()->DockingZoneSize() : DefaultDockingZoneSize;
    return spans;
}

// Also reports through AOneOnRow whether the toolbar would get a row of its own, so the two
// results have to be used together.
Integer TqxDockControl::GetRowIndexAtPoint(const TPoint &AScreenPoint, bool &AOneOnRow) const
{
    const TPoint p = ScreenToClient(AScreenPoint);
    return GetDockRowIndexAt(GetZoneSpans(), IsVertical() ? p.X : p.Y, AOneOnRow);
}

void TqxDockControl::SnapPointToRowBoundary(Integer ARowIndex,
                                            bool AOneOnRow,
                                            TPoint &AScreenPoint) const
{
    // Only the coordinate across the rows is replaced. The point keeps its place along the row, so
    // a dragged toolbar does not slide sideways when it snaps.
    TPoint p = ScreenToClient(AScreenPoint);
    const Integer across = SnapToDockRowBoundary(GetZoneSpans(), ARowIndex, AOneOnRow);
    (IsVertical() ? p.X : p.Y) = across;
    AScreenPoint = ClientToScreen(p);
}

// Returns the column index at which a toolbar dropped at the point goes in. A missing or empty row
// gives 0.
Integer TqxDockControl::GetColumnInsertIndex(Integer ARowIndex, const TPoint &AScreenPoint) const
{
    if (ARowIndex < 0 || ARowIndex >= GetRowCount() || GetRow(ARowIndex)->GetColCount() == 0) {
        return 0;
    }
    TqxDockRow *row = GetRow(ARowIndex);
    TPoint p = ScreenToClient(AScreenPoint);
    TqxBars *bars = GetBars();
    if (bars != nullptr && bars->IsMoving() && bars->MovingBarControl() != nullptr
        && !bars->MovingBarControl()->IsInternalChange()) {
        // For a dragged toolbar the same window offset comes off the point that AddBarControl
        // takes off the stored position.
        const TPoint grab = bars->MovingBarControl()->GetSizeForDockingStyle(GetDockingStyle());
        (IsVertical() ? p.Y : p.X) -= IsVertical() ? grab.Y : grab.X;
    }
    // Goes before the first bar whose docked position is at or past the point. With bars at 0, 120
    // and 300, a point at 150 gives 2, one at exactly 120 gives 1 and one at 400 gives 3. Columns
    // without a bar are skipped but still count in the index.
    for (Integer j = 0; j < row->GetColCount(); ++j) {
        TqxBar *bar = row->GetCol(j)->BarControl()->Bar();
        if (bar == nullptr) {
            continue;
        }
        if (IsVertical() ? bar->DockedTop() >= p.Y : bar->DockedLeft() >= p.X) {
            return j;
        }
    }
    return row->GetColCount();
}

// --- toolbar windows ---

void TqxDockControl::AddBarControl(TqxBarControl *AControl, const TPoint &AScreenPoint, bool AApply)
{
    // Settles the row first, then whether the toolbar gets it alone, then the column and its
    // wanted position, and lays out last. Without a manager nothing is docked.
    if (FBarManager == nullptr || AControl == nullptr) {
        return;
    }
    TqxBar *bar = AControl->Bar();
    bool oneOnRow = false;
    Integer index = 0;
    const bool internal = AControl->IsInternalChange();
    // An internal change goes by the row and the alone-on-row state the bar already has; otherwise
    // the screen point decides both.
    if (internal) {
        index = UsesBarRow() && bar != nullptr ? bar->GetRow() : 0;
        oneOnRow = bar != nullptr && bar->OneOnRow();
    } else {
        index = GetRowIndexAtPoint(AScreenPoint, oneOnRow);
    }
    if (bar != nullptr && bar->WholeRow()) {
        oneOnRow = true;
    }
    // While the manager lays out a loaded or restored layout, a bar's stored row is taken as it
    // comes, the rows before it made as needed.
    const bool restoring
        = FBarManager->IsApplyingLoadedLayout() || FBarManager->IsShowingRestoredBars();
    if (internal && restoring && index >= GetRowCount()) {
        // Fills up to the stored index: with 1 row and a stored index of 3, three rows are added,
        // so later bars find their own rows waiting.
        while (GetRowCount() <= index) {
            AddRow();
        }
    } else {
        const Integer count = GetRowCount();
        // A bar that shares its row may go no further than the last row, one that stands alone may
        // open a new row just after it. With 2 rows the limits are 1 and 2. With no rows a sharing
        // bar gets -1, which is raised to 0 below and then makes a first row.
        if (index > count - 1 + (oneOnRow ? 1 : 0)) {
            index = oneOnRow ? count : count - 1;
        }
        index = std::max(index, 0);
    }
    if (index >= GetRowCount()) {
        oneOnRow = true;
    } else {
        // A row holding a whole-row bar takes nobody else.
        TqxDockRow *row = GetRow(index);
        for (Integer i = 0; i < row->BarCount(); ++i) {
            if (row->Bar(i) != bar && row->Bar(i)->WholeRow()) {
                oneOnRow = true;
            }
        }
    }
    TqxDockRow *row = nullptr;
    TqxDockCol *col = nullptr;
    // A bar of a row that holds nothing else keeps that row when it comes back.
    const bool reuse = internal && index < GetRowCount()
                       && (restoring
                           || (GetRow(index)->GetColCount() == 0 && bar != nullptr
                               && GetRow(index)->HasBar(bar)));
    if (oneOnRow) {
        // Without reuse a new row is put in at the index and the rows from there on move down by
        // one.
        row = reuse ? GetRow(index) : InsertRow(index);
        col = row->AddBarControl(AControl);
    } else {
        row = GetRow(index);
        col = row->InsertBarControl(GetColumnInsertIndex(index, AScreenPoint), AControl);
    }
    if (bar != nullptr) {
        bar->SetDockRow(row);
    }
    // Has to follow the insertion, because it goes by the number of columns in the row.
    row->UpdateOneOnRow();
    TPoint p = AScreenPoint;
    if (!internal) {
        TqxBars *bars = GetBars();
        // A dragged toolbar's point is the pointer, so the drag offset and the window offset come
        // off to get the window's corner: pointer 500, drag offset 10 and window offset 4 give
        // 486. An internal change passes the corner itself.
        if (bars != nullptr && bars->IsMoving()) {
            p = TPoint{p.X - bars->DragOffset().X, p.Y - bars->DragOffset().Y};
        }
        const TPoint grab = AControl->GetSizeForDockingStyle(AControl->DockingStyle());
        p = TPoint{p.X - grab.X, p.Y - grab.Y};
    }
    // The position along the row is then held at 0 or more, so a corner 14 pixels before the
    // site's start is stored as 0.
    p = ScreenToClient(p);
    (IsVertical() ? p.Y : p.X) = std::max(IsVertical() ? p.Y : p.X, 0);
    col->SetPos(p);
    if (AApply) {
        // A window being dragged is not placed here; the layout pass below deals with it.
        if (!AControl->Moving()) {
            AControl->SetBounds(p.X, p.Y, AControl->Width(), AControl->Height());
        }
        UpdateLayout();
        // After the layout the column takes over the position the window really got. During a
        // restore it keeps the wanted one, since bars still to come may change what is granted
        // now.
        if (!restoring) {
            col->StorePosition();
        }
    }
}

void TqxDockControl::RemoveBarControl(TqxBarControl *AControl, TqxDockCol *AColumn, bool AUpdate)
{
    // With a column given, AControl is not looked at: the column's own window is the one removed.
    // Otherwise the rows are searched and the first match goes.
    if (AColumn != nullptr) {
        AColumn->DockRow()->DeleteCol(AColumn->DockRow()->IndexOfBarControl(AColumn->BarControl()));
    } else {
        for (TqxDockRow *row : FRows) {
            const Integer index = row->IndexOfBarControl(AControl);
            if (index >= 0) {
                row->DeleteCol(index);
                break;
            }
        }
    }
    if (AUpdate) {
        UpdateLayout();
    }
}

void TqxDockControl::MoveBarControl(TqxBarControl *AControl, const TPoint &AScreenPoint)
{
    // Taken out without a layout pass, so that AddBarControl does the only one and the toolbar
    // does not count as its own neighbour when the row and column are chosen.
    RemoveBarControl(AControl, AControl->GetDockCol(), false);
    AddBarControl(AControl, AScreenPoint, true);
    if (HasOwnBackground()) {
        // The painter's fill may follow the rows, and these have just changed.
        ClearBackgroundCache();
        RepaintBars();
    }
}

// Makes the present layout the wanted one: each column's position is overwritten with where its
// window stands now.
void TqxDockControl::StoreColPositions()
{
    for (TqxDockRow *row : FRows) {
        for (Integer j = 0; j < row->GetColCount(); ++j) {
            row->GetCol(j)->StorePosition();
        }
    }
}

void TqxDockControl::UpdateFrames()
{
    if (!HandleAllocated()) {
        return;
    }
    // Neither moves nor sizes the window; the changed-frame flag makes Windows ask for the client
    // area again, so a sunken border switched on or off takes effect.
    SetWindowPos(Handle(),
                 nullptr,
                 0,
                 0,
                 0,
                 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    for (TqxDockRow *row : FRows) {
        for (Integer j = 0; j < row->GetColCount(); ++j) {
            row->GetCol(j)->BarControl()->UpdateNonClientFrame();
        }
    }
    UpdateLayout();
}

void TqxDockControl::UpdateLayout()
{
    // Arranging and sizing change bounds, which can come back here through AlignControls; the flag
    // stops that recursion. A request refused here is dropped, not queued, so whoever lifts a lock
    // has to ask for the layout again.
    if (FBarManager == nullptr || FBarManager->IsUpdateLocked() || FBarManager->IsDestroying()
        || FUpdatingLayout) {
        return;
    }
    const TFlagScope updating(FUpdatingLayout);
    RealignBars();
    AdjustSize();
}

void TqxDockControl::RealignBars()
{
    // Unlike UpdateLayout this does not look at the manager's update lock, so a direct call
    // arranges the rows even while updates are locked.
    if (FRows.empty() || FBarManager == nullptr || FBarManager->IsApplyingLoadedLayout()
        || FBarManager->IsDestroying()) {
        return;
    }
    // Toolbars are never covered by the form's other children.
    if (!FBarManager->IsDesigning() && HandleAllocated()) {
        SetWindowZOrder(Handle(), HWND_TOP, false);
    }
    // Moving each toolbar would otherwise ask for an alignment of its own. The scope guard lifts
    // the hold even when arranging throws.
    DisableAlign();
    {
        const TFinallyScope enable([this] { EnableAlign(); });
        ArrangeRows();
    }
    // Painted with the next paint, not at once: a layout pass must not paint on its own.
    Invalidate();
}

void TqxDockControl::AdjustSize()
{
    const Integer size = GetContentSize();
    // Read before the bounds change, to tell below whether the thickness really changed.
    const Integer oldThickness = IsVertical() ? Width() : Height();
    if (IsVertical()) {
        if (GetDockingStyle() == dsRight && Parent() != nullptr) {
            // The right edge stays where it is.
            Parent()->DisableAlign();
            // With left 700 and width 24, a new size of 50 gives left 674, so the right edge stays
            // at 724. The bottom site below does the same with its top.
            SetBounds(Left() - size + Width(), Top(), size, Height());
            Parent()->EnableAlign();
        } else {
            SetWidth(size);
        }
    } else if (GetDockingStyle() == dsBottom && Parent() != nullptr) {
        Parent()->DisableAlign();
        SetBounds(Left(), Top() - size + Height(), Width(), size);
        Parent()->EnableAlign();
    } else {
        SetHeight(size);
    }
    if (oldThickness == size || !IsVisible()) {
        return;
    }
    // A site that changes its size under an open menu chain of its own manager closes it,
    // unless the pointer holds the menu down.
    TCustomqxBarControl *active = GetActiveBarControl();
    if (active == nullptr) {
        return;
    }
    // An open quick-customization bar stays, and so do the chains of other managers' forms.
    TCustomqxBarControl *root = GetRootToolbarControl(active);
    if (root == nullptr || root->GetBarControlKind() == bckQuickCustomization
        || (active->HandleAllocated() && GetCapture() == active->Handle())) {
        return;
    }
    // The other manager's chain is spared only when this site sits on a form; without one the
    // checks go on.
    if (root->GetBarManager() != FBarManager && GetParentForm(this) != nullptr) {
        return;
    }
    // A placed site leaves alone a chain that starts in a toolbar outside the placed sites.
    if (dynamic_cast<TqxBarDockControl *>(this) != nullptr) {
        auto *toolbar = dynamic_cast<TqxBarControl *>(root);
        // A floating or otherwise unplaced toolbar, whose site is null or of another class, is
        // spared. A root that is no toolbar window falls through and is closed.
        if (toolbar != nullptr
            && dynamic_cast<TqxBarDockControl *>(toolbar->DockControl()) == nullptr) {
            return;
        }
    }
    active->HideAll();
}

// --- messages and painting ---

bool TqxDockControl::IsLoadingLayout() const
{
    return IsLoading() || (FBarManager != nullptr && FBarManager->IsApplyingLoadedLayout());
}

// The site does its own layout in place of the framework's alignment, so any alignment request
// ends in UpdateLayout. The framework's version runs only while loading or without a manager.
void TqxDockControl::AlignControls(TControl *AControl, TRect &Rect)
{
    if (FBarManager != nullptr && !IsLoading()) {
        UpdateLayout();
        return;
    }
    TqcControl::AlignControls(AControl, Rect);
}

void TqxDockControl::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        TqcControl::WndProc(Message);
        if (GetSunkenBorder()) {
            // The message carries a parameter structure when WParam is set and a bare rectangle
            // otherwise; in both cases the rectangle is the client area the framework has just
            // computed.
            auto *rect = Message.WParam != 0
                             ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(Message.LParam)->rgrc[0]
                             : reinterpret_cast<TRect *>(Message.LParam);
            if (rect != nullptr) {
                *rect = RectInflated(*rect, -1, -1);
            }
        }
        return;
    case WM_NCPAINT:
        TqcControl::WndProc(Message);
        if (GetSunkenBorder() && HandleAllocated()) {
            // A window DC starts at the window's corner, not the client's, so the edge lands on
            // the one-pixel border that WM_NCCALCSIZE kept free.
            HDC dc = GetWindowDC(Handle());
            TRect r{0, 0, Width(), Height()};
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
            ReleaseDC(Handle(), dc);
        }
        return;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        // The look's colours follow the system's: the cached fill is stale.
        ClearBackgroundCache();
        TqcControl::WndProc(Message);
        Invalidate();
        return;
    case WM_SIZE: {
        // The rows are laid out once, when the alignment held back meanwhile runs.
        DisableAlign();
        const TFinallyScope enable([this] { EnableAlign(); });
        ClearBackgroundCache();
        TqcControl::WndProc(Message);
        return;
    }
    case WM_MOUSEACTIVATE:
        WMMouseActivate(Message);
        return;
    case WM_WINDOWPOSCHANGED:
        WMWindowPosChanged(Message);
        return;
    case WM_DESTROY:
        WMDestroy(Message);
        return;
    case WM_NCDESTROY:
        WMNCDestroy(Message);
        return;
    case WM_RBUTTONDOWN:
        WMRButtonDown(Message);
        return;
    case WM_LBUTTONDBLCLK:
        // A double click on the site's empty part starts customizing the bars.
        if (FBarManager != nullptr && !FBarManager->IsCustomizingOrDesigning()) {
            StartCustomizing(FBarManager);
        }
        // The framework does not get this message, whether or not customizing started.
        Message.Result = 0;
        return;
    default:
        TqcControl::WndProc(Message);
    }
}

void TqxDockControl::Paint()
{
    const TRect client = ClientRect();
    // Destination and origin are the same rectangle, so a picture is laid out from the client
    // corner. Toolbars that pass this origin with their own part as destination continue it
    // seamlessly.
    DrawBackground(Canvas(), client, Color(), client);
}
