#pragma once

// The control base of the navigation bar. The bar needs a windowed control that paints itself;
// the common custom-control base (with its canvas wrapper, look and feel and focus on click)
// takes this place once it exists, by changing only this alias.

#include "platform/fw/controls/custom_control.h"

using TqxNavBarControlBase = TCustomControl;
