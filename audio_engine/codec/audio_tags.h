#pragma once

// The tags a document carries and the genre list they index.

#include "vendor_audio/audio_types.h"

#include <QString>

struct TAudioTags
{
    QString Title;
    QString Artist;
    QString Album;
    QString Comment;
    Integer Year = 0;   // 0: none
    Integer Genre = -1; // index into the genre list; -1: none
    friend bool operator==(const TAudioTags &, const TAudioTags &) = default;
};

/// Number of entries of the genre list (the classic 80 plus the common extensions).
inline constexpr Integer GenreCount = 148;
/// Name of genre `index`, empty outside 0..GenreCount-1.
QString GenreName(Integer index);
/// Index of a genre text: a name (case-insensitive), "17" or "(17)"; -1 when unknown.
Integer GenreIndex(const QString &text);
