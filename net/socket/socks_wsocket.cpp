#include "net/socket/socks_wsocket.h"

#include "platform/fw/sys_utils.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Requests are built in a buffer of this size; values that would not fit are refused before
// anything is sent.
constexpr qsizetype kMaxRequest = 128;

// SOCKS states.
constexpr Byte kData = 0;
constexpr Byte kMethods = 1;
constexpr Byte kAuthenticating = 2;
constexpr Byte kConnecting = 3;

void AppendPort(QByteArray &Request, Word Port)
{
    Request.append(static_cast<char>(Port >> 8));
    Request.append(static_cast<char>(Port & 0xFF));
}

QString ExceptionClassName(const Exception &E)
{
    if (dynamic_cast<const ESocketException *>(&E) != nullptr) {
        return QStringLiteral("ESocketException");
    }
    return QStringLiteral("Exception");
}

// The failure of a version 5 reply code.
void V5ReplyError(Byte Code, Integer &ErrCode, QString &Msg)
{
    static const char16_t *const texts[] = {u"general SOCKS server failure",
                                            u"connection not allowed by ruleset",
                                            u"network unreachable",
                                            u"host unreachable",
                                            u"connection refused",
                                            u"time to live expired",
                                            u"command not supported",
                                            u"address type not supported"};
    if (Code >= 1 && Code <= 8) {
        ErrCode = 20003 + Code;
        Msg = QString::fromUtf16(texts[Code - 1]);
    } else {
        ErrCode = 20012;
        Msg = QStringLiteral("unassigned error #") + IntToStr(Code);
    }
}

} // namespace

TCustomSocksWSocket::TCustomSocksWSocket(TComponent *AOwner)
    : TCustomWSocket(AOwner)
{
    AssignSocksDefaults();
}

void TCustomSocksWSocket::AssignSocksDefaults()
{
    FSocksState = kData;
    FSocksServer.clear();
    FSocksPort.clear();
    FSocksLevel = QStringLiteral("5");
    FSocksRcvdCnt = 0;
    FSocksRcvdPtr = 0;
    FSocksServerAssigned = false;
    FSocksPortAssigned = false;
}

void TCustomSocksWSocket::AssignDefaults()
{
    TCustomWSocket::AssignDefaults();
    AssignSocksDefaults();
}

void TCustomSocksWSocket::SetSocksServer(const QString &Value)
{
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Can't change socks server if not closed"));
        return;
    }
    FSocksServer = Trim(Value);
    FSocksServerAssigned = !FSocksServer.isEmpty();
}

void TCustomSocksWSocket::SetSocksPort(const QString &Value)
{
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Can't change socks port if not closed"));
        return;
    }
    FSocksPort = Trim(Value);
    FSocksPortAssigned = !FSocksPort.isEmpty();
}

void TCustomSocksWSocket::SetSocksLevel(const QString &Value)
{
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Can't change socks level if not closed"));
        return;
    }
    if (Value != QStringLiteral("4") && Value != QStringLiteral("5")
        && Value != QStringLiteral("4A") && Value != QStringLiteral("4a")) {
        RaiseException(QStringLiteral("Invalid socks level. Must be 4, 4A or 5."));
        return;
    }
    FSocksLevel = Value.toUpper();
}

bool TCustomSocksWSocket::IsLevel4() const
{
    return FSocksLevel == QStringLiteral("4") || FSocksLevel == QStringLiteral("4A");
}

void TCustomSocksWSocket::Listen()
{
    if (FSocksServerAssigned) {
        RaiseException(QStringLiteral("Listening is not supported thru socks server"));
        return;
    }
    TCustomWSocket::Listen();
}

