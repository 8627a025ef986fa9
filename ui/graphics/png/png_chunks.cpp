#include "ui/graphics/png/png_chunks.h"

#include "platform/fw/streams.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "ui/graphics/image_limits.h"
#include "ui/graphics/png/png_errors.h"
#include "ui/graphics/png/png_picture.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

Cardinal BigEndian32(const char *p)
{
    const auto *b = reinterpret_cast<const Byte *>(p);
    return (Cardinal(b[0]) << 24) | (Cardinal(b[1]) << 16) | (Cardinal(b[2]) << 8) | b[3];
}

std::unique_ptr<std::vector<TChunkClass>> &Registry()
{
    static std::unique_ptr<std::vector<TChunkClass>> registry;
    return registry;
}

[[noreturn]] void RaiseIncompatible()
{
    throw EPngError(QString::fromUtf16(SPngIncompatibleChunks));
}

} // namespace

// --- TChunk ---

TChunk::TChunk(TPNGPicture *AImage)
    : FImage(AImage)
{}

TChunk *NewChunk(TChunkClass AClass, TPNGPicture *Image)
{
    // The type comes from the class here: while the base is built, the object is no more than
    // a TChunk.
    TChunk *chunk = AClass.Create(Image);
    chunk->ChunkType = TChunk::ClassChunkType(AClass);
    return chunk;
}

QByteArray TChunk::ClassChunkType(TClass AClass)
{
    const QString rest = AClass->ClassName().mid(6);
    return rest.size() == 4 ? rest.toLatin1() : QByteArray();
}

void TChunk::CopyFrom(TChunk *Source)
{
    ChunkType = Source->ChunkType;
    Body = Source->Body;
}

void TChunk::ReadBody(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadPngChunkBody(Stream, Type, Size, Body)) {
        throw EPngInvalidCRC();
    }
}

bool TChunk::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    return true;
}

Integer TChunk::IndexInImage() const
{
    const TPNGList &list = FImage->ChunkList;
    for (Cardinal i = 0; i < list.Count(); ++i) {
        if (list.ChunkAt(i) == this) {
            return Integer(i);
        }
    }
    return -1;
}

TChunkIHDR *TChunk::HeaderOfImage() const
{
    return FImage->HeaderChunk();
}

// --- TChunkIHDR ---

TChunkIHDR::~TChunkIHDR()
{
    ReleaseImage();
}

void TChunkIHDR::ReleaseImage()
{
    PixelBits = nullptr;
    FBits.clear();
    FBits.shrink_to_fit();
    AlphaPlane.clear();
}

void TChunkIHDR::AllocateImage()
{
    DibInfo = BITMAPINFO{};
    ReleaseImage();
    UsesPalette = ColorType == 0 || ColorType == 3 || ColorType == 4;
    if (Image()->PaletteHandle != nullptr) {
        DeleteObject(Image()->PaletteHandle);
        Image()->PaletteHandle = nullptr;
    }
    // Without a size or a format there is nothing to store; such a header is refused on
    // reading and cannot be written.
    RowStride = AllocatePngStorage(Width, Height, ColorType, BitDepth, DibInfo, FBits, AlphaPlane);
    PixelBits = FBits.empty() ? nullptr : FBits.data();
}

TPngPixels TChunkIHDR::Pixels() const
{
    TPngPixels p;
    p.Width = Integer(Width);
    p.Height = Integer(Height);
    p.ColorType = ColorType;
    p.BitDepth = BitDepth;
    p.BitCount = DibInfo.bmiHeader.biBitCount;
    p.RowStride = RowStride;
    p.Bits = PixelBits;
    p.Alpha = AlphaPlane.empty() ? nullptr : const_cast<Byte *>(AlphaPlane.data());
    return p;
}

