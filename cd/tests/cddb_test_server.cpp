#include "cd/tests/cddb_test_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cddb_test {

namespace {

constexpr int WaitMs = 10000;
constexpr int PollMs = 20;

} // namespace

TCddbTestServer::TCddbTestServer(TReply Reply, TMode Mode)
    : FReply(std::move(Reply))
    , FMode(Mode)
{
    FListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(FListenFd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(FListenFd, 8);
    socklen_t length = sizeof address;
    ::getsockname(FListenFd, reinterpret_cast<sockaddr *>(&address), &length);
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Run(); });
}

TCddbTestServer::~TCddbTestServer()
{
    FStopping = true;
    FThread.join();
    ::close(FListenFd);
}

QList<QByteArray> TCddbTestServer::Targets() const
{
    std::lock_guard lock(FMutex);
    return FTargets;
}

void TCddbTestServer::Run()
{
    while (!FStopping) {
        pollfd p{FListenFd, POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0) {
            continue;
        }
        const int fd = ::accept4(FListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            Serve(fd);
            ::close(fd);
        }
    }
}

void TCddbTestServer::Serve(int Fd)
{
    QByteArray request;
    QElapsedTimer watch;
    watch.start();
    while (!request.contains("\r\n\r\n") && !FStopping && watch.elapsed() < WaitMs) {
        pollfd p{Fd, POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::recv(Fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, n);
    }
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray target = words.size() > 1 ? words.at(1) : QByteArray();
    {
        std::lock_guard lock(FMutex);
        FTargets.append(target);
    }
    auto send = [&](const QByteArray &data) {
        qsizetype sent = 0;
        while (sent < data.size() && !FStopping) {
            pollfd p{Fd, POLLOUT, 0};
            if (::poll(&p, 1, PollMs) <= 0) {
                continue;
            }
            const ssize_t n
                = ::send(Fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += n;
        }
        return sent == data.size();
    };
    switch (FMode) {
    case TMode::Answer:
        send(FReply(target));
        break;
    case TMode::Stall:
        while (!FStopping) {
            pollfd p{Fd, POLLIN, 0};
            if (::poll(&p, 1, PollMs) > 0) {
                char byte;
                if (::recv(Fd, &byte, 1, 0) <= 0) {
                    return; // the client went away
                }
            }
        }
        break;
    case TMode::Endless: {
        send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        const QByteArray line(1000, 'x');
        while (!FStopping && send(line + "\r\n")) {
        }
        break;
    }
    }
}

QByteArray HttpOk(const QByteArray &Body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
           + QByteArray::number(Body.size()) + "\r\n\r\n" + Body;
}

bool PumpUntil(const std::function<bool()> &Done)
{
    QElapsedTimer watch;
    watch.start();
    // A ticking timer wakes the wait, so that the deadline is kept while nothing arrives.
    QTimer tick;
    tick.start(10);
    while (!Done()) {
        if (watch.elapsed() > WaitMs) {
            return false;
        }
        QEventLoop loop;
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace cddb_test
