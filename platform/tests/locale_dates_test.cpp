/*
 * Checks date and time formatting, parsing and calendar queries against a locale table the tests
 * control. The fixture installs its own table before a test body and puts the previous one back
 * afterwards, so expected texts do not depend on the machine's settings. Tests edit that table and
 * then call either the Windows-style functions or the framework layer. The framework works from a
 * settings value built from the table, so edits must come before LocaleFormatSettings is called.
 */
#include "platform/fw/date_formats.h"
#include "platform/win/locale.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

// Installs a locale table for the length of a test.
class LocaleDatesTest : public ::testing::Test
{
protected:
    LocaleDatesTest() { FPrevious = SetLocaleTable(&FTable); }
    // Runs before FTable is destroyed, so the installed pointer never outlives the table it points
    // to.
    ~LocaleDatesTest() override { SetLocaleTable(FPrevious); }

    // Installed by address: a Set or Remove in a test shows in the next locale call without
    // installing the table again.
    TLocaleTable FTable;
    const TLocaleTable *FPrevious = nullptr;
};

TEST_F(LocaleDatesTest, DatePicturesUseTheLocaleNames)
{
    struct TCase
    {
        const char16_t *Picture;
        const char16_t *Expected;
    };
    // Quoted text is copied literally, while a doubled quote outside quotes gives one quote mark,
    // so d''M becomes 7'5. The era picture gg yields nothing here, but the space after it stays.
    const TCase cases[] = {
        {u"M/d/yyyy", u"5/7/2024"},
        {u"dd.MM.yy", u"07.05.24"},
        {u"dddd, MMMM d, yyyy", u"Tuesday, May 7, 2024"},
        {u"ddd d MMM", u"Tue 7 May"},
        {u"'day' d 'of' MMMM", u"day 7 of May"},
        {u"d''M", u"7'5"},
        {u"gg yyyy", u" 2024"},
    };
    for (const TCase &testCase : cases) {
        QString text;
        const QString picture = QString::fromUtf16(testCase.Picture);
        const Integer length
            = GetDateFormat(LOCALE_USER_DEFAULT, 0, QDate(2024, 5, 7), picture, text);
        // The returned length counts the terminating null, which the QString does not hold.
        EXPECT_EQ(length, text.size() + 1);
        EXPECT_EQ(text, QString::fromUtf16(testCase.Expected)) << picture.toStdString();
    }
    QString text;
    // An empty picture falls back to the short date: 5/7/2024 has 8 characters, plus the null
    // makes 9. An invalid date or a year above 9999 returns 0.
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, QDate(2024, 5, 7), QString(), text), 9);
    EXPECT_EQ(text, u"5/7/2024");
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, QDate(), QString(), text), 0);
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, QDate(10000, 1, 1), QString(), text), 0);
}

TEST_F(LocaleDatesTest, TimePicturesTakeTheDayPeriodTexts)
{
    QString text;
    // Hour 0 shows as 12 on the 12-hour clock. In the next picture HH keeps 13, and a single t
    // takes just the first letter of PM.
    GetTimeFormat(LOCALE_USER_DEFAULT, 0, QTime(0, 5, 9), QString(), text);
    EXPECT_EQ(text, u"12:05:09 AM");
    GetTimeFormat(LOCALE_USER_DEFAULT, 0, QTime(13, 5, 9), QStringLiteral("HH:mm t"), text);
    EXPECT_EQ(text, u"13:05 P");
    EXPECT_EQ(GetTimeFormat(LOCALE_USER_DEFAULT, 0, QTime(), QString(), text), 0);
}

TEST_F(LocaleDatesTest, ItemsAndTwoDigitYearLimit)
{
    QString text;
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1, text), 7);
    EXPECT_EQ(text, u"Monday");
    FTable.Remove(LOCALE_S1159);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S1159, text), 0);
    DWORD limit = 0;
    EXPECT_NE(
        GetCalendarInfo(LOCALE_USER_DEFAULT, 1, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, limit),
        0);
    EXPECT_EQ(limit, 2029u);
    // Without CAL_RETURN_NUMBER the numeric overload refuses the request and returns 0.
    EXPECT_EQ(GetCalendarInfo(LOCALE_USER_DEFAULT, 1, CAL_ITWODIGITYEARMAX, limit), 0);
}

