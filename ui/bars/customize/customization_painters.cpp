/*
 * Paints the rows of the customization form in the look of the manager's bars. The base DrawEntry
 * fixes the sequence: split the row into strip, caption and arrow parts, fill the background, then
 * lay the glyph, caption and arrow over it. The looks vary this by overriding the colour getters
 * and the steps for background, drop-down part and glyph, which the base calls virtually. Each
 * step paints over the last, and the arrow takes its colour from the font the caption step leaves
 * on the canvas, so the order matters. CreateListPainter picks the class from the manager's bar
 * painter.
 */
#include "ui/bars/customize/customization_painters.h"

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/customize/customization_paint_helpers.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_glyph.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

using customization_paint::EntryTextFlags;
using customization_paint::FillWith;
using customization_paint::FrameWith;

// False for a null item too, since dynamic_cast of a null pointer gives null. The row layout and
// the background steps both ask this, so the space set aside at the right and the part drawn there
// agree.
bool IsDropDownButton(TqxBarItem *AItem)
{
    auto *button = dynamic_cast<TqxBarButton *>(AItem);
    return button != nullptr && button->ButtonStyle() == bsDropDown;
}

} // namespace

// An item's own bitmap counts when it is not empty; otherwise HasImage decides. DrawEntry calls
// DrawEntryGlyph only when this is true, which keeps a null item away from DrawGlyphImage, where
// the item is dereferenced without a test.
bool TqxBarCustomizationFormPainter::HasEntryGlyph(TqxBarItem *AItem)
{
    return AItem != nullptr
           && ((AItem->Glyph() != nullptr && !AItem->Glyph()->Empty()) || AItem->HasImage());
}

// The first matching kind decides, and the later tests are not reached.
bool TqxBarCustomizationFormPainter::HasEntryArrow(TqxBarItem *AItem)
{
    if (auto *button = dynamic_cast<TqxBarButton *>(AItem)) {
        // A button of another style ends here with false.
        return button->ButtonStyle() == bsDropDown;
    }
    // Asked before the sub-item test, so a container that makes its own links gets no arrow even
    // if it is a sub-item as well. Such a container has its caption put in parentheses instead.
    if (auto *container = dynamic_cast<TCustomqxBarContainerItem *>(AItem)) {
        return !container->CanGenerateLinks();
    }
    return dynamic_cast<TCustomqxBarSubItem *>(AItem) != nullptr;
}

// Splits a row from left to right. For a row from 0,0 to 200,22 the strip is 0 to 22 and the
// caption starts at 27; on a drop-down button the caption ends at 187 and the arrow part is 187 to
// 200.
void TqxBarCustomizationFormPainter::CalcEntryRects(
    TqxBarItem *AItem, const TRect &ARect, TRect &AStrip, TRect &AText, TRect &AArrow) const
{
    AStrip = ARect;
    AText = ARect;
    AArrow = ARect;
    // The strip is as wide as the row is high, which makes it a square.
    AStrip.Right = ARect.Left + ARect.Height();
    AText.Left = AStrip.Right + 5;
    if (IsDropDownButton(AItem)) {
        AText.Right -= 13;
    }
    // Without a drop-down part the caption runs to the row's right edge and the arrow rectangle
    // has no width. Sub-items are in this case: their arrow is drawn over the end of the caption
    // area.
    AArrow.Left = AText.Right;
}

void TqxBarCustomizationFormPainter::DrawEntry(TCanvas *ACanvas,
                                               const TRect &ARect,
                                               TqxBarItem *AItem,
                                               const QString &ACaption,
                                               bool ASelected) const
{
    TRect strip;
    TRect text;
    TRect arrow;
    CalcEntryRects(AItem, ARect, strip, text, arrow);
    DrawEntryBackground(ACanvas, AItem, ARect, strip, arrow, ASelected);
    if (HasEntryGlyph(AItem)) {
        DrawEntryGlyph(ACanvas, strip, AItem, ASelected);
    }
    // Has to come before the arrow: it sets the canvas font's colour, which DrawEntryArrow reads
    // back.
    DrawEntryCaption(ACanvas, text, AItem, ACaption, ASelected);
    if (HasEntryArrow(AItem)) {
        // The arrow is 7 pixels high, so with an entry height of 22 it starts (22 - 7) / 2 = 7
        // below the top; a row at 44 has it on 51 to 57. The centring uses GetEntryHeight, not the
        // height of ARect, so a painter with another height must be given rows of that height.
        // Nine pixels from the right edge places it inside the 13 pixel drop-down part.
        DrawEntryArrow(ACanvas, ARect.Right - 9, ARect.Top + (GetEntryHeight() - 7) / 2);
    }
}

