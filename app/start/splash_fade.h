#pragma once

// The splash window's fade-in: the constant alpha climbs in 85 steps, quickly while the picture
// is faint and by one at the end (8, 16, 24, 32, 39, 46, ... 223, 225, 226, ... 254, 255), one
// step per tick of the system clock.

#include "platform/win/types.h"

#include <functional>
#include <vector>

/// The alpha after Alpha: 8 - Alpha div 32 higher. From 0 on the sum never passes 255.
Byte NextFadeAlpha(Byte Alpha);

/// Every alpha the fade shows, in order (85 values ending at 255).
std::vector<Byte> SplashFadeSteps();

/// Paces the fade by the tick count: each step waits until the tick count differs from the one
/// taken at the previous step, sleeping between checks. The sleep is replaceable so that tests
/// drive it with a fake clock instead of waiting.
class TTickWait
{
public:
    using TSleep = std::function<void(DWORD Ms)>;

    /// Lets Ms milliseconds of the clock pass on the calling thread.
    static void SystemSleep(DWORD Ms);

    explicit TTickWait(TSleep Sleep = &SystemSleep)
        : FSleep(std::move(Sleep))
    {}

    /// Returns once the tick count has moved on from the previous call's (10 ms sleeps
    /// between checks) and remembers it. The remembered value starts at 0, so the first call
    /// does not wait.
    void Next();

private:
    TSleep FSleep;
    DWORD FLastTick = 0;
};

/// Runs the fade: for every alpha in turn, waits for the next tick, then shows it.
void RunSplashFade(TTickWait &Wait, const std::function<void(Byte Alpha)> &Show);
