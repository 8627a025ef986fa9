/*
 * Measures the popup that opens beside a collapsed pane and passes what happens in its inner bar
 * back to the owner bar. Calculate lays out the active group once through the owner's painter,
 * takes the height and turns it into PopupRect. ContentRect and IsSizingZone read that rectangle,
 * so Calculate has to run before them. The controller half works on the inner bar and reaches the
 * owner through the popup interface. Closing the popup can run other code, so whatever is needed
 * afterwards is fetched beforehand.
 */
#include "ui/navbar/views/nav_pane_popup_view.h"

#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <memory>

namespace {

TqxNavBarNavigationPaneViewInfo *PaneInfo(TqxNavBarBase *ABar)
{
    return dynamic_cast<TqxNavBarNavigationPaneViewInfo *>(ABar->ViewInfo());
}

} // namespace

// --- geometry ---

TqxNavBarPopupControlViewInfo::TqxNavBarPopupControlViewInfo(TqxNavBarBase *AOwner)
    : FOwner(AOwner)
{}

void TqxNavBarPopupControlViewInfo::Calculate(Integer AWidth)
{
    const TRect borders = GetBorderOffsets();
    TqxNavBarGroup *group = FOwner->GetActiveGroup();
    Integer groupHeight = 0;
    TRect groupRect;
    FOwner->Painter()->CheckViewInfo();
    TqxNavBarViewInfo *ownerInfo = FOwner->ViewInfo();
    if (group != nullptr && ownerInfo != nullptr) {
        // A throwaway layout of the group, links shown and caption hidden, made just for its
        // height; the owner's own group infos stay as they are. With no active group the height
        // stays 0 and PopupRect is no more than the borders.
        std::unique_ptr<TqxNavBarGroupViewInfo> info
            = FOwner->Painter()->CreateGroupViewInfo(ownerInfo, group, true, false);
        info->CreateInfo();
        Integer y = 0;
        info->CalculateBounds(0, y);
        groupRect = info->Bounds;
        groupHeight = info->Bounds.Height();
    }
    PopupRect = groupRect;
    PopupRect.Right = PopupRect.Left + AWidth + borders.Left + borders.Right;
    PopupRect.Bottom = PopupRect.Top + borders.Top + groupHeight + borders.Bottom;
    const Integer maxHeight = GetMaxHeight();
    // A hosted control always gets the full height.
    const bool showsControl = group != nullptr && group->UseControl() && group->ShowControl();
    // A group 300 high with borders of 2 and 2 asks for 304; if the limit is 250, the popup gets
    // 250. A hosted control takes 250 even when its group measured 80.
    if (showsControl || maxHeight < PopupRect.Height()) {
        PopupRect.Bottom = PopupRect.Top + maxHeight;
    }
}

TPoint TqxNavBarPopupControlViewInfo::GetPopupPosition() const
{
    TqxNavBarNavigationPaneViewInfo *pane = PaneInfo(FOwner);
    const Integer frame = pane != nullptr ? pane->GetBorderWidth() : 1;
    const Integer header = pane != nullptr ? pane->HeaderRect.Height() : 0;
    // One pixel over the pane's right frame line, so the two frames meet.
    return FOwner->ClientToScreen({FOwner->Width() - frame, header - 1});
}

Integer TqxNavBarPopupControlViewInfo::GetMaxHeight() const
{
    TqxNavBarNavigationPaneViewInfo *pane = PaneInfo(FOwner);
    const Integer header = pane != nullptr ? pane->GetHeaderHeight() : 0;
    // The header height is 0 when the header is hidden, and the popup may then be as tall as the
    // client area.
    return FOwner->ClientHeight() - 2 * header;
}

Integer TqxNavBarPopupControlViewInfo::GetMinWidth() const
{
    const TRect borders = GetBorderOffsets();
    TqxNavBarViewInfo *info = FOwner->ViewInfo();
    const Integer minimum = info != nullptr ? info->GetNavigationPaneMinExpandedWidth() : 0;
    return borders.Left + minimum + borders.Right;
}

bool TqxNavBarPopupControlViewInfo::IsSizingZone(TPoint P) const
{
    // P counts from the popup's own left edge, so the width is compared and not PopupRect.Right.
    // At a width of 204 with a right border of 2, the zone starts at X = 202.
    return P.X >= PopupRect.Width() - GetBorderOffsets().Right;
}

TRect TqxNavBarPopupControlViewInfo::ContentRect() const
{
    const TRect borders = GetBorderOffsets();
    return {PopupRect.Left + borders.Left,
            PopupRect.Top + borders.Top,
            PopupRect.Right - borders.Right,
            PopupRect.Bottom - borders.Bottom};
}

// --- the inner bar's controller ---

void TqxNavBarPopupInnerControlController::DoLinkClick(TqxNavBarBase *ANavBar,
                                                       TqxNavBarItemLink *ALink)
{
    TqxNavBarBase *inner = ANavBar;
    if (inner == nullptr || inner->OwnerPopup() == nullptr) {
        TqxNavBarNavigationPaneController::DoLinkClick(ANavBar, ALink);
        return;
    }
    // Selecting the link may end in the inner bar being destroyed; the scope tells whether it
    // still exists before it is used again.
    TqcObjectLinkScope innerAlive(inner);
    ALink->SetSelected(inner->AllowSelectLinks());
    if (!innerAlive.Alive()) {
        return;
    }
    IqxNavBarPanePopup *popup = inner->OwnerPopup();
    TqxNavBarBase *owner = popup->OwnerBar();
    // Read before the popup closes, as ALink belongs to the inner bar and must not be touched
    // after that.
    const Integer index = ALink->Index();
    // The group the popup shows, which need not be the active one by now.
    TqxNavBarGroup *group = popup->OwnerGroup();
    TqcObjectLinkScope ownerAlive(owner);
    // Closing saves the links back to that group, so the link the inner one mirrors is at the
    // same index there.
    popup->ClosePopup();
    // The group may have been removed during the close, so its pointer is looked up among the
    // owner's groups before it is used.
    if (!ownerAlive.Alive() || group == nullptr || owner->Groups()->IndexOf(group) < 0) {
        return;
    }
    // The group may hold fewer links by now than when the index was taken.
    if (index < 0 || index >= group->LinkCount()) {
        return;
    }
    owner->Controller()->DoLinkClick(owner, group->Link(index));
}

TRect TqxNavBarPopupInnerControlController::PopupSizeGripRect()
{
    TqxNavBarNavigationPaneViewInfo *pane = PaneInfo(NavBar());
    return pane != nullptr ? pane->SizeGripRect : TRect{};
}

bool TqxNavBarPopupInnerControlController::BeginPopupSizing(TPoint P)
{
    TqxNavBarBase *inner = NavBar();
    IqxNavBarPanePopup *popup = inner->OwnerPopup();
    // A bar outside a popup has nothing to size, and false reports that no sizing began.
    if (popup == nullptr) {
        return false;
    }
    popup->BeginSizing(inner, P);
    return true;
}
