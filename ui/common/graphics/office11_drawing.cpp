// Gradient fills and the small Office 2003 drawing routines: grip dots, size grip, item arrows
// and the selection frame.

#include "ui/common/graphics/office11_drawing.h"

#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "ui/common/graphics/internal/color_channels.h"
#include "ui/common/graphics/office11_colors.h"

#include <algorithm>

using namespace color_channels;

namespace {

/// Fills with a temporary solid brush.
void FillSolid(HDC DC, const TRect &R, COLORREF Color)
{
    HBRUSH brush = CreateSolidBrush(Color);
    FillRect(DC, &R, brush);
    DeleteObject(brush);
}

// One axis of a gradient cut into bands: the first coordinate, the length in pixels and the number
// of bands. GradientFillRect and GetGradientColorAt both work from it, so a looked-up colour
// matches the band that was painted.
struct TBands
{
    Integer Start, Size, Count;
};

// A band is at least one pixel wide, and there are at most 256 of them, as many as a channel has
// levels. A length of 100 gives 100 bands of one pixel; a length of 300 gives 256 bands, some of
// them two pixels wide.
TBands BandsOf(const TRect &R, bool AHorizontal)
{
    const Integer size = AHorizontal ? R.Width() : R.Height();
    return {AHorizontal ? R.Left : R.Top, size, std::min(size, 256)};
}

// Interpolates each channel so that band 0 has exactly C1 and the last band exactly C2. From 100
// to 200 over 5 bands, band 1 gets 100 + MulDiv(1, 100, 4) = 125.
COLORREF BandColor(Integer Index, const TBands &B, const TChannels &C1, const TChannels &C2)
{
    // With a single band the divisor Count - 1 would be zero.
    if (B.Count <= 1) {
        return Pack(C1);
    }
    auto ch = [&](Integer a, Integer b) { return a + MulDiv(Index, b - a, B.Count - 1); };
    return Pack({ch(C1.R, C2.R), ch(C1.G, C2.G), ch(C1.B, C2.B)});
}

} // namespace

// --- gradients ---

void GradientFillRect(HDC DC, const TRect &R, TColor AColor1, TColor AColor2, bool AHorizontal)
{
    const COLORREF rgb1 = Rgb(AColor1);
    const COLORREF rgb2 = Rgb(AColor2);
    if (rgb1 == rgb2) {
        FillRectWithColor(DC, R, AColor1);
        return;
    }
    if (R.IsEmpty()) {
        return;
    }
    // The function is looked up at run time; when it is absent, the bands below do the work.
    const auto platformFill
        = reinterpret_cast<TGradientFillProc>(GetImageLibraryExport("GradientFill"));
    if (platformFill != nullptr) {
        TRIVERTEX v[2];
        v[0].x = R.Left;
        v[0].y = R.Top;
        // TRIVERTEX channels have 16 bits, so the 8-bit value goes into the high byte: 0x80
        // becomes 0x8000.
        v[0].Red = Word(GetRValue(rgb1) << 8);
        v[0].Green = Word(GetGValue(rgb1) << 8);
        v[0].Blue = Word(GetBValue(rgb1) << 8);
        v[1].x = R.Right;
        v[1].y = R.Bottom;
        v[1].Red = Word(GetRValue(rgb2) << 8);
        v[1].Green = Word(GetGValue(rgb2) << 8);
        v[1].Blue = Word(GetBValue(rgb2) << 8);
        GRADIENT_RECT g{0, 1};
        // A failed call falls through to the bands, which then cover the whole rectangle.
        if (platformFill(DC, v, 2, &g, 1, AHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V)
            != 0) {
            return;
        }
    }
    const TBands bands = BandsOf(R, AHorizontal);
    const TChannels c1 = Channels(AColor1);
    const TChannels c2 = Channels(AColor2);
    Integer from = bands.Start;
    for (Integer i = 0; i < bands.Count; ++i) {
        // Each end is computed from the start of the rectangle, so rounding errors do not add up
        // and the last band ends exactly at the edge. With 300 pixels and 256 bands, band 1 ends
        // at 2 and band 2 at MulDiv(3, 300, 256) = 4, so band 2 is two pixels wide.
        const Integer to = bands.Start + MulDiv(i + 1, bands.Size, bands.Count);
        if (to > from) {
            const TRect band
                = AHorizontal ? TRect{from, R.Top, to, R.Bottom} : TRect{R.Left, from, R.Right, to};
            FillSolid(DC, band, BandColor(i, bands, c1, c2));
        }
        from = to;
        if (to >= bands.Start + bands.Size) {
            break;
        }
    }
}

