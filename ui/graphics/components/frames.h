#pragma once

// Colour arithmetic in hue, saturation and lightness (0..240 scales), the frame styles framed
// controls paint into their non-client border, the request to repaint such a border, and two facts
// about the display read once (true-colour display, visual-style colour scheme).

#include "platform/fw/sets.h"
#include "platform/win/gdi/gdi_types.h"
#include "platform/win/types.h"
#include "platform/win/window_core.h"

class TCanvas;

enum TFrameStyleEx {
    fsNone,
    fsFlat,
    fsGroove,
    fsBump,
    fsLowered,
    fsButtonDown,
    fsRaised,
    fsButtonUp,
    fsStatus,
    fsPopup,
    fsFlatBold,
    fsFlatRounded
};
/// The styles a frame property can hold: fsNone .. fsFlatBold.
using TFrameStyle = TFrameStyleEx;

enum TSide { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSide>;
inline constexpr TSides AllSides{sdLeft, sdTop, sdRight, sdBottom};

enum TFramingPreference { fpCustomFraming, fpXPThemes };

void SplitColorHSL(TColor Color, Byte &Hue, Byte &Saturation, Byte &Lightness);
TColor MakeColorHSL(Byte Hue, Byte Saturation, Byte Lightness);
TColor DarkenColor(TColor Color, Byte Amount);
/// Lightness may rise up to 255 (above the scale's 240), which moves toward white.
TColor LightenColor(TColor Color, Byte Amount);

/// The visual-style colour scheme named in the current user's settings: 1 "HomeStead",
/// 2 "Metallic", 0 anything else. Read now.
Integer ReadXPColorScheme();
/// Whether the screen shows every colour. Read now.
bool ReadTrueColorDisplay();
/// Both, as read at the first question and kept for the run.
Integer CurrentXPColorScheme();
bool IsTrueColorDisplay();

/// Lines on the sides present: left and top in the upper-left colour, right and bottom in the
/// lower-right colour (clNone: not drawn); the inner rectangle is one pixel in on each side
/// present.
void PaintSides(TCanvas *Canvas,
                const TRect &Bounds,
                TColor UpperLeft,
                TColor LowerRight,
                TSides Sides,
                TRect &Inner);
/// `Lines` nested PaintSides.
void PaintBevel(TCanvas *Canvas,
                const TRect &Bounds,
                TColor UpperLeft,
                TColor LowerRight,
                Integer Lines,
                TSides Sides,
                TRect &Inner);
/// A frame style in system colours.
void PaintBorderSides(
    TCanvas *Canvas, const TRect &Bounds, TFrameStyleEx Style, TSides Sides, TRect &Inner);
/// A frame style in shades of a face colour.
void PaintTintedBorderSides(TCanvas *Canvas,
                            const TRect &Bounds,
                            TColor Face,
                            TFrameStyleEx Style,
                            TSides Sides,
                            TRect &Inner);
/// The frame of a control of Width x Height: the two-pixel border cleared in the face colour
/// (unless `SkipClearing`), then the style.
void PaintFrame(TCanvas *Canvas,
                Integer Width,
                Integer Height,
                bool SkipClearing,
                TSides Sides,
                TColor FrameColor,
                TColor FaceColor,
                TFrameStyleEx Style);
/// Asks the window to repaint its frame over the rectangle, when any of it can be seen.
void InvalidateNonClientFrame(HWND Window, const TRect &Rect);
