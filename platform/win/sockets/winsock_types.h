#pragma once

// Types, records, error numbers and network-event bits of the sockets interface, with their
// original values and layouts. This header holds only names the system's own socket headers do
// not use, so it may be included anywhere; winsock.h adds the rest.

#include "platform/win/messages.h"

#include <cstdint>

namespace winsock {

/// A socket handle; INVALID_SOCKET when there is none.
using TSocket = std::intptr_t;
inline constexpr TSocket INVALID_SOCKET = -1;
/// The result of a failed call; WSAGetLastError tells why.
inline constexpr Integer SOCKET_ERROR = -1;

/// The handle of an asynchronous lookup (never 0).
using THandle = UINT_PTR;

// Network events of WSAAsyncSelect: the low word of the notification's lParam.
inline constexpr Integer FD_READ = 0x01;
inline constexpr Integer FD_WRITE = 0x02;
inline constexpr Integer FD_OOB = 0x04;
inline constexpr Integer FD_ACCEPT = 0x08;
inline constexpr Integer FD_CONNECT = 0x10;
inline constexpr Integer FD_CLOSE = 0x20;

// Error numbers.
inline constexpr Integer WSABASEERR = 10000;
inline constexpr Integer WSAEINTR = 10004;
inline constexpr Integer WSAEBADF = 10009;
inline constexpr Integer WSAEACCES = 10013;
inline constexpr Integer WSAEFAULT = 10014;
inline constexpr Integer WSAEINVAL = 10022;
inline constexpr Integer WSAEMFILE = 10024;
inline constexpr Integer WSAEWOULDBLOCK = 10035;
inline constexpr Integer WSAEINPROGRESS = 10036;
inline constexpr Integer WSAEALREADY = 10037;
inline constexpr Integer WSAENOTSOCK = 10038;
inline constexpr Integer WSAEDESTADDRREQ = 10039;
inline constexpr Integer WSAEMSGSIZE = 10040;
inline constexpr Integer WSAEPROTOTYPE = 10041;
inline constexpr Integer WSAENOPROTOOPT = 10042;
inline constexpr Integer WSAEPROTONOSUPPORT = 10043;
inline constexpr Integer WSAESOCKTNOSUPPORT = 10044;
inline constexpr Integer WSAEOPNOTSUPP = 10045;
inline constexpr Integer WSAEPFNOSUPPORT = 10046;
inline constexpr Integer WSAEAFNOSUPPORT = 10047;
inline constexpr Integer WSAEADDRINUSE = 10048;
inline constexpr Integer WSAEADDRNOTAVAIL = 10049;
inline constexpr Integer WSAENETDOWN = 10050;
inline constexpr Integer WSAENETUNREACH = 10051;
inline constexpr Integer WSAENETRESET = 10052;
inline constexpr Integer WSAECONNABORTED = 10053;
inline constexpr Integer WSAECONNRESET = 10054;
inline constexpr Integer WSAENOBUFS = 10055;
inline constexpr Integer WSAEISCONN = 10056;
inline constexpr Integer WSAENOTCONN = 10057;
inline constexpr Integer WSAESHUTDOWN = 10058;
inline constexpr Integer WSAETOOMANYREFS = 10059;
inline constexpr Integer WSAETIMEDOUT = 10060;
inline constexpr Integer WSAECONNREFUSED = 10061;
inline constexpr Integer WSAELOOP = 10062;
inline constexpr Integer WSAENAMETOOLONG = 10063;
inline constexpr Integer WSAEHOSTDOWN = 10064;
inline constexpr Integer WSAEHOSTUNREACH = 10065;
inline constexpr Integer WSAENOTEMPTY = 10066;
inline constexpr Integer WSAEPROCLIM = 10067;
inline constexpr Integer WSAEUSERS = 10068;
inline constexpr Integer WSAEDQUOT = 10069;
inline constexpr Integer WSAESTALE = 10070;
inline constexpr Integer WSAEREMOTE = 10071;
inline constexpr Integer WSASYSNOTREADY = 10091;
inline constexpr Integer WSAVERNOTSUPPORTED = 10092;
inline constexpr Integer WSANOTINITIALISED = 10093;
inline constexpr Integer WSAHOST_NOT_FOUND = 11001;
inline constexpr Integer WSATRY_AGAIN = 11002;
inline constexpr Integer WSANO_RECOVERY = 11003;
inline constexpr Integer WSANO_DATA = 11004;

/// Buffer size that always holds the result of an asynchronous lookup.
inline constexpr Integer MAXGETHOSTSTRUCT = 1024;

/// An IPv4 address in network byte order.
struct TInAddr
{
    Cardinal S_addr = 0;
};

/// An Internet socket address: family, port and address in network order, 8 zero bytes.
struct TSockAddrIn
{
    Word sin_family = 0;
    Word sin_port = 0;
    TInAddr sin_addr;
    char sin_zero[8] = {};
};

/// A socket address of any family (the calls take Internet addresses only).
struct TSockAddr
{
    Word sa_family = 0;
    char sa_data[14] = {};
};

static_assert(sizeof(TSockAddrIn) == 16 && sizeof(TSockAddr) == 16);

/// SO_LINGER's value: on or off, and the seconds a close may wait for unsent data.
struct TLinger
{
    Word l_onoff = 0;
    Word l_linger = 0;
};

/// IP_ADD_MEMBERSHIP's and IP_DROP_MEMBERSHIP's value.
struct TIpMreq
{
    TInAddr imr_multiaddr;
    TInAddr imr_interface;
};

/// SIO_KEEPALIVE_VALS's input: on or off, then the idle time and the probe interval in ms.
struct TTcpKeepAlive
{
    Cardinal onoff = 0;
    Cardinal keepalivetime = 0;
    Cardinal keepaliveinterval = 0;
};

/// A host entry: the official name, the aliases and the addresses (each h_length bytes in
/// network order), both lists ending with a null pointer.
struct THostEnt
{
    char *h_name = nullptr;
    char **h_aliases = nullptr;
    std::int16_t h_addrtype = 0;
    std::int16_t h_length = 0;
    char **h_addr_list = nullptr;
};

/// A service entry; s_port is in network order.
struct TServEnt
{
    char *s_name = nullptr;
    char **s_aliases = nullptr;
    std::int16_t s_port = 0;
    char *s_proto = nullptr;
};

/// A protocol entry.
struct TProtoEnt
{
    char *p_name = nullptr;
    char **p_aliases = nullptr;
    std::int16_t p_proto = 0;
};

inline constexpr Integer WSADESCRIPTION_LEN = 256;
inline constexpr Integer WSASYS_STATUS_LEN = 128;

/// What WSAStartup reports.
struct TWSAData
{
    Word wVersion = 0;
    Word wHighVersion = 0;
    char szDescription[WSADESCRIPTION_LEN + 1] = {};
    char szSystemStatus[WSASYS_STATUS_LEN + 1] = {};
    Word iMaxSockets = 0;
    Word iMaxUdpDg = 0;
    char *lpVendorInfo = nullptr;
};

/// The lParam of a network-event notification: the event and the error number.
inline constexpr LPARAM WSAMAKESELECTREPLY(Word event, Word error)
{
    return MAKELPARAM(event, error);
}

/// The lParam of a lookup's completion: the buffer length needed and the error number.
inline constexpr LPARAM WSAMAKEASYNCREPLY(Word bufferLength, Word error)
{
    return MAKELPARAM(bufferLength, error);
}

inline constexpr Word WSAGETSELECTEVENT(LPARAM lParam)
{
    return LOWORD(static_cast<UINT_PTR>(lParam));
}

inline constexpr Word WSAGETSELECTERROR(LPARAM lParam)
{
    return HIWORD(static_cast<UINT_PTR>(lParam));
}

inline constexpr Word WSAGETASYNCBUFLEN(LPARAM lParam)
{
    return LOWORD(static_cast<UINT_PTR>(lParam));
}

inline constexpr Word WSAGETASYNCERROR(LPARAM lParam)
{
    return HIWORD(static_cast<UINT_PTR>(lParam));
}

} // namespace winsock
