/*
 * Holds a PNG picture as an ordered list of chunk layers and reads, builds, edits, converts and
 * draws it. The layer at index 0 must be the header, which carries the size, the format, the pixel
 * bits, the colour table and the alpha plane; nearly everything here goes through HeaderLayer and
 * treats a null result as an empty picture. Loading, CreateBlank, CopyPng and AssignBitmapHandle
 * first discard the old layers, then append new ones with the header in front. TransparencyKind
 * decides from the header and the tRNS layer how Draw paints and which format a bitmap copy gets.
 */
#include "ui/skin/png/skin_png_image.h"

#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/backdrop_dib.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/palettes.h"
#include "ui/graphics/png/png_picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// --- TqsPngList ---

void TqsPngList::InsertAt(TqsPngLayer *Layer, Cardinal Index)
{
    // The list takes over the layer in each case. An empty list accepts it at whatever index;
    // otherwise an index at or past the end frees it, so with 3 items index 3 frees the layer and
    // the caller must not use the pointer again.
    if (FItems.empty()) {
        FItems.push_back(Layer);
    } else if (Index < FItems.size()) {
        FItems.insert(FItems.begin() + std::ptrdiff_t(Index), Layer);
    } else {
        Layer->Free();
    }
}

// Compares pointers, not contents; -1 means the layer is not in the list.
Integer TqsPngList::IndexOf(const TqsPngLayer *Layer) const
{
    const auto at = std::find(FItems.begin(), FItems.end(), Layer);
    return at == FItems.end() ? -1 : Integer(at - FItems.begin());
}

TqsPngLayer *TqsPngList::FirstOfClass(TClass AClass) const
{
    for (TqsPngLayer *layer : FItems) {
        // A layer of a derived class matches too, so the result may be more specific than AClass.
        if (layer->InheritsFrom(AClass)) {
            return layer;
        }
    }
    return nullptr;
}

void TqsPngList::Truncate(Cardinal Count)
{
    while (FItems.size() > Count) {
        TqsPngLayer *layer = FItems.back();
        // The pointer leaves the list before the layer is freed, so the list does not hold a dead
        // layer while Free runs.
        FItems.pop_back();
        layer->Free();
    }
}

// --- TqsPngImage ---

TqsPngImage::TqsPngImage()
{
    ResetGamma();
}

TqsPngImage::~TqsPngImage()
{
    FreePalette();
}

void TqsPngImage::FreePalette()
{
    if (FPalette != nullptr) {
        DeleteObject(FPalette);
        // Clearing the handle prevents a second delete and makes Palette build a new one at the
        // next call.
        FPalette = nullptr;
    }
}

// Builds the GDI palette from the header's colour table on first use and keeps it in FPalette. The
// image owns the handle and deletes it in FreePalette, so callers must not. Pictures without a
// palette, or with more than 8 bits a pixel, give null.
HPALETTE TqsPngImage::Palette()
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    if (h == nullptr || !h->UsesPalette || h->DibInfo.bmiHeader.biBitCount > 8) {
        return nullptr;
    }
    if (FPalette == nullptr) {
        const Integer count = h->ColorsUsed();
        std::array<PALETTEENTRY, 256> entries{};
        for (Integer i = 0; i < count; ++i) {
            const RGBQUAD &c = h->DibInfo.bmiColors[std::size_t(i)];
            entries[std::size_t(i)] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
        }
        FPalette = CreatePalette(entries.data(), count);
    }
    return FPalette;
}

