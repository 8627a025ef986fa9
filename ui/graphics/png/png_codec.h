#pragma once

// The PNG codec shared by the picture classes: chunk CRCs, row filters, the interlace passes, the
// packed device-independent storage of each colour type and depth, and the image data reader and
// writer over zlib. The codec never throws: every failure comes back as a TPngFault, and each
// picture class decides whether it raises its own error or keeps what was decoded so far.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/types.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

class TStream;

enum TPngTransparencyKind { tkOpaque, tkColorKey, tkAlpha };
enum TPngRowFilter : Byte { rfNone, rfSub, rfUp, rfAverage, rfPaeth };

/// A set of row filters, one bit per filter.
class TPngRowFilters
{
public:
    constexpr TPngRowFilters() = default;
    constexpr TPngRowFilters(std::initializer_list<TPngRowFilter> Filters)
    {
        for (TPngRowFilter f : Filters) {
            FBits = Byte(FBits | (1U << f));
        }
    }
    constexpr bool Contains(TPngRowFilter Filter) const { return (FBits >> Filter) & 1U; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr Byte Bits() const { return FBits; }
    friend constexpr bool operator==(TPngRowFilters, TPngRowFilters) = default;

private:
    Byte FBits = 0;
};

/// What went wrong while reading or writing the image data.
enum class TPngFault {
    None,
    InvalidCRC,
    MissingMultipleIDAT,
    ZLibError,
    /// The data end (the compressed stream or the file) before the image's last row.
    MissingImageData,
};

/// The seven passes of the interlaced layout.
struct TAdam7Pass
{
    Integer FirstRow;
    Integer FirstColumn;
    Integer RowStep;
    Integer ColumnStep;
};
inline constexpr std::array<TAdam7Pass, 7> Adam7Passes = {{
    {0, 0, 8, 8},
    {0, 4, 8, 8},
    {4, 0, 8, 4},
    {0, 2, 4, 4},
    {2, 0, 4, 2},
    {0, 1, 2, 2},
    {1, 0, 2, 1},
}};
/// The pixels of a pass in a row of `Width` pixels.
inline constexpr Integer PassWidth(const TAdam7Pass &Pass, Integer Width)
{
    return (Width + Pass.ColumnStep - Pass.FirstColumn - 1) / Pass.ColumnStep;
}

/// The CRC-32 of the format (table built on first use); `Crc` continues a running value.
Cardinal PngCrc(const void *Data, std::size_t Count, Cardinal Crc = 0);

Byte PaethPredictor(Byte Left, Byte Above, Byte UpperLeft);
/// Reverses filter type `Filter` in place over `Count` bytes; `Previous` is the row above (all
/// zero for the first row) and `Stride` the bytes of one complete pixel (at least 1). An unknown
/// filter type leaves the row as it is.
void UnfilterRow(Byte Filter, Byte *Row, const Byte *Previous, Integer Stride, Integer Count);
/// Applies filter type `Filter` to `Raw` into `Out` (Count bytes each).
void FilterRow(
    Byte Filter, const Byte *Raw, const Byte *Previous, Integer Stride, Integer Count, Byte *Out);

/// Bytes of one row of `Width` pixels in the file (without its filter byte); 0 for a colour type
/// the format does not have.
Integer RowByteCount(Integer Width, Byte ColorType, Byte BitDepth);
/// The bytes of one complete pixel the row filters look back (1 below a byte per pixel); 0 for
/// an unknown colour type.
Integer PixelStride(Byte ColorType, Byte BitDepth);
/// Whether the format's table has this colour type and bit depth.
bool IsValidFormat(Byte ColorType, Byte BitDepth);
/// Bits per pixel of the stored image: 1, 4 or 8 through a colour table, or 24.
Integer StorageBitCount(Byte ColorType, Byte BitDepth);
/// Whether the stored image has a separate alpha plane (grey and alpha, RGBA).
inline bool HasAlphaPlane(Byte ColorType)
{
    return ColorType == 4 || ColorType == 6;
}

/// The decoded image as a packed device-independent bitmap: bottom-up rows of `RowStride`
/// bytes, a colour table, and for images with alpha a plane of Width x Height bytes (top row
/// first, no padding).
struct TPngPixels
{
    Integer Width = 0;
    Integer Height = 0;
    Byte ColorType = 0;
    /// The file's bit depth (2 stays 2 while decoding; the storage holds it in 4 bits).
    Byte BitDepth = 0;
    Integer BitCount = 0;
    Integer RowStride = 0;
    Byte *Bits = nullptr;
    Byte *Alpha = nullptr;

