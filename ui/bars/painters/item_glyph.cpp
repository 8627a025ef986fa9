// The glyph renderer every item image goes through.

#include "ui/bars/painters/item_glyph.h"

#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/drawing.h"

namespace {

// The manager is null when the control is, so testing it first also guards the later GlyphCache()
// call; a control without a cache object draws directly even if its manager has caching on.
bool CachesGlyphs(TqxBarItemControl *AControl)
{
    TqxBarManager *manager = AControl != nullptr ? AControl->GetBarManager() : nullptr;
    return manager != nullptr && manager->ImageOptions()->CacheGlyphs
           && AControl->GlyphCache() != nullptr;
}

} // namespace

// Unpacks the flags for the overload taking separate values. Eight bools go by position, so a
// swapped pair would still compile and just pick the wrong mode.
Integer ChooseGlyphDrawMode(const TqxItemGlyphFlags &AFlags, Integer AScreenBitsPerPixel)
{
    return ChooseGlyphDrawMode(AFlags.DrawnAsIs,
                               AFlags.GrayScaled,
                               AFlags.HotRaised,
                               AFlags.Selected,
                               AFlags.Down,
                               AFlags.Pressed,
                               AFlags.Shadow,
                               AFlags.Faded,
                               AScreenBitsPerPixel);
}

void DrawItemGlyph(TqxBarItemControl *AControl,
                   HDC DC,
                   HBRUSH ABrush,
                   const TRect &ADrawRect,
                   const TRect &AImageRect,
                   TBitmap *AGlyph,
                   TCustomImageList *AImages,
                   Integer AIndex,
                   TColor ABkColor,
                   const TqxItemGlyphFlags &AFlags)
{
    // A glyph brings its own transparency; the list's background colour is for list images.
    const bool hasGlyph = IsGlyphNonEmpty(AGlyph);
    const TColor bkColor = hasGlyph ? clNone : ABkColor;
    // The mode is settled before the cache is consulted because it both rules out shadowed images
    // and forms part of what the cache is checked against.
    const Integer mode = ChooseGlyphDrawMode(AFlags, ScreenBitsPerPixel());
    // A shadowed image grows past its rectangle, which the cache does not hold: it is composed
    // anew each time.
    if (CachesGlyphs(AControl) && !AImageRect.IsEmpty() && mode != idmShadowed) {
        TqxCachedImageOptions *cache = AControl->GlyphCache();
        // Size is compared with the image rectangle, not the draw rectangle: a 16x16 cached image
        // asked for at 24x24 is rebuilt, while a larger ADrawRect alone changes nothing.
        const bool sameSize = cache->Image()->Width() == AImageRect.Width()
                              && cache->Image()->Height() == AImageRect.Height();
        if (!sameSize
            || !cache->IsCacheValid(
                Byte(mode), AGlyph, AImages, bkColor, AFlags.LeftBottomTransparent)) {
            // The mode, smoothing and transparency are applied here, while the cached image is
            // made. An empty but non-null glyph is passed as null, leaving the list image as the
            // source.
            cache->CacheImage(AImageRect,
                              hasGlyph ? AGlyph : nullptr,
                              AImages,
                              AIndex,
                              Byte(mode),
                              mode,
                              AFlags.Smooth,
                              bkColor,
                              AFlags.LeftBottomTransparent);
        }
        // The cached image is passed as a finished glyph: no list, index -1, idmNormal and no
        // smoothing, since applying the mode again would, for example, fade an already faded
        // image. ABrush is still passed at each draw, so the background is not tied to the cached
        // image.
        DrawImageOrGlyph(DC,
                         AImageRect,
                         ADrawRect,
                         false,
                         clNone,
                         ABrush,
                         false,
                         idmNormal,
                         -1,
                         nullptr,
                         cache->Image());
        return;
    }
    // Reached for shadowed images, empty image rectangles and controls that don't cache; here the
    // effects are applied during the draw itself and nothing is kept.
    DrawImageOrGlyph(DC,
                     AImageRect,
                     ADrawRect,
                     AFlags.LeftBottomTransparent,
                     bkColor,
                     ABrush,
                     AFlags.Smooth,
                     mode,
                     AIndex,
                     AImages,
                     hasGlyph ? AGlyph : nullptr);
}
