/*
 * Turns BMP file data into an uncompressed bitmap in memory and back. ReadBmp takes the stream
 * strictly forwards: file header, information header, masks, colour table, a gap, then pixels, and
 * it counts the bytes taken so that the pixel offset can be honoured without seeking. Run-length
 * pixels go through DecodeRle, so the result holds plain rows whatever the file used. WriteBmp
 * goes the other way with a fixed 40-byte header. The small byte helpers fix the little-endian
 * layout for both directions, and damaged input leaves through Invalid as an exception.
 */
#include "platform/fw/graphics/internal/bmp_codec.h"

#include "platform/fw/graphics/graphic.h"
#include "platform/fw/streams.h"
#include "platform/win/gdi/pixel_buffer.h"

#include <algorithm>
#include <cstring>

namespace graphics_internal {

namespace {

// Callers put no return after this call: the code below each check relies on control not coming
// back.
[[noreturn]] void Invalid()
{
    throw EInvalidGraphic(QString::fromUtf16(SInvalidBitmap));
}

// Assembles the value byte by byte, so p needs no alignment and the host's byte order doesn't
// matter: 78 56 34 12 gives 0x12345678. The casts come before the shifts because a byte of 0x80 or
// more shifted by 24 would not fit a signed int.
DWORD U32(const Byte *p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

Word U16(const Byte *p)
{
    return Word(p[0] | (p[1] << 8));
}

void Put32(Byte *p, DWORD v)
{
    p[0] = Byte(v);
    p[1] = Byte(v >> 8);
    p[2] = Byte(v >> 16);
    p[3] = Byte(v >> 24);
}

void Put16(Byte *p, Word v)
{
    p[0] = Byte(v);
    p[1] = Byte(v >> 8);
}

// Reads exactly count bytes, or reports the data as damaged.
QByteArray ReadExactly(TStream &stream, Int64 count)
{
    // The count comes from the file, so it is compared with what the stream still holds before any
    // memory is allocated for it. A count of zero passes and gives an empty array.
    if (count < 0 || count > stream.Size() - stream.Position()) {
        Invalid();
    }
    QByteArray bytes(qsizetype(count), '\0');
    stream.ReadBuffer(bytes.data(), Integer(count));
    return bytes;
}

} // namespace

// Walks two-byte codes with a pen position (x, y), where row 0 is the first row in file order.
// Data that simply stops without an end code still counts as success, and the rows not reached
// keep index 0.
bool DecodeRle(const QByteArray &data, Integer width, Integer height, Integer bits, QByteArray &out)
{
    const Integer stride = DibRowBytes(width, bits);
    // The zero fill matters: pixels that a delta or an early end of line jumps over are never
    // written and keep colour index 0.
    out = QByteArray(qsizetype(stride) * height, '\0');
    const auto *in = reinterpret_cast<const Byte *>(data.constData());
    const qsizetype n = data.size();
    auto put = [&](Integer x, Integer y, Byte value) {
        Byte *row = reinterpret_cast<Byte *>(out.data()) + qsizetype(y) * stride;
        if (bits == 8) {
            row[x] = value;
        } else {
            Byte &b = row[x / 2];
            // Two pixels share a byte, the even x in the high half, and the neighbour's half must
            // survive. Pixel 5 changes the low half of row[2].
            b = (x & 1) ? Byte((b & 0xF0) | (value & 0x0F)) : Byte((b & 0x0F) | (value << 4));
        }
    };
    // How many of Count pixels from X on lie in the picture: runs and deltas may point past
    // its right edge, whose pixels are dropped without visiting them one by one.
    auto inside = [&](Integer x, Integer y, Integer count) {
        return y < height && x >= 0 && x < width ? std::min(count, width - x) : 0;
    };
    Integer x = 0;
    Integer y = 0;
    qsizetype pos = 0;
    // A code needs two bytes, so a single leftover byte ends the loop. The test on y also stops it
    // once a line end or a delta has moved past the last row.
    while (pos + 1 < n && y < height) {
        const Byte count = in[pos++];
        const Byte value = in[pos++];
        if (count > 0) {
            for (Integer i = 0; i < inside(x, y, count); ++i) {
                // A 4-bit run alternates between the two halves of the value: count 3 with 0x12
                // gives 1, 2, 1.
                put(x + i, y, bits == 8 ? value : Byte((i & 1) ? value & 0x0F : value >> 4));
            }
            // Runs without a line end could push x up until it overflows. The cap prevents that
            // and still lies right of the picture, so later runs on this row stay dropped.
            x = std::min(x + count, width + 255);
            continue;
        }
        // A zero count introduces an escape: 0 ends the line, 1 ends the picture, 2 moves the
        // position by two following bytes, and 3 or more announces that many literal pixels.
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (pos + 1 >= n) {
                return false;
            }
            x = std::min(x + in[pos++], width + 255);
            y += in[pos++];
        } else {
            // Literal pixels are packed two to a byte at 4 bits, rounded up: 5 pixels take 3
            // bytes.
            const qsizetype bytes = bits == 8 ? value : (value + 1) / 2;
            if (pos + bytes > n) {
                return false;
            }
            for (Integer i = 0; i < inside(x, y, value); ++i) {
                const Byte b = bits == 8 ? in[pos + i] : in[pos + i / 2];
                put(x + i, y, bits == 8 ? b : Byte((i & 1) ? b & 0x0F : b >> 4));
            }
            x = std::min(x + value, width + 255);
            // Literal data is padded to an even length, so those 3 bytes advance pos by 4. If the
            // pad byte is absent at the very end, pos lands one past n and the loop test stops
            // there.
            pos += bytes + (bytes & 1);
        }
    }
    return true;
}

TDibImage ReadBmp(TStream &stream)
{
    const QByteArray fileHeader = ReadExactly(stream, 14);
    const auto *fh = reinterpret_cast<const Byte *>(fileHeader.constData());
    if (fh[0] != 'B' || fh[1] != 'M') {
        Invalid();
    }
    const DWORD offBits = U32(fh + 10);
    const QByteArray sizeField = ReadExactly(stream, 4);
    const DWORD headerSize = U32(reinterpret_cast<const Byte *>(sizeField.constData()));
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56
        && headerSize != 108 && headerSize != 124) {
        Invalid();
    }
    // The size field is put back in front so that the offsets below count from the header's own
    // start.
    const QByteArray header = sizeField + ReadExactly(stream, Int64(headerSize) - 4);
    const auto *h = reinterpret_cast<const Byte *>(header.constData());

