/*
 * Supplies the default drawing that concrete painters inherit: arrows, buttons, check marks, radio
 * images, scroll-bar parts, grips and progress bars. Composite elements are built from smaller
 * methods, so a style that overrides a colour, frame or border width changes the buttons and
 * scroll bars made from them. Arrows get their corners from integer geometry and are then filled
 * as polygons. Drawing changes the canvas's brush, pen and font colour without saving them, and
 * some methods depend on the brush style left behind. The two scroll-bar patterns are shared by
 * all painters and must be created before they are tiled.
 */
#include "ui/common/painters/painter.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/common/core/geometry.h"
#include "ui/common/painters/painter_resources.h"
#include "ui/common/painters/radio_images.h"

#include <memory>

namespace {

/// x / 2 rounded half away from zero.
Integer HalfAway(Integer X)
{
    // Integer division truncates toward zero, so one is added to the magnitude first: 5 gives 3, 4
    // gives 2, -5 gives -3. Treating the sign separately keeps the rounding symmetric for
    // rectangles at negative coordinates.
    return X >= 0 ? (X + 1) / 2 : -((-X + 1) / 2);
}

// The pen takes the fill colour too, so the outline belongs to the shape and even a one-pixel tip
// shows. Brush and pen stay changed afterwards.
void DrawFilledPolygon(TqcCanvas *ACanvas, const TqcArrowPoints &APoints, TColor AColor)
{
    ACanvas->GetBrush()->SetStyle(bsSolid);
    ACanvas->GetBrush()->SetColor(AColor);
    ACanvas->GetPen()->SetColor(AColor);
    ACanvas->DrawPolygon({APoints.begin(), APoints.end()});
}

// Works on its own copy, so PaintStateArrow can still draw the unshifted points afterwards.
TqcArrowPoints Offset(TqcArrowPoints APoints, Integer DX, Integer DY)
{
    for (auto &p : APoints) {
        p.X += DX;
        p.Y += DY;
    }
    return APoints;
}

// Index 0 is the normal pattern and 1 the pressed one. Both are null until
// RecolorScrollBarPatterns runs and again after FreeScrollBarPatterns.
std::unique_ptr<TBitmap> gPatterns[2];

} // namespace

TqcLookAndFeelKind LookAndFeelKindOfStyle(Integer AStyle)
{
    switch (AStyle) {
    case lfsFlat:
        return lfFlat;
    case lfsUltraFlat:
        return lfUltraFlat;
    case lfsOffice11:
        return lfOffice11;
    // Styles without a case of their own use the standard look, which is also what picks their
    // radio images.
    default:
        return lfStandard;
    }
}

