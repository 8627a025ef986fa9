/*
 * Builds the tree of group and link infos for a navigation bar, lays it out and answers questions
 * about it. CreateInfo must come first, as it fills FGroupInfos; CalculateBounds then places the
 * groups and updates the scroll bar and group controls. The hit tests, drop targets and scroll
 * button states read the rectangles left by that layout, so they are only as current as the last
 * pass. Searches by position or accelerator go through the infos, which means a group without one
 * cannot be found. Styles are resolved separately, by merging an optional custom style over a
 * default one.
 */
#include "ui/navbar/viewinfo/view_info.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/viewinfo/view_info_factory.h"
#include "ui/navbar/viewinfo/view_info_support.h"

#include <algorithm>
#include <cmath>

// The view information of the bar as a whole: the shared base classes, the group tree, the
// scroll buttons, the hit tests and the style resolution.

using namespace navbar_view_info;

// Only the first single ampersand counts, and the comparison ignores case. "A&&B &Copy" skips the
// doubled pair and matches C or c. The loop stops one short of the end, so a trailing ampersand
// marks nothing and reading the next character stays in range.
bool IsAccelChar(QChar C, const QString &ACaption)
{
    for (qsizetype i = 0; i + 1 < ACaption.size(); ++i) {
        if (ACaption[i] != QLatin1Char('&')) {
            continue;
        }
        if (ACaption[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        return ACaption[i + 1].toUpper() == C.toUpper();
    }
    return false;
}

// --- TqxNavBarCustomViewInfo ---

TqxNavBarCustomViewInfo::TqxNavBarCustomViewInfo(TqxNavBarViewInfoFactory *APainter)
    : FPainter(APainter)
    , FNavBar(APainter->NavBar())
    , FScaleRatio(std::max((Screen != nullptr ? Screen->PixelsPerInch() : 96) / 96.0, 1.0))
{}

Integer TqxNavBarCustomViewInfo::ScaleValue(Integer V) const
{
    // The ratio is at least 1.0, so values never shrink on a low-density screen. At 120 pixels per
    // inch it is 1.25, and 5 becomes 6.25, rounded to 6. In the default rounding mode halves go to
    // the even number, so 10 becomes 12, not 13.
    return static_cast<Integer>(std::nearbyint(V * FScaleRatio));
}

// --- TqxNavBarCustomItemViewInfo ---

TqxNavBarCustomItemViewInfo::TqxNavBarCustomItemViewInfo(TqxNavBarViewInfo *AOwnerInfo,
                                                         bool ACaptionShown,
                                                         bool AImageShown)
    : TqxNavBarCustomViewInfo(AOwnerInfo->Painter())
    , CaptionShown(ACaptionShown)
    , ImageShown(AImageShown)
    , FOwnerInfo(AOwnerInfo)
{}

bool TqxNavBarCustomItemViewInfo::UseDisabledImages() const
{
    using K = TqxNavBarImageOptions;
    // The state alone is not enough: without a disabled list of the matching size the answer is
    // false, and GetImageList moves on to its next choice.
    return (GetState() & sDisabled) != 0
           && NavBar()->OptionsImage()->Images(UseLargeImages() ? K::DisabledLarge
                                                                : K::DisabledSmall)
                  != nullptr;
}

bool TqxNavBarCustomItemViewInfo::UseHotImages() const
{
    using K = TqxNavBarImageOptions;
    // One of these four states is enough, so a selected or active item keeps the hot image even
    // when the pointer is elsewhere.
    return (GetState() & (sActive | sHot | sPressed | sSelected)) != 0
           && NavBar()->OptionsImage()->Images(UseLargeImages() ? K::HotLarge : K::HotSmall)
                  != nullptr;
}

TCustomImageList *TqxNavBarCustomItemViewInfo::GetImageList() const
{
    TqxNavBarImageOptions *images = NavBar()->OptionsImage();
    const bool large = UseLargeImages();
    using K = TqxNavBarImageOptions;
    // The order sets the priority: disabled, then hot, then normal. The two tests have already
    // checked that their list exists, so only the final normal list can come back null.
    if (UseDisabledImages()) {
        return images->Images(large ? K::DisabledLarge : K::DisabledSmall);
    }
    if (UseHotImages()) {
        return images->Images(large ? K::HotLarge : K::HotSmall);
    }
    return images->Images(large ? K::Large : K::Small);
}

Integer TqxNavBarCustomItemViewInfo::GetImageHeight() const
{
    // The size comes from the normal large or small list, never from the hot or disabled one, so a
    // state change does not shift the layout.
    return FOwnerInfo->GetImageSize(UseLargeImages()).cy;
}

Integer TqxNavBarCustomItemViewInfo::GetImageWidth() const
{
    return FOwnerInfo->GetImageSize(UseLargeImages()).cx;
}

void TqxNavBarCustomItemViewInfo::OffsetBy(Integer DX, Integer DY)
{
    // All five rectangles move together, otherwise drawing and hit testing would disagree. An
    // empty rectangle moves too but keeps its zero size.
    CaptionBounds = Offset(CaptionBounds, DX, DY);
    DesignBounds = Offset(DesignBounds, DX, DY);
    FocusBounds = Offset(FocusBounds, DX, DY);
    ImageBounds = Offset(ImageBounds, DX, DY);
    Bounds = Offset(Bounds, DX, DY);
}

// --- TqxNavBarViewInfo ---

TqxNavBarViewInfo::TqxNavBarViewInfo(TqxNavBarViewInfoFactory *APainter)
    : TqxNavBarCustomViewInfo(APainter)
{}

TqxNavBarViewInfo::~TqxNavBarViewInfo() = default;

TRect TqxNavBarViewInfo::GetGroupCaptionImageOffsets() const
{
    const Integer indent = GetGroupCaptionImageIndent();
    return {indent, 0, indent, 0};
}

bool TqxNavBarViewInfo::AreGroupLinksVisible(TqxNavBarGroup *AGroup) const
{
    // In this implementation just the active group shows its links.
    return AGroup == NavBar()->GetActiveGroup();
}

void TqxNavBarViewInfo::CreateInfo()
{
    // The old infos are dropped before new ones are made, so group and link info pointers obtained
    // earlier must not be used after this call.
    FGroupInfos.clear();
    CreateGroupViewInfos();
}

void TqxNavBarViewInfo::CreateGroupViewInfos()
{
    TqxNavBarBase *bar = NavBar();
    // The info joins the list before its own CreateInfo runs, so it can already be found through
    // the owner while its links are being built.
    auto add = [this](TqxNavBarGroup *group) {
        FGroupInfos.push_back(Painter()->CreateGroupViewInfo(this, group, true, true));
        FGroupInfos.back()->CreateInfo();
    };
    // With captions shown, each visible group gets an info; without them, only the active group
    // does. Positions in FGroupInfos can therefore differ from the bar's own group indexes: if
    // group 1 of three is hidden, group 2 sits at position 1.
    if (bar->OptionsView()->ShowGroupCaptions()) {
        for (Integer i = 0; i < bar->Groups()->Count(); ++i) {
            if (bar->Groups()->Items(i)->Visible()) {
                add(bar->Groups()->Items(i));
            }
        }
    } else if (TqxNavBarGroup *active = bar->GetActiveGroup()) {
        // No active group leaves the list empty, which the loops and lookups over it accept.
        add(active);
    }
}

void TqxNavBarViewInfo::ClearRects()
{
    // Hint data goes together with the scroll rectangles, so no hint keeps referring to a group or
    // link from the previous layout.
    ScrollUpBounds = {};
    ScrollDownBounds = {};
    HintBounds = {};
    ShownHintText.clear();
    HintGroup = nullptr;
    HintLink = nullptr;
}

void TqxNavBarViewInfo::CalculateBounds()
{
    // The order matters: stale rectangles are cleared first, and the scroll bar and group controls
    // are updated last because they come after the groups have their new bounds.
    ClearRects();
    const TPoint origin = GetGroupsOrigin();
    CalculateGroupBounds(origin.X, origin.Y);
    UpdateScrollBar();
    UpdateGroupControls();
}

void TqxNavBarViewInfo::CalculateGroupBounds(Integer X, Integer Y)
{
    for (auto &info : FGroupInfos) {
        info->CalculateBounds(X, Y);
    }
}

void TqxNavBarViewInfo::CalculateScrollButtonsBounds()
{
    TqxNavBarGroupViewInfo *active = GetActiveGroupViewInfo();
    // Both rectangles are emptied up front, so a button that turns out to be disabled, or a bar
    // with no active group info, leaves nothing to draw or hit.
    ScrollUpBounds = {};
    ScrollDownBounds = {};
    if (active == nullptr) {
        return;
    }
    auto button = [&](bool ATop) {
        TRect r = active->ItemsBounds;
        // Both buttons start in the top right corner of the items area. For items of {0, 100, 200,
        // 300}, 16 pixel buttons and indents of 5, the upper one is {179, 105, 195, 121}. The
        // lower one first moves up by 5 and then down by 200 - 16 = 184, giving {179, 279, 195,
        // 295}.
        r.Left = r.Right - GetScrollButtonWidth();
        r.Bottom = r.Top + GetScrollButtonHeight();
        if (ATop) {
            return Offset(r, -GetScrollButtonHorzIndent(), GetScrollButtonVertIndent());
        }
        r = Offset(r, -GetScrollButtonHorzIndent(), -GetScrollButtonVertIndent());
        return Offset(r, 0, active->ItemsBounds.Height() - GetScrollButtonHeight());
    };
    // The state test compares link bounds with the active group's bounds, so the groups must
    // already be laid out here.
    if ((GetTopScrollButtonState() & sDisabled) == 0) {
        ScrollUpBounds = button(true);
    }
    if ((GetBottomScrollButtonState() & sDisabled) == 0) {
        ScrollDownBounds = button(false);
    }
}

void TqxNavBarViewInfo::ToggleGroupExpanded(TqxNavBarGroup *AGroup)
{
    if (IsGroupExpanded(AGroup)) {
        CollapseGroup(AGroup);
    } else {
        ExpandGroup(AGroup);
    }
}

TSize TqxNavBarViewInfo::GetImageSize(bool ALarge) const
{
    TqxNavBarImageOptions *images = NavBar()->OptionsImage();
    TCustomImageList *list = ALarge ? images->LargeImages() : images->SmallImages();
    // With no list assigned, links are still laid out as if they had a 32 or 16 pixel square
    // image.
    if (list == nullptr) {
        const Integer side = ALarge ? 32 : 16;
        return {side, side};
    }
    return {list->Width(), list->Height()};
}

Integer TqxNavBarViewInfo::GetClientWidth() const
{
    return NavBar()->ClientRect().Width();
}

Integer TqxNavBarViewInfo::GetClientHeight() const
{
    return NavBar()->ClientRect().Height();
}

Integer TqxNavBarViewInfo::GetSpaceBetweenGroups() const
{
    const Integer space = NavBar()->OptionsView()->SpaceBetweenGroups();
    // Zero and negative settings both mean that the default spacing applies.
    return space > 0 ? space : GetDefaultSpaceBetweenGroups();
}

// The result is a position among the infos, not the group's index in the bar.
Integer TqxNavBarViewInfo::IndexOfGroupViewInfo(const TqxNavBarGroupViewInfo *AInfo) const
{
    return IndexWhere(FGroupInfos, [AInfo](auto *AGroupInfo) { return AGroupInfo == AInfo; });
}

TqxNavBarGroupViewInfo *
TqxNavBarViewInfo::GetGroupViewInfoByGroup(const TqxNavBarGroup *AGroup) const
{
    return FindWhere(FGroupInfos, [AGroup](auto *AInfo) { return AInfo->Group() == AGroup; });
}

TqxNavBarLinkViewInfo *
TqxNavBarViewInfo::GetLinkViewInfoByLink(const TqxNavBarItemLink *ALink) const
{
    for (const auto &info : FGroupInfos) {
        if (TqxNavBarLinkViewInfo *link = info->GetLinkViewInfoByLink(ALink)) {
            return link;
        }
    }
    return nullptr;
}

TqxNavBarGroupViewInfo *TqxNavBarViewInfo::GetActiveGroupViewInfo() const
{
    // The active group may have no info, for example when it is hidden while captions are shown,
    // so callers check for null.
    return GetGroupViewInfoByGroup(NavBar()->GetActiveGroup());
}

TqxNavBarObjectStates TqxNavBarViewInfo::GetScrollButtonState(bool ATop) const
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarObjectStates state = 0;
    // At design time the buttons report neither pressed nor hot, but enabling is still worked out
    // below.
    if (!bar->IsDesigning()) {
        if (ATop ? bar->ScrollUpHeld : bar->ScrollDownHeld) {
            state |= sPressed;
        }
        if (PointInRect(ATop ? ScrollUpBounds : ScrollDownBounds, bar->TargetPoint)) {
            state |= sHot;
        }
    }
    TqxNavBarGroupViewInfo *active = GetActiveGroupViewInfo();
    bool enabled = active != nullptr && active->GetLinkCount() > 0;
    if (enabled && ATop) {
        // Scrolling up needs both signs that something is hidden above: the first link starts over
        // the items area, and the top visible index is above 0.
        enabled = active->GetLink(0)->Bounds.Top < active->ItemsBounds.Top
                  && active->Group()->TopVisibleLinkIndex() > 0;
    } else if (enabled) {
        // Scrolling down needs the last link to end below the group and the top index to be short
        // of the last link. With ten links it stops once the index reaches 9.
        enabled = active->GetLink(active->GetLinkCount() - 1)->Bounds.Bottom > active->Bounds.Bottom
                  && active->Group()->TopVisibleLinkIndex() < active->Group()->LinkCount() - 1;
    }
    if (!enabled) {
        state |= sDisabled;
    }
    return state;
}

bool TqxNavBarViewInfo::IsPtTopScrollButton(TPoint P) const
{
    return PointInRect(ScrollUpBounds, P);
}

bool TqxNavBarViewInfo::IsPtBottomScrollButton(TPoint P) const
{
    return PointInRect(ScrollDownBounds, P);
}

TqxNavBarStyleValues TqxNavBarViewInfo::GetScrollButtonValues(bool ATop) const
{
    const TqxNavBarBase *bar = NavBar();
    const TRect &r = ATop ? ScrollUpBounds : ScrollDownBounds;
    const bool held = ATop ? bar->ScrollUpHeld : bar->ScrollDownHeld;
    Integer custom = nbcsButton;
    Integer def = nbsButton;
    // Held wins over hot, so a button keeps its pressed look even when the pointer slides off it
    // while it is held.
    if (held) {
        custom = nbcsButtonPressed;
        def = nbsButtonPressed;
    } else if (PointInRect(r, bar->TargetPoint)) {
        custom = nbcsButtonHotTracked;
        def = nbsButtonHotTracked;
    }
    return ResolveStyle(BarCustomStyle(custom), DefaultStyle(def));
}

TqxNavBarGroupViewInfo *TqxNavBarViewInfo::GetGroupViewInfoAtPos(TPoint P) const
{
    // The first match in list order wins, and a point between groups finds none.
    for (const auto &info : FGroupInfos) {
        if (PointInRect(info->Bounds, P)) {
            return info.get();
        }
    }
    return nullptr;
}

TqxNavBarGroupViewInfo *TqxNavBarViewInfo::GetGroupViewInfoAtCaptionPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtPos(P);
    return info != nullptr && PointInRect(info->CaptionBounds, P) ? info : nullptr;
}

