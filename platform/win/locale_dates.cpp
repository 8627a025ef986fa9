#include "platform/win/clock.h"
#include "platform/win/locale.h"

#include <vector>

namespace {

qsizetype RunLength(const QString &picture, qsizetype index)
{
    qsizetype end = index;
    while (end < picture.size() && picture.at(end) == picture.at(index)) {
        ++end;
    }
    return end - index;
}

// Quoted text in a picture: two quotes stand for one quote; an unclosed quote takes the rest.
qsizetype AppendQuoted(const QString &picture, qsizetype index, QString &text)
{
    if (index + 1 < picture.size() && picture.at(index + 1) == u'\'') {
        text += u'\'';
        return index + 2;
    }
    qsizetype position = index + 1;
    while (position < picture.size()) {
        if (picture.at(position) == u'\'') {
            if (position + 1 < picture.size() && picture.at(position + 1) == u'\'') {
                text += u'\'';
                position += 2;
                continue;
            }
            return position + 1;
        }
        text += picture.at(position);
        ++position;
    }
    return position;
}

QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

bool IsValidYear(const QDate &date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

} // namespace

Integer
GetDateFormat(LCID locale, DWORD flags, const QDate &date, const QString &picture, QString &text)
{
    text.clear();
    if (!IsValidYear(date)) {
        return 0;
    }
    QString format = picture;
    if (format.isEmpty()) {
        GetLocaleInfo(
            locale, (flags & DATE_LONGDATE) != 0 ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE, format);
    }
    const TLocaleTable &table = CurrentLocaleTable();
    // Qt counts Monday as 1 .. Sunday as 7, the day-name items Monday as the first.
    const int dayItem = date.dayOfWeek() - 1;
    qsizetype index = 0;
    while (index < format.size()) {
        const QChar character = format.at(index);
        if (character == u'\'') {
            index = AppendQuoted(format, index, text);
            continue;
        }
        const qsizetype run = RunLength(format, index);
        if (character == u'd') {
            if (run == 1) {
                text += QString::number(date.day());
            } else if (run == 2) {
                text += Padded(date.day(), 2);
            } else if (run == 3) {
                text += table.Info(LOCALE_SABBREVDAYNAME1 + LCTYPE(dayItem));
            } else {
                text += table.Info(LOCALE_SDAYNAME1 + LCTYPE(dayItem));
            }
        } else if (character == u'M') {
            if (run == 1) {
                text += QString::number(date.month());
            } else if (run == 2) {
                text += Padded(date.month(), 2);
            } else if (run == 3) {
                text += table.Info(LOCALE_SABBREVMONTHNAME1 + LCTYPE(date.month() - 1));
            } else {
                text += table.Info(LOCALE_SMONTHNAME1 + LCTYPE(date.month() - 1));
            }
        } else if (character == u'y') {
            if (run == 1) {
                text += QString::number(date.year() % 100);
            } else if (run == 2) {
                text += Padded(date.year() % 100, 2);
            } else {
                text += Padded(date.year(), 4);
            }
        } else if (character == u'g') {
            // The Gregorian calendar has no era text worth writing.
        } else {
            text += format.mid(index, run);
        }
        index += run;
    }
    return Integer(text.size()) + 1;
}

Integer GetTimeFormat(LCID locale, DWORD, const QTime &time, const QString &picture, QString &text)
{
    text.clear();
    if (!time.isValid()) {
        return 0;
    }
    QString format = picture;
    if (format.isEmpty()) {
        GetLocaleInfo(locale, LOCALE_STIMEFORMAT, format);
    }
    const TLocaleTable &table = CurrentLocaleTable();
    const QString period = table.Info(time.hour() < 12 ? LOCALE_S1159 : LOCALE_S2359);
    int hour12 = time.hour() % 12;
    if (hour12 == 0) {
        hour12 = 12;
    }
    qsizetype index = 0;
    while (index < format.size()) {
        const QChar character = format.at(index);
        if (character == u'\'') {
            index = AppendQuoted(format, index, text);
            continue;
        }
        const qsizetype run = RunLength(format, index);
        const int width = run > 1 ? 2 : 1;
        if (character == u'h') {
            text += Padded(hour12, width);
        } else if (character == u'H') {
            text += Padded(time.hour(), width);
        } else if (character == u'm') {
            text += Padded(time.minute(), width);
        } else if (character == u's') {
            text += Padded(time.second(), width);
        } else if (character == u't') {
            text += run == 1 ? period.left(1) : period;
        } else {
            text += format.mid(index, run);
        }
        index += run;
    }
    return Integer(text.size()) + 1;
}

Integer DateOrderOfPicture(const QString &picture)
{
    for (const QChar character : picture) {
        const QChar lower = character.toLower();
        if (lower == u'd') {
            return 1;
        }
        if (lower == u'y' || lower == u'e') {
            return 2;
        }
        if (lower == u'm') {
            return 0;
        }
    }
    return 0;
}

namespace {

struct TDateToken
{
    bool IsNumber = false;
    int Number = 0;
    int Digits = 0;
    QString Word;
};

int MonthOfName(const QString &word, const TDateReadRules &rules)
{
    for (int month = 0; month < 12; ++month) {
        if (!rules.LongMonthNames[month].isEmpty()
            && word.compare(rules.LongMonthNames[month], Qt::CaseInsensitive) == 0) {
            return month + 1;
        }
        if (!rules.ShortMonthNames[month].isEmpty()
            && word.compare(rules.ShortMonthNames[month], Qt::CaseInsensitive) == 0) {
            return month + 1;
        }
    }
    return 0;
}

int ExpandedYear(const TDateToken &token, int twoDigitYearMax)
{
    if (token.Digits > 2) {
        return token.Number;
    }
    int year = token.Number + (twoDigitYearMax / 100) * 100;
    if (twoDigitYearMax % 100 < token.Number) {
        year -= 100;
    }
    return year;
}

// The time after the date: hours, minutes, optional seconds, optional day period.
bool ReadTimeTokens(const std::vector<TDateToken> &tokens,
                    std::size_t first,
                    const TDateReadRules &rules,
                    QTime &time)
{
    std::vector<int> numbers;
    QString period;
    for (std::size_t index = first; index < tokens.size(); ++index) {
        if (tokens[index].IsNumber) {
            if (!period.isEmpty()) {
                return false;
            }
            numbers.push_back(tokens[index].Number);
        } else {
            if (!period.isEmpty()) {
                return false;
            }
            period = tokens[index].Word;
        }
    }
    if (numbers.empty() || numbers.size() > 3) {
        return false;
    }
    int hour = numbers[0];
    const int minute = numbers.size() > 1 ? numbers[1] : 0;
    const int second = numbers.size() > 2 ? numbers[2] : 0;
    if (!period.isEmpty()) {
        const bool isAm = period.compare(rules.AMText, Qt::CaseInsensitive) == 0
                          || period.compare(QStringLiteral("am"), Qt::CaseInsensitive) == 0;
        const bool isPm = period.compare(rules.PMText, Qt::CaseInsensitive) == 0
                          || period.compare(QStringLiteral("pm"), Qt::CaseInsensitive) == 0;
        if ((!isAm && !isPm) || hour < 1 || hour > 12) {
            return false;
        }
        hour = hour % 12 + (isPm ? 12 : 0);
    }
    time = QTime(hour, minute, second);
    return time.isValid();
}

} // namespace

bool ReadDateText(const QString &text, const TDateReadRules &rules, QDate &date, QTime &time)
{
    std::vector<TDateToken> tokens;
    qsizetype index = 0;
    while (index < text.size()) {
        const QChar character = text.at(index);
        if (character.isDigit()) {
            qsizetype end = index;
            while (end < text.size() && text.at(end).isDigit()) {
                ++end;
            }
            if (end - index > 9) {
                return false;
            }
            TDateToken token;
            token.IsNumber = true;
            token.Digits = int(end - index);
            token.Number = text.mid(index, end - index).toInt();
            tokens.push_back(token);
            index = end;
        } else if (character.isLetter()) {
            qsizetype end = index;
            while (end < text.size() && (text.at(end).isLetter() || text.at(end) == u'.')) {
                ++end;
            }
            TDateToken token;
            token.Word = text.mid(index, end - index);
            if (token.Word.endsWith(u'.')) {
                token.Word.chop(1);
            }
            tokens.push_back(token);
            index = end;
        } else {
            ++index;
        }
    }
    // The date takes the first three elements (two when the third is not a year), where one of
    // them may be a month name.
    std::vector<TDateToken> dateTokens;
    std::size_t next = 0;
    int monthByName = 0;
    while (next < tokens.size() && dateTokens.size() < 3) {
        const TDateToken &token = tokens[next];
        if (!token.IsNumber) {
            const int month = MonthOfName(token.Word, rules);
            if (month == 0 || monthByName != 0) {
                break;
            }
            monthByName = month;
        }
        dateTokens.push_back(token);
        ++next;
    }
    if (dateTokens.size() < 2) {
        return false;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    const bool hasYear = dateTokens.size() == 3;
    std::vector<const TDateToken *> numbers;
    for (const TDateToken &token : dateTokens) {
        if (token.IsNumber) {
            numbers.push_back(&token);
        }
    }
    if (monthByName != 0) {
        month = monthByName;
        if (numbers.empty()) {
            return false;
        }
        const bool yearFirst = rules.Order == 2 && numbers.size() == 2;
        const TDateToken *dayToken = yearFirst ? numbers[1] : numbers[0];
        day = dayToken->Number;
        if (numbers.size() == 2) {
            year = ExpandedYear(*(yearFirst ? numbers[0] : numbers[1]), rules.TwoDigitYearMax);
        } else {
            year = -1;
        }
    } else if (hasYear) {
        if (rules.Order == 1) {
            day = numbers[0]->Number;
            month = numbers[1]->Number;
            year = ExpandedYear(*numbers[2], rules.TwoDigitYearMax);
        } else if (rules.Order == 2) {
            year = ExpandedYear(*numbers[0], rules.TwoDigitYearMax);
            month = numbers[1]->Number;
            day = numbers[2]->Number;
        } else {
            month = numbers[0]->Number;
            day = numbers[1]->Number;
            year = ExpandedYear(*numbers[2], rules.TwoDigitYearMax);
        }
    } else {
        year = -1;
        if (rules.Order == 1) {
            day = numbers[0]->Number;
            month = numbers[1]->Number;
        } else {
            month = numbers[0]->Number;
            day = numbers[1]->Number;
        }
    }
    if (year == -1) {
        // A date without its year is one of the current year.
        year = QDate(1899, 12, 30).addDays(static_cast<qint64>(Now())).year();
    }
    date = QDate(year, month, day);
    if (!IsValidYear(date)) {
        return false;
    }
    time = QTime(0, 0);
    if (next < tokens.size()) {
        return ReadTimeTokens(tokens, next, rules, time);
    }
    return true;
}

bool VarDateFromStr(const QString &text, LCID locale, double &value)
{
    TDateReadRules rules;
    QString picture;
    GetLocaleInfo(locale, LOCALE_SSHORTDATE, picture);
    rules.Order = DateOrderOfPicture(picture);
    const TLocaleTable &table = CurrentLocaleTable();
    for (int month = 0; month < 12; ++month) {
        rules.LongMonthNames[month] = table.Info(LOCALE_SMONTHNAME1 + LCTYPE(month));
        rules.ShortMonthNames[month] = table.Info(LOCALE_SABBREVMONTHNAME1 + LCTYPE(month));
    }
    rules.AMText = table.Info(LOCALE_S1159);
    rules.PMText = table.Info(LOCALE_S2359);
    rules.TwoDigitYearMax = table.TwoDigitYearMax();
    QDate date;
    QTime time;
    if (!ReadDateText(text.trimmed(), rules, date, time)) {
        return false;
    }
    value = double(QDate(1899, 12, 30).daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    value += value < 0 ? -fraction : fraction;
    return true;
}
