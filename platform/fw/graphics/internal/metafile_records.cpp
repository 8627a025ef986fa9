/*
 * Turns the raw bytes of a metafile into checked parts: numbers, bitmaps, palettes, region
 * rectangles and the list of commands. DecodeMetafile is the way in; it judges the format by the
 * first bytes and hands the data to the decoder for it. Reads go through TMetaBytes, which tests
 * the range before touching the memory. Data that breaks a limit or a format rule ends in
 * InvalidMetafile, whose exception abandons the whole picture rather than a single record.
 */
#include "platform/fw/graphics/internal/metafile_records.h"

#include "platform/fw/graphics/internal/bmp_codec.h"
#include "platform/fw/graphics/metafile.h"
#include "platform/win/gdi/gdi_constants.h"

#include <cstring>

namespace graphics_internal {

// Does not return, which callers rely on: they go on without an else, and DecodeMetafile ends with
// this call instead of a return.
void InvalidMetafile()
{
    throw EInvalidGraphic(QString::fromUtf16(SInvalidMetafile));
}

// Dividing what is left avoids a product of Count and ItemSize that could overflow. With 100
// bytes, offset 90 and items of 4, 10 / 4 leaves room for 2, so a Count of 3 fails. Count 0 is
// allowed right at the end.
void TMetaBytes::Need(qsizetype Offset, qsizetype Count, qsizetype ItemSize) const
{
    if (Offset < 0 || Count < 0 || Offset > FSize || Count > (FSize - Offset) / ItemSize) {
        InvalidMetafile();
    }
}

// Low byte first, whatever the machine's own order: the bytes 0x34 0x12 give 0x1234.
Word TMetaBytes::U16(qsizetype Offset) const
{
    Need(Offset, 1, 2);
    return Word(FData[Offset] | (FData[Offset + 1] << 8));
}

DWORD TMetaBytes::U32(qsizetype Offset) const
{
    Need(Offset, 1, 4);
    // The casts come before the shifts because a Byte would be promoted to a signed int, where a
    // high top byte shifted by 24 does not fit.
    return DWORD(FData[Offset]) | (DWORD(FData[Offset + 1]) << 8) | (DWORD(FData[Offset + 2]) << 16)
           | (DWORD(FData[Offset + 3]) << 24);
}

// A view into the same memory, not a copy. Its offsets start at 0 again, and its own size bounds
// later reads.
TMetaBytes TMetaBytes::Sub(qsizetype Offset, qsizetype Size) const
{
    Need(Offset, Size, 1);
    return TMetaBytes(FData + Offset, Size);
}

// Without Bits the rows follow the colour table inside Info. With a Palette the table holds 16-bit
// indexes into it, otherwise four-byte colours. The result has a 40-byte header, and run-length
// coded rows come out decoded.
TMetaDib
ReadMetaDib(const TMetaBytes &Info, const TMetaBytes *Bits, const std::vector<COLORREF> *Palette)
{
    TMetaDib dib;
    BITMAPINFOHEADER &h = dib.Info.bmiHeader;
    const DWORD headerSize = Info.U32(0);
    if (headerSize < 40 || headerSize > DWORD(Info.Size())) {
        InvalidMetafile();
    }
    h.biSize = 40;
    h.biWidth = Info.S32(4);
    h.biHeight = Info.S32(8);
    h.biPlanes = Info.U16(12);
    h.biBitCount = Info.U16(14);
    h.biCompression = Info.U32(16);
    h.biClrUsed = Info.U32(32);
    const Integer bits = h.biBitCount;
    const bool knownDepth
        = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool fields = h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
    // Run-length coded rows exist only bottom-up, at the depth their codes are made for.
    const bool runs
        = ((h.biCompression == BI_RLE8 && bits == 8) || (h.biCompression == BI_RLE4 && bits == 4))
          && h.biHeight > 0;
    if (!knownDepth || h.biPlanes != 1 || (h.biCompression != BI_RGB && !fields && !runs)) {
        InvalidMetafile();
    }
    if (h.biWidth <= 0 || h.biWidth > MetafileMaxDibSide || h.biHeight == 0
        || h.biHeight < -MetafileMaxDibSide || h.biHeight > MetafileMaxDibSide) {
        InvalidMetafile();
    }
    // The limits above have already refused the lowest Integer, so the negation cannot overflow;
    // the product below needs Int64 all the same.
    const Integer height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (Int64(h.biWidth) * height > MetafileMaxDibPixels) {
        InvalidMetafile();
    }
    qsizetype tableBytes = 0;
    qsizetype indexes = 0; // entries given as palette indexes
    if (fields) {
        // Three masks of four bytes each stand where the colour table would be, and are copied
        // into bmiColors like one.
        tableBytes = 12;
        h.biClrUsed = 0;
    } else if (bits <= 8) {
        const DWORD most = DWORD(1) << bits;
        if (h.biClrUsed > most) {
            InvalidMetafile();
        }
        // A count of 0 means a full table: at 4 bits that is 16 entries, 32 bytes as indexes or 64
        // as colours.
        const qsizetype entries = qsizetype(h.biClrUsed == 0 ? most : h.biClrUsed);
        indexes = Palette != nullptr ? entries : 0;
        tableBytes = entries * (Palette != nullptr ? 2 : 4);
    } else {
        h.biClrUsed = 0; // a table beside direct colours is only a hint for palettes
    }
    // Must come before the table is read, and also keeps the size passed to Sub below from going
    // negative.
    Info.Need(qsizetype(headerSize), tableBytes, 1);
    if (indexes > 0) {
        for (qsizetype i = 0; i < indexes; ++i) {
            const Word index = Info.U16(qsizetype(headerSize) + 2 * i);
            // An index past the end of the palette gives black. The colour is taken apart because
            // RGBQUAD stores blue first.
            const COLORREF c = index < Palette->size() ? (*Palette)[index] : 0;
            dib.Info.bmiColors[size_t(i)] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
        }
    } else {
        std::memcpy(dib.Info.bmiColors.data(), Info.At(qsizetype(headerSize)), size_t(tableBytes));
    }
    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, which take 8 units
    // or 32 bytes.
    const qsizetype stride = ((qsizetype(h.biWidth) * bits + 31) / 32) * 4;
    const qsizetype rowBytes = stride * height;
    const TMetaBytes rows = Bits != nullptr
                                ? *Bits
                                : Info.Sub(qsizetype(headerSize) + tableBytes,
                                           Info.Size() - qsizetype(headerSize) - tableBytes);
    if (runs) {
        // The coded size, when the header gives one, must lie inside what is there.
        const qsizetype coded = Info.U32(20) != 0 ? qsizetype(Info.U32(20)) : rows.Size();
        rows.Need(0, coded, 1);
        const QByteArray codes(reinterpret_cast<const char *>(rows.At(0)), coded);
        if (!DecodeRle(codes, h.biWidth, height, bits, dib.Bits)) {
            InvalidMetafile();
        }
        // The rows are plain pixels from here on, so the header must no longer announce a coding.
        h.biCompression = BI_RGB;
        return dib;
    }
    rows.Need(0, rowBytes, 1);
    dib.Bits = QByteArray(reinterpret_cast<const char *>(rows.At(0)), rowBytes);
    return dib;
}

// Widens one-bit rows to four bits and returns other depths unchanged. Pixel values stay 0 and 1,
// so the colour table still fits, and the row order and the sign of the height are kept.
TMetaDib DrawnDib(TMetaDib Dib)
{
    BITMAPINFOHEADER &h = Dib.Info.bmiHeader;
    if (h.biBitCount != 1) {
        return Dib;
    }
    const qsizetype width = h.biWidth;
    const qsizetype height = h.biHeight < 0 ? -qsizetype(h.biHeight) : h.biHeight;
    const qsizetype from = ((width + 31) / 32) * 4;
    const qsizetype to = ((width * 4 + 31) / 32) * 4;
    QByteArray rows(to * height, '\0');
    for (qsizetype y = 0; y < height; ++y) {
        const Byte *source = reinterpret_cast<const Byte *>(Dib.Bits.constData()) + from * y;
        char *target = rows.data() + to * y;
        for (qsizetype x = 0; x < width; ++x) {
            const Byte bit = (source[x / 8] >> (7 - x % 8)) & 1;
            // The leftmost pixel is the highest bit, and an even pixel takes the high half of its
            // byte. Pixel 3 is bit 4 of source byte 0 and goes to the low half of target byte 1.
            // The OR needs rows to start out zeroed.
            target[x / 2] = char(Byte(target[x / 2]) | (bit << (x % 2 == 0 ? 4 : 0)));
        }
    }
    h.biBitCount = 4;
    h.biClrUsed = 2;
    Dib.Bits = std::move(rows);
    return Dib;
}

namespace {

// The default palette: the first and last ten colours of the system's static ones.
const std::vector<COLORREF> DefaultPalette{
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

} // namespace

void TMetaPalettes::Create(Integer Slot, std::vector<COLORREF> Entries)
{
    FPalettes[Slot] = std::move(Entries);
}

// With the selected palette gone, Selected falls back to the default one.
void TMetaPalettes::Forget(Integer Slot)
{
    FPalettes.erase(Slot);
    if (FSelected == Slot) {
        FSelected = -1;
    }
}

// A slot without a palette returns false and leaves the earlier selection standing.
bool TMetaPalettes::Select(Integer Slot)
{
    if (FPalettes.count(Slot) == 0) {
        return false;
    }
    FSelected = Slot;
    return true;
}

// A negative Slot means the selected palette. The size does not change: four entries from 14 on in
// a palette of 16 set 14 and 15, and the rest are dropped.
void TMetaPalettes::Set(Integer Slot, qsizetype First, const std::vector<COLORREF> &Entries)
{
    const auto found = FPalettes.find(Slot < 0 ? FSelected : Slot);
    if (found == FPalettes.end()) {
        return; // the default palette does not change
    }
    std::vector<COLORREF> &palette = found->second;
    for (qsizetype i = 0; i < qsizetype(Entries.size()) && First + i < qsizetype(palette.size());
         ++i) {
        palette[size_t(First + i)] = Entries[size_t(i)];
    }
}

// The result is a reference into the stored palettes, so use it before that slot is created anew
// or forgotten.
const std::vector<COLORREF> &TMetaPalettes::Selected() const
{
    const auto found = FPalettes.find(FSelected);
    return found != FPalettes.end() ? found->second : DefaultPalette;
}

std::vector<COLORREF> ReadPaletteEntries(const TMetaBytes &Bytes, qsizetype Offset, qsizetype Count)
{
    Bytes.Need(Offset, Count, 4);
    std::vector<COLORREF> entries(size_t(Count), 0);
    for (qsizetype i = 0; i < Count; ++i) {
        const qsizetype at = Offset + 4 * i;
        entries[size_t(i)] = RGB(Bytes.U8(at), Bytes.U8(at + 1), Bytes.U8(at + 2));
    }
    return entries;
}

std::vector<TRect> ReadRegionRects(const TMetaBytes &Bytes, qsizetype Offset, qsizetype Count)
{
    Bytes.Need(Offset, Count, 16);
    if (Count > MetafileMaxRegionRects) {
        InvalidMetafile();
    }
    std::vector<TRect> rects;
    for (qsizetype i = 0; i < Count; ++i) {
        const qsizetype at = Offset + 16 * i;
        rects.push_back(
            TRect{Bytes.S32(at), Bytes.S32(at + 4), Bytes.S32(at + 8), Bytes.S32(at + 12)});
    }
    return rects;
}

std::vector<TRect> ReadScanRegion(const TMetaBytes &Bytes)
{
    // chain, type, object count, size, scan count, widest scan, bounds, then the scans: edge
    // count, top, bottom, left and right edges, the edge count again
    const qsizetype scans = Bytes.U16(10);
    std::vector<TRect> rects;
    qsizetype at = 22;
    for (qsizetype i = 0; i < scans; ++i) {
        const qsizetype edges = Bytes.U16(at);
        const Integer top = Bytes.S16(at + 2);
        const Integer bottom = Bytes.S16(at + 4);
        // One more than the edges, to cover the repeated count that closes the scan.
        Bytes.Need(at + 6, edges + 1, 2);
        // Edges come in pairs, each a rectangle as high as the scan; an odd last edge is left out.
        for (qsizetype e = 0; e + 1 < edges; e += 2) {
            if (qsizetype(rects.size()) >= MetafileMaxRegionRects) {
                InvalidMetafile();
            }
            rects.push_back(
                TRect{Bytes.S16(at + 6 + 2 * e), top, Bytes.S16(at + 8 + 2 * e), bottom});
        }
        // A scan with 4 edges takes 6 bytes before them, 8 for them and 2 for the closing count,
        // 16 in all.
        at += 8 + 2 * edges;
    }
    return rects;
}

void AddCommand(TMetaPicture &Picture, TMetaCommand &&Command)
{
    if (qsizetype(Picture.Commands.size()) >= MetafileMaxCommands) {
        InvalidMetafile();
    }
    Picture.Commands.push_back(std::move(Command));
}

namespace {

bool StartsWithPlaceableKey(const QByteArray &Data)
{
    const TMetaBytes bytes(reinterpret_cast<const Byte *>(Data.constData()), Data.size());
    // The size is tested first because U32 throws on short data, while this question should just
    // be answered with false.
    return Data.size() >= 4 && bytes.U32(0) == 0x9AC6CDD7U;
}

bool StartsWithEnhancedHeader(const QByteArray &Data)
{
    const TMetaBytes bytes(reinterpret_cast<const Byte *>(Data.constData()), Data.size());
    return Data.size() >= 44 && bytes.U32(0) == 1 && bytes.U32(40) == 0x464D4520U;
}

bool StartsWithPlainHeader(const QByteArray &Data)
{
    const TMetaBytes bytes(reinterpret_cast<const Byte *>(Data.constData()), Data.size());
    if (Data.size() < 18) {
        return false;
    }
    const Word type = bytes.U16(0);
    return (type == 1 || type == 2) && bytes.U16(2) == 9;
}

} // namespace

// The order of the tests does not matter: an enhanced header starts with a 32-bit 1, so its second
// word is 0 and not the 9 a plain header needs.
TMetaPicture DecodeMetafile(const QByteArray &Data)
{
    if (Data.size() > MetafileMaxBytes) {
        InvalidMetafile();
    }
    if (StartsWithEnhancedHeader(Data)) {
        return DecodeEnhancedMetafile(Data);
    }
    if (StartsWithPlaceableKey(Data) || StartsWithPlainHeader(Data)) {
        return DecodeWindowsMetafile(Data);
    }
    InvalidMetafile();
}

} // namespace graphics_internal
