#pragma once

// Small wrappers over GDI+ handles (brushes, graphics, images) and the PNG picture class, which
// holds a GDI+ image, loads and saves PNG streams, draws with alpha and stretching, and is known
// to the picture-format registry under "PNG". Images made from pixels keep their pixels, so that
// two of them can be blended into a new one (the fader's frames).

#include "platform/fw/graphics/graphic.h"
#include "ui/common/gdiplus/gdiplus_binding.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;
class TStream;
class TMemoryStream;

/// 32-bit premultiplied pixels, top-down rows.
using TqxRGBColors = std::vector<std::uint32_t>;

class TqxGPBase
{
public:
    TqxGPBase() = default;
    virtual ~TqxGPBase() = default;
    TqxGPBase(const TqxGPBase &) = delete;
    TqxGPBase &operator=(const TqxGPBase &) = delete;
};

class TqxGPBrush : public TqxGPBase
{
public:
    ~TqxGPBrush() override;
    GpBrush *Handle() const { return FHandle; }
    /// A wrapper over a copy of the native brush (null when it cannot be made).
    virtual std::unique_ptr<TqxGPBrush> Clone() const;

protected:
    TqxGPBrush() = default;
    GpBrush *FHandle = nullptr;
    GpStatus FLastStatus = Ok;
};

class TqxGPLinearGradientBrush : public TqxGPBrush
{
public:
    TqxGPLinearGradientBrush(const GpRect &R, ARGB AColor1, ARGB AColor2, LinearGradientMode AMode);
};

class TqxGPGraphics : public TqxGPBase
{
public:
    explicit TqxGPGraphics(HDC DC);
    ~TqxGPGraphics() override;
    GpGraphics *Handle() const { return FHandle; }
    void FillRectangle(
        TqxGPLinearGradientBrush *ABrush, Integer X, Integer Y, Integer AWidth, Integer AHeight);

private:
    GpGraphics *FHandle = nullptr;
    GpStatus FLastStatus = Ok;
};

class TqxGPImage : public TqxGPBase
{
public:
    ~TqxGPImage() override;

    // Construction through the image class in use (TqxGPNullImage while GDI+ is not started).
    /// From encoded image data (PNG, ...): the bytes from the stream's position on.
    static std::unique_ptr<TqxGPImage> CreateFromEncodedStream(TStream *AStream);
    /// From a bitmap's pixels, with alpha exactly when it has 32 bits per pixel.
    static std::unique_ptr<TqxGPImage> CreateFromBitmap(TBitmap *ABitmap);
    /// On the pixels (shared, not copied); without alpha channel every alpha becomes 255.
    static std::unique_ptr<TqxGPImage> CreateFromPixels(Integer AWidth,
                                                        Integer AHeight,
                                                        std::shared_ptr<TqxRGBColors> APixels,
                                                        bool AHasAlphaChannel);
    /// A bitmap file ("BM") or encoded image data; null without GDI+ or with fewer than 14 bytes.
    static std::unique_ptr<TqxGPImage> CreateFromStream(TStream *AStream);

    std::unique_ptr<TqxGPImage> Clone() const;
    /// PNG-encodes the image into the stream.
    void SaveToStream(TMemoryStream *AStream) const;
    /// A new image: each byte (1 - a/255) * this + a/255 * other, rounded; null when either has
    /// no pixels or the sizes differ.
    std::unique_ptr<TqxGPImage> Blend(const TqxGPImage *AImage, Byte AAlpha) const;
    void DrawToDC(HDC DC, const TRect &R) const;
    Integer GetWidth() const;
    Integer GetHeight() const;
    GpImage *Handle() const { return FHandle; }
    const TqxRGBColors *Pixels() const { return FPixels.get(); }
    /// The pixels, read from the native image when it has none of its own.
    TqxRGBColors ReadPixels() const;

protected:
    TqxGPImage() = default;
    GpImage *FHandle = nullptr;
    std::shared_ptr<TqxRGBColors> FPixels;
    Integer FPixelWidth = 0;
    Integer FPixelHeight = 0;
};

/// The image class while GDI+ is not available: it never calls into the library, so its images
/// have pixels at most and no native image.
class TqxGPNullImage : public TqxGPImage
{
public:
    TqxGPNullImage() = default;
};

/// Whether new images are made by the null class.
bool GPImageClassIsNull();

class TqxPNGImage : public TGraphic
{
    FW_CLASS(TqxPNGImage, TGraphic)

public:
    TqxPNGImage();
    ~TqxPNGImage() override;

    TqxGPImage *Handle() const { return FImage.get(); }
    /// Replaces the image (nothing when the same).
    void SetHandle(std::unique_ptr<TqxGPImage> AImage);
    bool GetIsAlphaUsed();

    virtual bool IsEqual(TqxPNGImage *AImage);
    /// A new 32-bit bitmap of the image.
    virtual TOwnedPtr<TBitmap> GetAsBitmap() const;
    virtual void AssignFromGraphic(TPersistent *ASource);
    virtual void DrawToDC(HDC DC, const TRect &ADest);
    virtual void DrawRectToDC(HDC DC, const TRect &ADest, const TRect &ASource);
    /// Draws the source rectangle into the destination; a stretched source loses its last row
    /// and column, so that the edge pixels are not blended with what lies beyond them.
    virtual void DrawPart(GpGraphics *AGraphics, const TRect &ADest, const TRect &ASource);

    void Assign(TPersistent *Source) override;
    void Draw(TCanvas *ACanvas, const TRect &Rect) override;
    bool Empty() const override;
    Integer Width() const override;
    Integer Height() const override;
    void SetWidth(Integer) override {}
    void SetHeight(Integer) override {}
    bool Transparent() const override { return true; }
    void LoadFromStream(TStream *Stream) override;
    void SaveToStream(TStream *Stream) override;
    /// The image goes to the clipboard drawn on a white bitmap of its size (no alpha goes along).
    void SaveToClipboardFormat() override;

protected:
    void AssignTo(TPersistent *Dest) override;
    void Changed(TObject *Sender) override;

private:
    std::unique_ptr<TqxGPImage> FImage;
    bool FIsAlphaUsed = false;
    bool FIsAlphaUsedCalculated = false;
};

/// Makes TqxPNGImage the picture class of "PNG" files when GDI+ can be used; the end undoes it.
void InitializePNGImageUnit();
void FinalizePNGImageUnit();
