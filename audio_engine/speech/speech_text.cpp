/*
 * Cuts a text into pieces of limited length, preferably at sentence ends. Sentences divides the
 * text without gaps, and SplitSpeechText joins neighbouring ranges while they fit. Each piece
 * carries the position in the whole text where it ends.
 */
#include "audio_engine/speech/speech_text.h"

#include <algorithm>

namespace {

bool EndsSentence(const QString &text, int i)
{
    const QChar c = text[i];
    if (c == u'\n' || c == u'\r') {
        return true;
    }
    const bool mark = c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u':';
    // A mark counts only before a blank or at the end of the text, so "3.14" is not split.
    return mark && (i + 1 == text.size() || text[i + 1].isSpace());
}

/// The sentences of the text as [begin, end) ranges covering all of it.
std::vector<std::pair<int, int>> Sentences(const QString &text)
{
    std::vector<std::pair<int, int>> ranges;
    int begin = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (EndsSentence(text, i)) {
            ranges.emplace_back(begin, i + 1);
            begin = i + 1;
        }
    }
    if (begin < text.size()) {
        ranges.emplace_back(begin, int(text.size()));
    }
    return ranges;
}

} // namespace

std::vector<TSpeechPiece> SplitSpeechText(const QString &text, int maxChars)
{
    // With a limit of 0 the cutting loop below would never advance.
    maxChars = std::max(maxChars, 1);
    std::vector<TSpeechPiece> pieces;
    auto emit = [&](int begin, int end) {
        const QString piece = text.mid(begin, end - begin);
        if (!piece.trimmed().isEmpty()) {
            pieces.push_back({piece, end});
        } else if (!pieces.empty()) {
            pieces.back().End = end; // a blank tail belongs to the piece before it
        }
    };
    int begin = 0; // start of the piece being gathered
    int end = 0;
    for (auto [from, to] : Sentences(text)) {
        // With a limit of 10, "One. Two. Three four." becomes "One. Two.", " Three " and "four.".
        if (to - begin <= maxChars) {
            end = to;
            continue;
        }
        if (end > begin) {
            emit(begin, end);
            begin = end;
        }
        // A sentence longer than a piece: cut at blanks.
        while (to - begin > maxChars) {
            int cut = begin + maxChars;
            // Searches backwards for the last blank that fits and leaves it with the left piece;
            // without one, the word is cut at the limit.
            for (int i = cut; i > begin; --i) {
                if (text[i - 1].isSpace()) {
                    cut = i;
                    break;
                }
            }
            emit(begin, cut);
            begin = cut;
        }
        end = to;
        (void)from;
    }
    if (end > begin) {
        emit(begin, end);
    }
    return pieces;
}
