// Cells, headers, bands, strips, row markers, expand and navigation buttons of the base painter.

#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/painters/painter.h"

#include <cmath>

// Draws the parts of a grid-like control (cells, headers, bands, buttons, sort marks, a clock)
// onto a canvas supplied by the caller, and computes the rectangles those parts need. Headers and
// cells share one path: the frame goes down first, then the background, which a custom draw
// handler may take over, then the text. Sizes, border widths and state colours come from Get...
// methods of the class, so layout and painting follow the same metrics. Navigation buttons take
// two steps: their rectangles are calculated first and later handed to the painting method, where
// an empty text rectangle selects the arrow-only form.
void TqcCustomLookAndFeelPainter::PaintContent(TqcCanvas *ACanvas,
                                               const TRect &R,
                                               const TRect &ATextRect,
                                               TqcElementState,
                                               const TqcCellText &AText,
                                               TColor AColor,
                                               const TqcCustomDrawHandler &AOnCustomDraw,
                                               bool) const
{
    // A handler that returns true has replaced the background fill and nothing more: the text is
    // still drawn over whatever it painted. Without a handler, or when it returns false, AColor
    // fills R.
    if (!AOnCustomDraw.Assigned() || !AOnCustomDraw(ACanvas, R)) {
        ACanvas->FillRectWithColor(R, AColor);
    }
    PaintContentText(ACanvas, ATextRect, AText);
}

void TqcCustomLookAndFeelPainter::PaintContentText(TqcCanvas *ACanvas,
                                                   const TRect &ATextRect,
                                                   const TqcCellText &AText)
{
    if (AText.Text.isEmpty()) {
        return;
    }
    // With a clear brush the text leaves the background alone, so a fill or a custom drawn
    // background shows between the letters. Afterwards the brush is set to solid, not to the style
    // it had on entry, while the font and its colour stay changed on the canvas.
    ACanvas->GetBrush()->SetStyle(bsClear);
    // A null font means the text is written in whichever font the canvas currently holds.
    if (AText.Font != nullptr) {
        ACanvas->SetFont(AText.Font);
    }
    ACanvas->GetFont()->SetColor(AText.TextColor);
    ACanvas->OutputText(AText.Text, ATextRect, CellTextFlags(AText));
    ACanvas->GetBrush()->SetStyle(bsSolid);
}

// Turns the alignment and wrapping settings of a cell into one flag word for OutputText. The
// alignments index the tables directly, so their numeric values must run from 0 to 2 in the order
// of the entries: the near side, the far side, then centred. Reordering either the tables or the
// enumerations alone would swap alignments without any error.
Integer TqcCustomLookAndFeelPainter::CellTextFlags(const TqcCellText &AText)
{
    static constexpr Integer horz[] = {qcAlignLeft, qcAlignRight, qcAlignHCenter};
    static constexpr Integer vert[] = {qcAlignTop, qcAlignBottom, qcAlignVCenter};
    return horz[AText.HorzAlignment] | vert[AText.VertAlignment]
           | (AText.MultiLine ? qcWordBreak : qcSingleLine)
           | (AText.EndEllipsis ? qcShowEndEllipsis : 0);
}

TRect TqcCustomLookAndFeelPainter::CalcBandCellContentRect(const TRect &R) const
{
    return RectInflated(R, -GetBandCellBorderWidth(), -GetBandCellBorderWidth());
}

// Leaves 2 pixels between the inner edge of the border and the text on every side. With a border 1
// pixel wide, a cell from 0 to 50 has its text between 3 and 47.
TRect TqcCustomLookAndFeelPainter::CalcBandCellTextRect(const TRect &R) const
{
    return RectInflated(CalcBandCellContentRect(R), -2, -2);
}

