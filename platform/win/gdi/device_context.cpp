#include "platform/win/gdi/device_context.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/device_context.h"
#include "platform/win/gdi/internal/gdi_objects.h"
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

HDC CreateCompatibleDC(HDC dc)
{
    (void)dc;
    auto *context = new TDeviceContext(TDeviceContext::TKind::Memory);
    LiveDcs().insert(context);
    return context;
}

BOOL DeleteDC(HDC dc)
{
    if (AsDc(dc) == nullptr) {
        return 0;
    }
    LiveDcs().erase(dc);
    delete dc;
    return 1;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || !IsLiveObject(object)) {
        return nullptr;
    }
    TDcState &s = context->State();
    auto swap = [&](auto &slot) -> HGDIOBJ {
        using THandle = std::remove_reference_t<decltype(slot)>;
        HGDIOBJ previous = slot;
        AddObjectUse(object);
        slot = static_cast<THandle>(object);
        ReleaseObjectUse(previous);
        return previous;
    };
    switch (ObjectTypeOf(object)) {
    case OBJ_PEN:
        return swap(s.Pen);
    case OBJ_BRUSH:
        return swap(s.Brush);
    case OBJ_FONT:
        return swap(s.Font);
    case OBJ_REGION:
        return reinterpret_cast<HGDIOBJ>(
            std::intptr_t(SelectClipRgn(dc, static_cast<HRGN>(object))));
    case OBJ_BITMAP: {
        if (context->Kind() != TDeviceContext::TKind::Memory) {
            return nullptr;
        }
        TBitmapObject *bitmap = AsBitmap(object);
        if (!IsStockObject(object) && bitmap->OwnerDc != nullptr && bitmap->OwnerDc != context) {
            return nullptr;
        }
        HBITMAP previous = s.Bitmap;
        AddObjectUse(object);
        if (!IsStockObject(object)) {
            bitmap->OwnerDc = context;
        }
        s.Bitmap = static_cast<HBITMAP>(object);
        if (TBitmapObject *old = AsBitmap(previous); old != nullptr && ObjectUses(previous) == 1) {
            old->OwnerDc = nullptr;
        }
        ReleaseObjectUse(previous);
        context->InvalidateClip();
        return previous;
    }
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return nullptr;
    }
    switch (type) {
    case OBJ_PEN:
        return context->State().Pen;
    case OBJ_BRUSH:
        return context->State().Brush;
    case OBJ_FONT:
        return context->State().Font;
    case OBJ_BITMAP:
        return context->State().Bitmap;
    case OBJ_PAL:
        return context->State().Palette;
    default:
        return nullptr;
    }
}

Integer SaveDC(HDC dc)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return 0;
    }
    context->Saved().push_back(context->State());
    RetainDcState(*context, context->Saved().back());
    return Integer(context->Saved().size());
}

BOOL RestoreDC(HDC dc, Integer savedDc)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return 0;
    }
    auto &saved = context->Saved();
    const Integer depth = Integer(saved.size());
    const Integer target = savedDc < 0 ? depth + 1 + savedDc : savedDc;
    if (target < 1 || target > depth) {
        return 0;
    }
    // The restored state keeps the uses its saved entry held; the rest is released.
    TDcState restored = saved[std::size_t(target - 1)];
    ReleaseDcState(*context, context->State());
    for (std::size_t i = std::size_t(target); i < saved.size(); ++i) {
        ReleaseDcState(*context, saved[i]);
    }
    saved.resize(std::size_t(target - 1));
    context->State() = std::move(restored);
    context->InvalidateClip();
    return 1;
}

