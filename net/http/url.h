#pragma once

// Splitting of URLs and relative references, and the hexadecimal digit helpers of the chunked
// body reader.

#include "platform/win/types.h"

#include <QString>

/// Cuts `url` into scheme, user, password, host, port and path. `path` is in and out: on entry it
/// holds the base path that "./" and "../" references are resolved against, on return the
/// resulting path. Every other output starts empty. The scheme comes back in lower case; the
/// other parts are returned as written (no percent-decoding). A URL with "://" whose scheme part
/// holds a character outside letters, digits, "+", "-" and "." counts as having no scheme and gets
/// "http"; a URL without "://" gets no scheme unless it is a path ("/x"), a network-path
/// reference ("//host/x"), or starts with "http:" or "mailto:".
void SplitUrl(const QString &url,
              QString &scheme,
              QString &user,
              QString &password,
              QString &host,
              QString &port,
              QString &path);

/// The 1-based position of the last occurrence of `sub` in `s`, 0 when there is none (or when
/// `sub` is empty).
Integer FindLastPos(const QString &sub, const QString &s);

/// True for "0" to "9", "a" to "f" and "A" to "F".
bool IsHexChar(char c);

/// 0 to 9 for a decimal digit, else (c and 15) + 9, so that "a"/"A" give 10 and "f"/"F" give 15.
/// Only meaningful for characters IsHexChar accepts.
Integer HexCharValue(char c);
