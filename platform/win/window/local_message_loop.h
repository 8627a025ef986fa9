#pragma once

// The one way to write a modal loop of its own ("while the window holds the capture: get a
// message, look at it, dispatch it or not"). While such a loop runs, the input of the program's
// windows, posted messages and timer messages are queued for it instead of being delivered
// directly, so the loop sees each of them first and decides.
//
// The loop ends when the looker asks, when the watched window loses the capture (another window
// takes it, it is released or cancelled), when the watched window is destroyed, when the extra
// condition fails, or on WM_QUIT, which it puts back into the queue for the outer loop.

#include "platform/win/messages.h"

#include <functional>

enum class TLoopAction {
    Dispatch,       // translate and dispatch the message, go on
    Swallow,        // drop the message, go on
    DispatchAndEnd, // dispatch the message, then end
    SwallowAndEnd   // drop the message and end
};

enum class TLoopEnd {
    Ended,           // the looker asked
    CaptureLost,     // the watched window no longer holds the capture
    WindowDestroyed, // the watched window is gone
    ConditionFailed, // the extra condition answered false
    Quit,            // WM_QUIT arrived (and was posted again)
    Failed           // no message could be retrieved
};

class TLocalMessageLoop
{
public:
    using TLooker = std::function<TLoopAction(MSG &Message)>;

    /// A loop that lasts while CaptureWindow holds the capture (null: no capture condition).
    explicit TLocalMessageLoop(HWND CaptureWindow = nullptr);
    TLocalMessageLoop(const TLocalMessageLoop &) = delete;
    TLocalMessageLoop &operator=(const TLocalMessageLoop &) = delete;

    /// An extra condition checked before each wait (and after each message).
    void SetCondition(std::function<bool()> Condition) { FCondition = std::move(Condition); }

    /// Runs until one of the end conditions; the looker sees every message first (an empty
    /// looker dispatches everything).
    TLoopEnd Run(const TLooker &Looker);

    /// Ends the running loop after the message being handled (callable from any handler).
    void End() { FEndRequested = true; }

    /// Whether a local loop runs on the calling thread.
    static bool Active();

private:
    bool CaptureHeld() const;

    HWND FCaptureWindow;
    std::function<bool()> FCondition;
    bool FEndRequested = false;
};
