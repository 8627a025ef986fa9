/*
 * Turns the compressed data of a PNG into stored pixel rows and back, and reads and writes the
 * chunks that carry it. On reading, one zlib stream is fed from consecutive IDAT chunks while a
 * running CRC is kept; each row is inflated, unfiltered against the row before it and stored. On
 * writing, rows are fetched, filtered and deflated into a buffer that goes out as an IDAT chunk
 * whenever it is full. Reader and writer each hold their zlib state for a single image, and an
 * interlaced image sends its passes through that same stream one after another. Reader failures
 * are kept in a fault field and returned by Decode.
 */
#include "platform/fw/streams.h"
#include "ui/graphics/image_limits.h"
#include "ui/graphics/png/png_codec.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

// The image data and the chunks around it: the reader that inflates the rows of one or more
// IDAT chunks, the writer that filters and deflates them, and the framing of single chunks.

namespace {

// The most compressed bytes read at one time. It is also the size of the reader's input buffer, so
// each read into that buffer is capped by it.
constexpr Integer InputBlock = 65535;

Cardinal BigEndian(const Byte *p)
{
    return PngBigEndian32(reinterpret_cast<const char *>(p));
}

} // namespace

// The most significant byte comes first: 00 00 01 02 gives 256 + 2 = 258. Going through Byte keeps
// values from 0x80 up from being sign-extended where char is signed, and widening before the shift
// keeps the top byte out of an int's sign bit.
Cardinal PngBigEndian32(const char *p)
{
    const auto *b = reinterpret_cast<const Byte *>(p);
    return (Cardinal(b[0]) << 24) | (Cardinal(b[1]) << 16) | (Cardinal(b[2]) << 8) | b[3];
}

void AppendPngBigEndian32(QByteArray &Out, Cardinal Value)
{
    Out.append(char(Value >> 24));
    Out.append(char(Value >> 16));
    Out.append(char(Value >> 8));
    Out.append(char(Value));
}

// --- reading the image data ---

struct TPngDataReader::TState
{
    // Zeroed because zlib reads the allocator fields and the input fields at start-up; null
    // allocators select its own.
    z_stream Z{};
    // True while zlib holds memory for this stream, that is, while an inflateEnd is still owed.
    bool Open = false;
    std::vector<Byte> Input = std::vector<Byte>(InputBlock);
};

// The stream must stand at the first byte of an IDAT body, just past the chunk's length and type,
// and Size is that body's length. The stream is not freed here and must outlive the reader.
TPngDataReader::TPngDataReader(TStream *Stream, Cardinal Size)
    : F(std::make_unique<TState>())
    , FStream(Stream)
{
    BeginInflate(Size);
}

void TPngDataReader::BeginInflate(Cardinal Size)
{
    FChunkEnd = FStream->Position() + Size;
    // A chunk's CRC covers its type as well as its body. The type has already been read by now, so
    // its bytes are put in by hand.
    FCrc = PngCrc("IDAT", 4);
    FZResult = inflateInit(&F->Z);
    if (FZResult != Z_OK) {
        FFault = TPngFault::ZLibError;
    } else {
        F->Open = true;
    }
}

TPngDataReader::~TPngDataReader()
{
    // After a failed decode EndInflate has not run, so the zlib memory is released here.
    if (F->Open) {
        inflateEnd(&F->Z);
    }
}

// Called once the current body is used up. It checks that body's CRC, then reads the next chunk's
// length and type, and leaves the stream at the start of the new body. Another chunk type here
// means the image data ended too early, since IDAT chunks must follow each other directly.
bool TPngDataReader::NextChunk()
{
    std::array<Byte, 4> crc{};
    if (FStream->Read(crc.data(), 4) != 4 || BigEndian(crc.data()) != FCrc) {
        FFault = TPngFault::InvalidCRC;
        return false;
    }
    std::array<Byte, 8> header{};
    if (FStream->Read(header.data(), 8) != 8 || std::memcmp(header.data() + 4, "IDAT", 4) != 0) {
        FFault = TPngFault::MissingMultipleIDAT;
        return false;
    }
    // Both the CRC and the end position belong to one chunk, so they start again here while the
    // zlib stream runs on across the boundary.
    FCrc = PngCrc("IDAT", 4);
    FChunkEnd = FStream->Position() + BigEndian(header.data());
    return true;
}

