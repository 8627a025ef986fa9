/*
 * Runs a window that shows the items of a link list: it makes a control for each showable link,
 * measures and places the controls, paints them and finds the one at a point. Creating the window
 * creates the controls and then the metrics; the layout writes rectangles into the links, and
 * painting and hit testing go by the records of the view info. State flags keep creation,
 * destruction, updating and painting from running into one another. Parent, child and owner
 * windows can go at any time, so links to them are checked against the list of live windows.
 */
#include "ui/bars/windows/bar_control.h"

#include "platform/fw/graphics/cursors.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/base/bar_object_helpers.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

#include <algorithm>
#include <vector>

namespace {

/// Sets a state flag for a scope and clears it on every way out.
class TStateFlagScope
{
public:
    TStateFlagScope(Word &AState, Word AFlag)
        : FState(AState)
        , FFlag(AFlag)
    {
        FState |= FFlag;
    }
    ~TStateFlagScope() { FState &= Word(~FFlag); }
    TStateFlagScope(const TStateFlagScope &) = delete;
    TStateFlagScope &operator=(const TStateFlagScope &) = delete;

private:
    Word &FState;
    Word FFlag;
};

} // namespace

TCustomqxBarControl::TCustomqxBarControl(TqxBarManager *AOwner)
    : TqcControl(AOwner)
{
    // From here on IsBarControlAlive knows this window; the destructor takes it off the list
    // again.
    AddLiveBarControl(this, this);
    // A press does not take the mouse: the window under the held pointer gets its moves and
    // the release (a press on a menu title dragged into the menu runs the entry released on).
    // A control that needs the release wherever it comes captures the mouse itself.
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
    SetFocusOnClick(false);
    SetTabStop(false);
    SetScrollBars(ssNone);
    SetColor(clBtnFace);
    SetVisible(false);
    SetBounds(100, 100, 50, 30);
    if (AOwner != nullptr) {
        Font()->Assign(AOwner->Font());
    }
    UpdateControlStyle();
}

void TCustomqxBarControl::BeforeDestruction()
{
    // Set before anything is taken apart, so that painting and UpdateBar turn away calls that come
    // in from here on.
    FState |= bcsDestroying;
    if (FChildBar != nullptr && !FChildBar->IsBarDestroying()) {
        TCustomqxBarControl *child = FChildBar;
        // Cleared before the child is freed: the child's own BeforeDestruction then finds that
        // this window no longer names it and does not call back.
        FChildBar = nullptr;
        // The child belongs to its link list, which must forget it.
        if (child->ItemLinks() != nullptr && child->ItemLinks()->BarControl() == child) {
            child->ItemLinks()->SetBarControl(nullptr);
        }
        child->Free();
    }
    // The parent may have gone first, so it is looked up among the live windows before it is
    // touched. The second test leaves alone a parent that has meanwhile taken another child.
    if (FParentBar != nullptr && IsBarControlAlive(FParentBar) && FParentBar->ChildBar() == this) {
        FParentBar->SetChildBar(nullptr);
    }
    TqcControl::BeforeDestruction();
}

