/*
 * Turns presses, releases, moves, wheel turns and hint requests over a navigation bar into calls
 * on that bar, after hit-testing the point against the bar's view information. A press refreshes
 * the hot group and link, then goes to a single target: a scroll button, a caption or a link. The
 * release compares what was pressed with what is hot now to decide whether it completes a click.
 * Calls made on the way can run handlers that free the bar, so the longer paths keep the bar in a
 * local, watch it with a TqcObjectLinkScope and leave once it is gone.
 */
#include "ui/navbar/controller/nav_bar_controller.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/hint_info.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/window/scroll_info.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/model/nav_bar_item_action_link.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <algorithm>

namespace {

/// The bar whose wheel turn a control under the pointer is handling now.
TqxNavBarBase *g_wheelPassingBar = nullptr;

} // namespace

// The bar is held by plain pointer and used without a null check, so it has to be valid for as
// long as events reach the controller.
TqxNavBarController::TqxNavBarController(TqxNavBarBase *ANavBar)
    : FNavBar(ANavBar)
{}

void TqxNavBarController::SetHotPart(const TqxNavBarPartCode &APart)
{
    // The hook runs on a real change and after the field is set, so an override of DoSetHotPart
    // already reads the new value from HotPart().
    if (!(FHotPart == APart)) {
        FHotPart = APart;
        DoSetHotPart(APart);
    }
}

void TqxNavBarController::SetPressedPart(const TqxNavBarPartCode &APart)
{
    if (!(FPressedPart == APart)) {
        FPressedPart = APart;
        DoSetPressedPart(APart);
    }
}

// A press on either scroll button scrolls without making the bar a candidate for the focus; any
// other point allows it.
bool TqxNavBarController::CanFocusOnClick(TPoint P)
{
    TqxNavBarViewInfo *info = FNavBar->ViewInfo();
    return !info->IsPtTopScrollButton(P) && !info->IsPtBottomScrollButton(P);
}

void TqxNavBarController::DoLinkClick(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink)
{
    // Changing the selection can end in the bar being freed. The scope notices that, so neither
    // the link nor the bar is read afterwards.
    TqcObjectLinkScope alive(ANavBar);
    ALink->SetSelected(ANavBar->AllowSelectLinks());
    if (!alive.Alive()) {
        return;
    }
    TqxNavBarItem *item = ALink->Item();
    // A link without an item has nothing to run, but its selection has already been changed by
    // this point.
    if (item == nullptr) {
        return;
    }
    if (item->OnClick) {
        item->OnClick(item);
    } else if (item->Action() != nullptr) {
        item->ActionLink()->Execute();
    } else if (ANavBar->OnLinkClick) {
        ANavBar->OnLinkClick(ANavBar, ALink);
    }
}

void TqxNavBarController::MouseDown(TMouseButton, TShiftState Shift, TPoint P)
{
    // Without the left button down, a press starts nothing. It just brings the hot state up to
    // date, and that only if something was hot.
    if (!Shift.Contains(ssLeft)) {
        if (FNavBar->HotGroup != nullptr || FNavBar->HotLink != nullptr) {
            UpdateHotTrack(Shift, P);
        }
        return;
    }
    // The press is where the pointer is: a press that comes with no move before it (the first
    // one after the bar took the focus or was shown under a still pointer) finds its link hot,
    // so that the release over it clicks it.
    UpdateHotTrack(Shift, P);
    TqxNavBarViewInfo *info = FNavBar->ViewInfo();
    // The scroll buttons are tested before captions and links, so a button wins at a point it
    // shares with them.
    if (info->IsPtTopScrollButton(P)) {
        FNavBar->DoTopScrollButtonDown();
    } else if (info->IsPtBottomScrollButton(P)) {
        FNavBar->DoBottomScrollButtonDown();
    } else if (TqxNavBarGroup *group = info->GetGroupAtCaptionPos(P)) {
        FNavBar->DoGroupMouseDown(group);
    } else {
        TqxNavBarItemLink *link = FNavBar->IsDesigning() ? FNavBar->GetLinkAtDesignPos(P)
                                                         : info->GetLinkAtSelectedPos(P);
        if (link != nullptr) {
            FNavBar->DoLinkMouseDown(link);
        }
    }
}

