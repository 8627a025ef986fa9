// How the HTTP client turns URL, Proxy and the credentials into a request, follows Location
// answers, and runs the Basic and NTLM exchanges with the server and with a proxy.

#include "net/http/http_cli.h"
#include "net/http/http_parsing.h"
#include "net/http/url.h"
#include "net/mime/base64.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/string_list.h"

namespace {

// An empty port becomes 80, so the connect port and the Host port are filled in even when the URL
// names none.
QString DefaultPort(const QString &Port)
{
    return Port.isEmpty() ? QStringLiteral("80") : Port;
}

// The name goes into the NTLM authenticate message. When the lookup throws, an empty name is used
// instead, so a machine without a resolvable name can still finish the exchange.
QString HostName()
{
    try {
        return LocalHostName();
    } catch (const Exception &) {
        return QString();
    }
}

// Joins the two with a colon, takes the UTF-8 bytes and encodes them: "user" and "pass" give
// "user:pass" and then "dXNlcjpwYXNz". The receiver splits at the first colon, so a password may
// contain one but a user name may not.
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
    // The virtual host and port name the server that is asked for; the connect host and port name
    // the machine the socket goes to. They are equal without a proxy and differ with one, so they
    // must be kept apart.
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
        // FConnectHost is filled directly by the split of Proxy, so from here on the socket is
        // aimed at the proxy, not at the URL's host.
        SplitUrl(Proxy, proxyScheme, proxyUser, proxyPassword, FConnectHost, proxyPort, proxyPath);
        FConnectPort = proxyPort.isEmpty() ? ProxyPort : proxyPort;
    }
    // Kept because LocationHeader overwrites FConnectPort with the port of the new server;
    // ReconnectForLocation takes the proxy's port back from here.
    FProxyConnectPort = FConnectPort;
    // Credentials inside the URL override the ones set beforehand, each part by itself: a URL with
    // a user but no password keeps the earlier password.
    if (!user.isEmpty()) {
        FRequestUsername = user;
    }
    if (!password.isEmpty()) {
        FRequestPassword = password;
    }
    // BeginRelocation compares FProtocol with the protocol of the open connection, so it must not
    // stay empty when the URL has no scheme.
    if (FProtocol.isEmpty()) {
        FProtocol = QStringLiteral("http");
    }
    if (FRequestPath.isEmpty()) {
        FRequestPath = QStringLiteral("/");
    }
}

// Under HTTP/1.0 a connection ends after one answer unless keeping it is asked for, and NTLM needs
// the same connection for its whole exchange. An empty FResponseVersion means that no answer has
// told the server's version yet, so the request is made explicit then too. With 1.1 on both sides
// the current value stands.
QString THttpCli::KeepAliveValue(const QString &Current) const
{
    if (FRequestVer == QLatin1String("1.0") || FResponseVersion == QLatin1String("1.0")
        || FResponseVersion.isEmpty()) {
        return QStringLiteral("Keep-alive");
    }
    return Current;
}

// The two halves of the exchange: the server answers 401 and reads Authorization lines, the
// proxy answers 407 and reads Proxy-Authorization lines. Everything below runs on either.

THttpCli::TAuthSide THttpCli::AuthSide(bool OfProxy)
{
    // The states are handed out by reference: AdvanceAuthSide, NtlmStep and BasicStep assign to
    // the side they are given, and the change lands in the client's own fields. A local TAuthSide
    // may therefore be dropped after use without copying anything back.
    if (OfProxy) {
        return {FProxyAuthNTLMState,
                FProxyAuthBasicState,
                FRequestProxyConnection,
                FProxyNTLMMsg2Info,
                ProxyUsername,
                ProxyPassword,
                ProxyAuth,
                407,
                "Proxy-Authorization",
                QStringLiteral("Proxy ")};
    }
    return {FAuthNTLMState,
            FAuthBasicState,
            FRequestConnection,
            FNTLMMsg2Info,
            FRequestUsername,
            FRequestPassword,
            ServerAuth,
            401,
            "Authorization",
            QString()};
}

