// Stretching, rotation, alpha blending and the drop shadow of the bitmap unit.

#include "platform/win/gdi/gdi.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/bitmaps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// --- stretching ---

void StretchBitmapPlain(TBitmap *ADest, TBitmap *ASource)
{
    if (ADest == nullptr || ASource == nullptr || ADest->Empty() || ASource->Empty()) {
        return;
    }
    StretchBlt(ADest->Canvas()->Handle(),
               0,
               0,
               ADest->Width(),
               ADest->Height(),
               ASource->Canvas()->Handle(),
               0,
               0,
               ASource->Width(),
               ASource->Height(),
               SRCCOPY);
}

namespace {

double Sinc(double x)
{
    if (x == 0.0) {
        return 1.0;
    }
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double Lanczos3(double x)
{
    // The window is zero from 3 on, so at most six source pixels count per axis when enlarging.
    return std::fabs(x) < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
}

// One source pixel's share in a destination pixel along one axis. The weight is fixed point with
// 256 for 1.0, which Resample takes out again with its shift by 8.
struct TContributor
{
    Integer Index;
    Integer Weight;
};
using TContributors = std::vector<std::vector<TContributor>>;

// Lists, for each destination position, the source positions that feed it. When shrinking, the
// filter is widened by 1 / Scale and its weights are lowered by as much, so that their sum stays
// near 256: at Scale 0.5 the support is 6 and the centre weight 128. When enlarging, a position
// that falls exactly on a source pixel takes that pixel alone.
TContributors MakeContributors(Integer DestCount, Integer SourceCount, double Scale)
{
    TContributors result(static_cast<std::size_t>(DestCount));
    const double width = Scale >= 1.0 ? 1.0 : 1.0 / Scale;
    const double support = 3.0 * width;
    for (Integer i = 0; i < DestCount; ++i) {
        const double center = i / Scale;
        const auto first = static_cast<Integer>(std::floor(center - support));
        const auto last = static_cast<Integer>(std::ceil(center + support));
        for (Integer j = first; j <= last; ++j) {
            const auto weight
                = static_cast<Integer>(std::lround(Lanczos3((center - j) / width) / width * 256.0));
            if (weight == 0) {
                continue;
            }
            // Positions outside the source are folded back in: with 10 pixels, -2 reads pixel 2
            // and 11 reads pixel 8.
            Integer index = j;
            if (index < 0) {
                index = -index;
            } else if (index >= SourceCount) {
                index = 2 * SourceCount - 1 - index;
            }
            // Very small sources mirror past the other edge; keep every index inside.
            index = std::clamp(index, 0, SourceCount - 1);
            result[std::size_t(i)].push_back({index, weight});
        }
    }
    return result;
}

// Weighs the four bytes of a pixel separately, alpha like the colours. Base is the first pixel of
// the line and Stride the step along it: 1 walks a row, the row width walks a column.
Cardinal Resample(const TRGBColors &Pixels,
                  const std::vector<TContributor> &Contributors,
                  std::size_t Base,
                  std::size_t Stride)
{
    Integer sum[4] = {0, 0, 0, 0};
    for (const TContributor &c : Contributors) {
        const Cardinal p = Pixels[Base + std::size_t(c.Index) * Stride];
        for (int k = 0; k < 4; ++k) {
            sum[k] += Integer((p >> (8 * k)) & 0xFF) * c.Weight;
        }
    }
    Cardinal out = 0;
    for (int k = 0; k < 4; ++k) {
        // The filter has negative lobes, so next to a hard edge a sum can fall below 0 or pass 255
        // * 256; without ClampChannel it would spill into the neighbouring bytes.
        out |= Cardinal(ClampChannel(sum[k] >> 8)) << (8 * k);
    }
    return out;
}

// Maps the first pixel to the first and the last to the last: from 10 to 19 pixels the scale is 18
// / 9 = 2, so destination pixel 18 reads source pixel 9. A side of one pixel would give a scale of
// 0 or a division by 0 and uses the plain ratio.
double AxisScale(Integer Dest, Integer Source)
{
    if (Source == 1 || Dest == 1) {
        return double(Dest) / double(Source);
    }
    return double(Dest - 1) / double(Source - 1);
}

} // namespace

// Stretches by GDI's halftone mode or, when AForceFilter is set or the system is not NT-based, by
// two passes of the filter, first along the rows and then along the columns. Both canvases stay
// locked throughout.
void StretchBitmapSmooth(TBitmap *ASource, TBitmap *ADest, bool AForceFilter)
{
    if (ASource == nullptr || ADest == nullptr || ASource->Empty() || ADest->Empty()) {
        return;
    }
    ASource->Canvas()->Lock();
    ADest->Canvas()->Lock();
    if (GetVersionFlags().OSIsNT && !AForceFilter) {
        HDC dc = ADest->Canvas()->Handle();
        const Integer oldMode = SetStretchBltMode(dc, HALFTONE);
        StretchBitmapPlain(ADest, ASource);
        SetStretchBltMode(dc, oldMode);
    } else {
        const Integer sw = ASource->Width();
        const Integer sh = ASource->Height();
        const Integer dw = ADest->Width();
        const Integer dh = ADest->Height();
        TRGBColors source;
        GetBitmapPixels(ASource, true, source);
        const TContributors horz = MakeContributors(dw, sw, AxisScale(dw, sw));
        const TContributors vert = MakeContributors(dh, sh, AxisScale(dh, sh));
        TRGBColors rows(std::size_t(dw) * std::size_t(sh));
        for (Integer y = 0; y < sh; ++y) {
            for (Integer x = 0; x < dw; ++x) {
                rows[std::size_t(y) * std::size_t(dw) + std::size_t(x)]
                    = Resample(source, horz[std::size_t(x)], std::size_t(y) * std::size_t(sw), 1);
            }
        }
        TRGBColors result(std::size_t(dw) * std::size_t(dh));
        for (Integer x = 0; x < dw; ++x) {
            for (Integer y = 0; y < dh; ++y) {
                result[std::size_t(y) * std::size_t(dw) + std::size_t(x)]
                    = Resample(rows, vert[std::size_t(y)], std::size_t(x), std::size_t(dw));
            }
        }
        SetBitmapPixels(ADest, result, true);
    }
    ADest->Canvas()->Unlock();
    ASource->Canvas()->Unlock();
}

// --- rotation ---

void RotateBitmapPixels(TBitmap *ABitmap, Integer AAngle, bool AFlipVertically)
{
    if (ABitmap == nullptr || (AAngle == 0 && !AFlipVertically)) {
        return;
    }
    TRGBColors source;
    if (!GetBitmapPixels(ABitmap, true, source)) {
        return;
    }
    const Integer w = ABitmap->Width();
    const Integer h = ABitmap->Height();
    // Angles 1 and 2 are quarter turns, which exchange width and height; 3 is a half turn, and any
    // other value leaves the pixels to the flip alone.
    const bool swap = AAngle == 1 || AAngle == 2;
    const Integer nw = swap ? h : w;
    TRGBColors result(source.size());
    for (Integer y = 0; y < h; ++y) {
        for (Integer x = 0; x < w; ++x) {
            Integer tx = x;
            Integer ty = y;
            // A 4 by 2 bitmap shows the turns: with angle 1 its top right pixel (3, 0) goes to (0,
            // 0), a turn to the left; with angle 2 it goes to (1, 3), a turn to the right. The
            // flip is applied to the turned picture, so it only mirrors ty.
            switch (AAngle) {
            case 1:
                tx = y;
                ty = AFlipVertically ? x : w - 1 - x;
                break;
            case 2:
                tx = h - 1 - y;
                ty = AFlipVertically ? w - 1 - x : x;
                break;
            case 3:
                tx = w - 1 - x;
                ty = AFlipVertically ? y : h - 1 - y;
                break;
            default:
                ty = AFlipVertically ? h - 1 - y : y;
                break;
            }
            result[std::size_t(ty) * std::size_t(nw) + std::size_t(tx)]
                = source[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        }
    }
    if (swap) {
        // The height goes to 0 first so that no large bitmap is made in between: a 10 by 1000 one
        // would otherwise pass through 1000 by 1000.
        ABitmap->SetHeight(0);
        ABitmap->SetWidth(h);
        ABitmap->SetHeight(w);
    }
    SetBitmapPixels(ABitmap, result, true);
}

// --- alpha blending ---

void AlphaBlendDC(HDC ADestDC,
                  HDC ASourceDC,
                  const TRect &ADestRect,
                  const TRect &ASourceRect,
                  bool ASmooth,
                  Byte AConstantAlpha)
{
    // Uses the platform's AlphaBlend directly where it can; otherwise both rectangles are copied
    // to 32-bit bitmaps, blended there at equal size, and the outcome is copied back.
    if (ADestRect.IsEmpty() || ASourceRect.IsEmpty()) {
        return;
    }
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = AConstantAlpha;
    blend.AlphaFormat = AC_SRC_ALPHA;
    const auto platformBlend
        = reinterpret_cast<TAlphaBlendProc>(GetImageLibraryExport("AlphaBlend"));
    const bool sameSize
        = ADestRect.Width() == ASourceRect.Width() && ADestRect.Height() == ASourceRect.Height();
    // The platform call stretches without the filter, so a smooth blend goes straight through only
    // when no stretching is needed.
    if (platformBlend != nullptr && !GetVersionFlags().OSIsWindows9x && (!ASmooth || sameSize)) {
        platformBlend(ADestDC,
                      ADestRect.Left,
                      ADestRect.Top,
                      ADestRect.Width(),
                      ADestRect.Height(),
                      ASourceDC,
                      ASourceRect.Left,
                      ASourceRect.Top,
                      ASourceRect.Width(),
                      ASourceRect.Height(),
                      blend);
        return;
    }
    TOwnedPtr<TBitmap> source = CopyDCToBitmap32(ASourceDC, ASourceRect);
    TOwnedPtr<TBitmap> dest = CopyDCToBitmap32(ADestDC, ADestRect);
    TBitmap *sized = source.get();
    TOwnedPtr<TBitmap> stretched;
    if (!sameSize) {
        stretched = CreateBitmapForRect(ADestRect, pf32bit);
        if (ASmooth) {
            StretchBitmapSmooth(source.get(), stretched.get(), true);
        } else {
            StretchBitmapPlain(stretched.get(), source.get());
        }
        sized = stretched.get();
    }
    bool blended = false;
    if (platformBlend != nullptr) {
        blended = platformBlend(dest->Canvas()->Handle(),
                                0,
                                0,
                                dest->Width(),
                                dest->Height(),
                                sized->Canvas()->Handle(),
                                0,
                                0,
                                sized->Width(),
                                sized->Height(),
                                blend)
                  != 0;
    }
    // Reached without the export or when it reported failure. Both bitmaps have the destination's
    // size by now, so one index serves both.
    if (!blended) {
        TRGBColors src;
        TRGBColors dst;
        GetBitmapPixels(sized, true, src);
        GetBitmapPixels(dest.get(), true, dst);
        for (std::size_t i = 0; i < dst.size() && i < src.size(); ++i) {
            dst[i] = BlendPixel(src[i], dst[i], AConstantAlpha);
        }
        SetBitmapPixels(dest.get(), dst, true);
    }
    BitBlt(ADestDC,
           ADestRect.Left,
           ADestRect.Top,
           ADestRect.Width(),
           ADestRect.Height(),
           dest->Canvas()->Handle(),
           0,
           0,
           SRCCOPY);
}

void AlphaBlendBitmap(TBitmap *ADest,
                      TBitmap *ASource,
                      const TRect &ADestRect,
                      const TRect &ASourceRect,
                      bool ASmooth,
                      Byte AConstantAlpha)
{
    AlphaBlendDC(ADest->Canvas()->Handle(),
                 ASource->Canvas()->Handle(),
                 ADestRect,
                 ASourceRect,
                 ASmooth,
                 AConstantAlpha);
}

// Takes the source first, unlike AlphaBlendBitmap, and blends its client rectangle into ADestRect.
void AlphaBlendBitmapTo(
    TqcBitmap *ASource, TBitmap *ADest, const TRect &ADestRect, bool ASmooth, Byte AConstantAlpha)
{
    AlphaBlendBitmap(ADest, ASource, ADestRect, ASource->GetClientRect(), ASmooth, AConstantAlpha);
}

// --- drop shadow ---

void AddBitmapShadow(TqcBitmap *ABitmap, TBitmap *AMask, Integer AOffset, TColor AColor, bool AGrow)
{
    if (ABitmap == nullptr || AMask == nullptr || ABitmap->Empty() || AOffset <= 0) {
        return;
    }
    const Integer n = AOffset;
    const Integer w = ABitmap->Width();
    const Integer h = ABitmap->Height();
    TRGBColors image;
    TRGBColors mask;
    // Reads everything before anything is changed, so a failed read leaves the bitmap as it was.
    if (!GetBitmapPixels(ABitmap, true, image) || !GetBitmapPixels(AMask, true, mask)) {
        return;
    }
    const Integer maskWidth = AMask->Width();
    const Integer maskHeight = AMask->Height();
    // The mask is white where the image is absent; beyond it the image is absent too.
    const auto present = [&](Integer X, Integer Y) {
        // Only the colour bits are compared. The mask is indexed by its own width and may differ
        // in size from the image.
        return X >= 0 && Y >= 0 && X < maskWidth && Y < maskHeight
               && (mask[std::size_t(Y * maskWidth + X)] & 0x00FFFFFFu) != 0x00FFFFFFu;
    };
    // The shadow is the image's shape moved by the offset, opaque in the shadow colour, and
    // only where the image itself is absent: every pixel of the image, a half-transparent one
    // included, stays as it was. (A black shadow stays visible: it is opaque, not empty.)
    const Cardinal shadow = ColorToPixel(AColor, 0) | 0xFF000000u;
    const Integer outWidth = w + n;
    const Integer outHeight = h + n;
    // The picture is built n pixels larger on the right and at the bottom; pixels with neither
    // image nor shadow stay 0, fully transparent.
    TRGBColors combined(std::size_t(outWidth) * std::size_t(outHeight), 0);
    for (Integer y = 0; y < outHeight; ++y) {
        for (Integer x = 0; x < outWidth; ++x) {
            Cardinal pixel = x < w && y < h ? image[std::size_t(y * w + x)] : 0;
            // With n = 3, an image pixel at (5, 5) casts its shadow at (8, 8), unless the image is
            // present there too.
            if (!present(x, y) && present(x - n, y - n)) {
                pixel |= shadow;
            }
            combined[std::size_t(y * outWidth + x)] = pixel;
        }
    }
    if (AGrow) {
        ABitmap->SetSize(outWidth, outHeight);
    } else {
        // The image keeps its size: the shadow beyond it is cut off.
        TRGBColors cut(std::size_t(w) * std::size_t(h));
        for (Integer y = 0; y < h; ++y) {
            // Rows are copied one at a time because their lengths differ: with w = 10 and n = 2,
            // row 1 starts at 12 in combined and at 10 in cut.
            std::copy_n(combined.begin() + std::ptrdiff_t(y * outWidth),
                        w,
                        cut.begin() + std::ptrdiff_t(y * w));
        }
        combined.swap(cut);
    }
    SetBitmapPixels(ABitmap, combined, true);
}