// Takes ownership of Value once the checks pass; on the early return the caller still owns it. The
// colours are copied into the header's table, because drawing and pixel access read that table and
// not the handle.
void TqsPngImage::SetPalette(HPALETTE Value)
{
    TqsPngLayerIHDR *h = HeaderLayer();
    if (Value == nullptr || h == nullptr || !h->UsesPalette
        || h->DibInfo.bmiHeader.biBitCount > 8) {
        return;
    }
    std::array<PALETTEENTRY, 256> entries{};
    const UINT count = GetPaletteEntries(Value, 0, 256, entries.data());
    // The copied entries are the ones used from now on: keys and written pixels search these.
    const UINT used = std::min<UINT>(count, UINT(1) << h->DibInfo.bmiHeader.biBitCount);
    for (UINT i = 0; i < used; ++i) {
        const PALETTEENTRY &e = entries[i];
        h->DibInfo.bmiColors[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
    }
    if (used > 0) {
        h->DibInfo.bmiHeader.biClrUsed = DWORD(used);
    }
    // Setting the handle that is already held must not delete it.
    if (Value != FPalette) {
        FreePalette();
        FPalette = Value;
    }
}

// Chooses the bitmap format that AssignTo draws into. Alpha pictures need 24 bits because blending
// makes colours outside any table, and 2-bit pictures use the 4-bit format. Without a header, or
// for a depth and colour type not matched here, it raises an exception with an empty message.
TPixelFormat TqsPngImage::BitmapPixelFormat() const
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    if (h != nullptr) {
        if (TransparencyKind() == tkAlpha) {
            return pf24bit;
        }
        switch (h->BitDepth) {
        case 1:
            return pf1bit;
        case 2:
        case 4:
            return pf4bit;
        case 8:
        case 16:
            if (h->ColorType == 0 || h->ColorType == 2) {
                return pf24bit;
            }
            if (h->ColorType == 3) {
                return pf8bit;
            }
            break;
        default:
            break;
        }
    }
    throw Exception(QString());
}

void TqsPngImage::ResetGamma()
{
    // Both tables become the identity, so a lookup returns the sample unchanged.
    for (std::size_t i = 0; i < 256; ++i) {
        GammaTable[i] = Byte(i);
        InverseGammaTable[i] = Byte(i);
    }
}

void TqsPngImage::DiscardLayers()
{
    // The cached palette was made from the header's colours and must go along with that header.
    FreePalette();
    LayerList.Clear();
    ResetGamma();
}

TqsPngLayerIHDR *TqsPngImage::HeaderLayer() const
{
    // The cast gives null when the first layer is of another class, which callers must check.
    return dynamic_cast<TqsPngLayerIHDR *>(LayerList.LayerAt(0));
}

Integer TqsPngImage::Width() const
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    return h == nullptr ? 0 : Integer(h->Width);
}

Integer TqsPngImage::Height() const
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    return h == nullptr ? 0 : Integer(h->Height);
}

// Replaces the picture with the one in the stream. A missing signature or a first chunk other than
// IHDR leaves it empty; a damaged later chunk ends reading but keeps the layers so far, unless
// image rows are missing.
void TqsPngImage::LoadFromStream(TStream *Stream)
{
    DiscardLayers();
    if (Stream == nullptr) {
        return;
    }
    if (!ReadPngSignature(Stream)) {
        return;
    }
    bool imageDataRead = false;
    for (;;) {
        Cardinal size = 0;
        QByteArray type;
        if (!ReadPngChunkHead(Stream, size, type)) {
            break;
        }
        if (LayerList.Count() == 0 && type != "IHDR") {
            LayerList.Clear();
            return;
        }
        if (type == "cHRM" || (type == "IDAT" && imageDataRead)) {
            // The chunk's data is followed by a 4-byte CRC, hence size + 4. The sum is made in 64
            // bits, since a size of 0xFFFFFFFF would wrap to 3 in 32.
            Stream->Seek(Int64(size) + 4, soCurrent);
            continue;
        }
        TqsPngLayer *layer = SkinPngLayerForType(type, this);
        // Appending before reading gives the list ownership, so the layer is not lost if ReadChunk
        // fails or throws.
        LayerList.Append(layer);
        bool ok = false;
        try {
            ok = layer->ReadChunk(Stream, type, size);
        } catch (const std::exception &) {
            // Reading never raises: a failure of the platform ends it like a damaged chunk.
            ok = false;
        }
        if (!ok || type == "IEND") {
            break;
        }
        imageDataRead = imageDataRead || type == "IDAT";
    }
    // A picture with rows missing would show as a whole one: it is no picture at all.
    if (const auto *data = LayerList.FirstOf<TqsPngLayerIDAT>();
        data != nullptr && data->DataMissing()) {
        DiscardLayers();
    }
}

