#include "app/shared/busy_cursor.h"

#include "app/shared/desktop_services.h"

namespace {

Integer BusyCount = 0;

} // namespace

void BeginWait()
{
    ++BusyCount;
    AppDesktop().ShowBusyCursor(true);
}

void EndWait()
{
    if (BusyCount <= 0) {
        return;
    }
    --BusyCount;
    if (BusyCount == 0) {
        AppDesktop().ShowBusyCursor(false);
    }
}

Integer WaitCount()
{
    return BusyCount;
}
