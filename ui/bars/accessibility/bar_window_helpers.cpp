// The helpers of dock sites, toolbar windows and menu windows.

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/accessibility/toolbar_part_helpers.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

namespace {

// Answers keyboard navigation's questions about the tree and geometry of dock sites and bar
// windows. Child lists are not stored: rows are read from the site's view and items from the
// window's shown links on each call, so an index holds only until toolbars or items change. Going
// down, GetBarObjectHelper turns a window or control into its helper; going up, a toolbar finds
// its site through GetToolbarDockSite. Moves between items go through FindItemNeighbour, by link
// order along a toolbar and by screen rectangles otherwise. The resolver kept here is shared by
// all toolbars; while it is empty, the site the toolbar is docked in answers.
TqxToolbarDockSiteResolver g_dockSiteResolver;

// The handle is tested before it is read, so a window that has none yet counts as hidden.
bool IsWindowShown(TCustomqxBarControl *AWindow)
{
    return AWindow != nullptr && AWindow->HandleAllocated()
           && IsWindowVisible(AWindow->WindowHandle());
}

/// The whole window on the screen, its frame, grip and caption with it.
TRect WindowScreenRect(TCustomqxBarControl *AWindow)
{
    // Stays all zero for a window without a handle, so callers get an empty rectangle at the
    // origin.
    TRect rect{0, 0, 0, 0};
    if (AWindow->HandleAllocated()) {
        GetWindowRect(AWindow->WindowHandle(), &rect);
    }
    return rect;
}

/// Arrows turn by a quarter on a vertical toolbar: left and up swap, right and down swap.
Word TurnArrowKey(Word AKey)
{
    // The swap is its own inverse: Down becomes Right, and turning again gives Down. A key must
    // therefore be turned exactly once on its way; other keys pass unchanged.
    switch (AKey) {
    case VK_LEFT:
        return VK_UP;
    case VK_UP:
        return VK_LEFT;
    case VK_RIGHT:
        return VK_DOWN;
    case VK_DOWN:
        return VK_RIGHT;
    default:
        return AKey;
    }
}

// The same swap as TurnArrowKey, for direction codes. On a vertical toolbar dirDown becomes
// dirRight, which FindItemNeighbour reads as "next link".
Integer TurnDirection(Integer ADirection)
{
    switch (ADirection) {
    case dirLeft:
        return dirUp;
    case dirUp:
        return dirLeft;
    case dirRight:
        return dirDown;
    case dirDown:
        return dirRight;
    default:
        return ADirection;
    }
}

// A link may have no control at the moment; it then has no helper either, and the answer is null
// as for a null link.
TqxBarAccessibilityHelper *HelperOfLink(TqxBarItemLink *ALink)
{
    return ALink != nullptr && ALink->Control() != nullptr ? GetBarObjectHelper(ALink->Control())
                                                           : nullptr;
}

} // namespace

void SetToolbarDockSiteResolver(TqxToolbarDockSiteResolver AResolver)
{
    // An empty function is allowed and brings back the default answer of GetToolbarDockSite.
    g_dockSiteResolver = std::move(AResolver);
}

IqxBarDockSiteView *GetToolbarDockSite(TqxBarControl *AToolbar)
{
    // Null is answered here, so an installed resolver is not called with a null toolbar.
    if (AToolbar == nullptr) {
        return nullptr;
    }
    return g_dockSiteResolver ? g_dockSiteResolver(AToolbar) : GetDockedToolbarSite(AToolbar);
}

// --- dock site ---

TqxDockControlAccessibilityHelper::TqxDockControlAccessibilityHelper(TObject *AOwner,
                                                                     IqxBarDockSiteView *ASite)
    : TqxBarAccessibilityHelper(AOwner)
    , FSite(ASite)
{}

TqxBarManager *TqxDockControlAccessibilityHelper::GetOwnerBarManager()
{
    return FSite->GetDockSiteBarManager();
}

TqcAccessibilityHelper *TqxDockControlAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    // Counts the index down row by row. With rows of 3 and 2 toolbars, index 4 leaves 4 - 3 = 1
    // after the first row and gives the second toolbar of the second row. A negative index never
    // enters the loop, and one past the end runs out of rows; both give null.
    Integer index = AIndex;
    for (Integer row = 0; row < FSite->GetDockSiteRowCount() && index >= 0; ++row) {
        const Integer count = FSite->GetDockSiteRowBarCount(row);
        if (index < count) {
            return GetBarObjectHelper(FSite->GetDockSiteRowBar(row, index));
        }
        index -= count;
    }
    return nullptr;
}

