#include "net/socket/net_timer.h"

#include "net/socket/net_wnd_control.h"
#include "platform/win/timers.h"
#include "platform/win/window_core.h"

#include <mutex>
#include <set>

namespace {

// Live timers by id. A WM_TIMER names its timer only by id, and the hidden window is shared, so
// an id is trusted only while its timer exists.
struct TLiveTimers
{
    std::mutex Lock;
    std::set<TNetTimer *> Timers;
};

TLiveTimers &LiveTimers()
{
    static auto *timers = new TLiveTimers; // never freed: timers may go during exit
    return *timers;
}

TNetWndControl *CheckOwner(TNetWndControl *AOwner)
{
    if (AOwner == nullptr) {
        throw ENetException(QStringLiteral("NetTimer: Owner not assigned"));
    }
    return AOwner;
}

} // namespace

TNetTimer::TNetTimer(TNetWndControl *AOwner)
    : TComponent(CheckOwner(AOwner))
    , FNetOwner(AOwner)
{
    TLiveTimers &live = LiveTimers();
    std::lock_guard lock(live.Lock);
    live.Timers.insert(this);
}

TNetTimer::~TNetTimer()
{
    {
        TLiveTimers &live = LiveTimers();
        std::lock_guard lock(live.Lock);
        live.Timers.erase(this);
    }
    // Killed on the window it runs on, even when the owner has released its window already:
    // the window may be shared and live on.
    KillPlatformTimer();
}

void TNetTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled) {
        return;
    }
    CheckWindow();
    FEnabled = Value;
    UpdateTimer();
}

void TNetTimer::SetInterval(Cardinal Value)
{
    if (Value == FInterval) {
        return;
    }
    CheckWindow();
    FInterval = Value;
    UpdateTimer();
}

void TNetTimer::SetOnTimer(const TNotifyEvent &Value)
{
    CheckWindow();
    FOnTimer = Value;
    UpdateTimer();
}

void TNetTimer::Timer()
{
    if (FOnTimer.Assigned()) {
        FOnTimer(this);
    }
}

void TNetTimer::CheckWindow()
{
    if (FNetOwner->ThreadID() == 0) {
        throw ENetException(QStringLiteral("NetTimer: No window available"));
    }
}

void TNetTimer::KillPlatformTimer()
{
    if (FTimerWindow != nullptr && IsWindow(FTimerWindow)) {
        KillTimer(FTimerWindow, TimerId());
    }
    FTimerWindow = nullptr;
}

void TNetTimer::UpdateTimer()
{
    KillPlatformTimer();
    if (FInterval == 0 || !FEnabled || !FOnTimer.Assigned()) {
        return;
    }
    HWND window = FNetOwner->Handle();
    if (SetTimer(window, TimerId(), FInterval, nullptr) == 0) {
        FEnabled = false;
        throw ENetException(QStringLiteral("No more timers"));
    }
    FTimerWindow = window;
}

TNetTimer *FindNetTimer(UINT_PTR TimerId)
{
    TLiveTimers &live = LiveTimers();
    std::lock_guard lock(live.Lock);
    auto *timer = reinterpret_cast<TNetTimer *>(TimerId);
    return live.Timers.count(timer) != 0 ? timer : nullptr;
}

TNetWndControl *NetTimerOwner(UINT_PTR TimerId)
{
    TNetTimer *timer = FindNetTimer(TimerId);
    return timer != nullptr ? static_cast<TNetWndControl *>(timer->Owner()) : nullptr;
}