bool TChunkIHDR::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    if (Size < 13) {
        throw EPngInvalidIHDR();
    }
    const TPngHeaderFields f = ParsePngHeader(Body);
    Width = f.Width;
    Height = f.Height;
    BitDepth = f.BitDepth;
    ColorType = f.ColorType;
    CompressionMethod = f.CompressionMethod;
    FilterMethod = f.FilterMethod;
    InterlaceMethod = f.InterlaceMethod;
    if (Width > 65535 || Height > 65535) {
        throw EPNGSizeExceeds();
    }
    if (CompressionMethod != 0) {
        throw EPNGUnknownCompression();
    }
    if (InterlaceMethod > 1) {
        throw EPNGUnknownInterlace();
    }
    // A header that is not the image's first, an empty image or a colour type and depth the
    // format does not define would decode into storage that does not fit it.
    if (IndexInImage() != 0 || Width == 0 || Height == 0 || !IsValidFormat(ColorType, BitDepth)) {
        throw EPngInvalidIHDR();
    }
    if (Int64(Width) * Height > TImageLimits{}.MaxPixels) {
        throw EPNGSizeExceeds();
    }
    Image()->Interlacing = InterlaceMethod;
    AllocateImage();
    return true;
}

void TChunkIHDR::CopyFrom(TChunk *Source)
{
    auto *source = dynamic_cast<TChunkIHDR *>(Source);
    if (source == nullptr) {
        RaiseIncompatible();
    }
    ChunkType = source->ChunkType;
    Width = source->Width;
    Height = source->Height;
    BitDepth = source->BitDepth;
    ColorType = source->ColorType;
    CompressionMethod = source->CompressionMethod;
    FilterMethod = source->FilterMethod;
    InterlaceMethod = source->InterlaceMethod;
    AllocateImage();
    if (PixelBits != nullptr && source->PixelBits != nullptr) {
        std::memcpy(PixelBits, source->PixelBits, std::size_t(RowStride) * Height);
    }
    if (!AlphaPlane.empty() && source->AlphaPlane.size() == AlphaPlane.size()) {
        AlphaPlane = source->AlphaPlane;
    }
    DibInfo.bmiColors = source->DibInfo.bmiColors;
}

// --- TChunkIDAT ---

bool TChunkIDAT::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    (void)Type;
    TChunkIHDR *header = HeaderOfImage();
    if (header->PixelBits == nullptr) {
        throw EPngInvalidIHDR();
    }
    TPNGPicture *image = Image();
    if (header->ColorType == 0 || header->ColorType == 4) {
        // The grey ramp of the stored bits, through the display gamma.
        const Integer entries = 1 << header->DibInfo.bmiHeader.biBitCount;
        for (Integer k = 0; k < entries; ++k) {
            const Byte level = image->GammaTable[std::size_t(MulDiv(k, 255, entries - 1))];
            header->DibInfo.bmiColors[std::size_t(k)] = RGBQUAD{level, level, level, 0};
        }
    }
    TPngDataReader reader(Stream, Size);
    switch (reader.Decode(header->Pixels(), image->Interlacing == 1, image->GammaTable.data())) {
    case TPngFault::None:
        return true;
    case TPngFault::InvalidCRC:
        throw EPngInvalidCRC();
    case TPngFault::MissingMultipleIDAT:
        throw EPNGMissingMultipleIDAT();
    case TPngFault::ZLibError:
        throw EPNGZLIBError(QString::fromUtf16(SPngZLibError)
                            + ZLibResultText(reader.ZLibResult()));
    }
    return true;
}

// --- TChunkPLTE ---

bool TChunkPLTE::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    if (Size % 3 != 0 || Size / 3 > 256) {
        throw EPNGInvalidPalette();
    }
    EntryCount = Integer(Size / 3);
    TChunkIHDR *header = HeaderOfImage();
    const auto &gamma = Image()->GammaTable;
    const auto *b = reinterpret_cast<const Byte *>(Body.constData());
    for (Integer i = 0; i < EntryCount; ++i) {
        header->DibInfo.bmiColors[std::size_t(i)]
            = RGBQUAD{gamma[b[3 * i + 2]], gamma[b[3 * i + 1]], gamma[b[3 * i]], 0};
    }
    return true;
}

