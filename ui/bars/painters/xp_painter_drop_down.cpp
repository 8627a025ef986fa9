// The visual-styles look's frame of sizable drop-down windows: a shaded one-pixel border and,
// when the window may be resized, a panel with the themed size box in one corner and the themed
// small close button at the panel's other end, above or below a shaded separator row.

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/sizable_frame.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

// Measuring and drawing use the same part number, so the cell reserved for the close button or the
// size box fits the picture put into it. DrawDropDownFrame finds the window's geometry,
// DrawDropDownFrameOnDC lays out the panel, and the two paint helpers shrink the rectangle they
// are given to the cell they draw.
constexpr Integer WindowSmallCloseButtonPart = 19;
constexpr Integer ScrollBarSizeBoxPart = 10;
constexpr Integer TrueSize = 1;

// The fallback is returned both when there is no theme handle and when the theme answers with
// anything but S_OK, so callers need no check of their own. The size is that of the part's state
// 1, whatever state is drawn later.
TSize ThemePartSize(TqxThemedObjectType AType, Integer APart, const TSize &AFallback)
{
    TSize size;
    HTHEME theme = OpenThemeForType(AType);
    if (theme != nullptr
        && UxGetThemePartSizeNoRect(theme, nullptr, APart, 1, TrueSize, &size) == S_OK) {
        return size;
    }
    return AFallback;
}

