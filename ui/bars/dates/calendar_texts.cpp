// How the locale writes dates of a calendar table: day numbers and month names, by the locale's
// date pictures or by the framework's own formatting.

#include "platform/fw/date_formats.h"
#include "platform/win/locale.h"
#include "ui/bars/dates/calendar_table.h"
#include "ui/bars/dates/format_controller.h"

#include <algorithm>

namespace {

// The test goes by the locale's own calendar, since a null table stands for it; a table held by
// the caller has no say here.
bool FrameworkFormatsInUse()
{
    return IsGregorianTable(nullptr) && FormatControllerInstance()->UseFrameworkFormats();
}

// The table given, or the locale's (kept for the call).
TqcCustomCalendarTable *TableOrLocale(TqcCustomCalendarTable *table,
                                      std::unique_ptr<TqcCustomCalendarTable> &holder)
{
    // A table created here belongs to the holder, so the returned pointer is good only while the
    // caller keeps the holder in scope.
    if (table == nullptr) {
        holder = CreateLocaleCalendarTable();
        table = holder.get();
    }
    return table;
}

} // namespace

// Walks the pattern in runs of one letter, ignoring case, and skips text before the first element.
// "dd.MM.yyyy" with a null separator writes 5 March 2024 as 05.03.2024; with "/" as the separator
// it gives 05/03/2024.
QString FormatByPattern(const QString &Pattern, QChar Separator, TDateTime Value)
{
    Integer year = 0;
    Integer month = 0;
    Integer day = 0;
    DecodeDate(Value, year, month, day);
    const TFormatSettings &settings = FormatSettings();
    QString result;
    QString literal;
    const auto append = [&](const QString &element) {
        // The pending literal is joined in only when a further element follows, so text after the
        // last element never reaches the result.
        if (!result.isEmpty()) {
            result += Separator.isNull() ? literal : QString(Separator);
        }
        literal.clear();
        result += element;
    };
    const auto isElementLetter = [](QChar character) {
        const QChar lower = character.toLower();
        return lower == u'd' || lower == u'm' || lower == u'y';
    };
    qsizetype index = 0;
    while (index < Pattern.size() && !isElementLetter(Pattern.at(index))) {
        ++index;
    }
    while (index < Pattern.size()) {
        const QChar lower = Pattern.at(index).toLower();
        qsizetype run = 0;
        while (index + run < Pattern.size() && Pattern.at(index + run).toLower() == lower) {
            ++run;
        }
        if (lower == u'd') {
            // DayOfWeek counts from 1 for Sunday, while the name arrays are indexed from 0.
            const Integer weekday = DayOfWeek(Value) - 1;
            if (run == 2) {
                append(QString::number(day).rightJustified(2, u'0'));
            } else if (run == 3) {
                append(settings.ShortDayNames[weekday]);
            } else if (run == 4) {
                append(settings.LongDayNames[weekday]);
            } else {
                append(QString::number(day));
            }
        } else if (lower == u'e') {
            // An e run writes nothing and takes the text after it along, up to the next d, m or y;
            // text before it stays pending. "yyyy e. MM" gives "2024 03" for March 2024.
            qsizetype next = index + run;
            while (next < Pattern.size() && !isElementLetter(Pattern.at(next))) {
                ++next;
            }
            index = next;
            continue;
        } else if (lower == u'm') {
            append(run == 4 ? settings.LongMonthNames[month - 1]
                            : QString::number(month).rightJustified(2, u'0'));
        } else if (lower == u'y') {
            // A run of any length other than four gives two digits, so 2005 becomes 05.
            append(run == 4 ? QString::number(year).rightJustified(4, u'0').right(4)
                            : QString::number(year % 100).rightJustified(2, u'0'));
        } else {
            literal += Pattern.mid(index, run);
        }
        index += run;
    }
    return result;
}

bool LocaleFormatDate(QString &Text, DWORD Flags, const QString &Pattern, TDateTime Value)
{
    if (FrameworkFormatsInUse()) {
        // Flags play no part on this branch, and an empty pattern means the framework's long date
        // format.
        Text = FormatByPattern(
            Pattern.isEmpty() ? FormatSettings().LongDateFormat : Pattern, QChar(), Value);
        return true;
    }
    QDate date;
    QTime time;
    DecodeDateTime(Value, date, time);
    if (GetDateFormat(GetThreadLocale(), Flags, date, Pattern, Text) == 0) {
        Text.clear();
        return false;
    }
    return true;
}

QString LocaleDayNumberText(TDateTime Value)
{
    QString text;
    if (LocaleFormatDate(text, 0, QStringLiteral("d"), Value)) {
        return text;
    }
    // The settings are copied so that the change stays local. "ddddd" writes the date by
    // ShortDateFormat, which is cut down here to the day number alone.
    TFormatSettings settings = FormatSettings();
    settings.ShortDateFormat = QStringLiteral("d");
    return FormatDateTime(QStringLiteral("ddddd"), Value, settings);
}

QString CalendarDayNumberText(Integer N, TqcCustomCalendarTable *Table)
{
    std::unique_ptr<TqcCustomCalendarTable> holder;
    TqcCustomCalendarTable *table = TableOrLocale(Table, holder);
    // N is written as a day of the first month of the first supported year, so it has to exist in
    // that month.
    return LocaleDayNumberText(table->EncodeValue(table->FirstSupportedYear(), 1, N));
}

QString CalendarMonthName(TqcCustomCalendarTable *Table, TDateTime Value)
{
    TqcCalendarDateTime record = Table->DecodeValue(Value);
    const bool framework
        = IsGregorianTable(Table) && FormatControllerInstance()->UseFrameworkFormats();
    if (!framework) {
        TqcCalendarDateTime first = record;
        first.Day = 1;
        QString text;
        if (LocaleFormatDate(text, 0, QStringLiteral("MMMM"), Table->EncodeValue(first))) {
            return text;
        }
    }
    // Reached when the framework's formats are in use or the locale call fails. The clamp keeps
    // the index within the twelve names: a month numbered 13 reads entry 11.
    return FormatSettings().LongMonthNames[std::clamp(record.Month, 1, 12) - 1];
}

QString CalendarMonthNameOf(Integer Year, Integer Month, TqcCustomCalendarTable *Table)
{
    if (IsGregorianTable(Table) && FormatControllerInstance()->UseFrameworkFormats()) {
        // Year is not looked at here and the month is clamped, so 0 gives the first name; on the
        // path below, a month out of range gives an empty text.
        return FormatSettings().LongMonthNames[std::clamp(Month, 1, 12) - 1];
    }
    if (!Table->MonthInRange(Year, Month)) {
        return QString();
    }
    return CalendarMonthName(Table, Table->EncodeValue(Year, Month, 1));
}
