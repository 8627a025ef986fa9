/*
 * Treats the bar's active group as the one open group, so that opening a group, or showing one,
 * comes down to changing the active group. A link is brought into view by moving its group's top
 * visible link index, with a new layout after each step. UpdateScrollBar works on bounds that are
 * already laid out: it stretches the open group, moves the groups after it and then places the
 * scroll buttons. The element painters keep no state and derive their frame colours from a back
 * colour and the state bits.
 */
#include "ui/navbar/views/base_views.h"

#include "platform/fw/graphics/graphics_objects.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/shared_element_painter.h"
#include "ui/navbar/views/view_registry.h"

#include <algorithm>

// --- styles ---

void TqxNavBarBaseViewInfo::AssignSideBarStyle(TqxNavBarDefaultStyle *AStyle,
                                               const TSideBarStyleColors &AColors)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    switch (AStyle->Index()) {
    case nbsBackground:
        style.Reset(AColors.Background);
        break;
    case nbsGroupBackground:
        style.Reset(AColors.GroupBackground);
        break;
    case nbsGroupHeader:
        style.Reset(AColors.GroupHeader);
        if (AColors.CenteredGroupHeader) {
            style.SetCenteredText(AColors.GroupHeaderText);
        } else {
            style.SetFontColor(AColors.GroupHeaderText);
        }
        break;
    case nbsItem:
    case nbsItemDisabled:
        style.AssignItem(clBtnText, clBtnShadow);
        break;
    default:
        // The qualified call bypasses virtual dispatch, so a derived AssignDefaultStyle that hands
        // its work to this helper is not entered again.
        TqxNavBarViewInfo::AssignDefaultStyle(AStyle);
        break;
    }
}

// --- layout ---

bool TqxNavBarBaseViewInfo::IsGroupExpanded(TqxNavBarGroup *AGroup) const
{
    // The group's own Expanded flag has no say here, unlike in the explorer bar views.
    return AGroup == NavBar()->GetActiveGroup();
}

void TqxNavBarBaseViewInfo::ExpandGroup(TqxNavBarGroup *AGroup)
{
    if (NavBar()->GetActiveGroupIndex() != AGroup->GetIndex()) {
        NavBar()->SetActiveGroup(AGroup);
    }
}

void TqxNavBarBaseViewInfo::MakeGroupVisible(TqxNavBarGroup *AGroup, bool, bool)
{
    // Both flags are ignored: an active group is open by definition, and its caption is not
    // scrolled.
    NavBar()->SetActiveGroup(AGroup);
}

void TqxNavBarBaseViewInfo::MakeLinkVisible(TqxNavBarItemLink *ALink, bool AAtTop)
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarGroup *group = ALink->Group();
    if (group == nullptr) {
        return;
    }
    // The links of a group that was not active may have no view infos yet, so the infos and bounds
    // are rebuilt before the lookups below.
    if (group != bar->GetActiveGroup()) {
        bar->SetActiveGroup(group);
        CreateInfo();
        CalculateBounds();
    }
    TqxNavBarGroupViewInfo *groupInfo = GetGroupViewInfoByGroup(group);
    TqxNavBarLinkViewInfo *linkInfo
        = groupInfo != nullptr ? groupInfo->GetLinkViewInfoByLink(ALink) : nullptr;
    if (linkInfo == nullptr) {
        return;
    }
    const Integer position = groupInfo->IndexOfLink(linkInfo);
    // The link becomes the first visible one when asked for, when it lies at or above the top
    // edge, or when it is taller than the area and could never fit by stepping.
    if (AAtTop || linkInfo->Bounds.Top <= groupInfo->ItemsBounds.Top
        || groupInfo->ItemsBounds.Height() < linkInfo->Bounds.Height()) {
        group->SetTopVisibleLinkIndex(position);
    } else {
        // Each step moves the link up by one row; stop once it is inside or cannot move.
        while (groupInfo->ItemsBounds.Bottom < linkInfo->Bounds.Bottom) {
            const Integer before = group->TopVisibleLinkIndex();
            group->SetTopVisibleLinkIndex(before + 1);
            if (group->TopVisibleLinkIndex() == before) {
                break;
            }
            CalculateBounds();
            // Both infos are looked up again after the layout, so the loop does not depend on the
            // old pointers or bounds.
            groupInfo = GetGroupViewInfoByGroup(group);
            linkInfo = groupInfo != nullptr ? groupInfo->GetLinkViewInfoByLink(ALink) : nullptr;
            if (linkInfo == nullptr) {
                break;
            }
        }
    }
    bar->InvalidateAll(doRecalc);
}

