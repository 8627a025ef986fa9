#include "platform/win/gdi/device_context.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/screen_info.h"
#include "platform/win/gdi/regions.h"

#include <algorithm>
#include <unordered_set>

using namespace gdi_internal;

HDC CreateCompatibleDC(HDC dc)
{
    (void)dc;
    return CreateMemoryDC();
}

BOOL DeleteDC(HDC dc)
{
    return DestroyDc(dc) ? 1 : 0;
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
