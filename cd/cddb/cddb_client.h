#pragma once

// The CDDB client component: it keeps the drive table and the current disc's table of contents
// and record, sends the "cddb query" and "cddb read" requests over the asynchronous HTTP client,
// hands the reply lines to the protocol parsers and tells its owner what happens through three
// events. It also carries a line socket for the CDDB socket protocol and an SMTP client for
// submissions; the program never connects either, so only their handlers are here.
//
// Every request is bounded: the HTTP client ends one that makes no progress for IdleTimeout
// milliseconds, the component ends one that has not completed within RequestTimeLimit
// milliseconds, and a reply larger than ReplySizeLimit bytes is refused while it arrives.

#include "cd/cddb/cddb_protocol.h"
#include "cd/cddb/disc_record.h"
#include "cd/drive/cd_types.h"
#include "net/http/http_types.h"
#include "net/smtp/smtp_types.h"
#include "platform/fw/classes.h"
#include "platform/fw/events.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TCustomLineWSocket;
class THttpCli;
class TMemoryStream;
class TSmtpCli;
class TTimer;
class TCddbReplyStream;

enum TLocalCDDBType : Byte { lctWIN, lctUNIX };
enum TServerType : Byte { CDDBP, HTTP };
enum TSubmissionType : Byte { TEST, SUBMIT };

using TStatusEvent = TMethod<void(TObject *Sender, const QString &Status)>;
using TMatchEvent = TMethod<void(TObject *Sender, const TMatchArray &Matches, Integer &RightOne)>;

/// The settings the component starts with: the public server the settings default to (the
/// program's dialogs ask the one the user's settings name).
QString DefaultCddbServer();
QString DefaultCddbClientName();
QString DefaultCddbClientVersion();

class TCddb : public TComponent
{
    FW_CLASS(TCddb, TComponent)

public:
    /// Scans the drives and reads the first one's table of contents when the drive code has a
    /// usable route.
    explicit TCddb(TComponent *AOwner);
    ~TCddb() override;

    // Streamed settings.
    bool InternalTOCRetrieve = false;
    TCDInterface CDInterface = cdiAutoDetect;
    QString LocalCDDBPath;
    QString LocalCDDBDLLPath;
    QString EmailUser;
    QString EmailSubmit;
    QString EmailTestSubmit;
    QString ServerAddr;
    QString ServerAdditionalAddr;
    QString ServerPort;
    TServerType ServerType = CDDBP;
    QString ServerLatitude;
    QString ServerLongitude;
    QString ServerDescription;
    TSubmissionType SubmissionType = TEST;
    QString MailServerAddress;
    QString MailServerPort;
    QString ClientName;
    QString ClientVersion;
    QString ClientComments;

    const QString &NoteToUser() const { return FNoteToUser; }
    /// Keeps the first 70 characters.
    void SetNoteToUser(const QString &Value);
    TLocalCDDBType LocalCDDBType() const;
    /// Values other than lctWIN and lctUNIX are ignored.
    void SetLocalCDDBType(TLocalCDDBType Value);
    // The proxy settings are the HTTP client's own.
    QString ProxyAddress() const;
    void SetProxyAddress(const QString &Value);
    QString ProxyPort() const;
    void SetProxyPort(const QString &Value);
    QString ProxyUsername() const;
    void SetProxyUsername(const QString &Value);
    QString ProxyPassword() const;
    void SetProxyPassword(const QString &Value);

    /// Milliseconds a request may go without any progress (passed to the HTTP client).
    Integer IdleTimeout() const;
    void SetIdleTimeout(Integer Value);
    /// Milliseconds a request may take in all.
    Integer RequestTimeLimit = 60000;
    /// Most bytes a reply may have.
    Integer ReplySizeLimit = 1 << 20;

    TStatusEvent OnStatusMessage;
    TStatusEvent OnDataExchange;
    TMatchEvent OnMatch;

    // The drive table and the current disc.
    TCDDriveTable Drives;
    TCDInfo &DiscInfo() { return FProtocol.DiscInfo(); }
    /// Read access for the dialogs.
    const TCDInfo &GetDiscRecord() const { return FProtocol.DiscInfo(); }
    Integer State() const { return FProtocol.State(); }
    void SetState(Integer Value) { FProtocol.SetState(Value); }
    bool Handshake() const { return FProtocol.Handshake(); }
    const TMatchArray &Matches() const { return FProtocol.Matches(); }
    const TEntryArray &EntryLines() const { return FProtocol.EntryLines(); }
    const TServerArray &Sites() const { return FProtocol.Sites(); }

    /// Rescans, reads the TOC of drive Index, sets the disc id and the current drive. True
    /// when a TOC was read; an index beyond the drives changes nothing and gives false.
    bool ReadDriveTOC(Byte Index);
    bool ReadCurrentDriveTOC();
    /// Upper-case letter of the current drive; 0 when the component does not read drives.
    char GetDriveLetter();

    /// 0 when the request started, -1 when it was refused or could not start.
    Integer QueryHTTP();
    Integer ReadEntryHTTP();
    /// Ends the running request; its end is not reported as a failure.
    void AbortHTTP();
    /// Parses the entry lines into the disc record; 0 or EntryIncomplete.
    Integer ParseEntry();

    // Handlers of the owned clients (public so that the clients' events can name them).
    void HttpRequestDone(TObject *Sender, THttpRequest RqType, Word ErrCode);
    void HttpCommand(TObject *Sender, QString &S);
    void SocketDataAvailable(TObject *Sender, Word ErrCode);
    void SocketConnected(TObject *Sender, Word ErrCode);
    void SocketClosed(TObject *Sender, Word ErrCode);
    void SmtpRequestDone(TObject *Sender, TSmtpRequest RqType, Word ErrorCode);
    void SmtpDisplay(TObject *Sender, const QString &Msg);
    void SmtpHeaderLine(TObject *Sender, char *Msg, Integer Size);

    THttpCli *Http() const { return FHttp; }
    TCustomLineWSocket *Socket() const { return FSocket; }
    TSmtpCli *Smtp() const { return FSmtp; }

private:
    void Report(const QString &Status);
    void DataExchange(const QString &Text);
    Integer StartGet(const QString &Url, const QString &Status, Integer RunningState);
    void RequestTimeUp(TObject *Sender);

    TCddbProtocol FProtocol;
    QString FNoteToUser;
    bool FLocalTypeIsWin = false;
    // Owned; the destructor frees them in this order: socket, SMTP client, HTTP client, post
    // stream, reply stream.
    TCustomLineWSocket *FSocket = nullptr;
    TSmtpCli *FSmtp = nullptr;
    THttpCli *FHttp = nullptr;
    TMemoryStream *FPostStream = nullptr;
    TCddbReplyStream *FReplyStream = nullptr;
    TTimer *FRequestTimer = nullptr; // owned as a component
    // Why the component itself ended the running request (empty: it did not).
    QString FLimitReason;
    // AbortHTTP is ending a request, and how many ends of aborted requests are still to come.
    bool FAborting = false;
    Integer FAbortedDones = 0;
};