// Returns the three corners of an arrow centred in ARect. A zero AArrowSize derives the size from
// the side across the arrow's direction: a width of 10 gives n = 9 / 4 + 1 = 3, so an up arrow is
// 5 wide and 3 high. The long side is always 2n - 1, an odd number, so the tip has a middle pixel
// to sit on.
TqcArrowPoints TqcCustomLookAndFeelPainter::CalcArrowPoints(const TRect &ARect,
                                                            TqcPaintArrowDirection ADirection,
                                                            bool AProportional,
                                                            Integer AArrowSize)
{
    TRect r = ARect;
    // Cuts the longer side down to a centred square, so a long rectangle does not produce an
    // oversized arrow. 20 by 10 becomes 10 by 10; an odd difference leaves one pixel over, so 15
    // by 10 becomes 11 by 10.
    if (AProportional) {
        const Integer d = r.Width() - r.Height();
        if (d > 0) {
            r.Left += d / 2;
            r.Right -= d / 2;
        } else {
            // The difference is zero or negative here, so subtracting half of it moves the top
            // down and adding it moves the bottom up.
            r.Top -= d / 2;
            r.Bottom += d / 2;
        }
    }
    Integer n = AArrowSize;
    Integer w;
    Integer h;
    if (ADirection == adUp || ADirection == adDown) {
        if (n == 0) {
            n = (r.Width() - 1) / 4 + 1;
        }
        w = 2 * n - 1;
        h = n;
    } else {
        if (n == 0) {
            n = (r.Height() - 1) / 4 + 1;
        }
        w = n;
        h = 2 * n - 1;
    }
    const Integer L = r.Left;
    const Integer T = r.Top;
    const Integer R = r.Right;
    const Integer B = r.Bottom;
    TqcArrowPoints p;
    switch (ADirection) {
    case adUp:
        // In (0, 0, 10, 10) the tip lands on (4, 4) and the base runs from (2, 6) to (6, 6). The
        // corners are inclusive pixels, hence the - 1 in the offsets.
        p[1] = {(L + R - 1) / 2, HalfAway(T + B - h)};
        p[0] = {(L + R - w) / 2, p[1].Y + h - 1};
        p[2] = {p[0].X + w - 1, p[0].Y};
        break;
    case adDown:
        p[2] = {(L + R - w) / 2, HalfAway(T + B - h)};
        p[0] = {p[2].X + w - 1, p[2].Y};
        p[1] = {(L + R - 1) / 2, p[2].Y + h - 1};
        break;
    case adLeft:
        // The tip's row is truncated, so the base must be rounded up to stay centred on it: in (0,
        // 0, 10, 10) the tip is at row 5 and the base spans rows 3 to 7. Plain division would
        // start the base at row 2 and skew the arrow.
        p[1] = {(L + R - w) / 2, (T + B) / 2};
        p[2] = {p[1].X + w - 1, HalfAway(T + B - h)};
        p[0] = {p[2].X, p[2].Y + h - 1};
        break;
    case adRight:
        p[0] = {(L + R - w) / 2, HalfAway(T + B - h)};
        p[1] = {p[0].X + w - 1, (T + B) / 2};
        p[2] = {p[0].X, p[0].Y + h - 1};
        break;
    }
    return p;
}

// Any part other than sbpLineUp gets the right or down arrow, so callers have to leave out the
// thumb and page areas themselves.
TqcPaintArrowDirection
TqcCustomLookAndFeelPainter::GetScrollBarArrowDirection(bool AHorizontal, TqcScrollBarPart APart)
{
    if (AHorizontal) {
        return APart == sbpLineUp ? adLeft : adRight;
    }
    return APart == sbpLineUp ? adUp : adDown;
}

void TqcCustomLookAndFeelPainter::PaintBackground(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  bool ATransparent,
                                                  TColor AColor,
                                                  TBitmap *ABackgroundBitmap) const
{
    // AColor counts only when opaque and the bitmap only when transparent. Transparent without a
    // bitmap paints nothing and keeps what is on the canvas.
    if (!ATransparent) {
        ACanvas->FillRectWithColor(R, AColor);
    } else if (ABackgroundBitmap != nullptr) {
        ACanvas->FillRectTiled(R, ABackgroundBitmap);
    }
}

void TqcCustomLookAndFeelPainter::PaintDropDownArrow(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     TColor AColor) const
{
    // The width is forced to be odd so that the tip is a single centred pixel. A 16 by 16
    // rectangle gives w = 9 and h = 5, with the top edge from (3, 6) to (11, 6) and the tip at (7,
    // 10).
    Integer w = R.Width() / 2;
    if (w % 2 == 0) {
        ++w;
    }
    const Integer h = w / 2 + 1;
    TqcArrowPoints p;
    p[0] = {(R.Left + R.Right - w) / 2, HalfAway(R.Top + R.Bottom - h)};
    p[1] = {p[0].X + w - 1, p[0].Y};
    p[2] = {p[0].X + w / 2, p[0].Y + h - 1};
    DrawFilledPolygon(ACanvas, p, AColor);
}

TColor TqcCustomLookAndFeelPainter::GetEffectiveContentColor() const
{
    // clDefault means that no special background is set, so the ordinary content colour stands in.
    const TColor color = GetContentBackColorEx(false);
    return color == clDefault ? GetContentColor() : color;
}