TqxNavBarGroupViewInfo *TqxNavBarViewInfo::GetGroupViewInfoAtItemsPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtPos(P);
    // Whatever lies in the group but outside its caption counts as the items area, so each point
    // in a group belongs to exactly one of the two parts.
    return info != nullptr && !PointInRect(info->CaptionBounds, P) ? info : nullptr;
}

TqxNavBarGroup *TqxNavBarViewInfo::GetGroupAtCaptionPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtCaptionPos(P);
    // A group that is being destroyed can still have an info, so it is filtered out before the
    // group itself is handed to callers.
    return info != nullptr && !info->Group()->IsDestroying() ? info->Group() : nullptr;
}

TqxNavBarGroup *TqxNavBarViewInfo::GetGroupAtItemsPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtItemsPos(P);
    return info != nullptr && !info->Group()->IsDestroying() ? info->Group() : nullptr;
}

TqxNavBarLinkViewInfo *TqxNavBarViewInfo::GetLinkViewInfoAtPos(TPoint P) const
{
    // Looking only in the items area keeps a link that has been scrolled up behind the caption
    // from being hit there.
    TqxNavBarGroupViewInfo *group = GetGroupViewInfoAtItemsPos(P);
    if (group == nullptr) {
        return nullptr;
    }
    for (Integer i = 0; i < group->GetLinkCount(); ++i) {
        if (PointInRect(group->GetLink(i)->Bounds, P)) {
            return group->GetLink(i);
        }
    }
    return nullptr;
}

