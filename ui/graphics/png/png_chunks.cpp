/*
 * Reads, copies and looks up the chunk objects of a picture. Most chunks load their body and check
 * its CRC through ReadBody, then decode it into their own fields, the header chunk's storage or
 * the picture's gamma tables. The order in the file matters: IHDR allocates the storage, gAMA sets
 * the tables that later PLTE and IDAT chunks are decoded through, and IDAT writes the pixels.
 * Faults found by the shared helpers are turned into exceptions here. A process-wide registry
 * supplies the class for a type.
 */
#include "ui/graphics/png/png_chunks.h"

#include "platform/fw/streams.h"
#include "platform/win/gdi/gdi.h"
#include "ui/graphics/png/png_errors.h"
#include "ui/graphics/png/png_picture.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A null pointer means nothing is registered, either not yet or no longer. The function-local
// static is built on first use, so registration during static initialisation works too.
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
    return NewPngChunkOfClass(AClass, Image);
}

QByteArray TChunk::ClassChunkType(TClass AClass)
{
    // 6 is the length of "TChunk".
    return PngClassChunkType(AClass, 6);
}

void TChunk::CopyFrom(TChunk *Source)
{
    // Assigning only the raw-chunk base leaves FImage alone, so the copy still belongs to its own
    // picture.
    static_cast<TPngRawChunk &>(*this) = *Source;
}

void TChunk::ReadBody(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    if (!ReadRawBody(Stream, Type, Size)) {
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
    // A chunk has to be in the list before its index means anything; the header's ReadChunk relies
    // on that to tell whether it comes first.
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

void TChunkIHDR::AllocateImage()
{
    // The palette handle belongs to the image being replaced. It is a GDI object and would leak if
    // it were only overwritten.
    if (Image()->PaletteHandle != nullptr) {
        DeleteObject(Image()->PaletteHandle);
        Image()->PaletteHandle = nullptr;
    }
    AllocateStorage();
}

bool TChunkIHDR::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    // The chunk must already be in the picture's list: an absent chunk has index -1 and would be
    // refused as Invalid.
    switch (ReadHeaderBody(Body, IndexInImage() == 0)) {
    case TPngHeaderFault::None:
        break;
    case TPngHeaderFault::SizeExceeds:
    case TPngHeaderFault::TooManyPixels:
        throw EPNGSizeExceeds();
    case TPngHeaderFault::UnknownCompression:
        throw EPNGUnknownCompression();
    case TPngHeaderFault::UnknownInterlace:
        throw EPNGUnknownInterlace();
    case TPngHeaderFault::Invalid:
        throw EPngInvalidIHDR();
    }
    // The picture keeps the interlace method because the IDAT chunk asks the picture, not the
    // header, how rows are arranged.
    Image()->Interlacing = InterlaceMethod;
    // Allocation comes after the checks, so a refused size never reserves memory.
    AllocateImage();
    return true;
}

void TChunkIHDR::CopyFrom(TChunk *Source)
{
    // The cast also yields null for a null source, which is raised as incompatible.
    auto *source = dynamic_cast<TChunkIHDR *>(Source);
    if (source == nullptr) {
        RaiseIncompatible();
    }
    ChunkType = source->ChunkType;
    // The order is fixed: storage is sized from the fields, and the bits need that storage. Source
    // must be another chunk, since allocating frees this one's bits before the copy.
    SetFields(*source);
    AllocateImage();
    CopyImageFrom(*source);
}

// --- TChunkIDAT ---

bool TChunkIDAT::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    (void)Type;
    TChunkIHDR *header = HeaderOfImage();
    // No storage means no header has been accepted, so there is nowhere to decode to.
    if (header->PixelBits == nullptr) {
        throw EPngInvalidIHDR();
    }
    TPNGPicture *image = Image();
    // Samples of these types are stored without gamma, as indexes, so the correction goes into the
    // table. Doing it here picks up a gAMA chunk read after the header.
    if (header->ColorType == 0 || header->ColorType == 4) {
        // The grey ramp of the stored bits, through the display gamma.
        FillPngGreyRamp(
            header->DibInfo.bmiColors, header->DibInfo.bmiHeader.biBitCount, image->GammaTable);
    }
    // The data are decoded from the stream directly instead of through ReadBody, so this method
    // does not load the compressed bytes into Body.
    TPngDataReader reader(Stream, Size);
    switch (reader.Decode(header->Pixels(), image->Interlacing == 1, image->GammaTable.data())) {
    case TPngFault::None:
        return true;
    case TPngFault::InvalidCRC:
        throw EPngInvalidCRC();
    case TPngFault::MissingMultipleIDAT:
    case TPngFault::MissingImageData:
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
    // This must precede the fill, which would write past the 256-entry table. 768 bytes is the
    // largest size accepted.
    if (!IsValidPngPaletteSize(Size)) {
        throw EPNGInvalidPalette();
    }
    EntryCount = Integer(Size / 3);
    // The colours live in the header chunk's table with gamma already applied; this chunk keeps
    // just their count.
    FillPngPalette(Body, HeaderOfImage()->DibInfo.bmiColors, Image()->GammaTable);
    return true;
}

void TChunkPLTE::CopyFrom(TChunk *Source)
{
    auto *source = dynamic_cast<TChunkPLTE *>(Source);
    if (source == nullptr) {
        RaiseIncompatible();
    }
    ChunkType = source->ChunkType;
    // The colours are not copied here, because they travel with the header chunk's colour table.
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
    // Repairing a body of the wrong length is why this getter is not const; the read below needs
    // four bytes.
    if (Body.size() != 4) {
        SetGammaValue(1);
    }
    return PngBigEndian32(Body.constData());
}

void TChunkgAMA::SetGammaValue(Cardinal Value)
{
    Body.resize(4);
    // Most significant byte first: 45455 is stored as 00 00 B1 8F.
    Body[0] = char(Value >> 24);
    Body[1] = char(Value >> 16);
    Body[2] = char(Value >> 8);
    Body[3] = char(Value);
}

bool TChunkgAMA::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    const Cardinal value = GammaValue();
    // Zero would make the exponent a division by zero, so the tables stay as they were. New tables
    // affect only colours decoded afterwards.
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
    // Until a body is read, each palette entry counts as opaque.
    AlphaValues.fill(255);
}

