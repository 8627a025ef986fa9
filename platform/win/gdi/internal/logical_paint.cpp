#include "platform/win/gdi/internal/logical_paint.h"

#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/paint_ops.h"

namespace gdi_internal {

void PaintLogicalSpans(HDC dc, const TSpanSet &spans, COLORREF color, Integer dx, Integer dy)
{
    TDeviceContext *context = AsDc(dc);
    TPixelBuffer *px = context == nullptr ? nullptr : context->Pixels();
    if (px == nullptr) {
        return;
    }
    const TPoint shift = context->LogicalShift();
    TSpanSet device;
    spans.ForEach([&](Integer y, Integer x0, Integer x1) {
        device.Add(y + dy + shift.Y, x0 + dx + shift.X, x1 + dx + shift.X);
    });
    PaintSpans(*context, device, TRealizedBrush::Solid(px->NativeFromColor(color)), R2_COPYPEN);
}

void FillLogicalRect(HDC dc, const TRect &rect, COLORREF color)
{
    if (rect.IsEmpty()) {
        return;
    }
    TSpanSet spans;
    spans.AddRect(rect);
    PaintLogicalSpans(dc, spans, color);
}

} // namespace gdi_internal
