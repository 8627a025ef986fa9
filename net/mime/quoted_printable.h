#pragma once

// Quoted-printable pieces and the RFC 2047 encoded words of mail header values.

#include "platform/win/types.h"

#include <QByteArray>

/// The RFC 822 special characters, the set callers pass to HdrEncodeInLine for address fields.
extern const QByteArray SpecialsRFC822;

/// Builds into `output` the next quoted-printable piece of `input` from index `pos` (0-based),
/// leaving `pos` at the first byte not consumed. Printable characters other than "=" and those in
/// `extraChars` are copied; with `blankAsUnderscore` a blank becomes "_"; every other byte
/// becomes "=" and two upper-case hexadecimal digits. With `limit` a piece holds at most
/// `maxLen` characters (at least 4, so that one escaped byte always fits), ending with a soft
/// break "=" when input remains; without `limit` the rest of the input makes one piece.
void EncodeQPPiece(const QByteArray &input,
                   Integer maxLen,
                   const QByteArray &extraChars,
                   QByteArray &output,
                   bool limit,
                   qsizetype &pos,
                   bool blankAsUnderscore);

/// True when `text` holds a byte other than tab, LF, CR and " " to "~".
bool NeedsEncoding(const QByteArray &text);

/// Writes `input` (text in `charSet`) to `output` as encoded words "=?charset?E?...?=" with the
/// encoding `encType` ("B" Base64 or "Q" quoted-printable, escaping `specials` as well). With
/// `fold` the words are kept within `maxLen` (at least 25) characters and joined by CR LF TAB.
/// Raises Exception for a character set name shorter than 4 characters or another encoding
/// letter. An empty input gives an empty output.
void HdrEncodeInLine(const QByteArray &input,
                     const QByteArray &specials,
                     char encType,
                     QByteArray &output,
                     bool fold,
                     Integer maxLen,
                     const QByteArray &charSet);