bool TChunktRNS::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    // The header's colour type decides how the bytes are understood, so the header must have been
    // read before.
    if (!ReadPngTransparency(Body, HeaderOfImage()->ColorType, AlphaValues, IsColorKey)) {
        throw EPNGInvalidPalette();
    }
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
    // Key samples take two bytes each, high byte first, so the odd indexes hold the low bytes.
    case 0:
        return RGB(AlphaValues[1], AlphaValues[1], AlphaValues[1]);
    case 2:
        return RGB(AlphaValues[1], AlphaValues[3], AlphaValues[5]);
    case 3:
        // The first fully transparent entry is the key; partly transparent ones are passed over. A
        // body of 255, 128, 0 selects entry 2.
        for (Cardinal i = 0; i < BodySize() && i < 256; ++i) {
            if (AlphaValues[i] == 0) {
                // Entry raises for an index past the palette's count. Without a palette chunk the
                // header's table is read directly.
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
    // Zeroing first also sets the high byte of each key sample to 0.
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
            // The mask drops the top byte of the COLORREF, which carries no colour.
            if (RGB(c.rgbRed, c.rgbGreen, c.rgbBlue) == (Value & 0xFFFFFFU)) {
                key = i;
                break;
            }
        }
        // Entries before the key become opaque and the key keeps its 0. For key 3 the body is 255,
        // 255, 255, 0, from which KeyColor finds entry 3 again.
        std::fill_n(AlphaValues.begin(), key, Byte(255));
        ResizeBody(Cardinal(key + 1));
        break;
    }
    default:
        break;
    }
    // The length copied is the body's, so each branch above has to resize it before this point.
    std::memcpy(Body.data(), AlphaValues.data(), std::size_t(Body.size()));
}

// --- TChunktIME ---

bool TChunktIME::ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size)
{
    ReadBody(Stream, Type, Size);
    ReadTimeStamp(Body);
    return true;
}

void TChunktIME::CopyFrom(TChunk *Source)
{
    TChunk::CopyFrom(Source);
    if (auto *source = dynamic_cast<TChunktIME *>(Source)) {
        // The parsed fields are a separate base that the raw copy above does not reach.
        static_cast<TPngTimeStamp &>(*this) = *source;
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
    // The base method must run first: it finds the keyword, whose length locates the compression
    // method. The text it leaves is then replaced by the inflated one.
    TChunktEXt::ReadChunk(Stream, Type, Size);
    ReadPngCompressedText(Body, Size, Keyword, Text);
    return true;
}

// --- the chunk-class registry ---

void AddChunkClass(TChunkClass AClass)
{
    auto &registry = Registry();
    if (!registry) {
        registry = std::make_unique<std::vector<TChunkClass>>();
    }
    // Duplicates are not filtered out. Growing the vector can move its elements, so iterators into
    // ChunkClasses() must not be held across this call.
    registry->push_back(AClass);
}

void RegisterStandardChunks()
{
    // A repeated call adds nothing. One class registered earlier is enough to skip the whole list,
    // so this has to run before other classes are added.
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
    // References obtained from ChunkClasses() dangle after this. The next call to it registers the
    // standard classes afresh.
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
    return NewPngChunkForType(ChunkClasses(), Type, Image);
}
