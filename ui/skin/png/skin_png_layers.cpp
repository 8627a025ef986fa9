/*
 * Reads the chunks of a PNG into layer objects and copies such layers between images.
 * SkinPngLayerForType picks the class for a chunk type, and that class's ReadChunk checks the
 * chunk and decodes its fields. The header layer allocates the bitmap that the other layers reach
 * through Header(), so it has to be read first. The layers also share the image's gamma tables:
 * palette and pixel data pass through them while being read, so a gAMA layer affects only what is
 * read after it.
 */
#include "ui/skin/png/skin_png_layers.h"

#include "platform/fw/streams.h"
#include "platform/win/gdi/gdi.h"
#include "ui/skin/png/skin_png_image.h"

#include <algorithm>
#include <cstring>

// --- TqsPngLayer ---

TqsPngLayer::TqsPngLayer(TqsPngImage *AImage)
    : FImage(AImage)
{}

QByteArray TqsPngLayer::ClassChunkType(TClass AClass)
{
    // 11 is the length of the prefix "TqsPngLayer": TqsPngLayergAMA gives gAMA, and the base class
    // itself gives an empty type.
    return PngClassChunkType(AClass, 11);
}

TqsPngLayerIHDR *TqsPngLayer::Header() const
{
    return FImage->HeaderLayer();
}

bool TqsPngLayer::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    return ReadRawBody(Stream, Type, Size);
}

void TqsPngLayer::CopyFrom(TqsPngLayer *Source)
{
    // Assigns only the raw chunk part, so FImage is untouched and the layer still belongs to its
    // own image.
    static_cast<TPngRawChunk &>(*this) = *Source;
}

// --- TqsPngLayerIHDR ---

void TqsPngLayerIHDR::AllocateImage()
{
    AllocateStorage();
    // Up to 8 bits a pixel the bitmap needs a colour table, counted as full at first: 16 entries
    // at 4 bits. For a palette image BuildGreyPalette does nothing and the PLTE layer fills the
    // table later.
    if (PixelBits != nullptr && DibInfo.bmiHeader.biBitCount <= 8) {
        DibInfo.bmiHeader.biClrUsed = DWORD(1 << DibInfo.bmiHeader.biBitCount);
        BuildGreyPalette();
    }
}

Integer TqsPngLayerIHDR::ColorsUsed() const
{
    const Integer bitCount = DibInfo.bmiHeader.biBitCount;
    if (bitCount > 8) {
        return 0;
    }
    const Integer full = 1 << bitCount;
    const DWORD used = DibInfo.bmiHeader.biClrUsed;
    // A count of 0, or one beyond what the depth can index, means the full table. At 4 bits, 5
    // stays 5, while 0 and 300 both give 16.
    return used == 0 || used > DWORD(full) ? full : Integer(used);
}

void TqsPngLayerIHDR::BuildGreyPalette()
{
    // A palette image's table comes from its PLTE layer.
    const Integer bitCount = DibInfo.bmiHeader.biBitCount;
    if (ColorType == 3 || bitCount == 0 || bitCount > 8) {
        return;
    }
    FillPngGreyRamp(DibInfo.bmiColors, bitCount, Image()->GammaTable);
}

bool TqsPngLayerIHDR::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadRawBody(Stream, Type, Size)) {
        return false;
    }
    // Besides the header's own limits: an empty image, a format the standard does not define
    // or more pixels than any image of ours may hold are refused before anything is allocated.
    if (ReadHeaderBody(Body, true) != TPngHeaderFault::None) {
        // Nothing has been allocated for the refused header, and the zero size keeps its fields
        // from passing for an image's size.
        Width = Height = 0;
        return false;
    }
    // The IDAT layer takes the interlacing from the image, not from this layer, so it must be set
    // before the pixel data are read.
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
    SetFields(*source);
    AllocateImage();
    CopyImageFrom(*source);
    // AllocateImage has set the count to the full 2^bits, so the source's own count goes in last:
    // a 4-bit palette image with 5 colours keeps 5, not 16.
    DibInfo.bmiHeader.biClrUsed = source->DibInfo.bmiHeader.biClrUsed;
}

// --- TqsPngLayerIDAT ---

bool TqsPngLayerIDAT::ReadChunk(TStream *Stream, const QByteArray &, Cardinal Size)
{
    TqsPngLayerIHDR *header = Header();
    // Without a header layer and its storage there is nowhere to decode the rows to.
    if (header == nullptr || header->PixelBits == nullptr) {
        return false;
    }
    TqsPngImage *image = Image();
    // The grey ramp through the gamma the layers before this one set.
    header->BuildGreyPalette();
    TPngDataReader reader(Stream, Size);
    const TPngFault fault
        = reader.Decode(header->Pixels(), image->Interlacing == 1, image->GammaTable.data());
    // Recorded whether or not decoding reported a fault, so that DataMissing() can be asked after
    // a failed read too.
    FDataMissing = !reader.RowsComplete();
    return fault == TPngFault::None;
}

// --- TqsPngLayerPLTE ---

bool TqsPngLayerPLTE::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadRawBody(Stream, Type, Size) || !IsValidPngPaletteSize(Size)) {
        return false;
    }
    // Each entry is three bytes, red, green and blue, so 768 bytes make 256 entries.
    EntryCount = Integer(Size / 3);
    TqsPngLayerIHDR *header = Header();
    if (header == nullptr) {
        return false;
    }
    // The gamma is applied to the colours here, once; a table changed later does not reach them.
    FillPngPalette(Body, header->DibInfo.bmiColors, Image()->GammaTable);
    // A palette longer than the depth can index is cut to 2^bits: at 4 bits, 20 entries count as
    // 16 and 5 as 5. For other colour types the PLTE colours do not change the count.
    if (header->ColorType == 3 && header->DibInfo.bmiHeader.biBitCount <= 8) {
        // Only the entries the file gives are the image's colours: a key colour or a written
        // pixel must not land on the unused black ones past them.
        header->DibInfo.bmiHeader.biClrUsed
            = DWORD(std::min(EntryCount, 1 << header->DibInfo.bmiHeader.biBitCount));
    }
    return true;
}

