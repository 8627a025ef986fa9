#include "net/http/http_cli.h"

#include "net/http/http_parsing.h"
#include "net/http/url.h"
#include "net/socket/net_timer.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/application.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/message_queue.h"
#include "platform/win/wait.h"

QString HttpCliStateName(Integer State)
{
    static const char *const Names[] = {"httpReady",
                                        "httpNotConnected",
                                        "httpConnected",
                                        "httpDnsLookup",
                                        "httpDnsLookupDone",
                                        "httpWaitingHeader",
                                        "httpWaitingBody",
                                        "httpBodyReceived",
                                        "httpWaitingProxyConnect",
                                        "httpClosing",
                                        "httpAborting"};
    if (State < 0 || State > httpAborting) {
        return QStringLiteral("INVALID STATE");
    }
    return QLatin1String(Names[State]);
}

THttpCli::THttpCli(TComponent *AOwner)
    : TNetWndControl(AOwner)
    , FCtrlSocket(std::make_unique<TWSocket>(nullptr))
    , FResponseHeader(std::make_unique<TStringList>())
    , FAuthChallenges(std::make_unique<TStringList>())
    , FContentCoding(std::make_unique<THttpContCodHandler>(
          &ResponseStream, THttpWriteProc(this, &THttpCli::DocDataWriter)))
{
    if (FContentCoding->Enabled()) {
        FOptions.Include(httpoEnableContentCoding);
    }
    if (FContentCoding->QualityMode()) {
        FOptions.Include(httpoUseQuality);
    }
    TWSocket *socket = FCtrlSocket.get();
    socket->OnSessionClosed = TSessionClosed(this, &THttpCli::SocketSessionClosed);
    socket->OnDataAvailable = TDataAvailable(this, &THttpCli::SocketDataAvailable);
    socket->OnSessionConnected = TSessionConnected(this, &THttpCli::SocketSessionConnected);
    socket->OnDataSent = TDataSent(this, &THttpCli::SocketDataSent);
    socket->OnDnsLookupDone = TDnsLookupDone(this, &THttpCli::SocketDnsLookupDone);
    socket->OnSocksError = TSocksErrorEvent(this, &THttpCli::SocketSocksError);
    socket->OnSocksConnected = TSessionConnected(this, &THttpCli::SocketSocksConnected);
    socket->OnError = TNotifyEvent(this, &THttpCli::SocketError);
    // The window and its message numbers exist from the start: posts name the numbers.
    Handle();
}

THttpCli::~THttpCli()
{
    // The socket goes first, without telling this half-destroyed object anything.
    if (FCtrlSocket) {
        FCtrlSocket->OnSessionClosed = nullptr;
        FCtrlSocket->OnDataAvailable = nullptr;
        FCtrlSocket->OnSessionConnected = nullptr;
        FCtrlSocket->OnDataSent = nullptr;
        FCtrlSocket->OnDnsLookupDone = nullptr;
        FCtrlSocket->OnSocksError = nullptr;
        FCtrlSocket->OnSocksConnected = nullptr;
        FCtrlSocket->OnError = nullptr;
        FCtrlSocket.reset();
    }
    ReleaseWindowOnce();
}

// Window and messages.

Integer THttpCli::MessageCount()
{
    return TNetWndControl::MessageCount() + 3;
}

void THttpCli::AllocateMessages()
{
    TNetWndControl::AllocateMessages();
    FMsgRequestDone = AllocateMsg();
    FMsgSetReady = AllocateMsg();
    FMsgRestart = AllocateMsg();
}

void THttpCli::FreeMessages()
{
    FreeMsg(FMsgRequestDone);
    FreeMsg(FMsgSetReady);
    FreeMsg(FMsgRestart);
    TNetWndControl::FreeMessages();
}

void THttpCli::PostToSelf(UINT Msg)
{
    PostMessage(Handle(), Msg, 0, 0);
}

void THttpCli::WndProc(TMessage &MsgRec)
{
    try {
        const UINT msg = MsgRec.Msg;
        if (msg == FMsgRequestDone && msg != 0) {
            Trace(QStringLiteral("RequestDone"));
            OnRequestDone(this, FRqType, FDoneErrorCode);
        } else if (msg == FMsgSetReady && msg != 0) {
            SetHttpState(httpReady);
        } else if (msg == FMsgRestart && msg != 0) {
            OpenConnection();
        } else {
            TNetWndControl::WndProc(MsgRec);
        }
    } catch (...) {
        HandleBackgroundException(std::current_exception());
    }
}