TCustomqxBarControl::~TCustomqxBarControl()
{
    if (FMeasureCanvas) {
        HDC dc = FMeasureCanvas->Handle();
        // The canvas gives up the context before it is deleted, so it never holds a dead handle.
        // GetPaintCanvas made this context, so it is freed here.
        FMeasureCanvas->SetHandle(nullptr);
        DeleteDC(dc);
    }
    ReleaseBarObjectHelper(this);
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr) {
        manager->StopMouseTracking(this);
    }
    FreeObjectLink(FResizingControl);
    DoDestroy();
    if (manager != nullptr) {
        TqxBarItemControl *selected = manager->SelectedItemControl();
        if (selected != nullptr && selected->BarControl() == this) {
            // The selection is dropped while the control still exists, since DestroyItemControls
            // below frees the controls.
            manager->SetSelectedItemControl(nullptr);
        }
    }
    DestroyItemControls();
    // The list may already serve another window, in which case its link is left alone.
    if (FItemLinks != nullptr && FItemLinks->BarControl() == this) {
        FItemLinks->SetBarControl(nullptr);
    }
    if (GetActiveBarControl() == this) {
        // Menu mode goes back to the window that held it before, when that one still does.
        TCustomqxBarControl *previous = FPrevActiveBar;
        SetActiveBarControl(IsBarControlAlive(previous) && previous->IsActive() ? previous
                                                                                : nullptr);
    }
    // The manager must not keep a freed window as the one that holds menu mode.
    if (manager != nullptr && manager->FocusedBarControl() == this) {
        manager->SetFocusedBarControl(nullptr);
    }
    // Comes after the steps above that look up live windows and hand menu mode on; from here on
    // others see this window as gone.
    RemoveLiveBarControl(this);
    InvalidateObjectLinks(this);
    FState |= bcsDestroyed;
}

void TCustomqxBarControl::DoDestroy()
{
    if (OnDestroyNotification.Assigned()) {
        OnDestroyNotification(this);
    }
}

TqxBarManager *TCustomqxBarControl::GetBarManager() const
{
    return static_cast<TqxBarManager *>(Owner());
}

Word TCustomqxBarControl::GetBehaviorFlags() const
{
    // The question goes up from parent to parent; a window without a parent answers with the fixed
    // value.
    return FParentBar != nullptr ? FParentBar->GetBehaviorFlags() : Word(19);
}

bool TCustomqxBarControl::IsCustomizing() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr && manager->IsCustomizingOrDesigning();
}

bool TCustomqxBarControl::IsUpdateLocked() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr && manager->IsUpdateLocked();
}

TqxBarPainter *TCustomqxBarControl::GetPainter() const
{
    // The nearest choice wins: the window's own painter, then the parent's, then the manager's
    // default. A window without a manager can end up with none, so the result may be null.
    if (FOwnPainter != nullptr) {
        return FOwnPainter;
    }
    if (FParentBar != nullptr) {
        return FParentBar->GetPainter();
    }
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? manager->DefaultPainter() : nullptr;
}

void TCustomqxBarControl::CalcMetrics()
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return;
    }
    UpdateCanvasFont();
    FTextSize = MeasureTextSize(painter, GetPaintCanvas());
    FRatio = std::max(1.0, double(FTextSize) / double(GetReferenceTextSize()));
    FMenuArrowHeight = std::max(FTextSize / 5, 4);
    FBarItemHeight = painter->GetBarItemHeight(this);
    CalcEditMetrics();
}

Integer TCustomqxBarControl::MeasureTextSize(TqxBarPainter *APainter, TCanvas *ACanvas) const
{
    return APainter->GetTextLineHeight(ACanvas);
}

Integer TCustomqxBarControl::GetReferenceTextSize() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr ? painter->GetMinSubMenuItemHeight() : 0;
}

TCustomqxBarControl *TCustomqxBarControl::OwnerControl() const
{
    return IsBarControlAlive(FOwnerControl) ? FOwnerControl : nullptr;
}

Integer TCustomqxBarControl::GetItemTextSize(const TqxBarItemControl *AControl) const
{
    const Integer own = AControl != nullptr ? AControl->GetTextSize() : 0;
    // A control's text size of 0 means that it has none of its own and takes the window's.
    return own != 0 ? own : FTextSize;
}

void TCustomqxBarControl::SetMoveCursor(bool AMoving)
{
    SetCursor(AMoving ? crSizeAll : crDefault);
    // Shown at once under the pointer: a move holds the mouse, and no window is asked for its
    // cursor until it lets go.
    if (IsCursorOverWindow()) {
        ::SetCursor(TCursorRegistry::Cursor(Cursor()));
    }
}

