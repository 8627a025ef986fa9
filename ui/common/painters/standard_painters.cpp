/*
 * Draws borders, button and check frames and scroll-bar parts for two looks, using system colours.
 * The standard look nests two bevel lines, the second on the rectangle shrunk by one pixel, while
 * the flat look mostly shows one. The order of the two colours passed to a frame makes it look
 * raised or sunken. The standard look draws its scroll-bar parts itself with system glyphs; the
 * flat look hands them to a shared button routine. Both treat a hot scroll-bar part as a normal
 * one.
 */
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "ui/common/core/geometry.h"
#include "ui/common/painters/painters.h"

namespace {

/// Frame control flags of a scroll-bar arrow button.
UINT ScrollArrowGlyph(bool AHorizontal, TqcScrollBarPart APart)
{
    if (AHorizontal) {
        return APart == sbpLineUp ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
    }
    return APart == sbpLineUp ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
}

} // namespace

// Standard

void TqcStandardLookAndFeelPainter::PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
    ACanvas->DrawTwoColorFrame(RectInflated(R, -1, -1), cl3DDkShadow, cl3DLight);
}

void TqcStandardLookAndFeelPainter::PaintButtonFrame(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     TqcElementState AState) const
{
    TRect r = R;
    // A pressed button loses its bevel: both lines have one colour all round.
    if (AState == cesPressed) {
        ACanvas->DrawTwoColorFrame(r, clBlack, clBlack);
        ACanvas->DrawTwoColorFrame(RectInflated(r, -1, -1), clBtnShadow, clBtnShadow);
        return;
    }
    // The default button gets an extra black line and its bevel moves inwards, so the frame is
    // three pixels thick instead of two. With a left edge at 0, black is at 0 and the bevel at 1
    // and 2.
    if (AState == cesDefault) {
        ACanvas->DrawTwoColorFrame(r, clBlack, clBlack);
        r = RectInflated(r, -1, -1);
    }
    ACanvas->DrawTwoColorFrame(r, clBtnHighlight, cl3DDkShadow);
    ACanvas->DrawTwoColorFrame(RectInflated(r, -1, -1), cl3DLight, clBtnShadow);
}

// The state is ignored, so the box frame looks the same when hot, pressed or disabled.
void TqcStandardLookAndFeelPainter::PaintCheckFrame(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    TqcElementState) const
{
    ACanvas->DrawTwoColorFrame(R, cl3DDkShadow, cl3DLight);
    ACanvas->DrawTwoColorFrame(RectInflated(R, -1, -1), clBtnShadow, clBtnHighlight);
}

void TqcStandardLookAndFeelPainter::PaintScrollBarPart(TqcCanvas *ACanvas,
                                                       bool AHorizontal,
                                                       const TRect &R,
                                                       TqcScrollBarPart APart,
                                                       TqcElementState AState) const
{
    if (SkipsScrollBarPart(R, APart, AState)) {
        return;
    }
    if (AState == cesHot) {
        AState = cesNormal;
    }
    switch (APart) {
    // The page areas are a plain pattern and return before the button frame below.
    case sbpPageUp:
    case sbpPageDown:
        FillScrollBarPattern(ACanvas, R, AState == cesPressed);
        return;
    // The thumbnail has no glyph; its frame and face are drawn after the switch.
    case sbpThumbnail:
        break;
    case sbpLineUp:
    case sbpLineDown: {
        UINT flags = ScrollArrowGlyph(AHorizontal, APart);
        if (AState == cesDisabled) {
            flags |= DFCS_INACTIVE;
        }
        if (AState == cesPressed) {
            flags |= DFCS_FLAT;
        }
        if (AState == cesPressed) {
            // The glyph moves, the button does not: what moves past the button is cut off.
            TRect glyph = RectOffsetXY(R, 1, 1);
            // The clip must be popped again, or later painting would stay limited to this button.
            // For a 17 by 17 button at the origin the glyph covers 1 to 18, and its last row and
            // column are cut off.
            ACanvas->PushClipRegion();
            ACanvas->IntersectClip(R);
            DrawFrameControl(ACanvas->GetHandle(), &glyph, DFC_SCROLL, flags);
            ACanvas->PopClipRegion();
        } else {
            TRect glyph = R;
            DrawFrameControl(ACanvas->GetHandle(), &glyph, DFC_SCROLL, flags);
        }
        break;
    }
    default:
        return;
    }
    // The scroll bar's own button frame.
    const TRect inner = RectInflated(R, -1, -1);
    // A pressed thumbnail keeps its raised frame; only the arrow buttons change.
    if (APart != sbpThumbnail && AState == cesPressed) {
        ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnShadow);
        ACanvas->DrawTwoColorFrame(inner, clBtnFace, clBtnFace);
    } else {
        ACanvas->DrawTwoColorFrame(R, clBtnFace, cl3DDkShadow);
        ACanvas->DrawTwoColorFrame(inner, clBtnHighlight, clBtnShadow);
    }
    // The face is filled inside the border width so that it leaves the frame visible.
    if (APart == sbpThumbnail) {
        const Integer w = GetButtonBorderWidth(cesNormal);
        ACanvas->FillRectWithColor(RectInflated(R, -w, -w), clBtnFace);
    }
}

// Flat

void TqcFlatLookAndFeelPainter::PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
}

void TqcFlatLookAndFeelPainter::PaintButtonFrame(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 TqcElementState AState) const
{
    // Swapping the two colours makes the button look sunken. The return comes before the default
    // case, so a pressed button has no black line.
    if (AState == cesPressed) {
        ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
        return;
    }
    TRect r = R;
    if (AState == cesDefault) {
        ACanvas->DrawTwoColorFrame(r, clBlack, clBlack);
        // The bevel moves in by one pixel so that it does not overwrite the black line.
        r = RectInflated(r, -1, -1);
    }
    ACanvas->DrawTwoColorFrame(r, clBtnHighlight, clBtnShadow);
}

void TqcFlatLookAndFeelPainter::PaintCheckFrame(TqcCanvas *ACanvas,
                                                const TRect &R,
                                                TqcElementState AState) const
{
    ACanvas->DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight);
    // The second line takes the box's own fill colour, so one line is visible although the frame
    // is still two pixels thick.
    const TColor inner = GetCheckButtonColor(AState);
    ACanvas->DrawTwoColorFrame(RectInflated(R, -1, -1), inner, inner);
}

void TqcFlatLookAndFeelPainter::PaintScrollBarPart(TqcCanvas *ACanvas,
                                                   bool AHorizontal,
                                                   const TRect &R,
                                                   TqcScrollBarPart APart,
                                                   TqcElementState AState) const
{
    PaintButtonScrollBarPart(ACanvas,
                             AHorizontal,
                             R,
                             APart,
                             AState == cesHot ? cesNormal : AState,
                             GetButtonBorderWidth(cesNormal));
}

// R is changed for the caller: the bottom row is painted as a separate line and then taken off.
// With a bottom of 30 the line is on row 29 and R ends at 29, so content placed in R afterwards
// does not cover it.
void TqcFlatLookAndFeelPainter::PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const
{
    ACanvas->FillRectWithColor(R, GetPanelFillColor());
    ACanvas->FillRectWithColor({R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBtnFace);
    --R.Bottom;
}
