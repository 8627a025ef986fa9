#pragma once

// Handing files and web pages to the desktop, and the folder picker.

#include "platform/win/types.h"

#include <QString>

/// Opens a file or a web page with the desktop's opener, under the busy cursor. Whether the
/// desktop could open it is not reported.
void ShellOpen(const QString &Target);

/// Opens one of the program's web pages (its home page, a tutorial) with the desktop's opener,
/// under the busy cursor. An address of a folder of local pages opens the folder's "index.html",
/// as a web site answers for a folder. When the edition has no address for the page (an empty
/// one), or nothing could open it, a message box owned by Owner says so.
void OpenProgramPage(HWND Owner, const QString &Address);

/// The folder picker: owned by Owner, titled Title, starting at Path and limited to Root when it
/// is not empty. When the user picks a folder, Path becomes that folder and the result is true;
/// otherwise Path stays as it was.
bool BrowseForFolder(
    HWND Owner, QString &Path, const QString &Title, UINT Flags, const QString &Root);
