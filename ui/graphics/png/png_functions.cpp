/*
 * Alters a PNG's pixels for disabled or grey display, draws the result, builds a PNG from an
 * image-list entry, and works out where a button's glyph goes. Drawing with effects works on a
 * private copy that is first faded and then greyed, so the caller's image keeps its pixels. The
 * fading and greying routines themselves change the image they are given and read its header
 * without a check, so they need an image that has one. Glyph placement only measures and
 * calculates; it draws nothing.
 */
#include "ui/graphics/png/png_functions.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/palettes.h"

#include <algorithm>

namespace {

// The clamp works on the wide integer before the narrowing cast, so 300 becomes 255 instead of
// wrapping to 44.
Byte RoundByte(double value)
{
    return Byte(std::clamp<Int64>(RoundBankers(value), 0, 255));
}

/// Grey and palette images become an RGBA copy with alpha `Amount` (0 for key pixels).
void FadePaletteImage(TPNGPicture &Image, Byte Amount, bool Keyed, COLORREF Key)
{
    const Integer width = Image.Width();
    const Integer height = Image.Height();
    // Assigning a 24-bit bitmap makes the copy a true-colour image, which can then be given an
    // alpha value for each pixel.
    TBitmap blank(width, height, pf24bit);
    TPNGPicture faded;
    faded.Assign(&blank);
    faded.AddAlphaChannel();
    for (Integer y = 0; y < height; ++y) {
        Byte *alpha = faded.AlphaRowData(y);
        for (Integer x = 0; x < width; ++x) {
            const TColor color = Image.ReadPixelColor(x, y);
            faded.WritePixelColor(x, y, color);
            alpha[x] = Keyed && COLORREF(color) == Key ? 0 : Amount;
        }
    }
    // Image is replaced only after the loops, because they still read their colours from it.
    Image.Assign(&faded);
}

} // namespace

// Each result is a weighted sum of the channel and the common grey. With Amount 127, a channel of
// 200 and a grey of 100 give 200 / 256 * 128 + 100 / 256 * 128 = 100 + 50 = 150. With Amount 255
// the channel's own share is zero and only the grey remains.
void BlendTowardGrey(Byte &Red, Byte &Green, Byte &Blue, Byte Amount)
{
    // The grey is taken before any channel is overwritten, so all three move toward the same
    // value.
    const Byte grey = RoundByte(0.30 * Red + 0.59 * Green + 0.11 * Blue);
    const auto blend = [&](Byte c) {
        return Byte(RoundByte(c / 256.0 * (255 - Amount)) + RoundByte(grey / 256.0 * (Amount + 1)));
    };
    Red = blend(Red);
    Green = blend(Green);
    Blue = blend(Blue);
}

void FadePngAlpha(TPNGPicture &Image, Byte Amount)
{
    // The transparency kind and key are read up front, because the steps below may replace the
    // image or give it an alpha channel.
    const TPngTransparencyKind kind = Image.TransparencyKind();
    const bool keyed = kind == tkColorKey;
    const COLORREF key = Image.KeyColor();
    TChunkIHDR *header = Image.HeaderChunk();
    // In PNG, colour types 0, 2 and 3 are grey, RGB and palette without alpha, while 4 and 6
    // already carry an alpha channel and go straight to the scaling loop.
    switch (header->ColorType) {
    case 0:
    case 3:
        FadePaletteImage(Image, Amount, keyed, key);
        return;
    case 2:
        Image.AddAlphaChannel();
        break;
    default:
        break;
    }
    for (Integer y = 0; y < Image.Height(); ++y) {
        Byte *alpha = Image.AlphaRowData(y);
        if (alpha == nullptr) {
            return;
        }
        for (Integer x = 0; x < Image.Width(); ++x) {
            if (keyed && COLORREF(Image.ReadPixelColor(x, y)) == key) {
                alpha[x] = 0;
            } else {
                // With Amount 127, an alpha of 200 becomes 200 / 256 * 128 = 100. Amount 255
                // multiplies by 256 / 256 and leaves the alpha as it is.
                alpha[x] = RoundByte(alpha[x] / 256.0 * (Amount + 1));
            }
        }
    }
}

