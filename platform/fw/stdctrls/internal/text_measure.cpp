#include "platform/fw/stdctrls/internal/text_measure.h"

#include "platform/fw/graphics/graphics_objects.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"

namespace stdctrls_internal {

namespace {

/// Runs Measure on the screen's context with Font selected.
template<class F>
auto WithFont(TFont *Font, F &&Measure)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font->Handle());
    auto result = Measure(dc);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return result;
}

} // namespace

TSize MeasureText(TFont *Font, const QString &Text)
{
    return WithFont(Font, [&](HDC dc) {
        TSize size;
        GetTextExtentPoint32(dc, Text, static_cast<Integer>(Text.size()), &size);
        return size;
    });
}

TRect MeasureDrawText(TFont *Font, const QString &Text, TRect Rect, UINT Format)
{
    return WithFont(Font, [&](HDC dc) {
        DrawText(dc, Text, -1, &Rect, Format | DT_CALCRECT);
        return Rect;
    });
}

} // namespace stdctrls_internal