// The colour type is asked first, so a picture with its own alpha plane counts as tkAlpha even if
// a tRNS layer is present. Otherwise that layer means either one key colour or an alpha value for
// each palette entry.
TPngTransparencyKind TqsPngImage::TransparencyKind() const
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    if (h == nullptr) {
        return tkOpaque;
    }
    if (HasAlphaPlane(h->ColorType)) {
        return tkAlpha;
    }
    if (const auto *trns = LayerList.FirstOf<TqsPngLayertRNS>()) {
        return trns->IsColorKey ? tkColorKey : tkAlpha;
    }
    return tkOpaque;
}

COLORREF TqsPngImage::KeyColor() const
{
    const auto *trns = LayerList.FirstOf<TqsPngLayertRNS>();
    // Zero is also black, so the result means something only when TransparencyKind is tkColorKey.
    return trns == nullptr ? 0 : trns->KeyColor();
}

// Y counts from the top. Null stands for no header, no pixel storage or a row outside the picture,
// so callers can test this one pointer before using the header.
Byte *TqsPngImage::RowData(Integer Y) const
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    if (h == nullptr || h->PixelBits == nullptr || Y < 0 || Y >= Integer(h->Height)) {
        return nullptr;
    }
    return h->Pixels().Row(Y);
}

Byte *TqsPngImage::AlphaRowData(Integer Y) const
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    if (h == nullptr || h->AlphaPlane.empty() || Y < 0 || Y >= Integer(h->Height)) {
        return nullptr;
    }
    return h->Pixels().AlphaRow(Y);
}

TColor TqsPngImage::ReadPixelColor(Integer X, Integer Y) const
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    const Byte *row = RowData(Y);
    // A non-null row proves that the header exists, so the row test must come before h is read.
    if (row == nullptr || X < 0 || X >= Integer(h->Width)) {
        return 0;
    }
    const Integer bitCount = h->DibInfo.bmiHeader.biBitCount;
    // Pictures of colour type 4 hold the grey level itself in each byte, so they skip the colour
    // table although they have 8 bits a pixel.
    if (bitCount <= 8 && h->ColorType != 4) {
        const RGBQUAD c = h->DibInfo.bmiColors[PackedSample(row, X, bitCount)];
        return TColor(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue));
    }
    if (h->ColorType == 4) {
        return TColor(RGB(row[X], row[X], row[X]));
    }
    // Samples lie in memory as blue, green, red.
    return TColor(RGB(row[3 * X + 2], row[3 * X + 1], row[3 * X]));
}

// Stores the colour as closely as the format allows; positions outside the picture are ignored.
// The top byte of Value is dropped, so a system colour number is not translated.
void TqsPngImage::WritePixelColor(Integer X, Integer Y, TColor Value)
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    Byte *row = RowData(Y);
    if (row == nullptr || X < 0 || X >= Integer(h->Width)) {
        return;
    }
    const COLORREF rgb = COLORREF(Value) & 0xFFFFFF;
    const Integer bitCount = h->DibInfo.bmiHeader.biBitCount;
    if (bitCount <= 8 && h->ColorType != 4) {
        // The nearest entry among those the image uses.
        Integer best = 0;
        Integer bestDistance = 0x7FFFFFFF;
        const Integer used = h->ColorsUsed();
        for (Integer i = 0; i < used; ++i) {
            const RGBQUAD &c = h->DibInfo.bmiColors[std::size_t(i)];
            const Integer dr = c.rgbRed - Integer(GetRValue(rgb));
            const Integer dg = c.rgbGreen - Integer(GetGValue(rgb));
            const Integer db = c.rgbBlue - Integer(GetBValue(rgb));
            const Integer d = dr * dr + dg * dg + db * db;
            // Distance is the sum of squared channel differences, at most 3 x 255 x 255 = 195075.
            // For a wanted 100, 100, 100 the entry 90, 90, 90 scores 300 and 110, 100, 100 scores
            // 100, so the second wins. On a tie the lower index stays.
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        SetPackedSample(row, X, bitCount, Byte(best));
    } else if (h->ColorType == 4) {
        // A grey picture has one level per pixel, taken from red alone; green and blue are
        // ignored.
        row[X] = GetRValue(rgb);
    } else {
        row[3 * X] = GetBValue(rgb);
        row[3 * X + 1] = GetGValue(rgb);
        row[3 * X + 2] = GetRValue(rgb);
    }
}

