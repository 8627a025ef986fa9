/*
 * Computes where a group's caption, image, sign and links lie, and which styles apply to them.
 * CreateLinkViewInfos has to run before CalculateBounds, which places only the link infos that
 * exist; StretchBy then adjusts the finished rectangles. The visibility checks for image and sign
 * read those stored rectangles, so they mean something only after the layout. GetState is worked
 * out afresh from the bar on each call and selects both the custom and the default caption style,
 * which are then resolved together.
 */
#include "ui/common/core/geometry.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/viewinfo/view_info_factory.h"
#include "ui/navbar/viewinfo/view_info_support.h"

#include <algorithm>

// The view information of one group: its caption, its links and their layout, and the styles
// of the caption and the items area.

using namespace navbar_view_info;

namespace {

/// The style index of a caption in its state, from the indexes of the active (or special)
/// and the normal caption, each pressed, hot and plain.
Integer CaptionStyleIndex(TqxNavBarObjectStates AState,
                          const std::array<Integer, 3> &AActive,
                          const std::array<Integer, 3> &ANormal)
{
    // Special counts like active here. Pressed is tested before hot because GetState sets both for
    // a pressed group; active plus hot, for example, picks AActive[1].
    const std::array<Integer, 3> &set = (AState & (sActive | sSpecial)) != 0 ? AActive : ANormal;
    if ((AState & sPressed) != 0) {
        return set[0];
    }
    return (AState & sHot) != 0 ? set[1] : set[2];
}

} // namespace

TqxNavBarGroupViewInfo::TqxNavBarGroupViewInfo(TqxNavBarViewInfo *AOwnerInfo,
                                               TqxNavBarGroup *AGroup,
                                               bool ACaptionShown,
                                               bool AItemsShown)
    : TqxNavBarCustomItemViewInfo(AOwnerInfo, ACaptionShown, true)
    , ItemsShown(AItemsShown)
    , FGroup(AGroup)
{}

TqxNavBarGroupViewInfo::~TqxNavBarGroupViewInfo() = default;

Integer TqxNavBarGroupViewInfo::IndexOfLink(const TqxNavBarLinkViewInfo *ALinkInfo) const
{
    return IndexWhere(FLinkInfos, [ALinkInfo](auto *AInfo) { return AInfo == ALinkInfo; });
}

TqxNavBarLinkViewInfo *
TqxNavBarGroupViewInfo::GetLinkViewInfoByLink(const TqxNavBarItemLink *ALink) const
{
    return FindWhere(FLinkInfos, [ALink](auto *AInfo) { return AInfo->Link() == ALink; });
}

TqxNavBarObjectStates TqxNavBarGroupViewInfo::GetState() const
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarObjectStates state = 0;
    // A press shows only while the pointer is still on the group, so moving off it drops both the
    // pressed and the hot state.
    if (bar->PressedGroup == FGroup && bar->HotGroup == FGroup) {
        state |= sPressed;
    }
    if (bar->HotGroup == FGroup) {
        state |= sHot;
    }
    if (FGroup->Expanded()) {
        state |= sExpanded;
    }
    // Being the active group is not enough for either flag: the view must highlight active groups
    // for sActive, and must support special groups, with the option switched on, for sSpecial.
    const bool active = bar->GetActiveGroup() == FGroup;
    if (active && OwnerInfo()->HighlightsActiveGroup()) {
        state |= sActive;
    }
    if (active && OwnerInfo()->SupportsSpecialGroup() && bar->OptionsView()->ShowSpecialGroup()) {
        state |= sSpecial;
    }
    return state | NavBar()->FocusStateOf(FGroup->GetCaptionPanelAccessibilityHelper());
}

bool TqxNavBarGroupViewInfo::UseLargeImages() const
{
    return OwnerInfo()->AllowsLargeGroupImages() && !FGroup->UseSmallImages();
}

Integer TqxNavBarGroupViewInfo::GetImageIndex() const
{
    return UseLargeImages() ? FGroup->LargeImageIndex() : FGroup->SmallImageIndex();
}

void TqxNavBarGroupViewInfo::OffsetBy(Integer DX, Integer DY)
{
    TqxNavBarCustomItemViewInfo::OffsetBy(DX, DY);
    ItemsBounds = Offset(ItemsBounds, DX, DY);
    CaptionTextBounds = Offset(CaptionTextBounds, DX, DY);
    SignBounds = Offset(SignBounds, DX, DY);
    for (auto &link : FLinkInfos) {
        link->OffsetBy(DX, DY);
    }
}

