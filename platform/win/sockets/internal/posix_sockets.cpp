#include "platform/win/sockets/internal/posix_sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace sockets_internal {

namespace {

sockaddr_in ToSystem(const TSockAddrIn &address)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = address.sin_port;
    a.sin_addr.s_addr = address.sin_addr.S_addr;
    return a;
}

TSockAddrIn FromSystem(const sockaddr_in &a)
{
    TSockAddrIn address;
    address.sin_family = 2;
    address.sin_port = a.sin_port;
    address.sin_addr.S_addr = a.sin_addr.s_addr;
    return address;
}

int Fail(Integer &error)
{
    error = ErrorFromErrno(errno);
    return -1;
}

int IoFlags(TSysIo io)
{
    return (io.OutOfBand ? MSG_OOB : 0) | (io.Peek ? MSG_PEEK : 0)
           | (io.DontWait ? MSG_DONTWAIT : 0);
}

bool OptionName(TSysOption option, int &level, int &name)
{
    switch (option) {
    case TSysOption::Debug:
        level = SOL_SOCKET, name = SO_DEBUG;
        return true;
    case TSysOption::AcceptConn:
        level = SOL_SOCKET, name = SO_ACCEPTCONN;
        return true;
    case TSysOption::ReuseAddr:
        level = SOL_SOCKET, name = SO_REUSEADDR;
        return true;
    case TSysOption::KeepAlive:
        level = SOL_SOCKET, name = SO_KEEPALIVE;
        return true;
    case TSysOption::DontRoute:
        level = SOL_SOCKET, name = SO_DONTROUTE;
        return true;
    case TSysOption::Broadcast:
        level = SOL_SOCKET, name = SO_BROADCAST;
        return true;
    case TSysOption::OobInline:
        level = SOL_SOCKET, name = SO_OOBINLINE;
        return true;
    case TSysOption::SndBuf:
        level = SOL_SOCKET, name = SO_SNDBUF;
        return true;
    case TSysOption::RcvBuf:
        level = SOL_SOCKET, name = SO_RCVBUF;
        return true;
    case TSysOption::Error:
        level = SOL_SOCKET, name = SO_ERROR;
        return true;
    case TSysOption::Type:
        level = SOL_SOCKET, name = SO_TYPE;
        return true;
    case TSysOption::TcpNoDelay:
        level = IPPROTO_TCP, name = TCP_NODELAY;
        return true;
    case TSysOption::TcpKeepIdle:
        level = IPPROTO_TCP, name = TCP_KEEPIDLE;
        return true;
    case TSysOption::TcpKeepInterval:
        level = IPPROTO_TCP, name = TCP_KEEPINTVL;
        return true;
    case TSysOption::MulticastTtl:
        level = IPPROTO_IP, name = IP_MULTICAST_TTL;
        return true;
    case TSysOption::MulticastLoop:
        level = IPPROTO_IP, name = IP_MULTICAST_LOOP;
        return true;
    }
    return false;
}

Integer LookupError(int gaiError)
{
    switch (gaiError) {
    case EAI_AGAIN:
        return winsock::WSATRY_AGAIN;
    case EAI_FAIL:
    case EAI_MEMORY:
    case EAI_SYSTEM:
        return winsock::WSANO_RECOVERY;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return winsock::WSANO_DATA;
    default:
        return winsock::WSAHOST_NOT_FOUND;
    }
}

QList<QByteArray> NameList(char **names)
{
    QList<QByteArray> list;
    for (char **p = names; p != nullptr && *p != nullptr; ++p) {
        list.append(QByteArray(*p));
    }
    return list;
}

} // namespace

Integer ErrorFromErrno(int err)
{
    using namespace winsock;
    switch (err) {
    case 0:
        return 0;
    case EINTR:
        return WSAEINTR;
    case EBADF:
        return WSAENOTSOCK;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN:
    case EINPROGRESS:
        return WSAEWOULDBLOCK;
    case EALREADY:
        return WSAEALREADY;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EDESTADDRREQ:
        return WSAEDESTADDRREQ;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case EPROTOTYPE:
        return WSAEPROTOTYPE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT:
        return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EPFNOSUPPORT:
        return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ENETRESET:
        return WSAENETRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETOOMANYREFS:
        return WSAETOOMANYREFS;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case ELOOP:
        return WSAELOOP;
    case ENAMETOOLONG:
        return WSAENAMETOOLONG;
    case EHOSTDOWN:
        return WSAEHOSTDOWN;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    default:
        return WSAEINVAL;
    }
}

int SysSocket(Integer type, Integer protocol, Integer &error)
{
    // The interface's socket types and protocol numbers are the system's.
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
    return fd < 0 ? Fail(error) : fd;
}