void TqxBarCustomizationFormPainter::DrawEntryBackground(TCanvas *ACanvas,
                                                         TqxBarItem *AItem,
                                                         const TRect &ARect,
                                                         const TRect &AStrip,
                                                         const TRect &AArrow,
                                                         bool ASelected) const
{
    FillWith(ACanvas, ARect, GetEntryBackColor(ASelected, AItem));
    // On a selected row with a picture the strip is asked for in its unselected state, so that in
    // the base look the raised edge from DrawEntryGlyph stands out against the selection. Without
    // a picture the selection runs across the strip too.
    FillWith(ACanvas, AStrip, GetGlyphStripColor(ASelected && !HasEntryGlyph(AItem), AItem));
    if (IsDropDownButton(AItem)) {
        DrawDropDownPart(ACanvas, AArrow, AItem, ASelected);
    }
}

// ARect is a copy, so the adjustments below don't reach the caller. The inside gets the unselected
// colour in both states; selection shows as a raised edge instead.
void TqxBarCustomizationFormPainter::DrawDropDownPart(TCanvas *ACanvas,
                                                      TRect ARect,
                                                      TqxBarItem *AItem,
                                                      bool ASelected) const
{
    HDC dc = ACanvas->Handle();
    if (ASelected) {
        DrawEdge(dc, &ARect, BDR_RAISEDINNER, BF_RECT);
        // DrawEdge leaves the rectangle as it was without BF_ADJUST, so the edge has to be
        // excluded by hand or the fill below would cover it.
        ARect = RectInflated(ARect, -1, -1);
    } else {
        // The etched line is two pixels wide and starts one pixel left of the part. For a part
        // starting at 187 it takes 186 and 187, and the fill begins at 188.
        ARect.Left -= 1;
        DrawEdge(dc, &ARect, EDGE_ETCHED, BF_LEFT);
        ARect.Left += 2;
    }
    FillWith(ACanvas, ARect, GetEntryBackColor(false, AItem));
}

void TqxBarCustomizationFormPainter::DrawGlyphImage(TCanvas *ACanvas,
                                                    const TRect &AStrip,
                                                    TqxBarItem *AItem,
                                                    bool ASelected) const
{
    TBitmap *glyph = AItem->Glyph();
    TCustomImageList *images = AItem->GetImages();
    TSize size{0, 0};
    // The item's own bitmap goes before the image list, as in HasEntryGlyph. With neither, the
    // size stays 0 by 0 and the rectangle is empty.
    if (glyph != nullptr && !glyph->Empty()) {
        size = TSize{glyph->Width(), glyph->Height()};
    } else if (images != nullptr) {
        size = TSize{images->Width(), images->Height()};
    }
    // Centres the picture at its own size, without scaling. In a 22 pixel strip a 16 pixel picture
    // gets an offset of 3 and spans 3 to 19; one of 32 pixels gets -5 and reaches beyond the strip
    // on both sides.
    const TRect image{AStrip.Left + (AStrip.Width() - size.cx) / 2,
                      AStrip.Top + (AStrip.Height() - size.cy) / 2,
                      AStrip.Left + (AStrip.Width() - size.cx) / 2 + size.cx,
                      AStrip.Top + (AStrip.Height() - size.cy) / 2 + size.cy};
    // The entry shows the picture as the bars do: through the library's glyph routine, with
    // the glyph's transparent colour and the manager's image-list background taken out.
    TqxBarManager *manager = AItem->GetBarManager();
    // An item without a manager is drawn with clNone as the image-list background and without the
    // left-bottom pixel rule.
    const TqxBarImageOptions *options = manager != nullptr ? manager->ImageOptions() : nullptr;
    DrawItemGlyph(nullptr,
                  ACanvas->Handle(),
                  nullptr,
                  image,
                  image,
                  glyph,
                  images,
                  AItem->ImageIndex(),
                  options != nullptr ? options->ImageListBkColor() : clNone,
                  {.DrawnAsIs = true,
                   .Selected = ASelected,
                   .LeftBottomTransparent
                   = options != nullptr && options->UseLeftBottomPixelAsTransparent()});
}

