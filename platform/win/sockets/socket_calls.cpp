// The socket calls of the sockets interface over the system's sockets.

#include "platform/win/errors.h"
#include "platform/win/sockets/internal/interface_state.h"
#include "platform/win/sockets/internal/posix_sockets.h"
#include "platform/win/sockets/internal/socket_records.h"
#include "platform/win/sockets/winsock.h"
#include "platform/win/window_core.h"

#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

using namespace sockets_internal;

namespace winsock {

namespace {

std::mutex g_startupMutex;
Integer g_startupCount = 0;

constexpr Word kHighestVersion = 0x0202; // 2.2: major version in the low byte

Integer VersionOrder(Word version)
{
    return (version & 0xFF) * 256 + (version >> 8);
}

template<class T>
T Failure(Integer error, T result)
{
    WSASetLastError(error);
    return result;
}

int Fd(const TSocketRecord &record)
{
    return record.Fd;
}

// The record of a usable socket; null (with the last error set) otherwise.
TSocketRecordPtr Socket(TSocket s)
{
    if (!CheckStarted()) {
        return nullptr;
    }
    TSocketRecordPtr record = FindSocket(s);
    if (!record) {
        WSASetLastError(WSAENOTSOCK);
    }
    return record;
}

// An Internet address argument; false (with the last error set) when it is not one.
bool ReadAddress(const TSockAddr *name, Integer length, TSockAddrIn &address)
{
    if (name == nullptr || length < static_cast<Integer>(sizeof(TSockAddrIn))) {
        WSASetLastError(WSAEFAULT);
        return false;
    }
    std::memcpy(static_cast<void *>(&address), name, sizeof address);
    if (address.sin_family != AF_INET) {
        WSASetLastError(WSAEAFNOSUPPORT);
        return false;
    }
    return true;
}

bool WriteAddress(const TSockAddrIn &address, TSockAddr *name, Integer *length)
{
    if (name == nullptr || length == nullptr) {
        return true;
    }
    if (*length < static_cast<Integer>(sizeof(TSockAddrIn))) {
        WSASetLastError(WSAEFAULT);
        return false;
    }
    std::memcpy(static_cast<void *>(name), &address, sizeof address);
    *length = sizeof address;
    return true;
}

// Runs a system call with the lock released when the socket blocks, so that a blocking call
// holds up no other socket.
template<class F>
auto Call(std::unique_lock<std::recursive_mutex> &lock, const TSocketRecord &record, F call)
{
    if (record.NonBlocking) {
        return call();
    }
    lock.unlock();
    auto result = call();
    lock.lock();
    return result;
}

// getsockname and getpeername: the local or the peer address of a socket.
Integer AddressQuery(TSocket s,
                     TSockAddr *name,
                     Integer *nameLength,
                     int (*query)(int, TSockAddrIn &, Integer &))
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (name == nullptr || nameLength == nullptr) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    TSockAddrIn address;
    Integer error = 0;
    if (query(Fd(*record), address, error) < 0) {
        return Failure(error, SOCKET_ERROR);
    }
    return WriteAddress(address, name, nameLength) ? 0 : SOCKET_ERROR;
}

bool OptionOf(Integer level, Integer name, TSysOption &option)
{
    struct TEntry
    {
        Integer Level, Name;
        TSysOption Option;
    };
    static const TEntry entries[] = {
        {SOL_SOCKET, SO_DEBUG, TSysOption::Debug},
        {SOL_SOCKET, SO_ACCEPTCONN, TSysOption::AcceptConn},
        {SOL_SOCKET, SO_REUSEADDR, TSysOption::ReuseAddr},
        {SOL_SOCKET, SO_KEEPALIVE, TSysOption::KeepAlive},
        {SOL_SOCKET, SO_DONTROUTE, TSysOption::DontRoute},
        {SOL_SOCKET, SO_BROADCAST, TSysOption::Broadcast},
        {SOL_SOCKET, SO_OOBINLINE, TSysOption::OobInline},
        {SOL_SOCKET, SO_SNDBUF, TSysOption::SndBuf},
        {SOL_SOCKET, SO_RCVBUF, TSysOption::RcvBuf},
        {SOL_SOCKET, SO_ERROR, TSysOption::Error},
        {SOL_SOCKET, SO_TYPE, TSysOption::Type},
        {IPPROTO_TCP, TCP_NODELAY, TSysOption::TcpNoDelay},
        {IPPROTO_IP, IP_MULTICAST_TTL, TSysOption::MulticastTtl},
        {IPPROTO_IP, IP_MULTICAST_LOOP, TSysOption::MulticastLoop},
    };
    for (const TEntry &e : entries) {
        if (e.Level == level && e.Name == name) {
            option = e.Option;
            return true;
        }
    }
    return false;
}

// A send that would block, or that the system cut short, asks for FD_WRITE once the socket
// takes more: the system takes part of a send where the platform would have taken all of it.
void NoteShortSend(const TSocketRecordPtr &record, long sent, Integer length, Integer error)
{
    if ((sent < 0 && error == WSAEWOULDBLOCK) || (sent >= 0 && sent < length)) {
        record->WriteWanted = true;
        UpdateWatch(record);
    }
}

bool IsReadOnly(TSysOption option)
{
    return option == TSysOption::AcceptConn || option == TSysOption::Error
           || option == TSysOption::Type;
}

} // namespace

} // namespace winsock

