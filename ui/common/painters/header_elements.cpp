// Header sections, headers with arrows, band cells, row-marker cells, the group expand button and
// the panel and glyph operations of the base painter.

#include "platform/fw/graphics/image_list.h"
#include "ui/common/core/geometry.h"
#include "ui/common/painters/painter.h"
#include "ui/common/painters/row_marker_images.h"

// Forwards to PaintHeader with an empty custom draw handler, for callers such as
// PaintRowMarkerCellEx that need the last two arguments but have no handler to offer.
void TqcCustomLookAndFeelPainter::PaintHeaderPlain(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   const TRect &ATextRect,
                                                   Integer ANeighbors,
                                                   Integer ABorders,
                                                   TqcElementState AState,
                                                   const TqcCellText &AText,
                                                   TColor AColor,
                                                   bool AIsLast,
                                                   bool AFlag) const
{
    PaintHeader(
        ACanvas, R, ATextRect, ANeighbors, ABorders, AState, AText, AColor, {}, AIsLast, AFlag);
}

// The frame goes on the full bounds and the content into what the border leaves free. ATextRect is
// passed on separately and is not clipped to that content rectangle here. The neighbours argument
// is ignored; the sides come from ABorders alone.
void TqcCustomLookAndFeelPainter::PaintHeaderSection(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     const TRect &ATextRect,
                                                     Integer,
                                                     Integer ABorders,
                                                     TqcElementState AState,
                                                     const TqcCellText &AText,
                                                     TColor AColor) const
{
    PaintHeaderSectionFrame(ACanvas, R, ABorders, AState);
    PaintHeaderSectionContent(
        ACanvas, CalcHeaderSectionContentRect(R, AState), ATextRect, AState, AText, AColor);
}

void TqcCustomLookAndFeelPainter::PaintHeaderSectionContent(TqcCanvas *ACanvas,
                                                            const TRect &R,
                                                            const TRect &ATextRect,
                                                            TqcElementState AState,
                                                            const TqcCellText &AText,
                                                            TColor AColor) const
{
    ACanvas->FillRectWithColor(R, AColor);
    // The shift for the pressed state is applied here, so callers must pass the unshifted text
    // rectangle or the text would move twice.
    PaintHeaderSectionText(ACanvas, CalcHeaderSectionTextRect(ATextRect, AState), AState, AText);
}

void TqcCustomLookAndFeelPainter::PaintHeaderSectionText(TqcCanvas *ACanvas,
                                                         const TRect &ATextRect,
                                                         TqcElementState AState,
                                                         const TqcCellText &AText) const
{
    // Returning before the brush is touched leaves the canvas as it was when there is no text.
    if (AText.Text.isEmpty()) {
        return;
    }
    // A clear brush lets the text go over the fill without a background of its own. The style is
    // set to solid at the end, whatever it was before, while the font and its colour stay changed.
    ACanvas->GetBrush()->SetStyle(bsClear);
    // Without a font in the text record, the canvas font already in place is used.
    if (AText.Font != nullptr) {
        ACanvas->SetFont(AText.Font);
    }
    const Integer flags = CellTextFlags(AText);
    // Disabled text is engraved: a highlight copy one pixel right and down, then the shadow copy
    // on top at the real position. The order matters, since the later copy must cover the earlier
    // one. The colour in the text record is not used in this case.
    if (AState == cesDisabled) {
        ACanvas->GetFont()->SetColor(clBtnHighlight);
        ACanvas->OutputText(AText.Text, RectOffsetXY(ATextRect, 1, 1), flags);
        ACanvas->GetFont()->SetColor(clBtnShadow);
    } else {
        ACanvas->GetFont()->SetColor(AText.TextColor);
    }
    ACanvas->OutputText(AText.Text, ATextRect, flags);
    ACanvas->GetBrush()->SetStyle(bsSolid);
}

TRect TqcCustomLookAndFeelPainter::CalcHeaderSectionTextRect(const TRect &ABounds,
                                                             TqcElementState AState) const
{
    return AState == cesPressed ? RectOffsetXY(ABounds, 1, 1) : ABounds;
}

TRect TqcCustomLookAndFeelPainter::CalcHeaderSectionContentRect(const TRect &R,
                                                                TqcElementState AState) const
{
    // The width is asked for by state because a pressed section can have a thinner frame than a
    // normal one.
    const Integer w = GetHeaderSectionBorderWidth(AState);
    return RectInflated(R, -w, -w);
}

