#pragma once

// The framework's cursor numbers and the registry that maps them to platform cursors (the
// screen's cursor table). Negative numbers are the framework's own cursors; programs add their
// cursors under positive numbers.

#include "platform/win/gdi/cursor_handles.h"

using TCursor = std::int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = crSizeAll;

class TCursorRegistry
{
public:
    /// The platform cursor of a number; unknown numbers give the default cursor.
    static HCURSOR Cursor(TCursor Index);
    /// Puts a cursor under a number (null removes a program's own cursor, and puts a
    /// framework cursor back to its standard look). The registry owns created cursors it is
    /// given and destroys one that is replaced.
    static void SetCursor(TCursor Index, HCURSOR Value);
};
