#include "net/mime/text_folding.h"

#include <algorithm>

namespace {

const QByteArray FoldBreak = QByteArrayLiteral("\r\n\t");

/// The length of the character starting at `i`: a UTF-8 lead byte takes the continuation bytes
/// that follow it.
qsizetype CharLength(const QByteArray &s, qsizetype i)
{
    const auto lead = static_cast<unsigned char>(s.at(i));
    qsizetype expected = 0;
    if (lead >= 0xC0 && lead <= 0xDF) {
        expected = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 2;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        expected = 3;
    }
    qsizetype length = 1;
    while (length <= expected && i + length < s.size()
           && (static_cast<unsigned char>(s.at(i + length)) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

bool MatchesAt(const QByteArray &s, qsizetype i, const QByteArray &text)
{
    return !text.isEmpty() && i + text.size() <= s.size()
           && qstrnicmp(s.constData() + i, text.size(), text.constData(), text.size()) == 0;
}

/// Removes the bytes up to and including blanks (control characters too) from both ends.
QByteArray Trimmed(const QByteArray &s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && static_cast<unsigned char>(s.at(first)) <= ' ') {
        ++first;
    }
    while (last > first && static_cast<unsigned char>(s.at(last - 1)) <= ' ') {
        --last;
    }
    return s.mid(first, last - first);
}

} // namespace

void NextCutPos(const QByteArray &input,
                const QByteArray &breakText,
                const QByteArray &cutChars,
                QByteArray &piece,
                qsizetype &pos,
                const QByteArray &quoteChars,
                Integer maxLen)
{
    const qsizetype start = std::max<qsizetype>(pos, 0);
    qsizetype lastCut = -1;
    char quote = 0;
    qsizetype i = start;
    while (i < input.size()) {
        const char c = input.at(i);
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
            i += CharLength(input, i);
        } else if (MatchesAt(input, i, breakText)) {
            piece = input.mid(start, i - start);
            pos = i + breakText.size();
            return;
        } else if (c != 0 && quoteChars.contains(c)) {
            quote = c;
            ++i;
        } else {
            const qsizetype length = CharLength(input, i);
            if (length == 1 && cutChars.contains(c)) {
                lastCut = i + 1;
            }
            i += length;
        }
        if (i - start > maxLen && lastCut > start) {
            piece = input.mid(start, lastCut - start);
            pos = lastCut;
            return;
        }
    }
    piece = input.mid(start);
    pos = input.size();
}

namespace {

/// The trimmed pieces of `input` cut at the fold break and after `cutChars`. Continuations that
/// trim to nothing are left out: a line of blanks alone would unfold into nothing useful.
QByteArrayList FoldPieces(const QByteArray &input, const QByteArray &cutChars, Integer maxLen)
{
    QByteArrayList pieces;
    qsizetype pos = 0;
    QByteArray piece;
    do {
        NextCutPos(input, FoldBreak, cutChars, piece, pos, QByteArray(), maxLen);
        piece = Trimmed(piece);
        if (pieces.isEmpty() || !piece.isEmpty()) {
            pieces.append(piece);
        }
    } while (pos < input.size());
    return pieces;
}

} // namespace

void FoldHeaderLine(QByteArrayList &lines, const QByteArray &line)
{
    const QByteArrayList pieces = FoldPieces(line, QByteArrayLiteral("\t ,;>]"), 76);
    lines.append(pieces.first());
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        lines.append('\t' + pieces.at(i));
    }
}

void FoldText(const QByteArray &input,
              const QByteArray &cutChars,
              Integer maxLen,
              QByteArray &output)
{
    output = FoldPieces(input, cutChars, maxLen).join(FoldBreak);
}
