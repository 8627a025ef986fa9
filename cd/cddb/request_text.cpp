#include "cd/cddb/request_text.h"

QByteArray UrlEncode(const QByteArray &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == ' ') {
            encoded += '+';
        } else if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[b >> 4];
            encoded += hex[b & 0x0F];
        }
    }
    return encoded;
}

QByteArray SplitEmailAddress(const QByteArray &address)
{
    const qsizetype at = address.lastIndexOf('@');
    if (at < 0) {
        return {};
    }
    return address.left(at) + ' ' + address.mid(at + 1);
}
