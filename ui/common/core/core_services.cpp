/*
 * Keeps a registry of products and their named resource strings, resolves library texts with
 * optional replacement, and supplies version flags, code page conversions and small byte, colour
 * and hook helpers. Registering a product constructs its object, whose init procedure calls back
 * into AddString before the constructor returns. Text lookups read the state last set by
 * SetResStringReplacement and fall back to LoadResString. The repository, that state and the
 * version flags are function-local statics, so callers share one instance of each.
 */
#include "ui/common/core/core_services.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/platform_profile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

QString LoadResString(const TqxResourceString *ResString)
{
    if (ResString == nullptr || ResString->Text == nullptr) {
        return {};
    }
    // No length is passed, so Text must end with a zero character.
    return QString::fromUtf16(ResString->Text);
}

// --- products and the repository ---

TqxProductResourceStrings::TqxProductResourceStrings(const QString &AName,
                                                     TqxProductInitProc AInitProc)
    : FProductName(AName)
    , FInitProc(AInitProc)
{
    // Runs in the constructor body, when the name and the empty list already exist, so the
    // procedure can call AddString on this object.
    InitializeStrings();
}

void TqxProductResourceStrings::AddString(const QString &AName, const TqxResourceString *ResString)
{
    // Kept sorted by name without regard to case; a name that is there already keeps its first
    // record, as a sorted string list ignores duplicates.
    const auto pos = std::lower_bound(FStringNames.begin(),
                                      FStringNames.end(),
                                      AName,
                                      [](const auto &entry, const QString &name) {
                                          return entry.first.compare(name, Qt::CaseInsensitive) < 0;
                                      });
    // lower_bound stops at the first entry not less than AName, so an equal name can only be here.
    // With "Cancel" and "OK" stored, "ok" is dropped, while "Help" goes in between them.
    if (pos != FStringNames.end() && pos->first.compare(AName, Qt::CaseInsensitive) == 0) {
        return;
    }
    // Only the pointer is kept, so the record must outlive this product.
    FStringNames.insert(pos, {AName, ResString});
}

void TqxProductResourceStrings::InitializeStrings()
{
    if (FInitProc != nullptr) {
        FInitProc(this);
    }
}

void TqxResourceStringsRepository::RegisterProduct(const QString &AProductName,
                                                   TqxProductInitProc AInitProc)
{
    // Names are not checked for duplicates. The product is built before it enters the list, so its
    // init procedure cannot yet find it through IndexOfProduct. Holding it by unique_ptr keeps its
    // address stable when the vector grows.
    FProducts.push_back(std::make_unique<TqxProductResourceStrings>(AProductName, AInitProc));
}

void TqxResourceStringsRepository::UnregisterProduct(const QString &AProductName)
{
    const Integer index = IndexOfProduct(AProductName);
    if (index >= 0) {
        // Destroys the product, so pointers obtained for it from GetProduct become invalid. Later
        // products move down one index.
        FProducts.erase(FProducts.begin() + index);
    }
}

