#pragma once

// Calendar tables: conversions between the framework's date values and the year, month and day
// of the calendars a locale may use, with day, week, month and year arithmetic, leap rules,
// week numbers and the reading of typed month, day and year texts.
//
// Every table converts in both directions within its supported range; arithmetic results are
// clamped to that range, and element records that do not exist encode as the first supported
// date. The Gregorian family (Gregorian, Japanese, Taiwan, Korean, Thai) is here; the lunar
// tables live in lunar_calendars.h.

#include "platform/fw/sys_utils.h"

#include <QString>

#include <memory>
#include <vector>

/// The absence of a date everywhere in the date items.
constexpr TDateTime NoDate = -700000;

struct TqcCalendarDate
{
    Integer Era = -1;
    Integer Year = 0;
    Integer Month = 0;
    Integer Day = 0;
};

struct TqcCalendarDateTime
{
    /// An index into the table's eras; -1 is the table's standard era.
    Integer Era = -1;
    Integer Year = 0;
    Integer Month = 0;
    Integer Day = 0;
    Byte Hours = 0;
    Byte Minutes = 0;
    Byte Seconds = 0;
    Word Milliseconds = 0;
};

/// One era: its years are counted from FirstYear; era year + GregorianOffset is the Gregorian
/// year.
class TqcEra
{
public:
    TqcEra(Integer AEraNumber,
           TDateTime ABeginsOn,
           Integer AGregorianOffset,
           Integer AFirstYear,
           Integer ALastYear)
        : EraNumber(AEraNumber)
        , LastYear(ALastYear)
        , FirstYear(AFirstYear)
        , BeginsOn(ABeginsOn)
        , GregorianOffset(AGregorianOffset)
    {}

    void Assign(const TqcEra &Source) { *this = Source; }

    Integer EraNumber;
    Integer LastYear;
    Integer FirstYear;
    TDateTime BeginsOn;
    Integer GregorianOffset;
};

class TqcEras
{
public:
    Integer Count() const { return Integer(FEras.size()); }
    const TqcEra &EraAt(Integer Index) const { return FEras.at(std::size_t(Index)); }
    void Add(const TqcEra &Era) { FEras.push_back(Era); }
    void Clear() { FEras.clear(); }

private:
    std::vector<TqcEra> FEras;
};

class TqcCustomCalendarTable
{
public:
    TqcCustomCalendarTable() = default;
    virtual ~TqcCustomCalendarTable() = default;
    TqcCustomCalendarTable(const TqcCustomCalendarTable &) = delete;
    TqcCustomCalendarTable &operator=(const TqcCustomCalendarTable &) = delete;

    virtual void AlignEraYear(Integer &Year, Integer &Era);
    virtual void AlignEraYearAt(Integer &Year, Integer &Era, Integer Month, Integer Day);
    /// 1 solar, 2 lunar, 3 lunisolar.
    virtual Integer AlgorithmKind() const = 0;
    /// The platform's calendar type id.
    virtual Integer CalendarTypeId() const = 0;
    virtual const TqcEra &StandardEra() const = 0;
    virtual TDateTime LastSupportedDate() const = 0;
    virtual TDateTime FirstSupportedDate() const = 0;
    virtual void ClampToRange(TDateTime &Value) const;
    virtual Integer LastSupportedYear() const = 0;
    virtual Integer FirstSupportedYear() const = 0;

    virtual TDateTime PlusDays(const TqcCalendarDateTime &Record, Integer Count);
    TDateTime PlusMonths(TDateTime Value, Integer Count);
    virtual TDateTime PlusMonths(const TqcCalendarDateTime &Record, Integer Count);
    TDateTime PlusYears(TDateTime Value, Integer Count);
    virtual TDateTime PlusYears(const TqcCalendarDateTime &Record, Integer Count);
    TDateTime PlusWeeks(TDateTime Value, Integer Count);
    virtual TDateTime PlusWeeks(const TqcCalendarDateTime &Record, Integer Count);

