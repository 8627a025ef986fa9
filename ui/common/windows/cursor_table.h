#pragma once

// The library's cursors in the screen's cursor table: drag cursors, the cursors of
// middle-button scrolling and a few for other components.

#include "platform/fw/graphics/cursors.h"

inline constexpr TCursor crqcDragCopy = 2100;
inline constexpr TCursor crqcFullScroll = 2101;
inline constexpr TCursor crqcHorScroll = 2102;
inline constexpr TCursor crqcVerScroll = 2103;
inline constexpr TCursor crqcUpScroll = 2104;
inline constexpr TCursor crqcRightScroll = 2105;
inline constexpr TCursor crqcDownScroll = 2106;
inline constexpr TCursor crqcLeftScroll = 2107;
inline constexpr TCursor crqcRemove = 2108;
inline constexpr TCursor crqcVertSize = 2109;
inline constexpr TCursor crqcHorzSize = 2110;
inline constexpr TCursor crqcMultiDrag = 2111;
inline constexpr TCursor crqcNoDrop = 2112;
inline constexpr TCursor crqcDrag = 2113;
inline constexpr TCursor crqcHandPoint = -2099;
inline constexpr TCursor crqcColorPicker = 2114;
inline constexpr TCursor crqcMultiDragCopy = 2115;

/// Puts every cursor of the table into the screen's cursor table.
void LoadControlCursors();

/// The picture of the anchor of middle-button scrolling (32 x 32) with the arrows of the
/// directions that can be scrolled; the caller frees it.
HBITMAP CreateScrollAnchorBitmap(bool AHorizontal, bool AVertical);
