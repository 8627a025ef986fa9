#include "platform/fw/stdctrls/timer.h"

#include "platform/fw/application.h"
#include "platform/win/timers.h"
#include "platform/win/window_core.h"

namespace {

constexpr UINT_PTR TimerId = 1;

} // namespace

TTimer::TTimer(TComponent *AOwner)
    : TComponent(AOwner)
{
    FWindow = AllocateHWnd([this](TMessage &Message) {
        if (Message.Msg != WM_TIMER) {
            Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        try {
            Timer();
        } catch (...) {
            Application->HandleException(this);
        }
    });
}

TTimer::~TTimer()
{
    FEnabled = false;
    DeallocateHWnd(FWindow);
}

void TTimer::UpdateTimer()
{
    KillTimer(FWindow, TimerId);
    if (FInterval != 0 && FEnabled && FOnTimer.Assigned()) {
        SetTimer(FWindow, TimerId, FInterval, nullptr);
    }
}

void TTimer::SetEnabled(bool Value)
{
    if (Value != FEnabled) {
        FEnabled = Value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(Cardinal Value)
{
    if (Value != FInterval) {
        FInterval = Value;
        UpdateTimer();
    }
}

void TTimer::SetOnTimer(const TNotifyEvent &Value)
{
    FOnTimer = Value;
    UpdateTimer();
}

void TTimer::Timer()
{
    FOnTimer(this);
}
