// The socket's core: construction, connection values, connecting, closing, notifications
// and error reporting.

#include "net/socket/wsocket.h"

#include "net/socket/internal/winsock_calls.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/message_queue.h"

using namespace wsocket_calls;

TCustomWSocket::TCustomWSocket(TComponent *AOwner)
    : TNetWndControl(AOwner)
    , FDnsResultList(std::make_unique<TStringList>())
{
    // The window and the private messages exist from here on.
    AllocateWindow();
    FBufHandler = new TNetBufferHandler(this); // owned as a component
    FBufHandler->BufSize = TNetBuffer::DefaultSize;
    AssignDefaults();
    IncrementSocketCount();
}

TCustomWSocket::~TCustomWSocket()
{
    // Marked first: a close from here raises no OnSessionClosed and no lookup report. No other
    // event either: the handlers' objects (often the owner, destroyed before its components)
    // may be gone already.
    Destroying();
    OnChangeState = nullptr;
    OnDnsLookupDone = nullptr;
    OnSessionConnected = nullptr;
    OnSessionClosed = nullptr;
    OnDataAvailable = nullptr;
    OnDataSent = nullptr;
    OnSendData = nullptr;
    OnSessionAvailable = nullptr;
    OnError = nullptr;
    OnBgException = nullptr;
    try {
        CancelDnsLookup();
    } catch (...) { // NOLINT(bugprone-empty-catch): the socket goes anyway
    }
    if (FState != wsClosed || FHSocket != INVALID_SOCKET) {
        try {
            Close();
        } catch (...) { // NOLINT(bugprone-empty-catch): the socket goes anyway
        }
    }
    DecrementSocketCount();
    // Give back this class's message numbers while its FreeMessages still runs.
    ReleaseWindowOnce();
}

QString TCustomWSocket::ObjectAddressText() const
{
    return IntToHex(static_cast<Int64>(reinterpret_cast<std::intptr_t>(this)), 8);
}

// ---- Connection values ----

void TCustomWSocket::SetAddr(const QString &Value)
{
    if (Value == FAddrStr && FAddrAssigned) {
        return;
    }
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Cannot change Addr if not closed"));
        return;
    }
    FAddrStr = Trim(Value);
    FAddrAssigned = !FAddrStr.isEmpty();
    FAddrResolved = false;
}

void TCustomWSocket::SetPort(const QString &Value)
{
    if (Value == FPortStr && FPortAssigned) {
        return;
    }
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Cannot change Port if not closed"));
        return;
    }
    FPortStr = Trim(Value);
    FPortAssigned = !FPortStr.isEmpty();
    FPortResolved = false;
}

void TCustomWSocket::SetProto(const QString &Value)
{
    if (Value == FProtoStr && FProtoAssigned) {
        return;
    }
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Cannot change Proto if not closed"));
        return;
    }
    FProtoStr = Trim(Value);
    FProtoAssigned = !FProtoStr.isEmpty();
    FProtoResolved = false;
}

void TCustomWSocket::SetLocalPort(const QString &Value)
{
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Cannot change LocalPort if not closed"));
        return;
    }
    FLocalPortStr = Value;
    FLocalPortResolved = false;
}

void TCustomWSocket::SetLocalAddr(const QString &Value)
{
    if (FState != wsClosed) {
        RaiseException(QStringLiteral("Cannot change LocalAddr if not closed"));
        return;
    }
    FLocalAddr = Value.isEmpty() ? QStringLiteral("0.0.0.0") : Value;
}

void TCustomWSocket::SetReqVerLow(Byte Value)
{
    if (Value != WinsockReqVerLow() && !SetWinsockReqVerLow(Value)) {
        SocketError(QStringLiteral("SetReqVerLow: WinSock version can't be changed now"));
    }
}

void TCustomWSocket::SetReqVerHigh(Byte Value)
{
    if (Value != WinsockReqVerHigh() && !SetWinsockReqVerHigh(Value)) {
        SocketError(QStringLiteral("SetReqVerHigh: WinSock version can't be changed now"));
    }
}

void TCustomWSocket::SetNetLogger(TNetLogger *Value)
{
    if (FNetLogger != nullptr) {
        FNetLogger->RemoveFreeNotification(this);
    }
    FNetLogger = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
}

void TCustomWSocket::Notification(TComponent *AComponent, TOperation Operation)
{
    TNetWndControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FNetLogger) {
        FNetLogger = nullptr;
    }
}

