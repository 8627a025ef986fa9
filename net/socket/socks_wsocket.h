#pragma once

// A TCP client socket that reaches its destination through a SOCKS proxy (versions 4, 4A and
// 5, with user name and password for 5). With SocksServer set, Connect connects to the proxy,
// runs the handshake on the new connection and only then reports OnSessionConnected; bytes that
// came with the proxy's last reply are handed out as ordinary received data. Without a proxy it
// is the plain socket. Handshake failures raise OnSocksError, then OnSessionConnected and
// OnSessionClosed with the failure's code.

#include "net/socket/wsocket.h"

enum TSocksAuthentication { socksNoAuthentication, socksAuthenticateUsercode };
enum TSocksAuthState { socksAuthStart, socksAuthSuccess, socksAuthFailure, socksAuthNotRequired };

using TSocksAuthStateEvent = TMethod<void(TObject *Sender, TSocksAuthState AuthState)>;
using TSocksErrorEvent = TMethod<void(TObject *Sender, Integer Error, const QString &Msg)>;

class TCustomSocksWSocket : public TCustomWSocket
{
    FW_CLASS(TCustomSocksWSocket, TCustomWSocket)

public:
    explicit TCustomSocksWSocket(TComponent *AOwner);

    /// The proxy; empty again after every close.
    const QString &SocksServer() const { return FSocksServer; }
    void SetSocksServer(const QString &Value);
    const QString &SocksPort() const { return FSocksPort; }
    void SetSocksPort(const QString &Value);
    /// "4", "4A" or "5" ("5" again after every close).
    const QString &SocksLevel() const { return FSocksLevel; }
    void SetSocksLevel(const QString &Value);
    /// The address and port the version 5 proxy reported for the connection.
    const QString &BoundAddr() const { return FBoundAddr; }
    const QString &BoundPort() const { return FBoundPort; }

    QString SocksUsercode;
    QString SocksPassword;
    TSocksAuthentication SocksAuthentication = socksNoAuthentication;

    TSessionConnected OnSocksConnected;
    TSocksAuthStateEvent OnSocksAuthState;
    TSocksErrorEvent OnSocksError;

    void Connect() override;
    void Listen() override;

protected:
    /// True while a handshake runs (line mode leaves the bytes to it).
    bool SocksNegotiating() const { return FSocksState != 0; }

    void AssignDefaults() override;
    void TriggerTransportConnected(Word ErrCode) override;
    void TriggerSessionClosed(Word ErrCode) override;
    bool TriggerDataAvailable(Word ErrCode) override;
    Integer GetRcvdCount() override;
    Integer DoRecv(void *Buffer, Integer BufferSize, Integer Flags) override;

    virtual void TriggerSocksConnected(Word ErrCode);
    virtual void TriggerSocksAuthState(TSocksAuthState AuthState);
    virtual void TriggerSocksError(Integer ErrCode, const QString &Msg);

private:
    /// The replies' buffer holds the longest reply a proxy may send (a version 5 reply with a
    /// 255-byte name) and what follows it in the same read.
    static constexpr Integer ReplyBufferSize = 512;

    void AssignSocksDefaults();
    bool CheckRequestSizes();
    bool ReadReply(Integer Wanted);
    void SendRequest(const QByteArray &Request);
    void SocksDoConnect();
    void SocksDoAuthenticate();
    void FailSocks(Integer ErrCode, const QString &Msg);
    bool SocksReplyV4();
    bool SocksReplyV5();
    bool IsLevel4() const;

    QString FSocksServer;
    QString FSocksPort;
    QString FSocksLevel = QStringLiteral("5");
    bool FSocksServerAssigned = false;
    bool FSocksPortAssigned = false;
    Byte FSocksState = 0;
    Byte FSocksAuthMethod = 0;
    Byte FRcvBuf[ReplyBufferSize] = {};
    Integer FRcvCnt = 0;
    Integer FSocksRcvdCnt = 0;
    Integer FSocksRcvdPtr = 0;
    QString FBoundAddr;
    QString FBoundPort;
    Word FSocksDestPort = 0;
    // The request texts as bytes, taken when the connection starts.
    QByteArray FDestHost;
    QByteArray FUsercode;
    QByteArray FPassword;
};
