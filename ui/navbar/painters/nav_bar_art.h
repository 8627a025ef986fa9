#pragma once

// The navigation bar's own small pictures, drawn in code: the expand and collapse signs of the
// advanced explorer bar and the Office 2003 views and the navigation pane's bitmaps. Each keeps
// the pixel rules its painter relies on (noted per function).

#include "platform/fw/graphics/bitmap.h"

#include <memory>

/// 22 x 22. The first pixel holds the key colour (magenta) that fills the background; the
/// double chevron (down to expand, up to collapse) is pure blue, which the painter turns into
/// the sign colour; its soft edge pixels carry their opacity in their red value.
std::unique_ptr<TBitmap> DrawAdvExplorerBarSign(bool AExpand);

/// 16 x 16. Magenta corners as the key, a circle shaded from #EDEDED at the top left to #A6A6A6
/// at the bottom right (red falls monotonically with the distance along that diagonal, which the
/// painter's recolouring reads) and a pure black double chevron (down to expand, up to collapse).
std::unique_ptr<TBitmap> DrawOffice11Sign(bool AExpand);

/// The navigation pane's pictures. Each is transparent with its bottom-left pixel (magenta) as
/// the key.
enum TqxNavPaneBitmapKind {
    npbOverflow,     // 13 x 17, a chevron pointing right over a small down arrow
    npbSplitter,     // 37 x 5, a row of grip dots
    npbArrowUp,      // 16 x 16
    npbArrowDown,    // 16 x 16
    npbDefaultLarge, // 32 x 32, a folder
    npbDefaultSmall  // 16 x 16, a folder
};
inline constexpr int NavPaneBitmapKindCount = 6;

std::unique_ptr<TBitmap> DrawNavPaneBitmap(TqxNavPaneBitmapKind AKind);
