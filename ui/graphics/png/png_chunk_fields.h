#pragma once

// What the chunk classes of both PNG readers (the picture's chunks and the skin image's layers)
// keep and check alike: the header's fields with the decoded image they describe, the checks of
// a header, palette and transparency body, the time stamp and the compressed text. Each reader
// decides whether a failed check raises its own error or reports failure.

#include "platform/fw/object.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/graphics/png/png_codec.h"

#include <QByteArray>

#include <array>
#include <vector>

/// The chunk type a chunk class stands for: its name past a prefix of `PrefixLength`
/// characters when that rest has four letters, else empty.
QByteArray PngClassChunkType(TClass AClass, qsizetype PrefixLength);

/// What is wrong with a header's fields, the first fault in the order they are checked.
enum class TPngHeaderFault {
    None,
    /// Wider or higher than 65535 pixels.
    SizeExceeds,
    UnknownCompression,
    UnknownInterlace,
    /// Not the image's first chunk, empty, or a colour type and depth the format does not have.
    Invalid,
    /// More pixels than any image of ours may hold.
    TooManyPixels,
};
TPngHeaderFault CheckPngHeader(const TPngHeaderFields &Fields, bool FirstChunk);

/// The header's fields and the decoded image they describe: a bottom-up device-independent
/// bitmap with its colour table and, for images with alpha, a separate alpha plane.
class TPngHeaderImage : public TPngHeaderFields
{
public:
    bool UsesPalette = false;
    /// The header and colour table of the stored bits, as drawing hands them to the platform.
    BITMAPINFO DibInfo{};
    Integer RowStride = 0;
    /// The stored bits (null without storage); the header owns them.
    Byte *PixelBits = nullptr;
    /// Width x Height alpha values, top row first; empty without alpha.
    std::vector<Byte> AlphaPlane;

    void ReleaseImage();
    /// The storage as the codec sees it.
    TPngPixels Pixels() const;
    /// Takes the fields of a header chunk body and checks them (a body of fewer than 13 bytes
    /// is Invalid and leaves the fields as they are).
    TPngHeaderFault ReadHeaderBody(const QByteArray &Body, bool FirstChunk);
    /// The header chunk body of the fields with `Interlacing` as the interlace method. 2-bit
    /// images are held in 4 bits per pixel, so their depth becomes 4 first and is written so
    /// from now on.
    QByteArray HeaderBody(Byte Interlacing);

protected:
    /// Takes the fields (the storage is left alone).
    void SetFields(const TPngHeaderFields &Fields) { TPngHeaderFields::operator=(Fields); }
    /// Builds empty storage for the header's format (freeing the old one).
    void AllocateStorage();
    /// Copies the other header's bits, alpha plane and colour table into storage of the same
    /// format.
    void CopyImageFrom(const TPngHeaderImage &Source);

private:
    // Held here rather than in a platform bitmap, whose extent is smaller than the largest
    // image the format allows.
    std::vector<Byte> FBits;
};

/// Fills the first 2^BitCount entries of a colour table with the grey ramp of that depth
/// through the gamma table.
void FillPngGreyRamp(std::array<RGBQUAD, 256> &Colors,
                     Integer BitCount,
                     const std::array<Byte, 256> &Gamma);

/// Whether a palette body of `Size` bytes holds whole entries, at most 256 of them.
inline bool IsValidPngPaletteSize(Cardinal Size)
{
    return Size % 3 == 0 && Size / 3 <= 256;
}
/// Enters the palette body's entries into a colour table through the gamma table.
void FillPngPalette(const QByteArray &Body,
                    std::array<RGBQUAD, 256> &Colors,
                    const std::array<Byte, 256> &Gamma);

/// The palette body of the first `Count` entries of a colour table, each through the inverse
/// gamma table.
QByteArray PngPaletteBody(const std::array<RGBQUAD, 256> &Colors,
                          Integer Count,
                          const std::array<Byte, 256> &InverseGamma);

/// Reads a transparency body into alpha values (255 past the body); false for a body of more
/// than 256 values.
bool ReadPngTransparency(const QByteArray &Body,
                         Byte ColorType,
                         std::array<Byte, 256> &AlphaValues,
                         bool &IsColorKey);

/// The time stamp of a tIME chunk.
class TPngTimeStamp
{
public:
    /// Takes the fields of a 7-byte body; a body of another length leaves them as they are.
    void ReadTimeStamp(const QByteArray &Body);
    /// The 7-byte body of the fields.
    QByteArray TimeStampBody() const;

    Word Year = 0;
    Byte Month = 0;
    Byte Day = 0;
    Byte Hour = 0;
    Byte Minute = 0;
    Byte Second = 0;
};

/// The text of a zTXt body after its keyword: the inflated text for compression method 0, empty
/// for another method or data that do not inflate. A body too short for a method keeps `Text`.
void ReadPngCompressedText(const QByteArray &Body,
                           Cardinal Size,
                           const QByteArray &Keyword,
                           QByteArray &Text);
