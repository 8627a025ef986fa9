#pragma once

// Off-screen bitmaps for the painters and image-drawing routines: a bitmap with an update lock
// and an optional compressed persisted form, a 32-bit bitmap with whole-picture pixel access,
// and an alpha bitmap with transparent colours and per-pixel operations (lighten, disable,
// greyscale, opaque, mask, fade, grey, restore alpha, hatch, fill, clear alpha). The unit also
// holds the pixel-array routines, one-pixel blending, smooth (Lanczos-3) stretching, rotation,
// alpha blending with a software path, a drop-shadow builder and the colour mixing routines.

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/common/graphics/canvas.h"

#include <memory>
#include <vector>

class TStream;

/// 32-bit pixels, in memory blue, green, red, alpha (the value 0xAARRGGBB).
using TRGBColors = std::vector<Cardinal>;

class TqcBitmap : public TBitmap
{
    FW_CLASS(TqcBitmap, TBitmap)

public:
    TqcBitmap()
        : TqcBitmap(0, 0)
    {}
    /// A bitmap of the class's default format (24 bits here, 32 bits for the descendants).
    TqcBitmap(Integer AWidth, Integer AHeight)
        : TqcBitmap(AWidth, AHeight, pf24bit)
    {}
    TqcBitmap(Integer AWidth, Integer AHeight, TPixelFormat AFormat);
    explicit TqcBitmap(const TRect &R)
        : TqcBitmap(R.Width(), R.Height())
    {}
    TqcBitmap(const TRect &R, TPixelFormat AFormat)
        : TqcBitmap(R.Width(), R.Height(), AFormat)
    {}
    ~TqcBitmap() override;

    /// Negative values become 0; nothing when both equal the current size; one notification.
    void SetSize(Integer AWidth, Integer AHeight);
    void BeginUpdate();
    void EndUpdate(bool AForceUpdate = true);
    Integer LockCount() const { return FLockCount; }

    void CopyBitmap(TBitmap *ASource, DWORD ARop = SRCCOPY);
    void CopyFrom(TBitmap *ASource,
                  const TRect &ADestRect,
                  const TPoint &ASrcPoint,
                  DWORD ARop = SRCCOPY);
    /// Angle codes: 0 none, 1 a quarter turn counter-clockwise, 2 clockwise, 3 a half turn.
    void Rotate(Integer AAngle, bool AFlipVertically = false);
    TRect GetClientRect() const { return {0, 0, Width(), Height()}; }
    TqcCanvas *CanvasWrapper() const { return FCanvasWrapper.get(); }

    /// When set, WriteData stores the compressed form.
    bool CompressData() const { return FCompressData; }
    void SetCompressData(bool Value) { FCompressData = Value; }
    /// The persisted data: the plain picture, or its compressed form.
    virtual void WriteData(TStream *AStream);
    /// Reads either form; data without the compressed form's signature are read as plain data.
    virtual void ReadData(TStream *AStream);

protected:
    void Changed(TObject *Sender) override;
    /// Called after each effective change.
    virtual void Update() {}

private:
    void Initialize(Integer AWidth, Integer AHeight, TPixelFormat AFormat);

    bool FCompressData = false;
    std::unique_ptr<TqcCanvas> FCanvasWrapper;
    Integer FLockCount = 0;
    bool FModified = false;
};

class TqcBitmap32 : public TqcBitmap
{
    FW_CLASS(TqcBitmap32, TqcBitmap)

public:
    TqcBitmap32()
        : TqcBitmap32(0, 0)
    {}
    TqcBitmap32(Integer AWidth, Integer AHeight, bool AClear = false);
    explicit TqcBitmap32(const TRect &R, bool AClear = false)
        : TqcBitmap32(R.Width(), R.Height(), AClear)
    {}

    /// Fills with zeros (all four bytes).
    virtual void Clear();
    /// Rows bottom-up.
    TRGBColors GetPixels();
    void SetPixels(const TRGBColors &APixels);
    void SetAlpha(Byte AValue);
    void MakeOpaque() { SetAlpha(255); }
    bool HasAlpha();
    /// Loads inside an update lock; the format is 32 bits afterwards, also after a failure.
    void LoadFromStream(TStream *Stream) override;

protected:
    /// Raises EqxException "Wrong PixelFormat" when the format is not 32 bits.
    void Update() override;
};

/// Packed parameters of the hatch operation.
struct TqcHatchData
{
    Cardinal Color1 = 0;
    Byte Alpha1 = 255;
    Cardinal Color2 = 0;
    Byte Alpha2 = 255;
    Byte Step = 1;
};

enum TqcPixelOperation : Integer {
    poLighten = 0,
    poDisable = 1,
    poGreyscale = 2,
    poOpaque = 3,
    poMask = 4,
    poFade = 5,
    poGrey = 6,
    poRestoreAlpha = 7,
    poHatch = 8,
    poFill = 9,
    poClearAlpha = 10
};