namespace sockets_internal {

bool CheckStarted()
{
    std::lock_guard lock(winsock::g_startupMutex);
    if (winsock::g_startupCount > 0) {
        return true;
    }
    winsock::WSASetLastError(winsock::WSANOTINITIALISED);
    return false;
}

} // namespace sockets_internal

namespace winsock {

Integer WSAStartup(Word versionRequested, TWSAData *data)
{
    if (VersionOrder(versionRequested) < VersionOrder(0x0001)) {
        return WSAVERNOTSUPPORTED;
    }
    if (data == nullptr) {
        return WSAEFAULT;
    }
    *data = TWSAData{};
    data->wVersion = VersionOrder(versionRequested) < VersionOrder(kHighestVersion)
                         ? versionRequested
                         : kHighestVersion;
    data->wHighVersion = kHighestVersion;
    std::snprintf(data->szDescription, sizeof data->szDescription, "Quillon sockets");
    std::snprintf(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
    std::lock_guard lock(g_startupMutex);
    ++g_startupCount;
    return 0;
}

Integer WSACleanup()
{
    {
        std::lock_guard lock(g_startupMutex);
        if (g_startupCount == 0) {
            return Failure(WSANOTINITIALISED, SOCKET_ERROR);
        }
        if (--g_startupCount > 0) {
            return 0;
        }
    }
    CancelAllLookups();
    CloseAllSockets();
    return 0;
}

Integer WSAGetLastError()
{
    return static_cast<Integer>(GetLastError());
}

void WSASetLastError(Integer error)
{
    SetLastError(static_cast<DWORD>(error));
}

TSocket socket(Integer af, Integer type, Integer protocol)
{
    if (!CheckStarted()) {
        return INVALID_SOCKET;
    }
    if (af != AF_INET) {
        return Failure(WSAEAFNOSUPPORT, INVALID_SOCKET);
    }
    if (type != SOCK_STREAM && type != SOCK_DGRAM && type != SOCK_RAW) {
        return Failure(WSAESOCKTNOSUPPORT, INVALID_SOCKET);
    }
    Integer error = 0;
    const int fd = SysSocket(type, protocol, error);
    if (fd < 0) {
        return Failure(error, INVALID_SOCKET);
    }
    auto record = std::make_shared<TSocketRecord>();
    record->Handle = NewSocketHandle();
    record->Fd = fd;
    record->Type = type;
    AddSocket(record);
    return record->Handle;
}

Integer closesocket(TSocket s)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    RemoveSocket(record);
    SysClose(Fd(*record));
    return 0;
}

Integer bind(TSocket s, const TSockAddr *name, Integer nameLength)
{
    const TSocketRecordPtr record = Socket(s);
    TSockAddrIn address;
    if (!record || !ReadAddress(name, nameLength, address)) {
        return SOCKET_ERROR;
    }
    Integer error = 0;
    return SysBind(Fd(*record), address, error) < 0 ? Failure(error, SOCKET_ERROR) : 0;
}

Integer connect(TSocket s, const TSockAddr *name, Integer nameLength)
{
    const TSocketRecordPtr record = Socket(s);
    TSockAddrIn address;
    if (!record || !ReadAddress(name, nameLength, address)) {
        return SOCKET_ERROR;
    }
    std::unique_lock lock(SocketLock());
    TSocketRecord &r = *record;
    Integer error = 0;
    if (r.Type != SOCK_STREAM) {
        // A datagram socket only remembers its peer.
        if (SysConnect(Fd(r), address, error) < 0) {
            return Failure(error, SOCKET_ERROR);
        }
        r.Connected = true;
        return 0;
    }
    if (r.Listening) {
        return Failure(WSAEINVAL, SOCKET_ERROR);
    }
    if (r.Connected) {
        return Failure(WSAEISCONN, SOCKET_ERROR);
    }
    if (r.Connecting) {
        return Failure(WSAEALREADY, SOCKET_ERROR);
    }
    const int result = Call(lock, r, [&] { return SysConnect(Fd(r), address, error); });
    if (!r.NonBlocking) {
        if (result < 0) {
            return Failure(error, SOCKET_ERROR);
        }
        r.Connected = true;
        return 0;
    }
    if (result == 0 || error == WSAECONNREFUSED) {
        // Settled at once; the outcome is still reported the asynchronous way.
        r.ConnectError = result == 0 ? 0 : error;
        if (r.Events != 0) {
            r.Connected = result == 0;
            if ((r.Events & FD_CONNECT) != 0) {
                PostEvent(r, FD_CONNECT, r.ConnectError);
            }
            if (r.Connected && (r.Events & FD_WRITE) != 0) {
                PostEvent(r, FD_WRITE, 0);
            }
        } else {
            r.Connecting = true;
            r.ConnectOutcomeKnown = true;
        }
        UpdateWatch(record);
        return Failure(WSAEWOULDBLOCK, SOCKET_ERROR);
    }
    if (error != WSAEWOULDBLOCK) {
        return Failure(error, SOCKET_ERROR);
    }
    r.Connecting = true;
    UpdateWatch(record);
    return Failure(WSAEWOULDBLOCK, SOCKET_ERROR);
}

Integer listen(TSocket s, Integer backlog)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    std::lock_guard lock(SocketLock());
    if (record->Type != SOCK_STREAM) {
        return Failure(WSAEOPNOTSUPP, SOCKET_ERROR);
    }
    if (record->Connected || record->Connecting) {
        return Failure(WSAEISCONN, SOCKET_ERROR);
    }
    Integer error = 0;
    if (SysListen(Fd(*record), std::min(backlog, 4096), error) < 0) {
        return Failure(error, SOCKET_ERROR);
    }
    record->Listening = true;
    UpdateWatch(record);
    return 0;
}

