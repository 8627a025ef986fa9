/*
 * Converts date values to and from the years, months and days of several calendars, and does date
 * arithmetic and week numbering in them. The base class works through a few operations that the
 * concrete tables supply: it decodes a value to a record, changes it, fits month and day to what
 * exists, encodes it again and clamps it to the supported range. Era lists hold the offsets
 * between an era's years and Gregorian ones; era -1 means that no listed era applies.
 * CreateCalendarTable picks a table by calendar id, while GregorianWeekNumber works on date values
 * without one.
 */
#include "ui/bars/dates/calendar_table.h"

#include "platform/fw/date_formats.h"
#include "platform/fw/exceptions.h"
#include "platform/win/locale.h"
#include "ui/bars/dates/format_controller.h"
#include "ui/bars/dates/lunar_calendars.h"

#include <cmath>

namespace {

const QDate DateEpoch(1899, 12, 30);
constexpr double MSecsPerDay = 86400000.0;

// The remainder in C++ takes the sign of the dividend: -2 % 7 is -2, while this gives 5. The week
// computations need a distance from 0 to 6.
Integer FloorMod(Integer value, Integer divisor)
{
    const Integer rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

QDate GregorianDateOf(TDateTime value)
{
    QDate date;
    QTime time;
    DecodeDateTime(value, date, time);
    return date;
}

Integer WholeDays(TDateTime value)
{
    return Integer(std::trunc(value));
}

} // namespace

// The result is the number of milliseconds since midnight, not a part of a day: 06:00 gives
// 21600000. WithTime divides it by MSecsPerDay.
double TimeFractionOf(const TqcCalendarDateTime &Record)
{
    return ((Record.Hours * 60.0 + Record.Minutes) * 60.0 + Record.Seconds) * 1000.0
           + Record.Milliseconds;
}

// Writes the four time fields and leaves the date fields alone. A value without a valid time
// counts as midnight.
void SetRecordTime(TqcCalendarDateTime &Record, TDateTime Value)
{
    QDate date;
    QTime time;
    DecodeDateTime(Value, date, time);
    if (!time.isValid()) {
        time = QTime(0, 0);
    }
    Record.Hours = Byte(time.hour());
    Record.Minutes = Byte(time.minute());
    Record.Seconds = Byte(time.second());
    Record.Milliseconds = Word(time.msec());
}

// Throws for a date that does not exist. Code that has to cope with such numbers calls
// TryEncodeDate itself.
TDateTime GregorianDateValue(Integer Year, Integer Month, Integer Day)
{
    TDateTime value = 0;
    if (!TryEncodeDate(Year, Month, Day, value)) {
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    }
    return value;
}

namespace {

// The framework's encoding of a date with the record's time (the time counts forward from
// midnight also before the epoch).
TDateTime WithTime(TDateTime date, const TqcCalendarDateTime &record)
{
    const double fraction = TimeFractionOf(record) / MSecsPerDay;
    // Before the epoch the whole part is negative and the time is counted away from zero: 06:00 on
    // day -2 is -2.25, not -1.75.
    return date >= 0 ? date + fraction : date - fraction;
}

} // namespace

Integer LocaleWeekRule()
{
    QString text;
    if (GetLocaleInfo(GetThreadLocale(), LOCALE_IFIRSTWEEKOFYEAR, text) == 0) {
        text = QStringLiteral("0");
    }
    // The locale's 0, 1 and 2 become rules 1, 2 and 3, because rule 0 means that the locale
    // decides. Rule 1 starts with the week of January 1, rule 2 with the first full week, rule 3
    // with the first week that has four days in the year.
    return StrToIntDef(text, 0) + 1;
}

// ---- the base ----

void TqcCustomCalendarTable::AlignEraYear(Integer &Year, Integer &Era)
{
    // Judged by January 1, so a year in which an era changes counts to the older era. In the
    // Japanese table 1989 becomes year 64, as the next era begins on January 8.
    AlignEraYearAt(Year, Era, 1, 1);
}

void TqcCustomCalendarTable::AlignEraYearAt(Integer &Year, Integer &Era, Integer Month, Integer Day)
{
    // Goes through the Gregorian year. Year 65 of the Japanese era at index 2 is 1925 + 65 = 1990,
    // which lies in the era at index 3 and becomes 1990 - 1988 = 2.
    Integer gregorianYear = Year;
    AddEraOffset(gregorianYear, Era);
    Era = EraOfDate(gregorianYear, Month, Day);
    if (Era >= 0) {
        Year = gregorianYear - FEraList.EraAt(Era).GregorianOffset;
    } else {
        Year = gregorianYear;
    }
}

void TqcCustomCalendarTable::ClampToRange(TDateTime &Value) const
{
    if (Value < FirstSupportedDate()) {
        Value = FirstSupportedDate();
    } else if (Value > LastSupportedDate()) {
        Value = LastSupportedDate();
    }
}

TDateTime TqcCustomCalendarTable::PlusDays(const TqcCalendarDateTime &Record, Integer Count)
{
    TDateTime value = EncodeValue(Record) + Count;
    ClampToRange(value);
    return value;
}

TDateTime TqcCustomCalendarTable::PlusMonths(TDateTime Value, Integer Count)
{
    return PlusMonths(DecodeValue(Value), Count);
}

TDateTime TqcCustomCalendarTable::PlusMonths(const TqcCalendarDateTime &Record, Integer Count)
{
    TDateTime value = 0;
    // For a record that does not exist, CheckElements has already set value to the first supported
    // date.
    if (!CheckElements(Record, value)) {
        return value;
    }
    TqcCalendarDateTime result = Record;
    Integer target = Record.Month + Count;
    // The month count is asked again for each year passed, as it can differ between years. With
    // twelve months, month 11 plus 3 is 14, which becomes month 2 of the next year.
    while (target > MonthCount(result.Era, result.Year)) {
        target -= MonthCount(result.Era, result.Year);
        ++result.Year;
        if (!YearInRange(result.Era, result.Year)) {
            return LastSupportedDate();
        }
    }
    while (target <= 0) {
        // The year steps back before its months are added, because the borrowed months are those
        // of the earlier year: month 2 minus 3 is -1, and -1 + 12 gives month 11.
        --result.Year;
        if (!YearInRange(result.Era, result.Year)) {
            return FirstSupportedDate();
        }
        target += MonthCount(result.Era, result.Year);
    }
    result.Month = target;
    // A day the target month lacks becomes its last day, so January 31 plus one month ends on
    // February 28 or 29.
    if (!DayInRange(result.Era, result.Year, result.Month, result.Day)) {
        result.Day = MonthDayCount(result.Era, result.Year, result.Month);
    }
    // The year may have run past the end of its era. Month and day are final now, so the era can
    // be found by the exact date.
    AlignEraYearAt(result.Year, result.Era, result.Month, result.Day);
    if (!CheckElements(result, value)) {
        return value;
    }
    value = EncodeValue(result);
    ClampToRange(value);
    return value;
}

TDateTime TqcCustomCalendarTable::PlusYears(TDateTime Value, Integer Count)
{
    return PlusYears(DecodeValue(Value), Count);
}

TDateTime TqcCustomCalendarTable::PlusYears(const TqcCalendarDateTime &Record, Integer Count)
{
    TDateTime value = 0;
    if (!CheckElements(Record, value)) {
        return value;
    }
    TqcCalendarDateTime result = Record;
    result.Year += Count;
    // A first alignment by January 1, so that the range check and the counts below get a year that
    // fits its era. The second one below uses the real month and day, since an era can begin
    // within a year.
    AlignEraYear(result.Year, result.Era);
    if (!YearInRange(result.Era, result.Year)) {
        return FirstSupportedDate();
    }
    // The month is limited before the day, because the day count depends on it. February 29, 2024
    // plus one year gives February 28, 2025.
    result.Month = std::min(result.Month, MonthCount(result.Era, result.Year));
    result.Day = std::min(result.Day, MonthDayCount(result.Era, result.Year, result.Month));
    AlignEraYearAt(result.Year, result.Era, result.Month, result.Day);
    value = EncodeValue(result);
    ClampToRange(value);
    return value;
}

TDateTime TqcCustomCalendarTable::PlusWeeks(TDateTime Value, Integer Count)
{
    return PlusWeeks(DecodeValue(Value), Count);
}

TDateTime TqcCustomCalendarTable::PlusWeeks(const TqcCalendarDateTime &Record, Integer Count)
{
    return PlusDays(Record, 7 * Count);
}

TqcCalendarDateTime TqcCustomCalendarTable::DecodeValue(Integer Year, Integer Month, Integer Day)
{
    return DecodeValue(Year, Month, Day, 0, 0, 0, 0);
}

// The numbers are Gregorian and the result is that moment in this table's calendar. EncodeValue
// with the same parameter list takes the table's own numbers instead.
TqcCalendarDateTime TqcCustomCalendarTable::DecodeValue(Integer Year,
                                                        Integer Month,
                                                        Integer Day,
                                                        Integer Hours,
                                                        Integer Minutes,
                                                        Integer Seconds,
                                                        Integer Milliseconds)
{
    const QTime time(Hours, Minutes, Seconds, Milliseconds);
    if (!time.isValid()) {
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    }
    // Checks the numbers as the framework's date encoding does (years 1 to 9999).
    GregorianDateValue(Year, Month, Day);
    return DecodeValue(EncodeDateTime(QDate(Year, Month, Day), time));
}

Integer TqcCustomCalendarTable::DayNumberInYear(TDateTime Value)
{
    return DayNumberInYear(DecodeValue(Value));
}

Integer TqcCustomCalendarTable::DayNumberInYear(const TqcCalendarDateTime &Record)
{
    // Counts from 1: March 1 of a common Gregorian year is 1 + 31 + 28 = 60.
    Integer days = Record.Day;
    for (Integer month = 1; month < Record.Month; ++month) {
        days += MonthDayCount(Record.Era, Record.Year, month);
    }
    return days;
}

Integer TqcCustomCalendarTable::EraOfYear(Integer Year)
{
    return EraOfDate(Year, 1, 1);
}

Integer TqcCustomCalendarTable::EraOfDate(Integer Year, Integer Month, Integer Day)
{
    if (FEraList.Count() == 0) {
        return -1;
    }
    TDateTime value = 0;
    if (!TryEncodeDate(Year, Month, Day, value)) {
        // Years beyond the framework's range lie after every era's beginning or before all.
        if (Year < 1) {
            return -1;
        }
        // One day past the last date that can be encoded, so that every era has begun and the last
        // one is chosen.
        value = GregorianDateValue(9999, 12, 31) + 1;
    }
    Integer found = -1;
    // The last era that has begun wins, so the list has to be in order of its start dates. A value
    // before the first start leaves -1.
    for (Integer index = 0; index < FEraList.Count(); ++index) {
        if (FEraList.EraAt(index).BeginsOn <= value) {
            found = index;
        }
    }
    return found;
}

TDateTime TqcCustomCalendarTable::WeekStartOf(TDateTime Value)
{
    return EncodeValue(WeekStartOf(DecodeValue(Value)));
}

TDateTime TqcCustomCalendarTable::WeekStartOf(Integer FirstWeekday, TDateTime Value)
{
    // Taking off whole days keeps the time of day. With first weekday 1, a Wednesday (3) goes back
    // 2 days and a Sunday (0) goes back 6.
    return Value - FloorMod(WeekdayOf(Value) - FirstWeekday, 7);
}

TqcCalendarDateTime TqcCustomCalendarTable::WeekStartOf(const TqcCalendarDateTime &Record)
{
    // Uses the table's own first weekday. PlusDays clamps, so near the start of the range the
    // result can be the first supported date instead of the week's first day.
    const Integer back = FloorMod(WeekdayOf(Record) - CalendarWeekStart(), 7);
    return DecodeValue(PlusDays(Record, -back));
}

TqcCalendarDateTime TqcCustomCalendarTable::WeekStartOf(const TqcCalendarDateTime &Record,
                                                        Integer FirstWeekday)
{
    return DecodeValue(WeekStartOf(FirstWeekday, EncodeValue(Record)));
}

Integer TqcCustomCalendarTable::CalendarYearOf(TDateTime Value)
{
    return DecodeValue(Value).Year;
}

Integer TqcCustomCalendarTable::WeekdayOf(TDateTime Value) const
{
    // DayOfWeek gives 1 for Sunday; here Sunday is 0 and Saturday 6.
    return DayOfWeek(Value) - 1;
}

Integer TqcCustomCalendarTable::WeekdayOf(const TqcCalendarDateTime &Record)
{
    return WeekdayOf(EncodeValue(Record));
}

Integer TqcCustomCalendarTable::WeekNumberOf(TDateTime Value, Integer FirstWeekday, Integer Rule)
{
    return WeekNumberOf(DecodeValue(Value), FirstWeekday, Rule);
}

bool TqcCustomCalendarTable::YearInRange(Integer, Integer Year)
{
    return FirstSupportedYear() <= Year && Year <= LastSupportedYear();
}

bool TqcCustomCalendarTable::MonthInRange(Integer Era, Integer Year, Integer Month)
{
    // The year is tested first, so MonthCount is asked only for a year in range. DayInRange builds
    // on this in the same way.
    return YearInRange(Era, Year) && Month >= 1 && Month <= MonthCount(Era, Year);
}

bool TqcCustomCalendarTable::DayInRange(Integer Era, Integer Year, Integer Month, Integer Day)
{
    return MonthInRange(Era, Year, Month) && Day >= 1 && Day <= MonthDayCount(Era, Year, Month);
}

bool TqcCustomCalendarTable::ValueInRange(TDateTime Value)
{
    const TqcCalendarDateTime record = DecodeValue(Value);
    return DayInRange(record.Era, record.Year, record.Month, record.Day);
}

TDateTime TqcCustomCalendarTable::EncodeValue(const TqcCalendarDate &Date)
{
    TqcCalendarDateTime record;
    record.Era = Date.Era;
    record.Year = Date.Year;
    record.Month = Date.Month;
    record.Day = Date.Day;
    return EncodeValue(record);
}

TDateTime TqcCustomCalendarTable::EncodeValue(Integer Year,
                                              Integer Month,
                                              Integer Day,
                                              Integer Hours,
                                              Integer Minutes,
                                              Integer Seconds,
                                              Integer Milliseconds)
{
    // The record's era keeps its default, so the year is read under that era.
    TqcCalendarDateTime record;
    record.Year = Year;
    record.Month = Month;
    record.Day = Day;
    record.Hours = Byte(Hours);
    record.Minutes = Byte(Minutes);
    record.Seconds = Byte(Seconds);
    record.Milliseconds = Word(Milliseconds);
    return EncodeValue(record);
}

Integer TqcCustomCalendarTable::DayFromText(const QString &Text)
{
    return StrToInt(Text);
}

Integer TqcCustomCalendarTable::MonthFromText(Integer, const QString &Text)
{
    const TFormatSettings &settings = FormatSettings();
    for (Integer month = 0; month < 12; ++month) {
        // Accepts the long or short month name in any letter case. Other text must be a number, or
        // StrToInt throws.
        if (AnsiSameText(Text, settings.LongMonthNames[month])
            || AnsiSameText(Text, settings.ShortMonthNames[month])) {
            return month + 1;
        }
    }
    return StrToInt(Text);
}

Integer TqcCustomCalendarTable::YearFromText(const QString &Text)
{
    const Integer year = StrToInt(Text);
    // The length of the text decides, not its value: "0007" stays year 7, while "07" is expanded.
    if (Text.size() > 2) {
        return year;
    }
    DWORD limit = 0;
    GetCalendarInfo(GetThreadLocale(),
                    CALID(CalendarTypeId()),
                    CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER,
                    limit);
    // The locale's limit is the last year two digits can mean. With 2049, "30" gives 2030, while
    // "75" first gives 2075 and then, as 49 is less than 75, 1975.
    Integer expanded = year + (Integer(limit) / 100) * 100;
    if (Integer(limit) % 100 < year) {
        expanded -= 100;
    }
    return expanded;
}

void TqcCustomCalendarTable::AddEraOffset(Integer &Year, Integer Era) const
{
    // Any other index outside the list leaves the year unchanged.
    if (Era == -1) {
        Year += StandardEra().GregorianOffset;
    } else if (Era >= 0 && Era < FEraList.Count()) {
        Year += FEraList.EraAt(Era).GregorianOffset;
    }
}

bool TqcCustomCalendarTable::CheckElements(const TqcCalendarDateTime &Record, TDateTime &Value)
{
    if (!DayInRange(Record.Era, Record.Year, Record.Month, Record.Day)) {
        // Value is written only on failure, so callers can return it straight away.
        Value = FirstSupportedDate();
        return false;
    }
    return true;
}

Integer TqcCustomCalendarTable::LunarWeekNumber(const TqcCalendarDateTime &Record, Integer Rule)
{
    if (Rule == 0) {
        Rule = LocaleWeekRule();
    }
    TqcCalendarDateTime yearStart = Record;
    yearStart.Month = 1;
    yearStart.Day = 1;
    yearStart.Hours = 0;
    yearStart.Minutes = 0;
    yearStart.Seconds = 0;
    yearStart.Milliseconds = 0;
    const TDateTime firstDay = EncodeValue(yearStart);
    // Starts from the week that holds the year's first day, with the table's own first weekday.
    // Rule 1 keeps this week as week 1.
    TDateTime weekOne = EncodeValue(WeekStartOf(DecodeValue(firstDay)));
    // Under rule 2 a week that begins in the year before is not full, so week 1 is the next one.
    // Rule 3 looks at the week's fourth day instead: if that is still in the old year, fewer than
    // four days lie in the new one.
    if (Rule == 2 && DecodeValue(weekOne).Year < Record.Year) {
        weekOne += 7;
    } else if (Rule == 3 && DecodeValue(weekOne + 3).Year < Record.Year) {
        weekOne += 7;
    }
    const TDateTime value = std::trunc(EncodeValue(Record));
    // The test against the first supported date keeps the step into the year before from leaving
    // the range.
    if (value < weekOne && (Rule == 2 || Rule == 3) && firstDay - 1 >= FirstSupportedDate()) {
        // The days before the first week close the year before.
        return LunarWeekNumber(DecodeValue(firstDay - 1), Rule);
    }
    Integer week = WholeDays(value - weekOne) / 7 + 1;
    // Only in the last month can a week belong to the next year. Rule 1 tests whether its last day
    // falls in month 1, rule 3 whether its fourth day does; under rule 2 such a week stays with
    // the old year.
    if (Record.Month == MonthCount(Record.Era, Record.Year)) {
        const TDateTime weekStart = EncodeValue(WeekStartOf(Record));
        if (Rule == 1 && weekStart + 6 <= LastSupportedDate()
            && DecodeValue(weekStart + 6).Month == 1) {
            week = 1;
        } else if (Rule == 3 && weekStart + 3 <= LastSupportedDate()
                   && DecodeValue(weekStart + 3).Month == 1) {
            week = 1;
        }
    }
    return week;
}

// ---- Gregorian ----

TqcGregorianCalendarTable::TqcGregorianCalendarTable(Integer ACalendarType)
    : FOwnEra(-1, NoDate, 0, 1, 9999)
    , FCalendarType(ACalendarType)
{}

TDateTime TqcGregorianCalendarTable::LastSupportedDate() const
{
    // Adds 86399999 / 86400000 of a day, so the last day is included up to its final millisecond.
    return GregorianDateValue(9999, 12, 31) + (MSecsPerDay - 1) / MSecsPerDay;
}

TDateTime TqcGregorianCalendarTable::FirstSupportedDate() const
{
    return GregorianDateValue(100, 1, 1);
}

Integer TqcGregorianCalendarTable::CalendarWeekStart() const
{
    // These types begin the week on Monday, type 10 on Saturday and the others on Sunday.
    if (FCalendarType == 9 || FCalendarType == 11 || FCalendarType == 12) {
        return 1;
    }
    return FCalendarType == 10 ? 6 : 0;
}

Integer TqcGregorianCalendarTable::MonthDayCount(Integer Era, Integer Year, Integer Month)
{
    if (Month == 2) {
        return IsIntercalaryYear(Era, Year) ? 29 : 28;
    }
    if (Month == 4 || Month == 6 || Month == 9 || Month == 11) {
        return 30;
    }
    return 31;
}

Integer TqcGregorianCalendarTable::YearDayCount(Integer Era, Integer Year)
{
    return IsIntercalaryYear(Era, Year) ? 366 : 365;
}

bool TqcGregorianCalendarTable::IsIntercalaryYear(Integer Era, Integer Year)
{
    // The leap year rule needs the Gregorian year: year 8 of an era with offset 1988 is tested as
    // 1996.
    AddEraOffset(Year, Era);
    return IsLeapYear(Year);
}

bool TqcGregorianCalendarTable::IsIntercalaryMonth(Integer Era, Integer Year, Integer Month)
{
    return IsIntercalaryYear(Era, Year) && Month == 2;
}

bool TqcGregorianCalendarTable::IsIntercalaryDay(Integer Era,
                                                 Integer Year,
                                                 Integer Month,
                                                 Integer Day)
{
    return IsIntercalaryMonth(Era, Year, Month) && Day == 29;
}

Integer TqcGregorianCalendarTable::WholeWeeksInYear(Integer Year)
{
    Integer gregorianYear = Year;
    AddEraOffset(gregorianYear, -1);
    const Integer offset
        = FloorMod(WeekdayOf(GregorianDateValue(gregorianYear, 1, 1)) - CalendarWeekStart(), 7);
    // The offset is the number of days between the start of January 1's week and January 1. 53
    // whole weeks are 371 days, reached by 6 + 365 in a common year and by 5 + 366 in a leap year.
    if ((IsIntercalaryYear(Year) && offset > 4) || offset > 5) {
        return 53;
    }
    return 52;
}

Integer TqcGregorianCalendarTable::WeekNumberOf(const TqcCalendarDateTime &Record,
                                                Integer FirstWeekday,
                                                Integer Rule)
{
    return GregorianWeekNumber(FirstWeekday, Rule, EncodeValue(Record));
}

TqcCalendarDateTime TqcGregorianCalendarTable::DecodeValue(TDateTime Value)
{
    QDate date;
    QTime time;
    DecodeDateTime(Value, date, time);
    TqcCalendarDateTime record;
    if (!date.isValid()) {
        throw EConvertError(QStringLiteral("Invalid date value"));
    }
    record.Year = date.year();
    record.Month = date.month();
    record.Day = date.day();
    SetRecordTime(record, Value);
    return record;
}

TDateTime TqcGregorianCalendarTable::EncodeValue(const TqcCalendarDateTime &Record)
{
    // The year is taken as Gregorian without a look at the record's era, and a date that does not
    // exist throws.
    return WithTime(GregorianDateValue(Record.Year, Record.Month, Record.Day), Record);
}

// ---- Japanese family ----

TqcJapaneseCalendarTable::TqcJapaneseCalendarTable()
    : TqcGregorianCalendarTable(3)
{
    // The eras are added in order of their start, as EraOfDate requires. Each offset is one less
    // than the start year, so 1868 - 1867 gives year 1; the last era's 8011 is 9999 - 1988.
    FEraList.Add(TqcEra(1, GregorianDateValue(1868, 9, 8), 1867, 1, 45));
    FEraList.Add(TqcEra(2, GregorianDateValue(1912, 7, 30), 1911, 1, 15));
    FEraList.Add(TqcEra(3, GregorianDateValue(1926, 12, 25), 1925, 1, 64));
    FEraList.Add(TqcEra(4, GregorianDateValue(1989, 1, 8), 1988, 1, 8011));
}

TqcJapaneseCalendarTable::TqcJapaneseCalendarTable(const TqcEra &OnlyEra)
    : TqcGregorianCalendarTable(3)
{
    FEraList.Add(OnlyEra);
}

TDateTime TqcJapaneseCalendarTable::LastSupportedDate() const
{
    return GregorianDateValue(9999, 12, 31);
}

TDateTime TqcJapaneseCalendarTable::FirstSupportedDate() const
{
    return GregorianDateValue(1868, 9, 8);
}

TqcCalendarDateTime TqcJapaneseCalendarTable::DecodeValue(TDateTime Value)
{
    TqcCalendarDateTime record = TqcGregorianCalendarTable::DecodeValue(Value);
    // The era is found by the full date while the year is still Gregorian. January 7, 1989 gives
    // index 2 and year 64, January 8 gives index 3 and year 1.
    record.Era = EraOfDate(record.Year, record.Month, record.Day);
    const TqcEra &era = record.Era >= 0 ? FEraList.EraAt(record.Era) : StandardEra();
    record.Year -= era.GregorianOffset;
    return record;
}

TDateTime TqcJapaneseCalendarTable::EncodeValue(const TqcCalendarDateTime &Record)
{
    TDateTime value = 0;
    // Unlike the Gregorian table, a record out of range does not throw but gives the first
    // supported date.
    if (!CheckElements(Record, value)) {
        return value;
    }
    Integer year = Record.Year;
    AddEraOffset(year, Record.Era);
    TDateTime date = 0;
    if (!TryEncodeDate(year, Record.Month, Record.Day, date)) {
        // Era years that run past the framework's last year.
        return FirstSupportedDate();
    }
    return WithTime(date, Record);
}

// Gregorian 2024 is year 2024 - 1911 = 113, and the last year 8088 is 9999 - 1911.
TqcTaiwanCalendarTable::TqcTaiwanCalendarTable()
    : TqcOneEraCalendarTable(TqcEra(1, GregorianDateValue(1912, 1, 1), 1911, 1, 8088))
{}

// The offset is negative because these years run ahead: 4357 - 2333 = 2024. The first and last
// years are 1 + 2333 and 9999 + 2333.
TqcKoreanCalendarTable::TqcKoreanCalendarTable()
    : TqcOneEraCalendarTable(TqcEra(0, GregorianDateValue(1, 1, 1), -2333, 2334, 12332))
{}

// Year 2567 is 2567 - 543 = 2024, and the limits are 1 + 543 and 9999 + 543.
TqcThaiCalendarTable::TqcThaiCalendarTable()
    : TqcOneEraCalendarTable(TqcEra(0, GregorianDateValue(1, 1, 1), -543, 544, 10542))
{}

// ---- factory and week numbers ----

std::unique_ptr<TqcCustomCalendarTable> CreateCalendarTable(Integer CalendarTypeId)
{
    switch (CalendarTypeId) {
    case 1:
    case 2:
    case 9:
    case 10:
    case 11:
    case 12:
        // The id is passed on because it decides the first weekday of the table.
        return std::make_unique<TqcGregorianCalendarTable>(CalendarTypeId);
    case 3:
        return std::make_unique<TqcJapaneseCalendarTable>();
    case 4:
        return std::make_unique<TqcTaiwanCalendarTable>();
    case 5:
        return std::make_unique<TqcKoreanCalendarTable>();
    case 6:
        return std::make_unique<TqcHijriCalendarTable>();
    case 7:
        return std::make_unique<TqcThaiCalendarTable>();
    case 8:
        return std::make_unique<TqcHebrewCalendarTable>();
    default:
        // An unknown id gives the Gregorian table of type 1, so the result is never null.
        return std::make_unique<TqcGregorianCalendarTable>(1);
    }
}

Integer LocaleCalendarType()
{
    QString text;
    GetLocaleInfo(GetThreadLocale(), LOCALE_ICALENDARTYPE, text);
    return StrToIntDef(text, 1);
}

std::unique_ptr<TqcCustomCalendarTable> CreateLocaleCalendarTable()
{
    return CreateCalendarTable(LocaleCalendarType());
}

bool IsGregorianTable(TqcCustomCalendarTable *Table)
{
    // Declared outside the block because it owns the table that Table points to until the id has
    // been read.
    std::unique_ptr<TqcCustomCalendarTable> localeTable;
    if (Table == nullptr) {
        localeTable = CreateLocaleCalendarTable();
        Table = localeTable.get();
    }
    const Integer id = Table->CalendarTypeId();
    return id == 1 || id == 2 || (id >= 9 && id <= 12);
}

namespace {

TDateTime WeekStartContaining(Integer firstWeekday, TDateTime day)
{
    // Truncation fits the encoding before the epoch: -2.25 is a time on day -2, and rounding down
    // would give the day before.
    const TDateTime whole = std::trunc(day);
    return whole - FloorMod(DayOfWeek(whole) - 1 - firstWeekday, 7);
}

} // namespace

Integer GregorianWeekNumber(Integer FirstWeekday, Integer Rule, TDateTime Value)
{
    if (Rule == 0) {
        Rule = LocaleWeekRule();
    }
    // The numbering follows the same rules as LunarWeekNumber, but with the caller's first weekday
    // and Gregorian years. For January 1, 2021, a Friday, with first weekday 1 and rule 3, the
    // week starts on December 28; its fourth day is December 31, so week 1 moves to January 4.
    const Integer year = GregorianDateOf(Value).year();
    const TDateTime januaryFirst = GregorianDateValue(year, 1, 1);
    TDateTime weekOne = WeekStartContaining(FirstWeekday, januaryFirst);
    if (Rule == 2 && GregorianDateOf(weekOne).year() < year) {
        weekOne += 7;
    } else if (Rule == 3 && GregorianDateOf(weekOne + 3).year() < year) {
        weekOne += 7;
    }
    const TDateTime day = std::trunc(Value);
    // January 1, 2021 in that example is counted as December 31, 2020: 367 days after that year's
    // week 1 began on December 30, 2019, so 367 / 7 + 1 = 53. Year 1 is left out because the year
    // before it cannot be encoded.
    if (day < weekOne && year > 1) {
        // Days before the first full (or four-day) week close the last week of the year
        // before; counting them as week 1 would give that week twice.
        return GregorianWeekNumber(FirstWeekday, Rule, januaryFirst - 1);
    }
    Integer week = WholeDays(day - weekOne) / 7 + 1;
    // Late December can belong to week 1 of the next year. December 31, 2024 is in the week from
    // Monday, December 30, whose fourth day is January 2, so rule 3 gives 1.
    if (GregorianDateOf(Value).month() == 12) {
        const TDateTime weekStart = WeekStartContaining(FirstWeekday, Value);
        if (Rule == 1 && GregorianDateOf(weekStart + 6).month() == 1) {
            week = 1;
        } else if (Rule == 3 && GregorianDateOf(weekStart + 3).month() == 1) {
            week = 1;
        }
    }
    return week;
}
