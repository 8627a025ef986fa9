#pragma once

// The user's folders as the desktop names them. Application data follows XDG_CONFIG_HOME
// (AppDataFolder of folders.h); the music, documents and desktop folders follow the XDG user
// folders: an XDG_<NAME>_DIR variable when set to an absolute path, else the entry of
// "user-dirs.dirs" in the configuration folder, else the usual folder under the home folder.
// Paths are returned cleaned, without trailing "/".

#include <QString>

enum class TShellFolder {
    AppData,  // per-user settings: $XDG_CONFIG_HOME or ~/.config
    Cache,    // per-user cache: $XDG_CACHE_HOME or ~/.cache
    MyMusic,  // XDG music folder, ~/Music by default
    Personal, // XDG documents folder, ~/Documents by default
    Desktop,  // XDG desktop folder, ~/Desktop by default
    Temp,     // the system temporary folder: $TMPDIR or /tmp
    Profile   // the home folder
};

QString ShellFolderPath(TShellFolder Folder);

/// The folder of a name the program's settings use ("AppData", "Local AppData", "Cache",
/// "My Music", "Personal", "Desktop", "Temp", "Profile"; any letter case); empty for any other
/// name.
QString ShellFolderPath(const QString &Name);

/// One XDG user folder by its key ("MUSIC", "DOCUMENTS", "DESKTOP", ...), with the folder
/// under the home folder used when neither the variable nor user-dirs.dirs names it.
QString XdgUserDir(const QString &Key, const QString &FallbackName);
