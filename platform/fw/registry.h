#pragma once

// The registry: the current user's tree of keys with typed values, kept in a file in the
// per-user configuration folder ($XDG_CONFIG_HOME, or ~/.config, then "Quillon/registry.dat";
// the store and its file format are described in internal/registry_store.h).
//
// TRegistry opens one key at a time. Key paths use "\" between names; a path that starts with
// "\" is taken from the root key, any other from the open key (or the root when none is open).
// Key and value names match without regard to case. Only HKEY_CURRENT_USER holds keys here; the
// other root keys exist and are empty, and nothing can be created under them.
//
// All registry objects of the process share one copy of the tree. Changes are saved when a key
// is closed (CloseKey), by UpdateFile of a TRegistryIniFile, and when a registry object is
// freed; a save that fails in CloseKey or UpdateFile raises ERegistryException, one that fails
// while an object is freed is reported as a warning.
//
// TRegistryIniFile is the INI-file interface over a key: sections are its subkeys (or absolute
// key paths when they start with "\"), entries are the subkeys' values. Integers written where a
// string value of that name exists stay strings; Booleans are written as the strings "1" and "0"
// and read as integers; binary streams are binary values.

#include "platform/fw/ini_files.h"
#include "platform/fw/internal/registry_store.h"
#include "platform/fw/object.h"

#include <memory>

class TStrings;

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

// Access rights, accepted for the framework's constructors; KEY_READ alone opens keys read-only.
inline constexpr LongWord KEY_QUERY_VALUE = 0x0001;
inline constexpr LongWord KEY_SET_VALUE = 0x0002;
inline constexpr LongWord KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr LongWord KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr LongWord KEY_NOTIFY = 0x0010;
inline constexpr LongWord KEY_READ = 0x20019;
inline constexpr LongWord KEY_WRITE = 0x20006;
inline constexpr LongWord KEY_ALL_ACCESS = 0xF003F;

struct TRegDataInfo
{
    TRegDataType RegData = rdUnknown;
    Integer DataSize = 0;
};

/// The registry file of this process (settable for tests; an empty name restores the default).
QString RegistryFileName();
void SetRegistryFileName(const QString &FileName);

class TRegistry : public TObject
{
    FW_CLASS(TRegistry, TObject)

public:
    TRegistry();
    explicit TRegistry(LongWord AAccess);
    /// Closes the open key; a failing save is reported as a warning (a destructor cannot raise).
    ~TRegistry() override;

    HKEY RootKey() const { return FRootKey; }
    /// Closes the open key and changes the root.
    void SetRootKey(HKEY Value);
    /// Not zero while a key is open.
    HKEY CurrentKey() const { return FOpen ? FHandle : 0; }
    /// The open key's path from the root, names joined by "\" (no leading "\").
    QString CurrentPath() const { return FCurrentPath.join(QLatin1Char('\\')); }
    LongWord Access() const { return FAccess; }
    void SetAccess(LongWord Value) { FAccess = Value; }

    /// Opens the key; with CanCreate, creates it (and its parents) when missing.
    bool OpenKey(const QString &Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString &Key);
    /// Saves pending changes (ERegistryException when they cannot be saved) and closes the key.
    void CloseKey();
    /// Creates the key (true also when it exists). Raises ERegistryException
    /// ("Failed to create key %s") when it cannot be created.
    bool CreateKey(const QString &Key);
    /// Deletes the key with all its subkeys and values.
    bool DeleteKey(const QString &Key);
    bool KeyExists(const QString &Key);
    bool HasSubKeys();
    /// The open key's subkeys (in name order) or values (in creation order).
    void GetKeyNames(TStrings *Strings);
    void GetValueNames(TStrings *Strings);

    bool ValueExists(const QString &Name);
    bool DeleteValue(const QString &Name);
    /// rdUnknown when the value is missing.
    TRegDataType GetDataType(const QString &ValueName);
    /// In bytes (a string counts UTF-16 units and its terminator); -1 when missing.
    Integer GetDataSize(const QString &ValueName);
    bool GetDataInfo(const QString &ValueName, TRegDataInfo &Value);

