#include "platform/win/gdi/cursor_handles.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/object_store.h"

#include <map>
#include <memory>
#include <unordered_set>

using namespace gdi_internal;

class TCursorData
{
public:
    TCursorShape Shape = TCursorShape::Arrow;
    HBITMAP Image = nullptr;
    TPoint HotSpot;
    bool Shared = false;
};

namespace {

std::unordered_set<const TCursorData *> &Cursors()
{
    static auto *set = new std::unordered_set<const TCursorData *>();
    return *set;
}

TCursorData *Live(HCURSOR cursor)
{
    return cursor != nullptr && Cursors().count(cursor) != 0 ? cursor : nullptr;
}

} // namespace

HCURSOR StandardCursor(TCursorShape shape)
{
    static std::map<TCursorShape, HCURSOR> shared;
    if (shape == TCursorShape::Custom) {
        return nullptr;
    }
    HCURSOR &slot = shared[shape];
    if (slot == nullptr) {
        slot = new TCursorData{shape, nullptr, TPoint{}, true};
        Cursors().insert(slot);
    }
    return slot;
}

HCURSOR LoadCursor(void *instance, Integer id)
{
    if (instance != nullptr) {
        return nullptr;
    }
    static const std::map<Integer, TCursorShape> shapes = {
        {IDC_ARROW, TCursorShape::Arrow},
        {IDC_IBEAM, TCursorShape::IBeam},
        {IDC_WAIT, TCursorShape::Wait},
        {IDC_CROSS, TCursorShape::Cross},
        {IDC_UPARROW, TCursorShape::UpArrow},
        {IDC_SIZENWSE, TCursorShape::SizeNWSE},
        {IDC_SIZENESW, TCursorShape::SizeNESW},
        {IDC_SIZEWE, TCursorShape::SizeWE},
        {IDC_SIZENS, TCursorShape::SizeNS},
        {IDC_SIZEALL, TCursorShape::SizeAll},
        {IDC_NO, TCursorShape::No},
        {IDC_HAND, TCursorShape::Hand},
        {IDC_APPSTARTING, TCursorShape::AppStarting},
        {IDC_HELP, TCursorShape::Help},
    };
    const auto it = shapes.find(id);
    return it == shapes.end() ? nullptr : StandardCursor(it->second);
}

HCURSOR CreateCursorFromBitmap(HBITMAP image, TPoint hotSpot)
{
    const TBitmapObject *source = AsBitmap(image);
    if (source == nullptr || source->Pixels.BitCount() != 32 || source->Pixels.Width() == 0
        || source->Pixels.Width() > 256 || source->Pixels.Height() > 256) {
        return nullptr;
    }
    auto copy = std::make_unique<TBitmapObject>();
    copy->Pixels = source->Pixels;
    copy->IsDibSection = true;
    auto *cursor
        = new TCursorData{TCursorShape::Custom,
                          static_cast<HBITMAP>(RegisterObject(std::move(copy), OBJ_BITMAP)),
                          hotSpot,
                          false};
    Cursors().insert(cursor);
    return cursor;
}

BOOL DestroyCursor(HCURSOR handle)
{
    TCursorData *cursor = Live(handle);
    if (cursor == nullptr) {
        return 0;
    }
    if (cursor->Shared) {
        return 1;
    }
    DeleteObject(cursor->Image);
    Cursors().erase(cursor);
    delete cursor;
    return 1;
}

TCursorShape CursorShape(HCURSOR handle)
{
    const TCursorData *cursor = Live(handle);
    return cursor == nullptr ? TCursorShape::Arrow : cursor->Shape;
}

TPoint CursorHotSpot(HCURSOR handle)
{
    const TCursorData *cursor = Live(handle);
    return cursor == nullptr ? TPoint{} : cursor->HotSpot;
}

HBITMAP CursorImage(HCURSOR handle)
{
    const TCursorData *cursor = Live(handle);
    return cursor == nullptr ? nullptr : cursor->Image;
}
