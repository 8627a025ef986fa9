#pragma once

// Premultiplied alpha for the splash picture: a layered window shows colours already multiplied
// by their pixel's alpha.

#include "platform/win/types.h"

#include <array>

class TBitmap;

/// Entry alpha * 256 + colour holds alpha * colour div 255 (truncating); the table is symmetric
/// in its two indexes.
using TPremultiplyTable = std::array<Byte, 65536>;

const TPremultiplyTable &PremultiplyTable();

/// Multiplies blue, green and red of every pixel of a 32-bit bitmap by its alpha byte (the
/// fourth), which stays as it is. Bitmaps of other formats carry no alpha and are left alone.
void PremultiplyAlpha(TBitmap *Bitmap);