namespace {

// Runs f on the state of a live context, or returns the failure value.
template<class R, class F>
R WithState(HDC dc, R failure, F &&f)
{
    TDeviceContext *context = AsDc(dc);
    return context == nullptr ? failure : f(*context, context->State());
}

template<class T>
T Exchange(T &slot, T value)
{
    T previous = slot;
    slot = value;
    return previous;
}

BOOL MoveOrigin(HDC dc, TPoint TDcState::*field, TPoint value, TPoint *previous)
{
    return WithState(dc, BOOL(0), [&](TDeviceContext &c, TDcState &s) {
        if (previous != nullptr) {
            *previous = s.*field;
        }
        s.*field = value;
        c.InvalidateClip();
        return BOOL(1);
    });
}

BOOL ReadPoint(HDC dc, TPoint TDcState::*field, TPoint *out)
{
    return WithState(dc, BOOL(0), [&](TDeviceContext &, TDcState &s) {
        if (out == nullptr) {
            return BOOL(0);
        }
        *out = s.*field;
        return BOOL(1);
    });
}

BOOL ShiftOrigin(HDC dc, TPoint TDcState::*field, Integer dx, Integer dy, TPoint *previous)
{
    TPoint o;
    if (!ReadPoint(dc, field, &o)) {
        return 0;
    }
    return MoveOrigin(dc, field, TPoint{o.X + dx, o.Y + dy}, previous);
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    return WithState(dc, CLR_INVALID, [&](TDeviceContext &, TDcState &s) {
        return Exchange(s.TextColor, color);
    });
}

COLORREF GetTextColor(HDC dc)
{
    return WithState(dc, CLR_INVALID, [](TDeviceContext &, TDcState &s) { return s.TextColor; });
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    return WithState(
        dc, CLR_INVALID, [&](TDeviceContext &, TDcState &s) { return Exchange(s.BkColor, color); });
}

COLORREF GetBkColor(HDC dc)
{
    return WithState(dc, CLR_INVALID, [](TDeviceContext &, TDcState &s) { return s.BkColor; });
}

Integer SetBkMode(HDC dc, Integer mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return WithState(
        dc, 0, [&](TDeviceContext &, TDcState &s) { return Exchange(s.BkMode, mode); });
}

Integer GetBkMode(HDC dc)
{
    return WithState(dc, 0, [](TDeviceContext &, TDcState &s) { return s.BkMode; });
}

Integer SetROP2(HDC dc, Integer rop2)
{
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
        return 0;
    }
    return WithState(dc, 0, [&](TDeviceContext &, TDcState &s) { return Exchange(s.Rop2, rop2); });
}

Integer GetROP2(HDC dc)
{
    return WithState(dc, 0, [](TDeviceContext &, TDcState &s) { return s.Rop2; });
}

Integer SetPolyFillMode(HDC dc, Integer mode)
{
    if (mode != ALTERNATE && mode != WINDING) {
        return 0;
    }
    return WithState(
        dc, 0, [&](TDeviceContext &, TDcState &s) { return Exchange(s.PolyFillMode, mode); });
}

Integer GetPolyFillMode(HDC dc)
{
    return WithState(dc, 0, [](TDeviceContext &, TDcState &s) { return s.PolyFillMode; });
}

Integer SetStretchBltMode(HDC dc, Integer mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    return WithState(
        dc, 0, [&](TDeviceContext &, TDcState &s) { return Exchange(s.StretchMode, mode); });
}

Integer GetStretchBltMode(HDC dc)
{
    return WithState(dc, 0, [](TDeviceContext &, TDcState &s) { return s.StretchMode; });
}

UINT SetTextAlign(HDC dc, UINT align)
{
    return WithState(dc, UINT(GDI_ERROR), [&](TDeviceContext &, TDcState &s) {
        return Exchange(s.TextAlign, align);
    });
}

UINT GetTextAlign(HDC dc)
{
    return WithState(
        dc, UINT(GDI_ERROR), [](TDeviceContext &, TDcState &s) { return s.TextAlign; });
}

Integer SetTextCharacterExtra(HDC dc, Integer extra)
{
    return WithState(dc, Integer(0x80000000), [&](TDeviceContext &, TDcState &s) {
        return Exchange(s.TextCharExtra, extra);
    });
}

Integer GetTextCharacterExtra(HDC dc)
{
    return WithState(
        dc, Integer(0x80000000), [](TDeviceContext &, TDcState &s) { return s.TextCharExtra; });
}

COLORREF SetDCBrushColor(HDC dc, COLORREF color)
{
    return WithState(dc, CLR_INVALID, [&](TDeviceContext &, TDcState &s) {
        return Exchange(s.DcBrushColor, color);
    });
}

COLORREF GetDCBrushColor(HDC dc)
{
    return WithState(dc, CLR_INVALID, [](TDeviceContext &, TDcState &s) { return s.DcBrushColor; });
}

COLORREF SetDCPenColor(HDC dc, COLORREF color)
{
    return WithState(dc, CLR_INVALID, [&](TDeviceContext &, TDcState &s) {
        return Exchange(s.DcPenColor, color);
    });
}

COLORREF GetDCPenColor(HDC dc)
{
    return WithState(dc, CLR_INVALID, [](TDeviceContext &, TDcState &s) { return s.DcPenColor; });
}

Integer SetMapMode(HDC dc, Integer mode)
{
    return mode == MM_TEXT && AsDc(dc) != nullptr ? MM_TEXT : 0;
}

Integer GetMapMode(HDC dc)
{
    return AsDc(dc) != nullptr ? MM_TEXT : 0;
}

Integer SetGraphicsMode(HDC dc, Integer mode)
{
    return (mode == GM_COMPATIBLE || mode == GM_ADVANCED) && AsDc(dc) != nullptr ? GM_COMPATIBLE
                                                                                 : 0;
}

Integer GetGraphicsMode(HDC dc)
{
    return AsDc(dc) != nullptr ? GM_COMPATIBLE : 0;
}

BOOL SetWindowOrgEx(HDC dc, Integer x, Integer y, TPoint *previous)
{
    return MoveOrigin(dc, &TDcState::WindowOrg, TPoint{x, y}, previous);
}

