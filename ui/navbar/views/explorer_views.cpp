/*
 * Lays out any number of open groups as one column that scrolls as a whole. CreateGroupViewInfos
 * fixes the order and marks which group grows and which ones sink to the bottom;
 * CalculateGroupBounds stacks them and hands out the free height; CalculateScrollBar then sets the
 * range and moves the groups by the scroll position. Up to that last move bounds are in content
 * coordinates, afterwards in client coordinates, and the code that scrolls to a link or group
 * depends on which of the two it sees. The painters draw from the finished bounds.
 */
#include "ui/navbar/views/explorer_views.h"

#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/shared_element_painter.h"

#include <algorithm>
#include <cmath>

namespace {

// An unchecked cast: the painter of an explorer bar view has to create group infos of this class
// or of one derived from it.
TqxNavBarExplorerBarGroupViewInfo *ExplorerGroup(TqxNavBarGroupViewInfo *AInfo)
{
    return static_cast<TqxNavBarExplorerBarGroupViewInfo *>(AInfo);
}

} // namespace

// --- layout ---

TRect TqxNavBarExplorerBarViewInfo::GetLinkEdges() const
{
    const TRect e = GetBaseLinkEdges();
    return {ScaleValue(e.Left), e.Top, ScaleValue(e.Right), e.Bottom};
}

bool TqxNavBarExplorerBarViewInfo::AreGroupLinksVisible(TqxNavBarGroup *AGroup) const
{
    return AGroup->Expanded();
}

bool TqxNavBarExplorerBarViewInfo::IsGroupExpanded(TqxNavBarGroup *AGroup) const
{
    return AGroup->Expanded();
}

void TqxNavBarExplorerBarViewInfo::ExpandGroup(TqxNavBarGroup *AGroup)
{
    // A group that is not expandable stays as it is, and a call that changes nothing causes no new
    // layout. CollapseGroup keeps the same rule.
    if (AGroup->Expandable() && !AGroup->Expanded()) {
        AGroup->SetExpanded(true);
        NavBar()->InvalidateAll(doRecalc);
    }
}

void TqxNavBarExplorerBarViewInfo::CollapseGroup(TqxNavBarGroup *AGroup)
{
    if (AGroup->Expandable() && AGroup->Expanded()) {
        AGroup->SetExpanded(false);
        NavBar()->InvalidateAll(doRecalc);
    }
}

void TqxNavBarExplorerBarViewInfo::CreateGroupViewInfos()
{
    // Every visible group has its panel, also while captions are hidden.
    TqxNavBarBase *bar = NavBar();
    // The first visible, expanded group that asks for the rest height gets it, in collection order
    // and whatever its alignment. Later groups that ask for it too are laid out at their normal
    // height.
    TqxNavBarGroup *restGroup = nullptr;
    for (Integer i = 0; i < bar->Groups()->Count() && restGroup == nullptr; ++i) {
        TqxNavBarGroup *group = bar->Groups()->Items(i);
        if (group->Visible() && group->UseRestSpace() && group->Expanded()) {
            restGroup = group;
        }
    }
    // Groups after the one that takes the rest height are pushed down with the free height;
    // so is the whole bottom run unless the rest group is one of it.
    for (TqcTopBottom align : {vaTopAligned, vaBottomAligned}) {
        // With A, B and C aligned to the top, D to the bottom and B taking the rest, A stays, B
        // grows, and C and D move down. If D takes the rest instead, the bottom run starts unmoved
        // and just the groups after D are pushed.
        bool atBottom = align == vaBottomAligned
                        && (restGroup == nullptr || restGroup->Align() == vaTopAligned);
        for (Integer i = 0; i < bar->Groups()->Count(); ++i) {
            TqxNavBarGroup *group = bar->Groups()->Items(i);
            if (!group->Visible() || group->Align() != align) {
                continue;
            }
            FGroupInfos.push_back(Painter()->CreateGroupViewInfo(this, group, true, true));
            FGroupInfos.back()->CreateInfo();
            TqxNavBarExplorerBarGroupViewInfo *info = ExplorerGroup(FGroupInfos.back().get());
            info->UsesRestSpace = group == restGroup;
            info->PlacedAtBottom = atBottom;
            // Switched after the group's own flag is stored: the rest group grows in place and
            // must not be moved as well.
            if (group == restGroup) {
                atBottom = true;
            }
        }
    }
}

