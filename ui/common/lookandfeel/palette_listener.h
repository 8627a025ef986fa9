#pragma once

// System colour changes: one hidden window, alive while any notifier exists, turns the colour
// change message into calls of every notifier (the primary ones first, each group from the
// last registered to the first), after reloading the Office 2003 colours.

#include "platform/fw/events.h"
#include "platform/win/window_core.h"

class TqcSystemPaletteChangedNotifier
{
public:
    explicit TqcSystemPaletteChangedNotifier(bool AIsPrimary = false);
    virtual ~TqcSystemPaletteChangedNotifier();
    TqcSystemPaletteChangedNotifier(const TqcSystemPaletteChangedNotifier &) = delete;
    TqcSystemPaletteChangedNotifier &operator=(const TqcSystemPaletteChangedNotifier &) = delete;

    bool IsPrimary() const { return FIsPrimary; }
    /// Calls the event when assigned.
    virtual void Notify();

    TMethod<void()> OnSystemPaletteChanged;

private:
    bool FIsPrimary;
};

/// The listener's hidden window (null while no notifier exists).
HWND SystemPaletteListenerWindow();
