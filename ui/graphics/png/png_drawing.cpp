// What a PNG picture does with the image it holds: its kind of transparency, drawing, pixel and
// palette access, and conversion from and to bitmaps.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/backdrop_dib.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/palettes.h"
#include "platform/win/shell/clipboard.h"
#include "ui/graphics/png/png_picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

COLORREF QuadColor(const RGBQUAD &c)
{
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

/// A memory context with a bitmap selected, released in reverse order.
class TScratch
{
public:
    // Takes ownership of `Bitmap` at once: the destructor deletes it even when the context could
    // not be made, so callers can pass the result of a create call directly, null included.
    TScratch(HDC Reference, HBITMAP Bitmap)
        : FDC(CreateCompatibleDC(Reference))
        , FBitmap(Bitmap)
    {
        if (FDC != nullptr && FBitmap != nullptr) {
            // `FOld` stays null when the selection fails; `Valid` tests for that.
            FOld = SelectObject(FDC, FBitmap);
        }
    }
    ~TScratch()
    {
        if (FDC != nullptr) {
            // GDI does not delete a bitmap that is still selected into a context, so the old
            // object goes back in first.
            if (FOld != nullptr) {
                SelectObject(FDC, FOld);
            }
            DeleteDC(FDC);
        }
        if (FBitmap != nullptr) {
            DeleteObject(FBitmap);
        }
    }
    // A copy would hold the same handles and release them a second time.
    TScratch(const TScratch &) = delete;
    TScratch &operator=(const TScratch &) = delete;

    bool Valid() const { return FDC != nullptr && FBitmap != nullptr && FOld != nullptr; }
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    HBITMAP FBitmap;
    HGDIOBJ FOld = nullptr;
};

} // namespace

// Stretches the whole image onto `Rect` in one call. The stretch mode is whatever `DC` already
// has.
void DrawOpaque(HDC DC, const void *Bits, const BITMAPINFO &Info, TSize ASize, const TRect &Rect)
{
    StretchDIBits(DC,
                  Rect.Left,
                  Rect.Top,
                  Rect.Width(),
                  Rect.Height(),
                  0,
                  0,
                  ASize.cx,
                  ASize.cy,
                  Bits,
                  &Info,
                  DIB_RGB_COLORS,
                  SRCCOPY);
}

// Composes the result off screen at the size of `Rect` and writes to `DC` only in the last blit.
// An empty or mirrored rectangle, or a bitmap that cannot be made, leaves `DC` untouched.
void DrawColorKeyed(
    HDC DC, const void *Bits, const BITMAPINFO &Info, COLORREF Key, const TRect &Rect)
{
    const Integer width = Info.bmiHeader.biWidth;
    // A negative `biHeight` marks a top-down bitmap, so only its magnitude is the height.
    const Integer height = std::abs(Info.bmiHeader.biHeight);
    const Integer w = Rect.Width();
    const Integer h = Rect.Height();
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) {
        return;
    }
    TScratch image(DC, CreateDIBitmap(DC, &Info.bmiHeader, CBM_INIT, Bits, &Info, DIB_RGB_COLORS));
    TScratch mask(DC, CreateBitmap(w, h, 1, 1, nullptr));
    TScratch source(DC, CreateCompatibleBitmap(DC, w, h));
    TScratch work(DC, CreateCompatibleBitmap(DC, w, h));
    // When one of the four is missing, the destructors still release those that were made.
    if (!image.Valid() || !mask.Valid() || !source.Valid() || !work.Valid()) {
        return;
    }
    // This mode drops surplus pixels instead of combining them. Combined pixels along the edge of
    // a key area would no longer equal the key, and both stretches must pick the same pixels for
    // mask and image to match.
    SetStretchBltMode(mask.DC(), COLORONCOLOR);
    SetStretchBltMode(source.DC(), COLORONCOLOR);
    // The mask is white where the stretched image has the key colour.
    SetBkColor(image.DC(), Key);
    // A blit from colour to monochrome sets a bit where the pixel equals the source context's
    // background colour and clears it elsewhere, so the key must be set on the image context
    // beforehand.
    StretchBlt(mask.DC(), 0, 0, w, h, image.DC(), 0, 0, width, height, SRCCOPY);
    // The stretched image with its key pixels cleared.
    StretchBlt(source.DC(), 0, 0, w, h, image.DC(), 0, 0, width, height, SRCCOPY);
    // A monochrome source is coloured by the target context: 0 bits take the text colour, 1 bits
    // the background colour. Image pixels (0) thus become white and survive the AND, while key
    // pixels (1) become black and are cleared.
    SetTextColor(source.DC(), RGB(255, 255, 255));
    SetBkColor(source.DC(), RGB(0, 0, 0));
    BitBlt(source.DC(), 0, 0, w, h, mask.DC(), 0, 0, SRCAND);
    // The background only where the key was, then the image added.
    BitBlt(work.DC(), 0, 0, w, h, DC, Rect.Left, Rect.Top, SRCCOPY);
    // The two colours are swapped here, so the same mask keeps the background at key pixels and
    // blackens it where the image goes.
    SetTextColor(work.DC(), RGB(0, 0, 0));
    SetBkColor(work.DC(), RGB(255, 255, 255));
    BitBlt(work.DC(), 0, 0, w, h, mask.DC(), 0, 0, SRCAND);
    // At each pixel one of the two operands is black, so the OR picks the other one unchanged.
    BitBlt(work.DC(), 0, 0, w, h, source.DC(), 0, 0, SRCPAINT);
    BitBlt(DC, Rect.Left, Rect.Top, w, h, work.DC(), 0, 0, SRCCOPY);
}

