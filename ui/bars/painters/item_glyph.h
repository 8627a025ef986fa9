#pragma once

// The bar library's glyph renderer: an item's glyph bitmap or image-list image drawn in the look
// its state asks for (normal, disabled, faded, grey, light, shadowed), from the item control's
// glyph cache when the manager keeps one.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/gdi_types.h"

class TqxBarItemControl;

/// The state an image is drawn in.
struct TqxItemGlyphFlags
{
    /// The image needs no disabled effect: the item is enabled, or it takes a disabled image
    /// from a list of its own.
    bool DrawnAsIs = true;
    bool GrayScaled = false;
    /// The painter's hot look: images light until hot, shadowed while hot.
    bool HotRaised = false;
    bool Selected = false;
    bool Down = false;
    bool Pressed = false;
    bool Shadow = false;
    /// Disabled images are faded rather than embossed.
    bool Faded = false;
    bool Smooth = false;
    /// A glyph's left-bottom pixel gives its transparent colour.
    bool LeftBottomTransparent = false;
};

/// The draw mode (TqcImageDrawMode) for the state, on a screen of the given depth.
Integer ChooseGlyphDrawMode(const TqxItemGlyphFlags &AFlags, Integer AScreenBitsPerPixel);

/// Draws the glyph (when not empty) or AImages[AIndex] into AImageRect, composed over what the
/// context shows in ADrawRect (or over ABrush when one is given). The control (may be null) lends
/// its glyph cache when its manager caches glyphs. Pixels outside ADrawRect stay untouched.
void DrawItemGlyph(TqxBarItemControl *AControl,
                   HDC DC,
                   HBRUSH ABrush,
                   const TRect &ADrawRect,
                   const TRect &AImageRect,
                   TBitmap *AGlyph,
                   TCustomImageList *AImages,
                   Integer AIndex,
                   TColor ABkColor,
                   const TqxItemGlyphFlags &AFlags);
