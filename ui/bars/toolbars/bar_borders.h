#pragma once

// The frame record a toolbar window hands its painter, filled from the bar and a docking style.

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/docking_styles.h"

class TqxBar;

TqxToolbarFrameInfo MakeToolbarFrameInfo(TqxBar *ABar, TqxBarDockingStyle AStyle);
/// The frame widths (left, top, right, bottom) of the bar's window in a docking style.
TRect CalcBarNonClientMargins(TqxBarPainter *APainter,
                              TqxBar *ABar,
                              TqxBarDockingStyle AStyle,
                              bool AHasSizeGrip);
/// Left plus right, and top plus bottom, of those frame widths for the bar's window painter in a
/// docking style, with the bar's size grip; 0 for a bar without a window or painter.
Integer GetBarBorderWidth(TqxBar *ABar, TqxBarDockingStyle AStyle);
Integer GetBarBorderHeight(TqxBar *ABar, TqxBarDockingStyle AStyle);