TqxNavBarItemLink *TqxNavBarViewInfo::GetLinkAtPos(TPoint P) const
{
    TqxNavBarLinkViewInfo *info = GetLinkViewInfoAtPos(P);
    // Position alone is not enough here: a link that has lost its group or its item is treated as
    // no link.
    if (info == nullptr || info->Link()->Group() == nullptr || info->Link()->Item() == nullptr) {
        return nullptr;
    }
    return info->Link();
}

TqxNavBarLinkViewInfo *TqxNavBarViewInfo::GetLinkViewInfoAtSelectedPos(TPoint P) const
{
    // The scroll buttons lie over the items area, so they are tested first; otherwise a click on
    // one would also select the link beneath it.
    if (IsPtTopScrollButton(P) || IsPtBottomScrollButton(P)) {
        return nullptr;
    }
    TqxNavBarLinkViewInfo *info = GetLinkViewInfoAtPos(P);
    if (info == nullptr || info->Item() == nullptr || !info->Item()->Enabled()) {
        return nullptr;
    }
    if (IsWholeLinkHitArea()) {
        return info;
    }
    if (PointInRect(info->ImageBounds, P)) {
        return info;
    }
    // The caption is stretched back to the image edge so that the gap between them also responds.
    // With small images, an image ending at 24 and a caption starting at 30, a point at x = 27
    // still hits the link. Large images close the gap vertically instead.
    TRect caption = info->CaptionBounds;
    if (info->UseLargeImages()) {
        caption.Top = info->ImageBounds.Bottom;
    } else {
        caption.Left = info->ImageBounds.Right;
    }
    return PointInRect(caption, P) ? info : nullptr;
}

