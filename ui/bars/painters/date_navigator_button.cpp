// The Today and Clear buttons of a dropped-down date navigator in the plain look: a sunken push
// button while pressed, a raised one otherwise.

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/painters/bar_painter.h"

namespace {

void Line(HDC DC, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, Integer AColor)
{
    const TRect line{ALeft, ATop, ARight, ABottom};
    if (!line.IsEmpty()) {
        FillRect(DC, &line, GetSysColorBrush(AColor));
    }
}

} // namespace

void TqxBarPainter::DrawDateNavigatorButton(
    TObject *, HDC DC, bool APushed, const QString &AText, const TRect &ARect) const
{
    if (DC == nullptr) {
        return;
    }
    const TRect &r = ARect;
    if (APushed) {
        TRect frame = r;
        DrawFrameControl(DC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    } else {
        FillRect(DC, &r, GetSysColorBrush(COLOR_BTNFACE));
        // Outer ring: face at the top and left, text colour at the bottom and right; the inner
        // ring lights the top and left and shades the bottom and right.
        Line(DC, r.Left, r.Top, r.Right, r.Top + 1, COLOR_BTNFACE);
        Line(DC, r.Left, r.Top, r.Left + 1, r.Bottom, COLOR_BTNFACE);
        Line(DC, r.Left, r.Bottom - 1, r.Right, r.Bottom, COLOR_BTNTEXT);
        Line(DC, r.Right - 1, r.Top, r.Right, r.Bottom, COLOR_BTNTEXT);
        Line(DC, r.Left + 1, r.Bottom - 2, r.Right - 1, r.Bottom - 1, COLOR_BTNSHADOW);
        Line(DC, r.Right - 2, r.Top + 1, r.Right - 1, r.Bottom - 1, COLOR_BTNSHADOW);
        Line(DC, r.Left + 1, r.Top + 1, r.Right - 2, r.Top + 2, COLOR_BTNHIGHLIGHT);
        Line(DC, r.Left + 1, r.Top + 1, r.Left + 2, r.Bottom - 2, COLOR_BTNHIGHLIGHT);
        Line(DC, r.Right - 2, r.Top + 1, r.Right - 1, r.Top + 2, COLOR_BTNFACE);
    }
    const TRect text{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    DrawCenteredText(DC, text, true, AText, APushed ? 1 : 0);
}
