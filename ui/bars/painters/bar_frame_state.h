#pragma once

// What a painter needs to know about a bar window and an item control to draw their frames and
// fills: where the window is docked, its border and mark, the dock site under it, and the few
// states of the item being drawn. The windows fill these records; the painters read nothing
// else, so every frame rule can be drawn and checked without a live window.

#include "ui/bars/painters/bar_painter_types.h"

class TqxBarManager;

/// Paint kinds of an item control.
enum TqxBarPaintKind : Integer { bpkToolbar = 0, bpkMenu = 1, bpkVerticalToolbar = 2 };

/// The states of an item control that decide its glyph frame and fills.
struct TqxBarItemPaintState
{
    Integer PaintKind = bpkToolbar;
    /// A check sign is drawn in place of an image.
    bool NoImage = false;
    bool Selected = false;
    /// The checked state.
    bool Down = false;
    /// Pressed or its menu open.
    bool Pressed = false;
    bool DroppedDown = false;
    bool Enabled = true;
    bool NonRecent = false;
    /// The item has a background brush of its own.
    bool HasBackgroundBrush = false;
    /// The item is a sub item, or a button with a drop-down menu, on a window that is not a
    /// quick-customization window.
    bool OpensChildMenu = false;
    /// A button whose button is down (not only drawn checked).
    bool ButtonDown = false;
    /// The strip where the open child window touches the item, in the drawing's coordinates;
    /// empty when no child window is open or it does not touch.
    TRect OwnerLinkRect;
    /// The window the item lies on.
    TqxToolbarFrameInfo Window;
};

class TCustomqxBarControl;

/// What can be told of a live bar window today: its manager, size and kind, the main menu
/// flag, a toolbar taken as docked at the top and a menu as floating. Docking fills in the
/// rest where it knows it.
TqxToolbarFrameInfo MakeToolbarFrameInfo(TCustomqxBarControl *AWindow);
TqxSubMenuPaintInfo MakeSubMenuPaintInfo(TCustomqxBarControl *AMenu);
