#include "net/mime/base64.h"

#include <algorithm>
#include <array>

namespace {

constexpr char Base64Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

constexpr Byte PadValue = 64;
constexpr Byte NoValue = 255;

constexpr std::array<Byte, 256> MakeDecodeTable()
{
    std::array<Byte, 256> table{};
    for (auto &v : table) {
        v = NoValue;
    }
    for (Byte i = 0; i <= PadValue; ++i) {
        table[static_cast<unsigned char>(Base64Chars[i])] = i;
    }
    return table;
}

constexpr std::array<Byte, 256> DecodeTable = MakeDecodeTable();

/// Appends the 4 characters for 1 to 3 bytes, padding with "=" for fewer than 3.
void AppendGroup(QByteArray &out, const char *bytes, qsizetype count)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = count > 1 ? static_cast<unsigned char>(bytes[1]) : 0u;
    const auto b2 = count > 2 ? static_cast<unsigned char>(bytes[2]) : 0u;
    out.append(Base64Chars[b0 >> 2]);
    out.append(Base64Chars[((b0 & 0x03) << 4) | (b1 >> 4)]);
    out.append(count > 1 ? Base64Chars[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=');
    out.append(count > 2 ? Base64Chars[b2 & 0x3F] : '=');
}

[[noreturn]] void Invalid(const QString &why)
{
    throw EBase64Exception(QStringLiteral("Invalid Base64 text: ") + why);
}

} // namespace

QByteArray Base64Encode(const QByteArray &input)
{
    QByteArray out;
    out.reserve((input.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < input.size(); i += 3) {
        AppendGroup(out, input.constData() + i, std::min<qsizetype>(3, input.size() - i));
    }
    return out;
}

void Base64EncodeNext(const QByteArray &input, Integer maxLen, qsizetype &pos, QByteArray &output)
{
    if (pos < 0) {
        pos = 0;
    }
    while (pos < input.size() && output.size() < maxLen) {
        AppendGroup(output, input.constData() + pos, std::min<qsizetype>(3, input.size() - pos));
        pos += 3;
    }
}

QByteArray Base64LineFromStream(TStream &stream, bool &more)
{
    QByteArray line;
    more = false;
    while (line.size() < 72) {
        char bytes[3];
        const Integer got = stream.Read(bytes, 3);
        more = got == 3;
        if (got > 0) {
            AppendGroup(line, bytes, got);
        }
        if (!more) {
            break;
        }
    }
    return line;
}

QByteArray Base64Decode(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    Byte group[4];
    int filled = 0;
    bool padded = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text.at(i));
        if (c == '\r' || c == '\n') {
            continue;
        }
        const Byte value = DecodeTable[c];
        if (value == NoValue) {
            Invalid(QStringLiteral("character 0x%1 at position %2")
                        .arg(c, 2, 16, QLatin1Char('0'))
                        .arg(i));
        }
        if (padded) {
            Invalid(QStringLiteral("text after the final padding at position %1").arg(i));
        }
        group[filled++] = value;
        if (filled < 4) {
            continue;
        }
        filled = 0;
        if (group[0] == PadValue || group[1] == PadValue
            || (group[2] == PadValue && group[3] != PadValue)) {
            Invalid(QStringLiteral("\"=\" out of place before position %1").arg(i + 1));
        }
        out.append(static_cast<char>((group[0] << 2) | (group[1] >> 4)));
        if (group[2] != PadValue) {
            out.append(static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2)));
        }
        if (group[3] != PadValue) {
            out.append(static_cast<char>(((group[2] & 0x03) << 6) | group[3]));
        }
        padded = group[3] == PadValue;
    }
    if (filled != 0) {
        Invalid(QStringLiteral("the last group has %1 of 4 characters").arg(filled));
    }
    return out;
}
