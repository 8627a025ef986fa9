// The non-client frame of toolbar windows: margins of docked, floating and status-bar-like bars,
// the floating caption with its mark, the size grip of a bottom bar, and where hints go.

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/bar_control.h"

// Supplies the plain look's measurements and drawing for the frame around a toolbar window, with
// several drawing steps left empty here. CalcNonClientMargins decides how much room the frame
// takes, and the drawing methods then paint into rectangles built from the same size getters, so a
// changed size must suit both sides. DrawFloatingCaption runs the caption in a fixed order: line
// below, fill, close button, text, then mark. For a bottom bar, FillBottomBarTopMargin and
// DrawBottomBarSizeGrip paint the strip and the corner that the margins reserve. No state is kept
// between calls; everything comes from the arguments and the getters.
void TqxBarPainter::DrawNonClientArea(TCustomqxBarControl *, HDC) const {}

// Insets the window by the frame on the left, right and top, then gives the caption the system's
// small caption height. With a frame of 4 by 4 and a height of 18, a window of 0,0,200,100 has its
// caption at 4,4,196,22.
TRect TqxBarPainter::GetFloatingCaptionRect(const TRect &AWindowRect) const
{
    TRect caption = AWindowRect;
    caption.Left += GetFloatingFrameWidth();
    caption.Right -= GetFloatingFrameWidth();
    caption.Top += GetFloatingFrameHeight();
    caption.Bottom = caption.Top + GetSmallCaptionHeight();
    return caption;
}

TPoint TqxBarPainter::CalcHintPosition(TCustomqxBarControl *ABarWindow,
                                       const TRect &,
                                       TSize AHintSize,
                                       TPoint ACursorPos) const
{
    // The look places the hint by the cursor; the window keeps it on the screen.
    TPoint position = ACursorPos;
    ABarWindow->AdjustHintPosition(position, AHintSize.cy);
    return position;
}

TColor TqxBarPainter::GetFloatingCaptionColor(bool AActive) const
{
    return AActive ? clActiveCaption : clInactiveCaption;
}

TColor TqxBarPainter::GetFloatingCaptionTextColor() const
{
    return clCaptionText;
}

TColor TqxBarPainter::GetCaptionButtonGlyphColor(const TqxToolbarFrameInfo &, Integer) const
{
    return clCaptionText;
}

void TqxBarPainter::DrawSizeGrip(TCustomqxBarControl *ABarWindow,
                                 HDC DC,
                                 HBRUSH ABrush,
                                 const TRect &ARect) const
{
    Q_UNUSED(ABrush)
    TqxBarManager *manager = ABarWindow != nullptr ? ABarWindow->GetBarManager() : nullptr;
    // The themed grip needs both a look that draws with themes and a manager that reports a theme
    // available. A null window gives a null manager, so it ends at the plain grip below.
    if (UsesThemeBackground() && manager != nullptr && manager->ThemeAvailable()) {
        TqxBarXPPainter::DrawStatusGrip(DC, ARect);
        return;
    }
    DrawTransparentSizeGrip(DC, ARect);
}

void TqxBarPainter::DrawCaptionButtonArrow(const TqxToolbarFrameInfo &AInfo,
                                           HDC DC,
                                           const TRect &ARect) const
{
    // The arrow covers 7 columns and 4 rows, pointing down. The extra 1 in y rounds an odd
    // leftover downwards: in 0,0,15,15 x is 4 and y is (15 - 4 + 1) / 2 = 6, giving the corners
    // 4,6 and 10,6 and the tip 7,9.
    const Integer x = (ARect.Left + ARect.Right - 7) / 2;
    const Integer y = (ARect.Top + ARect.Bottom - 4 + 1) / 2;
    const TColor color = GetCaptionButtonGlyphColor(AInfo, AInfo.MarkState);
    const TPoint points[3] = {TPoint{x, y}, TPoint{x + 6, y}, TPoint{x + 3, y + 3}};
    FillPolygon(DC, points, 2, color, color);
}

void TqxBarPainter::GetFloatingCaptionTextLeft(const TqxToolbarFrameInfo &AInfo,
                                               Integer &AX,
                                               TRect &) const
{
    // Replaces whatever AX held, leaving 3 pixels between the mark and the text. The text area
    // passed along is not changed, so its fill still reaches under the mark.
    AX = AInfo.MarkWindowRect.Right + 3;
}

