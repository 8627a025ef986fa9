/*
 * Answers the hint request for a bar and shows the result in a window that the bar lays out and
 * paints. NavBarDoHintShow must run first: it has the controller fill the view info, and
 * CalcHintRect and Paint then read the bar through the hint control. A hint from any other control
 * falls back to the base window.
 */
#include "ui/navbar/control/nav_bar_hint_window.h"

#include "platform/fw/forms/hint_info.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"

LRESULT NavBarDoHintShow(TqxNavBarBase *ANavBar, THintInfo &AHintInfo)
{
    if (ANavBar->IsDragging()) {
        return 1;
    }
    // Only the default class is swapped, so a hint window class chosen elsewhere stays in force.
    if (AHintInfo.HintWindowClass == THintWindow::StaticClass()) {
        AHintInfo.HintWindowClass = TqxNavBarHintWindow::StaticClass();
    }
    AHintInfo.HintData = &AHintInfo;
    TqxNavBarViewInfo *info = ANavBar->ViewInfo();
    // Cleared first so that a previous hint cannot linger: if the controller sets no text, the
    // string stays empty and the answer is 1.
    info->ShownHintText.clear();
    info->HintGroup = nullptr;
    info->HintLink = nullptr;
    if (TqxNavBarController *controller = ANavBar->Controller()) {
        controller->CalcHintInfo(AHintInfo);
    }
    AHintInfo.HintStr = ANavBar->ViewInfo()->ShownHintText;
    return AHintInfo.HintStr.isEmpty() ? 1 : 0;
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
    FHintControl->Painter()->DrawHintWindow(&canvas, ClientRect());
}