// Draws a minus for an expanded node and adds the vertical bar that makes it a plus for a
// collapsed one. In a 9 by 9 box at the origin, cx is 4 and half is (9 - 4) / 2 = 2, so the bar
// covers pixels 2 to 6 and leaves 2 free on each side.
void TqcCustomLookAndFeelPainter::DrawExpandCross(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  bool AExpanded,
                                                  TColor AColor)
{
    // The floor, so that a button partly scrolled off the left or top keeps its cross centred.
    const Integer cx = DivFloor(R.Left + R.Right, 2);
    // Plain division rounds towards zero and would move the centre at negative coordinates: for a
    // box from -9 to 0 it gives -4, whereas the floor gives -5, which is 4 pixels from the left
    // edge just as in a box from 0 to 9.
    const Integer cy = DivFloor(R.Top + R.Bottom, 2);
    const Integer half = (R.Width() - 4) / 2;
    ACanvas->FillRectWithColor({cx - half, cy, cx + half + 1, cy + 1}, AColor);
    if (!AExpanded) {
        ACanvas->FillRectWithColor({cx, cy - half, cx + 1, cy + half + 1}, AColor);
    }
}

void TqcCustomLookAndFeelPainter::PaintSmallExpandButton(TqcCanvas *ACanvas,
                                                         const TRect &R,
                                                         bool AExpanded,
                                                         TColor ABorderColor,
                                                         TColor AFillColor) const
{
    ACanvas->DrawBorderStrips(R, ABorderColor, 1);
    // Here clDefault stands for no fill: the inside of the button keeps what was painted there
    // before.
    if (AFillColor != clDefault) {
        ACanvas->FillRectWithColor(RectInflated(R, -1, -1), AFillColor);
    }
    DrawExpandCross(ACanvas, R, AExpanded, clBtnText);
}

void TqcCustomLookAndFeelPainter::PaintHeader(TqcCanvas *ACanvas,
                                              const TRect &R,
                                              const TRect &ATextRect,
                                              Integer ANeighbors,
                                              Integer ABorders,
                                              TqcElementState AState,
                                              const TqcCellText &AText,
                                              TColor AColor,
                                              const TqcCustomDrawHandler &AOnCustomDraw,
                                              bool,
                                              bool) const
{
    // The content is laid out inside the borders named by ABorders, so a custom draw handler
    // receives the rectangle without the frame and its fill does not cover the frame's border
    // area.
    PaintHeaderFrame(ACanvas, R, ANeighbors, ABorders);
    PaintContent(ACanvas,
                 CalcHeaderContentRect(R, ABorders),
                 ATextRect,
                 AState,
                 AText,
                 AColor,
                 AOnCustomDraw);
}

// Paints a separator whose two ends, each AIndent wide, take the background of the view parameters
// while the middle takes AColor. With bounds from 0 to 100 and an indent of 10, the ends are 0 to
// 10 and 90 to 100 and the line runs from 10 to 90. An indent of 0 gives one line over the full
// width.
void TqcCustomLookAndFeelPainter::PaintHeaderSeparator(TqcCanvas *ACanvas,
                                                       const TRect &ABounds,
                                                       Integer AIndent,
                                                       TColor AColor,
                                                       const TqcViewParams &AViewParams) const
{
    if (AIndent > 0) {
        ACanvas->DrawBorderedBackground(
            {ABounds.Left, ABounds.Top, ABounds.Left + AIndent, ABounds.Bottom},
            AViewParams,
            0,
            clNone,
            0);
        ACanvas->DrawBorderedBackground(
            {ABounds.Right - AIndent, ABounds.Top, ABounds.Right, ABounds.Bottom},
            AViewParams,
            0,
            clNone,
            0);
    }
    ACanvas->FillRectWithColor(RectInflatedSides(ABounds, -AIndent, 0, -AIndent, 0), AColor);
}

// Grows R by one border width on those sides that ABorders asks for but GetHeaderBorders does not
// report for these neighbours. Sides present in both sets stay where they are, since their border
// already lies within R.
TRect TqcCustomLookAndFeelPainter::CalcHeaderOuterRect(const TRect &R,
                                                       Integer ANeighbors,
                                                       Integer ABorders) const
{
    const Integer grow = ABorders & ~GetHeaderBorders(ANeighbors);
    const Integer w = GetHeaderBorderWidth();
    auto by = [&](Integer ASide) { return (grow & ASide) != 0 ? w : 0; };
    return RectInflatedSides(
        R, by(qcBorderLeft), by(qcBorderTop), by(qcBorderRight), by(qcBorderBottom));
}

