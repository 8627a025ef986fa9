// The Office 2003 toolbar frame: rounded, anti-aliased ends against the dock site, a shadow
// line along the far side, and the gradient mark that forms the toolbar's trailing end. The
// frame repaints on every mark change, so it is drawn with rectangle fills and single pixels
// only.

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

/// Adds a rectangle to a clip region being built.
void UnionClipRect(HRGN ARegion, const TRect &ARect)
{
    // The region is a temporary: CombineRgn copies its area into ARegion, so it must be deleted
    // here or each call would leak a GDI handle. ARegion has to exist already, if only as an empty
    // region.
    HRGN part = CreateRectRgnIndirect(&ARect);
    CombineRgn(ARegion, ARegion, part, RGN_OR);
    DeleteObject(part);
}

/// The drawing context of one frame: the window's state, its colours and the DC.
class TFrameDrawer
{
public:
    // Keeps a reference to the frame record and a plain pointer to the painter, so both must
    // outlive the drawer; it is meant as a local of one paint call. The colours are copied once,
    // so that the many single-pixel calls do not build the record again.
    TFrameDrawer(const TqxBarOffice11Painter *APainter, const TqxToolbarFrameInfo &AWindow, HDC DC)
        : FPainter(APainter)
        , FWindow(AWindow)
        , FDC(DC)
        , FColors(GetBarOffice11Colors())
    {
        TColor unused;
        // Mind the order of the outputs: the second is AColor4, not needed here, and the last is
        // AColor2. So A and D are the two ends of the mark's gradient and C is its corner colour.
        TqxBarOffice11Painter::GetMarkColors(AWindow, A, unused, C, D);
        S = FColors.Office11BarCornerColor;
    }

    /// The dock site's own background at the window's position; a record without the site's
    /// painting takes the site's gradient colour column by column.
    void DockFill(Integer L, Integer T, Integer R, Integer B) const
    {
        // The site's callback is preferred, since it paints whatever the site really shows. Empty
        // rectangles are not passed on to it.
        if (FWindow.DrawDockBackground) {
            if (L < R && T < B) {
                FWindow.DrawDockBackground(FDC, TRect{L, T, R, B});
            }
            return;
        }
        // The dock gradient runs from left to right, so one colour per column reproduces it
        // whatever the height.
        for (Integer x = L; x < R; ++x) {
            FillRectWithColor(FDC, TRect{x, T, x + 1, B}, Dock(x));
        }
    }
    void DockPixel(Integer X, Integer Y) const { DockFill(X, Y, X + 1, Y + 1); }
    /// The toolbar's gradient.
    void BarFill(Integer L, Integer T, Integer R, Integer B) const
    {
        // Origin and destination are the same rectangle, so the gradient is not shifted and stays
        // anchored at the window's top left corner. Strips filled by separate calls therefore join
        // without a step.
        FPainter->FillBarGradient(
            FWindow, FDC, clNone, nullptr, TRect{L, T, R, B}, TRect{L, T, R, B});
    }
    void Pixel(Integer X, Integer Y, TColor AColor) const
    {
        // SetPixel needs a real RGB value, while a TColor may also name a system colour, hence the
        // conversion.
        SetPixel(FDC, X, Y, ColorToRGB(AColor));
    }
    void ShadowFill(Integer L, Integer T, Integer R, Integer B) const
    {
        FillRectWithColor(FDC, TRect{L, T, R, B}, FColors.Office11BarShadowColor);
    }
    // X is a column of the window, not of the dock site; DockColorAt adds the window's position.
    TColor Dock(Integer X) const { return TqxBarOffice11Painter::DockColorAt(FWindow, X); }
    // P is a row for a horizontal bar and a column for one docked at a side, as BarColorAt reads
    // it.
    TColor Bar(Integer P) const { return TqxBarOffice11Painter::BarColorAt(FWindow, P); }
    // An even mix of two neighbouring colours is what makes the corners look smooth: the pixels
    // between bar and dock, or mark and shadow, get the halfway colour.
    static TColor Mix(TColor A1, TColor A2) { return MixColors(A1, A2, 50); }

