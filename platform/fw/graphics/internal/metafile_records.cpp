#include "platform/fw/graphics/internal/metafile_records.h"

#include "platform/fw/graphics/metafile.h"
#include "platform/win/gdi/gdi_constants.h"

#include <cstring>

namespace graphics_internal {

void InvalidMetafile()
{
    throw EInvalidGraphic(QString::fromUtf16(SInvalidMetafile));
}

void TMetaBytes::Need(qsizetype Offset, qsizetype Count, qsizetype ItemSize) const
{
    if (Offset < 0 || Count < 0 || Offset > FSize || Count > (FSize - Offset) / ItemSize) {
        InvalidMetafile();
    }
}

Word TMetaBytes::U16(qsizetype Offset) const
{
    Need(Offset, 1, 2);
    return Word(FData[Offset] | (FData[Offset + 1] << 8));
}

DWORD TMetaBytes::U32(qsizetype Offset) const
{
    Need(Offset, 1, 4);
    return DWORD(FData[Offset]) | (DWORD(FData[Offset + 1]) << 8) | (DWORD(FData[Offset + 2]) << 16)
           | (DWORD(FData[Offset + 3]) << 24);
}

TMetaBytes TMetaBytes::Sub(qsizetype Offset, qsizetype Size) const
{
    Need(Offset, Size, 1);
    return TMetaBytes(FData + Offset, Size);
}

TMetaDib ReadMetaDib(const TMetaBytes &Info, const TMetaBytes *Bits)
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
    if (!knownDepth || h.biPlanes != 1 || (h.biCompression != BI_RGB && !fields)) {
        InvalidMetafile();
    }
    if (h.biWidth <= 0 || h.biWidth > MetafileMaxDibSide || h.biHeight == 0
        || h.biHeight < -MetafileMaxDibSide || h.biHeight > MetafileMaxDibSide) {
        InvalidMetafile();
    }
    const Integer height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (Int64(h.biWidth) * height > MetafileMaxDibPixels) {
        InvalidMetafile();
    }
    qsizetype tableBytes = 0;
    if (fields) {
        tableBytes = 12;
        h.biClrUsed = 0;
    } else if (bits <= 8) {
        const DWORD most = DWORD(1) << bits;
        if (h.biClrUsed > most) {
            InvalidMetafile();
        }
        tableBytes = qsizetype(h.biClrUsed == 0 ? most : h.biClrUsed) * 4;
    } else {
        h.biClrUsed = 0; // a table beside direct colours is only a hint for palettes
    }
    Info.Need(qsizetype(headerSize), tableBytes, 1);
    std::memcpy(dib.Info.bmiColors.data(), Info.At(qsizetype(headerSize)), size_t(tableBytes));
    const qsizetype stride = ((qsizetype(h.biWidth) * bits + 31) / 32) * 4;
    const qsizetype rowBytes = stride * height;
    const TMetaBytes rows = Bits != nullptr
                                ? *Bits
                                : Info.Sub(qsizetype(headerSize) + tableBytes,
                                           Info.Size() - qsizetype(headerSize) - tableBytes);
    rows.Need(0, rowBytes, 1);
    dib.Bits = QByteArray(reinterpret_cast<const char *>(rows.At(0)), rowBytes);
    return dib;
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