BOOL GetWindowOrgEx(HDC dc, TPoint *origin)
{
    return ReadPoint(dc, &TDcState::WindowOrg, origin);
}

BOOL OffsetWindowOrgEx(HDC dc, Integer dx, Integer dy, TPoint *previous)
{
    return ShiftOrigin(dc, &TDcState::WindowOrg, dx, dy, previous);
}

BOOL SetViewportOrgEx(HDC dc, Integer x, Integer y, TPoint *previous)
{
    return MoveOrigin(dc, &TDcState::ViewportOrg, TPoint{x, y}, previous);
}

BOOL GetViewportOrgEx(HDC dc, TPoint *origin)
{
    return ReadPoint(dc, &TDcState::ViewportOrg, origin);
}

BOOL OffsetViewportOrgEx(HDC dc, Integer dx, Integer dy, TPoint *previous)
{
    return ShiftOrigin(dc, &TDcState::ViewportOrg, dx, dy, previous);
}

BOOL SetBrushOrgEx(HDC dc, Integer x, Integer y, TPoint *previous)
{
    return MoveOrigin(dc, &TDcState::BrushOrg, TPoint{x, y}, previous);
}

BOOL GetBrushOrgEx(HDC dc, TPoint *origin)
{
    return ReadPoint(dc, &TDcState::BrushOrg, origin);
}

BOOL GetCurrentPositionEx(HDC dc, TPoint *position)
{
    return ReadPoint(dc, &TDcState::CurrentPos, position);
}

BOOL LPtoDP(HDC dc, TPoint *points, Integer count)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || (points == nullptr && count > 0)) {
        return 0;
    }
    for (Integer i = 0; i < count; ++i) {
        points[i] = context->ToDevice(points[i]);
    }
    return 1;
}

BOOL DPtoLP(HDC dc, TPoint *points, Integer count)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || (points == nullptr && count > 0)) {
        return 0;
    }
    for (Integer i = 0; i < count; ++i) {
        points[i] = context->ToLogical(points[i]);
    }
    return 1;
}

Integer GetDeviceCaps(HDC dc, Integer index)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return 0;
    }
    const TScreenInfo screen = CurrentScreenInfo();
    Integer bits = 32;
    if (context->Kind() == TDeviceContext::TKind::Memory) {
        if (const TPixelBuffer *p = context->Pixels()) {
            bits = p->BitCount();
        }
    }
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return screen.Primary.Width() * 254 / 960;
    case VERTSIZE:
        return screen.Primary.Height() * 254 / 960;
    case HORZRES:
    case DESKTOPHORZRES:
        return screen.Primary.Width();
    case VERTRES:
    case DESKTOPVERTRES:
        return screen.Primary.Height();
    case BITSPIXEL:
        return bits;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return bits <= 8 ? (1 << bits) : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case SIZEPALETTE:
        return 0;
    case NUMRESERVED:
        return 20;
    case COLORRES:
        return 24;
    case VREFRESH:
        return 60;
    case SHADEBLENDCAPS:
        return 0; // no alpha blending or gradients: the callers' software paths run
    default:
        return 0;
    }
}

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    if (const TPixelBuffer *p = context->Pixels(); p != nullptr && p->IsIndexed()) {
        return p->ColorFromNative(p->NativeFromColor(color));
    }
    return color & 0x00FFFFFF;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground)
{
    (void)forceBackground;
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || AsPalette(palette) == nullptr) {
        return nullptr;
    }
    HPALETTE previous = context->State().Palette;
    AddObjectUse(palette);
    context->State().Palette = palette;
    ReleaseObjectUse(previous);
    return previous;
}

UINT RealizePalette(HDC dc)
{
    return AsDc(dc) != nullptr ? 0 : UINT(GDI_ERROR);
}

UINT GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD *colors)
{
    TDeviceContext *context = AsDc(dc);
    const TPixelBuffer *p = context == nullptr ? nullptr : context->Pixels();
    if (p == nullptr || !p->IsIndexed() || colors == nullptr || first >= p->ColorTable().size()) {
        return 0;
    }
    const UINT n = std::min<UINT>(count, UINT(p->ColorTable().size()) - first);
    std::copy(p->ColorTable().begin() + first, p->ColorTable().begin() + first + n, colors);
    return n;
}

UINT SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD *colors)
{
    TDeviceContext *context = AsDc(dc);
    TPixelBuffer *p = context == nullptr ? nullptr : context->Pixels();
    if (p == nullptr || context->Kind() != TDeviceContext::TKind::Memory
        || IsStockObject(context->State().Bitmap) || count > 256 || first > 256) {
        return 0;
    }
    return UINT(p->SetColorTable(Integer(first), Integer(count), colors));
}

BOOL GdiFlush()
{
    return 1;
}