void TCustomqxBarControl::SetChildBar(TCustomqxBarControl *Value)
{
    FChildBar = Value;
}

void TCustomqxBarControl::Hide()
{
    SetVisible(false);
}

// --- item controls ---

void TCustomqxBarControl::CreateWnd()
{
    TqcControl::CreateWnd();
    CreateItemControls();
    DockingStyleChanged();
    // A new font is measured by the window's own font-change handling, which may rebuild the
    // window's controls and even close it.
    TqcObjectLinkScope self(this);
    UpdateFont();
    if (!self.Alive()) {
        return;
    }
    CalcMetrics();
    // Controls made before the window were measured on the memory canvas, perhaps before the
    // window took its font: they measure again on the window's own.
    if (FItemLinks != nullptr) {
        // Goes through all links, not only the shown ones, as a hidden link may hold a control
        // too.
        for (Integer i = 0; i < FItemLinks->Count(); ++i) {
            if (TqxBarItemControl *control = FItemLinks->Links(i)->Control()) {
                control->CalcStyleMetrics();
            }
        }
    }
}

void TCustomqxBarControl::Resize()
{
    TqcControl::Resize();
    // Only popups have their shape set by the painter, and a shape can only be given to a window
    // that exists, so the handle is tested first.
    if (IsPopup() && HandleAllocated()) {
        if (TqxBarPainter *painter = GetPainter()) {
            painter->UpdateWindowShape(WindowHandle(), GetWindowRectAtOrigin(), true);
        }
    }
}

void TCustomqxBarControl::DestroyWnd()
{
    if (HandleAllocated()) {
        // The inner controls are hidden while this window still exists; then the item controls go,
        // and the window itself last.
        HideInnerControls();
    }
    DestroyItemControls();
    TqcControl::DestroyWnd();
}

// Lets controls be measured before the window exists: until then a memory canvas compatible with
// the screen stands in. The first call after the window is made frees that canvas and gives the
// window's own canvas the font. Callers should ask again each time and not keep the result, as the
// memory canvas does not outlive the switch.
TCanvas *TCustomqxBarControl::GetPaintCanvas() const
{
    if (HandleAllocated()) {
        // The measuring canvas is done with once the window exists.
        if (FMeasureCanvas) {
            HDC dc = FMeasureCanvas->Handle();
            FMeasureCanvas->SetHandle(nullptr);
            DeleteDC(dc);
            FMeasureCanvas.reset();
            UpdateCanvasFont();
        }
        return Canvas();
    }
    if (!FMeasureCanvas) {
        FMeasureCanvas = std::make_unique<TCanvas>();
        FMeasureCanvas->SetHandle(CreateCompatibleDC(nullptr));
        // FMeasureCanvas must be set by now, since UpdateCanvasFont picks its canvas by it and
        // would otherwise set the font on the window's.
        UpdateCanvasFont();
    }
    return FMeasureCanvas.get();
}

void TCustomqxBarControl::UpdateCanvasFont() const
{
    // Setting a font can lead back here through change notices; the flag ends such a call at once.
    if ((FState & bcsUpdatingFont) != 0) {
        return;
    }
    TStateFlagScope flag(const_cast<Word &>(FState), bcsUpdatingFont);
    TCanvas *canvas = HandleAllocated() || !FMeasureCanvas ? Canvas() : FMeasureCanvas.get();
    if (!IsRotated()) {
        canvas->SetFont(Font());
        return;
    }
    LOGFONT font;
    GetObject(Font()->Handle(), &font);
    // Angles are in tenths of a degree, counted anticlockwise, so -900 turns the text a quarter
    // turn clockwise and it reads from top to bottom. Only TrueType fonts are asked for, because
    // raster fonts cannot be turned.
    font.lfEscapement = -900;
    font.lfOrientation = -900;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT turned = CreateFontIndirect(&font);
    canvas->Font()->SetHandle(turned);
    DeleteObject(turned);
}

