/*
 * Supplies the focus objects for the parts of a navigation bar: the bar, its groups, each group's
 * caption and link area, and the links. Every part finds its parent and children through the bar,
 * group or link it stands for, which gives the tree that the directional search walks. Positions
 * and most visibility answers come from the bar's view info, so they are only as current as the
 * last layout. A part without view info reports itself invisible, which keeps the focus away from
 * it. Action keys end in the bar's mouse-up handlers or in a change of the group's expansion.
 */
#include "ui/navbar/focus/nav_bar_focus_objects.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_geometry.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/view_info.h"

namespace {

using THelper = TqxNavBarCustomAccessibilityHelper;

} // namespace

// --- the bar ---

TqxNavBarAccessibilityHelper::TqxNavBarAccessibilityHelper(TqxNavBarBase *ABar)
    : TqxNavBarCustomAccessibilityHelper(ABar, ABar)
{}

// The whole window in client coordinates, borders included. With the window at 100, 50 and the
// client origin at 102, 52, Left and Top are both -2, and GetScreenRect adds the origin back.
// Without a window handle the bar's own width and height are used.
TRect TqxNavBarAccessibilityHelper::GetBounds()
{
    TqxNavBarBase *bar = OwnerControl();
    TRect window{0, 0, bar->Width(), bar->Height()};
    if (bar->HandleAllocated()) {
        GetWindowRect(bar->WindowHandle(), &window);
        const TPoint origin = bar->ClientOrigin();
        window = {window.Left - origin.X,
                  window.Top - origin.Y,
                  window.Right - origin.X,
                  window.Bottom - origin.Y};
    }
    return window;
}

Integer TqxNavBarAccessibilityHelper::GetOwnChildCount()
{
    return OwnerControl()->Groups()->Count();
}

TqcAccessibilityHelper *TqxNavBarAccessibilityHelper::GetOwnChild(Integer AIndex)
{
    // Children follow the order of the Groups collection, whether or not a group is shown. Hidden
    // ones are left out later by CanFocus.
    return OwnerControl()->Groups()->Items(AIndex)->GetAccessibilityHelper();
}

// --- group parts ---

TqxNavBarGroupPartAccessibilityHelper::TqxNavBarGroupPartAccessibilityHelper(TqxNavBarGroup *AGroup,
                                                                             TqxNavBarBase *ABar)
    : TqxNavBarCustomAccessibilityHelper(AGroup, ABar)
    , FGroup(AGroup)
{}

// The result is null for a group that is not laid out, so callers test it before use.
TqxNavBarGroupViewInfo *TqxNavBarGroupPartAccessibilityHelper::GroupViewInfo() const
{
    return OwnerControl()->ViewInfo()->GetGroupViewInfoByGroup(FGroup);
}

// Null once the group is gone, which also ends a walk up the parents at this point.
TqcAccessibilityHelper *TqxNavBarGroupAccessibilityHelper::GetParentHelper()
{
    return OwnerObjectLive() ? OwnerControl()->GetAccessibilityHelper() : nullptr;
}

Cardinal TqxNavBarGroupAccessibilityHelper::GetStateFlags(Integer)
{
    Cardinal flags = GetBaseStateFlags();
    // The order of the tests matters: the group may be read only while the owner object is alive.
    if (!OwnerObjectLive() || !Group()->Visible() || GroupViewInfo() == nullptr) {
        flags |= STATE_SYSTEM_INVISIBLE;
    }
    return flags;
}

TRect TqxNavBarGroupAccessibilityHelper::GetBounds()
{
    TqxNavBarGroupViewInfo *info = GroupViewInfo();
    return info != nullptr ? info->Bounds : TRect{};
}

TqcAccessibilityHelper *TqxNavBarGroupAccessibilityHelper::GetOwnChild(Integer AIndex)
{
    // The caption comes before the links, and every index other than 0 gives the link area.
    return AIndex == 0 ? Group()->GetCaptionPanelAccessibilityHelper()
                       : Group()->GetLinkContainerAccessibilityHelper();
}

TqcAccessibilityHelper *TqxNavBarGroupCaptionPanelAccessibilityHelper::GetParentHelper()
{
    return OwnerObjectLive() ? Group()->GetAccessibilityHelper() : nullptr;
}

Cardinal TqxNavBarGroupCaptionPanelAccessibilityHelper::GetStateFlags(Integer)
{
    Cardinal flags = GetBaseStateFlags();
    // The view info is looked up only if the bar itself is visible, since the result would not
    // change otherwise.
    if ((flags & STATE_SYSTEM_INVISIBLE) == 0) {
        TqxNavBarGroupViewInfo *info = OwnerObjectLive() ? GroupViewInfo() : nullptr;
        if (info == nullptr || !info->IsCaptionVisible()) {
            flags |= STATE_SYSTEM_INVISIBLE;
        }
    }
    return flags;
}

