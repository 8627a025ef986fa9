#pragma once

// Window and thread timers. A timer belongs to the thread that set it; when it is due the
// thread gets WM_TIMER with the timer's id in wParam (or its timer procedure is called), at most
// once per due time, and periodic timers run again Interval milliseconds after each firing.

#include "platform/win/messages.h"

/// Called instead of the window procedure for a timer set with a procedure.
using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD tickCount);

/// Shortest and longest intervals; shorter or longer requests are brought to these.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

/// Starts a timer, or restarts the window's timer with the same id with the new interval and
/// procedure. With a window, returns the id (1 for id 0); without window, a thread timer is
/// made (or the thread timer with that id restarted) and its id returned. 0 on failure: the
/// window does not exist (ERROR_INVALID_WINDOW_HANDLE) or belongs to another thread
/// (ERROR_ACCESS_DENIED).
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);

/// Stops a timer of the calling thread; its WM_TIMER messages still queued are dropped, so no
/// late tick arrives. FALSE when there is no such timer.
BOOL KillTimer(HWND window, UINT_PTR id);

/// Fires, in due order, every timer of the calling thread that is due at the given tick count
/// of the clock. Clocks call this; nothing else needs to.
void FireDueTimers(Int64 now);

/// The earliest due tick count among the calling thread's timers; false when it has none.
bool NextTimerDue(Int64 &due);