Integer TqxDockControlAccessibilityHelper::GetChildHelperCount()
{
    // Must add up the same rows that GetChildHelper walks, or valid indexes and the count drift
    // apart.
    Integer count = 0;
    for (Integer row = 0; row < FSite->GetDockSiteRowCount(); ++row) {
        count += FSite->GetDockSiteRowBarCount(row);
    }
    return count;
}

Integer TqxDockControlAccessibilityHelper::GetChildHelperIndex(TqcAccessibilityHelper *AChild)
{
    // Compares helpers, not windows, so the search goes through GetChildHelper and may make the
    // helpers of the toolbars it passes. Gives -1 when the child is not on this site.
    for (Integer i = 0; i < GetChildHelperCount(); ++i) {
        if (GetChildHelper(i) == AChild) {
            return i;
        }
    }
    return -1;
}

HWND TqxDockControlAccessibilityHelper::GetOwnerWindow()
{
    return FSite->GetDockSiteWindow();
}

TRect TqxDockControlAccessibilityHelper::GetScreenRect(Integer)
{
    return IsVisible() ? FSite->GetDockSiteScreenRect() : TRect{0, 0, 0, 0};
}

Cardinal TqxDockControlAccessibilityHelper::GetStateFlags(Integer)
{
    // Zero means no state flags, that is, visible. A view whose site is gone has no window and so
    // reports invisible.
    return FSite->IsDockSiteVisible() ? 0 : STATE_SYSTEM_INVISIBLE;
}

// --- bar windows ---

TCustomqxBarControlAccessibilityHelper::TCustomqxBarControlAccessibilityHelper(
    TCustomqxBarControl *AOwner)
    : TqxBarAccessibilityHelper(AOwner)
    , FWindow(AOwner)
{}

void TCustomqxBarControlAccessibilityHelper::RaiseNotSupported()
{
    throw EqxException(QString());
}

TCustomqxBarControl *TCustomqxBarControlAccessibilityHelper::GetHelperBarControl()
{
    return FWindow;
}

std::vector<TqxBarItemControl *> TCustomqxBarControlAccessibilityHelper::ItemControls()
{
    // Built anew on each call. Shown links without a control are skipped, so a position here can
    // differ from the link's shown index: with three shown links and no control on the second, the
    // third link's control is at 1.
    std::vector<TqxBarItemControl *> controls;
    TqxBarItemLinks *links = FWindow->ItemLinks();
    // A window being destroyed shows no items, so the tree walks do not reach controls that are
    // going away.
    if (links == nullptr || FWindow->IsBarDestroying()) {
        return controls;
    }
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        if (TqxBarItemControl *control = links->GetShownLink(i)->Control()) {
            controls.push_back(control);
        }
    }
    return controls;
}

bool TCustomqxBarControlAccessibilityHelper::AllowsChildNavigation(Word)
{
    // An edit or combo that is editing keeps its arrows for its text.
    const auto *edit = dynamic_cast<const TqxBarWinControl *>(FWindow->GetSelectedControl());
    // The key itself is not looked at: while such a control has the focus the answer is no for
    // every key. With nothing selected, or a control of another kind, the cast gives null and
    // navigation is allowed.
    return edit == nullptr || !edit->Focused();
}

TqcAccessibilityHelper *TCustomqxBarControlAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    const std::vector<TqxBarItemControl *> controls = ItemControls();
    // An index from an earlier call may be out of range once items are hidden or removed; it then
    // gives null.
    if (AIndex < 0 || AIndex >= Integer(controls.size())) {
        return nullptr;
    }
    return GetBarObjectHelper(controls[size_t(AIndex)]);
}

Integer TCustomqxBarControlAccessibilityHelper::GetChildHelperCount()
{
    return Integer(ItemControls().size());
}

Integer TCustomqxBarControlAccessibilityHelper::GetChildHelperIndex(TqcAccessibilityHelper *AChild)
{
    // A null child or a helper of another kind ends up as null here and gets -1.
    auto *item = dynamic_cast<TqxBarItemControlAccessibilityHelper *>(AChild);
    if (item == nullptr) {
        return -1;
    }
    const std::vector<TqxBarItemControl *> controls = ItemControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        // Matches by control, so no sibling's helper has to be made just to find a position.
        if (controls[i] == item->GetItemControl()) {
            return Integer(i);
        }
    }
    return -1;
}

