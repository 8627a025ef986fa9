#include "ui/navbar/viewinfo/view_info.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/focus/nav_bar_focus_helper.h"
#include "ui/navbar/painters/nav_bar_painter.h"

#include <algorithm>
#include <cmath>

namespace {

TRect Offset(const TRect &R, Integer DX, Integer DY)
{
    return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

bool Contains(const TRect &R, TPoint P)
{
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

/// Measures the text on the shared screen canvas with DT_CALCRECT.
TRect MeasureText(TFont *AFont, const QString &AText, TRect R, UINT AFlags)
{
    TqcScreenCanvas *canvas = GetScreenCanvas();
    canvas->SetFont(AFont);
    DrawTextOnDC(canvas->Canvas()->DrawingHandle(), AText, R, AFlags | DT_CALCRECT);
    canvas->ReleaseHandle();
    return R;
}

Integer FontTextHeight(TFont *AFont, const QString &AText)
{
    TqcScreenCanvas *canvas = GetScreenCanvas();
    canvas->SetFont(AFont);
    const Integer height = canvas->GetTextHeight(AText);
    canvas->ReleaseHandle();
    return height;
}

/// The position of the first element the test accepts, -1 when none.
template<class V, class P>
Integer IndexWhere(const V &AList, P ATest)
{
    for (std::size_t i = 0; i < AList.size(); ++i) {
        if (ATest(AList[i].get())) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

template<class V, class P>
auto FindWhere(const V &AList, P ATest) -> decltype(AList.front().get())
{
    const Integer index = IndexWhere(AList, ATest);
    return index == -1 ? nullptr : AList[std::size_t(index)].get();
}

/// The style index of a caption in its state, from the indexes of the active (or special)
/// and the normal caption, each pressed, hot and plain.
Integer CaptionStyleIndex(TqxNavBarObjectStates AState,
                          const std::array<Integer, 3> &AActive,
                          const std::array<Integer, 3> &ANormal)
{
    const std::array<Integer, 3> &set = (AState & (sActive | sSpecial)) != 0 ? AActive : ANormal;
    if ((AState & sPressed) != 0) {
        return set[0];
    }
    return (AState & sHot) != 0 ? set[1] : set[2];
}

} // namespace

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

TqxNavBarCustomViewInfo::TqxNavBarCustomViewInfo(TqxNavBarPainter *APainter)
    : FPainter(APainter)
    , FNavBar(APainter->NavBar())
    , FScaleRatio(std::max((Screen != nullptr ? Screen->PixelsPerInch() : 96) / 96.0, 1.0))
{}

Integer TqxNavBarCustomViewInfo::ScaleValue(Integer V) const
{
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

TCustomImageList *TqxNavBarCustomItemViewInfo::GetImageList() const
{
    TqxNavBarImageOptions *images = NavBar()->OptionsImage();
    const bool large = UseLargeImages();
    const TqxNavBarObjectStates state = GetState();
    using K = TqxNavBarImageOptions;
    if ((state & sDisabled) != 0
        && images->Images(large ? K::DisabledLarge : K::DisabledSmall) != nullptr) {
        return images->Images(large ? K::DisabledLarge : K::DisabledSmall);
    }
    if ((state & (sActive | sHot | sPressed | sSelected)) != 0
        && images->Images(large ? K::HotLarge : K::HotSmall) != nullptr) {
        return images->Images(large ? K::HotLarge : K::HotSmall);
    }
    return images->Images(large ? K::Large : K::Small);
}

Integer TqxNavBarCustomItemViewInfo::GetImageHeight() const
{
    return FOwnerInfo->GetImageSize(UseLargeImages()).cy;
}

Integer TqxNavBarCustomItemViewInfo::GetImageWidth() const
{
    return FOwnerInfo->GetImageSize(UseLargeImages()).cx;
}

void TqxNavBarCustomItemViewInfo::OffsetBy(Integer DX, Integer DY)
{
    CaptionBounds = Offset(CaptionBounds, DX, DY);
    DesignBounds = Offset(DesignBounds, DX, DY);
    FocusBounds = Offset(FocusBounds, DX, DY);
    ImageBounds = Offset(ImageBounds, DX, DY);
    Bounds = Offset(Bounds, DX, DY);
}

// --- TqxNavBarLinkViewInfo ---

TqxNavBarLinkViewInfo::TqxNavBarLinkViewInfo(TqxNavBarGroupViewInfo *AGroupInfo,
                                             TqxNavBarItemLink *ALink,
                                             bool ACaptionShown,
                                             bool AImageShown)
    : TqxNavBarCustomItemViewInfo(AGroupInfo->OwnerInfo(), ACaptionShown, AImageShown)
    , FGroupInfo(AGroupInfo)
    , FLink(ALink)
    , FItem(ALink->Item())
{}

TqxNavBarObjectStates TqxNavBarLinkViewInfo::GetState() const
{
    TqxCustomNavBar *bar = NavBar();
    TqxNavBarObjectStates state = 0;
    if (FItem != nullptr && !FItem->Enabled()) {
        state |= sDisabled;
    }
    if (bar->PressedLink == FLink && bar->HotLink == FLink) {
        state |= sPressed;
    }
    if (FLink->IsSelected()) {
        state |= sSelected;
    }
    if (bar->HotLink == FLink) {
        state |= sHot;
    }
    return state | NavBarFocusState(FLink->GetAccessibilityHelper());
}

bool TqxNavBarLinkViewInfo::UseLargeImages() const
{
    return OwnerInfo()->AllowsLargeLinkImages() && !FGroupInfo->Group()->LinksUseSmallImages();
}

Integer TqxNavBarLinkViewInfo::GetImageIndex() const
{
    if (FItem == nullptr) {
        return -1;
    }
    return UseLargeImages() ? FItem->LargeImageIndex() : FItem->SmallImageIndex();
}

Integer TqxNavBarLinkViewInfo::GetCaptionHeight()
{
    return FontTextHeight(GetCaptionFont(), QStringLiteral("Wg")) + 4;
}

UINT TqxNavBarLinkViewInfo::GetDrawTextFlags() const
{
    return UseLargeImages() ? UINT(DT_CENTER | DT_WORDBREAK) : UINT(DT_VCENTER | DT_SINGLELINE);
}

void TqxNavBarLinkViewInfo::CalculateBounds(Integer X, Integer Y)
{
    const TRect e = OwnerInfo()->GetLinkEdges();
    const Integer iw = GetImageWidth();
    const Integer ih = GetImageHeight();
    const Integer w = OwnerInfo()->GetClientWidth();
    const QString caption = FItem != nullptr ? FItem->Caption() : QString();
    TqxNavBarGroup *group = FGroupInfo->Group();
    if (OwnerInfo()->AllowsIconView() && group->ShowAsIconView()) {
        ImageBounds = ::Bounds(X + e.Left, Y + e.Top, iw, ih);
        CaptionBounds = {};
        Bounds = {X, Y, ImageBounds.Right + e.Right, ImageBounds.Bottom + e.Bottom};
    } else if (!UseLargeImages()) {
        ImageBounds = ::Bounds(X + e.Left, Y, iw, ih);
        TRect r{ImageBounds.Right + e.Right, Y, w - X - 1, Y + GetCaptionHeight()};
        r = MeasureText(GetCaptionFont(), caption, r, GetDrawTextFlags());
        r.Right = std::min(r.Right, w - X - 1);
        CaptionBounds = r;
        Bounds
            = {X,
               Y,
               w - X,
               Y + std::max(CaptionBounds.Height(), ih) + OwnerInfo()->GetSmallLinkHeightAddon()};
        ImageBounds = Offset(ImageBounds, 0, (Bounds.Height() - ih) / 2);
        CaptionBounds = Offset(CaptionBounds, 0, Bounds.Height() / 2 - CaptionBounds.Height() / 2);
    } else {
        const Integer indent = OwnerInfo()->GetLargeLinkImageIndent();
        ImageBounds = ::Bounds(X, Y + indent / 2, iw, ih);
        TRect r{X + 1,
                ImageBounds.Bottom + e.Bottom,
                w - X - 1,
                ImageBounds.Bottom + e.Bottom + GetCaptionHeight()};
        r = MeasureText(GetCaptionFont(), caption, r, GetDrawTextFlags());
        r.Right = std::min(r.Right, w - X - 1);
        CaptionBounds = r;
        Bounds = {X, Y, w - X, CaptionBounds.Bottom + indent / 2};
        ImageBounds = Offset(ImageBounds, (Bounds.Width() - ImageBounds.Width()) / 2, 0);
        CaptionBounds = Offset(CaptionBounds, (Bounds.Width() - CaptionBounds.Width()) / 2, 0);
    }
    FocusBounds = {};
    if ((GetState() & sFocused) != 0) {
        const TRect wide{CaptionBounds.Left - 2,
                         CaptionBounds.Top,
                         CaptionBounds.Right + 2,
                         CaptionBounds.Bottom};
        FocusBounds = {std::max(wide.Left, Bounds.Left),
                       std::max(wide.Top, Bounds.Top),
                       std::min(wide.Right, Bounds.Right),
                       std::min(wide.Bottom, Bounds.Bottom)};
    }
    DesignBounds = {};
}

TqxNavBarStyleItem *TqxNavBarLinkViewInfo::GetCustomStyle() const
{
    if (FItem == nullptr) {
        return nullptr;
    }
    const TqxNavBarObjectStates state = GetState();
    Integer index = nicsItem;
    if ((state & sDisabled) != 0) {
        index = nicsItemDisabled;
    } else if ((state & sPressed) != 0) {
        index = nicsItemPressed;
    } else if ((state & sHot) != 0) {
        index = nicsItemHotTracked;
    }
    return FItem->CustomStyles()->GetStyle(index);
}

TqxNavBarBaseStyle *TqxNavBarLinkViewInfo::GetDefaultStyle() const
{
    const TqxNavBarObjectStates state = GetState();
    Integer index = nbsItem;
    if ((state & sDisabled) != 0) {
        index = nbsItemDisabled;
    } else if ((state & sPressed) != 0 || (state & (sSelected | sHot)) == sSelected) {
        index = nbsItemPressed;
    } else if ((state & sHot) != 0) {
        index = nbsItemHotTracked;
    }
    return OwnerInfo()->DefaultStyle(index);
}

TFont *TqxNavBarLinkViewInfo::GetCaptionFont()
{
    TqxNavBarViewInfo::ResolveFont(GetCustomStyle(), GetDefaultStyle(), FScratchFont.get());
    return FScratchFont.get();
}

TColor TqxNavBarLinkViewInfo::GetCaptionFontColor() const
{
    return TqxNavBarViewInfo::ResolveFontColor(GetCustomStyle(), GetDefaultStyle());
}

TqxBarStyleHAlignment TqxNavBarLinkViewInfo::GetCaptionHAlignment() const
{
    return TqxNavBarViewInfo::ResolveStyle(GetCustomStyle(), GetDefaultStyle()).HAlignment;
}

TRect TqxNavBarLinkViewInfo::GetSelectionRect() const
{
    return RectInflated(ImageBounds, 2, 2);
}

TRect TqxNavBarLinkViewInfo::GetSeparatorRect() const
{
    TRect r = CaptionBounds;
    r.Right -= 8;
    if (UseLargeImages()) {
        r.Left += 8;
    }
    r.Top = (r.Top + r.Bottom) / 2;
    r.Bottom = r.Top + 1;
    return r;
}

bool TqxNavBarLinkViewInfo::IsImageVisible() const
{
    return ImageShown && Bounds.Left < ImageBounds.Left && ImageBounds.Right < Bounds.Right;
}

// --- TqxNavBarGroupViewInfo ---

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
    TqxCustomNavBar *bar = NavBar();
    TqxNavBarObjectStates state = 0;
    if (bar->PressedGroup == FGroup && bar->HotGroup == FGroup) {
        state |= sPressed;
    }
    if (bar->HotGroup == FGroup) {
        state |= sHot;
    }
    if (FGroup->Expanded()) {
        state |= sExpanded;
    }
    const bool active = bar->GetActiveGroup() == FGroup;
    if (active && OwnerInfo()->HighlightsActiveGroup()) {
        state |= sActive;
    }
    if (active && OwnerInfo()->SupportsSpecialGroup() && bar->OptionsView()->ShowSpecialGroup()) {
        state |= sSpecial;
    }
    return state | NavBarFocusState(FGroup->GetCaptionPanelAccessibilityHelper());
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

bool TqxNavBarGroupViewInfo::AreLinksShown() const
{
    return ItemsShown && OwnerInfo()->AreGroupLinksVisible(FGroup);
}

void TqxNavBarGroupViewInfo::CreateLinkViewInfos()
{
    FLinkInfos.clear();
    if (!AreLinksShown() || ShowsGroupControl()) {
        return;
    }
    for (Integer i = 0; i < FGroup->LinkCount(); ++i) {
        TqxNavBarItemLink *link = FGroup->Link(i);
        if (link->Item() != nullptr && link->Item()->Visible()) {
            FLinkInfos.push_back(Painter()->CreateLinkViewInfo(this, link, true, true));
        }
    }
}

Integer TqxNavBarGroupViewInfo::GetCaptionHeight()
{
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
    return horz | vert | DT_SINGLELINE | DT_END_ELLIPSIS;
}

bool TqxNavBarGroupViewInfo::IsCaptionVisible() const
{
    if (!CaptionShown || !NavBar()->OptionsView()->ShowGroupCaptions()) {
        return false;
    }
    return !OwnerInfo()->CanHideGroupCaption() || FGroup->ShowCaption();
}

bool TqxNavBarGroupViewInfo::IsCaptionImageVisible() const
{
    if (!OwnerInfo()->ShowsGroupCaptionImage()) {
        return false;
    }
    const bool inside
        = CaptionBounds.Left <= ImageBounds.Left && ImageBounds.Right <= CaptionBounds.Right;
    return inside && (SignBounds.IsEmpty() || ImageBounds.Right <= SignBounds.Left);
}

bool TqxNavBarGroupViewInfo::IsCaptionSignVisible() const
{
    return OwnerInfo()->ShowsGroupCaptionSign() && RectContainsRect(CaptionBounds, SignBounds);
}

void TqxNavBarGroupViewInfo::CalculateBounds(Integer X, Integer &Y)
{
    TqxNavBarViewInfo *info = OwnerInfo();
    const Integer w = info->GetClientWidth();
    CaptionBounds = {X, Y, w - X, Y};
    ImageBounds = {};
    SignBounds = {};
    CaptionTextBounds = {};
    if (info->HasScrollButtonsInCaptions()) {
        TqxNavBarGroupViewInfo *active = info->GetActiveGroupViewInfo();
        const Integer index = info->IndexOfGroupViewInfo(this);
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
                ImageBounds
                    = Offset(ImageBounds, 0, ImageBounds.Height() / 2 - CaptionBounds.Height() / 2);
            }
            CaptionTextBounds.Left = ImageBounds.Right + info->GetGroupCaptionImageTextIndent();
        }
        if (info->ShowsGroupCaptionSign()) {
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
    Bounds = {CaptionBounds.Left, CaptionBounds.Top, w - X, CaptionBounds.Bottom};
    if (AreLinksShown() && ShowsGroupControl()) {
        Bounds.Bottom = CaptionBounds.Bottom + GroupControlClientHeight();
    } else if (AreLinksShown()) {
        const Integer indent = info->GetGroupLinksIndent();
        Integer y = CaptionBounds.Bottom + indent;
        Integer x = X;
        const bool iconView = info->AllowsIconView() && FGroup->ShowAsIconView();
        for (Integer i = 0; i < GetLinkCount(); ++i) {
            TqxNavBarLinkViewInfo *link = GetLink(i);
            link->CalculateBounds(x, y);
            if (iconView) {
                if (i > 0 && link->Bounds.Right > CaptionBounds.Right) {
                    link->CalculateBounds(X, GetLink(i - 1)->Bounds.Bottom);
                }
                x = link->Bounds.Right;
                y = link->Bounds.Top;
            } else {
                y = link->Bounds.Bottom;
            }
        }
        const Integer last = GetLinkCount() > 0 ? GetLink(GetLinkCount() - 1)->Bounds.Bottom
                                                : CaptionBounds.Bottom + indent;
        Bounds.Bottom = last + indent;
    }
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
    if (values.Color == clNone || values.Color2 == clNone) {
        return GetBackgroundValues();
    }
    return values;
}

TqxNavBarStyleItem *TqxNavBarGroupViewInfo::GetCaptionCustomStyle() const
{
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

TFont *TqxNavBarGroupViewInfo::GetCaptionFont()
{
    TqxNavBarViewInfo::ResolveFont(
        GetCaptionCustomStyle(), GetCaptionDefaultStyle(), FScratchFont.get());
    return FScratchFont.get();
}

TColor TqxNavBarGroupViewInfo::GetCaptionFontColor() const
{
    return TqxNavBarViewInfo::ResolveFontColor(GetCaptionCustomStyle(), GetCaptionDefaultStyle());
}

// --- TqxNavBarViewInfo ---

TqxNavBarViewInfo::TqxNavBarViewInfo(TqxNavBarPainter *APainter)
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
    return AGroup == NavBar()->GetActiveGroup();
}

void TqxNavBarViewInfo::CreateInfo()
{
    FGroupInfos.clear();
    CreateGroupViewInfos();
}

void TqxNavBarViewInfo::CreateGroupViewInfos()
{
    TqxCustomNavBar *bar = NavBar();
    auto add = [this](TqxNavBarGroup *group) {
        FGroupInfos.push_back(Painter()->CreateGroupViewInfo(this, group, true, true));
        FGroupInfos.back()->CreateInfo();
    };
    if (bar->OptionsView()->ShowGroupCaptions()) {
        for (Integer i = 0; i < bar->Groups()->Count(); ++i) {
            if (bar->Groups()->Items(i)->Visible()) {
                add(bar->Groups()->Items(i));
            }
        }
    } else if (TqxNavBarGroup *active = bar->GetActiveGroup()) {
        add(active);
    }
}

void TqxNavBarViewInfo::ClearRects()
{
    ScrollUpBounds = {};
    ScrollDownBounds = {};
    HintBounds = {};
    ShownHintText.clear();
    HintGroup = nullptr;
    HintLink = nullptr;
}

void TqxNavBarViewInfo::CalculateBounds()
{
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
    ScrollUpBounds = {};
    ScrollDownBounds = {};
    if (active == nullptr) {
        return;
    }
    auto button = [&](bool ATop) {
        TRect r = active->ItemsBounds;
        r.Left = r.Right - GetScrollButtonWidth();
        r.Bottom = r.Top + GetScrollButtonHeight();
        if (ATop) {
            return Offset(r, -GetScrollButtonHorzIndent(), GetScrollButtonVertIndent());
        }
        r = Offset(r, -GetScrollButtonHorzIndent(), -GetScrollButtonVertIndent());
        return Offset(r, 0, active->ItemsBounds.Height() - GetScrollButtonHeight());
    };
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
    return space > 0 ? space : GetDefaultSpaceBetweenGroups();
}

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
    return GetGroupViewInfoByGroup(NavBar()->GetActiveGroup());
}

TqxNavBarObjectStates TqxNavBarViewInfo::GetScrollButtonState(bool ATop) const
{
    TqxCustomNavBar *bar = NavBar();
    TqxNavBarObjectStates state = 0;
    if (!bar->IsDesigning()) {
        if (ATop ? bar->ScrollUpHeld : bar->ScrollDownHeld) {
            state |= sPressed;
        }
        if (Contains(ATop ? ScrollUpBounds : ScrollDownBounds, bar->TargetPoint)) {
            state |= sHot;
        }
    }
    TqxNavBarGroupViewInfo *active = GetActiveGroupViewInfo();
    bool enabled = active != nullptr && active->GetLinkCount() > 0;
    if (enabled && ATop) {
        enabled = active->GetLink(0)->Bounds.Top < active->ItemsBounds.Top
                  && active->Group()->TopVisibleLinkIndex() > 0;
    } else if (enabled) {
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
    return Contains(ScrollUpBounds, P);
}

bool TqxNavBarViewInfo::IsPtBottomScrollButton(TPoint P) const
{
    return Contains(ScrollDownBounds, P);
}

TqxNavBarStyleValues TqxNavBarViewInfo::GetScrollButtonValues(bool ATop) const
{
    const TqxCustomNavBar *bar = NavBar();
    const TRect &r = ATop ? ScrollUpBounds : ScrollDownBounds;
    const bool held = ATop ? bar->ScrollUpHeld : bar->ScrollDownHeld;
    Integer custom = nbcsButton;
    Integer def = nbsButton;
    if (held) {
        custom = nbcsButtonPressed;
        def = nbsButtonPressed;
    } else if (Contains(r, bar->TargetPoint)) {
        custom = nbcsButtonHotTracked;
        def = nbsButtonHotTracked;
    }
    return ResolveStyle(BarCustomStyle(custom), DefaultStyle(def));
}

TqxNavBarGroupViewInfo *TqxNavBarViewInfo::GetGroupViewInfoAtPos(TPoint P) const
{
    for (const auto &info : FGroupInfos) {
        if (Contains(info->Bounds, P)) {
            return info.get();
        }
    }
    return nullptr;
}

TqxNavBarGroupViewInfo *TqxNavBarViewInfo::GetGroupViewInfoAtCaptionPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtPos(P);
    return info != nullptr && Contains(info->CaptionBounds, P) ? info : nullptr;
}

TqxNavBarGroupViewInfo *TqxNavBarViewInfo::GetGroupViewInfoAtItemsPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtPos(P);
    return info != nullptr && !Contains(info->CaptionBounds, P) ? info : nullptr;
}

TqxNavBarGroup *TqxNavBarViewInfo::GetGroupAtCaptionPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtCaptionPos(P);
    return info != nullptr && !info->Group()->IsDestroying() ? info->Group() : nullptr;
}

TqxNavBarGroup *TqxNavBarViewInfo::GetGroupAtItemsPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *info = GetGroupViewInfoAtItemsPos(P);
    return info != nullptr && !info->Group()->IsDestroying() ? info->Group() : nullptr;
}

TqxNavBarLinkViewInfo *TqxNavBarViewInfo::GetLinkViewInfoAtPos(TPoint P) const
{
    TqxNavBarGroupViewInfo *group = GetGroupViewInfoAtItemsPos(P);
    if (group == nullptr) {
        return nullptr;
    }
    for (Integer i = 0; i < group->GetLinkCount(); ++i) {
        if (Contains(group->GetLink(i)->Bounds, P)) {
            return group->GetLink(i);
        }
    }
    return nullptr;
}

TqxNavBarItemLink *TqxNavBarViewInfo::GetLinkAtPos(TPoint P) const
{
    TqxNavBarLinkViewInfo *info = GetLinkViewInfoAtPos(P);
    if (info == nullptr || info->Link()->Group() == nullptr || info->Link()->Item() == nullptr) {
        return nullptr;
    }
    return info->Link();
}

TqxNavBarLinkViewInfo *TqxNavBarViewInfo::GetLinkViewInfoAtSelectedPos(TPoint P) const
{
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
    if (Contains(info->ImageBounds, P)) {
        return info;
    }
    TRect caption = info->CaptionBounds;
    if (info->UseLargeImages()) {
        caption.Top = info->ImageBounds.Bottom;
    } else {
        caption.Left = info->ImageBounds.Right;
    }
    return Contains(caption, P) ? info : nullptr;
}

TqxNavBarItemLink *TqxNavBarViewInfo::GetLinkAtSelectedPos(TPoint P) const
{
    TqxNavBarLinkViewInfo *info = GetLinkViewInfoAtSelectedPos(P);
    return info != nullptr ? info->Link() : nullptr;
}

TqxNavBarGroup *TqxNavBarViewInfo::GetGroupByAccel(QChar C) const
{
    for (const auto &info : FGroupInfos) {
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
            if (link->Item() != nullptr && IsAccelChar(C, link->Item()->Caption())) {
                return link->Link();
            }
        }
    }
    return nullptr;
}

