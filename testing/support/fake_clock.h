#pragma once

// A clock that stands still until the test moves it. Installed for its lifetime (the previous
// clock comes back when it is destroyed); Advance fires the calling thread's timers that fall
// due on the way, in due order and each at its own due time, without sleeping.

#include "platform/win/clock.h"
#include "platform/win/replaceable_service.h"

#include <atomic>

namespace testing_support {

class TFakeClock final : public IClock
{
public:
    /// Starts at the given tick count and local date and time (default 2024-01-15 12:00:00).
    explicit TFakeClock(Int64 startTick = 1'000'000, TDateTime startTime = 45306.5);
    TFakeClock(const TFakeClock &) = delete;
    TFakeClock &operator=(const TFakeClock &) = delete;

    Int64 TickCount64() override { return FNow; }
    TDateTime Now() override;
    void ScheduleTimers(Int64) override {}
    /// Sleeping moves the clock on (firing the timers due on the way).
    void Sleep(Int64 Ms) override { Advance(Ms); }

    /// Moves the clock forward; periodic timers fire once per period passed. A negative
    /// amount does nothing.
    void Advance(Int64 ms);

private:
    Int64 FStartTick;
    // Read by workers that wait for the tick count to move on.
    std::atomic<Int64> FNow;
    TDateTime FStartTime;
    // Last, so that the rest is ready when it is installed and it is removed first.
    TServiceScope<IClock> FInstalled;
};

} // namespace testing_support
