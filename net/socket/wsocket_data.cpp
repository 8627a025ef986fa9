// The socket's data path: the reception loop, the send queue and its drain, and the options
// applied to a new connection.

#include "net/socket/internal/winsock_calls.h"
#include "net/socket/wsocket.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/message_queue.h"
#include "platform/win/wait.h"

#include <algorithm>

using namespace wsocket_calls;

// ---- Receiving ----

bool TCustomWSocket::TriggerDataAvailable(Word ErrCode)
{
    // The result only says whether a handler exists. ReceiveLoop takes false as its cue to read
    // and drop the waiting bytes itself.
    if (!OnDataAvailable.Assigned()) {
        return false;
    }
    OnDataAvailable(this, ErrCode);
    return true;
}

Integer TCustomWSocket::GetRcvdCount()
{
    Cardinal count = 0;
    if (WSocket_ioctlsocket(FHSocket, FIONREAD, count) == SOCKET_ERROR) {
        // SocketError throws when OnError is unassigned, so the -1 below reaches the caller only
        // after OnError has been called.
        SocketError(QStringLiteral("ioctlSocket"));
        return -1;
    }
    // The cap keeps a huge count from turning negative in the cast: 3000000000 becomes 2147483647
    // and is not mistaken for the -1 of a failure.
    return static_cast<Integer>(std::min<Cardinal>(count, 0x7FFFFFFF));
}

Integer TCustomWSocket::DoRecv(void *Buffer, Integer BufferSize, Integer Flags)
{
    return WSocket_recv(FHSocket, Buffer, BufferSize, Flags);
}

Integer TCustomWSocket::CountReceived(Integer Result)
{
    // This must run straight after the receive, since another socket call could replace the
    // platform's last error. A result of 0 adds nothing to the total and leaves FLastError as it
    // was.
    if (Result < 0) {
        FLastError = WSocket_WSAGetLastError();
    } else {
        FReadCount += Result;
    }
    return Result;
}

Integer TCustomWSocket::Receive(void *Buffer, Integer BufferSize)
{
    return CountReceived(DoRecv(Buffer, BufferSize, 0));
}

QByteArray TCustomWSocket::ReceiveStr()
{
    Integer count = GetRcvdCount();
    if (count < 0) {
        return {};
    }
    // With nothing reported waiting, a read is still tried, so that Receive can pick up bytes that
    // have just arrived or record the error.
    if (count == 0) {
        count = 255;
    }
    QByteArray data(count, '\0');
    const Integer received = Receive(data.data(), count);
    // A closed connection (0) and a failure (negative) both give an empty array; after a failure,
    // LastError holds the number.
    if (received < 1) {
        return {};
    }
    data.truncate(received);
    return data;
}

void TCustomWSocket::ReceiveLoop(Word ErrCode, TWSocketOptions Options)
{
    bool more = true;
    while (more) {
        // Cleared before each offer, so that only an error from this round can end the loop. A
        // Receive that fails inside the handler, even with WSAEWOULDBLOCK, sets it through
        // CountReceived.
        FLastError = 0;
        try {
            if (!TriggerDataAvailable(ErrCode)) {
                // Nobody reads: the waiting bytes are taken and dropped.
                char scratch[4096];
                // This read bypasses CountReceived, so dropped bytes do not show in ReadCount.
                if (DoRecv(scratch, sizeof scratch, 0) < 0) {
                    const Integer error = WSocket_WSAGetLastError();
                    if (error == WSAEWOULDBLOCK) {
                        FLastError = 0;
                        break;
                    }
                    FLastError = error;
                }
            }
            // One offer per notification: the platform posts FD_READ again after a read that
            // leaves data behind. Options is a copy, so a handler's change to ComponentOptions
            // counts from the next notification.
            if (Options.Contains(wsoNoReceiveLoop)) {
                break;
            }
            if (FLastError != 0) {
                // -1 is a stop mark, not a platform error: it ends the round and is cleared so
                // that LastError does not show it.
                if (FLastError == -1) {
                    FLastError = 0;
                }
                break;
            }
            Cardinal count = 0;
            if (WSocket_ioctlsocket(FHSocket, FIONREAD, count) == SOCKET_ERROR) {
                FLastError = WSocket_WSAGetLastError();
                break;
            }
            // With 10000 bytes waiting and a handler that reads 4096 at a time, count is 5904,
            // then 1808, then 0, and the loop ends. A handler that reads nothing and leaves no
            // error is offered the same bytes again at once.
            more = count > 0;
        } catch (...) {
            break; // a failing handler ends this round; nothing is passed on
        }
    }
}

