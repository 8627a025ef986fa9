#include "platform/win/clock.h"

#include "platform/win/internal/thread_queue.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/timers.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Days from the platform's day zero (1899-12-30) to the Unix epoch.
constexpr double kUnixEpochDays = 25569.0;

class TSystemClock final : public IClock
{
public:
    Int64 TickCount64() override
    {
        // The monotonic clock counts from boot, like the platform's tick count.
        QElapsedTimer timer;
        timer.start();
        return timer.msecsSinceReference();
    }

    TDateTime Now() override
    {
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 localMs = now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000;
        return kUnixEpochDays + double(localMs) / 86400000.0;
    }

    void ScheduleTimers(Int64 dueTick) override
    {
        auto &queue = platform_internal::TThreadQueue::Current();
        queue.ArmTimerWakeUp(dueTick < 0 ? -1 : std::max<Int64>(0, dueTick - TickCount64()));
    }
};

TSystemClock g_systemClock;
constinit TReplaceableService<IClock> g_clock(g_systemClock);

} // namespace

void IClock::Sleep(Int64 Ms)
{
    if (Ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
    }
}

IClock &Clock()
{
    return g_clock.Get();
}

IClock *SetClock(IClock *clock)
{
    // The calling thread's timers move to the new clock: the old one stops waking it.
    Clock().ScheduleTimers(-1);
    IClock *previous = g_clock.Set(clock);
    Int64 due = 0;
    Clock().ScheduleTimers(NextTimerDue(due) ? due : -1);
    return previous;
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(Clock().TickCount64());
}

UInt64 GetTickCount64()
{
    return static_cast<UInt64>(Clock().TickCount64());
}

TDateTime Now()
{
    return Clock().Now();
}
