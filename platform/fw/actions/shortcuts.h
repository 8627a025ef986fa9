#pragma once

// Keyboard shortcuts: a key code in the low byte and the modifier flags in the high byte, their
// text form ("Shift+", "Ctrl+", "Alt+" in that order, then the key's name) from our own key-name
// table, and the list of extra shortcuts an action may carry.
//
// The text form is what the program stores in its files, so the table's keys must not depend on
// the desktop's keyboard layout or on Qt's own shortcut texts (which order the modifiers
// differently); only keys outside the table take the layout's (untranslated) names.

#include "platform/fw/actions/shift_state.h"
#include "platform/win/types.h"

#include <QString>

#include <vector>

using TShortCut = Word;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

/// The shortcut of a key with modifiers; 0 when the key does not fit the low byte.
TShortCut ShortCut(Word Key, TShiftState Shift);
/// Splits a shortcut into its key and modifiers (ssShift, ssCtrl, ssAlt).
void ShortCutToKey(TShortCut ShortCut, Word &Key, TShiftState &Shift);

/// The name of a key without modifiers: "A".."Z", "0".."9" (the keypad digits too), "F1".."F24",
/// "BkSp", "Tab", "Enter", "Esc", "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right",
/// "Down", "Ins", "Del", and the names of the few other keys our table knows ("Num +", ...); any
/// other key has the name the keyboard layout gives it ("Volume Up"); empty for a key without a
/// name (the modifier keys among them).
QString KeyName(Word Key);

/// "Shift+", "Ctrl+", "Alt+" (those that apply, in that order) and the key's name; empty for 0
/// and for a key without a name.
QString ShortCutToText(TShortCut ShortCut);

/// Reads the text form: the prefixes "Shift+", "Ctrl+", "Alt+" and "^" (Ctrl) in any order and
/// letter case, then a key name in any letter case. The first key code from 8 upwards with that
/// name is taken, so "5" is the digit key, never the keypad's. Text that does not parse gives 0.
TShortCut TextToShortCut(const QString &Text);

/// The secondary shortcuts of an action, kept with their texts in the order added.
class TShortCutList
{
public:
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    /// Adds a shortcut by its text (which may not parse: it is then kept with shortcut 0) and
    /// returns its index.
    Integer Add(const QString &Text);
    Integer AddShortCut(TShortCut ShortCut);
    /// The shortcut and text at Index; EListError outside 0 .. Count-1.
    TShortCut ShortCuts(Integer Index) const;
    QString Strings(Integer Index) const;
    void Delete(Integer Index);
    void Clear() { FItems.clear(); }
    /// The index of the first entry with that shortcut, or -1 (never for 0).
    Integer IndexOfShortCut(TShortCut ShortCut) const;

    friend bool operator==(const TShortCutList &, const TShortCutList &) = default;

private:
    struct TItem
    {
        QString Text;
        TShortCut ShortCut = 0;
        friend bool operator==(const TItem &, const TItem &) = default;
    };
    void CheckIndex(Integer Index) const;
    std::vector<TItem> FItems;
};