TqxNavBarItemLink *TqxNavBarViewInfo::GetLinkAtSelectedPos(TPoint P) const
{
    TqxNavBarLinkViewInfo *info = GetLinkViewInfoAtSelectedPos(P);
    return info != nullptr ? info->Link() : nullptr;
}

TqxNavBarGroup *TqxNavBarViewInfo::GetGroupByAccel(QChar C) const
{
    for (const auto &info : FGroupInfos) {
        // Groups are tried in list order, so when two captions share an accelerator the first one
        // gets it.
        if (IsAccelChar(C, info->Group()->Caption())) {
            return info->Group();
        }
    }
    return nullptr;
}

TqxNavBarItemLink *TqxNavBarViewInfo::GetLinkByAccel(QChar C) const
{
    for (const auto &group : FGroupInfos) {
        for (Integer i = 0; i < group->GetLinkCount(); ++i) {
            TqxNavBarLinkViewInfo *link = group->GetLink(i);
            // Links of every group info take part, including those in groups whose links are not
            // on show.
            if (link->Item() != nullptr && IsAccelChar(C, link->Item()->Caption())) {
                return link->Link();
            }
        }
    }
    return nullptr;
}

TqxNavBarItemLink *TqxNavBarViewInfo::GetSelectableLinkByAccel(QChar C) const
{
    for (const auto &group : FGroupInfos) {
        for (Integer i = 0; i < group->GetLinkCount(); ++i) {
            TqxNavBarItemLink *link = group->GetLink(i)->Link();
            // Links that cannot be selected are passed over rather than ending the search, so a
            // later link with the same accelerator can still answer.
            if (link->CanSelect() && IsAccelChar(C, link->Item()->Caption())) {
                return link;
            }
        }
    }
    return nullptr;
}

