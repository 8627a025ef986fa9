#pragma once

// Painting text ink and text decorations onto a context's surface.

#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/text_engine.h"

#include <optional>
#include <vector>

namespace gdi_internal {

/// The engine of the context's selected font; null without a GUI application.
TFontEngine *EngineOf(TDeviceContext &dc);

/// Writes text whose (unturned) cell has its top-left corner at the device point topLeft,
/// in the text colour, optionally filling the cell with the background colour first. clip is
/// an extra device rectangle to stay inside.
void PaintTextCell(TDeviceContext &dc,
                   const TFontEngine &engine,
                   TPoint topLeft,
                   const QString &text,
                   const std::vector<Integer> *advances,
                   const std::optional<TRect> &clip,
                   bool fillCell);

/// Fills a device rectangle with a colour (text decorations, opaque backgrounds).
void FillDeviceRect(TDeviceContext &dc,
                    const TRect &rect,
                    COLORREF color,
                    const std::optional<TRect> &clip);

} // namespace gdi_internal