// True only while the first NTLM message is the one to send, on either side; the authenticate step
// no longer counts.
bool THttpCli::NtlmNegotiating() const
{
    return FAuthNTLMState == THttpNtlmStep::Negotiate
           || FProxyAuthNTLMState == THttpNtlmStep::Negotiate;
}

// Sets up credentials before the first request, so that they go out without waiting for a 401 or
// 407. A side takes part only if it has credentials and an authentication type; the proxy side
// also needs a proxy. The server side starts afresh even on a kept connection.
void THttpCli::SetStartingAuthStates(bool NewConnection)
{
    TAuthSide proxy = AuthSide(true);
    if (!Proxy.isEmpty() && proxy.HasCredentials() && ProxyAuth != httpAuthNone) {
        // A kept connection to the proxy is already authenticated.
        StartAuthSide(proxy, !NewConnection);
    }
    TAuthSide server = AuthSide(false);
    if (ServerAuth != httpAuthNone && server.HasCredentials()) {
        StartAuthSide(server, false);
    }
}

// Any type other than NTLM is treated as Basic. Done means that AddAuthorizationLine writes
// nothing for this side. NTLM also adjusts the Connection value, because the exchange is tied to
// one connection.
void THttpCli::StartAuthSide(TAuthSide &Side, bool Authenticated)
{
    if (Side.Type == httpAuthNtlm) {
        Side.Ntlm = Authenticated ? THttpNtlmStep::Done : THttpNtlmStep::Negotiate;
        Side.Connection = KeepAliveValue(Side.Connection);
    } else {
        Side.Basic = Authenticated ? THttpBasicStep::Done : THttpBasicStep::Credentials;
    }
}

void THttpCli::AddAuthorizationLines(TStrings *Lines)
{
    // While the proxy negotiates, the server's line waits for the next pass.
    if (FProxyAuthNTLMState != THttpNtlmStep::Negotiate) {
        AddAuthorizationLine(Lines, AuthSide(false));
    }
    AddAuthorizationLine(Lines, AuthSide(true));
}

// Adds at most one line for a side. NTLM is looked at first, so Basic credentials are not sent
// while an NTLM message is due. In the states None and Done no line is added.
void THttpCli::AddAuthorizationLine(TStrings *Lines, const TAuthSide &Side)
{
    const QString name = QLatin1String(Side.Header) + QStringLiteral(": ");
    if (Side.Ntlm == THttpNtlmStep::Negotiate) {
        Lines->Add(name + QStringLiteral("NTLM ")
                   + QString::fromLatin1(BuildNtlmNegotiate(QString(), QString())));
    } else if (Side.Ntlm == THttpNtlmStep::Authenticate) {
        // Side.Info holds the challenge that NtlmStep read from the previous answer; this branch
        // may be reached only after that step has moved the state to Authenticate.
        Lines->Add(name + QStringLiteral("NTLM ")
                   + QString::fromLatin1(BuildNtlmAuthenticate(
                       QString(), HostName(), Side.Username, Side.Info.Challenge, Side.Password)));
    } else if (Side.Basic == THttpBasicStep::Credentials) {
        Lines->Add(name + QStringLiteral("Basic ")
                   + BasicCredentials(Side.Username, Side.Password));
    }
}

// Authentication passes.

void THttpCli::AdvanceAuthSide(const TAuthSide &Side)
{
    // Moves a side on by the status just received. With a 200, sent credentials become Done; with
    // the side's own refusal they stay as they are, and NtlmStep or BasicStep then sees that they
    // were turned down. With a 407 the server side does not move, as the request never got that
    // far.
    const bool refused = FStatusCode == Side.Challenged;
    // The server's credentials count as taken only when the proxy did not stop the request.
    const bool passed = !refused && FStatusCode != 407;
    if (Side.Ntlm == THttpNtlmStep::Authenticate && passed) {
        Side.Ntlm = THttpNtlmStep::Done;
    } else if (Side.Ntlm == THttpNtlmStep::Done && refused) {
        // A refusal after Done starts over from None. NtlmStep and BasicStep accept None as a
        // beginning but throw on Done, so this has to happen before TakeAuthStep runs.
        Side.Ntlm = THttpNtlmStep::None;
    }
    if (Side.Basic == THttpBasicStep::Credentials && passed) {
        Side.Basic = THttpBasicStep::Done;
    } else if (Side.Basic == THttpBasicStep::Done && refused) {
        Side.Basic = THttpBasicStep::None;
    }
}

