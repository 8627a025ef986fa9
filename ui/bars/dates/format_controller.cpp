/*
 * Turns the locale's date, time and currency settings into the edit masks, regular-expression
 * masks and display formats of the date editors. A format string is first scanned into a list of
 * typed parts, and the mask builders then walk that list, so they agree on which fields exist and
 * in what order. The controller keeps the results, leaves values marked as fixed alone, and
 * rebuilds the rest when the regional settings or the translation change. Observers are told only
 * after the rebuild. A hidden window, which exists while there are observers, receives the
 * system's messages.
 */
#include "ui/bars/dates/format_controller.h"

#include "platform/fw/application.h"
#include "platform/fw/date_formats.h"
#include "platform/win/locale.h"
#include "platform/win/window_core.h"
#include "ui/bars/dates/library_strings.h"

#include <algorithm>

namespace {

// The controller that FormatControllerInstance hands out. The first one constructed enters itself
// here, whoever made it, and its destructor clears the pointer again.
TqcFormatController *SharedController = nullptr;
// Set when the shared instance was made by FormatControllerInstance (and so is ours to free).
// A plain pointer: freed by the library's end, never by the exit's destructors, which may run
// after the resource-string repository it unregisters from is gone.
TqcFormatController *OwnedController = nullptr;

// Reads from the calling thread's locale. The fallback is used only when the call fails; an item
// that is present but empty comes back empty.
QString LocaleItem(LCTYPE item, const QString &fallback = QString())
{
    QString text;
    if (GetLocaleInfo(GetThreadLocale(), item, text) == 0) {
        return fallback;
    }
    return text;
}

// One scan of a format, with what it met.
struct TFormatScan
{
    TqcDateTimeFormatInfo &Info;
    bool TwelveHour = false;
};

// Keeps Parts and PresentKinds in step. Neighbouring literals are merged into one part. Separators
// may repeat, but any other kind is taken only once and the first wins: in "dddd, d" the second
// day is dropped while the literal between them stays.
void AddPart(TqcDateTimeFormatInfo &info, Byte kind, const QString &text)
{
    if (kind == fpkLiteral) {
        if (!info.Parts.empty() && info.Parts.back().PartKind == fpkLiteral) {
            info.Parts.back().PartText += text;
        } else {
            info.Parts.push_back({fpkLiteral, text});
        }
        info.PresentKinds[fpkLiteral] = true;
        return;
    }
    if (kind != fpkDateSeparator && kind != fpkTimeSeparator && info.PresentKinds[kind]) {
        return;
    }
    info.Parts.push_back({kind, text});
    info.PresentKinds[kind] = true;
}

bool ScanFormat(const QString &format, Integer level, TFormatScan &scan);

// Expands a locale format in place of a letter that stands for it. The parts go into the same
// list, so a field met earlier is not added again.
bool ScanNested(LCTYPE item, Integer level, TFormatScan &scan)
{
    return ScanFormat(LocaleItem(item), level + 1, scan);
}

bool ScanFormat(const QString &format, Integer level, TFormatScan &scan)
{
    // Stops the expansion from running on: the caller's format is level 0 and a locale format
    // inside it level 1. A reference met at level 1 adds nothing and still counts as success, so a
    // format that refers to itself ends here.
    if (level >= 2) {
        return true;
    }
    TqcDateTimeFormatInfo &info = scan.Info;
    QChar lastLetter = u' ';
    bool metHour = false;
    bool metDayPeriod = false;
    qsizetype index = 0;
    while (index < format.size()) {
        const QChar original = format.at(index);
        QChar character = original;
        if (character >= u'a' && character <= u'z') {
            character = character.toUpper();
        }
        // An M whose last preceding letter was an H means minutes. In "hh:mm" the colon is not a
        // letter, so H is still remembered and the run becomes N; in "dd/MM" the last letter is D
        // and M stays the month.
        if (character == u'M' && lastLetter == u'H') {
            character = u'N';
        }
        if (character.isLetter()) {
            lastLetter = character;
        }
        // The run is counted on the character as written, so a change of case starts a new run.
        qsizetype run = 1;
        while (index + run < format.size() && format.at(index + run) == original) {
            ++run;
        }
        if (original == u'"' || original == u'\'') {
            // Quoted text is taken literally up to the same quote character. If the closing quote
            // is missing, everything to the end of the format is literal; an empty pair adds no
            // part.
            const qsizetype close = format.indexOf(original, index + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            const QString literal = format.mid(index + 1, end - index - 1);
            if (!literal.isEmpty()) {
                AddPart(info, fpkLiteral, literal);
            }
            index = close < 0 ? format.size() : close + 1;
            continue;
        }
        if (original == u'/') {
            AddPart(info, fpkDateSeparator, QString());
            ++index;
            continue;
        }
        if (original == u':') {
            AddPart(info, fpkTimeSeparator, QString());
            ++index;
            continue;
        }
        const QStringView rest = QStringView(format).mid(index);
        // Longer spellings are tried before their own beginnings: testing AAA before AAAA would
        // leave one A over as a literal. AAAA and AAA are stored as the day names DDDD and DDD,
        // and an A that starts none of the patterns is a literal of one character.
        if (character == u'A') {
            if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive)) {
                AddPart(info, fpkDayPeriod, rest.left(5).toString());
                metDayPeriod = true;
                index += 5;
            } else if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
                AddPart(info, fpkDayPeriod, rest.left(3).toString());
                metDayPeriod = true;
                index += 3;
            } else if (rest.startsWith(u"AMPM", Qt::CaseInsensitive)) {
                AddPart(info, fpkDayPeriod, QStringLiteral("AMPM"));
                metDayPeriod = true;
                index += 4;
            } else if (rest.startsWith(u"AAAA", Qt::CaseInsensitive)) {
                AddPart(info, fpkDay, QStringLiteral("DDDD"));
                index += 4;
            } else if (rest.startsWith(u"AAA", Qt::CaseInsensitive)) {
                AddPart(info, fpkDay, QStringLiteral("DDD"));
                index += 3;
            } else {
                AddPart(info, fpkLiteral, QString(original));
                ++index;
            }
            continue;
        }
        switch (character.unicode()) {
        // Short date, a blank, then the time. The whole run is consumed below, so "CC" expands
        // once, just as "C" does.
        case u'C':
            if (!ScanNested(LOCALE_SSHORTDATE, level, scan)) {
                return false;
            }
            AddPart(info, fpkLiteral, QStringLiteral(" "));
            if (!ScanNested(LOCALE_STIMEFORMAT, level, scan)) {
                return false;
            }
            break;
        case u'D':
            // One to four letters are a day field of that width; five stand for the locale's short
            // date and six or more for its long date.
            if (run <= 4) {
                AddPart(info, fpkDay, QString(run, u'D'));
            } else if (!ScanNested(run == 5 ? LOCALE_SSHORTDATE : LOCALE_SLONGDATE, level, scan)) {
                return false;
            }
            break;
        case u'E':
        case u'Y':
            // The year is reduced to two spellings, because the mask builders compare the text
            // with exactly "YY" and treat anything else as four digits.
            AddPart(info, fpkYear, run > 2 ? QStringLiteral("YYYY") : QStringLiteral("YY"));
            break;
        case u'G':
            // Era formats are not supported.
            return false;
        case u'H':
            AddPart(info, fpkHour, run > 1 ? QStringLiteral("HH") : QStringLiteral("H"));
            metHour = true;
            break;
        case u'M':
            // Cut to four letters, so that BuildRegexMask can recognise long month names by a size
            // of exactly 4.
            AddPart(info, fpkMonth, QString(std::min<qsizetype>(run, 4), u'M'));
            break;
        case u'N':
            AddPart(info, fpkMinute, QString(std::min<qsizetype>(run, 2), u'N'));
            break;
        case u'S':
            AddPart(info, fpkSecond, QString(std::min<qsizetype>(run, 2), u'S'));
            break;
        case u'Z':
            AddPart(info, fpkMillisecond, QString(std::min<qsizetype>(run, 3), u'Z'));
            break;
        case u'T':
            if (!ScanNested(run == 1 ? LOCALE_SSHORTTIME : LOCALE_STIMEFORMAT, level, scan)) {
                return false;
            }
            break;
        default:
            // Blanks, dots, hyphens and letters without a meaning here are kept as literal text,
            // the whole run at once.
            AddPart(info, fpkLiteral, format.mid(index, run));
            break;
        }
        index += run;
    }
    // Only a scan that met an hour itself decides the clock. The outer scan of "C" meets none, so
    // it leaves the answer of the nested time format untouched.
    if (metHour) {
        scan.TwelveHour = metDayPeriod;
    }
    return true;
}

