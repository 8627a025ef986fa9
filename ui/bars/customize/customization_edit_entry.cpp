// The entries of edit and combo commands in the commands list: the caption, then a framed edit
// box, with a drop-down button for a combo. One set of parts per bar look.

#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/customize/customization_paint_helpers.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/graphics/themes.h"

namespace {

using customization_paint::EntryTextFlags;
using customization_paint::FillWith;
using customization_paint::FrameWith;

// ARect is a copy because DrawText takes the rectangle by address. The transparent mode keeps the
// background the caller has already filled.
void DrawCaptionText(TCanvas *ACanvas, TRect ARect, const QString &AText, TColor AColor)
{
    HDC dc = ACanvas->DrawingHandle();
    SetTextColor(dc, ColorToRGB(AColor));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, AText, -1, &ARect, EntryTextFlags);
}

/// The part of the caption rectangle the text needs, from its left edge.
TRect CaptionRect(TCanvas *ACanvas, const TRect &ARect, const QString &AText)
{
    return TRect{ARect.Left, ARect.Top, ARect.Left + ACanvas->TextWidth(AText), ARect.Bottom};
}

// Part numbers count within one theme class, so both can be 1: the first is used with the combo
// box theme, the second with the edit theme.
constexpr Integer ComboDropDownPart = 1;
constexpr Integer EditTextPart = 1;

} // namespace

// --- Base ---

void TqxBarCustomizationFormPainter::DrawEditEntry(
    TCanvas *ACanvas, const TRect &ARect, TqxBarItem *AItem, bool ASelected, bool AHasButton) const
{
    // The copy shrinks from step to step: the caption moves its left edge to where the edit box
    // begins, the frame takes off the border, and the body paints what is left. The steps must
    // therefore run in this order.
    TRect rect = ARect;
    DrawEditCaption(ACanvas, rect, AItem, ASelected);
    DrawEditFrame(ACanvas, rect, ASelected);
    DrawEditBody(ACanvas, rect, AItem, ASelected, AHasButton);
}

void TqxBarCustomizationFormPainter::DrawEditCaption(TCanvas *ACanvas,
                                                     TRect &ARect,
                                                     TqxBarItem *AItem,
                                                     bool ASelected) const
{
    // A null item is drawn with an empty caption, which still takes up the margins
    // DrawEditCaptionText adds.
    const QString text = RemoveAccelMarks(AItem != nullptr ? AItem->Caption() : QString());
    ARect.Left
        = DrawEditCaptionText(ACanvas, CaptionRect(ACanvas, ARect, text), text, AItem, ASelected);
}

// Returns the right edge of the filled area, where the edit box begins. A caption 40 wide at 0
// fills 0 to 47 and has its text at 2 to 42, which leaves 5 pixels before the box.
Integer TqxBarCustomizationFormPainter::DrawEditCaptionText(TCanvas *ACanvas,
                                                            const TRect &ARect,
                                                            const QString &AText,
                                                            TqxBarItem *AItem,
                                                            bool ASelected) const
{
    TRect fill = ARect;
    fill.Right += 7;
    FillWith(ACanvas, fill, GetEntryBackColor(ASelected, AItem));
    TRect text = ARect;
    text.Left += 2;
    text.Right += 2;
    DrawCaptionText(ACanvas, text, AText, GetEntryTextColor(ASelected));
    return fill.Right;
}

void TqxBarCustomizationFormPainter::DrawEditFrame(TCanvas *ACanvas,
                                                   TRect &ARect,
                                                   bool ASelected) const
{
    // Either branch draws a border one pixel wide, and a second frame follows inside it, so the
    // body loses two pixels on each side: a box from 47 to 147 leaves 49 to 145. DrawEdge gets a
    // copy, as it takes its rectangle by address.
    if (ASelected) {
        TRect edge = ARect;
        DrawEdge(ACanvas->Handle(), &edge, BDR_SUNKENOUTER, BF_RECT);
    } else {
        ACanvas->FrameRect(ARect);
    }
    ARect = RectInflated(ARect, -1, -1);
    ACanvas->FrameRect(ARect);
    ARect = RectInflated(ARect, -1, -1);
}

void TqxBarCustomizationFormPainter::DrawEditBody(
    TCanvas *ACanvas, const TRect &ARect, TqxBarItem *AItem, bool ASelected, bool AHasButton) const
{
    TRect body = ARect;
    if (AHasButton) {
        // The button is cut from the right end and the content gets the rest. With a body from 49
        // to 145 and a button width of 16, the button takes 129 to 145 and the content 49 to 129.
        const TRect button{body.Right - GetEditButtonWidth(), body.Top, body.Right, body.Bottom};
        DrawEditButton(ACanvas, AItem, button, ASelected);
        body.Right = button.Left;
    }
    DrawEditContent(ACanvas, body, AItem, ASelected);
}

