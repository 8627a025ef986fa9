#include "net/http/http_parsing.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr Integer MaxDocumentNameLength = 255;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QString FormatHttpDate(TDateTime T)
{
    static const char Days[] = "MonTueWedThuFriSatSun";
    static const char Months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    QDate date;
    QTime time;
    DecodeDateTime(T, date, time);
    // Day 0 of the date scale is a Saturday; Monday is 0 here.
    const auto days = static_cast<qint64>(std::trunc(T));
    const qint64 weekday = (((days - 2) % 7) + 7) % 7;
    const int month = date.isValid() ? date.month() : 1;
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7")
        .arg(QLatin1String(Days + weekday * 3, 3))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(Months + (month - 1) * 3, 3))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

bool IsHttpStatusLine(const QByteArray &line)
{
    return line.startsWith("HTTP/1.0") || line.startsWith("HTTP/1.1");
}

bool ParseHttpStatusLine(const QByteArray &line, THttpStatusLine &status)
{
    if (!IsHttpStatusLine(line)) {
        return false;
    }
    // The code starts at the first digit from the tenth character on and is three digits long.
    qsizetype pos = 9;
    while (pos < line.size() && !IsDigit(line.at(pos))) {
        ++pos;
    }
    if (pos + 3 > line.size()) {
        return false;
    }
    for (qsizetype i = pos; i < pos + 3; ++i) {
        if (!IsDigit(line.at(i))) {
            return false;
        }
    }
    status.Version = QString::fromLatin1(line.mid(5, 3));
    status.Code
        = (line.at(pos) - '0') * 100 + (line.at(pos + 1) - '0') * 10 + (line.at(pos + 2) - '0');
    status.Text = QString::fromLatin1(line.mid(pos + 4));
    return true;
}

bool SplitHttpHeaderField(const QByteArray &line, QString &name, QString &value)
{
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) {
        return false;
    }
    name = QString::fromLatin1(line.left(colon)).toLower();
    qsizetype start = colon + 1;
    while (start < line.size() - 1 && IsBlank(line.at(start))) {
        ++start;
    }
    value = QString::fromLatin1(line.mid(start));
    return true;
}

void SplitContentRange(const QString &value, QString &rangeBegin, QString &rangeEnd)
{
    // "bytes 100-199/1000": the unit and its blank take the first six characters.
    const qsizetype dash = value.indexOf(u'-');
    const qsizetype slash = value.indexOf(u'/');
    const bool ordered = dash >= 0 && slash > dash;
    rangeBegin = ordered && dash > 6 ? value.mid(6, dash - 6) : QString();
    rangeEnd = ordered ? value.mid(dash + 1, slash - dash - 1) : QString();
}

Int64 ParseContentLength(const QString &value)
{
    bool ok = false;
    const qlonglong length = value.trimmed().toLongLong(&ok);
    return (ok && length >= 0) ? length : -1;
}

QString DeriveDocumentName(const QString &requestPath)
{
    QString path = requestPath;
    const qsizetype query = path.indexOf(u'?');
    if (query >= 0) {
        path.truncate(query);
    }
    if (path.isEmpty() || path.endsWith(u'/')) {
        return QStringLiteral("document.htm");
    }
    QString name = path.mid(path.lastIndexOf(u'/') + 1).left(MaxDocumentNameLength);
    return name.isEmpty() ? QStringLiteral("document.htm") : name;
}

QString UrlDirectory(const QString &path)
{
    const qsizetype query = path.indexOf(u'?');
    const QString head = query >= 0 ? path.left(query) : path;
    const qsizetype cut = std::max(head.lastIndexOf(u'/'), head.lastIndexOf(u':'));
    return cut < 0 ? QString() : head.left(cut + 1);
}

QString ChangeExtension(const QString &fileName, const QString &extension)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) {
        return fileName + u'.' + extension;
    }
    return fileName.left(dot + 1) + extension;
}

QString DocumentExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}
