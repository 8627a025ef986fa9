#pragma once

// What a painter needs to know about a bar window and an item control to draw their frames and
// fills: where the window is docked, its border and mark, the dock site under it, and the few
// states of the item being drawn. The windows fill these records; the painters read nothing
// else, so every frame rule can be drawn and checked without a live window.

#include "platform/win/gdi/gdi_types.h"

class TqxBarManager;

/// Where a bar window sits.
enum TqxBarFrameDock : Byte { bfdFloating, bfdTop, bfdBottom, bfdLeft, bfdRight };

struct TqxBarFrameState
{
    /// The manager whose flat brushes the flat looks fill with.
    TqxBarManager *Manager = nullptr;
    TqxBarFrameDock Dock = bfdTop;
    /// The bar has a single border (false: no border at all).
    bool Bordered = true;
    bool MainMenu = false;
    /// The bar may be docked, so its grip is drawn.
    bool CanDock = true;
    /// Whether the mark (the quick-customization button) is shown, its state (0 normal,
    /// 1 selected, 2 pressed) and the window's mark size.
    bool MarkVisible = false;
    Integer MarkState = 0;
    Integer MarkSize = 0;
    /// Not every link fits: the mark shows its chevrons.
    bool Truncated = false;
    /// The window belongs to a quick-customization popup chain.
    bool QuickChain = false;
    bool HasBackgroundBitmap = false;
    /// The dock site's client rectangle and the window's top-left corner, both in dock-site
    /// coordinates; the frame anti-aliases against the dock background found there.
    TRect DockClientRect;
    TPoint Position;
    /// The window's size.
    Integer Width = 0;
    Integer Height = 0;

    bool IsDocked() const { return Dock != bfdFloating; }
    bool IsDockedVertically() const { return Dock == bfdLeft || Dock == bfdRight; }
    /// The mark's size when it is shown, else 0.
    Integer VisibleMarkSize() const { return MarkVisible ? MarkSize : 0; }
};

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
    TqxBarFrameState Window;
};

/// A drop-down menu window as its frame, band and detach caption are drawn.
struct TqxBarMenuFrameState
{
    TqxBarFrameState Window;
    /// The strip of the border that touches the owner item (empty when it does not touch).
    TRect OwnerEdgeRect;
    bool HasDetachCaption = false;
    Integer DetachCaptionTextHeight = 0;
    TRect DetachCaptionRect;
    bool DetachCaptionHot = false;
    /// The bar size of the menu (a side bar) and its icon column, whose sum is the glyph band.
    Integer BarSize = 0;
    Integer IconAreaSize = 0;
    /// Extra band width of quick-customization menus.
    Integer QuickControlIndent = 0;
    /// Set while a non-recent item's background is filled.
    bool NonRecentBand = false;
};

class TCustomqxBarControl;

/// What can be told of a live bar window today: its manager, size and kind, the main menu
/// flag, a toolbar taken as docked at the top and a menu as floating. Docking fills in the
/// rest where it knows it.
TqxBarFrameState MakeBarFrameState(const TCustomqxBarControl *AWindow);
TqxBarMenuFrameState MakeBarMenuFrameState(const TCustomqxBarControl *AMenu);
