/*
 * Counts nested waits in one program-wide counter, so that only the outermost end restores the
 * cursor.
 */
#include "program/shared/busy_cursor.h"

#include "program/shared/screen_services.h"

namespace {

Integer BusyCount = 0;

} // namespace

void BeginWait()
{
    ++BusyCount;
    AppScreen().SetCursor(crHourGlass);
}

void EndWait()
{
    // Below 0, the next BeginWait would not be counted as a wait.
    if (BusyCount <= 0) {
        return;
    }
    --BusyCount;
    if (BusyCount == 0) {
        AppScreen().SetCursor(crDefault);
    }
}

Integer WaitCount()
{
    return BusyCount;
}