TSocket accept(TSocket s, TSockAddr *addr, Integer *addrLength)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return INVALID_SOCKET;
    }
    if (addr != nullptr
        && (addrLength == nullptr || *addrLength < static_cast<Integer>(sizeof(TSockAddrIn)))) {
        return Failure(WSAEFAULT, INVALID_SOCKET);
    }
    std::unique_lock lock(SocketLock());
    TSocketRecord &r = *record;
    if (!r.Listening) {
        return Failure(WSAEINVAL, INVALID_SOCKET);
    }
    Integer error = 0;
    TSockAddrIn peer;
    const int fd = Call(lock, r, [&] { return SysAccept(Fd(r), &peer, r.NonBlocking, error); });
    r.AcceptEnabled = true;
    UpdateWatch(record);
    if (fd < 0) {
        return Failure(error, INVALID_SOCKET);
    }
    auto accepted = std::make_shared<TSocketRecord>();
    accepted->Handle = NewSocketHandle();
    accepted->Fd = fd;
    accepted->Type = SOCK_STREAM;
    accepted->NonBlocking = r.NonBlocking;
    accepted->Connected = true;
    accepted->FreshlyAccepted = true;
    AddSocket(accepted);
    WriteAddress(peer, addr, addrLength);
    return accepted->Handle;
}