    virtual TqcCalendarDateTime DecodeValue(TDateTime Value) = 0;
    /// The calendar's record of a Gregorian date (and time). Impossible numbers raise
    /// EConvertError rather than quietly decoding some other day.
    TqcCalendarDateTime DecodeValue(Integer Year, Integer Month, Integer Day);
    TqcCalendarDateTime DecodeValue(Integer Year,
                                    Integer Month,
                                    Integer Day,
                                    Integer Hours,
                                    Integer Minutes,
                                    Integer Seconds,
                                    Integer Milliseconds);

    Integer DayNumberInYear(TDateTime Value);
    virtual Integer DayNumberInYear(const TqcCalendarDateTime &Record);
    Integer MonthDayCount(Integer Year, Integer Month) { return MonthDayCount(-1, Year, Month); }
    virtual Integer MonthDayCount(Integer Era, Integer Year, Integer Month) = 0;
    Integer YearDayCount(Integer Year) { return YearDayCount(-1, Year); }
    virtual Integer YearDayCount(Integer Era, Integer Year) = 0;
    virtual Integer EraOfYear(Integer Year);
    virtual Integer EraOfDate(Integer Year, Integer Month, Integer Day);

    TDateTime WeekStartOf(TDateTime Value);
    /// The value moved back to the nearest day with that weekday (0 Sunday), the day included.
    TDateTime WeekStartOf(Integer FirstWeekday, TDateTime Value);
    virtual TqcCalendarDateTime WeekStartOf(const TqcCalendarDateTime &Record);
    TqcCalendarDateTime WeekStartOf(const TqcCalendarDateTime &Record, Integer FirstWeekday);
    /// 0 Sunday .. 6 Saturday.
    virtual Integer CalendarWeekStart() const = 0;
    virtual Integer WholeWeeksInYear(Integer Year) = 0;
    Integer MonthCount(Integer Year) { return MonthCount(-1, Year); }
    virtual Integer MonthCount(Integer Era, Integer Year) = 0;
    Integer CalendarYearOf(TDateTime Value);
    static Integer CalendarYearOf(const TqcCalendarDate &Date) { return Date.Year; }
    static Integer CalendarYearOf(const TqcCalendarDateTime &Record) { return Record.Year; }
    /// 0 Sunday .. 6 Saturday.
    Integer WeekdayOf(TDateTime Value) const;
    Integer WeekdayOf(const TqcCalendarDateTime &Record);
    Integer WeekNumberOf(TDateTime Value, Integer FirstWeekday, Integer Rule);
    virtual Integer
    WeekNumberOf(const TqcCalendarDateTime &Record, Integer FirstWeekday, Integer Rule)
        = 0;

    bool IsIntercalaryDay(Integer Year, Integer Month, Integer Day)
    {
        return IsIntercalaryDay(-1, Year, Month, Day);
    }
    virtual bool IsIntercalaryDay(Integer Era, Integer Year, Integer Month, Integer Day) = 0;
    bool IsIntercalaryMonth(Integer Year, Integer Month)
    {
        return IsIntercalaryMonth(-1, Year, Month);
    }
    virtual bool IsIntercalaryMonth(Integer Era, Integer Year, Integer Month) = 0;
    bool IsIntercalaryYear(Integer Year) { return IsIntercalaryYear(-1, Year); }
    virtual bool IsIntercalaryYear(Integer Era, Integer Year) = 0;

    bool YearInRange(Integer Year) { return YearInRange(-1, Year); }
    virtual bool YearInRange(Integer Era, Integer Year);
    bool MonthInRange(Integer Year, Integer Month) { return MonthInRange(-1, Year, Month); }
    virtual bool MonthInRange(Integer Era, Integer Year, Integer Month);
    bool DayInRange(Integer Year, Integer Month, Integer Day)
    {
        return DayInRange(-1, Year, Month, Day);
    }
    virtual bool DayInRange(Integer Era, Integer Year, Integer Month, Integer Day);
    virtual bool ValueInRange(TDateTime Value);

