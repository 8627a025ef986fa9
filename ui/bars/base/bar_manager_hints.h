#pragma once

// What a manager asks of the hints: to show or hide the hint of an item, and whether the hint
// window is on the screen. The hints install their side when the bar library starts; without
// it no hint shows.

#include "platform/win/types.h"

#include <QString>

class TObject;
class TqxBarManager;

class IqxBarManagerHints
{
public:
    /// Shows (after the delay, or at once while a hint is up) or hides the manager's hint: the
    /// text given, else the hint object's or the selected item's.
    virtual void
    ShowItemHint(TqxBarManager *AManager, bool AShow, const QString &AText, TObject *AHintObject)
        = 0;
    /// The shared hint window is on the screen.
    virtual bool IsHintShowing() = 0;
    /// How long the shared hint window waits before it shows; a recent-items menu waits as long
    /// on its expand button before it expands.
    virtual Integer GetShowDelay() = 0;

protected:
    virtual ~IqxBarManagerHints() = default;
};

/// The hints' side; before it is installed, one that never shows a hint.
IqxBarManagerHints *BarManagerHints();
/// Installs the hints' side (null takes it away); the one installed before, or null.
IqxBarManagerHints *SetBarManagerHints(IqxBarManagerHints *AHints);
