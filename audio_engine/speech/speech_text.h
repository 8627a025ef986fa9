#pragma once

// The text of a synthesis in pieces: the synthesizer speaks one piece per turn of the program's
// clock, so the program stays responsive and progress follows the text.

#include <QString>

#include <vector>

struct TSpeechPiece
{
    QString Text;
    /// Characters of the whole text up to the end of this piece.
    int End = 0;
};

/// Splits `text` after sentence ends (".", "!", "?", ";", ":" before a blank, and line breaks),
/// joins sentences into pieces of at most `maxChars` characters and splits a longer sentence at
/// its last blank before the limit (or at the limit). Blank pieces are left out; blank text
/// gives none.
std::vector<TSpeechPiece> SplitSpeechText(const QString &text, int maxChars = 300);
