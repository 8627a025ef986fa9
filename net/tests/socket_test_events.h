#pragma once

// Records a socket's events as short lines ("state:wsConnected", "connected:10061", ...) in
// the order they are raised, and lets a test act inside the data handler.

#include "net/socket/sync_wsocket.h"
#include "socket_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace socket_test {

/// A list of expected lines written as Latin-1 literals.
inline QStringList Lines(std::initializer_list<const char *> Texts)
{
    QStringList list;
    for (const char *text : Texts) {
        list.append(QString::fromLatin1(text));
    }
    return list;
}

inline QString StateName(TSocketState S)
{
    static const char *const names[] = {"wsInvalidState",
                                        "wsOpened",
                                        "wsBound",
                                        "wsConnecting",
                                        "wsSocksConnected",
                                        "wsConnected",
                                        "wsAccepting",
                                        "wsListening",
                                        "wsClosed"};
    return QString::fromLatin1(names[S]);
}

inline QString AuthStateName(TSocksAuthState S)
{
    static const char *const names[] = {"start", "success", "failure", "notrequired"};
    return QString::fromLatin1(names[S]);
}

/// A socket that counts its read notifications, to compare with the data events they raise.
class TReadCountingSocket : public TWSocket
{
public:
    using TWSocket::TWSocket;
    int ReadNotifications = 0;

protected:
    void HandleReadEvent(TMessage &MsgRec) override
    {
        ++ReadNotifications;
        TWSocket::HandleReadEvent(MsgRec);
    }
};

class TSocketEvents
{
public:
    explicit TSocketEvents(TCustomSyncWSocket &Socket)
        : FSocket(Socket)
    {
        Socket.OnChangeState = [this](TObject *, TSocketState, TSocketState NewState) {
            Log.Add(QStringLiteral("state:") + StateName(NewState));
        };
        Socket.OnSessionConnected = [this](TObject *, Word Err) { Add("connected", Err); };
        Socket.OnSessionClosed = [this](TObject *, Word Err) {
            Add("closed", Err);
            if (OnClosed) {
                OnClosed();
            }
        };
        Socket.OnDataSent = [this](TObject *, Word Err) {
            Add("sent", Err);
            if (OnSent) {
                OnSent();
            }
        };
        Socket.OnDnsLookupDone = [this](TObject *, Word Err) { Add("dns", Err); };
        Socket.OnDataAvailable = [this](TObject *, Word Err) {
            if (LogData) {
                Add("data", Err);
            }
            if (OnData) {
                OnData();
            } else {
                Received += FSocket.ReceiveStr();
            }
        };
        Socket.OnSocksConnected = [this](TObject *, Word Err) { Add("socks-connected", Err); };
        Socket.OnSocksAuthState = [this](TObject *, TSocksAuthState S) {
            Log.Add(QStringLiteral("auth:") + AuthStateName(S));
        };
        Socket.OnSocksError = [this](TObject *, Integer Err, const QString &Msg) {
            Log.Add(QStringLiteral("socks-error:%1:%2").arg(Err).arg(Msg));
        };
    }

    /// Reports errors through OnError (recorded as "error:" + LastError) instead of exceptions.
    void CatchErrors()
    {
        FSocket.OnError = [this](TObject *) { Add("error", FSocket.LastError()); };
    }

    QStringList Lines() const { return Log.Lines(); }
    bool Has(const char *Line) const { return Log.Contains(QString::fromLatin1(Line)); }

    TEventLog Log;
    QByteArray Received;
    bool LogData = true;
    /// Called inside OnDataAvailable instead of the default read of everything waiting.
    std::function<void()> OnData;
    std::function<void()> OnClosed;
    std::function<void()> OnSent;

private:
    void Add(const char *What, long Err)
    {
        Log.Add(QStringLiteral("%1:%2").arg(QLatin1String(What)).arg(Err));
    }

    TCustomSyncWSocket &FSocket;
};

/// A fixture with one socket, its event recorder, and a connection to a loopback peer.
class TSocketFixture : public ::testing::Test
{
protected:
    TSocketFixture()
        : Socket(std::make_unique<TReadCountingSocket>(nullptr))
        , Events(std::make_unique<TSocketEvents>(*Socket))
    {}
    ~TSocketFixture() override
    {
        Events.reset();
        Socket.reset();
    }

    /// Connects and waits for the connection's own reports (the states, connected, and the
    /// empty queue sent), then forgets them; what the peer caused meanwhile stays.
    void ConnectTo(const TLoopbackPeer &Peer)
    {
        Socket->SetAddr(QStringLiteral("127.0.0.1"));
        Socket->SetPort(Peer.PortText());
        Socket->Connect();
        ASSERT_TRUE(PumpUntil([&] { return Events->Has("connected:0"); }));
        ASSERT_TRUE(PumpUntil([&] { return Events->Has("sent:0"); }));
        Events->Log.RemoveFirst(Lines({"state:wsOpened",
                                       "state:wsConnecting",
                                       "state:wsConnected",
                                       "connected:0",
                                       "sent:0"}));
    }

    /// A fresh socket and recorder (for tables of cases).
    void Renew()
    {
        Events.reset();
        Socket = std::make_unique<TReadCountingSocket>(nullptr);
        Events = std::make_unique<TSocketEvents>(*Socket);
    }

    std::unique_ptr<TReadCountingSocket> Socket;
    std::unique_ptr<TSocketEvents> Events;
};

} // namespace socket_test
