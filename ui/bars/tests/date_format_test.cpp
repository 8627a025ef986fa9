/*
 * Checks how date, time and currency formats are parsed and turned into edit masks, and how the
 * shared format controller keeps up with the locale. The parsing and mask functions read the
 * fixture's locale table at the moment of the call, while the controller holds finished masks
 * until it reads the locale again. A test that changes FLocale therefore calls ReadLocale or sends
 * a setting change before it looks at the controller. The later tests follow observers through the
 * controller's hidden window and pair each start of the date library with its end, because the
 * string repository is shared between tests.
 */
#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/win/messages.h"
#include "platform/win/window_core.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/dates/library_strings.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/tests/date_fixture.h"

namespace {

using TFormatControllerTest = TDateLocaleTest;

// One expected piece of a parsed format. Text is compared exactly, so an empty Text requires an
// empty PartText and does not mean "any text".
struct TPart
{
    Byte Kind;
    const char16_t *Text;
};

// Parses the format under the locale table in force and compares the parts in order, then checks
// that each kind found is also flagged in PresentKinds.
void ExpectParts(const QString &format, std::initializer_list<TPart> expected)
{
    TqcDateTimeFormatInfo info;
    ParseDateTimeFormat(format, info);
    // The count comes first because the loop indexes info.Parts by the expected list. A failed
    // ASSERT leaves this helper but not the calling test, so the formats after it are still tried.
    ASSERT_EQ(info.Parts.size(), expected.size()) << format.toStdString();
    std::size_t index = 0;
    for (const TPart &part : expected) {
        EXPECT_EQ(info.Parts[index].PartKind, part.Kind) << format.toStdString() << " " << index;
        EXPECT_EQ(info.Parts[index].PartText, QString::fromUtf16(part.Text))
            << format.toStdString() << " " << index;
        EXPECT_TRUE(info.PresentKinds[part.Kind]);
        ++index;
    }
}

TEST_F(TFormatControllerTest, FormatsParseIntoParts)
{
    // Separators come back with their kind and no text; the character itself is looked up in the
    // locale when a mask is built.
    ExpectParts(QStringLiteral("dd/MM/yyyy"),
                {{fpkDay, u"DD"},
                 {fpkDateSeparator, u""},
                 {fpkMonth, u"MM"},
                 {fpkDateSeparator, u""},
                 {fpkYear, u"YYYY"}});
    // "mm" after "h" is the minutes; without a day period the hour counts to 24.
    ExpectParts(QStringLiteral("h:mm:ss"),
                {{fpkHour, u"24H"},
                 {fpkTimeSeparator, u""},
                 {fpkMinute, u"NN"},
                 {fpkTimeSeparator, u""},
                 {fpkSecond, u"SS"}});
    // The same "h" as above now gives 12H, because a day period stands later in the format. The
    // hour part can be settled only once the whole format is known.
    ExpectParts(QStringLiteral("h:mm AM/PM"),
                {{fpkHour, u"12H"},
                 {fpkTimeSeparator, u""},
                 {fpkMinute, u"NN"},
                 {fpkLiteral, u" "},
                 {fpkDayPeriod, u"AM/PM"}});
    // A second day run is dropped, not turned into literal text.
    ExpectParts(QStringLiteral("d dddd"), {{fpkDay, u"D"}, {fpkLiteral, u" "}});
    // A day period without hours is dropped; quoted text is literal.
    ExpectParts(QStringLiteral("'on' d AM/PM"),
                {{fpkLiteral, u"on "}, {fpkDay, u"D"}, {fpkLiteral, u" "}});
    // The dot is plain literal text here, not a date separator, and "aaa" arrives as the day part
    // DDD.
    ExpectParts(QStringLiteral("yy.aaa"), {{fpkYear, u"YY"}, {fpkLiteral, u"."}, {fpkDay, u"DDD"}});
    // "c" is the short date, a blank and the long time; "tt" the long time.
    ExpectParts(QStringLiteral("c"),
                {{fpkMonth, u"M"},
                 {fpkDateSeparator, u""},
                 {fpkDay, u"D"},
                 {fpkDateSeparator, u""},
                 {fpkYear, u"YYYY"},
                 {fpkLiteral, u" "},
                 {fpkHour, u"24H"},
                 {fpkTimeSeparator, u""},
                 {fpkMinute, u"NN"},
                 {fpkTimeSeparator, u""},
                 {fpkSecond, u"SS"},
                 {fpkLiteral, u" "}});
    // The parts are the same as the tail of "c" after its blank, including the literal blank at
    // the end.
    ExpectParts(QStringLiteral("tt"),
                {{fpkHour, u"24H"},
                 {fpkTimeSeparator, u""},
                 {fpkMinute, u"NN"},
                 {fpkTimeSeparator, u""},
                 {fpkSecond, u"SS"},
                 {fpkLiteral, u" "}});
    // Era letters are not supported: the info stays empty.
    TqcDateTimeFormatInfo info;
    // The year after the era letters is not recorded either: one unsupported letter run gives up
    // the whole format, not just its own part.
    ParseDateTimeFormat(QStringLiteral("gg yyyy"), info);
    EXPECT_TRUE(info.Parts.empty());
    EXPECT_FALSE(info.PresentKinds[fpkYear]);
}

TEST_F(TFormatControllerTest, NestedExpansionStopsAtTheSecondLevel)
{
    // "c" expands to the short date, and a short date of "ddddd" refers to the short date again.
    // The nested reference yields nothing, which keeps the expansion finite: what remains is the
    // joining blank and the time's HH. The table is changed without ApplyLocale, since the parser
    // reads it directly.
    FLocale.Set(LOCALE_SSHORTDATE, QStringLiteral("ddddd"));
    FLocale.Set(LOCALE_STIMEFORMAT, QStringLiteral("HH"));
    ExpectParts(QStringLiteral("c"), {{fpkLiteral, u" "}, {fpkHour, u"24HH"}});
}

// One info is used for all the formats, so each parse has to discard the parts and flags of the
// one before. The second argument of the mask builders is 0 where the date is wanted and 1 where
// the time is.
TEST_F(TFormatControllerTest, MasksAndDisplayFormats)
{
    TqcDateTimeFormatInfo info;
    ParseDateTimeFormat(QStringLiteral("dd/MM/yyyy"), info);
    EXPECT_EQ(BuildPlainMask(info, 0), u"!99/99/9999;1; ");
    EXPECT_EQ(BuildMaskDisplayFormat(info), u"dd/mm/yyyy");
    // The day pattern takes 1 to 9 with or without a leading zero, 11 to 19 and 21 to 29 in its
    // first branch, 10, 20 and 30 in its second and 31 in its third; "00" and "32" match none. A
    // month may be typed as a number or as a short name.
    EXPECT_EQ(BuildRegexMask(info, 0),
              u"([012]?[1-9]|[123]0|31)\\/((0?[1-9]|1[012])|('Jan'|'Feb'|'Mar'|'Apr'|'May'|"
              u"'Jun'|'Jul'|'Aug'|'Sep'|'Oct'|'Nov'|'Dec'))\\/\\d\\d\\d\\d");
    EXPECT_EQ(BuildRegexMask(info, 2), QString());

    // A month name has no fixed length, so the plain mask offers three optional letters, while the
    // regular expression lists the full names.
    ParseDateTimeFormat(QStringLiteral("MMMM d"), info);
    EXPECT_EQ(BuildPlainMask(info, 0), u"!lll\\ 99;1; ");
    EXPECT_TRUE(BuildRegexMask(info, 0).contains(QStringLiteral("'January'|'February'")));

    // With a day period the hours run from 1 to 12, and the period itself may be left out in the
    // regular expression.
    ParseDateTimeFormat(QStringLiteral("h:mm AM/PM"), info);
    const QString timeRegex = BuildRegexMask(info, 1);
    EXPECT_TRUE(timeRegex.contains(QStringLiteral("(0?[1-9]|1[012])")));
    EXPECT_TRUE(timeRegex.contains(QStringLiteral("(AM|PM)?")));
    EXPECT_EQ(BuildPlainMask(info, 1), u"00:00\\ cc;1;0");
    EXPECT_EQ(BuildMaskDisplayFormat(info), u"hh:nn' 'am/pm");

    // Hours 0 to 23: 7, 07 and 19 match the first branch, 20 to 23 the second.
    ParseDateTimeFormat(QStringLiteral("HH:mm tt"), info);
    EXPECT_TRUE(BuildRegexMask(info, 1).startsWith(QStringLiteral("([01]?\\d|2[0-3])")));

    // A blank separator has to be quoted to count as a character of the mask.
    FLocale.Set(LOCALE_SDATE, QStringLiteral(" "));
    ParseDateTimeFormat(QStringLiteral("d/M"), info);
    EXPECT_EQ(BuildRegexMask(info, 0).count(QStringLiteral("' '")), 1);
    // The info is not parsed again: its separator part has no text, so the builder finds the
    // emptied separator in the locale and must not leave a lone escape behind.
    FLocale.Set(LOCALE_SDATE, QString());
    EXPECT_FALSE(BuildRegexMask(info, 0).contains(u'\\'));
}

TEST_F(TFormatControllerTest, KeywordsWidenTheDateMasks)
{
    EXPECT_EQ(QuoteRegexLiteral(QStringLiteral("today")), u"'today'");
    // An apostrophe cannot stand inside quotes, so the quotes close, an escaped apostrophe follows
    // and they open again: it's becomes 'it', \' and 's'.
    EXPECT_EQ(QuoteRegexLiteral(QStringLiteral("it's")), u"'it'\\''s'");
    const QString mask = AddSmartKeywordsToRegex(QStringLiteral("X"), false);
    EXPECT_TRUE(mask.startsWith(QStringLiteral("(X)|('today'|'yesterday'|'tomorrow'|'Sunday'")));
    // A keyword may carry an offset of a sign and one to four digits, such as today+7 or eom-1000.
    EXPECT_TRUE(mask.endsWith(QStringLiteral("'bom'|'eom')((\\+|-)\\d(\\d(\\d\\d?)?)?)?")));
    EXPECT_TRUE(AddSmartKeywordsToRegex(QString(), true).contains(QStringLiteral("|'now')")));

    // The fixture's constructor has already made the controller read the locale, so its masks are
    // ready here.
    TqcFormatController *controller = FormatControllerInstance();
    EXPECT_EQ(controller->PlainDateMask(), u"!99/99/9999;1; ");
    EXPECT_TRUE(controller->RegexDateMask().contains(QStringLiteral("'eom')")));
    EXPECT_FALSE(controller->RegexDateMask().contains(QStringLiteral("'now'")));
    EXPECT_TRUE(controller->RegexDateTimeMask().contains(QStringLiteral("'now'")));
    EXPECT_EQ(controller->MaskedDateDisplayFormat(), u"mm/dd/yyyy");

    // An era format leaves the date masks empty; the keywords still wrap them.
    FLocale.Set(LOCALE_SSHORTDATE, QStringLiteral("gg y/M/d"));
    // The controller answers from the masks it stored, so the new short date shows only after this
    // call.
    controller->ReadLocale();
    EXPECT_EQ(controller->PlainDateMask(), QString());
    EXPECT_TRUE(controller->RegexDateMask().startsWith(QStringLiteral("()|('today'")));
}

TEST_F(TFormatControllerTest, EntryAndCurrencyFormats)
{
    struct TEntryCase
    {
        const char16_t *ShortDate;
        const char16_t *Entry;
        const char16_t *Trimmed;
    };
    // A lone "d" or "M" is doubled so that two digits can be entered: d/M/yy becomes dd/MM/yy.
    // Trimming cuts MMMM to MMM. The last row shows that case matters, as "D" and "m" stay single
    // and just the final "d" grows.
    const TEntryCase entryCases[] = {
        {u"d/M/yy", u"dd/MM/yy", u"dd/MM/yy"},
        {u"dd.MMMM yyyy", u"dd.MMMM yyyy", u"dd.MMM yyyy"},
        {u"D-m-d", u"D-m-dd", u"D-m-dd"},
    };
    for (const TEntryCase &testCase : entryCases) {
        FLocale.Set(LOCALE_SSHORTDATE, QString::fromUtf16(testCase.ShortDate));
        EXPECT_EQ(BuildDateEntryFormat(false), QString::fromUtf16(testCase.Entry));
        EXPECT_EQ(BuildDateEntryFormat(true), QString::fromUtf16(testCase.Trimmed));
    }

    struct TCurrencyCase
    {
        const char16_t *Symbol;
        const char16_t *Digits;
        const char16_t *Positive;
        const char16_t *Negative;
        const char16_t *Expected;
    };
    // Each row gives the positive and the negative layout code, which are resolved separately and
    // joined by a semicolon. With no digits the number ends in a bare point, and the dot of "kr."
    // is quoted so that it is not read as the decimal point. Codes 7 and 16 lie beyond the layouts
    // Windows defines and leave their halves empty.
    const TCurrencyCase currencyCases[] = {
        {u"$", u"2", u"0", u"0", u"$,0.00;($,0.00)"},
        {u"\u20AC", u"2", u"3", u"8", u",0.00 \u20AC;-,0.00 \u20AC"},
        {u"kr.", u"0", u"2", u"12", u"kr'.' ,0.;kr'.' -,0."},
        {u"$", u"2", u"1", u"15", u",0.00$;(,0.00 $)"},
        {u"$", u"2", u"7", u"16", u";"},
    };
    for (const TCurrencyCase &testCase : currencyCases) {
        FLocale.Set(LOCALE_SCURRENCY, QString::fromUtf16(testCase.Symbol));
        FLocale.Set(LOCALE_ICURRDIGITS, QString::fromUtf16(testCase.Digits));
        FLocale.Set(LOCALE_ICURRENCY, QString::fromUtf16(testCase.Positive));
        FLocale.Set(LOCALE_INEGCURR, QString::fromUtf16(testCase.Negative));
        EXPECT_EQ(BuildCurrencyFormat(), QString::fromUtf16(testCase.Expected));
    }
    // The locale counts from Monday as 0, the calendars from Sunday as 0, so the result is one
    // further on and wraps: 0 gives 1, and 6 gives 0.
    FLocale.Set(LOCALE_IFIRSTDAYOFWEEK, QStringLiteral("0"));
    EXPECT_EQ(ReadLocaleWeekStart(), 1);
    FLocale.Set(LOCALE_IFIRSTDAYOFWEEK, QStringLiteral("6"));
    EXPECT_EQ(ReadLocaleWeekStart(), 0);
}

// Implements both interfaces but is registered once, as a format observer; the controller has to
// find the time interface by itself.
class TRecordingObserver
    : public IqcFormatObserver
    , public IqcTimeObserver
{
public:
    void LocaleFormatsChanged() override { ++FormatChanges; }
    void SystemTimeChanged() override { ++TimeChanges; }
    int FormatChanges = 0;
    int TimeChanges = 0;
};

// Has no time interface, so the time message must pass it by without harm.
class TFormatOnlyObserver : public IqcFormatObserver
{
public:
    void LocaleFormatsChanged() override { ++FormatChanges; }
    int FormatChanges = 0;
};

TEST_F(TFormatControllerTest, ObserversHearSettingAndTimeChanges)
{
    TqcFormatController *controller = FormatControllerInstance();
    TRecordingObserver both;
    TFormatOnlyObserver formatOnly;
    // The notification window exists only while there are observers.
    EXPECT_EQ(controller->NotifyWindow(), nullptr);
    controller->AddObserver(&both);
    controller->AddObserver(&both);
    controller->AddObserver(&formatOnly);
    // Three calls but two observers: adding the same one twice counts once, so a single
    // RemoveObserver is enough later.
    EXPECT_EQ(controller->ObserverCount(), 2);
    const HWND window = controller->NotifyWindow();
    ASSERT_NE(window, nullptr);

    FLocale.Set(LOCALE_SSHORTDATE, QStringLiteral("dd.MM.yyyy"));
    // Sends the message the way the desktop does, with the section's name behind lParam.
    // SendMessage returns after the window has handled it, so the counters can be checked at once.
    const auto settingChange = [&](WPARAM wParam, const char16_t *section) {
        return SendMessage(window, WM_WININICHANGE, wParam, reinterpret_cast<LPARAM>(section));
    };
    // Neither of these counts: the section name is compared with its case, and wParam has to be 0.
    settingChange(0, u"Intl");
    settingChange(1, u"intl");
    // A program that keeps its own formats ignores the desktop's.
    Application->SetUpdateFormatSettings(false);
    settingChange(0, u"intl");
    Application->SetUpdateFormatSettings(true);
    EXPECT_EQ(both.FormatChanges, 0);
    EXPECT_EQ(controller->PlainDateMask(), u"!99/99/9999;1; ");
    EXPECT_EQ(controller->MaskedDateDisplayFormat(), u"mm/dd/yyyy");
    settingChange(0, u"intl");
    EXPECT_EQ(both.FormatChanges, 1);
    EXPECT_EQ(formatOnly.FormatChanges, 1);
    EXPECT_EQ(controller->MaskedDateDisplayFormat(), u"dd'.'mm'.'yyyy");
    EXPECT_EQ(FormatSettings().ShortDateFormat, u"dd.mm.yyyy");

    SendMessage(window, WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(both.TimeChanges, 1);

    // Changed texts re-read the locale, except while the controller is locked.
    controller->BeginUpdate();
    // A change during the lock is dropped, not saved up: EndUpdate brings no late notification,
    // and the count stays at 1.
    controller->TranslationChanged();
    controller->EndUpdate();
    EXPECT_EQ(both.FormatChanges, 1);
    controller->TranslationChanged();
    EXPECT_EQ(both.FormatChanges, 2);

    // Both observers are locals and the controller lives until the fixture ends, so they must be
    // removed here or it would keep dangling pointers. The window goes with the last of them.
    controller->RemoveObserver(&both);
    EXPECT_NE(controller->NotifyWindow(), nullptr);
    controller->RemoveObserver(&formatOnly);
    EXPECT_EQ(controller->NotifyWindow(), nullptr);
    EXPECT_FALSE(IsWindow(window));
}

class TThrowingObserver : public IqcFormatObserver
{
public:
    void LocaleFormatsChanged() override { throw Exception(QStringLiteral("observer failed")); }
};

TEST_F(TFormatControllerTest, AnErrorOfAnObserverGoesToTheApplicationNotOutOfTheWindow)
{
    TqcFormatController *controller = FormatControllerInstance();
    TThrowingObserver throwing;
    controller->AddObserver(&throwing);
    QString reported;
    // The handler holds a reference to a local string, so it is cleared again before the test
    // returns.
    Application->OnException = [&reported](TObject *, Exception &E) { reported = E.Message(); };
    EXPECT_NO_THROW(SendMessage(
        controller->NotifyWindow(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(u"intl")));
    Application->OnException = nullptr;
    controller->RemoveObserver(&throwing);
    EXPECT_EQ(reported, u"observer failed");
}

TEST_F(TFormatControllerTest, LibraryTextsRegisterOnceAsAGroup)
{
    TqxResourceStringsRepository *repository = GetResourceStringsRepository();
    const QString group = QString::fromUtf16(DateLibraryProductName);
    // Starting is counted: two starts register the 24 texts once, the first end keeps the group
    // and the second removes it.
    InitializeDateLibraryStrings();
    InitializeDateLibraryStrings();
    const Integer index = repository->IndexOfProduct(group);
    ASSERT_GE(index, 0);
    EXPECT_EQ(repository->GetProduct(index)->StringCount(), 24);
    FinalizeDateLibraryStrings();
    EXPECT_GE(repository->IndexOfProduct(group), 0);
    FinalizeDateLibraryStrings();
    EXPECT_LT(repository->IndexOfProduct(group), 0);
    EXPECT_EQ(SmartDateKeywords().size(), SmartDateKeywordCount);
    EXPECT_EQ(SmartDateKeywords().at(19), u"now");
}

TEST_F(TFormatControllerTest, TheBarLibraryStartsAndEndsTheDateLibrary)
{
    TqxResourceStringsRepository *repository = GetResourceStringsRepository();
    const QString group = QString::fromUtf16(DateLibraryProductName);
    // The counts below make sense only if no earlier test left the library started.
    ASSERT_LT(repository->IndexOfProduct(group), 0);
    // InitializeBarUnit overwrites this global, and the fixture does not restore it.
    const Byte savedWeekStart = CalendarFirstWeekDay;
    FLocale.Set(LOCALE_IFIRSTDAYOFWEEK, QStringLiteral("5")); // Saturday
    InitializeBarUnit();
    EXPECT_GE(repository->IndexOfProduct(group), 0);
    // The calendars take the week's first day from the locale as the library starts.
    EXPECT_EQ(CalendarFirstWeekDay, 6);
    CalendarFirstWeekDay = savedWeekStart;
    // Makes sure the shared controller exists and is among the listeners before they are counted.
    FormatControllerInstance();
    const Integer listeners = repository->ListenerCount();
    FinalizeBarUnit();
    EXPECT_LT(repository->IndexOfProduct(group), 0);
    // The shared controller ended with the library and no longer listens to the texts.
    EXPECT_EQ(repository->ListenerCount(), listeners - 1);
}

} // namespace
