#include "cd/drive/aspi.h"

#include <algorithm>

bool SenseAreaClear(const TAspiSenseArea &senseArea)
{
    return std::all_of(senseArea.begin(), senseArea.begin() + 15, [](Byte b) { return b == 0; });
}
