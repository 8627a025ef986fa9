/*
 * Keeps an image as 24-bit rows in one byte vector and mixes a second image of equal size into it
 * in place. Pixels come in through GetDIBits and go out through SetDIBitsToDevice, both described
 * by the header that Info builds. ApplyMorph picks a transition by number; K sets either the share
 * of the other image or how many columns or rows it reaches. Blend, whitening, gradients and push
 * work on row copies stored back with SetRow, while the two slides write straight into the rows.
 */
#include "ui/skin/effects/effect_bitmap.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>

namespace {

Byte ClampChannel(double Value)
{
    // Clamping before the cast keeps 260 at 255; the cast alone would wrap it to 4.
    return Byte(std::clamp<Int64>(RoundBankers(Value), 0, 255));
}

Integer Nearest(double Value)
{
    return Integer(std::clamp<Int64>(RoundBankers(Value), -0x7FFFFFFF, 0x7FFFFFFF));
}

/// Clamped into Low .. High; High wins when the range is empty (images one pixel wide).
Integer ClampCount(Integer Value, Integer Low, Integer High)
{
    // std::clamp is undefined when Low exceeds High, so the two steps are written out. The min
    // comes last: with Low 1 and High 0 the result is 0.
    return std::min(std::max(Value, Low), High);
}

/// Pixel := W x self + (1 - W) x other, for column X of two rows.
void MixPixel(Byte *Self, const Byte *Other, Integer X, double W)
{
    for (Integer c = 0; c < 3; ++c) {
        Byte &s = Self[3 * X + c];
        // With W 0.25, a channel of 100 and another of 200 give 25 + 150 = 175.
        s = ClampChannel(W * s + (1 - W) * Other[3 * X + c]);
    }
}

void CopyPixel(Byte *Self, Integer X, const Byte *Other, Integer OtherX)
{
    std::memcpy(Self + 3 * X, Other + 3 * OtherX, 3);
}

} // namespace

// RowLength reads FWidth while FBits is being initialised, so FWidth and FHeight must stay
// declared before FBits. Negative sizes become 0 and give an empty vector.
TqsEffectBmp::TqsEffectBmp(Integer AWidth, Integer AHeight)
    : FWidth(std::max(AWidth, 0))
    , FHeight(std::max(AHeight, 0))
    , FBits(std::size_t(RowLength()) * std::size_t(FHeight), 0)
{}

TqsEffectBmp TqsEffectBmp::CreateFromBitmap(HBITMAP Bitmap)
{
    BITMAP description{};
    if (Bitmap == nullptr || GetObject(Bitmap, &description) == 0) {
        return TqsEffectBmp(0, 0);
    }
    TqsEffectBmp image(description.bmWidth, description.bmHeight);
    BITMAPINFO info = image.Info();
    if (image.FHeight > 0 && image.FWidth > 0) {
        // The header asks for top-down 24-bit rows, so GDI converts the bitmap's own depth into
        // the layout of FBits.
        GetDIBits(
            nullptr, Bitmap, 0, UINT(image.FHeight), image.FBits.data(), &info, DIB_RGB_COLORS);
    }
    return image;
}

TqsEffectBmp TqsEffectBmp::CreateFromBitmap(TBitmap *Bitmap)
{
    return Bitmap == nullptr || Bitmap->Empty() ? TqsEffectBmp(0, 0)
                                                : CreateFromBitmap(Bitmap->Handle());
}

BITMAPINFO TqsEffectBmp::Info() const
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = FWidth;
    // A negative height tells GDI that the first row in memory is the top one, which is how
    // RowPointer counts. GDI also expects rows padded to 4 bytes, as RowLength gives: 5 pixels
    // take 15 + 1 = 16.
    info.bmiHeader.biHeight = -FHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void TqsEffectBmp::GetRow(Integer I, Byte *Buffer) const
{
    std::memcpy(Buffer, RowPointer(I), std::size_t(3 * FWidth));
}

void TqsEffectBmp::SetRow(Integer I, const Byte *Buffer)
{
    std::memcpy(RowPointer(I), Buffer, std::size_t(3 * FWidth));
}

TColor TqsEffectBmp::Pixel(Integer X, Integer Y) const
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) {
        return 0;
    }
    const Byte *p = RowPointer(Y) + 3 * X;
    // Memory holds blue, green, red, while a TColor has red lowest: bytes 10, 20, 30 give
    // 0x0A141E.
    return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
}

void TqsEffectBmp::SetPixel(Integer X, Integer Y, TColor Color)
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) {
        return;
    }
    Byte *p = RowPointer(Y) + 3 * X;
    p[2] = Byte(Color & 0xFF);
    p[1] = Byte((Color >> 8) & 0xFF);
    p[0] = Byte((Color >> 16) & 0xFF);
}

