/*
 * Maps a point on the navigation pane to a part code and acts on it. HitTest supplies the code,
 * the mouse handlers record it as hot or pressed, GetPartState merges both with the dropped-down
 * part for drawing, and DoClick picks an action from the major index. Width requests enter through
 * CheckBounds, which may collapse or expand the pane and rewrite the width. The popup and the
 * customize menu share FDroppedDownPart, so each closing handler checks that the mark is its own
 * before clearing it.
 */
#include "ui/navbar/views/nav_pane_controller.h"

#include "platform/fw/forms/screen.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/menus/menus.h"
#include "platform/win/window/input_state.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/window_utils.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/views/nav_pane_view_info.h"

namespace {

constexpr TqxNavBarPartCode NoPart{};

} // namespace

TqxNavBarNavigationPaneController::TqxNavBarNavigationPaneController(TqxNavBarBase *ANavBar)
    : TqxNavBarNavigationBarController(ANavBar)
{
    // Assignment replaces whatever handler the bar had here before.
    ANavBar->OnCollapseStateChanged
        = TNotifyEvent(this, &TqxNavBarNavigationPaneController::CollapseStateChanged);
}

TqxNavBarNavigationPaneController::~TqxNavBarNavigationPaneController()
{
    // The handler is cleared only if it is still this controller's own; one installed later by
    // other code stays. Left in place, ours would point to a destroyed object.
    const TNotifyEvent handler(this, &TqxNavBarNavigationPaneController::CollapseStateChanged);
    if (NavBar()->OnCollapseStateChanged == handler) {
        NavBar()->OnCollapseStateChanged = {};
    }
}

TqxNavBarNavigationPaneViewInfo *TqxNavBarNavigationPaneController::PaneViewInfo() const
{
    // The cast gives null while the bar's view info is of another kind, so callers test the result
    // before using it.
    return dynamic_cast<TqxNavBarNavigationPaneViewInfo *>(NavBar()->ViewInfo());
}

// The popup belongs to the collapsed strip, so a change of state in either direction closes it.
void TqxNavBarNavigationPaneController::CollapseStateChanged(TObject *)
{
    ClosePopup();
}

// --- hit test and states ---

TqxNavBarPartCode TqxNavBarNavigationPaneController::HitTest(TPoint P)
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    if (info == nullptr) {
        return NoPart;
    }
    TqxNavBarOverflowPanelViewInfo *overflow = info->OverflowPanel();
    // The tests run in a fixed order and the first match wins: overflow buttons, then the
    // customize sign, the header sign and the splitter.
    if (const Integer index = overflow->GetItemAtPos(P); index != -1) {
        return {nppOverflowPanelItem, index};
    }
    if (PointInRect(overflow->SignRect, P)) {
        return {nppOverflowPanelSign, -1};
    }
    if (PointInRect(info->HeaderSignRect, P)) {
        return {nppHeaderSign, -1};
    }
    if (PointInRect(info->SplitterRect, P)) {
        return {nppSplitter, -1};
    }
    TqxNavBarItemPanelViewInfo *panel = info->ItemPanel();
    // Only a collapsed pane is handled here. An entry found at index 2 gives {nppItemPanelItem,
    // 2}; a point in the panel but on no entry counts as the collapse bar. When expanded, the base
    // class resolves the point.
    if (info->IsCollapsed() && PointInRect(panel->Rect, P)) {
        const Integer index = panel->GetItemAtPos(P);
        return index != -1 ? TqxNavBarPartCode{nppItemPanelItem, index}
                           : TqxNavBarPartCode{nppCollapseBar, -1};
    }
    return TqxNavBarNavigationBarController::HitTest(P);
}

bool TqxNavBarNavigationPaneController::CanFocusOnClick(TPoint P)
{
    // Pressing the splitter starts a drag, which should not move the focus.
    if (HitTest(P) == TqxNavBarPartCode{nppSplitter, -1}) {
        return false;
    }
    return TqxNavBarNavigationBarController::CanFocusOnClick(P);
}

