#pragma once

// A timer whose ticks arrive as WM_TIMER on its owner's hidden window. Its platform timer runs
// only while it is enabled, has a non-zero interval and a handler.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/messages.h"

class TNetWndControl;

class TNetTimer : public TComponent
{
    FW_CLASS(TNetTimer, TComponent)

public:
    /// The owner is mandatory (ENetException "NetTimer: Owner not assigned").
    explicit TNetTimer(TNetWndControl *AOwner);
    ~TNetTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// Milliseconds between ticks.
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal Value);
    const TNotifyEvent &OnTimer() const { return FOnTimer; }
    void SetOnTimer(const TNotifyEvent &Value);

    /// Raises OnTimer (the owner's WM_TIMER handler calls it).
    void Timer();

private:
    void CheckWindow();
    void UpdateTimer();
    void KillPlatformTimer();
    UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }

    TNetWndControl *FNetOwner;
    bool FEnabled = true;
    Cardinal FInterval = 1000;
    TNotifyEvent FOnTimer;
    HWND FTimerWindow = nullptr; // where the platform timer runs, when it does
};

/// The owner of the live timer whose id a WM_TIMER carries, or null.
TNetWndControl *NetTimerOwner(UINT_PTR TimerId);
/// The live timer of an id, or null.
TNetTimer *FindNetTimer(UINT_PTR TimerId);
