#pragma once

// Where a toolbar sits: floating, or docked along one side of its form or of a dock site.

#include "platform/fw/sets.h"
#include "platform/win/types.h"

enum TqxBarDockingStyle : Byte { dsNone, dsLeft, dsTop, dsRight, dsBottom };
using TqxBarDockingStyles = TSet<TqxBarDockingStyle>;

/// Rows of a left or right site are vertical strips side by side.
inline bool IsVerticalDockingStyle(TqxBarDockingStyle AStyle)
{
    return AStyle == dsLeft || AStyle == dsRight;
}

/// The right and bottom sites stack their rows from the far edge while a toolbar is dragged.
inline bool IsFarDockingStyle(TqxBarDockingStyle AStyle)
{
    return AStyle == dsRight || AStyle == dsBottom;
}