TCursor TqxNavBarNavigationPaneController::GetCursor()
{
    // The pressed part is asked first, so the splitter's cursor stays during a drag even when the
    // pointer has moved onto another part.
    for (const TqxNavBarPartCode &part : {PressedPart(), HotPart()}) {
        if (part == NoPart) {
            continue;
        }
        if (part.MajorPartIndex == nppSplitter) {
            return NavBar()->OptionsView()->ShowGroupCaptions() ? crSizeNS : TCursor(0);
        }
        return NavBar()->Cursors()->HotTrackedGroupCursor();
    }
    return TqxNavBarNavigationBarController::GetCursor();
}

Integer TqxNavBarNavigationPaneController::GetPartState(const TqxNavBarPartCode &APart) const
{
    // The checks below are in order of precedence: the active group's overflow button, then
    // dropped down, then pressed, then hot.
    const bool hot = HotPart() == APart;
    const bool pressed = PressedPart() == APart;
    if (APart.MajorPartIndex == nppOverflowPanelItem) {
        TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
        TqxNavBarOverflowPanelViewInfo *overflow
            = info != nullptr ? info->OverflowPanel() : nullptr;
        // The minor index is checked against the present item count before Items is read with it.
        if (overflow != nullptr && APart.MinorPartIndex >= 0
            && APart.MinorPartIndex < overflow->Count()
            && overflow->Items(APart.MinorPartIndex).Group == NavBar()->GetActiveGroup()) {
            // The button looks hot only if no press is under way or the press is its own; with
            // another part held down it stays plain selected.
            return hot && (PressedPart() == NoPart || pressed) ? nppsSelectedHot : nppsSelected;
        }
    }
    if (APart == FDroppedDownPart) {
        return nppsDroppedDown;
    }
    // A held part looks pressed only while the pointer is on it; sliding off shows it normal
    // again.
    if (pressed) {
        return hot ? nppsPressed : nppsNormal;
    }
    // While one part is held, the others do not light up under the pointer.
    if (hot && PressedPart() == NoPart) {
        return nppsHot;
    }
    return nppsNormal;
}

void TqxNavBarNavigationPaneController::DoSetHotPart(const TqxNavBarPartCode &)
{
    // The whole bar is redrawn, not just the new part, because the part that lost the hot state
    // must change as well.
    NavBar()->InvalidateAll(doRedraw);
}

void TqxNavBarNavigationPaneController::DoSetPressedPart(const TqxNavBarPartCode &)
{
    // A press also alters how the hot part is drawn, so again everything is redrawn.
    NavBar()->InvalidateAll(doRedraw);
}

// --- mouse ---

void TqxNavBarNavigationPaneController::MouseDown(TMouseButton Button, TShiftState Shift, TPoint P)
{
    // When the popup reports that this press has already closed it, the press is used up.
    // Otherwise the same click on the collapse bar could go on to open the popup again.
    if (FPopup != nullptr && FPopup->TakeClosedByOwnerPress()) {
        return;
    }
    if (Shift.Contains(ssLeft)) {
        const TqxNavBarPartCode part = HitTest(P);
        // The result is stored even when it is NoPart, which clears an earlier pressed part. A
        // press on a part ends here; other presses go on to the base class.
        SetPressedPart(part);
        if (!(part == NoPart)) {
            return;
        }
    }
    TqxNavBarNavigationBarController::MouseDown(Button, Shift, P);
}

void TqxNavBarNavigationPaneController::MouseMove(TShiftState Shift, TPoint P)
{
    SetHotPart(HitTest(P));
    // During a splitter drag the base class does not see the moves.
    if (PressedPart() == TqxNavBarPartCode{nppSplitter, -1}) {
        DoSplitterDrag(P);
        return;
    }
    TqxNavBarNavigationBarController::MouseMove(Shift, P);
}

void TqxNavBarNavigationPaneController::MouseLeave()
{
    SetHotPart(NoPart);
    TqxNavBarNavigationBarController::MouseLeave();
}