void TCustomWSocket::HandleReadEvent(TMessage &MsgRec)
{
    const Word error = WSAGETSELECTERROR(MsgRec.LParam);
    if (FState != wsConnected) {
        // Data came before the connection was reported.
        ChangeState(wsConnected);
        TriggerTransportConnected(error);
    }
    ReceiveLoop(error, ComponentOptions);
}

// ---- Sending ----

TSocketSendFlags TCustomWSocket::SendFlags()
{
    switch (FSendFlags) {
    case 0:
        return wsSendNormal;
    case MSG_OOB:
        return wsSendUrgent;
    default:
        RaiseException(QStringLiteral("Invalid internal SendFlags"));
        return wsSendNormal;
    }
}

void TCustomWSocket::SetSendFlags(TSocketSendFlags Value)
{
    switch (Value) {
    case wsSendNormal:
        FSendFlags = 0;
        break;
    case wsSendUrgent:
        // RealSend reads the flag at the moment of sending, so a change also affects bytes that
        // are already queued.
        FSendFlags = MSG_OOB;
        break;
    default:
        RaiseException(QStringLiteral("Invalid SendFlags"));
        break;
    }
}

Integer TCustomWSocket::GetBufSize() const
{
    return FBufHandler->BufSize;
}

void TCustomWSocket::SetBufSize(Integer Value)
{
    TNetBufferLock lock(*FBufHandler);
    FBufHandler->BufSize = Value;
}

void TCustomWSocket::PutDataInSendBuffer(const void *Data, Integer Len)
{
    if (Len <= 0 || Data == nullptr) {
        return;
    }
    // The lock covers the write and the count together, so the two stay in step. Nothing is sent
    // here; the bytes wait for the next TryToSend, from Send, Flush or a write notification.
    TNetBufferLock lock(*FBufHandler);
    FBufHandler->Write(Data, Len);
    FBufferedByteCount += Len;
    FAllSent = false;
}

void TCustomWSocket::PutStringInSendBuffer(const QByteArray &Str)
{
    if (!Str.isEmpty()) {
        PutDataInSendBuffer(Str.constData(), static_cast<Integer>(Str.size()));
    }
}

void TCustomWSocket::DeleteBufferedData()
{
    TNetBufferLock lock(*FBufHandler);
    FBufHandler->DeleteAllData();
    FBufferedByteCount = 0;
}

Integer TCustomWSocket::Send(const void *Data, Integer Len)
{
    if (FState != wsConnected && FState != wsSocksConnected) {
        // SocketError takes its number from the last error, so the error is set first to make the
        // report say not connected.
        WSocket_WSASetLastError(WSAENOTCONN);
        SocketError(QStringLiteral("Send"));
        return -1;
    }
    // Cleared even when there is nothing to queue. On an empty queue TryToSend sets it again, so a
    // zero-length Send still leads to OnDataSent.
    FAllSent = false;
    Integer result = 0;
    if (Len > 0 && Data != nullptr) {
        PutDataInSendBuffer(Data, Len);
        result = Len;
    }
    TryToSend();
    if (FAllSent && FHSocket != INVALID_SOCKET) {
        // OnDataSent comes from the message loop, so a handler that sends again does not
        // recurse into itself.
        PostMessage(Handle(),
                    FMsgAsyncSelect,
                    static_cast<WPARAM>(FHSocket),
                    WSAMAKESELECTREPLY(FD_WRITE, 0));
    }
    return result;
}

Integer TCustomWSocket::Send(Byte Data)
{
    return Send(&Data, 1);
}

