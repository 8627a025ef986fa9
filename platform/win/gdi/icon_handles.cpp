/*
 * Keeps icons as plain pixel arrays in memory and serves the calls that make, copy, draw and free
 * them. A handle is the address of a TIconData and counts only while the set behind Icons() lists
 * it: new icons enter through Register, and calls given a handle check it with Live first. Copying
 * and drawing pick an image with ClosestImage and bring it to size with Scaled; drawing then
 * writes into the device context's pixel buffer, span by span within its clip. The set has no
 * lock, so calls must not overlap across threads.
 */
#include "platform/win/gdi/icon_handles.h"

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/icon_images.h"
#include "platform/win/gdi/internal/object_store.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

using namespace gdi_internal;

namespace {

/// One image of an icon: straight (not premultiplied) 0xAARRGGBB pixels, top row first.
struct TIconImage
{
    Integer Width = 0;
    Integer Height = 0;
    // Holds Width * Height entries with no padding between rows; At relies on this and checks no
    // bounds.
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(Integer x, Integer y) const
    {
        return Pixels[std::size_t(y) * std::size_t(Width) + std::size_t(x)];
    }
};

} // namespace

class TIconData
{
public:
    // Must hold at least one image, because ClosestImage takes the front one unchecked.
    std::vector<TIconImage> Images; // largest first
    // Set for the icon LoadIcon hands out again and again; DestroyIcon leaves such an icon alive.
    bool Shared = false;
};