TRect TqxNavBarGroupCaptionPanelAccessibilityHelper::GetBounds()
{
    TqxNavBarGroupViewInfo *info = GroupViewInfo();
    return info != nullptr ? info->CaptionBounds : TRect{};
}

// When the view highlights an active group, Enter and Space act on the caption. Otherwise only an
// expandable group reacts, to Space, plus and minus, and Enter does nothing.
bool TqxNavBarGroupCaptionPanelAccessibilityHelper::IsActionKey(Word AKey)
{
    if (OwnerControl()->ViewInfo()->HighlightsActiveGroup()) {
        return AKey == VK_RETURN || AKey == VK_SPACE;
    }
    return Group()->Expandable() && (AKey == VK_SPACE || AKey == VK_ADD || AKey == VK_SUBTRACT);
}

// Tests the same view mode as IsActionKey, so the two must change together. Without an active
// group, plus opens, minus closes, and the remaining action key, Space, toggles.
void TqxNavBarGroupCaptionPanelAccessibilityHelper::ExecuteAction(Word AKey)
{
    TqxNavBarGroup *group = Group();
    if (OwnerControl()->ViewInfo()->HighlightsActiveGroup()) {
        OwnerControl()->DoGroupMouseUp(group);
    } else if (AKey == VK_ADD) {
        group->SetExpanded(true);
    } else if (AKey == VK_SUBTRACT) {
        group->SetExpanded(false);
    } else {
        group->SetExpanded(!group->Expanded());
    }
}

void TqxNavBarGroupCaptionPanelAccessibilityHelper::MakeVisible()
{
    // Scrolled into view as it is: the keyboard opens a group only with its action keys.
    OwnerControl()->ViewInfo()->MakeGroupVisible(Group(), false, false);
}

TqcAccessibilityHelper *TqxNavBarItemLinkContainerAccessibilityHelper::GetParentHelper()
{
    return OwnerObjectLive() ? Group()->GetAccessibilityHelper() : nullptr;
}

Cardinal TqxNavBarItemLinkContainerAccessibilityHelper::GetStateFlags(Integer)
{
    Cardinal flags = GetBaseStateFlags();
    if ((flags & STATE_SYSTEM_INVISIBLE) == 0) {
        TqxNavBarGroupViewInfo *info = OwnerObjectLive() ? GroupViewInfo() : nullptr;
        // A group that uses and shows a control has no links to offer, even if the view reports
        // links as visible. Because CanFocus checks the area first, the links below are then not
        // considered.
        if (info == nullptr || !info->AreLinksVisible()
            || (Group()->UseControl() && Group()->ShowControl())) {
            flags |= STATE_SYSTEM_INVISIBLE;
        }
    }
    return flags;
}

TRect TqxNavBarItemLinkContainerAccessibilityHelper::GetBounds()
{
    TqxNavBarGroupViewInfo *info = GroupViewInfo();
    return info != nullptr ? info->ItemsBounds : TRect{};
}

// Counts all links of the group, including those not laid out, which their own state flags rule
// out.
Integer TqxNavBarItemLinkContainerAccessibilityHelper::GetOwnChildCount()
{
    return Group()->LinkCount();
}

TqcAccessibilityHelper *TqxNavBarItemLinkContainerAccessibilityHelper::GetOwnChild(Integer AIndex)
{
    return Group()->Link(AIndex)->GetAccessibilityHelper();
}

// Takes the content height from the first and last child and subtracts the area's height. With the
// first top at -60, the last bottom at 440 and an area 300 high, 200 is hidden. The hidden extent
// is a difference and so independent of the origin, but AFirstChildTop must be a screen coordinate
// because the search compares it with screen rectangles.
bool TqxNavBarItemLinkContainerAccessibilityHelper::GetScrollInfo(Integer &AHiddenExtent,
                                                                  Integer &AFirstChildTop)
{
    AHiddenExtent = 0;
    AFirstChildTop = 0;
    TqxNavBarViewInfo *info = OwnerControl()->ViewInfo();
    const Integer count = GetChildHelperCount();
    // With neither scroll button visible nothing is scrolled away, and an empty area has no first
    // child to measure.
    if ((!info->IsTopScrollButtonVisible() && !info->IsBottomScrollButtonVisible()) || count == 0) {
        return false;
    }
    auto *first = FocusChild(0);
    auto *last = FocusChild(count - 1);
    // An attached child may be the first or last one, and a child of another kind comes back as
    // null.
    if (first == nullptr || last == nullptr) {
        return false;
    }
    AHiddenExtent = last->GetBounds().Bottom - first->GetBounds().Top - GetBounds().Height();
    AFirstChildTop = first->GetScreenRect(CHILDID_SELF).Top;
    return true;
}