namespace {

/// The insertion index of a drop between two neighbours.
void FinishDropIndex(TqxNavBarDropTargetInfo &Info)
{
    // The index is where the dropped link will be inserted. Between links 1 and 2 it is 2, the
    // index of the link after; behind the last of four links it is 4; with no link before,
    // including in an empty group, it is 0. Group must be set whenever LinkBefore is.
    if (Info.LinkBefore != nullptr && Info.LinkAfter != nullptr) {
        Info.Index = Info.LinkAfter->Link()->Index();
    } else if (Info.LinkBefore != nullptr) {
        Info.Index = Info.Group->Group()->LinkCount();
    } else {
        Info.Index = 0;
    }
}

} // namespace

// Turns the view infos from GetDropTargetInfo into the groups and links they stand for. Dying
// groups and links without a group or item become null, while Index is passed on unchanged, so
// callers should check Group before using it.
TqxNavBarDropTarget TqxNavBarViewInfo::GetDropTarget(TPoint P) const
{
    const TqxNavBarDropTargetInfo info = GetDropTargetInfo(P);
    auto linkOf = [](TqxNavBarLinkViewInfo *ALinkInfo) -> TqxNavBarItemLink * {
        if (ALinkInfo == nullptr || ALinkInfo->Link()->Group() == nullptr
            || ALinkInfo->Link()->Item() == nullptr) {
            return nullptr;
        }
        return ALinkInfo->Link();
    };
    TqxNavBarDropTarget target;
    target.Group = info.Group != nullptr && !info.Group->Group()->IsDestroying()
                       ? info.Group->Group()
                       : nullptr;
    target.LinkBefore = linkOf(info.LinkBefore);
    target.LinkAfter = linkOf(info.LinkAfter);
    target.Index = info.Index;
    return target;
}