Integer TqxNavBarBaseViewInfo::GetActiveGroupMinHeight() const
{
    TqxNavBarGroupViewInfo *active = GetActiveGroupViewInfo();
    if (active == nullptr) {
        return 0;
    }
    // Leaves room for two scroll buttons and three indents, or for the top visible link if that
    // needs more. Buttons of 16 and indents of 5 give 47; a link of 60 with a links indent of 4
    // raises it to 64.
    Integer minimum = 2 * GetScrollButtonHeight() + 3 * GetScrollButtonVertIndent();
    const Integer top = active->Group()->TopVisibleLinkIndex();
    if (top >= 0 && top < active->GetLinkCount()) {
        minimum = std::max(minimum, active->GetLink(top)->Bounds.Height() + GetGroupLinksIndent());
    }
    return minimum;
}

void TqxNavBarBaseViewInfo::UpdateScrollBar()
{
    TqxNavBarGroupViewInfo *active = GetActiveGroupViewInfo();
    if (FGroupInfos.empty() || active == nullptr) {
        return;
    }
    // Negative when the groups already run past the client area; the open group then shrinks, but
    // not below its minimum. With items at 100 to 120 and a minimum of 47, a free height of -10
    // would leave 10, so free becomes 100 + 47 - 120 = 27 and the later groups run past the bottom
    // edge.
    Integer free = GetClientHeight() - FGroupInfos.back()->Bounds.Bottom;
    const Integer minimum = GetActiveGroupMinHeight();
    if (active->ItemsBounds.Bottom + free < active->ItemsBounds.Top + minimum) {
        free = active->ItemsBounds.Top + minimum - active->ItemsBounds.Bottom;
    }
    active->StretchBy(0, free);
    for (Integer i = IndexOfGroupViewInfo(active) + 1; i < GetGroupViewInfoCount(); ++i) {
        GetGroupViewInfo(i)->OffsetBy(0, free);
    }
    // Comes last, once the open group has its final bounds.
    CalculateScrollButtonsBounds();
}

// --- element painters ---

TqxNavBarCustomSelectionPainter::TColors
TqxNavBarBaseSelectionPainter::GetSelectionColors(TqxNavBarObjectStates AState,
                                                  TColor ABackColor) const
{
    TColors colors;
    // Swapping the light and dark edges makes a pressed selection look sunken and any other one
    // raised.
    if (IsPressedState(AState)) {
        colors.OuterLeftTop = DarkenBy20(ABackColor);
        colors.OuterRightBottom = LightenBy20(ABackColor);
    } else {
        colors.OuterLeftTop = LightenBy20(ABackColor);
        colors.OuterRightBottom = DarkenBy20(ABackColor);
    }
    return colors;
}

void TqxNavBarFramedButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                                const TRect &R,
                                                const TqxNavBarStyleValues &AValues,
                                                TColor ABorderColor,
                                                TqxNavBarObjectStates AState) const
{
    // The background goes first because the frame is drawn over it; the active line below then
    // covers the frame's bottom row.
    TqxNavBarCustomButtonPainter::DoDrawButton(ACanvas, R, AValues, ABorderColor, AState);
    const TFrame frame = GetFrame(AValues.Color, AState);
    DrawTwoLevelFrame(ACanvas,
                      R,
                      frame.OuterLeftTop,
                      frame.OuterRightBottom,
                      frame.InnerLeftTop,
                      frame.InnerRightBottom);
    if (DrawsActiveLine() && (AState & sActive) != 0) {
        ACanvas->FillRectWithColor({R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBlack);
    }
}

TqxNavBarFramedButtonPainter::TFrame
TqxNavBarBaseButtonPainter::GetFrame(TColor c, TqxNavBarObjectStates AState) const
{
    if ((AState & sPressed) != 0) {
        // The values follow the field order of TFrame: outer left-top, outer right-bottom, inner
        // left-top, inner right-bottom. Reordering the fields would silently change the look of
        // the buttons.
        return {DarkenBy20(c), DarkenBy20(c), DarkenBy70(c), DarkenBy70(c)};
    }
    return {LightenBy20(c), DarkenBy20(c), LightenBy70(c), DarkenBy70(c)};
}

TqxNavBarFramedButtonPainter::TFrame
TqxNavBarFlatButtonPainter::GetFrame(TColor c, TqxNavBarObjectStates AState) const
{
    // Pressed is tested before hot, so a button in both states looks sunken. At rest just the
    // outer level is drawn, and hot adds the inner right-bottom edge.
    if ((AState & sPressed) != 0) {
        return {DarkenBy20(c), LightenBy20(c), DarkenBy70(c), clNone};
    }
    if ((AState & sHot) != 0) {
        return {LightenBy20(c), DarkenBy20(c), clNone, DarkenBy70(c)};
    }
    return {LightenBy20(c), DarkenBy70(c), clNone, clNone};
}

// The size follows the button's height alone; the width serves to centre the tip. A 16 by 16
// button at the origin gives q = 4 and x = 7: the upward triangle is (7,5), (4,8), (10,8), the
// downward one (7,9), (4,6), (10,6). From a height of 4 to 7, q is 1 and the three corners fall on
// one point.
std::array<TPoint, 3> ScrollButtonTriangle(const TRect &R, bool ATop)
{
    const Integer h = R.Bottom - R.Top;
    const Integer q = h / 4;
    const Integer x = R.Left + (R.Right - R.Left) / 2 - 1;
    if (ATop) {
        const Integer y = R.Top + h / 2 - q / 2 - 1;
        return {TPoint{x, y}, TPoint{x - q + 1, y + q - 1}, TPoint{x + q - 1, y + q - 1}};
    }
    const Integer y = R.Top + h / 2 + q / 2 - 1;
    return {TPoint{x, y}, TPoint{x - q + 1, y - q + 1}, TPoint{x + q - 1, y - q + 1}};
}

void TqxNavBarBaseScrollButtonsPainter::DoDrawButton(
    TqcCanvas *ACanvas,
    const TRect &R,
    const TqxNavBarCustomButtonPainter &AButtonPainter,
    const TqxNavBarStyleValues &AValues,
    TColor ABorderColor,
    TqxNavBarObjectStates AState,
    bool ATop) const
{
    // The button comes from the painter passed in, so the arrow sits on whatever button style the
    // caller uses.
    AButtonPainter.DrawButton(ACanvas, R, AValues, ABorderColor, AState);
    const TColor color = (AState & sDisabled) != 0 ? clGrayText : clBlack;
    TCanvas *canvas = ACanvas->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Pen()->SetStyle(psSolid);
    // Pen and brush share one colour, so the triangle has no visible outline. Both stay changed on
    // the canvas afterwards.
    canvas->Pen()->SetColor(color);
    const std::array<TPoint, 3> points = ScrollButtonTriangle(R, ATop);
    ACanvas->DrawPolygon({points.begin(), points.end()});
}

// --- painters ---

const TqxNavBarCustomButtonPainter &TqxNavBarBasePainter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarBaseButtonPainter>();
}

const TqxNavBarCustomSelectionPainter &TqxNavBarBasePainter::GetSelectionPainter() const
{
    return SharedElementPainter<TqxNavBarBaseSelectionPainter>();
}

const TqxNavBarCustomScrollButtonsPainter &TqxNavBarBasePainter::GetScrollButtonsPainter() const
{
    return SharedElementPainter<TqxNavBarBaseScrollButtonsPainter>();
}

const TqxNavBarCustomButtonPainter &TqxNavBarFlatPainter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarFlatButtonPainter>();
}

// The numbers are also the keys UnregisterBaseViews removes by, so the two functions have to
// change together.
void RegisterBaseViews()
{
    RegisterView(0, QStringLiteral("BaseView"), TqxNavBarPainterClass::Of<TqxNavBarBasePainter>());
    RegisterView(1, QStringLiteral("FlatView"), TqxNavBarPainterClass::Of<TqxNavBarFlatPainter>());
}

void UnregisterBaseViews()
{
    UnregisterView(0);
    UnregisterView(1);
}
