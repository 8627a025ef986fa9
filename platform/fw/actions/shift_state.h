#pragma once

// The modifier keys and mouse buttons held during an input event, as the framework's key, mouse
// and shortcut routines pass them.

#include "platform/fw/sets.h"

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
