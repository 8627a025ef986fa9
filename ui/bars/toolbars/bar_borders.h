#pragma once

// The frame record a toolbar window hands its painter, filled from the bar and a docking style.

#include "ui/bars/docking/docking_styles.h"
#include "ui/bars/painters/bar_painter.h"

class TqxBar;

TqxToolbarFrameInfo MakeToolbarFrameInfo(TqxBar *ABar, TqxBarDockingStyle AStyle);
/// The frame widths (left, top, right, bottom) of the bar's window in a docking style.
TRect CalcBarNonClientMargins(TqxBarPainter *APainter,
                              TqxBar *ABar,
                              TqxBarDockingStyle AStyle,
                              bool AHasSizeGrip);