// Fills Buffer with up to Count inflated bytes and returns how many it got; a smaller number means
// the data ended or failed. Compressed input left over stays in the zlib state for the next call,
// so chunk borders need not match row borders.
Integer TPngDataReader::InflateRows(Byte *Buffer, Integer Count)
{
    z_stream &z = F->Z;
    z.next_out = Buffer;
    z.avail_out = uInt(Count);
    // A finished stream has nothing more to give, whatever chunk follows.
    while (z.avail_out > 0 && FZResult != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (FStream->Position() >= FChunkEnd && !NextChunk()) {
                break;
            }
            const auto want = Integer(std::min<Int64>(InputBlock, FChunkEnd - FStream->Position()));
            const Integer got = want > 0 ? FStream->Read(F->Input.data(), want) : 0;
            if (got <= 0) {
                break;
            }
            // The CRC is taken over the compressed bytes as they are read, before zlib uses them.
            FCrc = PngCrc(F->Input.data(), std::size_t(got), FCrc);
            z.next_in = F->Input.data();
            z.avail_in = uInt(got);
        }
        FZResult = inflate(&z, Z_NO_FLUSH);
        // A preset dictionary never occurs in image data; waiting for one would never end.
        if (FZResult < 0 || FZResult == Z_NEED_DICT) {
            FFault = TPngFault::ZLibError;
            break;
        }
        if (FZResult == Z_STREAM_END) {
            break;
        }
    }
    // zlib counts down the room that is left: 101 bytes asked for with 40 still free means 61
    // delivered.
    return Count - Integer(z.avail_out);
}

bool TPngDataReader::ReadRows(const TPngPixels &Image, const TAdam7Pass &Pass, const Byte *Gamma)
{
    const Integer width = PassWidth(Pass, Image.Width);
    const Integer rowSize = RowByteCount(width, Image.ColorType, Image.BitDepth);
    // A narrow image can have no pixels in some interlace passes. Such a pass takes up no bytes in
    // the data, not even filter bytes, so it counts as a success and the next pass goes on.
    if (rowSize == 0) {
        return true;
    }
    const Integer stride = PixelStride(Image.ColorType, Image.BitDepth);
    // The extra byte in front holds the row's filter type.
    std::vector<Byte> current(std::size_t(rowSize) + 1);
    // Starts as zeros, because the first row of every pass is filtered as if a row of zeros stood
    // above it.
    std::vector<Byte> previous(std::size_t(rowSize) + 1);
    for (Integer y = Pass.FirstRow; y < Image.Height; y += Pass.RowStep) {
        if (InflateRows(current.data(), rowSize + 1) < rowSize + 1) {
            // The data failed, or ran out: a picture with rows missing is no picture.
            if (FFault == TPngFault::None) {
                FFault = TPngFault::MissingImageData;
            }
            return false;
        }
        UnfilterRow(current[0], current.data() + 1, previous.data() + 1, stride, rowSize);
        StoreRow(Image, current.data() + 1, y, Pass.FirstColumn, Pass.ColumnStep, width, Gamma);
        // The row just unfiltered becomes the reference for the next one; swapping avoids a copy.
        current.swap(previous);
    }
    return true;
}

void TPngDataReader::EndInflate()
{
    // Clearing the flag with the release keeps the destructor from ending the same stream twice.
    inflateEnd(&F->Z);
    F->Open = false;
    // What the inflater did not need of the current chunk still counts for its CRC.
    while (FStream->Position() < FChunkEnd) {
        const auto want = Integer(std::min<Int64>(InputBlock, FChunkEnd - FStream->Position()));
        const Integer got = FStream->Read(F->Input.data(), want);
        if (got <= 0) {
            break;
        }
        FCrc = PngCrc(F->Input.data(), std::size_t(got), FCrc);
    }
    std::array<Byte, 4> crc{};
    if (FStream->Read(crc.data(), 4) != 4 || BigEndian(crc.data()) != FCrc) {
        FFault = TPngFault::InvalidCRC;
    }
}

