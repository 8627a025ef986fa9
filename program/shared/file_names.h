#pragma once

// File-name routines shared by the windows: the folder delimiter, extensions, unique output
// names, names made safe from user text, and the supported audio extensions.
//
// Paths use "/". File names compare with regard to case (two names that differ only in case are
// two files); the audio-extension test does not.

#include "platform/win/types.h"

#include <QString>
#include <QStringList>

#include <functional>

/// The path unchanged when it ends with "/", else the path followed by "/"; "" gives "/".
QString AddBackslash(const QString &Path);

/// The path made absolute against the current folder, with "." and ".." segments and doubled
/// delimiters removed; "" stays "". A folder keeps its trailing "/". A name on a drive letter
/// ("D:/Track02.cda", a CD track) stays as it is.
QString AbsoluteFileName(const QString &Path);

/// The folder itself when it exists, else its nearest existing parent (the home folder when
/// none is left): a file dialog started in a missing folder would offer its name as the file.
QString ExistingFolder(const QString &Folder);

/// The extension of the path's file-name part: from its last "." (dot included), or "" when the
/// name has none.
QString ExtractExtension(const QString &Path);

/// The path without the extension of its file-name part; a dot in a folder name is not an
/// extension.
QString StripExtension(const QString &Path);

/// AddBackslash(Folder) + Name when nothing of that name exists there; otherwise the first free
/// "name(i).ext" for i from 1.
QString MakeUniqueFileName(const QString &Name, const QString &Folder);

/// The same with the test for "is taken" supplied by the caller (tests count through many names
/// without creating files).
QString MakeUniqueFileName(const QString &Name,
                           const QString &Folder,
                           const std::function<bool(const QString &Path)> &Taken);

/// The characters a file name may not hold, in the order they are replaced.
extern const QStringList ForbiddenFileNameChars;

/// Every occurrence of each forbidden character replaced by Replacement.
QString SanitizeFileName(const QString &Name, const QString &Replacement);

/// The supported audio extensions, dot included, in test order.
extern const QStringList KnownAudioExts;

/// Whether Ext (with its dot) is one of the supported audio extensions, in any letter case.
bool IsKnownAudioExt(const QString &Ext);
