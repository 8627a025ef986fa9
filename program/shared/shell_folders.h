#pragma once

// The user's folders by their shell names, the system's folder and the system's version.

#include <QString>

/// The path of a user folder by its shell name: "AppData" (the per-user application-data
/// folder) or "My Music" (the user's music folder). Never fails: an unknown name gives the home
/// folder. No trailing "/".
QString GetShellFolder(QStringView Name);

/// `Folder` when it names a folder that exists; otherwise the user's music folder, made when it is
/// missing (as the desktop makes it on a first login), or the home folder when it cannot be made.
/// What a dialog offers to write into: a fresh account has no music folder yet.
QString ExistingFolderOrMyMusic(const QString &Folder);

/// Whether the system's major version is above 5.
bool IsVistaOrLater();

/// The system's folder (its shared libraries, see SystemFolder), at most 255 characters: a
/// longer path is cut there, as a fixed buffer of that size would.
QString GetSystemFolder();
