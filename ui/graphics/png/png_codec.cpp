/*
 * Holds the byte-level work of reading and writing PNG data: checksums, row filters, sample
 * packing, gamma tables and whole-block compression. Most of it comes in opposite pairs. On
 * reading, UnfilterRow restores a row's bytes and StoreRow spreads them into the bitmap and alpha
 * plane; on writing, FetchRow gathers a row and FilterRow encodes it. Each pair must agree on
 * layout, so a change to one side needs its counterpart changed too. Apart from the CRC table,
 * which is built once, nothing is kept between calls.
 */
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

// Bytes of output zlib may produce per step, and the size of the buffer that receives them.
constexpr Integer TextStep = 256;

const std::array<Cardinal, 256> &CrcTable()
{
    // Each entry is the effect of one byte value run through eight shifts of the reflected CRC-32
    // polynomial. Initialisation of a local static is thread-safe in C++.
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

/// Bytes per sample of a 8- or 16-bit format.
Integer SampleBytes(Byte bitDepth)
{
    return bitDepth == 16 ? 2 : 1;
}

} // namespace

Cardinal PngCrc(const void *Data, std::size_t Count, Cardinal Crc)
{
    const auto &table = CrcTable();
    // Inverting on entry and exit lets calls be chained: passing the previous result as Crc
    // continues it, as for a type followed by its body. Starting from 0, the letters IEND give
    // 0xAE426082.
    Cardinal c = Crc ^ 0xFFFFFFFFU;
    const auto *p = static_cast<const Byte *>(Data);
    for (std::size_t i = 0; i < Count; ++i) {
        c = table[(c ^ p[i]) & 0xFFU] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

Byte PaethPredictor(Byte Left, Byte Above, Byte UpperLeft)
{
    // Computed in Integer because the estimate can lie between -255 and 510. For left 100, above
    // 90 and upper left 80 it is 110, and the distances 10, 20 and 30 select left.
    const Integer p = Integer(Left) + Above - UpperLeft;
    const Integer pa = std::abs(p - Left);
    const Integer pb = std::abs(p - Above);
    const Integer pc = std::abs(p - UpperLeft);
    // Ties go to left, then above, then upper left. The PNG format fixes this order, and another
    // one would corrupt rows written by other programs.
    if (pa <= pb && pa <= pc) {
        return Left;
    }
    return pb <= pc ? Above : UpperLeft;
}

// Works in place from left to right, because each byte needs the already restored byte one pixel
// before it. Previous must be the restored row above, not its filtered form. An unknown filter
// leaves the row as it is.
void UnfilterRow(Byte Filter, Byte *Row, const Byte *Previous, Integer Stride, Integer Count)
{
    switch (Filter) {
    case rfSub:
        // The first pixel has no left neighbour and is stored unchanged, so the loop starts one
        // pixel in.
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
            // The sum is taken in Integer before halving: 200 and 100 average to 150, whereas a
            // byte sum would wrap to 44 and give 22.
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
    // Neighbours come from the unfiltered row, so Out must not be the same buffer as Raw.
    // Differences wrap modulo 256: 5 - 10 is written as 251, and 251 + 10 wraps back to 5 on
    // reading.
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
        // Packed rows are rounded up to a whole byte: five pixels of 2 bits are 10 bits and take 2
        // bytes. The other types have whole-byte samples and need no rounding.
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

// The distance in bytes to the same byte of the pixel on the left, as the filters use it. Pixels
// smaller than a byte count as 1; 8-bit RGB gives 3 and 16-bit RGBA gives 8.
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
        // Bitmaps here have no 2-bit form, so such pixels widen to 4 bits, and 16-bit samples
        // shrink to 8.
        return BitDepth == 2 ? 4 : std::min<Integer>(BitDepth, 8);
    case 4:
        return 8;
    case 2:
    case 6:
        // Alpha is held in its own plane, so type 6 needs no more than the three colour bytes.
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
    // The leftmost pixel sits in the highest bits. For index 5 at 2 bits, bit is 10, so the sample
    // is in byte 1 and is shifted down by 8 - 2 - 2 = 4.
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
    // Neighbouring samples in the byte are kept, and bits of Value beyond the sample width are cut
    // off by the mask.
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
    // Raw holds Count consecutive pixels, which land at FirstColumn + i * ColumnStep. This serves
    // interlaced passes: a start of 4 and a step of 8 fill columns 4, 12, 20 and so on.
    Byte *row = Image.Row(Y);
    Byte *alpha = Image.AlphaRow(Y);
    const Byte depth = Image.BitDepth;
    const Integer b = SampleBytes(depth);
    switch (Image.ColorType) {
    case 0:
    case 3:
        if (depth == 16) {
            for (Integer i = 0; i < Count; ++i) {
                // The high byte of each 16-bit sample is kept and the low one dropped.
                row[FirstColumn + i * ColumnStep] = Raw[2 * i];
            }
        } else if (ColumnStep == 1 && depth != 2) {
            // The copy starts at column 0 whatever FirstColumn says, so a step of 1 must come with
            // a first column of 0.
            std::memcpy(row, Raw, std::size_t(RowByteCount(Count, Image.ColorType, depth)));
        } else {
            // Multiplying by 5 maps the grey levels 0 to 3 onto 0, 5, 10 and 15, the even spread
            // over 4 bits. Palette indexes are not levels and must stay unscaled.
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
            // The file stores red first, the bitmap blue first. With 16-bit samples b is 2, so
            // offsets 0, 2 and 4 pick the high bytes.
            out[0] = Gamma[in[2 * b]];
            out[1] = Gamma[in[b]];
            out[2] = Gamma[in[0]];
            if (alpha != nullptr) {
                // Alpha is coverage, not colour, so it bypasses the gamma table.
                alpha[x] = in[3 * b];
            }
        }
        break;
    }
    case 4:
        for (Integer i = 0; i < Count; ++i) {
            const Byte *in = Raw + std::ptrdiff_t(i) * 2 * b;
            const Integer x = FirstColumn + i * ColumnStep;
            // Stored without gamma because the value indexes the grey ramp, which already includes
            // it.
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
    // Clearing first gives the padding bits of packed rows and the low bytes of 16-bit samples a
    // defined value: a stored 0x80 goes out as 0x8000.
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
            // Undoes the scaling by 5 done when the row was stored, so 15 becomes 3 again. It does
            // not apply once the depth has been raised to 4, where the stored values go out as
            // they are.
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
                // Without an alpha plane the pixel is written as opaque.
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
        // The buffer is reused from its start on each step, since its contents have been appended
        // to Out by then.
        z.next_out = buffer.data();
        z.avail_out = TextStep;
        const int result = Step();
        const auto produced = Integer(TextStep - z.avail_out);
        Out.append(reinterpret_cast<const char *>(buffer.data()),
                   std::min<Integer>(produced, Limit - Integer(Out.size())));
        // Reaching the limit also counts as success, so a caller that inflates may get the
        // beginning of longer data.
        if (result == Z_STREAM_END || Out.size() >= Limit) {
            return true;
        }
        // Deflate reports a full buffer as a buffer error; it goes on with the next step.
        if (result != Z_OK && !(result == Z_BUF_ERROR && produced > 0)) {
            // Truncated input ends here: inflate reports a buffer error without producing
            // anything. The bytes gathered so far stay in Out, and a caller that does not want
            // them must clear it.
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
    // inflateEnd has to run on success and failure alike to free zlib's state. The error text was
    // copied before that, as z.msg belongs to the stream.
    const bool ok = RunWhole(z, Data, Out, Error, Limit, [&] { return inflate(&z, Z_NO_FLUSH); });
    inflateEnd(&z);
    return ok;
}

bool DeflateToBuffer(const QByteArray &Data, Integer Level, QByteArray &Out, QByteArray &Error)
{
    Out.clear();
    z_stream z{};
    // The clamp keeps the level within zlib's 0 to 9; a negative level becomes 0, which stores
    // without compressing.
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
    // GammaValue is the file's gamma times 100000 and must not be 0. A value of 45455 makes the
    // exponent almost 1 and the table almost an identity; 100000 makes it 1 / 2.2 and brightens
    // the middle levels.
    const double exponent = 1.0 / ((double(GammaValue) / 100000.0) * 2.2);
    for (Integer i = 0; i <= 255; ++i) {
        const double base = i / 255.0;
        double power = 1.0;
        if (exponent != 0.0) {
            power = base == 0.0 ? 0.0 : std::pow(base, exponent);
        }
        const auto t = Byte(std::clamp<Int64>(RoundBankers(power * 255.0), 0, 255));
        Table[std::size_t(i)] = t;
        // Where several levels share an output, the highest wins, as i ascends. For 100000, levels
        // 127 and 128 both become 186, so Inverse[186] is 128. Outputs that no level reaches keep
        // the entry they had before the call.
        Inverse[t] = Byte(i);
    }
}

QString ZLibResultText(Integer Code)
{
    // Ordered by zlib code from -6 to 2, so the index is Code + 6: -3 selects "data error" and
    // yields "data error (-3)". Code 0 and codes outside the range give just the number in
    // brackets.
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
