#pragma once

// The workers of the asynchronous host lookups: a few threads shared by every lookup of the
// process, and a queue of bounded length in front of them. A resolver that answers slowly (or
// never) holds at most the workers, never one more thread per lookup; a lookup cancelled while it
// waits in the queue is taken out and costs nothing.

#include "platform/win/sockets/winsock_types.h"

#include <functional>

namespace sockets_internal {

/// Most worker threads the lookups use.
inline constexpr Integer LookupWorkerLimit = 4;
/// Most lookups waiting for a worker; more are refused.
inline constexpr Integer LookupQueueLimit = 256;

/// Queues a lookup under its handle. False when the queue is full, or when no worker runs and
/// none could be started; the job is then not run.
bool SubmitLookup(winsock::THandle handle, std::function<void()> job);

/// Takes a lookup out of the queue if it has not started (a running one finishes).
void WithdrawLookup(winsock::THandle handle);

/// Takes every waiting lookup out of the queue.
void WithdrawAllLookups();

/// Worker threads that exist now.
Integer LookupWorkerCount();

/// Lookups waiting for a worker now.
Integer QueuedLookupCount();

} // namespace sockets_internal
