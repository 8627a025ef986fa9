#include "platform/win/gdi/edges.h"

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/logical_paint.h"
#include "platform/win/gdi/internal/paint_ops.h"
#include "platform/win/gdi/system_tables.h"

using namespace gdi_internal;

namespace {

struct TEdgeColors
{
    COLORREF TopLeft;
    COLORREF BottomRight;
};

// Colours of one border layer; raised wins when both bits of a layer are set.
TEdgeColors LayerColors(UINT layer, bool outer, UINT flags)
{
    const bool raised = (layer & (BDR_RAISEDOUTER | BDR_RAISEDINNER)) != 0;
    const bool soft = (flags & BF_SOFT) != 0;
    if ((flags & BF_MONO) != 0) {
        const COLORREF c = GetSysColor(outer ? COLOR_WINDOWFRAME : COLOR_WINDOW);
        return {c, c};
    }
    if ((flags & BF_FLAT) != 0) {
        const COLORREF c = GetSysColor(outer ? COLOR_BTNSHADOW : COLOR_BTNFACE);
        return {c, c};
    }
    if (outer) {
        return raised ? TEdgeColors{GetSysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT),
                                    GetSysColor(COLOR_3DDKSHADOW)}
                      : TEdgeColors{GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW),
                                    GetSysColor(COLOR_BTNHIGHLIGHT)};
    }
    return raised ? TEdgeColors{GetSysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT),
                                GetSysColor(COLOR_BTNSHADOW)}
                  : TEdgeColors{GetSysColor(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW),
                                GetSysColor(COLOR_3DLIGHT)};
}

// One layer on the chosen sides; returns the rectangle inside it.
TRect DrawLayer(HDC dc, TRect r, const TEdgeColors &colors, UINT flags)
{
    if ((flags & BF_TOP) != 0) {
        FillLogicalRect(dc, TRect{r.Left, r.Top, r.Right, r.Top + 1}, colors.TopLeft);
    }
    if ((flags & BF_LEFT) != 0) {
        FillLogicalRect(dc, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, colors.TopLeft);
    }
    if ((flags & BF_BOTTOM) != 0) {
        FillLogicalRect(dc, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, colors.BottomRight);
    }
    if ((flags & BF_RIGHT) != 0) {
        FillLogicalRect(dc, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, colors.BottomRight);
    }
    r.Left += (flags & BF_LEFT) != 0 ? 1 : 0;
    r.Top += (flags & BF_TOP) != 0 ? 1 : 0;
    r.Right -= (flags & BF_RIGHT) != 0 ? 1 : 0;
    r.Bottom -= (flags & BF_BOTTOM) != 0 ? 1 : 0;
    return r;
}

HBRUSH FocusBrush()
{
    static HBRUSH brush = [] {
        const Word rows[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
        HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
        HBRUSH made = CreatePatternBrush(pattern);
        DeleteObject(pattern);
        return made;
    }();
    return brush;
}

} // namespace

BOOL DrawEdge(HDC dc, TRect *rect, UINT edge, UINT flags)
{
    if (AsDc(dc) == nullptr || rect == nullptr || (flags & BF_DIAGONAL) != 0) {
        return 0;
    }
    TRect r = *rect;
    if ((edge & BDR_OUTER) != 0) {
        r = DrawLayer(dc, r, LayerColors(edge & BDR_OUTER, true, flags), flags);
    }
    if ((edge & BDR_INNER) != 0) {
        r = DrawLayer(dc, r, LayerColors(edge & BDR_INNER, false, flags), flags);
    }
    if ((flags & BF_MIDDLE) != 0) {
        FillLogicalRect(dc, r, GetSysColor((flags & BF_MONO) != 0 ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    if ((flags & BF_ADJUST) != 0) {
        *rect = r;
    }
    return 1;
}

BOOL DrawFocusRect(HDC dc, const TRect *rect)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || rect == nullptr) {
        return 0;
    }
    const TRect &r = *rect;
    if (r.IsEmpty()) {
        return 1;
    }
    // Dots where the pattern's 1 bits (the white background colour) fall: inverted by PATINVERT.
    const COLORREF text = SetTextColor(dc, 0x000000);
    const COLORREF back = SetBkColor(dc, 0xFFFFFF);
    HGDIOBJ brush = SelectObject(dc, FocusBrush());
    PatBlt(dc, r.Left, r.Top, r.Width(), 1, PATINVERT);
    if (r.Height() > 1) {
        PatBlt(dc, r.Left, r.Bottom - 1, r.Width(), 1, PATINVERT);
    }
    if (r.Height() > 2) {
        PatBlt(dc, r.Left, r.Top + 1, 1, r.Height() - 2, PATINVERT);
        if (r.Width() > 1) {
            PatBlt(dc, r.Right - 1, r.Top + 1, 1, r.Height() - 2, PATINVERT);
        }
    }
    SelectObject(dc, brush);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    return 1;
}
