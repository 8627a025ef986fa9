#include "http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace http_test {

TScriptServer::TScriptServer(int Connections, TScript Script)
{
    FListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(FListenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(FListenFd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    ::listen(FListenFd, 8);
    socklen_t length = sizeof a;
    ::getsockname(FListenFd, reinterpret_cast<sockaddr *>(&a), &length);
    FPort = ntohs(a.sin_port);
    FThread = std::thread([this, Connections, on, script = std::move(Script)] {
        for (int i = 0; i < Connections && !FStopping; ++i) {
            pollfd p{FListenFd, POLLIN, 0};
            if (::poll(&p, 1, socket_test::kWaitMs) <= 0 || FStopping) {
                break;
            }
            const int fd = ::accept4(FListenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                break;
            }
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            ++FAccepted;
            TPeerConnection connection(fd);
            script(connection, i);
        }
        FFinished = true;
    });
}

TScriptServer::~TScriptServer()
{
    FStopping = true;
    ::shutdown(FListenFd, SHUT_RDWR);
    if (FThread.joinable()) {
        FThread.join();
    }
    ::close(FListenFd);
}

void TScriptServer::Record(const QByteArray &Data)
{
    std::lock_guard lock(FMutex);
    FRecorded += Data;
}

QByteArray TScriptServer::Recorded() const
{
    std::lock_guard lock(FMutex);
    return FRecorded;
}

QByteArray ReadRequest(TPeerConnection &Connection)
{
    QByteArray request = Connection.ReadUntil("\r\n\r\n");
    const QByteArray lower = request.toLower();
    const qsizetype at = lower.indexOf("\r\ncontent-length:");
    if (at >= 0) {
        const qsizetype end = lower.indexOf("\r\n", at + 2);
        const int length = lower.mid(at + 17, end - at - 17).trimmed().toInt();
        request += Connection.Read(length);
    }
    return request;
}

void WriteInPieces(TPeerConnection &Connection,
                   const QByteArray &Data,
                   unsigned Seed,
                   int MaxPiece,
                   TReadPacer &Pacer)
{
    std::mt19937 random(Seed);
    std::uniform_int_distribution<int> size(1, MaxPiece);
    qsizetype pos = 0;
    while (pos < Data.size()) {
        const qsizetype n = std::min<qsizetype>(size(random), Data.size() - pos);
        Connection.Write(Data.mid(pos, n));
        pos += n;
        // The last piece may end the response, after which the client's count starts again.
        if (pos < Data.size() && !Pacer.WaitRead(pos)) {
            return;
        }
    }
}

int FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool WaitForListener(int Port, int TimeoutMs)
{
    const auto accepts = [Port] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(Port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    };
    return socket_test::PumpUntil(accepts, TimeoutMs);
}

} // namespace http_test
