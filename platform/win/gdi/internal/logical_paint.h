#pragma once

// Solid fills in logical coordinates for the edge and frame-control painters: plain copies
// through the clip, whatever the mix mode.

#include "platform/win/gdi/gdi_types.h"
#include "platform/win/gdi/internal/clip_rects.h"

namespace gdi_internal {

void FillLogicalRect(HDC dc, const TRect &rect, COLORREF color);
/// Spans in logical coordinates, moved by (dx, dy).
void PaintLogicalSpans(
    HDC dc, const TSpanSet &spans, COLORREF color, Integer dx = 0, Integer dy = 0);

} // namespace gdi_internal
