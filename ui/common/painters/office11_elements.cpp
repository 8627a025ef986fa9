// Cell content and header frames of the Office 2003 painter.

#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/painters/painters.h"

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
        const TColor first = hot ? colors.Office11BackgroundColor1 : GetOffice11Color249();
        const TColor second = hot ? colors.Office11BackgroundColor1 : GetOffice11Color246();
        if (ASolid) {
            ACanvas->FillRectWithColor(R, first);
        } else {
            ACanvas->FillRectWithColor({R.Left, R.Top, R.Right, R.Bottom - 3}, first);
            GradientFillRect(ACanvas->GetHandle(),
                             {R.Left, R.Bottom - 4, R.Right, R.Bottom},
                             first,
                             second,
                             false);
        }
    }
    PaintContentText(ACanvas, ATextRect, AText);
    if (AState == cesHot) {
        GradientFillRect(ACanvas->GetHandle(),
                         {R.Left - 1, R.Bottom - 2, R.Right, R.Bottom + 1},
                         colors.Office11HotColor1,
                         colors.Office11HotColor2,
                         false);
    }
}

void TqcOffice11LookAndFeelPainter::PaintHeaderFrame(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     Integer ANeighbors,
                                                     Integer ABorders) const
{
    const TColor light = GetOffice11Color249();
    const TColor dark = GetOffice11Color246();
    const TColor shadow = GetOffice11Color247();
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
        if ((ANeighbors & qcBorderRight) != 0) {
            ACanvas->SetPixel(x, R.Top + 1, light);
            ACanvas->SetPixel(x, R.Top + 2, light);
            ACanvas->SetPixel(x, R.Bottom - 3, MixColors(light, dark, 25));
            column(x, R.Top + 2, R.Bottom - 3, shadow);
            ACanvas->SetPixel(x, R.Bottom - 2, dark);
        } else {
            ACanvas->SetPixel(x, R.Top, MixColors(light, shadow, 50));
            column(x, R.Top + 1, R.Bottom - 2, shadow);
            ACanvas->SetPixel(x, R.Bottom - 2, MixColors(dark, shadow, 50));
        }
    }
}