// The counterpart of the outer rectangle: each side named in ABorders moves inwards by one border
// width, and a side without a border keeps its position, so the content reaches the edge there.
TRect TqcCustomLookAndFeelPainter::CalcHeaderContentRect(const TRect &R, Integer ABorders) const
{
    const Integer w = GetHeaderBorderWidth();
    auto by = [&](Integer ASide) { return (ABorders & ASide) != 0 ? -w : 0; };
    return RectInflatedSides(
        R, by(qcBorderLeft), by(qcBorderTop), by(qcBorderRight), by(qcBorderBottom));
}

// Both horizontal borders are counted, plus 4 pixels of space around the text: a text height of 13
// and a border of 1 give 2 + 13 + 4 = 19.
Integer TqcCustomLookAndFeelPainter::CalcHeaderHeight(Integer ATextHeight) const
{
    return 2 * GetHeaderBorderWidth() + ATextHeight + 4;
}

Integer TqcCustomLookAndFeelPainter::CalcHeaderTextWidth(TqcCanvas *ACanvas,
                                                         Integer ABorders,
                                                         const QString &AText,
                                                         TFont *AFont) const
{
    // The measurement depends on the font selected in the canvas. A given font is selected first
    // and remains selected after the call; a null one means the current font is measured.
    if (AFont != nullptr) {
        ACanvas->SetFont(AFont);
    }
    Integer width = ACanvas->GetTextWidth(AText) + 4;
    if ((ABorders & qcBorderLeft) != 0) {
        width += GetHeaderBorderWidth();
    }
    if ((ABorders & qcBorderRight) != 0) {
        width -= GetHeaderBorderWidth();
    }
    return width;
}

// Splits the band from top to bottom: the separator takes the first GetBandSeparatorHeight pixels
// and the frame takes the rest, so the two do not overlap.
void TqcCustomLookAndFeelPainter::PaintBand(TqcCanvas *ACanvas, const TRect &R, Integer) const
{
    const Integer h = GetBandSeparatorHeight();
    PaintBandSeparator(ACanvas, {R.Left, R.Top, R.Right, R.Top + h});
    PaintBandFrame(ACanvas, {R.Left, R.Top + h, R.Right, R.Bottom});
}

void TqcCustomLookAndFeelPainter::PaintBandSeparator(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->FillRectWithColor(R, GetBandSeparatorColor());
}

void TqcCustomLookAndFeelPainter::PaintBandContent(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   const TqcViewParams &AViewParams) const
{
    if (!R.IsEmpty()) {
        ACanvas->DrawBorderedBackground(R, AViewParams, 0, clNone, 0);
    }
}

void TqcCustomLookAndFeelPainter::PaintStripCloseButton(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        TqcElementState AState) const
{
    PaintButtonFrame(ACanvas, R, AState);
    // The border width of the normal state is used whatever AState is, which keeps the face and
    // the cross from changing size when the button is hovered or pressed.
    const Integer w = GetButtonBorderWidth(cesNormal);
    const TRect r = RectInflated(R, -w, -w);
    ACanvas->FillRectWithColor(r, GetButtonColor(AState));
    Integer size = GetStripCloseButtonSize().X / 2;
    // An odd size gives the two diagonals a common middle pixel. A button 16 wide yields 8, which
    // becomes 7; one 14 wide yields 7 and is kept.
    if (size % 2 == 0) {
        --size;
    }
    TPoint p{(r.Left + r.Right - size) / 2, (r.Top + r.Bottom - size) / 2};
    // A pressed button shows its cross one pixel further right and down, as though it moved with
    // the face.
    if (GetButtonSymbolState(AState) == cesPressed) {
        p = PointOffsetXY(p, 1, 1);
    }
    ACanvas->GetPen()->SetColor(GetButtonSymbolColor(AState, clDefault));
    // The second pass repeats both diagonals one pixel to the right, which makes the strokes two
    // pixels wide. A line does not include its end point, hence the ends one step beyond the
    // cross: with size 7 the falling stroke covers rows 0 to 6 and the rising one rows 6 to 0.
    for (Integer dx = 0; dx < 2; ++dx) {
        ACanvas->MovePenTo(p.X + dx, p.Y);
        ACanvas->DrawLineTo(p.X + dx + size, p.Y + size);
        ACanvas->MovePenTo(p.X + dx, p.Y + size - 1);
        ACanvas->DrawLineTo(p.X + dx + size, p.Y - 1);
    }
}

