/*
 * Turns typed text into date values and date values into text, either by the framework's format
 * settings or by the thread's locale. TextToDateValue is the centre of reading: a locale with its
 * own calendar goes to CalendarTextToDate, other text is tried as a keyword and then, cleared of
 * format literals, handed to a parser. DateTextFormat and DateValueToText are the way back. NoDate
 * stands for "no date" in both directions, and the month and weekday helpers are shared by the
 * keyword code. The format controller supplies the week start and the literals to strip.
 */
#include "ui/bars/dates/smart_date.h"

#include "platform/win/clock.h"
#include "ui/bars/dates/format_controller.h"
#include "ui/bars/dates/library_strings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The % operator keeps the sign of the dividend, so a negative rest is lifted by one divisor: -3 %
// 7 is -3 and becomes 4. The divisor must be positive.
Integer FloorMod(Integer value, Integer divisor)
{
    const Integer rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

TDateTime MonthStart(TDateTime date)
{
    Integer year = 0;
    Integer month = 0;
    Integer day = 0;
    DecodeDate(date, year, month, day);
    return GregorianDateValue(year, month, 1);
}

// Index is the keyword's place in SmartDateKeywords, the number KeywordValue decides by. It is
// stored because dropping empty texts and sorting both change the positions.
struct TKeyword
{
    QString Text;
    Integer Index;
};

// Longer keywords first, so that one that begins another cannot hide it; equal lengths in
// reverse alphabetical order.
std::vector<TKeyword> KeywordsInMatchOrder()
{
    const QStringList texts = SmartDateKeywords();
    std::vector<TKeyword> keywords;
    for (Integer index = 0; index < texts.size(); ++index) {
        // An empty translation would match every text.
        if (!texts.at(index).isEmpty()) {
            keywords.push_back({texts.at(index), index});
        }
    }
    std::stable_sort(
        keywords.begin(), keywords.end(), [](const TKeyword &left, const TKeyword &right) {
            if (left.Text.size() != right.Text.size()) {
                return left.Text.size() > right.Text.size();
            }
            return AnsiCompareText(left.Text, right.Text) > 0;
        });
    return keywords;
}

TDateTime KeywordValue(Integer index)
{
    // The clock is read once, so that the day and the moment cannot fall on two sides of midnight.
    const TDateTime now = Now();
    const TDateTime today = std::trunc(now);
    if (index == 0) {
        return today;
    }
    if (index == 1) {
        return today - 1;
    }
    if (index == 2) {
        return today + 1;
    }
    if (index >= 3 && index <= 9) {
        // The next such weekday, today included. Index 5 means weekday 3; if today is weekday 6,
        // ahead is -3, and adding 7 puts the date four days on. If today is that weekday, ahead is
        // 0.
        const Integer ahead = (index - 2) - DayOfWeek(today);
        return today + (ahead < 0 ? ahead + 7 : ahead);
    }
    if (index >= 10 && index <= 16) {
        // A day of the current week, counted from the configured week start, so it may lie in the
        // past. With today at place 2 in the week, index 10 gives two days ago and index 14 two
        // days ahead.
        return today - WeekdayIndex(today) + (index - 10);
    }
    if (index == 17) {
        return MonthStart(today);
    }
    if (index == 18) {
        Integer year = 0;
        Integer month = 0;
        Integer day = 0;
        DecodeDate(today, year, month, day);
        return GregorianDateValue(year, month, MonthLength(year, month));
    }
    // The remaining keywords give the current moment with its time of day, unlike the whole days
    // above.
    return now;
}

// Hours, minutes, optional seconds and an optional day period, as the framework reads a time.
bool ReadTimeText(const QString &text, const TFormatSettings &settings, double &fraction)
{
    QString rest = text.trimmed();
    bool pm = false;
    bool hasPeriod = false;
    for (const QString &period : {settings.TimeAMString,
                                  settings.TimePMString,
                                  QStringLiteral("AM"),
                                  QStringLiteral("PM")}) {
        // An empty setting has to be skipped: every text ends with an empty string, so it would
        // count as a day period. The configured texts are tried before the English ones.
        if (!period.isEmpty() && rest.endsWith(period, Qt::CaseInsensitive)) {
            pm = period.compare(settings.TimePMString, Qt::CaseInsensitive) == 0
                 || period.compare(QStringLiteral("PM"), Qt::CaseInsensitive) == 0;
            hasPeriod = true;
            rest = rest.left(rest.size() - period.size()).trimmed();
            break;
        }
    }
    const QStringList pieces = rest.split(settings.TimeSeparator);
    if (pieces.isEmpty() || pieces.size() > 3) {
        return false;
    }
    // Pieces that were not typed stay 0, so "9" alone reads as 9:00:00.
    Integer values[3] = {0, 0, 0};
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        bool ok = false;
        values[index] = pieces.at(index).trimmed().toInt(&ok, 10);
        if (!ok) {
            return false;
        }
    }
    if (hasPeriod) {
        if (values[0] < 1 || values[0] > 12) {
            return false;
        }
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM becomes 0, 12 PM
        // becomes 12 and 3 PM becomes 15.
        values[0] = values[0] % 12 + (pm ? 12 : 0);
    }
    const QTime time(values[0], values[1], values[2]);
    if (!time.isValid()) {
        return false;
    }
    // A time is a fraction of a day: 18:00 is 64800000 ms, which gives 0.75.
    fraction = time.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

// The next piece after the position up to the stop character (or the end); the position is
// left on the stop character.
QString ReadPiece(const QString &text, qsizetype &position, QChar stop)
{
    // A position at or past the end yields an empty piece instead of reading outside the text, so
    // missing elements come out as empty strings.
    const qsizetype start = position >= text.size() ? text.size() : position;
    qsizetype end = start;
    while (end < text.size() && text.at(end) != stop) {
        ++end;
    }
    position = end;
    return text.mid(start, end - start);
}

// Moves past the separator the position stands on, then reads the next piece.
QString ReadNextPiece(const QString &text, qsizetype &position, QChar stop)
{
    if (position < text.size()) {
        ++position;
    }
    return ReadPiece(text, position, stop);
}

} // namespace