TqxNavBarDropTargetInfo TqxNavBarViewInfo::GetDropTargetInfo(TPoint P) const
{
    TqxNavBarDropTargetInfo result;
    TqxNavBarGroupViewInfo *group = GetGroupViewInfoAtItemsPos(P);
    if (group != nullptr) {
        // Icons run across the bar, so the side of the drop is decided by x instead of y and needs
        // its own method.
        if (AllowsIconView() && group->Group()->ShowAsIconView()) {
            return GetDropTargetInfoInIconView(P);
        }
        result.Group = group;
        TqxNavBarLinkViewInfo *link = GetLinkViewInfoAtPos(P);
        const Integer count = group->GetLinkCount();
        if (link != nullptr) {
            const Integer i = group->IndexOfLink(link);
            // The upper half of a link inserts before it, the lower half after it. For a link from
            // 40 to 60 the middle is 50, so y = 49 goes before and y = 50 goes after. At either
            // end of the group the missing neighbour stays null.
            if (P.Y < (link->Bounds.Top + link->Bounds.Bottom) / 2) {
                result.LinkAfter = link;
                result.LinkBefore = i > 0 ? group->GetLink(i - 1) : nullptr;
            } else {
                result.LinkBefore = link;
                result.LinkAfter = i + 1 < count ? group->GetLink(i + 1) : nullptr;
            }
        } else if (count > 0) {
            // Off the links but inside the items area, a point above the first link goes to the
            // front, and any other point goes to the end.
            if (P.Y < group->GetLink(0)->Bounds.Top) {
                result.LinkAfter = group->GetLink(0);
            } else {
                result.LinkBefore = group->GetLink(count - 1);
            }
        }
        FinishDropIndex(result);
        return result;
    }
    // A drop on the caption inserts at the front of that group. Outside all groups the result is
    // returned without a group.
    group = GetGroupViewInfoAtCaptionPos(P);
    if (group == nullptr) {
        return result;
    }
    result.Group = group;
    if (group->GetLinkCount() > 0) {
        result.LinkAfter = group->GetLink(0);
    }
    result.Index = 0;
    return result;
}

