// How the HTTP client turns URL, Proxy and the credentials into a request, follows Location
// answers, and runs the Basic and NTLM exchanges with the server and with a proxy.

#include "net/http/http_cli.h"
#include "net/http/http_parsing.h"
#include "net/http/url.h"
#include "net/mime/base64.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/string_list.h"

namespace {

QString DefaultPort(const QString &Port)
{
    return Port.isEmpty() ? QStringLiteral("80") : Port;
}

QString HostName()
{
    try {
        return LocalHostName();
    } catch (const Exception &) {
        return QString();
    }
}

QString BasicCredentials(const QString &User, const QString &Password)
{
    return QString::fromLatin1(Base64Encode((User + u':' + Password).toUtf8()));
}

} // namespace

// The request form.

void THttpCli::SetupRequestTarget()
{
    QString scheme;
    QString user;
    QString password;
    QString host;
    QString port;
    QString path;
    SplitUrl(URL, scheme, user, password, host, port, path);
    FVirtualHost = host;
    FProtocol = scheme;
    FDocumentName = path;
    if (Proxy.isEmpty()) {
        FRequestPath = path;
        FVirtualPort = DefaultPort(port);
        FConnectHost = host;
        FConnectPort = FVirtualPort;
    } else {
        FVirtualPort = DefaultPort(port);
        FRequestPath = (scheme.isEmpty() ? QStringLiteral("http") : scheme) + QStringLiteral("://")
                       + host + (port.isEmpty() ? QString() : u':' + port) + path;
        QString proxyScheme;
        QString proxyUser;
        QString proxyPassword;
        QString proxyPort;
        QString proxyPath;
        SplitUrl(Proxy, proxyScheme, proxyUser, proxyPassword, FConnectHost, proxyPort, proxyPath);
        FConnectPort = proxyPort.isEmpty() ? ProxyPort : proxyPort;
    }
    FProxyConnectPort = FConnectPort;
    if (!user.isEmpty()) {
        FRequestUsername = user;
    }
    if (!password.isEmpty()) {
        FRequestPassword = password;
    }
    if (FProtocol.isEmpty()) {
        FProtocol = QStringLiteral("http");
    }
    if (FRequestPath.isEmpty()) {
        FRequestPath = QStringLiteral("/");
    }
}

QString THttpCli::KeepAliveValue(const QString &Current) const
{
    if (FRequestVer == QLatin1String("1.0") || FResponseVersion == QLatin1String("1.0")
        || FResponseVersion.isEmpty()) {
        return QStringLiteral("Keep-alive");
    }
    return Current;
}

void THttpCli::SetStartingAuthStates(bool NewConnection)
{
    if (!Proxy.isEmpty() && !ProxyUsername.isEmpty() && !ProxyPassword.isEmpty()
        && ProxyAuth != httpAuthNone) {
        if (ProxyAuth == httpAuthNtlm) {
            // A kept connection to the proxy is already authenticated.
            FProxyAuthNTLMState = NewConnection ? 1 : 4;
            FRequestProxyConnection = KeepAliveValue(FRequestProxyConnection);
        } else {
            FProxyAuthBasicState = NewConnection ? 1 : 2;
        }
    }
    if (ServerAuth != httpAuthNone && !FRequestUsername.isEmpty() && !FRequestPassword.isEmpty()) {
        if (ServerAuth == httpAuthNtlm) {
            FAuthNTLMState = 1;
            FRequestConnection = KeepAliveValue(FRequestConnection);
        } else {
            FAuthBasicState = 1;
        }
    }
}

void THttpCli::AddAuthorizationLines(TStrings *Lines)
{
    if (FProxyAuthNTLMState != 1) {
        if (FAuthNTLMState == 1) {
            Lines->Add(QStringLiteral("Authorization: NTLM ")
                       + QString::fromLatin1(BuildNtlmNegotiate(QString(), QString())));
        } else if (FAuthNTLMState == 3) {
            Lines->Add(QStringLiteral("Authorization: NTLM ")
                       + QString::fromLatin1(BuildNtlmAuthenticate(QString(),
                                                                   HostName(),
                                                                   FRequestUsername,
                                                                   FNTLMMsg2Info.Challenge,
                                                                   FRequestPassword)));
        } else if (FAuthBasicState == 1) {
            Lines->Add(QStringLiteral("Authorization: Basic ")
                       + BasicCredentials(FRequestUsername, FRequestPassword));
        }
    }
    if (FProxyAuthNTLMState == 1) {
        Lines->Add(QStringLiteral("Proxy-Authorization: NTLM ")
                   + QString::fromLatin1(BuildNtlmNegotiate(QString(), QString())));
    } else if (FProxyAuthNTLMState == 3) {
        Lines->Add(QStringLiteral("Proxy-Authorization: NTLM ")
                   + QString::fromLatin1(BuildNtlmAuthenticate(QString(),
                                                               HostName(),
                                                               ProxyUsername,
                                                               FProxyNTLMMsg2Info.Challenge,
                                                               ProxyPassword)));
    } else if (FProxyAuthBasicState == 1) {
        Lines->Add(QStringLiteral("Proxy-Authorization: Basic ")
                   + BasicCredentials(ProxyUsername, ProxyPassword));
    }
}

