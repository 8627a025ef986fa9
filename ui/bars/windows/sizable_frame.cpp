/*
 * Paints the border, grip and close button of a sizable drop-down window in its non-client area
 * and reports where the grip and the button lie. DrawSizableDropDownFrame measures the window, has
 * the rectangles converted to window coordinates, draws on the window's device context and moves
 * the two results back to screen coordinates. Grip corners 0 and 1 put the panel above the client
 * area, 2 and 3 below it; 1 and 3 put the grip on the right, 0 and 2 on the left, with the close
 * button at the opposite end. SizeFormFromGrip separately starts the system's sizing of a
 * control's form.
 */
#include "ui/bars/windows/sizable_frame.h"

#include "platform/fw/forms/forms.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/core/geometry.h"

#include <algorithm>

namespace {

void FillWithColor(HDC DC, const TRect &ARect, COLORREF AColor)
{
    // Empty rectangles are normal here: a border of width 0 produces four of them.
    if (ARect.IsEmpty()) {
        return;
    }
    HBRUSH brush = CreateSolidBrush(AColor);
    FillRect(DC, &ARect, brush);
    DeleteObject(brush);
}

/// A ring of the given width along the inside of ARect.
void DrawBorderStrips(HDC DC, const TRect &ARect, Integer AWidth, COLORREF AColor)
{
    // The top and bottom strips span the full width and the side strips fit between them, so no
    // corner is painted twice.
    FillWithColor(DC, TRect{ARect.Left, ARect.Top, ARect.Right, ARect.Top + AWidth}, AColor);
    FillWithColor(DC, TRect{ARect.Left, ARect.Bottom - AWidth, ARect.Right, ARect.Bottom}, AColor);
    FillWithColor(DC,
                  TRect{ARect.Left, ARect.Top + AWidth, ARect.Left + AWidth, ARect.Bottom - AWidth},
                  AColor);
    FillWithColor(
        DC,
        TRect{ARect.Right - AWidth, ARect.Top + AWidth, ARect.Right, ARect.Bottom - AWidth},
        AColor);
}

/// Reduces ARect to the grip cell in the corner and draws the grip there, turned toward it.
void PaintSizeGrip(HDC DC, TRect &ARect, Integer AGripCorner)
{
    // The cell is as big as a scroll bar corner, but no bigger than the panel. With 17-pixel
    // scroll bars, the panel (1,180,199,199) and corner 3, it becomes (182,182,199,199).
    const Integer width = std::min(GetSystemMetrics(SM_CXVSCROLL), ARect.Width());
    const Integer height = std::min(GetSystemMetrics(SM_CYHSCROLL), ARect.Height());
    const bool right = AGripCorner == 1 || AGripCorner == 3;
    const bool bottom = AGripCorner == 2 || AGripCorner == 3;
    const Integer left = right ? ARect.Right - width : ARect.Left;
    const Integer top = bottom ? ARect.Bottom - height : ARect.Top;
    // Set before the early returns, because the caller clips this rectangle out and reports it as
    // the grip's place.
    ARect = TRect{left, top, left + width, top + height};
    if (width <= 0 || height <= 0) {
        return;
    }
    // Two pixels of face along the cell's outer edges keep the grip off the window's border.
    constexpr Integer Margin = 2;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // No room is left for a grip inside the margin, so the whole cell becomes plain face.
    if (width <= Margin || height <= Margin) {
        FillWithColor(DC, ARect, face);
        return;
    }
    // The margin lies on the sides the grip points to. For the cell (182,182,199,199) and corner 3
    // the strips start at x = 197 and y = 197, and the grip fills the 15 by 15 pixels before them.
    const Integer stripX = right ? ARect.Right - Margin : ARect.Left;
    const Integer stripY = bottom ? ARect.Bottom - Margin : ARect.Top;
    FillWithColor(DC, TRect{stripX, ARect.Top, stripX + Margin, ARect.Bottom}, face);
    FillWithColor(DC, TRect{ARect.Left, stripY, ARect.Right, stripY + Margin}, face);
    const Integer gripWidth = width - Margin;
    const Integer gripHeight = height - Margin;
    const Integer gripLeft = right ? ARect.Left : ARect.Left + Margin;
    const Integer gripTop = bottom ? ARect.Top : ARect.Top + Margin;
    // The system grip points down; one facing up is that picture turned over row by row.
    HDC memory = CreateCompatibleDC(DC);
    // Made compatible with the target DC rather than the memory DC, which starts out with a
    // monochrome bitmap and would yield a grip without colours.
    HBITMAP bitmap = CreateCompatibleBitmap(DC, gripWidth, gripHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    TRect cell{0, 0, gripWidth, gripHeight};
    // Drawn off screen so that the rows can be reordered while copying. Left corners use the
    // mirrored grip.
    DrawFrameControl(
        memory, &cell, DFC_SCROLL, right ? DFCS_SCROLLSIZEGRIP : DFCS_SCROLLSIZEGRIPRIGHT);
    // For a top corner and a height of 15, target row 0 takes source row 14 and row 14 takes row
    // 0; for a bottom corner the rows keep their order.
    for (Integer row = 0; row < gripHeight; ++row) {
        BitBlt(DC,
               gripLeft,
               gripTop + row,
               gripWidth,
               1,
               memory,
               0,
               bottom ? row : gripHeight - 1 - row,
               SRCCOPY);
    }
    // The bitmap has to be deselected before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

} // namespace

// A window DC has its origin at the window's own corner, hence the shift. Window (100,200,300,400)
// with client (101,201,299,380) becomes (0,0,200,200) and (1,1,199,180). The border is then 1, and
// for corner 3 the panel is (1,180,199,199).
TqxDropDownFrameRects
CalcDropDownFrameRects(const TRect &AScreenWindow, const TRect &AScreenClient, Integer AGripCorner)
{
    TqxDropDownFrameRects rects;
    rects.Window = RectOffsetXY(AScreenWindow, -AScreenWindow.Left, -AScreenWindow.Top);
    rects.Client = RectOffsetXY(AScreenClient, -AScreenWindow.Left, -AScreenWindow.Top);
    // The left offset of the client area stands for the border on all four sides, so the frame
    // must be equally thick all round apart from the panel.
    rects.Border = std::max(rects.Client.Left, 0);
    const Integer b = rects.Border;
    rects.Panel = TRect{rects.Window.Left + b,
                        rects.Window.Top + b,
                        rects.Window.Right - b,
                        rects.Window.Bottom - b};
    if (AGripCorner == 0 || AGripCorner == 1) {
        rects.Panel.Bottom = rects.Client.Top;
    } else {
        rects.Panel.Top = rects.Client.Bottom;
    }
    return rects;
}

// Takes the panel in ARect and replaces it with the button's square. For the panel
// (1,180,199,199), corner 3 and a caption button width of 18, the size is min(18, 15) = 15 and the
// result is (3,183,18,198).
void CalcDropDownCloseButtonRect(TRect &ARect, Integer AGripCorner)
{
    Integer size = std::min(GetSystemMetrics(SM_CXSIZE), ARect.Height() - 4);
    // An odd size gives the cross a middle pixel. A size of 0 turns into -1 here, which the next
    // step raises back to 0.
    if (size % 2 == 0) {
        size -= 1;
    }
    size = std::max(size, 0);
    // Narrows the panel to a slot at the end away from the grip, with two spare pixels on each
    // side of the button.
    if (AGripCorner == 1 || AGripCorner == 3) {
        ARect.Right = ARect.Left + size + 4;
    } else {
        ARect.Left = ARect.Right - size - 4;
    }
    const Integer left = ARect.Left + (ARect.Width() - size) / 2;
    const Integer top = ARect.Top + (ARect.Height() - size) / 2;
    ARect = TRect{left, top, left + size, top + size};
    // A bottom panel has its separator along the top, so the button sits one pixel lower.
    if (AGripCorner == 2 || AGripCorner == 3) {
        ARect = RectOffsetXY(ARect, 0, 1);
    }
}

// On return ARect is the button's square, not the panel passed in. In the flat style neither the
// hot nor the pressed state changes the picture.
void DrawDropDownCloseButton(
    HDC DC, TRect &ARect, bool AHot, Integer AGripCorner, bool AFlat, bool APressed)
{
    CalcDropDownCloseButtonRect(ARect, AGripCorner);
    TRect face = ARect;
    DrawFrameControl(DC,
                     &face,
                     DFC_CAPTION,
                     DFCS_CAPTIONCLOSE | DFCS_FLAT | (APressed && !AFlat ? DFCS_PUSHED : 0));
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);
    // The outermost ring of the system button is painted over: with a raised or sunken edge while
    // hot, otherwise with the face colour.
    if (AHot && !AFlat) {
        TRect edge = ARect;
        DrawEdge(DC, &edge, APressed ? BDR_SUNKENINNER : BDR_RAISEDOUTER, BF_RECT);
    } else {
        DrawBorderStrips(DC, ARect, 1, buttonFace);
    }
    const TRect inner{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    // A second ring in the face colour covers what remains of the button's frame and leaves the
    // cross.
    DrawBorderStrips(DC, inner, 1, buttonFace);
}

// Each finished part is clipped out before the next is drawn, so the closing fill with the face
// colour reaches only the rest of the panel and nothing is painted over. Both rectangles come back
// in window coordinates, empty without a panel.
void DrawDropDownFrameOnDC(HDC DC,
                           const TqxDropDownFrameRects &ARects,
                           bool AHasPanel,
                           bool AFlat,
                           Integer AGripCorner,
                           TRect &AGripRect,
                           TRect &ACloseButtonRect,
                           bool ACloseButtonTracking,
                           bool AMouseAboveCloseButton)
{
    const COLORREF border = GetSysColor(AFlat ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME);
    const Integer b = ARects.Border;
    DrawBorderStrips(DC, ARects.Window, b, border);
    AGripRect = TRect{};
    ACloseButtonRect = TRect{};
    if (!AHasPanel) {
        return;
    }
    const TRect panel = ARects.Panel;
    // The clip changes below last until the matching RestoreDC; the border is drawn before, as it
    // lies outside the panel.
    SaveDC(DC);
    IntersectClipRect(DC, panel.Left, panel.Top, panel.Right, panel.Bottom);
    // The separator toward the client area.
    TRect separator = panel;
    // The separator is as thick as the border and lies on the panel's side toward the client area.
    if (AGripCorner == 0 || AGripCorner == 1) {
        separator.Top = panel.Bottom - b;
    } else {
        separator.Bottom = panel.Top + b;
    }
    if (!separator.IsEmpty()) {
        FillWithColor(DC, separator, border);
        ExcludeClipRect(DC, separator.Left, separator.Top, separator.Right, separator.Bottom);
    }
    AGripRect = panel;
    PaintSizeGrip(DC, AGripRect, AGripCorner);
    ExcludeClipRect(DC, AGripRect.Left, AGripRect.Top, AGripRect.Right, AGripRect.Bottom);
    ACloseButtonRect = panel;
    // While the button is tracked it stays hot even with the mouse elsewhere, but it looks pressed
    // only while the mouse is above it.
    DrawDropDownCloseButton(DC,
                            ACloseButtonRect,
                            AMouseAboveCloseButton || ACloseButtonTracking,
                            AGripCorner,
                            AFlat,
                            AMouseAboveCloseButton && ACloseButtonTracking);
    ExcludeClipRect(DC,
                    ACloseButtonRect.Left,
                    ACloseButtonRect.Top,
                    ACloseButtonRect.Right,
                    ACloseButtonRect.Bottom);
    FillWithColor(DC, panel, GetSysColor(COLOR_BTNFACE));
    RestoreDC(DC, -1);
}

void DrawSizableDropDownFrame(HWND AWindow,
                              bool AHasPanel,
                              bool AFlat,
                              Integer AGripCorner,
                              TRect &AGripRect,
                              TRect &ACloseButtonRect,
                              bool ACloseButtonTracking,
                              bool AMouseAboveCloseButton)
{
    AGripRect = TRect{};
    ACloseButtonRect = TRect{};
    if (AWindow == nullptr) {
        return;
    }
    TRect screen;
    GetWindowRect(AWindow, &screen);
    TRect client;
    GetClientRect(AWindow, &client);
    // GetClientRect gives coordinates relative to the client area, so its corners are mapped to
    // the screen to be comparable with the window rectangle.
    TPoint corners[2] = {client.TopLeft(), TPoint{client.Right, client.Bottom}};
    MapWindowPoints(AWindow, nullptr, corners, 2);
    const TRect screenClient{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
    const TqxDropDownFrameRects rects = CalcDropDownFrameRects(screen, screenClient, AGripCorner);
    DrawOnWindowDC(AWindow, [&](HDC DC) {
        DrawDropDownFrameOnDC(DC,
                              rects,
                              AHasPanel,
                              AFlat,
                              AGripCorner,
                              AGripRect,
                              ACloseButtonRect,
                              ACloseButtonTracking,
                              AMouseAboveCloseButton);
    });
    // Without a panel both rectangles stay all zero instead of being moved to the window's corner.
    if (AHasPanel) {
        AGripRect = RectOffsetXY(AGripRect, screen.Left, screen.Top);
        ACloseButtonRect = RectOffsetXY(ACloseButtonRect, screen.Left, screen.Top);
    }
}

// The window DC covers the border and panel too, which a client DC would clip away. ADraw is not
// called when no DC is available.
void DrawOnWindowDC(HWND AWindow, const std::function<void(HDC DC)> &ADraw)
{
    HDC dc = GetWindowDC(AWindow);
    if (dc == nullptr) {
        return;
    }
    // Releasing in a destructor returns the DC even if ADraw throws.
    struct TRelease
    {
        HWND Window;
        HDC Dc;
        ~TRelease() { ReleaseDC(Window, Dc); }
    } release{AWindow, dc};
    ADraw(dc);
}

// Returns false, with nothing sent, when the control has no parent form or the form has no window
// yet.
bool SizeFormFromGrip(TControl *AControl, LPARAM APoint)
{
    TCustomForm *form = GetParentForm(AControl);
    if (form == nullptr || !form->HandleAllocated()) {
        return false;
    }
    // The low bits of SC_SIZE name the edge to drag: 17 - 10 + 1 = 8 is the bottom right corner,
    // whatever corner the grip is drawn in. The message is sent, not posted, so the call returns
    // only after the form has handled it.
    SendMessage(
        form->WindowHandle(), WM_SYSCOMMAND, SC_SIZE | (HTBOTTOMRIGHT - HTLEFT + 1), APoint);
    return true;
}
