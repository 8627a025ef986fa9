#pragma once

// The timer component: OnTimer every Interval milliseconds while it is enabled, through a
// window timer of a hidden window (so a test's clock drives it). It runs only while it is
// enabled, its interval is above 0 and OnTimer is assigned; a failure of the handler is
// reported by the application and the timer goes on.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/types.h"

class TTimer : public TComponent
{
    FW_CLASS(TTimer, TComponent)

public:
    explicit TTimer(TComponent *AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal Value);
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(const TNotifyEvent &Value);

protected:
    virtual void Timer();

private:
    void UpdateTimer();

    HWND FWindow = nullptr;
    TNotifyEvent FOnTimer;
    Cardinal FInterval = 1000;
    bool FEnabled = true;
};
