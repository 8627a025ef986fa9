#include "platform/win/gdi/image_lists.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/dib_format.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/system_tables.h"

#include <algorithm>
#include <unordered_set>

using namespace gdi_internal;

class TImageListData
{
public:
    Integer Width = 16;
    Integer Height = 16;
    UINT Flags = 0;
    Integer Count = 0;
    Integer Capacity = 0;
    Integer Grow = 4;
    HBITMAP Image = nullptr;
    HBITMAP Mask = nullptr;
    COLORREF BkColor = CLR_NONE;
};

namespace {

constexpr Integer MaxImageSide = 4096;

std::unordered_set<const TImageListData *> &Lists()
{
    static auto *set = new std::unordered_set<const TImageListData *>();
    return *set;
}

TImageListData *Live(HIMAGELIST list)
{
    return list != nullptr && Lists().count(list) != 0 ? list : nullptr;
}

Integer DepthOf(UINT flags)
{
    switch (flags & 0xFE) {
    case ILC_COLOR4:
        return 4;
    case ILC_COLOR8:
        return 8;
    case ILC_COLOR16:
        return 16;
    case ILC_COLOR24:
        return 24;
    default:
        return 32;
    }
}

HBITMAP NewStrip(Integer width, Integer height, Integer depth)
{
    return NewBitmap(std::max(1, width), height, depth, true, true);
}

// Makes room for at least `needed` images, keeping the present ones.
bool Reserve(TImageListData &list, Integer needed)
{
    if (needed <= list.Capacity) {
        return true;
    }
    const Integer capacity = std::max(needed, list.Capacity + std::max(1, list.Grow));
    if (Int64(capacity) * list.Width > MaxBitmapExtent) {
        return false;
    }
    HBITMAP image = NewStrip(capacity * list.Width, list.Height, DepthOf(list.Flags));
    HBITMAP mask = NewStrip(capacity * list.Width, list.Height, 1);
    if (image == nullptr || mask == nullptr) {
        DeleteObject(image);
        DeleteObject(mask);
        return false;
    }
    for (auto [from, to] : {std::pair{list.Image, image}, std::pair{list.Mask, mask}}) {
        const TBitmapObject *old = AsBitmap(from);
        TPixelBuffer &dst = AsBitmap(to)->Pixels;
        if (old == nullptr) {
            continue;
        }
        for (Integer y = 0; y < old->Pixels.Height(); ++y) {
            for (Integer x = 0; x < old->Pixels.Width() && x < dst.Width(); ++x) {
                dst.PutNative(x, y, old->Pixels.GetNative(x, y));
            }
        }
    }
    DeleteObject(list.Image);
    DeleteObject(list.Mask);
    list.Image = image;
    list.Mask = mask;
    list.Capacity = capacity;
    return true;
}

// Copies one image (and its mask) from source bitmaps into a slot. maskColor, when not
// CLR_NONE, makes the mask from that colour and blackens those pixels in the image.
void StoreImage(TImageListData &list,
                Integer slot,
                const TPixelBuffer &image,
                Integer sourceX,
                const TPixelBuffer *mask,
                COLORREF maskColor)
{
    TPixelBuffer &dst = AsBitmap(list.Image)->Pixels;
    TPixelBuffer &dstMask = AsBitmap(list.Mask)->Pixels;
    const Integer left = slot * list.Width;
    for (Integer y = 0; y < list.Height; ++y) {
        for (Integer x = 0; x < list.Width; ++x) {
            const Integer sx = sourceX + x;
            DWORD value = 0;
            bool transparent = false;
            if (image.Contains(sx, y)) {
                const DWORD native = image.GetNative(sx, y);
                value = ConvertNative(image, native, dst);
                if (maskColor != CLR_NONE
                    && image.ColorFromNative(native) == (maskColor & 0x00FFFFFF)) {
                    transparent = true;
                    value = 0;
                }
                if (mask != nullptr && mask->Contains(sx, y)) {
                    transparent = mask->ColorFromNative(mask->GetNative(sx, y)) != 0;
                }
            }
            dst.PutNative(left + x, y, value);
            dstMask.PutNative(left + x, y, transparent ? 1 : 0);
        }
    }
}

Integer AddImages(HIMAGELIST handle, HBITMAP image, HBITMAP mask, COLORREF maskColor)
{
    TImageListData *list = Live(handle);
    const TBitmapObject *source = AsBitmap(image);
    if (list == nullptr || source == nullptr || source->Pixels.Width() == 0) {
        return -1;
    }
    const TBitmapObject *maskSource = mask == nullptr ? nullptr : AsBitmap(mask);
    if (mask != nullptr && maskSource == nullptr) {
        return -1;
    }
    const Integer count = std::max(1, source->Pixels.Width() / list->Width);
    if (!Reserve(*list, list->Count + count)) {
        return -1;
    }
    const Integer first = list->Count;
    for (Integer i = 0; i < count; ++i) {
        StoreImage(*list,
                   first + i,
                   source->Pixels,
                   i * list->Width,
                   maskSource ? &maskSource->Pixels : nullptr,
                   maskColor);
    }
    list->Count += count;
    return first;
}

} // namespace

