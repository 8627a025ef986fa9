#pragma once

// What the customizing commands share: the library's message box, and which toolbars the
// program designed (those can be reset but, at run time, not renamed or deleted) as opposed to
// the toolbars the user made.

#include "platform/win/types.h"

#include <QString>

class TqxBar;

/// A message box over the active window with the application's title; the button pressed.
Integer BarMessageBox(const QString &AText, UINT AFlags);
/// The bar is part of the designed layout the manager took when its form loaded.
bool IsPredefinedBar(const TqxBar *ABar);
/// A designed bar that allows reset, of a manager that can reset bars.
bool CanResetBar(const TqxBar *ABar);
/// Asks whether to reset the bar and, on OK, reads it back from the designed layout. True when
/// the bar was reset.
bool ConfirmAndResetBar(TqxBar *ABar);
/// At run time only toolbars the user made, and that can be closed, may be deleted.
bool IsBarDeletable(const TqxBar *ABar);
