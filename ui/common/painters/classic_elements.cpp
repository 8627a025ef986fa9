// Headers, bands and expand buttons of the Standard and Flat painters, which share their frames.

#include "ui/common/core/geometry.h"
#include "ui/common/painters/painters.h"

#include <vector>

namespace {

// Draws the frame first and then overwrites single pixels at the joined edges, so the order
// matters. For R = {0, 0, 100, 20}, a left neighbour recolours (0, 1) and (0, 18), the pixels just
// inside the top and bottom rows. A neighbour at the right recolours (99, 1) and (99, 18) in the
// same way. Right and Bottom lie one past the last pixel, hence the offsets of 1 and 2.
void PaintClassicHeaderFrame(TqcCanvas *ACanvas, const TRect &R, Integer ANeighbors)
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
    // Adjacent headers join: the corners that touch a neighbour take the face colour.
    if ((ANeighbors & qcBorderLeft) != 0) {
        ACanvas->SetPixel(R.Left, R.Top + 1, clBtnFace);
        ACanvas->SetPixel(R.Left, R.Bottom - 2, clBtnFace);
    }
    if ((ANeighbors & qcBorderRight) != 0) {
        // The top right corner takes the highlight colour instead of the face colour, so the
        // highlighted top line can run on into the next header.
        ACanvas->SetPixel(R.Right - 1, R.Top, clBtnHighlight);
        ACanvas->SetPixel(R.Right - 1, R.Top + 1, clBtnFace);
        ACanvas->SetPixel(R.Right - 1, R.Bottom - 2, clBtnFace);
    }
}

} // namespace

void TqcStandardLookAndFeelPainter::PaintHeaderFrame(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     Integer ANeighbors,
                                                     Integer) const
{
    PaintClassicHeaderFrame(ACanvas, R, ANeighbors);
}

void TqcStandardLookAndFeelPainter::PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
}

// Passes the colours of PaintBandFrame in the opposite order, which gives a band cell the reverse
// relief of the band around it.
void TqcStandardLookAndFeelPainter::PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
}

// Builds the raised look in layers from the outside in: a highlight on the left and top, a dark
// shadow on the right and bottom, then a lighter shadow one pixel inside on the right and bottom
// only. A colour of clDefault means the button face colour.
void TqcStandardLookAndFeelPainter::PaintExpandButton(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      bool AExpanded,
                                                      TColor AColor) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnHighlight, qcBorderLeft | qcBorderTop);
    ACanvas->DrawTwoColorFrame(R, cl3DDkShadow, cl3DDkShadow, qcBorderRight | qcBorderBottom);
    const TRect inner = RectInflated(R, -1, -1);
    ACanvas->DrawTwoColorFrame(inner, clBtnShadow, clBtnShadow, qcBorderRight | qcBorderBottom);
    // The fill stops one pixel short at the right and bottom to keep the inner shadow. For R = {0,
    // 0, 11, 11}, inner is {1, 1, 10, 10} and the fill is {1, 1, 9, 9}.
    ACanvas->FillRectWithColor({inner.Left, inner.Top, inner.Right - 1, inner.Bottom - 1},
                               AColor == clDefault ? clBtnFace : AColor);
    DrawExpandCross(ACanvas, R, AExpanded, clBtnText);
    // Must stay last: once R is out of the clip region, nothing more can be drawn in it. In
    // return, the caller can fill the row background afterwards without covering the button.
    ACanvas->ExcludeFromClip(R);
}

void TqcFlatLookAndFeelPainter::PaintHeaderFrame(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 Integer ANeighbors,
                                                 Integer) const
{
    PaintClassicHeaderFrame(ACanvas, R, ANeighbors);
}

void TqcFlatLookAndFeelPainter::PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
}

void TqcFlatLookAndFeelPainter::PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
}

// Leaves the surface to PaintButton with an empty caption and hands AColor on unchanged, so
// clDefault is not resolved here as it is in the Standard and UltraFlat versions. The cross gets a
// rectangle one pixel smaller on each side.
void TqcFlatLookAndFeelPainter::PaintExpandButton(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  bool AExpanded,
                                                  TColor AColor) const
{
    PaintButton(ACanvas, R, QString(), cesNormal, true, AColor);
    DrawExpandCross(ACanvas, RectInflated(R, -1, -1), AExpanded, clBtnText);
    ACanvas->ExcludeFromClip(R);
}