void TqsPngLayerPLTE::CopyFrom(TqsPngLayer *Source)
{
    // The body is not copied: the decoded colours live in the header layer's colour table, not in
    // this layer.
    if (auto *source = dynamic_cast<TqsPngLayerPLTE *>(Source)) {
        ChunkType = source->ChunkType;
        EntryCount = source->EntryCount;
    }
}

// --- TqsPngLayergAMA ---

bool TqsPngLayergAMA::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadRawBody(Stream, Type, Size)) {
        return false;
    }
    // A body of another length is kept but not decoded, and the chunk still counts as read. A
    // gamma of 0 is stored without building tables from it, so the earlier ones stay in force.
    if (Size == 4) {
        GammaValue = PngBigEndian32(Body.constData());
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
        // Copies the value only; the tables built from it belong to the image and are not touched
        // here.
        GammaValue = source->GammaValue;
    }
}

// --- TqsPngLayertRNS ---

TqsPngLayertRNS::TqsPngLayertRNS(TqsPngImage *AImage)
    : TqsPngLayer(AImage)
{
    // Entries start opaque, as the PNG standard has it for palette entries that a tRNS chunk does
    // not list.
    AlphaValues.fill(255);
}

bool TqsPngLayertRNS::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    // The colour type decides how the body is understood, so the header layer must exist; the
    // order of the tests keeps a missing one from being dereferenced.
    return ReadRawBody(Stream, Type, Size) && Header() != nullptr
           && ReadPngTransparency(Body, Header()->ColorType, AlphaValues, IsColorKey);
}

void TqsPngLayertRNS::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayertRNS *>(Source)) {
        AlphaValues = source->AlphaValues;
        IsColorKey = source->IsColorKey;
        // The raw body has to come along because KeyColor() limits its palette search to
        // BodySize() entries.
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
        // The key is a two-byte sample whose low byte indexes the grey ramp, so bytes 0, 200 pick
        // entry 200. The ramp already includes the gamma, and its three components are equal.
        const RGBQUAD c = h->DibInfo.bmiColors[AlphaValues[1]];
        return RGB(c.rgbRed, c.rgbRed, c.rgbRed);
    }
    case 2: {
        // The low bytes of the three samples go through the same gamma table as the decoded
        // pixels, so that the key can match them.
        const auto &g = Image()->GammaTable;
        return RGB(g[AlphaValues[1]], g[AlphaValues[3]], g[AlphaValues[5]]);
    }
    case 3:
        // The first fully transparent entry is the key: alphas 255, 255, 0 give the colour of
        // entry 2. Without one the result is 0, the same as a black key, so callers need the
        // transparency kind as well.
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
    // Drops the top byte, which RGB() leaves zero; otherwise the comparison with the table's
    // colours could fail.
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
        // Starting at the used count makes the entry past the colours the key when none matches.
        // With 4 colours, a match at entry 2 gives alphas 255, 255, 0 and a 3-byte body; no match
        // gives four times 255, then 0, in 5 bytes.
        const Cardinal used = Cardinal(h->ColorsUsed());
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
    // Body already has its new length, which limits the copy to the bytes the format needs.
    std::memcpy(Body.data(), AlphaValues.data(), std::size_t(Body.size()));
}

// --- TqsPngLayerpHYs, tIME, tEXt, zTXt ---

bool TqsPngLayerpHYs::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadRawBody(Stream, Type, Size)) {
        return false;
    }
    // Nine bytes are two big-endian 32-bit densities and a unit byte. Any other length leaves the
    // fields as they were, yet the chunk counts as read.
    if (Size == 9) {
        PPUnitX = PngBigEndian32(Body.constData());
        PPUnitY = PngBigEndian32(Body.constData() + 4);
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
    if (!ReadRawBody(Stream, Type, Size)) {
        return false;
    }
    ReadTimeStamp(Body);
    return true;
}

void TqsPngLayertIME::CopyFrom(TqsPngLayer *Source)
{
    if (auto *source = dynamic_cast<TqsPngLayertIME *>(Source)) {
        ChunkType = source->ChunkType;
        // Only the time stamp part is assigned, which leaves the layer's link to its image alone.
        static_cast<TPngTimeStamp &>(*this) = *source;
    }
}

bool TqsPngLayertEXt::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadRawBody(Stream, Type, Size)) {
        return false;
    }
    SplitPngText(Body, Keyword, Text);
    return true;
}

void TqsPngLayertEXt::CopyFrom(TqsPngLayer *Source)
{
    // Also serves zTXt layers, which do not override it. The cast accepts a source of either
    // class, and the chunk type follows the source.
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
    // The inherited read has checked the chunk and split the body as plain text; this call works
    // on the same body again for the compressed form. Its outcome does not affect the result.
    ReadPngCompressedText(Body, Size, Keyword, Text);
    return true;
}

// --- the layer-class registry ---

const std::vector<TqsPngLayerClass> &SkinPngLayerClasses()
{
    // Built on the first call and shared afterwards. Lookup takes the first class that fits a
    // type, so the order would matter if two classes had the same one.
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
    return NewPngChunkOfClass(AClass, Image);
}

TqsPngLayer *SkinPngLayerForType(const QByteArray &Type, TqsPngImage *Image)
{
    return NewPngChunkForType(SkinPngLayerClasses(), Type, Image);
}
