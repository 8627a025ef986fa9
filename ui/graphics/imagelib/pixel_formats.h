#pragma once

// The pixel formats and colour tables of the bitmaps the image library fills: the framework
// bitmap's formats and logical-palette entries.

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/gdi_types.h"

#include <vector>

/// A colour table of at most 256 entries.
using TPaletteEntries = std::vector<PALETTEENTRY>;