void TqxNavBarExplorerBarViewInfo::CalculateGroupBounds(Integer X, Integer Y)
{
    const Integer space = GetSpaceBetweenGroups();
    TqxNavBarExplorerBarGroupViewInfo *restInfo = nullptr;
    for (auto &item : FGroupInfos) {
        TqxNavBarExplorerBarGroupViewInfo *info = ExplorerGroup(item.get());
        // Y carries the top of the next group from one turn to the next, so whatever is added to
        // it below pushes the following groups down.
        info->CalculateBounds(X, Y);
        // Cleared on every layout, since the group may have lost its splitter and DrawGroup takes
        // a non-empty rectangle as the sign to draw one.
        info->SplitterRect = {};
        if (info->UsesRestSpace) {
            restInfo = info;
        }
        if (!info->HasControlSplitter()) {
            continue;
        }
        const Integer h = info->GetControlSplitterHeight();
        const bool bottomAligned = info->Group()->Align() == vaBottomAligned;
        // The splitter lies in the gap between groups, and just the part that does not fit needs
        // extra room. With a gap of 10, a splitter of 14 pushes the following groups down by 4,
        // while one of 8 moves nothing. A bottom-aligned group has its splitter above it, so it
        // moves down itself.
        if (h > space) {
            if (bottomAligned) {
                info->OffsetBy(0, h - space);
            }
            Y += h - space;
        }
        // Read after the shift above, so the splitter touches the group's final edge.
        const TRect &b = info->Bounds;
        info->SplitterRect = bottomAligned ? TRect{b.Left, b.Top - h, b.Right, b.Top}
                                           : TRect{b.Left, b.Bottom, b.Right, b.Bottom + h};
    }
    if (FGroupInfos.empty()) {
        return;
    }
    // The origin's Y is counted again as the margin below the last group: a client height of 400,
    // a last bottom of 330 and an origin of 8 leave 62.
    const Integer free
        = GetClientHeight() - (FGroupInfos.back()->Bounds.Bottom + GetGroupsOrigin().Y);
    // Without free height nothing is shrunk; CalculateScrollBar deals with the overflow.
    if (free < 1) {
        return;
    }
    if (restInfo != nullptr) {
        restInfo->Bounds.Bottom += free;
        restInfo->ItemsBounds.Bottom += free;
    }
    for (auto &info : FGroupInfos) {
        if (ExplorerGroup(info.get())->PlacedAtBottom) {
            info->OffsetBy(0, free);
        }
    }
}

void TqxNavBarExplorerBarViewInfo::CalculateScrollBar()
{
    TqxNavBarScrollBar *scrollBar = NavBar()->ScrollBar();
    const bool wasVisible = scrollBar->Visible();
    const Integer content
        = FGroupInfos.empty() ? 0 : GetGroupsOrigin().Y + FGroupInfos.back()->Bounds.Bottom;
    const Integer client = GetClientHeight();
    if (!FGroupInfos.empty() && content > client) {
        // The page is the visible share of the content, scaled to the client height. For a client
        // of 300 and content of 400 it is 225, and the maximum is 100 + 225 = 325, so maximum less
        // page equals the 100 that do not fit.
        const auto page = Integer(std::lround(double(client) * client / content));
        scrollBar->SetScrollParams(0, content - client + page, false, page, scrollBar->Position());
        scrollBar->SetSmallChange(GetGroupCaptionSignSize().cx);
        // Has to follow SetScrollParams, so the new position meets the new range, and to precede
        // the move at the end, which uses that position.
        ScrollToPendingGroup();
        scrollBar->SetVisible(true);
    } else {
        // Everything fits, so a pending request is dropped and cannot scroll a later layout.
        NavBar()->Groups()->SetJustExpandedGroup(nullptr);
        scrollBar->SetVisible(false);
    }
    if (scrollBar->Visible() != wasVisible && !FRelayout) {
        // The client width changed: lay out again once in the new width.
        FRelayout = true;
        {
            TFinallyScope done([&] { FRelayout = false; });
            CalculateBounds();
        }
        // The nested layout has already moved the groups by the scroll position; going on would
        // move them twice.
        return;
    }
    const Integer position = scrollBar->Visible() ? scrollBar->Position() : 0;
    if (position != 0) {
        for (auto &info : FGroupInfos) {
            info->OffsetBy(0, -position);
        }
    }
}

