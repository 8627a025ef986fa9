#pragma once

// The control base of the navigation bar: the common windowed control with its canvas wrapper,
// look and feel, own scroll bars and focus on click.

#include "ui/common/controls/control.h"

using TqxNavBarControlBase = TqcControl;
