#pragma once

// The installed font families, listed through a callback as the platform's family enumeration
// does. The families are the ones the font configuration knows; a family that scales smoothly
// (an outline font) is reported with the outline-font type, any other as a raster font.

#include "platform/win/gdi/gdi_types.h"

inline constexpr DWORD RASTER_FONTTYPE = 0x0001;
inline constexpr DWORD DEVICE_FONTTYPE = 0x0002;
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

/// Called once a family; a result of 0 stops the enumeration.
using FONTENUMPROC
    = int (*)(const LOGFONT *font, const TEXTMETRIC *metrics, DWORD fontType, LPARAM data);

/// Calls proc for each family whose name equals the face name of font (ignoring case), or for
/// every family when that name is empty, in the font configuration's order. The character set
/// of font is reported back unchanged; dc and flags are not consulted (every device shows the
/// same families here). Answers the last callback's result, 1 when there was none.
int EnumFontFamiliesEx(HDC dc, const LOGFONT *font, FONTENUMPROC proc, LPARAM data, DWORD flags);