Integer send(TSocket s, const void *buffer, Integer length, Integer flags)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (length < 0 || (buffer == nullptr && length > 0)) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    std::unique_lock lock(SocketLock());
    TSocketRecord &r = *record;
    if (r.Type == SOCK_STREAM && !r.Connected) {
        return Failure(WSAENOTCONN, SOCKET_ERROR);
    }
    if (r.ShutSend) {
        return Failure(WSAESHUTDOWN, SOCKET_ERROR);
    }
    Integer error = 0;
    const TSysIo io{(flags & MSG_OOB) != 0, false, r.NonBlocking};
    const long n = Call(lock, r, [&] { return SysSend(Fd(r), buffer, size_t(length), io, error); });
    NoteShortSend(record, n, length, error);
    return n < 0 ? Failure(error, SOCKET_ERROR) : static_cast<Integer>(n);
}

Integer sendto(TSocket s,
               const void *buffer,
               Integer length,
               Integer flags,
               const TSockAddr *to,
               Integer toLength)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (record->Type == SOCK_STREAM) {
        return send(s, buffer, length, flags); // a connection has its peer already
    }
    TSockAddrIn address;
    if (!ReadAddress(to, toLength, address)) {
        return SOCKET_ERROR;
    }
    if (length < 0 || (buffer == nullptr && length > 0)) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    std::unique_lock lock(SocketLock());
    TSocketRecord &r = *record;
    Integer error = 0;
    const TSysIo io{(flags & MSG_OOB) != 0, false, r.NonBlocking};
    const long n = Call(
        lock, r, [&] { return SysSendTo(Fd(r), buffer, size_t(length), io, address, error); });
    NoteShortSend(record, n, length, error);
    return n < 0 ? Failure(error, SOCKET_ERROR) : static_cast<Integer>(n);
}

Integer recvfrom(
    TSocket s, void *buffer, Integer length, Integer flags, TSockAddr *from, Integer *fromLength)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (length < 0 || (buffer == nullptr && length > 0)
        || (from != nullptr
            && (fromLength == nullptr
                || *fromLength < static_cast<Integer>(sizeof(TSockAddrIn))))) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    std::unique_lock lock(SocketLock());
    TSocketRecord &r = *record;
    if (r.Listening || (r.Type == SOCK_STREAM && !r.Connected)) {
        return Failure(WSAENOTCONN, SOCKET_ERROR);
    }
    Integer error = 0;
    TSockAddrIn peer;
    const TSysIo io{(flags & MSG_OOB) != 0, (flags & MSG_PEEK) != 0, r.NonBlocking};
    const long n = Call(
        lock, r, [&] { return SysRecvFrom(Fd(r), buffer, size_t(length), io, &peer, error); });
    // Every receive call re-enables the report of the data it was about.
    if (io.OutOfBand) {
        r.UrgentEnabled = true;
    } else {
        r.ReadEnabled = true;
    }
    UpdateWatch(record);
    if (n < 0) {
        return Failure(error, SOCKET_ERROR);
    }
    if (r.Type != SOCK_STREAM) {
        WriteAddress(peer, from, fromLength);
    }
    return static_cast<Integer>(n);
}

Integer recv(TSocket s, void *buffer, Integer length, Integer flags)
{
    return recvfrom(s, buffer, length, flags, nullptr, nullptr);
}

Integer shutdown(TSocket s, Integer how)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (how < SD_RECEIVE || how > SD_BOTH) {
        return Failure(WSAEINVAL, SOCKET_ERROR);
    }
    std::lock_guard lock(SocketLock());
    if (record->Type == SOCK_STREAM && !record->Connected) {
        return Failure(WSAENOTCONN, SOCKET_ERROR);
    }
    Integer error = 0;
    if (SysShutdown(Fd(*record), how, error) < 0) {
        return Failure(error, SOCKET_ERROR);
    }
    if (how != SD_RECEIVE) {
        record->ShutSend = true;
    }
    return 0;
}

