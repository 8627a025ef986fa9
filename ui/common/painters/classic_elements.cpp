// Headers, bands and expand buttons of the Standard and Flat painters, which share their frames.

#include "ui/common/core/geometry.h"
#include "ui/common/painters/painters.h"

namespace {

void PaintClassicHeaderFrame(TqcCanvas *ACanvas, const TRect &R, Integer ANeighbors)
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow);
    // Adjacent headers join: the corners that touch a neighbour take the face colour.
    if ((ANeighbors & qcBorderLeft) != 0) {
        ACanvas->SetPixel(R.Left, R.Top + 1, clBtnFace);
        ACanvas->SetPixel(R.Left, R.Bottom - 2, clBtnFace);
    }
    if ((ANeighbors & qcBorderRight) != 0) {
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

void TqcStandardLookAndFeelPainter::PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
}

void TqcStandardLookAndFeelPainter::PaintExpandButton(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      bool AExpanded,
                                                      TColor AColor) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnHighlight, clBtnHighlight, qcBorderLeft | qcBorderTop);
    ACanvas->DrawTwoColorFrame(R, cl3DDkShadow, cl3DDkShadow, qcBorderRight | qcBorderBottom);
    const TRect inner = RectInflated(R, -1, -1);
    ACanvas->DrawTwoColorFrame(inner, clBtnShadow, clBtnShadow, qcBorderRight | qcBorderBottom);
    ACanvas->FillRectWithColor({inner.Left, inner.Top, inner.Right - 1, inner.Bottom - 1},
                               AColor == clDefault ? clBtnFace : AColor);
    DrawExpandCross(ACanvas, R, AExpanded, clBtnText);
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
    ACanvas->FillRectWithColor(RectInflated(R, -1, -1), AColor == clDefault ? clBtnFace : AColor);
    DrawExpandCross(ACanvas, R, AExpanded, clBtnText);
    ACanvas->ExcludeFromClip(R);
}

void TqcUltraFlatLookAndFeelPainter::PaintHeaderFrame(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      Integer,
                                                      Integer ABorders) const
{
    Integer sides = qcBorderRight | qcBorderBottom;
    sides |= ABorders & (qcBorderLeft | qcBorderTop);
    ACanvas->DrawBorderStrips(R, clBtnText, 1, sides);
}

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
    ACanvas->DrawBorderStrips(R, GetBandSeparatorColor(), GetBandSeparatorHeight(), ASides);
}

void TqcUltraFlatLookAndFeelPainter::PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    PaintBand(ACanvas, R, qcBorderRight | qcBorderBottom);
}

void TqcUltraFlatLookAndFeelPainter::PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const
{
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
    ACanvas->DrawBorderStrips(r, clBtnShadow, 1, ASides);
    ACanvas->DrawBorderStrips(RectOffsetXY(r, 1, 1), clBtnHighlight, 1, ASides);
}

void TqcFlatLookAndFeelPainter::PaintGroupBoxFrame(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   bool,
                                                   Integer ASides) const
{
    ACanvas->DrawBorderStrips(R, clBtnShadow, 1, ASides);
    ACanvas->DrawBorderStrips(RectInflated(R, -1, -1), clBtnHighlight, 1, ASides);
}

void TqcUltraFlatLookAndFeelPainter::PaintGroupBoxFrame(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        bool AEnabled,
                                                        Integer ASides) const
{
    ACanvas->DrawBorderStrips(R, AEnabled ? clHighlight : clBtnShadow, 1, ASides);
}
