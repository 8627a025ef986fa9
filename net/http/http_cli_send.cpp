// The sending half of the HTTP client: the request header, the upload of a request body in
// blocks, and bandwidth control of what is received.

#include "net/http/http_cli.h"
#include "net/http/http_parsing.h"
#include "net/socket/net_timer.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"

#include <algorithm>

// Sending the request.

void THttpCli::EmitHeaderLine(QString Line, QByteArray &Header)
{
    OnCommand(this, Line);
    if (!Line.isEmpty()) {
        Header += Line.toLatin1();
    }
    Header += "\r\n";
}

void THttpCli::SendRequest(const QString &Method, const QString &Version)
{
    struct TDoneTrace
    {
        THttpCli *Self;
        ~TDoneTrace() { Self->Trace(QStringLiteral("SendRequest Done")); }
    } doneTrace{this};

    FBodyBytesSent = 0;
    if (FOptions.Contains(httpoBandwidthControl)) {
        SetupBandwidth();
    }
    OnRequestHeaderBegin(this);

    TStringList lines;
    const auto add = [&lines](const QString &line) { lines.Add(line); };
    const bool posting = FRqType == httpPOST || FRqType == httpPUT;
    add(Method + u' ' + FRequestPath + QStringLiteral(" HTTP/") + Version);
    if (!Sender.isEmpty()) {
        add(QStringLiteral("From: ") + Sender);
    }
    if (!Accept.isEmpty()) {
        add(QStringLiteral("Accept: ") + Accept);
    }
    if (!Reference.isEmpty()) {
        add(QStringLiteral("Referer: ") + Reference);
    }
    if (!FRequestConnection.isEmpty()) {
        add(QStringLiteral("Connection: ") + FRequestConnection);
    }
    if (!AcceptLanguage.isEmpty()) {
        add(QStringLiteral("Accept-Language: ") + AcceptLanguage);
    }
    const QString acceptEncoding = FContentCoding->AcceptEncodingValue();
    if (!acceptEncoding.isEmpty() && FRqType != httpHEAD) {
        add(QStringLiteral("Accept-Encoding: ") + acceptEncoding);
    }
    if (posting && !ContentTypePost.isEmpty()) {
        add(QStringLiteral("Content-Type: ") + ContentTypePost);
    }
    if (!Agent.isEmpty()) {
        add(QStringLiteral("User-Agent: ") + Agent);
    }
    if (!FVirtualPort.isEmpty() && FVirtualPort != QLatin1String("80")) {
        add(QStringLiteral("Host: ") + FVirtualHost + u':' + FVirtualPort);
    } else {
        add(QStringLiteral("Host: ") + FVirtualHost);
    }
    if (NoCache) {
        add(QStringLiteral("Pragma: no-cache"));
    }
    if (!FRequestProxyConnection.isEmpty()) {
        add(QStringLiteral("Proxy-Connection: ") + FRequestProxyConnection);
    }
    if (posting) {
        if (NtlmNegotiating()) {
            add(QStringLiteral("Content-Length: 0"));
        } else {
            const Int64 length = RequestBodyStream->Size() - RequestBodyStream->Position();
            add(QStringLiteral("Content-Length: ") + IntToStr(std::max<Int64>(length, 0)));
        }
    }
    if (ModifiedSince != 0) {
        add(QStringLiteral("If-Modified-Since: ") + FormatHttpDate(ModifiedSince)
            + QStringLiteral(" GMT"));
    }
    AddAuthorizationLines(&lines);
    if (!Cookie.isEmpty()) {
        add(QStringLiteral("Cookie: ") + Cookie);
    }
    if (!ContentRangeBegin.isEmpty() || !ContentRangeEnd.isEmpty()) {
        add(QStringLiteral("Range: bytes=") + ContentRangeBegin + u'-' + ContentRangeEnd);
        ContentRangeBegin.clear();
        ContentRangeEnd.clear();
    }
    FAcceptRanges.clear();
    if (CheckLogOptions(loProtSpecInfo)) {
        Trace(IntToStr(lines.Count()) + QStringLiteral(" header lines to send\r\n") + lines.Text());
    }
    OnBeforeHeaderSend(this, Method, &lines);

    QByteArray header;
    for (Integer i = 0; i < lines.Count(); ++i) {
        EmitHeaderLine(lines.Strings(i), header);
    }
    OnRequestHeaderEnd(this);
    EmitHeaderLine(QString(), header);
    FCtrlSocket->PutDataInSendBuffer(header.constData(), static_cast<Integer>(header.size()));
    FCtrlSocket->Send(nullptr, 0);
}

void THttpCli::StartUpload()
{
    if (NtlmNegotiating()) {
        return;
    }
    OnSendBegin(this);
    FSending = true;
    SocketDataSent(FCtrlSocket.get(), 0);
}

void THttpCli::SocketDataSent(TObject *, Word)
{
    if (!FSending) {
        return;
    }
    ArmTimeout();
    if (FUploadBuffer.isEmpty()) {
        FUploadBuffer.resize(UploadBlockSize);
    }
    const Integer n = RequestBodyStream != nullptr
                          ? RequestBodyStream->Read(FUploadBuffer.data(), UploadBlockSize)
                          : 0;
    if (n > 0) {
        FBodyBytesSent += n;
        OnSendData(this, FUploadBuffer.constData(), n);
        FCtrlSocket->Send(FUploadBuffer.constData(), n);
    } else {
        FSending = false;
        OnSendEnd(this);
    }
}

// Bandwidth control.

void THttpCli::SetupBandwidth()
{
    if (FBandwidthTimer == nullptr) {
        FBandwidthTimer = new TNetTimer(this);
    }
    FBandwidthTimer->SetEnabled(false);
    FBandwidthTimer->SetInterval(static_cast<Cardinal>(std::max(BandwidthSampling, 1)));
    FBandwidthTimer->SetOnTimer(TNotifyEvent(this, &THttpCli::BandwidthTimerTick));
    FBandwidthTimer->SetEnabled(true);
    FBandwidthMaxCount = static_cast<Int64>(BandwidthLimit) * BandwidthSampling / 1000;
    FBandwidthPaused = false;
    FCtrlSocket->ComponentOptions.Include(wsoNoReceiveLoop);
}

void THttpCli::CountReceived(Integer Count)
{
    if (!FOptions.Contains(httpoBandwidthControl) || Count <= 0) {
        return;
    }
    FBandwidthCount += Count;
    if (FBandwidthCount > FBandwidthMaxCount && !FBandwidthPaused) {
        FBandwidthPaused = true;
        FCtrlSocket->Pause();
    }
}

void THttpCli::BandwidthTimerTick(TObject *)
{
    if (FState != httpReady) {
        ArmTimeout(); // a pause of our own is no stall of the server
    }
    if (FBandwidthPaused) {
        FBandwidthPaused = false;
        FBandwidthCount -= FBandwidthMaxCount;
        FCtrlSocket->Resume();
    } else {
        FBandwidthCount = 0;
    }
}

void THttpCli::StopBandwidthTimer()
{
    if (FOptions.Contains(httpoBandwidthControl) && FBandwidthTimer != nullptr) {
        FBandwidthTimer->SetEnabled(false);
    }
    // A connection kept for the next request must not stay held.
    if (FBandwidthPaused) {
        FBandwidthPaused = false;
        FCtrlSocket->Resume();
    }
}
