#include "ui/skin/png/skin_png_layers.h"

#include "platform/fw/streams.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "ui/graphics/image_limits.h"
#include "ui/skin/png/skin_png_image.h"

#include <algorithm>
#include <cstring>

namespace {

Cardinal BigEndian32(const char *p)
{
    const auto *b = reinterpret_cast<const Byte *>(p);
    return (Cardinal(b[0]) << 24) | (Cardinal(b[1]) << 16) | (Cardinal(b[2]) << 8) | b[3];
}

} // namespace

// --- TqsPngLayer ---

TqsPngLayer::TqsPngLayer(TqsPngImage *AImage)
    : FImage(AImage)
{}

QByteArray TqsPngLayer::ClassChunkType(TClass AClass)
{
    const QString rest = AClass->ClassName().mid(11);
    return rest.size() == 4 ? rest.toLatin1() : QByteArray();
}

TqsPngLayerIHDR *TqsPngLayer::Header() const
{
    return FImage->HeaderLayer();
}

bool TqsPngLayer::ReadBody(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    return ReadPngChunkBody(Stream, Type, Size, Body);
}

bool TqsPngLayer::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    return ReadBody(Stream, Type, Size);
}

void TqsPngLayer::CopyFrom(TqsPngLayer *Source)
{
    ChunkType = Source->ChunkType;
    Body = Source->Body;
}

// --- TqsPngLayerIHDR ---

void TqsPngLayerIHDR::ReleaseImage()
{
    PixelBits = nullptr;
    FBits.clear();
    FBits.shrink_to_fit();
    AlphaPlane.clear();
}

void TqsPngLayerIHDR::AllocateImage()
{
    DibInfo = BITMAPINFO{};
    ReleaseImage();
    UsesPalette = ColorType == 0 || ColorType == 3 || ColorType == 4;
    RowStride = AllocatePngStorage(Width, Height, ColorType, BitDepth, DibInfo, FBits, AlphaPlane);
    PixelBits = FBits.empty() ? nullptr : FBits.data();
    if (PixelBits != nullptr && DibInfo.bmiHeader.biBitCount <= 8) {
        DibInfo.bmiHeader.biClrUsed = DWORD(1 << DibInfo.bmiHeader.biBitCount);
        BuildGreyPalette();
    }
}

void TqsPngLayerIHDR::BuildGreyPalette()
{
    // A palette image's table comes from its PLTE layer.
    const Integer bitCount = DibInfo.bmiHeader.biBitCount;
    if (ColorType == 3 || bitCount == 0 || bitCount > 8) {
        return;
    }
    const Integer entries = 1 << bitCount;
    const auto &gamma = Image()->GammaTable;
    for (Integer k = 0; k < entries; ++k) {
        const Byte level = gamma[std::size_t(k * 255 / (entries - 1))];
        DibInfo.bmiColors[std::size_t(k)] = RGBQUAD{level, level, level, 0};
    }
}

TPngPixels TqsPngLayerIHDR::Pixels() const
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

bool TqsPngLayerIHDR::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadBody(Stream, Type, Size) || Size <= 12) {
        return false;
    }
    const TPngHeaderFields f = ParsePngHeader(Body);
    Width = f.Width;
    Height = f.Height;
    BitDepth = f.BitDepth;
    ColorType = f.ColorType;
    CompressionMethod = f.CompressionMethod;
    FilterMethod = f.FilterMethod;
    InterlaceMethod = f.InterlaceMethod;
    // Besides the header's own limits: an empty image, a format the standard does not define
    // or more pixels than any image of ours may hold are refused before anything is allocated.
    if (Width == 0 || Height == 0 || Width > 65535 || Height > 65535 || CompressionMethod != 0
        || InterlaceMethod > 1 || !IsValidFormat(ColorType, BitDepth)
        || Int64(Width) * Height > TImageLimits{}.MaxPixels) {
        Width = Height = 0;
        return false;
    }
    Image()->Interlacing = InterlaceMethod;
    AllocateImage();
    return true;
}

