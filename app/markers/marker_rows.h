#pragma once

// The records behind the rows of the bookmark and region lists. Each row owns one record (held
// in the row's data); the editor keeps the markers themselves, and a record remembers where its
// marker was when it was listed and which index it has in the editor's marker list.

#include "platform/win/types.h"

#include <QString>

/// What both kinds of row carry.
struct TMarkerRow
{
    virtual ~TMarkerRow() = default;
    QString Name;
    /// The position, or start and end, as the list shows them.
    QString TimeText;
    /// The marker's 1-based index in the editor's marker list.
    Integer MarkerIndex = 0;
};

/// A named position.
struct TBookmark : TMarkerRow
{
    /// In samples.
    Integer Position = 0;
};

/// A named stretch.
struct TRegion : TMarkerRow
{
    /// The file-name part of the document's name when the region was added.
    QString FileName;
    /// In samples; End is the start plus the marker's length.
    Integer Start = 0;
    Integer End = 0;
};