Integer TCustomWSocket::SendStr(const QByteArray &Str)
{
    // Returns before Send is reached, so an empty string causes neither a connection check nor an
    // OnDataSent.
    if (Str.isEmpty()) {
        return 0;
    }
    return Send(Str.constData(), static_cast<Integer>(Str.size()));
}

Integer TCustomWSocket::RealSend(const void *Data, Integer Len)
{
    // For a datagram socket, each block passed here goes out as one datagram to the address in
    // FSin.
    const Integer result = FType == SOCK_DGRAM
                               ? WSocket_sendto(FHSocket, Data, Len, FSendFlags, FSin, sizeof FSin)
                               : WSocket_send(FHSocket, Data, Len, FSendFlags);
    // OnSendData runs before TryToSend takes these bytes off the queue, so BufferedByteCount still
    // includes them inside the handler.
    if (result > 0) {
        TriggerSendData(result);
    }
    return result;
}

void TCustomWSocket::TryToSend()
{
    TNetBufferLock lock(*FBufHandler);
    // A missing socket also counts as all sent. Callers therefore test FHSocket as well before
    // they report OnDataSent.
    if (FHSocket == INVALID_SOCKET || FBufHandler->IsEmpty()) {
        FAllSent = true;
        return;
    }
    for (;;) {
        const char *data = nullptr;
        const Integer len = FBufHandler->Peek(data);
        if (len <= 0) {
            FAllSent = true;
            break;
        }
        const Integer sent = RealSend(data, len);
        if (sent > 0) {
            // If 1000 bytes of a 1460-byte block are accepted, only those 1000 are removed and the
            // other 460 stay queued for the next attempt. The count stops at zero even if a
            // handler has already reset it.
            FBufferedByteCount = std::max(0, FBufferedByteCount - sent);
            FBufHandler->Remove(sent);
            if (sent < len) {
                break; // the platform is full: FD_WRITE comes when it has room
            }
            continue;
        }
        if (sent == 0) {
            break;
        }
        // Read at once and kept, because logging and Close may make calls that replace the last
        // error.
        const Integer error = WSocket_WSAGetLastError();
        if (error == WSAECONNRESET || error == WSAENOTSOCK || error == WSAENOTCONN
            || error == WSAEINVAL || error == WSAECONNABORTED) {
            if (CheckLogOptions(loWsockErr)) {
                DebugLog(loWsockErr,
                         Name() + QStringLiteral(" Winsock Send failed - ")
                             + WinsockErrText(error));
            }
            // The close reports nothing; OnSessionClosed comes once, with the send error.
            FCloseInvoked = true;
            Close();
            TriggerSessionClosed(static_cast<Word>(error));
        } else if (error != WSAEWOULDBLOCK) {
            SocketError(QStringLiteral("TryToSend failed"));
        }
        break;
    }
}

void TCustomWSocket::HandleWriteEvent(TMessage &MsgRec)
{
    TryToSend();
    // TryToSend may have closed the socket, hence the handle test. A write notification that finds
    // the queue empty also reports OnDataSent, which is how the message posted by Send takes
    // effect.
    if (FAllSent && FHSocket != INVALID_SOCKET) {
        TriggerDataSent(WSAGETSELECTERROR(MsgRec.LParam));
    }
}

void TCustomWSocket::TriggerDataSent(Word ErrCode)
{
    if (CheckLogOptions(loWsockDump)) {
        DebugLog(loWsockDump,
                 ObjectAddressText() + QStringLiteral(" TriggerDataSent ") + IntToStr(FHSocket));
    }
    if (OnDataSent.Assigned()) {
        OnDataSent(this, ErrCode);
    }
}

void TCustomWSocket::TriggerSendData(Integer BytesSent)
{
    if (OnSendData.Assigned()) {
        OnSendData(this, BytesSent);
    }
}

void TCustomWSocket::Flush()
{
    // No time limit: the wait serves messages, so a timer or any handler can close or abort the
    // socket to end it, and it ends with the program's quit.
    WaitUntil(
        [this] {
            if (FHSocket == INVALID_SOCKET || FAllSent) {
                return true;
            }
            // Sending is tried here directly, so the queue can drain even while Pause has switched
            // the write notifications off.
            TryToSend();
            return FHSocket == INVALID_SOCKET || FAllSent;
        },
        -1);
}