void ConvertPngToGrey(TPNGPicture &Image, Byte Amount)
{
    const TChunkIHDR *header = Image.HeaderChunk();
    // Types 0 and 4 are already grey. A palette image is changed through its colour table alone,
    // without touching a pixel; the rest are changed pixel by pixel.
    switch (header->ColorType) {
    case 0:
    case 4:
        return;
    case 3: {
        HPALETTE palette = Image.Palette();
        std::array<PALETTEENTRY, 256> entries{};
        // A failed call returns 0, and then the loop changes nothing.
        const UINT count = GetPaletteEntries(palette, 0, 256, entries.data());
        for (UINT i = 0; i < count; ++i) {
            BlendTowardGrey(entries[i].peRed, entries[i].peGreen, entries[i].peBlue, Amount);
        }
        SetPaletteEntries(palette, 0, count, entries.data());
        Image.SetPalette(palette);
        return;
    }
    default:
        for (Integer y = 0; y < Image.Height(); ++y) {
            Byte *row = Image.RowData(y);
            for (Integer x = 0; x < Image.Width(); ++x) {
                // Pixels lie as blue, green, red in three bytes each, so red is at offset 2.
                BlendTowardGrey(row[3 * x + 2], row[3 * x + 1], row[3 * x], Amount);
            }
        }
        return;
    }
}

void DrawPngWithEffects(TPNGPicture &Image, TCanvas *Canvas, const TRect &Rect, TPngOptions Options)
{
    // This check also protects the two effects below, which use the header without testing it.
    if (!Image.HasHeaderChunk()) {
        return;
    }
    if (Options.Empty()) {
        Image.Draw(Canvas, Rect);
        return;
    }
    TPNGPicture copy;
    copy.Assign(&Image);
    // Fading comes first because it compares pixels with the key colour, and greying would change
    // the colours being compared. It also turns a palette image into RGBA, so the greying that
    // follows takes the per-pixel path.
    if (Options.Contains(pngBlendOnDisabled)) {
        FadePngAlpha(copy, 127);
    }
    if (Options.Contains(pngGrayscaleOnDisabled)) {
        ConvertPngToGrey(copy, 255);
    }
    copy.Draw(Canvas, Rect);
}

void LoadPngFromImageList(TPNGPicture &Image, TCustomImageList *Images, Integer Index)
{
    IMAGEINFO info;
    if (Images == nullptr || !ImageList_GetImageInfo(Images->Handle(), Index, &info)) {
        return;
    }
    const Integer width = info.rcImage.Width();
    const Integer height = info.rcImage.Height();
    TBitmap colors(width, height, pf24bit);
    // Starts all opaque, so an entry without a mask bitmap ends up fully opaque.
    std::vector<bool> opaque(std::size_t(width) * height, true);
    HDC strip = CreateCompatibleDC(nullptr);
    // The context's original bitmap is kept so that it can be selected back before the context is
    // deleted.
    HGDIOBJ old = SelectObject(strip, info.hbmImage);
    if (old == nullptr) {
        DeleteDC(strip);
        return;
    }
    BitBlt(colors.Canvas()->Handle(),
           0,
           0,
           width,
           height,
           strip,
           info.rcImage.Left,
           info.rcImage.Top,
           SRCCOPY);
    // Selecting the mask replaces the colour bitmap, so this must follow the copy above. The
    // returned handle is only tested, and `old` still names the context's original bitmap.
    if (info.hbmMask != nullptr && SelectObject(strip, info.hbmMask) != nullptr) {
        for (Integer y = 0; y < height; ++y) {
            for (Integer x = 0; x < width; ++x) {
                // The entry's offset within the shared bitmap is added to each coordinate. A
                // failed GetPixel returns all ones, which is not black after masking, so that
                // pixel becomes transparent.
                opaque[std::size_t(y) * width + x]
                    = (GetPixel(strip, info.rcImage.Left + x, info.rcImage.Top + y) & 0xFFFFFFU)
                      == 0;
            }
        }
    }
    SelectObject(strip, old);
    DeleteDC(strip);
    colors.Dormant();
    Image.Assign(&colors);
    Image.AddAlphaChannel();
    for (Integer y = 0; y < height; ++y) {
        Byte *alpha = Image.AlphaRowData(y);
        for (Integer x = 0; x < width; ++x) {
            alpha[x] = opaque[std::size_t(y) * width + x] ? 255 : 0;
        }
    }
}

