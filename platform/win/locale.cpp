#include "platform/win/locale.h"

#include <QLocale>

#include <atomic>

namespace {

const char16_t *const EnglishMonths[12] = {u"January",
                                           u"February",
                                           u"March",
                                           u"April",
                                           u"May",
                                           u"June",
                                           u"July",
                                           u"August",
                                           u"September",
                                           u"October",
                                           u"November",
                                           u"December"};
// Monday first, as the locale items count them.
const char16_t *const EnglishDays[7]
    = {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"};

// Qt's date patterns use the same letters as the locale pictures for days, months and years;
// only the time letters differ: "ap"/"AP" is the day period ("tt") and "z" has no counterpart.
QString PictureOfQtPattern(const QString &pattern)
{
    QString picture;
    for (qsizetype index = 0; index < pattern.size(); ++index) {
        const QChar character = pattern.at(index);
        if (character == u'\'') {
            const qsizetype close = pattern.indexOf(u'\'', index + 1);
            const qsizetype end = close < 0 ? pattern.size() : close + 1;
            picture += pattern.mid(index, end - index);
            index = end - 1;
        } else if ((character == u'a' || character == u'A') && index + 1 < pattern.size()
                   && (pattern.at(index + 1) == u'p' || pattern.at(index + 1) == u'P')) {
            picture += QStringLiteral("tt");
            ++index;
        } else if (character == u'z') {
            continue;
        } else {
            picture += character;
        }
    }
    return picture.trimmed();
}

TLocaleTable MakeSystemTable()
{
    TLocaleTable table;
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) {
        return table;
    }
    const QString shortDate = PictureOfQtPattern(locale.dateFormat(QLocale::ShortFormat));
    table.Set(LOCALE_SSHORTDATE, shortDate);
    table.Set(LOCALE_SLONGDATE, PictureOfQtPattern(locale.dateFormat(QLocale::LongFormat)));
    table.Set(LOCALE_STIMEFORMAT, PictureOfQtPattern(locale.timeFormat(QLocale::LongFormat)));
    table.Set(LOCALE_SSHORTTIME, PictureOfQtPattern(locale.timeFormat(QLocale::ShortFormat)));
    for (const QChar character : shortDate) {
        if (!character.isLetter()) {
            table.Set(LOCALE_SDATE, QString(character));
            break;
        }
    }
    const QString timePattern = locale.timeFormat(QLocale::ShortFormat);
    for (const QChar character : timePattern) {
        if (!character.isLetter()) {
            table.Set(LOCALE_STIME, QString(character));
            break;
        }
    }
    table.Set(LOCALE_S1159, locale.amText());
    table.Set(LOCALE_S2359, locale.pmText());
    for (int month = 1; month <= 12; ++month) {
        table.Set(LOCALE_SMONTHNAME1 + month - 1, locale.standaloneMonthName(month));
        table.Set(LOCALE_SABBREVMONTHNAME1 + month - 1,
                  locale.standaloneMonthName(month, QLocale::ShortFormat));
    }
    for (int day = 1; day <= 7; ++day) {
        table.Set(LOCALE_SDAYNAME1 + day - 1, locale.dayName(day));
        table.Set(LOCALE_SABBREVDAYNAME1 + day - 1, locale.dayName(day, QLocale::ShortFormat));
    }
    // Qt counts Monday as 1 and Sunday as 7; the locale item counts Monday as 0.
    table.Set(LOCALE_IFIRSTDAYOFWEEK, QString::number(int(locale.firstDayOfWeek()) - 1));
    table.Set(LOCALE_SCURRENCY, locale.currencySymbol());
    return table;
}

std::atomic<const TLocaleTable *> InstalledTable = nullptr;

} // namespace

TLocaleTable::TLocaleTable()
{
    Set(LOCALE_SDATE, QStringLiteral("/"));
    Set(LOCALE_STIME, QStringLiteral(":"));
    Set(LOCALE_SSHORTDATE, QStringLiteral("M/d/yyyy"));
    Set(LOCALE_SLONGDATE, QStringLiteral("dddd, MMMM d, yyyy"));
    Set(LOCALE_STIMEFORMAT, QStringLiteral("h:mm:ss tt"));
    Set(LOCALE_SSHORTTIME, QStringLiteral("h:mm tt"));
    Set(LOCALE_S1159, QStringLiteral("AM"));
    Set(LOCALE_S2359, QStringLiteral("PM"));
    for (int month = 0; month < 12; ++month) {
        const QString name = QString::fromUtf16(EnglishMonths[month]);
        Set(LOCALE_SMONTHNAME1 + month, name);
        Set(LOCALE_SABBREVMONTHNAME1 + month, name.left(3));
    }
    for (int day = 0; day < 7; ++day) {
        const QString name = QString::fromUtf16(EnglishDays[day]);
        Set(LOCALE_SDAYNAME1 + day, name);
        Set(LOCALE_SABBREVDAYNAME1 + day, name.left(3));
    }
    Set(LOCALE_ICALENDARTYPE, QStringLiteral("1"));
    Set(LOCALE_IFIRSTDAYOFWEEK, QStringLiteral("6"));
    Set(LOCALE_IFIRSTWEEKOFYEAR, QStringLiteral("0"));
    Set(LOCALE_SCURRENCY, QStringLiteral("$"));
    Set(LOCALE_ICURRDIGITS, QStringLiteral("2"));
    Set(LOCALE_ICURRENCY, QStringLiteral("0"));
    Set(LOCALE_INEGCURR, QStringLiteral("0"));
}

QString TLocaleTable::Info(LCTYPE item) const
{
    const auto found = FItems.find(item);
    return found == FItems.end() ? QString() : found->second;
}

void TLocaleTable::Set(LCTYPE item, const QString &value)
{
    FItems[item] = value;
}

const TLocaleTable &SystemLocaleTable()
{
    static const TLocaleTable table = MakeSystemTable();
    return table;
}

const TLocaleTable &CurrentLocaleTable()
{
    const TLocaleTable *installed = InstalledTable.load();
    return installed != nullptr ? *installed : SystemLocaleTable();
}

const TLocaleTable *SetLocaleTable(const TLocaleTable *table)
{
    const TLocaleTable *previous = InstalledTable.exchange(table);
    return previous != nullptr ? previous : &SystemLocaleTable();
}

LCID GetThreadLocale()
{
    return LOCALE_USER_DEFAULT;
}

LCID GetUserDefaultLCID()
{
    return LOCALE_USER_DEFAULT;
}

Integer GetLocaleInfo(LCID, LCTYPE item, QString &data)
{
    const TLocaleTable &table = CurrentLocaleTable();
    if (!table.Has(item)) {
        data.clear();
        return 0;
    }
    data = table.Info(item);
    return Integer(data.size()) + 1;
}

Integer GetCalendarInfo(LCID, CALID calendar, CALTYPE item, DWORD &value)
{
    if ((item & ~CAL_RETURN_NUMBER) != CAL_ITWODIGITYEARMAX || (item & CAL_RETURN_NUMBER) == 0) {
        return 0;
    }
    // Era years are short: the calendar that counts in eras reads two digits as they stand.
    const TLocaleTable &table = CurrentLocaleTable();
    const bool eraCalendar
        = !table.Eras().empty() && table.Info(LOCALE_ICALENDARTYPE).toUInt() == calendar;
    value = eraCalendar ? DWORD(99) : DWORD(table.TwoDigitYearMax());
    return Integer(sizeof(DWORD));
}

std::vector<TCalendarEra> GetCalendarEras(LCID)
{
    return CurrentLocaleTable().Eras();
}
