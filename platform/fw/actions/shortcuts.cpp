#include "platform/fw/actions/shortcuts.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/keyboard_layout.h"

#include <array>

namespace {

struct TKeyNameEntry
{
    Word Key;
    const char16_t *Name;
};

// The named keys besides letters, digits and function keys. The layout-dependent keys carry the
// names of a plain US layout, so a stored shortcut reads the same on every machine.
constexpr TKeyNameEntry kKeyNames[] = {
    {VK_BACK, u"BkSp"},
    {VK_TAB, u"Tab"},
    {VK_RETURN, u"Enter"},
    {VK_PAUSE, u"Pause"},
    {VK_CAPITAL, u"Caps Lock"},
    {VK_ESCAPE, u"Esc"},
    {VK_SPACE, u"Space"},
    {VK_PRIOR, u"PgUp"},
    {VK_NEXT, u"PgDn"},
    {VK_END, u"End"},
    {VK_HOME, u"Home"},
    {VK_LEFT, u"Left"},
    {VK_UP, u"Up"},
    {VK_RIGHT, u"Right"},
    {VK_DOWN, u"Down"},
    {VK_SNAPSHOT, u"Prnt Scrn"},
    {VK_INSERT, u"Ins"},
    {VK_DELETE, u"Del"},
    {VK_APPS, u"Application"},
    {VK_MULTIPLY, u"Num *"},
    {VK_ADD, u"Num +"},
    {VK_SUBTRACT, u"Num -"},
    {VK_DECIMAL, u"Num Del"},
    {VK_DIVIDE, u"Num /"},
    {VK_NUMLOCK, u"Num Lock"},
    {VK_SCROLL, u"Scroll Lock"},
    {VK_OEM_1, u";"},
    {VK_OEM_PLUS, u"="},
    {VK_OEM_COMMA, u","},
    {VK_OEM_MINUS, u"-"},
    {VK_OEM_PERIOD, u"."},
    {VK_OEM_2, u"/"},
    {VK_OEM_3, u"`"},
    {VK_OEM_4, u"["},
    {VK_OEM_5, u"\\"},
    {VK_OEM_6, u"]"},
    {VK_OEM_7, u"'"},
};

constexpr TShortCut kModifierMask = scShift | scCtrl | scAlt;

// Removes Prefix from the front of Text when it is there (any letter case).
bool TakePrefix(QStringView &Text, QStringView Prefix)
{
    if (Text.size() >= Prefix.size()
        && Text.left(Prefix.size()).compare(Prefix, Qt::CaseInsensitive) == 0) {
        Text = Text.mid(Prefix.size());
        return true;
    }
    return false;
}

} // namespace

TShortCut ShortCut(Word Key, TShiftState Shift)
{
    if ((Key & 0xFF00) != 0) {
        return 0;
    }
    TShortCut result = Key;
    if (Shift.Contains(ssShift)) {
        result |= scShift;
    }
    if (Shift.Contains(ssCtrl)) {
        result |= scCtrl;
    }
    if (Shift.Contains(ssAlt)) {
        result |= scAlt;
    }
    return result;
}

void ShortCutToKey(TShortCut ShortCut, Word &Key, TShiftState &Shift)
{
    Key = static_cast<Word>(ShortCut & ~kModifierMask);
    Shift = {};
    if ((ShortCut & scShift) != 0) {
        Shift.Include(ssShift);
    }
    if ((ShortCut & scCtrl) != 0) {
        Shift.Include(ssCtrl);
    }
    if ((ShortCut & scAlt) != 0) {
        Shift.Include(ssAlt);
    }
}

QString KeyName(Word Key)
{
    if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) {
        return QString(QChar(Key));
    }
    if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) {
        return QString(QChar(u'0' + (Key - VK_NUMPAD0)));
    }
    if (Key >= VK_F1 && Key <= VK_F24) {
        return QStringLiteral("F%1").arg(Key - VK_F1 + 1);
    }
    for (const TKeyNameEntry &entry : kKeyNames) {
        if (entry.Key == Key) {
            return QString::fromUtf16(entry.Name);
        }
    }
    // Any other key (media keys, the extra key of European keyboards) goes by the layout's name.
    return KeyNameText(Key);
}

QString ShortCutToText(TShortCut ShortCut)
{
    // Only the low byte names the key; bits between it and the modifiers are not part of a
    // shortcut and give no text.
    if ((ShortCut & ~kModifierMask & 0xFF00) != 0) {
        return QString();
    }
    const QString name = KeyName(static_cast<Word>(ShortCut & 0xFF));
    if (name.isEmpty()) {
        return QString();
    }
    QString result;
    if ((ShortCut & scShift) != 0) {
        result += u"Shift+";
    }
    if ((ShortCut & scCtrl) != 0) {
        result += u"Ctrl+";
    }
    if ((ShortCut & scAlt) != 0) {
        result += u"Alt+";
    }
    return result + name;
}

TShortCut TextToShortCut(const QString &Text)
{
    QStringView rest(Text);
    TShortCut shift = 0;
    for (;;) {
        if (TakePrefix(rest, u"Shift+")) {
            shift |= scShift;
        } else if (TakePrefix(rest, u"^")) {
            shift |= scCtrl;
        } else if (TakePrefix(rest, u"Ctrl+")) {
            shift |= scCtrl;
        } else if (TakePrefix(rest, u"Alt+")) {
            shift |= scAlt;
        } else {
            break;
        }
    }
    if (rest.isEmpty()) {
        return 0;
    }
    // The names of the key codes from 8 upwards, made once: the first with the name wins.
    static const std::array<QString, 0x100> names = [] {
        std::array<QString, 0x100> table;
        for (Word key = 0x08; key <= 0xFF; ++key) {
            table[key] = KeyName(key);
        }
        return table;
    }();
    for (Word key = 0x08; key <= 0xFF; ++key) {
        if (!names[key].isEmpty() && rest.compare(names[key], Qt::CaseInsensitive) == 0) {
            return key | shift;
        }
    }
    return 0;
}

Integer TShortCutList::Add(const QString &Text)
{
    FItems.push_back({Text, TextToShortCut(Text)});
    return Count() - 1;
}

Integer TShortCutList::AddShortCut(TShortCut ShortCut)
{
    FItems.push_back({ShortCutToText(ShortCut), ShortCut});
    return Count() - 1;
}

void TShortCutList::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
}

TShortCut TShortCutList::ShortCuts(Integer Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].ShortCut;
}

QString TShortCutList::Strings(Integer Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Text;
}

void TShortCutList::Delete(Integer Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

Integer TShortCutList::IndexOfShortCut(TShortCut ShortCut) const
{
    if (ShortCut == 0) {
        return -1;
    }
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].ShortCut == ShortCut) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}