// Runs once, after the complete scan, because the AM/PM marker may follow the hour. The clock is
// written in front of the hour text: "h:nn AM/PM" gives "12H", and without the marker it gives
// "24H". BuildRegexMask reads this prefix. A marker without any hour has nothing to qualify, so it
// is removed along with its PresentKinds flag.
void FixHourParts(TqcDateTimeFormatInfo &info, bool twelveHour)
{
    if (info.PresentKinds[fpkHour]) {
        for (TqcDateTimeFormatItem &part : info.Parts) {
            if (part.PartKind == fpkHour) {
                part.PartText.prepend(twelveHour ? QStringLiteral("12") : QStringLiteral("24"));
            }
        }
    } else if (info.PresentKinds[fpkDayPeriod]) {
        info.Parts.erase(std::remove_if(info.Parts.begin(),
                                        info.Parts.end(),
                                        [](const TqcDateTimeFormatItem &part) {
                                            return part.PartKind == fpkDayPeriod;
                                        }),
                         info.Parts.end());
        info.PresentKinds[fpkDayPeriod] = false;
    }
}

// Only the first character of the separator is used. A blank is quoted and any other character is
// escaped, so "." becomes "\." and matches just a dot. Without a separator the result is empty and
// the mask has nothing at that place.
QString SeparatorRegex(LCTYPE item)
{
    const QString separator = LocaleItem(item);
    if (separator.isEmpty() || separator.at(0).isNull()) {
        return QString();
    }
    if (separator.at(0) == u' ') {
        return QStringLiteral("' '");
    }
    return QStringLiteral("\\") + separator.at(0);
}