bool TCustomSocksWSocket::CheckRequestSizes()
{
    FDestHost = Addr().toUtf8();
    FUsercode = SocksUsercode.toUtf8();
    FPassword = SocksPassword.toUtf8();
    qsizetype needed = 0;
    if (IsLevel4()) {
        needed = 9 + FUsercode.size();
        if (FSocksLevel == QStringLiteral("4A")) {
            needed += FDestHost.size() + 1;
        }
    } else {
        needed = 7 + FDestHost.size();
        if (SocksAuthentication == socksAuthenticateUsercode) {
            needed = std::max(needed, 3 + FUsercode.size() + FPassword.size());
        }
    }
    if (needed > kMaxRequest) {
        RaiseException(QStringLiteral("Socks user code, password or host name too long"));
        return false;
    }
    return true;
}

void TCustomSocksWSocket::Connect()
{
    if (!FSocksServerAssigned) {
        TCustomWSocket::Connect();
        return;
    }
    if (Proto().toLower() != QStringLiteral("tcp") && Trim(Proto()) != QStringLiteral("6")) {
        RaiseException(QStringLiteral("TCP is the only protocol supported thru socks server"));
        return;
    }
    if (!CheckRequestSizes()) {
        return;
    }
    try {
        if (!PortResolved()) {
            SetResolvedPort(static_cast<Word>(ResolvePort(FSocksPort, Proto())));
        }
        if (!AddrResolved()) {
            SetResolvedAddr(ResolveHost(FSocksServer));
        }
        FSocksDestPort = static_cast<Word>(ResolvePort(Port(), Proto()));
    } catch (const Exception &E) {
        RaiseException(QStringLiteral("Connect: ") + E.Message());
        return;
    }
    FSocksState = kMethods;
    FRcvCnt = 0;
    TCustomWSocket::Connect();
}

void TCustomSocksWSocket::SendRequest(const QByteArray &Request)
{
    try {
        Send(Request.constData(), static_cast<Integer>(Request.size()));
    } catch (...) { // NOLINT(bugprone-empty-catch): a failed send shows as a close
    }
}

void TCustomSocksWSocket::TriggerTransportConnected(Word ErrCode)
{
    if (FSocksState == kMethods) {
        TriggerSocksConnected(ErrCode);
        if (ErrCode == 0) {
            if (IsLevel4()) {
                SocksDoConnect();
                return;
            }
            FSocksAuthMethod = SocksAuthentication == socksAuthenticateUsercode ? 2 : 0;
            QByteArray greeting;
            greeting.append('\x05').append('\x01').append(static_cast<char>(FSocksAuthMethod));
            SendRequest(greeting);
            return;
        }
    }
    TCustomWSocket::TriggerTransportConnected(ErrCode);
}

void TCustomSocksWSocket::SocksDoConnect()
{
    QByteArray request;
    if (IsLevel4()) {
        request.append('\x04').append('\x01');
        AppendPort(request, FSocksDestPort);
        Cardinal address = qToBigEndian<Cardinal>(1); // 0.0.0.1: the proxy resolves the name
        if (FSocksLevel == QStringLiteral("4")) {
            try {
                address = ResolveHost(Addr());
            } catch (const Exception &E) {
                TriggerSocksError(20017, ExceptionClassName(E) + QLatin1Char(' ') + E.Message());
                InternalClose(true, 20017);
                return;
            }
        }
        request.append(reinterpret_cast<const char *>(&address), 4);
        request.append(FUsercode).append('\0');
        if (FSocksLevel == QStringLiteral("4A")) {
            request.append(FDestHost).append('\0');
        }
    } else {
        request.append('\x05').append('\x01').append('\0').append('\x03');
        request.append(static_cast<char>(FDestHost.size())).append(FDestHost);
        AppendPort(request, FSocksDestPort);
    }
    FSocksState = kConnecting;
    SendRequest(request);
}

void TCustomSocksWSocket::SocksDoAuthenticate()
{
    TriggerSocksAuthState(socksAuthStart);
    QByteArray request;
    request.append('\x01');
    request.append(static_cast<char>(FUsercode.size())).append(FUsercode);
    request.append(static_cast<char>(FPassword.size())).append(FPassword);
    FSocksState = kAuthenticating;
    SendRequest(request);
}

