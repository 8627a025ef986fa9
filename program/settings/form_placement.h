#pragma once

// A window's placement in a section of an INI file: position, size and the maximized flag,
// written at close and read back clamped to the screen.

#include "platform/win/types.h"

#include <QString>

/// The window whose placement is kept.
class IPlacedWindow
{
public:
    virtual ~IPlacedWindow() = default;

    /// The window's bounds when it is not maximized.
    virtual TRect BoundsRect() const = 0;
    virtual void SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) = 0;
    virtual bool Maximized() const = 0;
    /// Maximized, or back to the normal state.
    virtual void SetMaximized(bool Value) = 0;
};

/// The screen a placement is clamped to.
class IPlacementScreen
{
public:
    virtual ~IPlacementScreen() = default;

    /// The screen's width and height in pixels.
    virtual TSize ScreenSize() const = 0;
};

/// The installed screen (the primary screen of the platform unless replaced).
IPlacementScreen &PlacementScreen();
/// Installs a screen (not owned) and returns the previous one; null reinstalls the real one.
IPlacementScreen *SetPlacementScreen(IPlacementScreen *Screen);

/// Reads "maximized", "x", "y", "height" and "width" of the section (defaults: not maximized
/// and the window's current bounds; a size that is not positive also keeps the current one),
/// fits them on the screen and applies them. An empty or blank file name means the settings
/// file.
void LoadFormPlacement(const QString &Section, IPlacedWindow &Form, const QString &FileName);

/// Writes "x", "y", "height", "width" (the current bounds) and "maximized", in that order.
void SaveFormPlacement(const QString &Section, const IPlacedWindow &Form, const QString &FileName);

/// Fits a position and size on a screen of the given size: the size no larger than the screen,
/// the window moved back onto it, and never above or left of its origin.
TRect ClampPlacement(Integer X, Integer Y, Integer Width, Integer Height, TSize Screen);
