#pragma once

// The one clock of the program. All time (tick counts, the date and time, timers) comes from
// it, so tests install a fake clock that they advance by hand and nothing needs to sleep.

#include "platform/win/types.h"

class IClock
{
public:
    virtual ~IClock() = default;

    /// Milliseconds on a monotonic scale (never goes back).
    virtual Int64 TickCount64() = 0;

    /// The local date and time.
    virtual TDateTime Now() = 0;

    /// Called on a thread whenever the earliest due time of its timers changes (a tick count
    /// of this clock), or with -1 when it has none left. The clock must then call
    /// FireDueTimers on that thread once the time has come.
    virtual void ScheduleTimers(Int64 dueTick) = 0;

    /// Lets Ms milliseconds pass on the calling thread without serving anything. The system
    /// clock sleeps; a clock of a test moves on instead.
    virtual void Sleep(Int64 Ms);
};

/// The installed clock (the system clock unless a test installed another).
IClock &Clock();

/// Installs a clock and returns the previous one; null reinstalls the system clock. The clock
/// is not owned. The calling thread's timers are handed over to the new clock; timers of
/// other threads keep being woken by the clock that scheduled them.
IClock *SetClock(IClock *clock);

/// Milliseconds since an arbitrary start, wrapping at 2^32 like the platform's tick count.
DWORD GetTickCount();

UInt64 GetTickCount64();

/// The local date and time as days since 1899-12-30 with the time of day as the fraction.
TDateTime Now();
