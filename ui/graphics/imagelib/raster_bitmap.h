#pragma once

// Hands a decoded raster to the framework's bitmap, until the image library's graphic classes
// are bitmaps themselves.

#include "ui/graphics/imagelib/raster_image.h"

class TBitmap;

/// Gives `Bitmap` the raster's format, size, colour table, pixels and transparent colour; 32-bit
/// rows keep their alpha bytes. An empty raster empties the bitmap.
void AssignRasterToBitmap(const TImageRaster &Raster, TBitmap *Bitmap);