void TqxNavBarExplorerBarViewInfo::ScrollToPendingGroup()
{
    TqxNavBarGroups *groups = NavBar()->Groups();
    TqxNavBarGroup *group = groups->JustExpandedGroup();
    if (group == nullptr) {
        return;
    }
    // Cleared before the lookup, so a request is served once at most, even when the group has no
    // view info.
    groups->SetJustExpandedGroup(nullptr);
    const TqxNavBarGroupViewInfo *info = GetGroupViewInfoByGroup(group);
    if (info == nullptr) {
        return;
    }
    // The groups are not yet moved by the position: their bounds are in content coordinates.
    TqxNavBarScrollBar *scrollBar = NavBar()->ScrollBar();
    const Integer halfSpace = GetSpaceBetweenGroups() / 2;
    const Integer client = GetClientHeight();
    Integer position = 0;
    // A group taller than the client area is shown from its top; any other is placed with its
    // bottom in view. With half a space of 5 and a client of 300, a group ending at 500 gives 205.
    // One ending at 200 gives -95, raised to 0, so the bar goes back to the start.
    if (client < info->Bounds.Height()) {
        position = info->Bounds.Top - halfSpace;
    } else {
        position = std::max(info->Bounds.Bottom + halfSpace - client, 0);
    }
    scrollBar->SetPosition(position);
}

void TqxNavBarExplorerBarViewInfo::ScrollBy(Integer ADelta)
{
    TqxNavBarScrollBar *scrollBar = NavBar()->ScrollBar();
    if (ADelta != 0 && scrollBar->Visible()) {
        scrollBar->SetPosition(scrollBar->Position() + ADelta);
    }
    // Runs for a zero delta too, because callers may have expanded a group just before.
    NavBar()->InvalidateAll(doRecalc);
}

void TqxNavBarExplorerBarViewInfo::MakeLinkVisible(TqxNavBarItemLink *ALink, bool AAtTop)
{
    TqxNavBarGroup *group = ALink->Group();
    if (group == nullptr) {
        return;
    }
    // A collapsed group is opened and laid out first, as the link's bounds are needed below.
    if (!group->Expanded()) {
        group->SetExpanded(true);
        CreateInfo();
        CalculateBounds();
    }
    TqxNavBarLinkViewInfo *link = GetLinkViewInfoByLink(ALink);
    if (link == nullptr) {
        return;
    }
    // The bounds already include the scroll position, so they compare directly with the client
    // area. With a height of 300, a link ending at 330 scrolls by 30; one starting at -15 scrolls
    // by -17, which leaves two pixels above it. A link fully in view gives 0.
    Integer delta = 0;
    if (AAtTop || link->Bounds.Top < 0) {
        delta = link->Bounds.Top - 2;
    } else if (link->Bounds.Bottom > GetClientHeight()) {
        delta = link->Bounds.Bottom - GetClientHeight();
    }
    ScrollBy(delta);
}

void TqxNavBarExplorerBarViewInfo::MakeGroupVisible(TqxNavBarGroup *AGroup,
                                                    bool AExpand,
                                                    bool AAtTop)
{
    if (AExpand && !AGroup->Expanded()) {
        AGroup->SetExpanded(true);
        // Scrolled here, not by the next layout.
        NavBar()->Groups()->SetJustExpandedGroup(nullptr);
        CreateInfo();
        CalculateBounds();
    }
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoByGroup(AGroup);
    if (info == nullptr) {
        return;
    }
    Integer delta = 0;
    // The caption alone decides whether to scroll, so the links of a group whose caption is in
    // view may still reach below the bottom edge.
    if (AAtTop || info->CaptionBounds.Top < 0) {
        delta = info->Bounds.Top - 2;
    } else if (info->CaptionBounds.Bottom > GetClientHeight()) {
        delta = info->CaptionBounds.Bottom - GetClientHeight();
    }
    ScrollBy(delta);
}

void TqxNavBarExplorerBarViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    switch (AStyle->Index()) {
    case nbsBackground:
    case nbsGroupBackground:
        style.Reset(clWindow);
        break;
    case nbsGroupHeader:
        style.Reset(clBtnFace);
        style.SetFontColor(clBtnText);
        style.AddFontStyle(fsBold);
        break;
    case nbsGroupHeaderActive:
        // Starts from the group header to keep its bold font, then replaces the colours. Both back
        // colours are set alike, so no gradient appears.
        style.Copy(nbsGroupHeader);
        AStyle->SetBackColor(clActiveCaption);
        AStyle->SetBackColor2(clActiveCaption);
        style.SetFontColor(clCaptionText);
        break;
    case nbsItem:
    case nbsItemDisabled:
        style.AssignItem(clWindowText, clGrayText);
        break;
    case nbsItemHotTracked:
        style.Copy(nbsItem);
        style.AddFontStyle(fsUnderline);
        break;
    default:
        TqxNavBarViewInfo::AssignDefaultStyle(AStyle);
        break;
    }
}

void TqxNavBarExplorerBarGroupViewInfo::OffsetBy(Integer DX, Integer DY)
{
    TqxNavBarGroupViewInfo::OffsetBy(DX, DY);
    // The splitter has to follow its group when the free height or the scroll position moves it.
    if (!SplitterRect.IsEmpty()) {
        SplitterRect = RectOffsetXY(SplitterRect, DX, DY);
    }
}

// --- element painters ---

const TqxNavBarExplorerBarBorderPainter &TqxNavBarExplorerBarBorderPainter::Instance()
{
    return SharedElementPainter<TqxNavBarExplorerBarBorderPainter>();
}

void TqxNavBarExplorerBarBorderPainter::DoDrawBorder(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     bool ACaptionVisible,
                                                     TColor AColor) const
{
    ACanvas->FillRectWithColor({R.Left, R.Top, R.Left + 1, R.Bottom}, AColor);
    ACanvas->FillRectWithColor({R.Right - 1, R.Top, R.Right, R.Bottom}, AColor);
    ACanvas->FillRectWithColor({R.Left, R.Bottom - 1, R.Right, R.Bottom}, AColor);
    // With a visible caption the top edge is left out, since the caption closes the frame there.
    if (!ACaptionVisible) {
        ACanvas->FillRectWithColor({R.Left, R.Top, R.Right, R.Top + 1}, AColor);
    }
}

const TqxNavBarExplorerBarSignPainter &TqxNavBarExplorerBarSignPainter::Instance()
{
    return SharedElementPainter<TqxNavBarExplorerBarSignPainter>();
}

// Points up for an expanded group and down for a collapsed one. In a 20 by 20 square at the origin
// the centre is (10,10): expanded gives (6,9), (9,6), (13,10), collapsed (6,11), (9,14), (13,10).
// The last point lies one step beyond the mirror image of the first, which suits a polyline that
// leaves out its end pixel, as GDI's does.
std::array<TPoint, 3> ExplorerBarChevron(const TRect &R, bool AExpanded)
{
    const Integer c = AExpanded ? 1 : -1;
    const Integer cx = R.Left + R.Width() / 2;
    const Integer cy = R.Top + R.Height() / 2;
    return {TPoint{cx - 4, cy - c}, TPoint{cx - 1, cy - 4 * c}, TPoint{cx + 3, cy}};
}

void TqxNavBarExplorerBarSignPainter::DoDrawSign(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 TColor ASignColor,
                                                 TColor,
                                                 TColor,
                                                 TqxNavBarObjectStates AState) const
{
    DrawSignBackground(ACanvas, R, AState);
    const bool expanded = (AState & sExpanded) != 0;
    const Integer c = expanded ? 1 : -1;
    TCanvas *canvas = ACanvas->Canvas();
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(ASignColor);
    const std::array<TPoint, 3> first = ExplorerBarChevron(R, expanded);
    // Draws two chevrons four pixels apart. Each gets a second stroke, one pixel shorter at both
    // ends and with its tip moved by c, which thickens the line on the inner side: (7,9), (9,7),
    // (12,10) for the expanded example at ExplorerBarChevron.
    for (Integer shift : {0, 4 * c}) {
        const TPoint b{first[0].X, first[0].Y + shift};
        const TPoint a{first[1].X, first[1].Y + shift};
        const TPoint e{first[2].X, first[2].Y + shift};
        ACanvas->DrawPolyline({b, a, e});
        ACanvas->DrawPolyline({{b.X + 1, b.Y}, {a.X, a.Y + c}, {e.X - 1, e.Y}});
    }
}

