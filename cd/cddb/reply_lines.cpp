#include "cd/cddb/reply_lines.h"

#include <algorithm>

void SplitStreamLines(QList<QByteArray> &lines, const QByteArray &stream)
{
    const qsizetype size = stream.size();
    qsizetype pos = 0;
    qsizetype added = 0;
    while (pos < size && added < MaxReplyLines) {
        qsizetype end = pos;
        while (end < size && stream.at(end) != '\r' && stream.at(end) != '\n') {
            ++end;
        }
        lines.append(stream.mid(pos, std::min(end - pos, MaxReplyLineLength)));
        ++added;
        pos = end;
        if (pos < size && stream.at(pos) == '\r') {
            ++pos;
            if (pos < size && stream.at(pos) == '\n') {
                ++pos;
            }
        } else if (pos < size) {
            ++pos;
        }
    }
}

QByteArray TrimLine(const QByteArray &line)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && blank(line.at(begin))) {
        ++begin;
    }
    while (end > begin && blank(line.at(end - 1))) {
        --end;
    }
    return line.mid(begin, end - begin);
}

bool ParseDecimal(const QByteArray &text, qint64 min, qint64 max, qint64 &value)
{
    constexpr qsizetype MaxDigits = 18; // cannot overflow 64 bits
    const bool negative = text.startsWith('-');
    const qsizetype first = negative ? 1 : 0;
    if (text.size() == first || text.size() - first > MaxDigits) {
        return false;
    }
    qint64 result = 0;
    for (qsizetype i = first; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9') {
            return false;
        }
        result = result * 10 + (c - '0');
    }
    if (negative) {
        result = -result;
    }
    if (result < min || result > max) {
        return false;
    }
    value = result;
    return true;
}

bool ParseReplyCode(const QByteArray &line, int &code)
{
    qint64 value = 0;
    if (line.size() < 3 || line.startsWith('-') || !ParseDecimal(line.left(3), 0, 999, value)) {
        return false;
    }
    code = int(value);
    return true;
}
