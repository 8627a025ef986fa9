#pragma once

// Measuring text as the controls draw it: through the screen's device context with the
// control's font selected.

#include "platform/win/gdi/gdi_types.h"

#include <QString>

class TFont;

namespace stdctrls_internal {

/// The size of one line of Text in Font.
TSize MeasureText(TFont *Font, const QString &Text);
/// What DrawText with Format (DT_CALCRECT added) makes of Rect for Text in Font.
TRect MeasureDrawText(TFont *Font, const QString &Text, TRect Rect, UINT Format);

} // namespace stdctrls_internal
