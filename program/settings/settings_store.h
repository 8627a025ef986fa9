#pragma once

// The settings file "system.dat" in the per-user settings folder: the keys of "SYSTEM" read into
// and written from the settings record, and single display values written at once.
//
// The file is an INI file read and written through the framework's INI service: sections and
// keys match without regard to case ("System" and "SYSTEM" are one section), Booleans are
// written as "1" and "0", and a value that is missing or does not read as a number keeps the
// field's value. A file that cannot be written raises the INI service's error and the old file
// stays as it was.

#include "program/settings/global_vars.h"
#include "program/settings/settings_keys.h"

#include <QString>

/// The settings file's name.
inline constexpr QLatin1String SettingsFileBaseName("system.dat");

/// The settings file for a program title: "system.dat" in the title's folder inside the
/// application-data folder, which is created (one level) when missing; directly in the
/// application-data folder when the title is empty or its folder cannot be created.
QString SettingsFileName(const QString &Title);
/// The same for the program's title (ProgramTitle).
QString SettingsFileName();

/// When the file exists, reads every key of "SYSTEM" in order into its field, each with the
/// field's current value as default, and returns true; when it exists but cannot be read (no
/// permission, a folder of that name), raises EIniFileException naming the file and the reason
/// and leaves the record as it was. When it does not exist, writes the whole section from the
/// record (first run) and returns false.
bool LoadSettings(TGlobalVars &Vars, const QString &FileName);
/// The program's record and settings file.
bool LoadSettings();

/// Writes every key of "SYSTEM" from the record, in order, keeping the file's other sections.
void SaveSettings(const TGlobalVars &Vars, const QString &FileName);
void SaveSettings();

/// A view choice as its key stores it (a Boolean as 1 or 0), its default when missing.
Integer ReadViewSetting(TViewSetting Setting);
/// Writes a view choice into the settings file at once (a Boolean key takes any non-zero as 1).
void WriteViewSetting(TViewSetting Setting, Integer Value);

/// Write one value into the settings file at once.
void WriteSettingInt(const QString &Section, const QString &Key, Integer Value);
void WriteSettingBool(const QString &Section, const QString &Key, bool Value);