void TqsEffectBmp::PaintToDC(HDC DC, Integer X, Integer Y) const
{
    if (FWidth == 0 || FHeight == 0) {
        return;
    }
    const BITMAPINFO info = Info();
    SetDIBitsToDevice(DC,
                      X,
                      Y,
                      DWORD(FWidth),
                      DWORD(FHeight),
                      0,
                      0,
                      0,
                      UINT(FHeight),
                      FBits.data(),
                      &info,
                      DIB_RGB_COLORS);
}

bool TqsEffectBmp::SameSize(const TqsEffectBmp &Other) const
{
    return Other.FWidth == FWidth && Other.FHeight == FHeight;
}

void TqsEffectBmp::ApplyBlend(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other)) {
        return;
    }
    K = std::clamp(K, 0.0, 1.0);
    std::vector<Byte> row(std::size_t(3 * FWidth));
    for (Integer y = 0; y < FHeight; ++y) {
        GetRow(y, row.data());
        const Byte *other = Other.RowPointer(y);
        for (Integer x = 0; x < FWidth; ++x) {
            // The weight belongs to this image, so K = 0 leaves it as it was and K = 1 yields
            // Other.
            MixPixel(row.data(), other, x, 1 - K);
        }
        SetRow(y, row.data());
    }
}

void TqsEffectBmp::ApplyWhiten(double K)
{
    K = std::clamp(K, 0.0, 1.0);
    std::vector<Byte> row(std::size_t(3 * FWidth));
    for (Integer y = 0; y < FHeight; ++y) {
        GetRow(y, row.data());
        // The copy holds no padding, so each byte in it is a channel. At K = 0.5 a channel of 100
        // becomes 177.5, rounded to 178.
        for (Byte &c : row) {
            c = ClampChannel((1 - K) * c + K * 255);
        }
        SetRow(y, row.data());
    }
}

void TqsEffectBmp::ApplyGradient(const TqsEffectBmp &Other, double K)
{
    // The gradient spreads along the longer side; a square image takes the horizontal one.
    if (FWidth < FHeight) {
        ApplyCenterGradientV(Other, K);
    } else {
        ApplyCenterGradientH(Other, K);
    }
}

// Shows Other in a middle band and fades back to this image towards both sides. Width 10 and K =
// 0.4 give a = 4, a band of columns 3 to 7 and a step of 1/3; columns 2, 1 and 0 then keep 1/3,
// 2/3 and all of themselves.
void TqsEffectBmp::ApplyCenterGradientH(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other)) {
        return;
    }
    const Integer a = Nearest(FWidth * K);
    const Integer left = std::max(0, FWidth / 2 - a / 2);
    const Integer right = std::min(FWidth - 1, FWidth / 2 + a / 2);
    const Integer sides = (FWidth - a) / 2;
    const double step = sides == 0 ? 1.0 : 1.0 / sides;
    std::vector<Byte> row(std::size_t(3 * FWidth));
    for (Integer y = 0; y < FHeight; ++y) {
        GetRow(y, row.data());
        const Byte *other = Other.RowPointer(y);
        for (Integer x = std::max(left, 0); x <= right; ++x) {
            CopyPixel(row.data(), x, other, x);
        }
        double w = 0;
        // The walk starts on the band's edge with weight 0, which writes Other's pixel there again
        // and changes nothing.
        for (Integer x = left; x >= 0; --x) {
            MixPixel(row.data(), other, x, w);
            w = std::min(1.0, w + step);
        }
        w = 0;
        for (Integer x = right; x < FWidth; ++x) {
            MixPixel(row.data(), other, x, w);
            w = std::min(1.0, w + step);
        }
        SetRow(y, row.data());
    }
}

// The same fade by rows, with a slightly shorter ramp: height 10 and K = 0.4 give a band of rows 3
// to 7 and a step of 1/2.
void TqsEffectBmp::ApplyCenterGradientV(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other)) {
        return;
    }
    const Integer a = Nearest(FHeight * K);
    const Integer top = std::max(0, FHeight / 2 - a / 2);
    const Integer bottom = std::min(FHeight - 1, FHeight / 2 + a / 2);
    const Integer sides = (FHeight - a - 1) / 2;
    // With no ramp the weight stays 0, so rows beyond the band take Other entirely; the horizontal
    // version uses step 1 there and keeps its own pixels.
    const double step = sides == 0 ? 0.0 : 1.0 / sides;
    std::vector<Byte> row(std::size_t(3 * FWidth));
    auto mixRow = [&](Integer y, double w) {
        GetRow(y, row.data());
        const Byte *other = Other.RowPointer(y);
        for (Integer x = 0; x < FWidth; ++x) {
            MixPixel(row.data(), other, x, w);
        }
        SetRow(y, row.data());
    };
    for (Integer y = top; y <= bottom; ++y) {
        mixRow(y, 0);
    }
    double w = 0;
    for (Integer y = top; y >= 0; --y) {
        mixRow(y, w);
        w = std::min(1.0, w + step);
    }
    w = 0;
    for (Integer y = bottom; y < FHeight; ++y) {
        mixRow(y, w);
        w = std::min(1.0, w + step);
    }
}