Integer TqxResourceStringsRepository::IndexOfProduct(const QString &AProductName) const
{
    for (std::size_t i = 0; i < FProducts.size(); ++i) {
        if (FProducts[i]->ProductName() == AProductName) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

TqxProductResourceStrings *TqxResourceStringsRepository::GetProduct(Integer Index) const
{
    if (Index < 0 || Index >= GetProductCount()) {
        return nullptr;
    }
    return FProducts[static_cast<std::size_t>(Index)].get();
}

void TqxResourceStringsRepository::AddListener(IqxResourceStringsListener *Listener)
{
    // Each listener is held once, so a single RemoveListener is enough. The list does not own it;
    // it must be removed before it is destroyed.
    if (Listener != nullptr
        && std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end()) {
        FListeners.push_back(Listener);
    }
}

void TqxResourceStringsRepository::RemoveListener(IqxResourceStringsListener *Listener)
{
    std::erase(FListeners, Listener);
}

TqxResourceStringsRepository *GetResourceStringsRepository()
{
    static TqxResourceStringsRepository repository;
    return &repository;
}

// --- lookup with replacement ---

namespace {

struct TReplacementState
{
    // Texts runs parallel to Keys or to KeyRecords, depending on Mode: entry i replaces key i.
    TqxResStringReplaceMode Mode = rrmNone;
    QStringList Keys;
    std::vector<const TqxResourceString *> KeyRecords;
    QStringList Texts;
};

TReplacementState &Replacement()
{
    static TReplacementState state;
    return state;
}

} // namespace

void SetResStringReplacement(TqxResStringReplaceMode Mode,
                             const QStringList &Keys,
                             const std::vector<const TqxResourceString *> &KeyRecords,
                             const QStringList &Texts)
{
    TReplacementState &state = Replacement();
    state.Mode = Mode;
    if (Mode == rrmNone) {
        // The fresh state also starts with rrmNone, so this overwrites Mode with the same value
        // while emptying the lists.
        state = TReplacementState{};
        return;
    }
    state.Keys = Keys;
    state.KeyRecords = KeyRecords;
    state.Texts = Texts;
}

QString GetLocalizedResString(const TqxResourceString *ResString)
{
    const TReplacementState &state = Replacement();
    qsizetype index = -1;
    if (state.Mode == rrmByText) {
        // The match is exact and case-sensitive, and the first equal key wins. Different records
        // with the same text therefore share one replacement.
        index = state.Keys.indexOf(LoadResString(ResString));
    } else if (state.Mode == rrmByRecord) {
        // Compares addresses, so two records with equal text can have different replacements.
        const auto it = std::find(state.KeyRecords.begin(), state.KeyRecords.end(), ResString);
        if (it != state.KeyRecords.end()) {
            index = it - state.KeyRecords.begin();
        }
    }
    // A replacement list shorter than its keys must not index past its end.
    if (index < 0 || index >= state.Texts.size()) {
        // Also taken without replacement mode or a matching key, since index is then still -1.
        // With two keys and one text, the second key ends here too.
        return LoadResString(ResString);
    }
    return state.Texts.at(index);
}

// --- version flags ---

TqxVersionFlags CalcVersionFlags(DWORD PlatformId, DWORD Major, DWORD Minor, bool Is64Bit)
{
    TqxVersionFlags f;
    f.OSIsWindows9x = PlatformId == VER_PLATFORM_WIN32_WINDOWS;
    f.OSIsWindows95 = f.OSIsWindows9x && Minor == 0;
    f.OSIsWindows98 = f.OSIsWindows9x && Minor == 10;
    f.OSIsWindowsME = f.OSIsWindows9x && Minor == 90;
    f.OSIsNT = PlatformId == VER_PLATFORM_WIN32_NT;
    f.OSIsWindows2000 = f.OSIsNT && Major == 5 && Minor == 0;
    f.OSIs2000OrLater = f.OSIsNT && Major >= 5;
    // Versions 5.1 and 5.2 both count here; 5.0 is left to OSIsWindows2000.
    f.OSIsWindowsXP = f.OSIsNT && Major == 5 && Minor > 0;
    f.OSIsXPOrLater = f.OSIs2000OrLater && !f.OSIsWindows2000;
    f.OSIs2000OrXP = f.OSIsWindows2000 || f.OSIsWindowsXP;
    // True for any 6.x but not for later majors: version 10.0 sets only OSIsVistaOrLater of these
    // two.
    f.OSIsVista = f.OSIsNT && Major == 6;
    f.OSIsVistaOrLater = f.OSIsNT && Major >= 6;
    f.OSIs64Bit = Is64Bit;
    return f;
}

const TqxVersionFlags &GetVersionFlags()
{
    static const TqxVersionFlags flags = [] {
        BOOL wow64 = 0;
        // A failed call counts as not 64-bit, whatever wow64 holds.
        const bool is64 = IsWow64Process(nullptr, &wow64) != 0 && wow64 != 0;
        return CalcVersionFlags(Win32Platform(), Win32MajorVersion(), Win32MinorVersion(), is64);
    }();
    return flags;
}

// --- text conversions ---

namespace {

constexpr Integer CP_UTF8_PAGE = 65001;

QByteArray CodecName(Integer CodePage)
{
    if (CodePage == 28591) {
        return "ISO-8859-1";
    }
    // Page 1252 becomes "windows-1252". A name the converter does not know is handled by the
    // callers' Latin-1 fallback.
    return "windows-" + QByteArray::number(CodePage);
}

} // namespace

QString MultiByteToWideCP(const QByteArray &Text, Integer CodePage, Integer Count)
{
    // Count is in bytes and may exceed the text, which then is taken whole.
    const QByteArray bytes = Count < 0 ? Text : Text.left(Count);
    if (bytes.isEmpty()) {
        return {};
    }
    if (CodePage == CP_UTF8_PAGE) {
        return QString::fromUtf8(bytes);
    }
    QStringDecoder decoder(CodecName(CodePage).constData());
    if (!decoder.isValid()) {
        // Latin-1 maps every byte to the character of the same number, so unknown pages still
        // yield one character per byte.
        return QString::fromLatin1(bytes);
    }
    return decoder.decode(bytes);
}

QByteArray WideToMultiByteCP(const QString &Text, Integer CodePage, Integer Count)
{
    // Count is in UTF-16 units, not output bytes; the result can be longer than Count.
    const QString text = Count < 0 ? Text : Text.left(Count);
    if (text.isEmpty()) {
        return {};
    }
    if (CodePage == CP_UTF8_PAGE) {
        return text.toUtf8();
    }
    QStringEncoder encoder(CodecName(CodePage).constData());
    if (!encoder.isValid()) {
        return text.toLatin1();
    }
    return encoder.encode(text);
}

QString AnsiToWideCP(const QByteArray &Text, Integer CodePage)
{
    return MultiByteToWideCP(Text, CodePage, -1);
}

QByteArray WideToAnsiCP(const QString &Text, Integer CodePage)
{
    return WideToMultiByteCP(Text, CodePage, -1);
}

QString AnsiToStringCP(const QString &Text, Integer /*CodePage*/)
{
    return Text;
}

QString StringToAnsiCP(const QString &Text, Integer /*CodePage*/)
{
    return Text;
}

QByteArray StringToShortString(const QString &Text)
{
    // Cutting before the conversion keeps the size within one length byte. "AB" gives the bytes 2,
    // 'A', 'B'.
    const QByteArray bytes = Text.left(255).toLatin1();
    QByteArray out;
    out.append(static_cast<char>(bytes.size()));
    out.append(bytes);
    return out;
}

QString ShortStringToString(const QByteArray &Short)
{
    if (Short.isEmpty()) {
        return {};
    }
    // The cast to Byte comes first because char may be signed, which would turn lengths above 127
    // negative.
    const auto length = static_cast<qsizetype>(static_cast<Byte>(Short.at(0)));
    // A length byte larger than the data that follows reads only what is there.
    return QString::fromLatin1(Short.mid(1, std::min(length, Short.size() - 1)));
}

// --- small helpers ---

bool IsBitSetInArray(Integer Bit, const Cardinal *Words, Integer WordCount)
{
    // The negative test also keeps the division and remainder below from yielding negative
    // results. Bit 37 is bit 5 of word 1.
    if (Bit < 0 || Words == nullptr || Bit / 32 >= WordCount) {
        return false;
    }
    return (Words[Bit / 32] & (Cardinal{1} << (Bit % 32))) != 0;
}

Cardinal ColorToARGB(TColor Color, Byte Alpha)
{
    // Red sits in the low byte of the resolved colour but goes above green and blue in the result:
    // 0x00CC8040 with alpha 255 becomes 0xFF4080CC.
    const auto rgb = static_cast<Cardinal>(ColorToRGB(Color));
    const Cardinal r = rgb & 0xFF;
    const Cardinal g = (rgb >> 8) & 0xFF;
    const Cardinal b = (rgb >> 16) & 0xFF;
    return (Cardinal(Alpha) << 24) | (r << 16) | (g << 8) | b;
}

QString TextBeforeBar(const QString &Text)
{
    const qsizetype bar = Text.indexOf(QLatin1Char('|'));
    return bar < 0 ? Text : Text.left(bar);
}

void ZeroFill(void *Dest, Integer Count)
{
    // Without this test a negative count would turn into a huge size_t.
    if (Count > 0) {
        std::memset(Dest, 0, std::size_t(Count));
    }
}

void CopyBlock(const void *Source, void *Dest, Integer Count)
{
    if (Count > 0) {
        std::memmove(Dest, Source, std::size_t(Count));
    }
}

const char *CharPointerAt(const QByteArray &Text, Integer Position)
{
    // Position 1 is the first byte. The position is not checked, and the pointer holds only while
    // Text lives unchanged.
    return Text.constData() + (Position - 1);
}

Integer GetCharByteLength(const QByteArray &Text, Integer Position)
{
    const qsizetype at = qsizetype(Position) - 1;
    if (at < 0 || at >= Text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(Text[at]);
    qsizetype length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        // 0xF5 to 0xFF also reach this branch and count as single bytes, as do 0x80 to 0xC1, which
        // match no branch.
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    // The step ends early at a byte that does not continue the character, and at the end.
    qsizetype step = 1;
    // The bytes E2 82 AC give 3, but E2 82 41 gives 2, so the 'A' is not swallowed.
    while (step < length && at + step < Text.size()
           && (static_cast<unsigned char>(Text[at + step]) & 0xC0) == 0x80) {
        ++step;
    }
    return Integer(step);
}

void CallNotifyEvent(TObject *Sender, const TNotifyEvent &Event)
{
    if (Event.Assigned()) {
        Event(Sender);
    }
}

void InstallThreadHook(HHOOK &Hook, Integer HookKind, HOOKPROC Proc)
{
    // Overwrites any handle already in Hook, so call RemoveHook before installing again.
    Hook = SetWindowsHookEx(HookKind, std::move(Proc), nullptr, 0);
}

void RemoveHook(HHOOK &Hook)
{
    if (Hook != nullptr) {
        UnhookWindowsHookEx(Hook);
        // Clearing the handle makes a second call do nothing.
        Hook = nullptr;
    }
}