    /// Fills the mark's rounded end in its gradient, clipped to the rectangles given.
    void MarkEnd(const TRect &AGradient, std::initializer_list<TRect> AClip, bool AHorizontal) const
    {
        // The gradient has to be computed over the whole mark, while only a few strips of it
        // belong to the frame. So the strips become a clip region, the full gradient is drawn
        // through it, and the clip is put back afterwards.
        HRGN saved = nullptr;
        bool existed = false;
        StoreDCClipRegion(FDC, saved, existed);
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        for (const TRect &r : AClip) {
            UnionClipRect(clip, r);
        }
        // A clip already set on the DC still has to hold, so the strips are cut down to it instead
        // of replacing it.
        if (existed) {
            CombineRgn(clip, clip, saved, RGN_AND);
        }
        // SelectClipRgn works with a copy of the region, so the handle can be deleted straight
        // away.
        SelectClipRgn(FDC, clip);
        DeleteObject(clip);
        FillTwoPartGradientRect(FDC, AGradient, A, D, AHorizontal);
        RestoreDCClipRegion(FDC, saved, existed);
    }

    TColor A, C, D, S;

private:
    const TqxBarOffice11Painter *FPainter;
    const TqxToolbarFrameInfo &FWindow;
    HDC FDC;
    TqxBarOffice11Colors FColors;
};

} // namespace