// Counterpart of GetDropTargetInfo for groups shown as icons. It looks the group up again from P,
// and returns a result without a group when P is not in an items area.
TqxNavBarDropTargetInfo TqxNavBarViewInfo::GetDropTargetInfoInIconView(TPoint P) const
{
    TqxNavBarDropTargetInfo result;
    TqxNavBarGroupViewInfo *group = GetGroupViewInfoAtItemsPos(P);
    if (group == nullptr) {
        return result;
    }
    result.Group = group;
    const Integer count = group->GetLinkCount();
    TqxNavBarLinkViewInfo *link = GetLinkViewInfoAtPos(P);
    if (link != nullptr) {
        const Integer i = group->IndexOfLink(link);
        // The left half of an icon inserts before it and the right half after it: for an icon from
        // 40 to 60, x = 49 goes before and x = 50 goes after.
        if (P.X < (link->Bounds.Left + link->Bounds.Right) / 2) {
            result.LinkAfter = link;
            result.LinkBefore = i > 0 ? group->GetLink(i - 1) : nullptr;
        } else {
            result.LinkBefore = link;
            result.LinkAfter = i + 1 < count ? group->GetLink(i + 1) : nullptr;
        }
    } else if (count > 0) {
        if (P.Y < group->GetLink(0)->Bounds.Top) {
            result.LinkAfter = group->GetLink(0);
        } else if (P.Y > group->GetLink(count - 1)->Bounds.Top) {
            result.LinkBefore = group->GetLink(count - 1);
        } else {
            for (Integer i = 0; i < count; ++i) {
                const TRect &r = group->GetLink(i)->Bounds;
                if (!(r.Top < P.Y && P.Y < r.Bottom)) {
                    continue;
                }
                if (r.Right < P.X) {
                    result.LinkBefore = group->GetLink(i);
                    if (i + 1 < count) {
                        result.LinkAfter = group->GetLink(i + 1);
                    }
                } else if (P.X < r.Right) {
                    result.LinkAfter = group->GetLink(i);
                    if (i > 0) {
                        result.LinkBefore = group->GetLink(i - 1);
                    }
                }
            }
        }
    }
    FinishDropIndex(result);
    return result;
}

TqxNavBarStyleItem *TqxNavBarViewInfo::BarCustomStyle(Integer AIndex) const
{
    return NavBar()->OptionsStyle()->CustomStyles()->GetStyle(AIndex);
}

TqxNavBarBaseStyle *TqxNavBarViewInfo::DefaultStyle(Integer AIndex) const
{
    return NavBar()->GetDefaultStyles()->GetStyle(AIndex);
}

// Merges value by value: each one comes from the custom style if that style has assigned it, and
// from the default otherwise. A custom style that sets only the back color supplies Color, while
// Color2, the alphas, the alignments and the image stay with the default. ADefault must not be
// null.
TqxNavBarStyleValues TqxNavBarViewInfo::ResolveStyle(TqxNavBarStyleItem *ACustom,
                                                     TqxNavBarBaseStyle *ADefault)
{
    const TqxNavBarBaseStyle *custom = ACustom != nullptr ? ACustom->Style() : nullptr;
    // Without a custom style the assigned set is empty, so pick returns the default each time and
    // never yields the null custom pointer.
    const TqxBarStyleAssignedValues assigned
        = custom != nullptr ? custom->AssignedValues() : TqxBarStyleAssignedValues{};
    auto pick
        = [&](TqxBarStyleAssignedValue Bit) { return assigned.Contains(Bit) ? custom : ADefault; };
    TqxNavBarStyleValues v;
    v.Alpha = pick(savAlphaBlending)->AlphaBlending();
    v.Alpha2 = pick(savAlphaBlending2)->AlphaBlending2();
    v.Color = pick(savBackColor)->BackColor();
    v.Color2 = pick(savBackColor2)->BackColor2();
    v.GradientMode = pick(savGradientMode)->GradientMode();
    v.HAlignment = pick(savHAlignment)->HAlignment();
    v.VAlignment = pick(savVAlignment)->VAlignment();
    v.Image = pick(savImage)->Image();
    return v;
}