// ---- locale readers ----

QString LocaleText(LCID Locale, LCTYPE Item)
{
    QString text;
    GetLocaleInfo(Locale, Item, text);
    return text;
}

QString LocaleInfoText(LCTYPE Item, const QString &Default)
{
    QString text;
    // A result of 0 means the call failed, and then the caller's default stands in.
    if (GetLocaleInfo(GetThreadLocale(), Item, text) == 0) {
        return Default;
    }
    return text;
}

QChar LocaleInfoChar(LCTYPE Item, QChar Default)
{
    const QString text = LocaleInfoText(Item, QString(Default));
    // Just the first character of a longer separator is used; an empty one falls back to the
    // default as well.
    return text.isEmpty() ? Default : text.at(0);
}

QChar LocaleDateSeparatorChar()
{
    return LocaleInfoChar(LOCALE_SDATE, u'/');
}

QChar LocaleTimeSeparatorChar()
{
    return LocaleInfoChar(LOCALE_STIME, u':');
}

QString LocaleShortDateFormat()
{
    return LocaleInfoText(LOCALE_SSHORTDATE, QStringLiteral("M/d/yyyy"));
}

QString LocaleLongDateFormat()
{
    return LocaleInfoText(LOCALE_SLONGDATE, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString LocaleTimeFormat()
{
    return LocaleInfoText(LOCALE_STIMEFORMAT, QStringLiteral("h:mm:ss tt"));
}

QString LocaleAMText()
{
    return LocaleInfoText(LOCALE_S1159, QString());
}

QString LocalePMText()
{
    return LocaleInfoText(LOCALE_S2359, QString());
}

// Replaces just the fields set here, so the caller must pass settings that are already filled;
// CalendarTextToDate passes a copy of the framework's. The list separator stays the framework's
// own.
void ReadLocaleDateSettings(TFormatSettings &Settings)
{
    Settings.DateSeparator = LocaleDateSeparatorChar();
    Settings.TimeSeparator = LocaleTimeSeparatorChar();
    Settings.ShortDateFormat = LocaleShortDateFormat();
    Settings.LongDateFormat = LocaleLongDateFormat();
    Settings.LongTimeFormat = LocaleTimeFormat();
    Settings.TimeAMString = LocaleAMText();
    Settings.TimePMString = LocalePMText();
    Settings.ListSeparator = FormatSettings().ListSeparator;
}

// ---- month and date routines ----

void StepMonthBack(Integer &Year, Integer &Month)
{
    if (--Month < 1) {
        Month = 12;
        --Year;
    }
}

void StepMonthForward(Integer &Year, Integer &Month)
{
    if (++Month > 12) {
        Month = 1;
        ++Year;
    }
}

// Month must be 1 to 12 on entry. The remainder lies between -11 and 11, so the sum needs at most
// one correction by 12. For example, February 2024 shifted by -15 goes to year 2023 and month -1,
// then to November 2022.
void ShiftMonths(Integer &Year, Integer &Month, Integer Count)
{
    Year += Count / 12;
    Month += Count % 12;
    if (Month <= 0) {
        Month += 12;
        --Year;
    } else if (Month > 12) {
        Month -= 12;
        ++Year;
    }
}

bool IsGregorianLeapYear(Integer Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

Integer MonthLength(Integer Year, Integer Month)
{
    if (Month == 2) {
        return IsGregorianLeapYear(Year) ? 29 : 28;
    }
    return Month == 4 || Month == 6 || Month == 9 || Month == 11 ? 30 : 31;
}

// Keeps a day valid when its month or year changes: 31 in February 2023 becomes 28, and 0 or less
// becomes 1.
Integer ClampDay(Integer Year, Integer Month, Integer Day)
{
    if (Day <= 0) {
        return 1;
    }
    return std::min(Day, MonthLength(Year, Month));
}

// Element 0 is the year, 1 the month, and any other value the day. Without a table the date is
// split by the Gregorian calendar.
Integer DatePartOf(Integer Element, TqcCustomCalendarTable *Table, TDateTime Date)
{
    Integer year = 0;
    Integer month = 0;
    Integer day = 0;
    if (Table != nullptr) {
        const TqcCalendarDateTime record = Table->DecodeValue(Date);
        year = record.Year;
        month = record.Month;
        day = record.Day;
    } else {
        DecodeDate(Date, year, month, day);
    }
    return Element == 0 ? year : Element == 1 ? month : day;
}

// The result is at least 0 and below 1, in whole milliseconds; a time that cannot be decoded
// counts as midnight.
double TimePartOf(TDateTime Date)
{
    QDate date;
    QTime time;
    DecodeDateTime(Date, date, time);
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

TDateTime WholeDaysOf(TDateTime Date)
{
    // Cuts toward zero, so -1.25 gives -1, where rounding down would give -2.
    return std::trunc(Date);
}

Integer WeekdayIndex(TDateTime Date)
{
    // 0 is the first day of the configured week and 6 the last. With a week start of 1, weekday 1
    // gives 1 - 1 - 1 = -1, which FloorMod turns into 6.
    return FloorMod(DayOfWeek(Date) - FormatControllerInstance()->WeekStart() - 1, 7);
}

TDateTime TodayDate()
{
    return std::trunc(Now());
}

// ---- reading ----

bool ParseKeywordDate(const QString &Text, TDateTime &Date)
{
    const QString text = Trim(Text);
    for (const TKeyword &keyword : KeywordsInMatchOrder()) {
        // Compares just the beginning of the text, so an offset may follow; the first hit wins,
        // which is why the list is sorted by length. Date is left untouched when no keyword fits.
        if (!AnsiSameText(text.left(keyword.Text.size()), keyword.Text)) {
            continue;
        }
        Date = KeywordValue(keyword.Index);
        const QString rest = Trim(text.mid(keyword.Text.size()));
        // A sign needs at least one character after it. "+ 3" adds three days and "-3" takes three
        // away; an offset that is not a number leaves the keyword's own date.
        if (rest.size() >= 2 && (rest.at(0) == u'+' || rest.at(0) == u'-')) {
            bool ok = false;
            const Integer count = Trim(rest.mid(1)).toInt(&ok, 10);
            if (ok) {
                Date += rest.at(0) == u'+' ? count : -count;
            }
        }
        return true;
    }
    return false;
}

QString StripFormatLiterals(const QString &Text, bool LocaleMode)
{
    QStringList kept;
    const TFormatSettings &settings = FormatSettings();
    // Separators and day period texts are kept even when the format lists them as literals,
    // because the parsers need them to tell the elements apart.
    if (LocaleMode) {
        kept << QString(LocaleDateSeparatorChar()) << QString(LocaleTimeSeparatorChar())
             << LocaleInfoText(LOCALE_S1159, QStringLiteral("am"))
             << LocaleInfoText(LOCALE_S2359, QStringLiteral("pm"));
    } else {
        kept << QString(settings.DateSeparator) << QString(settings.TimeSeparator)
             << settings.TimeAMString << settings.TimePMString;
    }
    for (QString &entry : kept) {
        // Brought to the same trimmed upper case form as the literals, since the lookup in this
        // list is exact.
        entry = Trim(entry).toUpper();
    }
    QString text = Text;
    const TqcFormatController *controller = FormatControllerInstance();
    for (const TqcDateTimeFormatInfo *info : {&controller->DateParts(), &controller->TimeParts()}) {
        for (const TqcDateTimeFormatItem &part : info->Parts) {
            if (part.PartKind != fpkLiteral) {
                continue;
            }
            const QString literal = Trim(part.PartText).toUpper();
            if (literal.isEmpty() || kept.contains(literal)) {
                continue;
            }
            qsizetype found = text.indexOf(literal, 0, Qt::CaseInsensitive);
            while (found >= 0) {
                // Blanks of equal length keep the neighbouring words apart and the search position
                // right. With the literal "de", "5 de mayo de 2024" ends up as "5 mayo 2024" once
                // the runs of blanks are collapsed below.
                text.replace(found, literal.size(), QString(literal.size(), u' '));
                found = text.indexOf(literal, found + literal.size(), Qt::CaseInsensitive);
            }
        }
    }
    text = Trim(text);
    QString collapsed;
    for (const QChar character : text) {
        // Control characters such as tabs count as blanks too; of each run the first character is
        // kept.
        const bool blank = character.unicode() <= 32;
        if (blank && !collapsed.isEmpty() && collapsed.back().unicode() <= 32) {
            continue;
        }
        collapsed += character;
    }
    if (LocaleMode) {
        // Just the system parser gets its date separators as blanks: "5/3/2024" goes to it as "5 3
        // 2024", while the framework parser sees them unchanged.
        collapsed.replace(LocaleDateSeparatorChar(), u' ');
    }
    return collapsed;
}

namespace {

/// The offset of the framework's first era, the one in force; the calendar's current era when
/// the framework knows no eras.
Integer CurrentEraOffset(const TqcCustomCalendarTable &ATable)
{
    const TFormatSettings &framework = FormatSettings();
    return framework.EraNames[0].isEmpty() ? ATable.StandardEra().GregorianOffset
                                           : framework.EraYearOffsets[0];
}

/// The offset of the first framework era whose name contains the typed name; false when none
/// does. A date typed without a name counts in the era in force.
bool EraOffsetOfName(const QString &AName,
                     const TqcCustomCalendarTable &ATable,
                     Integer &AOffset,
                     bool &ANamed)
{
    // Tells the caller whether an era was typed at all, because an empty name also succeeds.
    // AOffset is not set when the result is false.
    ANamed = !AName.isEmpty();
    if (!ANamed) {
        AOffset = CurrentEraOffset(ATable);
        return true;
    }
    const TFormatSettings &framework = FormatSettings();
    for (int era = 0; era < TFormatSettings::MaxEraCount; ++era) {
        if (!framework.EraNames[era].isEmpty() && framework.EraNames[era].contains(AName)) {
            AOffset = framework.EraYearOffsets[era];
            return true;
        }
    }
    return false;
}

/// The calendar's era that counts its years from that offset, or -1.
Integer TableEraOfOffset(const TqcCustomCalendarTable &ATable, Integer AOffset)
{
    for (Integer era = 0; era < ATable.Eras().Count(); ++era) {
        if (ATable.Eras().EraAt(era).GregorianOffset == AOffset) {
            return era;
        }
    }
    return -1;
}

/// Whether the month name read so far goes on with a second word: after the blanks at the
/// position a letter follows, and the date separator is a blank.
bool MonthNameHasTwoWords(const QString &AText, qsizetype APosition, QChar ASeparator)
{
    // The position is a copy, so looking ahead does not move the caller's place in the text.
    while (APosition < AText.size() && AText.at(APosition) == u' ') {
        ++APosition;
    }
    return ASeparator == u' ' && APosition < AText.size() && !AText.at(APosition).isDigit();
}

/// Reads the elements of a date typed in the locale's short date format of a calendar of its
/// own: an era name first when the format begins with one, then three pieces in the format's
/// order. The position is left after the date, on what may be its time. False when the text
/// names an era no one knows.
bool SplitCalendarDateText(const QString &AText,
                           const TFormatSettings &ASettings,
                           TqcCustomCalendarTable &ATable,
                           TqcCalendarDateTime &ARecord,
                           qsizetype &APosition)
{
    const QString &format = ASettings.ShortDateFormat;
    const QString &text = AText;
    qsizetype &position = APosition;
    position = 0;
    Integer eraOffset = 0;
    bool eraNamed = false;
    if (format.startsWith(u'g')) {
        // Everything before the first digit is taken as the era name; it may be empty.
        while (position < text.size() && !text.at(position).isDigit()) {
            ++position;
        }
        // An era no one knows is refused rather than read in another era.
        if (!EraOffsetOfName(Trim(text.left(position)), ATable, eraOffset, eraNamed)) {
            return false;
        }
    } else if (format.contains(u'e')) {
        // The format counts in era years without naming the era, so the one in force applies. With
        // neither letter in the format the offset stays 0.
        eraOffset = CurrentEraOffset(ATable);
    }
    const QChar separator = ASettings.DateSeparator;
    QString pieces[3];
    pieces[0] = ReadPiece(text, position, separator);
    pieces[1] = ReadNextPiece(text, position, separator);
    // The last piece ends at a blank rather than at the date separator, because a time may follow
    // it.
    pieces[2] = ReadNextPiece(text, position, u' ');
    // As the branches below show, 0 is month-day-year, 1 is day-month-year, and anything else is
    // year-month-day.
    const Integer order = DateOrderOfPicture(format);
    QString yearText;
    QString monthText;
    QString dayText;
    // The month name has used up two of the three pieces, so a fourth is read and they are dealt
    // out again. In day-month-year order the pieces are then day, first month word, second month
    // word and year.
    if (MonthNameHasTwoWords(text, position, separator)) {
        const QString last = ReadNextPiece(text, position, u' ');
        if (order == 0) {
            monthText = pieces[0] + u' ' + pieces[1];
            dayText = pieces[2];
            yearText = last;
        } else {
            monthText = pieces[1] + u' ' + pieces[2];
            (order == 1 ? dayText : yearText) = pieces[0];
            (order == 1 ? yearText : dayText) = last;
        }
    } else if (order == 0) {
        monthText = pieces[0];
        dayText = pieces[1];
        yearText = pieces[2];
    } else if (order == 1) {
        dayText = pieces[0];
        monthText = pieces[1];
        yearText = pieces[2];
    } else {
        yearText = pieces[0];
        monthText = pieces[1];
        dayText = pieces[2];
    }
    // The year has to be read before the month, since MonthFromText takes it to settle the month
    // number.
    ARecord.Year = ATable.YearFromText(Trim(yearText));
    ARecord.Month = ATable.MonthFromText(ARecord.Year, Trim(monthText));
    ARecord.Day = ATable.DayFromText(Trim(dayText));
    // The era the user named, else the one in force in the year's Gregorian year; the year
    // itself stays an era year.
    ARecord.Era = eraNamed ? TableEraOfOffset(ATable, eraOffset) : -1;
    // Also reached when the named era's offset is not among the table's eras. The offset turns the
    // era year into a Gregorian one for the lookup: year 6 with offset 2018 asks for the era of
    // 2024.
    if (ARecord.Era < 0) {
        ARecord.Era = ATable.EraOfYear(ARecord.Year + eraOffset);
    }
    return true;
}

} // namespace

TDateTime CalendarTextToDate(const QString &Text)
{
    const auto table = CreateLocaleCalendarTable();
    // A copy, so that the locale's values do not change the framework's global settings.
    TFormatSettings settings = FormatSettings();
    ReadLocaleDateSettings(settings);
    const QString text = Trim(Text);
    TqcCalendarDateTime record;
    qsizetype position = 0;
    if (!SplitCalendarDateText(text, settings, *table, record, position)) {
        return NoDate;
    }
    double fraction = 0;
    const QString rest = position < text.size() ? text.mid(position) : QString();
    // Blanks after the date are no error, but any other rest must read as a time, or the whole
    // text is refused.
    if (!Trim(rest).isEmpty() && !ReadTimeText(rest, settings, fraction)) {
        return NoDate;
    }
    TDateTime value = 0;
    // The elements come straight from typed text, so they are checked before EncodeValue, whose
    // result then replaces the value filled in here.
    if (!table->CheckElements(record, value)) {
        return NoDate;
    }
    value = table->EncodeValue(record);
    return value + fraction;
}

TDateTime TextToDateValue(const QString &Text, bool UseFrameworkFormats)
{
    try {
        const QString text = Trim(Text);
        if (text.isEmpty()) {
            return NoDate;
        }
        // Text in another calendar takes its own path, on which neither keywords nor literal
        // stripping apply.
        if (!IsGregorianTable(nullptr)) {
            return CalendarTextToDate(text);
        }
        TDateTime candidate = 0;
        if (!ParseKeywordDate(text, candidate)) {
            // The flag is turned round: stripping in locale mode belongs to the system parser, the
            // other mode to the framework's.
            const QString cleaned = StripFormatLiterals(text, !UseFrameworkFormats);
            bool read = false;
            if (UseFrameworkFormats) {
                read = TryStrToDateTime(cleaned, candidate);
            } else {
                read = VarDateFromStr(cleaned, GetThreadLocale(), candidate);
            }
            if (!read) {
                return NoDate;
            }
        }
        // Written as a negated range so that a value that is not a number fails as well; the
        // bounds are those of a signed 32-bit integer.
        if (!(candidate > -2147483648.0 && candidate < 2147483647.0)) {
            return NoDate;
        }
        Integer year = 0;
        Integer month = 0;
        Integer day = 0;
        DecodeDate(candidate, year, month, day);
        // A day of 0 means the value could not be split into a date, and years beyond four digits
        // are refused.
        if (day == 0 || year > 9999) {
            return NoDate;
        }
        return candidate;
    } catch (...) {
        return NoDate;
    }
}

bool TryTextToDate(const QString &Text, TDateTime &Date)
{
    // Date is overwritten with NoDate on failure, so a caller that wants to keep its old value
    // must pass another variable.
    Date = TextToDateValue(Text, FormatControllerInstance()->UseFrameworkFormats());
    return Date != NoDate;
}

QString DateTextFormat(bool FourDigitYear, bool UseFrameworkFormats, TDateTime Date)
{
    QString format;
    if (UseFrameworkFormats) {
        format = FormatSettings().ShortDateFormat;
        // The time format is added here for the framework's formats alone; for the locale's
        // formats DateValueToText appends the time itself.
        if (TimePartOf(Date) != 0) {
            format += u' ' + FormatSettings().LongTimeFormat;
        }
    } else {
        format = LocaleShortDateFormat();
    }
    if (FourDigitYear) {
        const QString lower = format.toLower();
        const qsizetype found = lower.indexOf(QStringLiteral("yy"));
        // Widens a two-digit year and leaves longer ones alone. In "M/d/yy" the pair is found at 4
        // and two letters go in at 6, giving "M/d/yyyy"; the letter is taken from the format to
        // keep its case.
        if (found >= 0 && !lower.contains(QStringLiteral("yyy"))) {
            const QChar yearLetter = format.at(found);
            format.insert(found + 2, QString(2, yearLetter));
        }
    }
    return format;
}

QString DateValueToText(bool FourDigitYear, bool UseFrameworkFormats, TDateTime Date)
{
    if (Date == NoDate) {
        return QString();
    }
    const QString format = DateTextFormat(FourDigitYear, UseFrameworkFormats, Date);
    if (UseFrameworkFormats) {
        return FormatDateTime(format, Date);
    }
    QDate date;
    QTime time;
    DecodeDateTime(Date, date, time);
    QString text;
    if (GetDateFormat(GetThreadLocale(), 0, date, format, text) == 0) {
        // The date lies outside what can be written.
        return QString();
    }
    // Midnight is written as the date alone, as in DateTextFormat, so a value at exactly 0:00
    // shows no time.
    if (TimePartOf(Date) != 0) {
        QString timeText;
        GetTimeFormat(GetThreadLocale(), 0, time, QString(), timeText);
        text += u' ' + timeText;
    }
    return text;
}
