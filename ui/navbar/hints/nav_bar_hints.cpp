#include "ui/navbar/hints/nav_bar_hints.h"

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/hint_info.h"
#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"

namespace {

/// The text grows the window by this much on the right and at the bottom.
constexpr Integer HintTextMargin = 6;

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

TRect NavBarCalcHintRect(TqxNavBarBase *ANavBar)
{
    TqxNavBarViewInfo *info = ANavBar->ViewInfo();
    TRect r{0, 0, std::max(ANavBar->ClientWidth(), ANavBar->OriginalWidth()), 0};
    TqcScreenCanvas canvas;
    TqxNavBarViewInfo::ResolveFont(
        info->BarCustomStyle(nbcsHint), info->DefaultStyle(nbsHint), canvas.GetFont());
    if (DrawText(canvas.Canvas()->DrawingHandle(),
                 info->ShownHintText,
                 -1,
                 &r,
                 DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK)
        == 0) {
        r.Right = r.Left;
        r.Bottom = r.Top;
    }
    canvas.ReleaseHandle();
    r.Right += HintTextMargin;
    r.Bottom += HintTextMargin;
    return r;
}

QString NavBarGetGroupHintText(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup)
{
    QString text = AGroup->Hint();
    if (ANavBar->OnGetGroupHint) {
        ANavBar->OnGetGroupHint(ANavBar, AGroup, text);
    }
    return GetShortHint(text);
}

QString NavBarGetLinkHintText(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink)
{
    QString text = ALink->Item() != nullptr ? ALink->Item()->Hint() : QString();
    if (ANavBar->OnGetLinkHint) {
        ANavBar->OnGetLinkHint(ANavBar, ALink, text);
    }
    return GetShortHint(text);
}

TRect NavBarGetGroupHintRect(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup)
{
    TRect r = NavBarCalcHintRect(ANavBar);
    if (ANavBar->OnCalcGroupHintRect) {
        ANavBar->OnCalcGroupHintRect(ANavBar, AGroup, ANavBar->ViewInfo(), r);
    }
    return RectOffsetXY(r, NavBarHintOffsetX, 0);
}

TRect NavBarGetLinkHintRect(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink)
{
    TRect r = NavBarCalcHintRect(ANavBar);
    if (ANavBar->OnCalcLinkHintRect) {
        ANavBar->OnCalcLinkHintRect(ANavBar, ALink, ANavBar->ViewInfo(), r);
    }
    return RectOffsetXY(r, NavBarHintOffsetX, 0);
}

void NavBarShowHint(TqxNavBarBase *ANavBar, THintInfo &AHintInfo)
{
    ANavBar->Painter()->CheckViewInfo();
    ANavBar->Painter()->CheckViewInfoBounds();
    TqxNavBarViewInfo *info = ANavBar->ViewInfo();
    const TqxNavBarCommonBehaviorOptions *options = ANavBar->OptionsBehavior()->Common();
    const TPoint p = AHintInfo.CursorPos;
    // A caption under the pointer decides alone: with group hints off it shows none.
    if (TqxNavBarGroupViewInfo *group = info->GetGroupViewInfoAtCaptionPos(p)) {
        if (options->ShowGroupsHint) {
            info->ShownHintText = NavBarGetGroupHintText(ANavBar, group->Group());
            info->HintBounds = NavBarGetGroupHintRect(ANavBar, group->Group());
            info->HintGroup = group->Group();
            AHintInfo.CursorRect = group->CaptionBounds;
        }
        return;
    }
    TqxNavBarLinkViewInfo *link = info->GetLinkViewInfoAtSelectedPos(p);
    if (link != nullptr && options->ShowLinksHint) {
        info->ShownHintText = NavBarGetLinkHintText(ANavBar, link->Link());
        info->HintBounds = NavBarGetLinkHintRect(ANavBar, link->Link());
        info->HintLink = link->Link();
        AHintInfo.CursorRect = link->Bounds;
    }
}

void TqxNavBarController::CalcHintInfo(THintInfo &AHintInfo)
{
    NavBarShowHint(NavBar(), AHintInfo);
}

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
