#pragma once

// The framework's bitmap: a device-independent bitmap in one of the packed pixel formats (1, 4
// and 8 bits through a colour table, 15/16, 24 and 32 bits), reachable row by row through
// ScanLine (32-bit rows in blue-green-red-alpha byte order) and drawable through its Canvas. Rows
// are bottom-up like the framework's bitmaps unless a top-down picture was loaded or handed in.
// Pictures are read and written as BMP files.

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/graphic.h"

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};
enum TTransparentMode { tmAuto, tmFixed };
enum TBitmapHandleType { bmDIB, bmDDB };

class TBitmapCanvas;

class TBitmap : public TGraphic
{
    FW_CLASS(TBitmap, TGraphic)

public:
    TBitmap();
    /// A bitmap of the size in the given format.
    TBitmap(Integer AWidth, Integer AHeight, TPixelFormat AFormat = pfDevice);
    ~TBitmap() override;

    void Assign(TPersistent *Source) override;
    void Draw(TCanvas *ACanvas, const TRect &Rect) override;
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    Integer Width() const override { return FWidth; }
    void SetWidth(Integer Value) override { SetSize(Value, FHeight); }
    Integer Height() const override { return FHeight; }
    void SetHeight(Integer Value) override { SetSize(FWidth, Value); }
    /// New size; the part of the old picture that still fits stays at the top left. Negative
    /// values count as 0.
    void SetSize(Integer AWidth, Integer AHeight);

    /// Reads a BMP file image (all bit depths, uncompressed, bit fields or run-length encoded).
    /// Damaged or unsupported data raise EInvalidGraphic ("Bitmap image is not valid") and leave
    /// the bitmap as it was.
    void LoadFromStream(TStream *Stream) override;
    /// Writes a BMP file image with bottom-up rows.
    void SaveToStream(TStream *Stream) override;

    /// The platform bitmap (null while empty). The bitmap owns it.
    HBITMAP Handle();
    /// Takes ownership of a platform bitmap (size and format come from it).
    void SetHandle(HBITMAP Value);
    /// Gives the platform bitmap to the caller; the bitmap becomes empty.
    HBITMAP ReleaseHandle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    TBitmapHandleType HandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType Value);

    TCanvas *Canvas();
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    /// Converts the pixels to the format (nearest colours of the new format's table).
    void SetPixelFormat(TPixelFormat Value);
    bool Monochrome() const { return FPixelFormat == pf1bit; }
    void SetMonochrome(bool Value);

    /// The bytes of row Row (0 = top); raises EInvalidGraphicOperation ("Scan line index out of
    /// range") for a row outside the picture.
    void *ScanLine(Integer Row);

    /// The colour that stays transparent: the bottom-left pixel (flagged with 0x02000000) in
    /// automatic mode, else the fixed colour.
    TColor TransparentColor();
    /// clDefault switches to automatic mode; any other colour fixes it.
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);
    /// A monochrome mask: 1 where the pixel has the transparent colour. The bitmap owns it.
    HBITMAP MaskHandle();

    /// Lets go of the canvas's context so the platform bitmap can be used elsewhere.
    void Dormant();
    void FreeImage() {}

protected:
    void Changed(TObject *Sender) override;

private:
    friend class TBitmapCanvas;
    void FreeContext();
    void FreeMask();
    void Replace(HBITMAP Handle,
                 Integer AWidth,
                 Integer AHeight,
                 TPixelFormat Format,
                 TBitmapHandleType Type);
    HBITMAP
    MakeHandle(Integer AWidth, Integer AHeight, TPixelFormat Format, TBitmapHandleType Type) const;
    void Convert(Integer AWidth, Integer AHeight, TPixelFormat Format, TBitmapHandleType Type);

    HBITMAP FHandle = nullptr;
    HBITMAP FMaskHandle = nullptr;
    Integer FWidth = 0;
    Integer FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    TBitmapHandleType FHandleType = bmDDB;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    TOwnedPtr<TBitmapCanvas> FCanvas;
};

/// The pixel format of a bit count (and for 16 bits whether the green channel has 6 bits).
TPixelFormat PixelFormatOfBits(Integer BitCount, bool SixBitGreen = false);
/// Bits per pixel of a format (32 for pfDevice, 0 for pfCustom).
Integer BitsOfPixelFormat(TPixelFormat Format);
