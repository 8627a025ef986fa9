/*
 * Converts PNG chunk bodies to and from header fields, pixel storage, colour tables, alpha values,
 * time stamps and text. A header body is parsed into the fields first and checked afterwards, and
 * storage is then built from those fields. Building storage resets the colour table, so a palette
 * or grey ramp has to be filled in after it. Failed checks come back as a fault value or false,
 * which leaves the choice of exception to the caller.
 */
#include "ui/graphics/png/png_chunk_fields.h"

#include "ui/graphics/image_limits.h"

#include <cstring>

QByteArray PngClassChunkType(TClass AClass, qsizetype PrefixLength)
{
    // With a prefix of 6, TChunkIHDR gives IHDR, while TChunk itself leaves nothing and so gives
    // an empty type.
    const QString rest = AClass->ClassName().mid(PrefixLength);
    return rest.size() == 4 ? rest.toLatin1() : QByteArray();
}

TPngHeaderFault CheckPngHeader(const TPngHeaderFields &Fields, bool FirstChunk)
{
    if (Fields.Width > 65535 || Fields.Height > 65535) {
        return TPngHeaderFault::SizeExceeds;
    }
    if (Fields.CompressionMethod != 0) {
        return TPngHeaderFault::UnknownCompression;
    }
    if (Fields.InterlaceMethod > 1) {
        return TPngHeaderFault::UnknownInterlace;
    }
    // A header that is not the image's first, an empty image or a colour type and depth the
    // format does not define would decode into storage that does not fit it.
    if (!FirstChunk || Fields.Width == 0 || Fields.Height == 0
        || !IsValidFormat(Fields.ColorType, Fields.BitDepth)) {
        return TPngHeaderFault::Invalid;
    }
    // Both sides may be 65535 here, a product of 4294836225, which needs the 64-bit
    // multiplication.
    if (Int64(Fields.Width) * Fields.Height > TImageLimits{}.MaxPixels) {
        return TPngHeaderFault::TooManyPixels;
    }
    return TPngHeaderFault::None;
}

// --- TPngHeaderImage ---

void TPngHeaderImage::ReleaseImage()
{
    // PixelBits points into FBits, so it must not outlive the buffer. Clearing a vector keeps its
    // capacity; shrink_to_fit asks for the memory back.
    PixelBits = nullptr;
    FBits.clear();
    FBits.shrink_to_fit();
    AlphaPlane.clear();
}

void TPngHeaderImage::AllocateStorage()
{
    // This wipes the colour table too. The old buffers go before new ones are allocated, so two
    // large images are not held at once.
    DibInfo = BITMAPINFO{};
    ReleaseImage();
    // Grey samples are stored as indexes into a grey ramp, so types 0 and 4 need a colour table
    // just as palette type 3 does.
    UsesPalette = ColorType == 0 || ColorType == 3 || ColorType == 4;
    // Without a size or a format there is nothing to store; such a header is refused on
    // reading and cannot be written.
    RowStride = AllocatePngStorage(Width, Height, ColorType, BitDepth, DibInfo, FBits, AlphaPlane);
    // A null PixelBits is the sign for "no storage" that the copy below and the image data chunk
    // test for.
    PixelBits = FBits.empty() ? nullptr : FBits.data();
}

void TPngHeaderImage::CopyImageFrom(const TPngHeaderImage &Source)
{
    // The byte count comes from this header alone, so the fields must already equal the source's
    // and the storage must have been allocated from them.
    if (PixelBits != nullptr && Source.PixelBits != nullptr) {
        std::memcpy(PixelBits, Source.PixelBits, std::size_t(RowStride) * Height);
    }
    if (!AlphaPlane.empty() && Source.AlphaPlane.size() == AlphaPlane.size()) {
        AlphaPlane = Source.AlphaPlane;
    }
    DibInfo.bmiColors = Source.DibInfo.bmiColors;
}

TPngPixels TPngHeaderImage::Pixels() const
{
    TPngPixels p;
    p.Width = Integer(Width);
    p.Height = Integer(Height);
    p.ColorType = ColorType;
    p.BitDepth = BitDepth;
    p.BitCount = DibInfo.bmiHeader.biBitCount;
    p.RowStride = RowStride;
    p.Bits = PixelBits;
    // The view has one pointer type for reading and writing, hence the cast. It owns nothing and
    // is stale once the storage is rebuilt or released.
    p.Alpha = AlphaPlane.empty() ? nullptr : const_cast<Byte *>(AlphaPlane.data());
    return p;
}

TPngHeaderFault TPngHeaderImage::ReadHeaderBody(const QByteArray &Body, bool FirstChunk)
{
    // Two 4-byte sizes and five single bytes make 13.
    if (Body.size() < 13) {
        return TPngHeaderFault::Invalid;
    }
    // The fields are stored before they are checked, so a refused header leaves its values behind.
    SetFields(ParsePngHeader(Body));
    return CheckPngHeader(*this, FirstChunk);
}