// The exclusion stays in the DC's clip region until that is restored, so calls belong between
// SaveDC and RestoreDC.
void Exclude(HDC DC, const TRect &ARect)
{
    ExcludeClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

/// Copies a picture of ASource's size onto ADest turned over left to right and/or top to
/// bottom, one column or row at a time.
void CopyMirrored(HDC ADest, const TRect &ATo, HDC ASource, bool AMirrorX, bool AMirrorY)
{
    const Integer width = ATo.Width();
    const Integer height = ATo.Height();
    // The picture is turned in two passes: columns are reordered into this bitmap, then rows are
    // reordered on the way to ADest. With both flags false the passes amount to a plain copy.
    HDC turned = CreateCompatibleDC(ADest);
    HBITMAP bitmap = CreateCompatibleBitmap(ADest, width, height);
    HGDIOBJ old = SelectObject(turned, bitmap);
    // With a width of 14 and AMirrorX set, column 0 is read from source column 13 and column 13
    // from source column 0.
    for (Integer column = 0; column < width; ++column) {
        BitBlt(turned,
               column,
               0,
               1,
               height,
               ASource,
               AMirrorX ? width - 1 - column : column,
               0,
               SRCCOPY);
    }
    for (Integer row = 0; row < height; ++row) {
        BitBlt(ADest,
               ATo.Left,
               ATo.Top + row,
               width,
               1,
               turned,
               0,
               AMirrorY ? height - 1 - row : row,
               SRCCOPY);
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(turned, old);
    DeleteObject(bitmap);
    DeleteDC(turned);
}

} // namespace

TSize TqxBarXPPainter::GetThemedSmallCloseButtonSize()
{
    const Integer fallback = GetSystemMetrics(SM_CYSMSIZE) - 2;
    return ThemePartSize(totWindow, WindowSmallCloseButtonPart, TSize{fallback, fallback});
}

TSize TqxBarXPPainter::GetThemedSizeGripSize()
{
    // Without a size from the theme the scroll bars' corner cell stands in as the whole size.
    const TSize fallback{GetSystemMetrics(SM_CXVSCROLL) - 2, GetSystemMetrics(SM_CYHSCROLL) - 2};
    const TSize box = ThemePartSize(totScrollBar, ScrollBarSizeBoxPart, fallback);
    return TSize{box.cx + 2, box.cy + 2};
}

// ARect comes in as the whole panel and goes out as the grip cell, which the caller uses for
// clipping and hit testing. With a theme box of 13 x 13, GetThemedSizeGripSize gives 15 x 15, the
// cell becomes 16 x 15 and the picture 14 x 13 after the two pixels of face are taken off.
void TqxBarXPPainter::PaintThemedSizeGrip(HDC DC, TRect &ARect, Integer AGripCorner)
{
    const TSize size = GetThemedSizeGripSize();
    const bool right = AGripCorner == 1 || AGripCorner == 3;
    const bool bottom = AGripCorner == 2 || AGripCorner == 3;
    // A panel smaller than the grip limits the cell, so it does not reach past the panel's
    // opposite edge.
    const Integer width = std::min(size.cx + 1, ARect.Width());
    const Integer height = std::min(size.cy, ARect.Height());
    if (right) {
        ARect.Left = ARect.Right - width;
    } else {
        ARect.Right = ARect.Left + width;
    }
    if (bottom) {
        ARect.Top = ARect.Bottom - height;
    } else {
        ARect.Bottom = ARect.Top + height;
    }
    // ARect has already been reduced here, so the caller gets the empty cell back even though
    // nothing is drawn.
    if (ARect.IsEmpty()) {
        return;
    }
    FillRect(DC, &ARect, GetSysColorBrush(COLOR_BTNFACE));
    // The box keeps two pixels of face toward the panel's inside.
    TRect box = ARect;
    if (right) {
        box.Left += 2;
    } else {
        box.Right -= 2;
    }
    if (bottom) {
        box.Top += 2;
    } else {
        box.Bottom -= 2;
    }
    HTHEME theme = OpenThemeForType(totScrollBar);
    // Without a theme the cell stays a plain face-coloured square. An empty box has to stop here
    // too, as no bitmap can be made for it.
    if (box.IsEmpty() || theme == nullptr) {
        return;
    }
    // The theme's box points to the bottom-right corner; the other corners get it turned over.
    HDC memory = CreateCompatibleDC(DC);
    HBITMAP bitmap = CreateCompatibleBitmap(DC, box.Width(), box.Height());
    HGDIOBJ old = SelectObject(memory, bitmap);
    const TRect cell{0, 0, box.Width(), box.Height()};
    // A new bitmap has no defined contents, so the face colour goes in first and shows wherever
    // the theme part leaves pixels unpainted.
    FillRect(memory, &cell, GetSysColorBrush(COLOR_BTNFACE));
    UxDrawThemeBackgroundRect(theme, memory, ScrollBarSizeBoxPart, 1, &cell);
    // Corner 3 is copied as it is, corner 2 is turned left to right, corner 1 top to bottom, and
    // corner 0 both ways.
    CopyMirrored(DC, box, memory, !right, !bottom);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// ARect is the panel on entry and the button's rectangle on return. For a panel {1, 133, 199, 149}
// and a 13 x 13 button, spare is (16 - 13) / 2 = 1: with the grip on the right the button is {2,
// 134, 15, 147}, with the grip on the left it starts at 199 - 1 - 13 = 185.
void TqxBarXPPainter::DrawThemedCloseButton(
    HDC DC, TRect &ARect, bool AHot, Integer AGripCorner, bool APressed)
{
    const TSize size = GetThemedSmallCloseButtonSize();
    // The same spare is used above the button and beside it, so it sits evenly in its corner. A
    // panel no taller than the button gives 0, and the button then starts at the panel's edge.
    const Integer spare = ARect.Height() > size.cy ? (ARect.Height() - size.cy) / 2 : 0;
    const Integer left
        = AGripCorner == 1 || AGripCorner == 3 ? ARect.Left + spare : ARect.Right - spare - size.cx;
    const Integer top = ARect.Top + spare;
    ARect = TRect{left, top, left + size.cx, top + size.cy};
    FillRect(DC, &ARect, GetSysColorBrush(COLOR_BTNFACE));
    // Pressed wins over hot. Without a theme only the face-coloured square remains.
    if (HTHEME theme = OpenThemeForType(totWindow)) {
        UxDrawThemeBackgroundRect(
            theme, DC, WindowSmallCloseButtonPart, APressed ? 3 : (AHot ? 2 : 1), &ARect);
    }
}

// The result counts the separator row, so the panel itself is one pixel lower. That still leaves
// it at least three pixels taller than the close button and no lower than the grip cell: with a
// 13-pixel button and a 15-pixel grip the result is max(17, 16) = 17 and the panel has 16 rows.
Integer TqxBarXPPainter::GetDropDownGripHeight() const
{
    return std::max(GetThemedSmallCloseButtonSize().cy + 4, GetThemedSizeGripSize().cy + 1);
}

void TqxBarXPPainter::DrawDropDownFrameOnDC(HDC DC,
                                            const TRect &AWindow,
                                            Integer ABorder,
                                            bool AAllowResizing,
                                            Integer AGripCorner,
                                            bool ABothScrollBars,
                                            TRect &AGripRect,
                                            TRect &ACloseButtonRect,
                                            bool ACloseButtonTracking,
                                            bool AMouseAboveCloseButton) const
{
    // System colour brushes belong to the system and must not be deleted.
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    FrameRect(DC, &AWindow, shadow);
    // Both rectangles are cleared before the early return, so a window that cannot be resized
    // reports no grip and no button.
    AGripRect = TRect{};
    ACloseButtonRect = TRect{};
    if (!AAllowResizing) {
        return;
    }
    const Integer b = ABorder;
    TRect panel{AWindow.Left + b, AWindow.Top + b, AWindow.Right - b, AWindow.Bottom - b};
    const Integer height = GetDropDownGripHeight();
    const bool atBottom = AGripCorner == 2 || AGripCorner == 3;
    // For a window {0, 0, 200, 150} with border 1 and height 17, a bottom panel is {1, 133, 199,
    // 149} with the separator in row 132. A top panel is {1, 1, 199, 17} with the separator in row
    // 17.
    if (atBottom) {
        panel.Top = panel.Bottom - height + 1;
        const TRect separator{panel.Left, panel.Top - 1, panel.Right, panel.Top};
        FillRect(DC, &separator, shadow);
    } else {
        panel.Bottom = panel.Top + height - 1;
        const TRect separator{panel.Left, panel.Bottom, panel.Right, panel.Bottom + 1};
        FillRect(DC, &separator, shadow);
    }
    // The grip and the button are painted first and then clipped out, so the closing fill of the
    // whole panel colours only what is left around them. Filling without the exclusions would wipe
    // out both pictures.
    const Integer saved = SaveDC(DC);
    // PaintThemedSizeGrip shrinks its argument, so it works on a copy; the whole panel is still
    // needed for the limits of the grip area, the close button and the final fill.
    TRect cell = panel;
    PaintThemedSizeGrip(DC, cell, AGripCorner);
    Exclude(DC, cell);
    // The grip answers a little beyond its picture, but not beyond the panel.
    AGripRect = TRect{cell.Left - 2,
                      std::max(cell.Top - 2, panel.Top),
                      cell.Right + 2,
                      std::min(cell.Bottom + 2, panel.Bottom)};
    ACloseButtonRect = panel;
    // Either flag alone gives the hot look, both together the pressed one. A button being tracked
    // with the pointer moved off it therefore shows hot, not pressed.
    DrawThemedCloseButton(DC,
                          ACloseButtonRect,
                          AMouseAboveCloseButton || ACloseButtonTracking,
                          AGripCorner,
                          AMouseAboveCloseButton && ACloseButtonTracking);
    Exclude(DC, ACloseButtonRect);
    FillRect(DC, &panel, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(DC, saved);
    if (atBottom && ABothScrollBars) {
        // The square where the two scroll bars meet sits just above the separator.
        const TRect corner{panel.Right - GetSystemMetrics(SM_CXVSCROLL),
                           panel.Top - 1 - GetSystemMetrics(SM_CYHSCROLL),
                           panel.Right,
                           panel.Top - 1};
        FillRect(DC, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void TqxBarXPPainter::DrawDropDownFrame(HWND AWindow,
                                        bool AAllowResizing,
                                        Integer AGripCorner,
                                        TRect &AGripRect,
                                        TRect &ACloseButtonRect,
                                        bool ACloseButtonTracking,
                                        bool AMouseAboveCloseButton) const
{
    // Cleared before the handle is checked, so a null window also yields empty rectangles.
    AGripRect = TRect{};
    ACloseButtonRect = TRect{};
    if (AWindow == nullptr) {
        return;
    }
    TRect screen;
    GetWindowRect(AWindow, &screen);
    // The border is how far the client area starts in from the window's left edge.
    TPoint origin = screen.TopLeft();
    // The window's corner lies left of the client area and so converts to a negative X: -1 means a
    // border of 1. A client area starting at the window's edge gives 0.
    ScreenToClient(AWindow, &origin);
    const Integer border = std::max(-origin.X, 0);
    const DWORD style = DWORD(GetWindowLong(AWindow, GWL_STYLE));
    const bool bothScrollBars = (style & WS_HSCROLL) != 0 && (style & WS_VSCROLL) != 0;
    DrawOnWindowDC(AWindow, [&](HDC DC) {
        // A window DC has its origin at the window's top-left corner, so the screen rectangle is
        // moved to 0, 0 for drawing.
        DrawDropDownFrameOnDC(DC,
                              RectOffsetXY(screen, -screen.Left, -screen.Top),
                              border,
                              AAllowResizing,
                              AGripCorner,
                              bothScrollBars,
                              AGripRect,
                              ACloseButtonRect,
                              ACloseButtonTracking,
                              AMouseAboveCloseButton);
    });
    // The rectangles come back in window coordinates, and the caller gets them in screen
    // coordinates. Without resizing they are empty and stay at zero instead of being moved to the
    // window's position.
    if (AAllowResizing) {
        AGripRect = RectOffsetXY(AGripRect, screen.Left, screen.Top);
        ACloseButtonRect = RectOffsetXY(ACloseButtonRect, screen.Left, screen.Top);
    }
}
