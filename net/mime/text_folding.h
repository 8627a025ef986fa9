#pragma once

// Cutting long text into pieces at permitted places: the folding of header lines and text.

#include "platform/win/types.h"

#include <QByteArray>
#include <QByteArrayList>

/// Takes the next piece of `input` from index `pos` (0-based) into `piece` and moves `pos` past
/// it (to the input's size at its end). The scan counts bytes from `pos`; a character of
/// `cutChars` allows a cut after it, and `breakText` (compared without regard to case) forces a
/// cut and is dropped. Inside a run opened and closed by the same character of `quoteChars`
/// nothing cuts. Once the piece would exceed `maxLen` it ends at the last allowed cut; without
/// one the scan goes on, so a piece may be longer. A multi-byte UTF-8 character is never split.
void NextCutPos(const QByteArray &input,
                const QByteArray &breakText,
                const QByteArray &cutChars,
                QByteArray &piece,
                qsizetype &pos,
                const QByteArray &quoteChars,
                Integer maxLen);

/// Appends a header line to `lines` folded at 76 characters: the first piece trimmed, every
/// further piece trimmed with a tab in front.
void FoldHeaderLine(QByteArrayList &lines, const QByteArray &line);

/// `input` folded at `maxLen` characters, cutting after the characters of `cutChars`: the pieces
/// trimmed and joined with CR LF TAB.
void FoldText(const QByteArray &input,
              const QByteArray &cutChars,
              Integer maxLen,
              QByteArray &output);