HWND TCustomqxBarControlAccessibilityHelper::GetOwnerWindow()
{
    return FWindow->HandleAllocated() ? FWindow->WindowHandle() : nullptr;
}

TRect TCustomqxBarControlAccessibilityHelper::GetScreenRect(Integer)
{
    return IsVisible() ? WindowScreenRect(FWindow) : TRect{0, 0, 0, 0};
}

Cardinal TCustomqxBarControlAccessibilityHelper::GetStateFlags(Integer)
{
    return IsWindowShown(FWindow) ? 0 : STATE_SYSTEM_INVISIBLE;
}

TRect TCustomqxBarControlAccessibilityHelper::GetItemControlScreenRect(TqxBarItemControl *AControl)
{
    // The helper's own rectangle is used, so an override of GetScreenRect for a kind of item also
    // moves what is placed by it.
    TqxBarAccessibilityHelper *helper = GetBarObjectHelper(AControl);
    return helper != nullptr ? helper->ScreenRect() : TRect{0, 0, 0, 0};
}

void TCustomqxBarControlAccessibilityHelper::GetItemKeyTipPosition(TqxBarItemControl *AControl,
                                                                   TPoint &APoint,
                                                                   Byte &AHorzAlign,
                                                                   Byte &AVertAlign)
{
    const TRect rect = GetItemControlScreenRect(AControl);
    // The centre of the item: a rectangle from 100 to 140 across and 20 to 44 down gives the point
    // (120, 32).
    APoint = TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    AHorzAlign = 2;
    AVertAlign = 2;
}

TqxBarAccessibilityHelper *
TCustomqxBarControlAccessibilityHelper::FindItemNeighbour(TqxBarItemControl *AControl,
                                                          Integer ADirection)
{
    TqxBarAccessibilityHelper *source = GetBarObjectHelper(AControl);
    if (source == nullptr) {
        return nullptr;
    }
    // Works on screen rectangles alone: the candidates below this window are gathered with the
    // band test on, and the nearest is taken without wrapping, so at the edge of the window the
    // answer is null.
    const TRect rect = source->ScreenRect();
    std::vector<TqxBarAccessibilityHelper *> targets;
    CollectTargets(source, this, rect, ADirection, true, targets);
    return NearestOf(targets, rect, ADirection, false);
}

void TCustomqxBarControlAccessibilityHelper::GetFocusedItemControl()
{
    // Only the active bar control gives up the focus; another window just loses its selection,
    // leaving the active one as it is.
    if (GetActiveBarControl() == FWindow) {
        FWindow->ReleaseFocus();
    } else {
        FWindow->SetSelectedControl(nullptr);
    }
}

// --- toolbar windows ---

TqxBarControlAccessibilityHelper::TqxBarControlAccessibilityHelper(TqxBarControl *AOwner)
    : TCustomqxBarControlAccessibilityHelper(AOwner)
{}

TqxBarControl *TqxBarControlAccessibilityHelper::GetBarControl() const
{
    // The constructor takes only a TqxBarControl, which is what makes the unchecked cast valid.
    return static_cast<TqxBarControl *>(Window());
}

TqxBarManager *TqxBarControlAccessibilityHelper::GetOwnerBarManager()
{
    return Window()->GetBarManager();
}

bool TqxBarControlAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    // The common handling goes first and sees the key unturned. The turned key is passed on as a
    // temporary, so AKey keeps the arrow as pressed when this returns false. Writing the turned
    // key back would make FindItemNeighbour turn it a second time, and Down would act as Right on
    // a vertical toolbar.
    if (TCustomqxBarControlAccessibilityHelper::ProcessNavigationKey(AKey)) {
        return true;
    }
    // Only the selected control sees the turned arrow: the search for the next item turns the
    // direction itself.
    return Window()->PassKeyToSelectedControl(Window()->IsVertical() ? TurnArrowKey(AKey) : AKey);
}

bool TqxBarControlAccessibilityHelper::IsOwnNavigationKey(Word AKey)
{
    return AKey == VK_ESCAPE && Window()->IsActive() && Window()->ChildBar() == nullptr;
}

