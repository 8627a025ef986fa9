#pragma once

// Conversions between a date value and the text a user types or reads in a date field. Typing
// accepts dates in the user's locale format and a small language of keywords ("today",
// "tomorrow", weekday names, "first" .. "seventh" for the days of this week, "bom" and "eom",
// "now") with an optional signed day count ("today+3", "eom-1"). In a locale whose calendar is
// not Gregorian a typed date is read element by element through the locale's calendar table.
// Today is the program clock's, so tests fix it.

#include "platform/fw/date_formats.h"
#include "platform/win/locale.h"
#include "ui/bars/dates/calendar_table.h"

#include <QString>

/// The date value of the text; NoDate when it is empty or cannot be read. Never raises.
TDateTime TextToDateValue(const QString &Text, bool UseFrameworkFormats);
/// TextToDateValue with the format controller's choice of formats.
bool TryTextToDate(const QString &Text, TDateTime &Date);
/// True when the text begins with a keyword; Date is then its value with the offset applied.
bool ParseKeywordDate(const QString &Text, TDateTime &Date);
/// The date in the locale's short date format (or the framework's), with the time of day when
/// the value has one; empty for NoDate. FourDigitYear widens a two-digit year.
QString DateValueToText(bool FourDigitYear, bool UseFrameworkFormats, TDateTime Date);
/// The format DateValueToText writes with.
QString DateTextFormat(bool FourDigitYear, bool UseFrameworkFormats, TDateTime Date);
/// Reads a date typed in the locale's non-Gregorian calendar.
TDateTime CalendarTextToDate(const QString &Text);
/// Blanks out the literal words of the locale's formats (separators and day-period texts stay).
QString StripFormatLiterals(const QString &Text, bool LocaleMode);

// Locale readers.
QString LocaleText(LCID Locale, LCTYPE Item);
QString LocaleInfoText(LCTYPE Item, const QString &Default);
QChar LocaleInfoChar(LCTYPE Item, QChar Default);
QChar LocaleDateSeparatorChar();
QChar LocaleTimeSeparatorChar();
QString LocaleShortDateFormat();
QString LocaleLongDateFormat();
QString LocaleTimeFormat();
QString LocaleAMText();
QString LocalePMText();
/// The thread locale's separators, formats and day-period texts in a settings record.
void ReadLocaleDateSettings(TFormatSettings &Settings);

// Month and date routines (Gregorian).
void StepMonthBack(Integer &Year, Integer &Month);
void StepMonthForward(Integer &Year, Integer &Month);
void ShiftMonths(Integer &Year, Integer &Month, Integer Count);
bool IsGregorianLeapYear(Integer Year);
Integer MonthLength(Integer Year, Integer Month);
Integer ClampDay(Integer Year, Integer Month, Integer Day);
/// Element 0 the year, 1 the month, 2 the day; in the table's calendar when one is given.
Integer DatePartOf(Integer Element, TqcCustomCalendarTable *Table, TDateTime Date);
double TimePartOf(TDateTime Date);
TDateTime WholeDaysOf(TDateTime Date);
/// The date's place in the week that begins on the format controller's first weekday (0..6).
Integer WeekdayIndex(TDateTime Date);
/// Today without a time of day, by the program clock.
TDateTime TodayDate();
