#pragma once

// An event-driven HTTP/1.0 and HTTP/1.1 client. Everything runs on the thread that owns it:
// name resolution, connection, sending and receiving are notifications of its socket, and the
// client continues from three private messages of its own window (request done, set ready,
// restart). A caller sets URL and the other values, starts a request and is told of its end by
// OnRequestDone; in between the client raises a fixed sequence of events.
//
// A request may take several passes before it ends: one per followed Location and the
// authentication passes (Basic: one retry with credentials; NTLM: negotiate, then
// authenticate). ResponseStream holds only the last pass's document.
//
// The sources are split by role: http_cli.cpp (requests and state), http_cli_send.cpp (request
// header, upload, bandwidth control), http_cli_receive.cpp (response header and body),
// http_cli_auth.cpp (request form, relocation, authentication).

#include "net/http/content_coding.h"
#include "net/http/http_chunked.h"
#include "net/http/http_types.h"
#include "net/ntlm/ntlm_messages.h"
#include "net/socket/net_wnd_control.h"
#include "net/socket/socks_wsocket.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class TNetTimer;
class TStringList;
class TWSocket;

class THttpCli : public TNetWndControl
{
    FW_CLASS(THttpCli, TNetWndControl)

public:
    /// Most bytes a response header (status line, fields and interim answers) may take.
    static constexpr Integer MaxHeaderSize = 65536;
    /// Bytes read from RequestBodyStream and sent at a time.
    static constexpr Integer UploadBlockSize = 8192;

    explicit THttpCli(TComponent *AOwner);
    ~THttpCli() override;

    // Requests. The Async forms return at once and end with OnRequestDone; the others wait
    // (serving messages) until the client is ready again and raise EHttpException for a status
    // above 399 other than 401 and 407, or for a request that ended with an error of its own
    // (ErrorCode: the HttpErr code).
    void GetAsync();
    void PostAsync();
    void PutAsync();
    void HeadAsync();
    void CloseAsync();
    void Get();
    void Post();
    void Put();
    void Head();
    void Close();
    void StartRequest(THttpRequest Rq);
    void RunRequest(THttpRequest Rq);
    /// Ends the running request at once (ErrCode 3), or reports an idle client as done.
    void AbortRequest();

    /// Milliseconds a running request may go without progress (a lookup answer, a connection,
    /// a byte sent or received) before it ends with HttpErrTimeout; 0 or less: no limit.
    Integer Timeout = 30000;