// Returns the twelve names, each in quotes, joined by "|". There are no brackets around them, so
// the caller has to group the result.
QString MonthNamesRegex(bool longNames)
{
    const TFormatSettings &settings = FormatSettings();
    QStringList names;
    for (int month = 0; month < 12; ++month) {
        names.append(
            QStringLiteral("'")
            + (longNames ? settings.LongMonthNames[month] : settings.ShortMonthNames[month])
            + QStringLiteral("'"));
    }
    return names.join(u'|');
}

// The whole marker is optional in each form. The spelling AMPM stands for the locale's own
// markers; if only one of them is defined, that one is accepted, and with neither the result is
// empty.
QString DayPeriodRegex(const QString &text)
{
    if (text.compare(u"A/P", Qt::CaseInsensitive) == 0) {
        return QStringLiteral("(A|P)?");
    }
    if (text.compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
        return QStringLiteral("(AM|PM)?");
    }
    const QString am = LocaleItem(LOCALE_S1159);
    const QString pm = LocaleItem(LOCALE_S2359);
    if (!am.isEmpty() && !pm.isEmpty()) {
        return QStringLiteral("('") + am + QStringLiteral("'|'") + pm + QStringLiteral("')?");
    }
    if (!am.isEmpty() || !pm.isEmpty()) {
        return QStringLiteral("('") + (am.isEmpty() ? pm : am) + QStringLiteral("')?");
    }
    return QString();
}

} // namespace

