#pragma once

// The ellipsis button of an edit-like control: a small button with three dots at the right end
// of the item, outside the edit box. Its size follows the item's height; it is dropped when it
// would take half of the edit's width or more.

#include "platform/win/gdi/gdi_types.h"

class TqxBarItemControl;
class TqxBarPainter;

namespace ellipsis_button {

/// (H - 4) div 7 x 7 less the margins + 4, H the height of ARect.
Integer Width(const TqxBarPainter &APainter, const TRect &ARect);
/// The button at the right end of ARect, inside the painter's ellipsis margins; empty (zero
/// wide at the right edge) when it would be half of AEditWidth or wider, or without AShown.
TRect CalcRect(const TqxBarPainter &APainter, const TRect &ARect, Integer AEditWidth, bool AShown);
/// The three dots: squares a seventh of the button wide, 2 dots apart, centred, one dot above
/// the bottom (two on a themed face), moved like pressed content.
void DrawDots(const TqxBarPainter &APainter,
              TqxBarItemControl *AControl,
              HDC DC,
              const TRect &ARect,
              bool AEnabled,
              bool ASelected,
              bool APressed);
/// The margin ring around the button in the bar's background, then the button's face and dots.
void Draw(const TqxBarPainter &APainter,
          TqxBarItemControl *AControl,
          HDC DC,
          const TRect &ARect,
          bool AEnabled,
          bool ASelected,
          bool APressed);

} // namespace ellipsis_button
