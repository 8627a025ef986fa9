// Line mode of the suite's socket on one burst: a loopback peer writes one megabyte of two-byte
// lines at once and the socket hands them out one line at a time. The time should grow with the
// data, not with the data times the number of lines.
//
//   net_line_bench [--benchmark_filter=...]

#include "net/socket/sync_wsocket.h"
#include "platform/win/wait.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

/// A loopback listener that accepts one connection and writes Data to it at once.
class TBurstPeer
{
public:
    explicit TBurstPeer(QByteArray Data)
    {
        FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<const sockaddr *>(&a), sizeof a);
        ::listen(FListen, 1);
        socklen_t length = sizeof a;
        ::getsockname(FListen, reinterpret_cast<sockaddr *>(&a), &length);
        FPort = ntohs(a.sin_port);
        FThread = std::thread([this, data = std::move(Data)] {
            const int fd = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                return;
            }
            qsizetype done = 0;
            while (done < data.size()) {
                const ssize_t n
                    = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                done += n;
            }
            char scratch[64];
            while (::recv(fd, scratch, sizeof scratch, 0) > 0) {
            }
            ::close(fd);
        });
    }
    ~TBurstPeer()
    {
        ::shutdown(FListen, SHUT_RDWR);
        FThread.join();
        ::close(FListen);
    }
    TBurstPeer(const TBurstPeer &) = delete;
    TBurstPeer &operator=(const TBurstPeer &) = delete;

    int Port() const { return FPort; }

private:
    int FListen = -1;
    int FPort = 0;
    std::thread FThread;
};

void BM_LineModeBurst(benchmark::State &State)
{
    const qsizetype lines = State.range(0) / 2;
    const QByteArray burst = QByteArray("x\n").repeated(lines);
    for (auto _ : State) {
        TBurstPeer peer(burst);
        TWSocket socket(nullptr);
        socket.LineEnd = "\n";
        socket.SetLineMode(true);
        qsizetype received = 0;
        socket.OnDataAvailable = [&](TObject *, Word) {
            char line[16];
            if (socket.Receive(line, sizeof line) == 2) {
                ++received;
            }
        };
        socket.SetAddr(QStringLiteral("127.0.0.1"));
        socket.SetPort(QString::number(peer.Port()));
        socket.Connect();
        WaitUntil([&] { return received == lines; }, 120000);
        socket.Close();
        if (received != lines) {
            State.SkipWithError("lines missing");
            break;
        }
    }
    State.SetBytesProcessed(State.iterations() * burst.size());
}
BENCHMARK(BM_LineModeBurst)
    ->Arg(1 << 18)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