// UltraFlat

void TqcUltraFlatLookAndFeelPainter::PaintExpandButton(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       bool AExpanded,
                                                       TColor AColor) const
{
    ACanvas->DrawBorderStrips(R, clBtnShadow, 1);
    // The fill is inset by the width of the border strip, so it leaves the border drawn above
    // intact.
    ACanvas->FillRectWithColor(RectInflated(R, -1, -1), AColor == clDefault ? clBtnFace : AColor);
    DrawExpandCross(ACanvas, R, AExpanded, clBtnText);
    ACanvas->ExcludeFromClip(R);
}

// The right and bottom lines are drawn whatever ABorders says; only the left and top lines depend
// on it. For example, ABorders holding just qcBorderTop gives top, right and bottom. ANeighbors is
// ignored, so the caller must already have turned neighbours into borders.
void TqcUltraFlatLookAndFeelPainter::PaintHeaderFrame(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      Integer,
                                                      Integer ABorders) const
{
    Integer sides = qcBorderRight | qcBorderBottom;
    sides |= ABorders & (qcBorderLeft | qcBorderTop);
    ACanvas->DrawBorderStrips(R, clBtnText, 1, sides);
}

// Drops the left or top border where a neighbour lies, since that neighbour draws its own right or
// bottom line there. Neighbours at the right and bottom change nothing: left plus right neighbours
// give top, right and bottom. This keeps a shared edge one line thick and fits the fixed sides in
// PaintHeaderFrame.
Integer TqcUltraFlatLookAndFeelPainter::GetHeaderBorders(Integer ANeighbors) const
{
    Integer borders = qcBordersAll;
    if ((ANeighbors & qcBorderLeft) != 0) {
        borders &= ~qcBorderLeft;
    }
    if ((ANeighbors & qcBorderTop) != 0) {
        borders &= ~qcBorderTop;
    }
    return borders;
}

void TqcUltraFlatLookAndFeelPainter::PaintBand(TqcCanvas *ACanvas,
                                               const TRect &R,
                                               Integer ASides) const
{
    // The separator height serves as the thickness for vertical sides as well as horizontal ones.
    ACanvas->DrawBorderStrips(R, GetBandSeparatorColor(), GetBandSeparatorHeight(), ASides);
}

void TqcUltraFlatLookAndFeelPainter::PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    // Only the right and bottom sides are drawn, so bands lying next to each other do not double
    // their separators.
    PaintBand(ACanvas, R, qcBorderRight | qcBorderBottom);
}

void TqcUltraFlatLookAndFeelPainter::PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    // Cells use a fixed thickness of 1, so a change to the separator height affects bands but not
    // their cells.
    ACanvas->DrawBorderStrips(R, GetBandSeparatorColor(), 1);
}

// Group boxes

void TqcStandardLookAndFeelPainter::PaintGroupBoxFrame(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       bool,
                                                       Integer ASides) const
{
    // Etched: a shadow line with a highlight line one pixel right and below it.
    const TRect r = RectInflatedSides(R, 0, 0, -1, -1);
    // Shrinking at the right and bottom makes room for the shifted highlight. For R = {0, 0, 100,
    // 50}, the shadow uses {0, 0, 99, 49} and the highlight {1, 1, 100, 50}, so both stay inside
    // R. The highlight comes second and wins where the two cross.
    ACanvas->DrawBorderStrips(r, clBtnShadow, 1, ASides);
    ACanvas->DrawBorderStrips(RectOffsetXY(r, 1, 1), clBtnHighlight, 1, ASides);
}

void TqcFlatLookAndFeelPainter::PaintGroupBoxFrame(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   bool,
                                                   Integer ASides) const
{
    // Here the two lines are nested instead of shifted: the highlight runs one pixel inside the
    // shadow on each side. It is inset even at sides missing from ASides, so with the top side
    // alone it starts one pixel later and ends one earlier than the shadow.
    ACanvas->DrawBorderStrips(R, clBtnShadow, 1, ASides);
    ACanvas->DrawBorderStrips(RectInflated(R, -1, -1), clBtnHighlight, 1, ASides);
}

void TqcUltraFlatLookAndFeelPainter::PaintGroupBoxFrame(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        bool AEnabled,
                                                        Integer ASides) const
{
    // The enabled state shows in the frame colour here, whereas the Standard and Flat versions
    // ignore it.
    ACanvas->DrawBorderStrips(R, AEnabled ? clHighlight : clBtnShadow, 1, ASides);
}

