/*
 * Puts two lunar calendars behind the common calendar table interface, so that callers can turn a
 * date value into era, year, month and day and back without knowing which calendar is in use.
 * Fixed properties are answered inline, while the arithmetic that depends on the year is left to
 * the overrides. The text readers supply the elements that EncodeValue takes, and DecodeValue goes
 * the other way.
 */
#pragma once

// The two lunar calendar tables: a tabular Islamic calendar with its 30-year leap cycle, and
// the Hebrew calendar driven by a stored table of year kinds for the years 5343 to 5999.

#include "ui/bars/dates/calendar_table.h"

// Years differ here by a leap day, not by a month, so the month count is a constant. The using
// declarations bring back the base overloads with other parameter lists, which the overrides below
// would otherwise hide.
class TqcHijriCalendarTable : public TqcCustomCalendarTable
{
public:
    TqcHijriCalendarTable();

    using TqcCustomCalendarTable::DecodeValue;
    using TqcCustomCalendarTable::EncodeValue;
    using TqcCustomCalendarTable::IsIntercalaryDay;
    using TqcCustomCalendarTable::IsIntercalaryMonth;
    using TqcCustomCalendarTable::IsIntercalaryYear;
    using TqcCustomCalendarTable::MonthCount;
    using TqcCustomCalendarTable::MonthDayCount;
    using TqcCustomCalendarTable::WeekNumberOf;
    using TqcCustomCalendarTable::YearDayCount;

    Integer AlgorithmKind() const override { return 2; }
    Integer CalendarTypeId() const override { return 6; }
    const TqcEra &StandardEra() const override { return FOwnEra; }
    /// The first day of year 1 and the last day the framework can hold (9666-04-03).
    TDateTime FirstSupportedDate() const override;
    TDateTime LastSupportedDate() const override;
    Integer FirstSupportedYear() const override { return 1; }
    Integer LastSupportedYear() const override { return 9666; }
    Integer CalendarWeekStart() const override { return 6; }
    Integer MonthCount(Integer, Integer) override { return 12; }
    // The year does not matter: 354 / 7 and 355 / 7 both come to 50 whole weeks.
    Integer WholeWeeksInYear(Integer) override { return 50; }
    Integer YearDayCount(Integer Era, Integer Year) override;
    Integer MonthDayCount(Integer Era, Integer Year, Integer Month) override;
    bool IsIntercalaryYear(Integer Era, Integer Year) override;
    bool IsIntercalaryMonth(Integer Era, Integer Year, Integer Month) override;
    bool IsIntercalaryDay(Integer Era, Integer Year, Integer Month, Integer Day) override;
    TqcCalendarDateTime DecodeValue(TDateTime Value) override;
    TDateTime EncodeValue(const TqcCalendarDateTime &Record) override;
    Integer
    WeekNumberOf(const TqcCalendarDateTime &Record, Integer FirstWeekday, Integer Rule) override;
    Integer MonthFromText(Integer Year, const QString &Text) override;

private:
    // StandardEra returns a reference to this member, so that reference lasts no longer than the
    // table itself.
    TqcEra FOwnEra;
};

class TqcHebrewCalendarTable : public TqcCustomCalendarTable
{
public:
    TqcHebrewCalendarTable();

    using TqcCustomCalendarTable::DecodeValue;
    using TqcCustomCalendarTable::EncodeValue;
    using TqcCustomCalendarTable::IsIntercalaryDay;
    using TqcCustomCalendarTable::IsIntercalaryMonth;
    using TqcCustomCalendarTable::IsIntercalaryYear;
    using TqcCustomCalendarTable::MonthCount;
    using TqcCustomCalendarTable::MonthDayCount;
    using TqcCustomCalendarTable::WeekNumberOf;
    using TqcCustomCalendarTable::YearDayCount;

    Integer AlgorithmKind() const override { return 3; }
    Integer CalendarTypeId() const override { return 8; }
    const TqcEra &StandardEra() const override { return FOwnEra; }
    TDateTime FirstSupportedDate() const override;
    TDateTime LastSupportedDate() const override;
    Integer FirstSupportedYear() const override { return 5343; }
    // Both bounds match the stored table of year kinds; beyond them HebrewYearKind answers 0, so
    // widening the range means extending that table too.
    Integer LastSupportedYear() const override { return 5999; }
    Integer CalendarWeekStart() const override { return 0; }
    /// 0 outside the table; else 1 deficient, 2 regular, 3 complete.
    static Integer HebrewYearKind(Integer Year);
    Integer MonthCount(Integer Era, Integer Year) override;
    Integer MonthDayCount(Integer Era, Integer Year, Integer Month) override;
    Integer YearDayCount(Integer Era, Integer Year) override;
    // The one-argument YearDayCount is a base overload, reachable here through the using
    // declaration. The shortest year, 353 days, gives 50 weeks and the longest, 385 days, gives
    // 55.
    Integer WholeWeeksInYear(Integer Year) override { return YearDayCount(Year) / 7; }
    bool IsIntercalaryYear(Integer Era, Integer Year) override;
    bool IsIntercalaryMonth(Integer Era, Integer Year, Integer Month) override;
    bool IsIntercalaryDay(Integer Era, Integer Year, Integer Month, Integer Day) override;
    TqcCalendarDateTime DecodeValue(TDateTime Value) override;
    TDateTime EncodeValue(const TqcCalendarDateTime &Record) override;
    Integer
    WeekNumberOf(const TqcCalendarDateTime &Record, Integer FirstWeekday, Integer Rule) override;
    Integer DayFromText(const QString &Text) override;
    // Needs the year already read, because a leap year has a thirteenth month and the same name
    // can stand for another month number.
    Integer MonthFromText(Integer Year, const QString &Text) override;
    Integer YearFromText(const QString &Text) override;

private:
    TqcEra FOwnEra;
};

/// The value of Hebrew letters as numerals (the text read as code page 1255); other characters,
/// the geresh and gershayim marks among them, count 0.
Integer HebrewNumeralValue(const QString &Text);