void TChunkPLTE::CopyFrom(TChunk *Source)
{
    auto *source = dynamic_cast<TChunkPLTE *>(Source);
    if (source == nullptr) {
        RaiseIncompatible();
    }
    ChunkType = source->ChunkType;
    EntryCount = source->EntryCount;
}

RGBQUAD TChunkPLTE::Entry(Integer Index) const
{
    if (Index < 0 || Index >= EntryCount) {
        throw EPngError(QString::fromUtf16(SPngNoSuchPaletteEntry));
    }
    return HeaderOfImage()->DibInfo.bmiColors[std::size_t(Index)];
}

// --- TChunkgAMA ---

TChunkgAMA::TChunkgAMA(TPNGPicture *AImage)
    : TChunk(AImage)
{
    SetGammaValue(1);
}

Cardinal TChunkgAMA::GammaValue()
{
    if (Body.size() != 4) {
        SetGammaValue(1);
    }
    return BigEndian32(Body.constData());
}

void TChunkgAMA::SetGammaValue(Cardinal Value)
{
    Body.resize(4);
    Body[0] = char(Value >> 24);
    Body[1] = char(Value >> 16);
    Body[2] = char(Value >> 8);
    Body[3] = char(Value);
}

bool TChunkgAMA::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    const Cardinal value = GammaValue();
    if (value != 0) {
        BuildGammaTables(value, Image()->GammaTable, Image()->InverseGammaTable);
    }
    return true;
}

void TChunkgAMA::CopyFrom(TChunk *Source)
{
    auto *source = dynamic_cast<TChunkgAMA *>(Source);
    if (source == nullptr) {
        RaiseIncompatible();
    }
    ChunkType = source->ChunkType;
    SetGammaValue(source->GammaValue());
}

// --- TChunktRNS ---

TChunktRNS::TChunktRNS(TPNGPicture *AImage)
    : TChunk(AImage)
{
    AlphaValues.fill(255);
}

bool TChunktRNS::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    if (Size > 256) {
        throw EPNGInvalidPalette();
    }
    AlphaValues.fill(255);
    std::memcpy(AlphaValues.data(), Body.constData(), Size);
    IsColorKey = PngTransparencyIsKey(HeaderOfImage()->ColorType, AlphaValues, Size);
    return true;
}

void TChunktRNS::CopyFrom(TChunk *Source)
{
    if (auto *source = dynamic_cast<TChunktRNS *>(Source)) {
        AlphaValues = source->AlphaValues;
        IsColorKey = source->IsColorKey;
    }
    TChunk::CopyFrom(Source);
}

COLORREF TChunktRNS::KeyColor() const
{
    // The key samples are read from the alpha values, which hold the body and 255 past it, so a
    // short body never reads past its end.
    switch (HeaderOfImage()->ColorType) {
    case 0:
        return RGB(AlphaValues[1], AlphaValues[1], AlphaValues[1]);
    case 2:
        return RGB(AlphaValues[1], AlphaValues[3], AlphaValues[5]);
    case 3:
        for (Cardinal i = 0; i < BodySize() && i < 256; ++i) {
            if (AlphaValues[i] == 0) {
                TChunkPLTE *palette = Image()->ChunkList.FirstOf<TChunkPLTE>();
                const RGBQUAD c = palette != nullptr ? palette->Entry(Integer(i))
                                                     : HeaderOfImage()->DibInfo.bmiColors[i];
                return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
            }
        }
        return 0;
    default:
        return 0;
    }
}

