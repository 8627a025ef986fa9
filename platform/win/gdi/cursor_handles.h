#pragma once

// Mouse cursors: the desktop's standard cursors by their resource numbers, and cursors made from
// our own images with a hot spot. The window layer shows them; this layer only names them.

#include "platform/win/gdi/gdi_types.h"

class TCursorData;
using HCURSOR = TCursorData *;

inline constexpr Integer IDC_ARROW = 32512;
inline constexpr Integer IDC_IBEAM = 32513;
inline constexpr Integer IDC_WAIT = 32514;
inline constexpr Integer IDC_CROSS = 32515;
inline constexpr Integer IDC_UPARROW = 32516;
inline constexpr Integer IDC_SIZENWSE = 32642;
inline constexpr Integer IDC_SIZENESW = 32643;
inline constexpr Integer IDC_SIZEWE = 32644;
inline constexpr Integer IDC_SIZENS = 32645;
inline constexpr Integer IDC_SIZEALL = 32646;
inline constexpr Integer IDC_NO = 32648;
inline constexpr Integer IDC_HAND = 32649;
inline constexpr Integer IDC_APPSTARTING = 32650;
inline constexpr Integer IDC_HELP = 32651;

/// Shapes of the framework's own cursors (drag, no-drop, splitters, multi-drag, busy).
enum class TCursorShape {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help,
    Drag,
    NoDrop,
    HSplit,
    VSplit,
    MultiDrag,
    Busy,
    Custom
};

/// One of the desktop's cursors (instance must be null); the same handle on every call; null for
/// an unknown number.
HCURSOR LoadCursor(void *instance, Integer id);
/// A shared cursor of one of the framework's shapes.
HCURSOR StandardCursor(TCursorShape shape);
/// A cursor from a 32-bit image (copied) with its hot spot; null for a bitmap that is not one.
HCURSOR CreateCursorFromBitmap(HBITMAP image, TPoint hotSpot);
/// Frees a created cursor; shared cursors stay (reported as done).
BOOL DestroyCursor(HCURSOR cursor);

/// What a cursor looks like, for the window layer.
TCursorShape CursorShape(HCURSOR cursor);
TPoint CursorHotSpot(HCURSOR cursor);
/// The image of a custom cursor (owned by the cursor), else null.
HBITMAP CursorImage(HCURSOR cursor);