// Draws one of three frames: the main menu's two dock strips, a horizontal bar or a bar docked at
// a side. The last two are built from strips and single pixels, with L and T moved inward first,
// so later coordinates refer to the rounded body and not to ARect. A bar without SingleBorder that
// is not the main menu gets at most its grip.
void TqxBarOffice11Painter::DrawDockedBorder(const TqxToolbarFrameInfo &AWindow,
                                             HDC DC,
                                             HBRUSH ABrush,
                                             const TRect &ARect) const
{
    Q_UNUSED(ABrush)
    const TFrameDrawer f(this, AWindow, DC);
    const bool horizontal = !AWindow.IsDockedVertically();
    Integer L = ARect.Left;
    Integer T = ARect.Top;
    Integer R = ARect.Right;
    Integer B = ARect.Bottom;
    // Two sizes of the mark: m shortens bar fills that run whether or not there is a mark, while
    // ms is used only in the branches where the mark is visible.
    const Integer m = AWindow.VisibleMarkSize();
    const Integer ms = AWindow.MarkSize;
    const bool mark = AWindow.MarkVisible;
    const Integer W = GetBorderGap();
    if (AWindow.MainMenu) {
        // The main menu bar lets the dock site show along both long sides.
        if (horizontal) {
            f.DockFill(L, T, R, T + 2);
            f.DockFill(L, B - 2, R, B);
        } else {
            f.DockFill(L, T, L + 2, B);
            f.DockFill(R - 2, T, R, B);
        }
    } else if (AWindow.SingleBorder && horizontal) {
        // Leading end.
        f.DockFill(L, T, L + W, B);
        // From here L and T mark the body. With ARect {0, 0, 200, 28} and a gap of 2, L becomes 2
        // and, after one dock row at the top, T becomes 1.
        L += W;
        f.DockFill(L, T, R, T + 1);
        T += 1;
        // The lower leading corner, from outside in: two dock pixels, two pixels halfway between
        // dock and corner colour, and one in the full corner colour. With L = 2 and B = 28 these
        // are (2, 26) and (3, 27), then (2, 25) and (3, 26), then (3, 25).
        f.DockPixel(L, B - 2);
        f.DockPixel(L + 1, B - 1);
        f.BarFill(L, T + 2, L + 1, B - 3);
        f.Pixel(L + 1, B - 3, f.S);
        f.Pixel(L, B - 3, f.Mix(f.Dock(L), f.S));
        f.Pixel(L + 1, B - 2, f.Mix(f.Dock(L), f.S));
        f.Pixel(L, T + 1, f.Mix(f.Dock(L), f.Bar(T + 1)));
        f.Pixel(L + 1, T, f.Mix(f.Dock(L), f.Bar(T + 1)));
        // Top edge and the trailing top corner.
        f.BarFill(L + 2, T, R - 2 - m, T + 1);
        // With the mark visible the top trailing corner belongs to it. For R = 200 and ms = 12 the
        // mark's corner colour lands at columns 187 and 198, and column 186 is the halfway step to
        // the bar.
        if (mark) {
            f.Pixel(R - ms - 1, T, f.C);
            f.Pixel(R - 2, T + 1, f.C);
            f.Pixel(R - ms - 2, T, f.Mix(f.C, f.Bar(T)));
            f.Pixel(R - 2, T, f.Mix(f.C, f.Dock(R)));
            f.Pixel(R - 1, T + 1, f.Mix(f.C, f.Dock(R)));
        } else {
            f.Pixel(R - 2, T, f.Mix(f.Dock(R), f.Bar(T)));
            f.Pixel(R - 1, T + 1, f.Mix(f.Dock(R), f.Bar(T)));
        }
        // Trailing end: the bar, or the mark's rounded end.
        if (!mark) {
            f.BarFill(R - 2, T + 1, R - 1, B - 2);
            f.BarFill(R - 1, T + 2, R, B - 1);
        } else {
            // The gradient covers {187, T, 200, B} for R = 200 and ms = 12, but only the strips at
            // its top, right and bottom edges are let through. The pixels left out at the corners
            // are set one by one around this call.
            f.MarkEnd(TRect{R - ms - 1, T, R, B},
                      {TRect{R - ms, T, R - 2, T + 1},
                       TRect{R - 2, T + 2, R, B - 2},
                       TRect{R - ms - 1, B - 1, R - 2, B},
                       TRect{R - ms, B - 2, R - 1, B - 1}},
                      false);
            f.Pixel(R - 1, B - 2, f.Mix(f.D, f.Dock(R)));
            f.Pixel(R - 2, B - 1, f.Mix(f.D, f.Dock(R)));
        }
        // Bottom edge with the shadow line.
        f.BarFill(L + 2, B - 2, R - 2 - m, B - 1);
        if (mark) {
            f.Pixel(R - ms - 2, B - 1, f.Mix(f.D, f.S));
            f.Pixel(R - ms - 1, B - 2, f.Mix(f.D, f.S));
            f.Pixel(R - ms - 2, B - 2, f.S);
            // The shadow ends before the mark: its right end is R - ms - 2, the column that gets
            // the mix of mark and corner colour.
            f.ShadowFill(L + 2, B - 1, R - ms - 2, B);
        } else {
            // These pixels must come after the trailing bar fills: the fill of column R - 1
            // reaches down to row B - 2 and would cover the mixed corner pixel.
            f.Pixel(R - 2, B - 1, f.Mix(f.S, f.Dock(R)));
            f.Pixel(R - 1, B - 2, f.Mix(f.S, f.Dock(R)));
            f.Pixel(R - 2, B - 2, f.S);
            f.ShadowFill(L + 2, B - 1, R - 2, B);
        }
    } else if (AWindow.SingleBorder) {
        // Docked at a side: the same shape turned, the dock colour flat.
        f.DockFill(L, T, R, T + 2);
        T += 2;
        f.DockFill(L, T, L + 1, B);
        L += 1;
        f.BarFill(L, T + 2, L + 1, B - 2 - m);
        f.BarFill(L + 2, T, R - 2, T + 1);
        f.Pixel(R - 2, T + 1, f.S);
        f.Pixel(R - 2, T, f.Mix(f.Dock(L), f.S));
        f.Pixel(R - 1, T + 1, f.Mix(f.Dock(L), f.S));
        f.Pixel(L, T + 1, f.Mix(f.Dock(L), f.Bar(L)));
        f.Pixel(L + 1, T, f.Mix(f.Dock(L), f.Bar(L)));
        // The mark now lies at the bottom, so the corner pixels of the horizontal case appear here
        // with rows and columns exchanged.
        if (mark) {
            f.Pixel(L, B - ms - 2, f.Mix(f.C, f.Bar(L)));
            f.Pixel(L, B - ms - 1, f.C);
            f.Pixel(L + 1, B - 2, f.C);
            f.Pixel(L, B - 2, f.Mix(f.C, f.Dock(L)));
            f.Pixel(L + 1, B - 1, f.Mix(f.C, f.Dock(L)));
        } else {
            f.Pixel(L, B - 2, f.Mix(f.Dock(L), f.Bar(L)));
            f.Pixel(L + 1, B - 1, f.Mix(f.Dock(L), f.Bar(L)));
        }
        f.BarFill(R - 2, T + 2, R - 1, B - 2 - m);
        if (!mark) {
            f.BarFill(L + 2, B - 1, R - 1, B);
        } else {
            // The last argument turns the gradient: here it runs from left to right, across the
            // narrow bar, where the horizontal case runs from top to bottom.
            f.MarkEnd(TRect{L, B - ms - 1, R, B},
                      {TRect{L, B - ms, L + 1, B - 2},
                       TRect{L + 2, B - 2, R - 2, B},
                       TRect{R - 2, B - ms, R - 1, B - 1},
                       TRect{R - 1, B - ms - 1, R, B - 2}},
                      true);
            f.Pixel(R - 1, B - 2, f.Mix(f.D, f.Dock(R)));
            f.Pixel(R - 2, B - 1, f.Mix(f.D, f.Dock(R)));
        }
        if (!mark) {
            f.BarFill(L + 1, B - 2, R - 2, B - 1);
            f.Pixel(R - 2, B - 1, f.Mix(f.S, f.Dock(R)));
            f.Pixel(R - 1, B - 2, f.Mix(f.S, f.Dock(R)));
            f.Pixel(R - 2, B - 2, f.S);
            // The far side of a bar docked at a side is its right edge, so the shadow is the
            // column R - 1.
            f.ShadowFill(R - 1, T + 2, R, B - 2);
        } else {
            f.Pixel(R - 2, B - ms - 1, f.Mix(f.D, f.S));
            f.Pixel(R - 1, B - ms - 2, f.Mix(f.D, f.S));
            f.Pixel(R - 2, B - ms - 2, f.S);
            f.ShadowFill(R - 1, T + 2, R, B - ms - 2);
        }
    }
    if (AWindow.SingleBorder && !AWindow.MainMenu) {
        // The four corners of the rounded rectangle show the dock site.
        f.DockPixel(L, T);
        f.DockPixel(R - 1, T);
        f.DockPixel(L, B - 1);
        f.DockPixel(R - 1, B - 1);
    }
    if (AWindow.ShowsGrip) {
        // The grip is measured from ARect, not from the moved L and T, so it stands in the same
        // place in every frame form. For {0, 0, 200, 28} the start is {2, 2, 198, 26}, and on a
        // horizontal bar it then spans rows 5 to 22.
        TRect grip{ARect.Left + 2, ARect.Top + 2, ARect.Right - 2, ARect.Bottom - 2};
        if (horizontal) {
            grip.Left += GetGripSpacing();
            grip.Right = grip.Left + GetGripperWidth();
            grip = TRect{grip.Left, grip.Top + 3, grip.Right, grip.Bottom - 3};
        } else {
            grip.Top += GetGripSpacing();
            grip.Bottom = grip.Top + GetGripperWidth();
            grip = TRect{grip.Left + 3, grip.Top, grip.Right - 3, grip.Bottom};
        }
        DrawGripDots(DC, horizontal, grip);
    }
}

