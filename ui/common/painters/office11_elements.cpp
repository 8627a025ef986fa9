// Cells, headers, expand and navigation buttons, group boxes and backgrounds of the Office 2003
// painter.

#include "platform/fw/graphics/bitmap.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"

// A custom-draw handler that returns true replaces only the background; the text and the hot
// underline are still painted over whatever it drew.
void TqcOffice11LookAndFeelPainter::PaintContent(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 const TRect &ATextRect,
                                                 TqcElementState AState,
                                                 const TqcCellText &AText,
                                                 TColor,
                                                 const TqcCustomDrawHandler &AOnCustomDraw,
                                                 bool ASolid) const
{
    const auto &colors = Office11Colors();
    if (!AOnCustomDraw.Assigned() || !AOnCustomDraw(ACanvas, R)) {
        const bool hot = AState == cesHot;
        // A hot cell gets the same colour at both ends, so the gradient strip below comes out flat
        // and only the underline varies.
        const TColor first = hot ? colors.Office11BackgroundColor1 : GetOffice11Color249();
        const TColor second = hot ? colors.Office11BackgroundColor1 : GetOffice11Color246();
        if (ASolid) {
            ACanvas->FillRectWithColor(R, first);
        } else {
            // The flat fill stops at Bottom - 3 and the gradient starts at Bottom - 4, so they
            // share one row and leave no gap. With Top 0 and Bottom 20 the fill covers rows 0 to
            // 16 and the gradient rows 16 to 19.
            ACanvas->FillRectWithColor({R.Left, R.Top, R.Right, R.Bottom - 3}, first);
            GradientFillRect(ACanvas->GetHandle(),
                             {R.Left, R.Bottom - 4, R.Right, R.Bottom},
                             first,
                             second,
                             false);
        }
    }
    PaintContentText(ACanvas, ATextRect, AText);
    // The underline comes last, over background and text. It is three rows high and reaches one
    // pixel left of R and one row below it, so a caller that clips to R loses part of it, and
    // repainting only R does not erase it.
    if (AState == cesHot) {
        GradientFillRect(ACanvas->GetHandle(),
                         {R.Left - 1, R.Bottom - 2, R.Right, R.Bottom + 1},
                         colors.Office11HotColor1,
                         colors.Office11HotColor2,
                         false);
    }
}

// Draws just the edges named in ABorders, one pixel wide. ANeighbors decides how a side edge ends:
// next to another header it is shortened and fades out, like a separator; at the outer end it runs
// almost the full height. The horizontal lines go first because the right edge recolours the last
// pixel of the top one.
void TqcOffice11LookAndFeelPainter::PaintHeaderFrame(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     Integer ANeighbors,
                                                     Integer ABorders) const
{
    const TColor light = GetOffice11Color249();
    const TColor dark = GetOffice11Color246();
    const TColor shadow = GetOffice11Color247();
    // The bottom is exclusive: column(X, 2, 17, ...) paints rows 2 to 16.
    auto column = [&](Integer X, Integer ATop, Integer ABottom, TColor AColor) {
        ACanvas->FillRectWithColor({X, ATop, X + 1, ABottom}, AColor);
    };
    if ((ABorders & qcBorderTop) != 0) {
        ACanvas->FillRectWithColor({R.Left, R.Top, R.Right, R.Top + 1}, light);
    }
    if ((ABorders & qcBorderBottom) != 0) {
        ACanvas->FillRectWithColor({R.Left, R.Bottom - 1, R.Right, R.Bottom}, shadow);
    }
    if ((ABorders & qcBorderLeft) != 0) {
        ACanvas->SetPixel(R.Left, R.Top + 1, light);
        // With Top 0 and Bottom 20 the separator body covers rows 2 to 16, the mixed pixel is row
        // 17 and the dark one row 18. The column must keep ending at Bottom - 3, or it would paint
        // over the fade.
        if ((ANeighbors & qcBorderLeft) != 0) {
            ACanvas->SetPixel(R.Left, R.Top + 2, light);
            ACanvas->SetPixel(R.Left, R.Bottom - 3, MixColors(light, dark, 25));
            ACanvas->SetPixel(R.Left, R.Bottom - 2, dark);
            column(R.Left, R.Top + 2, R.Bottom - 3, GetOffice11Color248());
        } else {
            ACanvas->SetPixel(R.Left, R.Bottom - 2, dark);
            column(R.Left, R.Top + 1, R.Bottom - 2, GetOffice11Color248());
        }
    }
    if ((ABorders & qcBorderRight) != 0) {
        const Integer x = R.Right - 1;
        // Same layout as the left separator, but the body takes the shadow colour.
        if ((ANeighbors & qcBorderRight) != 0) {
            ACanvas->SetPixel(x, R.Top + 1, light);
            ACanvas->SetPixel(x, R.Top + 2, light);
            ACanvas->SetPixel(x, R.Bottom - 3, MixColors(light, dark, 25));
            column(x, R.Top + 2, R.Bottom - 3, shadow);
            ACanvas->SetPixel(x, R.Bottom - 2, dark);
        } else {
            // This replaces the corner pixel of the top line with a blend, so the light top edge
            // turns into the shadow edge without a hard step. With Top 0 and Bottom 20 the shadow
            // then covers rows 1 to 17, and row 18 is the second blend.
            ACanvas->SetPixel(x, R.Top, MixColors(light, shadow, 50));
            column(x, R.Top + 1, R.Bottom - 2, shadow);
            ACanvas->SetPixel(x, R.Bottom - 2, MixColors(dark, shadow, 50));
        }
    }
}