// The colour type decides first. A transparency chunk counts only for types 0, 2 and 3; types 4
// and 6 are blended whether or not there is one.
TPngTransparencyKind TPNGPicture::TransparencyKind() const
{
    const TChunkIHDR *header = HeaderChunk();
    const TChunktRNS *trns = ChunkList.FirstOf<TChunktRNS>();
    switch (header->ColorType) {
    case 0:
    case 2:
        return trns != nullptr ? tkColorKey : tkOpaque;
    case 3:
        if (trns == nullptr) {
            return tkOpaque;
        }
        // The flag separates a single see-through palette entry from graded alpha values.
        // `AddAlphaChannel` clears it to force blending.
        return trns->IsColorKey ? tkColorKey : tkAlpha;
    case 4:
    case 6:
        return tkAlpha;
    default:
        return tkOpaque;
    }
}

bool TPNGPicture::Transparent() const
{
    return TransparencyKind() != tkOpaque;
}

// Returns 0 without a transparency chunk, which is also the value of black, so ask
// `TransparencyKind` first whether there is a key.
COLORREF TPNGPicture::KeyColor() const
{
    const TChunktRNS *trns = ChunkList.FirstOf<TChunktRNS>();
    return trns != nullptr ? trns->KeyColor() : 0;
}

// `Y` counts from the top while the rows lie bottom-up: with a height of 10, row 0 starts 9
// strides into the bits. `Y` is not checked, and the offset is widened before multiplying so that
// large images do not overflow it.
Byte *TPNGPicture::RowData(Integer Y) const
{
    const TChunkIHDR *h = HeaderChunk();
    return h->PixelBits + std::ptrdiff_t(h->RowStride) * (Integer(h->Height) - 1 - Y);
}

// Unlike the colour rows, the plane runs from the top and has no padding. Null means that there is
// no plane; the blending code then takes each pixel as opaque.
Byte *TPNGPicture::AlphaRowData(Integer Y) const
{
    TChunkIHDR *h = HeaderChunk();
    if (!HasAlphaPlane(h->ColorType) || h->AlphaPlane.empty()) {
        return nullptr;
    }
    return h->AlphaPlane.data() + std::ptrdiff_t(h->Width) * Y;
}

void TPNGPicture::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    if (!HasHeaderChunk()) {
        return;
    }
    const TChunkIHDR *h = HeaderChunk();
    if (h->PixelBits == nullptr) {
        return;
    }
    HDC dc = ACanvas->Handle();
    switch (TransparencyKind()) {
    case tkOpaque:
        ::DrawOpaque(
            dc, h->PixelBits, h->DibInfo, TSize{Integer(h->Width), Integer(h->Height)}, Rect);
        break;
    case tkColorKey:
        ::DrawColorKeyed(dc, h->PixelBits, h->DibInfo, KeyColor(), Rect);
        break;
    case tkAlpha:
        // Blending works pixel for pixel, so the picture keeps its own size here: only the corner
        // of `Rect` is used, not its width and height.
        DrawAlphaBlended(dc, Rect.Left, Rect.Top);
        break;
    }
}