// Authentication passes.

bool THttpCli::ReadyTimeDecision(bool &Clean)
{
    const Integer code = FStatusCode;
    if (FAuthNTLMState == 3 && code != 401 && code != 407) {
        FAuthNTLMState = 4;
    } else if (FAuthNTLMState == 4 && code == 401) {
        FAuthNTLMState = 0;
    }
    if (FProxyAuthNTLMState == 3 && code != 407) {
        FProxyAuthNTLMState = 4;
    } else if (FProxyAuthNTLMState == 4 && code == 407) {
        FProxyAuthNTLMState = 0;
    }
    if (FAuthBasicState == 1 && code != 401 && code != 407) {
        FAuthBasicState = 2;
    } else if (FAuthBasicState == 2 && code == 401) {
        FAuthBasicState = 0;
    }
    if (FProxyAuthBasicState == 1 && code != 407) {
        FProxyAuthBasicState = 2;
    } else if (FProxyAuthBasicState == 2 && code == 407) {
        FProxyAuthBasicState = 0;
    }

    Clean = false;
    if (!PrepareNTLMAuth(Clean) && !CheckBasicChallenge(Clean)) {
        return false;
    }
    if (code == 401) {
        if (FCloseReq) {
            // The next connection must be authenticated with the proxy again.
            if (FProxyAuthNTLMState == 4) {
                FProxyAuthNTLMState = 1;
            } else if (FProxyAuthBasicState == 2) {
                FProxyAuthBasicState = 1;
            }
        } else if (FProxyAuthNTLMState < 4) {
            FProxyAuthNTLMState = 0;
        } else if (FProxyAuthBasicState < 2) {
            FProxyAuthBasicState = 0;
        }
    }
    return true;
}

bool THttpCli::FindChallenge(const QString &Scheme, QString *Found) const
{
    for (Integer i = FAuthChallenges->Count() - 1; i >= 0; --i) {
        const QString challenge = FAuthChallenges->Strings(i);
        if (challenge.left(Scheme.size()).compare(Scheme, Qt::CaseInsensitive) == 0) {
            if (Found != nullptr) {
                *Found = challenge;
            }
            return true;
        }
    }
    return false;
}

bool THttpCli::PrepareNTLMAuth(bool &Clean)
{
    const auto traceStates = [this](const char *Where) {
        if (CheckLogOptions(loProtSpecDump)) {
            Trace(QStringLiteral("PrepareNTLMAuth %1, FStatusCode = %2 FProxyAuthNTLMState=%3 "
                                 "FAuthNTLMState=%4")
                      .arg(QLatin1String(Where))
                      .arg(FStatusCode)
                      .arg(FProxyAuthNTLMState)
                      .arg(FAuthNTLMState),
                  loProtSpecDump);
        }
    };
    traceStates("begin");
    const bool taken = TakeAuthStep(true, Clean);
    traceStates("end");
    return taken;
}

bool THttpCli::CheckBasicChallenge(bool &Clean)
{
    return TakeAuthStep(false, Clean);
}

THttpCli::TAuthSide THttpCli::AuthSide(bool OfProxy)
{
    if (OfProxy) {
        return {FProxyAuthNTLMState,
                FProxyAuthBasicState,
                FRequestProxyConnection,
                FProxyNTLMMsg2Info,
                !ProxyUsername.isEmpty() && !ProxyPassword.isEmpty(),
                QStringLiteral("Proxy ")};
    }
    return {FAuthNTLMState,
            FAuthBasicState,
            FRequestConnection,
            FNTLMMsg2Info,
            !FRequestUsername.isEmpty() && !FRequestPassword.isEmpty(),
            QString()};
}

