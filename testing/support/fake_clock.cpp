#include "testing/support/fake_clock.h"

#include "platform/win/timers.h"

#include <algorithm>

namespace testing_support {

TFakeClock::TFakeClock(Int64 startTick, TDateTime startTime)
    : FStartTick(startTick)
    , FNow(startTick)
    , FStartTime(startTime)
    , FInstalled(&SetClock, *this)
{}

TDateTime TFakeClock::Now()
{
    return FStartTime + double(FNow - FStartTick) / 86400000.0;
}

void TFakeClock::Advance(Int64 ms)
{
    if (ms <= 0) {
        return;
    }
    const Int64 target = FNow + ms;
    Int64 due = 0;
    // Every firing re-arms its timer at least USER_TIMER_MINIMUM later, so this ends.
    while (NextTimerDue(due) && due <= target) {
        FNow = std::max(FNow.load(), due);
        FireDueTimers(FNow);
    }
    FNow = target;
}

} // namespace testing_support