void TqcCustomLookAndFeelPainter::PaintRowMarkerLines(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      TColor AColor) const
{
    ACanvas->GetPen()->SetColor(AColor);
    for (Integer i = 0; i < 5; ++i) {
        // Five lines at a distance of 2 occupy 9 rows, and that block is centred in R. For a
        // height of 19 starting at 0 the first line is at (19 - 9) / 2 = 5 and the others at 7, 9,
        // 11 and 13.
        const Integer y = (R.Top + R.Bottom - 9) / 2 + 2 * i;
        ACanvas->MovePenTo(R.Left + 5, y);
        ACanvas->DrawLineTo(R.Right - 3, y);
        // The first, third and fifth lines also get a single dot to their left, separated from the
        // line by one pixel.
        if (i % 2 == 0) {
            ACanvas->SetPixel(R.Left + 3, y, AColor);
        }
    }
}

void TqcCustomLookAndFeelPainter::PaintNavButtonBody(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     const TRect &AArrowRect,
                                                     bool AIsNext,
                                                     TqcElementState AState) const
{
    ACanvas->FillRectWithColor(R, clBtnFace);
    // The button is open on one side: a next button has no edge on the right, a previous button
    // none on the left. The same set of sides drives both the outer line and the inner frame, and
    // the inset below skips the open side so that the frame reaches it.
    const Integer outer = qcBorderTop | qcBorderBottom | (AIsNext ? qcBorderLeft : qcBorderRight);
    ACanvas->DrawBorderStrips(R, clBtnShadow, 1, outer);
    const TRect r = RectInflatedSides(R, AIsNext ? -1 : 0, -1, AIsNext ? 0 : -1, -1);
    const bool pressed = AState == cesPressed;
    // Pressing puts the shadow on the left and top and the highlight on the right and bottom,
    // which makes the face look sunken.
    const TColor leftTop = pressed ? clBtnShadow : clBtnHighlight;
    const TColor rightBottom = pressed ? clBtnHighlight : clBtnFace;
    ACanvas->DrawTwoColorFrame(r, leftTop, rightBottom, outer);
    PaintNavButtonArrow(ACanvas, AArrowRect, AIsNext, GetButtonSymbolColor(AState, clDefault));
}

// Draws an arrow head closing in from the top and bottom rows to the middle, with an upright bar
// at the side it points to. For a next arrow of 7 by 7, steps is 4: the pairs of rows are 0 and 6,
// 1 and 5, 2 and 4, and finally row 3 twice, while x goes from 0 to 3. The bar then fills column
// 6.
void TqcCustomLookAndFeelPainter::PaintNavButtonArrow(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      bool AIsNext,
                                                      TColor AColor) const
{
    const Integer steps = (R.Height() + 1) / 2;
    // Each piece is 2 pixels wide, so the mirrored arrow starts at Right - 2 to end flush with the
    // right edge.
    Integer x = AIsNext ? R.Left : R.Right - 2;
    const Integer dx = AIsNext ? 1 : -1;
    Integer top = R.Top;
    Integer bottom = R.Bottom - 1;
    for (Integer i = 0; i < steps; ++i) {
        ACanvas->FillRectWithColor({x, top, x + 2, top + 1}, AColor);
        ACanvas->FillRectWithColor({x, bottom, x + 2, bottom + 1}, AColor);
        ++top;
        --bottom;
        x += dx;
    }
    const Integer edge = AIsNext ? R.Right - 1 : R.Left;
    ACanvas->FillRectWithColor({edge, R.Top, edge + 1, R.Bottom}, AColor);
}

