#include "platform/fw/exceptions.h"
#include "ui/bars/dates/calendar_table.h"
#include "ui/bars/dates/lunar_calendars.h"
#include "ui/bars/tests/date_fixture.h"

#include <cmath>

namespace {

using TCalendarTableTest = TDateLocaleTest;

struct TElements
{
    int Era;
    int Year;
    int Month;
    int Day;
};

void ExpectElements(const TqcCalendarDateTime &record, const TElements &expected, const char *what)
{
    EXPECT_EQ(record.Era, expected.Era) << what;
    EXPECT_EQ(record.Year, expected.Year) << what;
    EXPECT_EQ(record.Month, expected.Month) << what;
    EXPECT_EQ(record.Day, expected.Day) << what;
}

TEST_F(TCalendarTableTest, GregorianFamilyDecodesIntoItsEras)
{
    struct TCase
    {
        int TypeId;
        QDate Date;
        TElements Expected;
    };
    const TCase cases[] = {
        {1, QDate(2024, 5, 1), {-1, 2024, 5, 1}},
        {3, QDate(1989, 1, 7), {2, 64, 1, 7}},
        {3, QDate(1989, 1, 8), {3, 1, 1, 8}},
        {3, QDate(1868, 9, 8), {0, 1, 9, 8}},
        {3, QDate(1868, 9, 7), {-1, -120, 9, 7}},
        {4, QDate(2024, 5, 1), {0, 113, 5, 1}},
        {5, QDate(2024, 5, 1), {0, 4357, 5, 1}},
        {7, QDate(2024, 5, 1), {0, 2567, 5, 1}},
    };
    for (const TCase &testCase : cases) {
        auto table = CreateCalendarTable(testCase.TypeId);
        const std::string what = std::to_string(testCase.TypeId) + " "
                                 + testCase.Date.toString(Qt::ISODate).toStdString();
        const TDateTime value = EncodeDateTime(testCase.Date, QTime(6, 30));
        const TqcCalendarDateTime record = table->DecodeValue(value);
        ExpectElements(record, testCase.Expected, what.c_str());
        EXPECT_EQ(record.Hours, 6);
        EXPECT_EQ(record.Minutes, 30);
        if (record.Era >= 0 || testCase.TypeId == 1) {
            EXPECT_EQ(table->EncodeValue(record), value) << what;
        }
    }
    TqcTaiwanCalendarTable taiwan;
    TqcCalendarDateTime record;
    record.Era = 0;
    record.Year = 113;
    record.Month = 5;
    record.Day = 1;
    EXPECT_EQ(taiwan.EncodeValue(record), Day(2024, 5, 1));
    // A day that does not exist encodes as the first supported date.
    TqcJapaneseCalendarTable japanese;
    EXPECT_EQ(japanese.EncodeValue(0, 2, 30), japanese.FirstSupportedDate());
    EXPECT_EQ(japanese.FirstSupportedDate(), Day(1868, 9, 8));
    EXPECT_EQ(TqcGregorianCalendarTable().EraOfDate(2024, 1, 1), -1);
}

TEST_F(TCalendarTableTest, MonthAndYearArithmeticKeepsTheDayInTheMonth)
{
    TqcGregorianCalendarTable gregorian;
    EXPECT_EQ(gregorian.PlusMonths(Day(2024, 1, 31), 1), Day(2024, 2, 29));
    EXPECT_EQ(gregorian.PlusMonths(Day(2023, 1, 31), 1), Day(2023, 2, 28));
    EXPECT_EQ(gregorian.PlusMonths(Day(2024, 3, 15), -13), Day(2023, 2, 15));
    EXPECT_EQ(gregorian.PlusMonths(Day(2024, 12, 15), 1), Day(2025, 1, 15));
    EXPECT_EQ(gregorian.PlusYears(Day(2024, 2, 29), 1), Day(2025, 2, 28));
    EXPECT_EQ(gregorian.PlusWeeks(Day(2024, 12, 30), 1), Day(2025, 1, 6));
    // Results are clamped to the supported range.
    EXPECT_EQ(gregorian.PlusMonths(Day(9999, 12, 1), 1), gregorian.LastSupportedDate());
    EXPECT_EQ(gregorian.PlusYears(Day(2024, 5, 1), 9000), gregorian.FirstSupportedDate());
    // Across an era boundary the year is counted in the new era.
    TqcJapaneseCalendarTable japanese;
    const TqcCalendarDateTime next
        = japanese.DecodeValue(japanese.PlusMonths(Day(1988, 12, 10), 1));
    ExpectElements(next, {3, 1, 1, 10}, "Heisei 1");
    EXPECT_EQ(gregorian.DayNumberInYear(Day(2024, 3, 1)), 61);
    EXPECT_EQ(gregorian.WholeWeeksInYear(2022), 53); // begins on a Saturday
    EXPECT_EQ(gregorian.WholeWeeksInYear(2016), 53); // a leap year beginning on a Friday
    EXPECT_EQ(gregorian.WholeWeeksInYear(2023), 52);
}

TEST_F(TCalendarTableTest, TwoDigitYearsFollowTheCalendarLimit)
{
    TqcGregorianCalendarTable gregorian;
    struct TCase
    {
        const char16_t *Text;
        int Year;
    };
    const TCase cases[] = {{u"5", 2005}, {u"29", 2029}, {u"30", 1930}, {u"123", 123}};
    for (const TCase &testCase : cases) {
        EXPECT_EQ(gregorian.YearFromText(QString::fromUtf16(testCase.Text)), testCase.Year);
    }
    FLocale.SetTwoDigitYearMax(2049);
    EXPECT_EQ(gregorian.YearFromText(QStringLiteral("49")), 2049);
    EXPECT_EQ(gregorian.MonthFromText(2024, QStringLiteral("sep")), 9);
    EXPECT_EQ(gregorian.MonthFromText(2024, QStringLiteral("October")), 10);
    EXPECT_EQ(gregorian.MonthFromText(2024, QStringLiteral("7")), 7);
    EXPECT_ANY_THROW(gregorian.MonthFromText(2024, QStringLiteral("Smarch")));
}

TEST_F(TCalendarTableTest, WeekNumbersByRule)
{
    struct TCase
    {
        int FirstWeekday;
        int Rule;
        QDate Date;
        int Week;
    };
    const TCase cases[] = {
        {1, 3, QDate(2019, 12, 30), 1},
        {1, 3, QDate(2020, 12, 31), 53},
        // Days before the first four-day week close the year before, not week 1.
        {1, 3, QDate(2021, 1, 1), 53},
        {1, 3, QDate(2021, 1, 3), 53},
        {1, 3, QDate(2021, 1, 4), 1},
        {1, 3, QDate(2022, 1, 1), 52},
        {0, 1, QDate(2024, 1, 1), 1},
        {0, 1, QDate(2024, 12, 29), 1},
        {0, 1, QDate(2024, 12, 28), 52},
        {0, 2, QDate(2023, 1, 1), 1},
        {1, 2, QDate(2023, 1, 1), 52},
        {1, 2, QDate(2023, 1, 2), 1},
        {0, 0, QDate(2024, 1, 6), 1},
    };
    for (const TCase &testCase : cases) {
        EXPECT_EQ(GregorianWeekNumber(testCase.FirstWeekday,
                                      testCase.Rule,
                                      EncodeDateTime(testCase.Date, QTime(0, 0))),
                  testCase.Week)
            << testCase.Date.toString(Qt::ISODate).toStdString() << " rule " << testCase.Rule;
    }
}

TEST_F(TCalendarTableTest, HijriRoundTripsOverItsWholeRange)
{
    TqcHijriCalendarTable hijri;
    const TqcCalendarDateTime first = hijri.DecodeValue(hijri.FirstSupportedDate());
    ExpectElements(first, {-1, 1, 1, 1}, "first");
    const TqcCalendarDateTime last = hijri.DecodeValue(hijri.LastSupportedDate());
    ExpectElements(last, {-1, 9666, 4, 3}, "last");
    TqcCalendarDateTime previous = first;
    const Integer firstDay = Integer(hijri.FirstSupportedDate());
    const Integer lastDay = Integer(std::trunc(hijri.LastSupportedDate()));
    Integer failures = 0;
    for (Integer day = firstDay; day <= lastDay && failures < 5; ++day) {
        const TqcCalendarDateTime record = hijri.DecodeValue(day);
        if (hijri.EncodeValue(record) != day
            || !hijri.DayInRange(record.Year, record.Month, record.Day)) {
            ADD_FAILURE() << "day " << day << " decodes to " << record.Year << "-" << record.Month
                          << "-" << record.Day;
            ++failures;
        }
        if (day > firstDay) {
            // Each day follows the one before it.
            const bool nextDay = record.Year == previous.Year && record.Month == previous.Month
                                 && record.Day == previous.Day + 1;
            const bool nextMonth
                = record.Day == 1
                  && ((record.Year == previous.Year && record.Month == previous.Month + 1)
                      || (record.Year == previous.Year + 1 && record.Month == 1
                          && previous.Month == 12));
            if (!nextDay && !nextMonth) {
                ADD_FAILURE() << "day " << day << " does not follow the day before";
                ++failures;
            }
        }
        previous = record;
    }
}

TEST_F(TCalendarTableTest, HijriMonthsAndLeapYears)
{
    TqcHijriCalendarTable hijri;
    ExpectElements(hijri.DecodeValue(Day(2024, 7, 7)), {-1, 1446, 1, 1}, "1446");
    EXPECT_EQ(hijri.EncodeValue(1446, 1, 1), Day(2024, 7, 7));
    EXPECT_TRUE(hijri.IsIntercalaryYear(1445));
    EXPECT_EQ(hijri.MonthDayCount(1445, 12), 30);
    EXPECT_EQ(hijri.YearDayCount(1445), 355);
    EXPECT_TRUE(hijri.IsIntercalaryDay(1445, 12, 30));
    EXPECT_FALSE(hijri.IsIntercalaryYear(1446));
    EXPECT_EQ(hijri.MonthDayCount(1446, 12), 29);
    EXPECT_EQ(hijri.YearDayCount(1446), 354);
    for (int year : {1, 1445, 9666}) {
        EXPECT_EQ(hijri.MonthDayCount(year, 2), 29);
        EXPECT_EQ(hijri.MonthDayCount(year, 11), 30);
    }
    EXPECT_EQ(hijri.CalendarWeekStart(), 6);
    EXPECT_EQ(hijri.PlusMonths(Day(2024, 7, 7), 12), hijri.EncodeValue(1447, 1, 1));
}

TEST_F(TCalendarTableTest, HebrewDatesAgreeWithTheCalendarRules)
{
    TqcHebrewCalendarTable hebrew;
    struct TCase
    {
        QDate Date;
        TElements Expected;
    };
    const TCase cases[] = {
        {QDate(1583, 1, 1), {-1, 5343, 4, 7}},
        {QDate(1600, 3, 1), {-1, 5360, 6, 15}},
        {QDate(1752, 9, 14), {-1, 5513, 1, 6}},
        {QDate(1900, 10, 1), {-1, 5661, 1, 8}},
        {QDate(1948, 5, 14), {-1, 5708, 9, 5}},
        {QDate(2000, 1, 1), {-1, 5760, 4, 23}},
        {QDate(2023, 9, 16), {-1, 5784, 1, 1}},
        {QDate(2024, 1, 1), {-1, 5784, 4, 20}},
        {QDate(2024, 3, 11), {-1, 5784, 7, 1}},
        {QDate(2100, 6, 15), {-1, 5860, 10, 8}},
        {QDate(2239, 9, 29), {-1, 5999, 13, 29}},
        // After the table's last day: that last day.
        {QDate(2240, 1, 1), {-1, 5999, 13, 29}},
        {QDate(1582, 12, 31), {-1, 5343, 4, 7}},
    };
    for (const TCase &testCase : cases) {
        const std::string what = testCase.Date.toString(Qt::ISODate).toStdString();
        const TqcCalendarDateTime record
            = hebrew.DecodeValue(EncodeDateTime(testCase.Date, QTime(0, 0)));
        ExpectElements(record, testCase.Expected, what.c_str());
    }
    EXPECT_EQ(hebrew.EncodeValue(5784, 1, 1), Day(2023, 9, 16));
    EXPECT_EQ(hebrew.MonthCount(5784), 13);
    EXPECT_EQ(hebrew.YearDayCount(5784), 383);
    EXPECT_EQ(hebrew.MonthCount(5785), 12);
    EXPECT_EQ(hebrew.MonthDayCount(5785, 13), 0);
    EXPECT_EQ(hebrew.YearDayCount(6000), 0);
    EXPECT_EQ(hebrew.EncodeValue(5785, 13, 1), hebrew.FirstSupportedDate());
    EXPECT_TRUE(hebrew.IsIntercalaryMonth(5784, 7));
    EXPECT_FALSE(hebrew.IsIntercalaryMonth(5785, 7));
    // Year kinds of the telling years: 5760 leap complete, 5783 common complete.
    EXPECT_EQ(TqcHebrewCalendarTable::HebrewYearKind(5760), 3);
    EXPECT_TRUE(hebrew.IsIntercalaryYear(5760));
    EXPECT_EQ(TqcHebrewCalendarTable::HebrewYearKind(5783), 3);
    EXPECT_FALSE(hebrew.IsIntercalaryYear(5783));
    EXPECT_EQ(TqcHebrewCalendarTable::HebrewYearKind(5342), 0);
}

// Days from the calendar's epoch to the new year of a Hebrew year, by the mean conjunctions
// and the postponement rules, counted independently of the stored year table.
Int64 HebrewElapsedDays(Int64 year)
{
    const Int64 months = (235 * year - 234) / 19;
    const Int64 parts = 12084 + 13753 * months;
    const Int64 day = 29 * months + parts / 25920;
    return (3 * (day + 1)) % 7 < 3 ? day + 1 : day;
}

Int64 HebrewNewYear(Int64 year)
{
    Int64 correction = 0;
    if (HebrewElapsedDays(year + 1) - HebrewElapsedDays(year) == 356) {
        correction = 2;
    } else if (HebrewElapsedDays(year) - HebrewElapsedDays(year - 1) == 382) {
        correction = 1;
    }
    // The epoch as a date value: 1 Tishrei of year 1 lies 1373427 days before 0001-01-01,
    // which is 693593 days before the date values' day zero.
    return -1373427 - 693594 + HebrewElapsedDays(year) + correction;
}

TEST_F(TCalendarTableTest, EveryYearOfTheTableBeginsWhereTheRulesPutIt)
{
    TqcHebrewCalendarTable hebrew;
    ASSERT_EQ(HebrewNewYear(5784), Integer(Day(2023, 9, 16)));
    Integer failures = 0;
    for (Integer year = 5343; year <= 5999 && failures < 5; ++year) {
        const Int64 start = HebrewNewYear(year);
        const Int64 length = HebrewNewYear(year + 1) - start;
        if (Int64(hebrew.EncodeValue(year, 1, 1)) != start || hebrew.YearDayCount(year) != length
            || hebrew.IsIntercalaryYear(year) != (length > 355)) {
            ADD_FAILURE() << "year " << year << " begins on day "
                          << Int64(hebrew.EncodeValue(year, 1, 1)) << " with "
                          << hebrew.YearDayCount(year) << " days; the rules say " << start
                          << " and " << length;
            ++failures;
        }
    }
}

TEST_F(TCalendarTableTest, HebrewRoundTripsOverTheTable)
{
    TqcHebrewCalendarTable hebrew;
    const Integer firstDay = Integer(hebrew.FirstSupportedDate());
    const Integer lastDay = Integer(std::trunc(hebrew.LastSupportedDate()));
    Integer failures = 0;
    Integer yearStarts = 0;
    for (Integer day = firstDay; day <= lastDay && failures < 5; ++day) {
        const TqcCalendarDateTime record = hebrew.DecodeValue(day);
        if (hebrew.EncodeValue(record) != day) {
            ADD_FAILURE() << "day " << day << " decodes to " << record.Year << "-" << record.Month
                          << "-" << record.Day;
            ++failures;
        }
        if (record.Month == 1 && record.Day == 1) {
            ++yearStarts;
            // A new year never begins on Sunday, Wednesday or Friday.
            const Integer weekday = hebrew.WeekdayOf(TDateTime(day));
            EXPECT_TRUE(weekday != 0 && weekday != 3 && weekday != 5) << record.Year;
        }
    }
    EXPECT_EQ(yearStarts, 5999 - 5343);
}

TEST_F(TCalendarTableTest, HebrewTextsReadAsNumerals)
{
    TqcHebrewCalendarTable hebrew;
    // tav, shin, pe, dalet: 400 + 300 + 80 + 4, with the gershayim mark adding nothing.
    EXPECT_EQ(hebrew.YearFromText(QString::fromUtf16(u"\u05EA\u05E9\u05E4\"\u05D3")), 5784);
    EXPECT_EQ(hebrew.DayFromText(QStringLiteral("15")), 15);
    EXPECT_EQ(hebrew.DayFromText(QString::fromUtf16(u"\u05D8\u05D5")), 15);
    EXPECT_EQ(hebrew.MonthFromText(5784, QString::fromUtf16(u"\u05D6")), 7);
    EXPECT_EQ(hebrew.YearFromText(QStringLiteral("84")), 1984);
    EXPECT_EQ(HebrewNumeralValue(QStringLiteral("abc")), 0);
}

TEST_F(TCalendarTableTest, LunarWeeksFollowTheCalendarsOwnWeekStartByRule)
{
    // Hijri weeks begin on Saturday, Hebrew ones on Sunday. 1446/1/1 is Sunday 2024-07-07, so
    // its first week holds six days of the year; 5784/1/1 is Saturday 2023-09-16, so its first
    // week holds one.
    TqcHijriCalendarTable hijri;
    TqcHebrewCalendarTable hebrew;
    struct TCase
    {
        TqcCustomCalendarTable *Table;
        QDate Date;
        TElements Record;
        int Weeks[3]; // by rule 1 (first day), 2 (first full week), 3 (first four days)
    };
    const TCase cases[] = {
        // Before the first full week: the last week of the year before under rule 2.
        {&hijri, QDate(2024, 7, 7), {-1, 1446, 1, 1}, {1, 51, 1}},
        // The last day of a year whose last week holds most of the new year: week 1 under
        // rules 1 and 3.
        {&hijri, QDate(2024, 7, 6), {-1, 1445, 12, 30}, {1, 51, 1}},
        // A last week with fewer than four days of the new year: week 1 only under rule 1.
        {&hijri, QDate(2025, 6, 25), {-1, 1446, 12, 29}, {1, 50, 51}},
        {&hijri, QDate(2024, 8, 20), {-1, 1446, 2, 15}, {7, 6, 7}},
        // Before the first full and the first four-day week: the year before under rules 2, 3.
        {&hebrew, QDate(2023, 9, 16), {-1, 5784, 1, 1}, {1, 50, 51}},
        {&hebrew, QDate(2023, 9, 15), {-1, 5783, 12, 29}, {1, 50, 51}},
        {&hebrew, QDate(2023, 9, 30), {-1, 5784, 1, 15}, {3, 2, 2}},
        // The thirteenth month of a leap year is its last.
        {&hebrew, QDate(2024, 10, 2), {-1, 5784, 13, 29}, {1, 55, 55}},
    };
    for (const TCase &testCase : cases) {
        const std::string what = testCase.Date.toString(Qt::ISODate).toStdString();
        const TqcCalendarDateTime record
            = testCase.Table->DecodeValue(EncodeDateTime(testCase.Date, QTime(12, 0)));
        ExpectElements(record, testCase.Record, what.c_str());
        for (int rule = 1; rule <= 3; ++rule) {
            // The first-weekday argument has no say: the calendar's week start decides.
            for (int firstWeekday : {0, 3}) {
                EXPECT_EQ(testCase.Table->WeekNumberOf(record, firstWeekday, rule),
                          testCase.Weeks[rule - 1])
                    << what << " rule " << rule << " first weekday " << firstWeekday;
            }
        }
    }
}

TEST_F(TCalendarTableTest, HijriMonthNamesReadBackWithoutCase)
{
    TqcHijriCalendarTable hijri;
    QStringList names;
    for (Integer month = 1; month <= 12; ++month) {
        names << CalendarMonthNameOf(1446, month, &hijri);
        ASSERT_FALSE(names.back().isEmpty()) << month;
    }
    // A locale without names of its own for these months names them by the day each begins on,
    // so that two months can share a name: the earlier one is meant.
    for (Integer month = 1; month <= 12; ++month) {
        const QString &name = names[month - 1];
        const Integer meant = Integer(names.indexOf(name)) + 1;
        EXPECT_EQ(hijri.MonthFromText(1446, name.toUpper()), meant) << name.toStdString();
        EXPECT_EQ(hijri.MonthFromText(1446, name.toLower()), meant) << name.toStdString();
    }
    // Anything else is read as the framework reads a month: its number, else an error.
    EXPECT_EQ(hijri.MonthFromText(1446, QStringLiteral("7")), 7);
    EXPECT_ANY_THROW(hijri.MonthFromText(1446, QStringLiteral("Smarch")));
}

TEST_F(TCalendarTableTest, TheFrameworkWritesADateByAPattern)
{
    // Tuesday, 7 May 2024.
    struct TCase
    {
        const char16_t *Pattern;
        char16_t Separator;
        const char16_t *Expected;
    };
    const TCase cases[] = {
        {u"dddd, MMMM d, yyyy", 0, u"Tuesday, May 7, 2024"},
        // Text before the first element and after the last is dropped.
        {u"on dd.mm.yyyy !", 0, u"07.05.2024"},
        // A given separator stands between the elements instead of the pattern's text.
        {u"d/M/yy", u'-', u"7-05-24"},
        {u"ddd d MMMM YYYY", 0, u"Tue 7 May 2024"},
        // "e" drops what lies between it and the next element; five or more "d" are the day.
        {u"yyyy/e/M", 0, u"2024/05"},
        {u"ddddd", 0, u"7"},
    };
    for (const TCase &testCase : cases) {
        EXPECT_EQ(FormatByPattern(QString::fromUtf16(testCase.Pattern),
                                  QChar(testCase.Separator),
                                  Day(2024, 5, 7)),
                  QString::fromUtf16(testCase.Expected))
            << QString::fromUtf16(testCase.Pattern).toStdString();
    }
}

TEST_F(TCalendarTableTest, GregorianNumbersDecodeIntoEveryCalendarWithTheirTime)
{
    struct TCase
    {
        int TypeId;
        int Year;
        int Month;
        int Day;
        TElements Expected;
    };
    const TCase cases[] = {
        {1, 2024, 5, 1, {-1, 2024, 5, 1}},
        {3, 1989, 1, 8, {3, 1, 1, 8}},
        {3, 1868, 9, 8, {0, 1, 9, 8}},
        {4, 2024, 5, 1, {0, 113, 5, 1}},
        {5, 2024, 5, 1, {0, 4357, 5, 1}},
        {6, 2024, 7, 7, {-1, 1446, 1, 1}},
        {7, 2024, 5, 1, {0, 2567, 5, 1}},
        {8, 2024, 1, 1, {-1, 5784, 4, 20}},
        {8, 2023, 9, 16, {-1, 5784, 1, 1}},
    };
    for (const TCase &c : cases) {
        auto table = CreateCalendarTable(c.TypeId);
        const std::string what = std::to_string(c.TypeId) + " " + std::to_string(c.Year) + "-"
                                 + std::to_string(c.Month) + "-" + std::to_string(c.Day);
        const TqcCalendarDateTime date = table->DecodeValue(c.Year, c.Month, c.Day);
        ExpectElements(date, c.Expected, what.c_str());
        EXPECT_EQ(date.Hours, 0) << what;
        EXPECT_EQ(date.Minutes, 0) << what;

        // The time comes through whole, also before the framework's epoch, where the value's
        // fraction counts the other way.
        const TqcCalendarDateTime moment
            = table->DecodeValue(c.Year, c.Month, c.Day, 18, 45, 30, 250);
        ExpectElements(moment, c.Expected, what.c_str());
        EXPECT_EQ(moment.Hours, 18) << what;
        EXPECT_EQ(moment.Minutes, 45) << what;
        EXPECT_EQ(moment.Seconds, 30) << what;
        EXPECT_EQ(moment.Milliseconds, 250) << what;
        EXPECT_EQ(table->EncodeValue(moment),
                  EncodeDateTime(QDate(c.Year, c.Month, c.Day), QTime(18, 45, 30, 250)))
            << what;
    }

    // Numbers that name no Gregorian day or time are refused, not rolled over into another day.
    struct TBad
    {
        const char *Name;
        int Year, Month, Day, Hours, Minutes;
    };
    const TBad bad[] = {
        {"29 February of a common year", 2023, 2, 29, 0, 0},
        {"month 13", 2024, 13, 1, 0, 0},
        {"day 0", 2024, 1, 0, 0, 0},
        {"year 0", 0, 1, 1, 0, 0},
        {"hour 24", 2024, 1, 1, 24, 0},
        {"minute 60", 2024, 1, 1, 0, 60},
    };
    TqcHebrewCalendarTable hebrew;
    for (const TBad &b : bad) {
        EXPECT_THROW(hebrew.DecodeValue(b.Year, b.Month, b.Day, b.Hours, b.Minutes, 0, 0),
                     EConvertError)
            << b.Name;
        if (b.Hours == 0 && b.Minutes == 0) {
            EXPECT_THROW(hebrew.DecodeValue(b.Year, b.Month, b.Day), EConvertError) << b.Name;
        }
    }
}

} // namespace
