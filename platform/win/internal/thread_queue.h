#pragma once

// One thread's message state: the messages posted to the thread and its windows in post order,
// the quit request, the thread's timers and the Qt objects that wake the thread.
//
// Posted messages travel through Qt's event queue as wake-ups, one per message. A wake-up does
// not carry its message: it dispatches the oldest window message still queued here. So messages
// always arrive in post order, whatever was peeked or removed in between, and a message removed
// or purged earlier (its window destroyed) is simply no longer there.
//
// While a message loop of our own waits for a message (GetMessage), wake-ups leave the messages
// queued for that loop and are owed; they are handed back to Qt when the loop returns, so that
// messages the loop did not take are still delivered.

#include "platform/win/messages.h"
#include "platform/win/timers.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;
class QTimer;

namespace platform_internal {

class TQueueSink;

struct TTimerEntry
{
    HWND Window = nullptr;
    UINT_PTR Id = 0;
    UINT Interval = 0;
    TIMERPROC Proc = nullptr;
    Int64 Due = 0;
    UInt64 Order = 0; // ties of equal due times fire in the order the timers were set
};

class TThreadQueue
{
public:
    TThreadQueue();
    ~TThreadQueue();
    TThreadQueue(const TThreadQueue &) = delete;
    TThreadQueue &operator=(const TThreadQueue &) = delete;

    /// The calling thread's queue, made on first use.
    static TThreadQueue &Current();
    static std::shared_ptr<TThreadQueue> CurrentShared();
    /// The queue of a thread by its id, when that thread has one.
    static std::shared_ptr<TThreadQueue> Find(DWORD threadId);

    DWORD ThreadId() const { return FThreadId; }

    // Any thread.
    /// Appends a message and wakes the owning thread. False once the thread has ended.
    bool Append(const MSG &message);
    /// Appends a WM_TIMER unless one for the same window and timer is already queued.
    void AppendTimerMessage(const MSG &message);
    void PostQuit(Integer exitCode);
    /// Runs a call on the owning thread and waits for it. False when the thread has ended.
    bool InvokeBlocking(const std::function<void()> &call);

    // Owning thread only.
    /// The first queued message that matches the filter (null: all; (HWND)-1: thread messages
    /// only; else that window) and range (0, 0: all); WM_QUIT when nothing else matches.
    bool Peek(MSG &message, HWND filter, UINT first, UINT last, bool remove);
    /// Drops every queued message of a window.
    void PurgeWindow(HWND window);
    /// Drops the queued WM_TIMER messages of one timer.
    void PurgeTimer(HWND window, UINT_PTR id);
    void BeginRetrieve();
    void EndRetrieve();
    bool Retrieving() const { return FRetrieving > 0; }
    /// A wake-up arrived from Qt's event queue.
    void OnWake();
    /// Starts or stops the single wake-up timer of the real clock; a negative delay stops it.
    void ArmTimerWakeUp(Int64 delayMs);

    std::vector<TTimerEntry> &Timers() { return FTimers; }
    UInt64 NextTimerOrder() { return ++FTimerOrder; }

    /// Called when the thread ends: frees the thread's remaining windows and the Qt objects.
    void Shutdown();

private:
    void PostWakeLocked();

    mutable std::mutex FMutex;
    std::deque<MSG> FPending;
    bool FQuit = false;
    Integer FQuitCode = 0;
    Integer FRetrieving = 0;
    Integer FOwedWakes = 0;
    TQueueSink *FSink = nullptr; // owned; deleted on the owning thread by Shutdown
    QTimer *FWakeTimer = nullptr;
    std::vector<TTimerEntry> FTimers;
    UInt64 FTimerOrder = 0;
    DWORD FThreadId = 0;
};

} // namespace platform_internal