// Uses the whole of R both as bounds and as text rectangle, and lets GetHeaderBorders decide which
// sides the neighbours leave to this header. The arrows follow the header so that its background
// does not cover them.
void TqcCustomLookAndFeelPainter::PaintHeaderWithArrows(
    TqcCanvas *ACanvas,
    const TRect &R,
    const QString &AText,
    Integer ANeighbors,
    const TqcViewParams &AViewParams,
    TFont *AFont,
    TColor ATextColor,
    Integer AArrows,
    Integer AArrowInset,
    const TqcCustomDrawHandler &AOnCustomDraw) const
{
    TqcCellText text{AText, AFont, ATextColor, haCenter, vaCenter};
    PaintHeader(ACanvas,
                R,
                R,
                ANeighbors,
                GetHeaderBorders(ANeighbors),
                cesNormal,
                text,
                AViewParams.Color,
                AOnCustomDraw);
    DrawHeaderArrows(ACanvas, R, clWindowText, AArrowInset, AArrows);
}

// Sizes the triangles from the height of the header. With a border width of 1 and ARect = {0, 0,
// 100, 20}, r covers 2 to 19, c goes from 8 to 9, half is 5 and cy is 10, so an arrow reaches from
// 5 to 15.
void TqcCustomLookAndFeelPainter::DrawHeaderArrows(TqcCanvas *ACanvas,
                                                   const TRect &ARect,
                                                   TColor AColor,
                                                   Integer AArrowInset,
                                                   Integer AArrows) const
{
    TRect r = ARect;
    r.Top += GetBorderWidth();
    r = RectInflatedSides(r, 0, -1, 0, -1);
    Integer c = r.Height() / 2;
    if (c % 2 == 0) {
        ++c;
    }
    const Integer half = c / 2 + 1;
    const Integer cy = (r.Top + r.Bottom) / 2;
    ACanvas->GetBrush()->SetStyle(bsSolid);
    ACanvas->GetBrush()->SetColor(AColor);
    ACanvas->GetPen()->SetColor(AColor);
    if ((AArrows & haoLeft) != 0) {
        // AArrowInset places the flat base of the arrow; the tip lies half further towards the
        // edge. With an inset of 8 and half of 5, the left base is at 7 and the tip at 2, so an
        // inset not larger than half puts the tip outside the header.
        const Integer x = r.Left + AArrowInset - 1;
        ACanvas->DrawPolygon({{x, cy - half}, {x - half, cy}, {x, cy + half}});
    }
    if ((AArrows & haoRight) != 0) {
        const Integer x = r.Right - AArrowInset + 1;
        ACanvas->DrawPolygon({{x, cy - half}, {x + half, cy}, {x, cy + half}});
    }
}

// Draws one line at each long edge and changes R for the caller: one pixel smaller across the
// lines and one pixel longer at both ends along them. Callers rely on this to nest a second pair
// or to fill what remains.
void TqcCustomLookAndFeelPainter::DrawSplitterLines(
    TqcCanvas *ACanvas, TRect &R, bool AHorizontal, TColor AFirstColor, TColor ASecondColor)
{
    if (AHorizontal) {
        ACanvas->FillRectWithColor({R.Left, R.Top, R.Right, R.Top + 1}, AFirstColor);
        ACanvas->FillRectWithColor({R.Left, R.Bottom - 1, R.Right, R.Bottom}, ASecondColor);
        R = RectInflated(R, 1, -1);
    } else {
        ACanvas->FillRectWithColor({R.Left, R.Top, R.Left + 1, R.Bottom}, AFirstColor);
        ACanvas->FillRectWithColor({R.Right - 1, R.Top, R.Right, R.Bottom}, ASecondColor);
        R = RectInflated(R, -1, 1);
    }
}

void TqcCustomLookAndFeelPainter::PaintBandCell(TqcCanvas *ACanvas,
                                                const TRect &R,
                                                const TqcCellText &AText,
                                                TColor AColor,
                                                const TqcCustomDrawHandler &AOnCustomDraw) const
{
    PaintBandCellFrame(ACanvas, R);
    PaintBandCellContent(ACanvas, R, AText, AColor, AOnCustomDraw);
}

void TqcCustomLookAndFeelPainter::PaintBandCellContent(
    TqcCanvas *ACanvas,
    const TRect &R,
    const TqcCellText &AText,
    TColor AColor,
    const TqcCustomDrawHandler &AOnCustomDraw) const
{
    // Works on a copy because the end ellipsis is switched off for band captions and the caller's
    // record must stay as it is.
    TqcCellText text = AText;
    text.EndEllipsis = false;
    PaintContent(ACanvas,
                 CalcBandCellContentRect(R),
                 CalcBandCellTextRect(R),
                 cesDefault,
                 text,
                 AColor,
                 AOnCustomDraw,
                 true);
}

void TqcCustomLookAndFeelPainter::PaintRowMarkerImage(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      TqcRowMarkerKind AKind) const
{
    if (AKind == rmkNone) {
        return;
    }
    // Centres the image, with an odd spare pixel going to the right or bottom: an image 11 wide in
    // a cell from 0 to 20 starts at 4, leaving 4 pixels before it and 5 after.
    const TSize size = RowMarkerImageSize();
    DrawRowMarkerImage(
        ACanvas, (R.Left + R.Right - size.cx) / 2, (R.Top + R.Bottom - size.cy) / 2, AKind);
}