Integer ioctlsocket(TSocket s, Integer command, Cardinal *argument)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (argument == nullptr) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    std::lock_guard lock(SocketLock());
    Integer error = 0;
    switch (command) {
    case FIONBIO:
        if (*argument == 0 && record->Events != 0) {
            return Failure(WSAEINVAL, SOCKET_ERROR); // selected sockets stay non-blocking
        }
        record->NonBlocking = *argument != 0;
        SysSetNonBlocking(Fd(*record), record->NonBlocking);
        return 0;
    case FIONREAD: {
        const int count = SysPendingBytes(Fd(*record), error);
        if (count < 0) {
            return Failure(error, SOCKET_ERROR);
        }
        *argument = static_cast<Cardinal>(count);
        return 0;
    }
    case SIOCATMARK:
        *argument = SysPoll(Fd(*record)).Urgent ? 0 : 1;
        return 0;
    default:
        return Failure(WSAEINVAL, SOCKET_ERROR);
    }
}

Integer setsockopt(
    TSocket s, Integer level, Integer optionName, const void *optionValue, Integer optionLength)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    const int fd = Fd(*record);
    Integer error = 0;
    int result = 0;
    const auto need = [&](size_t size) {
        return optionValue != nullptr && optionLength >= static_cast<Integer>(size);
    };
    TSysOption option;
    if (level == SOL_SOCKET && optionName == SO_LINGER) {
        if (!need(sizeof(TLinger))) {
            return Failure(WSAEFAULT, SOCKET_ERROR);
        }
        TLinger value;
        std::memcpy(&value, optionValue, sizeof value);
        result = SysSetLinger(fd, value.l_onoff != 0, value.l_linger, error);
    } else if (level == IPPROTO_IP && optionName == IP_MULTICAST_IF) {
        if (!need(sizeof(TInAddr))) {
            return Failure(WSAEFAULT, SOCKET_ERROR);
        }
        TInAddr value;
        std::memcpy(&value, optionValue, sizeof value);
        result = SysSetMulticastIf(fd, value.S_addr, error);
    } else if (level == IPPROTO_IP
               && (optionName == IP_ADD_MEMBERSHIP || optionName == IP_DROP_MEMBERSHIP)) {
        if (!need(sizeof(TIpMreq))) {
            return Failure(WSAEFAULT, SOCKET_ERROR);
        }
        TIpMreq value;
        std::memcpy(&value, optionValue, sizeof value);
        result = SysMembership(fd,
                               optionName == IP_ADD_MEMBERSHIP,
                               value.imr_multiaddr.S_addr,
                               value.imr_interface.S_addr,
                               error);
    } else if (OptionOf(level, optionName, option) && !IsReadOnly(option)) {
        if (!need(sizeof(Integer))) {
            return Failure(WSAEFAULT, SOCKET_ERROR);
        }
        Integer value = 0;
        std::memcpy(&value, optionValue, sizeof value);
        const bool boolean = option != TSysOption::SndBuf && option != TSysOption::RcvBuf
                             && option != TSysOption::MulticastTtl;
        result = SysSetOption(fd, option, boolean ? (value != 0 ? 1 : 0) : value, error);
    } else {
        return Failure(level == SOL_SOCKET || level == IPPROTO_TCP || level == IPPROTO_IP
                           ? WSAENOPROTOOPT
                           : WSAEINVAL,
                       SOCKET_ERROR);
    }
    return result < 0 ? Failure(error, SOCKET_ERROR) : 0;
}