// ---- routines ----

QString FormatOfKind(Integer Kind)
{
    if (Kind == 0) {
        return LocaleItem(LOCALE_SSHORTDATE);
    }
    if (Kind == 1) {
        return LocaleItem(LOCALE_STIMEFORMAT);
    }
    // Kind 2 and any other value give date and time with one blank between them.
    return LocaleItem(LOCALE_SSHORTDATE) + u' ' + LocaleItem(LOCALE_STIMEFORMAT);
}

// The locale counts from Monday as 0 to Sunday as 6, the calendars from Sunday as 0. Monday
// becomes 0 + 1 = 1, and Sunday becomes 6 + 1 = 7, which wraps to 0. A value that can't be read
// counts as Monday.
Byte ReadLocaleWeekStart()
{
    const Integer day = StrToIntDef(LocaleItem(LOCALE_IFIRSTDAYOFWEEK, QStringLiteral("0")), 0) + 1;
    return Byte(day == 7 ? 0 : day);
}

// An empty format is read as "C". On failure the parts collected so far are thrown away, so
// callers see either a complete result or an empty one, for which the mask builders return an
// empty mask.
void ParseDateTimeFormat(const QString &Format, TqcDateTimeFormatInfo &Info)
{
    Info = TqcDateTimeFormatInfo();
    TFormatScan scan{Info};
    if (!ScanFormat(Format.isEmpty() ? QStringLiteral("C") : Format, 0, scan)) {
        Info = TqcDateTimeFormatInfo();
        return;
    }
    FixHourParts(Info, scan.TwelveHour);
}

// Builds a mask in the framework's edit-mask language, where 9 is an optional digit, 0 a required
// one, l an optional letter and c any optional character. "dd.MM.yyyy" with Kind 0 gives
// "!99\.99\.9999;1; ". The fields after the semicolons say that literals are kept in the text and
// which character fills the blanks: 0 for a time, a space otherwise. Milliseconds get no place in
// the mask.
QString BuildPlainMask(const TqcDateTimeFormatInfo &Info, Integer Kind)
{
    if (Info.Parts.empty()) {
        return QString();
    }
    QString mask = Kind == 1 ? QString() : QStringLiteral("!");
    for (const TqcDateTimeFormatItem &part : Info.Parts) {
        switch (part.PartKind) {
        case fpkLiteral:
            for (const QChar character : part.PartText) {
                // Each literal character is escaped, since letters such as l or c would otherwise
                // be read as mask codes.
                mask += u'\\';
                mask += character;
            }
            break;
        case fpkYear:
            mask += part.PartText == u"YY" ? QStringLiteral("99") : QStringLiteral("9999");
            break;
        case fpkMonth:
        case fpkDay:
            // More than two letters mean a name, which gets three letter places;
            // BuildMaskDisplayFormat shortens names to "mmm" and "ddd" to fit them.
            mask += part.PartText.size() > 2 ? QStringLiteral("lll") : QStringLiteral("99");
            break;
        case fpkHour:
        case fpkMinute:
        case fpkSecond:
            mask += Kind == 1 ? QStringLiteral("00") : QStringLiteral("99");
            break;
        case fpkDayPeriod:
            if (part.PartText.compare(u"A/P", Qt::CaseInsensitive) == 0) {
                mask += u'c';
            } else if (part.PartText.compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
                mask += QStringLiteral("cc");
            } else {
                // Room for the longer of the two locale markers, so that either can be typed.
                const qsizetype length
                    = std::max(LocaleItem(LOCALE_S1159).size(), LocaleItem(LOCALE_S2359).size());
                mask += QString(length, u'c');
            }
            break;
        case fpkDateSeparator:
            mask += u'/';
            break;
        case fpkTimeSeparator:
            mask += u':';
            break;
        default:
            break;
        }
    }
    mask += Kind == 1 ? QStringLiteral(";1;0") : QStringLiteral(";1; ");
    return mask;
}