// Paints the picture at its own size from the top left of R; the size of R only decides where the
// bottom right background pixel is sampled. The background must already be on the canvas, since
// the corners are mixed with what is there.
void TqcOffice11LookAndFeelPainter::PaintExpandButton(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      bool AExpanded,
                                                      TColor) const
{
    // The shared picture stays as it is: its corners are blended into this background on a
    // copy.
    AddOffice11ColorsRef();
    // The resources are read between taking the colours reference and releasing it, and the
    // picture is used only within that span. An early return added here would have to release the
    // reference too.
    const auto &resources = Office11Resources();
    TBitmap *source = AExpanded ? resources.ExpandMinusBitmap : resources.ExpandPlusBitmap;
    // Without a picture nothing is painted, but the reference is still released below.
    if (source != nullptr) {
        const Integer w = source->Width();
        const Integer h = source->Height();
        TBitmap bitmap(w, h, pf24bit);
        TCanvas *canvas = bitmap.Canvas();
        canvas->Draw(0, 0, source);
        // Both samples are taken before DrawGraphic, which would otherwise cover the pixels being
        // read.
        const TColor topLeft = ACanvas->Canvas()->Pixels(R.Left, R.Top);
        const TColor bottomRight = ACanvas->Canvas()->Pixels(R.Right - 1, R.Bottom - 1);
        canvas->SetPixels(0, 0, MixColors(Office11ExpandButtonColor1, topLeft, 25));
        // The top left corner has its own base colour and sample; the other three share this one,
        // blended from the bottom right pixel.
        const TColor corner = MixColors(Office11ExpandButtonColor2, bottomRight, 25);
        canvas->SetPixels(w - 1, h - 1, corner);
        canvas->SetPixels(0, h - 1, corner);
        canvas->SetPixels(w - 1, 0, corner);
        ACanvas->DrawGraphic(R.Left, R.Top, &bitmap);
    }
    ReleaseOffice11ColorsRef();
}

// The small button is the same picture as the normal one; both colour arguments are ignored.
void TqcOffice11LookAndFeelPainter::PaintSmallExpandButton(
    TqcCanvas *ACanvas, const TRect &R, bool AExpanded, TColor, TColor) const
{
    PaintExpandButton(ACanvas, R, AExpanded, clDefault);
}

void TqcOffice11LookAndFeelPainter::PaintHeader(TqcCanvas *ACanvas,
                                                const TRect &R,
                                                const TRect &ATextRect,
                                                Integer ANeighbors,
                                                Integer ABorders,
                                                TqcElementState AState,
                                                const TqcCellText &AText,
                                                TColor AColor,
                                                const TqcCustomDrawHandler &,
                                                bool AIsLast,
                                                bool AFlag) const
{
    // The handler is dropped and an empty one passed on, so custom drawing has no effect on
    // headers here. The class name in the call is needed: without it the method would call itself.
    TqcUltraFlatLookAndFeelPainter::PaintHeader(
        ACanvas, R, ATextRect, ANeighbors, ABorders, AState, AText, AColor, {}, AIsLast, AFlag);
}

void TqcOffice11LookAndFeelPainter::PaintHeaderSection(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       const TRect &ATextRect,
                                                       Integer ANeighbors,
                                                       Integer ABorders,
                                                       TqcElementState AState,
                                                       const TqcCellText &AText,
                                                       TColor AColor) const
{
    // The pressed effect is laid over the finished header, so it has to follow PaintHeader.
    PaintHeader(ACanvas, R, ATextRect, ANeighbors, ABorders, AState, AText, AColor);
    if (AState == cesPressed) {
        PaintHeaderPressedEffect(ACanvas, R);
    }
}