void TPngDataReader::DecodePlain(const TPngPixels &Image, const Byte *Gamma)
{
    // Starts of 0 and steps of 1 describe the whole image as a single pass.
    ReadRows(Image, TAdam7Pass{0, 0, 1, 1}, Gamma);
}

void TPngDataReader::DecodeAdam7(const TPngPixels &Image, const Byte *Gamma)
{
    for (const TAdam7Pass &pass : Adam7Passes) {
        // A failed pass ends the decoding, as later passes need the same stream to continue from
        // the right place.
        if (!ReadRows(Image, pass, Gamma)) {
            break;
        }
    }
}

TPngFault TPngDataReader::Decode(const TPngPixels &Image, bool Interlaced, const Byte *Gamma)
{
    // A fault at this point comes from starting zlib in the constructor, or from an earlier
    // decode.
    if (FFault != TPngFault::None) {
        return FFault;
    }
    if (Interlaced) {
        DecodeAdam7(Image, Gamma);
    } else {
        DecodePlain(Image, Gamma);
    }
    if (FFault == TPngFault::None) {
        // Set before the closing CRC check, so a bad CRC on the last chunk is still reported while
        // the flag tells that all rows were stored.
        FRowsComplete = true;
        EndInflate();
    }
    return FFault;
}

// --- writing the image data ---

struct TPngDataWriter::TState
{
    z_stream Z{};
    bool Open = false;
    std::vector<Byte> Output;
};

TPngDataWriter::TPngDataWriter(TStream *Stream,
                               Integer Level,
                               Cardinal ChunkLimit,
                               TPngRowFilters Filters)
    : F(std::make_unique<TState>())
    , FStream(Stream)
    , FFilters(Filters)
{
    BeginDeflate(Level, ChunkLimit);
}

TPngDataWriter::~TPngDataWriter()
{
    // Does nothing after a finished Encode, because EndDeflate clears the open flag.
    EndDeflate();
}

void TPngDataWriter::BeginDeflate(Integer Level, Cardinal ChunkLimit)
{
    // Levels outside 0 to 9 are clamped, so -1, which is zlib's default level, becomes 0 here and
    // stores without compression.
    F->Open = deflateInit(&F->Z, std::clamp(Level, 0, 9)) == Z_OK;
    F->Output.resize(std::min<std::size_t>(ChunkLimit, MaxChunkLength));
}

void TPngDataWriter::EndDeflate()
{
    if (F->Open) {
        deflateEnd(&F->Z);
        F->Open = false;
    }
}

// The array only points at the output buffer. That is enough because WritePngChunk copies the body
// before it returns, and only then is the buffer filled again.
void TPngDataWriter::WriteIdatChunk(Integer Count)
{
    WritePngChunk(FStream,
                  "IDAT",
                  QByteArray::fromRawData(reinterpret_cast<const char *>(F->Output.data()), Count));
}

// Returns once zlib has taken in all of Data, so the caller may reuse its memory at once. The
// compressed output may stay in the buffer across calls, and next_out and avail_out must already
// point into it.
void TPngDataWriter::DeflateRows(const Byte *Data, Integer Count)
{
    z_stream &z = F->Z;
    // zlib's field is not const, but deflate only reads its input.
    z.next_in = const_cast<Byte *>(Data);
    z.avail_in = uInt(Count);
    while (z.avail_in > 0) {
        // A full buffer goes out as one chunk of the limit's size.
        if (z.avail_out == 0) {
            WriteIdatChunk(Integer(F->Output.size()));
            z.next_out = F->Output.data();
            z.avail_out = uInt(F->Output.size());
        }
        if (deflate(&z, Z_NO_FLUSH) < 0) {
            return;
        }
    }
}