// Kind 0 writes the date fields and Kind 1 the time fields; fields of the other sort are left out.
// Kind 2 has no expression of its own, because BuildMasks joins the two others for it.
QString BuildRegexMask(const TqcDateTimeFormatInfo &Info, Integer Kind)
{
    if (Kind == 2 || Info.Parts.empty()) {
        return QString();
    }
    QString mask;
    for (const TqcDateTimeFormatItem &part : Info.Parts) {
        if (part.PartKind == fpkLiteral) {
            mask += u'\'' + part.PartText + u'\'';
            continue;
        }
        if (Kind == 0) {
            switch (part.PartKind) {
            case fpkYear:
                mask += part.PartText == u"YY" ? QStringLiteral("\\d\\d")
                                               : QStringLiteral("\\d\\d\\d\\d");
                break;
            case fpkMonth:
                // A month may be typed as a number from 1 to 12, with or without a leading zero,
                // or as a name. Long names are accepted for a four-letter month field and short
                // names for any other width.
                mask += QStringLiteral("((0?[1-9]|1[012])|(")
                        + MonthNamesRegex(part.PartText.size() == 4) + QStringLiteral("))");
                break;
            case fpkDay:
                // The first branch covers 1 to 9, 01 to 09, 11 to 19 and 21 to 29, the second 10,
                // 20 and 30. A plain 0 or 00 matches nothing.
                mask += QStringLiteral("([012]?[1-9]|[123]0|31)");
                break;
            case fpkDateSeparator:
                mask += SeparatorRegex(LOCALE_SDATE);
                break;
            default:
                break;
            }
        } else {
            switch (part.PartKind) {
            case fpkHour:
                mask += part.PartText.startsWith(u"12") ? QStringLiteral("(0?[1-9]|1[012])")
                                                        : QStringLiteral("([01]?\\d|2[0-3])");
                break;
            case fpkMinute:
            case fpkSecond:
                mask += QStringLiteral("[0-5]?\\d");
                break;
            case fpkDayPeriod:
                mask += DayPeriodRegex(part.PartText);
                break;
            case fpkTimeSeparator:
                mask += SeparatorRegex(LOCALE_STIME);
                break;
            default:
                break;
            }
        }
    }
    return mask;
}

// The display twin of BuildPlainMask: days, months and times get a fixed width that fills the
// places of the mask. "d/M/yyyy" becomes "dd/mm/yyyy", so 5 is shown as 05 under the two digit
// places. Minutes are written "nn", because "mm" is the month here.
QString BuildMaskDisplayFormat(const TqcDateTimeFormatInfo &Info)
{
    QString format;
    for (const TqcDateTimeFormatItem &part : Info.Parts) {
        switch (part.PartKind) {
        case fpkLiteral:
            format += u'\'' + part.PartText + u'\'';
            break;
        case fpkYear:
        case fpkDayPeriod:
            format += part.PartText.toLower();
            break;
        case fpkMonth:
            format += part.PartText.size() > 2 ? QStringLiteral("mmm") : QStringLiteral("mm");
            break;
        case fpkDay:
            format += part.PartText.size() > 2 ? QStringLiteral("ddd") : QStringLiteral("dd");
            break;
        case fpkHour:
            format += QStringLiteral("hh");
            break;
        case fpkMinute:
            format += QStringLiteral("nn");
            break;
        case fpkSecond:
            format += QStringLiteral("ss");
            break;
        case fpkDateSeparator:
            format += u'/';
            break;
        case fpkTimeSeparator:
            format += u':';
            break;
        default:
            break;
        }
    }
    return format;
}

