// The socket's server and datagram side: listening, accepting and adopting connections,
// binding before a connect, datagrams with explicit addresses and the address queries.

#include "net/socket/internal/winsock_calls.h"
#include "net/socket/wsocket.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/message_queue.h"

using namespace wsocket_calls;

namespace {

const QString kError = QStringLiteral("error");

} // namespace

void TCustomWSocket::Listen()
{
    const auto refuse = [this](const char16_t *Text) {
        WSocket_WSASetLastError(WSAEINVAL);
        SocketError(QString::fromUtf16(Text));
    };
    if (!FPortAssigned) {
        refuse(u"listen: port not assigned");
        return;
    }
    if (!FProtoAssigned) {
        refuse(u"listen: protocol not assigned");
        return;
    }
    if (!FAddrAssigned) {
        refuse(u"listen: address not assigned");
        return;
    }
    try {
        if (!FProtoResolved) {
            if (FProtoStr.left(4).compare(QStringLiteral("raw_"), Qt::CaseInsensitive) == 0) {
                FType = SOCK_RAW;
                FProto = ResolveProto(FProtoStr.mid(4, 10));
            } else {
                FProto = ResolveProto(FProtoStr);
                FType = FProto == IPPROTO_UDP ? SOCK_DGRAM : SOCK_STREAM;
            }
            FProtoResolved = true;
        }
        if (!FPortResolved) {
            FPortNum = static_cast<Word>(ResolvePort(FPortStr, FProtoStr));
            FSin.sin_port = htons(FPortNum);
            FPortResolved = true;
        }
        if (!FAddrResolved) {
            FSin.sin_addr.S_addr = ResolveHost(FAddrStr);
            FAddrResolved = true;
        }
    } catch (const Exception &E) {
        RaiseException(QStringLiteral("listen: ") + E.Message());
        return;
    }
    DeleteBufferedData();
    DropStaleHandle();
    FHSocket = WSocket_socket(AF_INET, FType, FProto);
    if (FHSocket == INVALID_SOCKET) {
        SocketError(QStringLiteral("socket"));
        return;
    }
    if (FType == SOCK_DGRAM && ReuseAddr) {
        const Integer on = -1;
        if (WSocket_setsockopt(FHSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
            SocketError(QStringLiteral("setsockopt(SO_REUSEADDR)"));
            Close();
            return;
        }
    }
    if (WSocket_bind(FHSocket, FSin) != 0) {
        SocketError(QStringLiteral("Bind"));
        Close();
        return;
    }
    ChangeState(wsBound);
    if (FType == SOCK_STREAM) {
        if (WSocket_listen(FHSocket, ListenBacklog) != 0) {
            SocketError(QStringLiteral("Listen"));
            return;
        }
        ChangeState(wsListening);
    } else if (FType == SOCK_DGRAM || FType == SOCK_RAW) {
        if (FType == SOCK_DGRAM && MultiCast) {
            TIpMreq request;
            request.imr_multiaddr.S_addr = WSocket_inet_addr(MultiCastAddrStr);
            request.imr_interface.S_addr = ResolveHost(FAddrStr);
            if (WSocket_setsockopt(
                    FHSocket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request)
                != 0) {
                SocketError(QStringLiteral("setsockopt(IP_ADD_MEMBERSHIP)"));
                return;
            }
        }
        if (FType == SOCK_RAW && ComponentOptions.Contains(wsoSIO_RCVALL)) {
            const Cardinal on = 1;
            Cardinal out = 0;
            Cardinal returned = 0;
            if (WSocket_WSAIoctl(FHSocket, SIO_RCVALL, &on, sizeof on, &out, sizeof out, returned)
                == SOCKET_ERROR) {
                SocketError(QStringLiteral("WSAIoctl(SIO_RCVALL)"));
                Close();
                return;
            }
        }
        ChangeState(wsListening);
        ChangeState(wsConnected);
        TriggerTransportConnected(0);
    } else {
        SocketError(QStringLiteral("Listen: unexpected protocol."));
        return;
    }
    FSelectEvent
        = FType == SOCK_STREAM ? FD_ACCEPT | FD_CLOSE : FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE;
    if (WSocket_WSAAsyncSelect(FHSocket, Handle(), FMsgAsyncSelect, FSelectEvent) != 0) {
        SocketError(QStringLiteral("WSAASyncSelect"));
    }
}

void TCustomWSocket::HandleAcceptEvent(TMessage &MsgRec)
{
    TriggerSessionAvailable(WSAGETSELECTERROR(MsgRec.LParam));
}

winsock::TSocket TCustomWSocket::Accept()
{
    if (FState != wsListening) {
        WSocket_WSASetLastError(WSAEINVAL);
        SocketError(QStringLiteral("not a listening socket"));
        return INVALID_SOCKET;
    }
    Integer length = sizeof FSin;
    FASocket = WSocket_accept(FHSocket, &FSin, &length);
    if (FASocket == INVALID_SOCKET) {
        SocketError(QStringLiteral("Accept"));
        return INVALID_SOCKET;
    }
    return FASocket;
}

void TCustomWSocket::Dup(TSocket NewHSocket)
{
    if (NewHSocket == 0 || NewHSocket == INVALID_SOCKET) {
        WSocket_WSASetLastError(WSAEINVAL);
        SocketError(QStringLiteral("Dup"));
        return;
    }
    if (FState != wsClosed) {
        // The old connection ends without OnSessionClosed.
        if (WSocket_closesocket(FHSocket) != 0) {
            SocketError(QStringLiteral("Dup (closesocket)"));
            return;
        }
        FHSocket = INVALID_SOCKET;
        ChangeState(wsClosed);
    }
    DropStaleHandle();
    // Bytes queued for the old connection are not the new peer's.
    DeleteBufferedData();
    FHSocket = NewHSocket;
    if (!ReadSocketBufSizes()) {
        return;
    }
    ApplyLinger();
    ApplyKeepAlive();
    FSelectEvent = FD_READ | FD_WRITE | FD_CLOSE;
    if (WSocket_WSAAsyncSelect(FHSocket, Handle(), FMsgAsyncSelect, FSelectEvent) != 0) {
        SocketError(QStringLiteral("WSAAsyncSelect"));
        return;
    }
    DupConnected();
}

void TCustomWSocket::DupConnected()
{
    ChangeState(wsConnected);
}

void TCustomWSocket::BindSocket()
{
    TSockAddrIn local;
    local.sin_family = AF_INET;
    local.sin_port = htons(FLocalPortNum);
    local.sin_addr.S_addr = ResolveHost(FLocalAddr);
    if (WSocket_bind(FHSocket, local) != 0) {
        RaiseException(QStringLiteral("Bind socket failed - ")
                       + WinsockErrText(WSocket_WSAGetLastError()));
        return;
    }
    Integer length = sizeof local;
    if (WSocket_getsockname(FHSocket, local, length) != 0) {
        RaiseException(QStringLiteral("Winsock get socket name failed - ")
                       + WinsockErrText(WSocket_WSAGetLastError()));
        return;
    }
    FLocalPortNum = ntohs(local.sin_port);
    FLocalPortStr = IntToStr(FLocalPortNum);
}

Integer
TCustomWSocket::SendTo(const TSockAddrIn &Dest, Integer DestLen, const void *Data, Integer Len)
{
    const Integer result = WSocket_sendto(FHSocket, Data, Len, FSendFlags, Dest, DestLen);
    if (result > 0) {
        TriggerSendData(result);
        bool queueEmpty = false;
        {
            TNetBufferLock lock(*FBufHandler);
            queueEmpty = FBufHandler->IsEmpty();
        }
        if (FType == SOCK_DGRAM && queueEmpty) {
            PostMessage(Handle(),
                        FMsgAsyncSelect,
                        static_cast<WPARAM>(FHSocket),
                        WSAMAKESELECTREPLY(FD_WRITE, 0));
        }
    }
    return result;
}

Integer TCustomWSocket::DoRecvFrom(TSocket Socket,
                                   void *Buffer,
                                   Integer BufferSize,
                                   Integer Flags,
                                   TSockAddrIn &From,
                                   Integer &FromLen)
{
    return WSocket_recvfrom(Socket, Buffer, BufferSize, Flags, From, FromLen);
}

Integer
TCustomWSocket::ReceiveFrom(void *Buffer, Integer BufferSize, TSockAddrIn &From, Integer &FromLen)
{
    const Integer result = DoRecvFrom(FHSocket, Buffer, BufferSize, 0, From, FromLen);
    if (result < 0) {
        FLastError = WSocket_WSAGetLastError();
    } else {
        FReadCount += result;
    }
    return result;
}

QString TCustomWSocket::AddressPart(const TSockAddrIn &Address, bool Port)
{
    return Port ? IntToStr(ntohs(Address.sin_port)) : WSocket_inet_ntoa(Address.sin_addr.S_addr);
}

QString TCustomWSocket::PeerPart(const QString &Failure, bool Port)
{
    if (FState != wsConnected) {
        return kError;
    }
    TSockAddrIn peer;
    Integer length = sizeof peer;
    if (WSocket_getpeername(FHSocket, peer, length) != 0) {
        SocketError(Failure);
        return kError;
    }
    return AddressPart(peer, Port);
}

QString TCustomWSocket::BoundPart(bool Port)
{
    if (FState != wsBound && FState != wsConnected && FState != wsListening) {
        return kError;
    }
    TSockAddrIn local;
    Integer length = sizeof local;
    if (WSocket_getsockname(FHSocket, local, length) != 0) {
        return kError;
    }
    return AddressPart(local, Port);
}

QString TCustomWSocket::GetPeerAddr()
{
    return PeerPart(QStringLiteral("GetPeerName"), false);
}

QString TCustomWSocket::GetPeerPort()
{
    return PeerPart(QStringLiteral("GetPeerPort"), true);
}

Integer TCustomWSocket::GetPeerName(TSockAddrIn &Name, Integer NameLen)
{
    if (FState != wsConnected) {
        return -1;
    }
    return WSocket_getpeername(FHSocket, Name, NameLen);
}

QString TCustomWSocket::GetBoundAddr()
{
    return BoundPart(false);
}

QString TCustomWSocket::GetBoundPort()
{
    return BoundPart(true);
}

Integer TCustomWSocket::GetSockName(TSockAddrIn &Name, Integer &NameLen)
{
    return WSocket_getsockname(FHSocket, Name, NameLen);
}
