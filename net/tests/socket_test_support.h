#pragma once

// Shared pieces of the socket tests: a scripted loopback peer that runs on its own thread with
// the system's blocking sockets (every wait bounded), a pump that serves the event loop until a
// condition holds or a deadline passes, and a recorder of socket events.
//
// This header includes no system socket header, so that tests may use the suite's sockets
// interface beside it.

#include "platform/fw/base_exception.h"
#include "platform/win/sockets/host_resolver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

/// Failure messages show texts as texts.
inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace socket_test {

/// How long any single wait of a test or a peer may last before it counts as a failure.
inline constexpr int kWaitMs = 5000;

/// The message of the exception an action raises ("<no exception>" when it raises none).
inline QString MessageOf(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const Exception &E) {
        return E.Message();
    }
    return QStringLiteral("<no exception>");
}

/// Serves the event loop until Done() is true; false when the deadline passed first.
bool PumpUntil(const std::function<bool()> &Done, int TimeoutMs = kWaitMs);
/// Serves the event loop for everything already waiting (and what that posts in turn).
void PumpPending();

/// One accepted connection of a TLoopbackPeer, seen from the peer's thread.
class TPeerConnection
{
public:
    explicit TPeerConnection(int Fd)
        : FFd(Fd)
    {}
    ~TPeerConnection();
    TPeerConnection(const TPeerConnection &) = delete;
    TPeerConnection &operator=(const TPeerConnection &) = delete;

    /// Exactly Count bytes, or fewer when the connection ends or the wait times out.
    QByteArray Read(int Count);
    /// Bytes up to and including Marker (or what came before the end or the time-out).
    QByteArray ReadUntil(const QByteArray &Marker);
    /// Everything until the other side closes.
    QByteArray ReadToEnd();
    /// One urgent byte (-1 when none came in time).
    int ReadUrgent();
    void Write(const QByteArray &Data);
    /// Stops sending (the other side sees the end of the stream).
    void ShutdownWrite();
    void Close();
    /// Closes with a reset instead of an orderly end.
    void Reset();
    /// Waits until the other side has closed (end of stream or reset).
    bool WaitForEnd();

private:
    bool WaitReadable(int TimeoutMs);
    int FFd;
};

/// A TCP server on 127.0.0.1 that accepts one connection and runs a script on it.
class TLoopbackPeer
{
public:
    using TScript = std::function<void(TPeerConnection &)>;

    explicit TLoopbackPeer(TScript Script);
    /// Waits for the script to end.
    ~TLoopbackPeer();
    TLoopbackPeer(const TLoopbackPeer &) = delete;
    TLoopbackPeer &operator=(const TLoopbackPeer &) = delete;

    int Port() const { return FPort; }
    QString PortText() const { return QString::number(FPort); }
    /// True once the script has returned.
    bool Finished() const { return FFinished; }
    /// Waits (bounded) for the script to end.
    bool Join();
    /// Whether a connection was accepted at all.
    bool Accepted() const { return FAccepted; }

private:
    int FListenFd = -1;
    int FPort = 0;
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FAccepted{false};
    std::thread FThread;
};

/// A loopback port where nothing listens (connections to it are refused).
int ClosedPort();

/// A client connection made with the system's sockets (for tests of listening sockets).
class TPeerClient
{
public:
    explicit TPeerClient(int Port);
    ~TPeerClient();
    TPeerClient(const TPeerClient &) = delete;
    TPeerClient &operator=(const TPeerClient &) = delete;

    bool Connected() const { return FConnection != nullptr; }
    TPeerConnection &Connection() { return *FConnection; }

private:
    std::unique_ptr<TPeerConnection> FConnection;
};

/// A resolver that forwards to another and calls Gone when it is destroyed. Installed for one
/// lookup and then replaced, it is destroyed by the lookup's worker once that lookup has ended
/// entirely (its result posted or dropped): the event a "nothing more arrives" check waits for.
class TLastLookupResolver final : public winsock::IHostResolver
{
public:
    TLastLookupResolver(std::shared_ptr<winsock::IHostResolver> Target, std::function<void()> Gone)
        : FTarget(std::move(Target))
        , FGone(std::move(Gone))
    {}
    ~TLastLookupResolver() override { FGone(); }
    Integer ByName(const QByteArray &Name, winsock::THostEntry &Entry) override
    {
        return FTarget->ByName(Name, Entry);
    }
    Integer ByAddress(Cardinal Address, winsock::THostEntry &Entry) override
    {
        return FTarget->ByAddress(Address, Entry);
    }
    Integer HostName(QByteArray &Name) override { return FTarget->HostName(Name); }

private:
    std::shared_ptr<winsock::IHostResolver> FTarget;
    std::function<void()> FGone;
};

/// Starts one lookup through a TLastLookupResolver over the installed resolver; Ended turns
/// true (on any thread) once the lookup's worker has let go of it.
template<class TStart>
void StartTracedLookup(std::atomic<bool> &Ended, TStart Start)
{
    const auto target = winsock::HostResolver();
    winsock::SetHostResolver(
        std::make_shared<TLastLookupResolver>(target, [&Ended] { Ended = true; }));
    Start();
    winsock::SetHostResolver(target);
}

/// A signal from the test to a peer script; the peer's wait is bounded.
class TGate
{
public:
    void Open() { FPromise.set_value(); }
    bool Wait()
    {
        return FFuture.wait_for(std::chrono::milliseconds(kWaitMs)) == std::future_status::ready;
    }

private:
    std::promise<void> FPromise;
    std::shared_future<void> FFuture = FPromise.get_future().share();
};

/// Thread-safe list of lines that tests and peers append to.
class TEventLog
{
public:
    void Add(const QString &Line)
    {
        std::lock_guard lock(FMutex);
        FLines.append(Line);
    }
    QStringList Lines() const
    {
        std::lock_guard lock(FMutex);
        return FLines;
    }
    bool Contains(const QString &Line) const { return Lines().contains(Line); }
    int Count(const QString &Line) const { return static_cast<int>(Lines().count(Line)); }
    void Clear()
    {
        std::lock_guard lock(FMutex);
        FLines.clear();
    }
    /// Forgets the first occurrence of each line given.
    void RemoveFirst(const QStringList &Lines)
    {
        std::lock_guard lock(FMutex);
        for (const QString &line : Lines) {
            FLines.removeOne(line);
        }
    }

private:
    mutable std::mutex FMutex;
    QStringList FLines;
};

} // namespace socket_test