TqcNavButtonMetrics TqcCustomLookAndFeelPainter::GetNavButtonMetrics(bool AIsNext) const
{
    TqcNavButtonMetrics metrics;
    // The rectangle holds four margins, not a position. The margin is 0 on the open side of the
    // button and 2 on the opposite one, with 6 above and below.
    metrics.Borders = AIsNext ? TRect{2, 6, 0, 6} : TRect{0, 6, 2, 6};
    metrics.ArrowSize = {7, 7};
    metrics.HasTextArea = true;
    return metrics;
}

// Places the arrow and the caption of a navigation button. AContentRect is both input and result:
// it is cut down to the arrow when there is no text and enlarged when the text does not fit, so
// the caller must use the changed rectangle as the button's bounds.
TqcNavButtonRects TqcCustomLookAndFeelPainter::CalcNavButtonRects(bool AIsNext,
                                                                  bool AWithoutText,
                                                                  Integer ATextExtent1,
                                                                  Integer ATextExtent2,
                                                                  TRect &AContentRect) const
{
    const TqcNavButtonMetrics m = GetNavButtonMetrics(AIsNext);
    const Integer aw = m.ArrowSize.cx;
    const Integer ah = m.ArrowSize.cy;
    const Integer b = 3 * ah;
    TqcNavButtonRects rects;
    auto centred = [&](const TRect &AArea) {
        const Integer x = (AArea.Left + AArea.Right - aw) / 2;
        const Integer y = (AArea.Top + AArea.Bottom - ah) / 2;
        return TRect{x, y, x + aw, y + ah};
    };
    if (AWithoutText || !m.HasTextArea) {
        TRect &c = AContentRect;
        // Without text the button is three arrow heights plus the margins and is centred
        // vertically. With an arrow of 7 and margins of 6, content from 0 to 100 becomes 33 to 66,
        // since (100 - 12 - 21) / 2 is 33 and the height is 33.
        const Integer top = (c.Top + c.Bottom - m.Borders.Top - m.Borders.Bottom - b) / 2;
        c = {c.Left, top, c.Right, top + b + m.Borders.Top + m.Borders.Bottom};
        // PaintNavButton recognises the form without a caption by this empty rectangle.
        rects.TextRect = {0, 0, 0, 0};
        rects.ArrowRect = centred(c);
        return rects;
    }
    const TRect inner = RectInflatedSides(
        AContentRect, -m.Borders.Left, -m.Borders.Top, -m.Borders.Right, -m.Borders.Bottom);
    // The arrow is centred in the top three arrow heights; the text starts 5 pixels below that
    // area and ends two arrow heights above the bottom margin. For content from 0 to 100 with the
    // default metrics, the arrow starts at 13 and the text runs from 32 to 80.
    rects.ArrowRect = centred({inner.Left, inner.Top, inner.Right, inner.Top + b});
    rects.TextRect = {inner.Left, inner.Top + b + 5, inner.Right, inner.Bottom - 2 * ah};
    // The longer of the two extents decides, so passing both captions for both buttons gives them
    // equal heights. The extents are measured along the caption, which runs vertically, hence the
    // comparison with the height.
    const Integer d = std::max(ATextExtent1, ATextExtent2) - rects.TextRect.Height();
    // Content and text grow by d at the top and at the bottom, and the arrow moves up by d, so the
    // gaps between them stay as they were. With an extent of 60 against a text height of 48, d is
    // 12: the text becomes 20 to 92, the arrow starts at 1 and the content spans -12 to 112.
    if (d > 0) {
        rects.ArrowRect = RectOffsetXY(rects.ArrowRect, 0, -d);
        rects.TextRect = RectInflated(rects.TextRect, 0, d);
        AContentRect = RectInflated(AContentRect, 0, d);
    }
    return rects;
}