Integer
getsockopt(TSocket s, Integer level, Integer optionName, void *optionValue, Integer *optionLength)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    const int fd = Fd(*record);
    Integer error = 0;
    const auto fits = [&](size_t size) {
        return optionValue != nullptr && optionLength != nullptr
               && *optionLength >= static_cast<Integer>(size);
    };
    const auto put = [&](const auto &value) {
        std::memcpy(optionValue, &value, sizeof value);
        *optionLength = sizeof value;
        return 0;
    };
    TSysOption option;
    if (level == SOL_SOCKET && optionName == SO_LINGER) {
        bool on = false;
        int seconds = 0;
        if (!fits(sizeof(TLinger))) {
            return Failure(WSAEFAULT, SOCKET_ERROR);
        }
        if (SysGetLinger(fd, on, seconds, error) < 0) {
            return Failure(error, SOCKET_ERROR);
        }
        return put(TLinger{static_cast<Word>(on ? 1 : 0), static_cast<Word>(seconds)});
    }
    if (level == IPPROTO_IP && optionName == IP_MULTICAST_IF) {
        TInAddr value;
        if (!fits(sizeof value)) {
            return Failure(WSAEFAULT, SOCKET_ERROR);
        }
        if (SysGetMulticastIf(fd, value.S_addr, error) < 0) {
            return Failure(error, SOCKET_ERROR);
        }
        return put(value);
    }
    if (!OptionOf(level, optionName, option)) {
        return Failure(WSAENOPROTOOPT, SOCKET_ERROR);
    }
    if (!fits(sizeof(Integer))) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    int value = 0;
    if (SysGetOption(fd, option, value, error) < 0) {
        return Failure(error, SOCKET_ERROR);
    }
    return put(static_cast<Integer>(value));
}

Integer getsockname(TSocket s, TSockAddr *name, Integer *nameLength)
{
    return AddressQuery(s, name, nameLength, &SysSockName);
}

Integer getpeername(TSocket s, TSockAddr *name, Integer *nameLength)
{
    return AddressQuery(s, name, nameLength, &SysPeerName);
}

Integer WSAIoctl(TSocket s,
                 Cardinal controlCode,
                 const void *inBuffer,
                 Cardinal inLength,
                 void *,
                 Cardinal,
                 Cardinal *bytesReturned)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (bytesReturned != nullptr) {
        *bytesReturned = 0;
    }
    if (controlCode != SIO_KEEPALIVE_VALS) {
        return Failure(WSAEOPNOTSUPP, SOCKET_ERROR);
    }
    if (inBuffer == nullptr || inLength < sizeof(TTcpKeepAlive)) {
        return Failure(WSAEFAULT, SOCKET_ERROR);
    }
    TTcpKeepAlive values;
    std::memcpy(&values, inBuffer, sizeof values);
    const int fd = Fd(*record);
    Integer error = 0;
    // The system counts keep-alive times in whole seconds.
    const auto seconds = [](Cardinal ms) { return int(std::max<Cardinal>(1, (ms + 999) / 1000)); };
    if (SysSetOption(fd, TSysOption::KeepAlive, values.onoff != 0 ? 1 : 0, error) < 0
        || (values.onoff != 0
            && (SysSetOption(fd, TSysOption::TcpKeepIdle, seconds(values.keepalivetime), error) < 0
                || SysSetOption(
                       fd, TSysOption::TcpKeepInterval, seconds(values.keepaliveinterval), error)
                       < 0))) {
        return Failure(error, SOCKET_ERROR);
    }
    return 0;
}

Integer WSAAsyncSelect(TSocket s, HWND window, UINT message, Integer events)
{
    const TSocketRecordPtr record = Socket(s);
    if (!record) {
        return SOCKET_ERROR;
    }
    if (events != 0 && !IsWindow(window)) {
        return Failure(WSAEINVAL, SOCKET_ERROR);
    }
    std::lock_guard lock(SocketLock());
    if (!record->NonBlocking) {
        record->NonBlocking = true;
        SysSetNonBlocking(Fd(*record), true);
    }
    SelectEvents(record, window, message, events);
    return 0;
}

Cardinal inet_addr(const char *text)
{
    return text == nullptr ? INADDR_NONE : SysInetAddr(text);
}

char *inet_ntoa(TInAddr address)
{
    thread_local char text[16];
    const auto *b = reinterpret_cast<const unsigned char *>(&address.S_addr);
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return text;
}

Word htons(Word value)
{
    return qToBigEndian(value);
}

Word ntohs(Word value)
{
    return qFromBigEndian(value);
}

Cardinal htonl(Cardinal value)
{
    return qToBigEndian(value);
}

Cardinal ntohl(Cardinal value)
{
    return qFromBigEndian(value);
}

} // namespace winsock
