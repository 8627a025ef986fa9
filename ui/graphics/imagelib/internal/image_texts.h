#pragma once

// The image library's message texts.

inline constexpr const char16_t *SInvalidColorDepth
    = u"Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
inline constexpr const char16_t *SInvalidSampleCount
    = u"Sample count per pixel does not correspond to the given color scheme.";
inline constexpr const char16_t *SIndexedNotSupported
    = u"Conversion between indexed and non-indexed pixel formats is not supported.";
inline constexpr const char16_t *SConversionImpossible
    = u"Color conversion failed. Could not find a proper method.";

inline constexpr const char16_t *SLZ77DecompressionError = u"LZ77 decompression error.";

inline constexpr const char16_t *SInvalidImage
    = u"Cannot load image. Invalid or unexpected %1 image format.";
inline constexpr const char16_t *SUnsupportedScheme
    = u"Cannot load image. %1 not supported for %2 files.";
inline constexpr const char16_t *SCompressionScheme = u"The compression scheme is";
inline constexpr const char16_t *SInvalidCRC = u"Cannot load image. CRC error found in %1 file.";
inline constexpr const char16_t *SInvalidPalette
    = u"Cannot load image. Palette in %1 file is invalid.";
inline constexpr const char16_t *SInvalidColorFormat = u"Invalid color format in %1 file.";
inline constexpr const char16_t *SCompressionError
    = u"Cannot load image. Compression error found in %1 file.";
inline constexpr const char16_t *SExtraCompressedData
    = u"Cannot load image. Extra compressed data found in %1 file.";
inline constexpr const char16_t *SUnexpectedCriticalChunk
    = u"Cannot load PNG image. Unexpected but critical chunk detected.";
inline constexpr const char16_t *SPreparing = u"Preparing...";
inline constexpr const char16_t *STransfering = u"Transfering...";
inline constexpr const char16_t *SPNGFormatName = u"PNG";