class TqcAlphaBitmap : public TqcBitmap32
{
    FW_CLASS(TqcAlphaBitmap, TqcBitmap32)

public:
    TqcAlphaBitmap()
        : TqcAlphaBitmap(0, 0)
    {}
    TqcAlphaBitmap(Integer AWidth, Integer AHeight, bool AClear = false)
        : TqcBitmap32(AWidth, AHeight, AClear)
    {}
    TqcAlphaBitmap(Integer AWidth, Integer AHeight, Cardinal ATransparentBkColor);

    /// With a non-zero alpha in the transparent background colour every pixel becomes it.
    void Clear() override;
    void ResizeAndClear(Integer AWidth, Integer AHeight);
    bool IsTransparentPixel(Cardinal APixel) const;
    void SetHatchData(TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1, Byte AAlpha2);
    void ApplyPixelOperation(Integer AOperation);

    void SetTransparentBkColor(Cardinal Value) { FTransparentBkColor = Value; }
    /// Further transparent colours, compared on blue, green and red only.
    std::vector<Cardinal> &TransparentPixels() { return FTransparentPixels; }
    void AddTransparentColor(TColor AColor);

private:
    void ProcessPixel(Cardinal &APixel, Integer AOperation) const;

    Cardinal FTransparentBkColor = 0;
    std::vector<Cardinal> FTransparentPixels;
    TPoint FCurrentPixel;
    TqcHatchData FHatchData;
};

/// The blue-green-red pixel value of a colour (alpha 0).
Cardinal ColorToPixel(TColor AColor, Byte AAlpha = 0);
void AddColorToList(std::vector<Cardinal> &AList, TColor AColor);

// Pixel arrays.
bool GetBitmapPixels(TBitmap *ABitmap, bool ATopDown, TRGBColors &APixels);
void SetBitmapPixels(TBitmap *ABitmap, TRGBColors &APixels, bool ATopDown);
void SetBitmapFormatAndSize(TBitmap *ABitmap,
                            Integer AWidth,
                            Integer AHeight,
                            TPixelFormat AFormat);
TOwnedPtr<TBitmap>
CreateBitmapOfSize(Integer AWidth, Integer AHeight, TPixelFormat AFormat = pfDevice);
TOwnedPtr<TBitmap> CreateBitmapForRect(const TRect &R, TPixelFormat AFormat = pfDevice);
TOwnedPtr<TBitmap> CreateBitmapFromSize(const TSize &ASize, TPixelFormat AFormat = pfDevice);
Integer GetBitmapBitsPerPixel(TBitmap *ABitmap);
/// A new 32-bit bitmap of the rectangle's size, black, with the rectangle copied in.
TOwnedPtr<TBitmap> CopyDCToBitmap32(HDC ASourceDC, const TRect &ASourceRect);

// Stretching, rotation, blending, shadow.
void StretchBitmapPlain(TBitmap *ADest, TBitmap *ASource);
void StretchBitmapSmooth(TBitmap *ASource, TBitmap *ADest, bool AForceFilter = false);
void RotateBitmapPixels(TBitmap *ABitmap, Integer AAngle, bool AFlipVertically);
void AlphaBlendDC(HDC ADestDC,
                  HDC ASourceDC,
                  const TRect &ADestRect,
                  const TRect &ASourceRect,
                  bool ASmooth = false,
                  Byte AConstantAlpha = 255);
void AlphaBlendBitmap(TBitmap *ADest,
                      TBitmap *ASource,
                      const TRect &ADestRect,
                      const TRect &ASourceRect,
                      bool ASmooth = false,
                      Byte AConstantAlpha = 255);
void AlphaBlendBitmapTo(TqcBitmap *ASource,
                        TBitmap *ADest,
                        const TRect &ADestRect,
                        bool ASmooth = false,
                        Byte AConstantAlpha = 255);
/// Blends a premultiplied source pixel over a destination pixel with a constant alpha.
Cardinal BlendPixel(Cardinal ASource, Cardinal ADest, Byte AConstantAlpha);
void AddBitmapShadow(
    TqcBitmap *ABitmap, TBitmap *AMask, Integer AOffset, TColor AColor, bool AGrow);

// Colours.
Integer ClampChannel(Integer AValue);
TColor NearestScreenColor(TColor AColor);
/// Per channel p1 % of the button face + p2 % of the highlight + p3 % of the window colour
/// (clamped); the highlight colour itself when the button face is black or white.
TColor MixSystemColors(Integer AFacePercent, Integer AHighlightPercent, Integer AWindowPercent);
TColor GetLightPressedColor();
TColor GetLightSelectionColor();
