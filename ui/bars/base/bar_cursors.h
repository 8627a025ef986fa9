#pragma once

// The library's own cursors of an item drag and of sizing an edit item, drawn here and put into
// the screen's cursor table at the library's start.

#include "platform/fw/graphics/cursors.h"

/// The cursors of an item drag.
inline constexpr TCursor crBarDrag = 1041;
inline constexpr TCursor crBarDragCopy = 1042;
inline constexpr TCursor crBarDragNoDrop = 1043;
/// The cursor on the sizing edge of an edit item while customizing.
inline constexpr TCursor crBarEditSizing = 1044;

/// Puts the four cursors into the screen's cursor table (nothing without a screen).
void LoadBarCursors();
/// The cursors are put into the table at the library's start; a table that was not there then
/// gets them now.
void EnsureBarCursors();
/// The edit-sizing cursor of the screen's table.
HCURSOR BarEditSizingCursor();
