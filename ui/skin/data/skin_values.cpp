/*
 * Translates between the text values of a skin's INI sections and typed values. The geometry,
 * alignment and keyword readers go through ReadPresent, which lets them give a missing key its own
 * default and still treat an empty value as content. Geometry text is split by ParseNumbers and
 * built by JoinNumbers, while the keyword types share ReadKeyword and WriteKeyword, whose word
 * tables are indexed by enumerator value. No state is kept between calls, so they need no
 * particular order; the list readers append to the list they are given.
 */
#include "ui/skin/data/skin_values.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"

#include <array>

namespace {

// Read with this default, a key that is present (even with an empty value) is told apart from
// a missing one: no value of a skin holds a NUL character.
const QString &MissingMark()
{
    // One character long, so it differs from an empty string. A default-built QString compares
    // equal to an empty value, and ReadPresent would then take such a value for a missing key.
    static const QString mark(QChar(0));
    return mark;
}

// On false, Value holds the mark and not an empty string, so callers must test the result before
// using it.
bool ReadPresent(TCustomIniFile *Ini, const QString &Section, const QString &Key, QString &Value)
{
    Value = Ini->ReadString(Section, Key, MissingMark());
    return Value != MissingMark();
}

// Gives the comma-separated form that ParseNumbers splits again, without blanks or a trailing
// comma: 1, 20 and 300 become "1,20,300".
QString JoinNumbers(const Integer *Values, Integer Count)
{
    QString text;
    for (Integer i = 0; i < Count; ++i) {
        if (i > 0) {
            text += QLatin1Char(',');
        }
        text += QString::number(Values[i]);
    }
    return text;
}

// Turns the index of the matching word into the enumerator, so Words must follow the enumerator
// order from 0. Missing is returned when the key is absent, Other when its text is not in the
// table, an empty text included. The comparison is case-sensitive: "mkPush" does not match
// "mkpush" and gives Other.
template<class E, std::size_t N>
E ReadKeyword(TCustomIniFile *Ini,
              const QString &Section,
              const QString &Key,
              const std::array<const char *, N> &Words,
              E Missing,
              E Other)
{
    QString value;
    if (!ReadPresent(Ini, Section, Key, value)) {
        return Missing;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (value == QLatin1String(Words[i])) {
            return E(i);
        }
    }
    return Other;
}

// Writes the word at the enumerator's index. A value past the table is cut to the last word
// instead of indexing out of bounds: 5 in the three-word stretch table gives index 2, "stvert". A
// negative value ends there too, because the conversion to size_t makes it huge.
template<class E, std::size_t N>
void WriteKeyword(TCustomIniFile *Ini,
                  const QString &Section,
                  const QString &Key,
                  const std::array<const char *, N> &Words,
                  E Value)
{
    const std::size_t i = std::size_t(Value) < N ? std::size_t(Value) : N - 1;
    Ini->WriteString(Section, Key, QLatin1String(Words[i]));
}

// In this and the following tables the position of a word is the value of its enumerator.
// Reordering a table or its enum alone would change what existing skins mean.
constexpr std::array<const char *, 3> StretchWords = {"stfull", "sthorz", "stvert"};
constexpr std::array<const char *, 7> MorphWords = {"mkdefault",
                                                    "mkgradient",
                                                    "mkleftgradient",
                                                    "mkrightgradient",
                                                    "mkleftslide",
                                                    "mkrightslide",
                                                    "mkpush"};
constexpr std::array<const char *, 6> InactiveWords
    = {"iebrightness", "iedarkness", "iegrayscale", "ienoise", "iesplitblur", "ieinvert"};
constexpr std::array<const char *, 2> PlacementWords = {"fphorizontal", "fpvertical"};
constexpr std::array<const char *, 3> RegulatorWords = {"rkround", "rkhorizontal", "rkvertical"};
constexpr std::array<const char *, 2> GaugeWords = {"gkhorizontal", "gkvertical"};
constexpr std::array<const char *, 7> CommandWords = {"cmclose",
                                                      "cmmaximize",
                                                      "cmminimize",
                                                      "cmsysmenu",
                                                      "cmdefault",
                                                      "cmrollup",
                                                      "cmminimizetotray"};
// Indexed by TFontStyle. ReadFontStyle searches for these words as substrings, so none of them may
// be contained in another.
constexpr std::array<const char *, 4> FontStyleWords
    = {"fsbold", "fsitalic", "fsunderline", "fsstrikeout"};

} // namespace

