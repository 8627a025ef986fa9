#include "cd/cddb/disc_record.h"

#include <algorithm>

namespace {

Integer Seconds(const TCDTrackPos &pos)
{
    return pos.Minute * 60 + pos.Second;
}

Integer FrameOffset(const TCDTrackPos &pos)
{
    return pos.Minute * 4500 + pos.Second * 75 + pos.Frame;
}

int TracksInArray(const TCDToc &toc)
{
    return std::min<int>(toc.TrackCount, CDMaxTracks);
}

} // namespace

Integer DigitSum(Integer value)
{
    Integer sum = 0;
    while (value > 0) {
        sum += value % 10;
        value /= 10;
    }
    return sum;
}

Cardinal ComputeDiscId(const TCDToc &toc)
{
    Integer s = 0;
    for (int i = 0; i < TracksInArray(toc); ++i) {
        s += DigitSum(Seconds(toc.Tracks[i]));
    }
    const Integer t = Seconds(toc.LeadOut) - Seconds(toc.Tracks[0]);
    // Unsigned arithmetic: a lead-out before the first track still gives a defined id.
    return (Cardinal(s % 255) << 24) | (Cardinal(t) << 8) | Cardinal(toc.TrackCount);
}

QByteArray DiscIdText(Cardinal discId, bool upperCase)
{
    QByteArray text = QByteArray::number(discId, 16).rightJustified(8, '0');
    return upperCase ? text.toUpper() : text;
}

QByteArray BuildQueryCommand(const TCDToc &toc)
{
    QByteArray command
        = "cddb query " + DiscIdText(ComputeDiscId(toc)) + ' ' + QByteArray::number(toc.TrackCount);
    for (int i = 0; i < TracksInArray(toc); ++i) {
        command += ' ' + QByteArray::number(FrameOffset(toc.Tracks[i]));
    }
    command += ' ' + QByteArray::number(Seconds(toc.LeadOut));
    return command;
}
