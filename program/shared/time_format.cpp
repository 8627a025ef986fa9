#include "program/shared/time_format.h"

#include "platform/fw/sys_utils.h"

Int64 PartsToMs(Integer Hours, Integer Minutes, Integer Seconds, Integer Milliseconds)
{
    return Int64(Hours) * 3600000 + Int64(Minutes) * 60000 + Int64(Seconds) * 1000
           + Int64(Milliseconds);
}

void MsToParts(
    Integer Ms, Integer &Hours, Integer &Minutes, Integer &Seconds, Integer &Milliseconds)
{
    const Integer totalSeconds = Ms / 1000;
    Hours = totalSeconds / 3600;
    Minutes = (totalSeconds % 3600) / 60;
    Seconds = totalSeconds % 60;
    Milliseconds = Ms % 1000;
}

QString FormatMs(Integer Ms)
{
    // Split into parts of the magnitude: parts of a negative count would each carry their own
    // sign ("0:00:00.-001"), which reads as nonsense.
    const Int64 magnitude = Ms < 0 ? -Int64(Ms) : Int64(Ms);
    const Int64 totalSeconds = magnitude / 1000;
    const QString text = Format(
        u"%.1d:%.2d:%.2d.%.3d",
        {totalSeconds / 3600, (totalSeconds % 3600) / 60, totalSeconds % 60, magnitude % 1000});
    return Ms < 0 ? QLatin1Char('-') + text : text;
}
