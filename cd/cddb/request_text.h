#pragma once

// Encodings used in every CDDB request: URL encoding and the user-and-host form of an e-mail
// address.

#include <QByteArray>

/// A blank becomes "+", letters and digits stay, every other byte becomes "%XX" (upper case).
QByteArray UrlEncode(const QByteArray &text);

/// "user host" split at the last "@"; empty when the address has none.
QByteArray SplitEmailAddress(const QByteArray &address);