bool TCustomWSocket::CheckLogOptions(TLogOption LogOption) const
{
    return FNetLogger != nullptr && FNetLogger->LogOptions().Contains(LogOption);
}

void TCustomWSocket::DebugLog(TLogOption LogOption, const QString &Msg)
{
    if (FNetLogger != nullptr) {
        FNetLogger->DoDebugLog(this, LogOption, Msg);
    }
}

// ---- States and errors ----

void TCustomWSocket::AssignDefaults()
{
    FSin = TSockAddrIn{};
    FSin.sin_family = AF_INET;
    FPortAssigned = false;
    FPortResolved = false;
    FAddrAssigned = false;
    FAddrResolved = false;
    FLocalPortResolved = false;
    FProtoAssigned = true;
    FProtoStr = QStringLiteral("tcp");
    FProto = IPPROTO_TCP;
    FProtoResolved = false;
    FType = SOCK_STREAM;
    FLocalPortStr = QStringLiteral("0");
    FLocalAddr = QStringLiteral("0.0.0.0");
    LingerOnOff = wsLingerOn;
    LingerTimeout = 0;
    FHSocket = INVALID_SOCKET;
    FSelectEvent = 0;
    FState = wsClosed;
    FAllSent = true;
    FPaused = false;
    FReadCount = 0;
    FCloseInvoked = false;
    FlushTimeout = 60;
}

void TCustomWSocket::ChangeState(TSocketState NewState)
{
    const TSocketState oldState = FState;
    FState = NewState;
    if (oldState != NewState) {
        TriggerChangeState(oldState, NewState);
    }
}

void TCustomWSocket::RaiseException(const QString &Msg)
{
    if (OnError.Assigned()) {
        TriggerError();
    } else {
        throw ESocketException(Msg);
    }
}

void TCustomWSocket::SocketError(const QString &SockFunc)
{
    const Integer error = WSocket_WSAGetLastError();
    const QString line = ErrorDesc(error) + QStringLiteral(" (#") + IntToStr(error)
                         + QStringLiteral(" in ") + SockFunc + QLatin1Char(')');
    if (error == WSAECONNRESET || error == WSAENOTCONN) {
        if (FHSocket != INVALID_SOCKET) {
            WSocket_closesocket(FHSocket);
        }
        FHSocket = INVALID_SOCKET;
        if (FState != wsClosed) {
            TriggerSessionClosed(static_cast<Word>(error));
        }
        ChangeState(wsClosed);
    }
    FLastError = error;
    RaiseException(line);
}

void TCustomWSocket::DropStaleHandle()
{
    // A handle left by a failed Connect, Listen or Dup while the state stayed closed: nothing
    // reports it, but it must not leak or be mistaken for the next connection's.
    if (FHSocket != INVALID_SOCKET) {
        WSocket_closesocket(FHSocket);
        FHSocket = INVALID_SOCKET;
    }
}

// ---- Events ----

void TCustomWSocket::TriggerChangeState(TSocketState OldState, TSocketState NewState)
{
    if (OnChangeState.Assigned()) {
        OnChangeState(this, OldState, NewState);
    }
}

void TCustomWSocket::TriggerDnsLookupDone(Word ErrCode)
{
    if (OnDnsLookupDone.Assigned()) {
        OnDnsLookupDone(this, ErrCode);
    }
}

void TCustomWSocket::TriggerTransportConnected(Word ErrCode)
{
    TriggerSessionConnected(ErrCode);
}

void TCustomWSocket::TriggerSessionConnected(Word ErrCode)
{
    if (OnSessionConnected.Assigned()) {
        OnSessionConnected(this, ErrCode);
    }
}

void TCustomWSocket::TriggerSessionClosed(Word ErrCode)
{
    if (OnSessionClosed.Assigned()) {
        OnSessionClosed(this, ErrCode);
    }
}

void TCustomWSocket::TriggerSessionAvailable(Word ErrCode)
{
    if (OnSessionAvailable.Assigned()) {
        OnSessionAvailable(this, ErrCode);
    }
}

void TCustomWSocket::TriggerError()
{
    if (OnError.Assigned()) {
        OnError(this);
    }
}

// ---- Connecting ----

