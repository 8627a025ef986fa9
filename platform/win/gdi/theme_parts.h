#pragma once

// The parts of the desktop's visual style that this platform draws itself: the explorer bar's
// colours and gradients, the tab body, toolbar buttons, push buttons and scroll-bar arrow
// buttons, in the blue scheme. Reached through the visual-style calls of stand_ins.h while
// theme parts are available (see SetThemePartsAvailable); other classes and parts do not open.

#include "platform/win/gdi/stand_ins.h"

// Colour properties a theme part answers.
inline constexpr Integer TMT_BORDERCOLOR = 3801;
inline constexpr Integer TMT_FILLCOLOR = 3802;
inline constexpr Integer TMT_TEXTCOLOR = 3803;
inline constexpr Integer TMT_GRADIENTCOLOR1 = 3810;
inline constexpr Integer TMT_GRADIENTCOLOR2 = 3811;

// Size kinds of GetThemePartSize.
inline constexpr Integer TS_MIN = 0;
inline constexpr Integer TS_TRUE = 1;
inline constexpr Integer TS_DRAW = 2;

/// Whether the visual style's parts can be opened (off: the calls answer as before, nothing
/// opens). Off by default, so the program's windows keep their drawn classic parts; the
/// navigation bar's styled views and tests switch it on.
void SetThemePartsAvailable(bool available);
bool ThemePartsAvailable();

namespace theme_parts {

/// The drawn class the first name of a ";"-separated class list matches (letter case ignored);
/// null when none does.
HTHEME Open(const QString &classList);
bool Known(HTHEME theme);
/// The class name of an open theme ("Button", ...).
QString ClassName(HTHEME theme);
HRESULT DrawBackground(HTHEME theme, HDC dc, Integer part, Integer state, const TRect &rect);
HRESULT Color(HTHEME theme, Integer part, Integer state, Integer property, COLORREF *color);
HRESULT PartSize(HTHEME theme, Integer part, Integer state, const TRect *rect, TSize *size);
HRESULT ContentRect(HTHEME theme, Integer part, Integer state, const TRect &bounds, TRect *content);

} // namespace theme_parts