// The result holds four thicknesses, not a position. Floating, single-border and remaining docked
// bars take separate paths, and AHasSizeGrip counts only on the last one.
TRect TqxBarPainter::CalcNonClientMargins(const TqxToolbarFrameInfo &AInfo, bool AHasSizeGrip) const
{
    TRect margins;
    if (!AInfo.IsDocked()) {
        margins = TRect{GetFloatingFrameWidth(),
                        GetFloatingFrameHeight(),
                        GetFloatingFrameWidth(),
                        GetFloatingFrameHeight()};
        // A bar that has no window yet is measured as if it showed a caption. With a frame of 3,
        // borders of 1 and a caption height of 18, the top becomes 3 + 18 + 1 = 22 and the other
        // sides 4.
        if (!AInfo.HasWindow || AInfo.ShowsFloatingCaption) {
            margins.Left += GetFloatingBorderWidth();
            margins.Right += GetFloatingBorderWidth();
            margins.Top += GetFloatingCaptionHeight() + GetFloatingBorderTop();
            margins.Bottom += GetFloatingBorderBottom();
        }
        return margins;
    }
    if (AInfo.SingleBorder) {
        margins = GetDockedNonClientMargins(AInfo.MainMenu, AInfo.DockingStyle);
        // A bar that shows no grip still gets an indent. Either amount goes to the leading edge:
        // the left of a horizontal bar, the top of a vertical one.
        const Integer grip = AInfo.ShowsGrip ? GetGripAreaSize(AInfo.BarWindow) : GetNoGripIndent();
        if (AInfo.IsDockedHorizontally()) {
            margins.Left += grip;
        } else {
            margins.Top += grip;
        }
        return margins;
    }
    // The additions from here on start from a default TRect, so they count on its sides being
    // zero. The top sums two parts, the strip of FillBottomBarTopMargin and the grip's own top
    // margin.
    if (AInfo.StatusBarLike) {
        margins.Top = GetBottomBarTopMargin();
        const TRect grip = GetSizeGripMargins();
        margins.Left += grip.Left;
        margins.Top += grip.Top;
        margins.Right += grip.Right;
        margins.Bottom += grip.Bottom;
    }
    if (AHasSizeGrip) {
        // Reserves the column that DrawBottomBarSizeGrip paints; both take the width from
        // GetSizeGripSize.
        margins.Right += GetSizeGripSize(AInfo.Manager).cx;
    }
    return margins;
}

Integer TqxBarPainter::GetGripAreaSize(TCustomqxBarControl *) const
{
    return 0;
}

TRect TqxBarPainter::GetDockedBorderWidths(TCustomqxBarControl *ABarWindow) const
{
    Q_UNUSED(ABarWindow)
    const Integer w = GetDockedBorderWidth();
    return TRect{w, w, w, w};
}

void TqxBarPainter::FillFloatingCaption(TCustomqxBarControl *ABarWindow,
                                        HDC DC,
                                        HBRUSH ABrush,
                                        const TRect &ARect) const
{
    Q_UNUSED(ABarWindow)
    FillRect(DC, &ARect, ABrush);
}

// Caption height, button size and the room cut from the caption text all come from this value, so
// they change together. The single system metric serves when the settings query fails.
Integer TqxBarPainter::GetSmallCaptionHeight() const
{
    NONCLIENTMETRICS metrics;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        return metrics.iSmCaptionHeight;
    }
    return GetSystemMetrics(SM_CYSMCAPTION);
}

TSize TqxBarPainter::GetCaptionButtonSize() const
{
    const Integer size = GetSmallCaptionHeight();
    return TSize{size, size};
}

