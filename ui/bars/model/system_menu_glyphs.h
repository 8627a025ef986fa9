#pragma once

// The glyphs of a system menu's standard entries (the bitmaps "QXBARCLOSE", "QXBARRESTORE",
// "QXBARMAXIMIZE" and "QXBARMINIMIZE"): 16 x 16, black on a transparent background, drawn as the caption
// buttons show them.

#include "platform/win/types.h"

class TBitmap;

/// Gives AGlyph the picture of a standard menu bitmap (HBMMENU_POPUP_CLOSE, _RESTORE, _MAXIMIZE,
/// _MINIMIZE); any other bitmap leaves it as it is. False then.
bool LoadSystemMenuGlyph(UINT_PTR AMenuBitmap, TBitmap *AGlyph);
