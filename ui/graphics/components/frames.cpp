#include "ui/graphics/components/frames.h"

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/registry.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_painting.h"

#include <algorithm>

namespace {

Byte Nint(double value)
{
    return Byte(std::clamp<Int64>(RoundBankers(value), 0, 255));
}

struct TColorPair
{
    TColor UpperLeft;
    TColor LowerRight;
};

/// The grooved and bumped look: two offset single lines with corner pixels.
void PaintEtched(TCanvas *Canvas, const TRect &B, TColor U, TColor W, TSides Sides, TRect &Inner)
{
    const bool left = Sides.Contains(sdLeft);
    const bool top = Sides.Contains(sdTop);
    const bool right = Sides.Contains(sdRight);
    const bool bottom = Sides.Contains(sdBottom);
    if (right) {
        Canvas->SetPixels(B.Right - 1, B.Top, W);
    } else if (top) {
        Canvas->SetPixels(B.Right - 1, B.Top, U);
    }
    if (bottom) {
        Canvas->SetPixels(B.Left, B.Bottom - 1, W);
    } else if (left) {
        Canvas->SetPixels(B.Left, B.Bottom - 1, U);
    }
    if (top && !left) {
        Canvas->SetPixels(B.Left, B.Top + 1, W);
    }
    if (left && !top) {
        Canvas->SetPixels(B.Left + 1, B.Top, W);
    }
    if (bottom && !right) {
        Canvas->SetPixels(B.Right - 1, B.Bottom - 2, U);
    }
    if (right && !bottom) {
        Canvas->SetPixels(B.Right - 2, B.Bottom - 1, U);
    }
    TRect ignored;
    PaintSides(Canvas, TRect{B.Left + 1, B.Top + 1, B.Right, B.Bottom}, W, W, Sides, ignored);
    PaintSides(Canvas, TRect{B.Left, B.Top, B.Right - 1, B.Bottom - 1}, U, U, Sides, ignored);
    Inner = B;
    Inner.Left += left ? 2 : 0;
    Inner.Top += top ? 2 : 0;
    Inner.Right -= right ? 2 : 0;
    Inner.Bottom -= bottom ? 2 : 0;
}

/// An outer line, then an inner line.
void PaintTwoLevelBevel(TCanvas *Canvas,
                        const TRect &Bounds,
                        TColorPair Outer,
                        TColorPair Inner,
                        TSides Sides,
                        TRect &Result)
{
    TRect middle;
    PaintSides(Canvas, Bounds, Outer.UpperLeft, Outer.LowerRight, Sides, middle);
    PaintSides(Canvas, middle, Inner.UpperLeft, Inner.LowerRight, Sides, Result);
}

} // namespace

void SplitColorHSL(TColor Color, Byte &Hue, Byte &Saturation, Byte &Lightness)
{
    const auto rgb = COLORREF(ColorToRGB(Color));
    const double r = GetRValue(rgb) / 255.0;
    const double g = GetGValue(rgb) / 255.0;
    const double b = GetBValue(rgb) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0;
    double s = 0;
    if (max != min) {
        const double d = max - min;
        s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max) {
            h = (g - b) / d;
        } else if (g == max) {
            h = (b - r) / d + 2;
        } else {
            h = (r - g) / d + 4;
        }
        h /= 6;
        if (h < 0) {
            h += 1;
        }
    }
    Hue = Nint(h * 240);
    Saturation = Nint(s * 240);
    Lightness = Nint(l * 240);
}

TColor MakeColorHSL(Byte Hue, Byte Saturation, Byte Lightness)
{
    const double h = Hue / 239.0;
    const double s = Saturation / 240.0;
    const double l = Lightness / 240.0;
    const double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    if (m2 <= 0) {
        return TColor(RGB(0, 0, 0));
    }
    const double m1 = 2 * l - m2;
    const double x = h * 6;
    const auto k = Integer(Trunc(x));
    const double f = (m2 - m1) * (x - k);
    const double rising = m1 + f;
    const double falling = m2 - f;
    double r = m2;
    double g = rising;
    double b = m1;
    switch (k) {
    case 1:
        r = falling, g = m2, b = m1;
        break;
    case 2:
        r = m1, g = m2, b = rising;
        break;
    case 3:
        r = m1, g = falling, b = m2;
        break;
    case 4:
        r = rising, g = m1, b = m2;
        break;
    case 5:
        r = m2, g = m1, b = falling;
        break;
    default:
        break;
    }
    const auto channel = [](double v) { return Nint(std::min(v, 1.0) * 255); };
    return TColor(RGB(channel(r), channel(g), channel(b)));
}

