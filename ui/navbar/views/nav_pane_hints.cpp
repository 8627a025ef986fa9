// Hints of the navigation pane's own parts (the customize button, the overflow buttons, the
// header's collapse button, the collapsed strip's entries and its collapse bar), offered
// through the same hint question as the groups' and links' hints.

#include "platform/fw/forms/hint_info.h"
#include "ui/common/core/geometry.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"

void TqxNavBarNavigationPaneController::CalcHintInfo(THintInfo &AHintInfo)
{
    NavBar()->Painter()->CheckViewInfo();
    NavBar()->Painter()->CheckViewInfoBounds();
    const TqxNavBarPartCode part = HitTest(AHintInfo.CursorPos);
    if (part.MajorPartIndex < 0) {
        TqxNavBarNavigationBarController::CalcHintInfo(AHintInfo);
        return;
    }
    if (NavBar()->OptionsBehavior()->NavigationPane()->ShowOverflowPanelHints) {
        CalcNavigationPaneHintInfo(AHintInfo, part);
    }
}

TRect TqxNavBarNavigationPaneController::GetNavigationPaneHintRect(
    const TqxNavBarPartCode &APart) const
{
    TqxNavBarBase *bar = NavBar();
    TRect r = NavBarCalcHintRect(bar);
    if (bar->OnCalcNavigationPaneOverflowPanelHintRect) {
        // The element the hint speaks of: an overflow button's group or a collapsed entry's item.
        TObject *object = nullptr;
        auto *pane = dynamic_cast<TqxNavBarNavigationPaneViewInfo *>(bar->ViewInfo());
        const Integer index = APart.MinorPartIndex;
        if (pane != nullptr && APart.MajorPartIndex == nppOverflowPanelItem && index >= 0
            && index < pane->OverflowPanel()->Count()) {
            object = pane->OverflowPanel()->Items(index).Group;
        } else if (pane != nullptr && APart.MajorPartIndex == nppItemPanelItem && index >= 0
                   && index < pane->ItemPanel()->Count()) {
            TqxNavBarItemLink *link = pane->ItemPanel()->Items(index).Link;
            object = link != nullptr ? link->Item() : nullptr;
        }
        bar->OnCalcNavigationPaneOverflowPanelHintRect(bar, object, bar->ViewInfo(), r);
    }
    return RectOffsetXY(r, NavBarHintOffsetX, 0);
}

void TqxNavBarNavigationPaneController::CalcNavigationPaneHintInfo(THintInfo &AHintInfo,
                                                                   const TqxNavBarPartCode &APart)
{
    TqxNavBarViewInfo *info = NavBar()->ViewInfo();
    info->ShownHintText = GetNavigationPaneHintText(APart);
    info->HintBounds = GetNavigationPaneHintRect(APart);
    AHintInfo.CursorRect = GetNavigationPaneHintItemRect(APart);
}
