#pragma once

// Where the painting layer meets Qt's images: the window layer gives each window a 32-bit
// back buffer and shows it through a QImage; tests and tools can look at any bitmap as one.

#include "platform/win/gdi/gdi_types.h"

#include <QImage>

namespace gdi_internal {

/// A 32-bit top-down bitmap for a window's back buffer (null for a size outside the limits).
HBITMAP CreateBackBuffer(Integer width, Integer height);
/// A copy of the bitmap's pixels as an opaque RGB32 image (null image for an invalid handle).
QImage BitmapToImage(HBITMAP bitmap);
/// A new 32-bit bitmap with the image's pixels (alpha dropped); null for a null image.
HBITMAP ImageToBitmap(const QImage &image);
/// A 32-bit bitmap whose fourth byte is straight alpha as an ARGB32 image (null image for an
/// invalid handle or a bitmap of another depth).
QImage AlphaBitmapToImage(HBITMAP bitmap);
/// A new 32-bit bitmap with the image's pixels and its straight alpha in the fourth byte.
HBITMAP ImageToAlphaBitmap(const QImage &image);

} // namespace gdi_internal