void TCustomSocksWSocket::FailSocks(Integer ErrCode, const QString &Msg)
{
    TriggerSocksError(ErrCode, Msg);
    FSocksState = kData;
    TriggerTransportConnected(static_cast<Word>(ErrCode)); // the base now: OnSessionConnected
    InternalClose(true, static_cast<Word>(ErrCode));
}

bool TCustomSocksWSocket::ReadReply(Integer Wanted)
{
    const Integer room = std::min(Wanted, ReplyBufferSize - 1) - FRcvCnt;
    if (room <= 0) {
        // Cannot happen with a well-formed reply: each state ends before the buffer fills.
        FailSocks(20001, QStringLiteral("too much data availaible"));
        return false;
    }
    const Integer n = Receive(FRcvBuf + FRcvCnt, room);
    if (n < 0) {
        return false;
    }
    FRcvCnt += n;
    return true;
}

bool TCustomSocksWSocket::TriggerDataAvailable(Word ErrCode)
{
    if (FSocksState == kData) {
        return TCustomWSocket::TriggerDataAvailable(ErrCode);
    }
    if (ErrCode != 0) {
        FailSocks(ErrCode, QStringLiteral("data receive error"));
        return false;
    }
    switch (FSocksState) {
    case kMethods:
        if (!ReadReply(ReplyBufferSize)) {
            return true;
        }
        if (IsLevel4()) {
            FailSocks(20001, QStringLiteral("TWSocket logic error"));
            return true;
        }
        if (FRcvCnt < 2) {
            return true;
        }
        FRcvCnt = 0;
        if (FRcvBuf[0] != 5) {
            FailSocks(20002, QStringLiteral("socks version error"));
        } else if (FRcvBuf[1] == 0) {
            if (FSocksAuthMethod != 0) {
                TriggerSocksAuthState(socksAuthNotRequired);
            }
            SocksDoConnect();
        } else if (FRcvBuf[1] == 2) {
            SocksDoAuthenticate();
        } else {
            FailSocks(20003, QStringLiteral("authentification method not acceptable"));
        }
        return true;
    case kAuthenticating:
        if (!ReadReply(ReplyBufferSize)) {
            return true;
        }
        if (FRcvCnt >= 1 && FRcvBuf[0] != 1) {
            FailSocks(20002, QStringLiteral("socks version error"));
            return true;
        }
        if (FRcvCnt < 2) {
            return true;
        }
        if (FRcvCnt > 2) {
            FailSocks(20001, QStringLiteral("too much data availaible"));
        } else if (FRcvBuf[1] != 0) {
            FailSocks(20015, QStringLiteral("socks authentication failed"));
        } else {
            FRcvCnt = 0;
            TriggerSocksAuthState(socksAuthSuccess);
            SocksDoConnect();
        }
        return true;
    case kConnecting:
        return IsLevel4() ? SocksReplyV4() : SocksReplyV5();
    default:
        FailSocks(20013, QStringLiteral("internal error"));
        return false;
    }
}

bool TCustomSocksWSocket::SocksReplyV4()
{
    if (!ReadReply(8) || FRcvCnt < 8) {
        return true;
    }
    FRcvCnt = 0;
    if (FRcvBuf[0] != 0) {
        FailSocks(20002, QStringLiteral("socks version error"));
        return true;
    }
    switch (FRcvBuf[1]) {
    case 0x5A:
        FSocksState = kData;
        TriggerTransportConnected(0);
        if (FState != wsConnected) {
            return true; // the handler ended the session
        }
        return TriggerDataAvailable(0); // data that waits already reaches the user at once
    case 0x5B:
        FailSocks(20016, QStringLiteral("request rejected or failed"));
        break;
    case 0x5C:
        FailSocks(20008, QStringLiteral("connection refused"));
        break;
    case 0x5D:
        FailSocks(20015, QStringLiteral("authentification failed"));
        break;
    default:
        FailSocks(20012, QStringLiteral("unassigned error #") + IntToStr(FRcvBuf[1]));
        break;
    }
    return true;
}

