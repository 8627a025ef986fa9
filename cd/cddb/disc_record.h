#pragma once

// The disc record the CDDB code fills, and the pure functions that turn a table of contents
// into the CDDB disc id and the "cddb query" command. CDDB text is kept as bytes (Latin-1 at
// protocol level 5).

#include "cd/drive/cd_types.h"

#include <QByteArray>

#include <array>

using TStringArray = std::array<QByteArray, CDMaxTracks>;

struct TCDInfo
{
    QByteArray DiscID;
    QByteArray Artist;
    QByteArray Title;
    QByteArray Year;
    QByteArray Genre;
    QByteArray ExtD;
    TStringArray TrackTitles;
    TStringArray ExtT;
    QByteArray Category;
    Integer Revision = 0;
    TCDToc TOC;
};

/// Sum of the decimal digits; 0 for 0 and for negative numbers.
Integer DigitSum(Integer value);

/// The CDDB disc id: digit sums of the track start seconds, the playing time in seconds and
/// the track count, from the drive's absolute MSF positions.
Cardinal ComputeDiscId(const TCDToc &toc);

/// The id as eight hexadecimal digits, lower case (as read from a drive) or upper case (as
/// stored for an exact match).
QByteArray DiscIdText(Cardinal discId, bool upperCase = false);

/// "cddb query <id> <tracks> <offset>... <seconds>".
QByteArray BuildQueryCommand(const TCDToc &toc);
