#pragma once

// Handing files and web pages to the desktop, and the folder picker.

#include "platform/win/types.h"

#include <QString>

/// Opens a file or a web page with the desktop's opener, under the busy cursor. Whether the
/// desktop could open it is not reported.
void ShellOpen(const QString &Target);

/// The folder picker: owned by Owner, titled Title, starting at Path and limited to Root when it
/// is not empty. When the user picks a folder, Path becomes that folder and the result is true;
/// otherwise Path stays as it was.
bool BrowseForFolder(
    HWND Owner, QString &Path, const QString &Title, UINT Flags, const QString &Root);