void TqcCustomLookAndFeelPainter::PaintArrow(TqcCanvas *ACanvas,
                                             const TRect &R,
                                             TqcPaintArrowDirection ADirection,
                                             TColor AColor) const
{
    DrawFilledPolygon(ACanvas, CalcArrowPoints(R, ADirection, true), AColor);
}

void TqcCustomLookAndFeelPainter::PaintArrowButton(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   TqcElementState AState,
                                                   TqcPaintArrowDirection ADirection,
                                                   bool AFramed) const
{
    // The size comes from R itself, not from a centred square: a down arrow in 40 by 10 gets n =
    // 10, where PaintArrow would get 3. The frame width is not taken off either.
    const auto points = CalcArrowPoints(R, ADirection, false);
    ACanvas->GetBrush()->SetStyle(bsSolid);
    if (AFramed) {
        PaintArrowButtonFrame(ACanvas, R, AState);
    } else {
        ACanvas->FillRectWithColor(R, GetButtonColor(AState));
    }
    DrawFilledPolygon(ACanvas, points, GetButtonSymbolColor(AState, clDefault));
}

void TqcCustomLookAndFeelPainter::PaintArrowButtonFrame(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        TqcElementState AState) const
{
    // The fill covers all of R, so the frame has to be drawn after it.
    ACanvas->FillRectWithColor(R, GetButtonColor(AState));
    PaintButtonFrame(ACanvas, R, AState);
}

void TqcCustomLookAndFeelPainter::PaintStateArrow(TqcCanvas *ACanvas,
                                                  const TRect &ARect,
                                                  TqcElementState AState,
                                                  TqcPaintArrowDirection ADirection) const
{
    TRect r = ARect;
    // Uses the same shift as the caption in PaintButton, so arrow and button face move together
    // when pressed.
    if (AState == cesPressed) {
        r = RectOffsetXY(r, GetButtonTextShift(), GetButtonTextShift());
    }
    const auto points = CalcArrowPoints(r, ADirection, true);
    if (AState == cesDisabled) {
        // The highlight copy goes first, one pixel down and right, and the shadow arrow over it,
        // which gives the engraved look. In the reverse order the highlight would hide part of the
        // arrow.
        DrawFilledPolygon(ACanvas, Offset(points, 1, 1), clBtnHighlight);
        DrawFilledPolygon(ACanvas, points, clBtnShadow);
    } else {
        DrawFilledPolygon(ACanvas, points, GetButtonSymbolColor(AState, clDefault));
    }
}

TRect TqcCustomLookAndFeelPainter::CalcButtonFocusRect(TqcCanvas *, const TRect &R) const
{
    TRect r = R;
    r = RectInflated(r, -4, -4);
    // A button 8 pixels or less in width or height has nothing left after the inset, so its full
    // bounds are used instead.
    return r.IsEmpty() ? R : r;
}

TqcBorderSizes TqcCustomLookAndFeelPainter::GetButtonGroupBorderSizes(Integer, Integer) const
{
    const Integer w = GetButtonBorderWidth(cesNormal);
    return {w, w, w, w};
}

TColor TqcCustomLookAndFeelPainter::GetButtonSymbolColor(TqcElementState AState,
                                                         TColor ADefaultColor) const
{
    // Disabled wins over the caller's colour; otherwise clDefault stands for the button text
    // colour.
    if (AState == cesDisabled) {
        return clBtnShadow;
    }
    return ADefaultColor == clDefault ? clBtnText : ADefaultColor;
}