// --- links ---

TqxNavBarItemLinkAccessibilityHelper::TqxNavBarItemLinkAccessibilityHelper(TqxNavBarItemLink *ALink,
                                                                           TqxNavBarBase *ABar)
    : TqxNavBarCustomAccessibilityHelper(ALink, ABar)
    , FLink(ALink)
{}

TqcAccessibilityHelper *TqxNavBarItemLinkAccessibilityHelper::GetParentHelper()
{
    // A link without a group has no parent, so it is not tied to any link area.
    if (!OwnerObjectLive() || FLink->Group() == nullptr) {
        return nullptr;
    }
    return FLink->Group()->GetLinkContainerAccessibilityHelper();
}

Cardinal TqxNavBarItemLinkAccessibilityHelper::GetStateFlags(Integer)
{
    Cardinal flags = GetBaseStateFlags();
    if (!OwnerObjectLive()) {
        // Returns at once, because the checks below read the link, which is gone.
        return flags | STATE_SYSTEM_INVISIBLE;
    }
    // A link without an item or one that cannot be selected is unavailable, while a hidden item
    // makes it invisible. CanFocus refuses either one.
    if (FLink->Item() == nullptr || !FLink->CanSelect()) {
        flags |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (FLink->Item() != nullptr && !FLink->Item()->Visible()) {
        flags |= STATE_SYSTEM_INVISIBLE;
    }
    // A link that is not laid out (its group closed or showing a control) cannot keep the focus.
    if (OwnerControl()->ViewInfo()->GetLinkViewInfoByLink(FLink) == nullptr) {
        flags |= STATE_SYSTEM_INVISIBLE;
    }
    return flags;
}

// Uses the selection rectangle when it covers both image and caption, and otherwise the smallest
// rectangle around the two. An empty part counts as covered, so a link with neither still gets its
// selection rectangle.
TRect TqxNavBarItemLinkAccessibilityHelper::GetBounds()
{
    TqxNavBarLinkViewInfo *info = OwnerControl()->ViewInfo()->GetLinkViewInfoByLink(FLink);
    if (info == nullptr) {
        return {};
    }
    const TRect selection = info->GetSelectionRect();
    const bool imageInside
        = info->ImageBounds.IsEmpty() || RectContainsRect(selection, info->ImageBounds);
    const bool captionInside
        = info->CaptionBounds.IsEmpty() || RectContainsRect(selection, info->CaptionBounds);
    if (imageInside && captionInside) {
        return selection;
    }
    const TRect &a = info->ImageBounds;
    const TRect &b = info->CaptionBounds;
    // An empty part must stay out of the union below, as its zero coordinates would pull the left
    // and top edges towards the origin. At least one part is not empty here.
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    // An image from 10 to 42 and a caption from 50 to 120 across give a rectangle from 10 to 120.
    return {std::min(a.Left, b.Left),
            std::min(a.Top, b.Top),
            std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

bool TqxNavBarItemLinkAccessibilityHelper::IsActionKey(Word AKey)
{
    return AKey == VK_RETURN || AKey == VK_SPACE;
}

// Both action keys do the same, so the key is ignored and the link goes through the bar's mouse-up
// handling.
void TqxNavBarItemLinkAccessibilityHelper::ExecuteAction(Word)
{
    OwnerControl()->DoLinkMouseUp(FLink);
}

void TqxNavBarItemLinkAccessibilityHelper::MakeVisible()
{
    OwnerControl()->ViewInfo()->MakeLinkVisible(FLink, false);
}

// Giving up the focus on a link moves it one level up to the group's caption, provided the caption
// passes the stricter entry test. If there is no group or the caption refuses, the base leaves the
// bar with no focused object.
void TqxNavBarItemLinkAccessibilityHelper::RemoveFocus()
{
    TqxNavBarGroup *group = FLink->Group();
    THelper *caption = group != nullptr ? group->GetCaptionPanelAccessibilityHelper() : nullptr;
    if (caption != nullptr && caption->CanFocus(true)) {
        OwnerControl()->SetFocusedAccessibleObject(caption);
    } else {
        TqxNavBarCustomAccessibilityHelper::RemoveFocus();
    }
}