bool TqxNavBarGroupViewInfo::AreLinksVisible() const
{
    return ItemsShown && OwnerInfo()->AreGroupLinksVisible(FGroup);
}

void TqxNavBarGroupViewInfo::CreateLinkViewInfos()
{
    FLinkInfos.clear();
    // With hidden links or a hosted control the list stays empty, so the layout has no links to
    // place.
    if (!AreLinksVisible() || ShowsGroupControl()) {
        return;
    }
    for (Integer i = 0; i < FGroup->LinkCount(); ++i) {
        TqxNavBarItemLink *link = FGroup->Link(i);
        // Links without an item or with a hidden one are skipped, so an index into FLinkInfos can
        // differ from the link's index in the group.
        if (link->Item() != nullptr && link->Item()->Visible()) {
            FLinkInfos.push_back(Painter()->CreateLinkViewInfo(this, link, true, true));
        }
    }
}

Integer TqxNavBarGroupViewInfo::GetCaptionHeight()
{
    // The sample has a tall letter and one with a descender, so the height depends on the font and
    // not on the group's caption text.
    return OwnerInfo()->GetGroupCaptionHeightAddon()
           + FontTextHeight(GetCaptionFont(), QStringLiteral("Wg"));
}

UINT TqxNavBarGroupViewInfo::GetDrawTextFlags() const
{
    const TqxNavBarStyleValues values = GetCaptionValues();
    const UINT horz = values.HAlignment == haCenter  ? DT_CENTER
                      : values.HAlignment == haRight ? DT_RIGHT
                                                     : DT_LEFT;
    const UINT vert = values.VAlignment == vaCenter   ? DT_VCENTER
                      : values.VAlignment == vaBottom ? DT_BOTTOM
                                                      : DT_TOP;
    // DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
    return horz | vert | DT_SINGLELINE | DT_END_ELLIPSIS;
}

bool TqxNavBarGroupViewInfo::IsCaptionVisible() const
{
    if (!CaptionShown || !NavBar()->OptionsView()->ShowGroupCaptions()) {
        return false;
    }
    // The group's own ShowCaption counts only in views that allow hiding a caption; in the others
    // it is ignored.
    return !OwnerInfo()->CanHideGroupCaption() || FGroup->ShowCaption();
}

bool TqxNavBarGroupViewInfo::IsCaptionImageVisible() const
{
    if (!OwnerInfo()->ShowsGroupCaptionImage()) {
        return false;
    }
    // Only the horizontal extent is compared, since the layout may let the image rise above the
    // caption. It must also end before the sign, if there is one.
    const bool inside
        = CaptionBounds.Left <= ImageBounds.Left && ImageBounds.Right <= CaptionBounds.Right;
    return inside && (SignBounds.IsEmpty() || ImageBounds.Right <= SignBounds.Left);
}

bool TqxNavBarGroupViewInfo::IsCaptionSignVisible() const
{
    return OwnerInfo()->ShowsGroupCaptionSign() && RectContainsRect(CaptionBounds, SignBounds);
}

