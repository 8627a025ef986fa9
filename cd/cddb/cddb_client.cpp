#include "cd/cddb/cddb_client.h"

#include "cd/cddb/local_cddb.h"
#include "cd/cddb/reply_lines.h"
#include "cd/cddb/request_text.h"
#include "cd/drive/cd_drive_access.h"
#include "net/http/http_cli.h"
#include "net/smtp/smtp_cli.h"
#include "net/socket/line_wsocket.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/streams.h"
#include "program/settings/cddb_server.h"

#include <cstring>

namespace {

constexpr int NoteToUserLength = 70;

QString DefaultNoteToUser()
{
    return QStringLiteral("Submitted with the Quillon audio editor.");
}

// The program submits no disc entries; a submission address made up here would send the user's
// entries nowhere, so there is none until a caller sets the server's own.
QString DefaultSubmitAddress()
{
    return QString();
}

QString DefaultTestSubmitAddress()
{
    return QString();
}

QByteArray Latin1(const QString &Text)
{
    return Text.toLatin1();
}

QString FromBytes(const QByteArray &Text)
{
    return QString::fromLatin1(Text);
}

QString Quoted(const QString &Text)
{
    return QLatin1Char('"') + Text + QLatin1Char('"');
}

QString GetAsyncFailedText()
{
    return QStringLiteral(
        "CDDB Component Internal Error: THttpCli.GetAsync failed because of error ");
}

QString NotHttpServerText()
{
    return QStringLiteral("Selected server not an HTTP server");
}

QString NoInterfaceText()
{
    return QStringLiteral("No CD-ROM interface detected!");
}

} // namespace

/// The reply body: a memory stream that refuses to grow past the component's limit, so that an
/// endless reply ends its request instead of filling memory.
class TCddbReplyStream : public TMemoryStream
{
public:
    Int64 Limit = 0;

    Integer Write(const void *Buffer, Integer Count) override
    {
        if (Limit > 0 && Position() + Count > Limit) {
            throw EStreamError(QStringLiteral("the reply is larger than %1 bytes").arg(Limit));
        }
        return TMemoryStream::Write(Buffer, Count);
    }
};

QString DefaultCddbServer()
{
    return DefaultCddbServerSettings().Server;
}

QString DefaultCddbClientName()
{
    return QStringLiteral("QuillonCddb");
}

QString DefaultCddbClientVersion()
{
    return QStringLiteral("1.0");
}

TCddb::TCddb(TComponent *AOwner)
    : TComponent(AOwner)
{
    FProtocol.SetState(csIdle);
    FProtocol.SetHandshake(false);
    FProtocol.ClearSites();
    FProtocol.OnStatusMessage = [this](const QString &Status) { Report(Status); };
    FProtocol.OnMatch = [this](const TMatchArray &Matches, Integer &RightOne) {
        OnMatch(this, Matches, RightOne);
    };

    FSocket = new TCustomLineWSocket(nullptr);
    FSocket->OnDataAvailable = TDataAvailable(this, &TCddb::SocketDataAvailable);
    FSocket->OnSessionConnected = TSessionConnected(this, &TCddb::SocketConnected);
    FSocket->OnSessionClosed = TSessionClosed(this, &TCddb::SocketClosed);
    FSocket->SetMultiThreaded(false);
    FSocket->SetLineMode(true);
    FSocket->LineEnd = QByteArrayLiteral("\r\n");
    FSocket->SetProto(QStringLiteral("tcp"));
    FSocket->SetPort(QStringLiteral("8880"));
    FSocket->SetAddr(DefaultCddbServer());

    ServerAddr = DefaultCddbServer();
    FNoteToUser = DefaultNoteToUser();
    ClientName = DefaultCddbClientName();
    ClientVersion = DefaultCddbClientVersion();
    ServerAdditionalAddr = DefaultCddbServerSettings().Path;

    TCdDriveAccess &access = CdDriveAccess();
    if (access.CDInterfaceUsable()) {
        InternalTOCRetrieve = true;
        // A drive that answered no inquiry is listed all the same, and its disc is read.
        access.ScanCDDrives(Drives, CDInterface);
        if (Drives.Count > 0) {
            access.ReadDiscTOC(Drives, 0, DiscInfo().TOC, CDInterface);
            Drives.CurrentDrive = 0;
        }
    } else {
        InternalTOCRetrieve = false;
    }

    LocalCDDBDLLPath = QStringLiteral("./LocalCDDB.dll");
    LocalCDDBPath = QStringLiteral("./");
    FLocalTypeIsWin = false;
    FReplyStream = new TCddbReplyStream();
    FPostStream = new TMemoryStream();

    FHttp = new THttpCli(nullptr);
    FHttp->OnCommand = TOnCommand(this, &TCddb::HttpCommand);
    FHttp->OnRequestDone = THttpRequestDone(this, &TCddb::HttpRequestDone);
    FHttp->RequestBodyStream = FPostStream;
    FHttp->ResponseStream = FReplyStream;
    FHttp->Timeout = 15000;

    SubmissionType = TEST;
    EmailSubmit = DefaultSubmitAddress();
    EmailTestSubmit = DefaultTestSubmitAddress();

    FSmtp = new TSmtpCli(nullptr);
    FSmtp->OnRequestDone = TSmtpRequestDone(this, &TCddb::SmtpRequestDone);
    FSmtp->OnDisplay = TSmtpDisplay(this, &TCddb::SmtpDisplay);
    FSmtp->OnHeaderLine = TSmtpHeaderLineEvent(this, &TCddb::SmtpHeaderLine);
    MailServerPort = FSmtp->Port;

    FRequestTimer = new TTimer(this);
    FRequestTimer->SetEnabled(false);
    FRequestTimer->SetOnTimer(TNotifyEvent(this, &TCddb::RequestTimeUp));
}