// Gives the picture an alpha that starts fully opaque, without changing how it looks. Colour and
// grey pictures get an alpha plane, palette pictures an alpha value per entry in the tRNS layer.
// Types that already carry alpha fall to the default and stay as they are.
void TqsPngImage::AddAlphaChannel()
{
    TqsPngLayerIHDR *h = HeaderLayer();
    if (h == nullptr || h->PixelBits == nullptr) {
        return;
    }
    switch (h->ColorType) {
    case 2:
        h->ColorType = 6;
        h->AlphaPlane.assign(std::size_t(h->Width) * h->Height, 255);
        break;
    case 0: {
        // Grey levels move into 8-bit storage beside the new alpha plane.
        const Integer w = Integer(h->Width);
        const Integer ht = Integer(h->Height);
        std::vector<Byte> levels(std::size_t(w) * std::size_t(ht));
        for (Integer y = 0; y < ht; ++y) {
            for (Integer x = 0; x < w; ++x) {
                // The levels must be read before the type changes: ReadPixelColor chooses its
                // decoding by colour type and depth, and AllocateImage sets up new storage. The
                // channels of a grey are equal, so the low byte is the level.
                levels[std::size_t(y) * std::size_t(w) + std::size_t(x)]
                    = Byte(ReadPixelColor(x, y) & 0xFF);
            }
        }
        h->ColorType = 4;
        h->BitDepth = 8;
        h->AllocateImage();
        for (Integer y = 0; y < ht; ++y) {
            std::memcpy(RowData(y), levels.data() + std::ptrdiff_t(y) * w, std::size_t(w));
        }
        std::fill(h->AlphaPlane.begin(), h->AlphaPlane.end(), Byte(255));
        break;
    }
    case 3: {
        // Every entry becomes opaque, a key colour included.
        auto *trns = LayerList.FirstOf<TqsPngLayertRNS>();
        if (trns == nullptr) {
            trns = static_cast<TqsPngLayertRNS *>(
                LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertRNS>()));
        }
        if (trns != nullptr) {
            trns->AlphaValues.fill(255);
            // One byte per possible index, so a 4-bit picture gets 16.
            trns->Body = QByteArray(qsizetype(1) << std::min<Byte>(h->BitDepth, 8), char(255));
            trns->IsColorKey = false;
        }
        break;
    }
    default:
        break;
    }
}

// Crops or extends the canvas, keeping the top left corner; nothing is scaled. Sizes above 2^26
// pixels are refused, so 8192 x 8192 is the largest square, and the product is taken in 64 bits to
// avoid overflow.
void TqsPngImage::Resize(Integer AWidth, Integer AHeight)
{
    TqsPngLayerIHDR *h = HeaderLayer();
    if (AWidth <= 0 || AHeight <= 0 || h == nullptr || h->PixelBits == nullptr
        || Int64(AWidth) * AHeight > Int64(1) << 26) {
        return;
    }
    const TPngPixels old = h->Pixels();
    // Pixels, alpha and colours are copied out before AllocateImage renews the storage. Afterwards
    // old serves only for its sizes, not for its pointers.
    const std::vector<Byte> oldBits(old.Bits,
                                    old.Bits + std::ptrdiff_t(old.RowStride) * old.Height);
    const std::vector<Byte> oldAlpha = h->AlphaPlane;
    const auto colors = h->DibInfo.bmiColors;
    const DWORD colorsUsed = h->DibInfo.bmiHeader.biClrUsed;
    h->Width = Cardinal(AWidth);
    h->Height = Cardinal(AHeight);
    h->AllocateImage();
    // The colour table and its count are put back after the allocation, as the stored indexes
    // still refer to them.
    h->DibInfo.bmiColors = colors;
    h->DibInfo.bmiHeader.biClrUsed = colorsUsed;
    const TPngPixels now = h->Pixels();
    const Integer rows = std::min(old.Height, now.Height);
    const Integer bytes = std::min(old.RowStride, now.RowStride);
    for (Integer y = 0; y < rows; ++y) {
        std::memcpy(now.Row(y),
                    oldBits.data() + std::ptrdiff_t(old.RowStride) * (old.Height - 1 - y),
                    std::size_t(bytes));
    }
    if (!h->AlphaPlane.empty()) {
        // Added area becomes opaque; the old alpha then overwrites the part that both sizes share.
        std::fill(h->AlphaPlane.begin(), h->AlphaPlane.end(), Byte(255));
        const Integer columns = std::min(old.Width, now.Width);
        for (Integer y = 0; y < rows && !oldAlpha.empty(); ++y) {
            std::memcpy(now.AlphaRow(y),
                        oldAlpha.data() + std::ptrdiff_t(old.Width) * y,
                        std::size_t(columns));
        }
    }
}

