#pragma once

// The edition file "lame.dll" beside the executable (an INI text file despite its name) and the
// program's title read from it. The title names the edition, the per-user settings folder and
// the captions of the program's windows and message boxes; it may be empty.

#include <QString>

struct TEditionInfo
{
    /// "SYSTEM"/"Name": the title; empty when the file or the key is missing.
    QString Name;
    /// "SYSTEM"/"Version": the version text of the captions.
    QString Version;
};

/// The edition file's path beside the executable.
QString EditionFileName();

TEditionInfo ReadEditionInfo(const QString &FileName);

/// The title from the edition file beside the executable.
QString ReadEditionTitle();

/// The program's title as set at start (empty until then). Kept here as well as in the
/// application object, which answers the executable's name for an empty title, while an empty
/// title must name no settings folder.
const QString &ProgramTitle();
/// Sets the program's title and the application object's.
void SetProgramTitle(const QString &Title);