void TCustomWSocket::ResolveForConnect()
{
    if (!FProtoResolved) {
        FProto = ResolveProto(FProtoStr);
        FType = FProto == IPPROTO_TCP ? SOCK_STREAM : FProto == IPPROTO_UDP ? SOCK_DGRAM : SOCK_RAW;
        FProtoResolved = true;
    }
    if (!FPortResolved) {
        FPortNum = static_cast<Word>(ResolvePort(FPortStr, FProtoStr));
        FSin.sin_port = htons(FPortNum);
        FPortResolved = true;
    }
    if (!FLocalPortResolved) {
        FLocalPortNum = static_cast<Word>(ResolvePort(FLocalPortStr, FProtoStr));
        FLocalPortResolved = true;
    }
    if (!FAddrResolved) {
        FSin.sin_addr.S_addr = ResolveHost(FAddrStr);
        FAddrResolved = true;
    }
}

void TCustomWSocket::SetResolvedPort(Word PortNum)
{
    FPortNum = PortNum;
    FSin.sin_port = htons(PortNum);
    FPortResolved = true;
}

void TCustomWSocket::SetResolvedAddr(Cardinal Addr)
{
    FSin.sin_addr.S_addr = Addr;
    FAddrResolved = true;
}

bool TCustomWSocket::ReadSocketBufSizes()
{
    Integer size = sizeof(Integer);
    if (WSocket_getsockopt(FHSocket, SOL_SOCKET, SO_SNDBUF, &FSocketSndBufSize, size) != 0) {
        SocketError(QStringLiteral("getsockopt(SO_SNDBUF)"));
        return false;
    }
    size = sizeof(Integer);
    if (WSocket_getsockopt(FHSocket, SOL_SOCKET, SO_RCVBUF, &FSocketRcvBufSize, size) != 0) {
        SocketError(QStringLiteral("getsockopt(SO_RCVBUF)"));
        return false;
    }
    return true;
}

void TCustomWSocket::SetSockOptInt(
    Integer Level, Integer OptName, Integer Value, const QString &Failure, bool &Failed)
{
    Failed = WSocket_setsockopt(FHSocket, Level, OptName, &Value, sizeof Value) != 0;
    if (Failed) {
        SocketError(Failure);
    }
}

void TCustomWSocket::Connect()
{
    if (FHSocket != INVALID_SOCKET && FState != wsClosed) {
        RaiseException(QStringLiteral("Connect: Socket already in use"));
        return;
    }
    if (!FPortAssigned) {
        RaiseException(QStringLiteral("Connect: No Port Specified"));
        return;
    }
    if (!FAddrAssigned) {
        RaiseException(QStringLiteral("Connect: No IP Address Specified"));
        return;
    }
    if (!FProtoAssigned) {
        RaiseException(QStringLiteral("Connect: No Protocol Specified"));
        return;
    }
    try {
        ResolveForConnect();
    } catch (const Exception &E) {
        RaiseException(QStringLiteral("connect: ") + E.Message());
        return;
    }
    DeleteBufferedData();
    DropStaleHandle();
    FHSocket = WSocket_socket(AF_INET, FType, FProto);
    if (FHSocket == INVALID_SOCKET) {
        SocketError(QStringLiteral("Connect (socket)"));
        return;
    }
    if (!ReadSocketBufSizes()) {
        return;
    }
    ChangeState(wsOpened);
    if (FState != wsOpened) {
        WSocket_WSASetLastError(WSAEINVAL);
        SocketError(QStringLiteral("Connect (Invalid operation in OnChangeState)"));
        return;
    }
    bool failed = false;
    if (FType == SOCK_DGRAM) {
        BindSocket();
        if (MultiCast) {
            if (MultiCastIpTTL != 1) {
                SetSockOptInt(IPPROTO_IP,
                              IP_MULTICAST_TTL,
                              MultiCastIpTTL,
                              QStringLiteral("setsockopt(IP_MULTICAST_TTL)"),
                              failed);
                if (failed) {
                    return;
                }
            }
            if (FLocalAddr != QStringLiteral("0.0.0.0")) {
                TInAddr local;
                local.S_addr = ResolveHost(FLocalAddr);
                if (WSocket_setsockopt(FHSocket, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local)
                    != 0) {
                    SocketError(QStringLiteral("setsockopt(IP_MULTICAST_IF)"));
                    return;
                }
            }
        }
        if (FSin.sin_addr.S_addr == INADDR_BROADCAST) {
            SetSockOptInt(
                SOL_SOCKET, SO_BROADCAST, 1, QStringLiteral("setsockopt(SO_BROADCAST)"), failed);
            if (failed) {
                return;
            }
        }
    } else {
        SetSockOptInt(
            SOL_SOCKET, SO_REUSEADDR, -1, QStringLiteral("setsockopt(SO_REUSEADDR)"), failed);
        if (failed) {
            return;
        }
        if (ComponentOptions.Contains(wsoTcpNoDelay)) {
            SetSockOptInt(IPPROTO_TCP,
                          TCP_NODELAY,
                          -1,
                          QStringLiteral("setsockopt(IPPROTO_TCP, TCP_NODELAY)"),
                          failed);
            if (failed) {
                return;
            }
        }
        ApplyLinger();
        ApplyKeepAlive();
        if (FLocalPortNum != 0 || FLocalAddr != QStringLiteral("0.0.0.0")) {
            BindSocket();
        }
    }
    FSelectEvent = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;
    if (WSocket_WSAAsyncSelect(FHSocket, Handle(), FMsgAsyncSelect, FSelectEvent) != 0) {
        SocketError(QStringLiteral("WSAAsyncSelect"));
        return;
    }
    if (FType == SOCK_DGRAM) {
        ChangeState(wsConnected);
        TriggerTransportConnected(0);
        return;
    }
    if (CheckLogOptions(loWsockInfo)) {
        DebugLog(loWsockInfo,
                 QStringLiteral("TWSocket will connect to ")
                     + WSocket_inet_ntoa(FSin.sin_addr.S_addr) + QLatin1Char(':')
                     + IntToStr(ntohs(FSin.sin_port)));
    }
    if (WSocket_connect(FHSocket, FSin) != 0) {
        const Integer error = WSocket_WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            FLastError = error;
            SocketError(QStringLiteral("Connect"));
            return;
        }
    }
    ChangeState(wsConnecting);
}

