#pragma once

// The platform calls of the socket layer. Each starts the sockets interface first when it is
// not running yet (a socket needs it from its first call on), so the interface runs exactly
// while sockets use it.

#include "net/socket/winsock_binding.h"
#include "platform/win/sockets/winsock.h"

namespace wsocket_calls {

using namespace winsock;

inline Integer WSocket_WSAGetLastError()
{
    LoadWinsock();
    return winsock::WSAGetLastError();
}

inline void WSocket_WSASetLastError(Integer Error)
{
    LoadWinsock();
    winsock::WSASetLastError(Error);
}

inline TSocket WSocket_socket(Integer Af, Integer Type, Integer Protocol)
{
    LoadWinsock();
    return winsock::socket(Af, Type, Protocol);
}

inline Integer WSocket_closesocket(TSocket S)
{
    LoadWinsock();
    return winsock::closesocket(S);
}

inline Integer WSocket_shutdown(TSocket S, Integer How)
{
    LoadWinsock();
    return winsock::shutdown(S, How);
}

inline Integer WSocket_bind(TSocket S, const TSockAddrIn &Addr)
{
    LoadWinsock();
    return winsock::bind(S, reinterpret_cast<const TSockAddr *>(&Addr), sizeof Addr);
}

inline Integer WSocket_connect(TSocket S, const TSockAddrIn &Addr)
{
    LoadWinsock();
    return winsock::connect(S, reinterpret_cast<const TSockAddr *>(&Addr), sizeof Addr);
}

inline Integer WSocket_listen(TSocket S, Integer Backlog)
{
    LoadWinsock();
    return winsock::listen(S, Backlog);
}

inline TSocket WSocket_accept(TSocket S, TSockAddrIn *Addr, Integer *AddrLen)
{
    LoadWinsock();
    return winsock::accept(S, reinterpret_cast<TSockAddr *>(Addr), AddrLen);
}

inline Integer WSocket_send(TSocket S, const void *Buf, Integer Len, Integer Flags)
{
    LoadWinsock();
    return winsock::send(S, Buf, Len, Flags);
}

inline Integer WSocket_sendto(
    TSocket S, const void *Buf, Integer Len, Integer Flags, const TSockAddrIn &To, Integer ToLen)
{
    LoadWinsock();
    return winsock::sendto(S, Buf, Len, Flags, reinterpret_cast<const TSockAddr *>(&To), ToLen);
}

inline Integer WSocket_recv(TSocket S, void *Buf, Integer Len, Integer Flags)
{
    LoadWinsock();
    return winsock::recv(S, Buf, Len, Flags);
}

inline Integer WSocket_recvfrom(
    TSocket S, void *Buf, Integer Len, Integer Flags, TSockAddrIn &From, Integer &FromLen)
{
    LoadWinsock();
    return winsock::recvfrom(S, Buf, Len, Flags, reinterpret_cast<TSockAddr *>(&From), &FromLen);
}

inline Integer WSocket_ioctlsocket(TSocket S, Integer Cmd, Cardinal &Arg)
{
    LoadWinsock();
    return winsock::ioctlsocket(S, Cmd, &Arg);
}

inline Integer
WSocket_setsockopt(TSocket S, Integer Level, Integer OptName, const void *OptVal, Integer OptLen)
{
    LoadWinsock();
    return winsock::setsockopt(S, Level, OptName, OptVal, OptLen);
}

inline Integer
WSocket_getsockopt(TSocket S, Integer Level, Integer OptName, void *OptVal, Integer &OptLen)
{
    LoadWinsock();
    return winsock::getsockopt(S, Level, OptName, OptVal, &OptLen);
}

inline Integer WSocket_getsockname(TSocket S, TSockAddrIn &Name, Integer &NameLen)
{
    LoadWinsock();
    return winsock::getsockname(S, reinterpret_cast<TSockAddr *>(&Name), &NameLen);
}

inline Integer WSocket_getpeername(TSocket S, TSockAddrIn &Name, Integer &NameLen)
{
    LoadWinsock();
    return winsock::getpeername(S, reinterpret_cast<TSockAddr *>(&Name), &NameLen);
}

inline Integer WSocket_WSAIoctl(TSocket S,
                                Cardinal Code,
                                const void *In,
                                Cardinal InLen,
                                void *Out,
                                Cardinal OutLen,
                                Cardinal &Returned)
{
    LoadWinsock2();
    return winsock::WSAIoctl(S, Code, In, InLen, Out, OutLen, &Returned);
}

inline Integer WSocket_WSAAsyncSelect(TSocket S, HWND Window, UINT Msg, Integer Events)
{
    LoadWinsock();
    return winsock::WSAAsyncSelect(S, Window, Msg, Events);
}

inline THandle
WSocket_WSAAsyncGetHostByName(HWND Window, UINT Msg, const char *Name, char *Buf, Integer BufLen)
{
    LoadWinsock();
    return winsock::WSAAsyncGetHostByName(Window, Msg, Name, Buf, BufLen);
}

inline THandle WSocket_WSAAsyncGetHostByAddr(
    HWND Window, UINT Msg, const char *Addr, Integer Len, Integer Type, char *Buf, Integer BufLen)
{
    LoadWinsock();
    return winsock::WSAAsyncGetHostByAddr(Window, Msg, Addr, Len, Type, Buf, BufLen);
}

inline Integer WSocket_WSACancelAsyncRequest(THandle Handle)
{
    LoadWinsock();
    return winsock::WSACancelAsyncRequest(Handle);
}

inline THostEnt *WSocket_gethostbyaddr(const char *Addr, Integer Len, Integer Type)
{
    LoadWinsock();
    return winsock::gethostbyaddr(Addr, Len, Type);
}

inline Cardinal WSocket_inet_addr(const QString &Text)
{
    LoadWinsock();
    return winsock::inet_addr(Text.toUtf8().constData());
}

/// The dotted form of an address in network order.
inline QString WSocket_inet_ntoa(Cardinal Address)
{
    LoadWinsock();
    TInAddr a;
    a.S_addr = Address;
    return QString::fromLatin1(winsock::inet_ntoa(a));
}

} // namespace wsocket_calls