TEST_F(LocaleDatesTest, TypedDatesFollowTheShortDateOrder)
{
    // Fixes the current year, which a text without one takes: 5/7 becomes 2024-05-07.
    testing_support::TFakeClock clock(0, 45306.5); // 2024-01-15
    struct TCase
    {
        const char16_t *ShortDate;
        const char16_t *Text;
        bool Readable;
        QDate Date;
        QTime Time;
    };
    // The short date decides which number is the month: 5/7 is May 7 under M/d, but 5.7 is July 5
    // under d.M. With the limit at 2029, two-digit years fall in 1930 to 2029, so 29 gives 2029
    // and 30 gives 1930. Impossible dates or times, a lone number and an overflowing year are
    // rejected.
    const TCase cases[] = {
        {u"M/d/yyyy", u"5/7/2024", true, QDate(2024, 5, 7), QTime(0, 0)},
        {u"d.M.yyyy", u"5.7.2024", true, QDate(2024, 7, 5), QTime(0, 0)},
        {u"yyyy-MM-dd", u"2024-07-05", true, QDate(2024, 7, 5), QTime(0, 0)},
        {u"M/d/yyyy", u"5/7", true, QDate(2024, 5, 7), QTime(0, 0)},
        {u"M/d/yyyy", u"5/7/29", true, QDate(2029, 5, 7), QTime(0, 0)},
        {u"M/d/yyyy", u"5/7/30", true, QDate(1930, 5, 7), QTime(0, 0)},
        {u"M/d/yyyy", u"may 7 2024", true, QDate(2024, 5, 7), QTime(0, 0)},
        {u"d.M.yyyy", u"7 Sep 2024", true, QDate(2024, 9, 7), QTime(0, 0)},
        {u"M/d/yyyy", u"5/7/2024 1:30 PM", true, QDate(2024, 5, 7), QTime(13, 30)},
        {u"M/d/yyyy", u"5/7/2024 13:30:15", true, QDate(2024, 5, 7), QTime(13, 30, 15)},
        {u"M/d/yyyy", u"2/30/2024", false, QDate(), QTime()},
        {u"M/d/yyyy", u"5/7/2024 25:00", false, QDate(), QTime()},
        {u"M/d/yyyy", u"hello", false, QDate(), QTime()},
        {u"M/d/yyyy", u"7", false, QDate(), QTime()},
        {u"M/d/yyyy", u"5/7/99999999999", false, QDate(), QTime()},
    };
    for (const TCase &testCase : cases) {
        FTable.Set(LOCALE_SSHORTDATE, QString::fromUtf16(testCase.ShortDate));
        const QString text = QString::fromUtf16(testCase.Text);
        double value = -1;
        // ASSERT stops the test at the first mismatch, so a value left by a failed parse is never
        // compared below.
        ASSERT_EQ(VarDateFromStr(text, LOCALE_USER_DEFAULT, value), testCase.Readable)
            << text.toStdString();
        if (testCase.Readable) {
            EXPECT_EQ(value, EncodeDateTime(testCase.Date, testCase.Time)) << text.toStdString();
        }
    }
}

TEST_F(LocaleDatesTest, FrameworkFormatsComeFromTheLocale)
{
    FTable.Set(LOCALE_SSHORTDATE, QStringLiteral("dd.MM.yyyy"));
    FTable.Set(LOCALE_SDATE, QStringLiteral("."));
    const TFormatSettings settings = LocaleFormatSettings();
    // Months become lower-case mm, which is why minutes are written nn in the time format.
    EXPECT_EQ(settings.ShortDateFormat, u"dd.mm.yyyy");
    EXPECT_EQ(settings.LongTimeFormat, u"h:nn:ss ampm");
    EXPECT_EQ(settings.ShortDayNames[0], u"Sun");
    const TDateTime value = EncodeDateTime(QDate(2024, 5, 7), QTime(14, 3, 0));
    // The slash stands for the locale's date separator, here a dot. Here mm is the month, 05, but
    // after hh, as in the am/pm case below, it means minutes, 03.
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddd dd/mm/yyyy"), value, settings), u"Tue 07.05.2024");
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), value, settings), u"07.05.2024 2:03:00 PM");
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:mm am/pm \"x\""), value, settings), u"02:03 pm x");
    EXPECT_EQ(FormatDateTime(QStringLiteral("mmmm yy"), value, settings), u"May 24");
    TDateTime read = 0;
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("07.05.2024"), read, settings));
    EXPECT_EQ(read, EncodeDateTime(QDate(2024, 5, 7), QTime(0, 0)));
    // Days count from Sunday as 1, so Tuesday is 3.
    EXPECT_EQ(DayOfWeek(value), 3);
    TDateTime date = 0;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, date));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
}

TEST_F(LocaleDatesTest, TheFrameworkTakesTheCalendarsErasUpToSeven)
{
    // The Gregorian calendar counts no eras.
    TFormatSettings settings = LocaleFormatSettings();
    EXPECT_TRUE(settings.EraNames[0].isEmpty());
    EXPECT_EQ(settings.EraYearOffsets[0], 0);
    std::vector<TCalendarEra> eras;
    for (int era = 0; era < 9; ++era) {
        // Offsets fall by 100 per era from 1000, so era 6, the seventh, has 1000 - 600 = 400.
        eras.push_back({QStringLiteral("Era %1").arg(era), 1000 - era * 100});
    }
    FTable.SetEras(eras);
    EXPECT_EQ(GetCalendarEras(GetThreadLocale()).size(), 9u);
    // The settings must be read again, since the earlier value was built before the eras were set.
    settings = LocaleFormatSettings();
    EXPECT_EQ(settings.EraNames[0], u"Era 0");
    EXPECT_EQ(settings.EraYearOffsets[0], 1000);
    EXPECT_EQ(settings.EraNames[6], u"Era 6");
    EXPECT_EQ(settings.EraYearOffsets[6], 400);
    // Two digits of an era year stand as they are in the calendar of the eras only.
    DWORD limit = 0;
    FTable.Set(LOCALE_ICALENDARTYPE, QStringLiteral("3"));
    GetCalendarInfo(GetThreadLocale(), 3, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, limit);
    EXPECT_EQ(limit, 99u);
    // The limit follows the calendar passed in, not the locale's calendar type: calendar 1 still
    // gives 2029 after the type was set to 3.
    GetCalendarInfo(GetThreadLocale(), 1, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, limit);
    EXPECT_EQ(limit, 2029u);
}

} // namespace