// Paints frame, face and caption in that order. A framed button is filled only inside the border,
// whose width may depend on the state. An explicit AColor or ATextColor replaces the state's own
// colour, even when disabled.
void TqcCustomLookAndFeelPainter::PaintButton(TqcCanvas *ACanvas,
                                              const TRect &R,
                                              const QString &ACaption,
                                              TqcElementState AState,
                                              bool AFramed,
                                              TColor AColor,
                                              TColor ATextColor,
                                              bool AWordWrap,
                                              bool) const
{
    TRect r = R;
    if (AFramed) {
        PaintButtonFrame(ACanvas, r, AState);
        const Integer w = GetButtonBorderWidth(AState);
        r = RectInflated(r, -w, -w);
    }
    ACanvas->FillRectWithColor(r, AColor == clDefault ? GetButtonColor(AState) : AColor);
    ACanvas->GetFont()->SetColor(ATextColor == clDefault ? GetButtonSymbolColor(AState, clDefault)
                                                         : ATextColor);
    // A clear brush keeps the text output from painting a box behind the caption. It is set back
    // to solid at the end because later drawing, such as PaintCheckMark, looks at the brush style.
    ACanvas->GetBrush()->SetStyle(bsClear);
    // The face is already filled, so these adjustments move only the caption. An inner height of
    // 21 becomes 20; 17 becomes 16 and then gains a row at the top, which lifts the text in low
    // buttons.
    if (r.Height() % 2 != 0) {
        --r.Bottom;
    }
    if (r.Height() < 18) {
        --r.Top;
    }
    if (AState == cesPressed) {
        r = RectOffsetXY(r, GetButtonTextShift(), GetButtonTextShift());
    }
    if (!ACaption.isEmpty()) {
        ACanvas->OutputText(ACaption,
                            r,
                            qcAlignHCenter | qcAlignVCenter | qcShowPrefix
                                | (AWordWrap ? qcWordBreak : qcSingleLine),
                            AState != cesDisabled);
    }
    ACanvas->GetBrush()->SetStyle(bsSolid);
}

void TqcCustomLookAndFeelPainter::PaintCaptionlessButton(
    TqcCanvas *ACanvas, const TRect &R, TqcElementState AState, Integer, Integer, TColor) const
{
    PaintButton(ACanvas, R, QString(), AState, true);
}

TColor TqcCustomLookAndFeelPainter::GetCheckButtonColor(TqcElementState AState) const
{
    return AState == cesPressed || AState == cesDisabled ? clBtnFace : clWindow;
}

TSize TqcCustomLookAndFeelPainter::GetCheckButtonSize() const
{
    return MeasuredCheckButtonSize();
}

void TqcCustomLookAndFeelPainter::PaintCheckMark(
    TqcCanvas *ACanvas, const TRect &R, TqcElementState AState, bool AChecked, TColor AColor) const
{
    // The brush style works as a switch: solid means fill the box first, anything else keeps the
    // background already there.
    if (ACanvas->GetBrush()->Style() == bsSolid) {
        ACanvas->FillRectWithColor(R, GetCheckButtonColor(AState));
    }
    if (!AChecked) {
        return;
    }
    // The tick is one bent stroke drawn three times, each a row lower, to make it thick. In (0, 0,
    // 11, 11), sx is 9, sy is 7 and cx is 4, so the first pass goes from (1, 4) down to (4, 7) and
    // up to (10, 0).
    const Integer sx = R.Width() - 2;
    const Integer sy = R.Height() - 4;
    const Integer cx = (R.Left + R.Right) / 2 - 1;
    ACanvas->GetPen()->SetColor(AColor);
    for (Integer d = 0; d < 3; ++d) {
        const Integer y = (R.Top + R.Bottom + sy) / 2 - 2 + d;
        ACanvas->MovePenTo(cx + 1 - sx / 2, y - sy / 2);
        ACanvas->DrawLineTo(cx, y);
        ACanvas->DrawLineTo(cx + sx / 2 + 2, y - sy);
    }
}

void TqcCustomLookAndFeelPainter::PaintCheckButtonByBoolean(TqcCanvas *ACanvas,
                                                            const TRect &R,
                                                            TqcElementState AState,
                                                            bool AChecked) const
{
    PaintCheckButton(ACanvas, R, AState, AChecked ? cbsChecked : cbsUnchecked);
}

void TqcCustomLookAndFeelPainter::PaintCheckButton(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   TqcElementState AState,
                                                   TqcCheckState ACheckState) const
{
    // The frame goes first; the mark area is then R less the frame width on each side, so filling
    // it leaves the frame intact.
    PaintCheckFrame(ACanvas, R, AState);
    TRect r = R;
    r = RectInflated(r, -GetCheckFrameWidth(), -GetCheckFrameWidth());
    const TColor mark = AState == cesDisabled || ACheckState == cbsGrayed ? clGrayText : clBtnText;
    PaintCheckMark(ACanvas, r, AState, ACheckState == cbsChecked, mark);
}