// Header sections, strip drop-down buttons, tabs and splitters

namespace {

// Shared by the Standard and Flat painters. Only cesPressed changes the frame, by swapping its
// colours; the other states look alike. AActive affects the arrow colour alone. The calling
// painter is passed in so that the arrow is drawn by that painter.
void PaintClassicStripDropDownButton(TqcCanvas *ACanvas,
                                     const TRect &R,
                                     TqcElementState AState,
                                     bool AActive,
                                     const TqcCustomLookAndFeelPainter *APainter)
{
    if (AState == cesPressed) {
        ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
    } else {
        ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
    }
    const TRect inside = RectInflated(R, -1, -1);
    ACanvas->FillRectWithColor(inside, clBtnFace);
    APainter->PaintDropDownArrow(ACanvas, inside, AActive ? clBlue : clBtnText);
}

// Paints one side of a tab per call, as a filled strip plus up to two corner pixels. The sides are
// handled as 0 left, 1 top, 2 right and 3 bottom. The strip is trimmed at its ends so that the
// corners look rounded; a side that matches no case keeps its full strip.
void PaintClassicTabFrame(
    TqcCanvas *ACanvas, const TRect &AStripRect, Integer ASide, Integer ABorders, bool AVertical)
{
    TRect r = AStripRect;
    TColor color = clBtnHighlight;
    const bool top = (ABorders & qcBorderTop) != 0;
    const bool bottom = (ABorders & qcBorderBottom) != 0;
    std::vector<TPoint> corners;
    if (AVertical) {
        if (ASide == 0) {
            // The ends are trimmed by one pixel even without a border there. For a strip {0, 0, 1,
            // 20} with both borders, the fill covers rows 2 to 17 and the corner pixels are (1, 1)
            // and (1, 18), diagonally beyond its ends.
            r.Top += top ? 2 : 1;
            r.Bottom -= bottom ? 2 : 1;
            corners = {{r.Left + 1, r.Top - 1}, {r.Left + 1, r.Bottom}};
        } else if ((ASide == 1 || ASide == 3) && (ABorders & qcBorderLeft) != 0) {
            ++r.Left;
        }
        if (ASide == 3) {
            color = clBtnShadow;
        }
    } else {
        if (ASide == 0 || ASide == 2) {
            if (top) {
                r.Top += 2;
            }
            if (bottom) {
                --r.Bottom;
            }
        } else if (ASide == 1) {
            // The corners are computed after the trimming. A strip {0, 0, 50, 1} becomes {1, 0,
            // 49, 1}, and the pixels (0, 1) and (49, 1) sit one row below, just outside both ends.
            r = RectInflatedSides(r, -1, 0, -1, 0);
            corners = {{r.Left - 1, r.Top + 1}, {r.Right, r.Top + 1}};
        }
        // The shadow falls on the right side of a horizontal tab and on the bottom side of a
        // vertical one; the other sides stay highlighted.
        if (ASide == 2) {
            color = clBtnShadow;
        }
    }
    ACanvas->FillRectWithColor(r, color);
    for (const TPoint &p : corners) {
        ACanvas->SetPixel(p.X, p.Y, clBtnHighlight);
    }
}

} // namespace

void TqcStandardLookAndFeelPainter::PaintHeaderSectionFrame(TqcCanvas *ACanvas,
                                                            const TRect &R,
                                                            Integer ASides,
                                                            TqcElementState AState) const
{
    // A pressed section has a single line, any other state two nested ones. The border width
    // reported for the state has to match, because the content fill is inset by that width and
    // would otherwise cover the inner frame or leave a gap.
    if (AState == cesPressed) {
        ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnShadow, ASides);
        return;
    }
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, cl3DDkShadow, ASides);
    ACanvas->DrawTwoColorFrame(RectInflated(R, -1, -1), cl3DLight, clBtnShadow, ASides);
}

void TqcFlatLookAndFeelPainter::PaintHeaderSectionFrame(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        Integer ASides,
                                                        TqcElementState AState) const
{
    // The Flat frame is one line in both cases, and pressing only swaps its colours.
    if (AState == cesPressed) {
        ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight, ASides);
    } else {
        ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow, ASides);
    }
}