void TCustomqxBarControl::FontChanged()
{
    TqcControl::FontChanged();
    UpdateCanvasFont();
}

TqxBarItemControl *TCustomqxBarControl::CreateItemControl(TClass AControlClass,
                                                          TqxBarItemLink *ALink)
{
    return TqxBarItemControlClass(AControlClass).Create(ALink);
}

void TCustomqxBarControl::CreateItemControls()
{
    // Creation and destruction lock out themselves and each other, so a call that comes back in
    // from a control's constructor or destructor does nothing instead of changing the links'
    // controls in mid-loop.
    if ((FState & (bcsCreatingControls | bcsDestroyingControls)) != 0) {
        return;
    }
    TStateFlagScope flag(FState, bcsCreatingControls);
    DoCreateItemControls();
}

void TCustomqxBarControl::DestroyItemControls()
{
    if ((FState & (bcsCreatingControls | bcsDestroyingControls)) != 0) {
        return;
    }
    TStateFlagScope flag(FState, bcsDestroyingControls);
    DoDestroyItemControls();
}

void TCustomqxBarControl::DoCreateItemControls()
{
    if (FItemLinks == nullptr) {
        return;
    }
    for (Integer i = 0; i < FItemLinks->GetShowableCount(); ++i) {
        FItemLinks->GetShowableLink(i)->CreateControl();
    }
}

void TCustomqxBarControl::DoDestroyItemControls()
{
    if (FItemLinks == nullptr) {
        return;
    }
    // Creation goes through the showable links, but this goes through all of them, so that a link
    // which has stopped being showable gives up its control as well.
    for (Integer i = 0; i < FItemLinks->Count(); ++i) {
        FItemLinks->Links(i)->FreeControl();
    }
}

void TCustomqxBarControl::HideInnerControls()
{
    if (FItemLinks == nullptr) {
        return;
    }
    for (Integer i = 0; i < FItemLinks->Count(); ++i) {
        TqxBarItemControl *control = FItemLinks->Links(i)->Control();
        // A link's control may belong to another window, which then looks after it.
        if (control != nullptr && control->BarControl() == this) {
            control->HideInnerControl();
        }
    }
}

void TCustomqxBarControl::ShowInnerControls(bool AShown)
{
    if (FItemLinks == nullptr) {
        return;
    }
    // Showing or hiding a control can run code that frees this window or changes its list. The
    // loop therefore tests that the window is alive before it reads any field, and reads the list
    // and its count anew on each pass.
    TqcObjectLinkScope self(this);
    for (Integer i = 0; self.Alive() && FItemLinks != nullptr && i < FItemLinks->Count(); ++i) {
        TqxBarItemControl *control = FItemLinks->Links(i)->Control();
        if (control != nullptr && control->BarControl() == this) {
            control->SetShown(AShown);
        }
    }
}

void TCustomqxBarControl::RecreateItemControls()
{
    DestroyItemControls();
    CreateItemControls();
    // The new controls light up under a pointer that stands still.
    ResendMouseMove();
}

// Brings the window up to date after its items have changed. It does nothing without a window
// handle, during destruction, under an update lock or while controls are being made, freed or
// updated; a call turned away is not made up for here.
void TCustomqxBarControl::UpdateBar(bool ARecreate)
{
    if (IsBarDestroying() || !HandleAllocated()
        || (FState & (bcsCreatingControls | bcsDestroyingControls | bcsUpdatingBar)) != 0
        || IsUpdateLocked()) {
        return;
    }
    TStateFlagScope flag(FState, bcsUpdatingBar);
    TqxBarItemLink *remembered = nullptr;
    TqxBarManager *manager = GetBarManager();
    if (IsCustomizing() && manager != nullptr && manager->SelectedItemControl() != nullptr
        && manager->SelectedItemControl()->BarControl() == this) {
        // The link is remembered, not the control, because recreating the controls frees the
        // control while the link stays. Afterwards the selection goes to whatever control the link
        // then has, and is dropped if it has none.
        remembered = manager->SelectedItemControl()->Link();
        manager->SetSelectedItemControl(nullptr);
        FSelectedLink = nullptr;
    }
    ItemControlsChanged(ARecreate);
    if (remembered != nullptr && remembered->Control() != nullptr) {
        SetSelectedControl(remembered->Control());
    }
}