void THttpCli::AbortComponent()
{
    AbortRequest();
}

void THttpCli::ThreadAttach()
{
    TNetWndControl::ThreadAttach();
    FCtrlSocket->ThreadAttach();
    if (FBandwidthTimer != nullptr) {
        FBandwidthTimer->SetEnabled(FBandwidthTimerWasEnabled);
    }
}

void THttpCli::ThreadDetach()
{
    if (FBandwidthTimer != nullptr) {
        FBandwidthTimerWasEnabled = FBandwidthTimer->Enabled();
        FBandwidthTimer->SetEnabled(false);
    }
    TNetWndControl::ThreadDetach();
    FCtrlSocket->ThreadDetach();
}

// Properties.

void THttpCli::SetRequestVer(const QString &Value)
{
    if (Value == FRequestVer) {
        return;
    }
    if (Value != QLatin1String("1.0") && Value != QLatin1String("1.1")) {
        throw EHttpException(QStringLiteral("Insupported HTTP version"), HttpErrVersion);
    }
    FRequestVer = Value;
}

THttpCliOptions THttpCli::Options() const
{
    THttpCliOptions result = FOptions;
    result.Exclude(httpoEnableContentCoding).Exclude(httpoUseQuality);
    if (FContentCoding->Enabled()) {
        result.Include(httpoEnableContentCoding);
    }
    if (FContentCoding->QualityMode()) {
        result.Include(httpoUseQuality);
    }
    return result;
}

void THttpCli::SetOptions(THttpCliOptions Value)
{
    FOptions = Value;
    FContentCoding->SetEnabled(Value.Contains(httpoEnableContentCoding));
    FContentCoding->SetQualityMode(Value.Contains(httpoUseQuality));
}

TNetLogger *THttpCli::NetLogger() const
{
    return FCtrlSocket->NetLogger();
}

void THttpCli::SetNetLogger(TNetLogger *Value)
{
    FCtrlSocket->SetNetLogger(Value);
}

void THttpCli::SetMultiThreaded(bool Value)
{
    TNetWndControl::SetMultiThreaded(Value);
    FCtrlSocket->SetMultiThreaded(Value);
}

TStrings *THttpCli::ResponseHeader() const
{
    return FResponseHeader.get();
}

TStrings *THttpCli::AuthChallenges() const
{
    return FAuthChallenges.get();
}

bool THttpCli::CheckLogOptions(TLogOption Option) const
{
    TNetLogger *logger = FCtrlSocket->NetLogger();
    return logger != nullptr && logger->LogOptions().Contains(Option);
}

void THttpCli::Trace(const QString &Msg, TLogOption Option)
{
    if (CheckLogOptions(Option)) {
        FCtrlSocket->NetLogger()->DoDebugLog(this, Option, Msg);
    }
}

// Requests.

void THttpCli::GetAsync()
{
    FLocationChangeCurCount = 0;
    StartRequest(httpGET);
}

void THttpCli::PostAsync()
{
    FLocationChangeCurCount = 0;
    StartRequest(httpPOST);
}

void THttpCli::PutAsync()
{
    FLocationChangeCurCount = 0;
    StartRequest(httpPUT);
}

void THttpCli::HeadAsync()
{
    FLocationChangeCurCount = 0;
    StartRequest(httpHEAD);
}

void THttpCli::CloseAsync()
{
    StartRequest(httpCLOSE);
}

void THttpCli::Get()
{
    FLocationChangeCurCount = 0;
    RunRequest(httpGET);
}

void THttpCli::Post()
{
    FLocationChangeCurCount = 0;
    RunRequest(httpPOST);
}

void THttpCli::Put()
{
    FLocationChangeCurCount = 0;
    RunRequest(httpPUT);
}

void THttpCli::Head()
{
    FLocationChangeCurCount = 0;
    RunRequest(httpHEAD);
}

void THttpCli::Close()
{
    RunRequest(httpCLOSE);
}

