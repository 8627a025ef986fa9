#pragma once

// Reading and changing the entries of a logical palette, and finding the entry nearest to a
// colour.

#include "platform/win/gdi/gdi_types.h"

/// Copies up to `count` entries from `first` on; the number copied (0 for an invalid handle or
/// a start past the end). With null `entries` it returns the palette's entry count.
UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY *entries);
/// Replaces up to `count` entries from `first` on; the number replaced.
UINT SetPaletteEntries(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY *entries);
/// The index of the entry nearest to the colour (smallest sum of squared channel differences,
/// the first of equals); CLR_INVALID for an invalid handle.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