// ---- Closing ----

void TCustomWSocket::InternalClose(bool bShut, Word Error)
{
    if (FHSocket == INVALID_SOCKET) {
        if (FState != wsClosed) {
            ChangeState(wsClosed);
            AssignDefaults();
        }
        return;
    }
    if (FState == wsClosed) {
        DropStaleHandle();
        return;
    }
    if (bShut) {
        Shutdown(SD_SEND);
    }
    while (WSocket_closesocket(FHSocket) != 0) {
        FLastError = WSocket_WSAGetLastError();
        if (FLastError == WSAEWOULDBLOCK) {
            MessagePump();
            continue;
        }
        if (FLastError == WSANOTINITIALISED) {
            break;
        }
        FHSocket = INVALID_SOCKET;
        SocketError(QStringLiteral("Disconnect (closesocket)"));
        return;
    }
    FHSocket = INVALID_SOCKET;
    ChangeState(wsClosed);
    if (!IsDestroying() && !FCloseInvoked) {
        FCloseInvoked = true;
        TriggerSessionClosed(Error);
    }
    try {
        AssignDefaults();
    } catch (...) { // NOLINT(bugprone-empty-catch): the socket is closed whatever happens
    }
}

void TCustomWSocket::Close()
{
    InternalClose(true, 0);
}

void TCustomWSocket::Abort()
{
    InternalAbort(0);
}

void TCustomWSocket::InternalAbort(Word ErrCode)
{
    CancelDnsLookup();
    DeleteBufferedData();
    if (FState == wsConnected && FProto == IPPROTO_TCP) {
        LingerOnOff = wsLingerOff;
        ApplyLinger();
    }
    InternalClose(false, ErrCode);
}

void TCustomWSocket::AbortComponent()
{
    Abort();
}

void TCustomWSocket::CloseDelayed()
{
    PostMessage(Handle(), FMsgCloseDelayed, 0, 0);
}

void TCustomWSocket::Shutdown(Integer How)
{
    if (CheckLogOptions(loWsockInfo)) {
        DebugLog(loWsockInfo,
                 ObjectAddressText() + QStringLiteral(" TCustomWSocket.Shutdown ") + IntToStr(How)
                     + QLatin1Char(' ') + IntToStr(FHSocket));
    }
    if (FHSocket != INVALID_SOCKET) {
        WSocket_shutdown(FHSocket, How);
    }
}

// ---- Notifications ----