TCddb::~TCddb()
{
    // The clients must not report into a component that is going away.
    FHttp->OnRequestDone = nullptr;
    FSmtp->OnRequestDone = nullptr;
    FSocket->Free();
    FSmtp->Free();
    FHttp->Free();
    FPostStream->Free();
    FReplyStream->Free();
}

void TCddb::SetNoteToUser(const QString &Value)
{
    FNoteToUser = Value.left(NoteToUserLength);
}

TLocalCDDBType TCddb::LocalCDDBType() const
{
    return FLocalTypeIsWin ? lctWIN : lctUNIX;
}

void TCddb::SetLocalCDDBType(TLocalCDDBType Value)
{
    if (Value == lctWIN) {
        FLocalTypeIsWin = true;
    } else if (Value == lctUNIX) {
        FLocalTypeIsWin = false;
    }
}

QString TCddb::ProxyAddress() const
{
    return FHttp->Proxy;
}

void TCddb::SetProxyAddress(const QString &Value)
{
    FHttp->Proxy = Value;
}

QString TCddb::ProxyPort() const
{
    return FHttp->ProxyPort;
}

void TCddb::SetProxyPort(const QString &Value)
{
    FHttp->ProxyPort = Value;
}

QString TCddb::ProxyUsername() const
{
    return FHttp->ProxyUsername;
}

void TCddb::SetProxyUsername(const QString &Value)
{
    FHttp->ProxyUsername = Value;
}

QString TCddb::ProxyPassword() const
{
    return FHttp->ProxyPassword;
}

void TCddb::SetProxyPassword(const QString &Value)
{
    FHttp->ProxyPassword = Value;
}

Integer TCddb::IdleTimeout() const
{
    return FHttp->Timeout;
}

void TCddb::SetIdleTimeout(Integer Value)
{
    FHttp->Timeout = Value;
}

void TCddb::Report(const QString &Status)
{
    OnStatusMessage(this, Status);
}

void TCddb::DataExchange(const QString &Text)
{
    OnDataExchange(this, Text);
}

bool TCddb::ReadDriveTOC(Byte Index)
{
    if (!InternalTOCRetrieve) {
        Report(NoInterfaceText());
        return false;
    }
    TCdDriveAccess &access = CdDriveAccess();
    access.ScanCDDrives(Drives, CDInterface);
    if (Index >= Drives.Count) {
        return false;
    }
    const bool noToc = access.ReadDiscTOC(Drives, Index, DiscInfo().TOC, CDInterface);
    if (noToc) {
        Report(QStringLiteral("No CD in CD/DVD drive!"));
    }
    DiscInfo().DiscID = DiscIdText(ComputeDiscId(DiscInfo().TOC));
    Drives.CurrentDrive = Index;
    return !noToc;
}

bool TCddb::ReadCurrentDriveTOC()
{
    return ReadDriveTOC(Drives.CurrentDrive);
}

char TCddb::GetDriveLetter()
{
    if (!InternalTOCRetrieve) {
        Report(NoInterfaceText());
        return 0;
    }
    const char letter = Drives.Drives[Drives.CurrentDrive % CDMaxDrives].DriveLetter;
    return letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter;
}