void TqcCustomLookAndFeelPainter::PaintNavButton(TqcCanvas *ACanvas,
                                                 const TRect &ABounds,
                                                 bool AIsNext,
                                                 TqcElementState AState,
                                                 const QString &AText,
                                                 const TRect &ATextRect,
                                                 const TRect &AArrowRect) const
{
    if (ATextRect.IsEmpty()) {
        PaintNavButtonBody(ACanvas, ABounds, AArrowRect, AIsNext, AState);
        return;
    }
    // The body is drawn into a copy of the bounds, which is then turned a quarter turn to the
    // left so that the caption, written across it, reads from top to bottom once turned back.
    const Integer w = ABounds.Width();
    // The bitmap starts at 0, 0, so the arrow and text rectangles, given in the coordinates of the
    // target canvas, are shifted by the origin of the bounds.
    const Integer dx = -ABounds.Left;
    const Integer dy = -ABounds.Top;
    TqcBitmap32 bitmap(w, ABounds.Height());
    bitmap.CanvasWrapper()->CopyRectFrom(bitmap.GetClientRect(), ACanvas->Canvas(), ABounds);
    PaintNavButtonBody(bitmap.CanvasWrapper(),
                       bitmap.GetClientRect(),
                       RectOffsetXY(AArrowRect, dx, dy),
                       AIsNext,
                       AState);
    bitmap.Rotate(1);
    const TRect local = RectOffsetXY(ATextRect, dx, dy);
    // A quarter turn to the left takes the old y as the new x, and w minus the old x as the new y,
    // which is why right and left change places. With w = 20, a text area of 2, 32, 20, 80 becomes
    // 32, 0, 80, 18.
    const TRect turned{local.Top, w - local.Right, local.Bottom, w - local.Left};
    TqcCanvas *canvas = bitmap.CanvasWrapper();
    // The bitmap has a canvas of its own, so the caller's font must be passed on to it for the
    // caption to match the size the layout was measured for.
    canvas->SetFont(ACanvas->GetFont());
    canvas->GetFont()->SetColor(
        GetNavButtonTextColor(AIsNext, AState, ACanvas->GetFont()->Color()));
    canvas->GetBrush()->SetStyle(bsClear);
    canvas->OutputText(AText, turned, qcAlignHCenter | qcAlignVCenter | qcSingleLine);
    canvas->GetBrush()->SetStyle(bsSolid);
    bitmap.Rotate(2);
    ACanvas->CopyRectFrom(ABounds, bitmap.Canvas(), bitmap.GetClientRect());
}

