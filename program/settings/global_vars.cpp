/*
 * Holds the program's settings record and fills in its defaults from the two tables of
 * settings_keys. Each persisted key is assigned through its member pointer, by the visitor lambda
 * that matches the field's type; the values kept for one run follow in a plain loop.
 */
#include "program/settings/global_vars.h"

#include "program/settings/internal/field_visit.h"
#include "program/settings/settings_keys.h"

TGlobalVars GlobalVars;

namespace {

/// A recording timer runs 30 seconds unless the user says otherwise.
constexpr TDateTime DefaultTimerRecordDuration = 30.0 / (24 * 60 * 60);

} // namespace

void SetDefaultSettings(TGlobalVars &Vars, const QString &MyMusicFolder)
{
    // TDateTime counts days, so 30 seconds are 30 / 86400 of one.
    Vars.TimerRecordDuration = DefaultTimerRecordDuration;
    for (const TSettingKey &key : SystemSettingKeys()) {
        std::visit(
            TFieldVisitor{
                [&](QString TGlobalVars::*Field) {
                    Vars.*Field = std::get<TFolderDefault>(key.Default) == TFolderDefault::MyMusic
                                      ? MyMusicFolder
                                      : Vars.UserDataFolder;
                },
                [&](bool TGlobalVars::*Field) { Vars.*Field = std::get<bool>(key.Default); },
                [&](Integer TGlobalVars::*Field) { Vars.*Field = std::get<Integer>(key.Default); },
                [&](Byte TGlobalVars::*Field) {
                    // Byte defaults are stored as Integer; the cast loses nothing, since the key
                    // table is checked for 0..255 while it compiles.
                    Vars.*Field = static_cast<Byte>(std::get<Integer>(key.Default));
                },
            },
            key.Field);
    }
    for (const TRunSettingDefault &value : RunSettingDefaults()) {
        Vars.*value.Field = value.Default;
    }
}
