#pragma once

// Reading the server's replies: cutting the received bytes into CR LF lines within a bounded
// buffer, the reply code at the start of a line, and the authentication mechanisms an EHLO reply
// offers. Everything here reads bytes from the peer and never trusts a length.

#include "platform/win/types.h"

#include <QByteArray>
#include <QStringList>

/// The code of a reply that starts with no number.
inline constexpr Integer SmtpNoReplyCode = 20600;

/// The number at the start of a reply line, after blanks, tabs, CR and LF and one "+" or "-";
/// `continued` tells whether a "-" follows the digits (a line of a multi-line reply). A line
/// without digits answers SmtpNoReplyCode; digits beyond what a reply code can be answer the
/// same.
Integer SmtpReplyCode(const QByteArray &line, bool &continued);

/// Most mechanisms kept from one EHLO reply; a server that names more gets the first ones.
inline constexpr Integer SmtpMaxAuthTypes = 32;

/// Adds to `offered` the mechanisms an EHLO reply line names after "AUTH " or "AUTH=" (upper
/// case, each once, in order, at most SmtpMaxAuthTypes in all). Other lines, and lines of 9
/// characters or fewer, add nothing.
void CollectSmtpAuthTypes(const QByteArray &line, QStringList &offered);

/// The received bytes not yet cut into lines. It holds at most Capacity bytes: a line that does
/// not end within them makes the buffer overflow, which the session treats as a broken reply.
class TSmtpReplyBuffer
{
public:
    static constexpr Integer Capacity = 4096;

    /// Room left for received bytes.
    Integer Free() const { return Capacity - static_cast<Integer>(FData.size()); }
    /// Adds received bytes; false (and nothing kept) when they do not fit.
    bool Append(const char *data, Integer count);
    /// Takes the first complete line, without its CR LF; false when none is complete.
    bool NextLine(QByteArray &line);
    /// True when the buffer is full and holds no complete line.
    bool Overflowed() const;
    void Clear() { FData.clear(); }
    Integer Count() const { return static_cast<Integer>(FData.size()); }

private:
    QByteArray FData;
};
