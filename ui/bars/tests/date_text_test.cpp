/*
 * Checks how typed text becomes a date value and how a date value becomes text again, along with
 * the month and weekday arithmetic beside them. Tests that depend on today pin the clock with
 * SetToday and then go through Read, while locale tests first change single settings in FLocale
 * and then call ApplyLocale before reading or writing. Expected values without a time stand for
 * midnight, and NoDate marks text that could not be read.
 */
#include "testing/support/fake_clock.h"
#include "ui/bars/dates/library_strings.h"
#include "ui/bars/dates/smart_date.h"
#include "ui/bars/tests/date_fixture.h"

#include <optional>

namespace {

// Today is fixed by the fake clock; the locale by the fixture.
class TSmartDateTest : public TDateLocaleTest
{
protected:
    void SetToday(int year, int month, int day, QTime time = QTime(10, 30))
    {
        // The previous fake clock is destroyed before the next is constructed, so two never exist
        // at once when a test moves today.
        FClock.reset();
        FClock.emplace(1'000'000, EncodeDateTime(QDate(year, month, day), time));
    }

    TDateTime Read(const char16_t *text)
    {
        return TextToDateValue(QString::fromUtf16(text), false);
    }

    // Stays empty until SetToday runs, which lets a test choose its own day and leaves tests that
    // don't depend on today without this clock.
    std::optional<testing_support::TFakeClock> FClock;
};

TEST_F(TSmartDateTest, KeywordsCountFromToday)
{
    SetToday(2024, 1, 17); // a Wednesday
    struct TCase
    {
        const char16_t *Text;
        QDate Expected;
    };
    // A weekday name means the next such day counting today: from Wednesday the 17th, "wednesday"
    // is the 17th itself and "Tuesday" is six days on, the 23rd. An offset is added in days, so
    // "bom+31" is 1 January plus 31, or 1 February. A tail that is no valid offset is ignored, as
    // in "today5" or "todays".
    const TCase cases[] = {
        {u"today", QDate(2024, 1, 17)},
        {u"Yesterday", QDate(2024, 1, 16)},
        {u"TOMORROW", QDate(2024, 1, 18)},
        {u"wednesday", QDate(2024, 1, 17)},
        {u"Tuesday", QDate(2024, 1, 23)},
        {u"Sunday", QDate(2024, 1, 21)},
        {u"  Today + 5 ", QDate(2024, 1, 22)},
        {u"today-17", QDate(2023, 12, 31)},
        {u"today+", QDate(2024, 1, 17)},
        {u"today5", QDate(2024, 1, 17)},
        {u"today+x", QDate(2024, 1, 17)},
        {u"todays", QDate(2024, 1, 17)},
        {u"bom", QDate(2024, 1, 1)},
        {u"eom", QDate(2024, 1, 31)},
        {u"bom+31", QDate(2024, 2, 1)},
        // The locale's week starts on Sunday.
        {u"first", QDate(2024, 1, 14)},
        {u"seventh", QDate(2024, 1, 20)},
    };
    for (const TCase &testCase : cases) {
        // The clock stands at 10:30, yet these keywords must give midnight; "now" below is the one
        // that keeps the time.
        EXPECT_EQ(Read(testCase.Text), EncodeDateTime(testCase.Expected, QTime(0, 0)))
            << QString::fromUtf16(testCase.Text).toStdString();
    }
    EXPECT_EQ(Read(u"now"), EncodeDateTime(QDate(2024, 1, 17), QTime(10, 30)));
    TDateTime date = 0;
    EXPECT_FALSE(ParseKeywordDate(QStringLiteral("someday"), date));
}

TEST_F(TSmartDateTest, WeekKeywordsFollowTheWeekStart)
{
    FLocale.Set(LOCALE_IFIRSTDAYOFWEEK, QStringLiteral("0")); // Monday
    ApplyLocale();
    // Both days lie in the Monday week of 15 to 21 January. Sunday the 21st is the telling case,
    // because a week starting on Sunday would make it the first day instead of the seventh.
    for (const QDate today : {QDate(2024, 1, 17), QDate(2024, 1, 21)}) {
        SetToday(today.year(), today.month(), today.day());
        EXPECT_EQ(Read(u"first"), Day(2024, 1, 15)) << today.toString().toStdString();
        EXPECT_EQ(Read(u"seventh"), Day(2024, 1, 21)) << today.toString().toStdString();
    }
    SetToday(2024, 2, 10);
    EXPECT_EQ(Read(u"eom"), Day(2024, 2, 29));
    EXPECT_EQ(Read(u"eom-1"), Day(2024, 2, 28));
}

TEST_F(TSmartDateTest, TheLongerOfTwoKeywordsWins)
{
    SetToday(2024, 1, 17);
    // Translations where one keyword begins another: "mo" (tomorrow) and "mon" (Monday).
    SetResStringReplacement(rrmByRecord,
                            {},
                            {&qcSDateTomorrow, &qcSDateMonday},
                            {QStringLiteral("mo"), QStringLiteral("mon")});
    // If the shorter "mo" won here, the result would be tomorrow, the 18th, instead of Monday the
    // 22nd. Both reads are stored first so that the replacements are removed before anything is
    // compared.
    const TDateTime monday = Read(u"monday");
    const TDateTime tomorrow = Read(u"mo");
    SetResStringReplacement(rrmNone, {}, {}, {});
    EXPECT_EQ(monday, Day(2024, 1, 22));
    EXPECT_EQ(tomorrow, Day(2024, 1, 18));
}

TEST_F(TSmartDateTest, TypedDatesAndRejectedTexts)
{
    SetToday(2024, 1, 17);
    EXPECT_EQ(Read(u"5/7/2024"), Day(2024, 5, 7));
    EXPECT_EQ(Read(u"May 7, 2024"), Day(2024, 5, 7));
    EXPECT_EQ(Read(u"5/7/2024 2:15 PM"), EncodeDateTime(QDate(2024, 5, 7), QTime(14, 15)));
    // The last text is well formed, but three million days is over 8,200 years, which lands past
    // the year 9999.
    for (const char16_t *text : {u"", u"   ", u"garbage", u"13/45/2024", u"today+3000000"}) {
        EXPECT_EQ(Read(text), NoDate) << QString::fromUtf16(text).toStdString();
    }
    TDateTime date = 0;
    EXPECT_FALSE(TryTextToDate(QStringLiteral("nonsense"), date));
    // A failed read must also write NoDate to the output, not just return false.
    EXPECT_EQ(date, NoDate);
    EXPECT_TRUE(TryTextToDate(QStringLiteral("tomorrow"), date));
    // A literal word of the short date format is blanked out; separators stay.
    FLocale.Set(LOCALE_SSHORTDATE, QStringLiteral("M/d/yyyy 'AD'"));
    ApplyLocale();
    // With true as the second argument the slashes come back as spaces, the literal matches
    // despite its lower case, and no trailing blank remains.
    EXPECT_EQ(StripFormatLiterals(QStringLiteral("5/7/2024  ad"), true), u"5 7 2024");
    EXPECT_EQ(Read(u"5/7/2024 AD"), Day(2024, 5, 7));
    // The framework's own formats read in the framework's order.
    FLocale.Set(LOCALE_SSHORTDATE, QStringLiteral("dd.MM.yyyy"));
    ApplyLocale();
    EXPECT_EQ(TextToDateValue(QStringLiteral("07.05.2024"), true), Day(2024, 5, 7));
}

TEST_F(TSmartDateTest, DatesAreWrittenInTheShortDateFormat)
{
    EXPECT_EQ(DateValueToText(false, false, Day(2024, 5, 7)), u"5/7/2024");
    // The time is written only when there is one; the midnight value above yields the date alone.
    EXPECT_EQ(DateValueToText(false, false, EncodeDateTime(QDate(2024, 5, 7), QTime(14, 3))),
              u"5/7/2024 2:03:00 PM");
    EXPECT_EQ(DateValueToText(false, false, NoDate), QString());
    FLocale.Set(LOCALE_SSHORTDATE, QStringLiteral("d/M/yy"));
    ApplyLocale();
    EXPECT_EQ(DateValueToText(false, false, Day(2024, 5, 7)), u"7/5/24");
    // True as the first argument widens the two-digit year of the locale's format to four digits.
    EXPECT_EQ(DateValueToText(true, false, Day(2024, 5, 7)), u"7/5/2024");
    EXPECT_EQ(DateTextFormat(true, false, Day(2024, 5, 7)), u"d/M/yyyy");
    EXPECT_EQ(DateValueToText(true, true, EncodeDateTime(QDate(2024, 5, 7), QTime(9, 0))),
              u"7/5/2024 9:00:00 AM");
}

TEST_F(TSmartDateTest, NonGregorianLocalesReadThroughTheirCalendar)
{
    struct TCase
    {
        const char16_t *CalendarType;
        const char16_t *ShortDate;
        const char16_t *Text;
        QDate Expected;
    };
    // The year offsets can be checked by hand: 2567 - 543, 4357 - 2333 and 113 + 1911 all give
    // 2024, and 101 + 1988 gives 2089. The last two rows follow lunar calendars, where months
    // don't line up with Gregorian ones; the Hebrew month 4 is counted from Tishri.
    const TCase cases[] = {
        {u"7", u"d/M/yyyy", u"1/5/2567", QDate(2024, 5, 1)},
        {u"5", u"yyyy/MM/dd", u"4357/05/01", QDate(2024, 5, 1)},
        {u"4", u"yyyy/M/d", u"113/5/1", QDate(2024, 5, 1)},
        // No era named: the year counts in the calendar's current era.
        {u"3", u"gg y/M/d", u"101/5/1", QDate(2089, 5, 1)},
        {u"6", u"dd/MM/yyyy", u"01/01/1446", QDate(2024, 7, 7)},
        {u"8", u"dd/MM/yyyy", u"20/04/5784", QDate(2024, 1, 1)},
    };
    for (const TCase &testCase : cases) {
        FLocale.Set(LOCALE_ICALENDARTYPE, QString::fromUtf16(testCase.CalendarType));
        FLocale.Set(LOCALE_SSHORTDATE, QString::fromUtf16(testCase.ShortDate));
        ApplyLocale();
        EXPECT_EQ(Read(testCase.Text), EncodeDateTime(testCase.Expected, QTime(0, 0)))
            << QString::fromUtf16(testCase.Text).toStdString();
    }
    // The locale of the loop's last row is still applied, so these reads use the Hebrew calendar.
    // No Hebrew month has 31 days, hence the refusal that follows.
    EXPECT_EQ(Read(u"20/04/5784 13:30"), EncodeDateTime(QDate(2024, 1, 1), QTime(13, 30)));
    EXPECT_EQ(Read(u"31/13/5785"), NoDate);
    EXPECT_EQ(Read(u"x/y/z"), NoDate);
}

TEST_F(TSmartDateTest, ATypedEraNamePicksTheEraTheYearCountsIn)
{
    FLocale.Set(LOCALE_ICALENDARTYPE, QStringLiteral("3"));
    FLocale.Set(LOCALE_SSHORTDATE, QStringLiteral("gg y/M/d"));
    // Each number is the Gregorian year before the era's year 1, so Showa 64 is 1925 + 64 = 1989
    // and Heisei 1 is 1988 + 1 = 1989.
    FLocale.SetEras({{QStringLiteral("Heisei"), 1988},
                     {QStringLiteral("Showa"), 1925},
                     {QStringLiteral("Taisho"), 1911},
                     {QStringLiteral("Meiji"), 1867}});
    ApplyLocale();
    struct TCase
    {
        const char16_t *Text;
        TDateTime Expected;
    };
    const TCase cases[] = {
        // The last day of one era and the first of the next lie in one Gregorian year.
        {u"Showa 64/1/7", Day(1989, 1, 7)},
        {u"Heisei 1/1/8", Day(1989, 1, 8)},
        {u"Taisho 15/12/24", Day(1926, 12, 24)},
        // A part of the name is enough; the first era that holds it wins.
        {u"Sho 50/5/1", Day(1975, 5, 1)},
        {u" Meiji 45/7/29", Day(1912, 7, 29)},
        // Without a name the year counts in the era in force.
        {u"31/4/30", Day(2019, 4, 30)},
        // A name no era has is refused, not read in another era.
        {u"Edo 3/1/1", NoDate},
    };
    for (const TCase &testCase : cases) {
        EXPECT_EQ(Read(testCase.Text), testCase.Expected)
            << QString::fromUtf16(testCase.Text).toStdString();
    }
}

TEST_F(TSmartDateTest, MonthRoutines)
{
    struct TShift
    {
        int Year;
        int Month;
        int Count;
        int ExpectedYear;
        int ExpectedMonth;
    };
    // Shifts must carry across years both ways: March - 13 gives -10, which becomes February one
    // year back, and March + 22 gives 25, which becomes January two years on. May - 5 gives 0,
    // which must turn into December of the previous year.
    const TShift shifts[] = {
        {2024, 3, 1, 2024, 4},
        {2024, 12, 1, 2025, 1},
        {2024, 1, -1, 2023, 12},
        {2024, 3, -13, 2023, 2},
        {2024, 3, 22, 2026, 1},
        {2024, 5, -5, 2023, 12},
        {2024, 5, 24, 2026, 5},
    };
    for (const TShift &shift : shifts) {
        Integer year = shift.Year;
        Integer month = shift.Month;
        // Year and month are changed in place, so each row works on fresh copies.
        ShiftMonths(year, month, shift.Count);
        EXPECT_EQ(year, shift.ExpectedYear) << shift.Count;
        EXPECT_EQ(month, shift.ExpectedMonth) << shift.Count;
    }
    Integer year = 2024;
    Integer month = 1;
    StepMonthBack(year, month);
    EXPECT_EQ(year * 100 + month, 202312);
    StepMonthForward(year, month);
    EXPECT_EQ(year * 100 + month, 202401);
    // Century years are leap years only when divisible by 400, which separates 1900 from 2000.
    EXPECT_EQ(MonthLength(1900, 2), 28);
    EXPECT_EQ(MonthLength(2000, 2), 29);
    EXPECT_EQ(ClampDay(2023, 2, 31), 28);
    EXPECT_EQ(ClampDay(2023, 2, -4), 1);
    EXPECT_EQ(DatePartOf(1, nullptr, Day(2024, 5, 7)), 5);
    // The time is the fraction of a day: 18 of 24 hours is 0.75.
    EXPECT_DOUBLE_EQ(TimePartOf(EncodeDateTime(QDate(2024, 5, 7), QTime(18, 0))), 0.75);
    EXPECT_EQ(WeekdayIndex(Day(2024, 1, 14)), 0); // a Sunday, the locale's first day
}

} // namespace