namespace {

std::unordered_set<const TIconData *> &Icons()
{
    // Allocated once and never freed, so handles can still be checked while other statics are
    // being destroyed at exit.
    static auto *set = new std::unordered_set<const TIconData *>();
    return *set;
}

// Looks the address up without reading through it, so a handle already destroyed gives null
// instead of a read of freed memory.
TIconData *Live(HICON icon)
{
    return icon != nullptr && Icons().count(icon) != 0 ? icon : nullptr;
}

HICON Register(TIconData *icon)
{
    Icons().insert(icon);
    return icon;
}

/// The image whose size comes closest to the wanted one (0: the first), preferring larger ones.
const TIconImage &ClosestImage(const TIconData &icon, Integer width, Integer height)
{
    const TIconImage *best = &icon.Images.front();
    if (width <= 0 && height <= 0) {
        return *best;
    }
    auto distance = [&](const TIconImage &image) {
        const Integer d = std::abs(image.Width - width) + std::abs(image.Height - height);
        // Doubling leaves the lowest bit free as a tie-break against narrower images. For a wanted
        // 24 x 24, the 32 image scores 16 * 2 = 32 and the 16 image 16 * 2 + 1 = 33, so the larger
        // one is scaled down.
        return d * 2 + (image.Width < width ? 1 : 0);
    };
    for (const TIconImage &image : icon.Images) {
        if (distance(image) < distance(*best)) {
            best = &image;
        }
    }
    return *best;
}

/// The image scaled to Width x Height: each target pixel averages the source pixels it covers,
/// weighted by their alpha (an image of the same size comes back as it is).
TIconImage Scaled(const TIconImage &source, Integer width, Integer height)
{
    if (source.Width == width && source.Height == height) {
        return source;
    }
    TIconImage out{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (Integer y = 0; y < height; ++y) {
        // Rows y0 up to but not including y1 feed target row y. Shrinking 32 to 16, row 1 takes
        // source rows 2 and 3. Enlarging 16 to 48, row 0 would end at 1 * 16 / 48 = 0, and the max
        // makes it 1 so that at least one source row is read and n is never zero.
        const Integer y0 = y * source.Height / height;
        const Integer y1 = std::max(y0 + 1, (y + 1) * source.Height / height);
        for (Integer x = 0; x < width; ++x) {
            const Integer x0 = x * source.Width / width;
            const Integer x1 = std::max(x0 + 1, (x + 1) * source.Width / width);
            std::uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
            for (Integer sy = y0; sy < y1; ++sy) {
                for (Integer sx = x0; sx < x1; ++sx) {
                    const std::uint32_t p = source.At(sx, sy);
                    const std::uint32_t pa = p >> 24;
                    a += pa;
                    r += ((p >> 16) & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                    ++n;
                }
            }
            std::uint32_t value = 0;
            // A wholly transparent block stays 0, which also avoids dividing by a zero alpha sum.
            // Otherwise alpha is averaged over the pixel count but colour over the alpha sum, so
            // clear pixels don't darken edges: one opaque red and one clear pixel give alpha (255
            // + 1) / 2 = 128 and still red 255.
            if (a != 0) {
                value = std::uint32_t((a + n / 2) / n) << 24 | std::uint32_t((r + a / 2) / a) << 16
                        | std::uint32_t((g + a / 2) / a) << 8 | std::uint32_t((b + a / 2) / a);
            }
            out.Pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = value;
        }
    }
    return out;
}

/// The desktop's application icon in one size: a small window with a blue caption on a white
/// client, framed in dark grey.
TIconImage ApplicationImage(Integer size)
{
    TIconImage image{size, size, std::vector<std::uint32_t>(std::size_t(size) * size, 0)};
    // The window covers left to right - 1 and top to bottom - 1, leaving column right and row
    // bottom for the shadow. At size 32 this gives left 2, top 4, right 30, bottom 29 and caption
    // 9; at size 16 it gives 1, 2, 15, 15 and 5, where the minimum of 3 sets the caption height.
    const Integer inset = size / 16;
    const Integer left = inset;
    const Integer top = inset + size / 16;
    const Integer right = size - inset;
    const Integer bottom = size - inset - size / 32;
    const Integer caption = top + std::max(3, size * 5 / 32);
    auto put = [&](Integer x, Integer y, std::uint32_t colour) {
        image.Pixels[std::size_t(y) * std::size_t(size) + std::size_t(x)] = colour;
    };
    for (Integer y = top; y < bottom; ++y) {
        for (Integer x = left; x < right; ++x) {
            const bool frame = x == left || x == right - 1 || y == top || y == bottom - 1;
            std::uint32_t colour = 0xFFFFFFFF;
            if (frame) {
                colour = 0xFF404040;
            } else if (y <= caption) {
                // From the caption's deep blue at the left to its light blue at the right.
                const Integer t = (x - left) * 255 / std::max(1, right - left - 1);
                auto mix = [t](Integer from, Integer to) {
                    return std::uint32_t(from + (to - from) * t / 255);
                };
                colour = 0xFF000000 | mix(10, 166) << 16 | mix(36, 202) << 8 | mix(106, 240);
            }
            put(x, y, colour);
        }
    }
    // A soft shadow along the right and the bottom edge.
    for (Integer y = top + 1; y <= bottom && y < size; ++y) {
        if (right < size) {
            put(right, y, 0x60000000);
        }
    }
    // The corner pixel is written by both loops, but put replaces instead of blending, so it gets
    // no darker than the rest.
    for (Integer x = left + 1; x <= right && bottom < size; ++x) {
        if (x < size) {
            put(x, bottom, 0x60000000);
        }
    }
    return image;
}

} // namespace

HICON LoadIcon(void *instance, Integer id)
{
    if (instance != nullptr || id != IDI_APPLICATION) {
        return nullptr;
    }
    static HICON application = nullptr;
    if (application == nullptr) {
        auto *icon = new TIconData();
        // The 32 image comes first because ClosestImage returns the front one when no size is
        // asked for.
        icon->Images = {ApplicationImage(32), ApplicationImage(16)};
        icon->Shared = true;
        application = Register(icon);
    }
    return application;
}

// Copies the pixels out of the bitmaps into a new icon that holds neither of them; the caller
// releases it with DestroyIcon.
HICON CreateIconIndirect(const ICONINFO *info)
{
    const TBitmapObject *colour = info != nullptr ? AsBitmap(info->hbmColor) : nullptr;
    if (colour == nullptr || !colour->Pixels.IsValid()) {
        return nullptr;
    }
    const TPixelBuffer &pixels = colour->Pixels;
    const Integer width = pixels.Width();
    const Integer height = pixels.Height();
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024) {
        return nullptr;
    }
    const TBitmapObject *maskObject = AsBitmap(info->hbmMask);
    // A mask smaller than the colour bitmap is ignored, as the loop below reads it at every colour
    // position.
    const TPixelBuffer *mask = maskObject != nullptr && maskObject->Pixels.Width() >= width
                                       && maskObject->Pixels.Height() >= height
                                   ? &maskObject->Pixels
                                   : nullptr;
    // One non-zero top byte is enough to treat the bitmap as carrying its own alpha, and the mask
    // is then ignored. If all are zero, using them would make the whole icon invisible, so pixels
    // count as opaque except where the mask isn't black.
    bool alpha = false;
    if (pixels.IsRaw32()) {
        for (Integer y = 0; y < height && !alpha; ++y) {
            for (Integer x = 0; x < width && !alpha; ++x) {
                alpha = (pixels.GetNative(x, y) >> 24) != 0;
            }
        }
    }
    TIconImage image{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; x < width; ++x) {
            const DWORD native = pixels.GetNative(x, y);
            const COLORREF c = pixels.ColorFromNative(native);
            std::uint32_t a = alpha ? native >> 24 : 0xFF;
            if (!alpha && mask != nullptr && (mask->ColorFromNative(mask->GetNative(x, y)) != 0)) {
                a = 0;
            }
            image.Pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]
                = a << 24 | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8
                  | GetBValue(c);
        }
    }
    auto *icon = new TIconData();
    icon->Images.push_back(std::move(image));
    return Register(icon);
}

