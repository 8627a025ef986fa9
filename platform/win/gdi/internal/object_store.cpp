#include "platform/win/gdi/internal/object_store.h"

#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/dib_format.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace gdi_internal {

namespace {

struct TEntry
{
    std::unique_ptr<TGdiObject> Object;
    DWORD Type = 0;
    Integer Uses = 0;
    bool Stock = false;
    bool DeletePending = false;
};

// Never destroyed: objects may still be referenced while static destructors run.
std::unordered_map<const TGdiObject *, TEntry> &Registry()
{
    static auto *registry = new std::unordered_map<const TGdiObject *, TEntry>();
    return *registry;
}

TEntry *Find(HGDIOBJ handle)
{
    if (handle == nullptr) {
        return nullptr;
    }
    auto it = Registry().find(handle);
    return it == Registry().end() ? nullptr : &it->second;
}

template<class T>
T *As(HGDIOBJ handle)
{
    TEntry *e = Find(handle);
    return e == nullptr ? nullptr : dynamic_cast<T *>(e->Object.get());
}

} // namespace

HGDIOBJ RegisterObject(std::unique_ptr<TGdiObject> object, DWORD type, bool stock)
{
    TGdiObject *raw = object.get();
    TEntry entry;
    entry.Object = std::move(object);
    entry.Type = type;
    entry.Stock = stock;
    Registry().emplace(raw, std::move(entry));
    return raw;
}

bool IsLiveObject(HGDIOBJ handle)
{
    return Find(handle) != nullptr;
}

bool IsStockObject(HGDIOBJ handle)
{
    const TEntry *e = Find(handle);
    return e != nullptr && e->Stock;
}

DWORD ObjectTypeOf(HGDIOBJ handle)
{
    const TEntry *e = Find(handle);
    return e == nullptr ? 0 : e->Type;
}

void AddObjectUse(HGDIOBJ handle)
{
    if (TEntry *e = Find(handle)) {
        ++e->Uses;
    }
}

void ReleaseObjectUse(HGDIOBJ handle)
{
    if (TEntry *e = Find(handle); e != nullptr && e->Uses > 0) {
        --e->Uses;
        if (e->Uses == 0 && e->DeletePending) {
            DestroyObject(handle);
        }
    }
}

void DeleteObjectWhenUnused(HGDIOBJ handle)
{
    TEntry *e = Find(handle);
    if (e == nullptr || e->Stock) {
        return;
    }
    if (e->Uses == 0) {
        DestroyObject(handle);
    } else {
        e->DeletePending = true;
    }
}

Integer ObjectUses(HGDIOBJ handle)
{
    const TEntry *e = Find(handle);
    return e == nullptr ? 0 : e->Uses;
}

bool DestroyObject(HGDIOBJ handle)
{
    auto it = Registry().find(handle);
    if (it == Registry().end() || it->second.Stock || it->second.Uses > 0) {
        return false;
    }
    // Move the object out first: its destructor must not run while the map is being changed.
    std::unique_ptr<TGdiObject> doomed = std::move(it->second.Object);
    Registry().erase(it);
    return true;
}

TPenObject *AsPen(HGDIOBJ handle)
{
    return As<TPenObject>(handle);
}
TBrushObject *AsBrush(HGDIOBJ handle)
{
    return As<TBrushObject>(handle);
}
TFontObject *AsFont(HGDIOBJ handle)
{
    return As<TFontObject>(handle);
}
TBitmapObject *AsBitmap(HGDIOBJ handle)
{
    return As<TBitmapObject>(handle);
}
TRegionObject *AsRegion(HGDIOBJ handle)
{
    return As<TRegionObject>(handle);
}
TPaletteObject *AsPalette(HGDIOBJ handle)
{
    return As<TPaletteObject>(handle);
}

HBITMAP NewBitmap(Integer width,
                  Integer height,
                  Integer bitCount,
                  bool topDown,
                  bool dibSection,
                  const RGBQUAD *colors,
                  Integer colorCount,
                  const DWORD *masks)
{
    auto bitmap = std::make_unique<TBitmapObject>();
    if (!bitmap->Pixels.Create(width, height, bitCount, topDown, colors, colorCount, masks)) {
        return nullptr;
    }
    bitmap->IsDibSection = dibSection;
    return static_cast<HBITMAP>(RegisterObject(std::move(bitmap), OBJ_BITMAP));
}

HBITMAP DuplicateBitmap(HBITMAP source)
{
    const TBitmapObject *original = AsBitmap(source);
    if (original == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<TBitmapObject>();
    copy->Pixels = original->Pixels;
    copy->IsDibSection = original->IsDibSection;
    return static_cast<HBITMAP>(RegisterObject(std::move(copy), OBJ_BITMAP));
}

HBITMAP DefaultBitmap()
{
    static HBITMAP stock = [] {
        auto bitmap = std::make_unique<TBitmapObject>();
        bitmap->Pixels.Create(1, 1, 1, true);
        return static_cast<HBITMAP>(RegisterObject(std::move(bitmap), OBJ_BITMAP, true));
    }();
    return stock;
}

} // namespace gdi_internal
