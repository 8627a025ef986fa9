#pragma once

// The small core shared by the user-interface component libraries: the libraries' exception
// class, the repository through which each library product publishes its resource strings and
// the lookup every library text goes through, the version flags computed once from the platform
// profile, text conversions between code pages, and a few helpers on bits, colours, method
// pointers and thread hooks.

#include "platform/fw/base_exception.h"
#include "platform/fw/events.h"
#include "platform/win/window/window_hooks.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

/// The exception class of the component libraries.
class EqxException : public Exception
{
public:
    using Exception::Exception;
};

/// A resource string: the text a library shows, identified by the record's address.
struct TqxResourceString
{
    const char16_t *Text;
};

/// The resource string's own text (the lookup without replacement).
QString LoadResString(const TqxResourceString *ResString);

/// The product's init procedure adds its strings (AddString) while the product is created.
class TqxProductResourceStrings;
using TqxProductInitProc = void (*)(TqxProductResourceStrings *Product);

class TqxProductResourceStrings
{
public:
    TqxProductResourceStrings(const QString &AName, TqxProductInitProc AInitProc);
    TqxProductResourceStrings(const TqxProductResourceStrings &) = delete;
    TqxProductResourceStrings &operator=(const TqxProductResourceStrings &) = delete;

    const QString &ProductName() const { return FProductName; }
    /// Names of the product's strings, sorted without regard to case and each name once; each
    /// name's object is its record.
    Integer StringCount() const { return static_cast<Integer>(FStringNames.size()); }
    QString StringName(Integer Index) const { return FStringNames.at(std::size_t(Index)).first; }
    const TqxResourceString *StringRecord(Integer Index) const
    {
        return FStringNames.at(std::size_t(Index)).second;
    }

    void AddString(const QString &AName, const TqxResourceString *ResString);
    void InitializeStrings();

private:
    QString FProductName;
    std::vector<std::pair<QString, const TqxResourceString *>> FStringNames;
    TqxProductInitProc FInitProc;
};

/// Objects that want to hear about changed texts register here.
class IqxResourceStringsListener
{
public:
    virtual ~IqxResourceStringsListener() = default;
    virtual void TranslationChanged() = 0;
};

class TqxResourceStringsRepository
{
public:
    TqxResourceStringsRepository() = default;
    TqxResourceStringsRepository(const TqxResourceStringsRepository &) = delete;
    TqxResourceStringsRepository &operator=(const TqxResourceStringsRepository &) = delete;

    void RegisterProduct(const QString &AProductName, TqxProductInitProc AInitProc);
    /// Removes the first product with exactly that name (letter case counts).
    void UnregisterProduct(const QString &AProductName);
    Integer IndexOfProduct(const QString &AProductName) const;
    TqxProductResourceStrings *GetProduct(Integer Index) const;
    Integer GetProductCount() const { return static_cast<Integer>(FProducts.size()); }

    void AddListener(IqxResourceStringsListener *Listener);
    void RemoveListener(IqxResourceStringsListener *Listener);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }

private:
    std::vector<std::unique_ptr<TqxProductResourceStrings>> FProducts;
    std::vector<IqxResourceStringsListener *> FListeners;
};

/// The process-wide repository, created on first use.
TqxResourceStringsRepository *GetResourceStringsRepository();

/// How GetLocalizedResString finds a replacement text.
enum TqxResStringReplaceMode : Byte {
    rrmByText = 0,   // the loaded text is looked up among the keys
    rrmByRecord = 1, // the record is looked up among the key records
    rrmNone = 2      // no replacement (the start state)
};

/// Supplies replacement texts: Keys (mode 0) or KeyRecords (mode 1) index into Texts. Mode 2
/// drops both lists.
void SetResStringReplacement(TqxResStringReplaceMode Mode,
                             const QStringList &Keys,
                             const std::vector<const TqxResourceString *> &KeyRecords,
                             const QStringList &Texts);

/// The text of a library resource string, or its replacement.
QString GetLocalizedResString(const TqxResourceString *ResString);

/// Version flags of the platform, computed once from the platform profile.
struct TqxVersionFlags
{
    bool OSIsWindows9x = false;
    bool OSIsWindows95 = false;
    bool OSIsWindows98 = false;
    bool OSIsWindowsME = false;
    bool OSIsNT = false;
    bool OSIsWindows2000 = false;
    bool OSIs2000OrLater = false;
    bool OSIsWindowsXP = false;
    bool OSIsXPOrLater = false;
    bool OSIs2000OrXP = false;
    bool OSIsVista = false;
    bool OSIsVistaOrLater = false;
    bool OSIs64Bit = false;
};

/// The flags for a platform id, version and 64-bit answer.
TqxVersionFlags CalcVersionFlags(DWORD PlatformId, DWORD Major, DWORD Minor, bool Is64Bit);
/// The flags of this process (from the platform profile; never change after the first call).
const TqxVersionFlags &GetVersionFlags();

// Text conversions. Code page 65001 is UTF-8; the others go through the named converters.
QString MultiByteToWideCP(const QByteArray &Text, Integer CodePage, Integer Count = -1);
QByteArray WideToMultiByteCP(const QString &Text, Integer CodePage, Integer Count = -1);
QString AnsiToWideCP(const QByteArray &Text, Integer CodePage);
QByteArray WideToAnsiCP(const QString &Text, Integer CodePage);
/// Plain copies: the code page is not used (strings read from or written to streams).
QString AnsiToStringCP(const QString &Text, Integer CodePage);
QString StringToAnsiCP(const QString &Text, Integer CodePage);
/// A length byte followed by at most 255 Latin-1 characters, and back.
QByteArray StringToShortString(const QString &Text);
QString ShortStringToString(const QByteArray &Short);

/// Whether bit Bit (0..255) is set: bit n is bit n mod 32 of word n div 32. Words beyond
/// WordCount count as clear.
bool IsBitSetInArray(Integer Bit, const Cardinal *Words, Integer WordCount);
/// Alpha in the top byte, then red, green and blue, after system colours are resolved.
Cardinal ColorToARGB(TColor Color, Byte Alpha = 255);
/// The text before its first "|" (the whole text without one).
QString TextBeforeBar(const QString &Text);

/// Count zero bytes from Dest on; nothing for a count of 0 or less.
void ZeroFill(void *Dest, Integer Count);
/// Copies Count bytes from Source to Dest; the two may overlap.
void CopyBlock(const void *Source, void *Dest, Integer Count);
/// The address of the character at the 1-based position of a byte text.
const char *CharPointerAt(const QByteArray &Text, Integer Position);
/// The bytes of the (possibly multi-byte) character at the 1-based position of a text in the
/// system's multi-byte code (UTF-8): the step to the next character, never past the text's end;
/// 0 at its end, 1 for a byte that starts no character.
Integer GetCharByteLength(const QByteArray &Text, Integer Position);

/// Calls the event with the sender when it is assigned.
void CallNotifyEvent(TObject *Sender, const TNotifyEvent &Event);
/// Whether two handlers name the same code and object.
template<class Sig>
bool SameHandler(const TMethod<Sig> &A, const TMethod<Sig> &B)
{
    return A == B;
}

/// Installs a hook for the calling thread and stores its handle.
void InstallThreadHook(HHOOK &Hook, Integer HookKind, HOOKPROC Proc);
/// Removes the hook when set and clears the handle.
void RemoveHook(HHOOK &Hook);
