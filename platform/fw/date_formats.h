#pragma once

// The framework's date settings and its own date formatting: the names, separators and formats
// it takes from the locale once (and again when told to), FormatDateTime with the framework's
// format letters, and reading a typed date with those settings.

#include "platform/fw/sys_utils.h"

#include <QString>

struct TFormatSettings
{
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    /// The framework's own letters: "m" is the month, "n" (or "m" after "h") the minutes.
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QString ShortMonthNames[12];
    QString LongMonthNames[12];
    /// Sunday first.
    QString ShortDayNames[7];
    QString LongDayNames[7];
    Integer TwoDigitYearCenturyWindow = 50;
    /// The eras of the locale's calendar, the one in force first; the entries past the last
    /// era are empty with offset 0. Era year + offset is the Gregorian year.
    static constexpr int MaxEraCount = 7;
    QString EraNames[MaxEraCount];
    Integer EraYearOffsets[MaxEraCount] = {};
};

/// The program's settings (read from the locale on first use).
TFormatSettings &FormatSettings();
/// Reads all settings from the thread locale again (after the user changed them).
void GetFormatSettings();
/// The settings of the thread locale.
TFormatSettings LocaleFormatSettings();

/// Formats with the framework's letters (any case): c, d, dd, ddd, dddd, ddddd, dddddd, m, mm,
/// mmm, mmmm (minutes after h), yy, yyyy, h, hh, n, nn, s, ss, z, zzz, t, tt, am/pm, a/p,
/// ampm, "/" and ":" (the separators), quoted text in single or double quotes.
QString FormatDateTime(const QString &Format,
                       TDateTime DateTime,
                       const TFormatSettings &Settings = FormatSettings());

/// Reads a date with an optional time in the order of the settings' short date format.
bool TryStrToDateTime(const QString &S,
                      TDateTime &Value,
                      const TFormatSettings &Settings = FormatSettings());

/// 1 = Sunday .. 7 = Saturday.
Integer DayOfWeek(TDateTime DateTime);
/// The date without its time of day (the whole days: -1.25 is the 29th of December 1899).
TDateTime DateOf(TDateTime DateTime);
/// Impossible elements answer false.
bool TryEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime &Date);
void DecodeDate(TDateTime DateTime, Integer &Year, Integer &Month, Integer &Day);
bool IsLeapYear(Integer Year);
Integer DaysInAMonth(Integer Year, Integer Month);