void TqxBarCustomizationFormPainter::DrawEditContent(TCanvas *ACanvas,
                                                     const TRect &ARect,
                                                     TqxBarItem *,
                                                     bool) const
{
    // The unselected text colour is used in both states, because the box keeps the window colour
    // even when the entry is selected.
    ACanvas->Font()->SetColor(GetEntryTextColor(false));
    FillWith(ACanvas, ARect, clWindow);
}

void TqxBarCustomizationFormPainter::DrawEditButton(TCanvas *ACanvas,
                                                    TqxBarItem *AItem,
                                                    TRect ARect,
                                                    bool ASelected) const
{
    HDC dc = ACanvas->Handle();
    // Frees one column at the left, which the line below paints in the unselected back colour to
    // set the button apart from the box.
    ARect.Left += 1;
    if (ASelected) {
        TRect edge = ARect;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    } else {
        FrameWith(ACanvas, ARect, clBtnHighlight);
    }
    ACanvas->Pen()->SetColor(GetEntryBackColor(false, AItem));
    ACanvas->MoveTo(ARect.Left - 1, ARect.Top);
    // LineTo leaves out its end point, so the last pixel painted is at Bottom - 1, still inside
    // the rectangle.
    ACanvas->LineTo(ARect.Left - 1, ARect.Bottom);
    ARect = RectInflated(ARect, -1, -1);
    FillWith(ACanvas, ARect, GetEntryBackColor(false, AItem));
    ACanvas->Pen()->SetColor(clBtnText);
    // Widened after the fill, so this affects the arrow alone. A button from 130 to 145 has its
    // face at 131 to 144 and gives the arrow 129 to 146, with the centre unchanged.
    ARect = RectInflated(ARect, 2, 0);
    DrawBarArrow(ACanvas->Handle(), ARect, 1, true, false, true, clDefault);
}

// --- Flat ---

void TqxBarCustomizationFormFlatPainter::DrawEditFrame(TCanvas *ACanvas,
                                                       TRect &ARect,
                                                       bool ASelected) const
{
    ACanvas->Brush()->SetColor(GetEntryBackColor(false, nullptr));
    FrameWith(ACanvas, ARect, ASelected ? clHighlight : clBtnShadow);
    // This look has a single frame, so the body loses one pixel on each side where the base look
    // takes two.
    ARect = RectInflated(ARect, -1, -1);
}

Integer TqxBarCustomizationFormFlatPainter::DrawEditCaptionText(TCanvas *ACanvas,
                                                                const TRect &ARect,
                                                                const QString &AText,
                                                                TqxBarItem *AItem,
                                                                bool ASelected) const
{
    TRect fill = ARect;
    // A caption 40 wide at 0 fills 0 to 51 and has its text at 5 to 45, with 6 pixels left before
    // the box.
    fill.Right += 11;
    FillWith(ACanvas, fill, GetEntryBackColor(ASelected, AItem));
    if (ASelected) {
        TRect frame = fill;
        // The frame's right side falls on the first column of the edit box, as the returned edge
        // does not count the extra pixel. DrawEditFrame runs next and draws the box's left side
        // over it, so the two share one line.
        frame.Right += 1;
        FrameWith(ACanvas, frame, clHighlight);
    }
    TRect text = ARect;
    text.Left += 5;
    text.Right += 5;
    DrawCaptionText(ACanvas, text, AText, GetEntryTextColor(ASelected));
    return fill.Right;
}

TColor TqxBarCustomizationFormFlatPainter::EditButtonColor(bool ASelected) const
{
    // Only the chosen entry's button takes the selection colour.
    if (!ASelected) {
        return GetEntryBackColor(false, nullptr);
    }
    // Without a manager to ask, the system's highlight colour stands in.
    return FManager != nullptr ? FManager->GetFlatToolbarsSelColor() : clHighlight;
}

void TqxBarCustomizationFormFlatPainter::DrawEditButton(TCanvas *ACanvas,
                                                        TqxBarItem *AItem,
                                                        TRect ARect,
                                                        bool ASelected) const
{
    TColor fill = GetEntryBackColor(false, AItem);
    if (ASelected) {
        // DrawEditFrame took one pixel off each side, so growing by one puts the top, right and
        // bottom of this frame on the box's own frame and avoids a double line.
        ARect = RectInflated(ARect, 1, 1);
        FrameWith(ACanvas, ARect, clHighlight);
        fill = EditButtonColor(true);
    } else {
        FrameWith(ACanvas, ARect, EditButtonFrameColor());
        ACanvas->Pen()->SetColor(fill);
        ACanvas->MoveTo(ARect.Left - 1, ARect.Top);
        ACanvas->LineTo(ARect.Left - 1, ARect.Bottom);
        // Until here fill was the colour of the dividing line; from here it is the button's face.
        fill = EditButtonColor(false);
    }
    ARect = RectInflated(ARect, -1, -1);
    FillWith(ACanvas, ARect, fill);
    const bool white = ASelected && IsButtonFaceWhite();
    DrawBarArrow(ACanvas->Handle(),
                 RectInflated(ARect, 2, 0),
                 1,
                 true,
                 false,
                 true,
                 white ? clWhite : clBtnText);
}

