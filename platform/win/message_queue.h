#pragma once

// Posted messages and the message loop's functions. Each thread has one queue of posted
// messages; they reach their windows through Qt's event loop, in post order and only after the
// handler that is running returns. A message loop of our own (GetMessage, PeekMessage) can take
// them out of the queue first, look at them, drop them or dispatch them itself.

#include "platform/win/messages.h"

/// HWND filter of PeekMessage and GetMessage that selects only the thread's own messages
/// (those posted without a window).
inline HWND const HWND_THREAD_MESSAGES = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

/// The calling thread's id.
DWORD GetCurrentThreadId();

/// Queues a message for the window's thread. With a null window the message goes to the
/// calling thread itself. FALSE (ERROR_INVALID_WINDOW_HANDLE) for a window that does not exist.
/// Callable from any thread.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Queues a message without window for a thread (FALSE, ERROR_INVALID_THREAD_ID, when the
/// thread has no message queue).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

/// Asks the calling thread's message loop to end: WM_QUIT with the exit code in wParam is
/// retrieved once every other queued message has been.
void PostQuitMessage(Integer exitCode);

/// Looks at the first queued message of the calling thread that matches the filters, without
/// waiting; with PM_REMOVE it is taken out of the queue. A window filter of null matches every
/// message, HWND_THREAD_MESSAGES only messages without window; a range of (0, 0) matches every
/// number. WM_QUIT matches every filter but comes only after the other matching messages.
/// Qt's event loop does not run here, so nothing else is dispatched meanwhile.
BOOL PeekMessage(MSG *message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);

/// Waits for and takes the next message like PeekMessage with PM_REMOVE, serving Qt's event
/// loop while it waits (timers, sockets, other threads' posts). Returns 0 for WM_QUIT, -1 when
/// the filter window does not exist (or disappears while waiting) or no event loop can run,
/// otherwise 1.
BOOL GetMessage(MSG *message, HWND window, UINT filterMin, UINT filterMax);

/// Character messages are made when Qt's key events are translated, so there is nothing left
/// to translate; returns FALSE.
BOOL TranslateMessage(const MSG *message);

/// Delivers a retrieved message to its window (a WM_TIMER with a timer procedure calls that
/// procedure while the timer still exists) and returns the result; messages without window,
/// or for a window that no longer exists, are dropped.
LRESULT DispatchMessage(const MSG *message);

/// True while the calling thread is inside GetMessage: posted messages then wait in the queue
/// for the loop that retrieves them instead of being delivered by Qt's event loop.
bool IsRetrievingMessages();