    Int64 width = 0;
    Int64 height = 0;
    Word planes = 0;
    Word bits = 0;
    DWORD compression = BI_RGB;
    DWORD sizeImage = 0;
    DWORD colorsUsed = 0;
    DWORD masks[3] = {0, 0, 0};
    // The 12-byte header has unsigned 16-bit sizes and no compression or colour count, so such a
    // file is never top-down and keeps the defaults above.
    if (headerSize == 12) {
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        bits = U16(h + 10);
    } else {
        width = LONG(U32(h + 4));
        height = LONG(U32(h + 8));
        planes = U16(h + 12);
        bits = U16(h + 14);
        compression = U32(h + 16);
        sizeImage = U32(h + 20);
        colorsUsed = U32(h + 32);
        if (headerSize >= 52) {
            masks[0] = U32(h + 40);
            masks[1] = U32(h + 44);
            masks[2] = U32(h + 48);
        }
    }
    const bool topDown = height < 0;
    // Negating in 64 bits keeps the smallest 32-bit height, -2147483648, from overflowing before
    // the limits are tested.
    const Int64 rows = topDown ? -height : height;
    // Refused from the header: a run-length file of a few bytes may claim a huge picture.
    if (planes != 1 || width <= 0 || rows <= 0 || width > MaxBitmapExtent || rows > MaxBitmapExtent
        || Int64(width) * rows > MaxPicturePixels) {
        Invalid();
    }
    const bool knownDepth
        = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool fields = compression == BI_BITFIELDS && (bits == 16 || bits == 32);
    const bool rle = (compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4);
    if (!knownDepth || (compression != BI_RGB && !fields && !rle) || (rle && topDown)) {
        Invalid();
    }
    // Counts the bytes taken since the file header began. Each later read ahead of the pixels must
    // add to it, or the gap computed from offBits goes wrong.
    Int64 consumed = 14 + Int64(headerSize);
    if (fields && headerSize == 40) {
        const QByteArray m = ReadExactly(stream, 12);
        const auto *mp = reinterpret_cast<const Byte *>(m.constData());
        masks[0] = U32(mp);
        masks[1] = U32(mp + 4);
        masks[2] = U32(mp + 8);
        consumed += 12;
    }
    if (fields && bits == 16) {
        // A 16-bit pixel has no bits above bit 15: the masks keep only the pixel's bits, and a
        // mask left with none is refused like an empty one (the bitmap could not save it).
        for (DWORD &mask : masks) {
            mask &= 0xFFFF;
        }
    }
    if (fields && (masks[0] == 0 || masks[1] == 0 || masks[2] == 0)) {
        Invalid();
    }