// The mark is widened only while docked, where part of it is painted in the frame; a floating bar
// keeps the flat look's rectangle. The mark lies at the right end of a horizontal bar and at the
// bottom of a vertical one, so that end grows by two and the long sides by one.
TRect TqxBarOffice11Painter::GetMarkPaintRect(const TqxToolbarFrameInfo &AWindow) const
{
    TRect r = TqxBarFlatPainter::GetMarkPaintRect(AWindow);
    if (IsPlainBar(AWindow)) {
        return r;
    }
    // The mark's rounded end reaches into the frame.
    if (AWindow.IsDockedVertically()) {
        r.Left -= 1;
        r.Right += 1;
        r.Bottom += 2;
    } else if (AWindow.IsDocked()) {
        r.Top -= 1;
        r.Right += 2;
        r.Bottom += 1;
    }
    return r;
}

void TqxBarOffice11Painter::GetMarkColors(const TqxToolbarFrameInfo &AWindow,
                                          TColor &AColor1,
                                          TColor &AColor4,
                                          TColor &ACornerColor,
                                          TColor &AColor2)
{
    // Only the low seven bits of the state name it.
    const Integer s = std::clamp(AWindow.MarkState & 0x7F, 0, 2);
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    AColor1 = c.Office11MarkColor1[s];
    AColor4 = c.Office11MarkColor4[s];
    ACornerColor = c.Office11MarkCornerColor[s];
    AColor2 = c.Office11MarkColor2[s];
}