// Y enters as the top of this group and leaves as the top of the next, so groups have to be laid
// out in order from top to bottom.
void TqxNavBarGroupViewInfo::CalculateBounds(Integer X, Integer &Y)
{
    TqxNavBarViewInfo *info = OwnerInfo();
    const Integer w = info->GetClientWidth();
    // X serves as the margin on both sides: with a client width of 150 and X = 8 the caption spans
    // 8 to 142. Its height stays zero unless the caption is visible.
    CaptionBounds = {X, Y, w - X, Y};
    ImageBounds = {};
    SignBounds = {};
    CaptionTextBounds = {};
    if (info->HasScrollButtonsInCaptions()) {
        TqxNavBarGroupViewInfo *active = info->GetActiveGroupViewInfo();
        const Integer index = info->IndexOfGroupViewInfo(this);
        // The active group's caption and the one directly after it give up room at the right for
        // the scroll buttons.
        if (active == this
            || (active != nullptr && index == info->IndexOfGroupViewInfo(active) + 1)) {
            CaptionBounds.Right -= GetCaptionHeight() + 2;
        }
    }
    if (IsCaptionVisible()) {
        CaptionBounds.Bottom = Y + GetCaptionHeight();
        CaptionTextBounds = RectInflated(CaptionBounds, -2, -1);
        if (info->ShowsGroupCaptionImage()) {
            const TRect offsets = info->GetGroupCaptionImageOffsets();
            ImageBounds.Left = CaptionBounds.Left + offsets.Left;
            ImageBounds.Bottom = CaptionBounds.Bottom;
            ImageBounds.Right = ImageBounds.Left + GetImageWidth();
            ImageBounds.Top = ImageBounds.Bottom - GetImageHeight();
            const Integer c
                = info->IsGroupImageOverCaptionTop() ? info->GetGroupCaptionHeightAddon() : 0;
            // The image stands on the caption's bottom and is too tall here. With a caption from 0
            // to 20, an image of 32 and c = 0, d is 12: the caption moves to 12..32 and the image
            // fills 0..32. With the image over the caption top and c = 4, d is 20: the caption
            // grows to 0..40 and the image lies at 4..36, leaving 4 above and below.
            if (ImageBounds.Top - 2 * c < CaptionBounds.Top) {
                const Integer d = CaptionBounds.Top + 2 * c - ImageBounds.Top;
                CaptionBounds.Bottom += d;
                CaptionTextBounds.Bottom += d;
                if (!info->IsGroupImageOverCaptionTop()) {
                    CaptionBounds.Top += d;
                    CaptionTextBounds.Top += d;
                }
                ImageBounds = Offset(ImageBounds, 0, d - c);
            } else {
                // Centres a smaller image: one of 16 in a caption of 24 starts at 8..24 and moves
                // up by 4 to 4..20.
                ImageBounds
                    = Offset(ImageBounds, 0, ImageBounds.Height() / 2 - CaptionBounds.Height() / 2);
            }
            CaptionTextBounds.Left = ImageBounds.Right + info->GetGroupCaptionImageTextIndent();
        }
        if (info->ShowsGroupCaptionSign()) {
            // Measured after the image step, which may have made the caption taller. A sign of 22
            // in a caption of 26 gets a margin of 2; one larger than the square sticks out, and
            // IsCaptionSignVisible then rejects it.
            const Integer h = CaptionBounds.Height();
            const TRect square{CaptionBounds.Right - h,
                               CaptionBounds.Top,
                               CaptionBounds.Right,
                               CaptionBounds.Bottom};
            const TSize size = info->GetGroupCaptionSignSize();
            SignBounds = ::Bounds(square.Left + (square.Width() - size.cx) / 2,
                                  square.Top + (square.Height() - size.cy) / 2,
                                  size.cx,
                                  size.cy);
            CaptionTextBounds.Right = square.Left;
        }
    }
    DesignBounds = {};
    FocusBounds = (GetState() & sFocused) != 0 ? RectInflated(CaptionBounds, -2, -2) : TRect{};
    // The right edge comes from w - X again, because the caption may have been shortened for a
    // scroll button while the items area keeps the full width.
    Bounds = {CaptionBounds.Left, CaptionBounds.Top, w - X, CaptionBounds.Bottom};
    if (AreLinksVisible() && ShowsGroupControl()) {
        Bounds.Bottom = CaptionBounds.Bottom + GroupControlClientHeight();
    } else if (AreLinksVisible()) {
        const Integer indent = info->GetGroupLinksIndent();
        Integer y = CaptionBounds.Bottom + indent;
        Integer x = X;
        const bool iconView = info->AllowsIconView() && FGroup->ShowAsIconView();
        for (Integer i = 0; i < GetLinkCount(); ++i) {
            TqxNavBarLinkViewInfo *link = GetLink(i);
            link->CalculateBounds(x, y);
            if (iconView) {
                // A link that passes the caption's right edge is laid out again at the start of a
                // new row. With X = 0, an edge at 100 and links 40 wide, the third would end at
                // 120 and so wraps. The first link has no predecessor to go below and stays where
                // it is.
                if (i > 0 && link->Bounds.Right > CaptionBounds.Right) {
                    link->CalculateBounds(X, GetLink(i - 1)->Bounds.Bottom);
                }
                x = link->Bounds.Right;
                y = link->Bounds.Top;
            } else {
                y = link->Bounds.Bottom;
            }
        }
        // A group without links still gets the indent twice, so its items area does not collapse
        // unless the indent is zero.
        const Integer last = GetLinkCount() > 0 ? GetLink(GetLinkCount() - 1)->Bounds.Bottom
                                                : CaptionBounds.Bottom + indent;
        Bounds.Bottom = last + indent;
    }
    // The handler sees and may change the height without the caption. This runs before ItemsBounds
    // and Y are set so that both follow the new height; links already placed do not move.
    if (FGroup->Expanded() && NavBar()->OnCalcGroupClientHeight) {
        Integer height = Bounds.Height() - CaptionBounds.Height();
        NavBar()->OnCalcGroupClientHeight(NavBar(), this, height);
        Bounds.Bottom = Bounds.Top + CaptionBounds.Height() + height;
    }
    ItemsBounds = {CaptionBounds.Left, CaptionBounds.Bottom, Bounds.Right, Bounds.Bottom};
    Y = Bounds.Bottom + info->GetSpaceBetweenGroups();
}

