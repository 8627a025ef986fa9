#pragma once

// The system calls under the sockets interface, in neutral terms: the only place that includes
// the system's socket headers (whose names clash with the interface's). Failures return -1 and
// store the matching interface error number in `error`.

#include "platform/win/sockets/host_resolver.h"
#include "platform/win/sockets/winsock_types.h"

#include <QByteArray>
#include <QList>

#include <cstddef>

namespace sockets_internal {

using winsock::TSockAddrIn;

/// The interface error number of a system error number.
Integer ErrorFromErrno(int err);

int SysSocket(Integer type, Integer protocol, Integer &error);
void SysClose(int fd);
bool SysSetNonBlocking(int fd, bool on);
int SysBind(int fd, const TSockAddrIn &address, Integer &error);
/// A connection in progress is the error WSAEWOULDBLOCK.
int SysConnect(int fd, const TSockAddrIn &address, Integer &error);
int SysListen(int fd, Integer backlog, Integer &error);
int SysAccept(int fd, TSockAddrIn *peer, bool nonBlocking, Integer &error);

struct TSysIo
{
    bool OutOfBand = false;
    bool Peek = false;
    bool DontWait = false;
};

/// A broken pipe is reported as WSAECONNRESET; callers that know better say so.
long SysSend(int fd, const void *buffer, std::size_t length, TSysIo io, Integer &error);
long SysSendTo(int fd,
               const void *buffer,
               std::size_t length,
               TSysIo io,
               const TSockAddrIn &to,
               Integer &error);
long SysRecv(int fd, void *buffer, std::size_t length, TSysIo io, Integer &error);
long SysRecvFrom(
    int fd, void *buffer, std::size_t length, TSysIo io, TSockAddrIn *from, Integer &error);
int SysShutdown(int fd, Integer how, Integer &error);
/// Bytes waiting to be read.
int SysPendingBytes(int fd, Integer &error);
/// 1 when the read position is at the urgent mark, 0 when not.
int SysAtMark(int fd, Integer &error);
int SysSockName(int fd, TSockAddrIn &address, Integer &error);
int SysPeerName(int fd, TSockAddrIn &address, Integer &error);

enum class TSysOption {
    Debug,
    AcceptConn,
    ReuseAddr,
    KeepAlive,
    DontRoute,
    Broadcast,
    OobInline,
    SndBuf,
    RcvBuf,
    Error,
    Type,
    TcpNoDelay,
    TcpKeepIdle,
    TcpKeepInterval,
    MulticastTtl,
    MulticastLoop,
};

/// An integer option; Error answers an interface error number, Type an interface socket type.
int SysGetOption(int fd, TSysOption option, int &value, Integer &error);
int SysSetOption(int fd, TSysOption option, int value, Integer &error);
int SysGetLinger(int fd, bool &on, int &seconds, Integer &error);
int SysSetLinger(int fd, bool on, int seconds, Integer &error);
/// The multicast interface (network order).
int SysGetMulticastIf(int fd, Cardinal &address, Integer &error);
int SysSetMulticastIf(int fd, Cardinal address, Integer &error);
int SysMembership(int fd, bool add, Cardinal group, Cardinal interface, Integer &error);

/// What a socket has to report right now, without waiting.
struct TSysPoll
{
    bool Readable = false;   // data, an end of stream or an error waits
    bool PeerClosed = false; // the peer has closed its sending side
    bool Failed = false;     // an error or a hang-up is pending
    bool Urgent = false;     // urgent data waits
};
TSysPoll SysPoll(int fd);

// Names. These read the system's tables and resolver.
Integer SysHostName(QByteArray &name);
Integer SysLookupName(const QByteArray &name, winsock::THostEntry &entry);
Integer SysLookupAddress(Cardinal address, winsock::THostEntry &entry);
/// A service of a protocol (an empty protocol matches any); the port in network order.
bool SysService(const QByteArray &name,
                const QByteArray &protocol,
                QByteArray &officialName,
                QList<QByteArray> &aliases,
                Word &port,
                QByteArray &officialProtocol);
bool SysProtocol(const QByteArray &name,
                 QByteArray &officialName,
                 QList<QByteArray> &aliases,
                 Integer &number);
/// inet_addr's reading of a dotted address (network order), INADDR_NONE for none.
Cardinal SysInetAddr(const char *text);

} // namespace sockets_internal