bool TCustomSocksWSocket::SocksReplyV5()
{
    if (!ReadReply(ReplyBufferSize)) {
        return true;
    }
    if (FRcvCnt >= 1 && FRcvBuf[0] != 5) {
        FailSocks(20002, QStringLiteral("socks version error"));
        return true;
    }
    if (FRcvCnt >= 2 && FRcvBuf[1] != 0) {
        Integer code = 0;
        QString msg;
        V5ReplyError(FRcvBuf[1], code, msg);
        FailSocks(code, msg);
        return true;
    }
    if (FRcvCnt < 5) {
        return true;
    }
    const Byte type = FRcvBuf[3];
    // The reply's whole length, from the address type (and the name's length byte).
    const Integer full = type == 1 ? 10 : type == 3 ? 7 + FRcvBuf[4] : 5;
    if (FRcvCnt < full) {
        return true;
    }
    Integer portAt = 0;
    if (type == 1) {
        FBoundAddr = IntToStr(FRcvBuf[4]) + QLatin1Char('.') + IntToStr(FRcvBuf[5])
                     + QLatin1Char('.') + IntToStr(FRcvBuf[6]) + QLatin1Char('.')
                     + IntToStr(FRcvBuf[7]);
        portAt = 8;
    } else if (type == 3) {
        FBoundAddr = QString::fromLatin1(reinterpret_cast<const char *>(FRcvBuf + 5), FRcvBuf[4]);
        portAt = 5 + FRcvBuf[4];
    } else {
        FailSocks(20011, QStringLiteral("address type not supported"));
        return true;
    }
    FBoundPort = IntToStr((FRcvBuf[portAt] << 8) | FRcvBuf[portAt + 1]);
    FSocksState = kData;
    // The bytes after the reply are kept before the session is reported, so that a handler
    // that closes the socket there drops them with the session's other values.
    FSocksRcvdCnt = std::max(0, FRcvCnt - (portAt + 2));
    FSocksRcvdPtr = portAt + 2;
    TriggerTransportConnected(0);
    if (FState != wsConnected) {
        return true; // the handler ended the session
    }
    return TriggerDataAvailable(0); // the bytes after the reply reach the user at once
}

Integer TCustomSocksWSocket::GetRcvdCount()
{
    if (FSocksRcvdCnt > 0) {
        return FSocksRcvdCnt;
    }
    return TCustomWSocket::GetRcvdCount();
}

Integer TCustomSocksWSocket::DoRecv(void *Buffer, Integer BufferSize, Integer Flags)
{
    if (FSocksRcvdCnt > 0) {
        const Integer n = std::max(0, std::min(BufferSize, FSocksRcvdCnt));
        std::memcpy(Buffer, FRcvBuf + FSocksRcvdPtr, static_cast<size_t>(n));
        FSocksRcvdPtr += n;
        FSocksRcvdCnt -= n;
        return n;
    }
    return TCustomWSocket::DoRecv(Buffer, BufferSize, Flags);
}

void TCustomSocksWSocket::TriggerSessionClosed(Word ErrCode)
{
    if (FSocksState == kAuthenticating) {
        TriggerSocksAuthState(socksAuthFailure);
    }
    TCustomWSocket::TriggerSessionClosed(ErrCode);
}

void TCustomSocksWSocket::TriggerSocksConnected(Word ErrCode)
{
    if (OnSocksConnected.Assigned()) {
        OnSocksConnected(this, ErrCode);
    }
}

void TCustomSocksWSocket::TriggerSocksAuthState(TSocksAuthState AuthState)
{
    if (OnSocksAuthState.Assigned()) {
        OnSocksAuthState(this, AuthState);
    }
}

void TCustomSocksWSocket::TriggerSocksError(Integer ErrCode, const QString &Msg)
{
    if (OnSocksError.Assigned()) {
        OnSocksError(this, ErrCode, Msg);
    }
}