TPoint PlacePngGlyph(TCanvas *Canvas,
                     TPNGPicture *Image,
                     const TRect &Client,
                     UINT TextFlags,
                     Integer Spacing,
                     Integer Margin,
                     TButtonLayout Layout,
                     const QString &Caption,
                     bool Down,
                     bool Pressed)
{
    // Right-aligned text swaps the left and right layouts; top and bottom stay as they are.
    if ((TextFlags & DT_RIGHT) != 0) {
        if (Layout == blGlyphLeft) {
            Layout = blGlyphRight;
        } else if (Layout == blGlyphRight) {
            Layout = blGlyphLeft;
        }
    }
    const Integer clientWidth = Client.Width();
    const Integer clientHeight = Client.Height();
    const bool hasImage = Image != nullptr && !Image->Empty();
    const Integer glyphWidth = hasImage ? Image->Width() : 0;
    const Integer glyphHeight = hasImage ? Image->Height() : 0;
    TSize text{};
    if (!Caption.isEmpty()) {
        // DT_CALCRECT makes DrawText only size the rectangle, with the client width as the
        // starting width.
        TRect measure{0, 0, clientWidth, 0};
        DrawText(Canvas->Handle(), Caption, -1, &measure, TextFlags | DT_CALCRECT);
        text = TSize{measure.Width(), measure.Height()};
    }
    TPoint glyph{};
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    if (horizontal) {
        // The glyph is centred across the layout's axis, and the added 1 gives an odd leftover
        // pixel to the near side: height 21 with a glyph of 16 gives (21 - 16 + 1) / 2 = 3.
        glyph.Y = DivTrunc(clientHeight - glyphHeight + 1, 2);
    } else {
        glyph.X = DivTrunc(clientWidth - glyphWidth + 1, 2);
    }
    // With only a caption or only a glyph there is no gap to leave. This also turns a Spacing of
    // -1 into 0, so the margin below is then half the free space, not a third.
    if (text.cx == 0 || glyphWidth == 0) {
        Spacing = 0;
    }
    // A Margin of -1 asks for centring. In an extent of 100 with 40 used, Spacing -1 shares the
    // free 60 as three equal parts of 20, while Spacing 4 leaves (100 - 44) / 2 = 28 on each side.
    if (Margin == -1) {
        const Integer extent = horizontal ? clientWidth : clientHeight;
        const Integer used = horizontal ? glyphWidth + text.cx : glyphHeight + text.cy;
        Margin
            = Spacing == -1 ? DivTrunc(extent - used, 3) : DivTrunc(extent - (used + Spacing), 2);
    }
    switch (Layout) {
    case blGlyphLeft:
        glyph.X = Margin;
        break;
    case blGlyphRight:
        glyph.X = clientWidth - Margin - glyphWidth;
        break;
    case blGlyphTop:
        glyph.Y = Margin;
        break;
    case blGlyphBottom:
        glyph.Y = clientHeight - Margin - glyphHeight;
        break;
    }
    if (Down || Pressed) {
        ++glyph.X;
        ++glyph.Y;
    }
    // Up to here the position is relative to the client area; adding its corner gives canvas
    // coordinates.
    return TPoint{glyph.X + Client.Left, glyph.Y + Client.Top};
}
