#pragma once

// Drawing routines of the looks that read an item control or an item: the device context an
// item is drawn on and a combo's list entry.

#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdi_types.h"

class TqxBarCustomCombo;
class TqxBarItemControlDrawParams;

/// The device context the item is drawn on: its target canvas's, else its own canvas's.
HDC ParamsDC(const TqxBarItemControlDrawParams &AParams);

/// Entry AIndex of the combo's list (its own text for -1 or an index past the list) written at
/// ATop, 2 pixels from the left, over ARect filled with the canvas brush.
void WriteListEntry(
    TqxBarCustomCombo *AItem, TCanvas *ACanvas, const TRect &ARect, Integer AIndex, Integer ATop);