// An apostrophe can't stand inside a quoted run, so the run is closed, the apostrophe is written
// escaped, and a new run starts. For example, o'clock becomes 'o'\''clock'.
QString QuoteRegexLiteral(const QString &Text)
{
    QString result;
    QString run;
    const auto flush = [&]() {
        if (!run.isEmpty()) {
            result += u'\'' + run + u'\'';
            run.clear();
        }
    };
    for (const QChar character : Text) {
        if (character == u'\'') {
            flush();
            result += QStringLiteral("\\'");
        } else {
            run += character;
        }
    }
    flush();
    return result;
}

// The result accepts either the mask or a keyword followed by an optional sign and one to four
// digits, as in a keyword with "+14". The brackets around the mask keep its own alternatives apart
// from the keywords. SmartDateKeywords must supply at least 19 entries, and a twentieth when
// WithNow is set.
QString AddSmartKeywordsToRegex(const QString &Mask, bool WithNow)
{
    const QStringList keywords = SmartDateKeywords();
    QStringList quoted;
    for (Integer index = 0; index < 19; ++index) {
        quoted.append(QuoteRegexLiteral(keywords.at(index)));
    }
    if (WithNow) {
        quoted.append(QuoteRegexLiteral(keywords.at(19)));
    }
    return u'(' + Mask + QStringLiteral(")|(") + quoted.join(u'|')
           + QStringLiteral(")((\\+|-)\\d(\\d(\\d\\d?)?)?)?");
}

// Doubles each day or month letter that stands alone, so "d/M/yyyy" becomes "dd/MM/yyyy", while
// longer runs are copied unchanged. With Trim the first run of M is cut to three letters, so
// "MMMM" becomes "MMM".
QString BuildDateEntryFormat(bool Trim)
{
    const QString format = LocaleItem(LOCALE_SSHORTDATE);
    QString result;
    for (qsizetype index = 0; index < format.size(); ++index) {
        const QChar character = format.at(index);
        if (character == u'd' || character == u'M') {
            const bool before = index > 0 && format.at(index - 1) == character;
            const bool after = index + 1 < format.size() && format.at(index + 1) == character;
            if (!before && !after) {
                result += character;
            }
        }
        result += character;
    }
    if (Trim) {
        const qsizetype start = result.indexOf(u'M');
        if (start >= 0) {
            qsizetype end = start;
            while (end < result.size() && result.at(end) == u'M') {
                ++end;
            }
            if (end - start > 3) {
                result.remove(start + 3, end - start - 3);
            }
        }
    }
    return result;
}

QString BuildCurrencyFormat()
{
    const Integer decimals = StrToIntDef(LocaleItem(LOCALE_ICURRDIGITS), 0);
    const QString number = QStringLiteral(",0.") + QString(std::max(decimals, 0), u'0');
    QString symbol;
    for (const QChar character : LocaleItem(LOCALE_SCURRENCY)) {
        // Commas and dots in the symbol are quoted, or the number format would read them as its
        // thousands and decimal marks.
        if (character == u',' || character == u'.') {
            symbol += u'\'' + QString(character) + u'\'';
        } else {
            symbol += character;
        }
    }
    const QString blank = QStringLiteral(" ");
    QString positive;
    switch (StrToIntDef(LocaleItem(LOCALE_ICURRENCY), -1)) {
    case 0:
        positive = symbol + number;
        break;
    case 1:
        positive = number + symbol;
        break;
    case 2:
        positive = symbol + blank + number;
        break;
    case 3:
        positive = number + blank + symbol;
        break;
    default:
        break;
    }
    const QString minus = QStringLiteral("-");
    // The order follows the system's codes for negative amounts, which index this array directly,
    // so entries must not be moved. Code 1 with the symbol $ and two decimals gives "-$,0.00". An
    // unreadable or unknown code leaves the negative section empty.
    const QString sections[16] = {
        u'(' + symbol + number + u')',
        minus + symbol + number,
        symbol + minus + number,
        symbol + number + minus,
        u'(' + number + symbol + u')',
        minus + number + symbol,
        number + minus + symbol,
        number + symbol + minus,
        minus + number + blank + symbol,
        minus + symbol + blank + number,
        number + blank + symbol + minus,
        symbol + blank + number + minus,
        symbol + blank + minus + number,
        number + minus + blank + symbol,
        u'(' + symbol + blank + number + u')',
        u'(' + number + blank + symbol + u')',
    };
    const Integer negativeCode = StrToIntDef(LocaleItem(LOCALE_INEGCURR), -1);
    const QString negative
        = negativeCode >= 0 && negativeCode < 16 ? sections[negativeCode] : QString();
    return positive + u';' + negative;
}

