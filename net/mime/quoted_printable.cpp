#include "net/mime/quoted_printable.h"

#include "net/mime/base64.h"
#include "platform/fw/base_exception.h"

#include <algorithm>

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// Room for one escaped byte and the soft break: a smaller piece could never take anything.
constexpr Integer MinPieceLength = 4;

bool IsPrintable(unsigned char c)
{
    return c >= ' ' && c <= '~';
}

} // namespace

const QByteArray SpecialsRFC822 = QByteArrayLiteral("()<>[]@,;:.\\\"");

void EncodeQPPiece(const QByteArray &input,
                   Integer maxLen,
                   const QByteArray &extraChars,
                   QByteArray &output,
                   bool limit,
                   qsizetype &pos,
                   bool blankAsUnderscore)
{
    output.clear();
    pos = std::max<qsizetype>(pos, 0);
    // Without a limit every byte may need three characters.
    const qsizetype room = limit ? std::max(maxLen, MinPieceLength) - 1 : (input.size() - pos) * 3;
    while (pos < input.size()) {
        const auto c = static_cast<unsigned char>(input.at(pos));
        if (c == ' ' && blankAsUnderscore) {
            if (output.size() >= room) {
                break;
            }
            output.append('_');
        } else if (IsPrintable(c) && c != '=' && !extraChars.contains(static_cast<char>(c))) {
            if (output.size() >= room) {
                break;
            }
            output.append(static_cast<char>(c));
        } else {
            if (output.size() + 3 > room) {
                break;
            }
            output.append('=');
            output.append(HexDigits[c >> 4]);
            output.append(HexDigits[c & 0x0F]);
        }
        ++pos;
    }
    if (pos < input.size()) {
        output.append('=');
    }
}

bool NeedsEncoding(const QByteArray &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return !(c == '\t' || c == '\n' || c == '\r' || IsPrintable(c));
    });
}

void HdrEncodeInLine(const QByteArray &input,
                     const QByteArray &specials,
                     char encType,
                     QByteArray &output,
                     bool fold,
                     Integer maxLen,
                     const QByteArray &charSet)
{
    if (fold && maxLen < 25) {
        maxLen = 25;
    }
    if (charSet.size() < 4) {
        throw Exception(QStringLiteral("Function 'HdrEncodeInLine', invalid CharSet: ")
                        + QString::fromLatin1(charSet));
    }
    if (encType != 'B' && encType != 'Q') {
        throw Exception(QStringLiteral("Function 'HdrEncodeInLine', invalid EncType: ")
                        + QString::fromLatin1(&encType, 1));
    }
    output.clear();
    if (input.isEmpty()) {
        return;
    }
    const QByteArray prefix = "=?" + charSet.toLower() + '?' + encType + '?';
    const QByteArray separator = "\r\n\t";

    if (encType == 'Q') {
        const QByteArray escaped = specials + " =?_";
        const auto pieceLength = static_cast<Integer>(maxLen - prefix.size() - 2);
        qsizetype pos = 0;
        QByteArray piece;
        while (pos < input.size()) {
            EncodeQPPiece(input, pieceLength, escaped, piece, fold, pos, true);
            if (piece.endsWith('=')) {
                piece.chop(1);
            }
            if (!output.isEmpty()) {
                output += separator;
            }
            output += prefix + piece + "?=";
        }
        return;
    }

    output = prefix;
    qsizetype column = prefix.size() + 2;
    for (qsizetype i = 0; i < input.size(); i += 3) {
        if (fold && i > 0 && column + 4 > maxLen) {
            output += "?=" + separator + prefix;
            column = prefix.size() + 2;
        }
        output += Base64Encode(input.mid(i, 3));
        column += 4;
    }
    output += "?=";
}