// Paints the mark's part inside the window; DrawDockedBorder paints the part in the frame from the
// same colours. A plain bar has no rounded end, so its whole mark rectangle is simply a gradient.
void TqxBarOffice11Painter::DrawMarkBackground(const TqxToolbarFrameInfo &AWindow,
                                               HDC DC,
                                               HBRUSH ABrush,
                                               const TRect &AMarkRect) const
{
    const TFrameDrawer f(this, AWindow, DC);
    const bool horizontal = !AWindow.IsDockedVertically();
    TRect g = AMarkRect;
    if (IsPlainBar(AWindow)) {
        FillTwoPartGradientRect(DC, g, f.A, f.D, !horizontal);
        return;
    }
    const TRect &m = AMarkRect;
    if (horizontal) {
        // The window's own background, in its place in the window's gradient (or the bar's
        // colour or picture).
        DrawWindowBackground(
            AWindow.BarWindow, DC, TRect{m.Left, m.Top, m.Left + 2, m.Bottom}, ABrush);
        // The gradient starts two pixels in, after the strip of window background, and reaches two
        // rows past the mark above and below. Row m.Top therefore already shows the gradient's
        // third row.
        g = TRect{g.Left + 2, g.Top - 2, g.Right, g.Bottom + 2};
        // Softens the inner curve where the bar meets the mark, with the halfway colour between
        // the two.
        f.Pixel(m.Left + 1, m.Top, f.Mix(f.C, f.Bar(m.Top + 2)));
        FillTwoPartGradientRect(DC, g, f.A, f.D, false);
    } else {
        DrawWindowBackground(
            AWindow.BarWindow, DC, TRect{m.Left, m.Top, m.Right, m.Top + 2}, ABrush);
        g = TRect{g.Left - 2, g.Top + 2, g.Right + 2, g.Bottom};
        f.Pixel(m.Left, m.Top + 1, f.Mix(f.C, f.Bar(m.Left + 2)));
        FillTwoPartGradientRect(DC, g, f.A, f.D, true);
    }
}

