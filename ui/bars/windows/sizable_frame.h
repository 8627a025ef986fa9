#pragma once

// The frame that sizable drop-down windows draw in their non-client area: a border on all four
// sides and, when the window may be resized, a panel along its top or bottom edge with a size
// grip in one corner and a small close button at the panel's other end.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/messages.h"

#include <functional>

/// Grip corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
struct TqxDropDownFrameRects
{
    /// The whole window in window coordinates (origin 0, 0).
    TRect Window;
    /// The client area in window coordinates.
    TRect Client;
    /// The border width, taken from the client area's left inset.
    Integer Border = 0;
    /// The panel between the border and the client area.
    TRect Panel;
};

/// The frame's rectangles from the window's and its client area's screen rectangles.
TqxDropDownFrameRects
CalcDropDownFrameRects(const TRect &AScreenWindow, const TRect &AScreenClient, Integer AGripCorner);
/// Places the close button inside the panel: an odd-sized square at the end away from the grip.
void CalcDropDownCloseButtonRect(TRect &ARect, Integer AGripCorner);
void DrawDropDownCloseButton(
    HDC DC, TRect &ARect, bool AHot, Integer AGripCorner, bool AFlat, bool APressed);
/// Draws the frame on a window DC; the grip and close button rectangles come back in window
/// coordinates (empty without a panel).
void DrawDropDownFrameOnDC(HDC DC,
                           const TqxDropDownFrameRects &ARects,
                           bool AHasPanel,
                           bool AFlat,
                           Integer AGripCorner,
                           TRect &AGripRect,
                           TRect &ACloseButtonRect,
                           bool ACloseButtonTracking,
                           bool AMouseAboveCloseButton);
/// Draws the frame of a window on its whole-window DC; the rectangles come back in screen
/// coordinates, for the window's hit tests.
void DrawSizableDropDownFrame(HWND AWindow,
                              bool AHasPanel,
                              bool AFlat,
                              Integer AGripCorner,
                              TRect &AGripRect,
                              TRect &ACloseButtonRect,
                              bool ACloseButtonTracking,
                              bool AMouseAboveCloseButton);
/// Hands ADraw the window's whole-window DC and releases it afterwards, also when drawing raises.
void DrawOnWindowDC(HWND AWindow, const std::function<void(HDC DC)> &ADraw);

class TControl;
/// A press (APoint: the screen point packed as in a mouse message) on the size grip of a
/// control that lies in its form's bottom-right corner: the form is sized from that corner.
/// False when the control has no form with a window.
bool SizeFormFromGrip(TControl *AControl, LPARAM APoint);
