#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/viewinfo/view_info_factory.h"
#include "ui/navbar/viewinfo/view_info_support.h"

#include <algorithm>

// The view information of one link: its state, image and caption rectangles and styles.

using namespace navbar_view_info;

namespace {

/// Measures the text on the shared screen canvas with DT_CALCRECT.
TRect MeasureText(TFont *AFont, const QString &AText, TRect R, UINT AFlags)
{
    TqcScreenCanvas *canvas = GetScreenCanvas();
    canvas->SetFont(AFont);
    DrawTextOnDC(canvas->Canvas()->DrawingHandle(), AText, R, AFlags | DT_CALCRECT);
    canvas->ReleaseHandle();
    return R;
}

} // namespace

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
    TqxNavBarBase *bar = NavBar();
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
    return state | NavBar()->FocusStateOf(FLink->GetAccessibilityHelper());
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