void TCustomqxBarControl::ItemControlsChanged(bool ARecreate)
{
    if (ARecreate) {
        RecreateItemControls();
    }
    // The layout runs after the controls are made, as it measures them, and before the repaint,
    // which uses its results.
    CalcLayout();
    Invalidate();
}

TqxBarControlViewInfoClass TCustomqxBarControl::GetViewInfoClass() const
{
    return TqxBarControlViewInfoClass::Of<TCustomqxBarControlViewInfo>();
}

// A descendant names its record's class through a virtual operation, which the constructor
// cannot reach: the record is made when first asked for.
TCustomqxBarControlViewInfo *TCustomqxBarControl::ViewInfo() const
{
    if (FViewInfo == nullptr) {
        FViewInfo.reset(GetViewInfoClass().Create(const_cast<TCustomqxBarControl *>(this)));
    }
    return FViewInfo.get();
}

// Takes a point in client coordinates; the first record that contains it decides. While
// customizing, a window that cannot be customized has no control anywhere, and a control that is
// transparent then ends the search with null: records behind it are not tried.
TqxBarItemControl *TCustomqxBarControl::GetControlAtPos(TPoint APoint) const
{
    if (IsCustomizing() && !IsCustomizable()) {
        return nullptr;
    }
    const TCustomqxBarControlViewInfo *record = ViewInfo();
    for (Integer i = 0; i < record->GetItemControlCount(); ++i) {
        TqxBarItemControlViewInfo *entry = record->GetItemControlViewInfo(i);
        if (PointInRect(entry->GetBounds(), APoint)) {
            if (IsCustomizing() && entry->Control()->IsTransparentInCustomizing()) {
                return nullptr;
            }
            return entry->Control();
        }
    }
    return nullptr;
}

TqxBarItemControl *TCustomqxBarControl::GetControlUnderCursor() const
{
    TPoint cursor;
    GetCursorPos(&cursor);
    return GetControlAtPos(ScreenToClient(cursor));
}

TRect TCustomqxBarControl::GetItemControlBounds(const TqxBarItemControl *AControl) const
{
    return AControl != nullptr ? AControl->GetItemRect() : TRect{};
}

TqxBarItemControl *TCustomqxBarControl::GetSelectedControl() const
{
    // The link is what is kept, so the result is null while the selected link has no control.
    return FSelectedLink != nullptr ? FSelectedLink->Control() : nullptr;
}

void TCustomqxBarControl::RepaintItemControl(TqxBarItemControl *AControl)
{
    Q_UNUSED(AControl)
    Invalidate();
}

// Room for a separator, needed only before a link that begins a group and is not the first shown.
// The layout leaves this space and Paint reads it again to find the gap, so both must get the same
// value.
Integer TCustomqxBarControl::GetLinkSpaceBefore(TqxBarItemLink *ALink) const
{
    if (ALink->GetBeginGroup() && ALink->GetShownIndex() > 0) {
        TqxBarPainter *painter = GetPainter();
        return IsMenuLike() ? painter->GetMenuSeparatorHeight()
                            : painter->GetToolbarSeparatorSize();
    }
    return 0;
}

