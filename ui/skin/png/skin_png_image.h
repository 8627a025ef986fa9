#pragma once

// The skin library's PNG image: a graphic kept as its list of chunk layers plus the decoded
// bitmap the header layer owns. Unlike the program's PNG picture it never raises while reading
// (a damaged file gives an empty or partly read image), knows the pHYs chunk, scales alpha
// images when drawing and can be resized. Every read is bounded by the data and by the image
// limits, so a damaged file cannot make it allocate without bound.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "ui/skin/png/skin_png_layers.h"

#include <array>
#include <memory>
#include <vector>

class TBitmap;

/// The image's layers in file order; the list owns them.
class TqsPngList
{
public:
    explicit TqsPngList(TqsPngImage *AOwner)
        : FOwner(AOwner)
    {}
    ~TqsPngList() { Clear(); }
    TqsPngList(const TqsPngList &) = delete;
    TqsPngList &operator=(const TqsPngList &) = delete;

    Cardinal Count() const { return Cardinal(FItems.size()); }
    TqsPngLayer *LayerAt(Cardinal Index) const
    {
        return Index < FItems.size() ? FItems[Index] : nullptr;
    }
    void Append(TqsPngLayer *Layer) { FItems.push_back(Layer); }
    /// Inserts before Index; into an empty list always; otherwise ignored at or past the count
    /// (the layer is then freed).
    void InsertAt(TqsPngLayer *Layer, Cardinal Index);
    Integer IndexOf(const TqsPngLayer *Layer) const;
    TqsPngLayer *FirstOfClass(TClass AClass) const;
    template<class T>
    T *FirstOf() const
    {
        return static_cast<T *>(FirstOfClass(T::StaticClass()));
    }
    /// Keeps the first Count layers and frees the rest.
    void Truncate(Cardinal Count);
    void Clear() { Truncate(0); }
    /// Adds an ancillary layer: null for IHDR, IDAT, PLTE and IEND, for a second gAMA, tRNS or
    /// pHYs, and for an image without IHDR or IEND. gAMA and pHYs go right after IHDR, tRNS
    /// after PLTE (else before the first IDAT, else after IHDR), any other before IEND.
    TqsPngLayer *AddChunkOfClass(TqsPngLayerClass AClass);

private:
    TqsPngImage *FOwner;
    std::vector<TqsPngLayer *> FItems;
};

class TqsPngImage : public TGraphic
{
    FW_CLASS(TqsPngImage, TGraphic)

public:
    TqsPngImage();
    ~TqsPngImage() override;

    void Assign(TPersistent *Source) override;
    void AssignTo(TPersistent *Dest) override;
    /// The bitmap as a palette image (below 16 bits a pixel, its colour table the PLTE) or an
    /// RGB one; a transparent bitmap keys out the colour. An empty bitmap leaves no image.
    void AssignBitmapHandle(HBITMAP Bitmap, bool IsTransparent, COLORREF Key);
    void Draw(TCanvas *ACanvas, const TRect &Rect) override;
    bool Empty() const override { return LayerList.Count() == 0; }
    Integer Width() const override;
    Integer Height() const override;
    /// Crops or extends to the new width (never scales).
    void SetWidth(Integer Value) override { Resize(Value, Height()); }
    void SetHeight(Integer Value) override { Resize(Width(), Value); }
    bool Transparent() const override { return TransparencyKind() != tkOpaque; }
    /// Never raises: a damaged stream leaves the layers read so far.
    void LoadFromStream(TStream *Stream) override;
    void SaveToStream(TStream *Stream) override;

    TqsPngLayerIHDR *HeaderLayer() const;
    /// The logical palette of grey and palette images (made from the colour table on first
    /// request, owned by the image); null for the other formats or without a header.
    HPALETTE Palette();
    /// Copies up to 256 entries of the palette into the colour table and takes the palette as
    /// the image's own; nothing unless the image stores through a colour table.
    void SetPalette(HPALETTE Value);
    /// The bitmap format that holds the image: 24 bits for alpha images, else by depth and
    /// colour type; raises the platform's plain exception for any other combination.
    TPixelFormat BitmapPixelFormat() const;
    TPngTransparencyKind TransparencyKind() const;
    COLORREF KeyColor() const;
    Byte *RowData(Integer Y) const;
    Byte *AlphaRowData(Integer Y) const;
    /// 0 outside the image.
    TColor ReadPixelColor(Integer X, Integer Y) const;
    /// Ignored outside the image; palette images take the nearest colour-table entry.
    void WritePixelColor(Integer X, Integer Y, TColor Value);
    /// Grey and RGB images become grey-and-alpha and RGBA with every alpha 255; a palette
    /// image's tRNS layer (added when missing) holds 2^depth opaque entries and keys nothing.
    void AddAlphaChannel();
    /// The image cropped or extended to the size (new pixels zero, new alpha 255); nothing
    /// unless both are positive.
    void Resize(Integer AWidth, Integer AHeight);
    /// Makes a new image of the size and format, all pixels zero (RGBA: transparent).
    void CreateBlank(Integer AWidth, Integer AHeight, Byte ColorType, Byte BitDepth = 8);
    void DiscardLayers();
    void CopyPng(const TqsPngImage *Source);
    void DrawAlphaBlended(HDC DC, const TRect &Rect);

    Cardinal IdatChunkLimit() const { return FIdatChunkLimit; }
    void SetIdatChunkLimit(Cardinal Value) { FIdatChunkLimit = std::max<Cardinal>(Value, 65535); }

    std::array<Byte, 256> GammaTable{};
    std::array<Byte, 256> InverseGammaTable{};
    TPngRowFilters RowFilters{rfSub};
    Byte DeflateLevel = 7;
    Byte Interlacing = 0;
    TqsPngList LayerList{this};

private:
    void ResetGamma();
    void FreePalette();

    Cardinal FIdatChunkLimit = 65535;
    HPALETTE FPalette = nullptr;
};
