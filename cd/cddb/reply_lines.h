#pragma once

// Cutting a CDDB reply into lines, with limits so that a hostile reply cannot make the list
// grow without bound.

#include <QByteArray>
#include <QList>

/// Longest line kept; the rest of a longer line is dropped (protocol lines are far shorter).
constexpr qsizetype MaxReplyLineLength = 4096;
/// Most lines taken from one reply; later lines are dropped.
constexpr qsizetype MaxReplyLines = 65536;

/// Appends the lines of `stream` to `lines`. A CR LF pair counts as one break, a single CR or
/// LF as one; the last line is kept whether or not a break ends it.
void SplitStreamLines(QList<QByteArray> &lines, const QByteArray &stream);

/// The text without leading and trailing blanks and control characters.
QByteArray TrimLine(const QByteArray &line);

/// A decimal number made only of an optional "-" and digits, within [min, max]; false for
/// anything else (blanks, other signs, hexadecimal, overflow).
bool ParseDecimal(const QByteArray &text, qint64 min, qint64 max, qint64 &value);

/// True when the line starts with a three-digit reply code, which is returned.
bool ParseReplyCode(const QByteArray &line, int &code);