// Paint types 0 and 2 lay the items out in a row and 1 in a column; any other value leaves every
// link without a rectangle.
void TCustomqxBarControl::CalcItemRects(Integer APaintType, Integer ATopIndex)
{
    // Starts again from the full area on each layout, before the hook below, so that whatever the
    // hook does to the rectangle counts for this layout and does not add up over several.
    FVisibleItemsRect = FItemsRect;
    BeforeCalcItemRects();
    if (FItemLinks != nullptr) {
        // Old rectangles must go first: a link not placed this time then stays empty, which Paint
        // takes as the sign to draw no separator for it.
        FItemLinks->ClearItemRects();
    }
    if (APaintType == 0 || APaintType == 2) {
        Integer right = 0;
        CalcRowItemRects(FVisibleItemsRect, right);
    } else if (APaintType == 1) {
        Integer bottom = 0;
        CalcVerticalItemRects(ATopIndex, bottom);
    }
    AfterCalcItemRects();
}

// Places links downwards from ATopIndex, the first one in view, and returns in ABottom where the
// used part ends. In an area from 0 to 100, items of 40, 40 and 30 get 0 to 40 and 40 to 80; the
// third would end at 110. If it may be shown in part, it keeps its full rectangle and ABottom is
// 100; otherwise it gets none and ABottom stays 80.
void TCustomqxBarControl::CalcVerticalItemRects(Integer ATopIndex, Integer &ABottom)
{
    const TRect visible = FVisibleItemsRect;
    ABottom = visible.Top;
    if (FItemLinks == nullptr) {
        return;
    }
    bool placed = false;
    for (Integer i = std::max(ATopIndex, 0); i < FItemLinks->GetShownCount(); ++i) {
        TqxBarItemLink *link = FItemLinks->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        if (control == nullptr) {
            continue;
        }
        // The space goes by the link's place among all shown links, so a scrolled column that
        // starts with a new group still has the gap at its top.
        const Integer top = ABottom + GetLinkSpaceBefore(link);
        const TRect rect{visible.Left, top, visible.Right, top + control->MeasureHeight()};
        if (rect.Bottom <= visible.Bottom) {
            link->SetItemRect(rect);
            ABottom = rect.Bottom;
            placed = true;
            continue;
        }
        // The first link that does not fit ends the column.
        if (CanShowPartialItem(rect)) {
            link->SetItemRect(rect);
            ABottom = visible.Bottom;
        } else if (!placed) {
            ABottom = top;
        }
        break;
    }
}

// Places links from left to right, each as high as the area. From left edge 2, widths of 20 and 30
// with a gap of 6 give 2 to 22 and 28 to 58, and ARight is 58. The area's right edge is not a
// limit here: links beyond it are placed too, and the caller can tell from ARight.
void TCustomqxBarControl::CalcRowItemRects(const TRect &AItemsRect, Integer &ARight)
{
    ARight = AItemsRect.Left;
    if (FItemLinks == nullptr) {
        return;
    }
    for (Integer i = 0; i < FItemLinks->GetShownCount(); ++i) {
        TqxBarItemLink *link = FItemLinks->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        if (control == nullptr) {
            continue;
        }
        const Integer left = ARight + GetLinkSpaceBefore(link);
        const Integer right = left + control->MeasureWidth();
        link->SetItemRect(TRect{left, AItemsRect.Top, right, AItemsRect.Bottom});
        ARight = right;
    }
}

// --- painting and the mouse ---

void TCustomqxBarControl::DrawBackground(TCanvas *ACanvas,
                                         const TRect &ARect,
                                         TColor AColor,
                                         HBRUSH ABrush)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->DrawBarBackground(this, ACanvas, ARect, AColor, ABrush);
    }
}

