#pragma once

// The password hashes and the challenge response of NTLM version 1.

#include <QByteArray>
#include <QString>

namespace ntlm_internal {

/// The text as UTF-16LE bytes (for Latin-1 text: each byte followed by a zero byte).
QByteArray Utf16Le(const QString &text);

/// The 16-byte LM hash: the upper-cased password's first 14 Latin-1 bytes, zero-padded, each
/// 7-byte half as a DES key encrypting "KGS!@#$%".
QByteArray LmHash(const QString &password);

/// The 16-byte NT hash: MD4 of the password in UTF-16LE.
QByteArray NtHash(const QString &password);

/// The 24-byte response: the 16-byte hash padded with zeros to 21 bytes, each 7-byte third as a
/// DES key encrypting the 8-byte challenge.
QByteArray ChallengeResponse(const QByteArray &hash, const QByteArray &challenge);

} // namespace ntlm_internal