void THttpCli::ResetResponse()
{
    FResponseHeader->Clear();
    FDoneErrorCode = 0;
    FDocumentName.clear();
    FStatusCode = 0;
    FBodyBytesReceived = 0;
    FBodyBytesSent = 0;
    FHeaderLineNo = 0;
    FBodyLineNo = 0;
    FHeaderBytes = 0;
    FContentLength = -1;
    FContentType.clear();
    FTransferEncoding.clear();
    FContentEncoding.clear();
    FSending = false;
    FWriteFailed = false;
    FWriteError.clear();
    FResponseComplete = false;
    FLocation = URL;
    FAuthChallenges->Clear();
    FCloseReq = FRequestVer == QLatin1String("1.0");
}

void THttpCli::StartRequest(THttpRequest Rq)
{
    if (Rq != httpCLOSE && FState != httpReady) {
        throw EHttpException(
            QStringLiteral("HTTP component ") + Name() + QStringLiteral(" is busy"), HttpErrBusy);
    }
    if ((Rq == httpPOST || Rq == httpPUT) && RequestBodyStream == nullptr) {
        throw EHttpException(QStringLiteral("HTTP component has nothing to post or put"),
                             HttpErrNoData);
    }
    if (Rq == httpCLOSE) {
        // The close is a request of its own: it reports the previous request's type, never that
        // request's error (a close that fails sets its own through the session-closed handler).
        FStatusCode = 200;
        FStatusText = QStringLiteral("OK");
        FDoneErrorCode = 0;
        SetHttpState(httpClosing);
        if (FCtrlSocket->State() == wsClosed) {
            PostToSelf(FMsgSetReady);
        } else {
            FCtrlSocket->CloseDelayed();
        }
        return;
    }

    FRqType = Rq;
    ResetResponse();
    FRelocationPending = false;
    FRelocationCounted = false;
    FInBuffer.clear();
    FLineHandler = lhNone;
    FResponseStreamMark = ResponseStream != nullptr ? ResponseStream->Size() : 0;
    FRequestUsername = Username;
    FRequestPassword = Password;
    FRequestConnection = Connection;
    FRequestProxyConnection = ProxyConnection;
    SetupRequestTarget();
    FDocumentName = DeriveDocumentName(FDocumentName);

    FAuthNTLMState = THttpNtlmStep::None;
    FProxyAuthNTLMState = THttpNtlmStep::None;
    FAuthBasicState = THttpBasicStep::None;
    FProxyAuthBasicState = THttpBasicStep::None;
    const bool connected = FCtrlSocket->State() == wsConnected;
    const bool sameLink = connected && FConnectHost == FLinkHost && FConnectPort == FLinkPort
                          && FProtocol == FLinkProtocol;
    SetStartingAuthStates(!sameLink);

    if (connected) {
        if (sameLink) {
            SocketSessionConnected(FCtrlSocket.get(), 0);
            return;
        }
        FCtrlSocket->Abort();
    }
    SetHttpState(httpNotConnected);
    OpenConnection();
}

void THttpCli::OpenConnection()
{
    Trace(QStringLiteral("Login ") + FConnectHost);
    ArmTimeout();
    FCtrlSocket->OnSessionClosed = TSessionClosed(this, &THttpCli::SocketSessionClosed);
    if (FCtrlSocket->State() == wsConnected) {
        SocketSessionConnected(FCtrlSocket.get(), 0);
        return;
    }
    FResolvedAddr.clear();
    SetHttpState(httpDnsLookup);
    try {
        FCtrlSocket->SetLocalAddr(LocalAddr);
        FCtrlSocket->DnsLookup(FConnectHost);
    } catch (const Exception &E) {
        FStatusCode = 404;
        FStatusText = E.Message();
        SetHttpState(httpReady);
    }
}

