#pragma once

// The user's folders by their shell names, the system's folder and the system's version.

#include <QString>

/// The path of a user folder by its shell name: "AppData" (the per-user application-data
/// folder) or "My Music" (the user's music folder). Never fails: an unknown name gives the home
/// folder. No trailing "/".
QString GetShellFolder(QStringView Name);

/// Whether the system's major version is above 5.
bool IsVistaOrLater();

/// The system's folder (its shared libraries, see SystemFolder), at most 255 characters: a
/// longer path is cut there, as a fixed buffer of that size would.
QString GetSystemFolder();