    TDateTime EncodeValue(const TqcCalendarDate &Date);
    TDateTime EncodeValue(Integer Year,
                          Integer Month,
                          Integer Day,
                          Integer Hours = 0,
                          Integer Minutes = 0,
                          Integer Seconds = 0,
                          Integer Milliseconds = 0);
    virtual TDateTime EncodeValue(const TqcCalendarDateTime &Record) = 0;

    virtual Integer DayFromText(const QString &Text);
    virtual Integer MonthFromText(Integer Year, const QString &Text);
    virtual Integer YearFromText(const QString &Text);

    /// The calendar's eras, oldest first (none for a calendar of one era).
    const TqcEras &Eras() const { return FEraList; }
    /// Adds the era's offset (era -1: the standard era's; an index outside the list: nothing).
    void AddEraOffset(Integer &Year, Integer Era) const;
    /// False (and the first supported date) when the record's day does not exist.
    bool CheckElements(const TqcCalendarDateTime &Record, TDateTime &Value);

protected:
    /// Week numbers counted from the start of the year's first week (rules 1 to 3, 0 the
    /// locale's); shared by the lunar tables, whose weeks start on the calendar's own weekday.
    Integer LunarWeekNumber(const TqcCalendarDateTime &Record, Integer Rule);

    TqcEras FEraList;
};

/// The time of the record as a fraction of a day, and the record's time from a value.
double TimeFractionOf(const TqcCalendarDateTime &Record);
void SetRecordTime(TqcCalendarDateTime &Record, TDateTime Value);
/// The framework's date value of a Gregorian date (raises EConvertError when it does not exist).
TDateTime GregorianDateValue(Integer Year, Integer Month, Integer Day);
/// Rule 0 read from the locale (its first-week item plus one).
Integer LocaleWeekRule();

class TqcGregorianCalendarTable : public TqcCustomCalendarTable
{
public:
    explicit TqcGregorianCalendarTable(Integer ACalendarType = 1);

    using TqcCustomCalendarTable::DecodeValue;
    using TqcCustomCalendarTable::EncodeValue;
    using TqcCustomCalendarTable::IsIntercalaryDay;
    using TqcCustomCalendarTable::IsIntercalaryMonth;
    using TqcCustomCalendarTable::IsIntercalaryYear;
    using TqcCustomCalendarTable::MonthCount;
    using TqcCustomCalendarTable::MonthDayCount;
    using TqcCustomCalendarTable::WeekNumberOf;
    using TqcCustomCalendarTable::YearDayCount;

    Integer AlgorithmKind() const override { return 1; }
    Integer CalendarTypeId() const override { return FCalendarType; }
    const TqcEra &StandardEra() const override { return FOwnEra; }
    TDateTime LastSupportedDate() const override;
    TDateTime FirstSupportedDate() const override;
    Integer LastSupportedYear() const override { return 9999; }
    Integer FirstSupportedYear() const override { return 100; }
    Integer CalendarWeekStart() const override;
    Integer MonthDayCount(Integer Era, Integer Year, Integer Month) override;
    Integer YearDayCount(Integer Era, Integer Year) override;
    Integer MonthCount(Integer, Integer) override { return 12; }
    bool IsIntercalaryYear(Integer Era, Integer Year) override;
    bool IsIntercalaryMonth(Integer Era, Integer Year, Integer Month) override;
    bool IsIntercalaryDay(Integer Era, Integer Year, Integer Month, Integer Day) override;
    Integer WholeWeeksInYear(Integer Year) override;
    Integer
    WeekNumberOf(const TqcCalendarDateTime &Record, Integer FirstWeekday, Integer Rule) override;
    TqcCalendarDateTime DecodeValue(TDateTime Value) override;
    TDateTime EncodeValue(const TqcCalendarDateTime &Record) override;

private:
    TqcEra FOwnEra;
    Integer FCalendarType;
};

