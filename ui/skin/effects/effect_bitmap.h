#pragma once

// A 24-bit top-down pixel bitmap with direct row access, for mixing two images: blending a
// control over its background, whitening, and the morph transitions between a control's normal
// and hot faces. Operations change this image in place; a second image is only read and must
// have the same size, else nothing changes. Channel results round to the nearest integer with
// halves to even and are clamped to 0..255.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/types.h"

#include <vector>

class TBitmap;

class TqsEffectBmp
{
public:
    /// A black image of the size.
    TqsEffectBmp(Integer AWidth, Integer AHeight);
    /// A copy of the bitmap's pixels.
    static TqsEffectBmp CreateFromBitmap(HBITMAP Bitmap);
    static TqsEffectBmp CreateFromBitmap(TBitmap *Bitmap);

    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    /// Bytes of one row: 3 x width, padded to a multiple of 4.
    Integer RowLength() const { return 3 * FWidth + FWidth % 4; }

    void GetRow(Integer I, Byte *Buffer) const;
    void SetRow(Integer I, const Byte *Buffer);
    Byte *RowPointer(Integer I) { return FBits.data() + std::ptrdiff_t(RowLength()) * I; }
    const Byte *RowPointer(Integer I) const
    {
        return FBits.data() + std::ptrdiff_t(RowLength()) * I;
    }
    /// The pixel as a colour value (red in the low byte); 0 outside.
    TColor Pixel(Integer X, Integer Y) const;
    void SetPixel(Integer X, Integer Y, TColor Color);

    /// Copies the image unscaled to the device context at (X, Y).
    void PaintToDC(HDC DC, Integer X, Integer Y) const;

    void ApplyBlend(const TqsEffectBmp &Other, double K);
    void ApplyWhiten(double K);
    void ApplyGradient(const TqsEffectBmp &Other, double K);
    void ApplyCenterGradientH(const TqsEffectBmp &Other, double K);
    void ApplyCenterGradientV(const TqsEffectBmp &Other, double K);
    void ApplyLeftGradient(const TqsEffectBmp &Other, double K);
    void ApplyRightGradient(const TqsEffectBmp &Other, double K);
    void ApplyPush(const TqsEffectBmp &Other, double K);
    void ApplyLeftSlide(const TqsEffectBmp &Other, double K);
    void ApplyRightSlide(const TqsEffectBmp &Other, double K);
    /// The transition of a morph kind number (0 blend, 1 gradient, 2 left and 3 right gradient,
    /// 4 left and 5 right slide, 6 push).
    void ApplyMorph(Integer Kind, const TqsEffectBmp &Other, double K);

private:
    bool SameSize(const TqsEffectBmp &Other) const;
    BITMAPINFO Info() const;

    Integer FWidth;
    Integer FHeight;
    std::vector<Byte> FBits;
};