void TqxBarCustomizationFormPainter::DrawEntryGlyph(TCanvas *ACanvas,
                                                    const TRect &AStrip,
                                                    TqxBarItem *AItem,
                                                    bool ASelected) const
{
    if (ASelected) {
        // DrawEdge wants a rectangle it may write to, hence the copy.
        TRect edge = AStrip;
        DrawEdge(ACanvas->Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
    }
    DrawGlyphImage(ACanvas, AStrip, AItem, ASelected);
}

void TqxBarCustomizationFormPainter::DrawEntryCaption(TCanvas *ACanvas,
                                                      const TRect &ARect,
                                                      TqxBarItem *AItem,
                                                      const QString &ACaption,
                                                      bool ASelected) const
{
    QString caption = RemoveAccelMarks(ACaption);
    // Containers that make their own links show their caption in parentheses.
    if (auto *container = dynamic_cast<TCustomqxBarContainerItem *>(AItem)) {
        if (container->CanGenerateLinks()) {
            caption = QStringLiteral("(") + caption + QStringLiteral(")");
        }
    }
    // Set on the font as well as on the device context: DrawEntryArrow later takes the font's
    // colour for its pen and brush.
    ACanvas->Font()->SetColor(GetEntryTextColor(ASelected));
    HDC dc = ACanvas->DrawingHandle(); // the entry's font, selected again after its change
    SetTextColor(dc, ColorToRGB(GetEntryTextColor(ASelected)));
    // Keeps the fills of the background step visible between the letters.
    SetBkMode(dc, TRANSPARENT);
    TRect text = ARect;
    // The flags include DT_NOCLIP, so a caption wider than its rectangle is not cut off at the
    // right and can run into the arrow part.
    DrawText(dc, caption, -1, &text, EntryTextFlags);
}

// Fills a triangle pointing right, with X, Y as its top left corner: 7 rows high, with the tip 3
// pixels to the right on the middle row. Pen and brush share the caption's colour, so outline and
// inside match.
void TqxBarCustomizationFormPainter::DrawEntryArrow(TCanvas *ACanvas, Integer X, Integer Y) const
{
    const TColor color = ACanvas->Font()->Color();
    ACanvas->Pen()->SetColor(color);
    ACanvas->Brush()->SetColor(color);
    ACanvas->Polygon({TPoint{X, Y}, TPoint{X, Y + 6}, TPoint{X + 3, Y + 3}});
}

void TqxBarCustomizationFormPainter::DrawToolbarCheckBox(TCanvas *ACanvas,
                                                         const TRect &ARect,
                                                         bool AChecked,
                                                         bool AEnabled) const
{
    TRect box = ARect;
    // Leaves a margin of one pixel around the box.
    box = RectInflated(box, -1, -1);
    UINT state = DFCS_BUTTONCHECK;
    if (AChecked) {
        state |= DFCS_CHECKED;
    }
    if (!AEnabled) {
        state |= DFCS_INACTIVE;
    }
    DrawFrameControl(ACanvas->Handle(), &box, DFC_BUTTON, state);
}

// Uses the selected colours whatever the row's state, so it is meant for the row that is selected.
// DrawFocusRect works by XOR: a second call with the same rectangle removes the frame again.
void TqxBarCustomizationFormPainter::DrawEntryFocus(TCanvas *ACanvas,
                                                    const TRect &ARect,
                                                    TqxBarItem *AItem) const
{
    HDC dc = ACanvas->Handle();
    SetTextColor(dc, ColorToRGB(GetEntryTextColor(true)));
    SetBkColor(dc, ColorToRGB(GetEntryBackColor(true, AItem)));
    DrawFocusRect(dc, &ARect);
}

TColor TqxBarCustomizationFormPainter::GetEntryBackColor(bool ASelected, TqxBarItem *) const
{
    return ASelected ? clHighlight : clBtnFace;
}

TColor TqxBarCustomizationFormPainter::GetEntryTextColor(bool ASelected) const
{
    return ASelected ? clHighlightText : clBtnText;
}

// --- Standard ---

void TqxBarCustomizationFormStandardPainter::DrawEntryFocus(TCanvas *ACanvas,
                                                            const TRect &ARect,
                                                            TqxBarItem *AItem) const
{
    // Draws the focus two pixels inside the row: 0,0 to 200,22 becomes 2,2 to 198,20.
    TRect rect = ARect;
    rect = RectInflated(rect, -2, -2);
    TqxBarCustomizationFormPainter::DrawEntryFocus(ACanvas, rect, AItem);
}

// --- Flat ---

void TqxBarCustomizationFormFlatPainter::DrawEntry(TCanvas *ACanvas,
                                                   const TRect &ARect,
                                                   TqxBarItem *AItem,
                                                   const QString &ACaption,
                                                   bool ASelected) const
{
    TqxBarCustomizationFormPainter::DrawEntry(ACanvas, ARect, AItem, ACaption, ASelected);
    if (ASelected) {
        // Comes after the base drawing, whose background and strip fills reach the row's edges and
        // would cover the frame.
        FrameWith(ACanvas, ARect, clHighlight);
    }
}

TColor TqxBarCustomizationFormFlatPainter::GetEntryBackColor(bool ASelected, TqxBarItem *) const
{
    if (!ASelected) {
        return clWindow;
    }
    // The manager is optional in the constructor; without one the system highlight colour stands
    // in.
    return FManager != nullptr ? FManager->GetFlatToolbarsSelColor() : clHighlight;
}

TColor TqxBarCustomizationFormFlatPainter::GetEntryTextColor(bool ASelected) const
{
    return ASelected && IsButtonFaceWhite() ? clBtnFace : clBtnText;
}

TColor TqxBarCustomizationFormFlatPainter::GetGlyphStripColor(bool, TqxBarItem *AItem) const
{
    return GetEntryBackColor(true, AItem);
}

// Fills first and frames second, since the fill covers the whole part including its border pixels.
void TqxBarCustomizationFormFlatPainter::DrawDropDownPart(TCanvas *ACanvas,
                                                          TRect ARect,
                                                          TqxBarItem *AItem,
                                                          bool ASelected) const
{
    FillWith(ACanvas, ARect, GetEntryBackColor(ASelected, AItem));
    FrameWith(ACanvas, ARect, ASelected ? clHighlight : clBtnShadow);
}

// Replaces the base's raised edge: a selected picture lies on a flat fill, and the frame around
// the whole row marks the selection.
void TqxBarCustomizationFormFlatPainter::DrawEntryGlyph(TCanvas *ACanvas,
                                                        const TRect &AStrip,
                                                        TqxBarItem *AItem,
                                                        bool ASelected) const
{
    FillWith(ACanvas, AStrip, GetGlyphStripColor(ASelected, AItem));
    DrawGlyphImage(ACanvas, AStrip, AItem, ASelected);
}

// --- Office 2003 ---

void TqxBarCustomizationFormOffice11Painter::DrawEntry(TCanvas *ACanvas,
                                                       const TRect &ARect,
                                                       TqxBarItem *AItem,
                                                       const QString &ACaption,
                                                       bool ASelected) const
{
    TqxBarCustomizationFormFlatPainter::DrawEntry(ACanvas, ARect, AItem, ACaption, ASelected);
    if (ASelected) {
        // Goes over the highlight frame the flat painter has just drawn on the same rectangle, so
        // it must stay after the inherited call.
        FrameOffice11SelectedRect(ACanvas->Handle(), ARect);
    }
}

TColor TqxBarCustomizationFormOffice11Painter::GetEntryBackColor(bool ASelected, TqxBarItem *) const
{
    return ASelected ? Office11Colors().Office11SelectedColor : Office11Colors().Office11MenuColor;
}

TColor TqxBarCustomizationFormOffice11Painter::GetEntryTextColor(bool ASelected) const
{
    if (ASelected && IsButtonFaceWhite()) {
        return clBtnFace;
    }
    return Office11Colors().Office11TextColor;
}

// Replaces the base version because the strip is a gradient here, not a single colour.
void TqxBarCustomizationFormOffice11Painter::DrawEntryBackground(TCanvas *ACanvas,
                                                                 TqxBarItem *AItem,
                                                                 const TRect &ARect,
                                                                 const TRect &AStrip,
                                                                 const TRect &AArrow,
                                                                 bool ASelected) const
{
    FillWith(ACanvas, ARect, GetEntryBackColor(ASelected, AItem));
    // On a selected row the gradient is left out, so the selection colour filled above runs on
    // under the glyph.
    if (!ASelected) {
        FillOffice11GlyphStrip(ACanvas, AStrip);
    }
    if (IsDropDownButton(AItem)) {
        DrawDropDownPart(ACanvas, AArrow, AItem, ASelected);
    }
}

void TqxBarCustomizationFormOffice11Painter::FillOffice11GlyphStrip(TCanvas *ACanvas,
                                                                    const TRect &ARect)
{
    // The two-part gradient of the menus' glyph strip, light to dark across its width as the
    // menus run it, so that the entry pictures the strip of the menu it stands for.
    const TqxOffice11ColorSet &colors = Office11Colors();
    FillTwoPartGradientRect(ACanvas->Handle(),
                            ARect,
                            colors.Office11MenuStripColor1,
                            colors.Office11MenuStripColor2,
                            true);
}

// Frames first and fills second, the reverse of the flat painter: the fill is drawn one pixel
// smaller on each side, which leaves the border standing.
void TqxBarCustomizationFormOffice11Painter::DrawDropDownPart(TCanvas *ACanvas,
                                                              TRect ARect,
                                                              TqxBarItem *AItem,
                                                              bool ASelected) const
{
    if (ASelected) {
        FrameOffice11SelectedRect(ACanvas->Handle(), ARect);
    } else {
        FrameWith(ACanvas, ARect, Office11Colors().Office11BorderColor);
    }
    FillWith(ACanvas, RectInflated(ARect, -1, -1), GetEntryBackColor(ASelected, AItem));
}

// Leaves out the strip fill of the flat version, which would cover the gradient.
void TqxBarCustomizationFormOffice11Painter::DrawEntryGlyph(TCanvas *ACanvas,
                                                            const TRect &AStrip,
                                                            TqxBarItem *AItem,
                                                            bool ASelected) const
{
    // The picture stands on the strip as the background drew it: the gradient, or the
    // selection.
    DrawGlyphImage(ACanvas, AStrip, AItem, ASelected);
}

// Makes a new painter on each call and hands its ownership to the caller. The Flat and Office 2003
// painters keep the manager as a plain pointer they don't own.
std::unique_ptr<TqxBarCustomizationFormPainter> CreateListPainter(TqxBarManager *AManager)
{
    // A null manager or a null bar painter fails every cast below and ends at the Standard
    // painter.
    TqxBarPainter *painter = AManager != nullptr ? AManager->DefaultPainter() : nullptr;
    // Office 2003 derives from the flat look: it is asked first.
    if (dynamic_cast<TqxBarOffice11Painter *>(painter) != nullptr) {
        return std::make_unique<TqxBarCustomizationFormOffice11Painter>(AManager);
    }
    if (dynamic_cast<TqxBarFlatPainter *>(painter) != nullptr) {
        return std::make_unique<TqxBarCustomizationFormFlatPainter>(AManager);
    }
    if (dynamic_cast<TqxBarXPPainter *>(painter) != nullptr) {
        return std::make_unique<TqxBarCustomizationFormXPPainter>();
    }
    return std::make_unique<TqxBarCustomizationFormStandardPainter>();
}
