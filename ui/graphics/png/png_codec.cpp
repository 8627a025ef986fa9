#include "ui/graphics/png/png_codec.h"

#include "platform/fw/streams.h"
#include "platform/win/arithmetic.h"
#include "ui/graphics/image_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

constexpr Integer InputBlock = 65535;
constexpr Integer TextStep = 256;

const std::array<Cardinal, 256> &CrcTable()
{
    static const std::array<Cardinal, 256> table = [] {
        std::array<Cardinal, 256> t{};
        for (Cardinal n = 0; n < 256; ++n) {
            Cardinal c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    return table;
}

Cardinal BigEndian(const Byte *p)
{
    return (Cardinal(p[0]) << 24) | (Cardinal(p[1]) << 16) | (Cardinal(p[2]) << 8) | p[3];
}

void PutBigEndian(QByteArray &out, Cardinal value)
{
    out.append(char(value >> 24));
    out.append(char(value >> 16));
    out.append(char(value >> 8));
    out.append(char(value));
}

/// Bytes per sample of a 8- or 16-bit format.
Integer SampleBytes(Byte bitDepth)
{
    return bitDepth == 16 ? 2 : 1;
}

} // namespace

Cardinal PngCrc(const void *Data, std::size_t Count, Cardinal Crc)
{
    const auto &table = CrcTable();
    Cardinal c = Crc ^ 0xFFFFFFFFU;
    const auto *p = static_cast<const Byte *>(Data);
    for (std::size_t i = 0; i < Count; ++i) {
        c = table[(c ^ p[i]) & 0xFFU] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

Byte PaethPredictor(Byte Left, Byte Above, Byte UpperLeft)
{
    const Integer p = Integer(Left) + Above - UpperLeft;
    const Integer pa = std::abs(p - Left);
    const Integer pb = std::abs(p - Above);
    const Integer pc = std::abs(p - UpperLeft);
    if (pa <= pb && pa <= pc) {
        return Left;
    }
    return pb <= pc ? Above : UpperLeft;
}

void UnfilterRow(Byte Filter, Byte *Row, const Byte *Previous, Integer Stride, Integer Count)
{
    switch (Filter) {
    case rfSub:
        for (Integer i = Stride; i < Count; ++i) {
            Row[i] = Byte(Row[i] + Row[i - Stride]);
        }
        break;
    case rfUp:
        for (Integer i = 0; i < Count; ++i) {
            Row[i] = Byte(Row[i] + Previous[i]);
        }
        break;
    case rfAverage:
        for (Integer i = 0; i < Count; ++i) {
            const Integer left = i >= Stride ? Row[i - Stride] : 0;
            Row[i] = Byte(Row[i] + (left + Previous[i]) / 2);
        }
        break;
    case rfPaeth:
        for (Integer i = 0; i < Count; ++i) {
            const Byte left = i >= Stride ? Row[i - Stride] : 0;
            const Byte upperLeft = i >= Stride ? Previous[i - Stride] : 0;
            Row[i] = Byte(Row[i] + PaethPredictor(left, Previous[i], upperLeft));
        }
        break;
    default:
        break;
    }
}

void FilterRow(
    Byte Filter, const Byte *Raw, const Byte *Previous, Integer Stride, Integer Count, Byte *Out)
{
    for (Integer i = 0; i < Count; ++i) {
        const Byte left = i >= Stride ? Raw[i - Stride] : 0;
        const Byte upperLeft = i >= Stride ? Previous[i - Stride] : 0;
        switch (Filter) {
        case rfSub:
            Out[i] = Byte(Raw[i] - left);
            break;
        case rfUp:
            Out[i] = Byte(Raw[i] - Previous[i]);
            break;
        case rfAverage:
            Out[i] = Byte(Raw[i] - (Integer(left) + Previous[i]) / 2);
            break;
        case rfPaeth:
            Out[i] = Byte(Raw[i] - PaethPredictor(left, Previous[i], upperLeft));
            break;
        default:
            Out[i] = Raw[i];
            break;
        }
    }
}

Integer RowByteCount(Integer Width, Byte ColorType, Byte BitDepth)
{
    const Int64 w = Int64(Width) * BitDepth;
    switch (ColorType) {
    case 0:
    case 3:
        return Integer((w + 7) / 8);
    case 2:
        return Integer(w * 3 / 8);
    case 4:
        return Integer(w * 2 / 8);
    case 6:
        return Integer(w * 4 / 8);
    default:
        return 0;
    }
}

Integer PixelStride(Byte ColorType, Byte BitDepth)
{
    switch (ColorType) {
    case 0:
        return BitDepth == 16 ? 2 : 1;
    case 3:
        return 1;
    case 2:
        return std::max(1, BitDepth * 3 / 8);
    case 4:
        return std::max(1, BitDepth / 4);
    case 6:
        return std::max(1, BitDepth / 2);
    default:
        return 0;
    }
}

bool IsValidFormat(Byte ColorType, Byte BitDepth)
{
    switch (ColorType) {
    case 0:
        return BitDepth == 1 || BitDepth == 2 || BitDepth == 4 || BitDepth == 8 || BitDepth == 16;
    case 3:
        return BitDepth == 1 || BitDepth == 2 || BitDepth == 4 || BitDepth == 8;
    case 2:
    case 4:
    case 6:
        return BitDepth == 8 || BitDepth == 16;
    default:
        return false;
    }
}

Integer StorageBitCount(Byte ColorType, Byte BitDepth)
{
    switch (ColorType) {
    case 0:
    case 3:
        return BitDepth == 2 ? 4 : std::min<Integer>(BitDepth, 8);
    case 4:
        return 8;
    case 2:
    case 6:
        return 24;
    default:
        return 0;
    }
}

Byte PackedSample(const Byte *Row, Integer Index, Integer Bits)
{
    if (Bits == 8) {
        return Row[Index];
    }
    const Integer bit = Index * Bits;
    const Integer shift = 8 - Bits - bit % 8;
    return Byte((Row[bit / 8] >> shift) & ((1U << Bits) - 1));
}

void SetPackedSample(Byte *Row, Integer Index, Integer Bits, Byte Value)
{
    if (Bits == 8) {
        Row[Index] = Value;
        return;
    }
    const Integer bit = Index * Bits;
    const Integer shift = 8 - Bits - bit % 8;
    const auto mask = Byte(((1U << Bits) - 1) << shift);
    Byte &target = Row[bit / 8];
    target = Byte((target & ~mask) | ((Value << shift) & mask));
}

void StoreRow(const TPngPixels &Image,
              const Byte *Raw,
              Integer Y,
              Integer FirstColumn,
              Integer ColumnStep,
              Integer Count,
              const Byte *Gamma)
{
    Byte *row = Image.Row(Y);
    Byte *alpha = Image.AlphaRow(Y);
    const Byte depth = Image.BitDepth;
    const Integer b = SampleBytes(depth);
    switch (Image.ColorType) {
    case 0:
    case 3:
        if (depth == 16) {
            for (Integer i = 0; i < Count; ++i) {
                row[FirstColumn + i * ColumnStep] = Raw[2 * i];
            }
        } else if (ColumnStep == 1 && depth != 2) {
            std::memcpy(row, Raw, std::size_t(RowByteCount(Count, Image.ColorType, depth)));
        } else {
            const Byte scale = Image.ColorType == 0 && depth == 2 ? 5 : 1;
            for (Integer i = 0; i < Count; ++i) {
                SetPackedSample(row,
                                FirstColumn + i * ColumnStep,
                                Image.BitCount,
                                Byte(PackedSample(Raw, i, depth) * scale));
            }
        }
        break;
    case 2:
    case 6: {
        const Integer channels = Image.ColorType == 2 ? 3 : 4;
        for (Integer i = 0; i < Count; ++i) {
            const Byte *in = Raw + std::ptrdiff_t(i) * channels * b;
            const Integer x = FirstColumn + i * ColumnStep;
            Byte *out = row + std::ptrdiff_t(x) * 3;
            out[0] = Gamma[in[2 * b]];
            out[1] = Gamma[in[b]];
            out[2] = Gamma[in[0]];
            if (alpha != nullptr) {
                alpha[x] = in[3 * b];
            }
        }
        break;
    }
    case 4:
        for (Integer i = 0; i < Count; ++i) {
            const Byte *in = Raw + std::ptrdiff_t(i) * 2 * b;
            const Integer x = FirstColumn + i * ColumnStep;
            row[x] = in[0];
            if (alpha != nullptr) {
                alpha[x] = in[b];
            }
        }
        break;
    default:
        break;
    }
}

void FetchRow(const TPngPixels &Image,
              Byte *Raw,
              Integer Y,
              Integer FirstColumn,
              Integer ColumnStep,
              Integer Count,
              const Byte *InverseGamma)
{
    const Byte *row = Image.Row(Y);
    const Byte *alpha = Image.AlphaRow(Y);
    const Byte depth = Image.BitDepth;
    const Integer b = SampleBytes(depth);
    const auto rowBytes = std::size_t(RowByteCount(Count, Image.ColorType, depth));
    std::memset(Raw, 0, rowBytes);
    switch (Image.ColorType) {
    case 0:
    case 3:
        if (depth == 16) {
            for (Integer i = 0; i < Count; ++i) {
                Raw[2 * i] = row[FirstColumn + i * ColumnStep];
            }
        } else if (ColumnStep == 1 && depth == Image.BitCount) {
            std::memcpy(Raw, row, rowBytes);
        } else {
            const bool narrowGrey = Image.ColorType == 0 && depth == 2 && Image.BitCount == 4;
            for (Integer i = 0; i < Count; ++i) {
                Byte v = PackedSample(row, FirstColumn + i * ColumnStep, Image.BitCount);
                SetPackedSample(Raw, i, depth, narrowGrey ? Byte(v / 5) : v);
            }
        }
        break;
    case 2:
    case 6: {
        const Integer channels = Image.ColorType == 2 ? 3 : 4;
        for (Integer i = 0; i < Count; ++i) {
            Byte *out = Raw + std::ptrdiff_t(i) * channels * b;
            const Integer x = FirstColumn + i * ColumnStep;
            const Byte *in = row + std::ptrdiff_t(x) * 3;
            out[0] = InverseGamma[in[2]];
            out[b] = InverseGamma[in[1]];
            out[2 * b] = InverseGamma[in[0]];
            if (channels == 4) {
                out[3 * b] = alpha != nullptr ? alpha[x] : 255;
            }
        }
        break;
    }
    case 4:
        for (Integer i = 0; i < Count; ++i) {
            Byte *out = Raw + std::ptrdiff_t(i) * 2 * b;
            const Integer x = FirstColumn + i * ColumnStep;
            out[0] = row[x];
            out[b] = alpha != nullptr ? alpha[x] : 255;
        }
        break;
    default:
        break;
    }
}

// --- reading the image data ---

struct TPngDataReader::TState
{
    z_stream Z{};
    bool Open = false;
    std::vector<Byte> Input = std::vector<Byte>(InputBlock);
};

TPngDataReader::TPngDataReader(TStream *Stream, Cardinal Size)
    : F(std::make_unique<TState>())
    , FStream(Stream)
{
    FChunkEnd = Stream->Position() + Size;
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
    if (F->Open) {
        inflateEnd(&F->Z);
    }
}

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
    FCrc = PngCrc("IDAT", 4);
    FChunkEnd = FStream->Position() + BigEndian(header.data());
    return true;
}

Integer TPngDataReader::InflateBytes(Byte *Buffer, Integer Count)
{
    z_stream &z = F->Z;
    z.next_out = Buffer;
    z.avail_out = uInt(Count);
    while (z.avail_out > 0) {
        if (z.avail_in == 0) {
            if (FStream->Position() >= FChunkEnd && !NextChunk()) {
                break;
            }
            const auto want = Integer(std::min<Int64>(InputBlock, FChunkEnd - FStream->Position()));
            const Integer got = want > 0 ? FStream->Read(F->Input.data(), want) : 0;
            if (got <= 0) {
                break;
            }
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
    return Count - Integer(z.avail_out);
}

bool TPngDataReader::ReadRows(const TPngPixels &Image, const TAdam7Pass &Pass, const Byte *Gamma)
{
    const Integer width = PassWidth(Pass, Image.Width);
    const Integer rowSize = RowByteCount(width, Image.ColorType, Image.BitDepth);
    if (rowSize == 0) {
        return true;
    }
    const Integer stride = PixelStride(Image.ColorType, Image.BitDepth);
    std::vector<Byte> current(std::size_t(rowSize) + 1);
    std::vector<Byte> previous(std::size_t(rowSize) + 1);
    for (Integer y = Pass.FirstRow; y < Image.Height; y += Pass.RowStep) {
        if (InflateBytes(current.data(), rowSize + 1) < rowSize + 1) {
            // The data ran out (or failed): the rest of the pass keeps its pixels.
            return FFault == TPngFault::None;
        }
        UnfilterRow(current[0], current.data() + 1, previous.data() + 1, stride, rowSize);
        StoreRow(Image, current.data() + 1, y, Pass.FirstColumn, Pass.ColumnStep, width, Gamma);
        current.swap(previous);
    }
    return true;
}

void TPngDataReader::Finish()
{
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

TPngFault TPngDataReader::Decode(const TPngPixels &Image, bool Interlaced, const Byte *Gamma)
{
    if (FFault != TPngFault::None) {
        return FFault;
    }
    if (!Interlaced) {
        ReadRows(Image, TAdam7Pass{0, 0, 1, 1}, Gamma);
    } else {
        for (const TAdam7Pass &pass : Adam7Passes) {
            if (!ReadRows(Image, pass, Gamma)) {
                break;
            }
        }
    }
    if (FFault == TPngFault::None) {
        Finish();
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
    F->Open = deflateInit(&F->Z, std::clamp(Level, 0, 9)) == Z_OK;
    F->Output.resize(std::min<std::size_t>(ChunkLimit, MaxChunkLength));
}

TPngDataWriter::~TPngDataWriter()
{
    if (F->Open) {
        deflateEnd(&F->Z);
    }
}

void TPngDataWriter::WriteChunk(Integer Count)
{
    WritePngChunk(FStream,
                  "IDAT",
                  QByteArray::fromRawData(reinterpret_cast<const char *>(F->Output.data()), Count));
}

void TPngDataWriter::Feed(const Byte *Data, Integer Count)
{
    z_stream &z = F->Z;
    z.next_in = const_cast<Byte *>(Data);
    z.avail_in = uInt(Count);
    while (z.avail_in > 0) {
        // A full buffer goes out as one chunk of the limit's size.
        if (z.avail_out == 0) {
            WriteChunk(Integer(F->Output.size()));
            z.next_out = F->Output.data();
            z.avail_out = uInt(F->Output.size());
        }
        if (deflate(&z, Z_NO_FLUSH) < 0) {
            return;
        }
    }
}

void TPngDataWriter::Finish()
{
    z_stream &z = F->Z;
    for (;;) {
        if (z.avail_out == 0) {
            WriteChunk(Integer(F->Output.size()));
            z.next_out = F->Output.data();
            z.avail_out = uInt(F->Output.size());
        }
        const int result = deflate(&z, Z_FINISH);
        if (result == Z_STREAM_END || result < 0) {
            break;
        }
    }
    const auto filled = Integer(F->Output.size() - z.avail_out);
    if (filled > 0) {
        WriteChunk(filled);
    }
}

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
        if (Filters == TPngRowFilters{TPngRowFilter(f)}) {
            return f;
        }
        const auto *out = reinterpret_cast<const Byte *>(Outputs[f].constData());
        Integer score = 0;
        for (Integer j = 2; j < Count; ++j) {
            if (out[j] == out[j - 1] || out[j] == out[j - 2]) {
                ++score;
            }
        }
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
    std::vector<Byte> previous(static_cast<std::size_t>(rowSize));
    std::array<QByteArray, 5> outputs;
    for (Integer y = Pass.FirstRow; y < Image.Height; y += Pass.RowStep) {
        FetchRow(Image, raw.data(), y, Pass.FirstColumn, Pass.ColumnStep, width, InverseGamma);
        const Byte filter
            = ChooseRowFilter(FFilters, raw.data(), previous.data(), stride, rowSize, outputs);
        previous.swap(raw);
        Feed(&filter, 1);
        Feed(reinterpret_cast<const Byte *>(outputs[filter].constData()), rowSize);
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
    const auto bound = std::size_t(deflateBound(&F->Z, uLong(rawSize * (Interlaced ? 2 : 1))));
    F->Output.resize(std::max<std::size_t>(1, std::min(F->Output.size(), bound + 1024)));
    F->Z.next_out = F->Output.data();
    F->Z.avail_out = uInt(F->Output.size());
    if (!Interlaced) {
        EncodeRows(Image, TAdam7Pass{0, 0, 1, 1}, InverseGamma);
    } else {
        for (const TAdam7Pass &pass : Adam7Passes) {
            EncodeRows(Image, pass, InverseGamma);
        }
    }
    Finish();
}

void WritePngChunk(TStream *Stream, const char *Type, const QByteArray &Body)
{
    QByteArray out;
    out.reserve(Body.size() + 12);
    PutBigEndian(out, Cardinal(Body.size()));
    out.append(Type, 4);
    out.append(Body);
    PutBigEndian(out, PngCrc(out.constData() + 4, std::size_t(Body.size()) + 4));
    Stream->WriteBuffer(out.constData(), Integer(out.size()));
}

bool ReadPngChunkBody(TStream *Stream, const QByteArray &Type, Cardinal Size, QByteArray &Body)
{
    // A length past the end of the data is a chunk cut short: its CRC cannot match.
    if (!BlockFits(Size, Stream->Size() - Stream->Position(), 4)) {
        return false;
    }
    Body.resize(qsizetype(Size));
    std::array<Byte, 4> crc{};
    if (Stream->Read(Body.data(), Integer(Size)) != Integer(Size)
        || Stream->Read(crc.data(), 4) != 4) {
        return false;
    }
    const Cardinal expected = PngCrc(Body.constData(),
                                     std::size_t(Body.size()),
                                     PngCrc(Type.constData(), std::size_t(Type.size())));
    return BigEndian(crc.data()) == expected;
}

TPngHeaderFields ParsePngHeader(const QByteArray &Body)
{
    TPngHeaderFields f;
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
    if (HasAlphaPlane(ColorType)) {
        Alpha.assign(std::size_t(Width) * Height, 0);
    }
    Bits.assign(std::size_t(stride) * Height, 0);
    return stride;
}

bool PngTransparencyIsKey(Byte ColorType, const std::array<Byte, 256> &AlphaValues, Cardinal Size)
{
    if (ColorType != 3) {
        return ColorType == 0 || ColorType == 2;
    }
    const auto count = std::min<std::size_t>(Size, AlphaValues.size());
    return std::count_if(AlphaValues.begin(),
                         AlphaValues.begin() + std::ptrdiff_t(count),
                         [](Byte a) { return a != 255; })
           == 1;
}

void SplitPngText(const QByteArray &Body, QByteArray &Keyword, QByteArray &Text)
{
    if (Body.size() <= 2) {
        return;
    }
    const qsizetype zero = Body.indexOf('\0');
    Keyword = zero < 0 ? Body : Body.left(zero);
    Text = zero < 0 ? QByteArray() : Body.mid(zero + 1);
}

namespace {

/// Runs a zlib stream over the whole block in steps of a small buffer, appending what each step
/// gives (up to `Limit` bytes), until the stream ends; false with zlib's message on an error.
template<class TStep>
bool RunWhole(z_stream &z,
              const QByteArray &Data,
              QByteArray &Out,
              QByteArray &Error,
              Integer Limit,
              TStep Step)
{
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Data.constData()));
    z.avail_in = uInt(Data.size());
    std::array<Byte, TextStep> buffer{};
    for (;;) {
        z.next_out = buffer.data();
        z.avail_out = TextStep;
        const int result = Step();
        const auto produced = Integer(TextStep - z.avail_out);
        Out.append(reinterpret_cast<const char *>(buffer.data()),
                   std::min<Integer>(produced, Limit - Integer(Out.size())));
        if (result == Z_STREAM_END || Out.size() >= Limit) {
            return true;
        }
        // Deflate reports a full buffer as a buffer error; it goes on with the next step.
        if (result != Z_OK && !(result == Z_BUF_ERROR && produced > 0)) {
            Error = z.msg != nullptr ? QByteArray(z.msg) : ZLibResultText(result).toLatin1();
            return false;
        }
    }
}

} // namespace

bool InflateToBuffer(const QByteArray &Data, QByteArray &Out, QByteArray &Error, Integer Limit)
{
    Out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        Error = z.msg != nullptr ? QByteArray(z.msg) : QByteArray();
        return false;
    }
    const bool ok = RunWhole(z, Data, Out, Error, Limit, [&] { return inflate(&z, Z_NO_FLUSH); });
    inflateEnd(&z);
    return ok;
}

bool DeflateToBuffer(const QByteArray &Data, Integer Level, QByteArray &Out, QByteArray &Error)
{
    Out.clear();
    z_stream z{};
    if (deflateInit(&z, std::clamp(Level, 0, 9)) != Z_OK) {
        Error = z.msg != nullptr ? QByteArray(z.msg) : QByteArray();
        return false;
    }
    const bool ok = RunWhole(
        z, Data, Out, Error, Integer(MaxChunkLength), [&] { return deflate(&z, Z_FINISH); });
    deflateEnd(&z);
    return ok;
}

void BuildGammaTables(Cardinal GammaValue,
                      std::array<Byte, 256> &Table,
                      std::array<Byte, 256> &Inverse)
{
    const double exponent = 1.0 / ((double(GammaValue) / 100000.0) * 2.2);
    for (Integer i = 0; i <= 255; ++i) {
        const double base = i / 255.0;
        double power = 1.0;
        if (exponent != 0.0) {
            power = base == 0.0 ? 0.0 : std::pow(base, exponent);
        }
        const auto t = Byte(std::clamp<Int64>(RoundBankers(power * 255.0), 0, 255));
        Table[std::size_t(i)] = t;
        Inverse[t] = Byte(i);
    }
}

QString ZLibResultText(Integer Code)
{
    static const char *const texts[] = {"incompatible version",
                                        "buffer error",
                                        "insufficient memory",
                                        "data error",
                                        "stream error",
                                        "file error",
                                        "",
                                        "stream end",
                                        "need dictionary"};
    QString text;
    if (Code >= -6 && Code <= 2) {
        text = QString::fromLatin1(texts[Code + 6]);
    }
    const QString code = QStringLiteral("(%1)").arg(Code);
    return text.isEmpty() ? code : text + QLatin1Char(' ') + code;
}