// Mixes each pixel into the backdrop's four-byte pixels and then puts the backdrop back. Alpha
// comes from the alpha plane for types 4 and 6, and from the transparency chunk, by colour index,
// for packed images.
void TPNGPicture::DrawAlphaBlended(HDC DC, Integer X, Integer Y)
{
    const TChunkIHDR *h = HeaderChunk();
    const auto width = Integer(h->Width);
    const auto height = Integer(h->Height);
    const TBackdropDib backdrop(DC, X, Y, width, height);
    if (!backdrop.Valid()) {
        throw EPNGOutMemory();
    }

    const TChunktRNS *trns = ChunkList.FirstOf<TChunktRNS>();
    const TChunkPLTE *palette = ChunkList.FirstOf<TChunkPLTE>();
    const Integer bitCount = h->DibInfo.bmiHeader.biBitCount;
    for (Integer y = 0; y < height; ++y) {
        const Byte *row = RowData(y);
        const Byte *alphaRow = AlphaRowData(y);
        Byte *out = backdrop.Row(y);
        for (Integer x = 0; x < width; ++x, out += 4) {
            std::array<Byte, 3> source{};
            Byte alpha = 255;
            if (bitCount == 24) {
                // Stored pixels and backdrop both run blue, green, red, so the bytes carry over in
                // order.
                source = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
                alpha = alphaRow != nullptr ? alphaRow[x] : 255;
            } else if (h->ColorType == 4) {
                source = {row[x], row[x], row[x]};
                alpha = alphaRow != nullptr ? alphaRow[x] : 255;
            } else {
                const Byte index = PackedSample(row, x, bitCount);
                // Without a PLTE chunk the colour table (black) stands in for the palette.
                const RGBQUAD c
                    = palette != nullptr ? palette->Entry(index) : h->DibInfo.bmiColors[index];
                source = {c.rgbBlue, c.rgbGreen, c.rgbRed};
                alpha = trns != nullptr ? trns->AlphaValues[index] : 255;
            }
            for (std::size_t c = 0; c < 3; ++c) {
                // Adding 255 before the shift makes both ends exact: alpha 255 gives the source
                // value and alpha 0 the backdrop value. In between, source 200 over backdrop 100
                // at alpha 128 gives (25600 + 12700 + 255) >> 8 = 150. The sum is at most 65280,
                // so the result fits a byte.
                out[c] = Byte((source[c] * alpha + (255 - alpha) * out[c] + 255) >> 8);
            }
        }
    }
    backdrop.PutBack();
}

// Builds the palette on first use and keeps it in `PaletteHandle`. The picture owns the handle, so
// callers must not delete it. It has 256 entries whatever the bit depth; `WritePixelColor` cuts it
// down for that reason. Colour types other than 0 and 3 return null.
HPALETTE TPNGPicture::Palette()
{
    const TChunkIHDR *h = HeaderChunk();
    if (h->ColorType != 0 && h->ColorType != 3) {
        return nullptr;
    }
    if (PaletteHandle == nullptr) {
        std::array<PALETTEENTRY, 256> entries{};
        for (std::size_t i = 0; i < 256; ++i) {
            const RGBQUAD &c = h->DibInfo.bmiColors[i];
            entries[i] = PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
        }
        PaletteHandle = CreatePalette(entries.data(), 256);
    }
    return PaletteHandle;
}

void TPNGPicture::SetPalette(HPALETTE Value)
{
    TChunkIHDR *h = HeaderChunk();
    if (h->ColorType != 0 && h->ColorType != 3) {
        return;
    }
    std::array<PALETTEENTRY, 256> entries{};
    // When the call fails the count is 0 and the colour table stays as it was. A shorter palette
    // replaces only the first entries.
    const UINT count = GetPaletteEntries(Value, 0, 256, entries.data());
    for (UINT i = 0; i < count; ++i) {
        RGBQUAD &c = h->DibInfo.bmiColors[i];
        c.rgbRed = entries[i].peRed;
        c.rgbGreen = entries[i].peGreen;
        c.rgbBlue = entries[i].peBlue;
    }
    // The cached palette was built from the old colours; dropping it makes `Palette` build a new
    // one at the next call.
    if (PaletteHandle != nullptr) {
        DeleteObject(PaletteHandle);
        PaletteHandle = nullptr;
    }
}