void TqxNavBarNavigationPaneController::DoSplitterDrag(TPoint P)
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    if (info == nullptr) {
        return;
    }
    // Each crossing of a threshold moves one button; the pane is laid out again at once so that
    // the next move measures from the splitter's new place.
    const TRect &splitter = info->SplitterRect;
    // With the splitter at Top 300 and 6 high, the centre is 303. If the buttons are 32 high,
    // moving above 271 shows one more button, moving below 335 shows one fewer, and anything
    // between does nothing. With no button to measure, the step is 20.
    const Integer centre = splitter.Top + splitter.Height() / 2;
    const Integer step = info->ButtonCount() == 0 ? 20 : info->Button(0)->Bounds.Height();
    if (bar->CanIncNavigationPaneVisibleGroups() && P.Y < centre - step) {
        bar->IncNavigationPaneVisibleGroups();
    } else if (bar->CanDecNavigationPaneVisibleGroups() && P.Y > centre + step) {
        bar->DecNavigationPaneVisibleGroups();
    } else {
        return;
    }
    bar->Painter()->CheckViewInfo();
    bar->Painter()->CheckViewInfoBounds();
}

void TqxNavBarNavigationPaneController::DoClick(const TqxNavBarPartCode &APart)
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    if (info == nullptr) {
        return;
    }
    switch (APart.MajorPartIndex) {
    case nppOverflowPanelSign:
        ShowCustomizeMenu();
        break;
    case nppOverflowPanelItem:
        if (APart.MinorPartIndex >= 0 && APart.MinorPartIndex < info->OverflowPanel()->Count()) {
            NavBar()->SetActiveGroup(info->OverflowPanel()->Items(APart.MinorPartIndex).Group);
        }
        break;
    case nppHeaderSign:
        ToggleCollapsed();
        // Toggling changes the layout under the pointer, so the hot mark is dropped until the next
        // mouse move finds the part again.
        SetHotPart(NoPart);
        break;
    case nppItemPanelItem:
        if (APart.MinorPartIndex >= 0 && APart.MinorPartIndex < info->ItemPanel()->Count()) {
            DoLinkClick(NavBar(), info->ItemPanel()->Items(APart.MinorPartIndex).Link);
        }
        break;
    case nppCollapseBar:
        ShowPopup();
        break;
    // Parts without an action here, the splitter among them, go to the base class.
    default:
        TqxNavBarNavigationBarController::DoClick(APart);
        break;
    }
}

// --- widths ---

void TqxNavBarNavigationPaneController::CheckBounds(Integer &ALeft,
                                                    Integer &ATop,
                                                    Integer &AWidth,
                                                    Integer &AHeight)
{
    // The base class adjusts the bounds first, so the pane's width rule has the last word.
    TqxNavBarNavigationBarController::CheckBounds(ALeft, ATop, AWidth, AHeight);
    CheckNewWidth(AWidth);
}

void TqxNavBarNavigationPaneController::CheckNewWidth(Integer &AWidth)
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarNavigationPaneBehaviorOptions *options = bar->OptionsBehavior()->NavigationPane();
    // An unchanged width must not toggle the pane, and widths that arrive while the bar is loading
    // are taken as they are.
    if (AWidth == bar->Width() || !options->Collapsible() || bar->IsLoading()) {
        return;
    }
    TqxNavBarViewInfo *info = bar->ViewInfo();
    // Say the minimum expanded width is 100 and the collapsed width 40. A collapsed pane asked for
    // 70 goes back to 40; asked for 150 it expands and keeps 150. An expanded pane asked for 70
    // collapses and gets 40.
    if (options->Collapsed()) {
        if (AWidth < info->GetNavigationPaneMinExpandedWidth()) {
            AWidth = info->GetNavigationPaneCollapsedWidth();
        } else {
            // The width must be stored before the toggle, because ToggleCollapsed reads it back as
            // the width to expand to.
            SetExpandedWidth(AWidth);
            ToggleCollapsed();
        }
    } else if (AWidth < info->GetNavigationPaneMinExpandedWidth()) {
        ToggleCollapsed();
        AWidth = info->GetNavigationPaneCollapsedWidth();
    }
}

void TqxNavBarNavigationPaneController::SetExpandedWidth(Integer AWidth)
{
    // The bar's original width doubles as the remembered expanded width.
    NavBar()->SetOriginalWidth(AWidth);
}