// Decides at the end of a response whether authentication carries on. True means that a step was
// taken and has posted its own message, either a restart or the end of the request; false means
// that nothing was posted. Clean becomes true only when another request is to follow.
bool THttpCli::ReadyTimeDecision(bool &Clean)
{
    AdvanceAuthSide(AuthSide(false));
    AdvanceAuthSide(AuthSide(true));

    Clean = false;
    // NTLM is asked first, so it is used when a server offers both schemes. Basic gets its turn
    // only if the NTLM step returned false.
    if (!PrepareNTLMAuth(Clean) && !CheckBasicChallenge(Clean)) {
        return false;
    }
    // A 401 comes from the server, so the proxy has let the request pass. What happens to the
    // proxy's state now depends on whether the connection survives for the next pass.
    if (FStatusCode == 401) {
        if (FCloseReq) {
            // The next connection must be authenticated with the proxy again.
            if (FProxyAuthNTLMState == THttpNtlmStep::Done) {
                FProxyAuthNTLMState = THttpNtlmStep::Negotiate;
            } else if (FProxyAuthBasicState == THttpBasicStep::Done) {
                FProxyAuthBasicState = THttpBasicStep::Credentials;
            }
        } else if (FProxyAuthNTLMState < THttpNtlmStep::Done) {
            FProxyAuthNTLMState = THttpNtlmStep::None;
        } else if (FProxyAuthBasicState < THttpBasicStep::Done) {
            FProxyAuthBasicState = THttpBasicStep::None;
        }
    }
    return true;
}

// Searches from the last challenge to the first and compares only the beginning, ignoring case, so
// "ntlm" followed by data is found as well as a bare "NTLM". Found is left untouched when nothing
// matches.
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
                      .arg(static_cast<int>(FProxyAuthNTLMState))
                      .arg(static_cast<int>(FAuthNTLMState)),
                  loProtSpecDump);
        }
    };
    traceStates("begin");
    const bool taken = TakeAuthStep(httpAuthNtlm, Clean);
    traceStates("end");
    return taken;
}

bool THttpCli::CheckBasicChallenge(bool &Clean)
{
    return TakeAuthStep(httpAuthBasic, Clean);
}

// The common step of both schemes. It looks at the server side and then the proxy side, and works
// on the one whose status code matches, which can be only one of them. It returns false without
// changing a state when the scheme is switched off, not offered, or there are no credentials for
// it.
bool THttpCli::TakeAuthStep(THttpAuthType Scheme, bool &Clean)
{
    const bool ntlm = Scheme == httpAuthNtlm;
    if (FOptions.Contains(ntlm ? httpoNoNTLMAuth : httpoNoBasicAuth)) {
        for (const bool proxy : {false, true}) {
            const TAuthSide side = AuthSide(proxy);
            if (FStatusCode == side.Challenged && side.Type == Scheme) {
                return false;
            }
        }
    }
    // 401 answers the server's challenge, 407 the proxy's; a scheme is tried only while the
    // other one is not under way.
    for (const bool proxy : {false, true}) {
        TAuthSide side = AuthSide(proxy);
        const bool otherUnderWay
            = ntlm ? side.Basic != THttpBasicStep::None : side.Ntlm != THttpNtlmStep::None;
        // FAuthChallenges holds the lines of both WWW-Authenticate and Proxy-Authenticate, so the
        // status code is what ties them to a side.
        if (FStatusCode != side.Challenged || FAuthChallenges->Count() == 0 || otherUnderWay
            || !side.HasCredentials()) {
            continue;
        }
        if (!FindChallenge(ntlm ? QStringLiteral("NTLM") : QStringLiteral("Basic"), nullptr)) {
            return false;
        }
        if (ntlm) {
            NtlmStep(side);
            // The step has already moved the state: Negotiate or Authenticate means that another
            // message will be sent, None means that the exchange was given up and the present
            // answer stays.
            Clean
                = side.Ntlm == THttpNtlmStep::Negotiate || side.Ntlm == THttpNtlmStep::Authenticate;
        } else {
            BasicStep(side);
            Clean = side.Basic == THttpBasicStep::Credentials;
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
        // Position 5 is the first character after "NTLM " and at most 1000 characters are taken. A
        // bare "NTLM", as sent in the first refusal, leaves an empty text here.
        Info = ReadNtlmChallenge(Challenge.mid(5, 1000).trimmed().toLatin1());
    } catch (const ENtlmException &) {
        return false;
    }
    return Info.ResponseReceived;
}

} // namespace