bool THttpCli::TakeAuthStep(bool Ntlm, bool &Clean)
{
    const THttpAuthType type = Ntlm ? httpAuthNtlm : httpAuthBasic;
    if (FOptions.Contains(Ntlm ? httpoNoNTLMAuth : httpoNoBasicAuth)
        && ((FStatusCode == 401 && ServerAuth == type)
            || (FStatusCode == 407 && ProxyAuth == type))) {
        return false;
    }
    // 401 answers the server's challenge, 407 the proxy's; a scheme is tried only while the
    // other one is not under way.
    for (const bool proxy : {false, true}) {
        TAuthSide side = AuthSide(proxy);
        if (FStatusCode != (proxy ? 407 : 401) || FAuthChallenges->Count() == 0
            || (Ntlm ? side.BasicState : side.NtlmState) != 0 || !side.HasCredentials) {
            continue;
        }
        if (!FindChallenge(Ntlm ? QStringLiteral("NTLM") : QStringLiteral("Basic"), nullptr)) {
            return false;
        }
        if (Ntlm) {
            NtlmStep(side);
            Clean = side.NtlmState == 1 || side.NtlmState == 3;
        } else {
            BasicStep(side);
            Clean = side.BasicState == 1;
        }
        return true;
    }
    return false;
}

namespace {

/// Reads the challenge message after "NTLM "; false when there is none or it cannot be read.
bool ReadChallenge(const QString &Challenge, TNTLM_Msg2_Info &Info)
{
    try {
        Info = ReadNtlmChallenge(Challenge.mid(5, 1000).trimmed().toLatin1());
    } catch (const ENtlmException &) {
        return false;
    }
    return Info.ResponseReceived;
}

} // namespace

/// The response stands as the answer: the request ends with it.
void THttpCli::GiveUpAuthentication(Byte &State)
{
    FAuthChallenges->Clear();
    State = 0;
    PostToSelf(FMsgRequestDone);
}

EHttpException THttpCli::UnexpectedAuthState(const TAuthSide &Side, const char *StateName)
{
    return EHttpException(QStringLiteral("Unexpected ") + Side.TraceName.trimmed()
                              + QLatin1String(StateName),
                          HttpErrInvalidAuthState);
}

void THttpCli::NtlmStep(TAuthSide &Side)
{
    switch (Side.NtlmState) {
    case 0:
        Trace(QStringLiteral("Starting ") + Side.TraceName + QStringLiteral("NTLM authentication"));
        Side.NtlmState = 1;
        Side.BasicState = 0;
        Side.Connection = KeepAliveValue(Side.Connection);
        PostToSelf(FMsgRestart);
        break;
    case 1: {
        QString challenge;
        FindChallenge(QStringLiteral("NTLM"), &challenge);
        if (!ReadChallenge(challenge, Side.Info)) {
            // No usable challenge: the 401 or 407 stands as the answer.
            GiveUpAuthentication(Side.NtlmState);
            break;
        }
        Side.NtlmState = 3;
        PostToSelf(FMsgRestart);
        break;
    }
    case 3:
        // The authenticate message was refused.
        GiveUpAuthentication(Side.NtlmState);
        break;
    default:
        throw UnexpectedAuthState(Side, "AuthNTLMState");
    }
}

void THttpCli::BasicStep(TAuthSide &Side)
{
    switch (Side.BasicState) {
    case 0:
        Trace(QStringLiteral("Starting ") + Side.TraceName
              + QStringLiteral("Basic authentication"));
        Side.BasicState = 1;
        Side.NtlmState = 0;
        PostToSelf(FMsgRestart);
        break;
    case 1:
        // The credentials were refused.
        GiveUpAuthentication(Side.BasicState);
        break;
    default:
        throw UnexpectedAuthState(Side, "AuthBasicState");
    }
}

// Relocation.

