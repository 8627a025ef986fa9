#include "platform/win/message_queue.h"

#include "platform/win/clock.h"
#include "platform/win/errors.h"
#include "platform/win/internal/thread_queue.h"
#include "platform/win/internal/window_registry.h"
#include "platform/win/window_core.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <unistd.h>

using platform_internal::TThreadQueue;

namespace {

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, GetTickCount(), {}};
}

bool IsWindowFilter(HWND filter)
{
    return filter != nullptr && filter != HWND_THREAD_MESSAGES;
}

} // namespace

DWORD GetCurrentThreadId()
{
    thread_local const DWORD id = static_cast<DWORD>(::gettid());
    return id;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr) {
        return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
    }
    if (!platform_internal::PostToWindow(window, MakeMessage(window, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<TThreadQueue> queue = threadId == GetCurrentThreadId()
                                              ? TThreadQueue::CurrentShared()
                                              : TThreadQueue::Find(threadId);
    if (!queue || !queue->Append(MakeMessage(nullptr, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return false;
    }
    return true;
}

void PostQuitMessage(Integer exitCode)
{
    TThreadQueue::Current().PostQuit(exitCode);
}

BOOL PeekMessage(MSG *message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (IsWindowFilter(window) && !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return TThreadQueue::Current().Peek(
        *message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
}

BOOL GetMessage(MSG *message, HWND window, UINT filterMin, UINT filterMax)
{
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    TThreadQueue &queue = TThreadQueue::Current();
    queue.BeginRetrieve();
    struct TRetrieveGuard
    {
        TThreadQueue &Queue;
        ~TRetrieveGuard() { Queue.EndRetrieve(); }
    } guard{queue};
    for (;;) {
        if (IsWindowFilter(window) && !IsWindow(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return -1;
        }
        if (queue.Peek(*message, window, filterMin, filterMax, true)) {
            return message->message == WM_QUIT ? 0 : 1;
        }
        if (QCoreApplication::instance() == nullptr) {
            SetLastError(ERROR_INVALID_FUNCTION); // nothing could ever arrive
            return -1;
        }
        // A local event loop also gives a thread that Qt did not start its event dispatcher.
        QEventLoop loop;
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BOOL TranslateMessage(const MSG *)
{
    return false;
}

LRESULT DispatchMessage(const MSG *message)
{
    if (message == nullptr) {
        return 0;
    }
    if (message->message == WM_TIMER && message->lParam != 0) {
        // Only a procedure that is still the one of a live timer is called.
        for (const auto &timer : TThreadQueue::Current().Timers()) {
            if (timer.Window == message->hwnd && timer.Id == message->wParam
                && reinterpret_cast<LPARAM>(timer.Proc) == message->lParam) {
                const TIMERPROC proc = timer.Proc; // the call may change the timer list
                proc(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
                return 0;
            }
        }
        return 0;
    }
    HWND window = message->hwnd;
    if (!IsWindow(window) || window->ThreadId() != GetCurrentThreadId()) {
        return 0;
    }
    TMessage m{message->message, message->wParam, message->lParam, 0};
    window->Perform(m);
    return m.Result;
}

bool IsRetrievingMessages()
{
    return TThreadQueue::Current().Retrieving();
}