void THttpCli::SocketDnsLookupDone(TObject *, Word ErrCode)
{
    if (ErrCode != 0) {
        if (FState != httpAborting) {
            FDoneErrorCode = ErrCode;
            FStatusCode = 404;
            FStatusText = QStringLiteral("can't resolve hostname to IP address");
            SocketSessionClosed(FCtrlSocket.get(), ErrCode);
        }
        return;
    }
    ArmTimeout();
    TWSocket *socket = FCtrlSocket.get();
    FResolvedAddr = socket->DnsResult();
    SetHttpState(httpDnsLookupDone);
    socket->SetAddr(FResolvedAddr);
    socket->SetLocalAddr(LocalAddr);
    socket->SetPort(FConnectPort);
    socket->SetProto(QStringLiteral("tcp"));
    socket->SetSocksServer(SocksServer);
    socket->SetSocksLevel(SocksLevel);
    socket->SetSocksPort(SocksPort);
    socket->SocksUsercode = SocksUsercode;
    socket->SocksPassword = SocksPassword;
    socket->SocksAuthentication = SocksAuthentication;
    FLinkHost = FConnectHost;
    FLinkPort = FConnectPort;
    FLinkProtocol = FProtocol;

    if (FProtocol != QLatin1String("http")) {
        FDoneErrorCode = static_cast<Word>(socket->LastError());
        FStatusCode = 501;
        FStatusText
            = QStringLiteral("Protocol \"") + FProtocol + QStringLiteral("\" not implemented");
        CloseAndEnd(static_cast<Word>(socket->LastError()));
        return;
    }
    Trace(QStringLiteral("connect to ") + FResolvedAddr + u'/' + FConnectPort);
    try {
        socket->Connect();
    } catch (const Exception &) {
        ConnectFailed(QStringLiteral("can't connect: "));
        return;
    }
    // A failure reported through the socket's error event leaves the socket unconnected
    // without an exception; it must end the request all the same.
    const TSocketState state = socket->State();
    if (state != wsConnecting && state != wsConnected && state != wsSocksConnected) {
        ConnectFailed(QStringLiteral("can't connect: "));
    }
}

void THttpCli::ConnectFailed(const QString &Text)
{
    TWSocket *socket = FCtrlSocket.get();
    const Integer error = socket->LastError();
    FDoneErrorCode = static_cast<Word>(error);
    FStatusCode = 404;
    FStatusText = Text + ErrorDesc(error) + QStringLiteral(" (Error #") + IntToStr(error) + u')';
    CloseAndEnd(static_cast<Word>(error));
}

void THttpCli::CloseAndEnd(Word ErrCode)
{
    // Closing an open socket reports the close itself; a socket that never opened does not.
    FClosedSeen = false;
    FCtrlSocket->Close();
    if (!FClosedSeen) {
        SocketSessionClosed(FCtrlSocket.get(), ErrCode);
    }
}

void THttpCli::SocketSessionConnected(TObject *, Word ErrCode)
{
    Trace(QStringLiteral("SessionConnected"));
    if (ErrCode != 0) {
        FDoneErrorCode = ErrCode;
        FStatusCode = 404;
        FStatusText = ErrorDesc(ErrCode) + QStringLiteral(" (Error #") + IntToStr(ErrCode) + u')';
        OnSessionConnected(this);
        return;
    }
    ArmTimeout();
    FRelocationPending = false;
    FResponseComplete = false;
    SetHttpState(httpConnected);
    OnSessionConnected(this);
    FLineHandler = lhHeader;
    FHeaderBytes = 0;
    SetHttpState(httpWaitingHeader);
    try {
        switch (FRqType) {
        case httpGET:
            SendRequest(QStringLiteral("GET"), FRequestVer);
            break;
        case httpPOST:
            SendRequest(QStringLiteral("POST"), FRequestVer);
            StartUpload();
            break;
        case httpPUT:
            SendRequest(QStringLiteral("PUT"), FRequestVer);
            StartUpload();
            break;
        case httpHEAD:
            SendRequest(QStringLiteral("HEAD"), FRequestVer);
            break;
        default:
            break;
        }
    } catch (const Exception &E) {
        if (FStatusText.isEmpty()) {
            FStatusText = E.Message();
        }
        FCtrlSocket->Close();
    }
}

void THttpCli::SocketError(TObject *)
{
    OnSocketError(this);
}

void THttpCli::SocketSocksError(TObject *, Integer Error, const QString &Msg)
{
    OnSocksError(this, Error, Msg);
}

void THttpCli::SocketSocksConnected(TObject *, Word ErrCode)
{
    OnSocksConnected(this, ErrCode);
}

// State and completion.

void THttpCli::SetHttpState(THttpCliState NewState)
{
    if (NewState == FState) {
        return;
    }
    FState = NewState;
    Trace(QStringLiteral("State = ") + HttpCliStateName(NewState));
    if (NewState == httpReady) {
        StopTimeout();
    }
    OnStateChange(this);
    if (NewState != httpReady) {
        return;
    }
    bool clean = false;
    if (!ReadyTimeDecision(clean)) {
        PostToSelf(FMsgRequestDone);
        return;
    }
    if (clean) {
        RewindStreams();
        FInBuffer.clear();
        const QString documentName = FDocumentName;
        ResetResponse();
        FDocumentName = documentName;
    }
}

