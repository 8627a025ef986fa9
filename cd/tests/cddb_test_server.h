#pragma once

// A loopback HTTP server for the CDDB tests, on its own thread: it takes one request per
// connection, records the request line and answers as the test scripted it. Every wait is
// bounded, so a test that goes wrong fails instead of hanging.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace cddb_test {

class TCddbTestServer
{
public:
    enum class TMode {
        Answer,  ///< sends the scripted reply and closes
        Stall,   ///< reads the request and never answers
        Endless, ///< sends a header and then body bytes until the client goes away
    };

    /// Answers each request with Reply(request target); the reply is the whole response.
    using TReply = std::function<QByteArray(const QByteArray &Target)>;

    explicit TCddbTestServer(TReply Reply, TMode Mode = TMode::Answer);
    /// Stops accepting, ends a stalled or endless answer and waits for the thread.
    ~TCddbTestServer();
    TCddbTestServer(const TCddbTestServer &) = delete;
    TCddbTestServer &operator=(const TCddbTestServer &) = delete;

    QString PortText() const { return QString::number(FPort); }
    /// The request targets ("/~cddb/cddb.cgi?cmd=...") received so far, in order.
    QList<QByteArray> Targets() const;

private:
    void Run();
    void Serve(int Fd);

    TReply FReply;
    TMode FMode;
    int FListenFd = -1;
    int FPort = 0;
    std::atomic<bool> FStopping{false};
    mutable std::mutex FMutex;
    QList<QByteArray> FTargets;
    std::thread FThread;
};

/// A plain "200 OK" response carrying Body.
QByteArray HttpOk(const QByteArray &Body);

/// Serves the event loop until Done holds or a few seconds have passed; false on time-out.
bool PumpUntil(const std::function<bool()> &Done);

} // namespace cddb_test