HIMAGELIST
ImageList_Create(Integer width, Integer height, UINT flags, Integer initial, Integer grow)
{
    if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide) {
        return nullptr;
    }
    auto *list = new TImageListData();
    list->Width = width;
    list->Height = height;
    list->Flags = flags;
    list->Grow = std::clamp(grow, 1, 256);
    Lists().insert(list);
    if (!Reserve(*list, std::clamp(initial, 1, 256))) {
        ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    TImageListData *list = Live(handle);
    if (list == nullptr) {
        return 0;
    }
    DeleteObject(list->Image);
    DeleteObject(list->Mask);
    Lists().erase(list);
    delete list;
    return 1;
}

Integer ImageList_GetImageCount(HIMAGELIST handle)
{
    const TImageListData *list = Live(handle);
    return list == nullptr ? 0 : list->Count;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, Integer *width, Integer *height)
{
    const TImageListData *list = Live(handle);
    if (list == nullptr || width == nullptr || height == nullptr) {
        return 0;
    }
    *width = list->Width;
    *height = list->Height;
    return 1;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, Integer width, Integer height)
{
    TImageListData *list = Live(handle);
    if (list == nullptr || width <= 0 || height <= 0 || width > MaxImageSide
        || height > MaxImageSide) {
        return 0;
    }
    DeleteObject(list->Image);
    DeleteObject(list->Mask);
    list->Image = nullptr;
    list->Mask = nullptr;
    list->Width = width;
    list->Height = height;
    list->Count = 0;
    list->Capacity = 0;
    return Reserve(*list, 1) ? 1 : 0;
}

Integer ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    return AddImages(list, image, mask, CLR_NONE);
}

Integer ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
    return AddImages(list, image, nullptr, maskColor);
}

BOOL ImageList_Replace(HIMAGELIST handle, Integer index, HBITMAP image, HBITMAP mask)
{
    TImageListData *list = Live(handle);
    const TBitmapObject *source = AsBitmap(image);
    if (list == nullptr || source == nullptr || index < 0 || index >= list->Count) {
        return 0;
    }
    const TBitmapObject *maskSource = mask == nullptr ? nullptr : AsBitmap(mask);
    StoreImage(
        *list, index, source->Pixels, 0, maskSource ? &maskSource->Pixels : nullptr, CLR_NONE);
    return 1;
}

BOOL ImageList_Remove(HIMAGELIST handle, Integer index)
{
    TImageListData *list = Live(handle);
    if (list == nullptr || index < -1 || index >= list->Count) {
        return 0;
    }
    if (index == -1) {
        list->Count = 0;
        return 1;
    }
    // Later images move one slot to the left.
    for (HBITMAP strip : {list->Image, list->Mask}) {
        TPixelBuffer &p = AsBitmap(strip)->Pixels;
        for (Integer y = 0; y < list->Height; ++y) {
            for (Integer x = index * list->Width; x < (list->Count - 1) * list->Width; ++x) {
                p.PutNative(x, y, p.GetNative(x + list->Width, y));
            }
        }
    }
    --list->Count;
    return 1;
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, Integer index, IMAGEINFO *info)
{
    const TImageListData *list = Live(handle);
    if (list == nullptr || info == nullptr || index < 0 || index >= list->Count) {
        return 0;
    }
    info->hbmImage = list->Image;
    info->hbmMask = (list->Flags & ILC_MASK) != 0 ? list->Mask : nullptr;
    info->rcImage = TRect{index * list->Width, 0, (index + 1) * list->Width, list->Height};
    return 1;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color)
{
    TImageListData *list = Live(handle);
    if (list == nullptr) {
        return CLR_NONE;
    }
    const COLORREF previous = list->BkColor;
    list->BkColor = color;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
    const TImageListData *list = Live(handle);
    return list == nullptr ? CLR_NONE : list->BkColor;
}

