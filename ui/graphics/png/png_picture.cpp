#include "ui/graphics/png/png_picture.h"

#include "platform/fw/streams.h"
#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <cstring>

// --- TPNGPointerList and TPNGList ---

void TPNGPointerList::InsertAt(void *Item, Cardinal Index)
{
    if (Index < Count()) {
        FItems.insert(FItems.begin() + Index, Item);
    }
}

void TPNGPointerList::PutAt(void *Item, Cardinal Index)
{
    if (Index < Count()) {
        FItems[Index] = Item;
    }
}

void *TPNGPointerList::ItemAt(Cardinal Index) const
{
    return Index < Count() ? FItems[Index] : nullptr;
}

void *TPNGPointerList::Detach(void *Item)
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) {
        return nullptr;
    }
    FItems.erase(it);
    return Item;
}

TPNGList::~TPNGList()
{
    Clear();
}

TChunk *TPNGList::FirstOfClass(TClass AClass) const
{
    for (Cardinal i = 0; i < Count(); ++i) {
        TChunk *chunk = ChunkAt(i);
        if (chunk != nullptr && chunk->InheritsFrom(AClass)) {
            return chunk;
        }
    }
    return nullptr;
}

void TPNGList::DeleteChunk(TChunk *Chunk)
{
    if (Detach(Chunk) != nullptr) {
        Chunk->Free();
    }
}

void TPNGList::Clear()
{
    // Last first, so the header (which owns the image) goes after the chunks that use it.
    while (Count() > 0) {
        TChunk *chunk = ChunkAt(Count() - 1);
        Resize(Count() - 1);
        if (chunk != nullptr) {
            chunk->Free();
        }
    }
}

// --- TPNGPicture: the model and reading ---

TPNGPicture::TPNGPicture()
{
    ResetGamma();
}

TPNGPicture::~TPNGPicture()
{
    ChunkList.Clear();
    if (PaletteHandle != nullptr) {
        DeleteObject(PaletteHandle);
    }
}

void TPNGPicture::ResetGamma()
{
    for (std::size_t i = 0; i < 256; ++i) {
        GammaTable[i] = Byte(i);
        InverseGammaTable[i] = Byte(i);
    }
}

void TPNGPicture::DiscardChunks()
{
    ResetGamma();
    ChunkList.Clear();
}

TChunkIHDR *TPNGPicture::HeaderChunk() const
{
    auto *header = dynamic_cast<TChunkIHDR *>(ChunkList.ChunkAt(0));
    if (header == nullptr) {
        throw EPNGHeaderNotPresent();
    }
    return header;
}

bool TPNGPicture::HasHeaderChunk() const
{
    return dynamic_cast<TChunkIHDR *>(ChunkList.ChunkAt(0)) != nullptr;
}

Integer TPNGPicture::Width() const
{
    return HasHeaderChunk() ? Integer(HeaderChunk()->Width) : 0;
}

Integer TPNGPicture::Height() const
{
    return HasHeaderChunk() ? Integer(HeaderChunk()->Height) : 0;
}

void TPNGPicture::SetWidth(Integer Value)
{
    (void)Value;
    throw EPngError(QString::fromUtf16(SPngResizeNotAllowed));
}

void TPNGPicture::SetHeight(Integer Value)
{
    (void)Value;
    throw EPngError(QString::fromUtf16(SPngResizeNotAllowed));
}

void TPNGPicture::SetIdatChunkLimit(Cardinal Value)
{
    FIdatChunkLimit = std::max<Cardinal>(Value, 65535);
}

void TPNGPicture::RowGeometry(Integer &RowBytes, Integer &PixelBytes) const
{
    RowBytes = 0;
    PixelBytes = 0;
    if (!HasHeaderChunk()) {
        return;
    }
    const TChunkIHDR *h = HeaderChunk();
    RowBytes = RowByteCount(Integer(h->Width), h->ColorType, h->BitDepth);
    switch (h->ColorType) {
    case 0:
        PixelBytes = h->BitDepth == 16 ? 2 : 1;
        break;
    case 3:
        PixelBytes = 1;
        break;
    case 2:
        PixelBytes = h->BitDepth * 3 / 8;
        break;
    case 4:
        PixelBytes = h->BitDepth / 4;
        break;
    case 6:
        PixelBytes = h->BitDepth / 2;
        break;
    default:
        break;
    }
}

void TPNGPicture::LoadFromStream(TStream *Stream)
{
    DiscardChunks();
    if (!ReadPngSignature(Stream)) {
        throw EPNGInvalidFileHeader();
    }
    bool dataDecoded = false;
    for (;;) {
        Cardinal size = 0;
        QByteArray type;
        if (!ReadPngChunkHead(Stream, size, type)) {
            throw EPngUnexpectedEnd();
        }
        if (ChunkList.Count() == 0 && type != "IHDR") {
            throw EPNGIHDRNotFirst();
        }
        if ((type == "IDAT" && dataDecoded) || type == "cHRM") {
            Stream->Seek(Int64(size) + 4, soCurrent);
            continue;
        }
        TChunk *chunk = ChunkClassForType(type, this);
        ChunkList.Append(chunk);
        if (chunk->ClassType() == TChunk::StaticClass() && (Byte(type[0]) & 0x20) == 0) {
            throw EPNGUnknownCriticalChunk();
        }
        const bool more = chunk->ReadChunk(Stream, type, size);
        if (type == "IDAT") {
            dataDecoded = true;
        }
        if (type == "IEND" || !more) {
            break;
        }
    }
    if (!dataDecoded) {
        throw EPNGNoImageData();
    }
    Changed(this);
}

// --- registration ---

TPngPictureFormat::TPngPictureFormat()
{
    RegisterStandardChunks();
    TPicture::RegisterFileFormat(QStringLiteral("png"),
                                 QStringLiteral("Portable Network Graphics"),
                                 TGraphicClass::Of<TPNGPicture>());
}

TPngPictureFormat::~TPngPictureFormat()
{
    TPicture::UnregisterGraphicClass(TGraphicClass::Of<TPNGPicture>());
    FreeChunkClasses();
}