/// Emperor eras; Taiwan, Korean and Thai count their years in one era of their own.
class TqcJapaneseCalendarTable : public TqcGregorianCalendarTable
{
public:
    TqcJapaneseCalendarTable();

    using TqcCustomCalendarTable::DecodeValue;
    using TqcCustomCalendarTable::EncodeValue;

    Integer CalendarTypeId() const override { return 3; }
    const TqcEra &StandardEra() const override { return FEraList.EraAt(3); }
    TDateTime LastSupportedDate() const override;
    TDateTime FirstSupportedDate() const override;
    Integer LastSupportedYear() const override { return 8011; }
    Integer FirstSupportedYear() const override { return 1; }
    Integer CalendarWeekStart() const override { return 0; }
    TqcCalendarDateTime DecodeValue(TDateTime Value) override;
    TDateTime EncodeValue(const TqcCalendarDateTime &Record) override;

protected:
    /// For the one-era calendars: the list holds only their own era.
    explicit TqcJapaneseCalendarTable(const TqcEra &OnlyEra);
};

class TqcOneEraCalendarTable : public TqcJapaneseCalendarTable
{
public:
    const TqcEra &StandardEra() const override { return FEraList.EraAt(0); }
    TDateTime FirstSupportedDate() const override { return StandardEra().BeginsOn; }
    Integer LastSupportedYear() const override { return StandardEra().LastYear; }
    Integer FirstSupportedYear() const override { return StandardEra().FirstYear; }

protected:
    using TqcJapaneseCalendarTable::TqcJapaneseCalendarTable;
};

class TqcTaiwanCalendarTable : public TqcOneEraCalendarTable
{
public:
    TqcTaiwanCalendarTable();
    Integer CalendarTypeId() const override { return 4; }
};

class TqcKoreanCalendarTable : public TqcOneEraCalendarTable
{
public:
    TqcKoreanCalendarTable();
    Integer CalendarTypeId() const override { return 5; }
};

class TqcThaiCalendarTable : public TqcOneEraCalendarTable
{
public:
    TqcThaiCalendarTable();
    Integer CalendarTypeId() const override { return 7; }
};

/// The table of a platform calendar type (1, 2, 9 to 12 Gregorian, 3 Japanese, 4 Taiwan,
/// 5 Korean, 6 Hijri, 7 Thai, 8 Hebrew; anything else Gregorian).
std::unique_ptr<TqcCustomCalendarTable> CreateCalendarTable(Integer CalendarTypeId);
std::unique_ptr<TqcCustomCalendarTable> CreateLocaleCalendarTable();
/// The locale's calendar type (LOCALE_ICALENDARTYPE).
Integer LocaleCalendarType();
/// With no table the locale's table is asked.
bool IsGregorianTable(TqcCustomCalendarTable *Table);

/// Week number by the rule (0 the locale's; 1 the week of January 1, 2 the first full week,
/// 3 the first week with four days), weeks starting on FirstWeekday (0 Sunday). Days before the
/// first week of rules 2 and 3 belong to the last week of the year before.
Integer GregorianWeekNumber(Integer FirstWeekday, Integer Rule, TDateTime Value);

/// The date in a locale date picture (the framework's own formatting when the framework's
/// formats are in use in a Gregorian locale). False and an empty text on failure.
bool LocaleFormatDate(QString &Text, DWORD Flags, const QString &Pattern, TDateTime Value);
QString LocaleDayNumberText(TDateTime Value);
/// How the locale writes the day number N in the table's calendar.
QString CalendarDayNumberText(Integer N, TqcCustomCalendarTable *Table);
QString CalendarMonthName(TqcCustomCalendarTable *Table, TDateTime Value);
QString CalendarMonthNameOf(Integer Year, Integer Month, TqcCustomCalendarTable *Table);
/// The framework's way of writing a date by a locale pattern: elements joined by the separator
/// character (when not null) or by the literal text written between them.
QString FormatByPattern(const QString &Pattern, QChar Separator, TDateTime Value);
