#pragma once

// The two things of the screen the shared routines need: the cursor shown over the whole
// program, and the names of the installed screen fonts. One replaceable object answers them, so
// tests record the cursor and set the fonts; by default it is the framework's screen.

#include "platform/fw/graphics/cursors.h"

#include <QStringList>

class TAppScreen
{
public:
    TAppScreen() = default;
    virtual ~TAppScreen() = default;
    TAppScreen(const TAppScreen &) = delete;
    TAppScreen &operator=(const TAppScreen &) = delete;

    /// Shows a cursor over every window of the program (crDefault: each window's own).
    virtual void SetCursor(TCursor Cursor);
    /// The family names of the fonts installed for the screen.
    virtual QStringList Fonts();
};

/// The installed screen.
TAppScreen &AppScreen();
/// Installs a screen (not owned) and returns the previous one; null reinstalls the default.
TAppScreen *SetAppScreen(TAppScreen *Screen);