void TqxNavBarController::MouseUp(TMouseButton, TShiftState, TPoint P)
{
    const TqxNavBarPartCode part = HitTest(P);
    SetHotPart(part);
    if (part == FPressedPart) {
        // The pressed part is cleared before DoClick, and after it only the local part is looked
        // at when a part was hit, so a click on a part may free the bar. In views without parts
        // both values are empty and the code below does the work.
        SetPressedPart({});
        DoClick(part);
    } else {
        SetPressedPart({});
    }
    if (!(part == TqxNavBarPartCode{})) {
        return;
    }
    TqxNavBarBase *bar = FNavBar;
    TqxNavBarViewInfo *info = bar->ViewInfo();
    // SourcePoint, not the release point, decides here: a button that was pressed gets its release
    // even when the pointer has since moved off it.
    if (info->IsPtTopScrollButton(bar->SourcePoint) || bar->ScrollUpHeld) {
        bar->DoTopScrollButtonUp();
        return;
    }
    if (info->IsPtBottomScrollButton(bar->SourcePoint) || bar->ScrollDownHeld) {
        bar->DoBottomScrollButtonUp();
        return;
    }
    bar->ScrollUpHeld = false;
    bar->ScrollDownHeld = false;
    TqcObjectLinkScope alive(bar);
    // A press turns into a click only if the same group is still hot, so dragging off a caption
    // cancels it. While designing, the hot state is not required. The link below follows the same
    // rule.
    if (bar->SourceGroup != nullptr && (bar->SourceGroup == bar->HotGroup || bar->IsDesigning())) {
        bar->DoGroupMouseUp(bar->SourceGroup);
        if (!alive.Alive()) {
            return;
        }
    }
    if (bar->SourceLink != nullptr && (bar->SourceLink == bar->HotLink || bar->IsDesigning())) {
        bar->DoLinkMouseUp(bar->SourceLink);
    }
}

void TqxNavBarController::MouseMove(TShiftState Shift, TPoint P)
{
    UpdateHotTrack(Shift, P);
}

void TqxNavBarController::UpdateHotTrack(TShiftState, TPoint P)
{
    TqxNavBarViewInfo *info = FNavBar->ViewInfo();
    TqcObjectLinkScope alive(FNavBar);
    TqxNavBarItemLink *link = info->GetLinkAtSelectedPos(P);
    if (link != FNavBar->HotLink) {
        FNavBar->DoLinkHotTrack(link);
        if (!alive.Alive()) {
            return;
        }
    }
    // The view information is fetched again instead of reusing info, because DoLinkHotTrack has
    // run in between.
    TqxNavBarGroup *group = FNavBar->ViewInfo()->GetGroupAtCaptionPos(P);
    if (group != FNavBar->HotGroup) {
        FNavBar->DoGroupHotTrack(group);
    }
}

bool TqxNavBarController::ScrollRow(bool ADown)
{
    TqxNavBarGroupViewInfo *group = FNavBar->ViewInfo()->GetActiveGroupViewInfo();
    if (group == nullptr) {
        return false;
    }
    const Integer count = group->GetLinkCount();
    if (count == 0) {
        return true;
    }
    // The stored index may lie outside the current links and is clamped first: with 5 links, 7
    // becomes 4 and -1 becomes 0.
    const Integer top = std::max(0, std::min(group->Group()->TopVisibleLinkIndex(), count - 1));
    const Integer y = group->GetLink(top)->Bounds.Top;
    auto rowTop = [group](Integer AIndex) { return group->GetLink(AIndex)->Bounds.Top; };
    if (ADown) {
        // The first link of the next row.
        for (Integer i = top + 1; i < count; ++i) {
            // Links side by side share a top, so a row ends where the top grows. With tops 0, 0,
            // 40, 40, 80 and link 0 on top, the first larger top is at index 2.
            if (rowTop(i) > y) {
                group->Group()->SetTopVisibleLinkIndex(i);
                break;
            }
        }
        return true;
    }
    for (Integer i = top - 1; i >= 0; --i) {
        if (rowTop(i) < y) {
            // The first link of the previous row.
            Integer first = i;
            // Walking up meets the last link of the previous row first, so this steps back to its
            // start. With tops 0, 0, 40, 40, 80 and link 4 on top, i is 3 and first ends at 2.
            while (first > 0 && rowTop(first - 1) == rowTop(i)) {
                --first;
            }
            group->Group()->SetTopVisibleLinkIndex(first);
            break;
        }
    }
    // At either end no row is found and the index stays, yet the turn still counts as handled.
    return true;
}

