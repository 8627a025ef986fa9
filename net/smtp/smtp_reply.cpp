#include "net/smtp/smtp_reply.h"

namespace {

// A reply code has three digits; more than this many is no code at all.
constexpr int MaxCodeDigits = 5;

} // namespace

Integer SmtpReplyCode(const QByteArray &line, bool &continued)
{
    continued = false;
    qsizetype pos = 0;
    const qsizetype size = line.size();
    while (pos < size
           && (line.at(pos) == ' ' || line.at(pos) == '\t' || line.at(pos) == '\r'
               || line.at(pos) == '\n')) {
        ++pos;
    }
    if (pos < size && (line.at(pos) == '+' || line.at(pos) == '-')) {
        ++pos;
    }
    Integer code = 0;
    int digits = 0;
    while (pos < size && line.at(pos) >= '0' && line.at(pos) <= '9') {
        if (++digits > MaxCodeDigits) {
            return SmtpNoReplyCode;
        }
        code = code * 10 + (line.at(pos) - '0');
        ++pos;
    }
    if (digits == 0) {
        return SmtpNoReplyCode;
    }
    continued = pos < size && line.at(pos) == '-';
    return code;
}

void CollectSmtpAuthTypes(const QByteArray &line, QStringList &offered)
{
    const QByteArray text = line.trimmed().toUpper();
    if (text.size() <= 9) {
        return;
    }
    const QByteArray rest = text.mid(4);
    if (!rest.startsWith("AUTH ") && !rest.startsWith("AUTH=")) {
        return;
    }
    QByteArray names = rest.mid(5);
    names.replace('=', ' ');
    for (const QByteArray &word : names.split(' ')) {
        if (offered.size() >= SmtpMaxAuthTypes) {
            return;
        }
        const QString name = QString::fromLatin1(word);
        if (!name.isEmpty() && !offered.contains(name)) {
            offered.append(name);
        }
    }
}

bool TSmtpReplyBuffer::Append(const char *data, Integer count)
{
    if (count < 0 || count > Free()) {
        return false;
    }
    FData.append(data, count);
    return true;
}

bool TSmtpReplyBuffer::NextLine(QByteArray &line)
{
    const qsizetype end = FData.indexOf("\r\n");
    if (end < 0) {
        return false;
    }
    line = FData.left(end);
    FData.remove(0, end + 2);
    return true;
}

bool TSmtpReplyBuffer::Overflowed() const
{
    return FData.size() >= Capacity && !FData.contains("\r\n");
}
