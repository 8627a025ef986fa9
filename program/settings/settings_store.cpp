/*
 * Moves the settings record to and from an INI file by walking the key table, whose member
 * pointers select the matching read or write by their type. A whole record goes through one
 * in-memory image, while single values open the file on their own and work out its name again on
 * each call. That name depends on the program's title, so the title has to be set before the
 * functions that take no file name are called.
 */
#include "program/settings/settings_store.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/ini_files.h"
#include "program/settings/internal/field_visit.h"
#include "program/settings/settings_keys.h"
#include "program/shared/edition.h"
#include "program/shared/file_names.h"
#include "program/shared/shell_folders.h"

#include <QDir>
#include <QFileInfo>

QString SettingsFileName(const QString &Title)
{
    const QString appData = AddBackslash(GetShellFolder(u"AppData"));
    const QString folder = AddBackslash(appData + Title);
    // mkdir makes one level only, so it also fails when the application-data folder itself is
    // missing. With an empty title, folder equals appData, and both returns name the same file.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        return appData + SettingsFileBaseName;
    }
    return folder + SettingsFileBaseName;
}

QString SettingsFileName()
{
    return SettingsFileName(ProgramTitle());
}

bool LoadSettings(TGlobalVars &Vars, const QString &FileName)
{
    if (!QFileInfo::exists(FileName)) {
        // The record must already hold its defaults here, since its present values are what the
        // new file receives.
        SaveSettings(Vars, FileName);
        return false;
    }
    TMemIniFile ini(FileName);
    if (!ini.LoadError().isEmpty()) {
        // Read as empty, every setting would pass for its default without a word.
        throw EIniFileException(QStringLiteral("The settings file \"%1\" was not read: %2")
                                    .arg(QDir::toNativeSeparators(FileName), ini.LoadError()));
    }
    const QString section = QString::fromUtf16(SystemSection);
    for (const TSettingKey &key : SystemSettingKeys()) {
        const QString name = QString::fromUtf16(key.Key);
        // The type held by the variant picks the lambda, so a new field type needs a branch here
        // and in SaveSettings. In the Byte branch, 300 in the file becomes 44 and -1 becomes 255.
        std::visit(TFieldVisitor{
                       [&](QString TGlobalVars::*Field) {
                           Vars.*Field = ini.ReadString(section, name, Vars.*Field);
                       },
                       [&](bool TGlobalVars::*Field) {
                           Vars.*Field = ini.ReadBool(section, name, Vars.*Field);
                       },
                       [&](Integer TGlobalVars::*Field) {
                           Vars.*Field = ini.ReadInteger(section, name, Vars.*Field);
                       },
                       [&](Byte TGlobalVars::*Field) {
                           // A Byte field keeps the low 8 bits of the number in the file.
                           Vars.*Field = static_cast<Byte>(
                               ini.ReadInteger(section, name, Vars.*Field) & 0xFF);
                       },
                   },
                   key.Field);
    }
    return true;
}

bool LoadSettings()
{
    return LoadSettings(GlobalVars, SettingsFileName());
}

void SaveSettings(const TGlobalVars &Vars, const QString &FileName)
{
    // One image of the file, written once: the file changes whole or not at all.
    TMemIniFile ini(FileName);
    const QString section = QString::fromUtf16(SystemSection);
    for (const TSettingKey &key : SystemSettingKeys()) {
        const QString name = QString::fromUtf16(key.Key);
        std::visit(
            TFieldVisitor{
                [&](QString TGlobalVars::*Field) { ini.WriteString(section, name, Vars.*Field); },
                [&](bool TGlobalVars::*Field) { ini.WriteBool(section, name, Vars.*Field); },
                [&](Integer TGlobalVars::*Field) { ini.WriteInteger(section, name, Vars.*Field); },
                [&](Byte TGlobalVars::*Field) { ini.WriteInteger(section, name, Vars.*Field); },
            },
            key.Field);
    }
    // The writes above changed only the image in memory; without this call the file would keep its
    // old values.
    ini.UpdateFile();
}

void SaveSettings()
{
    SaveSettings(GlobalVars, SettingsFileName());
}

void WriteSettingInt(const QString &Section, const QString &Key, Integer Value)
{
    // The object lasts for this statement only, so no copy of the file is held between calls.
    TIniFile(SettingsFileName()).WriteInteger(Section, Key, Value);
}

void WriteSettingBool(const QString &Section, const QString &Key, bool Value)
{
    TIniFile(SettingsFileName()).WriteBool(Section, Key, Value);
}

Integer ReadViewSetting(TViewSetting Setting)
{
    const TViewSettingKey &key = ViewSettingKey(Setting);
    const QString section = QString::fromUtf16(key.Section);
    const QString name = QString::fromUtf16(key.Key);
    TIniFile ini(SettingsFileName());
    // The table holds the default as an Integer for both types, so a Boolean key turns it into a
    // truth value before the read and the answer back into a number after it.
    if (key.Type == TSettingType::stBoolean) {
        return ini.ReadBool(section, name, key.Default != 0) ? 1 : 0;
    }
    return ini.ReadInteger(section, name, key.Default);
}

void WriteViewSetting(TViewSetting Setting, Integer Value)
{
    const TViewSettingKey &key = ViewSettingKey(Setting);
    const QString section = QString::fromUtf16(key.Section);
    const QString name = QString::fromUtf16(key.Key);
    // The type in the table decides the writer and must match the branch in ReadViewSetting: a
    // Value of 2 is stored as true under a Boolean key and as 2 under an Integer key.
    if (key.Type == TSettingType::stBoolean) {
        WriteSettingBool(section, name, Value != 0);
    } else {
        WriteSettingInt(section, name, Value);
    }
}
