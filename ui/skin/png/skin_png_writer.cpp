// Writing the skin PNG image: each layer rebuilds its body from what it keeps, the image data
// go through the shared encoder, and ancillary layers are added at their place in the list.

#include "platform/fw/streams.h"
#include "ui/skin/png/skin_png_image.h"

// Saves an image by walking its layer list in order, so list order becomes file order.
// SaveToStream calls WriteChunk on the layers; the overrides other than the image data refill Body
// from their fields and pass it to WriteRaw, while the base version writes Body as it stands.
// Palette and pixels come from the header layer, so those two chunks fail without it.
// AddChunkOfClass decides where a new layer joins that order.
bool TqsPngLayer::WriteChunk(TStream *Stream)
{
    return ChunkType.size() == 4 && WriteRaw(Stream);
}

bool TqsPngLayerIHDR::WriteChunk(TStream *Stream)
{
    Body = HeaderBody(Image()->Interlacing);
    return WriteRaw(Stream);
}

bool TqsPngLayerIDAT::WriteChunk(TStream *Stream)
{
    TqsPngLayerIHDR *header = Header();
    // The pixels are encoded afresh from the header's bitmap, so a header without pixel bits
    // leaves nothing to write.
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
    // A count of zero means none was set, so the bitmap's own colour count is taken; if that is
    // zero too, the body gets no entries.
    if (EntryCount == 0) {
        EntryCount = Integer(header->DibInfo.bmiHeader.biClrUsed);
    }
    // A PNG palette holds at most 256 entries, so 300 becomes 256. The limited count stays in the
    // field for later saves.
    EntryCount = std::clamp(EntryCount, 0, 256);
    Body = PngPaletteBody(header->DibInfo.bmiColors, EntryCount, Image()->InverseGammaTable);
    return WriteRaw(Stream);
}

bool TqsPngLayergAMA::WriteChunk(TStream *Stream)
{
    Body.clear();
    AppendPngBigEndian32(Body, GammaValue);
    return WriteRaw(Stream);
}

bool TqsPngLayerpHYs::WriteChunk(TStream *Stream)
{
    Body.clear();
    AppendPngBigEndian32(Body, PPUnitX);
    AppendPngBigEndian32(Body, PPUnitY);
    Body += char(UnitType);
    return WriteRaw(Stream);
}

bool TqsPngLayertIME::WriteChunk(TStream *Stream)
{
    Body = TimeStampBody();
    return WriteRaw(Stream);
}

bool TqsPngLayertEXt::WriteChunk(TStream *Stream)
{
    Body = Keyword + '\0' + Text;
    return WriteRaw(Stream);
}

bool TqsPngLayerzTXt::WriteChunk(TStream *Stream)
{
    // The chunk always carries some text: an empty one is written as a single space.
    if (Text.isEmpty()) {
        Text = " ";
    }
    QByteArray packed;
    QByteArray error;
    if (!DeflateToBuffer(Text, Image()->DeflateLevel, packed, error)) {
        return true; // left out of the output
    }
    // The first zero byte ends the keyword, the second is the compression method, 0 for deflate.
    Body = Keyword + '\0' + '\0' + packed;
    return WriteRaw(Stream);
}

void TqsPngImage::SaveToStream(TStream *Stream)
{
    // Checked before the signature goes out, so a refused save leaves the stream untouched.
    if (Stream == nullptr || HeaderLayer() == nullptr) {
        return;
    }
    Stream->WriteBuffer(PngSignature, 8);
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
    // Created only after the checks above, so a refusal has no layer to free.
    TqsPngLayer *layer = NewSkinPngLayer(AClass, FOwner);
    const Integer header = IndexOf(FirstOf<TqsPngLayerIHDR>());
    // Inserting at the end chunk's index pushes that chunk back and keeps it last. With IHDR,
    // PLTE, IDAT, IEND a text layer goes to 3, gAMA to 1 and tRNS to 2.
    Integer at = IndexOf(FirstOf<TqsPngLayerIEND>());
    if (c->InheritsFrom(TqsPngLayergAMA::StaticClass())
        || c->InheritsFrom(TqsPngLayerpHYs::StaticClass())) {
        at = header + 1;
    } else if (c->InheritsFrom(TqsPngLayertRNS::StaticClass())) {
        if (const TqsPngLayer *palette = FirstOf<TqsPngLayerPLTE>()) {
            at = IndexOf(palette) + 1;
        } else if (const TqsPngLayer *data = FirstOf<TqsPngLayerIDAT>()) {
            // Transparency has to precede the image data, so without a palette it takes the data's
            // place and moves them back.
            at = IndexOf(data);
        } else {
            at = header + 1;
        }
    }
    FItems.insert(FItems.begin() + at, layer);
    return layer;
}
