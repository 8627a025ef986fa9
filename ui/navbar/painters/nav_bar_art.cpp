/*
 * Paints small bitmaps pixel by pixel on a magenta ground that serves as the key colour. Each
 * drawing function starts from NewPicture, lays down its shapes and hands the finished bitmap to
 * the caller, who owns it. Both signs share one chevron routine, which runs last so that the
 * shading cannot cover the mark.
 */
#include "ui/navbar/painters/nav_bar_art.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor Magenta = 0xFF00FF;
constexpr TColor PureBlue = 0xFF0000; // $00BBGGRR

std::unique_ptr<TBitmap> NewPicture(Integer AWidth, Integer AHeight)
{
    auto bitmap = std::make_unique<TBitmap>(AWidth, AHeight, pf24bit);
    TCanvas *canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(Magenta);
    canvas->FillRect({0, 0, AWidth, AHeight});
    return bitmap;
}

TColor Grey(Integer AValue)
{
    const Integer v = std::clamp(AValue, 0, 255);
    return TColor(v | (v << 8) | (v << 16));
}

/// Two chevrons (arms of AArm pixels, two pixels thick, four apart) centred on (CX, CY), their
/// tips down or up.
void DrawDoubleChevron(
    TCanvas *ACanvas, Integer CX, Integer CY, Integer AArm, bool ADown, TColor AColor)
{
    // With AArm 4 the height is 10, rows 0 to 9: the last row is 4 for the second chevron, 4 for
    // its tip and 1 for the thickness. Around CY 10 that covers y 5 to 14.
    const Integer height = AArm + 1 + 4 + 1; // two chevrons four rows apart, two rows thick
    const Integer top = CY - height / 2;
    for (Integer chevron = 0; chevron < 2; ++chevron) {
        for (Integer i = 0; i <= AArm; ++i) {
            for (Integer thickness = 0; thickness < 2; ++thickness) {
                const Integer row = chevron * 4 + i + thickness;
                const Integer y = ADown ? top + row : top + height - 1 - row;
                // The arms start AArm pixels either side of CX and meet on it at i = AArm, the
                // tip; for an upward sign the rows are counted from the bottom.
                ACanvas->SetPixels(CX - AArm + i, y, AColor);
                ACanvas->SetPixels(CX + AArm - i, y, AColor);
            }
        }
    }
}

} // namespace

std::unique_ptr<TBitmap> DrawAdvExplorerBarSign(bool AExpand)
{
    auto bitmap = NewPicture(22, 22);
    TCanvas *canvas = bitmap->Canvas();
    // A faint ring: white pixels whose red (their opacity) falls off at the ring's edge.
    for (Integer y = 0; y < 22; ++y) {
        for (Integer x = 0; x < 22; ++x) {
            const double d = std::hypot(x - 10.5, y - 10.5);
            // Full strength at distance 9.5 from the centre, zero one pixel to either side: pixel
            // (1, 10) lies at about 9.51, so edge is about 0.99 and red 158.
            const double edge = 1.0 - std::min(1.0, std::abs(d - 9.5));
            if (edge > 0.05 && (x != 0 || y != 0)) {
                const Integer r = Integer(std::lround(edge * 160));
                canvas->SetPixels(x, y, TColor(r | (255 << 8) | (255 << 16)));
            }
        }
    }
    DrawDoubleChevron(canvas, 10, 10, 4, AExpand, PureBlue);
    return bitmap;
}

std::unique_ptr<TBitmap> DrawOffice11Sign(bool AExpand)
{
    auto bitmap = NewPicture(16, 16);
    TCanvas *canvas = bitmap->Canvas();
    for (Integer y = 0; y < 16; ++y) {
        for (Integer x = 0; x < 16; ++x) {
            if (std::hypot(x - 7.5, y - 7.5) <= 7.6) {
                // #ED at the top left down to #A6 at the bottom right.
                canvas->SetPixels(x, y, Grey(0xED - (0xED - 0xA6) * (x + y) / 30));
            }
        }
    }
    DrawDoubleChevron(canvas, 7, 7, 3, AExpand, clBlack);
    return bitmap;
}

std::unique_ptr<TBitmap> DrawNavPaneBitmap(TqxNavPaneBitmapKind AKind)
{
    static constexpr TPoint sizes[NavPaneBitmapKindCount]
        = {{13, 17}, {37, 5}, {16, 16}, {16, 16}, {32, 32}, {16, 16}};
    // Indexed by the enumerator, so the sizes have to stay in the enum's order.
    const TPoint size = sizes[AKind];
    auto bitmap = NewPicture(size.X, size.Y);
    TCanvas *canvas = bitmap->Canvas();
    const TColor ink = 0x404040;
    switch (AKind) {
    case npbOverflow:
        for (Integer i = 0; i < 4; ++i) {
            for (Integer x : {2, 6}) {
                canvas->SetPixels(x + i, 2 + i, ink);
                canvas->SetPixels(x + i, 8 - i, ink);
            }
        }
        for (Integer row = 0; row < 3; ++row) {
            for (Integer x = 4 + row; x < 9 - row; ++x) {
                canvas->SetPixels(x, 12 + row, ink);
            }
        }
        break;
    case npbSplitter:
        for (Integer x = 2; x + 1 < size.X; x += 4) {
            canvas->SetPixels(x, 1, clWhite);
            canvas->SetPixels(x + 1, 2, 0x808080);
        }
        break;
    case npbArrowUp:
    case npbArrowDown:
        for (Integer row = 0; row < 5; ++row) {
            // Row 0 is the two-pixel tip and row 4 the ten-pixel base; the down arrow runs the
            // same rows upwards from y 10.
            const Integer y = AKind == npbArrowUp ? 5 + row : 10 - row;
            for (Integer x = 7 - row; x <= 8 + row; ++x) {
                canvas->SetPixels(x, y, ink);
            }
        }
        break;
    case npbDefaultLarge:
    case npbDefaultSmall: {
        const Integer s = size.X / 16;
        canvas->Brush()->SetColor(0x4FB8E8);
        canvas->FillRect({1 * s, 3 * s, 7 * s, 5 * s});
        canvas->Brush()->SetColor(0x6CCCF5);
        // The body covers the lower half of the tab, leaving a strip s pixels high.
        canvas->FillRect({1 * s, 4 * s, 15 * s, 14 * s});
        canvas->Brush()->SetColor(0x2E8FC0);
        canvas->FrameRect({1 * s, 4 * s, 15 * s, 14 * s});
        break;
    }
    }
    // No shape above reaches the bottom row, so the bottom-left pixel is still magenta when it
    // becomes the key.
    bitmap->SetTransparent(true);
    return bitmap;
}
