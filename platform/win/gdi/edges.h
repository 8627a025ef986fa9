#pragma once

// Three-dimensional edges, frame controls in the classic look and focus rectangles.

#include "platform/win/gdi/gdi_types.h"

/// Draws the edge's outer and inner borders (BDR_*) on the sides in flags (BF_*). The top-left
/// colour is drawn first, so the top-right and bottom-left corner pixels take the bottom-right
/// colour. BF_MIDDLE fills the inside with the button face, BF_ADJUST shrinks rect to it.
/// Diagonal edges (BF_DIAGONAL) are not drawn (returns 0).
BOOL DrawEdge(HDC dc, TRect *rect, UINT edge, UINT flags);

/// Buttons, check boxes, radio buttons, scroll arrows, size grips, caption buttons and menu
/// glyphs (DFC_* types with DFCS_* states). Menu glyphs are black on white.
BOOL DrawFrameControl(HDC dc, TRect *rect, UINT type, UINT state);

/// Inverts a dotted one-pixel frame (drawing it twice removes it).
BOOL DrawFocusRect(HDC dc, const TRect *rect);