// Draws an analogue clock that stretches to an ellipse when R is not square. Angles start at three
// o'clock and grow clockwise because y increases downwards, so each hand's value is reduced by a
// quarter of its full turn to make zero point upwards.
void TqcCustomLookAndFeelPainter::PaintClock(TqcCanvas *ACanvas,
                                             const TRect &R,
                                             Integer AHours,
                                             Integer AMinutes,
                                             Integer ASeconds,
                                             TColor ABackgroundColor) const
{
    const double pi = 3.14159265358979323846;
    const double cx = (R.Left + R.Right) / 2.0;
    const double cy = (R.Top + R.Bottom) / 2.0;
    // The radii stay 2 pixels short of the edge to leave room for the hour marks, which extend one
    // pixel around their centre.
    const double rx = R.Width() / 2.0 - 2;
    const double ry = R.Height() / 2.0 - 2;
    auto px = [](double AValue) { return static_cast<Integer>(std::lround(AValue)); };
    // The caller's clip comes back afterwards; the marks are kept out of the fill and hands only
    // while the face is drawn.
    ACanvas->PushClipRegion();
    for (Integer i = 0; i < 60; i += 5) {
        const double a = i * 2 * pi / 60;
        const Integer x = px(cx + rx * std::cos(a));
        const Integer y = px(cy + ry * std::sin(a));
        ACanvas->SetPixel(x, y, clTeal);
        ACanvas->GetPen()->SetColor(clAqua);
        ACanvas->DrawPolyline({{x - 1, y + 1}, {x - 1, y - 1}, {x, y - 1}});
        ACanvas->GetPen()->SetColor(clBtnText);
        ACanvas->DrawPolyline({{x, y + 1}, {x + 1, y + 1}, {x + 1, y - 1}});
        // Each finished mark is cut out of the clip, since the background is filled after the
        // marks and would otherwise erase them.
        ACanvas->ExcludeFromClip({x - 1, y - 1, x + 2, y + 2});
    }
    ACanvas->FillRectWithColor(R, ABackgroundColor);
    // Builds a hand as a four-cornered shape: tip, side, tail, side. Tip and tail are fractions of
    // the radii and scale with the clock, while the width is in pixels and stays the same at any
    // size.
    auto hand = [&](double AAngle, double AWidth, double ATip, double ATail) {
        auto at = [&](double AAngleOf, double AX, double AY) {
            return TPoint{px(cx + AX * std::cos(AAngleOf)), px(cy + AY * std::sin(AAngleOf))};
        };
        ACanvas->GetBrush()->SetStyle(bsSolid);
        ACanvas->GetBrush()->SetColor(clTeal);
        ACanvas->GetPen()->SetColor(clTeal);
        ACanvas->DrawPolygon({at(AAngle, ATip * rx, ATip * ry),
                              at(AAngle + pi / 2, AWidth / 2, AWidth / 2),
                              at(AAngle + pi, ATail * rx, ATail * ry),
                              at(AAngle + 3 * pi / 2, AWidth / 2, AWidth / 2)});
    };
    // Half a day is 43200 seconds and three hours are 10800. At 15:00:00 the hour counts as 3, the
    // difference is 0 and the hand points right; at 6:00:00 it is 10800, a quarter turn, and the
    // hand points down. Minutes and seconds are included, so the hand creeps between the marks.
    hand(((AHours % 12) * 3600 + AMinutes * 60 + ASeconds - 10800) * 2 * pi / 43200, 9, 0.75, 0.15);
    hand((AMinutes * 60 + ASeconds - 900) * 2 * pi / 3600, 7, 0.85, 0.2);
    // The second hand is a plain line drawn last, so it lies over the other two.
    const double s = (ASeconds - 15) * 2 * pi / 60;
    ACanvas->GetPen()->SetColor(clRed);
    ACanvas->MovePenTo(px(cx), px(cy));
    ACanvas->DrawLineTo(px(cx + 0.9 * rx * std::cos(s)), px(cy + 0.9 * ry * std::sin(s)));
    ACanvas->PopClipRegion();
}

// Paints a frame around AInnerRect with a shadow 2 pixels to the right and below. Areas already
// finished are removed from the clip one after another, so the order of fills and exclusions
// decides what remains visible; the saved clip is restored at the end.
void TqcCustomLookAndFeelPainter::PaintShadowedBox(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   const TRect &AInnerRect,
                                                   Integer AColorIndex,
                                                   bool AWindowFilled) const
{
    ACanvas->PushClipRegion();
    // The right and bottom edges give up 2 pixels so that the shifted shadow still ends within R:
    // for R from 0 to 20 the box is 0 to 18 and its shadow 2 to 20.
    TRect box = RectInflatedSides(R, 0, 0, -2, -2);
    // This fill has to come before the inner rectangle is excluded from the clip, or it would
    // paint nothing.
    if (AWindowFilled) {
        ACanvas->FillRectWithColor(AInnerRect, clWindow);
    }
    if (AColorIndex == 0) {
        box = RectInflated(box, -1, -1);
    }
    ACanvas->ExcludeFromClip(AInnerRect);
    ACanvas->FillRectWithColor(box, AColorIndex == 0 ? clWindowText : clHighlight);
    // With the box itself excluded, the shifted copy leaves just an L-shaped strip along the right
    // and bottom.
    ACanvas->ExcludeFromClip(box);
    ACanvas->FillRectWithColor(RectOffsetXY(box, 2, 2), clWindowText);
    ACanvas->PopClipRegion();
}

