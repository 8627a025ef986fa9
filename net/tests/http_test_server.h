#pragma once

// A scripted loopback server for the protocol client tests: it accepts up to a given number of
// connections one after the other on 127.0.0.1 and runs the script on each, on its own thread.
// Every wait is bounded (socket_test::kWaitMs).

#include "socket_test_support.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace http_test {

using socket_test::TPeerConnection;

class TScriptServer
{
public:
    /// Index counts the accepted connections from 0.
    using TScript = std::function<void(TPeerConnection &Connection, int Index)>;

    TScriptServer(int Connections, TScript Script);
    /// Stops accepting and waits for the running script.
    ~TScriptServer();
    TScriptServer(const TScriptServer &) = delete;
    TScriptServer &operator=(const TScriptServer &) = delete;

    int Port() const { return FPort; }
    QString PortText() const { return QString::number(FPort); }
    int Accepted() const { return FAccepted; }
    /// Whether every script has returned (or no more connections will be accepted).
    bool Finished() const { return FFinished; }

    /// What the scripts recorded (thread-safe).
    void Record(const QByteArray &Data);
    QByteArray Recorded() const;

private:
    int FListenFd = -1;
    int FPort = 0;
    std::atomic<int> FAccepted{0};
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FStopping{false};
    mutable std::mutex FMutex;
    QByteArray FRecorded;
    std::thread FThread;
};

/// The URL of a path on a script server.
inline QString LocalUrl(const TScriptServer &Server, const char *Path)
{
    return QStringLiteral("http://127.0.0.1:") + Server.PortText() + QLatin1String(Path);
}

/// Reads one request: its header up to the empty line and as many body bytes as its
/// Content-Length names.
QByteArray ReadRequest(TPeerConnection &Connection);

/// Lets a server script send its next piece only once the client has read everything sent
/// before, so that every piece reaches the client as a read of its own.
class TReadPacer
{
public:
    /// Test thread: how many bytes the client has read so far (report it while serving events).
    void Report(qint64 Count)
    {
        {
            std::lock_guard lock(FMutex);
            FRead = std::max(FRead, Count);
        }
        FChanged.notify_all();
    }
    /// Server thread: waits (bounded) until the client has read Count bytes.
    bool WaitRead(qint64 Count)
    {
        std::unique_lock lock(FMutex);
        return FChanged.wait_for(
            lock, std::chrono::milliseconds(socket_test::kWaitMs), [&] { return FRead >= Count; });
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    qint64 FRead = 0;
};

/// Writes Data in pieces whose sizes come from a generator seeded with Seed (1 to MaxPiece
/// bytes each), each after the client has read the ones before, so that the client sees the
/// bytes cut at many places.
void WriteInPieces(TPeerConnection &Connection,
                   const QByteArray &Data,
                   unsigned Seed,
                   int MaxPiece,
                   TReadPacer &Pacer);

/// A loopback port that nothing listens on right now (for a server started by a test).
int FreeLoopbackPort();

/// Serves the event loop until something accepts connections on the loopback port (bounded).
bool WaitForListener(int Port, int TimeoutMs = 10000);

} // namespace http_test
