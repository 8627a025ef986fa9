#pragma once

// What the extended items (statics, progress bars, spin edits, in-place sub items) hand their
// painter besides the common draw params.

#include "platform/fw/stdctrls/std_types.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/bars/base/item_control_draw_params.h"

struct TqxBarProgressControlDrawParams : TqxBarStaticLikeControlDrawParams
{
    bool Smooth = false;
    Integer Position = 0;
    Integer Min = 0;
    Integer Max = 100;
};

struct TqxBarSpinEditDrawParams
{
    TSize ArrowSize;
    /// The pressed button part (3 up, 4 down), -1 for none.
    Integer ActiveButton = -1;
};

struct TqxBarInPlaceSubItemControlDrawParams
{
    /// The text size of the menu that shows the item.
    Integer TextIndent = 0;
    bool Expanded = false;
};

/// The filled part of a progress extent. An empty range (Min = Max) fills nothing rather than
/// dividing by zero, and a position outside the range never fills past either end.
Integer ProgressFilledLength(Integer AExtent, Integer APosition, Integer AMin, Integer AMax);
