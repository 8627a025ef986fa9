#pragma once

// Reading the format of device-independent bits given by a caller and converting pixels
// between two bitmap formats.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/gdi/pixel_buffer.h"

namespace gdi_internal {

/// Checks a header (40 bytes or a longer version, 1/4/8/16/24/32 bits, uncompressed or with
/// bit fields) and creates an empty buffer of that format, colour table and masks included.
bool BufferForDibInfo(const BITMAPINFO *info, UINT usage, TPixelBuffer &out);

/// Copies the caller's rows (in the layout the header describes) into a buffer made by
/// BufferForDibInfo.
void LoadDibBits(TPixelBuffer &buffer, const void *bits);

/// A native value of src as a native value of dst: unchanged when the formats match, through
/// the colour otherwise.
DWORD ConvertNative(const TPixelBuffer &src, DWORD value, const TPixelBuffer &dst);

/// Number of colour-table entries a header carries (0 above 8 bits).
Integer DibColorCount(const BITMAPINFOHEADER &header);

} // namespace gdi_internal