Integer TCddb::StartGet(const QString &Url, const QString &Status, Integer RunningState)
{
    FReplyStream->Clear();
    FReplyStream->SetPosition(0);
    FReplyStream->Limit = ReplySizeLimit;
    FHttp->ResponseStream = FReplyStream;
    FHttp->URL = Url;
    FLimitReason.clear();
    // The request's state comes first: an owner that judges the status by the state must not
    // take the start of a new request for the failure of the last one.
    FProtocol.SetState(RunningState);
    try {
        Report(Status);
        if (OnDataExchange) {
            DataExchange(Url + QStringLiteral("\r\n"));
        }
        FHttp->GetAsync();
        if (RequestTimeLimit > 0) {
            FRequestTimer->SetEnabled(false);
            FRequestTimer->SetInterval(Cardinal(RequestTimeLimit));
            FRequestTimer->SetEnabled(true);
        }
        return 0;
    } catch (...) {
        FProtocol.SetState(csHttpError);
        Report(GetAsyncFailedText() + Quoted(FHttp->StatusText()));
        return -1;
    }
}

Integer TCddb::QueryHTTP()
{
    if (ServerType != HTTP) {
        Report(NotHttpServerText());
        return -1;
    }
    const QString url = QStringLiteral("http://%1:%2%3?cmd=%4&hello=%5+%6+%7&proto=5")
                            .arg(ServerAddr,
                                 ServerPort,
                                 ServerAdditionalAddr,
                                 FromBytes(UrlEncode(BuildQueryCommand(DiscInfo().TOC))),
                                 FromBytes(UrlEncode(SplitEmailAddress(Latin1(EmailUser)))),
                                 FromBytes(UrlEncode(Latin1(ClientName))),
                                 FromBytes(UrlEncode(Latin1(ClientVersion))));
    return StartGet(url, QStringLiteral("Querying CD"), csQueryRunning);
}

Integer TCddb::ReadEntryHTTP()
{
    if (FProtocol.State() == csQueryFailed) {
        Report(QStringLiteral("Can't perform a CDDB READ without a successful CDDB QUERY!"));
        return -1;
    }
    if (ServerType != HTTP) {
        Report(NotHttpServerText());
        return -1;
    }
    const QString url = QStringLiteral("http://%1:%2%3?cmd=cddb+read+%4+%5&hello=%6+%7+%8&proto=5")
                            .arg(ServerAddr,
                                 ServerPort,
                                 ServerAdditionalAddr,
                                 FromBytes(TrimLine(DiscInfo().Category)),
                                 FromBytes(TrimLine(DiscInfo().DiscID)),
                                 FromBytes(UrlEncode(SplitEmailAddress(Latin1(EmailUser)))),
                                 FromBytes(UrlEncode(Latin1(ClientName))),
                                 FromBytes(UrlEncode(Latin1(ClientVersion))));
    return StartGet(url, QStringLiteral("Reading CD info"), csReadRunning);
}

void TCddb::AbortHTTP()
{
    FRequestTimer->SetEnabled(false);
    // The end of a request the owner gave up is no failure to report: an idle client reports
    // it at once, a running one later, before anything of a request started after this.
    const bool running = FHttp->State() != httpReady;
    FAborting = true;
    FHttp->AbortRequest();
    FAborting = false;
    if (running) {
        ++FAbortedDones;
    }
}

void TCddb::RequestTimeUp(TObject *)
{
    FRequestTimer->SetEnabled(false);
    if (FHttp->State() == httpReady) {
        return;
    }
    FLimitReason = QStringLiteral("no complete reply within %1 ms").arg(RequestTimeLimit);
    FHttp->AbortRequest();
}

void TCddb::HttpRequestDone(TObject *, THttpRequest, Word ErrCode)
{
    if (FAborting) {
        return;
    }
    if (FAbortedDones > 0) {
        --FAbortedDones;
        return;
    }
    FRequestTimer->SetEnabled(false);
    const Integer state = FProtocol.State();
    if (ErrCode != 0) {
        const QString reason = FLimitReason.isEmpty() ? FHttp->StatusText() : FLimitReason;
        FLimitReason.clear();
        FProtocol.SetState(csHttpError);
        const QString text
            = state == csSubmitting ? QStringLiteral(
                  "CDDB Component Internal Error: THttpCli.PostAsync failed because of error ")
                                    : GetAsyncFailedText();
        Report(text + Quoted(reason));
        return;
    }
    Word (TCddbProtocol::*parse)(const QByteArray &) = nullptr;
    switch (state) {
    case csQueryRunning:
        parse = &TCddbProtocol::ParseQuery;
        break;
    case csSitesRequested:
        parse = &TCddbProtocol::ParseSites;
        break;
    case csReadRunning:
        parse = &TCddbProtocol::ParseRead;
        break;
    case csSubmitting:
        break;
    default:
        return;
    }
    QList<QByteArray> lines;
    SplitStreamLines(lines, FReplyStream->Bytes());
    for (const QByteArray &line : lines) {
        if (parse != nullptr) {
            (FProtocol.*parse)(line);
        } else {
            FProtocol.ParseSubmit(line);
        }
    }
    // Only a whole entry is parsed: a refused or broken read has already been reported.
    if (state == csReadRunning && FProtocol.State() == csEntryRead) {
        ParseEntry();
    }
}

