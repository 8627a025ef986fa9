#pragma once

// Reading a typed time: h:mm:ss.mmm, m:ss.mmm, s.mmm, seconds, m:ss or h:mm:ss, tried in that
// order. Parts have no upper limit (90 seconds may be written 0:90), and the part after "." counts
// milliseconds, not a fraction: 1.5 is 1005 ms and 1.500 is 1500 ms.

#include "platform/win/types.h"

#include <QString>

/// How often Character (one character) occurs in Text.
Integer CountOccurrences(const QString &Text, const QString &Character);

/// The time in milliseconds, or -1 when the text is none of the forms (the empty text, a sign, a
/// blank, a comma, too many separators) or its total does not fit a 32-bit signed count.
Integer ParseTimeText(const QString &Text);