// The result is a separate icon with a single image, not shared even when the source is, so its
// owner must destroy it. A width or height of 0 or less keeps that side of the chosen image.
HICON CopyImage(HICON source, UINT type, Integer width, Integer height, UINT)
{
    const TIconData *icon = Live(source);
    if (icon == nullptr || type != IMAGE_ICON) {
        return nullptr;
    }
    const TIconImage &image = ClosestImage(*icon, width, height);
    auto *copy = new TIconData();
    copy->Images.push_back(
        Scaled(image, width > 0 ? width : image.Width, height > 0 ? height : image.Height));
    return Register(copy);
}

BOOL DestroyIcon(HICON icon)
{
    TIconData *data = Live(icon);
    if (data == nullptr) {
        return 0;
    }
    // A shared icon reports success but stays registered, since LoadIcon keeps returning the same
    // handle.
    if (!data->Shared) {
        Icons().erase(data);
        delete data;
    }
    return 1;
}

BOOL DrawIconEx(HDC dc,
                Integer x,
                Integer y,
                HICON icon,
                Integer width,
                Integer height,
                UINT,
                HBRUSH background,
                UINT flags)
{
    const TIconData *data = Live(icon);
    TDeviceContext *context = AsDc(dc);
    if (data == nullptr || context == nullptr) {
        return 0;
    }
    const TIconImage &closest = ClosestImage(*data, width, height);
    const TIconImage image
        = Scaled(closest, width > 0 ? width : closest.Width, height > 0 ? height : closest.Height);
    // The background has to go down before the loop, which reads the target's pixels back to blend
    // over them.
    if (background != nullptr) {
        const TRect r{x, y, x + image.Width, y + image.Height};
        FillRect(dc, &r, background);
    }
    TPixelBuffer *target = context->Pixels();
    // With neither the mask nor the image flag there is nothing more to draw, yet the call still
    // succeeds.
    if (target == nullptr || (flags & DI_NORMAL) == 0) {
        return 1;
    }
    const TClipRects &clip = context->SurfaceClip();
    const TPoint off = context->SurfaceOffset();
    // Only the corner is mapped to device coordinates; the image's size is used directly as device
    // pixels.
    const TPoint origin = context->ToDevice(TPoint{x, y});
    for (Integer j = 0; j < image.Height; ++j) {
        const Integer sy = origin.Y + j + off.Y;
        clip.ForSpan(
            sy, origin.X + off.X, origin.X + off.X + image.Width, [&](Integer a, Integer b) {
                for (Integer sx = a; sx < b; ++sx) {
                    // sx is a surface column, so the origin and offset come off again to find the
                    // image's column.
                    const std::uint32_t p = image.At(sx - origin.X - off.X, j);
                    const Integer alpha = Integer(p >> 24);
                    const DWORD old = target->GetNative(sx, sy);
                    COLORREF c;
                    // The mask flag alone paints black where the icon has any alpha and white
                    // elsewhere. The image flag alone copies colours at full weight, ignoring
                    // alpha. Both together skip clear pixels and blend the rest.
                    if ((flags & DI_IMAGE) == 0) {
                        c = alpha != 0 ? 0x000000 : 0xFFFFFF;
                    } else if ((flags & DI_MASK) != 0 && alpha == 0) {
                        continue;
                    } else {
                        const COLORREF d = target->ColorFromNative(old);
                        const Integer weight = (flags & DI_MASK) != 0 ? alpha : 255;
                        auto mix = [weight](Integer s, Integer t) {
                            // Adding 127 rounds to nearest. The application icon's shadow, black
                            // with alpha 96, over white gives (255 * 159 + 127) / 255 = 159.
                            return Byte((s * weight + t * (255 - weight) + 127) / 255);
                        };
                        c = RGB(mix(Integer((p >> 16) & 0xFF), GetRValue(d)),
                                mix(Integer((p >> 8) & 0xFF), GetGValue(d)),
                                mix(Integer(p & 0xFF), GetBValue(d)));
                    }
                    DWORD v = target->NativeFromColor(c);
                    // A COLORREF has no alpha, so the old top byte is put back to keep the
                    // target's own.
                    if (target->IsRaw32()) {
                        v |= old & 0xFF000000;
                    }
                    target->PutNative(sx, sy, v);
                }
            });
    }
    return 1;
}

// Adds one pixmap for each stored size, letting Target choose by size later; a handle that isn't
// live leaves Target as it was.
void gdi_internal::AddIconImages(QIcon &Target, HICON Icon)
{
    const TIconData *icon = Live(Icon);
    if (icon == nullptr) {
        return;
    }
    for (const TIconImage &image : icon->Images) {
        // Straight alpha, as the image holds it; the toolkit's copy owns its pixels.
        const QImage view(reinterpret_cast<const uchar *>(image.Pixels.data()),
                          int(image.Width),
                          int(image.Height),
                          int(image.Width) * 4,
                          QImage::Format_ARGB32);
        Target.addPixmap(QPixmap::fromImage(view.copy()));
    }
}