Integer TCddb::ParseEntry()
{
    const QByteArray category = DiscInfo().Category;
    const TLocalCDDB local;
    const Integer result = local.ParseEntry(DiscInfo(), FProtocol.EntryLines());
    if (result == EntryIncomplete) {
        Report(QStringLiteral("The entry is corrupt"));
    }
    // The entry's own TOC and id give way to the drive's.
    ReadCurrentDriveTOC();
    DiscInfo().Category = category;
    return result;
}

void TCddb::HttpCommand(TObject *, QString &S)
{
    if (FProtocol.State() != csSubmitting) {
        return;
    }
    const QString mode = SubmissionType == TEST ? QStringLiteral("test") : QStringLiteral("submit");
    if (S.left(15) == QStringLiteral("Content-Length:")) {
        const QString crlf = QStringLiteral("\r\n");
        S += crlf + QStringLiteral("Category: ") + FromBytes(TrimLine(DiscInfo().Category)) + crlf
             + QStringLiteral("Discid: ") + FromBytes(TrimLine(DiscInfo().DiscID)) + crlf
             + QStringLiteral("User-Email: ") + EmailUser + crlf + QStringLiteral("Submit-Mode: ")
             + mode + crlf + QStringLiteral("X-Cddbd-Note: ") + FNoteToUser;
    }
}

void TCddb::SocketDataAvailable(TObject *, Word)
{
    const QByteArray line = TrimLine(FSocket->ReceiveStr());
    DataExchange(FromBytes(line));
    switch (FProtocol.State()) {
    case csConnected:
        FProtocol.ParseSignOn(line);
        break;
    case csHelloSent:
        FProtocol.ParseHello(line);
        break;
    case csQueryRunning:
        FProtocol.ParseQuery(line);
        break;
    case csSitesRequested:
        FProtocol.ParseSites(line);
        break;
    case csProtoRequested:
        FProtocol.ParseProto(line);
        break;
    case csReadRunning:
        FProtocol.ParseRead(line);
        break;
    case csQuitSent:
        Report(QStringLiteral("Connection closed"));
        FProtocol.SetState(csIdle);
        break;
    default:
        // Outside a step of its own a line is told by its reply code; a submission is made
        // over HTTP only, so its replies have no step on this socket.
        FProtocol.ParseResponseCode(line);
        break;
    }
}

void TCddb::SocketConnected(TObject *, Word)
{
    FProtocol.SetState(csConnected);
}

void TCddb::SocketClosed(TObject *, Word)
{
    const bool wasIdle = FProtocol.State() == csIdle;
    FProtocol.SetState(csIdle);
    if (!wasIdle) {
        Report(QStringLiteral("Connection closed"));
    }
}

void TCddb::SmtpRequestDone(TObject *, TSmtpRequest RqType, Word ErrorCode)
{
    if (ErrorCode != 0) {
        QString request;
        switch (RqType) {
        case smtpConnect:
            request = QStringLiteral("Connect");
            break;
        case smtpHelo:
            request = QStringLiteral("Helo");
            break;
        case smtpMail:
            request = QStringLiteral("Mail");
            break;
        case smtpQuit:
            request = QStringLiteral("Quit");
            break;
        default:
            break;
        }
        FProtocol.SetState(csMailFailed);
        Report(QStringLiteral("CDDB Component Internal Error: TSmtpCli.%1 failed because of error ")
                   .arg(request)
               + Quoted(FSmtp->ErrorMessage()));
        return;
    }
    switch (RqType) {
    case smtpConnect:
        FSmtp->Helo();
        break;
    case smtpHelo:
        FSmtp->Mail();
        break;
    case smtpMail:
        FSmtp->Quit();
        break;
    case smtpQuit:
        Report(QStringLiteral("OK, submission has been sent."));
        break;
    default:
        break;
    }
}

void TCddb::SmtpDisplay(TObject *, const QString &Msg)
{
    DataExchange(Msg);
}

void TCddb::SmtpHeaderLine(TObject *, char *Msg, Integer Size)
{
    if (Msg == nullptr || Size <= 0 || qstrnicmp(Msg, "From:", 5) != 0) {
        return;
    }
    // The line may be extended within its buffer of Size bytes (terminator included).
    const QByteArray note = "\r\nX-Cddbd-Note: " + Latin1(FNoteToUser);
    const std::size_t used = strnlen(Msg, std::size_t(Size));
    if (used >= std::size_t(Size)) {
        return;
    }
    const std::size_t room = std::size_t(Size) - 1 - used;
    const std::size_t take = std::min<std::size_t>(room, std::size_t(note.size()));
    std::memcpy(Msg + used, note.constData(), take);
    Msg[used + take] = '\0';
}
