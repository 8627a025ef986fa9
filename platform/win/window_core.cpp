/*
 * Keeps the set of live windows, delivers messages to them on their owning threads, and destroys
 * them. A sent message goes from SendMessage through Perform and Dispatch to the window procedure
 * or DefaultHandler; when the window belongs to another thread, that thread's queue runs the
 * delivery while the sender waits. One mutex-guarded registry decides whether a handle is valid,
 * and the lock is released before any handler runs, so handlers may call back into these
 * functions. Destruction sends the last messages, takes the window out of the registry, and frees
 * the object once no delivery to it is still running.
 */
#include "platform/win/window_core.h"

#include "platform/win/errors.h"
#include "platform/win/internal/thread_queue.h"
#include "platform/win/internal/window_registry.h"
#include "platform/win/message_queue.h"

#include <QtGlobal>

#include <mutex>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace platform_internal {

namespace {

// The live windows of every thread. A handle is valid exactly while it is in this set; posting
// holds the lock while it queues, so once a window has left the set nothing new is queued for it.
struct TRegistry
{
    // Not recursive: code that holds it must not call IsWindow, make a window or unlink one on the
    // same thread.
    std::mutex Mutex;
    std::unordered_set<TWindow *> Windows;
    // The hidden message windows (AllocateHWnd), oldest first: the system's broadcasts reach
    // them as top-level windows.
    std::vector<TWindow *> MessageWindows;
};

TRegistry &Registry()
{
    static auto *registry = new TRegistry; // never freed: thread-exit cleanup may run late
    return *registry;
}

} // namespace

bool PostToWindow(HWND window, const MSG &message)
{
    TRegistry &registry = Registry();
    std::lock_guard lock(registry.Mutex);
    // The lookup compares only the pointer value, so a stale handle is turned down without reading
    // its memory.
    if (registry.Windows.count(window) == 0) {
        return false;
    }
    return window->Queue().Append(message);
}

std::vector<HWND> MessageWindows()
{
    TRegistry &registry = Registry();
    std::lock_guard lock(registry.Mutex);
    // A copy, so the caller can deliver to the windows without holding the lock. A window in it
    // may be destroyed before the caller reaches it.
    return {registry.MessageWindows.begin(), registry.MessageWindows.end()};
}

} // namespace platform_internal

using platform_internal::Registry;

namespace {

void DefaultDispatchExceptionHandler(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &e) {
        qWarning("Unhandled exception in a message handler: %s", e.what());
    } catch (...) {
        qWarning("Unhandled exception in a message handler");
    }
}

TDispatchExceptionHandler g_dispatchExceptionHandler = nullptr;

} // namespace

// The shared pointer keeps the queue object alive as long as the window, so ThreadId and Unlink
// can rely on it.
TWindow::TWindow()
    : FQueue(platform_internal::TThreadQueue::CurrentShared())
{
    auto &registry = Registry();
    std::lock_guard lock(registry.Mutex);
    registry.Windows.insert(this);
    FLinked = true;
}

TWindow::~TWindow()
{
    Unlink();
}

DWORD TWindow::ThreadId() const
{
    return FQueue->ThreadId();
}

void TWindow::Unlink()
{
    if (!FLinked) {
        return;
    }
    {
        auto &registry = Registry();
        std::lock_guard lock(registry.Mutex);
        registry.Windows.erase(this);
        std::erase(registry.MessageWindows, this);
        FLinked = false;
    }
    // This comes after leaving the live set. PostToWindow checks the set and queues under one
    // lock, so no message can arrive behind the purge.
    FQueue->PurgeWindow(this);
    auto &timers = FQueue->Timers();
    std::erase_if(timers,
                  [this](const platform_internal::TTimerEntry &t) { return t.Window == this; });
}

// Counts nested deliveries so that a handler can destroy its own window. If WM_CLOSE at depth 1
// leads to DestroyWindow, WM_DESTROY runs at depth 2 and returns to 1; DestroyWindow then sets
// FFreePending, and the guard deletes the object when the depth reaches 0. The guard also runs
// when a handler throws.
void TWindow::Perform(TMessage &message)
{
    ++FDispatchDepth;
    struct TDepthGuard
    {
        TWindow *Window;
        ~TDepthGuard()
        {
            if (--Window->FDispatchDepth == 0 && Window->FFreePending) {
                delete Window;
            }
        }
    } guard{this};
    Dispatch(message);
}

void TWindow::Dispatch(TMessage &message)
{
    if (FWindowProc) {
        // A copy, so that the procedure may replace or clear itself (or destroy the window)
        // while it runs.
        const TWndMethod proc = FWindowProc;
        proc(message);
    } else {
        DefaultHandler(message);
    }
}

