#pragma once

// Putting pixels on a context's surface: raster operations, brushes made concrete for one target
// and one context, and painting spans or rectangles through the context's clip.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/gdi/internal/clip_rects.h"
#include "platform/win/gdi/internal/dc_object.h"

#include <vector>

namespace gdi_internal {

/// Binary raster operation (SetROP2 codes) on native values.
inline DWORD MixRop2(Integer rop2, DWORD pen, DWORD dst)
{
    const Integer r = rop2 - 1;
    DWORD out = 0;
    if (r & 8) {
        out |= pen & dst;
    }
    if (r & 4) {
        out |= pen & ~dst;
    }
    if (r & 2) {
        out |= ~pen & dst;
    }
    if (r & 1) {
        out |= ~pen & ~dst;
    }
    return out;
}

/// Ternary raster operation: bit (p << 2 | s << 1 | d) of the operation's index byte gives the
/// result bit for pattern bit p, source bit s and destination bit d.
DWORD MixRop3(DWORD rop, DWORD pattern, DWORD source, DWORD dst);
/// Whether a ternary operation reads the source or the pattern.
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);

/// A brush (or a pen's colour) ready to paint on one target from one context.
class TRealizedBrush
{
public:
    static TRealizedBrush Null() { return TRealizedBrush(); }
    static TRealizedBrush Solid(DWORD native);
    /// Resolves the context's colours (DC brush, text and background colour for monochrome
    /// patterns, background of hatches) into native values of the target.
    static TRealizedBrush Realize(TDeviceContext &dc, HBRUSH brush, const TPixelBuffer &target);

    bool IsNull() const { return FKind == TKind::Null; }
    bool IsSolid() const { return FKind == TKind::Solid; }
    DWORD SolidValue() const { return FSolid; }
    /// Value at device pixel (x, y); false where a transparent hatch leaves the pixel alone.
    bool Sample(Integer x, Integer y, DWORD &value) const
    {
        if (FKind == TKind::Solid) {
            value = FSolid;
            return true;
        }
        if (FKind == TKind::Null) {
            return false;
        }
        Integer px = (x - FOrigin.X) % FWidth;
        Integer py = (y - FOrigin.Y) % FHeight;
        px += px < 0 ? FWidth : 0;
        py += py < 0 ? FHeight : 0;
        const std::size_t i = std::size_t(py) * std::size_t(FWidth) + std::size_t(px);
        value = FValues[i];
        return FDraw[i] != 0;
    }

private:
    enum class TKind { Null, Solid, Pattern };
    TKind FKind = TKind::Null;
    DWORD FSolid = 0;
    Integer FWidth = 1;
    Integer FHeight = 1;
    TPoint FOrigin;
    std::vector<DWORD> FValues;
    std::vector<Byte> FDraw;
};

/// Resolves a brush handle, including the system colour brushes given as colour index + 1.
HBRUSH ResolveBrush(HBRUSH brush);

/// Paints spans given in device coordinates with a binary raster operation.
void PaintSpans(TDeviceContext &dc,
                const TSpanSet &spans,
                const TRealizedBrush &brush,
                Integer rop2);
/// Paints a device rectangle with a ternary raster operation that uses no source.
void PaintPatternRect(TDeviceContext &dc,
                      const TRect &deviceRect,
                      const TRealizedBrush &brush,
                      DWORD rop);

/// Copies (and stretches) pixels of src onto the context. srcRect is in src's top-down pixel
/// coordinates, dstRect in device coordinates; negative extents mirror. srcBkColor is the
/// source context's background colour (colour-to-monochrome rule).
struct TBlitSource
{
    const TPixelBuffer *Pixels = nullptr;
    COLORREF BkColor = 0xFFFFFF;
};
bool BlitPixels(TDeviceContext &dst,
                Integer dx,
                Integer dy,
                Integer dw,
                Integer dh,
                const TBlitSource &src,
                Integer sx,
                Integer sy,
                Integer sw,
                Integer sh,
                DWORD rop);

} // namespace gdi_internal