void TqcCustomLookAndFeelPainter::PaintRadioButton(TqcCanvas *ACanvas,
                                                   Integer X,
                                                   Integer Y,
                                                   TqcElementState AState,
                                                   bool AChecked,
                                                   bool AHighlight,
                                                   TColor ABackgroundColor,
                                                   bool AFocused) const
{
    // Without an image list nothing is drawn, and GetRadioButtonSize reports 0 by 0 to match.
    if (auto *images = GetRadioButtonImageList()) {
        images->PaintImage(ACanvas,
                           X,
                           Y,
                           ABackgroundColor,
                           LookAndFeelKindOfStyle(GetPainterStyle()),
                           AState,
                           AChecked,
                           AHighlight,
                           AFocused);
    }
}

TSize TqcCustomLookAndFeelPainter::GetRadioButtonSize() const
{
    auto *images = GetRadioButtonImageList();
    return images != nullptr ? images->GetImageSize() : TSize{0, 0};
}

void TqcCustomLookAndFeelPainter::PaintTwoColorSides(
    TqcCanvas *ACanvas, const TRect &R, TColor AColor1, TColor AColor2, bool ALeftRight) const
{
    // Each colour falls back on its own, so a caller may give one and leave the other at
    // clDefault. Only one pair of opposite sides is drawn.
    ACanvas->DrawTwoColorFrame(R,
                               AColor1 == clDefault ? clBtnShadow : AColor1,
                               AColor2 == clDefault ? clBtnHighlight : AColor2,
                               ALeftRight ? qcBorderLeft | qcBorderRight
                                          : qcBorderTop | qcBorderBottom);
}

void TqcCustomLookAndFeelPainter::PaintScrollBarBackground(TqcCanvas *ACanvas,
                                                           const TRect &R,
                                                           bool AHorizontal) const
{
    // The empty track is painted as a page area in its normal state, so a style that overrides
    // PaintScrollBarPart changes the track as well.
    PaintScrollBarPart(ACanvas, AHorizontal, R, sbpPageUp, cesNormal);
}

