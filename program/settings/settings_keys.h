#pragma once

// The keys of the settings file. The section "SYSTEM", in file order: each key names its field of
// the settings record (the key is the field's name), and the field's type and default go with
// it, so that reading, writing and the defaults walk one table and cannot drift apart. The main
// window's view choices, each with its section, key, type and default: they are no part of the
// record, since each is written the moment it changes and read once at the window's start.

#include "program/settings/global_vars.h"

#include <span>
#include <variant>

/// The section that holds the keys of the table.
inline constexpr char16_t SystemSection[] = u"SYSTEM";

/// Defaults that are folders known only at run time.
enum class TFolderDefault { MyMusic, UserDataFolder };

enum class TSettingType { stString, stBoolean, stInteger, stByte };

struct TSettingKey
{
    using TField = std::variant<QString TGlobalVars::*,
                                bool TGlobalVars::*,
                                Integer TGlobalVars::*,
                                Byte TGlobalVars::*>;
    /// A folder for strings, a truth value for Booleans, a number for Integer and Byte fields.
    using TDefault = std::variant<TFolderDefault, bool, Integer>;

    const char16_t *Key;
    TField Field;
    TDefault Default;

    constexpr TSettingType Type() const { return static_cast<TSettingType>(Field.index()); }
};

/// The persisted keys, in file order.
std::span<const TSettingKey> SystemSettingKeys();

/// One value of the dialogs that is kept for the run only.
struct TRunSettingDefault
{
    Integer TGlobalVars::*Field;
    Integer Default;
};

/// The unsaved values of the filter and vibrato dialogs with their defaults.
std::span<const TRunSettingDefault> RunSettingDefaults();

/// The main window's view choices kept in the settings file.
enum class TViewSetting {
    HorizontalFormat,    // the horizontal ruler's format: 1 samples, 2 time
    HorizontalVisible,   // whether the horizontal ruler shows
    VerticalFormat,      // the vertical ruler's format: 1 sample values, 2 normalized, 3 decibels
    VerticalVisible,     // whether the vertical ruler shows
    WaveMode,            // 1 waveform, 2 spectral
    CommandBarOnTheLeft, // the command bar's side
    ShowCommandBar,      // whether the command bar shows
};

struct TViewSettingKey
{
    TViewSetting Setting;
    const char16_t *Section;
    const char16_t *Key;
    /// stBoolean (written as "1" and "0") or stInteger.
    TSettingType Type;
    Integer Default;
};

/// The row of a view choice.
const TViewSettingKey &ViewSettingKey(TViewSetting Setting);