// --- Office 2003 ---

TColor TqxBarCustomizationFormOffice11Painter::GetEditBackColor() const
{
    return Office11Colors().Office11BarColor1;
}

TColor TqxBarCustomizationFormOffice11Painter::EditButtonColor(bool ASelected) const
{
    return ASelected ? Office11Colors().Office11SelectedColor : GetEditBackColor();
}

void TqxBarCustomizationFormOffice11Painter::DrawEditFrame(TCanvas *ACanvas,
                                                           TRect &ARect,
                                                           bool ASelected) const
{
    if (ASelected) {
        FrameOffice11SelectedRect(ACanvas->Handle(), ARect);
    } else {
        FrameWith(ACanvas, ARect, Office11Colors().Office11BorderColor);
    }
    // Both kinds of frame are allowed one pixel, so selecting an entry does not move its contents.
    ARect = RectInflated(ARect, -1, -1);
}

Integer TqxBarCustomizationFormOffice11Painter::DrawEditCaptionText(TCanvas *ACanvas,
                                                                    const TRect &ARect,
                                                                    const QString &AText,
                                                                    TqxBarItem *AItem,
                                                                    bool ASelected) const
{
    const Integer row = ARect.Height();
    TRect fill = ARect;
    // The text starts after a square as wide as the row is high. With a height of 20, a caption 40
    // wide at 0 fills 0 to 71 and has its text at 25 to 65.
    fill.Right += row + 11;
    FillWith(ACanvas, fill, GetEntryBackColor(ASelected, AItem));
    if (ASelected) {
        TRect frame = fill;
        // One pixel wider than the returned edge, so that the frame's right side meets the left
        // side of the edit box.
        frame.Right += 1;
        FrameOffice11SelectedRect(ACanvas->Handle(), frame);
    } else {
        // The glyph strip's gradient in a square of the row's height at the left.
        FillOffice11GlyphStrip(ACanvas, TRect{fill.Left, fill.Top, fill.Left + row, fill.Bottom});
    }
    TRect text = ARect;
    text.Left += row + 5;
    text.Right += row + 5;
    DrawCaptionText(ACanvas, text, AText, GetEntryTextColor(ASelected));
    return fill.Right;
}

// --- Visual styles ---

void TqxBarCustomizationFormXPPainter::DrawEditFrame(TCanvas *ACanvas, TRect &ARect, bool) const
{
    // Looks the same whether selected or not, and is one pixel wide; DrawEditContent adds the
    // theme's own border inside it.
    ACanvas->FrameRect(ARect);
    ARect = RectInflated(ARect, -1, -1);
}

void TqxBarCustomizationFormXPPainter::DrawEditContent(TCanvas *ACanvas,
                                                       const TRect &ARect,
                                                       TqxBarItem *AItem,
                                                       bool ASelected) const
{
    HTHEME theme = OpenThemeForType(totEdit);
    // Without a theme for edits the base look's plain fill covers the whole rectangle.
    if (theme == nullptr) {
        TqxBarCustomizationFormPainter::DrawEditContent(ACanvas, ARect, AItem, ASelected);
        return;
    }
    const TRect inner = RectInflated(ARect, -1, -1);
    TqxBarCustomizationFormPainter::DrawEditContent(ACanvas, inner, AItem, ASelected);
    HDC dc = ACanvas->Handle();
    const Integer saved = SaveDC(dc);
    // The theme paints the whole of ARect, which would cover the window colour just filled. With
    // the inner part clipped out, only the ring one pixel wide around it is drawn.
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    UxDrawThemeBackgroundRect(theme, dc, EditTextPart, 1, &ARect);
    // Brings back the clipping saved above; otherwise later drawing on this canvas would stay shut
    // out of the inner part.
    RestoreDC(dc, saved);
}

void TqxBarCustomizationFormXPPainter::DrawEditButton(TCanvas *ACanvas,
                                                      TqxBarItem *AItem,
                                                      TRect ARect,
                                                      bool ASelected) const
{
    HTHEME theme = OpenThemeForType(totComboBox);
    if (theme == nullptr) {
        TqxBarCustomizationFormPainter::DrawEditButton(ACanvas, AItem, ARect, ASelected);
        return;
    }
    // The themed part contains its own arrow, so DrawBarArrow is not needed. The state passed is 1
    // in either case, so a selected entry's button looks no different.
    UxDrawThemeBackgroundRect(theme, ACanvas->Handle(), ComboDropDownPart, 1, &ARect);
}