void TCustomWSocket::WaitForClose()
{
    // What arrives meanwhile is offered through the usual read notifications.
    WaitUntil([this] { return FHSocket == INVALID_SOCKET || FState == wsClosed; }, -1);
}

Integer TCustomWSocket::Pause()
{
    FPaused = true;
    // An event mask of 0 cancels the notifications. A failure shows only in the return value;
    // SocketError is not called.
    return WSocket_WSAAsyncSelect(FHSocket, Handle(), 0, 0);
}

Integer TCustomWSocket::Resume()
{
    FPaused = false;
    // Registers the same events as before, from FSelectEvent. The platform posts FD_READ anew if
    // data is already waiting.
    return WSocket_WSAAsyncSelect(FHSocket, Handle(), FMsgAsyncSelect, FSelectEvent);
}

// ---- Options ----

void TCustomWSocket::ApplyLinger()
{
    if (LingerOnOff == wsLingerNoSet) {
        return;
    }
    if (FHSocket == INVALID_SOCKET) {
        RaiseException(QStringLiteral("Cannot set linger option at this time"));
        return;
    }
    // The platform's field has 16 bits, so a LingerTimeout of 65537 becomes 1. Linger on with a
    // timeout of 0, the default pair, asks for an abortive close that discards unsent data.
    const TLinger linger{static_cast<Word>(LingerOnOff == wsLingerOn ? 1 : 0),
                         static_cast<Word>(LingerTimeout & 0xFFFF)};
    if (WSocket_setsockopt(FHSocket, SOL_SOCKET, SO_LINGER, &linger, sizeof linger) != 0) {
        SocketError(QStringLiteral("setsockopt(SO_LINGER)"));
    }
}

void TCustomWSocket::ApplyKeepAlive()
{
    if (KeepAliveOnOff == wsKeepAliveOff) {
        return;
    }
    // Only switches keep-alive on; the timing stays that of the system, and KeepAliveTime and
    // KeepAliveInterval are not used.
    if (KeepAliveOnOff == wsKeepAliveOnSystem) {
        const Integer on = 1;
        if (WSocket_setsockopt(FHSocket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0) {
            SocketError(QStringLiteral("setsockopt(SO_KEEPALIVE)"));
        }
        return;
    }
    // The platform takes both values in milliseconds, so KeepAliveTime = 30000 means 30 seconds of
    // idle time before the first probe.
    const TTcpKeepAlive in{
        1, static_cast<Cardinal>(KeepAliveTime), static_cast<Cardinal>(KeepAliveInterval)};
    TTcpKeepAlive out;
    Cardinal returned = 0;
    IncrementSocketCount();
    const Integer result = WSocket_WSAIoctl(
        FHSocket, SIO_KEEPALIVE_VALS, &in, sizeof in, &out, sizeof out, returned);
    // Lowered before the result is checked: SocketError may throw, and the count would then stay
    // raised.
    DecrementSocketCount();
    if (result != 0) {
        SocketError(QStringLiteral("WSocket_WSAIoctl(SIO_KEEPALIVE_VALS)"));
    }
}

void TCustomWSocket::SetSocketRcvBufSize(Integer BufSize)
{
    if (WSocket_setsockopt(FHSocket, SOL_SOCKET, SO_RCVBUF, &BufSize, sizeof BufSize) != 0) {
        SocketError(QStringLiteral("setsockopt(SO_RCVBUF)"));
        return;
    }
    // Stored only once the platform has accepted it; after a failure the property keeps its former
    // value.
    FSocketRcvBufSize = BufSize;
}

void TCustomWSocket::SetSocketSndBufSize(Integer BufSize)
{
    if (WSocket_setsockopt(FHSocket, SOL_SOCKET, SO_SNDBUF, &BufSize, sizeof BufSize) != 0) {
        SocketError(QStringLiteral("setsockopt(SO_SNDBUF)"));
        return;
    }
    FSocketSndBufSize = BufSize;
}