/// The response stands as the answer: the request ends with it.
void THttpCli::GiveUpAuthentication()
{
    // The challenges are dropped along with the attempt, and since TakeAuthStep needs at least
    // one, this answer cannot start another step.
    FAuthChallenges->Clear();
    PostToSelf(FMsgRequestDone);
}

EHttpException THttpCli::UnexpectedAuthState(const TAuthSide &Side, const char *StateName)
{
    return EHttpException(QStringLiteral("Unexpected ") + Side.TraceName.trimmed()
                              + QLatin1String(StateName),
                          HttpErrInvalidAuthState);
}

// One call for each refused pass. A full run is: a 401 moves None to Negotiate and restarts; a 401
// with the challenge moves Negotiate to Authenticate and restarts; then a 200 lets AdvanceAuthSide
// set Done, or another 401 ends the attempt. The request is repeated through posted messages, not
// from inside this call.
void THttpCli::NtlmStep(TAuthSide &Side)
{
    switch (Side.Ntlm) {
    case THttpNtlmStep::None:
        Trace(QStringLiteral("Starting ") + Side.TraceName + QStringLiteral("NTLM authentication"));
        Side.Ntlm = THttpNtlmStep::Negotiate;
        // Only one scheme may be active for a side, since TakeAuthStep skips a side whose other
        // scheme is not None.
        Side.Basic = THttpBasicStep::None;
        Side.Connection = KeepAliveValue(Side.Connection);
        PostToSelf(FMsgRestart);
        break;
    case THttpNtlmStep::Negotiate: {
        QString challenge;
        FindChallenge(QStringLiteral("NTLM"), &challenge);
        if (!ReadChallenge(challenge, Side.Info)) {
            // No usable challenge: the 401 or 407 stands as the answer.
            Side.Ntlm = THttpNtlmStep::None;
            GiveUpAuthentication();
            break;
        }
        Side.Ntlm = THttpNtlmStep::Authenticate;
        PostToSelf(FMsgRestart);
        break;
    }
    case THttpNtlmStep::Authenticate:
        // The authenticate message was refused.
        Side.Ntlm = THttpNtlmStep::None;
        GiveUpAuthentication();
        break;
    default:
        throw UnexpectedAuthState(Side, "AuthNTLMState");
    }
}

// Basic needs a single repeat: None sends the credentials, and a refusal while they are in
// Credentials means that repeating them would bring the same answer, so the request ends.
void THttpCli::BasicStep(TAuthSide &Side)
{
    switch (Side.Basic) {
    case THttpBasicStep::None:
        Trace(QStringLiteral("Starting ") + Side.TraceName
              + QStringLiteral("Basic authentication"));
        Side.Basic = THttpBasicStep::Credentials;
        Side.Ntlm = THttpNtlmStep::None;
        PostToSelf(FMsgRestart);
        break;
    case THttpBasicStep::Credentials:
        // The credentials were refused.
        Side.Basic = THttpBasicStep::None;
        GiveUpAuthentication();
        break;
    default:
        throw UnexpectedAuthState(Side, "AuthBasicState");
    }
}

// Relocation.

