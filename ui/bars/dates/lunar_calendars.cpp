/*
 * Converts between day values and Hijri or Hebrew year, month and day records, and reads Hebrew
 * letter numerals. The Hijri calendar is pure arithmetic over a 30-year cycle. The Hebrew one
 * depends on a table that gives, for a Gregorian year, the Hebrew date of January 1 and the type
 * of the Hebrew year ending in it; encoding counts from that January 1, and decoding searches
 * forward by encoding the first day of successive months. Both calendars share the time-of-day and
 * week number helpers.
 */
#include "ui/bars/dates/lunar_calendars.h"

#include "platform/fw/date_formats.h"
#include "ui/bars/dates/internal/hebrew_year_table.h"

#include <cmath>

namespace {

// The day fraction of 23:59:59.999, added to a last supported date so that its whole day is in
// range.
constexpr double LastMillisecond = 86399999.0 / 86400000.0;

// Days from the framework's day zero to 0001-01-01 (negative).
TDateTime FirstGregorianDay()
{
    return GregorianDateValue(1, 1, 1);
}

Integer WholeDays(TDateTime value)
{
    return Integer(std::trunc(value));
}

bool IsHijriLeapYear(Integer year)
{
    // Adding 30 before the second remainder brings negative years into 0 to 29 as well: -1 becomes
    // 29, a leap year. The listed places make 11 leap years in each 30.
    switch (((year % 30) + 30) % 30) {
    case 2:
    case 5:
    case 7:
    case 10:
    case 13:
    case 15:
    case 18:
    case 21:
    case 24:
    case 26:
    case 29:
        return true;
    default:
        return false;
    }
}

// Counts the leap years among the first cycleYear years of a cycle: 0 gives 0, 2 gives 1 and 29
// gives all 11.
Integer HijriLeapYearsUpTo(Integer cycleYear)
{
    Integer count = 0;
    for (Integer year = 1; year <= cycleYear; ++year) {
        if (IsHijriLeapYear(year)) {
            ++count;
        }
    }
    return count;
}

TDateTime WithRecordTime(TDateTime date, const TqcCalendarDateTime &record)
{
    const double fraction = TimeFractionOf(record) / 86400000.0;
    // In a day value below zero the fraction still counts forward in the day but is written away
    // from zero: 06:00 on day -2 is -2.25, not -1.75.
    return date >= 0 ? date + fraction : date - fraction;
}

} // namespace

// ---- Hijri ----

TqcHijriCalendarTable::TqcHijriCalendarTable()
    : FOwnEra(-1, NoDate, 0, 1, 9999)
{}

TDateTime TqcHijriCalendarTable::FirstSupportedDate() const
{
    // The day that year 1, month 1, day 1 encodes to: a first date two days earlier would
    // decode to a day before the calendar's first.
    return GregorianDateValue(622, 7, 18);
}

TDateTime TqcHijriCalendarTable::LastSupportedDate() const
{
    // The framework holds no later day; it is the 3rd of month 4 of year 9666.
    return GregorianDateValue(9999, 12, 31) + LastMillisecond;
}

Integer TqcHijriCalendarTable::YearDayCount(Integer Era, Integer Year)
{
    return IsIntercalaryYear(Era, Year) ? 355 : 354;
}

// Odd months have 30 days and even ones 29, which makes 354; a leap year lengthens month 12 to 30.
Integer TqcHijriCalendarTable::MonthDayCount(Integer Era, Integer Year, Integer Month)
{
    if (Month == 12 && IsIntercalaryYear(Era, Year)) {
        return 30;
    }
    return Month % 2 == 0 ? 29 : 30;
}

bool TqcHijriCalendarTable::IsIntercalaryYear(Integer, Integer Year)
{
    return IsHijriLeapYear(Year);
}

bool TqcHijriCalendarTable::IsIntercalaryMonth(Integer Era, Integer Year, Integer Month)
{
    return IsIntercalaryYear(Era, Year) && Month == 12;
}

bool TqcHijriCalendarTable::IsIntercalaryDay(Integer Era, Integer Year, Integer Month, Integer Day)
{
    return IsIntercalaryMonth(Era, Year, Month) && Day == 30;
}

