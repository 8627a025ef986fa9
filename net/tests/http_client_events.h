#pragma once

// Records an HTTP client's events as short lines ("state:httpReady", "docdata:5", "done:1:0",
// ...) in the order they are raised, and keeps the request header lines the client sent.

#include "net/http/http_cli.h"
#include "platform/fw/streams.h"
#include "socket_test_support.h"

#include <QStringList>

#include <functional>

namespace http_test {

class THttpEvents
{
public:
    explicit THttpEvents(THttpCli &Client)
        : FClient(Client)
    {
        Client.ResponseStream = &Document;
        Client.OnStateChange = [this](TObject *) {
            Add(QStringLiteral("state:") + HttpCliStateName(FClient.State()));
        };
        Client.OnSessionConnected = [this](TObject *) { Add(QStringLiteral("connected")); };
        Client.OnSessionClosed = [this](TObject *) { Add(QStringLiteral("closed")); };
        Client.OnHeaderBegin = [this](TObject *) { Add(QStringLiteral("headerbegin")); };
        Client.OnHeaderData = [this](TObject *) { Add(QStringLiteral("headerdata")); };
        Client.OnHeaderEnd = [this](TObject *) { Add(QStringLiteral("headerend")); };
        Client.OnRequestHeaderBegin = [this](TObject *) { Add(QStringLiteral("requestbegin")); };
        Client.OnRequestHeaderEnd = [this](TObject *) { Add(QStringLiteral("requestend")); };
        Client.OnBeforeHeaderSend
            = [this](TObject *, const QString &, TStrings *) { Add(QStringLiteral("beforesend")); };
        Client.OnCommand = [this](TObject *, QString &Line) {
            Commands.append(Line);
            if (LogCommands) {
                Add(QStringLiteral("command"));
            }
        };
        Client.OnDocBegin = [this](TObject *) { Add(QStringLiteral("docbegin")); };
        Client.OnDocData = [this](TObject *, const void *Buffer, Integer Len) {
            Delivered.append(static_cast<const char *>(Buffer), Len);
            if (LogDocData) {
                Add(QStringLiteral("docdata"));
            }
        };
        Client.OnDocEnd = [this](TObject *) { Add(QStringLiteral("docend")); };
        Client.OnSendBegin = [this](TObject *) { Add(QStringLiteral("sendbegin")); };
        Client.OnSendData = [this](TObject *, const void *, Integer Len) {
            Add(QStringLiteral("senddata:%1").arg(Len));
        };
        Client.OnSendEnd = [this](TObject *) { Add(QStringLiteral("sendend")); };
        Client.OnLocationChange
            = [this](TObject *) { Add(QStringLiteral("location:") + FClient.Location()); };
        Client.OnLocationChangeExceeded = [this](TObject *, Integer Count, bool &Allow) {
            Add(QStringLiteral("exceeded:%1").arg(Count));
            Allow = AllowMoreRelocations;
        };
        Client.OnCookie = [this](TObject *, const QString &Data, bool &) {
            Add(QStringLiteral("cookie:") + Data);
        };
        Client.OnDataPush = [this](TObject *, Word) { Add(QStringLiteral("datapush")); };
        Client.OnDataPush2 = [this](TObject *) { Add(QStringLiteral("datapush2")); };
        Client.OnRequestDone = [this](TObject *, THttpRequest Rq, Word ErrCode) {
            Add(QStringLiteral("done:%1:%2").arg(Rq).arg(ErrCode));
            ++DoneCount;
            LastError = ErrCode;
            if (OnDone) {
                OnDone();
            }
        };
    }

    void Add(const QString &Line) { Lines.append(Line); }
    /// Serves the event loop until the request is done (bounded).
    bool WaitDone(int Count = 1)
    {
        return socket_test::PumpUntil([&] { return DoneCount >= Count; });
    }
    /// The lines of one kind, in order.
    QStringList Only(const QString &Prefix) const { return Lines.filter(Prefix); }
    QByteArray DocumentBytes() { return Document.Bytes(); }

    QStringList Lines;
    QStringList Commands;
    QByteArray Delivered;
    TMemoryStream Document;
    int DoneCount = 0;
    Word LastError = 0xFFFF;
    bool LogDocData = true;
    bool LogCommands = false;
    bool AllowMoreRelocations = false;
    std::function<void()> OnDone;

private:
    THttpCli &FClient;
};

/// Expected lines written as Latin-1 literals.
inline QStringList Lines(std::initializer_list<const char *> Texts)
{
    QStringList list;
    for (const char *text : Texts) {
        list.append(QString::fromLatin1(text));
    }
    return list;
}

} // namespace http_test