BOOL ImageList_Draw(HIMAGELIST list, Integer index, HDC dc, Integer x, Integer y, UINT style)
{
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST handle,
                      Integer index,
                      HDC dc,
                      Integer x,
                      Integer y,
                      Integer width,
                      Integer height,
                      COLORREF background,
                      COLORREF foreground,
                      UINT style)
{
    const TImageListData *list = Live(handle);
    TDeviceContext *context = AsDc(dc);
    if (list == nullptr || context == nullptr || index < 0 || index >= list->Count) {
        return 0;
    }
    TPixelBuffer *target = context->Pixels();
    if (target == nullptr) {
        return 1;
    }
    const TPixelBuffer &image = AsBitmap(list->Image)->Pixels;
    const TPixelBuffer &mask = AsBitmap(list->Mask)->Pixels;
    const bool masked = (list->Flags & ILC_MASK) != 0 && (style & ILD_IMAGE) == 0;
    COLORREF back = background == CLR_DEFAULT ? list->BkColor : background;
    if ((style & ILD_TRANSPARENT) != 0) {
        back = CLR_NONE;
    }
    const COLORREF blendWith = foreground == CLR_DEFAULT || foreground == CLR_NONE
                                   ? GetSysColor(COLOR_HIGHLIGHT)
                                   : foreground;
    const Integer blend = (style & ILD_BLEND50) != 0 ? 50 : ((style & ILD_BLEND25) != 0 ? 25 : 0);
    const Integer w = std::min(width <= 0 ? list->Width : width, list->Width);
    const Integer h = std::min(height <= 0 ? list->Height : height, list->Height);
    const Integer left = index * list->Width;
    // 32-bit images carry alpha when any of their pixels has a non-zero alpha byte.
    bool alpha = false;
    if (image.IsRaw32()) {
        for (Integer j = 0; j < list->Height && !alpha; ++j) {
            for (Integer i = 0; i < list->Width && !alpha; ++i) {
                alpha = (image.GetNative(left + i, j) >> 24) != 0;
            }
        }
    }
    const TClipRects &clip = context->SurfaceClip();
    const TPoint off = context->SurfaceOffset();
    const TPoint origin = context->ToDevice(TPoint{x, y});
    for (Integer j = 0; j < h; ++j) {
        const Integer sy = origin.Y + j + off.Y;
        clip.ForSpan(sy, origin.X + off.X, origin.X + off.X + w, [&](Integer a, Integer b) {
            for (Integer sx = a; sx < b; ++sx) {
                const Integer i = sx - origin.X - off.X;
                const bool transparent = masked && mask.GetNative(left + i, j) != 0;
                if ((style & ILD_MASK) != 0) {
                    target->PutNative(
                        sx, sy, target->NativeFromColor(transparent ? 0xFFFFFF : 0x000000));
                    continue;
                }
                if (transparent) {
                    if (back != CLR_NONE) {
                        target->PutNative(sx, sy, target->NativeFromColor(back));
                    }
                    continue;
                }
                const DWORD native = image.GetNative(left + i, j);
                COLORREF c = image.ColorFromNative(native);
                const DWORD old = target->GetNative(sx, sy);
                if (alpha) {
                    const Integer a8 = Integer(native >> 24);
                    if (a8 == 0) {
                        continue;
                    }
                    const COLORREF d = target->ColorFromNative(old);
                    auto mix = [&](Integer s, Integer t) {
                        return Byte((s * a8 + t * (255 - a8) + 127) / 255);
                    };
                    c = RGB(mix(GetRValue(c), GetRValue(d)),
                            mix(GetGValue(c), GetGValue(d)),
                            mix(GetBValue(c), GetBValue(d)));
                }
                if (blend != 0) {
                    auto mix = [&](Integer s, Integer t) {
                        return Byte((s * (100 - blend) + t * blend + 50) / 100);
                    };
                    c = RGB(mix(GetRValue(c), GetRValue(blendWith)),
                            mix(GetGValue(c), GetGValue(blendWith)),
                            mix(GetBValue(c), GetBValue(blendWith)));
                }
                DWORD v = target->NativeFromColor(c);
                if (target->IsRaw32()) {
                    v |= old & 0xFF000000;
                }
                target->PutNative(sx, sy, v);
            }
        });
    }
    return 1;
}
