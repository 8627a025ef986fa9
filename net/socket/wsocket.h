#pragma once

// The suite's event-driven socket: one non-blocking socket (TCP, UDP or raw) whose network
// notifications and host lookups arrive as private messages on its hidden window. Callers set
// properties, start an operation and learn the outcome from events; outgoing data is queued in
// send buffers and drained whenever the socket takes more.
//
// Errors reach the caller in one of two ways. RaiseException(text) raises OnError when it is
// assigned (the operation then goes on as its steps say; LastError tells the number) and
// ESocketException otherwise. SocketError(operation) builds the text
// ErrorDesc + " (#" + number + " in " + operation + ")" from the last error, first closing the
// socket on a reset or not-connected error, and reports it through RaiseException.
//
// Exceptions escaping a message handler go to OnBgException; when its CanClose stays true the
// socket is aborted. Event handlers may call any operation, including Close; a handler that wants
// the socket gone calls Release.

#include "net/socket/net_buffers.h"
#include "net/socket/net_logger.h"
#include "net/socket/net_wnd_control.h"
#include "net/socket/winsock_binding.h"
#include "platform/fw/sets.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TStringList;

enum TSocketState {
    wsInvalidState,
    wsOpened,
    wsBound,
    wsConnecting,
    wsSocksConnected,
    wsConnected,
    wsAccepting,
    wsListening,
    wsClosed
};
enum TSocketSendFlags { wsSendNormal, wsSendUrgent };
enum TSocketLingerOnOff { wsLingerOff, wsLingerOn, wsLingerNoSet };
enum TSocketKeepAliveOnOff { wsKeepAliveOff, wsKeepAliveOnCustom, wsKeepAliveOnSystem };
enum TWSocketOption { wsoNoReceiveLoop, wsoTcpNoDelay, wsoSIO_RCVALL };
using TWSocketOptions = TSet<TWSocketOption>;

using TChangeState = TMethod<void(TObject *Sender, TSocketState OldState, TSocketState NewState)>;
using TDnsLookupDone = TMethod<void(TObject *Sender, Word ErrCode)>;
using TSessionConnected = TMethod<void(TObject *Sender, Word ErrCode)>;
using TSessionClosed = TMethod<void(TObject *Sender, Word ErrCode)>;
using TDataAvailable = TMethod<void(TObject *Sender, Word ErrCode)>;
using TDataSent = TMethod<void(TObject *Sender, Word ErrCode)>;
using TSendData = TMethod<void(TObject *Sender, Integer BytesSent)>;
using TSessionAvailable = TMethod<void(TObject *Sender, Word ErrCode)>;

class TCustomWSocket : public TNetWndControl
{
    FW_CLASS(TCustomWSocket, TNetWndControl)

public:
    using TSocket = winsock::TSocket;
    using TSockAddrIn = winsock::TSockAddrIn;

    explicit TCustomWSocket(TComponent *AOwner);
    ~TCustomWSocket() override;

    // Connection values; they can be changed only while the socket is closed.
    const QString &Addr() const { return FAddrStr; }
    void SetAddr(const QString &Value);
    const QString &Port() const { return FPortStr; }
    virtual void SetPort(const QString &Value);
    const QString &Proto() const { return FProtoStr; }
    virtual void SetProto(const QString &Value);
    const QString &LocalAddr() const { return FLocalAddr; }
    void SetLocalAddr(const QString &Value);
    const QString &LocalPort() const { return FLocalPortStr; }
    void SetLocalPort(const QString &Value);
    /// The requested interface version, shared by every socket of the program.
    Byte ReqVerLow() const { return WinsockReqVerLow(); }
    void SetReqVerLow(Byte Value);
    Byte ReqVerHigh() const { return WinsockReqVerHigh(); }
    void SetReqVerHigh(Byte Value);

    TSocketState State() const { return FState; }
    TSocket HSocket() const { return FHSocket; }
    Integer LastError() const { return FLastError; }
    const QString &DnsResult() const { return FDnsResult; }
    TStringList *DnsResultList() const { return FDnsResultList.get(); }
    Int64 ReadCount() const { return FReadCount; }
    Integer BufferedByteCount() const { return FBufferedByteCount; }
    bool AllSent() const { return FAllSent; }
    bool Paused() const { return FPaused; }
    Integer BufSize() const { return GetBufSize(); }
    Integer SocketSndBufSize() const { return FSocketSndBufSize; }
    Integer SocketRcvBufSize() const { return FSocketRcvBufSize; }
    TSocketSendFlags SendFlags();
    void SetSendFlags(TSocketSendFlags Value);
    TNetLogger *NetLogger() const { return FNetLogger; }
    virtual void SetNetLogger(TNetLogger *Value);