void TqxBarPainter::DrawCaptionButtonBackground(const TqxToolbarFrameInfo &AInfo,
                                                HDC DC,
                                                Integer AState,
                                                const TRect &ARect) const
{
    // State 0 blends the button into the caption, 1 uses the highlight brush and other values the
    // selected brush. Only the caption brush is created here, so only that one is deleted.
    if (AState == 0) {
        HBRUSH brush = CreateSolidBrush(ColorToRGB(GetFloatingCaptionColor(AInfo.Active)));
        FillRect(DC, &ARect, brush);
        DeleteObject(brush);
        return;
    }
    FrameSelectedRect(DC, ARect);
    // One pixel is left on each side so that the fill does not cover the frame just drawn:
    // 10,2,28,20 is filled as 11,3,27,19.
    const TRect inside{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    FillRect(DC,
             &inside,
             AState == 1 ? GetHighlightBrush(AInfo.BarWindow) : GetSelectedBrush(AInfo.BarWindow));
}

void TqxBarPainter::DrawCloseButton(const TqxToolbarFrameInfo &, HDC, const TRect &) const {}

void TqxBarPainter::DrawDockedBorder(const TqxToolbarFrameInfo &, HDC, HBRUSH, const TRect &) const
{}

void TqxBarPainter::DrawFloatingBorder(
    const TqxToolbarFrameInfo &, HDC, HBRUSH, TRect &, const TRect &) const
{}

void TqxBarPainter::DrawFloatingCaption(const TqxToolbarFrameInfo &AInfo,
                                        HDC DC,
                                        HBRUSH ABrush,
                                        const TRect &AWindowRect,
                                        const TRect &ACaptionRect) const
{
    Q_UNUSED(AWindowRect)
    const TRect under{
        // A line one pixel high directly below the caption. Bottom is exclusive, so a caption
        // ending at 22 puts the line on row 22.
        ACaptionRect.Left, ACaptionRect.Bottom, ACaptionRect.Right, ACaptionRect.Bottom + 1};
    FillRect(DC, &under, ABrush);
    // This answer also picks the text mode further down: over a filled caption the text is drawn
    // transparent, otherwise the text output paints the background itself.
    const bool filled = FillsCaptionBackground();
    if (filled) {
        FillFloatingCaption(AInfo.BarWindow, DC, ABrush, ACaptionRect);
    }
    TRect textArea = ACaptionRect;
    if (AInfo.HasCloseButton) {
        // The button takes a square at the right end, and shortening the text area keeps a long
        // caption from running under it.
        textArea.Right -= GetSmallCaptionHeight();
        DrawCloseButton(AInfo, DC, AInfo.CloseButtonRect);
    }
    // The text starts past the mark, but its opaque background fills the whole text area: the
    // caption's left end too.
    Integer x = ACaptionRect.Left + 2;
    if (AInfo.MarkVisible) {
        x = ACaptionRect.Left;
        GetFloatingCaptionTextLeft(AInfo, x, textArea);
    }
    // A caption too narrow for text skips only this block; the mark is still drawn afterwards.
    if (!textArea.IsEmpty()) {
        HFONT font = CreateSmallCaptionFont(AInfo.Font, AInfo.UseSystemFont);
        HGDIOBJ oldFont = SelectObject(DC, font);
        const COLORREF oldText = SetTextColor(DC, ColorToRGB(GetFloatingCaptionTextColor()));
        const COLORREF oldBack = SetBkColor(DC, ColorToRGB(GetFloatingCaptionColor(AInfo.Active)));
        const Integer oldMode = SetBkMode(DC, filled ? TRANSPARENT : OPAQUE);
        TSize size;
        GetTextExtentPoint32(DC, AInfo.Caption, Integer(AInfo.Caption.size()), &size);
        // Centres the text by its measured height: an area from 4 to 22 with text 13 high gives
        // (26 - 13) / 2 = 6.
        const Integer y = (textArea.Top + textArea.Bottom - size.cy) / 2;
        ExtTextOut(DC, x, y, ETO_CLIPPED | (filled ? 0 : ETO_OPAQUE), &textArea, AInfo.Caption);
        SetBkMode(DC, oldMode);
        SetBkColor(DC, oldBack);
        SetTextColor(DC, oldText);
        // The old font must go back into the DC first, because GDI does not properly delete a font
        // that is still selected.
        SelectObject(DC, oldFont);
        DeleteObject(font);
    }
    // Must follow the text, whose opaque background would otherwise wipe out the mark.
    if (AInfo.MarkVisible) {
        DrawCaptionMenuButton(AInfo, DC, AInfo.MarkWindowRect);
    }
}

void TqxBarPainter::DrawCaptionMenuButton(const TqxToolbarFrameInfo &AInfo,
                                          HDC DC,
                                          const TRect &ARect) const
{
    DrawCaptionButtonArrow(AInfo, DC, ARect);
}

void TqxBarPainter::DrawMDIButton(TCustomqxBarControl *, HDC, Integer, Integer, const TRect &) const
{}

void TqxBarPainter::DrawBottomBarSizeGrip(TCustomqxBarControl *ABarWindow,
                                          HDC DC,
                                          HBRUSH ABrush,
                                          const TRect &ARect) const
{
    // The grip sits in the bottom right corner, but its whole column gets the background first.
    // With ARect 0,0,300,22, a top margin of 2 and a grip of 12 by 12, the column is 288,2,300,22
    // and the square 288,10,300,22.
    const TRect margins = GetSizeGripMargins();
    TRect inner{ARect.Left + margins.Left,
                ARect.Top + margins.Top,
                ARect.Right - margins.Right,
                ARect.Bottom - margins.Bottom};
    const TSize grip
        = GetSizeGripSize(ABarWindow != nullptr ? ABarWindow->GetBarManager() : nullptr);
    TRect column = inner;
    column.Left = column.Right - grip.cx;
    DrawWindowBackground(ABarWindow, DC, column, ABrush);
    TRect square = column;
    square.Top = square.Bottom - grip.cy;
    DrawSizeGrip(ABarWindow, DC, ABrush, square);
}

void TqxBarPainter::FillBottomBarTopMargin(TCustomqxBarControl *ABarWindow,
                                           HDC DC,
                                           HBRUSH ABrush,
                                           const TRect &ARect) const
{
    TRect top = ARect;
    top.Bottom = top.Top + GetBottomBarTopMargin();
    DrawWindowBackground(ABarWindow, DC, top, ABrush);
}