void TqcOffice11LookAndFeelPainter::PaintNavButtonBody(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       const TRect &AArrowRect,
                                                       bool AIsNext,
                                                       TqcElementState AState) const
{
    const auto &colors = Office11Colors();
    // Any state other than hot or pressed, disabled included, gets the dock colour; AState is
    // still passed on so that the shared body can tell them apart.
    const TColor fill = AState == cesHot       ? colors.Office11HotColor1
                        : AState == cesPressed ? colors.Office11PressedColor1
                                               : colors.Office11DockColor1;
    PaintFlatNavButtonBody(
        ACanvas, R, AArrowRect, AIsNext, AState, fill, colors.Office11PainterColor3);
}

void TqcOffice11LookAndFeelPainter::PaintHeaderWithArrows(
    TqcCanvas *ACanvas,
    const TRect &R,
    const QString &AText,
    Integer,
    const TqcViewParams &AViewParams,
    TFont *AFont,
    TColor ATextColor,
    Integer AArrows,
    Integer AArrowInset,
    const TqcCustomDrawHandler &AOnCustomDraw) const
{
    // The background, the handler and the text all work on R less one pixel on each side, so this
    // method leaves the outer ring of R to the caller. The arrows are placed from the full R.
    const TRect inside = RectInflated(R, -1, -1);
    // A handler that returns true replaces the background only; text and arrows are drawn on top
    // in either case.
    if (!AOnCustomDraw.Assigned() || !AOnCustomDraw(ACanvas, inside)) {
        ACanvas->DrawBorderedBackground(inside, AViewParams, 0, clNone, 0);
    }
    if (!AText.isEmpty()) {
        PaintContentText(ACanvas, inside, {AText, AFont, ATextColor, haCenter, vaCenter});
    }
    DrawHeaderArrows(ACanvas, R, clWindowText, AArrowInset, AArrows);
}

void TqcOffice11LookAndFeelPainter::PaintGroupBoxFrame(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       bool AEnabled,
                                                       Integer ASides) const
{
    // Uses the themed painter when the button theme is available and the flat base class
    // otherwise. GetGroupBoxCaptionColor makes the same test, and the two must stay alike so that
    // frame and caption come from one style.
    if (CanUseVisualStyleOf(totButton)) {
        TqcWinXPLookAndFeelPainter::Instance()->PaintGroupBoxFrame(ACanvas, R, AEnabled, ASides);
    } else {
        TqcUltraFlatLookAndFeelPainter::PaintGroupBoxFrame(ACanvas, R, AEnabled, ASides);
    }
}

TColor TqcOffice11LookAndFeelPainter::GetGroupBoxCaptionColor(bool AEnabled) const
{
    if (CanUseVisualStyleOf(totButton)) {
        return TqcWinXPLookAndFeelPainter::Instance()->GetGroupBoxCaptionColor(AEnabled);
    }
    return TqcUltraFlatLookAndFeelPainter::GetGroupBoxCaptionColor(AEnabled);
}

// The colours select the mode: a default start shows the parent through, whatever the end colour
// is; a default end gives a flat fill; two real colours give a gradient.
void TqcOffice11LookAndFeelPainter::PaintPanelBackground(TqcCanvas *ACanvas,
                                                         TWinControl *AControl,
                                                         const TRect &R,
                                                         TColor AStartColor,
                                                         TColor AEndColor) const
{
    if (AStartColor == clDefault) {
        // With no control there is no parent to draw, so the canvas is left untouched.
        if (AControl != nullptr) {
            DrawParentBackground(AControl, ACanvas, R);
        }
    } else if (AEndColor == clDefault) {
        ACanvas->FillRectWithColor(R, AStartColor);
    } else {
        GradientFillRect(ACanvas->GetHandle(), R, AStartColor, AEndColor, false);
    }
}

void TqcOffice11LookAndFeelPainter::PaintAreaBackground237(TqcCanvas *ACanvas, const TRect &R) const
{
    const auto &colors = Office11Colors();
    // The gradient starts from the colour that PaintContent uses for a hot cell's background.
    GradientFillRect(ACanvas->GetHandle(),
                     R,
                     colors.Office11BackgroundColor1,
                     colors.Office11BackgroundColor2,
                     false);
}
