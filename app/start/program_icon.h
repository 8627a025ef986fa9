#pragma once

// The program's icon: the desktop entry's artwork, which the program carries and makes the
// application's icon, so that every window of the program shows it on the desktop (title bars,
// the task switcher) as the desktop's menu does.

#include <QByteArray>

/// The PNG of the icon (48 x 48, 8-bit RGBA), carried as generated source.
QByteArray ProgramIconPng();

/// Makes the carried artwork the application's icon. Call it once the application is connected
/// to the windowing system and before the program's windows are made.
void SetProgramIcon();
