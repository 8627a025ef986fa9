/*
 * Lays out and paints the navigation pane from skin elements, with one helper serving both so that
 * sizes and pictures agree. The view infos take offsets, heights, the header's font size and text
 * colours from it. The painter usually passes an element, a rectangle and a state to
 * DrawSkinElement and calls its base class when that returns false; methods that draw several
 * layers or need clipping test their elements themselves. The choice is made part by part, so a
 * skin with only some elements gives a pane drawn partly by the base.
 */
#include "ui/navbar/views/skin_based_nav_pane.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/nav_bar_resources.h"

namespace {

// The fallback is passed as a value, so the base colour is computed even when the element supplies
// the one returned.
TColor TextColorOr(TqxSkinElement *AElement, TColor AFallback)
{
    return AElement != nullptr ? AElement->TextColor() : AFallback;
}

} // namespace

// --- layout ---

Integer TqxNavBarSkinBasedOverflowPanelViewInfo::GetSignWidth() const
{
    const Integer width = TqxNavBarOverflowPanelViewInfo::GetSignWidth();
    TqxSkinElement *sign = SkinPainterHelperOf(Painter())->NavPaneOverflowPanelExpandItem();
    // A base width of 0 stays 0, so the skin cannot bring in a sign the base leaves out. With a
    // frame 18 wide, a base width of 12 becomes 18 and a base width of 0 remains 0.
    return width == 0 || sign == nullptr ? width : sign->Image()->FrameSize().cx;
}

TRect TqxNavBarSkinBasedOverflowPanelViewInfo::GetContentOffsets() const
{
    TqxSkinElement *panel = SkinPainterHelperOf(Painter())->NavPaneOverflowPanel();
    return panel != nullptr ? panel->ContentOffset()
                            : TqxNavBarOverflowPanelViewInfo::GetContentOffsets();
}

TqxNavBarSkinBasedNavPaneViewInfo::TqxNavBarSkinBasedNavPaneViewInfo(TqxNavBarPainter *APainter)
    : TqxNavBarNavigationPaneViewInfo(APainter, [](TqxNavBarNavigationPaneViewInfo *AOwnerInfo) {
        // The explicit conversion makes the lambda return a pointer to the base panel type;
        // otherwise its return type would be deduced as the derived one.
        return std::unique_ptr<TqxNavBarOverflowPanelViewInfo>(
            std::make_unique<TqxNavBarSkinBasedOverflowPanelViewInfo>(AOwnerInfo));
    })
{}

TqxNavBarSkinBasedPainterHelper *TqxNavBarSkinBasedNavPaneViewInfo::GetPainterHelper() const
{
    return SkinPainterHelperOf(Painter());
}

TRect TqxNavBarSkinBasedNavPaneViewInfo::GetGroupBorderOffsets() const
{
    // The border is added to the base offsets, at the sides only. With base offsets of 1 all round
    // and a border of 1, left and right become 2 while top and bottom stay 1.
    TRect offsets = TqxNavBarNavigationPaneViewInfo::GetGroupBorderOffsets();
    offsets.Left += GetBorderWidth();
    offsets.Right += GetBorderWidth();
    return offsets;
}

TPoint TqxNavBarSkinBasedNavPaneViewInfo::GetGroupsOrigin() const
{
    return GetPainterHelper()->IsSkinAvailable()
               ? TPoint{0, 0}
               : TqxNavBarNavigationPaneViewInfo::GetGroupsOrigin();
}

TColor TqxNavBarSkinBasedNavPaneViewInfo::GetBorderColor() const
{
    TqxSkinElement *background = GetPainterHelper()->NavBarBackground();
    // The skin keeps a border for each side while one colour is wanted here; the left side
    // supplies it.
    return background != nullptr ? background->Borders()->Left()->Color()
                                 : TqxNavBarNavigationPaneViewInfo::GetBorderColor();
}

