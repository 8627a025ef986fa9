#pragma once

// Bounds every image reader of this library enforces before it allocates anything, so that a
// damaged or hostile file fails as an invalid image instead of exhausting memory.

#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/types.h"

struct TImageLimits
{
    Cardinal MaxDimension = Cardinal(MaxBitmapExtent);
    Int64 MaxPixels = MaxPicturePixels;

    /// Whether a declared size stays within both bounds.
    constexpr bool Allow(Int64 Width, Int64 Height) const
    {
        return Width <= Int64(MaxDimension) && Height <= Int64(MaxDimension)
               && Width * Height <= MaxPixels;
    }
};

/// Chunk and block lengths of the file formats stay below 2^31.
inline constexpr Cardinal MaxChunkLength = 0x7FFFFFFFU;
/// The most bytes a compressed text is inflated to; the rest of a larger text is dropped.
inline constexpr Integer MaxInflatedText = 1 << 20;

/// Whether a block of `Length` bytes (plus `Trailer` bytes after it) fits in the `Remaining`
/// bytes of the source and in the format's length range.
inline constexpr bool BlockFits(Cardinal Length, Int64 Remaining, Integer Trailer = 0)
{
    return Length <= MaxChunkLength && Int64(Length) + Trailer <= Remaining;
}