    // Values read and written directly.
    /// Kept for callers that set it; no operation of the socket reads it (Flush and
    /// WaitForClose wait without a limit).
    Integer FlushTimeout = 60;
    TWSocketOptions ComponentOptions;
    TSocketLingerOnOff LingerOnOff = wsLingerOn;
    Integer LingerTimeout = 0;
    TSocketKeepAliveOnOff KeepAliveOnOff = wsKeepAliveOff;
    Integer KeepAliveTime = 0;
    Integer KeepAliveInterval = 0;
    Integer ListenBacklog = 5;
    bool ReuseAddr = false;
    bool MultiCast = false;
    QString MultiCastAddrStr;
    Integer MultiCastIpTTL = 1;

    TChangeState OnChangeState;
    TDnsLookupDone OnDnsLookupDone;
    TSessionConnected OnSessionConnected;
    TSessionClosed OnSessionClosed;
    TDataAvailable OnDataAvailable;
    TDataSent OnDataSent;
    TSendData OnSendData;
    TSessionAvailable OnSessionAvailable;
    TNotifyEvent OnError;

    // Connecting and closing.
    virtual void Connect();
    virtual void Close();
    /// Closes once the message loop gets back to the socket's window.
    virtual void CloseDelayed();
    virtual void Abort();
    virtual void Shutdown(Integer How);
    /// Serves messages until everything queued has been handed to the platform or the socket is
    /// gone, however long that takes.
    virtual void Flush();
    /// Serves messages, offering data as it comes, until the socket is closed, however long that
    /// takes.
    virtual void WaitForClose();

    // Host lookups, reported by OnDnsLookupDone.
    virtual void DnsLookup(const QString &HostName);
    virtual void ReverseDnsLookup(const QString &HostAddr);
    virtual void ReverseDnsLookupSync(const QString &HostAddr);
    virtual void CancelDnsLookup();

    // Receiving and sending.
    virtual Integer Receive(void *Buffer, Integer BufferSize);
    /// What waits (up to 255 bytes when nothing is reported waiting).
    virtual QByteArray ReceiveStr();
    virtual Integer
    ReceiveFrom(void *Buffer, Integer BufferSize, TSockAddrIn &From, Integer &FromLen);
    /// Queues the bytes, sends what the platform takes and returns Len (the bytes queued).
    /// OnDataSent follows from the message loop once the queue is empty, never inside Send.
    virtual Integer Send(const void *Data, Integer Len);
    virtual Integer Send(Byte Data);
    virtual Integer SendStr(const QByteArray &Str);
    virtual Integer SendTo(const TSockAddrIn &Dest, Integer DestLen, const void *Data, Integer Len);
    virtual void PutDataInSendBuffer(const void *Data, Integer Len);
    void PutStringInSendBuffer(const QByteArray &Str);
    void DeleteBufferedData();
    /// Stops the notifications (and ignores those already queued) until Resume.
    virtual Integer Pause();
    virtual Integer Resume();
    virtual void SetSocketRcvBufSize(Integer BufSize);
    virtual void SetSocketSndBufSize(Integer BufSize);
    /// Size of each send buffer made from now on (1460 at start).
    virtual Integer GetBufSize() const;
    virtual void SetBufSize(Integer Value);

    // Listening, accepting and addresses.
    virtual void Listen();
    /// The handle of a waiting connection (for another socket's Dup); -1 on failure.
    virtual TSocket Accept();
    /// Adopts a connected handle.
    virtual void Dup(TSocket NewHSocket);
    virtual QString GetPeerAddr();
    virtual QString GetPeerPort();
    virtual Integer GetPeerName(TSockAddrIn &Name, Integer NameLen);
    virtual QString GetBoundAddr();
    virtual QString GetBoundPort();
    virtual Integer GetSockName(TSockAddrIn &Name, Integer &NameLen);

    void ThreadAttach() override;
    void ThreadDetach() override;
    void WndProc(TMessage &MsgRec) override;

protected:
    // Logging.
    bool CheckLogOptions(TLogOption LogOption) const;
    void DebugLog(TLogOption LogOption, const QString &Msg);

    void ChangeState(TSocketState NewState);
    virtual void AssignDefaults();
    virtual void InternalClose(bool bShut, Word Error);
    virtual void InternalAbort(Word ErrCode);
    virtual void RaiseException(const QString &Msg);
    void SocketError(const QString &SockFunc);
    virtual void TryToSend();
    virtual Integer RealSend(const void *Data, Integer Len);
    virtual void BindSocket();
    virtual Integer GetRcvdCount();
    virtual Integer DoRecv(void *Buffer, Integer BufferSize, Integer Flags);
    virtual Integer DoRecvFrom(TSocket Socket,
                               void *Buffer,
                               Integer BufferSize,
                               Integer Flags,
                               TSockAddrIn &From,
                               Integer &FromLen);
    void ApplyLinger();
    void ApplyKeepAlive();
    /// Offers waiting data to the handler (see the receive loop in the sources).
    void ReceiveLoop(Word ErrCode, TWSocketOptions Options);