void TqxNavBarExplorerBarSignPainter::DrawSignBackground(TqcCanvas *ACanvas,
                                                         const TRect &R,
                                                         TqxNavBarObjectStates AState) const
{
    if ((AState & sHot) != 0) {
        // DrawEdge takes a pointer to a writable rectangle, so it gets a copy.
        TRect edge = R;
        DrawEdge(ACanvas->GetHandle(), &edge, BDR_RAISEDINNER, BF_RECT);
    }
}

// --- painters ---

const TqxNavBarCustomGroupBorderPainter &TqxNavBarExplorerBarPainter::GetGroupBorderPainter() const
{
    return TqxNavBarExplorerBarBorderPainter::Instance();
}

const TqxNavBarCustomSignPainter &TqxNavBarExplorerBarPainter::GetSignPainter() const
{
    return TqxNavBarExplorerBarSignPainter::Instance();
}

void TqxNavBarExplorerBarPainter::DrawGroup(TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqxNavBarElementPainter::DrawGroup(AGroupInfo);
    auto *group = ExplorerGroup(AGroupInfo);
    // Drawn separately because the splitter lies outside the group's own bounds.
    if (!group->SplitterRect.IsEmpty()) {
        DrawGroupControlSplitter(group);
    }
}

void TqxNavBarExplorerBarPainter::DrawGroupBorder(TqxNavBarGroupViewInfo *AGroupInfo)
{
    // A collapsed group shows no items area, and that area is what the border surrounds.
    if (!ViewInfo()->IsGroupExpanded(AGroupInfo->Group())) {
        return;
    }
    GetGroupBorderPainter().DrawBorder(GetqcCanvas(),
                                       AGroupInfo->ItemsBounds,
                                       AGroupInfo->IsCaptionVisible(),
                                       AGroupInfo->GetBorderColor());
}

void TqxNavBarExplorerBarPainter::DrawGroupCaptionImage(TqxNavBarGroupViewInfo *AGroupInfo)
{
    DrawNavBarImage(GetqcCanvas(),
                    AGroupInfo->GetImageList(),
                    AGroupInfo->GetImageIndex(),
                    AGroupInfo->ImageBounds,
                    true);
}

void TqxNavBarExplorerBarPainter::DrawGroupCaptionSign(TqxNavBarGroupViewInfo *AGroupInfo)
{
    if (!AGroupInfo->Group()->ShowExpandButton()) {
        return;
    }
    const TqxNavBarStyleValues caption = AGroupInfo->GetCaptionValues();
    // The plain sign painter ignores the two caption colours; they are passed for painters that
    // blend the sign into the caption. GetSignPainter is virtual, so a derived view changes the
    // sign without overriding this method.
    GetSignPainter().DrawSign(GetqcCanvas(),
                              AGroupInfo->SignBounds,
                              AGroupInfo->GetCaptionSignColor(),
                              caption.Color,
                              caption.Color2,
                              AGroupInfo->GetState());
}

const TqxNavBarCustomSelectionPainter &
TqxNavBarUltraFlatExplorerBarPainter::GetSelectionPainter() const
{
    return TqxNavBarUltraFlatSelectionPainter::Instance();
}

// The values come from the caller, so a painter with its own pane colours can reuse this. The fill
// covers the bar's whole client rectangle, not just the part under the groups.
void TqxNavBarExplorerBarPainter::DrawPaneBackground(const TqxNavBarStyleValues &AValues)
{
    TqxNavBarBase *bar = NavBar();
    GetBackgroundPainter().DrawBackground(
        GetqcCanvas(), bar->ClientRect(), true, bar->Color(), AValues);
}