// ---- the controller ----

TqcFormatController::TqcFormatController()
{
    FWeekOneRule = 0;
    FUseFrameworkFormats = false;
    // A later controller leaves the first as the shared one. FormatControllerInstance relies on
    // this step, as it returns SharedController and not the pointer it has just created.
    if (SharedController == nullptr) {
        SharedController = this;
    }
    ReadLocale();
    GetResourceStringsRepository()->AddListener(this);
}

TqcFormatController::~TqcFormatController()
{
    GetResourceStringsRepository()->RemoveListener(this);
    if (FNotifyWindow != nullptr) {
        DeallocateHWnd(FNotifyWindow);
        FNotifyWindow = nullptr;
    }
    if (SharedController == this) {
        SharedController = nullptr;
    }
}

// Rereads whatever depends on the locale, except values marked as fixed. It tells nobody, so
// callers that change a running program follow it with NotifyObservers.
void TqcFormatController::ReadLocale()
{
    if (!FCurrencyFormatFixed) {
        FCurrencyFormatText = BuildCurrencyFormat();
    }
    if (!FWeekStartFixed) {
        FWeekStart = ReadLocaleWeekStart();
    }
    FDateEntryFormat = BuildDateEntryFormat(false);
    BuildMasks(true);
}

void TqcFormatController::BuildMasks(bool WithKeywords)
{
    // The three part lists come first, because the masks and display formats below are built from
    // them.
    ParseDateTimeFormat(FormatOfKind(0), FDateParts);
    ParseDateTimeFormat(FormatOfKind(1), FTimeParts);
    ParseDateTimeFormat(FormatOfKind(2), FDateTimeParts);
    // Follows the locale even when FPlainDateMask is fixed, so the locale's own mask stays
    // available.
    FLocaleDateMask = BuildPlainMask(FDateParts, 0);
    if (!FPlainDateMaskFixed) {
        FPlainDateMask = FLocaleDateMask;
    }
    if (!FRegexDateMaskFixed) {
        FRegexDateMask = BuildRegexMask(FDateParts, 0);
        if (WithKeywords) {
            FRegexDateMask = AddSmartKeywordsToRegex(FRegexDateMask, false);
        }
    }
    if (!FRegexDateTimeMaskFixed) {
        // The time and the blank before it form an optional group, so a date alone matches too.
        // Only this mask accepts the last keyword, through the true passed below.
        FRegexDateTimeMask = BuildRegexMask(FDateParts, 0) + QStringLiteral(" ' '(")
                             + BuildRegexMask(FTimeParts, 1) + QStringLiteral(")?");
        if (WithKeywords) {
            FRegexDateTimeMask = AddSmartKeywordsToRegex(FRegexDateTimeMask, true);
        }
    }
    if (!FPlainDateTimeMaskFixed) {
        FPlainDateTimeMask = BuildPlainMask(FDateTimeParts, 2);
    }
    FMaskedDateDisplayFormat = BuildMaskDisplayFormat(FDateParts);
    FMaskedDateTimeDisplayFormat = BuildMaskDisplayFormat(FDateTimeParts);
}

