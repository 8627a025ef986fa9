#pragma once

// BMP files: the file header, the bitmap information header in its 12, 40, 52, 56, 108 or 124
// byte versions, colour tables, bit-field masks and run-length encoded bits. Every size, count
// and offset is checked against the data that is there and against the bitmap limits.

#include "platform/win/gdi/gdi_types.h"

#include <QByteArray>

class TStream;

namespace graphics_internal {

/// An uncompressed device-independent picture: the 40-byte header, the colour table (or the
/// three bit-field masks for BI_BITFIELDS) and the rows in the order the header gives.
struct TDibImage
{
    BITMAPINFO Info;
    QByteArray Bits;
};

/// Reads one BMP file image from the stream's position; raises EInvalidGraphic ("Bitmap image
/// is not valid") for anything damaged or unsupported.
TDibImage ReadBmp(TStream &Stream);
/// Expands run-length encoded rows (8 or 4 bits a pixel, bottom-up) into uncompressed rows of
/// the given size; pixels the codes put outside the picture are dropped. False when a code
/// needs more bytes than there are.
bool DecodeRle(
    const QByteArray &Data, Integer Width, Integer Height, Integer Bits, QByteArray &Out);
/// Writes the picture as a BMP file image with bottom-up rows.
void WriteBmp(TStream &Stream, const TDibImage &Image);

} // namespace graphics_internal
