#pragma once

// The user's regional settings: locale items read by number, date and time pictures written with
// the locale's names, and the locale-aware reading of a typed date.
//
// One locale answers for the whole program (the thread locale). By default it is built once
// from the desktop's locale; tests install a fixed table (TLocaleTable) so that dates read and
// write the same on every machine.

#include "platform/win/replaceable_service.h"
#include "platform/win/types.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <map>
#include <vector>

using LCID = DWORD;
using LCTYPE = DWORD;
using CALID = DWORD;
using CALTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;
constexpr LCTYPE LOCALE_INEGCURR = 0x001C;
constexpr LCTYPE LOCALE_SDATE = 0x001D;
constexpr LCTYPE LOCALE_STIME = 0x001E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;
constexpr LCTYPE LOCALE_S1159 = 0x0028;
constexpr LCTYPE LOCALE_S2359 = 0x0029;
// Day names start with Monday (LOCALE_SDAYNAME1) and end with Sunday (LOCALE_SDAYNAME7).
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x002A;
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x0031;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x0038;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x0044;
constexpr LCTYPE LOCALE_SSHORTTIME = 0x0079;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_ICALENDARTYPE = 0x1009;
constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;
constexpr LCTYPE LOCALE_IFIRSTWEEKOFYEAR = 0x100D;

constexpr CALTYPE CAL_ITWODIGITYEARMAX = 0x0030;
constexpr CALTYPE CAL_RETURN_NUMBER = 0x20000000;

constexpr DWORD DATE_SHORTDATE = 0x0001;
constexpr DWORD DATE_LONGDATE = 0x0002;

/// One era of a calendar that counts its years in eras: its name, and the Gregorian year before
/// its first year (era year + YearOffset is the Gregorian year).
struct TCalendarEra
{
    QString Name;
    Integer YearOffset = 0;
};

/// The items of one locale. Starts as a United States English table; Set changes an item.
class TLocaleTable
{
public:
    TLocaleTable();

    /// The item's text, empty when the locale does not have it.
    QString Info(LCTYPE item) const;
    void Set(LCTYPE item, const QString &value);
    bool Has(LCTYPE item) const { return FItems.count(item) != 0; }
    void Remove(LCTYPE item) { FItems.erase(item); }

    /// The latest year that a two-digit year means (2029: "29" is 2029, "30" is 1930).
    Integer TwoDigitYearMax() const { return FTwoDigitYearMax; }
    void SetTwoDigitYearMax(Integer value) { FTwoDigitYearMax = value; }

    /// The eras of the locale's calendar, the one in force first; none for a calendar that
    /// counts no eras (the Gregorian one, and every calendar the desktop names).
    const std::vector<TCalendarEra> &Eras() const { return FEras; }
    void SetEras(std::vector<TCalendarEra> value) { FEras = std::move(value); }

private:
    std::map<LCTYPE, QString> FItems;
    std::vector<TCalendarEra> FEras;
    Integer FTwoDigitYearMax = 2029;
};

/// The table built from the desktop's locale (made on first use).
const TLocaleTable &SystemLocaleTable();

/// The installed locale (the desktop's unless a test installed a table; not owned).
const TLocaleTable &CurrentLocaleTable();
const TLocaleTable *SetLocaleTable(const TLocaleTable *table);

LCID GetThreadLocale();
LCID GetUserDefaultLCID();

/// Copies the item's text into data; returns its length plus one (the terminator), 0 when the
/// locale has no such item.
Integer GetLocaleInfo(LCID locale, LCTYPE item, QString &data);

/// Numeric calendar items (with CAL_RETURN_NUMBER): only the two-digit year limit is known (99
/// for the locale's calendar when it counts in eras). Returns 0 for anything else.
Integer GetCalendarInfo(LCID locale, CALID calendar, CALTYPE item, DWORD &value);

/// The eras of the locale's calendar, the one in force first (empty without eras).
std::vector<TCalendarEra> GetCalendarEras(LCID locale);

/// Writes the date in a date picture (d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy, yyyy, g, gg,
/// quoted text). An empty picture takes the locale's short date, or its long date with
/// DATE_LONGDATE. Returns the length plus one, or 0 for an invalid date (years 1 to 9999).
Integer
GetDateFormat(LCID locale, DWORD flags, const QDate &date, const QString &picture, QString &text);

/// Writes the time in a time picture (h, hh, H, HH, m, mm, s, ss, t, tt, quoted text); an empty
/// picture takes the locale's time format. Returns the length plus one, or 0 for an invalid time.
Integer
GetTimeFormat(LCID locale, DWORD flags, const QTime &time, const QString &picture, QString &text);

/// How a typed date is read: the order of day, month and year, the names of the months and the
/// day-period texts. The platform's conversion fills it from the locale; the framework's own
/// conversion from its format settings.
struct TDateReadRules
{
    /// 0: month, day, year; 1: day, month, year; 2: year, month, day.
    Integer Order = 0;
    QString LongMonthNames[12];
    QString ShortMonthNames[12];
    QString AMText;
    QString PMText;
    Integer TwoDigitYearMax = 2029;
};

/// The order of day, month and year in a date picture: the first of "d", "y" (or "e") and "M"
/// decides, in either letter case (0 month first, 1 day first, 2 year first).
Integer DateOrderOfPicture(const QString &picture);

/// Reads a date with an optional time. Numbers and month names (long or short, any letter case)
/// are the elements; any other characters separate them. Two numbers without a year take the
/// current year. A time follows the date as hours and minutes with optional seconds and a day
/// period. Returns false for anything else, or for a date that does not exist.
bool ReadDateText(const QString &text, const TDateReadRules &rules, QDate &date, QTime &time);

/// The platform's variant conversion of a text to a date value (days since 1899-12-30), by
/// the rules of the locale.
bool VarDateFromStr(const QString &text, LCID locale, double &value);