TSize TqcCustomLookAndFeelPainter::GetSizeGripSize() const
{
    // The grip fills the corner where the two scroll bars meet: as wide as the vertical bar and as
    // high as the horizontal one.
    return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

void TqcCustomLookAndFeelPainter::PaintSizeGrip(TqcCanvas *ACanvas,
                                                const TRect &R,
                                                TColor ABackgroundColor) const
{
    ACanvas->FillRectWithColor(R, ABackgroundColor);
    // DrawFrameControl takes a pointer to a writable rectangle, hence the copy.
    TRect r = R;
    DrawFrameControl(ACanvas->GetHandle(), &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

void TqcCustomLookAndFeelPainter::PaintProgressIndicator(TqcCanvas *ACanvas,
                                                         const TRect &ABounds,
                                                         const TRect &AProgressRect,
                                                         const TqcViewParams &AViewParams,
                                                         bool ATransparent) const
{
    ACanvas->DrawTwoColorFrame(ABounds, clGray, clGray);
    if (!ATransparent) {
        TRect inside = ABounds;
        inside = RectInflated(inside, -1, -1);
        ACanvas->DrawBorderedBackground(inside, AViewParams, 0, clNone, 0);
    }
    // The bar goes last, over frame and background. AProgressRect is filled as given, so the
    // caller must keep it within the bounds.
    ACanvas->FillRectWithColor(AProgressRect, clNavy);
}

void TqcCustomLookAndFeelPainter::PaintToolButton(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  TqcElementState AState) const
{
    PaintButton(ACanvas, R, QString(), AState, true);
}

// R is both input and output: it comes back one pixel smaller on each side, as the area left
// inside the frame. (0, 0, 100, 50) returns as (1, 1, 99, 49).
void TqcCustomLookAndFeelPainter::PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const
{
    ACanvas->FillRectWithColor(R, GetPanelFillColor());
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
    R = RectInflated(R, -1, -1);
}

TColor TqcCustomLookAndFeelPainter::GetIndexedColor241(Integer AIndex) const
{
    static constexpr TColor colors[] = {clMaroon, clBlue, clRed, clNavy};
    // The limit must match the table's length; an index outside it gives clDefault.
    return AIndex >= 0 && AIndex < 4 ? colors[AIndex] : clDefault;
}

void TqcCustomLookAndFeelPainter::FillScrollBarPattern(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       bool APressed)
{
    ACanvas->FillRectTiled(R, ScrollBarPattern(APressed ? 1 : 0));
    // Leaves a solid brush for the drawing that follows.
    ACanvas->GetBrush()->SetStyle(bsSolid);
}

bool TqcCustomLookAndFeelPainter::SkipsScrollBarPart(const TRect &R,
                                                     TqcScrollBarPart APart,
                                                     TqcElementState AState)
{
    // A disabled bar shows no thumb, and an empty rectangle has nothing to paint.
    return R.IsEmpty() || (APart == sbpThumbnail && AState == cesDisabled);
}

// Scroll-bar part for styles whose bars are made of buttons. Page areas get the tiled pattern;
// line buttons and the thumb are captionless buttons, and the line buttons add an arrow.
void TqcCustomLookAndFeelPainter::PaintButtonScrollBarPart(TqcCanvas *ACanvas,
                                                           bool AHorizontal,
                                                           const TRect &R,
                                                           TqcScrollBarPart APart,
                                                           TqcElementState AState,
                                                           Integer AArrowInset) const
{
    if (SkipsScrollBarPart(R, APart, AState)) {
        return;
    }
    if (APart == sbpPageUp || APart == sbpPageDown) {
        FillScrollBarPattern(ACanvas, R, AState == cesPressed);
        return;
    }
    // The range test relies on the order of the enum, from sbpLineUp to sbpThumbnail; values
    // outside it paint nothing.
    if (APart < sbpLineUp || APart > sbpThumbnail) {
        return;
    }
    PaintButton(ACanvas, R, QString(), AState, true);
    if (APart != sbpThumbnail) {
        PaintStateArrow(ACanvas,
                        RectInflated(R, -AArrowInset, -AArrowInset),
                        AState,
                        GetScrollBarArrowDirection(AHorizontal, APart));
    }
}

// Creates the patterns on the first call and afterwards repaints the same bitmaps, so pointers
// handed out by ScrollBarPattern stay valid. System colours are turned into fixed RGB values here,
// so a colour change shows only after another call.
void RecolorScrollBarPatterns()
{
    for (Integer i = 0; i < 2; ++i) {
        if (gPatterns[i] == nullptr) {
            gPatterns[i] = std::make_unique<TBitmap>(8, 8);
        }
    }
    for (Integer y = 0; y < 8; ++y) {
        for (Integer x = 0; x < 8; ++x) {
            // Pixels whose x and y are both even or both odd take the first colour, which makes a
            // checkerboard. The side of 8 is even, so the pattern continues across tiles without a
            // seam.
            const bool same = (x % 2) == (y % 2);
            gPatterns[0]->Canvas()->SetPixels(x, y, ColorToRGB(same ? clBtnFace : clBtnHighlight));
            gPatterns[1]->Canvas()->SetPixels(x, y, ColorToRGB(same ? clBlack : cl3DDkShadow));
        }
    }
}

TBitmap *ScrollBarPattern(Integer AIndex)
{
    // This call comes before the patterns are read, and its result is not used. Any index other
    // than 0 selects the pressed pattern; the bitmap stays owned by gPatterns, so callers must not
    // delete it.
    GetExtendedStylePainters();
    return gPatterns[AIndex == 0 ? 0 : 1].get();
}

// Pointers obtained from ScrollBarPattern dangle after this; RecolorScrollBarPatterns can build
// the bitmaps again.
void FreeScrollBarPatterns()
{
    gPatterns[0].reset();
    gPatterns[1].reset();
}