// Tells the colour of the band fill at a position without reading pixels. APosition uses the
// coordinates of R; a position outside takes the colour of the nearer end.
TColor GetGradientColorAt(
    const TRect &R, Integer APosition, TColor AColor1, TColor AColor2, bool AHorizontal)
{
    const TBands bands = BandsOf(R, AHorizontal);
    // An empty rectangle has no bands, and the clamps below need an upper bound that is not less
    // than the lower one.
    if (bands.Size <= 0) {
        return static_cast<TColor>(Rgb(AColor1));
    }
    // The band the fill paints at the position: the first whose end lies beyond it. (Scaling
    // the position alone can name the neighbouring band where a band boundary was rounded.)
    const Integer offset = std::clamp(APosition - bands.Start, 0, bands.Size - 1);
    // A first estimate by inverse scaling. For 300 pixels and 256 bands, offset 3 gives MulDiv(4,
    // 256, 300) - 1 = 2, and band 2 does cover offsets 2 and 3.
    Integer index = std::clamp(MulDiv(offset + 1, bands.Count, bands.Size) - 1, 0, bands.Count - 1);
    // The two loops correct the estimate with the same MulDiv boundaries as GradientFillRect; the
    // rounding in both places must stay the same.
    while (index > 0 && offset < MulDiv(index, bands.Size, bands.Count)) {
        --index;
    }
    while (index < bands.Count - 1 && offset >= MulDiv(index + 1, bands.Size, bands.Count)) {
        ++index;
    }
    return static_cast<TColor>(BandColor(index, bands, Channels(AColor1), Channels(AColor2)));
}

// Draws two linear runs that meet at the middle line in a mixed colour, one pixel line at a time.
// The scheme's percentage decides how far that middle colour has moved towards the second one.
void FillTwoPartGradientRect(
    HDC DC, const TRect &R, TColor AColor1, TColor AColor2, bool AHorizontal)
{
    if (Rgb(AColor1) == Rgb(AColor2)) {
        FillRectWithColor(DC, R, AColor1);
        return;
    }
    const Integer size = AHorizontal ? R.Width() : R.Height();
    if (size <= 0) {
        return;
    }
    const Integer half = size / 2;
    const Integer p = Office11GradientPercent();
    const TChannels c1 = Channels(AColor1);
    const TChannels c2 = Channels(AColor2);
    // Dividing by 200 makes 100 percent the exact midpoint. From 200 to 100 at 40 percent the
    // middle is 200 - MulDiv(100, 40, 200) = 180.
    auto middle = [&](Integer a, Integer b) { return a - MulDiv(a - b, p, 200); };
    const TChannels m{middle(c1.R, c2.R), middle(c1.G, c2.G), middle(c1.B, c2.B)};
    auto lineColor = [&](Integer n, Integer a, Integer mid, Integer b) {
        // Besides fixing the middle, this catches a size of 1, where half and size - 1 are both
        // zero and would be divisors below.
        if (n == half) {
            return mid;
        }
        if (n < half) {
            const Integer s = a - MulDiv(a - mid, size, half);
            return a + MulDiv(n, s - a, size - 1);
        }
        const Integer f = b + MulDiv(mid - b, size, half);
        return f + MulDiv(n, b - f, size - 1);
    };
    const Integer start = AHorizontal ? R.Left : R.Top;
    for (Integer n = 0; n < size; ++n) {
        const COLORREF color = Pack({lineColor(n, c1.R, m.R, c2.R),
                                     lineColor(n, c1.G, m.G, c2.G),
                                     lineColor(n, c1.B, m.B, c2.B)});
        const TRect line = AHorizontal ? TRect{start + n, R.Top, start + n + 1, R.Bottom}
                                       : TRect{R.Left, start + n, R.Right, start + n + 1};
        FillSolid(DC, line, color);
    }
}

void FillRectWithColor(HDC DC, const TRect &R, TColor AColor)
{
    FillSolid(DC, R, Rgb(AColor));
}

void FrameRectWithColor(HDC DC, const TRect &R, TColor AColor)
{
    HBRUSH brush = CreateSolidBrush(Rgb(AColor));
    FrameRect(DC, &R, brush);
    DeleteObject(brush);
}

void FrameOffice11SelectedRect(HDC DC, const TRect &R)
{
    if (IsButtonFaceBlack()) {
        FrameRectWithColor(DC, R, clHighlightText);
        return;
    }
    // The shared brush exists only while the colour set is referenced; without it the frame is
    // drawn with a temporary brush of the same colour.
    HBRUSH brush = Office11Resources().SelectedBorderBrush;
    if (brush != nullptr) {
        FrameRect(DC, &R, brush);
    } else {
        FrameRectWithColor(DC, R, Office11Colors().Office11SelectedBorderColor);
    }
}

// --- grips and arrows ---