void THttpCli::RewindStreams()
{
    if (ResponseStream != nullptr) {
        ResponseStream->SetSize(FResponseStreamMark);
        ResponseStream->Seek(FResponseStreamMark, soBeginning);
    }
    if (RequestBodyStream != nullptr && FBodyBytesSent > 0) {
        RequestBodyStream->Seek(-FBodyBytesSent, soCurrent);
    }
}

void THttpCli::DocDataWriter(const char *Buffer, Integer Count)
{
    OnDocData(this, Buffer, Count);
}

void THttpCli::AbortRequest()
{
    if (FState != httpReady) {
        EndRunningRequest(HttpErrAborted, QStringLiteral("Connection aborted on request"));
        return;
    }
    FState = httpAborting;
    if (FCtrlSocket->State() != wsClosed) {
        FCtrlSocket->Abort();
    }
    FStatusCode = 200;
    FStatusText = QStringLiteral("OK");
    FDoneErrorCode = 0;
    FState = httpReady;
    OnStateChange(this);
    OnRequestDone(this, FRqType, FDoneErrorCode);
}

void THttpCli::EndRunningRequest(Word ErrCode, const QString &Text)
{
    StopTimeout();
    const bool resolving = FState == httpDnsLookup;
    SetHttpState(httpAborting);
    if (resolving) {
        try {
            FCtrlSocket->CancelDnsLookup();
        } catch (...) { // NOLINT(bugprone-empty-catch): the request ends anyway
        }
    }
    FStatusCode = 404;
    FStatusText = Text;
    FDoneErrorCode = ErrCode;
    FRelocationPending = false;
    FCtrlSocket->OnSessionClosed = TSessionClosed(this, &THttpCli::SocketSessionClosed);
    // Whatever was received and not yet read belongs to the ended response.
    FInBuffer.clear();
    FLineHandler = lhNone;
    // The request is made ready here and now; the close must not leave a late "set ready"
    // behind that would end the next request before its time.
    FEndingRequest = true;
    if (resolving) {
        SocketSessionClosed(FCtrlSocket.get(), 0);
    } else {
        FCtrlSocket->Close();
    }
    FEndingRequest = false;
    SetHttpState(httpReady);
}

// The time limit: every sign of progress starts it again; when it runs out the request ends.

void THttpCli::ArmTimeout()
{
    if (Timeout <= 0) {
        StopTimeout();
        return;
    }
    if (FTimeoutTimer == nullptr) {
        FTimeoutTimer = new TNetTimer(this);
        FTimeoutTimer->SetOnTimer(TNotifyEvent(this, &THttpCli::TimeoutTick));
    }
    FTimeoutTimer->SetEnabled(false);
    FTimeoutTimer->SetInterval(static_cast<Cardinal>(Timeout));
    FTimeoutTimer->SetEnabled(true);
}

void THttpCli::StopTimeout()
{
    if (FTimeoutTimer != nullptr) {
        FTimeoutTimer->SetEnabled(false);
    }
}

void THttpCli::TimeoutTick(TObject *)
{
    StopTimeout();
    if (FState == httpReady) {
        return;
    }
    Trace(QStringLiteral("Request timed out"), loProtSpecErr);
    EndRunningRequest(HttpErrTimeout,
                      QStringLiteral("Request timed out: nothing happened for %1 ms").arg(Timeout));
}

void THttpCli::RunRequest(THttpRequest Rq)
{
    StartRequest(Rq);
    WaitForReady();
    if (FStatusCode > 399 && FStatusCode != 401 && FStatusCode != 407) {
        throw EHttpException(FStatusText, FStatusCode);
    }
    if (FDoneErrorCode != 0) {
        // A response that could not be read whole is no success, whatever its status said.
        throw EHttpException(FStatusText, FDoneErrorCode);
    }
}

void THttpCli::WaitForReady()
{
    // The request's own time limit ends a stalled request, so the wait needs none. The end of
    // the application (or of the thread's loop) abandons the request.
    const auto ending = [this] {
        return MultiThreaded() ? Terminated() : Application != nullptr && Application->Terminated();
    };
    const TWaitResult result = WaitUntil([&] { return FState == httpReady || ending(); }, -1);
    if (FState != httpReady && (result == wrQuit || ending())) {
        AbortRequest();
    }
}