    TDibImage image;
    BITMAPINFOHEADER &out = image.Info.bmiHeader;
    out.biWidth = LONG(width);
    out.biHeight = LONG(height);
    out.biBitCount = bits;
    if (bits <= 8) {
        const Int64 full = Int64(1) << bits;
        const Int64 entries = colorsUsed == 0 ? full : Int64(colorsUsed);
        if (entries > 256) {
            Invalid();
        }
        const Integer entrySize = headerSize == 12 ? 3 : 4;
        const QByteArray table = ReadExactly(stream, entries * entrySize);
        consumed += entries * entrySize;
        const auto *tp = reinterpret_cast<const Byte *>(table.constData());
        // A table may list more colours than the depth can address: a 1-bit file with 16 entries
        // has all 16 read and counted, but 2 kept.
        const Int64 kept = std::min(entries, full);
        for (Int64 i = 0; i < kept; ++i) {
            const Byte *e = tp + i * entrySize;
            image.Info.bmiColors[std::size_t(i)] = RGBQUAD{e[0], e[1], e[2], 0};
        }
        out.biClrUsed = DWORD(kept);
    }
    // Masks equal to the plain 5-5-5 or 8-8-8 layout need no storing. Other masks take the first
    // three colour slots, which are free because bit fields occur only at 16 and 32 bits.
    const bool standard
        = (bits == 16 && masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F)
          || (bits == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF);
    if (fields && !standard) {
        out.biCompression = BI_BITFIELDS;
        for (std::size_t i = 0; i < 3; ++i) {
            image.Info.bmiColors[i] = QuadFromDword(masks[i]);
        }
    }
    // The pixels start at the offset the file header gives (0: right after the tables).
    if (offBits != 0) {
        if (Int64(offBits) < consumed) {
            Invalid();
        }
        // Reads and drops the gap: offset 70 after 54 consumed bytes skips 16. A colour table in a
        // 24-bit file, which is not parsed above, is passed over this way too.
        ReadExactly(stream, Int64(offBits) - consumed);
    }
    const Int64 stride = DibRowBytes(LONG(width), bits);
    // Must come before the pixels are read or decoded, since DecodeRle allocates its whole output
    // from the width and height.
    if (stride * rows > MaxBitmapBytes) {
        Invalid();
    }
    if (rle) {
        // The length of run-length data can't be worked out from the picture's size, so the header
        // has to state it.
        if (sizeImage == 0) {
            Invalid();
        }
        if (!DecodeRle(ReadExactly(stream, sizeImage), LONG(width), LONG(rows), bits, image.Bits)) {
            Invalid();
        }
    } else {
        image.Bits = ReadExactly(stream, stride * rows);
    }
    out.biSizeImage = DWORD(stride * rows);
    return image;
}

// Builds everything before the pixels in one buffer, then writes row by row. Image.Bits must hold
// a full stride for each row; this isn't checked here.
void WriteBmp(TStream &stream, const TDibImage &image)
{
    const BITMAPINFOHEADER &h = image.Info.bmiHeader;
    const bool topDown = h.biHeight < 0;
    const Integer rows = topDown ? -h.biHeight : h.biHeight;
    const Integer stride = DibRowBytes(h.biWidth, h.biBitCount);
    const bool fields = h.biCompression == BI_BITFIELDS;
    // A zero biClrUsed means a full table, so 4 bits give 16 colours. With 256 colours the pixels
    // start at 14 + 40 + 1024 = 1078.
    const Integer colors
        = h.biBitCount <= 8 ? (h.biClrUsed != 0 ? Integer(h.biClrUsed) : 1 << h.biBitCount) : 0;
    const Integer tableBytes = fields ? 12 : colors * 4;
    const DWORD offBits = DWORD(14 + 40 + tableBytes);
    const DWORD imageBytes = DWORD(stride) * DWORD(rows);

    // Bytes not set below, such as the reserved fields and the fourth byte of each colour, stay
    // zero from this fill.
    QByteArray head(qsizetype(offBits), '\0');
    auto *p = reinterpret_cast<Byte *>(head.data());
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, offBits + imageBytes);
    Put32(p + 10, offBits);
    Byte *ih = p + 14;
    Put32(ih, 40);
    Put32(ih + 4, DWORD(h.biWidth));
    // The height goes out positive, which declares bottom-up rows and so must agree with the row
    // order of the final loop.
    Put32(ih + 8, DWORD(rows));
    Put16(ih + 12, 1);
    Put16(ih + 14, h.biBitCount);
    Put32(ih + 16, fields ? BI_BITFIELDS : BI_RGB);
    Put32(ih + 20, imageBytes);
    Put32(ih + 24, 3780); // 96 dpi in pixels per metre
    Put32(ih + 28, 3780);
    Put32(ih + 32, DWORD(colors));
    Byte *table = ih + 40;
    if (fields) {
        for (std::size_t i = 0; i < 3; ++i) {
            Put32(table + 4 * i, DwordFromQuad(image.Info.bmiColors[i]));
        }
    } else {
        for (Integer i = 0; i < colors; ++i) {
            const RGBQUAD &q = image.Info.bmiColors[std::size_t(i)];
            table[4 * i] = q.rgbBlue;
            table[4 * i + 1] = q.rgbGreen;
            table[4 * i + 2] = q.rgbRed;
        }
    }
    stream.WriteBuffer(head.constData(), Integer(head.size()));
    // Bottom-up rows: a top-down picture is written from its last row.
    for (Integer k = 0; k < rows; ++k) {
        // With three top-down rows the sources are 2, 1, 0.
        const Integer source = topDown ? rows - 1 - k : k;
        stream.WriteBuffer(image.Bits.constData() + qsizetype(source) * stride, stride);
    }
}

} // namespace graphics_internal
