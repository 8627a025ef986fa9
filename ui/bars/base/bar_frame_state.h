#pragma once

// What a painter needs to know about a bar window to draw its frame and fills: where the window
// is docked, its border and mark and the dock site under it. The windows fill these records;
// the painters read nothing else, so every frame rule can be drawn and checked without a live
// window.

#include "ui/bars/base/bar_painter_types.h"

class TCustomqxBarControl;

/// What can be told of a live bar window: its manager, size and kind, the main menu flag, a
/// toolbar's docking style, mark and place in its dock site (with the site's own painting
/// there), a menu as floating. A floating caption's texts and buttons are the toolbar's to add.
TqxToolbarFrameInfo MakeToolbarFrameInfo(TCustomqxBarControl *AWindow);
TqxSubMenuPaintInfo MakeSubMenuPaintInfo(TCustomqxBarControl *AMenu);
