#pragma once

// The Office 2003 colour set of the bars, menus, status bars and navigation pane: read from a
// built-in table when visual styles run one of the three standard schemes (blue, olive, silver),
// otherwise derived from the system colours. The unit also owns the brushes and bitmaps made
// from the set (while it is referenced), the two-colour gradient fills, and the small Office
// 2003 drawing routines: grip dots, size grip, item arrows and the selection frame.

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/gdi_types.h"

/// Scheme codes.
enum TqxOffice11Scheme : Integer { osNone = 0, osBlue = 1, osOlive = 2, osSilver = 3 };

struct TqxOffice11ColorSet
{
    TColor Office11DockColor1, Office11DockColor2;
    TColor Office11BackgroundColor1, Office11BackgroundColor2;
    TColor Office11MarkColors1[3], Office11MarkColors2[3], Office11MarkColors3[3],
        Office11MarkColors4[3];
    TColor Office11BarColor1, Office11BarColor2;
    TColor Office11GripDarkColor, Office11GripLightColor;
    TColor Office11GripDarkColor2, Office11GripLightColor2;
    TColor Office11GlyphColor, Office11GlyphHighlightColor;
    TColor Office11FloatingBorderColor1, Office11FloatingBorderColor2;
    TColor Office11FloatingBackgroundColor, Office11FloatingCaptionColor,
        Office11FloatingCaptionTextColor;
    TColor Office11CaptionButtonTextColor1, Office11CaptionButtonTextColor2;
    TColor Office11MenuColor, Office11MenuColor2;
    TColor Office11MenuStripColor1, Office11MenuStripColor2;
    TColor Office11PanelColor1, Office11PanelColor2;
    TColor Office11PanelDarkColor1, Office11PanelDarkColor2;
    TColor Office11BorderColor, Office11BorderColor2, Office11BorderColor3;
    TColor Office11SelectedColor, Office11SelectedColor2, Office11SelectedBorderColor;
    TColor Office11HotColor1, Office11HotColor2;
    TColor Office11PressedColor1, Office11PressedColor2;
    TColor Office11CheckedColor, Office11CheckedColor2;
    TColor Office11CheckedHotColor1, Office11CheckedHotColor2;
    TColor Office11TextColor, Office11DisabledTextColor, Office11SelectedTextColor;
    TColor Office11HeaderColor, Office11MarkColor;
    TColor Office11PainterColor1, Office11PainterColor2, Office11PainterColor3,
        Office11PainterColor4, Office11PainterColor5, Office11PainterColor6, Office11PainterColor7;
    TColor Office11NavPaneColor1, Office11NavPaneColor2, Office11NavPaneColor3,
        Office11NavPaneColor4, Office11NavPaneColor5, Office11NavPaneColor6, Office11NavPaneColor7,
        Office11NavPaneColor8, Office11NavPaneColor9, Office11NavPaneColor10,
        Office11NavPaneColor11, Office11NavPaneColor12, Office11NavPaneColor13,
        Office11NavPaneColor14;
};

/// The colours of the set's last computation.
const TqxOffice11ColorSet &Office11Colors();

inline constexpr TColor Office11ExpandButtonColor1 = 0xBFAE9E; // RGB 158, 174, 191
inline constexpr TColor Office11ExpandButtonColor2 = 0x5F462E; // RGB 46, 70, 95

/// Brushes and bitmaps made from the set; they exist while the set is referenced.
struct TqxOffice11Resources
{
    HBRUSH GripDarkBrush = nullptr, GripLightBrush = nullptr;
    HBRUSH GripDarkBrush2 = nullptr, GripLightBrush2 = nullptr;
    HBRUSH BorderBrush = nullptr; // also the second border brush
    HBRUSH MenuBrush = nullptr;   // also the second menu brush
    HBRUSH SelectedBorderBrush = nullptr;
    HBRUSH SelectedBrush = nullptr; // also the second selected brush
    HBRUSH CheckedBrush = nullptr, CheckedBrush2 = nullptr;
    HBRUSH CheckedHotBrush1 = nullptr, CheckedHotBrush2 = nullptr;
    HBRUSH MarkBrush = nullptr;
    /// Owner areas and the faces of small buttons (the second menu colour).
    HBRUSH ControlBrush = nullptr;
    /// The bands of in-place sub items in menus (the header colour).
    HBRUSH InPlaceSubItemBrush = nullptr;
    TBitmap *SubMenuExpandBitmap = nullptr;
    TBitmap *ExpandMinusBitmap = nullptr;
    TBitmap *ExpandPlusBitmap = nullptr;
};
const TqxOffice11Resources &Office11Resources();

TqxOffice11Scheme GetOffice11Scheme();
bool IsOffice11SchemeThemed();
/// The middle-colour percentage of the two-part gradient (41, 125, 40, or 75 unthemed).
Integer Office11GradientPercent();

/// The first reference computes the set and makes brushes and bitmaps.
void AddOffice11ColorsRef();
/// The last release frees brushes and bitmaps.
void ReleaseOffice11ColorsRef();
Integer Office11ColorsRefCount();
/// Recomputes the set; while referenced, remakes brushes and bitmaps.
void ReloadOffice11Colors();

bool IsButtonFaceBlack();
bool IsButtonFaceWhite();
bool IsBlackFaceWithNonWhiteText();

/// Per channel MulDiv(c2, 100 - p, 100) + MulDiv(c1, p, 100), capped at 255; nearest colour.
TColor MixColors(TColor AColor1, TColor AColor2, Integer APercent);
TColor MixWithBlack(TColor AColor, Integer APercent);
TColor MixWithWhite(TColor AColor, Integer APercent);
TColor BlendSystemColors(Integer AFacePercent, Integer AHighlightPercent, Integer AWindowPercent);
TColor GetNearestScreenColor(TColor AColor);
TColor GetNavPaneCaptionColor(bool ALight);