// Estimates the year from the mean year length, corrects it by real year lengths, then walks the
// months. Thirty years hold 30 * 354 + 11 = 10631 days, and 227013 is the number of days from
// 0001-01-01 up to the eve of year 1, so 6810390 is 30 * 227013.
TqcCalendarDateTime TqcHijriCalendarTable::DecodeValue(TDateTime Value)
{
    TqcCalendarDateTime record;
    SetRecordTime(record, Value);
    const Int64 dayNumber = WholeDays(Value - FirstGregorianDay() + 1);
    const Int64 cycleDays = 30 * dayNumber - 6810390;
    const Int64 elapsedYears = cycleDays / 10631;
    Integer year = Integer(elapsedYears) + 1;
    // Takes off 354 days per elapsed year and 11 leap days per full cycle; the next line removes
    // those of the current cycle. On calendar day 10631 the estimate is year 31 and day 10631 -
    // 10620 - 11 = 0, so the loop below steps back to year 30, day 354.
    Int64 day = dayNumber - 354 * elapsedYears - 11 * (cycleDays / 318930) - 227013;
    day -= HijriLeapYearsUpTo(Integer(elapsedYears % 30));
    // The estimate can land a year early or late near the cycle's leap days: settle the year
    // by the actual year lengths.
    while (day <= 0) {
        --year;
        day += YearDayCount(-1, year);
    }
    while (day > YearDayCount(-1, year)) {
        day -= YearDayCount(-1, year);
        ++year;
    }
    Integer month = 1;
    // Stops by month 12 because the day no longer exceeds the length of the year.
    while (MonthDayCount(-1, year, month) < day) {
        day -= MonthDayCount(-1, year, month);
        ++month;
    }
    record.Year = year;
    record.Month = month;
    record.Day = Integer(day);
    return record;
}

TDateTime TqcHijriCalendarTable::EncodeValue(const TqcCalendarDateTime &Record)
{
    // Mirrors the decoding: whole years, then leap days, then the day in the year. The final -1 is
    // there because 0001-01-01 counts as day 1. For 1/1/1 this gives day 227014, which is
    // 622-07-18.
    const Integer elapsed = Record.Year - 1;
    const Int64 days = 354LL * elapsed + 227013 + 11LL * (elapsed / 30)
                       + HijriLeapYearsUpTo(elapsed % 30) + DayNumberInYear(Record);
    return WithRecordTime(FirstGregorianDay() + double(days) - 1, Record);
}

Integer
TqcHijriCalendarTable::WeekNumberOf(const TqcCalendarDateTime &Record, Integer, Integer Rule)
{
    return LunarWeekNumber(Record, Rule);
}

Integer TqcHijriCalendarTable::MonthFromText(Integer Year, const QString &Text)
{
    for (Integer month = 1; month <= 12; ++month) {
        if (Text.compare(CalendarMonthNameOf(Year, month, this), Qt::CaseInsensitive) == 0) {
            return month;
        }
    }
    return TqcCustomCalendarTable::MonthFromText(Year, Text);
}

// ---- Hebrew ----