TColor DarkenColor(TColor Color, Byte Amount)
{
    Byte h = 0;
    Byte s = 0;
    Byte l = 0;
    SplitColorHSL(Color, h, s, l);
    return MakeColorHSL(h, s, Byte(std::max(0, l - Amount)));
}

TColor LightenColor(TColor Color, Byte Amount)
{
    Byte h = 0;
    Byte s = 0;
    Byte l = 0;
    SplitColorHSL(Color, h, s, l);
    return MakeColorHSL(h, s, Byte(std::min(255, l + Amount)));
}

Integer ReadXPColorScheme()
{
    TRegistryIniFile settings(QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion"));
    const QString name
        = settings
              .ReadString(QStringLiteral("ThemeManager"), QStringLiteral("ColorName"), QString())
              .toUpper();
    if (name == QStringLiteral("HOMESTEAD")) {
        return 1;
    }
    return name == QStringLiteral("METALLIC") ? 2 : 0;
}

bool ReadTrueColorDisplay()
{
    HDC screen = GetDC(nullptr);
    const bool all = GetDeviceCaps(screen, NUMCOLORS) == -1;
    ReleaseDC(nullptr, screen);
    return all;
}

Integer CurrentXPColorScheme()
{
    static const Integer scheme = ReadXPColorScheme();
    return scheme;
}

bool IsTrueColorDisplay()
{
    static const bool trueColor = ReadTrueColorDisplay();
    return trueColor;
}

void PaintSides(TCanvas *Canvas,
                const TRect &Bounds,
                TColor UpperLeft,
                TColor LowerRight,
                TSides Sides,
                TRect &Inner)
{
    const TRect &b = Bounds;
    Canvas->Pen()->SetWidth(1);
    if (UpperLeft != clNone) {
        Canvas->Pen()->SetColor(UpperLeft);
        if (Sides.Contains(sdLeft)) {
            Canvas->MoveTo(b.Left, b.Top);
            Canvas->LineTo(b.Left, b.Bottom);
        }
        if (Sides.Contains(sdTop)) {
            Canvas->MoveTo(b.Left, b.Top);
            Canvas->LineTo(b.Right, b.Top);
        }
    }
    if (LowerRight != clNone) {
        Canvas->Pen()->SetColor(LowerRight);
        if (Sides.Contains(sdRight)) {
            Canvas->MoveTo(b.Right - 1, b.Top);
            Canvas->LineTo(b.Right - 1, b.Bottom);
        }
        if (Sides.Contains(sdBottom)) {
            Canvas->MoveTo(b.Left, b.Bottom - 1);
            Canvas->LineTo(b.Right, b.Bottom - 1);
        }
    }
    Inner = b;
    Inner.Left += Sides.Contains(sdLeft) ? 1 : 0;
    Inner.Top += Sides.Contains(sdTop) ? 1 : 0;
    Inner.Right -= Sides.Contains(sdRight) ? 1 : 0;
    Inner.Bottom -= Sides.Contains(sdBottom) ? 1 : 0;
}

void PaintBevel(TCanvas *Canvas,
                const TRect &Bounds,
                TColor UpperLeft,
                TColor LowerRight,
                Integer Lines,
                TSides Sides,
                TRect &Inner)
{
    Canvas->Pen()->SetWidth(1);
    Inner = Bounds;
    for (Integer i = 0; i < Lines; ++i) {
        const TRect outer = Inner;
        PaintSides(Canvas, outer, UpperLeft, LowerRight, Sides, Inner);
    }
}

void PaintBorderSides(
    TCanvas *Canvas, const TRect &Bounds, TFrameStyleEx Style, TSides Sides, TRect &Inner)
{
    switch (Style) {
    case fsFlat:
        PaintSides(Canvas, Bounds, cl3DDkShadow, cl3DDkShadow, Sides, Inner);
        break;
    case fsStatus:
        PaintSides(Canvas, Bounds, clBtnShadow, clBtnHighlight, Sides, Inner);
        break;
    case fsPopup:
        PaintSides(Canvas, Bounds, clBtnHighlight, clBtnShadow, Sides, Inner);
        break;
    case fsFlatBold:
        PaintBevel(Canvas, Bounds, clBtnShadow, clBtnShadow, 2, Sides, Inner);
        break;
    case fsRaised:
        PaintTwoLevelBevel(
            Canvas, Bounds, {cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}, Sides, Inner);
        break;
    case fsLowered:
        PaintTwoLevelBevel(
            Canvas, Bounds, {clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}, Sides, Inner);
        break;
    case fsButtonUp:
        PaintTwoLevelBevel(
            Canvas, Bounds, {clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}, Sides, Inner);
        break;
    case fsButtonDown:
        PaintTwoLevelBevel(
            Canvas, Bounds, {clBtnText, clBtnText}, {clBtnShadow, clBtnShadow}, Sides, Inner);
        break;
    case fsGroove:
        PaintEtched(Canvas, Bounds, clBtnShadow, clBtnHighlight, Sides, Inner);
        break;
    case fsBump:
        PaintEtched(Canvas, Bounds, clBtnHighlight, clBtnShadow, Sides, Inner);
        break;
    default:
        Inner = Bounds;
        break;
    }
}

void PaintTintedBorderSides(TCanvas *Canvas,
                            const TRect &Bounds,
                            TColor Face,
                            TFrameStyleEx Style,
                            TSides Sides,
                            TRect &Inner)
{
    const auto d = [&](Byte n) { return DarkenColor(Face, n); };
    const auto l = [&](Byte n) { return LightenColor(Face, n); };
    switch (Style) {
    case fsNone:
        Inner = Bounds;
        break;
    case fsFlat:
        PaintSides(Canvas, Bounds, d(50), d(50), Sides, Inner);
        break;
    case fsStatus:
        PaintSides(Canvas, Bounds, d(50), l(100), Sides, Inner);
        break;
    case fsPopup:
        PaintSides(Canvas, Bounds, l(100), d(50), Sides, Inner);
        break;
    case fsFlatBold:
        PaintBevel(Canvas, Bounds, d(50), d(50), 2, Sides, Inner);
        break;
    case fsLowered:
        PaintTwoLevelBevel(Canvas, Bounds, {d(50), l(100)}, {d(100), l(50)}, Sides, Inner);
        break;
    case fsRaised:
        PaintTwoLevelBevel(Canvas, Bounds, {l(50), d(100)}, {l(100), d(50)}, Sides, Inner);
        break;
    case fsButtonDown:
        PaintTwoLevelBevel(Canvas, Bounds, {d(100), d(100)}, {d(50), d(50)}, Sides, Inner);
        break;
    case fsButtonUp:
        PaintTwoLevelBevel(Canvas, Bounds, {l(100), d(100)}, {l(40), d(50)}, Sides, Inner);
        break;
    case fsGroove:
        PaintEtched(Canvas, Bounds, d(50), l(100), Sides, Inner);
        break;
    default:
        PaintEtched(Canvas, Bounds, l(100), d(50), Sides, Inner);
        break;
    }
}

void PaintFrame(TCanvas *Canvas,
                Integer Width,
                Integer Height,
                bool SkipClearing,
                TSides Sides,
                TColor FrameColor,
                TColor FaceColor,
                TFrameStyleEx Style)
{
    const TRect bounds{0, 0, Width, Height};
    TRect inner;
    if (!SkipClearing) {
        PaintBevel(Canvas, bounds, FaceColor, FaceColor, 2, AllSides, inner);
    }
    switch (Style) {
    case fsFlat:
        PaintSides(Canvas, bounds, FrameColor, FrameColor, Sides, inner);
        break;
    case fsFlatBold:
        PaintBevel(Canvas, bounds, FrameColor, FrameColor, 2, Sides, inner);
        break;
    default:
        if (FaceColor == clWindow) {
            PaintBorderSides(Canvas, bounds, Style, Sides, inner);
        } else {
            PaintTintedBorderSides(Canvas, bounds, FaceColor, Style, Sides, inner);
        }
        break;
    }
}

void InvalidateNonClientFrame(HWND Window, const TRect &Rect)
{
    HDC dc = GetWindowDC(Window);
    if (dc == nullptr) {
        return;
    }
    TRect clip;
    const Integer kind = GetClipBox(dc, &clip);
    ReleaseDC(Window, dc);
    if (kind != 0 && kind != NULLREGION) {
        RedrawWindow(Window, &Rect, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}