// Drains what zlib still holds. While deflate reports neither the end nor an error, it has run out
// of room, so the next turn writes the full buffer and goes on.
void TPngDataWriter::FinishDeflate()
{
    z_stream &z = F->Z;
    for (;;) {
        if (z.avail_out == 0) {
            WriteIdatChunk(Integer(F->Output.size()));
            z.next_out = F->Output.data();
            z.avail_out = uInt(F->Output.size());
        }
        const int result = deflate(&z, Z_FINISH);
        if (result == Z_STREAM_END || result < 0) {
            break;
        }
    }
    // The last chunk is usually shorter: a buffer of 1000 with 300 free gives a chunk of 700.
    const auto filled = Integer(F->Output.size() - z.avail_out);
    if (filled > 0) {
        WriteIdatChunk(filled);
    }
}

// Filters the row with each allowed filter and returns the type whose output looks most
// repetitive, leaving that output in Outputs. Previous must be the unfiltered row above.
Byte TPngDataWriter::ChooseRowFilter(TPngRowFilters Filters,
                                     const Byte *Raw,
                                     const Byte *Previous,
                                     Integer Stride,
                                     Integer Count,
                                     std::array<QByteArray, 5> &Outputs)
{
    for (Byte f = rfSub; f <= rfPaeth; ++f) {
        if (Filters.Contains(TPngRowFilter(f))) {
            Outputs[f].resize(Count);
            FilterRow(f, Raw, Previous, Stride, Count, reinterpret_cast<Byte *>(Outputs[f].data()));
        }
    }
    // The unfiltered row is always provided, even if rfNone is not allowed, because it is the
    // result when no filter scores above zero.
    Outputs[rfNone] = QByteArray(reinterpret_cast<const char *>(Raw), Count);
    if (Filters.Empty() || Filters == TPngRowFilters{rfNone}) {
        return rfNone;
    }
    Byte best = rfNone;
    Integer bestScore = 0;
    for (Byte f = rfNone; f <= rfPaeth; ++f) {
        if (!Filters.Contains(TPngRowFilter(f))) {
            continue;
        }
        // With a single allowed filter there is nothing to compare, so scoring is skipped.
        if (Filters == TPngRowFilters{TPngRowFilter(f)}) {
            return f;
        }
        const auto *out = reinterpret_cast<const Byte *>(Outputs[f].constData());
        Integer score = 0;
        // Counts bytes equal to one of the two before them, as a cheap guess at how well the row
        // will compress. For 5 5 5 7 5 the third and fifth bytes count, so the score is 2.
        for (Integer j = 2; j < Count; ++j) {
            if (out[j] == out[j - 1] || out[j] == out[j - 2]) {
                ++score;
            }
        }
        // The strict comparison leaves a tie with the lower filter type.
        if (score > bestScore) {
            best = f;
            bestScore = score;
        }
    }
    return best;
}

void TPngDataWriter::EncodeRows(const TPngPixels &Image,
                                const TAdam7Pass &Pass,
                                const Byte *InverseGamma)
{
    const Integer width = PassWidth(Pass, Image.Width);
    const Integer rowSize = RowByteCount(width, Image.ColorType, Image.BitDepth);
    if (rowSize == 0) {
        return;
    }
    const Integer stride = PixelStride(Image.ColorType, Image.BitDepth);
    std::vector<Byte> raw(static_cast<std::size_t>(rowSize));
    // Zeros stand in for the row above the first one of each pass, matching what the reader
    // assumes.
    std::vector<Byte> previous(static_cast<std::size_t>(rowSize));
    std::array<QByteArray, 5> outputs;
    for (Integer y = Pass.FirstRow; y < Image.Height; y += Pass.RowStep) {
        FetchRow(Image, raw.data(), y, Pass.FirstColumn, Pass.ColumnStep, width, InverseGamma);
        const Byte filter
            = ChooseRowFilter(FFilters, raw.data(), previous.data(), stride, rowSize, outputs);
        // The unfiltered row is kept as the next row's reference. The swap comes after the
        // filtering, which needs both rows, and the filtered bytes already sit in outputs.
        previous.swap(raw);
        // The filter type goes into the stream directly ahead of its row, where the reader expects
        // it.
        DeflateRows(&filter, 1);
        DeflateRows(reinterpret_cast<const Byte *>(outputs[filter].constData()), rowSize);
    }
}