    /// Row `Y` counted from the top.
    Byte *Row(Integer Y) const { return Bits + std::ptrdiff_t(RowStride) * (Height - 1 - Y); }
    Byte *AlphaRow(Integer Y) const
    {
        return Alpha == nullptr ? nullptr : Alpha + std::ptrdiff_t(Width) * Y;
    }
};

/// A sample of `Bits` bits (1, 2, 4 or 8) at position `Index` of a packed row, most
/// significant bits first.
Byte PackedSample(const Byte *Row, Integer Index, Integer Bits);
void SetPackedSample(Byte *Row, Integer Index, Integer Bits, Byte Value);

/// Stores one unfiltered file row (a pass row when `ColumnStep` > 1) into row `Y` of the image:
/// 2-bit samples widened to 4 bits (grey x 5), 16-bit samples by their most significant byte,
/// colour samples through `Gamma`, alpha into the alpha plane.
void StoreRow(const TPngPixels &Image,
              const Byte *Raw,
              Integer Y,
              Integer FirstColumn,
              Integer ColumnStep,
              Integer Count,
              const Byte *Gamma);
/// The reverse: fills one file row from row `Y` of the image; colour samples through
/// `InverseGamma`, 16-bit samples with a zero low byte. Packed rows are cleared first.
void FetchRow(const TPngPixels &Image,
              Byte *Raw,
              Integer Y,
              Integer FirstColumn,
              Integer ColumnStep,
              Integer Count,
              const Byte *InverseGamma);

/// Reads the image data that starts at the body of an IDAT chunk and may continue in the IDAT
/// chunks right after it, checking each chunk's CRC.
class TPngDataReader
{
public:
    /// `Stream` stands at the first body byte of an IDAT chunk of `Size` bytes.
    TPngDataReader(TStream *Stream, Cardinal Size);
    ~TPngDataReader();
    TPngDataReader(const TPngDataReader &) = delete;
    TPngDataReader &operator=(const TPngDataReader &) = delete;

    /// Decodes the whole image into `Image` (plain or interlaced), then checks the CRC of the
    /// chunk it ended in; the stream then stands after that chunk. Data that end before the
    /// last row are a fault: the rows they do not reach stay as they were.
    TPngFault Decode(const TPngPixels &Image, bool Interlaced, const Byte *Gamma);
    /// zlib's result code behind a ZLibError fault.
    Integer ZLibResult() const { return FZResult; }
    /// Whether every row of the image was decoded (a fault may still follow in the CRC of the
    /// chunk the data ended in).
    bool RowsComplete() const { return FRowsComplete; }

private:
    /// Sets up the inflate stream; the chunk's data end where its body does.
    void BeginInflate(Cardinal Size);
    /// Fills `Count` bytes, moving on to the next IDAT chunk where one ends; fewer when the data
    /// run out or fail.
    Integer InflateRows(Byte *Buffer, Integer Count);
    bool NextChunk();
    bool ReadRows(const TPngPixels &Image, const TAdam7Pass &Pass, const Byte *Gamma);
    void DecodePlain(const TPngPixels &Image, const Byte *Gamma);
    void DecodeAdam7(const TPngPixels &Image, const Byte *Gamma);
    /// Ends the inflate stream and checks the CRC of the chunk it ended in.
    void EndInflate();

    struct TState;
    std::unique_ptr<TState> F;
    TStream *FStream;
    Int64 FChunkEnd = 0;
    Cardinal FCrc = 0;
    Integer FZResult = 0;
    TPngFault FFault = TPngFault::None;
    bool FRowsComplete = false;
};

/// Writes the image data as IDAT chunks of at most `ChunkLimit` bytes through one deflate
/// stream, choosing each row's filter from `Filters`.
class TPngDataWriter
{
public:
    TPngDataWriter(TStream *Stream, Integer Level, Cardinal ChunkLimit, TPngRowFilters Filters);
    ~TPngDataWriter();
    TPngDataWriter(const TPngDataWriter &) = delete;
    TPngDataWriter &operator=(const TPngDataWriter &) = delete;

    void Encode(const TPngPixels &Image, bool Interlaced, const Byte *InverseGamma);

