#include "platform/win/wait.h"

#include "platform/win/clock.h"
#include "platform/win/internal/thread_queue.h"
#include "platform/win/message_queue.h"
#include "platform/win/timers.h"
#include "platform/win/window_core.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <optional>

using platform_internal::TThreadQueue;

namespace {

// The wake-up at the end of a time limit does nothing itself: it only makes the thread's wait
// return, after which the limit is compared with the clock.
void WakeUp(HWND, UINT, UINT_PTR, DWORD) {}

bool IsWakeUp(const MSG &Message, UINT_PTR Timer)
{
    return Message.hwnd == nullptr && Message.message == WM_TIMER && Message.wParam == Timer
           && Message.lParam == reinterpret_cast<LPARAM>(&WakeUp);
}

// One wait: the thread's queue keeps its messages for this loop meanwhile (window messages are
// not dispatched behind its back), and a thread timer of the clock marks the end of the limit.
class TWait
{
public:
    explicit TWait(Int64 TimeoutMs)
        : FQueue(TThreadQueue::Current())
        , FDeadline(TimeoutMs < 0 ? -1 : Clock().TickCount64() + TimeoutMs)
    {
        FQueue.BeginRetrieve();
    }
    ~TWait()
    {
        if (FTimer != 0) {
            KillTimer(nullptr, FTimer);
        }
        FQueue.EndRetrieve();
    }
    TWait(const TWait &) = delete;
    TWait &operator=(const TWait &) = delete;

    bool Expired() const { return FDeadline >= 0 && Clock().TickCount64() >= FDeadline; }
    Integer Dispatched() const { return FDispatched; }

    /// Dispatches queued messages while Done stays false and, unless told to serve what waits
    /// regardless, time is left. Answers wrQuit for WM_QUIT, wrDone when Done turned true,
    /// wrTimedOut when the limit has passed, and nothing when the queue ran empty.
    std::optional<TWaitResult> DispatchQueued(const std::function<bool()> &Done, bool Regardless)
    {
        MSG message;
        while ((Regardless || !Expired()) && FQueue.Peek(message, nullptr, 0, 0, true)) {
            if (IsWakeUp(message, FTimer)) {
                continue;
            }
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<Integer>(message.wParam));
                return wrQuit;
            }
            ++FDispatched;
            try {
                TranslateMessage(&message);
                DispatchMessage(&message);
            } catch (...) {
                HandleDispatchException(std::current_exception());
            }
            if (Done()) {
                return wrDone;
            }
        }
        if (Expired()) {
            return wrTimedOut;
        }
        return std::nullopt;
    }

    /// Blocks until Qt has delivered at least one event; the clock's timer ends the block when
    /// the limit comes.
    void Block()
    {
        if (FDeadline >= 0 && FTimer == 0) {
            const Int64 left = std::max<Int64>(FDeadline - Clock().TickCount64(), 0);
            FTimer = SetTimer(
                nullptr, 0, static_cast<UINT>(std::min<Int64>(left, USER_TIMER_MAXIMUM)), &WakeUp);
        }
        QEventLoop loop; // also gives a thread that Qt did not start its event dispatcher
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    TThreadQueue &FQueue;
    Int64 FDeadline;
    UINT_PTR FTimer = 0;
    Integer FDispatched = 0;
};

TWaitResult Wait(Int64 TimeoutMs, const std::function<bool(const TWait &)> &Done)
{
    TWait wait(TimeoutMs);
    const auto done = [&] { return Done(wait); };
    if (done()) {
        return wrDone;
    }
    if (TimeoutMs == 0) {
        // No time to wait: what Qt and the queue already hold is served, then the answer.
        ServePendingEvents();
        return wait.DispatchQueued(done, true).value_or(wrTimedOut);
    }
    for (;;) {
        if (const auto result = wait.DispatchQueued(done, false)) {
            return *result;
        }
        if (QCoreApplication::instance() == nullptr) {
            return wrTimedOut; // nothing could ever arrive
        }
        wait.Block();
        if (done()) {
            return wrDone;
        }
    }
}

} // namespace

TWaitResult WaitUntil(const std::function<bool()> &Done, Int64 TimeoutMs)
{
    return Wait(TimeoutMs, [&Done](const TWait &) { return Done(); });
}

TWaitResult WaitMessageTimeout(Int64 TimeoutMs)
{
    return Wait(TimeoutMs, [](const TWait &W) { return W.Dispatched() > 0; });
}

void ServePendingEvents()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void Sleep(DWORD Ms)
{
    Clock().Sleep(Ms);
}
