/*
 * Lays out one navigation bar link and picks the styles it is drawn with. CalculateBounds hands
 * the work to the calculator its item supplies, and TqxNavBarItemCalculator writes the rectangles
 * back into the link info, where the selection, separator and visibility queries read them; those
 * queries therefore need a finished layout. State is not stored: GetState derives it from the bar
 * on request, and the style getters turn it into a custom and a default style for the
 * TqxNavBarViewInfo resolvers to merge. A link without an item is still laid out, with an empty
 * caption and default styles alone.
 */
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
    // Other measurements share this canvas, so its handle is given back as soon as the rectangle
    // is known.
    canvas->ReleaseHandle();
    return R;
}

} // namespace

// Neither pointer may be null, as both are dereferenced here. The item is read once, so FItem
// stays the item the link had at construction.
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
    // Pressed requires the link to be hot as well, so a held link that stops being HotLink loses
    // sPressed although PressedLink still names it.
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

// The owner and the group can each force small images. The answer also selects the text flags and
// the layout branch, so the three stay consistent.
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
    // The sample pairs a tall letter with a descender, so the height does not vary with the
    // caption. A text height of 13 gives 17.
    return FontTextHeight(GetCaptionFont(), QStringLiteral("Wg")) + 4;
}

UINT TqxNavBarLinkViewInfo::GetDrawTextFlags() const
{
    return UseLargeImages() ? UINT(DT_CENTER | DT_WORDBREAK) : UINT(DT_VCENTER | DT_SINGLELINE);
}

void TqxNavBarLinkViewInfo::CalculateBounds(Integer X, Integer Y)
{
    // The item's class decides how its links are laid out.
    const TqxNavBarCustomGroupItemCalculator &calculator
        = FItem != nullptr ? FItem->GetCalculatorClass() : TqxNavBarItemCalculator::Instance();
    calculator.CalculateBounds(X, Y, this);
}

void TqxNavBarItemCalculator::CalculateBounds(Integer X,
                                              Integer Y,
                                              TqxNavBarLinkViewInfo *ALink) const
{
    const TRect e = ALink->OwnerInfo()->GetLinkEdges();
    const Integer iw = ALink->GetImageWidth();
    const Integer ih = ALink->GetImageHeight();
    const Integer w = ALink->OwnerInfo()->GetClientWidth();
    const QString caption = ALink->Item() != nullptr ? ALink->Item()->Caption() : QString();
    TqxNavBarGroup *group = ALink->GroupInfo()->Group();
    if (ALink->OwnerInfo()->AllowsIconView() && group->ShowAsIconView()) {
        // The link is just its icon plus the edges. With X 0, Y 10, edges of 4 and a 16 pixel
        // image, the image is {4, 14, 20, 30} and the link {0, 10, 24, 34}.
        ALink->ImageBounds = ::Bounds(X + e.Left, Y + e.Top, iw, ih);
        ALink->CaptionBounds = {};
        ALink->Bounds
            = {X, Y, ALink->ImageBounds.Right + e.Right, ALink->ImageBounds.Bottom + e.Bottom};
    } else if (!ALink->UseLargeImages()) {
        ALink->ImageBounds = ::Bounds(X + e.Left, Y, iw, ih);
        TRect r{ALink->ImageBounds.Right + e.Right, Y, w - X - 1, Y + ALink->GetCaptionHeight()};
        r = MeasureText(ALink->GetCaptionFont(), caption, r, ALink->GetDrawTextFlags());
        // Single-line text is measured at full length and can run past the bar, so its right edge
        // is cut back to the margin.
        r.Right = std::min(r.Right, w - X - 1);
        ALink->CaptionBounds = r;
        ALink->Bounds = {X,
                         Y,
                         w - X,
                         Y + std::max(ALink->CaptionBounds.Height(), ih)
                             + ALink->OwnerInfo()->GetSmallLinkHeightAddon()};
        // Image and caption can be centred only now that the link height is known. A 16 pixel
        // image, a 17 pixel caption and an addon of 5 make the link 22 high, and both move down by
        // 3.
        ALink->ImageBounds = Offset(ALink->ImageBounds, 0, (ALink->Bounds.Height() - ih) / 2);
        ALink->CaptionBounds
            = Offset(ALink->CaptionBounds,
                     0,
                     ALink->Bounds.Height() / 2 - ALink->CaptionBounds.Height() / 2);
    } else {
        const Integer indent = ALink->OwnerInfo()->GetLargeLinkImageIndent();
        ALink->ImageBounds = ::Bounds(X, Y + indent / 2, iw, ih);
        TRect r{X + 1,
                ALink->ImageBounds.Bottom + e.Bottom,
                w - X - 1,
                ALink->ImageBounds.Bottom + e.Bottom + ALink->GetCaptionHeight()};
        r = MeasureText(ALink->GetCaptionFont(), caption, r, ALink->GetDrawTextFlags());
        // DT_WORDBREAK wraps between words, so a single long word can still widen the measured
        // rectangle beyond the margin.
        r.Right = std::min(r.Right, w - X - 1);
        ALink->CaptionBounds = r;
        ALink->Bounds = {X, Y, w - X, ALink->CaptionBounds.Bottom + indent / 2};
        // The image was placed at X, so half the spare width centres it: in a link 100 wide, a 32
        // pixel image moves right by 34.
        ALink->ImageBounds = Offset(
            ALink->ImageBounds, (ALink->Bounds.Width() - ALink->ImageBounds.Width()) / 2, 0);
        ALink->CaptionBounds = Offset(
            ALink->CaptionBounds, (ALink->Bounds.Width() - ALink->CaptionBounds.Width()) / 2, 0);
    }
    ALink->FocusBounds = {};
    if ((ALink->GetState() & sFocused) != 0) {
        // The focus frame extends 2 pixels past the caption on the left and right, then is clipped
        // to the link. This has to follow the centring above, which moves the caption.
        const TRect wide{ALink->CaptionBounds.Left - 2,
                         ALink->CaptionBounds.Top,
                         ALink->CaptionBounds.Right + 2,
                         ALink->CaptionBounds.Bottom};
        ALink->FocusBounds = {std::max(wide.Left, ALink->Bounds.Left),
                              std::max(wide.Top, ALink->Bounds.Top),
                              std::min(wide.Right, ALink->Bounds.Right),
                              std::min(wide.Bottom, ALink->Bounds.Bottom)};
    }
    ALink->DesignBounds = {};
}

TqxNavBarStyleItem *TqxNavBarLinkViewInfo::GetCustomStyle() const
{
    if (FItem == nullptr) {
        return nullptr;
    }
    const TqxNavBarObjectStates state = GetState();
    // Disabled outranks pressed, and pressed outranks hot. Selection alone has no custom style
    // here and keeps nicsItem.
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
        // The mask test matches a link that is selected but not hot, which then looks pressed. A
        // selected link under the pointer falls through to the hot-tracked style.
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
    // The result lives in one font owned by this object and is refilled on each call, so callers
    // must not free it or expect it to outlast a state change.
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
    // A line one pixel high through the middle of the caption. A caption of {10, 20, 90, 40} gives
    // {10, 30, 82, 31} with small images and {18, 30, 82, 31} with large ones.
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
    // The comparisons are strict, so an image that touches or crosses the left or right edge of
    // the link, as in a very narrow bar, counts as hidden.
    return ImageShown && Bounds.Left < ImageBounds.Left && ImageBounds.Right < Bounds.Right;
}
