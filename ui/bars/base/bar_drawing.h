#pragma once

// Drawing routines of the bar painters and windows: menu arrows with their disabled emboss,
// frames and the two-ring focus rectangle, the background fill that tiles a bitmap across
// neighbouring windows, clip-region saving, the draw mode of an item's glyph, the corners of
// sizable drop-downs and the derived fonts.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"

/// Half the base of a menu arrow in a rectangle: from the width less 8 (down arrows) or the
/// height less 6 (right arrows).
Integer CalcBarArrowSize(const TRect &ARect, bool ADown);
/// An arrow filling the rectangle's size rule: direction 1 is down, anything else right.
void DrawBarArrow(HDC DC,
                  const TRect &ARect,
                  Integer ADirection,
                  bool AEnabled,
                  bool ASelected,
                  bool ANoEmboss,
                  TColor AColor);
void DrawBarArrowInRect(HDC DC,
                        const TRect &ARect,
                        bool ADown,
                        bool AEnabled,
                        bool ASelected,
                        bool ANoEmboss,
                        TColor AColor);
void DrawBarArrowOfSize(HDC DC,
                        const TRect &ARect,
                        Integer ADirection,
                        bool AEnabled,
                        bool ASelected,
                        bool ANoEmboss,
                        TColor AColor,
                        Integer ASize);
/// The triangle of half-base ASize centred in the rectangle; clDefault picks the state's colour
/// and a disabled arrow gets a highlight emboss unless ANoEmboss.
void PaintBarArrowTriangle(HDC DC,
                           const TRect &ARect,
                           bool ADown,
                           Integer ASize,
                           bool ASelected,
                           bool AEnabled,
                           bool ANoEmboss,
                           TColor AColor);

/// Half the base of a combo's drop-down arrow: a quarter of the button's width, made odd.
Integer CalcComboArrowSize(const TRect &AButton);
/// A spin button's arrow of the given width from APosition, pointing up for the upper button
/// (index 3) and down otherwise.
void FillSpinArrow(
    HDC DC, TSize AArrowSize, TPoint APosition, Integer AButtonIndex, COLORREF AColor);
/// A polygon outlined and filled in solid colours.
void FillPolygon(HDC DC, const TPoint *APoints, Integer ALastIndex, TColor AOutline, TColor AFill);
void FrameHighlightRect(HDC DC, const TRect &ARect);
/// Two frames of a system colour: on the rectangle and one pixel inside.
void DrawThickFrameRect(HDC DC, const TRect &ARect, Integer ASysColorIndex);
/// Two rings of button-text dots where x + y is even.
void DrawThickFocusRect(HDC DC, const TRect &ARect);

/// The system size grip drawn over whatever the rectangle shows: its ridges over the existing
/// pixels, which stay where the system grip has button face.
void DrawTransparentSizeGrip(HDC DC, const TRect &ARect);

/// Tiles the bitmap over R as if it covered the whole space O stands for, so that neighbouring
/// windows continue one pattern.
void TileBitmap(HDC DC, const TRect &R, const TRect &O, TBitmap *ABitmap);
/// The bitmap tiled, or the brush (a solid brush of the colour without one).
void FillRectWithBackground(
    HDC DC, const TRect &R, const TRect &O, HBRUSH ABrush, TColor AColor, TBitmap *ABitmap);
/// Saves the DC's clipping (ARegion receives a copy; AExisted whether there was any) ...
void StoreDCClipRegion(HDC DC, HRGN &ARegion, bool &AExisted);
/// ... and puts it back, deleting the copy.
void RestoreDCClipRegion(HDC DC, HRGN &ARegion, bool AExisted);
/// Draws a look's own picture into ARect in the enabled look, its clFuchsia pixels left out.
void DrawGlyphBitmap(HDC DC, const TRect &ARect, TBitmap *ABitmap);
/// Takes the one-pixel ring of ARect out of the DC's clipping, keeping what is drawn there.
void ExcludeFrameFromClip(HDC DC, const TRect &ARect);

/// Glyph draw modes chosen from an item's state flags (F1 is the enabled state).
Integer ChooseGlyphDrawMode(bool F1,
                            bool F2,
                            bool F3,
                            bool F4,
                            bool F5,
                            bool F6,
                            bool F7,
                            bool F8,
                            Integer AScreenBitsPerPixel,
                            bool AFadedGlyphs = true);

/// Non-client height of a drop-down with a size grip.
Integer GetDropDownNonClientHeight();
/// Corner of a drop-down where its size grip sits: 0 top-left, 1 top-right, 2 bottom-left,
/// 3 bottom-right.
Integer GetSizeGripCorner(const TRect &AOwner, const TRect &ADropDown);
/// The hit-test code of that corner.
Integer GetSizeGripHitTest(Integer ACorner);

/// The system small-caption font; unless AUseSystem at least 11 pixels high and in the font's
/// face. The caller owns the handle.
HFONT CreateSmallCaptionFont(TFont *AFont, bool AUseSystem);
/// Target takes the font; scaled, with the system icon-title height (at least 11 pixels).
void CopyFontWithSystemHeight(TFont *AFont, TFont *ATarget, bool AScaled);
