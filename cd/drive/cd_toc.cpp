#include "cd/drive/cd_toc.h"

#include <algorithm>

bool IsAudioControl(Byte adrControl)
{
    // Control values 0, 1, 8 and 9 (pre-emphasis and copy bits only) are audio.
    return (adrControl & 0x04) == 0;
}

TCDTrackPos TocDescriptorPos(const TCDTocBuffer &buffer, int index)
{
    const int at = CDTocHeaderSize + index * CDTocDescriptorSize;
    TCDTrackPos pos;
    pos.Minute = buffer[at + 5];
    pos.Second = buffer[at + 6];
    pos.Frame = buffer[at + 7];
    pos.IsAudio = IsAudioControl(buffer[at + 1]);
    return pos;
}

void ConvertCdromToc(const TCDTocBuffer &buffer, TCDToc &toc)
{
    const int count = std::clamp(int(buffer[3]) - int(buffer[2]) + 1, 0, CDMaxTocTracks);
    toc.TrackCount = Byte(count);
    for (int i = 0; i < count; ++i) {
        toc.Tracks[i] = TocDescriptorPos(buffer, i);
    }
    toc.LeadOut = TocDescriptorPos(buffer, count);
    toc.LeadOut.IsAudio = false;
}

void PackTocBuffer(TCDTocBuffer &buffer,
                   Byte firstTrack,
                   Byte lastTrack,
                   const TCDTocDescriptor *descriptors,
                   int count)
{
    count = std::clamp(count, 0, CDMaxTocTracks + 1);
    buffer.fill(0);
    const int dataLength = 2 + count * CDTocDescriptorSize;
    buffer[0] = Byte(dataLength >> 8);
    buffer[1] = Byte(dataLength);
    buffer[2] = firstTrack;
    buffer[3] = lastTrack;
    for (int i = 0; i < count; ++i) {
        Byte *d = buffer.data() + CDTocHeaderSize + i * CDTocDescriptorSize;
        d[1] = descriptors[i].AdrControl;
        d[2] = descriptors[i].TrackNumber;
        d[5] = descriptors[i].Minute;
        d[6] = descriptors[i].Second;
        d[7] = descriptors[i].Frame;
    }
}