// Gives 0 outside the image, the same value as a black pixel. Alpha and the key colour play no
// part.
TColor TPNGPicture::ReadPixelColor(Integer X, Integer Y) const
{
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) {
        return 0;
    }
    const TChunkIHDR *h = HeaderChunk();
    const Byte *row = RowData(Y);
    const Integer bitCount = h->DibInfo.bmiHeader.biBitCount;
    switch (h->ColorType) {
    case 0:
    case 3: {
        const Byte value = PackedSample(row, X, bitCount);
        if (h->ColorType == 3) {
            const TChunkPLTE *palette = ChunkList.FirstOf<TChunkPLTE>();
            return TColor(QuadColor(palette != nullptr ? palette->Entry(value)
                                                       : h->DibInfo.bmiColors[value]));
        }
        // Scales the packed sample to 0..255 before the gamma lookup. A 2-bit grey of 2 is stored
        // as 10 in 4 bits and becomes 10 * 17 = 170; a 1-bit sample becomes 0 or 255.
        const Byte level
            = bitCount == 1 ? Byte(value * 255) : (bitCount == 4 ? Byte(value * 17) : value);
        const Byte t = GammaTable[level];
        return TColor(RGB(t, t, t));
    }
    case 4:
        return TColor(RGB(row[X], row[X], row[X]));
    default:
        return TColor(RGB(row[3 * X + 2], row[3 * X + 1], row[3 * X]));
    }
}

// Ignores positions outside the image and leaves the alpha plane alone. In palette and plain grey
// images the nearest available colour is stored, so reading the pixel back may give another
// colour.
void TPNGPicture::WritePixelColor(Integer X, Integer Y, TColor Value)
{
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) {
        return;
    }
    const TChunkIHDR *h = HeaderChunk();
    Byte *row = RowData(Y);
    const COLORREF rgb = COLORREF(ColorToRGB(Value));
    const Integer bitCount = h->DibInfo.bmiHeader.biBitCount;
    switch (h->ColorType) {
    case 0:
    case 3: {
        // Only the entries the pixel's bits can name are candidates.
        HPALETTE palette = Palette();
        std::array<PALETTEENTRY, 256> entries{};
        // At 4 bits per pixel this keeps 16 of the 256 entries. A match at index 200 would not fit
        // into the sample.
        const auto count
            = std::min<UINT>(GetPaletteEntries(palette, 0, 256, entries.data()), 1U << bitCount);
        HPALETTE reachable = CreatePalette(entries.data(), Integer(count));
        const UINT index = GetNearestPaletteIndex(reachable, rgb);
        // This temporary palette belongs to the method, unlike the one from `Palette`, which stays
        // with the picture.
        DeleteObject(reachable);
        SetPackedSample(row, X, bitCount, Byte(index == CLR_INVALID ? 0 : index));
        break;
    }
    case 4:
        // There is one grey byte per pixel, so the red channel alone stands for the colour.
        row[X] = GetRValue(rgb);
        break;
    default:
        row[3 * X] = GetBValue(rgb);
        row[3 * X + 1] = GetGValue(rgb);
        row[3 * X + 2] = GetRValue(rgb);
        break;
    }
}