void TWindow::DefaultHandler(TMessage &message)
{
    message.Result = 0;
    if (message.Msg == WM_CLOSE) {
        // Outside any delivery, as when DefWindowProc is called directly, this frees the object at
        // once, so no member may be used after it.
        DestroyWindow(this);
    }
}

HWND AllocateHWnd(TWndMethod method)
{
    // Made before the lock is taken, because the constructor locks the same mutex.
    auto *window = new TWindow; // owned by the window registry until DestroyWindow
    window->SetWindowProc(std::move(method));
    auto &registry = Registry();
    std::lock_guard lock(registry.Mutex);
    registry.MessageWindows.push_back(window);
    return window;
}

void DeallocateHWnd(HWND window)
{
    if (!IsWindow(window)) {
        return;
    }
    window->SetWindowProc(nullptr);
    DestroyWindow(window);
}

// For another thread's window the answer can be outdated as soon as the lock is released, which is
// why SendMessage asks again on the owning thread.
BOOL IsWindow(HWND window)
{
    if (window == nullptr) {
        return false;
    }
    auto &registry = Registry();
    std::lock_guard lock(registry.Mutex);
    return registry.Windows.count(window) != 0;
}

BOOL DestroyWindow(HWND window)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (window->ThreadId() != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (window->FDestroying) {
        return true; // a WM_DESTROY handler destroying its own window again
    }
    window->FDestroying = true;
    // The last messages. Whatever their handlers throw, the window still goes; the exception
    // then continues to the caller.
    std::exception_ptr failure;
    // Each message has its own try block, so a throw from WM_DESTROY does not skip WM_NCDESTROY.
    // The first exception is the one kept. The handle stays valid during both messages.
    for (UINT message : {WM_DESTROY, WM_NCDESTROY}) {
        try {
            TMessage m{message, 0, 0, 0};
            window->Perform(m);
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    window->Unlink();
    if (window->FDispatchDepth > 0) {
        window->FFreePending = true;
    } else {
        delete window;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return true;
}

void DestroyThreadWindows(DWORD threadId)
{
    // Collected first, because Unlink takes the same lock and erases from the set being walked.
    std::vector<TWindow *> windows;
    {
        auto &registry = Registry();
        std::lock_guard lock(registry.Mutex);
        for (TWindow *window : registry.Windows) {
            if (window->ThreadId() == threadId) {
                windows.push_back(window);
            }
        }
    }
    for (TWindow *window : windows) {
        window->FDestroying = true;
        window->Unlink();
        if (window->FDispatchDepth == 0) {
            delete window;
        } else {
            window->FFreePending = true;
        }
    }
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    TMessage m{message, wParam, lParam, 0};
    if (window->ThreadId() == GetCurrentThreadId()) {
        window->Perform(m);
        return m.Result;
    }
    // Another thread's window: run the delivery there and wait. The window may be gone by the
    // time that thread gets to it.
    std::exception_ptr failure;
    // The lambda may capture locals by reference because the caller waits here. An exception is
    // carried back in failure and thrown again on the sender's thread.
    const bool ran = window->Queue().InvokeBlocking([&] {
        if (!IsWindow(window)) {
            return;
        }
        try {
            window->Perform(m);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) {
        std::rethrow_exception(failure);
    }
    // If the window was gone before delivery, m.Result still holds its initial 0.
    return ran ? m.Result : 0;
}

BOOL SendNotifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (window->ThreadId() != GetCurrentThreadId()) {
        return PostMessage(window, message, wParam, lParam);
    }
    SendMessage(window, message, wParam, lParam);
    return true;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window)) {
        return 0;
    }
    TMessage m{message, wParam, lParam, 0};
    // Skips Perform and the window procedure, so a procedure can call DefWindowProc for its own
    // window without re-entering itself.
    window->DefaultHandler(m);
    return m.Result;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD *processId)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (processId != nullptr) {
        *processId = static_cast<DWORD>(::getpid());
    }
    return window->ThreadId();
}

TDispatchExceptionHandler SetDispatchExceptionHandler(TDispatchExceptionHandler handler)
{
    TDispatchExceptionHandler previous = g_dispatchExceptionHandler;
    g_dispatchExceptionHandler = handler;
    return previous;
}

void HandleDispatchException(std::exception_ptr exception)
{
    if (!exception) {
        return;
    }
    try {
        if (g_dispatchExceptionHandler != nullptr) {
            g_dispatchExceptionHandler(exception);
        } else {
            DefaultDispatchExceptionHandler(exception);
        }
    } catch (...) {
        // The installed handler threw as well; what gets logged is the exception that left it.
        DefaultDispatchExceptionHandler(std::current_exception());
    }
}
