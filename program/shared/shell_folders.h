#pragma once

// The user's folders by their shell names, and the system's own folder and version.

#include <QString>

/// The path of a user folder by its shell name: "AppData" (the per-user application-data
/// folder) or "My Music" (the user's music folder). Never fails: an unknown name gives the home
/// folder. No trailing "/".
QString GetShellFolder(QStringView Name);

/// The folder of the system's own programs (at most 255 characters).
QString GetSystemFolder();

/// Whether the system's major version is above 5.
bool IsVistaOrLater();