void SysClose(int fd)
{
    ::close(fd);
}

bool SysSetNonBlocking(int fd, bool on)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        return false;
    }
    return ::fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

int SysBind(int fd, const TSockAddrIn &address, Integer &error)
{
    const sockaddr_in a = ToSystem(address);
    return ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) < 0 ? Fail(error) : 0;
}

int SysConnect(int fd, const TSockAddrIn &address, Integer &error)
{
    const sockaddr_in a = ToSystem(address);
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? Fail(error) : 0;
}

int SysListen(int fd, Integer backlog, Integer &error)
{
    return ::listen(fd, backlog < 0 ? 0 : backlog) < 0 ? Fail(error) : 0;
}

int SysAccept(int fd, TSockAddrIn *peer, bool nonBlocking, Integer &error)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    int result;
    do {
        result = ::accept4(fd,
                           reinterpret_cast<sockaddr *>(&a),
                           &length,
                           SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0));
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        return Fail(error);
    }
    if (peer != nullptr) {
        *peer = FromSystem(a);
    }
    return result;
}

long SysSend(int fd, const void *buffer, std::size_t length, TSysIo io, Integer &error)
{
    // MSG_NOSIGNAL: a closed peer is an error to report, not a signal that ends the program.
    const ssize_t n = ::send(fd, buffer, length, IoFlags(io) | MSG_NOSIGNAL);
    return n < 0 ? Fail(error) : static_cast<long>(n);
}

long SysSendTo(int fd,
               const void *buffer,
               std::size_t length,
               TSysIo io,
               const TSockAddrIn &to,
               Integer &error)
{
    const sockaddr_in a = ToSystem(to);
    const ssize_t n = ::sendto(fd,
                               buffer,
                               length,
                               IoFlags(io) | MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr *>(&a),
                               sizeof a);
    return n < 0 ? Fail(error) : static_cast<long>(n);
}

long SysRecv(int fd, void *buffer, std::size_t length, TSysIo io, Integer &error)
{
    ssize_t n;
    do {
        n = ::recv(fd, buffer, length, IoFlags(io));
    } while (n < 0 && errno == EINTR);
    return n < 0 ? Fail(error) : static_cast<long>(n);
}

long SysRecvFrom(
    int fd, void *buffer, std::size_t length, TSysIo io, TSockAddrIn *from, Integer &error)
{
    sockaddr_in a{};
    socklen_t size = sizeof a;
    ssize_t n;
    do {
        n = ::recvfrom(fd, buffer, length, IoFlags(io), reinterpret_cast<sockaddr *>(&a), &size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return Fail(error);
    }
    if (from != nullptr) {
        *from = FromSystem(a);
    }
    return static_cast<long>(n);
}

int SysShutdown(int fd, Integer how, Integer &error)
{
    // The interface's directions are the system's (receive 0, send 1, both 2).
    return ::shutdown(fd, how) < 0 ? Fail(error) : 0;
}

int SysPendingBytes(int fd, Integer &error)
{
    int count = 0;
    return ::ioctl(fd, FIONREAD, &count) < 0 ? Fail(error) : count;
}

int SysAtMark(int fd, Integer &error)
{
    const int result = ::sockatmark(fd);
    return result < 0 ? Fail(error) : result;
}

int SysSockName(int fd, TSockAddrIn &address, Integer &error)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &length) < 0) {
        return Fail(error);
    }
    address = FromSystem(a);
    return 0;
}

int SysPeerName(int fd, TSockAddrIn &address, Integer &error)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&a), &length) < 0) {
        return Fail(error);
    }
    address = FromSystem(a);
    return 0;
}

int SysGetOption(int fd, TSysOption option, int &value, Integer &error)
{
    int level = 0;
    int name = 0;
    if (!OptionName(option, level, name)) {
        error = winsock::WSAENOPROTOOPT;
        return -1;
    }
    int v = 0;
    socklen_t length = sizeof v;
    if (::getsockopt(fd, level, name, &v, &length) < 0) {
        return Fail(error);
    }
    if (option == TSysOption::Error) {
        v = ErrorFromErrno(v);
    }
    value = v;
    return 0;
}

int SysSetOption(int fd, TSysOption option, int value, Integer &error)
{
    int level = 0;
    int name = 0;
    if (!OptionName(option, level, name)) {
        error = winsock::WSAENOPROTOOPT;
        return -1;
    }
    return ::setsockopt(fd, level, name, &value, sizeof value) < 0 ? Fail(error) : 0;
}

