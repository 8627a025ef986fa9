#pragma once

// The current user's registry: a tree of keys with typed values, kept in one file.
//
// Keys hold subkeys (listed in name order) and values (listed in creation order); names match
// without regard to case and keep the spelling they were created with. A value is a string, an
// expandable string, a 32-bit integer or binary data.
//
// All registry objects of the process share one store per file while any of them is alive; it
// is read when the first one opens it and saved when changes are flushed (by its users, and
// at the latest when the last user lets it go). A file that cannot be parsed reads as an
// empty registry and is kept as "<file>.damaged" when the store is next saved; a file that
// exists but cannot be read at all is never overwritten.
//
// File format (UTF-8 text, one record per line, fields separated by a tab, "\n" line ends):
//
//     QuillonRegistry <TAB> 1                      header, format version 1
//     K [<TAB> name]...                            a key, by its path from the root
//     S <TAB> name <TAB> text                      string value of the last key
//     X <TAB> name <TAB> text                      expandable string value
//     D <TAB> name <TAB> decimal                   32-bit integer value
//     B <TAB> name <TAB> hex                       binary value, two hex digits per byte
//     End <TAB> keys <TAB> values                  the number of K lines and of value lines
//
// Names and texts escape "\" as "\\", tab as "\t", line feed as "\n", carriage return as "\r",
// other control characters as "\xHH" and unpaired UTF-16 surrogates as "\uHHHH". Keys are
// written parents first. Anything else (a missing or short trailer, a count that does not
// match, a value before any key, a duplicate key or value, a bad escape, invalid UTF-8, a name
// over the limits) makes the file damaged as a whole.

#include "platform/win/types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

namespace fw_registry {

inline constexpr qsizetype MaxKeyNameLength = 255;
inline constexpr qsizetype MaxValueNameLength = 16383;
inline constexpr qsizetype MaxKeyDepth = 512;
inline constexpr qsizetype MaxValueBytes = 16 * 1024 * 1024;
inline constexpr qint64 MaxStoreBytes = 64 * 1024 * 1024;

struct TRegValue
{
    QString Name;
    TRegDataType Type = rdUnknown;
    QString Text;     // rdString, rdExpandString
    Integer Int = 0;  // rdInteger
    QByteArray Bytes; // rdBinary
};

struct TRegKey
{
    QString Name;
    std::vector<std::unique_ptr<TRegKey>> SubKeys; // in name order (any case)
    std::vector<TRegValue> Values;                 // in creation order

    TRegKey *FindSubKey(const QString &AName) const;
    /// The subkey of that name, created when missing.
    TRegKey *AddSubKey(const QString &AName);
    bool RemoveSubKey(const QString &AName);
    TRegValue *FindValue(const QString &AName);
    const TRegValue *FindValue(const QString &AName) const;
    /// The value of that name, created (as rdUnknown) when missing.
    TRegValue &SetValue(const QString &AName);
    bool RemoveValue(const QString &AName);
};

/// Splits a key path at "\" (empty parts are skipped). False when a part or the depth is over
/// the limits.
bool SplitKeyPath(const QString &Path, QStringList &Parts);

class TRegistryStore
{
public:
    /// The store of the current registry file, shared while any user holds it.
    static std::shared_ptr<TRegistryStore> Acquire();

    explicit TRegistryStore(const QString &FileName);
    ~TRegistryStore();
    TRegistryStore(const TRegistryStore &) = delete;
    TRegistryStore &operator=(const TRegistryStore &) = delete;

    const QString &FileName() const { return FFileName; }
    bool WasDamaged() const { return FDamaged; }

    TRegKey *Root() { return &FRoot; }
    /// The key at Parts from the root, or null.
    TRegKey *Find(const QStringList &Parts);
    /// The key at Parts, created with its missing parents.
    TRegKey *Create(const QStringList &Parts);
    /// Removes the key at Parts with everything under it; false when missing (or the root).
    bool Delete(const QStringList &Parts);

    /// Records that the tree changed and has to be saved.
    void Changed() { FDirty = true; }
    /// Saves pending changes. False with a reason when the file cannot be written.
    bool Flush(QString &Error);

    static QByteArray Serialize(const TRegKey &Root);
    /// Fills Root from the bytes; false (and Root emptied) when they are damaged.
    static bool Parse(const QByteArray &Bytes, TRegKey &Root);

private:
    QString FFileName;
    TRegKey FRoot;
    bool FDirty = false;
    bool FDamaged = false; // the file could not be parsed: keep it aside before saving
    QString FUnreadable;   // the file exists but could not be read: never overwrite it
};

} // namespace fw_registry