TColor TqxNavBarSkinBasedNavPaneViewInfo::GetNavigationPaneHeaderFontColor() const
{
    return TextColorOr(GetPainterHelper()->NavPaneCaption(),
                       TqxNavBarNavigationPaneViewInfo::GetNavigationPaneHeaderFontColor());
}

void TqxNavBarSkinBasedNavPaneViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarNavigationPaneViewInfo::AssignDefaultStyle(AStyle);
    // The font size is the only thing the skin changes here, so styles other than the header's
    // keep what the base just set. The size stays too when the skin has no such property.
    if (AStyle->Index() != nbsNavigationPaneHeader) {
        return;
    }
    if (TqxSkinIntegerProperty *size = GetPainterHelper()->NavPaneCaptionFontSize()) {
        AStyle->Font()->SetSize(size->Value());
    }
}

Integer TqxNavBarSkinBasedNavPaneViewInfo::GetHeaderTextIndent() const
{
    return GetPainterHelper()->IsSkinAvailable()
               ? 8
               : TqxNavBarNavigationPaneViewInfo::GetHeaderTextIndent();
}

Integer TqxNavBarSkinBasedNavPaneViewInfo::GetHeaderHeight() const
{
    const Integer height = TqxNavBarNavigationPaneViewInfo::GetHeaderHeight();
    TqxSkinIntegerProperty *skinHeight = GetPainterHelper()->NavPaneCaptionHeight();
    // A height of 0 is passed on, so the skin cannot make a header appear where the base has none.
    if (height == 0 || skinHeight == nullptr) {
        return height;
    }
    // The skin can raise the header but not lower it: with a base height of 20, a skin height of
    // 26 gives 26 and a skin height of 16 still gives 20.
    return std::max(skinHeight->Value(), height);
}

Integer TqxNavBarSkinBasedNavPaneViewInfo::GetSplitterHeight() const
{
    const Integer height = TqxNavBarNavigationPaneViewInfo::GetSplitterHeight();
    // The skin's fixed height replaces a nonzero height only; without a splitter the result stays
    // 0.
    return height != 0 && GetPainterHelper()->IsSkinAvailable() ? 8 : height;
}

TColor TqxNavBarSkinBasedNavPaneViewInfo::GetCollapseBarFontColor() const
{
    // The colour belongs to the element that DrawItemPanelElementBackground paints behind the
    // text.
    return TextColorOr(GetPainterHelper()->NavPaneCollapsedGroupClient(),
                       TqxNavBarNavigationPaneViewInfo::GetCollapseBarFontColor());
}

TColor TqxNavBarSkinBasedNavPaneGroupViewInfo::GetCaptionFontColor() const
{
    // Button 0 is the one drawn for groups that are not active, and its text colour is used for
    // the active group's caption as well.
    return TextColorOr(SkinPainterHelperOf(Painter())->NavPaneGroupButton(0),
                       TqxNavBarNavigationPaneGroupViewInfo::GetCaptionFontColor());
}

TColor TqxNavBarSkinBasedNavPaneLinkViewInfo::GetCaptionFontColor() const
{
    TqxSkinElement *element = SkinPainterHelperOf(Painter())->NavPaneItem(false);
    // The skin's colour is for enabled items only. A disabled link, or one without an item, keeps
    // the inherited colour.
    if (element != nullptr && Item() != nullptr && Item()->Enabled()) {
        return element->TextColor();
    }
    return TqxNavBarLinkViewInfo::GetCaptionFontColor();
}

TRect TqxNavBarSkinBasedNavPaneLinkViewInfo::GetSelectionRect() const
{
    // The selection keeps the full height of the row and is 2 pixels in at each side: bounds from
    // 0 to 100 give 2 to 98.
    return {Bounds.Left + 2, Bounds.Top, Bounds.Right - 2, Bounds.Bottom};
}

