#pragma once

// Waiting without an event loop of one's own. A synchronous call (a blocking request of a client,
// a socket's flush) serves the calling thread's messages while it waits for its condition, and
// gives up when a time limit on the one clock has passed. Time is the clock's, so a test with a
// fake clock decides when a limit runs out by advancing it (from a message handled meanwhile);
// nothing here spins or sleeps in slices.

#include "platform/win/types.h"

#include <functional>

enum TWaitResult {
    wrDone,     ///< the condition holds (or, for WaitMessageTimeout, a message was dispatched)
    wrTimedOut, ///< the time limit passed first, or no event loop can run on this thread
    wrQuit      ///< WM_QUIT was taken; it has been posted again for the thread's own loop
};

/// Serves the calling thread's messages until Done answers true or TimeoutMs milliseconds of
/// the clock have passed (negative: no limit). Done is asked first, after every dispatched
/// message and after every batch of Qt's events (sockets, timers, input). Posted and timer
/// messages are taken here in post order and dispatched; an exception escaping a handler goes
/// to the dispatch exception handler, as in the main loop. A limit of 0 serves what is already
/// waiting and returns.
TWaitResult WaitUntil(const std::function<bool()> &Done, Int64 TimeoutMs);

/// Serves messages until one has been dispatched (wrDone) or the time limit passes.
TWaitResult WaitMessageTimeout(Int64 TimeoutMs);

/// Delivers Qt's pending events (socket notifications, timers, input) without waiting, so
/// that what they post can then be taken from the queue.
void ServePendingEvents();

/// Suspends the calling thread for Ms milliseconds of the clock without serving anything.
void Sleep(DWORD Ms);
