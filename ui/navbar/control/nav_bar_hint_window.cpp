#include "ui/navbar/control/nav_bar_hint_window.h"

#include "platform/fw/forms/hint_info.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"

namespace {

/// The group of the overflow button under the pointer, or null.
TqxNavBarGroup *NavPaneHintGroup(TqxNavBarBase *ANavBar, TqxNavBarNavigationPaneController *APane)
{
    const TqxNavBarPartCode part = APane->HotPart();
    auto *pane = dynamic_cast<TqxNavBarNavigationPaneViewInfo *>(ANavBar->ViewInfo());
    if (pane == nullptr || part.MajorPartIndex != nppOverflowPanelItem || part.MinorPartIndex < 0
        || part.MinorPartIndex >= pane->OverflowPanel()->Count()) {
        return nullptr;
    }
    return pane->OverflowPanel()->Items(part.MinorPartIndex).Group;
}

} // namespace

LRESULT NavBarDoHintShow(TqxNavBarBase *ANavBar, THintInfo &AHintInfo)
{
    if (ANavBar->IsDragging()) {
        return 1;
    }
    if (AHintInfo.HintWindowClass == THintWindow::StaticClass()) {
        AHintInfo.HintWindowClass = TqxNavBarHintWindow::StaticClass();
    }
    AHintInfo.HintData = &AHintInfo;
    TqxNavBarViewInfo *info = ANavBar->ViewInfo();
    info->ShownHintText.clear();
    info->HintGroup = nullptr;
    info->HintLink = nullptr;
    if (TqxNavBarController *controller = ANavBar->Controller()) {
        controller->CalcHintInfo(AHintInfo);
    }
    AHintInfo.HintStr = ANavBar->ViewInfo()->ShownHintText;
    return AHintInfo.HintStr.isEmpty() ? 1 : 0;
}

void NavBarDrawHintWindow(TqxNavBarBase *ANavBar, TqcCanvas *ACanvas, const TRect &R)
{
    TqxNavBarViewInfo *info = ANavBar->ViewInfo();
    TqxNavBarCustomDrawEvents *events = ANavBar->OnCustomDraw();
    bool handled = false;
    auto *pane = dynamic_cast<TqxNavBarNavigationPaneController *>(ANavBar->Controller());
    if (pane != nullptr && pane->HotPart().MajorPartIndex >= 0) {
        // A hint of the pane's own parts: its event, with the group of an overflow button.
        if (events->NavigationPaneOverflowPanelHint) {
            events->NavigationPaneOverflowPanelHint(
                ANavBar, ACanvas, NavPaneHintGroup(ANavBar, pane), info->ShownHintText, R, handled);
        }
    } else if (info->HintGroup != nullptr && events->GroupHint) {
        events->GroupHint(ANavBar, ACanvas, info->HintGroup, info->ShownHintText, R, handled);
    } else if (info->HintLink != nullptr && events->LinkHint) {
        events->LinkHint(ANavBar, ACanvas, info->HintLink, info->ShownHintText, R, handled);
    }
    if (!handled) {
        ANavBar->Painter()->DoDrawHint(ACanvas, R);
    }
}

// --- the window ---

TqxNavBarHintWindow::TqxNavBarHintWindow(TComponent *AOwner)
    : TqcBaseHintWindow(AOwner)
{}

TRect TqxNavBarHintWindow::CalcHintRect(Integer MaxWidth, const QString &AHint, void *AData)
{
    const auto *hintInfo = static_cast<const THintInfo *>(AData);
    FHintControl
        = hintInfo != nullptr ? dynamic_cast<TqxNavBarBase *>(hintInfo->HintControl) : nullptr;
    if (FHintControl == nullptr) {
        return TqcBaseHintWindow::CalcHintRect(MaxWidth, AHint);
    }
    return FHintControl->ViewInfo()->HintBounds;
}

void TqxNavBarHintWindow::Paint()
{
    if (FHintControl == nullptr) {
        TqcBaseHintWindow::Paint();
        return;
    }
    TqcCanvas canvas(Canvas());
    NavBarDrawHintWindow(FHintControl, &canvas, ClientRect());
}
