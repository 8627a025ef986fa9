#include "socket_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace socket_test {

namespace {

sockaddr_in Loopback(int Port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(Port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int BoundPort(int Fd)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    ::getsockname(Fd, reinterpret_cast<sockaddr *>(&a), &length);
    return ntohs(a.sin_port);
}

} // namespace

bool PumpUntil(const std::function<bool()> &Done, int TimeoutMs)
{
    QElapsedTimer watch;
    watch.start();
    // A ticking timer wakes the wait regularly, so that conditions set by other threads are
    // seen and the deadline is kept.
    QTimer tick;
    tick.start(10);
    while (!Done()) {
        if (watch.elapsed() > TimeoutMs) {
            return false;
        }
        QEventLoop loop;
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void PumpPending()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

TPeerConnection::~TPeerConnection()
{
    Close();
}

bool TPeerConnection::WaitReadable(int TimeoutMs)
{
    pollfd p{FFd, POLLIN, 0};
    return ::poll(&p, 1, TimeoutMs) > 0;
}

QByteArray TPeerConnection::Read(int Count)
{
    QByteArray data;
    while (FFd >= 0 && data.size() < Count && WaitReadable(kWaitMs)) {
        char buffer[4096];
        const ssize_t n
            = ::recv(FFd, buffer, std::min<size_t>(sizeof buffer, size_t(Count - data.size())), 0);
        if (n <= 0) {
            break;
        }
        data.append(buffer, n);
    }
    return data;
}

QByteArray TPeerConnection::ReadUntil(const QByteArray &Marker)
{
    QByteArray data;
    while (FFd >= 0 && !data.endsWith(Marker) && WaitReadable(kWaitMs)) {
        char c = 0;
        if (::recv(FFd, &c, 1, 0) <= 0) {
            break;
        }
        data.append(c);
    }
    return data;
}

QByteArray TPeerConnection::ReadToEnd()
{
    QByteArray data;
    while (FFd >= 0 && WaitReadable(kWaitMs)) {
        char buffer[4096];
        const ssize_t n = ::recv(FFd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        data.append(buffer, n);
    }
    return data;
}

int TPeerConnection::ReadUrgent()
{
    pollfd p{FFd, POLLPRI, 0};
    if (::poll(&p, 1, kWaitMs) <= 0) {
        return -1;
    }
    unsigned char c = 0;
    return ::recv(FFd, &c, 1, MSG_OOB) == 1 ? c : -1;
}

void TPeerConnection::Write(const QByteArray &Data)
{
    qsizetype done = 0;
    while (FFd >= 0 && done < Data.size()) {
        const ssize_t n
            = ::send(FFd, Data.constData() + done, size_t(Data.size() - done), MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        done += n;
    }
}

void TPeerConnection::ShutdownWrite()
{
    if (FFd >= 0) {
        ::shutdown(FFd, SHUT_WR);
    }
}

void TPeerConnection::Close()
{
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
}

void TPeerConnection::Reset()
{
    if (FFd >= 0) {
        const linger l{1, 0};
        ::setsockopt(FFd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        Close();
    }
}

bool TPeerConnection::WaitForEnd()
{
    while (FFd >= 0 && WaitReadable(kWaitMs)) {
        char buffer[4096];
        if (::recv(FFd, buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
    return false;
}

TLoopbackPeer::TLoopbackPeer(TScript Script)
{
    FListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(FListenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in a = Loopback(0);
    ::bind(FListenFd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    ::listen(FListenFd, 4);
    FPort = BoundPort(FListenFd);
    FThread = std::thread([this, script = std::move(Script)] {
        pollfd p{FListenFd, POLLIN, 0};
        if (::poll(&p, 1, kWaitMs) > 0) {
            const int fd = ::accept4(FListenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                FAccepted = true;
                TPeerConnection connection(fd);
                script(connection);
            }
        }
        FFinished = true;
    });
}

TLoopbackPeer::~TLoopbackPeer()
{
    if (FThread.joinable()) {
        FThread.join();
    }
    ::close(FListenFd);
}

bool TLoopbackPeer::Join()
{
    QElapsedTimer watch;
    watch.start();
    while (!FFinished && watch.elapsed() < 2 * kWaitMs) {
        QEventLoop loop;
        loop.processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::yield();
    }
    if (FFinished && FThread.joinable()) {
        FThread.join();
    }
    return FFinished;
}

int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = Loopback(0);
    ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    const int port = BoundPort(fd);
    ::close(fd);
    return port;
}

TPeerClient::TPeerClient(int Port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = Loopback(Port);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
        FConnection = std::make_unique<TPeerConnection>(fd);
    } else {
        ::close(fd);
    }
}

TPeerClient::~TPeerClient() = default;

} // namespace socket_test