void TqxNavBarNavigationPaneController::ToggleCollapsed()
{
    TqxNavBarNavigationPaneBehaviorOptions *options = NavBar()->OptionsBehavior()->NavigationPane();
    if (!options->Collapsible()) {
        return;
    }
    // Read before SetCollapsed, so that whatever the change of state does to the original width,
    // the old value can be put back.
    const Integer expandedWidth = NavBar()->OriginalWidth();
    options->SetCollapsed(!options->Collapsed());
    if (!options->Collapsed()) {
        // Expanding returns to the width the pane had (or was given) when expanded.
        NavBar()->SetOriginalWidth(expandedWidth);
    }
}

// --- popup and menu ---

void TqxNavBarNavigationPaneController::ShowPopup()
{
    TqxNavBarBase *bar = NavBar();
    if (bar->GetActiveGroup() == nullptr) {
        return;
    }
    // The popup is made once and reused; its closing handler is attached at creation.
    if (FPopup == nullptr) {
        FPopup.reset(bar->CreateNavigationPanePopup(
            TNotifyEvent(this, &TqxNavBarNavigationPaneController::PopupClosed)));
    }
    FPopup->PlaceBesideOwner();
    // The collapse bar shows dropped down for as long as the popup is open.
    TqcObjectLinkScope alive(bar);
    FDroppedDownPart = {nppCollapseBar, -1};
    bar->InvalidateAll(doRedraw);
    // Redrawing, and later opening the popup, can run code that destroys the bar. After each of
    // them the members are used only if the bar is still alive.
    if (!alive.Alive()) {
        return;
    }
    FPopup->Open();
    // If the popup is not open once Open returns, the dropped-down look is ended here. Should the
    // popup have reported its closing already, the second call finds no mark and does nothing.
    if (alive.Alive() && FPopup != nullptr && !FPopup->IsOpen()) {
        PopupClosed(nullptr);
    }
}

void TqxNavBarNavigationPaneController::ClosePopup()
{
    if (FPopup != nullptr) {
        FPopup->ClosePopup();
    }
}

void TqxNavBarNavigationPaneController::PopupClosed(TObject *)
{
    // A mark that belongs to the customize sign is left alone.
    if (FDroppedDownPart.MajorPartIndex == nppCollapseBar) {
        FDroppedDownPart = NoPart;
        NavBar()->InvalidateAll(doRedraw);
    }
}

void TqxNavBarNavigationPaneController::MoreButtonsClick(TObject *)
{
    // No check is needed here for a menu click, since BuildCustomizeMenu enables the item only
    // when another button can be shown.
    NavBar()->IncNavigationPaneVisibleGroups();
}

void TqxNavBarNavigationPaneController::FewerButtonsClick(TObject *)
{
    NavBar()->DecNavigationPaneVisibleGroups();
}

void TqxNavBarNavigationPaneController::GroupVisibilityClick(TObject *Sender)
{
    auto *item = dynamic_cast<TMenuItem *>(Sender);
    TqxNavBarGroups *groups = NavBar()->Groups();
    // The tag is the group's index when the menu was built, so it is checked against the present
    // count. The item checks itself, so Checked is already the new state: clicking a ticked group
    // hides it.
    if (item != nullptr && item->Tag() >= 0 && item->Tag() < groups->Count()) {
        groups->Items(Integer(item->Tag()))->SetVisible(item->Checked());
    }
}

void TqxNavBarNavigationPaneController::OverflowGroupClick(TObject *Sender)
{
    auto *item = dynamic_cast<TMenuItem *>(Sender);
    TqxNavBarGroups *groups = NavBar()->Groups();
    if (item != nullptr && item->Tag() >= 0 && item->Tag() < groups->Count()) {
        // The tag indexes the bar's groups, not the overflow panel's items.
        NavBar()->SetActiveGroup(groups->Items(Integer(item->Tag())));
    }
}

void TqxNavBarNavigationPaneController::PopupCustomizeMenu(TPoint AScreenPoint)
{
    // BuildCustomizeMenu uses the view info without testing it, so this test has to come first.
    if (PaneViewInfo() == nullptr) {
        return;
    }
    BuildCustomizeMenu();
    // Set before Popup, because the menu may close before that call returns.
    FCustomizeMenu->OnClose
        = TNotifyEvent(this, &TqxNavBarNavigationPaneController::CustomizeMenuClosed);
    FCustomizeMenu->Popup(AScreenPoint.X, AScreenPoint.Y);
}