// Collects digits and closes a number at each comma and once more at the end, so "10, 20" stores
// 10 and 20. Other characters are skipped without ending a number: "1 2,3" gives 12 and 3. When an
// error is raised, the numbers before it are already in Values.
void ParseNumbers(const QString &Text, Integer *Values, Integer Count)
{
    Integer found = 0;
    QString digits;
    auto close = [&] {
        // Raises the platform's conversion error for an empty or too large number.
        const Integer value = StrToInt(digits);
        // Checked before the store, so a fifth number in a rectangle text raises instead of
        // writing past the end of Values.
        if (found >= Count) {
            throw CreateFmt<EConvertError>(SInvalidInteger, {Text});
        }
        Values[found++] = value;
        digits.clear();
    };
    for (const QChar c : Text) {
        if (c == QLatin1Char(',')) {
            close();
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    // The last number has no comma after it. With digits empty at this point, an empty text or a
    // trailing comma raises the conversion error.
    close();
    // Surplus numbers were stopped in close, so only too few can be found here: "1,2,3" read as a
    // rectangle leaves found at 3.
    if (found != Count) {
        throw CreateFmt<EConvertError>(SInvalidInteger, {QString()});
    }
}

TPoint ParsePoint(const QString &Text)
{
    // Parsing into a local array keeps a half-read point from reaching the caller when an error is
    // raised.
    std::array<Integer, 2> v{};
    ParseNumbers(Text, v.data(), 2);
    return TPoint{v[0], v[1]};
}

TRect ParseRect(const QString &Text)
{
    std::array<Integer, 4> v{};
    // The order is left, top, right, bottom, so the last two numbers are edges and not a size:
    // "10,20,110,60" is 100 wide and 40 high.
    ParseNumbers(Text, v.data(), 4);
    return TRect{v[0], v[1], v[2], v[3]};
}

TRect ReadRect(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    QString value;
    // Only an absent key gives the zero rectangle. A key with an empty value counts as present and
    // raises in ParseRect.
    return ReadPresent(Ini, Section, Key, value) ? ParseRect(value) : TRect{};
}

void WriteRect(TCustomIniFile *Ini, const QString &Section, const QString &Key, const TRect &V)
{
    const std::array<Integer, 4> v = {V.Left, V.Top, V.Right, V.Bottom};
    Ini->WriteString(Section, Key, JoinNumbers(v.data(), 4));
}

TPoint ReadPoint(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    QString value;
    return ReadPresent(Ini, Section, Key, value) ? ParsePoint(value) : TPoint{};
}

void WritePoint(TCustomIniFile *Ini, const QString &Section, const QString &Key, TPoint V)
{
    const std::array<Integer, 2> v = {V.X, V.Y};
    Ini->WriteString(Section, Key, JoinNumbers(v.data(), 2));
}

// Only the number 1 is true; 0, 2 and -1 read as false, as does a missing key.
bool ReadBoolean(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    return Ini->ReadInteger(Section, Key, 0) == 1;
}

void WriteBoolean(TCustomIniFile *Ini, const QString &Section, const QString &Key, bool V)
{
    Ini->WriteInteger(Section, Key, V ? 1 : 0);
}

// Looks for each style word anywhere in the text, so order and separators do not matter:
// "fsitalic,fsbold" gives bold and italic. A missing key or unknown words leave the set empty.
TFontStyles ReadFontStyle(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    const QString value = Ini->ReadString(Section, Key, QString());
    TFontStyles styles;
    for (std::size_t i = 0; i < FontStyleWords.size(); ++i) {
        if (value.contains(QLatin1String(FontStyleWords[i]), Qt::CaseSensitive)) {
            styles.Include(TFontStyle(i));
        }
    }
    return styles;
}

void WriteFontStyle(TCustomIniFile *Ini, const QString &Section, const QString &Key, TFontStyles V)
{
    QStringList words;
    for (std::size_t i = 0; i < FontStyleWords.size(); ++i) {
        if (V.Contains(TFontStyle(i))) {
            words << QLatin1String(FontStyleWords[i]);
        }
    }
    // With no style set this writes an empty value, which ReadFontStyle turns back into an empty
    // set.
    Ini->WriteString(Section, Key, words.join(QLatin1Char(',')));
}

// A missing key is centered, while a present text other than the two tested words, even an empty
// one, is right-justified.
TAlignment ReadAlignment(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    QString value;
    if (!ReadPresent(Ini, Section, Key, value)) {
        return taCenter;
    }
    if (value == QLatin1String("taleftjustify")) {
        return taLeftJustify;
    }
    return value == QLatin1String("tacenter") ? taCenter : taRightJustify;
}

void WriteAlignment(TCustomIniFile *Ini, const QString &Section, const QString &Key, TAlignment V)
{
    const char *word = V == taLeftJustify ? "taleftjustify"
                       : V == taCenter    ? "tacenter"
                                          : "tarightjustify";
    Ini->WriteString(Section, Key, QLatin1String(word));
}

// Unknown text reads as stHorz, the middle enumerator, and not as the last one.
TqsStretchType ReadStretchType(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    QString value;
    if (!ReadPresent(Ini, Section, Key, value) || value == QLatin1String("stfull")) {
        return stFull;
    }
    return value == QLatin1String("stvert") ? stVert : stHorz;
}

void WriteStretchType(TCustomIniFile *Ini,
                      const QString &Section,
                      const QString &Key,
                      TqsStretchType V)
{
    WriteKeyword(Ini, Section, Key, StretchWords, V);
}

TqsMorphKind ReadMorphKind(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    return ReadKeyword(Ini, Section, Key, MorphWords, mkDefault, mkDefault);
}

void WriteMorphKind(TCustomIniFile *Ini, const QString &Section, const QString &Key, TqsMorphKind V)
{
    WriteKeyword(Ini, Section, Key, MorphWords, V);
}

// A missing key gives ieBrightness, but unknown text gives ieGrayScale, which is neither the first
// nor the last word of the table.
TqsInactiveEffect
ReadInactiveEffect(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    return ReadKeyword(Ini, Section, Key, InactiveWords, ieBrightness, ieGrayScale);
}

TqsFramesPlacement
ReadFramesPlacement(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    return ReadKeyword(Ini, Section, Key, PlacementWords, fpHorizontal, fpVertical);
}

void WriteFramesPlacement(TCustomIniFile *Ini,
                          const QString &Section,
                          const QString &Key,
                          TqsFramesPlacement V)
{
    WriteKeyword(Ini, Section, Key, PlacementWords, V);
}

TqsRegulatorKind ReadRegulatorKind(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    return ReadKeyword(Ini, Section, Key, RegulatorWords, rkRound, rkVertical);
}

void WriteRegulatorKind(TCustomIniFile *Ini,
                        const QString &Section,
                        const QString &Key,
                        TqsRegulatorKind V)
{
    WriteKeyword(Ini, Section, Key, RegulatorWords, V);
}

TqsGaugeKind ReadGaugeKind(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    return ReadKeyword(Ini, Section, Key, GaugeWords, gkHorizontal, gkVertical);
}

void WriteGaugeKind(TCustomIniFile *Ini, const QString &Section, const QString &Key, TqsGaugeKind V)
{
    WriteKeyword(Ini, Section, Key, GaugeWords, V);
}

// A missing key gives cmDefault, which is the fifth word and not the first; unknown text gives the
// last, cmMinimizeToTray.
TqsStdCommand ReadCommand(TCustomIniFile *Ini, const QString &Section, const QString &Key)
{
    return ReadKeyword(Ini, Section, Key, CommandWords, cmDefault, cmMinimizeToTray);
}

void WriteCommand(TCustomIniFile *Ini, const QString &Section, const QString &Key, TqsStdCommand V)
{
    WriteKeyword(Ini, Section, Key, CommandWords, V);
}

// Name is part of each key, so several line lists can share a section: "hint" with a count of 2
// reads "hintline0" and "hintline1".
void ReadLineList(TCustomIniFile *Ini, const QString &Section, const QString &Name, TStrings *List)
{
    // The cap bounds large counts only; a zero or negative count skips the loop and leaves List as
    // it was.
    const Integer count = std::min(Ini->ReadInteger(Section, Name + QLatin1String("linecount"), 0),
                                   MaxSkinListEntries);
    for (Integer i = 0; i < count; ++i) {
        // A gap in the numbering adds an empty line, so the lines after it keep their places.
        List->Add(
            Ini->ReadString(Section, Name + QLatin1String("line") + QString::number(i), QString()));
    }
}

void WriteLineList(TCustomIniFile *Ini, const QString &Section, const QString &Name, TStrings *List)
{
    Ini->WriteInteger(Section, Name + QLatin1String("linecount"), List->Count());
    for (Integer i = 0; i < List->Count(); ++i) {
        Ini->WriteString(
            Section, Name + QLatin1String("line") + QString::number(i), List->Strings(i));
    }
}

// Only the count key carries Name. The entries have bare numbers as keys, so two such lists in one
// section would read the same entries.
void ReadCountedList(TCustomIniFile *Ini,
                     const QString &Section,
                     const QString &Name,
                     TStrings *List)
{
    const Integer count
        = std::min(Ini->ReadInteger(Section, Name + QLatin1String("count"), 0), MaxSkinListEntries);
    for (Integer i = 0; i < count; ++i) {
        List->Add(Ini->ReadString(Section, QString::number(i), QString()));
    }
}

// Stops at the first section without keys; a section heading with nothing under it counts as
// absent.
bool HasRequiredSections(TCustomIniFile *Ini)
{
    static const char *const required[]
        = {"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS"};
    for (const char *name : required) {
        // A fresh list for each section, so that keys found in an earlier one cannot count for
        // this one.
        TStringList keys;
        Ini->ReadSection(QLatin1String(name), &keys);
        if (keys.Count() == 0) {
            return false;
        }
    }
    return true;
}
