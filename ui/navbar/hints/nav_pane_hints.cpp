// Hints of the navigation pane's own parts (the customize button, the overflow buttons, the
// header's collapse button, the collapsed strip's entries and its collapse bar), offered
// through the same hint question as the groups' and links' hints.

#include "platform/fw/forms/hint_info.h"
#include "ui/common/core/geometry.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/nav_pane_controller.h"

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

TRect TqxNavBarNavigationPaneController::GetNavigationPaneHintRect(const TqxNavBarPartCode &) const
{
    return RectOffsetXY(NavBarCalcHintRect(NavBar()), NavBarHintOffsetX, 0);
}

void TqxNavBarNavigationPaneController::CalcNavigationPaneHintInfo(THintInfo &AHintInfo,
                                                                   const TqxNavBarPartCode &APart)
{
    TqxNavBarViewInfo *info = NavBar()->ViewInfo();
    info->ShownHintText = GetNavigationPaneHintText(APart);
    info->HintBounds = GetNavigationPaneHintRect(APart);
    AHintInfo.CursorRect = GetNavigationPaneHintItemRect(APart);
}
