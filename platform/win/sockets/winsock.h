#pragma once

// The sockets interface of the desktop platform over the system's own sockets: Internet (IPv4)
// stream, datagram and raw sockets with the original call names, option numbers and error
// numbers, the asynchronous-select model and asynchronous host lookups.
//
// Asynchronous select: WSAAsyncSelect(s, window, message, events) makes the socket non-blocking
// and posts `message` to `window` (wParam = the socket, lParam = WSAMAKESELECTREPLY(event,
// error)) when one of the requested network events happens:
// - FD_CONNECT when a connection attempt ends (error 0 or why it failed; a connect call itself
//   always answers WSAEWOULDBLOCK), followed by FD_WRITE when it succeeded;
// - FD_READ when data waits; it is posted once and then again only after a recv, recvfrom or
//   accept call has re-enabled it (and data still waits);
// - FD_WRITE after a connection is made, at the first selection of an accepted socket, and
//   when a send that failed with WSAEWOULDBLOCK, or took only part of its bytes, may go on;
// - FD_OOB when urgent data waits (re-enabled by recv with MSG_OOB);
// - FD_ACCEPT when a connection waits on a listening socket (re-enabled by accept);
// - FD_CLOSE once, when the peer has closed its side (error 0, possibly with data still unread)
//   or the connection was reset (the error).
// WSAAsyncSelect(s, window, 0, 0) stops the notifications; notifications already posted stay
// queued. Notifications are watched on the thread that calls WSAAsyncSelect.
//
// Host lookups go through the installed host resolver (host_resolver.h). The asynchronous ones
// run it on a worker thread; the result is written into the caller's buffer on the calling
// thread just before the completion message is posted there, so a request cancelled before
// that never touches the buffer.
//
// Every call needs a successful WSAStartup first (else WSANOTINITIALISED); the last WSACleanup
// closes the sockets that are still open.
//
// The names below are those of the system's socket headers with other values: never include
// this header in a file that includes those.

#include "platform/win/sockets/winsock_types.h"