// Grey becomes type 4, RGB type 6, and palette images get a transparency chunk with one alpha
// value per colour. All new alpha values are 255, so the picture starts out fully opaque. Types 4
// and 6 are left unchanged.
void TPNGPicture::AddAlphaChannel()
{
    TChunkIHDR *h = HeaderChunk();
    switch (h->ColorType) {
    case 0:
    case 2: {
        if (h->ColorType == 0 && h->DibInfo.bmiHeader.biBitCount < 8) {
            // Grey and alpha images keep one grey byte per pixel: widen the packed levels.
            TPngPixels old = h->Pixels();
            // The levels are copied out first because `AllocateImage` sets up new storage in place
            // of the bits that `old` points into.
            std::vector<Byte> levels(std::size_t(old.Width) * old.Height);
            const Integer max = (1 << old.BitCount) - 1;
            for (Integer y = 0; y < old.Height; ++y) {
                for (Integer x = 0; x < old.Width; ++x) {
                    // With 4 bits `max` is 15, so sample 5 becomes 5 * 255 / 15 = 85. With 1 bit
                    // it is 1, giving 0 or 255.
                    levels[std::size_t(y) * old.Width + x]
                        = Byte(PackedSample(old.Row(y), x, old.BitCount) * 255 / max);
                }
            }
            // Depth and type must be set before `AllocateImage`, which takes no arguments and goes
            // by the header's fields.
            h->BitDepth = 8;
            h->ColorType = 4;
            h->AllocateImage();
            const TPngPixels wide = h->Pixels();
            for (Integer y = 0; y < wide.Height; ++y) {
                // `levels` has no padding but the stored rows may have, so the rows are copied one
                // at a time, `Width` bytes each.
                std::memcpy(wide.Row(y), &levels[std::size_t(y) * wide.Width], wide.Width);
            }
            for (std::size_t k = 0; k < 256; ++k) {
                // A pixel byte is now a full level from 0 to 255, so entry k has to hold the
                // gamma-corrected grey of level k.
                const Byte level = GammaTable[k];
                h->DibInfo.bmiColors[k] = RGBQUAD{level, level, level, 0};
            }
        } else {
            // These pixels already have the layout that the new type needs, so only the plane is
            // added.
            h->ColorType = h->ColorType == 0 ? 4 : 6;
            h->AlphaPlane.assign(std::size_t(h->Width) * h->Height, 255);
        }
        // Needed for the widened image, whose newly allocated plane is all zero and would make it
        // invisible.
        std::fill(h->AlphaPlane.begin(), h->AlphaPlane.end(), Byte(255));
        break;
    }
    case 3: {
        TChunktRNS *trns = ChunkList.FirstOf<TChunktRNS>();
        if (trns == nullptr) {
            trns = ChunkList.Add<TChunktRNS>();
        }
        trns->AlphaValues.fill(255);
        // One alpha value for each index the file's depth can express: 4 at a depth of 2, even
        // though the storage uses 4 bits.
        trns->ResizeBody(1U << h->BitDepth);
        trns->IsColorKey = false;
        break;
    }
    default:
        break;
    }
}

// Replaces the whole content with a new set of chunks built from the bitmap. The old chunks go
// even when the handle cannot be read; the picture is then left without chunks, and the change is
// still announced.
void TPNGPicture::AssignBitmapHandle(HBITMAP Bitmap, bool IsTransparent, COLORREF Key)
{
    BITMAP description;
    const bool known = GetObject(Bitmap, &description) != 0;
    DiscardChunks();
    if (!known) {
        Changed(this);
        return;
    }
    const Integer bits = description.bmBitsPixel;
    auto *header = static_cast<TChunkIHDR *>(NewChunk(TChunkClass::Of<TChunkIHDR>(), this));
    // The chunks are appended in the order the format demands: header first, palette before
    // transparency, both before the image data, and the end chunk last.
    ChunkList.Append(header);
    TChunkPLTE *palette = nullptr;
    if (bits < 16) {
        palette = static_cast<TChunkPLTE *>(NewChunk(TChunkClass::Of<TChunkPLTE>(), this));
        ChunkList.Append(palette);
    }
    TChunktRNS *trns = nullptr;
    if (IsTransparent) {
        trns = static_cast<TChunktRNS *>(NewChunk(TChunkClass::Of<TChunktRNS>(), this));
        ChunkList.Append(trns);
    }
    ChunkList.Append(NewChunk(TChunkClass::Of<TChunkIDAT>(), this));
    ChunkList.Append(NewChunk(TChunkClass::Of<TChunkIEND>(), this));

    BuildFromBitmap(header, Bitmap, description);
    if (palette != nullptr) {
        // A 4-bit bitmap gets 16 entries, an 8-bit one 256.
        palette->EntryCount = 1 << bits;
    }
    if (trns != nullptr) {
        trns->SetKeyColor(Key);
    }
    Changed(this);
}

void TPNGPicture::BuildFromBitmap(TChunkIHDR *Header, HBITMAP Bitmap, const BITMAP &Description)
{
    const Integer bits = Description.bmBitsPixel;
    // A negative width counts as 0, and the height loses its sign. An empty image gets no bits,
    // which the test of `PixelBits` below catches.
    Header->Width = Cardinal(std::max<LONG>(Description.bmWidth, 0));
    Header->Height = Cardinal(std::abs(Description.bmHeight));
    // Depths below 16 keep their bits and use a palette. Deeper bitmaps become RGB with 8 bits per
    // channel, so a fourth channel of a 32-bit bitmap is not kept.
    Header->BitDepth = Byte(bits < 16 ? bits : 8);
    Header->ColorType = bits < 16 ? 3 : 2;
    Header->CompressionMethod = 0;
    Header->InterlaceMethod = 0;
    Interlacing = 0;
    Header->AllocateImage();
    if (Header->PixelBits != nullptr) {
        HDC screen = CreateCompatibleDC(nullptr);
        // Converts the bitmap to the format described in `DibInfo` and, for palette depths, also
        // fills in its colour table.
        GetDIBits(
            screen, Bitmap, 0, Header->Height, Header->PixelBits, &Header->DibInfo, DIB_RGB_COLORS);
        DeleteDC(screen);
    }
}