void TqcFormatController::AddObserver(IqcFormatObserver *Observer)
{
    // Adding an observer twice has no effect, so one RemoveObserver is enough to take it out. The
    // pointers are not owned, and an observer has to remove itself before it is destroyed.
    if (std::find(FObservers.begin(), FObservers.end(), Observer) != FObservers.end()) {
        return;
    }
    // The window is created with the first observer and released with the last, so no messages are
    // handled while nobody listens.
    if (FObservers.empty()) {
        FNotifyWindow = AllocateHWnd([this](TMessage &Message) { SafeWndProc(Message); });
    }
    FObservers.push_back(Observer);
}

void TqcFormatController::RemoveObserver(IqcFormatObserver *Observer)
{
    const auto found = std::find(FObservers.begin(), FObservers.end(), Observer);
    if (found == FObservers.end()) {
        return;
    }
    FObservers.erase(found);
    if (FObservers.empty() && FNotifyWindow != nullptr) {
        DeallocateHWnd(FNotifyWindow);
        FNotifyWindow = nullptr;
    }
}

void TqcFormatController::NotifyObservers()
{
    // A copy: an observer may remove itself while it is told.
    const std::vector<IqcFormatObserver *> observers = FObservers;
    for (IqcFormatObserver *observer : observers) {
        observer->LocaleFormatsChanged();
    }
}

void TqcFormatController::NotifyTimeObservers()
{
    const std::vector<IqcFormatObserver *> observers = FObservers;
    for (IqcFormatObserver *observer : observers) {
        // Time changes go only to observers that also implement IqcTimeObserver; the others are
        // passed over.
        if (auto *timeObserver = dynamic_cast<IqcTimeObserver *>(observer)) {
            timeObserver->SystemTimeChanged();
        }
    }
}

// The masks contain the translated keywords, so they are rebuilt before observers hear of the
// change. While FUpdateLock is not zero, neither step happens.
void TqcFormatController::TranslationChanged()
{
    if (FUpdateLock == 0) {
        ReadLocale();
        NotifyObservers();
    }
}

// Exceptions must not escape from a window procedure into the system's message dispatch. They are
// handed to the application, or dropped when there is none.
void TqcFormatController::SafeWndProc(TMessage &Message)
{
    try {
        WndProc(Message);
    } catch (...) {
        if (Application != nullptr) {
            Application->HandleException(nullptr, std::current_exception());
        }
    }
}

void TqcFormatController::WndProc(TMessage &Message)
{
    // The system sends the section name "intl" when regional settings change. LParam is tested for
    // null before it is read as a string, and the application may decline the update, in which
    // case the message goes on to the default handling.
    if (Message.Msg == WM_WININICHANGE && Message.WParam == 0 && Message.LParam != 0
        && QString::fromUtf16(reinterpret_cast<const char16_t *>(Message.LParam)) == u"intl"
        && (Application == nullptr || Application->UpdateFormatSettings())) {
        // The framework's settings are refreshed first, because MonthNamesRegex takes the month
        // names from them while ReadLocale rebuilds the masks.
        GetFormatSettings();
        ReadLocale();
        NotifyObservers();
        Message.Result = 0;
        return;
    }
    if (Message.Msg == WM_TIMECHANGE) {
        NotifyTimeObservers();
        Message.Result = 0;
        return;
    }
    Message.Result = DefWindowProc(FNotifyWindow, Message.Msg, Message.WParam, Message.LParam);
}

// Creates the controller on first use, unless one already exists. There is no locking around the
// test and the creation, so the first call has to come from one thread.
TqcFormatController *FormatControllerInstance()
{
    if (SharedController == nullptr) {
        OwnedController = new TqcFormatController();
    }
    return SharedController;
}

// Frees only a controller made by FormatControllerInstance; one constructed elsewhere stays with
// its owner. The destructor clears SharedController, and repeated calls do nothing because the
// pointer is null by then.
void FreeFormatControllerInstance()
{
    delete OwnedController;
    OwnedController = nullptr;
}