    // Values set by the caller.
    QString URL;
    QString LocalAddr = QStringLiteral("0.0.0.0");
    QString Proxy;
    QString ProxyPort = QStringLiteral("80");
    QString Sender;
    QString Agent = QStringLiteral("Mozilla/4.0 (compatible; NetClient)");
    QString Accept = QStringLiteral("image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    QString AcceptLanguage;
    QString Reference;
    QString Connection;
    QString ProxyConnection;
    QString Username;
    QString Password;
    QString ProxyUsername;
    QString ProxyPassword;
    bool NoCache = false;
    TDateTime ModifiedSince = 0;
    QString Cookie;
    QString ContentTypePost = QStringLiteral("application/x-www-form-urlencoded");
    QString ContentRangeBegin;
    QString ContentRangeEnd;
    bool FollowRelocation = true;
    Integer LocationChangeMaxCount = 5;
    THttpAuthType ServerAuth = httpAuthNone;
    THttpAuthType ProxyAuth = httpAuthNone;
    Integer BandwidthLimit = 10000;
    Integer BandwidthSampling = 1000;
    QString SocksServer;
    QString SocksLevel = QStringLiteral("5");
    QString SocksPort;
    QString SocksUsercode;
    QString SocksPassword;
    TSocksAuthentication SocksAuthentication = socksNoAuthentication;
    /// Where the document goes (not owned); may be null.
    TStream *ResponseStream = nullptr;
    /// What POST and PUT send, from its position (not owned).
    TStream *RequestBodyStream = nullptr;

    const QString &RequestVer() const { return FRequestVer; }
    /// "1.0" or "1.1"; anything else raises EHttpException "Insupported HTTP version" (5).
    void SetRequestVer(const QString &Value);
    THttpCliOptions Options() const;
    void SetOptions(THttpCliOptions Value);
    TNetLogger *NetLogger() const;
    void SetNetLogger(TNetLogger *Value);
    void SetMultiThreaded(bool Value);

    // What the last response said.
    THttpCliState State() const { return FState; }
    Integer StatusCode() const { return FStatusCode; }
    const QString &StatusText() const { return FStatusText; }
    const QString &Location() const { return FLocation; }
    const QString &DocumentName() const { return FDocumentName; }
    Int64 ContentLength() const { return FContentLength; }
    const QString &ContentType() const { return FContentType; }
    const QString &TransferEncoding() const { return FTransferEncoding; }
    const QString &ContentEncoding() const { return FContentEncoding; }
    const QString &ResponseVersion() const { return FResponseVersion; }
    const QString &AcceptRanges() const { return FAcceptRanges; }
    TStrings *ResponseHeader() const;
    TStrings *AuthChallenges() const;
    Integer LocationChangeCurCount() const { return FLocationChangeCurCount; }
    Int64 BodyBytesReceived() const { return FBodyBytesReceived; }
    Int64 BodyBytesSent() const { return FBodyBytesSent; }
    THttpRequest RqType() const { return FRqType; }
    /// The socket the client talks through.
    TWSocket *CtrlSocket() const { return FCtrlSocket.get(); }

    TNotifyEvent OnTrace;
    TNotifyEvent OnSessionConnected;
    TNotifyEvent OnSessionClosed;
    TNotifyEvent OnHeaderData;
    TOnCommand OnCommand;
    TNotifyEvent OnHeaderBegin;
    TNotifyEvent OnHeaderEnd;
    TNotifyEvent OnRequestHeaderBegin;
    TNotifyEvent OnRequestHeaderEnd;
    TNotifyEvent OnDocBegin;
    TDocDataEvent OnDocData;
    TNotifyEvent OnDocEnd;
    TNotifyEvent OnSendBegin;
    TDocDataEvent OnSendData;
    TNotifyEvent OnSendEnd;
    TNotifyEvent OnStateChange;
    THttpRequestDone OnRequestDone;
    TNotifyEvent OnLocationChange;
    TCookieRcvdEvent OnCookie;
    THttpDataPush OnDataPush;
    TNotifyEvent OnDataPush2;
    TLocationChangeExceeded OnLocationChangeExceeded;
    TSessionConnected OnSocksConnected;
    TSocksAuthStateEvent OnSocksAuthState;
    TSocksErrorEvent OnSocksError;
    TNotifyEvent OnSocketError;
    TBeforeHeaderSendEvent OnBeforeHeaderSend;

    void ThreadAttach() override;
    void ThreadDetach() override;
    void WndProc(TMessage &MsgRec) override;

protected:
    Integer MessageCount() override;
    void AllocateMessages() override;
    void FreeMessages() override;
    void AbortComponent() override;

private:
    enum TLineHandler { lhNone, lhHeader, lhBody };

    // Requests and state (http_cli.cpp).
    void SetHttpState(THttpCliState NewState);
    void ResetResponse();
    void OpenConnection();
    void PostToSelf(UINT Msg);
    void SendRequest(const QString &Method, const QString &Version);
    void EmitHeaderLine(QString Line, QByteArray &Header);
    void StartUpload();
    void ConnectFailed(const QString &Text);
    void CloseAndEnd(Word ErrCode);
    void DocDataWriter(const char *Buffer, Integer Count);
    void RewindStreams();
    void SetupBandwidth();
    void BandwidthTimerTick(TObject *Sender);
    void CountReceived(Integer Count);
    void StopBandwidthTimer();
    bool CheckLogOptions(TLogOption Option) const;
    void Trace(const QString &Msg, TLogOption Option = loProtSpecInfo);
    void WaitForReady();
    /// Ends the running request: closes the connection (or cancels the lookup), reports
    /// StatusCode 404 with Text and ends with ErrCode.
    void EndRunningRequest(Word ErrCode, const QString &Text);
    void ArmTimeout();
    void StopTimeout();
    void TimeoutTick(TObject *Sender);

    // Socket notifications.
    void SocketDnsLookupDone(TObject *Sender, Word ErrCode);
    void SocketSessionConnected(TObject *Sender, Word ErrCode);
    void SocketSessionClosed(TObject *Sender, Word ErrCode);
    void SocketDataAvailable(TObject *Sender, Word ErrCode);
    void SocketDataSent(TObject *Sender, Word ErrCode);
    void SocketError(TObject *Sender);
    void SocketSocksError(TObject *Sender, Integer Error, const QString &Msg);
    void SocketSocksConnected(TObject *Sender, Word ErrCode);

    // Receiving (http_cli_receive.cpp).
    void ProcessInput(Word ErrCode);
    void DeliverBuffer();
    void DocumentPieceDone();
    void ParseHeaderLine(const QByteArray &Line);
    void HeaderField(const QString &Name, const QString &Value);
    void EndOfHeader();
    void GetBodyLineNext(const char *Data, Integer Len);
    void EndDocument();
    void BadResponse(const QString &Text);
    void RemoveInput(Integer Count);
    /// Hands body bytes to the decoder (and so to ResponseStream and OnDocData). A failure is
    /// kept in FWriteError; later pieces of the response are then not written.
    void WriteBody(const char *Data, Integer Len);
    void FinishBody();
    void GuardWrite(const std::function<void()> &Write);
    void CheckWriteFailure();
    bool ResponseIncomplete() const;

    // Request form, relocation and authentication (http_cli_auth.cpp).
    void SetupRequestTarget();
    /// The authentication values of the server (or of the proxy).
    struct TAuthSide
    {
        THttpNtlmStep &Ntlm;
        THttpBasicStep &Basic;
        QString &Connection;
        TNTLM_Msg2_Info &Info;
        const QString &Username;
        const QString &Password;
        THttpAuthType Type; // ServerAuth or ProxyAuth
        Integer Challenged; // the status that asks for credentials: 401 or 407
        const char *Header; // the request line that carries them
        QString TraceName;  // "" or "Proxy "
        bool HasCredentials() const { return !Username.isEmpty() && !Password.isEmpty(); }
    };
    TAuthSide AuthSide(bool OfProxy);
    void SetStartingAuthStates(bool NewConnection);
    void StartAuthSide(TAuthSide &Side, bool Authenticated);
    bool NtlmNegotiating() const;
    QString KeepAliveValue(const QString &Current) const;
    void AddAuthorizationLines(TStrings *Lines);
    void AddAuthorizationLine(TStrings *Lines, const TAuthSide &Side);
    void AdvanceAuthSide(const TAuthSide &Side);
    bool ReadyTimeDecision(bool &Clean);
    bool PrepareNTLMAuth(bool &Clean);
    bool CheckBasicChallenge(bool &Clean);
    bool FindChallenge(const QString &Scheme, QString *Found) const;
    bool TakeAuthStep(THttpAuthType Scheme, bool &Clean);
    void NtlmStep(TAuthSide &Side);
    void GiveUpAuthentication();
    static EHttpException UnexpectedAuthState(const TAuthSide &Side, const char *StateName);
    void BasicStep(TAuthSide &Side);
    void LocationHeader(const QString &Value);
    void BeginRelocation();
    bool RelocationAllowed();
    void ReconnectForLocation(TObject *Sender, Word ErrCode);

    std::unique_ptr<TWSocket> FCtrlSocket;
    std::unique_ptr<TStringList> FResponseHeader;
    std::unique_ptr<TStringList> FAuthChallenges;
    std::unique_ptr<THttpContCodHandler> FContentCoding;
    TNetTimer *FBandwidthTimer = nullptr; // owned as a component
    TNetTimer *FTimeoutTimer = nullptr;   // owned as a component
    QByteArray FUploadBuffer;
    QByteArray FInBuffer; // received bytes not yet taken
    THttpChunkDecoder FChunk;

    UINT FMsgRequestDone = 0;
    UINT FMsgSetReady = 0;
    UINT FMsgRestart = 0;

    QString FRequestVer = QStringLiteral("1.0");
    THttpCliOptions FOptions;
    THttpCliState FState = httpReady;
    Integer FStatusCode = 0;
    QString FStatusText;
    QString FLocation;
    QString FDocumentName;
    Int64 FContentLength = -1;
    QString FContentType;
    QString FTransferEncoding;
    QString FContentEncoding;
    QString FResponseVersion;
    QString FAcceptRanges;
    Integer FLocationChangeCurCount = 0;

    // The running request.
    THttpRequest FRqType = httpABORT;
    QString FConnectHost;
    QString FConnectPort;
    QString FProtocol;
    QString FVirtualHost;
    QString FVirtualPort;
    QString FRequestPath;
    QString FRequestUsername;
    QString FRequestPassword;
    QString FRequestConnection;
    QString FRequestProxyConnection;
    QString FLinkHost;
    QString FLinkPort;
    QString FLinkProtocol;
    QString FResolvedAddr;
    QString FProxyConnectPort; // where the proxy was reached, kept across relocations
    bool FCloseReq = false;
    bool FRelocationPending = false;
    bool FRelocationCounted = false;
    bool FHeaderInProgress = false;
    bool FResponseComplete = false; // the last response arrived whole
    bool FClosedSeen = false;       // the session-closed handler ran since it was cleared
    bool FSending = false;
    bool FEndingRequest = false; // EndRunningRequest is closing the connection
    bool FWriteFailed = false;
    QString FWriteError;
    THttpNtlmStep FAuthNTLMState = THttpNtlmStep::None;
    THttpNtlmStep FProxyAuthNTLMState = THttpNtlmStep::None;
    THttpBasicStep FAuthBasicState = THttpBasicStep::None;
    THttpBasicStep FProxyAuthBasicState = THttpBasicStep::None;
    TNTLM_Msg2_Info FNTLMMsg2Info;
    TNTLM_Msg2_Info FProxyNTLMMsg2Info;
    Word FDoneErrorCode = 0;
    Int64 FBodyBytesReceived = 0;
    Int64 FBodyBytesSent = 0;
    Int64 FResponseStreamMark = 0;
    Integer FHeaderLineNo = 0;
    Integer FBodyLineNo = 0;
    Integer FHeaderBytes = 0;
    TLineHandler FLineHandler = lhNone;

    // Bandwidth control.
    Int64 FBandwidthCount = 0;
    Int64 FBandwidthMaxCount = 0;
    bool FBandwidthPaused = false;
    bool FBandwidthTimerWasEnabled = false;
};