QByteArray TPngHeaderImage::HeaderBody(Byte Interlacing)
{
    // Changing the member matters: rows fetched afterwards are packed at 4 bits, matching the
    // depth written here. Grey levels were scaled when stored, so 3 is already held as 15.
    if (BitDepth == 2) {
        BitDepth = 4;
    }
    QByteArray body;
    AppendPngBigEndian32(body, Width);
    AppendPngBigEndian32(body, Height);
    for (Byte b : {BitDepth, ColorType, CompressionMethod, FilterMethod, Interlacing}) {
        body.append(char(b));
    }
    return body;
}

// --- colour tables and transparency ---

void FillPngGreyRamp(std::array<RGBQUAD, 256> &Colors,
                     Integer BitCount,
                     const std::array<Byte, 256> &Gamma)
{
    // 255 divides by every entries - 1 of the depths with a table (1, 3, 15, 255), so the ramp
    // is exact.
    const Integer entries = 1 << BitCount;
    for (Integer k = 0; k < entries; ++k) {
        // At 4 bits, index 5 gives 5 * 255 / 15 = 85 before gamma.
        const Byte level = Gamma[std::size_t(k * 255 / (entries - 1))];
        Colors[std::size_t(k)] = RGBQUAD{level, level, level, 0};
    }
}

void FillPngPalette(const QByteArray &Body,
                    std::array<RGBQUAD, 256> &Colors,
                    const std::array<Byte, 256> &Gamma)
{
    // The count is not limited here, so the caller must have refused bodies of more than 256
    // entries. The file holds red, green, blue; RGBQUAD starts with blue.
    const auto *b = reinterpret_cast<const Byte *>(Body.constData());
    const qsizetype count = Body.size() / 3;
    for (qsizetype i = 0; i < count; ++i) {
        Colors[std::size_t(i)]
            = RGBQUAD{Gamma[b[3 * i + 2]], Gamma[b[3 * i + 1]], Gamma[b[3 * i]], 0};
    }
}

QByteArray PngPaletteBody(const std::array<RGBQUAD, 256> &Colors,
                          Integer Count,
                          const std::array<Byte, 256> &InverseGamma)
{
    QByteArray body;
    for (Integer i = 0; i < Count; ++i) {
        const RGBQUAD &c = Colors[std::size_t(i)];
        body.append(char(InverseGamma[c.rgbRed]));
        body.append(char(InverseGamma[c.rgbGreen]));
        body.append(char(InverseGamma[c.rgbBlue]));
    }
    return body;
}

bool ReadPngTransparency(const QByteArray &Body,
                         Byte ColorType,
                         std::array<Byte, 256> &AlphaValues,
                         bool &IsColorKey)
{
    const auto size = Cardinal(Body.size());
    if (size > 256) {
        return false;
    }
    // Filling first makes palette entries past a short body opaque. A body that is too long
    // returns earlier and leaves the values untouched.
    AlphaValues.fill(255);
    std::memcpy(AlphaValues.data(), Body.constData(), size);
    IsColorKey = PngTransparencyIsKey(ColorType, AlphaValues, size);
    return true;
}

// --- time stamp and compressed text ---

void TPngTimeStamp::ReadTimeStamp(const QByteArray &Body)
{
    if (Body.size() != 7) {
        return;
    }
    const auto *b = reinterpret_cast<const Byte *>(Body.constData());
    // The year is big-endian: bytes 7 and 232 give 7 * 256 + 232 = 2024.
    Year = Word(b[0] * 256 + b[1]);
    Month = b[2];
    Day = b[3];
    Hour = b[4];
    Minute = b[5];
    Second = b[6];
}

QByteArray TPngTimeStamp::TimeStampBody() const
{
    QByteArray body;
    for (Byte b : {Byte(Year >> 8), Byte(Year), Month, Day, Hour, Minute, Second}) {
        body.append(char(b));
    }
    return body;
}

void ReadPngCompressedText(const QByteArray &Body,
                           Cardinal Size,
                           const QByteArray &Keyword,
                           QByteArray &Text)
{
    // A zero byte separates keyword and method. With a 7-letter keyword the method is at index 8
    // and the compressed data start at 9.
    const qsizetype methodAt = Keyword.size() + 1;
    if (Size <= 3 || methodAt >= Body.size()) {
        return;
    }
    Text.clear();
    QByteArray error;
    // Text that reaches MaxInflatedText is cut there and still counts as success, which bounds the
    // memory a small body can claim.
    if (Body[methodAt] != 0
        || !InflateToBuffer(Body.mid(methodAt + 1), Text, error, MaxInflatedText)) {
        Text.clear();
    }
}
