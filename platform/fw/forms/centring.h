#pragma once

// Centring a form over an area: the owner-, main-form- and screen-centred positions place a
// showing form this way, and the program's forms that place themselves call it directly.

#include "platform/win/types.h"

class TCustomForm;

/// Places Form, keeping its size, centred over Area (the halves truncated toward zero), its left
/// and top edges kept on the desktop.
void CentreFormIn(TCustomForm &Form, const TRect &Area);
