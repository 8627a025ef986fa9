#pragma once

// The device context behind an HDC: the drawing state the platform keeps per context, the
// surface it draws on and its clip. Only the painting layer (and the window layer that gives
// each window its back buffer) includes this header.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/gdi/internal/clip_rects.h"
#include "platform/win/gdi/pixel_buffer.h"

#include <QRegion>

#include <algorithm>
#include <vector>

namespace gdi_internal {

/// Everything SaveDC saves.
struct TDcState
{
    HPEN Pen = nullptr;
    HBRUSH Brush = nullptr;
    HFONT Font = nullptr;
    HBITMAP Bitmap = nullptr; // memory contexts only
    HPALETTE Palette = nullptr;
    COLORREF TextColor = 0x000000;
    COLORREF BkColor = 0xFFFFFF;
    Integer BkMode = OPAQUE;
    Integer Rop2 = R2_COPYPEN;
    Integer PolyFillMode = ALTERNATE;
    Integer StretchMode = BLACKONWHITE;
    UINT TextAlign = TA_LEFT | TA_TOP;
    Integer TextCharExtra = 0;
    TPoint WindowOrg;
    TPoint ViewportOrg;
    TPoint BrushOrg;
    TPoint CurrentPos;
    COLORREF DcBrushColor = 0xFFFFFF;
    COLORREF DcPenColor = 0x000000;
    bool HasClip = false;
    QRegion Clip; // device coordinates
};

} // namespace gdi_internal

class TDeviceContext
{
public:
    enum class TKind { Memory, Window, Screen };

    explicit TDeviceContext(TKind kind);
    ~TDeviceContext();
    TDeviceContext(const TDeviceContext &) = delete;
    TDeviceContext &operator=(const TDeviceContext &) = delete;

    TKind Kind() const { return FKind; }
    gdi_internal::TDcState &State() { return FState; }
    const gdi_internal::TDcState &State() const { return FState; }
    std::vector<gdi_internal::TDcState> &Saved() { return FSaved; }

    /// The pixels drawing goes to; null for the screen context (measuring only).
    TPixelBuffer *Pixels() const;
    /// Device coordinate (0, 0) on the surface: a window's client origin in its back buffer.
    TPoint SurfaceOffset() const { return FSurfaceOffset; }
    /// The device area when no clip region is selected, in device coordinates.
    TRect DeviceBounds() const;

    /// Coordinates are kept within +-2^28, far beyond any surface, so that the arithmetic of the
    /// painters never overflows whatever a caller passes.
    static constexpr Int64 CoordinateLimit = Int64(1) << 28;
    static Integer Clamped(Int64 v)
    {
        return Integer(std::clamp(v, -CoordinateLimit, CoordinateLimit));
    }

    TPoint ToDevice(TPoint logical) const
    {
        return {Clamped(Int64(logical.X) - FState.WindowOrg.X + FState.ViewportOrg.X),
                Clamped(Int64(logical.Y) - FState.WindowOrg.Y + FState.ViewportOrg.Y)};
    }
    TPoint ToLogical(TPoint device) const
    {
        return {Clamped(Int64(device.X) + FState.WindowOrg.X - FState.ViewportOrg.X),
                Clamped(Int64(device.Y) + FState.WindowOrg.Y - FState.ViewportOrg.Y)};
    }
    TRect ToDevice(const TRect &logical) const
    {
        const TPoint tl = ToDevice(logical.TopLeft());
        const TPoint br = ToDevice(logical.BottomRight());
        return TRect{tl.X, tl.Y, br.X, br.Y};
    }
    /// Logical to device offset (add to a logical coordinate).
    TPoint LogicalShift() const
    {
        return {Clamped(Int64(FState.ViewportOrg.X) - FState.WindowOrg.X),
                Clamped(Int64(FState.ViewportOrg.Y) - FState.WindowOrg.Y)};
    }

    /// Visible area in device coordinates: surface ∩ window area ∩ clip region.
    const QRegion &VisibleDeviceRegion();
    /// The same as rectangles on the surface (device + surface offset).
    const gdi_internal::TClipRects &SurfaceClip();
    void InvalidateClip() { FClipValid = false; }

    /// Position along the pen's dash pattern, continued across connected lines.
    Integer StyleCounter = 0;

    // Window contexts: the back buffer, the client origin in it and the area the window may paint.
    void AttachWindowSurface(HBITMAP backBuffer, TPoint clientOrigin, const QRegion &windowArea);
    void DetachWindowSurface();

private:
    TKind FKind;
    gdi_internal::TDcState FState;
    std::vector<gdi_internal::TDcState> FSaved;
    HBITMAP FWindowSurface = nullptr;
    TPoint FSurfaceOffset;
    QRegion FWindowArea; // surface coordinates
    bool FClipValid = false;
    QRegion FVisible;
    gdi_internal::TClipRects FSurfaceClip;
};

namespace gdi_internal {

/// The device context behind a handle, or null for a deleted or invalid one.
TDeviceContext *AsDc(HDC dc);
/// Counts the objects of a state as used (SaveDC) or releases them (RestoreDC, DeleteDC).
void RetainDcState(TDeviceContext &dc, const TDcState &state);
void ReleaseDcState(TDeviceContext &dc, const TDcState &state);

/// A context drawing into a window's back buffer; the window layer owns it and the buffer.
HDC CreateWindowDC(HBITMAP backBuffer, TPoint clientOrigin, const QRegion &windowArea);
/// A context for measuring text and asking device capabilities; drawing on it does nothing.
HDC CreateScreenDC();
/// A memory context with the default one-pixel bitmap selected.
HDC CreateMemoryDC();
/// Deletes a live context; false for an invalid handle.
bool DestroyDc(HDC dc);

} // namespace gdi_internal