void TqsPngLayerIHDR::CopyFrom(TqsPngLayer *Source)
{
    auto *source = dynamic_cast<TqsPngLayerIHDR *>(Source);
    if (source == nullptr) {
        return;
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
    if (AlphaPlane.size() == source->AlphaPlane.size()) {
        AlphaPlane = source->AlphaPlane;
    }
    DibInfo.bmiColors = source->DibInfo.bmiColors;
    DibInfo.bmiHeader.biClrUsed = source->DibInfo.bmiHeader.biClrUsed;
}

// --- TqsPngLayerIDAT ---

bool TqsPngLayerIDAT::ReadChunk(TStream *Stream, const QByteArray &, Cardinal Size)
{
    TqsPngLayerIHDR *header = Header();
    if (header == nullptr || header->PixelBits == nullptr) {
        return false;
    }
    TqsPngImage *image = Image();
    // The grey ramp through the gamma the layers before this one set.
    header->BuildGreyPalette();
    TPngDataReader reader(Stream, Size);
    return reader.Decode(header->Pixels(), image->Interlacing == 1, image->GammaTable.data())
           == TPngFault::None;
}

// --- TqsPngLayerPLTE ---

bool TqsPngLayerPLTE::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadBody(Stream, Type, Size) || Size % 3 != 0 || Size / 3 > 256) {
        return false;
    }
    EntryCount = Integer(Size / 3);
    TqsPngLayerIHDR *header = Header();
    if (header == nullptr) {
        return false;
    }
    const auto &gamma = Image()->GammaTable;
    const auto *b = reinterpret_cast<const Byte *>(Body.constData());
    for (Integer i = 0; i < EntryCount; ++i) {
        header->DibInfo.bmiColors[std::size_t(i)]
            = RGBQUAD{gamma[b[3 * i + 2]], gamma[b[3 * i + 1]], gamma[b[3 * i]], 0};
    }
    return true;
}

void TqsPngLayerPLTE::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayerPLTE *>(Source)) {
        ChunkType = source->ChunkType;
        EntryCount = source->EntryCount;
    }
}

// --- TqsPngLayergAMA ---

bool TqsPngLayergAMA::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadBody(Stream, Type, Size)) {
        return false;
    }
    if (Size == 4) {
        GammaValue = BigEndian32(Body.constData());
        if (GammaValue != 0) {
            BuildGammaTables(GammaValue, Image()->GammaTable, Image()->InverseGammaTable);
        }
    }
    return true;
}

void TqsPngLayergAMA::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayergAMA *>(Source)) {
        ChunkType = source->ChunkType;
        GammaValue = source->GammaValue;
    }
}

// --- TqsPngLayertRNS ---

TqsPngLayertRNS::TqsPngLayertRNS(TqsPngImage *AImage)
    : TqsPngLayer(AImage)
{
    AlphaValues.fill(255);
}

bool TqsPngLayertRNS::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadBody(Stream, Type, Size) || Size > 256 || Header() == nullptr) {
        return false;
    }
    AlphaValues.fill(255);
    std::memcpy(AlphaValues.data(), Body.constData(), Size);
    IsColorKey = PngTransparencyIsKey(Header()->ColorType, AlphaValues, Size);
    return true;
}

void TqsPngLayertRNS::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayertRNS *>(Source)) {
        AlphaValues = source->AlphaValues;
        IsColorKey = source->IsColorKey;
        TqsPngLayer::CopyFrom(Source);
    }
}

COLORREF TqsPngLayertRNS::KeyColor() const
{
    const TqsPngLayerIHDR *h = Header();
    if (h == nullptr) {
        return 0;
    }
    switch (h->ColorType) {
    case 0: {
        const RGBQUAD c = h->DibInfo.bmiColors[AlphaValues[1]];
        return RGB(c.rgbRed, c.rgbRed, c.rgbRed);
    }
    case 2: {
        const auto &g = Image()->GammaTable;
        return RGB(g[AlphaValues[1]], g[AlphaValues[3]], g[AlphaValues[5]]);
    }
    case 3:
        for (Cardinal i = 0; i < BodySize() && i < 256; ++i) {
            if (AlphaValues[i] == 0) {
                const RGBQUAD c = h->DibInfo.bmiColors[i];
                return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
            }
        }
        return 0;
    default:
        return 0;
    }
}

