// The commands list in the visual-style look.

#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/common/graphics/themes.h"

namespace {

// Paints the entries of the customization list with the themed hot toolbar button.
// DrawDropDownPart and DrawEntryGlyph ask for the toolbar theme on each call and pass the work to
// the base painter when there is none. DrawEntryFocus needs no theme: it only narrows the
// rectangle and leaves the frame to the base painter.
constexpr Integer ToolbarButtonPart = 1;
constexpr Integer ToolbarButtonHot = 2;

/// The themed hot toolbar button over the rectangle; false when visual styles are off.
bool DrawHotToolbarButton(TCanvas *ACanvas, const TRect &ARect)
{
    HTHEME theme = OpenThemeForType(totToolBar);
    if (theme == nullptr) {
        return false;
    }
    UxDrawThemeBackgroundRect(
        theme, ACanvas->Handle(), ToolbarButtonPart, ToolbarButtonHot, &ARect);
    return true;
}

} // namespace

void TqxBarCustomizationFormXPPainter::DrawDropDownPart(TCanvas *ACanvas,
                                                        TRect ARect,
                                                        TqxBarItem *AItem,
                                                        bool ASelected) const
{
    if (OpenThemeForType(totToolBar) == nullptr) {
        TqxBarCustomizationFormPainter::DrawDropDownPart(ACanvas, ARect, AItem, ASelected);
        return;
    }
    // The themed image may leave pixels uncovered, so the entry's back color has to go down first.
    // ASelected matters only to the base painter; with a theme the part looks hot either way.
    ACanvas->Brush()->SetColor(GetEntryBackColor(false, AItem));
    ACanvas->FillRect(ARect);
    DrawHotToolbarButton(ACanvas, ARect);
}

void TqxBarCustomizationFormXPPainter::DrawEntryGlyph(TCanvas *ACanvas,
                                                      const TRect &AStrip,
                                                      TqxBarItem *AItem,
                                                      bool ASelected) const
{
    if (OpenThemeForType(totToolBar) == nullptr) {
        TqxBarCustomizationFormPainter::DrawEntryGlyph(ACanvas, AStrip, AItem, ASelected);
        return;
    }
    // Only a selected button gets the hot frame. The image is drawn afterwards so that it lies on
    // top.
    if (ASelected && dynamic_cast<TqxBarButton *>(AItem) != nullptr) {
        DrawHotToolbarButton(ACanvas, AStrip);
    }
    DrawGlyphImage(ACanvas, AStrip, AItem, ASelected);
}

void TqxBarCustomizationFormXPPainter::DrawEntryFocus(TCanvas *ACanvas,
                                                      const TRect &ARect,
                                                      TqxBarItem *AItem) const
{
    TRect rect = ARect;
    // The focus frame stands around the caption; the glyph strip keeps its themed look.
    if (dynamic_cast<TqxBarEdit *>(AItem) == nullptr && HasEntryGlyph(AItem)) {
        // The strip counts as a square of the row's height: a row 22 high starting at 0 gets its
        // frame from 23.
        rect.Left += rect.Height() + 1;
    }
    TqxBarCustomizationFormPainter::DrawEntryFocus(ACanvas, rect, AItem);
}