void THttpCli::LocationHeader(const QString &Location)
{
    // A fragment names a place inside the document; it is never part of a request.
    const QString Value = Location.left(Location.indexOf(u'#'));
    if (FRqType == httpPUT) {
        FLocation = Value;
        return;
    }
    if (!FollowRelocation) {
        return;
    }
    FRelocationPending = true;
    const bool absolute = Value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                          || Value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    QString scheme;
    QString user;
    QString password;
    QString host;
    QString port;
    QString path;
    const auto takeCredentials = [&] {
        if (!user.isEmpty() && !password.isEmpty()) {
            FRequestUsername = user;
            FRequestPassword = password;
        }
    };
    if (Proxy.isEmpty()) {
        if (Value.startsWith(u'/')) {
            FRequestPath = Value;
            FLocation = QStringLiteral("http://") + FConnectHost + Value;
        } else if (!absolute) {
            FRequestPath = UrlDirectory(FRequestPath) + Value;
            FLocation = QStringLiteral("http://") + FConnectHost + FRequestPath;
        } else {
            SplitUrl(Value, scheme, user, password, host, port, path);
            FConnectPort = DefaultPort(port);
            FProtocol = scheme;
            takeCredentials();
            FRequestPath = path.isEmpty() ? QStringLiteral("/") : path;
            if (!host.isEmpty()) {
                FConnectHost = host;
                FVirtualHost = host;
                // The Host line names the port of the new server, not that of the old one.
                FVirtualPort = FConnectPort;
            }
            FLocation = scheme + QStringLiteral("://") + FVirtualHost + path;
        }
        return;
    }
    if (Value.startsWith(u'/')) {
        SplitUrl(FRequestPath, scheme, user, password, host, port, path);
        if (scheme.isEmpty()) {
            scheme = QStringLiteral("http");
        }
        FLocation = scheme + QStringLiteral("://") + host
                    + (port.isEmpty() ? QString() : u':' + port) + Value;
        FRequestPath = FLocation;
        takeCredentials();
    } else if (!absolute) {
        FRequestPath = UrlDirectory(FRequestPath) + Value;
        FLocation = FRequestPath;
    } else {
        SplitUrl(Value, scheme, user, password, host, port, path);
        FConnectPort = DefaultPort(port);
        takeCredentials();
        if (!scheme.isEmpty() && !host.isEmpty()) {
            FVirtualHost = host;
            FVirtualPort = DefaultPort(port);
            FLocation = scheme + QStringLiteral("://") + host
                        + (port.isEmpty() ? QString() : u':' + port) + path;
            FRequestPath = FLocation;
        }
    }
}

bool THttpCli::RelocationAllowed()
{
    if (FLocationChangeCurCount <= LocationChangeMaxCount) {
        return true;
    }
    bool allowMore = false;
    OnLocationChangeExceeded(this, FLocationChangeCurCount, allowMore);
    return allowMore;
}

void THttpCli::BeginRelocation()
{
    Trace(QStringLiteral("Starting relocation process"));
    FBodyBytesReceived = 0;
    FInBuffer.clear();
    FHeaderLineNo = 0;
    FBodyLineNo = 0;
    ++FLocationChangeCurCount;
    if (!RelocationAllowed()) {
        // The redirect is the answer; nothing may reconnect later on its behalf.
        FRelocationPending = false;
        if (FCloseReq) {
            FCtrlSocket->CloseDelayed();
        }
        PostToSelf(FMsgSetReady);
        return;
    }
    if (FConnectHost != FLinkHost || FConnectPort != FLinkPort || FProtocol != FLinkProtocol
        || FCloseReq) {
        FRelocationCounted = true;
        FCtrlSocket->OnSessionClosed = TSessionClosed(this, &THttpCli::ReconnectForLocation);
        FCtrlSocket->CloseDelayed();
        return;
    }
    OnLocationChange(this);
    RewindStreams();
    const QString location = FLocation;
    ResetResponse();
    FLocation = location;
    FDocumentName = DeriveDocumentName(FRequestPath);
    if (FRqType == httpPOST) {
        FRqType = httpGET;
    }
    PostToSelf(FMsgRestart);
}

void THttpCli::ReconnectForLocation(TObject *, Word)
{
    QString location = FLocation;
    const qsizetype hash = location.indexOf(u'#');
    if (hash >= 0) {
        location.truncate(hash);
    }
    QString scheme;
    QString user;
    QString password;
    QString host;
    QString port;
    QString path;
    SplitUrl(location, scheme, user, password, host, port, path);
    FDocumentName = DeriveDocumentName(path);
    FRelocationPending = false;
    if (FRqType == httpPOST) {
        FRqType = httpGET;
    }
    FCtrlSocket->OnSessionClosed = TSessionClosed(this, &THttpCli::SocketSessionClosed);
    // A relocation already counted when it asked for the new connection is not counted again.
    if (!FRelocationCounted) {
        ++FLocationChangeCurCount;
        if (!RelocationAllowed()) {
            PostToSelf(FMsgSetReady);
            return;
        }
    }
    FRelocationCounted = false;
    OnLocationChange(this);
    FResponseHeader->Clear();
    FHeaderLineNo = 0;
    FBodyLineNo = 0;
    FContentLength = -1;
    FContentType.clear();
    FStatusCode = 0;
    FTransferEncoding.clear();
    FContentEncoding.clear();
    FDoneErrorCode = 0;
    if (!Proxy.isEmpty()) {
        FConnectPort = FProxyConnectPort;
    }
    RewindStreams();
    FBodyBytesReceived = 0;
    FBodyBytesSent = 0;
    PostToSelf(FMsgRestart);
}
