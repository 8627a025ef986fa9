#pragma once

// The open sockets of the sockets interface and the asynchronous-select engine: what each
// socket is doing, which network events it may still report, and the notifiers that watch it on
// the selecting thread.

#include "platform/win/sockets/winsock_types.h"

#include <memory>
#include <mutex>

namespace sockets_internal {

class TSocketWatch;

struct TSocketRecord
{
    /// The handle the program sees: never reused, so that a notification still queued for a
    /// closed socket cannot be taken for one of a later socket.
    winsock::TSocket Handle = winsock::INVALID_SOCKET;
    int Fd = -1; // the system descriptor
    Integer Type = 0;
    bool NonBlocking = false;

    bool Listening = false;
    bool Connecting = false;
    bool Connected = false;
    bool ShutSend = false;
    /// Made by accept and not selected yet: its first selection reports FD_WRITE.
    bool FreshlyAccepted = false;
    /// A connection attempt whose outcome was known at once, to report at the next selection.
    bool ConnectOutcomeKnown = false;
    Integer ConnectError = 0;

    // The selection (WSAAsyncSelect).
    HWND Window = nullptr;
    UINT Message = 0;
    Integer Events = 0;

    // Events that may be reported again (re-enabled by the matching call).
    bool ReadEnabled = true;
    bool AcceptEnabled = true;
    bool UrgentEnabled = true;
    bool WriteWanted = false;
    bool CloseReported = false;

    TSocketWatch *Watch = nullptr; // lives on the selecting thread
};

using TSocketRecordPtr = std::shared_ptr<TSocketRecord>;

/// Guards the socket table and every record; the select engine's calls expect it held.
std::recursive_mutex &SocketLock();

/// A handle for a new socket.
winsock::TSocket NewSocketHandle();
/// The record of a handle, or null.
TSocketRecordPtr FindSocket(winsock::TSocket handle);
void AddSocket(const TSocketRecordPtr &record);
/// Forgets the record and stops watching it (the caller closes the descriptor).
void RemoveSocket(const TSocketRecordPtr &record);
/// Closes every socket (the last WSACleanup).
void CloseAllSockets();

/// WSAAsyncSelect's work: a zero event set stops the notifications.
void SelectEvents(const TSocketRecordPtr &record, HWND window, UINT message, Integer events);
/// Reports a network event to the selecting window.
void PostEvent(const TSocketRecord &record, Integer event, Integer error);
/// Brings the notifiers in line with what the socket may still report.
void UpdateWatch(const TSocketRecordPtr &record);

} // namespace sockets_internal