void TqxBarControlAccessibilityHelper::DoSelect(bool)
{
    // Menu mode on the window, no entry named: the window starts on its first entry as after a
    // press of the menu key, passing over a maximized child's system menu.
    Window()->BarGetFocus(nullptr);
}

void TqxBarControlAccessibilityHelper::DoUnselect(TqxBarAccessibilityHelper *ANextSelected)
{
    TCustomqxBarControlAccessibilityHelper::DoUnselect(ANextSelected);
    // Runs whatever is selected next; ANextSelected matters only to the inherited step.
    Window()->HideAll();
}

TqcAccessibilityHelper *TqxBarControlAccessibilityHelper::GetParentHelper()
{
    // A floating toolbar has no site and so no parent. The view interface is not a TObject itself,
    // so the cast crosses to the object implementing it; the parent helper therefore stands for
    // the view, not for the dock control's window.
    IqxBarDockSiteView *site = GetToolbarDockSite(GetBarControl());
    return site != nullptr ? GetBarObjectHelper(dynamic_cast<TObject *>(site)) : nullptr;
}

TqxBarAccessibilityHelper *
TqxBarControlAccessibilityHelper::FindItemNeighbour(TqxBarItemControl *AControl, Integer ADirection)
{
    // Turned so that "left" and "right" mean back and forward along the bar. On a vertical toolbar
    // Down arrives as dirDown, becomes dirRight and picks the next selectable link.
    const Integer direction = Window()->IsVertical() ? TurnDirection(ADirection) : ADirection;
    TqxBarItemLinks *links = Window()->ItemLinks();
    if (links == nullptr || AControl == nullptr) {
        return nullptr;
    }
    if (direction == dirLeft || direction == dirRight) {
        // Going round the end of the bar passes its mark when it shows one.
        TqxBarItemLink *end = direction == dirLeft ? links->GetFirstSelectableLink()
                                                   : links->GetLastSelectableLink();
        TqxBarControlMarkAccessibilityHelper *mark = GetToolbarMarkHelper(GetBarControl());
        // The mark takes the place of the wrap only when the move starts from the end item in that
        // direction: the last when going forward, the first when going back. Without a selectable
        // mark the link search decides.
        if (AControl->Link() == end && mark != nullptr && mark->IsSelectable()) {
            return mark;
        }
        return HelperOfLink(direction == dirLeft
                                ? links->GetPrevSelectableLink(AControl->Link(), false)
                                : links->GetNextSelectableLink(AControl->Link(), false));
    }
    // Across the bar the unturned direction is passed on, because the inherited search compares
    // real screen positions: Left on a vertical toolbar looks to the left on the screen.
    return TCustomqxBarControlAccessibilityHelper::FindItemNeighbour(AControl, ADirection);
}

TqcAccessibilityHelper *TqxBarControlAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    const Integer items = TCustomqxBarControlAccessibilityHelper::GetChildHelperCount();
    // The slot just after the items belongs to the caption buttons. With 5 items, 0 to 4 are
    // items, 5 is the buttons' helper and 6 falls to the inherited range check and gives null.
    if (AIndex == items) {
        TqxBar *bar = GetBarControl()->Bar();
        return bar != nullptr ? GetBarObjectHelper(bar->CaptionButtons()) : nullptr;
    }
    return TCustomqxBarControlAccessibilityHelper::GetChildHelper(AIndex);
}

Integer TqxBarControlAccessibilityHelper::GetChildHelperCount()
{
    // The extra slot is counted even when the toolbar has no bar, so the last child can be null
    // and walks over the children must allow for it.
    return TCustomqxBarControlAccessibilityHelper::GetChildHelperCount() + 1;
}

Integer TqxBarControlAccessibilityHelper::GetChildHelperIndex(TqcAccessibilityHelper *AChild)
{
    // Mirrors GetChildHelper: this bar's own caption buttons sit at the index equal to the item
    // count, while those of another bar get -1. They need their own branch because the inherited
    // search knows only item controls.
    if (auto *buttons = dynamic_cast<TqxBarCaptionButtonsAccessibilityHelper *>(AChild)) {
        TqxBar *bar = GetBarControl()->Bar();
        return bar != nullptr && buttons->GetCaptionButtons() == bar->CaptionButtons()
                   ? TCustomqxBarControlAccessibilityHelper::GetChildHelperCount()
                   : -1;
    }
    return TCustomqxBarControlAccessibilityHelper::GetChildHelperIndex(AChild);
}
