#pragma once

// The state a bar window hands its painter for the drawing that depends on more than the window
// base knows: a toolbar's docking, frame, caption and mark, the sources of its background, and a
// drop-down menu's columns, brushes and scroll state. The windows fill these records before they
// call the painter; the painter only reads them.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"

#include <functional>

class TCustomqxBarControl;
class TqxBarManager;

/// Docking values in the order of the bar's docking style: floating, left, top, right, bottom.
constexpr Integer qxDockFloating = 0;
constexpr Integer qxDockLeft = 1;
constexpr Integer qxDockTop = 2;
constexpr Integer qxDockRight = 3;
constexpr Integer qxDockBottom = 4;

/// Content parts of an item control's view.
constexpr Byte qxContentIcon = 1;
constexpr Byte qxContentText = 2;

/// A toolbar window as its frame, caption and mark are drawn.
struct TqxToolbarFrameInfo
{
    TCustomqxBarControl *BarWindow = nullptr;
    TqxBarManager *Manager = nullptr;
    Integer DockingStyle = qxDockFloating;
    /// A single border when docked (a borderless bar has none).
    bool SingleBorder = true;
    /// Borderless, docked at the bottom and taking the whole row.
    bool StatusBarLike = false;
    /// Whether the bar has its window yet; a bar without one is measured as if it showed its
    /// floating caption.
    bool HasWindow = true;
    bool ShowsFloatingCaption = true;
    /// Docked, the window shows its grip: the toolbar can dock.
    bool ShowsGrip = true;
    TSize ClientSize;
    Integer MarkSize = 11;
    /// Not all items fit the window.
    bool Truncated = false;
    /// The floating caption and the close button inside it, in window coordinates.
    TRect CaptionRect;
    bool HasCloseButton = false;
    TRect CloseButtonRect;
    /// 0 normal, 1 hot, 2 pressed.
    Integer CloseButtonState = 0;
    bool MarkVisible = false;
    /// 0 normal, 1 selected, 2 pressed.
    Integer MarkState = 0;
    /// The mark inside the floating caption, in window coordinates.
    TRect MarkWindowRect;
    /// The window opened from the pressed mark (its quick bar), which the mark joins.
    TCustomqxBarControl *MarkChildWindow = nullptr;
    QString Caption;
    /// The manager's form is the active one.
    bool Active = false;
    TFont *Font = nullptr;
    bool UseSystemFont = true;
    /// Draws the current fade frame of the mark; empty while the mark does not fade.
    std::function<void(HDC, const TRect &)> DrawMarkFadeFrame;
    /// Draws the mark of a floating toolbar at once into its window.
    std::function<void()> DrawFloatingMark;

    /// The bar shows the main menu.
    bool MainMenu = false;
    /// The window belongs to a quick-customization popup chain.
    bool QuickChain = false;
    bool HasBackgroundBitmap = false;
    /// The window's size, and the dock site's client rectangle and the window's top-left corner
    /// in dock-site coordinates: frames anti-alias against the dock background found there.
    TSize WindowSize;
    TRect DockClientRect;
    TPoint Position;
    /// The dock site paints its own background into a rectangle of the window (window
    /// coordinates), as it lies under the window there; empty without a dock site.
    std::function<void(HDC, const TRect &)> DrawDockBackground;

    bool IsDocked() const { return DockingStyle != qxDockFloating; }
    bool IsDockedHorizontally() const
    {
        return DockingStyle == qxDockTop || DockingStyle == qxDockBottom;
    }
    bool IsDockedVertically() const
    {
        return DockingStyle == qxDockLeft || DockingStyle == qxDockRight;
    }
    /// The mark's size when it is shown, else 0.
    Integer VisibleMarkSize() const { return MarkVisible ? MarkSize : 0; }
};

/// Where a toolbar window's background comes from.
struct TqxBarBackgroundInfo
{
    TCustomqxBarControl *BarWindow = nullptr;
    /// The bar's own picture and colour (clDefault: none).
    TBitmap *BarBitmap = nullptr;
    TColor BarColor = clDefault;
    bool StatusBarLike = false;
    /// The manager's picture for all toolbars.
    TBitmap *ManagerBarBitmap = nullptr;
    TSize WindowSize;
    /// The window's client area in window coordinates.
    TRect ClientRect;
    /// Docked: the window's top-left corner in its dock site, and the site's own background
    /// drawing (DC, Rect, Colour, Brush, OriginRect).
    bool Docked = false;
    TPoint PositionInDock;
    std::function<void(HDC, const TRect &, TColor, HBRUSH, const TRect &)> DrawDockBackground;
    /// The window's frame: a look's gradient spans it.
    TqxToolbarFrameInfo Window;
};

/// A drop-down menu window as its frame, separators and buttons are drawn.
struct TqxSubMenuPaintInfo
{
    TCustomqxBarControl *Window = nullptr;
    Integer IconColumnWidth = 0;
    Integer TextSize = 0;
    /// The height of the expand button.
    Integer MarkSize = 0;
    /// The owner's side bar (0 without one).
    Integer BarSize = 0;
    Integer SeparatorHeight = 10;
    TRect VisibleItemsRect;
    bool HasDetachCaption = false;
    TRect DetachCaptionRect;
    bool DetachCaptionHot = false;
    Integer DetachCaptionTextHeight = 0;
    HBRUSH BackgroundBrush = nullptr;
    HBRUSH LightBrush = nullptr;
    HBRUSH BarBrush = nullptr;
    TBitmap *BackgroundBitmap = nullptr;
    /// Hit rectangles of the top and the last visible item, and the last item's recent state.
    TRect TopItemRect;
    TRect LastItemRect;
    bool LastStartsRecentChange = false;
    bool LastIsNonRecent = false;
    /// The manager whose flat brushes the flat looks fill with.
    TqxBarManager *Manager = nullptr;
    /// The strip of the border that touches the owner item (empty when it does not touch).
    TRect OwnerEdgeRect;
    /// Extra band width of quick-customization menus.
    Integer QuickControlIndent = 0;
    /// Set while a non-recent item's background is filled.
    bool NonRecentBand = false;
    /// Draws the window's background over a rectangle of a DC with a brush.
    std::function<void(HDC, const TRect &, HBRUSH)> DrawBackground;
};

/// How an item's glyph is drawn: whether the item has an image, the states it is drawn in and
/// where its image goes. DrawGlyph sets NoImage when the control turns out to have none.
struct TqxGlyphState
{
    bool NoImage = false;
    bool Selected = false;
    bool Down = false;
    bool Pressed = false;
    bool DroppedDown = false;
    /// The image centres in the whole content rectangle, not in the button's square.
    bool UseWholeRect = false;
    bool Plain = false;
    bool GrayScaled = false;
    bool IsSplitButton = false;
};

/// How an arrow of a button or sub item is drawn.
struct TqxArrowState
{
    bool Enabled = true;
    bool Highlighted = false;
    bool Flat = false;
    TColor Color = clBlack;
};

/// How a caption is drawn: greyed when not enabled, in the selected colours, vertical (with a
/// font rotated by 270 degrees in the DC), clipped to its rectangle, and with the flat look's
/// disabled colours.
struct TqxItemTextState
{
    bool Enabled = true;
    bool Selected = false;
    bool Vertical = false;
    bool Clip = false;
    bool Flat = false;
};