TRect TqxNavBarSkinBasedPopupControlViewInfo::GetBorderOffsets() const
{
    // DrawPopupControl paints the frame from this same element, so the offsets leave the room that
    // the frame takes up.
    TqxSkinElement *border = SkinPainterHelperOf(Owner()->Painter())->PopupControlBorder();
    return border != nullptr ? border->ContentOffset()
                             : TqxNavBarPopupControlViewInfo::GetBorderOffsets();
}

// --- painter ---

void TqxNavBarSkinBasedNavPanePainter::PainterHelperChanged()
{
    // Heights, offsets and fonts depend on the helper's elements, so the layout has to be renewed
    // along with the picture.
    NavBar()->InvalidateAll(doRecreate);
}

Integer TqxNavBarSkinBasedNavPanePainter::GetSplitterImageIndex() const
{
    // DrawSplitterContent passes this on as the image within the splitter element: 0 for a
    // collapsed pane, 1 for an open one.
    return NavBar()->OptionsBehavior()->NavigationPane()->Collapsed() ? 0 : 1;
}

void TqxNavBarSkinBasedNavPanePainter::DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqxNavBarSkinBasedPainterHelper *helper = PainterHelper();
    const bool active = AGroupInfo->Group() == NavBar()->GetActiveGroup();
    TRect r = AGroupInfo->CaptionBounds;
    if (helper->NavPaneGroupButtonsOverlap()) {
        // Only the local copy grows, by one pixel over whatever lies above: a caption from 40 to
        // 70 is drawn from 39 to 70. The layout's own bounds must stay as they are.
        --r.Top;
    }
    if (!DrawSkinElement(helper->NavPaneGroupButton(active ? 1 : 0),
                         GetqcCanvas(),
                         r,
                         false,
                         NavBarStateToSkinState(AGroupInfo->GetState()))) {
        TqxNavBarNavigationPanePainter::DrawGroupCaptionButton(AGroupInfo);
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo)
{
    const TqxSkinElementState state = NavBarStateToSkinState(ALinkInfo->GetState());
    // The selected element is used only while no other state shows. A selected link that is hot or
    // pressed takes the ordinary element in that state.
    const bool selected = state == esNormal && (ALinkInfo->GetState() & sSelected) != 0;
    if (!DrawSkinElement(PainterHelper()->NavPaneItem(selected),
                         GetqcCanvas(),
                         ALinkInfo->GetSelectionRect(),
                         false,
                         state)) {
        TqxNavBarNavigationPanePainter::DrawLinkSelection(ALinkInfo);
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawSeparator(TqxNavBarLinkViewInfo *ALinkInfo)
{
    if (!DrawSkinElement(PainterHelper()->NavBarSeparator(), GetqcCanvas(), ALinkInfo->Bounds)) {
        TqxNavBarNavigationPanePainter::DrawSeparator(ALinkInfo);
    }
}

// Draws either scroll button from the skin. A false result means that nothing was cut from the
// clip region and the caller has to use the inherited drawing.
bool TqxNavBarSkinBasedNavPanePainter::DrawSkinScrollButton(bool ATop)
{
    TqxNavBarViewInfo *info = ViewInfo();
    const TRect &r = ATop ? info->ScrollUpBounds : info->ScrollDownBounds;
    if (!DrawSkinElement(PainterHelper()->NavPaneScrollButton(ATop ? 0 : 1),
                         GetqcCanvas(),
                         r,
                         false,
                         NavBarStateToSkinState(info->GetScrollButtonState(ATop)))) {
        return false;
    }
    // Taking the button out of the clip region keeps whatever is painted later on this canvas from
    // covering it.
    GetqcCanvas()->ExcludeFromClip(r);
    return true;
}

void TqxNavBarSkinBasedNavPanePainter::DrawTopScrollButton()
{
    if (!DrawSkinScrollButton(true)) {
        TqxNavBarNavigationPanePainter::DrawTopScrollButton();
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawBottomScrollButton()
{
    if (!DrawSkinScrollButton(false)) {
        TqxNavBarNavigationPanePainter::DrawBottomScrollButton();
    }
}

// Puts the drop mark inside the edge of a neighbouring link. ABefore wins when both links are
// given, and its bottom edge is used; with AAfter alone it is the top edge, and with neither the
// result is empty. For a mark 4 high and a link at 10, 20, 110, 40, the result is 10, 36, 110, 40
// for ABefore and 10, 20, 110, 24 for AAfter. A null element gives height 0.
TRect SkinDropMarkRect(TqxSkinElement *AElement,
                       TqxNavBarLinkViewInfo *ABefore,
                       TqxNavBarLinkViewInfo *AAfter)
{
    const Integer height = AElement != nullptr ? AElement->Image()->FrameSize().cy : 0;
    if (ABefore != nullptr) {
        const TRect &r = ABefore->Bounds;
        return {r.Left, r.Bottom - height, r.Right, r.Bottom};
    }
    if (AAfter != nullptr) {
        const TRect &r = AAfter->Bounds;
        return {r.Left, r.Top, r.Right, r.Top + height};
    }
    return {};
}

void TqxNavBarSkinBasedNavPanePainter::DrawDropTargetLinkMark(TqxNavBarGroupViewInfo *AGroupInfo,
                                                              TqxNavBarLinkViewInfo *ABefore,
                                                              TqxNavBarLinkViewInfo *AAfter)
{
    TqxSkinElement *element = PainterHelper()->NavBarDragDropItemTarget();
    if (!DrawSkinElement(element, GetqcCanvas(), SkinDropMarkRect(element, ABefore, AAfter))) {
        TqxNavBarNavigationPanePainter::DrawDropTargetLinkMark(AGroupInfo, ABefore, AAfter);
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawSplitterContent()
{
    const TRect &r = PaneViewInfo()->SplitterRect;
    // The test for an empty rectangle comes first, so the skin is not asked then and the inherited
    // method gets the call.
    if (r.IsEmpty()
        || !DrawSkinElement(PainterHelper()->NavPaneSplitter(),
                            GetqcCanvas(),
                            r,
                            false,
                            esNormal,
                            GetSplitterImageIndex())) {
        TqxNavBarNavigationPanePainter::DrawSplitterContent();
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawItemPanelElementBackground(const TRect &R,
                                                                      Integer AState)
{
    if (!DrawSkinElement(PainterHelper()->NavPaneCollapsedGroupClient(),
                         GetqcCanvas(),
                         R,
                         false,
                         NavPanePartStateToSkinState(AState))) {
        TqxNavBarNavigationPanePainter::DrawItemPanelElementBackground(R, AState);
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawHeaderBackground()
{
    if (!DrawSkinElement(
            PainterHelper()->NavPaneCaption(), GetqcCanvas(), PaneViewInfo()->HeaderRect)) {
        TqxNavBarNavigationPanePainter::DrawHeaderBackground();
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawHeaderSign()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    // The -1 goes with parts that exist once; overflow panel items pass their own index to
    // GetPartState instead. The sign element is picked by whether the pane is open, which is why
    // the collapsed flag is negated.
    if (info->HeaderSignRect.IsEmpty()
        || !DrawSkinElement(PainterHelper()->NavPaneHeaderSign(!info->IsCollapsed()),
                            GetqcCanvas(),
                            info->HeaderSignRect,
                            false,
                            NavPanePartStateToSkinState(GetPartState({nppHeaderSign, -1})))) {
        TqxNavBarNavigationPanePainter::DrawHeaderSign();
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawOverflowPanelBackground()
{
    if (!DrawSkinElement(PainterHelper()->NavPaneOverflowPanel(),
                         GetqcCanvas(),
                         PaneViewInfo()->OverflowPanel()->Rect)) {
        TqxNavBarNavigationPanePainter::DrawOverflowPanelBackground();
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawOverflowPanelSign()
{
    TqxNavBarOverflowPanelViewInfo *panel = PaneViewInfo()->OverflowPanel();
    // GetSignWidth takes the sign's width from this same element, so a change of element has to be
    // made in both places.
    if (panel->SignRect.IsEmpty()
        || !DrawSkinElement(
            PainterHelper()->NavPaneOverflowPanelExpandItem(),
            GetqcCanvas(),
            panel->SignRect,
            false,
            NavPanePartStateToSkinState(GetPartState({nppOverflowPanelSign, -1})))) {
        TqxNavBarNavigationPanePainter::DrawOverflowPanelSign();
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawOverflowPanelItems()
{
    TqxSkinElement *element = PainterHelper()->NavPaneOverflowPanelItem();
    // One test covers the whole loop: without the element the base draws all the entries, images
    // included.
    if (element == nullptr) {
        TqxNavBarNavigationPanePainter::DrawOverflowPanelItems();
        return;
    }
    TqxNavBarOverflowPanelViewInfo *panel = PaneViewInfo()->OverflowPanel();
    const bool small = NavBar()->OptionsView()->OverflowPanelUseSmallImages();
    TqcCanvas *canvas = GetqcCanvas();
    for (Integer i = 0; i < panel->VisibleItemCount; ++i) {
        const TqxNavBarOverflowPanelViewInfoItem &item = panel->Items(i);
        TqxSkinElementState state
            = NavPanePartStateToSkinState(GetPartState({nppOverflowPanelItem, i}));
        // The active group's entry shows its own image; its selection is not drawn again.
        if (state == esChecked) {
            state = esNormal;
        } else if (state == esHotCheck) {
            state = esHot;
        }
        const Integer imageIndex = item.Group == NavBar()->GetActiveGroup() ? 1 : 0;
        element->Draw(canvas->GetHandle(), item.ButtonRect, state, imageIndex);
        TCustomImageList *images = panel->GetImageList();
        const Integer index = panel->GetImageIndex(item.Group);
        // A group without a valid image gets the built-in bitmap in the size the panel option asks
        // for. If there is no such bitmap either, only the button background shows.
        if (IsImageIndexValid(images, index)) {
            DrawNavBarImage(canvas, images, index, item.ImageRect, true);
        } else if (TBitmap *bitmap
                   = NavBarNavPaneBitmap(small ? npbDefaultSmall : npbDefaultLarge)) {
            canvas->DrawGraphic(item.ImageRect.Left, item.ImageRect.Top, bitmap);
        }
    }
}

void TqxNavBarSkinBasedNavPanePainter::DrawPopupControl(TqcCanvas *ACanvas,
                                                        const TqxNavBarPopupControlViewInfo &AInfo)
{
    TqxSkinElement *element = PainterHelper()->PopupControlBorder();
    if (element == nullptr) {
        TqxNavBarNavigationPanePainter::DrawPopupControl(ACanvas, AInfo);
        return;
    }
    ACanvas->PushClipRegion();
    // The content area is cut out before the frame is drawn, so the element cannot paint over the
    // bar inside the popup. The push and pop must stay paired, or the cut would affect later
    // drawing on this canvas.
    ACanvas->ExcludeFromClip(AInfo.ContentRect());
    element->Draw(ACanvas->GetHandle(), AInfo.PopupRect, esNormal, 0);
    ACanvas->PopClipRegion();
}

void TqxNavBarSkinBasedNavPanePainter::DrawCustomizeMenuItem(TCanvas *ACanvas,
                                                             const TRect &R,
                                                             Integer AFlags,
                                                             const QString &ACaption,
                                                             Integer AImageIndex,
                                                             TCustomImageList *AMenuImages)
{
    TqxNavBarSkinBasedPainterHelper *helper = PainterHelper();
    TqxSkinElement *menu = helper->PopupMenu();
    TqxSkinElement *selected = helper->PopupMenuLinkSelected();
    TqxSkinElement *separator = helper->PopupMenuSeparator();
    TqxSkinElement *strip = helper->PopupMenuSideStrip();
    // All four elements are required even though one item does not use them all. This way every
    // item of a menu is drawn in the same manner, by the skin or by the base.
    if (menu == nullptr || selected == nullptr || separator == nullptr || strip == nullptr) {
        TqxNavBarNavigationPanePainter::DrawCustomizeMenuItem(
            ACanvas, R, AFlags, ACaption, AImageIndex, AMenuImages);
        return;
    }
    // Composed off the screen in the item's own coordinates, then copied in one go.
    const Integer w = R.Width();
    const Integer h = R.Height();
    TBitmap bitmap(w, h, pf32bit);
    TCanvas *target = bitmap.Canvas();
    // The bitmap's canvas has a font of its own, so the menu's font is copied for the caption to
    // be drawn in it.
    target->Font()->Assign(ACanvas->Font());
    HDC dc = target->Handle(); // the skin parts draw on the device context itself
    const Integer indent = PaneViewInfo()->OverflowPanel()->GetMenuImageIndent();
    // This is the width of the image column, with an indent on both sides. Images 16 wide and an
    // indent of 3 give 22, so the strip below ends at 24 and a separator starts at 26.
    const Integer c = CustomizeMenuImageWidth(AMenuImages) + 2 * indent;
    // The menu's frame falls outside the item: only its face shows.
    TqxSkinBorders *frame = menu->Borders();
    // With borders 1 thick and an item of 150 by 22, the rectangle is -1, -1, 151, 23, and the
    // bitmap's edges cut off the outer pixel.
    menu->Draw(dc,
               {-frame->Left()->Thin(),
                -frame->Top()->Thin(),
                w + frame->Right()->Thin(),
                h + frame->Bottom()->Thin()},
               esNormal,
               0);
    strip->Draw(dc, {0, 0, c + 2, h}, esNormal, 0);
    // A caption of a single hyphen stands for a separator, which gets no selection, image or text.
    // Its line is one pixel high at half the height: an item 7 high has it from 3 to 4.
    if (ACaption == QStringLiteral("-")) {
        separator->Draw(dc, {c + 4, h / 2, w, h / 2 + 1}, esNormal, 0);
    } else {
        const bool disabled = (AFlags & nmiDisabled) != 0;
        // The layers build up in order: the selection over the whole item, the check mark's frame
        // over the image column, then the image and caption on top. A disabled item can still show
        // its selection; only its image and text colour change.
        if ((AFlags & nmiSelected) != 0) {
            selected->Draw(dc, {0, 0, w, h}, esNormal, 0);
        }
        if ((AFlags & nmiChecked) != 0) {
            selected->Draw(dc, {0, 0, c, h}, esNormal, 0);
        }
        // The image routine takes this canvas type while the caption routine takes the plain one,
        // so both work on the same bitmap.
        TqcCanvas canvas(target);
        DrawCustomizeMenuImage(
            &canvas, {indent, indent, c - indent, h - indent}, AImageIndex, AMenuImages, !disabled);
        DrawCustomizeMenuCaption(
            target,
            ACaption,
            {c + PaneViewInfo()->OverflowPanel()->GetMenuTextIndent(), 0, w, h},
            disabled ? clGrayText : clMenuText);
    }
    // Everything above is measured from 0, 0; the item's position in the menu comes in only with
    // this copy.
    ACanvas->Draw(R.Left, R.Top, &bitmap);
}

std::unique_ptr<TqxNavBarPopupControlViewInfo>
TqxNavBarSkinBasedNavPanePainter::CreatePopupControlViewInfo()
{
    return std::make_unique<TqxNavBarSkinBasedPopupControlViewInfo>(NavBar());
}
