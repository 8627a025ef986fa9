#pragma once

// The text pieces of HTTP that need no connection: the date format of request headers, the
// status line and header fields of responses, document names and directories of request paths.
// Everything read here comes from a peer, so every position is checked against what is there.

#include "platform/fw/sys_utils.h"
#include "platform/win/types.h"

#include <QByteArray>
#include <QString>

/// "Sun, 06 Nov 1994 08:49:37": English weekday and month, the time taken as given (the caller
/// supplies universal time; " GMT" is the caller's to add).
QString FormatHttpDate(TDateTime T);

/// What a response's first line holds.
struct THttpStatusLine
{
    QString Version; ///< "1.0" or "1.1"
    Integer Code = 0;
    QString Text;
};

/// Whether `line` starts with "HTTP/1.0" or "HTTP/1.1" (case-sensitive): the status line of a
/// response.
bool IsHttpStatusLine(const QByteArray &line);

/// Reads a status line: the version after "HTTP/", the three-digit code at the first decimal
/// digit from the tenth character on, and the reason text four characters after that digit.
/// False, with `status` untouched, when the line is no status line or carries no three-digit
/// code.
bool ParseHttpStatusLine(const QByteArray &line, THttpStatusLine &status);

/// Splits a header line at its first colon: the name in lower case (not trimmed), the value
/// after the colon with leading blanks skipped (a last character is kept even when blank).
/// False for a line without a colon.
bool SplitHttpHeaderField(const QByteArray &line, QString &name, QString &value);

/// The first and last byte positions of a Content-Range value such as "bytes 100-199/1000":
/// the text between the unit and "-", and between "-" and "/". Parts that are missing come back
/// empty.
void SplitContentRange(const QString &value, QString &rangeBegin, QString &rangeEnd);

/// A Content-Length value: the trimmed text as a number of 0 or more, -1 when it is no such
/// number.
Int64 ParseContentLength(const QString &value);

/// The name under which a document is delivered: the last segment of the request path without
/// its query (at most 255 characters), or "document.htm" for a path that ends in "/" or is
/// empty.
QString DeriveDocumentName(const QString &requestPath);

/// The prefix of `path` up to and including the last "/" or ":" before the first "?"; empty when
/// there is none.
QString UrlDirectory(const QString &path);

/// `fileName` with everything after its last "." replaced by `extension` (given without the
/// dot), or "." + `extension` appended when it has no ".".
QString ChangeExtension(const QString &fileName, const QString &extension);

/// The extension of a document name in lower case, with its dot ("" when it has none).
QString DocumentExtension(const QString &fileName);
