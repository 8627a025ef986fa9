#include "ui/navbar/controller/nav_bar_controller.h"

#include "platform/fw/actions/actions.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <algorithm>

TqxNavBarController::TqxNavBarController(TqxNavBarBase *ANavBar)
    : FNavBar(ANavBar)
{}

void TqxNavBarController::SetHotPart(const TqxNavBarPartCode &APart)
{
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

bool TqxNavBarController::CanFocusOnClick(TPoint P)
{
    TqxNavBarViewInfo *info = FNavBar->ViewInfo();
    return !info->IsPtTopScrollButton(P) && !info->IsPtBottomScrollButton(P);
}

void TqxNavBarController::DoLinkClick(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink)
{
    TqcObjectLinkScope alive(ANavBar);
    ALink->SetSelected(ANavBar->AllowSelectLinks());
    if (!alive.Alive()) {
        return;
    }
    TqxNavBarItem *item = ALink->Item();
    if (item == nullptr) {
        return;
    }
    if (item->OnClick) {
        item->OnClick(item);
    } else if (item->Action() != nullptr) {
        item->Action()->Execute();
    } else if (ANavBar->OnLinkClick) {
        ANavBar->OnLinkClick(ANavBar, ALink);
    }
}

void TqxNavBarController::MouseDown(TMouseButton, TShiftState Shift, TPoint P)
{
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
    const Integer top = std::max(0, std::min(group->Group()->TopVisibleLinkIndex(), count - 1));
    const Integer y = group->GetLink(top)->Bounds.Top;
    auto rowTop = [group](Integer AIndex) { return group->GetLink(AIndex)->Bounds.Top; };
    if (ADown) {
        // The first link of the next row.
        for (Integer i = top + 1; i < count; ++i) {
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
            while (first > 0 && rowTop(first - 1) == rowTop(i)) {
                --first;
            }
            group->Group()->SetTopVisibleLinkIndex(first);
            break;
        }
    }
    return true;
}

bool TqxNavBarController::MouseWheel(TShiftState, Integer WheelDelta, TPoint ScreenPoint)
{
    TqxNavBarBase *bar = FNavBar;
    const TPoint origin = bar->ClientOrigin();
    const TPoint P{ScreenPoint.X - origin.X, ScreenPoint.Y - origin.Y};
    if (P.X < 0 || P.Y < 0 || P.X >= bar->Width() || P.Y >= bar->Height()) {
        return false;
    }
    TqxNavBarViewInfo *info = bar->ViewInfo();
    bool scrolled = false;
    if (WheelDelta <= 0) {
        if ((info->GetBottomScrollButtonState() & sDisabled) == 0) {
            scrolled = ScrollDown();
        }
    } else if ((info->GetTopScrollButtonState() & sDisabled) == 0) {
        scrolled = ScrollUp();
    }
    if (scrolled) {
        bar->CheckLayoutBounds();
        UpdateHotTrack({}, P);
    }
    return scrolled;
}

void TqxNavBarController::CalcHintInfo(THintInfo &AHintInfo)
{
    NavBarShowHint(NavBar(), AHintInfo);
}
