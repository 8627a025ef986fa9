#pragma once

// The interface's process-wide start count, shared by the call and lookup modules.

#include "platform/win/types.h"

#include <QByteArray>

namespace sockets_internal {

/// True between a successful WSAStartup and the last WSACleanup; otherwise sets the last error
/// to WSANOTINITIALISED and returns false.
bool CheckStarted();

/// Forgets every pending asynchronous lookup (the last WSACleanup): none of them reports.
void CancelAllLookups();

/// Reads a dotted address of four decimal parts (0 to 255, at most three digits each) into
/// network order; false for anything else.
bool ParseDottedQuad(const QByteArray &text, Cardinal &address);

} // namespace sockets_internal
