#include "platform/win/gdi/internal/dc_object.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/screen_info.h"
#include "platform/win/gdi/regions.h"

#include <algorithm>
#include <unordered_set>

using namespace gdi_internal;

namespace {

std::unordered_set<const TDeviceContext *> &LiveDcs()
{
    static auto *set = new std::unordered_set<const TDeviceContext *>();
    return *set;
}

QRect ToQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace

namespace gdi_internal {

TDeviceContext *AsDc(HDC dc)
{
    return dc != nullptr && LiveDcs().count(dc) != 0 ? dc : nullptr;
}

void RetainDcState(TDeviceContext &dc, const TDcState &state)
{
    for (HGDIOBJ h :
         {HGDIOBJ(state.Pen), HGDIOBJ(state.Brush), HGDIOBJ(state.Font), HGDIOBJ(state.Palette)}) {
        AddObjectUse(h);
    }
    if (TBitmapObject *bitmap = AsBitmap(state.Bitmap)) {
        AddObjectUse(state.Bitmap);
        if (!IsStockObject(state.Bitmap)) {
            bitmap->OwnerDc = &dc;
        }
    }
}

void ReleaseDcState(TDeviceContext &dc, const TDcState &state)
{
    (void)dc;
    for (HGDIOBJ h :
         {HGDIOBJ(state.Pen), HGDIOBJ(state.Brush), HGDIOBJ(state.Font), HGDIOBJ(state.Palette)}) {
        ReleaseObjectUse(h);
    }
    // The bitmap leaves the context with its last use; releasing may delete it.
    if (TBitmapObject *bitmap = AsBitmap(state.Bitmap);
        bitmap != nullptr && ObjectUses(state.Bitmap) == 1) {
        bitmap->OwnerDc = nullptr;
    }
    ReleaseObjectUse(state.Bitmap);
}

HDC CreateWindowDC(HBITMAP backBuffer, TPoint clientOrigin, const QRegion &windowArea)
{
    auto *dc = new TDeviceContext(TDeviceContext::TKind::Window);
    LiveDcs().insert(dc);
    dc->AttachWindowSurface(backBuffer, clientOrigin, windowArea);
    return dc;
}

HDC CreateScreenDC()
{
    auto *dc = new TDeviceContext(TDeviceContext::TKind::Screen);
    LiveDcs().insert(dc);
    return dc;
}

HDC CreateMemoryDC()
{
    auto *dc = new TDeviceContext(TDeviceContext::TKind::Memory);
    LiveDcs().insert(dc);
    return dc;
}

bool DestroyDc(HDC dc)
{
    if (AsDc(dc) == nullptr) {
        return false;
    }
    LiveDcs().erase(dc);
    delete dc;
    return true;
}

} // namespace gdi_internal

TDeviceContext::TDeviceContext(TKind kind)
    : FKind(kind)
{
    FState.Pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    FState.Brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FState.Font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    FState.Palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (kind == TKind::Memory) {
        FState.Bitmap = DefaultBitmap();
    }
    RetainDcState(*this, FState);
}

TDeviceContext::~TDeviceContext()
{
    DetachWindowSurface();
    for (const TDcState &saved : FSaved) {
        ReleaseDcState(*this, saved);
    }
    ReleaseDcState(*this, FState);
}

TPixelBuffer *TDeviceContext::Pixels() const
{
    HBITMAP surface = FKind == TKind::Memory ? FState.Bitmap : FWindowSurface;
    TBitmapObject *bitmap = AsBitmap(surface);
    return bitmap == nullptr ? nullptr : &bitmap->Pixels;
}

TRect TDeviceContext::DeviceBounds() const
{
    switch (FKind) {
    case TKind::Memory:
        if (const TPixelBuffer *p = Pixels()) {
            return TRect{0, 0, p->Width(), p->Height()};
        }
        return TRect{};
    case TKind::Window: {
        const QRect b = FWindowArea.boundingRect().translated(-FSurfaceOffset.X, -FSurfaceOffset.Y);
        return b.isEmpty() ? TRect{}
                           : TRect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    }
    case TKind::Screen:
        return CurrentScreenInfo().Primary;
    }
    return TRect{};
}

const QRegion &TDeviceContext::VisibleDeviceRegion()
{
    if (!FClipValid) {
        QRegion visible;
        if (FKind == TKind::Screen) {
            visible = QRegion(ToQRect(DeviceBounds()));
        } else if (const TPixelBuffer *p = Pixels()) {
            visible = QRegion(-FSurfaceOffset.X, -FSurfaceOffset.Y, p->Width(), p->Height());
            if (FKind == TKind::Window) {
                visible &= FWindowArea.translated(-FSurfaceOffset.X, -FSurfaceOffset.Y);
            }
        }
        if (FState.HasClip) {
            visible &= FState.Clip;
        }
        FVisible = visible;
        FSurfaceClip.Assign(FKind == TKind::Screen
                                ? QRegion()
                                : visible.translated(FSurfaceOffset.X, FSurfaceOffset.Y));
        FClipValid = true;
    }
    return FVisible;
}

const TClipRects &TDeviceContext::SurfaceClip()
{
    VisibleDeviceRegion();
    return FSurfaceClip;
}

void TDeviceContext::AttachWindowSurface(HBITMAP backBuffer,
                                         TPoint clientOrigin,
                                         const QRegion &windowArea)
{
    DetachWindowSurface();
    if (AsBitmap(backBuffer) != nullptr) {
        FWindowSurface = backBuffer;
        AddObjectUse(backBuffer);
    }
    FSurfaceOffset = clientOrigin;
    FWindowArea = windowArea;
    FClipValid = false;
}

void TDeviceContext::DetachWindowSurface()
{
    if (FWindowSurface != nullptr) {
        ReleaseObjectUse(FWindowSurface);
        FWindowSurface = nullptr;
    }
    FClipValid = false;
}