// Builds a minimal picture with the layers in file order: IHDR, PLTE for colour type 3 only, IDAT,
// IEND. A size below 1 or an invalid format leaves the picture empty.
void TqsPngImage::CreateBlank(Integer AWidth, Integer AHeight, Byte ColorType, Byte BitDepth)
{
    DiscardLayers();
    auto *header = static_cast<TqsPngLayerIHDR *>(
        NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerIHDR>(), this));
    LayerList.Append(header);
    if (AWidth <= 0 || AHeight <= 0 || !IsValidFormat(ColorType, BitDepth)) {
        LayerList.Clear();
        return;
    }
    header->Width = Cardinal(AWidth);
    header->Height = Cardinal(AHeight);
    header->ColorType = ColorType;
    header->BitDepth = BitDepth;
    // The size and format must be in the header before its storage is allocated.
    header->AllocateImage();
    if (ColorType == 3) {
        auto *palette = static_cast<TqsPngLayerPLTE *>(
            NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerPLTE>(), this));
        // The palette covers each possible index: depth 4 gives 16 entries.
        palette->EntryCount = 1 << BitDepth;
        LayerList.Append(palette);
    }
    LayerList.Append(NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerIDAT>(), this));
    LayerList.Append(NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerIEND>(), this));
}

void TqsPngImage::CopyPng(const TqsPngImage *Source)
{
    // Copying onto itself would discard the layers about to be copied.
    if (Source == this) {
        return;
    }
    DiscardLayers();
    if (Source == nullptr) {
        return;
    }
    // These follow DiscardLayers, which would reset the gamma tables. The palette handle is not
    // copied; Palette makes one from the copied colours when asked.
    GammaTable = Source->GammaTable;
    InverseGammaTable = Source->InverseGammaTable;
    RowFilters = Source->RowFilters;
    DeflateLevel = Source->DeflateLevel;
    Interlacing = Source->Interlacing;
    FIdatChunkLimit = Source->FIdatChunkLimit;
    for (Cardinal i = 0; i < Source->LayerList.Count(); ++i) {
        TqsPngLayer *from = Source->LayerList.LayerAt(i);
        // Each copy is created from the source layer's actual class with this image as its owner,
        // and appended in the same order, so the header stays first.
        TqsPngLayer *copy = TqsPngLayerClass(from->ClassType()).Create(this);
        LayerList.Append(copy);
        copy->CopyFrom(from);
        copy->ChunkType = from->ChunkType;
    }
}

void TqsPngImage::Assign(TPersistent *Source)
{
    if (Source == nullptr) {
        DiscardLayers();
        Changed(this);
        return;
    }
    if (auto *png = dynamic_cast<TqsPngImage *>(Source)) {
        CopyPng(png);
        Changed(this);
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Source)) {
        // This call announces the change itself, so Changed is not repeated here. The transparent
        // colour is resolved to plain RGB first, because it may be a system colour number.
        AssignBitmapHandle(bitmap->Handle(),
                           bitmap->Transparent(),
                           COLORREF(ColorToRGB(bitmap->TransparentColor())));
        return;
    }
    TGraphic::Assign(Source);
}

