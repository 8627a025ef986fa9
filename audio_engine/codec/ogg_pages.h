#pragma once

// The order of an Ogg file's pages. The demuxer hands on every page whose checksum holds, in the
// order the file has them, so a stretch of pages copied again after itself plays twice without a
// word: its pages' sequence numbers repeat and their granule positions go back. Only pages whose
// checksum holds count, as only those are read.

#include "vendor_audio/audio_types.h"

#include <QString>

/// The first page of a logical stream that does not follow the one before it.
struct TOggPageOrder
{
    /// The page's number in the file, counting every whole page from 1; 0 when every page
    /// follows the one before it.
    Int64 Page = 0;
    /// The highest granule position of its stream before it (-1 when none was given).
    Int64 GranuleBefore = -1;
    /// The stream's last page holds its highest granule position, so that the length the last
    /// page declares is the stream's; false when a page copied to the end declares less.
    bool EndsHighest = false;
};

/// Walks the pages of the Ogg file `fileName`: the first page whose sequence number is not past
/// the one before it in its stream, or whose granule position is below one before it, read to the
/// file's end. A file that cannot be read, or holds no page, gives no finding.
TOggPageOrder FindOggPagesGoingBack(const QString &fileName);