// Outlines a triangle in two colours, pointing up for ascending and down for descending. Rows are
// counted from the tip through dir, so one sequence of lines serves both directions.
void TqcCustomLookAndFeelPainter::DrawSortMark(
    TqcCanvas *ACanvas, const TRect &R, bool AAscending, TColor AColor1, TColor AColor2) const
{
    const TPoint size = GetSortMarkSize();
    const Integer w = size.X;
    const Integer h = size.Y;
    const Integer dir = AAscending ? 1 : -1;
    const Integer x = (R.Left + R.Right) / 2 - (w % 2 == 0 ? 1 : 0);
    // y is the row of the tip: the top row when ascending, the bottom row when descending. With R
    // from 0 to 20 and a height of 5, it is 7 or 11, and the mark covers rows 7 to 11 either way.
    const Integer y = AAscending ? (R.Top + R.Bottom - h) / 2 : (R.Top + R.Bottom + h) / 2 - 1;
    // An even width has no middle column, so the tip becomes two pixels, x and x + 1. For a width
    // of 8, a is 3 and b is 4, and the mark runs from x - 3 to x + 4; for a width of 9 both are 4
    // around a single tip.
    const Integer a = w / 2 - (w % 2 == 0 ? 1 : 0);
    const Integer b = w / 2;
    ACanvas->GetPen()->SetColor(AColor1);
    ACanvas->MovePenTo(x + b, y + (h - 2) * dir);
    ACanvas->DrawLineTo(x + b - a, y);
    ACanvas->DrawLineTo(x + b, y + (h - 1) * dir);
    // The base is at the bottom of an ascending mark and at the top of a descending one, so it
    // takes the colour of the right side in the first case and of the left side in the second.
    ACanvas->GetPen()->SetColor(AAscending ? AColor1 : AColor2);
    ACanvas->DrawLineTo(x - a, y + (h - 1) * dir);
    ACanvas->GetPen()->SetColor(AColor2);
    ACanvas->DrawLineTo(x, y);
    ACanvas->DrawLineTo(x - a, y + (h - w % 2) * dir);
}

void TqcCustomLookAndFeelPainter::PaintTwoToneText(TqcCanvas *ACanvas,
                                                   bool ARotated,
                                                   bool APlain,
                                                   const QString &AText,
                                                   const TRect &R,
                                                   TColor AColor) const
{
    ACanvas->PushState();
    if (ARotated) {
        ACanvas->SetFontAngle(270);
    }
    const TColor color = APlain && AColor != clDefault ? AColor : GetTwoToneTextColor();
    // Text turned by 270 degrees runs downwards with the tops of its letters to the right, so it
    // hangs to the left of its starting point and must start at the right edge of R.
    const TRect at{
        ARotated ? R.Right : R.Left, R.Top, ARotated ? R.Right + 1 : R.Left + 1, R.Top + 1};
    ACanvas->GetBrush()->SetStyle(bsClear);
    if (APlain) {
        ACanvas->GetFont()->SetColor(color);
        ACanvas->Canvas()->TextOut(at.Left, at.Top, AText);
    } else {
        // Inverted against the background: the text written in white is inverted to black, so
        // that the exclusive-or combination turns exactly the text pixels over.
        const TRect area = R;
        ACanvas->PushClipRegion();
        ACanvas->IntersectClip(area);
        TBitmap mask(area.Width(), area.Height());
        TCanvas *m = mask.Canvas();
        // Black is 0 and leaves the target unchanged under exclusive-or, so everything around the
        // letters has to be black. White flips every bit: a background of 200, 100, 0 turns into
        // 55, 155, 255 under the text.
        m->Brush()->SetColor(clBlack);
        m->FillRect({0, 0, area.Width(), area.Height()});
        m->SetFont(ACanvas->GetFont());
        m->Font()->SetColor(clWhite);
        m->Brush()->SetStyle(bsClear);
        const TRect local = RectOffsetXY(at, -area.Left, -area.Top);
        m->TextOut(local.Left, local.Top, AText);
        BitBlt(ACanvas->GetHandle(),
               area.Left,
               area.Top,
               area.Width(),
               area.Height(),
               m->Handle(),
               0,
               0,
               SRCINVERT);
        ACanvas->PopClipRegion();
    }
    ACanvas->PopState();
}