void TqcStandardLookAndFeelPainter::PaintStripDropDownButton(TqcCanvas *ACanvas,
                                                             const TRect &R,
                                                             TqcElementState AState,
                                                             bool AActive) const
{
    PaintClassicStripDropDownButton(ACanvas, R, AState, AActive, this);
}

void TqcFlatLookAndFeelPainter::PaintStripDropDownButton(TqcCanvas *ACanvas,
                                                         const TRect &R,
                                                         TqcElementState AState,
                                                         bool AActive) const
{
    PaintClassicStripDropDownButton(ACanvas, R, AState, AActive, this);
}

void TqcStandardLookAndFeelPainter::PaintTabFrame(TqcCanvas *ACanvas,
                                                  const TRect &AStripRect,
                                                  Integer ASide,
                                                  Integer ABorders,
                                                  bool AVertical) const
{
    PaintClassicTabFrame(ACanvas, AStripRect, ASide, ABorders, AVertical);
}

void TqcFlatLookAndFeelPainter::PaintTabFrame(TqcCanvas *ACanvas,
                                              const TRect &AStripRect,
                                              Integer ASide,
                                              Integer ABorders,
                                              bool AVertical) const
{
    PaintClassicTabFrame(ACanvas, AStripRect, ASide, ABorders, AVertical);
}

void TqcStandardLookAndFeelPainter::PaintTabPane(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 Integer ASides,
                                                 bool) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow, ASides);
}

void TqcFlatLookAndFeelPainter::PaintTabPane(TqcCanvas *ACanvas,
                                             const TRect &R,
                                             Integer ASides,
                                             bool) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow, ASides);
}

void TqcStandardLookAndFeelPainter::PaintSplitterFrame(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       const TqcViewParams &AViewParams,
                                                       bool AHorizontal) const
{
    TRect r = R;
    // Each call draws a pair of lines and shrinks r, so the second pair lands inside the first.
    // For a horizontal R = {0, 0, 100, 6}, the first pair takes rows 0 and 5 and the second rows 1
    // and 4, which leaves rows 2 and 3 for the background.
    DrawSplitterLines(ACanvas, r, AHorizontal, clBtnFace, cl3DDkShadow);
    DrawSplitterLines(ACanvas, r, AHorizontal, clBtnHighlight, clBtnShadow);
    ACanvas->DrawBorderedBackground(r, AViewParams, 0, clNone, 0);
}

void TqcFlatLookAndFeelPainter::PaintSplitterFrame(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   const TqcViewParams &AViewParams,
                                                   bool AHorizontal) const
{
    TRect r = R;
    // With just one pair of lines, the background begins one pixel in, not two as in the Standard
    // painter.
    DrawSplitterLines(ACanvas, r, AHorizontal, clBtnHighlight, clBtnShadow);
    ACanvas->DrawBorderedBackground(r, AViewParams, 0, clNone, 0);
}

void TqcStandardLookAndFeelPainter::PaintGroupExpandButton(TqcCanvas *ACanvas,
                                                           const TRect &R,
                                                           bool AExpanded,
                                                           TqcElementState AState) const
{
    // The call runs on the Flat painter's instance, so overrides in the Standard painter, such as
    // its own button drawing, have no effect on this button.
    TqcFlatLookAndFeelPainter::Instance()->PaintGroupExpandButton(ACanvas, R, AExpanded, AState);
}

void TqcStandardLookAndFeelPainter::PaintHeaderWithArrows(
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
    // The sides without a neighbour get a black line.
    const Integer sides = qcBordersAll & ~(ANeighbors & (qcBorderLeft | qcBorderRight));
    // Only the left and right neighbour bits are taken out, so the top and bottom lines are drawn
    // in all cases. Left and top neighbours together still give top, right and bottom.
    ACanvas->DrawBorderStrips(R, clBlack, 1, sides);
    const TqcCellText text{AText, AFont, ATextColor, haCenter, vaCenter};
    // The header is painted inside the black lines, using the same sides, so that its fill does
    // not cover them.
    const TRect content = CalcHeaderContentRect(R, sides);
    PaintHeader(ACanvas,
                content,
                content,
                ANeighbors,
                qcBordersAll,
                cesNormal,
                text,
                AViewParams.Color,
                AOnCustomDraw);
    // The arrows are placed from the full R, not from the content rectangle, and come last so that
    // the header does not paint over them.
    DrawHeaderArrows(ACanvas, R, clWindowText, AArrowInset, AArrows);
}