void TCustomqxBarControl::Paint()
{
    if (IsBarDestroying()) {
        return;
    }
    TCanvas *canvas = Canvas();
    UpdateCanvasFont();
    DrawBackground(canvas, ClientRect(), clNone, GetBarBrush());
    // Under an update lock the links' rectangles may be out of date, so only the background is
    // drawn.
    if (FItemLinks == nullptr || IsUpdateLocked()) {
        return;
    }
    // The separators between groups lie in the gaps the controls leave.
    for (Integer i = 1; i < FItemLinks->GetShownCount(); ++i) {
        TqxBarItemLink *link = FItemLinks->GetShownLink(i);
        if (!link->GetBeginGroup() || link->ItemRect().IsEmpty()) {
            continue;
        }
        // The gap lies above an item in a menu and to the left of it in a bar. A menu item from 50
        // to 70 with a space of 5 has its separator from 45 to 50.
        TRect gap = link->ItemRect();
        const Integer space = GetLinkSpaceBefore(link);
        if (IsMenuLike()) {
            gap = TRect{gap.Left, gap.Top - space, gap.Right, gap.Top};
        } else {
            gap = TRect{gap.Left - space, gap.Top, gap.Left, gap.Bottom};
        }
        GetPainter()->DrawSeparator(canvas, gap, !IsMenuLike());
    }
    // Comes last because it takes the controls' areas out of the canvas's clip; a background or
    // separator drawn later would not show there.
    DrawItemControls(canvas);
}

// The link must still hold a control and an item that is not being destroyed, as a paint can
// arrive while items go away. The painting flag refuses a control while another is being drawn.
bool TCustomqxBarControl::CanDrawItemControl(TqxBarItemControl *AControl) const
{
    TqxBarItemLink *link = AControl != nullptr ? AControl->Link() : nullptr;
    // A control the layout did not place has nothing to draw into.
    return !IsBarDestroying() && link != nullptr && link->Control() != nullptr
           && link->Item() != nullptr && !link->Item()->IsDestroying()
           && (FState & bcsPaintingControl) == 0 && !IsUpdateLocked()
           && ViewInfo()->HasItemControlViewInfo(AControl);
}

void TCustomqxBarControl::DrawItemControls(TCanvas *ACanvas)
{
    const TCustomqxBarControlViewInfo *record = ViewInfo();
    for (Integer i = 0; i < record->GetItemControlCount(); ++i) {
        TqxBarItemControlViewInfo *entry = record->GetItemControlViewInfo(i);
        if (CanDrawItemControl(entry->Control())) {
            DrawItemControlWithBrush(ACanvas, entry->Control());
        }
        // What the controls cover is left out of the clip: the caller fills the rest.
        const TRect bounds = entry->GetBounds();
        // Done for a control that was not drawn as well, so its area is left out of the clip too.
        ExcludeClipRect(ACanvas->Handle(), bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    }
}

void TCustomqxBarControl::DrawItemControlWithBrush(TCanvas *ACanvas, TqxBarItemControl *AControl)
{
    TStateFlagScope flag(FState, bcsPaintingControl);
    FCurrentBackgroundBrush = GetBarBrush();
    // The brush may be one the window frees later: it is not kept past the control.
    TFinallyScope forget([this] { FCurrentBackgroundBrush = nullptr; });
    DrawItemControl(AControl, ACanvas, GetItemControlBounds(AControl));
}

HBRUSH TCustomqxBarControl::GetBarBrush() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr ? painter->GetBarBrush(const_cast<TCustomqxBarControl *>(this))
                              : nullptr;
}

HBRUSH TCustomqxBarControl::CurrentBackgroundBrush() const
{
    // While a control is being drawn this is the brush fetched for it; at other times the painter
    // is asked anew.
    return FCurrentBackgroundBrush != nullptr ? FCurrentBackgroundBrush : GetBarBrush();
}

