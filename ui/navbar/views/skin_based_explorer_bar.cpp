/*
 * Draws the explorer bar's parts from skin elements fetched through the painter's helper. Most
 * drawing methods hand an element and a rectangle to DrawSkinElement and call the inherited
 * drawing when it returns false. The view infos reach the same helper through their painter, so
 * offsets and text colours come from the same skin as the pictures.
 */
#include "ui/navbar/views/skin_based_explorer_bar.h"

#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/skin_based_nav_pane.h"

TRect TqxNavBarSkinBasedExplorerBarViewInfo::GetGroupBorderOffsets() const
{
    // DrawGroupBorder paints this same element, so the room left around the links matches the
    // picture.
    return SkinElementOffsets(SkinPainterHelperOf(Painter())->NavBarGroupClient());
}

void TqxNavBarSkinBasedExplorerBarGroupViewInfo::CalculateBounds(Integer X, Integer &Y)
{
    // The base must place the image and text first; the code below only moves finished rectangles
    // and leaves Y alone.
    TqxNavBarExplorerBarGroupViewInfo::CalculateBounds(X, Y);
    TqxSkinElement *header = SkinPainterHelperOf(Painter())->NavBarGroupHeader();
    // A caption without an image is not shifted at all, its text included.
    if (header != nullptr && IsCaptionVisible() && !ImageBounds.IsEmpty()) {
        const Integer shift = header->ContentOffset().Left;
        ImageBounds.Left += shift;
        ImageBounds.Right += shift;
        // Only the left edge of the text moves, so the text gets narrower and still ends where it
        // did. With an offset of 6, an image at 10 to 26 goes to 16 to 32, and text at 30 to 150
        // becomes 36 to 150.
        CaptionTextBounds.Left += shift;
    }
}

TColor TqxNavBarSkinBasedExplorerBarGroupViewInfo::GetCaptionFontColor() const
{
    TqxSkinElement *header = SkinPainterHelperOf(Painter())->NavBarGroupHeader();
    return header != nullptr ? header->TextColor()
                             : TqxNavBarExplorerBarGroupViewInfo::GetCaptionFontColor();
}

TColor TqxNavBarSkinBasedExplorerBarLinkViewInfo::GetCaptionFontColor() const
{
    TqxSkinElement *item = SkinPainterHelperOf(Painter())->NavBarItem();
    return item != nullptr ? item->TextColor()
                           : TqxNavBarOffice3LinkViewInfo::GetCaptionFontColor();
}

void TqxNavBarSkinBasedExplorerBarPainter::PainterHelperChanged()
{
    // The view infos take offsets and colours from the helper's elements, so a repaint of the old
    // layout would not fit the new skin.
    NavBar()->InvalidateAll(doRecreate);
}

void TqxNavBarSkinBasedExplorerBarPainter::DrawGroupBorder(TqxNavBarGroupViewInfo *AGroupInfo)
{
    // A collapsed group gets no border from the skin or from the base.
    if (!ViewInfo()->IsGroupExpanded(AGroupInfo->Group())) {
        return;
    }
    if (!DrawSkinElement(
            PainterHelper()->NavBarGroupClient(), GetqcCanvas(), AGroupInfo->ItemsBounds)) {
        TqxNavBarOffice11ExplorerBarPainter::DrawGroupBorder(AGroupInfo);
    }
}

void TqxNavBarSkinBasedExplorerBarPainter::DrawGroupCaptionButton(
    TqxNavBarGroupViewInfo *AGroupInfo)
{
    if (!DrawSkinElement(PainterHelper()->NavBarGroupHeader(),
                         GetqcCanvas(),
                         AGroupInfo->CaptionBounds,
                         UsesGroupHeaderOffsets(AGroupInfo),
                         NavBarStateToSkinState(AGroupInfo->GetState()))) {
        TqxNavBarOffice11ExplorerBarPainter::DrawGroupCaptionButton(AGroupInfo);
    }
}

void TqxNavBarSkinBasedExplorerBarPainter::DrawGroupCaptionSign(TqxNavBarGroupViewInfo *AGroupInfo)
{
    // Leaving before the fallback matters: a group with its expand button turned off must not get
    // the inherited sign either.
    if (!AGroupInfo->Group()->ShowExpandButton()) {
        return;
    }
    const bool expanded = (AGroupInfo->GetState() & sExpanded) != 0;
    TqxSkinElement *sign = PainterHelper()->NavBarGroupSign(expanded ? 1 : 0);
    if (sign == nullptr) {
        TqxNavBarOffice11ExplorerBarPainter::DrawGroupCaptionSign(AGroupInfo);
        return;
    }
    // The image index is 0 for both signs, because expanded and collapsed are separate elements,
    // chosen above.
    sign->Draw(GetqcCanvas()->GetHandle(),
               AGroupInfo->SignBounds,
               NavBarStateToSkinState(AGroupInfo->GetState()),
               0);
}

void TqxNavBarSkinBasedExplorerBarPainter::DrawSeparator(TqxNavBarLinkViewInfo *ALinkInfo)
{
    if (!DrawSkinElement(PainterHelper()->NavBarSeparator(), GetqcCanvas(), ALinkInfo->Bounds)) {
        TqxNavBarOffice11ExplorerBarPainter::DrawSeparator(ALinkInfo);
    }
}

void TqxNavBarSkinBasedExplorerBarPainter::DrawDropTargetLinkMark(
    TqxNavBarGroupViewInfo *AGroupInfo,
    TqxNavBarLinkViewInfo *ABefore,
    TqxNavBarLinkViewInfo *AAfter)
{
    TqxSkinElement *element = PainterHelper()->NavBarDragDropItemTarget();
    // SkinDropMarkRect accepts a null element, so the rectangle can be computed before it is known
    // whether the skin has a mark.
    if (!DrawSkinElement(element, GetqcCanvas(), SkinDropMarkRect(element, ABefore, AAfter))) {
        TqxNavBarOffice11ExplorerBarPainter::DrawDropTargetLinkMark(AGroupInfo, ABefore, AAfter);
    }
}

void TqxNavBarSkinBasedExplorerBarPainter::DrawGroupControlSplitter(
    TqxNavBarExplorerBarGroupViewInfo *AGroupInfo)
{
    // The last argument is the one DrawGroupCaptionButton fills from UsesGroupHeaderOffsets: the
    // splitter is drawn grown by its element's offsets.
    if (!DrawSkinElement(
            PainterHelper()->NavPaneSplitter(), GetqcCanvas(), AGroupInfo->SplitterRect, true)) {
        TqxNavBarOffice11ExplorerBarPainter::DrawGroupControlSplitter(AGroupInfo);
    }
}