namespace {

// Rows are the year types 1 to 6, columns the months counted from Tishrei. Types differ in months
// 2 and 3, giving 353, 354 or 355 days; the leap rows have a thirteenth month and 30 days more.
const Integer HebrewMonthLengths[6][13] = {
    {30, 29, 29, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {30, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {30, 29, 29, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
    {30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
    {30, 30, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
};

// The stored type (1 to 6) of a Hebrew year, 0 outside the table.
Integer StoredYearType(Integer year)
{
    const THebrewYearEntry *entry = HebrewYearEntry(year - 3760);
    return entry != nullptr ? entry->YearType : 0;
}

// Unpacks the table's code into a month and day. The entry is used without a null test, so the
// year must lie within 1583 to 2239.
void JanuaryFirstHebrewDate(Integer gregorianYear, Integer &month, Integer &day)
{
    const Integer code = HebrewYearEntry(gregorianYear)->JanuaryFirstCode;
    if (code >= 1 && code <= 29) {
        month = 4;
        day = code;
    } else if (code == 30 || code == 33) {
        month = 3;
        day = code == 30 ? 30 : 29;
    } else {
        month = 5;
        day = code == 0 ? 1 : code - 29;
    }
}

// Days from (fromMonth, fromDay) to (toMonth, toDay) within one year of the given lengths.
Integer HebrewDaysBetween(
    const Integer *lengths, Integer fromMonth, Integer fromDay, Integer toMonth, Integer toDay)
{
    if (fromMonth == toMonth) {
        return toDay - fromDay;
    }
    const bool forward = toMonth > fromMonth;
    const Integer earlyMonth = forward ? fromMonth : toMonth;
    const Integer earlyDay = forward ? fromDay : toDay;
    const Integer lateMonth = forward ? toMonth : fromMonth;
    const Integer lateDay = forward ? toDay : fromDay;
    Integer days = lengths[earlyMonth - 1] - earlyDay;
    for (Integer month = earlyMonth + 1; month < lateMonth; ++month) {
        days += lengths[month - 1];
    }
    days += lateDay;
    return forward ? days : -days;
}

} // namespace

TqcHebrewCalendarTable::TqcHebrewCalendarTable()
    : FOwnEra(-1, NoDate, 0, 1, 9999)
{}

TDateTime TqcHebrewCalendarTable::FirstSupportedDate() const
{
    return GregorianDateValue(1583, 1, 1);
}

TDateTime TqcHebrewCalendarTable::LastSupportedDate() const
{
    return GregorianDateValue(2239, 9, 29) + LastMillisecond;
}

// Folds leap types 4 to 6 onto 1 to 3, so that only deficient, regular or complete remains; 0
// still means a year outside the table.
Integer TqcHebrewCalendarTable::HebrewYearKind(Integer Year)
{
    const Integer type = StoredYearType(Year);
    return type > 3 ? type - 3 : type;
}

Integer TqcHebrewCalendarTable::MonthCount(Integer Era, Integer Year)
{
    return IsIntercalaryYear(Era, Year) ? 13 : 12;
}

Integer TqcHebrewCalendarTable::MonthDayCount(Integer Era, Integer Year, Integer Month)
{
    if (!MonthInRange(Era, Year, Month)) {
        return 0;
    }
    // The row is the type minus 1, so this relies on the range test above turning away years of
    // type 0.
    return HebrewMonthLengths[StoredYearType(Year) - 1][Month - 1];
}

Integer TqcHebrewCalendarTable::YearDayCount(Integer Era, Integer Year)
{
    if (!YearInRange(Era, Year)) {
        return 0;
    }
    const Integer kind = HebrewYearKind(Year);
    const Integer days = kind == 2 ? 354 : kind == 3 ? 355 : 353;
    return IsIntercalaryYear(Era, Year) ? days + 30 : days;
}

bool TqcHebrewCalendarTable::IsIntercalaryYear(Integer, Integer Year)
{
    return StoredYearType(Year) > 3;
}

bool TqcHebrewCalendarTable::IsIntercalaryMonth(Integer Era, Integer Year, Integer Month)
{
    return MonthInRange(Era, Year, Month) && IsIntercalaryYear(Era, Year) && Month == 7;
}

bool TqcHebrewCalendarTable::IsIntercalaryDay(Integer Era, Integer Year, Integer Month, Integer Day)
{
    return DayInRange(Era, Year, Month, Day) && IsIntercalaryMonth(Era, Year, Month);
}

TqcCalendarDateTime TqcHebrewCalendarTable::DecodeValue(TDateTime Value)
{
    // Clamping comes before the time is read, so a value past the end also takes on the time
    // 23:59:59.999.
    if (Value > LastSupportedDate()) {
        Value = LastSupportedDate();
    } else if (Value < FirstSupportedDate()) {
        Value = FirstSupportedDate();
    }
    TqcCalendarDateTime record;
    SetRecordTime(record, Value);
    Integer gregorianYear = 0;
    Integer unusedMonth = 0;
    Integer unusedDay = 0;
    DecodeDate(Value, gregorianYear, unusedMonth, unusedDay);
    // Starts with the Hebrew year that ends in this Gregorian year. For an autumn date after the
    // Hebrew new year, the loop runs past the last month and moves on to the next year.
    Integer year = gregorianYear + 3760;
    Integer month = 1;
    Integer day = WholeDays(Value - EncodeValue(year, 1, 1)) + 1;
    while (day > MonthDayCount(-1, year, month)) {
        if (month >= MonthCount(-1, year)) {
            ++year;
            month = 1;
        } else {
            ++month;
        }
        day = WholeDays(Value - EncodeValue(year, month, 1)) + 1;
    }
    record.Year = year;
    record.Month = month;
    record.Day = day;
    return record;
}

TDateTime TqcHebrewCalendarTable::EncodeValue(const TqcCalendarDateTime &Record)
{
    TDateTime value = 0;
    // A rejected record returns whatever value the check has set, before the table is touched.
    if (!CheckElements(Record, value)) {
        return value;
    }
    // January 1 of this Gregorian year always falls inside the Hebrew year, so one signed distance
    // reaches any of its days, earlier or later.
    const Integer gregorianYear = Record.Year - 3760;
    Integer januaryMonth = 0;
    Integer januaryDay = 0;
    JanuaryFirstHebrewDate(gregorianYear, januaryMonth, januaryDay);
    const Integer *lengths = HebrewMonthLengths[StoredYearType(Record.Year) - 1];
    const Integer distance
        = HebrewDaysBetween(lengths, januaryMonth, januaryDay, Record.Month, Record.Day);
    return WithRecordTime(GregorianDateValue(gregorianYear, 1, 1) + distance, Record);
}

Integer
TqcHebrewCalendarTable::WeekNumberOf(const TqcCalendarDateTime &Record, Integer, Integer Rule)
{
    return LunarWeekNumber(Record, Rule);
}

Integer TqcHebrewCalendarTable::DayFromText(const QString &Text)
{
    const Integer value = HebrewNumeralValue(Text);
    return value != 0 ? value : StrToInt(Text);
}

Integer TqcHebrewCalendarTable::MonthFromText(Integer Year, const QString &Text)
{
    const Integer value = HebrewNumeralValue(Text);
    // A month name in Hebrew letters also has a letter sum; one beyond the year's months, such as
    // 1 + 4 + 200 = 205, falls through to the name comparison.
    if (MonthInRange(Year, value)) {
        return value;
    }
    for (Integer month = 1; month <= 13; ++month) {
        if (Text.compare(CalendarMonthNameOf(Year, month, this), Qt::CaseInsensitive) == 0
            || Text.compare(CalendarDayNumberText(month, this), Qt::CaseInsensitive) == 0) {
            return month;
        }
    }
    return TqcCustomCalendarTable::MonthFromText(Year, Text);
}

Integer TqcHebrewCalendarTable::YearFromText(const QString &Text)
{
    const Integer value = HebrewNumeralValue(Text);
    if (value != 0) {
        // Hebrew numerals for years usually leave out the thousands: letters worth 400, 300, 80
        // and 4 give 784, hence 5784.
        return value + 5000;
    }
    return TqcCustomCalendarTable::YearFromText(Text);
}

// Adds up letter values regardless of their order and skips other characters, such as quote marks
// and digits. The callers take 0 to mean that the text holds no numeral.
Integer HebrewNumeralValue(const QString &Text)
{
    // Values by the letter's place in the code page (0xE0 alef .. 0xFA tav), as the numeral
    // reading has always counted them: final kaf and final pe add nothing.
    static const Integer Values[27] = {1,  2,  3,  4,  5,  6, 7,  8,  9,  10,  0,   20,  30, 40,
                                       40, 50, 50, 60, 70, 0, 80, 80, 90, 100, 200, 300, 400};
    Integer sum = 0;
    for (const QChar character : Text) {
        const char16_t code = character.unicode();
        if (code >= 0x05D0 && code <= 0x05EA) {
            sum += Values[code - 0x05D0];
        }
    }
    return sum;
}