bool TqxNavBarController::HasVerticalScrollRange(HWND AWindow)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    // nMax is the last position itself, not a count. For a range starting at 0 with a page of 100,
    // nMax 99 fits entirely and gives false, while 100 leaves one step to scroll.
    return GetScrollInfo(AWindow, SB_VERT, &info) && info.nPage > 0
           && info.nMax >= Integer(info.nPage);
}

bool TqxNavBarController::PassWheelToControlUnder(TShiftState Shift,
                                                  Integer WheelDelta,
                                                  TPoint ScreenPoint)
{
    auto *control = dynamic_cast<TWinControl *>(FindVCLWindow(ScreenPoint));
    if (control == nullptr || control == FNavBar || !control->HandleAllocated()
        || !HasVerticalScrollRange(control->WindowHandle())) {
        return false;
    }
    WPARAM keys = 0;
    for (auto [state, key] : {std::pair{ssShift, MK_SHIFT},
                              std::pair{ssCtrl, MK_CONTROL},
                              std::pair{ssLeft, MK_LBUTTON},
                              std::pair{ssRight, MK_RBUTTON},
                              std::pair{ssMiddle, MK_MBUTTON}}) {
        if (Shift.Contains(state)) {
            keys |= key;
        }
    }
    // WM_MOUSEWHEEL carries the keys in the low word and the signed delta in the high word: -120
    // travels as 65416 and is read back as -120. The point stays in screen coordinates, as the
    // message defines it.
    TMessage message{WM_MOUSEWHEEL,
                     MAKEWPARAM(Word(keys), Word(WheelDelta)),
                     MAKELPARAM(Word(ScreenPoint.X), Word(ScreenPoint.Y)),
                     0};
    // The control's own window procedure may hand an unused turn up its parents, which leads
    // back to this bar: that turn is this one and is left to the parents. The mark is not the
    // controller's: the control's handler may free the bar and its controller.
    TqxNavBarBase *const outer = g_wheelPassingBar;
    // The previous mark is kept and put back, so passes nested through several bars unwind
    // correctly. The scope captures just that value and not this, which may be gone by then.
    g_wheelPassingBar = FNavBar;
    TFinallyScope restore([outer] { g_wheelPassingBar = outer; });
    control->DefaultHandler(message);
    return message.Result == 1;
}