void TqxNavBarGroupViewInfo::StretchBy(Integer DWidth, Integer DHeight)
{
    Bounds.Right += DWidth;
    Bounds.Bottom += DHeight;
    ItemsBounds.Right += DWidth;
    ItemsBounds.Bottom += DHeight;
    if (GetLinkCount() == 0) {
        return;
    }
    // Clamps the scroll position to the existing links: index 9 with 4 links becomes 3. All links
    // then shift up so that this one takes the place of the first. Each call shifts again, so a
    // second call needs a fresh CalculateBounds before it.
    const Integer top = std::max(0, std::min(FGroup->TopVisibleLinkIndex(), GetLinkCount() - 1));
    const Integer dy = GetLink(top)->Bounds.Top - GetLink(0)->Bounds.Top;
    for (auto &link : FLinkInfos) {
        link->OffsetBy(0, -dy);
    }
}

TqxNavBarStyleValues TqxNavBarGroupViewInfo::GetBackgroundValues() const
{
    return TqxNavBarViewInfo::ResolveStyle(FGroup->CustomStyles()->GetStyle(ngcsBackground),
                                           OwnerInfo()->DefaultStyle(nbsGroupBackground));
}

TqxNavBarStyleValues TqxNavBarGroupViewInfo::GetControlValues() const
{
    TqxNavBarStyleValues values = TqxNavBarViewInfo::ResolveStyle(
        FGroup->CustomStyles()->GetStyle(ngcsControl), OwnerInfo()->DefaultStyle(nbsGroupControl));
    // One missing colour is enough to replace both, so a control's colour is not mixed with one
    // from the group background.
    if (values.Color == clNone || values.Color2 == clNone) {
        // Only the colours, alphas and gradient fall back; a picture given to the control
        // stays the control's.
        TPicture *image = values.Image;
        values = GetBackgroundValues();
        values.Image = image;
    }
    return values;
}

TqxNavBarStyleItem *TqxNavBarGroupViewInfo::GetCaptionCustomStyle() const
{
    // The three indexes must stay in the order pressed, hot, plain that CaptionStyleIndex expects,
    // and match the order in GetCaptionDefaultStyle.
    const Integer index
        = CaptionStyleIndex(GetState(),
                            {ngcsHeaderActivePressed, ngcsHeaderActiveHotTracked, ngcsHeaderActive},
                            {ngcsHeaderPressed, ngcsHeaderHotTracked, ngcsHeader});
    return FGroup->CustomStyles()->GetStyle(index);
}

TqxNavBarBaseStyle *TqxNavBarGroupViewInfo::GetCaptionDefaultStyle() const
{
    const Integer index = CaptionStyleIndex(
        GetState(),
        {nbsGroupHeaderActivePressed, nbsGroupHeaderActiveHotTracked, nbsGroupHeaderActive},
        {nbsGroupHeaderPressed, nbsGroupHeaderHotTracked, nbsGroupHeader});
    return OwnerInfo()->DefaultStyle(index);
}

TqxNavBarStyleValues TqxNavBarGroupViewInfo::GetCaptionValues() const
{
    return TqxNavBarViewInfo::ResolveStyle(GetCaptionCustomStyle(), GetCaptionDefaultStyle());
}

// The result is the group's own scratch font, filled anew on each call, so a caller must not free
// it or expect its values to outlast the next call.
TFont *TqxNavBarGroupViewInfo::GetCaptionFont()
{
    TqxNavBarViewInfo::ResolveFont(
        GetCaptionCustomStyle(), GetCaptionDefaultStyle(), FScratchFont.get());
    return FScratchFont.get();
}

// Resolves the colour alone and leaves the scratch font untouched, which lets this method be
// const.
TColor TqxNavBarGroupViewInfo::GetCaptionFontColor() const
{
    return TqxNavBarViewInfo::ResolveFontColor(GetCaptionCustomStyle(), GetCaptionDefaultStyle());
}
