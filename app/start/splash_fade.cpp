#include "app/start/splash_fade.h"

#include "platform/win/clock.h"
#include "platform/win/wait.h"

Byte NextFadeAlpha(Byte Alpha)
{
    return static_cast<Byte>(Alpha + ((Alpha >> 5) ^ 7) + 1);
}

std::vector<Byte> SplashFadeSteps()
{
    std::vector<Byte> steps;
    for (Byte alpha = 0; alpha < 255;) {
        alpha = NextFadeAlpha(alpha);
        steps.push_back(alpha);
    }
    return steps;
}

void TTickWait::SystemSleep(DWORD Ms)
{
    // The clock's sleep: nothing is dispatched while the picture fades in.
    Sleep(Ms);
}

void TTickWait::Next()
{
    while (GetTickCount() == FLastTick) {
        FSleep(10);
    }
    FLastTick = GetTickCount();
}

void RunSplashFade(TTickWait &Wait, const std::function<void(Byte Alpha)> &Show)
{
    for (const Byte alpha : SplashFadeSteps()) {
        Wait.Next();
        Show(alpha);
    }
}