// `Source` must be a different picture, since discarding the chunks would otherwise empty it
// before they are copied; `Assign` checks for this.
void TPNGPicture::CopyPng(const TPNGPicture *Source)
{
    Interlacing = Source->Interlacing;
    SetIdatChunkLimit(Source->IdatChunkLimit());
    DeflateLevel = Source->DeflateLevel;
    RowFilters = Source->RowFilters;
    DiscardChunks();
    // The copy keeps the source's gamma tables too: its bitmap holds colours already
    // corrected by them, and writing the copy must undo the same correction.
    GammaTable = Source->GammaTable;
    InverseGammaTable = Source->InverseGammaTable;
    for (Cardinal i = 0; i < Source->ChunkList.Count(); ++i) {
        TChunk *source = Source->ChunkList.ChunkAt(i);
        // The new chunk has the class of the source chunk but belongs to this picture, and the
        // chunks keep their order.
        TChunk *chunk = NewChunk(source->ClassType(), this);
        ChunkList.Append(chunk);
        chunk->CopyFrom(source);
    }
    Changed(this);
}

void TPNGPicture::Assign(TPersistent *Source)
{
    if (auto *png = dynamic_cast<TPNGPicture *>(Source)) {
        if (png != this) {
            CopyPng(png);
        }
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Source)) {
        const bool transparent = bitmap->Transparent();
        // The mask leaves just the three colour channels, so a value like 0x02FFFFFF becomes
        // 0x00FFFFFF and can be compared with pixel colours.
        const COLORREF key = COLORREF(ColorToRGB(bitmap->TransparentColor())) & 0xFFFFFFU;
        AssignBitmapHandle(bitmap->Handle(), transparent, key);
        return;
    }
    inherited::Assign(Source);
}

// Puts a flat 24-bit rendering on the clipboard, so transparency is lost. An empty picture clears
// the clipboard instead.
void TPNGPicture::SaveToClipboardFormat()
{
    if (Empty()) {
        Clipboard()->Clear();
        return;
    }
    const Integer w = Width();
    const Integer h = Height();
    TBitmap drawn(w, h, pf24bit);
    // The white fill must come before drawing, because it shows through wherever the picture is
    // transparent.
    drawn.Canvas()->Brush()->SetColor(clWhite);
    drawn.Canvas()->FillRect(TRect{0, 0, w, h});
    Draw(drawn.Canvas(), TRect{0, 0, w, h});
    drawn.SaveToClipboardFormat();
}

// Passes no key colour, so the new picture is opaque.
void TPNGPicture::LoadFromClipboardFormat(TBitmap *ABitmap)
{
    AssignBitmapHandle(ABitmap->Handle(), false, 0);
}

void TPNGPicture::AssignTo(TPersistent *Dest)
{
    if (auto *png = dynamic_cast<TPNGPicture *>(Dest)) {
        png->CopyPng(this);
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Dest)) {
        // Without a header or pixels the target bitmap keeps what it had.
        if (!HasHeaderChunk()) {
            return;
        }
        const TChunkIHDR *h = HeaderChunk();
        if (h->PixelBits == nullptr) {
            return;
        }
        // A bitmap in the stored format with the stored colour table keeps every colour.
        void *bits = nullptr;
        HBITMAP copy = CreateDIBSection(nullptr, &h->DibInfo, DIB_RGB_COLORS, &bits);
        if (copy == nullptr || bits == nullptr) {
            throw EPNGOutMemory();
        }
        // The section is created from the same header, so stride and row order agree and the bits
        // can be copied as one block.
        std::memcpy(bits, h->PixelBits, std::size_t(h->RowStride) * h->Height);
        bitmap->SetHandle(copy);
        // Only a key colour carries over to the bitmap. With graded alpha it receives the plain
        // colours without the alpha values.
        if (TransparencyKind() == tkColorKey) {
            bitmap->SetTransparentColor(TColor(KeyColor()));
            bitmap->SetTransparent(true);
        }
        return;
    }
    inherited::AssignTo(Dest);
}