void THttpCli::LocationHeader(const QString &Location)
{
    // A PUT's Location names what was made: it is kept as the server gave it, never followed.
    if (FRqType == httpPUT) {
        FLocation = Location;
        return;
    }
    if (!FollowRelocation) {
        return;
    }
    // A fragment names a place inside the document; it is never part of a request.
    const QString Value = Location.left(Location.indexOf(u'#'));
    // Only marks the redirect. The fields below already describe the new target, but the move
    // itself waits until the response has ended, in BeginRelocation, or until the connection
    // closes, in ReconnectForLocation.
    FRelocationPending = true;
    const bool absolute = Value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                          || Value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    QString scheme;
    QString user;
    QString password;
    QString host;
    QString port;
    QString path;
    // Credentials from a URL are taken only as a pair here, so a redirect that names just a user
    // keeps both earlier values.
    const auto takeCredentials = [&] {
        if (!user.isEmpty() && !password.isEmpty()) {
            FRequestUsername = user;
            FRequestPassword = password;
        }
    };
    if (Proxy.isEmpty()) {
        if (Value.startsWith(u'/')) {
            // A value starting with a slash replaces the path and stays on the same host and port,
            // so the connection can be used again.
            FRequestPath = Value;
            FLocation = QStringLiteral("http://") + FConnectHost + Value;
        } else if (!absolute) {
            // A relative value is joined to the directory of the path just requested, so
            // FRequestPath must still hold the old path at this point.
            FRequestPath = UrlDirectory(FRequestPath) + Value;
            FLocation = QStringLiteral("http://") + FConnectHost + FRequestPath;
        } else {
            SplitUrl(Value, scheme, user, password, host, port, path);
            FConnectPort = DefaultPort(port);
            FProtocol = scheme;
            takeCredentials();
            FRequestPath = path.isEmpty() ? QStringLiteral("/") : path;
            // Without a host in the value the present server is kept, and FLocation is then built
            // from the old FVirtualHost.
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
        // This is the port of the new server while FConnectHost remains the proxy. If it differs
        // from the open connection's port, BeginRelocation reconnects, and ReconnectForLocation
        // then restores the proxy's own port.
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

// The count is raised before this is asked. With a maximum of 5, the sixth relocation is the first
// to reach the handler, and it is refused unless the handler sets allowMore.
bool THttpCli::RelocationAllowed()
{
    if (FLocationChangeCurCount <= LocationChangeMaxCount) {
        return true;
    }
    bool allowMore = false;
    OnLocationChangeExceeded(this, FLocationChangeCurCount, allowMore);
    return allowMore;
}

// Runs once the redirect response is complete. It either goes on over the open connection, or
// closes it and lets the close event continue in ReconnectForLocation.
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
    // The connection can serve the new request only if host, port and protocol are all unchanged
    // and the server is not about to close it.
    if (FConnectHost != FLinkHost || FConnectPort != FLinkPort || FProtocol != FLinkProtocol
        || FCloseReq) {
        FRelocationCounted = true;
        // The handler is replaced before the close is asked for, so the close event leads to the
        // new connection and does not end the request.
        FCtrlSocket->OnSessionClosed = TSessionClosed(this, &THttpCli::ReconnectForLocation);
        FCtrlSocket->CloseDelayed();
        return;
    }
    OnLocationChange(this);
    RewindStreams();
    // FLocation is saved around ResetResponse, so the address stays available after the fields of
    // the old response are reset.
    const QString location = FLocation;
    ResetResponse();
    FLocation = location;
    FDocumentName = DeriveDocumentName(FRequestPath);
    // The redirected request is fetched without the posted data; other request types keep their
    // type.
    if (FRqType == httpPOST) {
        FRqType = httpGET;
    }
    PostToSelf(FMsgRestart);
}

// Reached in two ways: as the close handler set by BeginRelocation, or from SocketSessionClosed
// when the connection ended with a relocation still pending, as with a body that runs up to the
// close.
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
    // Cleared before the new request starts; otherwise the next close would be taken for another
    // relocation.
    FRelocationPending = false;
    if (FRqType == httpPOST) {
        FRqType = httpGET;
    }
    // Puts the normal handler back after BeginRelocation replaced it, so that a close during the
    // new request is handled as usual.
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
    // -1 means that no length was given. The old value must not remain, or the next body would be
    // cut at the wrong place.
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
