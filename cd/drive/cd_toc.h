#pragma once

// Decoding of READ TOC replies (and of the same layout packed from the CD-ROM control calls)
// into the table-of-contents record.

#include "cd/drive/cd_types.h"

/// One descriptor of a READ TOC reply, as the control calls report it.
struct TCDTocDescriptor
{
    Byte AdrControl = 0; // ADR in the high nibble, control bits in the low nibble
    Byte TrackNumber = 0;
    Byte Minute = 0;
    Byte Second = 0;
    Byte Frame = 0;
};

/// True when the control bits mark an audio track (the data-track bit 04h is clear).
bool IsAudioControl(Byte adrControl);

/// The position recorded in descriptor `index` of a reply buffer (IsAudio from its control bits).
TCDTrackPos TocDescriptorPos(const TCDTocBuffer &buffer, int index);

/// Fills `toc` from a reply buffer: the track count is last - first + 1, limited to the 99
/// descriptors the buffer can hold before the lead-out, so a corrupt header cannot reach past
/// the buffer or the track array. Entries beyond the count are left as they were.
void ConvertCdromToc(const TCDTocBuffer &buffer, TCDToc &toc);

/// Writes a READ TOC reply layout: header with first and last track, then the descriptors (at
/// most 100; the caller passes the lead-out last).
void PackTocBuffer(TCDTocBuffer &buffer,
                   Byte firstTrack,
                   Byte lastTrack,
                   const TCDTocDescriptor *descriptors,
                   int count);