namespace {

void FillTriangle(HDC DC, TPoint P1, TPoint P2, TPoint P3, TColor AColor)
{
    const TPoint points[3] = {P1, P2, P3};
    FillPolygon(DC, points, 2, AColor, AColor);
}

// The horizontal form is a line five pixels long with a triangle of the same width below it,
// pointing down, after two empty rows. The vertical form exchanges the axes, so its triangle
// points right.
void DrawCustomizeGlyph(HDC DC, Integer X, Integer Y, bool AHorizontal, TColor AColor)
{
    if (AHorizontal) {
        FillRectWithColor(DC, TRect{X, Y, X + 5, Y + 1}, AColor);
        FillTriangle(DC, TPoint{X, Y + 3}, TPoint{X + 4, Y + 3}, TPoint{X + 2, Y + 5}, AColor);
    } else {
        FillRectWithColor(DC, TRect{X, Y, X + 1, Y + 5}, AColor);
        FillTriangle(DC, TPoint{X + 3, Y}, TPoint{X + 3, Y + 4}, TPoint{X + 5, Y + 2}, AColor);
    }
}

void DrawSmallArrow(HDC DC, Integer X, Integer Y, bool AHorizontal, TColor AColor)
{
    if (AHorizontal) {
        FillTriangle(DC, TPoint{X, Y}, TPoint{X + 1, Y + 1}, TPoint{X, Y + 2}, AColor);
    } else {
        FillTriangle(DC, TPoint{X, Y}, TPoint{X + 1, Y + 1}, TPoint{X + 2, Y}, AColor);
    }
}

// Each shadow arrow is drawn before its mark arrow, one pixel down and right, so that the mark
// colour lies on top where they overlap. The second arrow follows four pixels further along.
void DrawChevrons(HDC DC, Integer X, Integer Y, bool AHorizontal, TColor AMark, TColor AShadow)
{
    DrawSmallArrow(DC, X + 1, Y + 1, AHorizontal, AShadow);
    DrawSmallArrow(DC, X, Y, AHorizontal, AMark);
    if (AHorizontal) {
        DrawSmallArrow(DC, X + 5, Y + 1, AHorizontal, AShadow);
        DrawSmallArrow(DC, X + 4, Y, AHorizontal, AMark);
    } else {
        DrawSmallArrow(DC, X + 1, Y + 5, AHorizontal, AShadow);
        DrawSmallArrow(DC, X, Y + 4, AHorizontal, AMark);
    }
}

} // namespace

void TqxBarOffice11Painter::DrawMarkGlyphs(const TqxToolbarFrameInfo &AWindow,
                                           HDC DC,
                                           const TRect &AMarkRect) const
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    const bool plain = IsPlainBar(AWindow);
    // A plain bar moves the glyphs inward from its trailing end by f and up or left by g;
    // elsewhere both are zero.
    const Integer f = plain ? 2 : 0;
    const Integer g = plain ? 1 : 0;
    const TRect &m = AMarkRect;
    // The shadow copy goes first, one pixel down and right, for the same reason as in
    // DrawChevrons.
    auto customize = [&](Integer x, Integer y, bool horizontal) {
        DrawCustomizeGlyph(DC, x + 1, y + 1, horizontal, c.Office11MarkArrowShadowColor);
        DrawCustomizeGlyph(DC, x, y, horizontal, c.Office11MarkArrowColor);
    };
    if (!AWindow.IsDockedVertically()) {
        // For m.Right = 200 and f = 0 the line covers columns 194 to 198 and its shadow 195 to
        // 199, the last column of the mark.
        customize(m.Right - f - 6, m.Bottom - g - 8, true);
        // The chevrons appear only when the bar is truncated; the customize glyph is always drawn.
        if (AWindow.Truncated) {
            DrawChevrons(DC,
                         m.Right - f - 7,
                         m.Top - g + 3,
                         true,
                         c.Office11MarkArrowColor,
                         c.Office11MarkArrowShadowColor);
        }
    } else {
        customize(m.Right - g - 8, m.Bottom - f - 6, false);
        if (AWindow.Truncated) {
            DrawChevrons(DC,
                         m.Left - f + 3,
                         m.Bottom - g - 7,
                         false,
                         c.Office11MarkArrowColor,
                         c.Office11MarkArrowShadowColor);
        }
    }
}

// A null window is allowed and counts as having no owner frame.
bool TqxBarOffice11Painter::NeedsOwnerFrame(const TCustomqxBarControl *ABarWindow) const
{
    return ABarWindow != nullptr && ABarWindow->IsPopup();
}
