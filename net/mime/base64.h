#pragma once

// Base64 (the RFC 2045 alphabet, "=" padding) as mail and authentication use it: whole strings,
// lines of a given length, lines read from a stream, and checked decoding.

#include "platform/fw/base_exception.h"
#include "platform/fw/streams.h"
#include "platform/win/types.h"

#include <QByteArray>

/// Raised by Base64Decode for text that is not Base64.
class EBase64Exception : public Exception
{
public:
    using Exception::Exception;
};

/// The Base64 text of `input`, padded, without line breaks.
QByteArray Base64Encode(const QByteArray &input);

/// Appends 4-character groups for the bytes of `input` from index `pos` (0-based) while input
/// remains and `output` is shorter than `maxLen`, advancing `pos` by 3 per group. With a maximum
/// of 76 and an emptied output each call yields one 76-character line.
void Base64EncodeNext(const QByteArray &input, Integer maxLen, qsizetype &pos, QByteArray &output);

/// One line of at most 72 characters from the bytes read from `stream`, 3 at a time. `more` is
/// true when the last read returned 3 bytes (so a stream whose length is a multiple of 54 ends
/// with one empty line).
QByteArray Base64LineFromStream(TStream &stream, bool &more);

/// The bytes of Base64 `text`. CR and LF are skipped anywhere; any other character outside the
/// alphabet, an "=" out of place, text after the final padded group or a group cut short raises
/// EBase64Exception.
QByteArray Base64Decode(const QByteArray &text);
