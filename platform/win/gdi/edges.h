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

/// A new copy of one of the system's predefined bitmaps (what LoadBitmap answers without a
/// module; the caller deletes it), or null for an id the system has none of. OBM_CHECKBOXES
/// holds the classic check-box cells in four columns (plain, checked, pushed, pushed and
/// checked) and three rows (check boxes, radio buttons, three-state boxes).
HBITMAP LoadSystemBitmap(Integer id);

/// Inverts a dotted one-pixel frame (drawing it twice removes it).
BOOL DrawFocusRect(HDC dc, const TRect *rect);