// Paints the cell as a header without text, then the marker on top of its background. The borders
// are asked for as if there were neighbours above and below, so that stacked cells do not double
// their lines; the UltraFlat painter, for example, then drops the top border.
void TqcCustomLookAndFeelPainter::PaintRowMarkerCell(
    TqcCanvas *ACanvas,
    const TRect &R,
    TqcRowMarkerKind AKind,
    TColor AColor,
    const TqcCustomDrawHandler &AOnCustomDraw) const
{
    const TqcCellText text{QString(), nullptr, clNone, haLeft, vaTop};
    PaintHeader(ACanvas,
                R,
                R,
                0,
                GetHeaderBorders(qcBorderTop | qcBorderBottom),
                cesNormal,
                text,
                AColor,
                AOnCustomDraw);
    PaintRowMarkerImage(ACanvas, R, AKind);
}

// Unlike PaintRowMarkerCell, this asks for all borders and has no custom draw handler, but passes
// the two extra flags through to PaintHeader.
void TqcCustomLookAndFeelPainter::PaintRowMarkerCellEx(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       TqcRowMarkerKind AKind,
                                                       TColor AColor,
                                                       bool AIsLast,
                                                       bool AFlag) const
{
    const TqcCellText text{QString(), nullptr, clNone, haLeft, vaTop};
    PaintHeaderPlain(ACanvas, R, R, 0, qcBordersAll, cesNormal, text, AColor, AIsLast, AFlag);
    PaintRowMarkerImage(ACanvas, R, AKind);
}

// The base draws nothing, so a painter has to override this to show tabs through it.
void TqcCustomLookAndFeelPainter::PaintTab(TqcCanvas *,
                                           const TRect &,
                                           Integer,
                                           const QString &,
                                           TqcElementState,
                                           bool,
                                           TFont *,
                                           TColor,
                                           TColor,
                                           bool) const
{}

// Draws a button and on it two chevrons, pointing up when expanded and down when collapsed. Each
// chevron is made of two lines on adjacent rows, the one on its inner side a pixel shorter at both
// ends, which b selects.
void TqcCustomLookAndFeelPainter::PaintGroupExpandButton(TqcCanvas *ACanvas,
                                                         const TRect &R,
                                                         bool AExpanded,
                                                         TqcElementState AState) const
{
    PaintButton(ACanvas, R, QString(), AState, true);
    constexpr Integer s = 3;
    const Integer x0 = (R.Left + R.Right - 7) / 2;
    const Integer y0 = (R.Top + R.Bottom - 8) / 2;
    const Integer dir = AExpanded ? 1 : -1;
    ACanvas->GetPen()->SetColor(GetButtonSymbolColor(AState, clDefault));
    const Integer rows[] = {y0, y0 + 1, y0 + 4, y0 + 5};
    for (Integer i = 0; i < 4; ++i) {
        Integer b = i % 2;
        if (!AExpanded) {
            b = 1 - b;
        }
        // For R = {0, 0, 19, 20}, x0 and y0 are both 6. Expanded, the first line runs from (6, 9)
        // up to (9, 6) and down towards (13, 10); collapsed, it runs from (7, 7) down to (9, 9)
        // and up towards (12, 6).
        const Integer y = AExpanded ? rows[i] + s : rows[i];
        ACanvas->MovePenTo(x0 + b, y - dir * b);
        ACanvas->DrawLineTo(x0 + s, y - dir * s);
        // The target lies one step past the chevron's last pixel, because a GDI line leaves out
        // its end point.
        ACanvas->DrawLineTo(x0 + 2 * s + 1 - b, y + dir * (1 - b));
    }
}

void TqcCustomLookAndFeelPainter::PaintImageListGlyph(TqcCanvas *ACanvas,
                                                      TCustomImageList *AImages,
                                                      Integer AImageIndex,
                                                      Integer,
                                                      const TPoint &APosition,
                                                      bool AEnabled,
                                                      Integer) const
{
    // Without an image list nothing is drawn. The index is handed on unchecked, and the two
    // unnamed numbers have no effect in the base painter.
    if (AImages != nullptr) {
        AImages->Draw(ACanvas->Canvas(), APosition.X, APosition.Y, AImageIndex, AEnabled);
    }
}

void TqcCustomLookAndFeelPainter::PaintPanelBackground(
    TqcCanvas *ACanvas, TWinControl *, const TRect &R, TColor, TColor) const
{
    PaintNothing216(ACanvas, R, R);
    PaintNothing216(ACanvas, R, R);
}