    /// The filter the writer picks for a raw row: the scores of the allowed filters' outputs.
    /// `Previous` is the raw row above; every output row holds `Count` bytes.
    static Byte ChooseRowFilter(TPngRowFilters Filters,
                                const Byte *Raw,
                                const Byte *Previous,
                                Integer Stride,
                                Integer Count,
                                std::array<QByteArray, 5> &Outputs);

private:
    /// Sets up the deflate stream and its output buffer of at most `ChunkLimit` bytes.
    void BeginDeflate(Integer Level, Cardinal ChunkLimit);
    void EndDeflate();
    /// Feeds bytes to deflate; a full output buffer goes out as one IDAT chunk.
    void DeflateRows(const Byte *Data, Integer Count);
    /// Finishes the stream and writes what is left as the last IDAT chunk.
    void FinishDeflate();
    void WriteIdatChunk(Integer Count);
    void EncodeRows(const TPngPixels &Image, const TAdam7Pass &Pass, const Byte *InverseGamma);
    void EncodePlain(const TPngPixels &Image, const Byte *InverseGamma);
    void EncodeAdam7(const TPngPixels &Image, const Byte *InverseGamma);

    struct TState;
    std::unique_ptr<TState> F;
    TStream *FStream;
    TPngRowFilters FFilters;
};

/// The eight bytes every PNG file starts with.
inline constexpr char PngSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
/// Reads the file's first eight bytes; false when they are not the signature.
bool ReadPngSignature(TStream *Stream);
/// Reads a chunk's length and type; false when the data end first.
bool ReadPngChunkHead(TStream *Stream, Cardinal &Size, QByteArray &Type);
/// The big-endian 32-bit value at `p`.
Cardinal PngBigEndian32(const char *p);
/// Appends `Value` as four big-endian bytes.
void AppendPngBigEndian32(QByteArray &Out, Cardinal Value);

/// Writes one chunk: length, type, body and the CRC over type and body.
void WritePngChunk(TStream *Stream, const char *Type, const QByteArray &Body);
/// Reads a chunk body of `Size` bytes and its CRC. False when the data end first (checked
/// before anything is allocated) or the CRC over type and body does not match.
bool ReadPngChunkBody(TStream *Stream, const QByteArray &Type, Cardinal Size, QByteArray &Body);

/// The fields of a header chunk body (at least 13 bytes).
struct TPngHeaderFields
{
    Cardinal Width = 0;
    Cardinal Height = 0;
    Byte BitDepth = 0;
    Byte ColorType = 0;
    Byte CompressionMethod = 0;
    Byte FilterMethod = 0;
    Byte InterlaceMethod = 0;
};
TPngHeaderFields ParsePngHeader(const QByteArray &Body);

/// Sets up the bitmap header of an image's storage and sizes its bits and alpha plane, all
/// zero (the colour table is left as it is). Returns the row stride; nothing is allocated for
/// an empty image or a format without storage.
Integer AllocatePngStorage(Cardinal Width,
                           Cardinal Height,
                           Byte ColorType,
                           Byte BitDepth,
                           BITMAPINFO &Info,
                           std::vector<Byte> &Bits,
                           std::vector<Byte> &Alpha);

/// Whether a transparency chunk of `Size` alpha values marks one key colour: always for grey
/// and RGB images, for palette images when exactly one entry is not opaque.
bool PngTransparencyIsKey(Byte ColorType, const std::array<Byte, 256> &AlphaValues, Cardinal Size);

/// Splits a text chunk body at its first zero byte into keyword and text (bodies of two bytes
/// or less are left alone).
void SplitPngText(const QByteArray &Body, QByteArray &Keyword, QByteArray &Text);

/// Inflates a whole zlib stream, at most `Limit` bytes of output. False, with zlib's message in
/// `Error`, when zlib reports an error or the data end before the stream does.
bool InflateToBuffer(const QByteArray &Data, QByteArray &Out, QByteArray &Error, Integer Limit);
/// Deflates a whole block into a finished zlib stream at `Level`.
bool DeflateToBuffer(const QByteArray &Data, Integer Level, QByteArray &Out, QByteArray &Error);

/// The display gamma table of a gAMA value and its inverse. Entries of `Inverse` that no value
/// maps to keep what they held.
void BuildGammaTables(Cardinal GammaValue,
                      std::array<Byte, 256> &Table,
                      std::array<Byte, 256> &Inverse);

/// The description text of a zlib result code, as the picture's messages quote it.
QString ZLibResultText(Integer Code);
