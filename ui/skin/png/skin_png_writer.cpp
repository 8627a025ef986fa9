// Writing the skin PNG image: each layer rebuilds its body from what it keeps, the image data
// go through the shared encoder, and ancillary layers are added at their place in the list.

#include "platform/fw/streams.h"
#include "ui/skin/png/skin_png_image.h"

namespace {

constexpr char Signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};

void PutBigEndian32(QByteArray &Out, Cardinal Value)
{
    Out += char(Value >> 24);
    Out += char(Value >> 16);
    Out += char(Value >> 8);
    Out += char(Value);
}

} // namespace

bool TqsPngLayer::WriteRaw(TStream *Stream)
{
    WritePngChunk(Stream, ChunkType.constData(), Body);
    return true;
}

bool TqsPngLayer::WriteChunk(TStream *Stream)
{
    return ChunkType.size() == 4 && WriteRaw(Stream);
}

bool TqsPngLayerIHDR::WriteChunk(TStream *Stream)
{
    // Two-bit samples are stored in four bits and written so.
    if (BitDepth == 2) {
        BitDepth = 4;
    }
    Body.clear();
    PutBigEndian32(Body, Width);
    PutBigEndian32(Body, Height);
    Body += char(BitDepth);
    Body += char(ColorType);
    Body += char(CompressionMethod);
    Body += char(FilterMethod);
    Body += char(Image()->Interlacing);
    return WriteRaw(Stream);
}

bool TqsPngLayerIDAT::WriteChunk(TStream *Stream)
{
    TqsPngLayerIHDR *header = Header();
    if (header == nullptr || header->PixelBits == nullptr) {
        return false;
    }
    TqsPngImage *image = Image();
    TPngDataWriter writer(Stream, image->DeflateLevel, image->IdatChunkLimit(), image->RowFilters);
    writer.Encode(header->Pixels(), image->Interlacing == 1, image->InverseGammaTable.data());
    return true;
}

bool TqsPngLayerPLTE::WriteChunk(TStream *Stream)
{
    TqsPngLayerIHDR *header = Header();
    if (header == nullptr) {
        return false;
    }
    if (EntryCount == 0) {
        EntryCount = Integer(header->DibInfo.bmiHeader.biClrUsed);
    }
    EntryCount = std::clamp(EntryCount, 0, 256);
    const auto &inverse = Image()->InverseGammaTable;
    Body.clear();
    for (Integer i = 0; i < EntryCount; ++i) {
        const RGBQUAD &c = header->DibInfo.bmiColors[std::size_t(i)];
        Body += char(inverse[c.rgbRed]);
        Body += char(inverse[c.rgbGreen]);
        Body += char(inverse[c.rgbBlue]);
    }
    return WriteRaw(Stream);
}

bool TqsPngLayergAMA::WriteChunk(TStream *Stream)
{
    Body.clear();
    PutBigEndian32(Body, GammaValue);
    return WriteRaw(Stream);
}

bool TqsPngLayerpHYs::WriteChunk(TStream *Stream)
{
    Body.clear();
    PutBigEndian32(Body, PPUnitX);
    PutBigEndian32(Body, PPUnitY);
    Body += char(UnitType);
    return WriteRaw(Stream);
}

bool TqsPngLayertIME::WriteChunk(TStream *Stream)
{
    Body.clear();
    Body += char(Year >> 8);
    Body += char(Year & 0xFF);
    Body += char(Month);
    Body += char(Day);
    Body += char(Hour);
    Body += char(Minute);
    Body += char(Second);
    return WriteRaw(Stream);
}

bool TqsPngLayertEXt::WriteChunk(TStream *Stream)
{
    Body = Keyword + '\0' + Text;
    return WriteRaw(Stream);
}

bool TqsPngLayerzTXt::WriteChunk(TStream *Stream)
{
    QByteArray packed;
    QByteArray error;
    if (!DeflateToBuffer(Text, 9, packed, error)) {
        return true; // left out of the output
    }
    Body = Keyword + '\0' + '\0' + packed;
    return WriteRaw(Stream);
}

void TqsPngImage::SaveToStream(TStream *Stream)
{
    if (Stream == nullptr || HeaderLayer() == nullptr) {
        return;
    }
    Stream->WriteBuffer(Signature, 8);
    bool dataWritten = false;
    for (Cardinal i = 0; i < LayerList.Count(); ++i) {
        TqsPngLayer *layer = LayerList.LayerAt(i);
        if (dynamic_cast<TqsPngLayerIDAT *>(layer) != nullptr) {
            // One encoding holds the whole image, whatever IDAT layers were read.
            if (dataWritten) {
                continue;
            }
            dataWritten = true;
        }
        layer->WriteChunk(Stream);
    }
}

TqsPngLayer *TqsPngList::AddChunkOfClass(TqsPngLayerClass AClass)
{
    const TClass c = AClass;
    if (c->InheritsFrom(TqsPngLayerIHDR::StaticClass())
        || c->InheritsFrom(TqsPngLayerIDAT::StaticClass())
        || c->InheritsFrom(TqsPngLayerPLTE::StaticClass())
        || c->InheritsFrom(TqsPngLayerIEND::StaticClass())) {
        return nullptr;
    }
    const bool single = c->InheritsFrom(TqsPngLayergAMA::StaticClass())
                        || c->InheritsFrom(TqsPngLayertRNS::StaticClass())
                        || c->InheritsFrom(TqsPngLayerpHYs::StaticClass());
    if ((single && FirstOfClass(c) != nullptr) || FirstOf<TqsPngLayerIHDR>() == nullptr
        || FirstOf<TqsPngLayerIEND>() == nullptr) {
        return nullptr;
    }
    TqsPngLayer *layer = NewSkinPngLayer(AClass, FOwner);
    const Integer header = IndexOf(FirstOf<TqsPngLayerIHDR>());
    Integer at = IndexOf(FirstOf<TqsPngLayerIEND>());
    if (c->InheritsFrom(TqsPngLayergAMA::StaticClass())
        || c->InheritsFrom(TqsPngLayerpHYs::StaticClass())) {
        at = header + 1;
    } else if (c->InheritsFrom(TqsPngLayertRNS::StaticClass())) {
        if (const TqsPngLayer *palette = FirstOf<TqsPngLayerPLTE>()) {
            at = IndexOf(palette) + 1;
        } else if (const TqsPngLayer *data = FirstOf<TqsPngLayerIDAT>()) {
            at = IndexOf(data);
        } else {
            at = header + 1;
        }
    }
    FItems.insert(FItems.begin() + at, layer);
    return layer;
}