bool TqxNavBarController::MouseWheel(TShiftState Shift, Integer WheelDelta, TPoint ScreenPoint)
{
    TqxNavBarBase *bar = FNavBar;
    // The turn has come back from the control it was handed to; answering false ends the loop.
    if (bar == g_wheelPassingBar) {
        return false;
    }
    const TPoint origin = bar->ClientOrigin();
    const TPoint P{ScreenPoint.X - origin.X, ScreenPoint.Y - origin.Y};
    // The far edges are exclusive: in a bar 200 wide, 199 is inside and 200 is not.
    if (P.X < 0 || P.Y < 0 || P.X >= bar->Width() || P.Y >= bar->Height()) {
        return false;
    }
    TqcObjectLinkScope alive(bar);
    bool scrolled = false;
    if (TqxNavBarScrollBar *scrollBar = bar->ScrollBar(); scrollBar->Visible()) {
        // If the control answered 1, the bar's own scroll bar stays put and the result is false;
        // the same result covers a bar freed by the control's handler.
        if (PassWheelToControlUnder(Shift, WheelDelta, ScreenPoint) || !alive.Alive()) {
            return false;
        }
        // One line (a page with Ctrl) a notch, whatever the desktop's wheel setting says.
        TScrollCode code = WheelDelta >= 0 ? scLineUp : scLineDown;
        if (Shift.Contains(ssCtrl)) {
            code = WheelDelta >= 0 ? scPageUp : scPageDown;
        }
        Integer position = scrollBar->Position();
        scrollBar->Scroll(code, position);
        if (!alive.Alive()) {
            // The scroll did happen, so the turn is reported as handled although the bar no longer
            // exists.
            return true;
        }
        scrolled = true;
    } else {
        TqxNavBarViewInfo *info = bar->ViewInfo();
        if (WheelDelta <= 0) {
            // A disabled button means there is nothing further that way, so the turn is left
            // unhandled.
            if ((info->GetBottomScrollButtonState() & sDisabled) == 0) {
                scrolled = ScrollDown();
            }
        } else if ((info->GetTopScrollButtonState() & sDisabled) == 0) {
            scrolled = ScrollUp();
        }
    }
    // The links have moved under a still pointer, so the layout is brought up to date and then the
    // hot link looked up anew. During a drag the hot state is left alone.
    if (scrolled && !bar->IsDragging()) {
        bar->CheckLayoutBounds();
        UpdateHotTrack({}, P);
    }
    return scrolled;
}

void TqxNavBarController::CalcHintInfo(THintInfo &AHintInfo)
{
    TqxNavBarBase *bar = NavBar();
    // The hit tests below read laid-out bounds, so the layout has to be current first.
    bar->CheckLayout();
    TqxNavBarViewInfo *info = bar->ViewInfo();
    const TqxNavBarCommonBehaviorOptions *options = bar->OptionsBehavior()->Common();
    if (TqxNavBarGroupViewInfo *group = info->GetGroupViewInfoAtCaptionPos(AHintInfo.CursorPos)) {
        if (options->ShowGroupsHint) {
            CalcGroupHintInfo(AHintInfo, group);
        }
        return;
    }
    TqxNavBarLinkViewInfo *link = info->GetLinkViewInfoAtSelectedPos(AHintInfo.CursorPos);
    if (link != nullptr && options->ShowLinksHint) {
        CalcLinkHintInfo(AHintInfo, link);
    }
}

void TqxNavBarController::CalcGroupHintInfo(THintInfo &AHintInfo,
                                            TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqxNavBarViewInfo *info = NavBar()->ViewInfo();
    // Text and rectangle come from virtual getters, so a view can replace either one and keep the
    // rest of this method. CalcLinkHintInfo works the same way.
    info->ShownHintText = GetGroupHintText(AGroupInfo->Group());
    info->HintBounds = GetGroupHintRect(AGroupInfo->Group());
    info->HintGroup = AGroupInfo->Group();
    AHintInfo.CursorRect = AGroupInfo->CaptionBounds;
}

void TqxNavBarController::CalcLinkHintInfo(THintInfo &AHintInfo, TqxNavBarLinkViewInfo *ALinkInfo)
{
    TqxNavBarViewInfo *info = NavBar()->ViewInfo();
    info->ShownHintText = GetLinkHintText(ALinkInfo->Link());
    info->HintBounds = GetLinkHintRect(ALinkInfo->Link());
    info->HintLink = ALinkInfo->Link();
    AHintInfo.CursorRect = ALinkInfo->Bounds;
}

QString TqxNavBarController::GetGroupHintText(TqxNavBarGroup *AGroup) const
{
    return NavBarGetGroupHintText(NavBar(), AGroup);
}

QString TqxNavBarController::GetLinkHintText(TqxNavBarItemLink *ALink) const
{
    return NavBarGetLinkHintText(NavBar(), ALink);
}

TRect TqxNavBarController::GetGroupHintRect(TqxNavBarGroup *AGroup) const
{
    return NavBarGetGroupHintRect(NavBar(), AGroup);
}

TRect TqxNavBarController::GetLinkHintRect(TqxNavBarItemLink *ALink) const
{
    return NavBarGetLinkHintRect(NavBar(), ALink);
}
