#pragma once

// The two cursors the program registers with the screen at start-up: a pointing hand and a
// grabbing hand, under the numbers other code asks the screen for.

#include "platform/fw/forms/screen.h"

inline constexpr TCursor crRxHand = 14000;
inline constexpr TCursor crRxDragHand = 14001;

/// Registers both cursors with the screen (again on a second call, which changes nothing).
void RegisterRxCursors();