    // Reading a value of another type raises ERegistryException ("Invalid data type for '%s'");
    // reading a missing integer, Boolean or float raises it too ("Failed to get data for '%s'"),
    // a missing string reads as empty and missing binary data as 0 bytes. Writing without a key
    // open, to a key opened read-only, or a value over the limits raises "Failed to set data
    // for '%s'".
    QString ReadString(const QString &Name);
    void WriteString(const QString &Name, const QString &Value);
    void WriteExpandString(const QString &Name, const QString &Value);
    Integer ReadInteger(const QString &Name);
    void WriteInteger(const QString &Name, Integer Value);
    bool ReadBool(const QString &Name);
    /// Written as the integer 1 or 0.
    void WriteBool(const QString &Name, bool Value);
    /// Eight bytes of binary data.
    double ReadFloat(const QString &Name);
    void WriteFloat(const QString &Name, double Value);
    /// Copies the value into Buffer; its size in bytes. A buffer that is too small raises.
    Integer ReadBinaryData(const QString &Name, void *Buffer, Integer BufSize);
    QByteArray ReadBinaryData(const QString &Name);
    void WriteBinaryData(const QString &Name, const void *Buffer, Integer BufSize);

private:
    friend class TRegistryIniFile;
    bool IsCurrentUser() const { return FRootKey == HKEY_CURRENT_USER; }
    /// The absolute path of Key from the open key (or the root); false when Key is not a valid path.
    bool ResolvePath(const QString &Key, QStringList &Path) const;
    fw_registry::TRegKey *CurrentNode() const;
    /// The open key, writable, or ERegistryException "Failed to set data for '%s'".
    fw_registry::TRegKey *WritableNode(const QString &Name) const;
    const fw_registry::TRegValue *FindValue(const QString &Name) const;
    void PutValue(const QString &Name,
                  TRegDataType Type,
                  const QString &Text,
                  Integer Int,
                  const QByteArray &Bytes);
    /// Saves pending changes; false with a reason on failure.
    bool Flush(QString &Error);
    void ChangeKey(const QStringList &Path, bool ReadOnly);

    std::shared_ptr<fw_registry::TRegistryStore> FStore;
    HKEY FRootKey = HKEY_CURRENT_USER;
    LongWord FAccess = KEY_ALL_ACCESS;
    bool FOpen = false;
    bool FReadOnly = false;
    HKEY FHandle = 0;
    QStringList FCurrentPath;
};

class TRegistryIniFile : public TCustomIniFile
{
    FW_CLASS(TRegistryIniFile, TCustomIniFile)

public:
    /// Opens (creating when missing) the key FileName of the current user.
    explicit TRegistryIniFile(const QString &FileName, LongWord AAccess = KEY_ALL_ACCESS);

    TRegistry &RegIniFile() { return FRegistry; }

    /// A string value, or an integer value as decimal text; anything else gives Default.
    QString
    ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    /// An integer value, or a string value read as an integer; anything else gives Default.
    Integer ReadInteger(const QString &Section, const QString &Ident, Integer Default) override;
    void WriteInteger(const QString &Section, const QString &Ident, Integer Value) override;
    Integer ReadBinaryStream(const QString &Section, const QString &Name, TStream *Value) override;
    void WriteBinaryStream(const QString &Section, const QString &Name, TStream *Value) override;
    void ReadSection(const QString &Section, TStrings *Strings) override;
    /// The subkeys of the opened key.
    void ReadSections(TStrings *Strings) override;
    /// Deletes the section's key with everything under it.
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    void UpdateFile() override;

private:
    /// The key of a section, created when asked; null when missing or not valid.
    fw_registry::TRegKey *SectionKey(const QString &Section, bool Create);
    const fw_registry::TRegValue *FindEntry(const QString &Section, const QString &Ident);
    void Put(const QString &Section,
             const QString &Ident,
             TRegDataType Type,
             const QString &Text,
             Integer Int,
             const QByteArray &Bytes);

    TRegistry FRegistry;
};
