#pragma once

// Windows as the message functions see them. An HWND is a pointer to a TWindow; a TWindow
// belongs to the thread that made it and receives every message sent, posted or dispatched to
// it through one virtual dispatch point. Hidden message windows (AllocateHWnd) are plain
// TWindows whose window procedure is a method of their owner; windows that show something
// derive from TWindow and add their widget and their own dispatch chain.

#include "platform/win/internal/handle_memory.h"
#include "platform/win/messages.h"

#include <exception>
#include <functional>
#include <memory>

namespace platform_internal {
class TThreadQueue;
}

/// A window procedure bound to its object: it receives the message and sets its Result.
using TWndMethod = std::function<void(TMessage &)>;

class TWindow
{
public:
    /// Registers the window on the calling thread; its handle is valid from here on.
    TWindow();
    /// Unregisters the window if DestroyWindow has not done so: pending messages and timers
    /// of the window are dropped. Prefer DestroyWindow, which also sends WM_DESTROY.
    virtual ~TWindow();
    TWindow(const TWindow &) = delete;
    // The object's address is its handle: freed memory is held back (see handle_memory.h).
    static void *operator new(std::size_t size)
    {
        return platform_internal::AllocateHandleObject(size);
    }
    static void operator delete(void *block) noexcept
    {
        platform_internal::ReleaseHandleObject(block);
    }
    TWindow &operator=(const TWindow &) = delete;

    HWND Handle() { return this; }
    /// The id of the thread that owns the window (GetCurrentThreadId of its maker).
    DWORD ThreadId() const;

    /// The window procedure; when empty, messages get the default handling.
    const TWndMethod &WindowProc() const { return FWindowProc; }
    void SetWindowProc(TWndMethod proc) { FWindowProc = std::move(proc); }

    /// Delivers a message at once on the calling (owning) thread. A handler may destroy the
    /// window; the object is then freed only after the outermost delivery has returned.
    void Perform(TMessage &message);

    /// The platform's default processing of a message (DefWindowProc).
    virtual void DefaultHandler(TMessage &message);

    /// True from the start of DestroyWindow on.
    bool Destroying() const { return FDestroying; }

    platform_internal::TThreadQueue &Queue() const { return *FQueue; }

protected:
    /// The one dispatch point of every message: the window procedure when one is set, else the
    /// default handling.
    virtual void Dispatch(TMessage &message);

private:
    friend BOOL DestroyWindow(HWND window);
    friend void DestroyThreadWindows(DWORD threadId);
    /// Removes the window from the live set, drops its queued messages and its timers.
    void Unlink();

    std::shared_ptr<platform_internal::TThreadQueue> FQueue;
    TWndMethod FWindowProc;
    Integer FDispatchDepth = 0;
    bool FDestroying = false;
    bool FLinked = false;
    bool FFreePending = false;
};

/// Makes a hidden message window on the calling thread whose procedure is the given method.
HWND AllocateHWnd(TWndMethod method);

/// Destroys a window made by AllocateHWnd. The method is detached first, so it receives
/// nothing more (not even WM_DESTROY); a null or already destroyed handle is ignored.
void DeallocateHWnd(HWND window);

/// True while the handle names a live window (any thread's).
BOOL IsWindow(HWND window);

/// Sends WM_DESTROY and WM_NCDESTROY, then drops the window's queued messages and timers and
/// frees it. Only the owning thread may destroy a window.
BOOL DestroyWindow(HWND window);

/// Frees every window of a thread without sending messages; used when the thread ends.
void DestroyThreadWindows(DWORD threadId);

/// Dispatches a message to the window at once and returns its result. From another thread
/// the call runs on the window's thread while the caller waits. 0 for an invalid handle.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Same as SendMessage for windows of the calling thread; other threads' windows get the
/// message posted, and the call returns at once.
BOOL SendNotifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The default window procedure.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The owning thread's id; the process id is stored when asked for.
DWORD GetWindowThreadProcessId(HWND window, DWORD *processId);

/// Receives exceptions that escape a message handler called from Qt's event loop (posted
/// messages, timers, widget events), where they must not propagate. The application installs
/// its exception handler here.
using TDispatchExceptionHandler = void (*)(std::exception_ptr);

/// Installs the handler and returns the previous one; null restores the built-in one, which
/// logs the exception.
TDispatchExceptionHandler SetDispatchExceptionHandler(TDispatchExceptionHandler handler);

/// Hands an exception to the installed handler; never throws.
void HandleDispatchException(std::exception_ptr exception);