void TPngDataWriter::Encode(const TPngPixels &Image, bool Interlaced, const Byte *InverseGamma)
{
    if (!F->Open) {
        return;
    }
    // No chunk can be longer than the whole compressed image, so the buffer never needs to be.
    const Int64 rawSize
        = (Int64(RowByteCount(Image.Width, Image.ColorType, Image.BitDepth)) + 1) * Image.Height;
    // The raw size counts one filter byte per row: 100 by 50 pixels of 8-bit RGB give (300 + 1) *
    // 50 = 15050. Interlacing splits the image into more rows with more filter bytes, so the
    // estimate is doubled.
    const auto bound = std::size_t(deflateBound(&F->Z, uLong(rawSize * (Interlaced ? 2 : 1))));
    // Keeps at least one byte even for a chunk limit of 0; with no room at all, the deflate loops
    // could never move forward.
    F->Output.resize(std::max<std::size_t>(1, std::min(F->Output.size(), bound + 1024)));
    F->Z.next_out = F->Output.data();
    F->Z.avail_out = uInt(F->Output.size());
    if (Interlaced) {
        EncodeAdam7(Image, InverseGamma);
    } else {
        EncodePlain(Image, InverseGamma);
    }
    // Releases the zlib state, so a writer encodes one image only; a second call stops at the
    // check on top.
    EndDeflate();
}

void TPngDataWriter::EncodePlain(const TPngPixels &Image, const Byte *InverseGamma)
{
    EncodeRows(Image, TAdam7Pass{0, 0, 1, 1}, InverseGamma);
    FinishDeflate();
}

void TPngDataWriter::EncodeAdam7(const TPngPixels &Image, const Byte *InverseGamma)
{
    for (const TAdam7Pass &pass : Adam7Passes) {
        EncodeRows(Image, pass, InverseGamma);
    }
    // The stream is finished once, after the last pass, because all passes share it.
    FinishDeflate();
}

bool ReadPngSignature(TStream *Stream)
{
    char signature[8] = {};
    // A stream shorter than eight bytes counts as a mismatch. On success it is left at the first
    // chunk.
    return Stream->Read(signature, 8) == 8 && std::memcmp(signature, PngSignature, 8) == 0;
}

// Size and Type keep their old values if fewer than eight bytes are left.
bool ReadPngChunkHead(TStream *Stream, Cardinal &Size, QByteArray &Type)
{
    char head[8] = {};
    if (Stream->Read(head, 8) != 8) {
        return false;
    }
    Size = PngBigEndian32(head);
    Type = QByteArray(head + 4, 4);
    return true;
}

void WritePngChunk(TStream *Stream, const char *Type, const QByteArray &Body)
{
    QByteArray out;
    // Twelve bytes go around the body: four each for length, type and CRC.
    out.reserve(Body.size() + 12);
    AppendPngBigEndian32(out, Cardinal(Body.size()));
    out.append(Type, 4);
    out.append(Body);
    // The CRC covers type and body but not the length, so it starts four bytes in.
    AppendPngBigEndian32(out, PngCrc(out.constData() + 4, std::size_t(Body.size()) + 4));
    Stream->WriteBuffer(out.constData(), Integer(out.size()));
}

