#include "net/smtp/smtp_message.h"

#include "net/mime/quoted_printable.h"
#include "net/mime/text_folding.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QTime>

#include <cstdlib>

namespace {

const char *const MailerLine = "X-Mailer: NetClient SMTP Component V6.4";
constexpr Integer FoldLength = 76;

char EncodingLetter(const TSmtpHeaderValues &v)
{
    return v.DefaultEncoding == smtpEncBase64 ? 'B' : 'Q';
}

/// The name between double quotes, quotes and backslashes escaped.
QByteArray QuotedName(const QByteArray &name)
{
    QByteArray out = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

/// Bytes trimmed of blanks and control characters at both ends.
QByteArray TrimBytes(const QByteArray &s)
{
    return s.trimmed();
}

void AddValueLine(QByteArrayList &lines,
                  const char *plainName,
                  const QByteArray &fieldName,
                  const QString &value,
                  const TSmtpHeaderValues &v)
{
    if (v.Allow8bitChars && !v.FoldHeaders) {
        lines.append(QByteArray(plainName) + EncodeMailText(value, v.CharSet));
    } else {
        AddAddressHeader(lines, fieldName, value, v);
    }
}

void AddSubject(QByteArrayList &lines, const TSmtpHeaderValues &v)
{
    const QByteArray subject = EncodeMailText(v.HdrSubject.trimmed(), v.CharSet);
    if (v.Allow8bitChars && !v.FoldHeaders) {
        lines.append("Subject: " + subject);
    } else if (!v.Allow8bitChars && NeedsEncoding(subject)) {
        QByteArray encoded;
        HdrEncodeInLine(subject,
                        QByteArray(),
                        EncodingLetter(v),
                        encoded,
                        v.FoldHeaders,
                        66,
                        v.CharSet.toLatin1());
        lines.append("Subject: " + encoded);
    } else {
        FoldHeaderLine(lines, "Subject: " + subject);
    }
}

void AddPriority(QByteArrayList &lines, TSmtpPriority priority)
{
    if (priority == smtpPriorityNone) {
        return;
    }
    lines.append("X-Priority: " + QByteArray::number(static_cast<int>(priority)));
    if (priority <= smtpPriorityHigh) {
        lines.append("Priority: urgent");
        lines.append("X-MSMail-Priority: High");
    } else if (priority == smtpPriorityNormal) {
        lines.append("Priority: Normal");
        lines.append("X-MSMail-Priority: Normal");
    } else {
        lines.append("Priority: non-urgent");
        lines.append("X-MSMail-Priority: Low");
    }
}

} // namespace

QString SmtpEncodingName(TSmtpDefaultEncoding encoding)
{
    switch (encoding) {
    case smtpEnc7bit:
        return QStringLiteral("7bit");
    case smtpEnc8bit:
        return QStringLiteral("8bit");
    case smtpEncQuotedPrintable:
        return QStringLiteral("quoted-printable");
    case smtpEncBase64:
        return QStringLiteral("base64");
    }
    return QString();
}

void ParseAddress(const QString &Text, QString &Name, QString &Address)
{
    Name.clear();
    Address.clear();
    const bool angle = Text.contains(u'<');
    qsizetype pos = 0;
    while (pos < Text.size() && Text.at(pos) == u' ') {
        ++pos;
    }
    if (pos >= Text.size()) {
        return;
    }
    const QChar first = Text.at(pos);
    if (first == u'"' || first == u'\'') {
        const qsizetype close = Text.indexOf(first, pos + 1);
        const qsizetype after = close < 0 ? Text.size() : close + 1;
        Name = Text.mid(pos + 1, (close < 0 ? Text.size() : close) - pos - 1);
        if (angle) {
            const qsizetype open = Text.indexOf(u'<', after);
            if (open >= 0) {
                const qsizetype end = Text.indexOf(u'>', open + 1);
                Address = Text.mid(open + 1, (end < 0 ? Text.size() : end) - open - 1);
            }
        } else {
            Address = Text.mid(after).trimmed();
        }
    } else if (angle) {
        const qsizetype open = Text.indexOf(u'<', pos);
        const qsizetype end = Text.indexOf(u'>', open + 1);
        Name = Text.mid(pos, open - pos).trimmed();
        Address = Text.mid(open + 1, (end < 0 ? Text.size() : end) - open - 1);
    } else {
        const qsizetype blank = Text.indexOf(u' ', pos);
        Name = Text.mid(pos, (blank < 0 ? Text.size() : blank) - pos).trimmed();
        Address = blank < 0 ? QString() : Text.mid(blank + 1).trimmed();
    }
    if (Address.isEmpty() && Name.contains(u'@')) {
        Address = Name;
        Name.clear();
    }
}

QByteArray EncodeMailText(const QString &text, const QString &charSet)
{
    QStringEncoder encoder(charSet.toLatin1().constData());
    if (!encoder.isValid()) {
        return text.toLatin1();
    }
    return encoder.encode(text);
}

void AddAddressHeader(QByteArrayList &lines,
                      const QByteArray &fieldName,
                      const QString &value,
                      const TSmtpHeaderValues &options)
{
    const QByteArray input = EncodeMailText(value, options.CharSet);
    QByteArray text;
    qsizetype pos = 0;
    QByteArray piece;
    while (pos < input.size()) {
        // A line length of 1 cuts after every separator standing outside quotes.
        NextCutPos(input, QByteArray(), ",;", piece, pos, "\"'", 1);
        qsizetype first = 0;
        while (first < piece.size() && (piece.at(first) == ' ' || piece.at(first) == '\t')) {
            ++first;
        }
        qsizetype last = piece.size();
        while (last > first && (piece.at(last - 1) == ',' || piece.at(last - 1) == ';')) {
            --last;
        }
        const QByteArray item = piece.mid(first, last - first);
        if (item.isEmpty()) {
            continue;
        }
        QString name;
        QString address;
        ParseAddress(QString::fromLatin1(item), name, address);
        const QByteArray nameBytes = name.toLatin1();
        const QByteArray addressBytes = address.toLatin1();
        if (nameBytes.isEmpty()) {
            text += addressBytes + ',';
            continue;
        }
        QByteArray shown;
        if (options.Allow8bitChars || !NeedsEncoding(nameBytes)) {
            shown = QuotedName(nameBytes);
        } else {
            HdrEncodeInLine(nameBytes,
                            SpecialsRFC822,
                            EncodingLetter(options),
                            shown,
                            options.FoldHeaders,
                            FoldLength - static_cast<Integer>(fieldName.size()),
                            options.CharSet.toLatin1());
        }
        text += shown + " <" + addressBytes + ">,";
    }
    while (text.endsWith(',')) {
        text.chop(1);
    }
    const QByteArray line = TrimBytes(fieldName) + ' ' + TrimBytes(text);
    if (options.FoldHeaders && line.size() > FoldLength) {
        FoldHeaderLine(lines, line);
    } else {
        lines.append(line);
    }
}

QByteArrayList BuildSmtpHeader(const TSmtpHeaderValues &v)
{
    QByteArrayList lines;
    const struct
    {
        const char *Plain;
        const char *Field;
        const QString &Value;
    } addresses[] = {{"Reply-To: ", "Reply-To:", v.HdrReplyTo},
                     {"Return-Path: ", "Return-Path:", v.HdrReturnPath},
                     {"From: ", "From:", v.HdrFrom},
                     {"To: ", "To:", v.HdrTo},
                     {"Cc: ", "Cc:", v.HdrCc}};
    for (const auto &a : addresses) {
        const QString value = a.Value.trimmed();
        if (!value.isEmpty()) {
            AddValueLine(lines, a.Plain, a.Field, value, v);
        }
    }
    AddSubject(lines, v);
    const QString sender
        = !v.HdrSender.trimmed().isEmpty() ? v.HdrSender.trimmed() : v.HdrFrom.trimmed();
    if (!sender.isEmpty()) {
        AddValueLine(lines, "Sender: ", "Sender:", sender, v);
    }
    lines.append("Mime-Version: 1.0");
    lines.append("Content-Type: " + v.ContentTypeText.toLatin1() + "; charset=\""
                 + v.CharSet.toLatin1() + '"');
    lines.append("Date: " + v.DateText.toLatin1());
    AddPriority(lines, v.HdrPriority);
    lines.append("Message-ID: <" + v.MessageId.toLatin1() + '>');
    if (v.ConfirmReceipt && !v.HdrFrom.trimmed().isEmpty()) {
        AddValueLine(lines,
                     "Disposition-Notification-To: ",
                     "Disposition-Notification-To:",
                     v.HdrFrom.trimmed(),
                     v);
    }
    lines.append(MailerLine);
    return lines;
}

QString SmtpDateText(TDateTime localTime, bool zoneKnown, Integer biasMinutes)
{
    static const char Days[] = "SunMonTueWedThuFriSat";
    static const char Months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    QDate date;
    QTime time;
    DecodeDateTime(localTime, date, time);
    const int weekday = date.dayOfWeek() % 7; // Qt: Monday 1 .. Sunday 7
    QString zone = QStringLiteral("-0000");
    if (zoneKnown) {
        const Integer magnitude = std::abs(biasMinutes);
        zone = QStringLiteral("%1%2%3")
                   .arg(QChar(biasMinutes < 0 ? u'+' : u'-'))
                   .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                   .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1, %2 %3 %4 %5 %6")
        .arg(QLatin1String(Days + weekday * 3, 3))
        .arg(date.day())
        .arg(QLatin1String(Months + (date.month() - 1) * 3, 3))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.toString(QStringLiteral("hh:mm:ss")))
        .arg(zone);
}

bool LocalZoneBias(TDateTime localTime, Integer &biasMinutes)
{
    QDate date;
    QTime time;
    DecodeDateTime(localTime, date, time);
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) {
        return false;
    }
    biasMinutes = -local.offsetFromUtc() / 60;
    return true;
}

QString SmtpMessageId(TDateTime universalTime, const Word (&randoms)[4], const QString &hostName)
{
    QDate date;
    QTime time;
    DecodeDateTime(universalTime, date, time);
    QString id = date.toString(QStringLiteral("yyyyMMdd"))
                 + time.toString(QStringLiteral("hhmmsszzz")) + u'.';
    for (int i = 0; i < 4; ++i) {
        id += QStringLiteral("%1").arg(randoms[i], 4, 16, QLatin1Char('0')).toUpper();
    }
    return id + u'@' + hostName;
}

QByteArray DotStuffed(const QByteArray &line)
{
    return line.startsWith('.') ? '.' + line : line;
}
