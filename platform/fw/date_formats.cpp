/*
 * Turns the thread locale's date and time pictures into the framework's format letters, and
 * formats and reads dates with them. LocaleFormatSettings builds a full set of settings, and
 * FormatSettings keeps one shared set for the program, which GetFormatSettings overwrites in
 * place. FormatDateTime splits the value into date and time and lets AppendFormatted walk the
 * format, calling itself where a letter stands for a whole format from the settings.
 * TryStrToDateTime goes the other way, taking the order of the elements and the names from the
 * same settings. The remaining functions do plain calendar arithmetic and need no settings.
 */
#include "platform/fw/date_formats.h"

#include "platform/win/locale.h"

#include <cmath>

namespace {

// Day 0 of a date value. TryEncodeDate counts from here, so 1 January 1900 is 2.
const QDate DateEpoch(1899, 12, 30);

// A locale picture in the framework's letters: the month letter "M" becomes "m", the time
// letters "H" and "tt" become "h" and "ampm".
QString FrameworkFormatOfPicture(const QString &picture)
{
    // For example, "dd.MM.yyyy HH:mm" becomes "dd.mm.yyyy hh:nn". Minutes turn into "n" because
    // "m" is ambiguous in the framework's formats.
    QString format;
    for (qsizetype index = 0; index < picture.size(); ++index) {
        const QChar character = picture.at(index);
        if (character == u'M') {
            format += u'm';
        } else if (character == u'm') {
            format += u'n';
        } else if (character == u'H') {
            format += u'h';
        } else if (character == u't') {
            // The whole run of "t" gives one designator, so "h:mm tt" becomes "h:nn ampm".
            while (index + 1 < picture.size() && picture.at(index + 1) == u't') {
                ++index;
            }
            format += QStringLiteral("ampm");
        } else {
            format += character;
        }
    }
    return format;
}

QString LocaleItem(LCTYPE item)
{
    QString text;
    GetLocaleInfo(GetThreadLocale(), item, text);
    return text;
}

// Counts the equal letters from index on, ignoring case, so "Mmm" is a run of 3. The index must
// lie inside the format; the result is then at least 1.
qsizetype RunOf(const QString &format, qsizetype index)
{
    const QChar lower = format.at(index).toLower();
    qsizetype end = index;
    while (end < format.size() && format.at(end).toLower() == lower) {
        ++end;
    }
    return end - index;
}

// Near the end of the text, mid returns fewer characters, which simply compare as different.
bool StartsWithNoCase(const QString &text, qsizetype index, QStringView prefix)
{
    return text.mid(index, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// Pads with zeros but never cuts: 7 in width 2 gives "07", and 123 in width 1 stays "123".
QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// Appends to result what the format gives for the date and time. The date must be valid, since the
// month and weekday index the name tables. The depth counts the nested formats.
void AppendFormatted(QString &result,
                     const QString &format,
                     const QDate &date,
                     const QTime &time,
                     const TFormatSettings &settings,
                     int depth)
{
    // Set by an hour and cleared by the next run of "m". This makes the "mm" in "hh:mm" the
    // minutes, while the one in "dd/mm" is the month.
    bool afterHour = false;
    qsizetype index = 0;
    while (index < format.size()) {
        const QChar character = format.at(index);
        const QChar lower = character.toLower();
        if (character == u'\'' || character == u'"') {
            const qsizetype close = format.indexOf(character, index + 1);
            // A quote that is never closed takes the rest of the format as text; index then passes
            // the end and the loop stops.
            const qsizetype end = close < 0 ? format.size() : close;
            result += format.mid(index + 1, end - index - 1);
            index = end + 1;
            continue;
        }
        if (lower == u'a') {
            const bool pm = time.hour() >= 12;
            if (StartsWithNoCase(format, index, u"am/pm")) {
                // The text comes from the format itself, which keeps its case: "AM/PM" gives "PM"
                // in the afternoon, taken from offset 3.
                const QString text = format.mid(index + (pm ? 3 : 0), 2);
                result += text;
                index += 5;
            } else if (StartsWithNoCase(format, index, u"a/p")) {
                result += format.at(index + (pm ? 2 : 0));
                index += 3;
            } else if (StartsWithNoCase(format, index, u"ampm")) {
                result += pm ? settings.TimePMString : settings.TimeAMString;
                index += 4;
            } else {
                result += character;
                ++index;
            }
            continue;
        }
        const qsizetype run = RunOf(format, index);
        if (lower == u'c') {
            // The formats in the settings may contain such letters themselves, even ones that lead
            // back to the same format. The limit ends that recursion; below it these letters add
            // nothing.
            if (depth < 2) {
                AppendFormatted(result, settings.ShortDateFormat, date, time, settings, depth + 1);
                // At exactly midnight only the date is written.
                if (time.msecsSinceStartOfDay() != 0) {
                    result += u' ';
                    AppendFormatted(
                        result, settings.LongTimeFormat, date, time, settings, depth + 1);
                }
            }
            index += 1;
            continue;
        }
        if (lower == u'd') {
            // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0, as the name
            // arrays expect.
            const int day = date.dayOfWeek() % 7; // Sunday 0
            if (run == 1) {
                result += QString::number(date.day());
            } else if (run == 2) {
                result += Padded(date.day(), 2);
            } else if (run == 3) {
                result += settings.ShortDayNames[day];
            } else if (run == 4) {
                result += settings.LongDayNames[day];
            } else if (depth < 2) {
                AppendFormatted(result,
                                run == 5 ? settings.ShortDateFormat : settings.LongDateFormat,
                                date,
                                time,
                                settings,
                                depth + 1);
            }
            // At most six letters are taken at once; a longer run goes on as a new element.
            index += std::min<qsizetype>(run, 6);
            continue;
        }
        if (lower == u'm') {
            const qsizetype taken = std::min<qsizetype>(run, 4);
            // Only one or two letters can be minutes; "mmm" after an hour is still a month name.
            if (afterHour && taken <= 2) {
                result += Padded(time.minute(), int(taken));
            } else if (taken == 1) {
                result += QString::number(date.month());
            } else if (taken == 2) {
                result += Padded(date.month(), 2);
            } else if (taken == 3) {
                result += settings.ShortMonthNames[date.month() - 1];
            } else {
                result += settings.LongMonthNames[date.month() - 1];
            }
            afterHour = false;
            index += taken;
            continue;
        }
        if (lower == u'y') {
            // 2005 gives "05" for one or two letters and "2005" for three or more.
            result += run <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            index += run;
            continue;
        }
        if (lower == u'h') {
            int hour = time.hour();
            // A day-period designator later in the format makes the hour a 12-hour one.
            const QString rest = format.mid(index).toLower();
            if (rest.contains(QStringLiteral("am/pm")) || rest.contains(QStringLiteral("a/p"))
                || rest.contains(QStringLiteral("ampm"))) {
                // On the 12-hour clock, 0 and 12 both give 12, and 13 gives 1.
                hour = hour % 12 == 0 ? 12 : hour % 12;
            }
            result += Padded(hour, run >= 2 ? 2 : 1);
            afterHour = true;
            index += std::min<qsizetype>(run, 2);
            continue;
        }
        if (lower == u'n' || lower == u's') {
            const int value = lower == u'n' ? time.minute() : time.second();
            result += Padded(value, run >= 2 ? 2 : 1);
            index += std::min<qsizetype>(run, 2);
            continue;
        }
        if (lower == u'z') {
            // 7 milliseconds give "007" for "zzz" but "7" for "z" or "zz".
            result += Padded(time.msec(), run >= 3 ? 3 : 1);
            index += std::min<qsizetype>(run, 3);
            continue;
        }
        if (lower == u't') {
            if (depth < 2) {
                AppendFormatted(result,
                                run == 1 ? settings.ShortTimeFormat : settings.LongTimeFormat,
                                date,
                                time,
                                settings,
                                depth + 1);
            }
            index += std::min<qsizetype>(run, 2);
            continue;
        }
        if (character == u'/') {
            if (!settings.DateSeparator.isNull()) {
                result += settings.DateSeparator;
            }
        } else if (character == u':') {
            if (!settings.TimeSeparator.isNull()) {
                result += settings.TimeSeparator;
            }
        } else {
            result += character;
        }
        ++index;
    }
}

} // namespace

TFormatSettings LocaleFormatSettings()
{
    TFormatSettings settings;
    const QString dateSeparator = LocaleItem(LOCALE_SDATE);
    // Only the first character of the locale's separator is kept, and an empty answer falls back
    // to the usual sign.
    settings.DateSeparator = dateSeparator.isEmpty() ? QChar(u'/') : dateSeparator.at(0);
    const QString timeSeparator = LocaleItem(LOCALE_STIME);
    settings.TimeSeparator = timeSeparator.isEmpty() ? QChar(u':') : timeSeparator.at(0);
    settings.ShortDateFormat = FrameworkFormatOfPicture(LocaleItem(LOCALE_SSHORTDATE));
    settings.LongDateFormat = FrameworkFormatOfPicture(LocaleItem(LOCALE_SLONGDATE));
    settings.ShortTimeFormat = FrameworkFormatOfPicture(LocaleItem(LOCALE_SSHORTTIME));
    settings.LongTimeFormat = FrameworkFormatOfPicture(LocaleItem(LOCALE_STIMEFORMAT));
    settings.TimeAMString = LocaleItem(LOCALE_S1159);
    settings.TimePMString = LocaleItem(LOCALE_S2359);
    for (int month = 0; month < 12; ++month) {
        // The locale's constants for the month names follow one another, so adding 0 to 11 reaches
        // January to December.
        settings.LongMonthNames[month] = LocaleItem(LOCALE_SMONTHNAME1 + LCTYPE(month));
        settings.ShortMonthNames[month] = LocaleItem(LOCALE_SABBREVMONTHNAME1 + LCTYPE(month));
    }
    for (int day = 0; day < 7; ++day) {
        // The locale counts Monday first; the framework Sunday first.
        const LCTYPE item = LCTYPE((day + 6) % 7);
        // For Sunday, day 0, item is 6 and reaches the seventh name; for Monday, day 1, it is 0.
        settings.LongDayNames[day] = LocaleItem(LOCALE_SDAYNAME1 + item);
        settings.ShortDayNames[day] = LocaleItem(LOCALE_SABBREVDAYNAME1 + item);
    }
    const std::vector<TCalendarEra> eras = GetCalendarEras(GetThreadLocale());
    // Eras beyond the size of the arrays are dropped.
    for (std::size_t era = 0; era < eras.size() && era < TFormatSettings::MaxEraCount; ++era) {
        settings.EraNames[era] = eras[era].Name;
        settings.EraYearOffsets[era] = eras[era].YearOffset;
    }
    return settings;
}

TFormatSettings &FormatSettings()
{
    static TFormatSettings settings = LocaleFormatSettings();
    return settings;
}

void GetFormatSettings()
{
    // Assigns into the shared object, so references handed out by FormatSettings stay valid and
    // see the new values.
    FormatSettings() = LocaleFormatSettings();
}

QString FormatDateTime(const QString &Format, TDateTime DateTime, const TFormatSettings &Settings)
{
    QDate date;
    QTime time;
    DecodeDateTime(DateTime, date, time);
    if (!date.isValid()) {
        return QString();
    }
    QString result;
    // An empty format means "c": the short date, followed by the time unless it is midnight.
    AppendFormatted(
        result, Format.isEmpty() ? QStringLiteral("c") : Format, date, time, Settings, 0);
    return result;
}

bool TryStrToDateTime(const QString &S, TDateTime &Value, const TFormatSettings &Settings)
{
    TDateReadRules rules;
    rules.Order = DateOrderOfPicture(Settings.ShortDateFormat);
    for (int month = 0; month < 12; ++month) {
        rules.LongMonthNames[month] = Settings.LongMonthNames[month];
        rules.ShortMonthNames[month] = Settings.ShortMonthNames[month];
    }
    rules.AMText = Settings.TimeAMString;
    rules.PMText = Settings.TimePMString;
    DWORD limit = 0;
    // If the locale gives no limit, the rule keeps its default.
    if (GetCalendarInfo(GetThreadLocale(), 1, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, limit)
        != 0) {
        rules.TwoDigitYearMax = Integer(limit);
    }
    QDate date;
    QTime time;
    // Value is written only after a successful read, so a failure leaves the caller's value as it
    // was.
    if (!ReadDateText(S.trimmed(), rules, date, time)) {
        return false;
    }
    Value = EncodeDateTime(date, time);
    return true;
}

Integer DayOfWeek(TDateTime DateTime)
{
    QDate date;
    QTime time;
    DecodeDateTime(DateTime, date, time);
    // Qt's Sunday, 7, becomes 1 and its Saturday, 6, becomes 7. A value without a valid date
    // answers 0.
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

TDateTime DateOf(TDateTime DateTime)
{
    // Truncation goes towards zero, so -1.25 gives -1. Rounding down would give -2, a day too
    // early.
    return std::trunc(DateTime);
}

bool TryEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime &Date)
{
    // QDate accepts years outside this range, so they are refused here. Date is not touched when
    // the answer is false.
    if (Year < 1 || Year > 9999) {
        return false;
    }
    const QDate date(Year, Month, Day);
    if (!date.isValid()) {
        return false;
    }
    Date = static_cast<double>(DateEpoch.daysTo(date));
    return true;
}

void DecodeDate(TDateTime DateTime, Integer &Year, Integer &Month, Integer &Day)
{
    QDate date;
    QTime time;
    DecodeDateTime(DateTime, date, time);
    // A value without a valid date gives 0 for all three elements.
    Year = date.isValid() ? date.year() : 0;
    Month = date.isValid() ? date.month() : 0;
    Day = date.isValid() ? date.day() : 0;
}

bool IsLeapYear(Integer Year)
{
    // 2000 is a leap year, 1900 is not.
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

Integer DaysInAMonth(Integer Year, Integer Month)
{
    static const Integer Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The check also protects the table index below; an impossible month has 0 days.
    if (Month < 1 || Month > 12) {
        return 0;
    }
    return Month == 2 && IsLeapYear(Year) ? 29 : Lengths[Month - 1];
}