void DrawOffice11GripDots(
    HDC DC, const TRect &R, bool AVerticalRun, HBRUSH ADarkBrush, HBRUSH ALightBrush)
{
    // Each brush is the caller's, else the set's, else a temporary one. Only the temporary ones
    // are deleted at the end, since the others belong to someone else.
    HBRUSH dark = ADarkBrush;
    HBRUSH light = ALightBrush;
    HBRUSH tempDark = nullptr;
    HBRUSH tempLight = nullptr;
    if (dark == nullptr) {
        dark = Office11Resources().GripDarkBrush;
        if (dark == nullptr) {
            dark = tempDark = CreateSolidBrush(Rgb(Office11Colors().Office11GripDarkColor));
        }
    }
    if (light == nullptr) {
        light = Office11Resources().GripLightBrush;
        if (light == nullptr) {
            light = tempLight = CreateSolidBrush(Rgb(Office11Colors().Office11GripLightColor));
        }
    }
    const Integer across = AVerticalRun ? R.Width() : R.Height();
    // Shifts the single run of dots away from the edge: remainders 0, 1, 2 and 3 give shifts of 0,
    // 1, 1 and 1.
    const Integer r = across % 4;
    const Integer shift = r <= 1 ? r : r / 2;
    Integer x = R.Left + (AVerticalRun ? shift : 0);
    Integer y = R.Top + (AVerticalRun ? 0 : shift);
    // A dot is drawn only if its whole 4-pixel step fits, so a run of 10 pixels gets two dots, at
    // 0 and 4.
    while (AVerticalRun ? y + 4 <= R.Bottom : x + 4 <= R.Right) {
        const TRect lightSquare{x + 1, y + 1, x + 3, y + 3};
        const TRect darkSquare{x, y, x + 2, y + 2};
        // The squares share one pixel, so the light one must come first for the dark one to lie on
        // top.
        FillRect(DC, &lightSquare, light);
        FillRect(DC, &darkSquare, dark);
        if (AVerticalRun) {
            y += 4;
        } else {
            x += 4;
        }
    }
    if (tempDark != nullptr) {
        DeleteObject(tempDark);
    }
    if (tempLight != nullptr) {
        DeleteObject(tempLight);
    }
}

void DrawOffice11SizeGrip(HDC DC, const TRect &R, TColor ADarkColor, TColor ALightColor)
{
    // A null brush makes DrawOffice11GripDots choose its own, which is how clDefault reaches the
    // set's colours.
    HBRUSH dark = ADarkColor != clDefault ? CreateSolidBrush(Rgb(ADarkColor)) : nullptr;
    HBRUSH light = ALightColor != clDefault ? CreateSolidBrush(Rgb(ALightColor)) : nullptr;
    // The rows form a triangle in the bottom right corner: 12 pixels with three dots, then 8 with
    // two and 4 with one, each row 4 pixels higher.
    TRect row{R.Right - 12, R.Bottom - 3, R.Right, R.Bottom};
    for (int i = 0; i < 3; ++i) {
        DrawOffice11GripDots(DC, row, false, dark, light);
        row.Left += 4;
        row.Top -= 4;
        row.Bottom -= 4;
    }
    if (dark != nullptr) {
        DeleteObject(dark);
    }
    if (light != nullptr) {
        DeleteObject(light);
    }
}

// Draws a filled triangle pointing down or right. ASize is its depth and the base is 2 * ASize - 1
// pixels, so size 3 gives an arrow 3 deep and 5 across.
void DrawOffice11ItemArrowSized(HDC DC,
                                const TRect &R,
                                bool ADownward,
                                Integer ASize,
                                bool ASelected,
                                bool AEnabled,
                                bool /*AFlat*/)
{
    TColor color = Office11Colors().Office11TextColor;
    // The disabled state wins over the selected one.
    if (!AEnabled) {
        color = Office11Colors().Office11DisabledTextColor;
    } else if (ASelected && IsButtonFaceWhite()) {
        color = clWhite;
    }
    const Integer size = ASize;
    TPoint points[3];
    if (!ADownward) {
        // Centres the bounding box. In a 20 by 20 rectangle at the origin, size 3 gives x = (20 -
        // 3) / 2 = 8 and y = (20 - 6 + 1) / 2 = 7.
        const Integer x = (R.Left + R.Right - size) / 2;
        const Integer y = (R.Top + R.Bottom - 2 * size + 1) / 2;
        points[0] = {x, y};
        points[1] = {x, y + 2 * size - 2};
        points[2] = {x + size - 1, y + size - 1};
    } else {
        const Integer x = (R.Left + R.Right - 2 * size + 1) / 2;
        const Integer y = (R.Top + R.Bottom - size) / 2;
        points[0] = {x, y};
        points[1] = {x + 2 * size - 2, y};
        points[2] = {x + size - 1, y + size - 1};
    }
    HPEN pen = CreatePen(PS_SOLID, 1, Rgb(color));
    HBRUSH brush = CreateSolidBrush(Rgb(color));
    HGDIOBJ oldPen = SelectObject(DC, pen);
    HGDIOBJ oldBrush = SelectObject(DC, brush);
    Polygon(DC, points, 3);
    // The old objects go back first, because a pen or brush must not be deleted while it is
    // selected into a device context.
    SelectObject(DC, oldBrush);
    SelectObject(DC, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawOffice11ItemArrow(
    HDC DC, const TRect &R, bool ADownward, bool AEnabled, bool ASelected, bool AFlat)
{
    const Integer s = ADownward ? R.Width() - 8 : R.Height() - 6;
    // For an odd s the arrow's base equals s: a width of 21 gives s = 13 and size 7. Small
    // rectangles still get size 3, which may be larger than they are.
    const Integer size = std::max((s - 1) / 2 + s % 2, 3);
    DrawOffice11ItemArrowSized(DC, R, ADownward, size, ASelected, AEnabled, AFlat);
}