bool ReadPngChunkBody(TStream *Stream, const QByteArray &Type, Cardinal Size, QByteArray &Body)
{
    // A length past the end of the data is a chunk cut short: its CRC cannot match.
    if (!BlockFits(Size, Stream->Size() - Stream->Position(), 4)) {
        return false;
    }
    // Sized only after the check above, so a length that runs past the data is not allocated.
    Body.resize(qsizetype(Size));
    std::array<Byte, 4> crc{};
    if (Stream->Read(Body.data(), Integer(Size)) != Integer(Size)
        || Stream->Read(crc.data(), 4) != 4) {
        return false;
    }
    // The type's CRC is the starting value for the body's, which gives the same result as one run
    // over both.
    const Cardinal expected = PngCrc(Body.constData(),
                                     std::size_t(Body.size()),
                                     PngCrc(Type.constData(), std::size_t(Type.size())));
    return BigEndian(crc.data()) == expected;
}

TPngHeaderFields ParsePngHeader(const QByteArray &Body)
{
    TPngHeaderFields f;
    // The header body is 13 bytes: two 4-byte sizes and five single bytes. Anything shorter gives
    // the default fields.
    if (Body.size() < 13) {
        return f;
    }
    const auto *b = reinterpret_cast<const Byte *>(Body.constData());
    f.Width = BigEndian(b);
    f.Height = BigEndian(b + 4);
    f.BitDepth = b[8];
    f.ColorType = b[9];
    f.CompressionMethod = b[10];
    f.FilterMethod = b[11];
    f.InterlaceMethod = b[12];
    return f;
}

// Fills in the bitmap header, sizes the pixel and alpha buffers to match and returns the bytes per
// row. For an empty image or an unsupported format both buffers stay empty, but the header is
// still filled in.
Integer AllocatePngStorage(Cardinal Width,
                           Cardinal Height,
                           Byte ColorType,
                           Byte BitDepth,
                           BITMAPINFO &Info,
                           std::vector<Byte> &Bits,
                           std::vector<Byte> &Alpha)
{
    const Integer bitCount = StorageBitCount(ColorType, BitDepth);
    BITMAPINFOHEADER &h = Info.bmiHeader;
    h = BITMAPINFOHEADER{};
    h.biSize = 40;
    h.biWidth = LONG(Width);
    // A positive height means the rows are stored bottom-up.
    h.biHeight = LONG(Height);
    h.biPlanes = 1;
    h.biBitCount = Word(bitCount);
    h.biCompression = BI_RGB;
    Bits.clear();
    Bits.shrink_to_fit();
    Alpha.clear();
    const Integer stride = DibRowBytes(Integer(Width), bitCount);
    if (bitCount == 0 || Width == 0 || Height == 0) {
        return stride;
    }
    // One byte per pixel in a plane of its own, starting fully transparent.
    if (HasAlphaPlane(ColorType)) {
        Alpha.assign(std::size_t(Width) * Height, 0);
    }
    Bits.assign(std::size_t(stride) * Height, 0);
    return stride;
}

// Tells whether transparency amounts to one key. For palette images exactly one of the first Size
// entries must differ from 255: 255, 0, 255 gives true, while 0, 128 gives false. Grey and RGB
// images always use a key, and types with an alpha channel never do.
bool PngTransparencyIsKey(Byte ColorType, const std::array<Byte, 256> &AlphaValues, Cardinal Size)
{
    if (ColorType != 3) {
        return ColorType == 0 || ColorType == 2;
    }
    // Size may be larger than the table, so it is capped at 256 entries.
    const auto count = std::min<std::size_t>(Size, AlphaValues.size());
    return std::count_if(AlphaValues.begin(),
                         AlphaValues.begin() + std::ptrdiff_t(count),
                         [](Byte a) { return a != 255; })
           == 1;
}

void SplitPngText(const QByteArray &Body, QByteArray &Keyword, QByteArray &Text)
{
    // A body this short leaves both outputs as they were.
    if (Body.size() <= 2) {
        return;
    }
    const qsizetype zero = Body.indexOf('\0');
    // The first zero byte separates the two parts, and later ones stay in the text. Without a zero
    // the whole body is the keyword and the text is empty.
    Keyword = zero < 0 ? Body : Body.left(zero);
    Text = zero < 0 ? QByteArray() : Body.mid(zero + 1);
}