// Fades from Other at the left edge to this image at column a. Width 10 and K = 0.5 give a = 5 and
// weights 0, 0.2 up to 1. Even K = 1 leaves a ramp across the whole width, not a full copy of
// Other.
void TqsEffectBmp::ApplyLeftGradient(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other)) {
        return;
    }
    const Integer a = ClampCount(Nearest(FWidth * K), 1, FWidth - 1);
    const double step = a > 0 ? 1.0 / a : 1.0;
    std::vector<Byte> row(std::size_t(3 * FWidth));
    for (Integer y = 0; y < FHeight; ++y) {
        GetRow(y, row.data());
        const Byte *other = Other.RowPointer(y);
        double w = 0;
        for (Integer x = 0; x <= a && x < FWidth; ++x) {
            MixPixel(row.data(), other, x, w);
            w = std::min(1.0, w + step);
        }
        SetRow(y, row.data());
    }
}

void TqsEffectBmp::ApplyRightGradient(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other)) {
        return;
    }
    // Here a is the leftmost column touched. Width 10 and K = 0.4 give a = 6, and columns 9 down
    // to 6 keep 0, 0.25, 0.5 and 0.75 of themselves. For width 0 it becomes -1, which the x >= 0
    // test below catches.
    const Integer a = ClampCount(FWidth - Nearest(FWidth * K), 0, FWidth - 1);
    const double step = FWidth - a <= 0 ? 1.0 : 1.0 / (FWidth - a);
    std::vector<Byte> row(std::size_t(3 * FWidth));
    for (Integer y = 0; y < FHeight; ++y) {
        GetRow(y, row.data());
        const Byte *other = Other.RowPointer(y);
        double w = 0;
        for (Integer x = FWidth - 1; x >= a && x >= 0; --x) {
            MixPixel(row.data(), other, x, w);
            w = std::min(1.0, w + step);
        }
        SetRow(y, row.data());
    }
}

// Moves this image right by a + 1 columns and fills the gap with Other's right end. Width 10 and K
// = 0.3 give a = 3: columns 4 to 9 take old columns 0 to 5, and columns 0 to 3 take Other's 6 to
// 9. At K = 0 one column has already moved in.
void TqsEffectBmp::ApplyPush(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other) || FWidth == 0) {
        return;
    }
    const Integer a = ClampCount(Nearest(FWidth * K), 0, FWidth - 1);
    std::vector<Byte> old(std::size_t(3 * FWidth));
    std::vector<Byte> row(std::size_t(3 * FWidth));
    for (Integer y = 0; y < FHeight; ++y) {
        GetRow(y, old.data());
        row = old;
        for (Integer x = FWidth - 1; x > a; --x) {
            CopyPixel(row.data(), x, old.data(), x - a - 1);
        }
        const Byte *other = Other.RowPointer(y);
        for (Integer x = 0; x <= a; ++x) {
            CopyPixel(row.data(), x, other, std::min(FWidth - 1, FWidth - a - 1 + x));
        }
        SetRow(y, row.data());
    }
}

// Other slides in from the left over this image, which stays in place. Width 10 and K = 0.3 cover
// columns 0 to 2 with Other's 7 to 9. Since b stops at width - 1, the last column is kept even at
// K = 1.
void TqsEffectBmp::ApplyLeftSlide(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other)) {
        return;
    }
    const Integer b = ClampCount(Nearest(FWidth * K), 1, FWidth - 1);
    for (Integer y = 0; y < FHeight; ++y) {
        for (Integer x = 0; x < b; ++x) {
            CopyPixel(RowPointer(y), x, Other.RowPointer(y), FWidth - b + x);
        }
    }
}

// The mirror case: width 10 and K = 0.3 cover columns 7 to 9 with Other's 0 to 2.
void TqsEffectBmp::ApplyRightSlide(const TqsEffectBmp &Other, double K)
{
    if (!SameSize(Other)) {
        return;
    }
    const Integer b = ClampCount(Nearest(FWidth * K), 1, FWidth - 1);
    for (Integer y = 0; y < FHeight; ++y) {
        for (Integer x = 0; x < b; ++x) {
            CopyPixel(RowPointer(y), FWidth - b + x, Other.RowPointer(y), x);
        }
    }
}

void TqsEffectBmp::ApplyMorph(Integer Kind, const TqsEffectBmp &Other, double K)
{
    switch (Kind) {
    case 1:
        ApplyGradient(Other, K);
        break;
    case 2:
        ApplyLeftGradient(Other, K);
        break;
    case 3:
        ApplyRightGradient(Other, K);
        break;
    case 4:
        ApplyLeftSlide(Other, K);
        break;
    case 5:
        ApplyRightSlide(Other, K);
        break;
    case 6:
        ApplyPush(Other, K);
        break;
    // Kind 0 and unlisted numbers both blend.
    default:
        ApplyBlend(Other, K);
        break;
    }
}
