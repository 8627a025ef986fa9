/*
 * Draws the combo glyphs from filled rectangles given in pixel coordinates. PaintComboGlyph sizes
 * the bitmap, covers it with Ground, lets the painter for the kind draw on top and then declares
 * Ground transparent, so pixels a painter leaves alone show what lies behind. Everything is drawn
 * through Box, and later rectangles cover earlier ones, which is why fills come before their
 * frames.
 */
#include "ui/bars/model/combo_glyphs.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"

namespace {

// A painter can't use this colour for a visible part, because its pixels become transparent.
constexpr TColor Ground = clWhite;
constexpr TColor Ink = TColor(0x404040);

// The right and bottom edges are exclusive: 3, 5, 4, 6 fills the single pixel at 3,5.
void Box(
    TCanvas *ACanvas, TColor AColor, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)
{
    ACanvas->Brush()->SetColor(AColor);
    ACanvas->FillRect(TRect{ALeft, ATop, ARight, ABottom});
}

// Paints four edges one pixel thick just inside the bounds and leaves the interior as it was.
void Frame(
    TCanvas *ACanvas, TColor AColor, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom)
{
    Box(ACanvas, AColor, ALeft, ATop, ARight, ATop + 1);
    Box(ACanvas, AColor, ALeft, ABottom - 1, ARight, ABottom);
    Box(ACanvas, AColor, ALeft, ATop, ALeft + 1, ABottom);
    Box(ACanvas, AColor, ARight - 1, ATop, ARight, ABottom);
}

/// Four swatches of a palette.
void PaintColor(TCanvas *ACanvas)
{
    Box(ACanvas, TColor(0x0000C0), 2, 2, 8, 8);
    Box(ACanvas, TColor(0x00A000), 8, 2, 14, 8);
    Box(ACanvas, TColor(0xC00000), 2, 8, 8, 14);
    Box(ACanvas, TColor(0x00C0E0), 8, 8, 14, 14);
    Frame(ACanvas, Ink, 1, 1, 15, 15);
}

/// A capital A beside a small a: letters of a typeface.
void PaintFontName(TCanvas *ACanvas)
{
    // The big letter's two legs climb one pixel inward every two rows.
    for (Integer row = 0; row < 12; ++row) {
        // Row 0 has inset 0, so both legs meet at columns 6 and 7. Row 11 has inset 5, with the
        // legs at columns 1 to 2 and 11 to 12.
        const Integer inset = row / 2;
        Box(ACanvas, Ink, 6 - inset, 2 + row, 8 - inset, 3 + row);
        Box(ACanvas, Ink, 6 + inset, 2 + row, 8 + inset, 3 + row);
    }
    // At y 9 the inset is 3, so this bar runs exactly from the outer edge of one leg to that of
    // the other.
    Box(ACanvas, Ink, 3, 9, 11, 10);
    Box(ACanvas, TColor(0x800000), 12, 10, 15, 11);
    Box(ACanvas, TColor(0x800000), 14, 10, 15, 14);
    Box(ACanvas, TColor(0x800000), 12, 12, 15, 13);
    Box(ACanvas, TColor(0x800000), 12, 12, 13, 14);
    Box(ACanvas, TColor(0x800000), 12, 13, 15, 14);
}

/// A root with two children joined by dotted lines.
void PaintTreeView(TCanvas *ACanvas)
{
    for (Integer y = 5; y < 13; y += 2) {
        Box(ACanvas, TColor(0x808080), 3, y, 4, y + 1);
    }
    for (Integer x = 4; x < 8; x += 2) {
        Box(ACanvas, TColor(0x808080), x, 7, x + 1, 8);
        Box(ACanvas, TColor(0x808080), x, 12, x + 1, 13);
    }
    Box(ACanvas, TColor(0x00A0E0), 1, 1, 6, 5);
    Frame(ACanvas, Ink, 1, 1, 6, 5);
    Box(ACanvas, TColor(0x00A0E0), 8, 5, 14, 9);
    Frame(ACanvas, Ink, 8, 5, 14, 9);
    Box(ACanvas, TColor(0x00A0E0), 8, 10, 14, 14);
    Frame(ACanvas, Ink, 8, 10, 14, 14);
}

/// A framed picture: sky, a sun and a hill.
void PaintImage(TCanvas *ACanvas)
{
    Box(ACanvas, TColor(0xF0C080), 1, 2, 15, 14);
    Box(ACanvas, TColor(0x00D0FF), 10, 4, 13, 7);
    for (Integer row = 0; row < 5; ++row) {
        // The hill widens by one pixel on each side per row, from columns 5 to 7 at y 9 to columns
        // 1 to 11 at y 13, just above the frame's bottom edge.
        Box(ACanvas, TColor(0x208020), 5 - row, 9 + row, 8 + row, 10 + row);
    }
    Frame(ACanvas, Ink, 0, 1, 16, 15);
}

/// A calendar leaf: a red binding with two rings over a grid of days, one day marked.
void PaintDate(TCanvas *ACanvas)
{
    Box(ACanvas, TColor(0x2020C0), 1, 2, 15, 5);
    Box(ACanvas, Ink, 4, 1, 5, 4);
    Box(ACanvas, Ink, 11, 1, 12, 4);
    for (Integer row = 0; row < 3; ++row) {
        for (Integer col = 0; col < 4; ++col) {
            Box(ACanvas, TColor(0x808080), 3 + col * 3, 7 + row * 2, 5 + col * 3, 8 + row * 2);
        }
    }
    // Covers the day in the third column of the second row, which the loop placed at x 9, y 9.
    Box(ACanvas, TColor(0x2020C0), 9, 9, 11, 10);
    Frame(ACanvas, Ink, 1, 2, 15, 15);
}

} // namespace

void PaintComboGlyph(TBitmap *AGlyph, TqxComboGlyph AKind)
{
    if (AGlyph == nullptr) {
        return;
    }
    AGlyph->SetSize(qxComboGlyphSize, qxComboGlyphSize);
    TCanvas *canvas = AGlyph->Canvas();
    // Wipes the previous picture too, so a glyph can be repainted with another kind.
    Box(canvas, Ground, 0, 0, qxComboGlyphSize, qxComboGlyphSize);
    switch (AKind) {
    case TqxComboGlyph::Color:
        PaintColor(canvas);
        break;
    case TqxComboGlyph::FontName:
        PaintFontName(canvas);
        break;
    case TqxComboGlyph::TreeView:
        PaintTreeView(canvas);
        break;
    case TqxComboGlyph::Image:
        PaintImage(canvas);
        break;
    case TqxComboGlyph::Date:
        PaintDate(canvas);
        break;
    }
    // Must name the same colour as the fill above, or the ground would show as a solid square.
    AGlyph->SetTransparentColor(Ground);
    AGlyph->SetTransparent(true);
}
