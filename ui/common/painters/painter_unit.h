#pragma once

// The start of the painter unit, which otherwise starts on first use of its resources
// (GetExtendedStylePainters) and ends with FinalizePainterUnit (painter_resources.h).

/// Starts the unit, also again after its end.
void InitializePainterUnit();