namespace {

/// The insertion index of a drop between two neighbours.
void FinishDropIndex(TqxNavBarDropTargetInfo &Info)
{
    if (Info.LinkBefore != nullptr && Info.LinkAfter != nullptr) {
        Info.Index = Info.LinkAfter->Link()->Index();
    } else if (Info.LinkBefore != nullptr) {
        Info.Index = Info.Group->Group()->LinkCount();
    } else {
        Info.Index = 0;
    }
}

} // namespace

TqxNavBarDropTargetInfo TqxNavBarViewInfo::GetDropTargetInfo(TPoint P) const
{
    TqxNavBarDropTargetInfo result;
    TqxNavBarGroupViewInfo *group = GetGroupViewInfoAtItemsPos(P);
    if (group != nullptr) {
        if (AllowsIconView() && group->Group()->ShowAsIconView()) {
            return GetDropTargetInfoInIconView(P);
        }
        result.Group = group;
        TqxNavBarLinkViewInfo *link = GetLinkViewInfoAtPos(P);
        const Integer count = group->GetLinkCount();
        if (link != nullptr) {
            const Integer i = group->IndexOfLink(link);
            if (P.Y < (link->Bounds.Top + link->Bounds.Bottom) / 2) {
                result.LinkAfter = link;
                result.LinkBefore = i > 0 ? group->GetLink(i - 1) : nullptr;
            } else {
                result.LinkBefore = link;
                result.LinkAfter = i + 1 < count ? group->GetLink(i + 1) : nullptr;
            }
        } else if (count > 0) {
            if (P.Y < group->GetLink(0)->Bounds.Top) {
                result.LinkAfter = group->GetLink(0);
            } else {
                result.LinkBefore = group->GetLink(count - 1);
            }
        }
        FinishDropIndex(result);
        return result;
    }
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

TqxNavBarStyleValues TqxNavBarViewInfo::ResolveStyle(TqxNavBarStyleItem *ACustom,
                                                     TqxNavBarBaseStyle *ADefault)
{
    const TqxNavBarBaseStyle *custom = ACustom != nullptr ? ACustom->Style() : nullptr;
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
    if (ACustom != nullptr && ACustom->Style()->AssignedValues().Contains(savFont)) {
        AFont->Assign(ACustom->Style()->Font());
    } else {
        AFont->Assign(ADefault->Font());
    }
}

TColor TqxNavBarViewInfo::ResolveFontColor(TqxNavBarStyleItem *ACustom,
                                           TqxNavBarBaseStyle *ADefault)
{
    if (ACustom != nullptr && ACustom->Style()->AssignedValues().Contains(savFont)) {
        return ACustom->Style()->Font()->Color();
    }
    return ADefault->Font()->Color();
}

TqxNavBarStyleValues TqxNavBarViewInfo::GetBackgroundValues() const
{
    return ResolveStyle(BarCustomStyle(nbcsBackground), DefaultStyle(nbsBackground));
}

void TqxNavBarViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyles *styles = NavBar()->GetDefaultStyles();
    auto reset = [AStyle](TColor AColor, TColor AColor2) {
        AStyle->ResetValues();
        AStyle->SetBackColor(AColor);
        AStyle->SetBackColor2(AColor2);
    };
    auto copy = [AStyle, styles](Integer AFrom) { AStyle->Assign(styles->GetStyle(AFrom)); };
    switch (AStyle->Index()) {
    case nbsBackground:
    case nbsGroupBackground:
        reset(clAppWorkSpace, clAppWorkSpace);
        break;
    case nbsButton:
        reset(clBtnFace, clBtnFace);
        break;
    case nbsButtonPressed:
    case nbsButtonHotTracked:
        copy(nbsButton);
        break;
    case nbsGroupControl:
        reset(clNone, clNone);
        break;
    case nbsGroupHeader:
        reset(clBtnFace, clBtnFace);
        AStyle->Font()->SetColor(clBtnText);
        AStyle->SetHAlignment(haCenter);
        break;
    case nbsGroupHeaderActive:
    case nbsGroupHeaderHotTracked:
    case nbsGroupHeaderPressed:
        copy(nbsGroupHeader);
        break;
    case nbsGroupHeaderActiveHotTracked:
    case nbsGroupHeaderActivePressed:
        copy(nbsGroupHeaderActive);
        break;
    case nbsHint:
        reset(clInfoBk, clInfoBk);
        AStyle->Font()->SetColor(clInfoText);
        AStyle->SetHAlignment(haCenter);
        break;
    case nbsItem:
        AStyle->ResetValues();
        AStyle->Font()->SetColor(clBtnHighlight);
        AStyle->SetHAlignment(haCenter);
        break;
    case nbsItemDisabled:
        copy(nbsItem);
        AStyle->Font()->SetColor(clBtnText);
        break;
    case nbsItemHotTracked:
    case nbsItemPressed:
        copy(nbsItem);
        break;
    case nbsDropTargetGroup:
        reset(clHighlight, clHighlight);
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