    // Events.
    virtual bool TriggerDataAvailable(Word ErrCode);
    virtual void TriggerSessionAvailable(Word ErrCode);
    /// The transport is connected (or failed); the SOCKS layer runs its handshake from here.
    virtual void TriggerTransportConnected(Word ErrCode);
    virtual void TriggerSessionConnected(Word ErrCode);
    virtual void TriggerSessionClosed(Word ErrCode);
    virtual void TriggerDataSent(Word ErrCode);
    virtual void TriggerSendData(Integer BytesSent);
    virtual void TriggerChangeState(TSocketState OldState, TSocketState NewState);
    virtual void TriggerDnsLookupDone(Word ErrCode);
    virtual void TriggerError();

    // Notifications.
    void DispatchSelectEvent(TMessage &MsgRec);
    virtual void HandleConnectEvent(TMessage &MsgRec);
    virtual void HandleReadEvent(TMessage &MsgRec);
    virtual void HandleWriteEvent(TMessage &MsgRec);
    virtual void HandleAcceptEvent(TMessage &MsgRec);
    virtual void HandleCloseEvent(TMessage &MsgRec);
    /// Drops a pending lookup without a report and clears the results.
    void ForgetLookup();
    void HandleLookupByName(TMessage &MsgRec);
    void HandleLookupByAddr(TMessage &MsgRec);
    virtual void DupConnected();

    // The hidden window.
    Integer MessageCount() override;
    void AllocateMessages() override;
    void FreeMessages() override;
    void AbortComponent() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

    /// The time limit of Flush and WaitForClose in milliseconds (-1: none).

    /// Counts a receive's result (bytes read, or the error of a failure) and returns it.
    Integer CountReceived(Integer Result);

    // Resolutions done ahead of Connect (the SOCKS layer connects to its proxy instead of the
    // destination that Addr and Port name).
    bool PortResolved() const { return FPortResolved; }
    void SetResolvedPort(Word PortNum);
    bool AddrResolved() const { return FAddrResolved; }
    void SetResolvedAddr(Cardinal Addr);

    // The private message numbers, in reservation order.
    UINT FMsgAsyncSelect = 0;
    UINT FMsgAsyncGetHostByName = 0;
    UINT FMsgAsyncGetHostByAddr = 0;
    UINT FMsgCloseDelayed = 0;
    UINT FMsgTriggerException = 0;
    UINT FMsgTriggerDataAvailable = 0;

    TSocket FHSocket = winsock::INVALID_SOCKET;
    TSocketState FState = wsClosed;
    Integer FLastError = 0;
    bool FCloseInvoked = false;
    bool FAllSent = true;
    bool FPaused = false;

private:
    void ResolveForConnect();
    bool ReadSocketBufSizes();
    void SetSockOptInt(
        Integer Level, Integer OptName, Integer Value, const QString &Failure, bool &Failed);
    void DropStaleHandle();
    // The address queries: the peer's or the bound address, as dotted text or port.
    static QString AddressPart(const TSockAddrIn &Address, bool Port);
    QString PeerPart(const QString &Failure, bool Port);
    QString BoundPart(bool Port);
    QString ObjectAddressText() const;

    // Address, port and protocol.
    QString FAddrStr;
    bool FAddrAssigned = false;
    bool FAddrResolved = false;
    QString FPortStr;
    bool FPortAssigned = false;
    bool FPortResolved = false;
    Word FPortNum = 0;
    QString FProtoStr = QStringLiteral("tcp");
    bool FProtoAssigned = true;
    bool FProtoResolved = false;
    Integer FProto = winsock::IPPROTO_TCP;
    Integer FType = winsock::SOCK_STREAM;
    QString FLocalPortStr = QStringLiteral("0");
    bool FLocalPortResolved = false;
    Word FLocalPortNum = 0;
    QString FLocalAddr = QStringLiteral("0.0.0.0");
    TSockAddrIn FSin;
    TSocket FASocket = winsock::INVALID_SOCKET;

    // Lookups.
    alignas(winsock::THostEnt) char FDnsLookupBuffer[1025] = {};
    winsock::THandle FDnsLookupHandle = 0;
    bool FDnsLookupCheckMsg = false;
    TMessage FDnsLookupTempMsg;
    QString FDnsResult;
    std::unique_ptr<TStringList> FDnsResultList;

    // Sending.
    TNetBufferHandler *FBufHandler = nullptr; // owned as a component
    Integer FBufferedByteCount = 0;
    Integer FSendFlags = 0;
    Integer FSelectEvent = 0;
    Int64 FReadCount = 0;
    Integer FSocketSndBufSize = 0;
    Integer FSocketRcvBufSize = 0;

    TNetLogger *FNetLogger = nullptr;
};
