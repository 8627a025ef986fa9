#pragma once

// The PNG picture: a graphic that keeps an image as the ordered list of its chunks and as the
// decoded bitmap its header chunk owns. It reads, draws (opaque, with a key colour or blended by
// its alpha), converts to and from bitmaps and writes PNG files. Its failures raise the error
// classes of png_errors.h.

#include "platform/fw/graphics/graphic.h"
#include "ui/graphics/png/png_chunks.h"
#include "ui/graphics/png/png_errors.h"

#include <array>
#include <type_traits>
#include <vector>

class TBitmap;

/// A growable list of pointers owned by an image.
class TPNGPointerList
{
public:
    explicit TPNGPointerList(TPNGPicture *AOwner)
        : FOwner(AOwner)
    {}
    virtual ~TPNGPointerList() = default;
    TPNGPointerList(const TPNGPointerList &) = delete;
    TPNGPointerList &operator=(const TPNGPointerList &) = delete;

    Cardinal Count() const { return Cardinal(FItems.size()); }
    void Append(void *Item) { FItems.push_back(Item); }
    /// Inserts before `Index`; nothing when the index is not below the count.
    void InsertAt(void *Item, Cardinal Index);
    /// Ignored out of range.
    void PutAt(void *Item, Cardinal Index);
    /// Null out of range.
    void *ItemAt(Cardinal Index) const;
    /// Sets the count (new slots are null).
    void Resize(Cardinal Count) { FItems.resize(Count); }
    /// Removes the pointer, closing the gap; null when it is not there.
    virtual void *Detach(void *Item);
    TPNGPicture *Owner() const { return FOwner; }

private:
    TPNGPicture *FOwner;
    std::vector<void *> FItems;
};

class TPNGList : public TPNGPointerList
{
public:
    using TPNGPointerList::TPNGPointerList;
    ~TPNGList() override;

    TChunk *ChunkAt(Cardinal Index) const { return static_cast<TChunk *>(ItemAt(Index)); }
    /// The first chunk of the class or a descendant of it.
    TChunk *FirstOfClass(TClass AClass) const;
    template<class T>
    T *FirstOf() const
    {
        return static_cast<T *>(FirstOfClass(T::StaticClass()));
    }
    /// Detaches and frees the chunk.
    void DeleteChunk(TChunk *Chunk);
    /// Adds an ancillary chunk to an image that has IHDR and IEND: gAMA right after IHDR, tRNS
    /// after PLTE (else before the first IDAT, else after IHDR), others right before IEND.
    TChunk *AddChunkOfClass(TChunkClass AClass);
    template<class T>
    T *Add()
    {
        return static_cast<T *>(AddChunkOfClass(TChunkClass::Of<T>()));
    }
    /// Frees every chunk and empties the list.
    void Clear();
};

class TPNGPicture : public TGraphic
{
    FW_CLASS(TPNGPicture, TGraphic)

public:
    TPNGPicture();
    ~TPNGPicture() override;

    void Assign(TPersistent *Source) override;
    void Draw(TCanvas *ACanvas, const TRect &Rect) override;
    bool Empty() const override { return ChunkList.Count() == 0; }
    Integer Width() const override;
    Integer Height() const override;
    /// The size follows the image; both raise EPngError.
    void SetWidth(Integer Value) override;
    void SetHeight(Integer Value) override;
    /// Whether the image is not opaque; raises EPNGHeaderNotPresent without a header.
    bool Transparent() const override;
    void LoadFromStream(TStream *Stream) override;
    void SaveToStream(TStream *Stream) override;
    /// The image goes to the clipboard drawn on a white bitmap of its size: what it lets through
    /// shows white there, and no alpha goes along.
    void SaveToClipboardFormat() override;
    /// The clipboard's bitmap becomes the image, without transparency.
    void LoadFromClipboardFormat(TBitmap *ABitmap) override;

    /// For grey and palette images a logical palette of the colour table, built on the first
    /// request and kept; null for the other colour types.
    HPALETTE Palette();
    /// Copies up to 256 entries of the palette into the colour table of grey and palette images.
    void SetPalette(HPALETTE Value);

    TChunkIHDR *HeaderChunk() const;
    bool HasHeaderChunk() const;
    /// Bytes of one row and of one complete pixel in the file; both 0 without a header.
    void RowGeometry(Integer &RowBytes, Integer &PixelBytes) const;
    /// Resets both gamma tables and frees every chunk.
    void DiscardChunks();

    TPngTransparencyKind TransparencyKind() const;
    COLORREF KeyColor() const;
    /// Row `Y` of the stored bitmap, counted from the top.
    Byte *RowData(Integer Y) const;
    /// Row `Y` of the alpha plane (grey and alpha, RGBA); null for other images.
    Byte *AlphaRowData(Integer Y) const;
    TColor ReadPixelColor(Integer X, Integer Y) const;
    void WritePixelColor(Integer X, Integer Y, TColor Value);
    void AddAlphaChannel();
    void AssignBitmapHandle(HBITMAP Bitmap, bool IsTransparent, COLORREF Key);
    void CopyPng(const TPNGPicture *Source);
    /// Blends the image at its own size with its top-left at (X, Y).
    void DrawAlphaBlended(HDC DC, Integer X, Integer Y);

    Cardinal IdatChunkLimit() const { return FIdatChunkLimit; }
    /// Values below 65535 become 65535.
    void SetIdatChunkLimit(Cardinal Value);

    /// A PNG destination gets a copy; a bitmap gets the stored pixels in the stored format (and
    /// the key colour), without alpha. (The bitmap's own Assign draws the picture instead.)
    void AssignTo(TPersistent *Dest) override;

    std::array<Byte, 256> GammaTable{};
    std::array<Byte, 256> InverseGammaTable{};
    HPALETTE PaletteHandle = nullptr;
    TPngRowFilters RowFilters{rfSub};
    Byte DeflateLevel = 7;
    Byte Interlacing = 0;
    TPNGList ChunkList{this};

private:
    void ResetGamma();
    /// The header of a bitmap's size and format (palette below 16 bits per pixel, else RGB),
    /// its storage, and the bitmap's rows and colour table copied into it.
    void BuildFromBitmap(TChunkIHDR *Header, HBITMAP Bitmap, const BITMAP &Description);

    Cardinal FIdatChunkLimit = 65535;
};

/// Draws the DIB, ASize pixels large, stretched to the rectangle as it is.
void DrawOpaque(HDC DC, const void *Bits, const BITMAPINFO &Info, TSize ASize, const TRect &Rect);
/// Draws the DIB with every pixel of the key colour left out, stretched to the rectangle.
void DrawColorKeyed(
    HDC DC, const void *Bits, const BITMAPINFO &Info, COLORREF Key, const TRect &Rect);

/// Registers the picture class for "png" with the picture registry and the standard chunk
/// classes for the life of the object (the program start makes one, before the image library's
/// formats, whose "png" then takes over reading by extension).
class TPngPictureFormat
{
public:
    TPngPictureFormat();
    ~TPngPictureFormat();
    TPngPictureFormat(const TPngPictureFormat &) = delete;
    TPngPictureFormat &operator=(const TPngPictureFormat &) = delete;
};