void TCustomqxBarControl::DrawItemControl(TqxBarItemControl *AControl,
                                          TCanvas *ACanvas,
                                          const TRect &ARect)
{
    // The control draws inside the bounds the layout recorded for it only.
    HDC dc = ACanvas->Handle();
    // GetClipRgn copies into a region that must already exist, so an empty one is made first. It
    // returns 1 only if the context has a clip region; otherwise the clip is later removed, not
    // set to this empty region.
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    const bool clipped = GetClipRgn(dc, saved) == 1;
    const TRect bounds = AControl->ViewInfo()->GetBounds();
    IntersectClipRect(dc, bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    TFinallyScope restore([&] {
        // SelectClipRgn works with a copy of the region, so the saved one can and must be deleted
        // afterwards.
        SelectClipRgn(dc, clipped ? saved : nullptr);
        DeleteObject(saved);
    });
    AControl->DrawOnCanvas(ACanvas, ARect, GetPaintType());
    // Drawn after the control, so that the selection lies on top, and still within the same clip.
    DrawDesignSelection(ACanvas, AControl, ARect);
}

// --- owner geometry ---

bool TCustomqxBarControl::IsAdjacentToOwner(const TRect &AOwner, const TRect &AWindow)
{
    // The two rectangles must share an edge line and also overlap along it. An owner {0, 0, 50,
    // 20} and a window with its top left at (0, 20) are adjacent; with the window at (50, 20) they
    // meet only in a corner, and the strict comparisons say no.
    return ((AOwner.Bottom == AWindow.Top || AOwner.Top == AWindow.Bottom)
            && AOwner.Left < AWindow.Right && AWindow.Left < AOwner.Right)
           || ((AOwner.Right == AWindow.Left || AOwner.Left == AWindow.Right)
               && AOwner.Top < AWindow.Bottom && AWindow.Top < AOwner.Bottom);
}

// Gives the strip, one pixel thick, along which this window touches its owner, or an empty
// rectangle if they do not touch. By default it is the window's own edge line in window
// coordinates; with AInScreen it is the owner's line next to it, in the coordinates of
// OwnerBounds. For a window {100, 50, 300, 250} below an owner {100, 30, 160, 50} these are {1, 0,
// 59, 1} and {101, 49, 159, 50}.
TRect TCustomqxBarControl::GetOwnerEdgeRect(bool AInScreen) const
{
    const TRect window{Left(), Top(), Left() + Width(), Top() + Height()};
    if (OwnerBounds.IsEmpty() || !IsAdjacentToOwner(OwnerBounds, window)) {
        return TRect{};
    }
    TRect r{0, 0, Width(), Height()};
    TRect o = RectOffsetXY(OwnerBounds, -Left(), -Top());
    const bool horizontal = o.Bottom == r.Top || o.Top == r.Bottom;
    // An owner at the left or right is turned into one above or below by swapping the axes, so the
    // code that follows handles two cases, not four; the strip is swapped back at the end.
    if (!horizontal) {
        r = RectTransposed(r);
        o = RectTransposed(o);
    }
    TRect strip = r;
    if (r.Top == o.Bottom) {
        strip.Bottom = strip.Top + 1;
        if (AInScreen) {
            strip = RectOffsetXY(strip, 0, -1);
        }
    } else {
        strip.Top = strip.Bottom - 1;
        if (AInScreen) {
            strip = RectOffsetXY(strip, 0, 1);
        }
    }
    // The strip covers only what both share, less one pixel at each end, so the corners of their
    // borders stay out of it.
    strip.Left = std::max(o.Left + 1, r.Left + 1);
    strip.Right = std::min(o.Right - 1, r.Right - 1);
    if (!horizontal) {
        strip = RectTransposed(strip);
    }
    if (AInScreen) {
        strip = RectOffsetXY(strip, Left(), Top());
    }
    return strip;
}

bool TCustomqxBarControl::ContainsItemControl(const TqxBarItemControl *AControl) const
{
    return AControl != nullptr && FItemLinks != nullptr && FItemLinks->HasItemControl(AControl);
}

bool ItemControlOwnsWindow(const TqxBarItemControl *AControl, HWND AWindow)
{
    // The cast gives null for a null control and for one that is not a window control, so both
    // answer false.
    const auto *control = dynamic_cast<const TqxBarWinControl *>(AControl);
    return control != nullptr && control->OwnsWindow(AWindow);
}
