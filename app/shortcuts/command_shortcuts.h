#pragma once

// The commands' shortcuts and "Shortcut.dat": the file is written from the commands' designed
// shortcuts on the first run and applied to them at start and after either editor's OK. The
// i-th section of the file, whatever its name, belongs to the i-th command of the list.

#include <QString>
#include <QStringList>

class TCustomActionList;

/// Writes every command's current shortcut text, in list order, unless the file exists.
void WriteDefaultShortcutFile(const TCustomActionList &Commands, const QString &FileName);

/// Gives the i-th section's shortcut to the i-th command; an empty or unreadable text removes
/// it. A file with fewer sections than commands leaves the later commands as they are, and
/// sections past the last command are ignored.
void ApplyShortcutFile(TCustomActionList &Commands, const QString &FileName);

/// The captions of the commands with every "&" removed, in list order.
QStringList CommandCaptions(const TCustomActionList &Commands);