// Rebuilds the picture from a GDI bitmap. A 4-bit bitmap becomes a palette picture of depth 4; 16,
// 24 and 32 bits become colour type 2 with 8 bits a channel and no alpha plane. Each exit calls
// Changed, including those that leave the picture empty.
void TqsPngImage::AssignBitmapHandle(HBITMAP Bitmap, bool IsTransparent, COLORREF Key)
{
    BITMAP description;
    const bool known = GetObject(Bitmap, &description) != 0;
    DiscardLayers();
    if (!known || description.bmWidth <= 0 || description.bmHeight == 0) {
        Changed(this);
        return;
    }
    // Below 16 bits a pixel the bitmap keeps its indexes and its colour table.
    const Integer bits = description.bmBitsPixel;
    const bool indexed = bits < 16;
    auto *header = static_cast<TqsPngLayerIHDR *>(
        NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerIHDR>(), this));
    LayerList.Append(header);
    TqsPngLayerPLTE *palette = nullptr;
    if (indexed) {
        palette = static_cast<TqsPngLayerPLTE *>(
            NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerPLTE>(), this));
        LayerList.Append(palette);
    }
    TqsPngLayertRNS *trns = nullptr;
    // PNG wants tRNS after PLTE and before IDAT, so the layer is placed now and its key filled in
    // at the end.
    if (IsTransparent) {
        trns = static_cast<TqsPngLayertRNS *>(
            NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayertRNS>(), this));
        LayerList.Append(trns);
    }
    LayerList.Append(NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerIDAT>(), this));
    LayerList.Append(NewSkinPngLayer(TqsPngLayerClass::Of<TqsPngLayerIEND>(), this));

    header->Width = Cardinal(description.bmWidth);
    header->Height = Cardinal(std::abs(description.bmHeight));
    header->BitDepth = Byte(indexed ? bits : 8);
    header->ColorType = indexed ? 3 : 2;
    header->CompressionMethod = 0;
    header->InterlaceMethod = 0;
    Interlacing = 0;
    header->AllocateImage();
    if (header->PixelBits == nullptr) {
        DiscardLayers();
        Changed(this);
        return;
    }
    HDC screen = CreateCompatibleDC(nullptr);
    // Copies the pixels in the layout that DibInfo describes and, for indexed pictures, fills its
    // colour table as well.
    GetDIBits(
        screen, Bitmap, 0, header->Height, header->PixelBits, &header->DibInfo, DIB_RGB_COLORS);
    DeleteDC(screen);
    if (indexed) {
        // The platform fills the whole colour table; every entry of it is in use.
        header->DibInfo.bmiHeader.biClrUsed = DWORD(1) << bits;
        palette->EntryCount = 1 << bits;
    }
    if (trns != nullptr) {
        // The key comes last, since for an indexed picture it has to be found among the colours
        // just read.
        trns->SetKeyColor(Key);
    }
    Changed(this);
}

void TqsPngImage::AssignTo(TPersistent *Dest)
{
    if (auto *png = dynamic_cast<TqsPngImage *>(Dest)) {
        // Copies the layers directly and, unlike Assign, does not call Changed on the target.
        png->CopyPng(this);
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Dest)) {
        if (HeaderLayer() == nullptr) {
            return;
        }
        // Format and size are set before drawing because the picture is painted onto the bitmap's
        // own canvas. An alpha picture is therefore blended with what that canvas holds, and the
        // bitmap keeps no alpha.
        bitmap->SetPixelFormat(BitmapPixelFormat());
        bitmap->SetSize(Width(), Height());
        Draw(bitmap->Canvas(), TRect{0, 0, Width(), Height()});
        if (TransparencyKind() == tkColorKey) {
            bitmap->SetTransparentColor(TColor(KeyColor()));
            bitmap->SetTransparent(true);
        }
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TqsPngImage::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    if (h == nullptr || h->PixelBits == nullptr || ACanvas == nullptr) {
        return;
    }
    HDC dc = ACanvas->Handle();
    switch (TransparencyKind()) {
    case tkOpaque:
        // When shrinking, this mode drops surplus rows and columns instead of merging their bits,
        // which would spoil colours.
        SetStretchBltMode(dc, COLORONCOLOR);
        DrawOpaque(
            dc, h->PixelBits, h->DibInfo, TSize{Integer(h->Width), Integer(h->Height)}, Rect);
        break;
    case tkColorKey:
        DrawColorKeyed(dc, h->PixelBits, h->DibInfo, KeyColor(), Rect);
        break;
    case tkAlpha:
        DrawAlphaBlended(dc, Rect);
        break;
    }
}