int SysGetLinger(int fd, bool &on, int &seconds, Integer &error)
{
    linger l{};
    socklen_t length = sizeof l;
    if (::getsockopt(fd, SOL_SOCKET, SO_LINGER, &l, &length) < 0) {
        return Fail(error);
    }
    on = l.l_onoff != 0;
    seconds = l.l_linger;
    return 0;
}

int SysSetLinger(int fd, bool on, int seconds, Integer &error)
{
    const linger l{on ? 1 : 0, seconds};
    return ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l) < 0 ? Fail(error) : 0;
}

int SysGetMulticastIf(int fd, Cardinal &address, Integer &error)
{
    in_addr a{};
    socklen_t length = sizeof a;
    if (::getsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &a, &length) < 0) {
        return Fail(error);
    }
    address = a.s_addr;
    return 0;
}

int SysSetMulticastIf(int fd, Cardinal address, Integer &error)
{
    in_addr a{};
    a.s_addr = address;
    return ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &a, sizeof a) < 0 ? Fail(error) : 0;
}

int SysMembership(int fd, bool add, Cardinal group, Cardinal interface, Integer &error)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = group;
    request.imr_interface.s_addr = interface;
    const int name = add ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP;
    return ::setsockopt(fd, IPPROTO_IP, name, &request, sizeof request) < 0 ? Fail(error) : 0;
}

TSysPoll SysPoll(int fd)
{
    pollfd p{fd, static_cast<short>(POLLIN | POLLPRI | POLLRDHUP), 0};
    TSysPoll state;
    if (::poll(&p, 1, 0) <= 0) {
        return state;
    }
    state.Readable = (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    state.PeerClosed = (p.revents & (POLLRDHUP | POLLHUP)) != 0;
    state.Failed = (p.revents & (POLLERR | POLLNVAL)) != 0;
    state.Urgent = (p.revents & POLLPRI) != 0;
    return state;
}

Integer SysHostName(QByteArray &name)
{
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) < 0) {
        return ErrorFromErrno(errno);
    }
    name = QByteArray(buffer);
    return 0;
}

Integer SysLookupName(const QByteArray &name, winsock::THostEntry &entry)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *list = nullptr;
    const int result = ::getaddrinfo(name.constData(), nullptr, &hints, &list);
    if (result != 0) {
        return LookupError(result);
    }
    entry = winsock::THostEntry{};
    entry.Name = list->ai_canonname != nullptr ? QByteArray(list->ai_canonname) : name;
    for (addrinfo *a = list; a != nullptr; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
            if (!entry.Addresses.contains(in->sin_addr.s_addr)) {
                entry.Addresses.append(in->sin_addr.s_addr);
            }
        }
    }
    ::freeaddrinfo(list);
    return entry.Addresses.isEmpty() ? winsock::WSANO_DATA : 0;
}

Integer SysLookupAddress(Cardinal address, winsock::THostEntry &entry)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    char host[NI_MAXHOST] = {};
    const int result = ::getnameinfo(reinterpret_cast<const sockaddr *>(&a),
                                     sizeof a,
                                     host,
                                     sizeof host,
                                     nullptr,
                                     0,
                                     NI_NAMEREQD);
    if (result != 0) {
        return LookupError(result);
    }
    entry = winsock::THostEntry{};
    entry.Name = QByteArray(host);
    entry.Addresses.append(address);
    return 0;
}

bool SysService(const QByteArray &name,
                const QByteArray &protocol,
                QByteArray &officialName,
                QList<QByteArray> &aliases,
                Word &port,
                QByteArray &officialProtocol)
{
    servent entry{};
    servent *found = nullptr;
    std::vector<char> buffer(4096);
    if (::getservbyname_r(name.constData(),
                          protocol.isEmpty() ? nullptr : protocol.constData(),
                          &entry,
                          buffer.data(),
                          buffer.size(),
                          &found)
            != 0
        || found == nullptr) {
        return false;
    }
    officialName = QByteArray(found->s_name);
    aliases = NameList(found->s_aliases);
    port = static_cast<Word>(found->s_port);
    officialProtocol = QByteArray(found->s_proto);
    return true;
}

bool SysProtocol(const QByteArray &name,
                 QByteArray &officialName,
                 QList<QByteArray> &aliases,
                 Integer &number)
{
    protoent entry{};
    protoent *found = nullptr;
    std::vector<char> buffer(4096);
    if (::getprotobyname_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0
        || found == nullptr) {
        return false;
    }
    officialName = QByteArray(found->p_name);
    aliases = NameList(found->p_aliases);
    number = found->p_proto;
    return true;
}

Cardinal SysInetAddr(const char *text)
{
    return ::inet_addr(text);
}

} // namespace sockets_internal
