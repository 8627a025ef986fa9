// Menu metrics and the smaller item parts of the Office 2003 look: the expand button's picture,
// the indents of edit captions and icons against the menu band, the band strip of progress bars
// without an icon and the band-coloured caption of separators.

#include "platform/win/gdi/drawing.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"

namespace {

bool InMenu(const TqxBarItemControlDrawParams &AParams)
{
    return AParams.PaintKind == ptMenu;
}

} // namespace

void TqxBarOffice11Painter::CalcMenuItemMetrics(TCanvas *ACanvas,
                                                Integer ATextSize,
                                                Integer &AMarkSize,
                                                Integer &AMenuArrowWidth) const
{
    TqxBarFlatPainter::CalcMenuItemMetrics(ACanvas, ATextSize, AMarkSize, AMenuArrowWidth);
    if (TBitmap *picture = GetBarOffice11Colors().Office11SubMenuExpandBitmap) {
        AMarkSize = picture->Height() + 2;
    }
}

void TqxBarOffice11Painter::DrawExpandButtonGlyph(const TqxSubMenuPaintInfo &AMenu,
                                                  HDC DC,
                                                  bool ASelected,
                                                  const TRect &ARect) const
{
    TBitmap *picture = GetBarOffice11Colors().Office11SubMenuExpandBitmap;
    if (picture == nullptr || picture->Empty()) {
        TqxBarFlatPainter::DrawExpandButtonGlyph(AMenu, DC, ASelected, ARect);
        return;
    }
    // A square of the button's height less a pixel above and below, centred; the picture sits
    // in its middle.
    const Integer side = ARect.Height() - 2;
    const Integer squareLeft = ARect.Left + (ARect.Width() - side) / 2;
    const Integer squareTop = ARect.Top + 1;
    const Integer left = squareLeft + (side - picture->Width()) / 2;
    const Integer top = squareTop + (side - picture->Height()) / 2;
    const TRect image{left, top, left + picture->Width(), top + picture->Height()};
    DrawGlyphBitmap(DC, image, picture);
}

Integer
TqxBarOffice11Painter::GetToolbarEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const
{
    TCustomqxBarControl *window = ParamsWindow(AParams);
    if (InMenu(AParams)) {
        return GetMenuItemTextIndent(GetGlyphAreaWidth(window));
    }
    // The item's own text indent: half its bar's font size.
    return window != nullptr && window->Font() != nullptr ? window->Font()->Size() / 2 : 0;
}

TRect TqxBarOffice11Painter::GetMenuEditMargins(const TqxBarItemControlDrawParams &AParams) const
{
    TCustomqxBarControl *window = ParamsWindow(AParams);
    const Integer column = window != nullptr ? window->BarItemHeight() : 0;
    // The item's own glyph at its view size: a picture of another size moves the icon by its
    // own width.
    const Integer glyph = AParams.Control != nullptr
                              ? AParams.Control->GetGlyphSize(AParams.ImageSizeKind, false).cx
                              : 0;
    return TRect{column - glyph, 0, 0, 0};
}

Integer
TqxBarOffice11Painter::GetProgressExtraWidth(const TqxBarItemControlDrawParams &AParams) const
{
    if (!InMenu(AParams) || (AParams.ContentParts & 1) != 0) {
        return 0;
    }
    // Without an icon the bar starts past the menu band, not over it.
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(ParamsWindow(AParams));
    return menu != nullptr ? menu->GetPainterGlyphColumnWidth() : 0;
}

void TqxBarOffice11Painter::DrawSeparatorCaption(const TqxBarItemControlDrawParams &AParams,
                                                 const TqxBarStaticLikeControlDrawParams &AStatic,
                                                 const TRect &ARect) const
{
    // The caption lies on the band's darker colour; the item's own colour comes back after.
    auto &params = const_cast<TqxBarItemControlDrawParams &>(AParams);
    const TColor saved = params.ViewParams.Color;
    params.ViewParams.Color = GetBarOffice11Colors().Office11MenuBandColor2;
    try {
        TqxBarFlatPainter::DrawSeparatorCaption(params, AStatic, ARect);
    } catch (...) {
        params.ViewParams.Color = saved;
        throw;
    }
    params.ViewParams.Color = saved;
}