// Blends the picture, stretched to Rect, over what the device already shows: the backdrop is taken
// into memory, mixed pixel by pixel and put back in one step. Swapped rectangle edges are put in
// order, so they do not mirror the picture.
void TqsPngImage::DrawAlphaBlended(HDC DC, const TRect &Rect)
{
    const TqsPngLayerIHDR *h = HeaderLayer();
    if (h == nullptr || h->PixelBits == nullptr) {
        return;
    }
    const TRect r{std::min(Rect.Left, Rect.Right),
                  std::min(Rect.Top, Rect.Bottom),
                  std::max(Rect.Left, Rect.Right),
                  std::max(Rect.Top, Rect.Bottom)};
    const Integer dw = r.Width();
    const Integer dh = r.Height();
    const Integer sw = Integer(h->Width);
    const Integer sh = Integer(h->Height);
    if (dw == 0 || dh == 0 || Int64(dw) * dh > Int64(1) << 26) {
        return;
    }
    const TBackdropDib backdrop(DC, r.Left, r.Top, dw, dh);
    if (!backdrop.Valid()) {
        return;
    }

    const auto *trns = LayerList.FirstOf<TqsPngLayertRNS>();
    const Integer bitCount = h->DibInfo.bmiHeader.biBitCount;
    for (Integer y = 0; y < dh; ++y) {
        // Scales by integer division: 2 source rows over 5 target rows give 0, 0, 0, 1, 1. The
        // product is 64-bit because y x height may pass 32 bits.
        const Integer srcY = std::min(sh - 1, Integer(Int64(y) * sh / dh));
        const Byte *row = RowData(srcY);
        const Byte *alphaRow = AlphaRowData(srcY);
        Byte *out = backdrop.Row(y);
        for (Integer x = 0; x < dw; ++x, out += 4) {
            // Nearest source pixel: the picture is repeated or thinned, never smoothed.
            const Integer srcX = std::min(sw - 1, Integer(Int64(x) * sw / dw));
            std::array<Byte, 3> source{};
            Byte alpha = 255;
            if (bitCount == 24) {
                source = {row[3 * srcX], row[3 * srcX + 1], row[3 * srcX + 2]};
                alpha = alphaRow != nullptr ? alphaRow[srcX] : 255;
            } else if (h->ColorType == 4) {
                source = {row[srcX], row[srcX], row[srcX]};
                alpha = alphaRow != nullptr ? alphaRow[srcX] : 255;
            } else {
                const Byte index = PackedSample(row, srcX, bitCount);
                const RGBQUAD c = h->DibInfo.bmiColors[index];
                source = {c.rgbBlue, c.rgbGreen, c.rgbRed};
                // A palette picture takes its alpha by index from the tRNS layer and is opaque
                // without one.
                alpha = trns != nullptr ? trns->AlphaValues[index] : 255;
            }
            if (alpha == 0) {
                // Leaves the backdrop pixel as it is; out still advances, because the loop header
                // moves it.
                continue;
            }
            for (std::size_t c = 0; c < 3; ++c) {
                out[c] = alpha == 255
                             ? source[c]
                             : Byte((source[c] * alpha + (255 - alpha) * out[c] + 255) >> 8);
            }
        }
    }
    backdrop.PutBack();
}