void TqxNavBarNavigationPaneController::CustomizeMenuClosed(TObject *)
{
    // The menu the keyboard opens never showed the sign dropped down.
    if (FDroppedDownPart != TqxNavBarPartCode{nppOverflowPanelSign, -1}) {
        return;
    }
    TqxNavBarBase *bar = NavBar();
    FDroppedDownPart = NoPart;
    // The pointer may have moved while the menu was open, so the hot part is worked out from its
    // actual position, converted to the bar's coordinates.
    TPoint cursor{};
    GetCursorPos(&cursor);
    SetHotPart(HitTest(bar->ScreenToClient(cursor)));
    bar->InvalidateAll(doRedraw);
}

void TqxNavBarNavigationPaneController::ShowCustomizeMenu()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    if (info == nullptr) {
        return;
    }
    TqxNavBarBase *bar = NavBar();
    const TRect &sign = info->OverflowPanel()->SignRect;
    // The menu opens from the middle of the sign's right edge: Right 180, Top 300 and Bottom 330
    // give the client point (180, 315).
    const TPoint anchor = bar->ClientToScreen({sign.Right, (sign.Top + sign.Bottom) / 2});
    // The mark must be set before the menu opens, since CustomizeMenuClosed does nothing without
    // it.
    FDroppedDownPart = {nppOverflowPanelSign, -1};
    bar->InvalidateAll(doRedraw);
    // The menu's closing, now or later, ends the dropped-down look.
    PopupCustomizeMenu(anchor);
}

// --- hints ---

QString
TqxNavBarNavigationPaneController::GetNavigationPaneHintText(const TqxNavBarPartCode &APart) const
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    if (info == nullptr) {
        return {};
    }
    switch (APart.MajorPartIndex) {
    case nppOverflowPanelSign:
        return NavBarText(sqxNavigationPaneOverflowPanelCustomizeHint);
    case nppOverflowPanelItem:
        if (APart.MinorPartIndex >= 0 && APart.MinorPartIndex < info->OverflowPanel()->Count()) {
            return StripAccelChars(
                info->OverflowPanel()->Items(APart.MinorPartIndex).Group->Caption(), false);
        }
        return {};
    case nppHeaderSign:
        // The hint names what a click will do, so a collapsed pane offers to expand.
        return NavBarText(info->IsCollapsed() ? sqxNavigationPaneExpandNavPaneSignHint
                                              : sqxNavigationPaneMinimizeNavPaneSignHint);
    case nppItemPanelItem:
        if (APart.MinorPartIndex >= 0 && APart.MinorPartIndex < info->ItemPanel()->Count()) {
            return StripAccelChars(
                GetLinkHintText(info->ItemPanel()->Items(APart.MinorPartIndex).Link), false);
        }
        return {};
    case nppCollapseBar:
        return NavBarText(sqxNavigationPaneCollapseBarHint);
    default:
        return {};
    }
}

TRect TqxNavBarNavigationPaneController::GetNavigationPaneHintItemRect(
    const TqxNavBarPartCode &APart) const
{
    // The cases follow those of GetNavigationPaneHintText; an index out of range or a part without
    // a hint gives an empty rectangle.
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    if (info == nullptr) {
        return {};
    }
    const Integer index = APart.MinorPartIndex;
    switch (APart.MajorPartIndex) {
    case nppOverflowPanelSign:
        return info->OverflowPanel()->SignRect;
    case nppOverflowPanelItem:
        return index >= 0 && index < info->OverflowPanel()->Count()
                   ? info->OverflowPanel()->Items(index).ButtonRect
                   : TRect{};
    case nppHeaderSign:
        return info->HeaderSignRect;
    case nppItemPanelItem:
        return index >= 0 && index < info->ItemPanel()->Count()
                   ? info->ItemPanel()->Items(index).ItemRect
                   : TRect{};
    case nppCollapseBar:
        return info->ItemPanel()->CollapseBarRect;
    default:
        return {};
    }
}
