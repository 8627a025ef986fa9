/*
 * Draws the bar's parts and sizes its thumb from skin elements looked up through the painter's
 * helper at the time of each call, so no element pointer is kept here. The painter is held through
 * an object link and tested on every use; drawing and the minimum thumb size both go to the base
 * class when it is null. After a change of skin the painter calls SkinChanged, which renews the
 * geometry before repainting.
 */
#include "ui/navbar/views/office12_scroll_bar.h"

#include "ui/common/core/object_links.h"
#include "ui/navbar/views/office12_views.h"

TqxNavBarqcOffice12ScrollBar::TqxNavBarqcOffice12ScrollBar(
    TqxNavBarOffice12ExplorerBarPainter *APainter)
    : TqcControlScrollBar(nullptr)
    , FPainterLink(NewObjectLink(APainter))
{
    // The base computed the geometry before this class's thumb size could answer.
    ViewInfo()->UpdateMinThumbSize();
    ViewInfo()->Update();
}

TqxNavBarqcOffice12ScrollBar::~TqxNavBarqcOffice12ScrollBar()
{
    // The bar owns the link but not the painter that the link points to.
    FreeObjectLink(FPainterLink);
}

TqxNavBarOffice12ExplorerBarPainter *TqxNavBarqcOffice12ScrollBar::NavBarPainter() const
{
    return FPainterLink != nullptr
               ? static_cast<TqxNavBarOffice12ExplorerBarPainter *>(FPainterLink->Target)
               : nullptr;
}

void TqxNavBarqcOffice12ScrollBar::SkinChanged()
{
    // The minimum is renewed first, so that the layout computed next already uses it.
    ViewInfo()->UpdateMinThumbSize();
    ViewInfo()->Update();
    Invalidate();
}

TqxSkinElementState TqxNavBarqcOffice12ScrollBar::PartStateToSkinState(TqcElementState AState)
{
    switch (AState) {
    case cesHot:
        return esHot;
    case cesPressed:
        return esPressed;
    case cesDisabled:
        return esDisabled;
    default:
        return esNormal;
    }
}

void TqxNavBarqcOffice12ScrollBar::DrawPart(TqcCanvas *ACanvas,
                                            const TRect &R,
                                            TqcScrollBarPart APart,
                                            TqcElementState AState)
{
    TqxNavBarOffice12ExplorerBarPainter *painter = NavBarPainter();
    if (painter == nullptr) {
        TqcControlScrollBar::DrawPart(ACanvas, R, APart, AState);
        return;
    }
    const TqxSkinScrollInfo *info = painter->PainterHelper()->ScrollBarPart(sbkVertical, APart);
    if (info != nullptr && info->Element != nullptr) {
        info->Element->Draw(
            ACanvas->GetHandle(), R, PartStateToSkinState(AState), info->ImageIndex);
    }
}

Integer TqxNavBarqcOffice12ScrollBar::GetMinThumbSize() const
{
    TqxNavBarOffice12ExplorerBarPainter *painter = NavBarPainter();
    if (painter == nullptr) {
        return TqcControlScrollBar::GetMinThumbSize();
    }
    const TqxSkinScrollInfo *info
        = painter->PainterHelper()->ScrollBarPart(sbkVertical, sbpThumbnail);
    // The height is taken because the bar is vertical: a thumb frame 9 wide and 17 high gives 17.
    return info != nullptr && info->Element != nullptr ? info->Element->Image()->FrameSize().cy : 0;
}
