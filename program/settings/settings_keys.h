#pragma once

// The keys of the section "SYSTEM" of the settings file, in file order: each names its field of
// the settings record (the key is the field's name), and the field's type and default go with
// it, so that reading, writing and the defaults walk one table and cannot drift apart.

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
