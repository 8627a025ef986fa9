/*
 * Measures, places and paints the button from the painter's margins and the arguments alone, with
 * no state kept between calls. CalcRect reserves a strip at the right end and returns it without
 * its margins; Draw expects that inner rectangle and adds the margins back to paint the ring, then
 * the face, and last the dots over it. An empty rectangle means that there is no button, and Draw
 * then paints nothing.
 */
#include "ui/bars/windows/ellipsis_button.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"

namespace ellipsis_button {

Integer Width(const TqxBarPainter &APainter, const TRect &ARect)
{
    const TRect margins = APainter.GetEllipsisMargins();
    // The integer division rounds down to a multiple of 7. A height of 22 with side margins of 1
    // gives 18 / 7 * 7 = 14, less 2, plus 4: 16. Heights under 4 count as 0 before the margins.
    return std::max(ARect.Height() - 4, 0) / 7 * 7 - margins.Left - margins.Right + 4;
}

TRect CalcRect(const TqxBarPainter &APainter, const TRect &ARect, Integer AEditWidth, bool AShown)
{
    const TRect margins = APainter.GetEllipsisMargins();
    TRect button = ARect;
    button.Left = button.Right - Width(APainter, ARect) - margins.Left - margins.Right;
    // The strip is compared with its margins still on: one 18 wide is dropped for an edit of 36 or
    // less.
    if (!AShown || 2 * button.Width() >= AEditWidth) {
        button.Left = button.Right;
        return button;
    }
    return RectDeflatedByRect(button, margins);
}

void DrawDots(const TqxBarPainter &APainter,
              TqxBarItemControl *AControl,
              HDC DC,
              const TRect &ARect,
              bool AEnabled,
              bool ASelected,
              bool APressed)
{
    // A button narrower than 7 pixels has no room for a dot and keeps a bare face.
    const Integer size = ARect.Width() / 7;
    if (size <= 0) {
        return;
    }
    // Themed faces keep the dots higher: a dot's height above the usual place.
    const Integer shift = APainter.UsesThemeBackground() ? 2 * size : size;
    // Three dots and two gaps span five dot sizes. In a button 16 wide a dot is 2, so the row
    // starts at (16 - 10) / 2 = 3 and the dots stand at 3, 7 and 11.
    TRect dot{ARect.Left + (ARect.Width() - 5 * size) / 2, ARect.Bottom - shift - size, 0, 0};
    dot.Right = dot.Left + size;
    dot.Bottom = dot.Top + size;
    APainter.OffsetPressedRect(APressed, dot);
    // On a white button face a selected button's dots take the face colour of the look.
    const bool whiteFace = GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;
    HBRUSH brush = GetSysColorBrush(whiteFace && ASelected ? COLOR_BTNFACE : COLOR_BTNTEXT);
    for (Integer i = 0; i < 3; ++i) {
        if (AEnabled) {
            FillRect(DC, &dot, brush);
        } else {
            APainter.FillDisabledShadow(AControl, DC, dot);
        }
        dot.Left += 2 * size;
        dot.Right += 2 * size;
    }
}

void Draw(const TqxBarPainter &APainter,
          TqxBarItemControl *AControl,
          HDC DC,
          const TRect &ARect,
          bool AEnabled,
          bool ASelected,
          bool APressed)
{
    if (DC == nullptr || ARect.Width() <= 0) {
        return;
    }
    // The margins between the edit box and the button keep the bar's own background.
    const TRect ring = RectInflatedByRect(ARect, APainter.GetEllipsisMargins());
    APainter.FrameItemRect(AControl, DC, false, nullptr, ring);
    // The second frame lies one pixel further in at the top and bottom, over the same width.
    APainter.FrameItemRect(AControl, DC, false, nullptr, RectInflated(ring, 0, -1));
    if (APainter.UsesThemeBackground()) {
        // The look's own button face, as its toolbar buttons have.
        TCustomqxBarControl *bar = AControl != nullptr ? AControl->BarControl() : nullptr;
        APainter.DrawGlyphFrame(AControl,
                                DC,
                                bar != nullptr ? APainter.GetBarBrush(bar) : nullptr,
                                true,
                                ARect,
                                0,
                                {.NoImage = true, .Selected = ASelected, .Pressed = APressed});
    } else {
        TRect face = ARect;
        FillRect(DC, &face, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(DC, &face, APressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    DrawDots(APainter, AControl, DC, ARect, AEnabled, ASelected, APressed);
}

} // namespace ellipsis_button