namespace winsock {

// Address families, socket types and protocols.
inline constexpr Integer AF_UNSPEC = 0;
inline constexpr Integer AF_INET = 2;
inline constexpr Integer PF_INET = AF_INET;
inline constexpr Integer SOCK_STREAM = 1;
inline constexpr Integer SOCK_DGRAM = 2;
inline constexpr Integer SOCK_RAW = 3;
inline constexpr Integer IPPROTO_IP = 0;
inline constexpr Integer IPPROTO_ICMP = 1;
inline constexpr Integer IPPROTO_TCP = 6;
inline constexpr Integer IPPROTO_UDP = 17;
inline constexpr Integer IPPROTO_RAW = 255;

// Addresses in host order (convert with htonl).
inline constexpr Cardinal INADDR_ANY = 0x00000000;
inline constexpr Cardinal INADDR_LOOPBACK = 0x7F000001;
inline constexpr Cardinal INADDR_BROADCAST = 0xFFFFFFFF;
/// What inet_addr answers for a text that is not an address.
inline constexpr Cardinal INADDR_NONE = 0xFFFFFFFF;

inline constexpr Integer SOMAXCONN = 0x7FFFFFFF;

// Socket options: level SOL_SOCKET.
inline constexpr Integer SOL_SOCKET = 0xFFFF;
inline constexpr Integer SO_DEBUG = 0x0001;
inline constexpr Integer SO_ACCEPTCONN = 0x0002;
inline constexpr Integer SO_REUSEADDR = 0x0004;
inline constexpr Integer SO_KEEPALIVE = 0x0008;
inline constexpr Integer SO_DONTROUTE = 0x0010;
inline constexpr Integer SO_BROADCAST = 0x0020;
inline constexpr Integer SO_LINGER = 0x0080;
inline constexpr Integer SO_OOBINLINE = 0x0100;
inline constexpr Integer SO_SNDBUF = 0x1001;
inline constexpr Integer SO_RCVBUF = 0x1002;
inline constexpr Integer SO_ERROR = 0x1007;
inline constexpr Integer SO_TYPE = 0x1008;
// Level IPPROTO_TCP.
inline constexpr Integer TCP_NODELAY = 0x0001;
// Level IPPROTO_IP.
inline constexpr Integer IP_MULTICAST_IF = 2;
inline constexpr Integer IP_MULTICAST_TTL = 3;
inline constexpr Integer IP_MULTICAST_LOOP = 4;
inline constexpr Integer IP_ADD_MEMBERSHIP = 5;
inline constexpr Integer IP_DROP_MEMBERSHIP = 6;

// Flags of send and recv.
inline constexpr Integer MSG_OOB = 0x1;
inline constexpr Integer MSG_PEEK = 0x2;

// shutdown's directions.
inline constexpr Integer SD_RECEIVE = 0;
inline constexpr Integer SD_SEND = 1;
inline constexpr Integer SD_BOTH = 2;

// ioctlsocket's commands.
inline constexpr Integer FIONREAD = 0x4004667F;
inline constexpr Integer FIONBIO = static_cast<Integer>(0x8004667E);
inline constexpr Integer SIOCATMARK = 0x40047307;

// WSAIoctl's control codes.
inline constexpr Cardinal SIO_RCVALL = 0x98000001;
inline constexpr Cardinal SIO_KEEPALIVE_VALS = 0x98000004;

/// Starts the use of the interface; each success needs a WSACleanup. Versions from 1.0 to 2.2
/// are served (the version word holds the major version in its low byte); the data tells the
/// version granted. Returns 0 or the error number (WSAVERNOTSUPPORTED, WSAEFAULT).
Integer WSAStartup(Word versionRequested, TWSAData *data);
/// Ends one WSAStartup; the last one closes the sockets still open.
Integer WSACleanup();
/// The calling thread's last error (the same number as GetLastError).
Integer WSAGetLastError();
void WSASetLastError(Integer error);

/// A new socket of the Internet family; blocking until WSAAsyncSelect or FIONBIO.
TSocket socket(Integer af, Integer type, Integer protocol);
Integer closesocket(TSocket s);
Integer bind(TSocket s, const TSockAddr *name, Integer nameLength);
/// Blocking sockets wait for the connection; non-blocking ones answer WSAEWOULDBLOCK and report
/// the outcome with FD_CONNECT.
Integer connect(TSocket s, const TSockAddr *name, Integer nameLength);
Integer listen(TSocket s, Integer backlog);
/// The connected socket, with the blocking mode of the listening one; the peer's address is
/// stored when addr is given. INVALID_SOCKET on failure.
TSocket accept(TSocket s, TSockAddr *addr, Integer *addrLength);
Integer send(TSocket s, const void *buffer, Integer length, Integer flags);
Integer sendto(TSocket s,
               const void *buffer,
               Integer length,
               Integer flags,
               const TSockAddr *to,
               Integer toLength);
Integer recv(TSocket s, void *buffer, Integer length, Integer flags);
Integer recvfrom(
    TSocket s, void *buffer, Integer length, Integer flags, TSockAddr *from, Integer *fromLength);
Integer shutdown(TSocket s, Integer how);
/// FIONREAD (bytes waiting), FIONBIO (non-zero: non-blocking) and SIOCATMARK (non-zero when no
/// urgent data waits).
Integer ioctlsocket(TSocket s, Integer command, Cardinal *argument);
Integer setsockopt(
    TSocket s, Integer level, Integer optionName, const void *optionValue, Integer optionLength);
Integer
getsockopt(TSocket s, Integer level, Integer optionName, void *optionValue, Integer *optionLength);
Integer getsockname(TSocket s, TSockAddr *name, Integer *nameLength);
Integer getpeername(TSocket s, TSockAddr *name, Integer *nameLength);
/// SIO_KEEPALIVE_VALS sets keep-alive with the given times (whole seconds, at least 1);
/// SIO_RCVALL is not supported here (WSAEOPNOTSUPP).
Integer WSAIoctl(TSocket s,
                 Cardinal controlCode,
                 const void *inBuffer,
                 Cardinal inLength,
                 void *outBuffer,
                 Cardinal outLength,
                 Cardinal *bytesReturned);

/// See the head of this file. WSAEINVAL for a window that does not exist.
Integer WSAAsyncSelect(TSocket s, HWND window, UINT message, Integer events);

/// Looks a host name up on a worker thread; when it ends, the host entry is written into the
/// buffer and `message` is posted to `window` with wParam = the handle and lParam =
/// WSAMAKEASYNCREPLY(length needed, error). A dotted address answers itself. 0 on failure.
THandle WSAAsyncGetHostByName(
    HWND window, UINT message, const char *name, char *buffer, Integer bufferLength);
/// The same for an address (length 4, type AF_INET) to its host entry.
THandle WSAAsyncGetHostByAddr(HWND window,
                              UINT message,
                              const char *address,
                              Integer length,
                              Integer type,
                              char *buffer,
                              Integer bufferLength);
/// Cancels a pending lookup: no message is posted for it and its buffer is left alone.
/// WSAEINVAL when the handle is not pending (unknown or already completed).
Integer WSACancelAsyncRequest(THandle handle);

/// Blocking lookups. The entries are the calling thread's and stay valid until its next call
/// of the same function; null on failure (WSAHOST_NOT_FOUND, WSANO_DATA, ...).
THostEnt *gethostbyname(const char *name);
THostEnt *gethostbyaddr(const char *address, Integer length, Integer type);
Integer gethostname(char *name, Integer nameLength);
TServEnt *getservbyname(const char *name, const char *protocol);
TProtoEnt *getprotobyname(const char *name);

/// A dotted address (also the shorter and octal or hexadecimal forms) in network order;
/// INADDR_NONE when the text is none.
Cardinal inet_addr(const char *text);
/// The dotted form of an address, in a buffer of the calling thread.
char *inet_ntoa(TInAddr address);

Word htons(Word value);
Word ntohs(Word value);
Cardinal htonl(Cardinal value);
Cardinal ntohl(Cardinal value);

} // namespace winsock