void TCustomWSocket::WndProc(TMessage &MsgRec)
{
    try {
        const UINT msg = MsgRec.Msg;
        if (msg == FMsgAsyncSelect && msg != 0) {
            DispatchSelectEvent(MsgRec);
        } else if (msg == FMsgAsyncGetHostByName && msg != 0) {
            HandleLookupByName(MsgRec);
        } else if (msg == FMsgAsyncGetHostByAddr && msg != 0) {
            HandleLookupByAddr(MsgRec);
        } else if (msg == FMsgCloseDelayed && msg != 0) {
            Close();
        } else if (msg == FMsgTriggerException && msg != 0) {
            throw ESocketException(QStringLiteral("Test exception in WSocket"));
        } else {
            TNetWndControl::WndProc(MsgRec);
        }
    } catch (...) {
        HandleBackgroundException(std::current_exception());
    }
}

void TCustomWSocket::DispatchSelectEvent(TMessage &MsgRec)
{
    // A closed socket takes no notification, not even one carrying the invalid handle.
    if (FHSocket == INVALID_SOCKET || MsgRec.WParam != static_cast<WPARAM>(FHSocket) || FPaused) {
        return;
    }
    const Word events = WSAGETSELECTEVENT(MsgRec.LParam);
    if ((events & FD_CONNECT) != 0) {
        HandleConnectEvent(MsgRec);
    }
    if ((events & FD_READ) != 0) {
        HandleReadEvent(MsgRec);
    }
    if ((events & FD_WRITE) != 0) {
        HandleWriteEvent(MsgRec);
    }
    if ((events & FD_ACCEPT) != 0) {
        HandleAcceptEvent(MsgRec);
    }
    if ((events & FD_CLOSE) != 0) {
        HandleCloseEvent(MsgRec);
    }
}

void TCustomWSocket::HandleConnectEvent(TMessage &MsgRec)
{
    if (FState == wsConnected) {
        return;
    }
    const Word error = WSAGETSELECTERROR(MsgRec.LParam);
    ChangeState(wsConnected);
    TriggerTransportConnected(error);
    if (error != 0 && FState != wsClosed) {
        Close();
    }
}

void TCustomWSocket::HandleCloseEvent(TMessage &MsgRec)
{
    if (FState == wsConnecting || FHSocket == INVALID_SOCKET) {
        return;
    }
    const Word error = WSAGETSELECTERROR(MsgRec.LParam);
    const TSocket handle = FHSocket;
    // Every byte still waiting is offered before the close is reported.
    ReceiveLoop(error, ComponentOptions - TWSocketOptions{wsoNoReceiveLoop});
    if (FHSocket != handle) {
        return; // a handler closed (and maybe reopened) the socket: that close was reported
    }
    if (!FCloseInvoked) {
        FCloseInvoked = true;
        TriggerSessionClosed(error);
    }
    if (FState != wsClosed) {
        Close();
    }
}

// ---- The hidden window ----

Integer TCustomWSocket::MessageCount()
{
    return TNetWndControl::MessageCount() + 6;
}

void TCustomWSocket::AllocateMessages()
{
    TNetWndControl::AllocateMessages();
    FMsgAsyncSelect = AllocateMsg();
    FMsgAsyncGetHostByName = AllocateMsg();
    FMsgAsyncGetHostByAddr = AllocateMsg();
    FMsgCloseDelayed = AllocateMsg();
    FMsgTriggerException = AllocateMsg();
    FMsgTriggerDataAvailable = AllocateMsg();
}

void TCustomWSocket::FreeMessages()
{
    FreeMsg(FMsgAsyncSelect);
    FreeMsg(FMsgAsyncGetHostByName);
    FreeMsg(FMsgAsyncGetHostByAddr);
    FreeMsg(FMsgCloseDelayed);
    FreeMsg(FMsgTriggerException);
    FreeMsg(FMsgTriggerDataAvailable);
    TNetWndControl::FreeMessages();
}

void TCustomWSocket::ThreadAttach()
{
    TNetWndControl::ThreadAttach();
    if (FHSocket != INVALID_SOCKET) {
        WSocket_WSAAsyncSelect(FHSocket, Handle(), FMsgAsyncSelect, FSelectEvent);
    }
}

void TCustomWSocket::ThreadDetach()
{
    if (GetCurrentThreadId() == ThreadID() && FHSocket != INVALID_SOCKET) {
        WSocket_WSAAsyncSelect(FHSocket, Handle(), 0, 0);
    }
    TNetWndControl::ThreadDetach();
}