void TChunktRNS::SetKeyColor(COLORREF Value)
{
    AlphaValues.fill(0);
    IsColorKey = true;
    TChunkIHDR *header = HeaderOfImage();
    switch (header->ColorType) {
    case 0:
        AlphaValues[1] = GetRValue(Value);
        ResizeBody(2);
        break;
    case 2:
        AlphaValues[1] = GetRValue(Value);
        AlphaValues[3] = GetGValue(Value);
        AlphaValues[5] = GetBValue(Value);
        ResizeBody(6);
        break;
    case 3: {
        std::size_t key = 0;
        for (std::size_t i = 0; i < 256; ++i) {
            const RGBQUAD &c = header->DibInfo.bmiColors[i];
            if (RGB(c.rgbRed, c.rgbGreen, c.rgbBlue) == (Value & 0xFFFFFFU)) {
                key = i;
                break;
            }
        }
        std::fill_n(AlphaValues.begin(), key, Byte(255));
        ResizeBody(Cardinal(key + 1));
        break;
    }
    default:
        break;
    }
    std::memcpy(Body.data(), AlphaValues.data(), std::size_t(Body.size()));
}

// --- TChunktIME ---

bool TChunktIME::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    if (Size == 7) {
        const auto *b = reinterpret_cast<const Byte *>(Body.constData());
        Year = Word(b[0] * 256 + b[1]);
        Month = b[2];
        Day = b[3];
        Hour = b[4];
        Minute = b[5];
        Second = b[6];
    }
    return true;
}

void TChunktIME::CopyFrom(TChunk *Source)
{
    TChunk::CopyFrom(Source);
    if (auto *source = dynamic_cast<TChunktIME *>(Source)) {
        Year = source->Year;
        Month = source->Month;
        Day = source->Day;
        Hour = source->Hour;
        Minute = source->Minute;
        Second = source->Second;
    }
}

// --- TChunktEXt and TChunkzTXt ---

bool TChunktEXt::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    SplitPngText(Body, Keyword, Text);
    return true;
}

void TChunktEXt::CopyFrom(TChunk *Source)
{
    if (auto *source = dynamic_cast<TChunktEXt *>(Source)) {
        Keyword = source->Keyword;
        Text = source->Text;
    }
}

bool TChunkzTXt::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    TChunktEXt::ReadChunk(Stream, Type, Size);
    const qsizetype methodAt = Keyword.size() + 1;
    if (Size > 3 && methodAt < Body.size()) {
        Text.clear();
        if (Body[methodAt] == 0) {
            QByteArray error;
            if (!InflateToBuffer(Body.mid(methodAt + 1), Text, error, MaxInflatedText)) {
                Text.clear();
            }
        }
    }
    return true;
}

// --- the chunk-class registry ---

void AddChunkClass(TChunkClass AClass)
{
    auto &registry = Registry();
    if (!registry) {
        registry = std::make_unique<std::vector<TChunkClass>>();
    }
    registry->push_back(AClass);
}

void RegisterStandardChunks()
{
    if (Registry() && !Registry()->empty()) {
        return;
    }
    for (TChunkClass c : {TChunkClass::Of<TChunkIEND>(),
                          TChunkClass::Of<TChunkIHDR>(),
                          TChunkClass::Of<TChunkIDAT>(),
                          TChunkClass::Of<TChunkPLTE>(),
                          TChunkClass::Of<TChunkgAMA>(),
                          TChunkClass::Of<TChunktRNS>(),
                          TChunkClass::Of<TChunktIME>(),
                          TChunkClass::Of<TChunktEXt>(),
                          TChunkClass::Of<TChunkzTXt>()}) {
        AddChunkClass(c);
    }
}

void FreeChunkClasses()
{
    Registry().reset();
}

const std::vector<TChunkClass> &ChunkClasses()
{
    // Reading before the program start registered anything still knows the standard chunks.
    if (!Registry()) {
        RegisterStandardChunks();
    }
    return *Registry();
}

TChunk *ChunkClassForType(const QByteArray &Type, TPNGPicture *Image)
{
    TChunkClass found = TChunkClass::Of<TChunk>();
    for (TChunkClass c : ChunkClasses()) {
        if (TChunk::ClassChunkType(c) == Type) {
            found = c;
            break;
        }
    }
    TChunk *chunk = found.Create(Image);
    chunk->ChunkType = Type;
    return chunk;
}