void TqsPngLayertRNS::SetKeyColor(COLORREF Value)
{
    const TqsPngLayerIHDR *h = Header();
    if (h == nullptr) {
        return;
    }
    AlphaValues.fill(0);
    IsColorKey = true;
    Value &= 0xFFFFFF;
    switch (h->ColorType) {
    case 0:
        AlphaValues[1] = GetRValue(Value);
        Body.resize(2);
        break;
    case 2:
        AlphaValues[1] = GetRValue(Value);
        AlphaValues[3] = GetGValue(Value);
        AlphaValues[5] = GetBValue(Value);
        Body.resize(6);
        break;
    case 3: {
        const Cardinal used = std::min<Cardinal>(h->DibInfo.bmiHeader.biClrUsed, 256);
        Cardinal key = used;
        for (Cardinal i = 0; i < used; ++i) {
            const RGBQUAD &c = h->DibInfo.bmiColors[i];
            if (RGB(c.rgbRed, c.rgbGreen, c.rgbBlue) == Value) {
                key = i;
                break;
            }
        }
        key %= 256; // a full palette without the colour keys entry 0
        std::fill_n(AlphaValues.begin(), key, Byte(255));
        Body.resize(qsizetype(key) + 1);
        break;
    }
    default:
        return;
    }
    std::memcpy(Body.data(), AlphaValues.data(), std::size_t(Body.size()));
}

// --- TqsPngLayerpHYs, tIME, tEXt, zTXt ---

bool TqsPngLayerpHYs::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadBody(Stream, Type, Size)) {
        return false;
    }
    if (Size == 9) {
        PPUnitX = BigEndian32(Body.constData());
        PPUnitY = BigEndian32(Body.constData() + 4);
        UnitType = Byte(Body[8]);
    }
    return true;
}

void TqsPngLayerpHYs::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayerpHYs *>(Source)) {
        ChunkType = source->ChunkType;
        PPUnitX = source->PPUnitX;
        PPUnitY = source->PPUnitY;
        UnitType = source->UnitType;
    }
}

bool TqsPngLayertIME::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadBody(Stream, Type, Size)) {
        return false;
    }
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

void TqsPngLayertIME::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayertIME *>(Source)) {
        ChunkType = source->ChunkType;
        Year = source->Year;
        Month = source->Month;
        Day = source->Day;
        Hour = source->Hour;
        Minute = source->Minute;
        Second = source->Second;
    }
}

bool TqsPngLayertEXt::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadBody(Stream, Type, Size)) {
        return false;
    }
    SplitPngText(Body, Keyword, Text);
    return true;
}

void TqsPngLayertEXt::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayertEXt *>(Source)) {
        ChunkType = source->ChunkType;
        Keyword = source->Keyword;
        Text = source->Text;
    }
}

bool TqsPngLayerzTXt::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!TqsPngLayertEXt::ReadChunk(Stream, Type, Size)) {
        return false;
    }
    const qsizetype methodAt = Keyword.size() + 1;
    if (Size > 3 && methodAt < Body.size()) {
        Text.clear();
        QByteArray error;
        if (Body[methodAt] != 0
            || !InflateToBuffer(Body.mid(methodAt + 1), Text, error, MaxInflatedText)) {
            Text.clear();
        }
    }
    return true;
}

// --- the layer-class registry ---

const std::vector<TqsPngLayerClass> &SkinPngLayerClasses()
{
    static const std::vector<TqsPngLayerClass> classes = {
        TqsPngLayerClass::Of<TqsPngLayerIEND>(),
        TqsPngLayerClass::Of<TqsPngLayerIHDR>(),
        TqsPngLayerClass::Of<TqsPngLayerIDAT>(),
        TqsPngLayerClass::Of<TqsPngLayerPLTE>(),
        TqsPngLayerClass::Of<TqsPngLayergAMA>(),
        TqsPngLayerClass::Of<TqsPngLayertRNS>(),
        TqsPngLayerClass::Of<TqsPngLayerpHYs>(),
        TqsPngLayerClass::Of<TqsPngLayertIME>(),
        TqsPngLayerClass::Of<TqsPngLayertEXt>(),
        TqsPngLayerClass::Of<TqsPngLayerzTXt>(),
    };
    return classes;
}

TqsPngLayer *NewSkinPngLayer(TqsPngLayerClass AClass, TqsPngImage *Image)
{
    TqsPngLayer *layer = AClass.Create(Image);
    layer->ChunkType = TqsPngLayer::ClassChunkType(AClass);
    return layer;
}

TqsPngLayer *SkinPngLayerForType(const QByteArray &Type, TqsPngImage *Image)
{
    TqsPngLayerClass found = TqsPngLayerClass::Of<TqsPngLayer>();
    for (TqsPngLayerClass c : SkinPngLayerClasses()) {
        if (TqsPngLayer::ClassChunkType(c) == Type) {
            found = c;
            break;
        }
    }
    TqsPngLayer *layer = found.Create(Image);
    layer->ChunkType = Type;
    return layer;
}
