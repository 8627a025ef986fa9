#include "platform/win/timers.h"

#include "platform/win/clock.h"
#include "platform/win/errors.h"
#include "platform/win/internal/thread_queue.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"

#include <algorithm>

using platform_internal::TThreadQueue;
using platform_internal::TTimerEntry;

namespace {

UINT ClampInterval(UINT elapseMs)
{
    return std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
}

TTimerEntry *FindTimer(TThreadQueue &queue, HWND window, UINT_PTR id)
{
    for (auto &timer : queue.Timers()) {
        if (timer.Window == window && timer.Id == id) {
            return &timer;
        }
    }
    return nullptr;
}

// Tells the clock when the calling thread's next timer is due.
void Reschedule()
{
    Int64 due = 0;
    Clock().ScheduleTimers(NextTimerDue(due) ? due : -1);
}

UINT_PTR NewThreadTimerId(TThreadQueue &queue)
{
    UINT_PTR id = 1;
    while (FindTimer(queue, nullptr, id) != nullptr) {
        ++id;
    }
    return id;
}

// The earliest timer due at or before now; ties go to the timer set first.
TTimerEntry *EarliestDue(TThreadQueue &queue, Int64 now)
{
    TTimerEntry *best = nullptr;
    for (auto &timer : queue.Timers()) {
        if (timer.Due <= now
            && (best == nullptr || timer.Due < best->Due
                || (timer.Due == best->Due && timer.Order < best->Order))) {
            best = &timer;
        }
    }
    return best;
}

} // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    if (window != nullptr) {
        if (!IsWindow(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (window->ThreadId() != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    TThreadQueue &queue = TThreadQueue::Current();
    if (window == nullptr && (id == 0 || FindTimer(queue, nullptr, id) == nullptr)) {
        id = NewThreadTimerId(queue);
    }
    const UINT interval = ClampInterval(elapseMs);
    const Int64 due = Clock().TickCount64() + interval;
    if (TTimerEntry *timer = FindTimer(queue, window, id)) {
        timer->Interval = interval;
        timer->Proc = proc;
        timer->Due = due;
        timer->Order = queue.NextTimerOrder();
    } else {
        queue.Timers().push_back(
            TTimerEntry{window, id, interval, proc, due, queue.NextTimerOrder()});
    }
    Reschedule();
    return window != nullptr && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    if (window != nullptr && !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    TThreadQueue &queue = TThreadQueue::Current();
    auto &timers = queue.Timers();
    auto it = std::find_if(timers.begin(), timers.end(), [&](const TTimerEntry &t) {
        return t.Window == window && t.Id == id;
    });
    if (it == timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    timers.erase(it);
    queue.PurgeTimer(window, id);
    Reschedule();
    return true;
}

void FireDueTimers(Int64 now)
{
    TThreadQueue &queue = TThreadQueue::Current();
    while (TTimerEntry *timer = EarliestDue(queue, now)) {
        // Re-arm before the handler runs: the handler may kill or reset the timer, or set others.
        timer->Due = now + timer->Interval;
        const MSG message{timer->Window,
                          WM_TIMER,
                          timer->Id,
                          reinterpret_cast<LPARAM>(timer->Proc),
                          static_cast<DWORD>(now),
                          {}};
        if (queue.Retrieving() || (message.hwnd == nullptr && message.lParam == 0)) {
            // A loop of ours is waiting for messages, or nobody but such a loop could take
            // this one: it waits in the queue like a posted message.
            queue.AppendTimerMessage(message);
            continue;
        }
        try {
            DispatchMessage(&message);
        } catch (...) {
            HandleDispatchException(std::current_exception());
        }
    }
    Reschedule();
}

bool NextTimerDue(Int64 &due)
{
    const auto &timers = TThreadQueue::Current().Timers();
    if (timers.empty()) {
        return false;
    }
    due = std::min_element(timers.begin(), timers.end(), [](const auto &a, const auto &b) {
              return a.Due < b.Due;
          })->Due;
    return true;
}
