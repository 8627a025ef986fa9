// Writing a PNG picture: the signature, then every chunk in list order, each rebuilding its body
// from what it keeps.

#include "platform/fw/streams.h"
#include "ui/graphics/png/png_picture.h"

bool TChunk::WriteChunk(TStream *Stream)
{
    return WriteRaw(Stream);
}

bool TChunkIHDR::WriteChunk(TStream *Stream)
{
    Body = HeaderBody(Image()->Interlacing);
    return WriteRaw(Stream);
}

bool TChunkPLTE::WriteChunk(TStream *Stream)
{
    Body = PngPaletteBody(
        HeaderOfImage()->DibInfo.bmiColors, EntryCount, Image()->InverseGammaTable);
    return WriteRaw(Stream);
}

bool TChunktRNS::WriteChunk(TStream *Stream)
{
    if (BodySize() <= 256) {
        Body = QByteArray(reinterpret_cast<const char *>(AlphaValues.data()), Body.size());
    }
    return WriteRaw(Stream);
}

bool TChunktIME::WriteChunk(TStream *Stream)
{
    Body = TimeStampBody();
    return WriteRaw(Stream);
}

bool TChunktEXt::WriteChunk(TStream *Stream)
{
    Body = Keyword + '\0' + Text;
    return WriteRaw(Stream);
}

bool TChunkzTXt::WriteChunk(TStream *Stream)
{
    if (Text.isEmpty()) {
        Text = " ";
    }
    QByteArray compressed;
    QByteArray error;
    if (!DeflateToBuffer(Text, Image()->DeflateLevel, compressed, error)) {
        return false;
    }
    Body = Keyword + '\0' + '\0' + compressed;
    return WriteRaw(Stream);
}

bool TChunkIDAT::WriteChunk(TStream *Stream)
{
    TPNGPicture *image = Image();
    TPngDataWriter writer(Stream, image->DeflateLevel, image->IdatChunkLimit(), image->RowFilters);
    writer.Encode(
        HeaderOfImage()->Pixels(), image->Interlacing == 1, image->InverseGammaTable.data());
    return true;
}

void TPNGPicture::SaveToStream(TStream *Stream)
{
    // Refused before a byte is written: a header without rows or with a format that has no
    // row encoder would give a file no reader can take.
    if (HasHeaderChunk()) {
        const TChunkIHDR *h = HeaderChunk();
        if (h->PixelBits == nullptr || h->Width == 0 || h->Height == 0
            || !IsValidFormat(h->ColorType, h->BitDepth)) {
            throw EPngError(QString::fromUtf16(SPngCannotWrite));
        }
    }
    Stream->WriteBuffer(PngSignature, 8);
    for (Cardinal i = 0; i < ChunkList.Count(); ++i) {
        ChunkList.ChunkAt(i)->WriteChunk(Stream);
    }
}

TChunk *TPNGList::AddChunkOfClass(TChunkClass AClass)
{
    const bool critical = AClass->InheritsFrom(TChunkIHDR::StaticClass())
                          || AClass->InheritsFrom(TChunkIDAT::StaticClass())
                          || AClass->InheritsFrom(TChunkPLTE::StaticClass())
                          || AClass->InheritsFrom(TChunkIEND::StaticClass());
    const bool single = AClass->InheritsFrom(TChunkgAMA::StaticClass())
                        || AClass->InheritsFrom(TChunktRNS::StaticClass());
    if (critical || (single && FirstOfClass(AClass) != nullptr)) {
        throw EPngError(QString::fromUtf16(SPngExistentCriticalChunk));
    }
    TChunk *end = FirstOf<TChunkIEND>();
    TChunk *header = FirstOf<TChunkIHDR>();
    if (end == nullptr || header == nullptr) {
        throw EPngError(QString::fromUtf16(SPngInvalidImageForChunk));
    }
    Cardinal at = Cardinal(end->IndexInImage());
    if (AClass->InheritsFrom(TChunkgAMA::StaticClass())) {
        at = Cardinal(header->IndexInImage() + 1);
    } else if (AClass->InheritsFrom(TChunktRNS::StaticClass())) {
        if (TChunk *palette = FirstOf<TChunkPLTE>()) {
            at = Cardinal(palette->IndexInImage() + 1);
        } else if (TChunk *data = FirstOf<TChunkIDAT>()) {
            at = Cardinal(data->IndexInImage());
        } else {
            at = Cardinal(header->IndexInImage() + 1);
        }
    }
    TChunk *chunk = NewChunk(AClass, Owner());
    if (at < Count()) {
        InsertAt(chunk, at);
    } else {
        Append(chunk);
    }
    return chunk;
}