void TqxNavBarViewInfo::ResolveFont(TqxNavBarStyleItem *ACustom,
                                    TqxNavBarBaseStyle *ADefault,
                                    TFont *AFont)
{
    // The font is taken whole from one side, since a single flag covers it; size and face are not
    // mixed. The result is copied into the caller's font, leaving the style's own font untouched.
    if (ACustom != nullptr && ACustom->Style()->AssignedValues().Contains(savFont)) {
        AFont->Assign(ACustom->Style()->Font());
    } else {
        AFont->Assign(ADefault->Font());
    }
}

TColor TqxNavBarViewInfo::ResolveFontColor(TqxNavBarStyleItem *ACustom,
                                           TqxNavBarBaseStyle *ADefault)
{
    // The color belongs to the font and follows the same flag, so a custom style changes the text
    // color only when its font is assigned. This must stay in step with ResolveFont, or text would
    // mix one style's font with the other's color.
    if (ACustom != nullptr && ACustom->Style()->AssignedValues().Contains(savFont)) {
        return ACustom->Style()->Font()->Color();
    }
    return ADefault->Font()->Color();
}

TqxNavBarStyleValues TqxNavBarViewInfo::GetBackgroundValues() const
{
    return ResolveStyle(BarCustomStyle(nbcsBackground), DefaultStyle(nbsBackground));
}

// Fills one default style slot, chosen by the style's own index. Slots that share a look name
// another slot as their source instead of repeating its colors, and an index without a case gets
// plain reset values.
void TqxNavBarViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    switch (AStyle->Index()) {
    case nbsBackground:
    case nbsGroupBackground:
        style.Reset(clAppWorkSpace);
        break;
    case nbsButton:
        style.Reset(clBtnFace);
        break;
    case nbsButtonPressed:
    case nbsButtonHotTracked:
        style.Copy(nbsButton);
        break;
    case nbsGroupControl:
        style.Reset(clNone);
        break;
    case nbsGroupHeader:
        style.Reset(clBtnFace);
        style.SetCenteredText(clBtnText);
        break;
    case nbsGroupHeaderActive:
    case nbsGroupHeaderHotTracked:
    case nbsGroupHeaderPressed:
        style.Copy(nbsGroupHeader);
        break;
    case nbsGroupHeaderActiveHotTracked:
    case nbsGroupHeaderActivePressed:
        // These two take the active header as their source, which in turn takes nbsGroupHeader. A
        // different look given to nbsGroupHeaderActive therefore concerns them as well.
        style.Copy(nbsGroupHeaderActive);
        break;
    case nbsHint:
        style.Reset(clInfoBk);
        style.SetCenteredText(clInfoText);
        break;
    case nbsItem:
    case nbsItemDisabled:
        style.AssignItem(clBtnHighlight, clBtnText);
        break;
    case nbsItemHotTracked:
    case nbsItemPressed:
        style.Copy(nbsItem);
        break;
    case nbsDropTargetGroup:
        style.Reset(clHighlight);
        // Both alpha values are set alike, so the two background colors blend equally.
        AStyle->SetAlphaBlending(60);
        AStyle->SetAlphaBlending2(60);
        break;
    case nbsDropTargetLink:
        AStyle->ResetValues();
        AStyle->SetBackColor(clBlack);
        break;
    default:
        AStyle->ResetValues();
        break;
    }
}
