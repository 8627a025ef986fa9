#pragma once

// An event-driven SMTP client. Each protocol step is an asynchronous request that sends one
// command line, collects the reply lines, judges the reply code against the codes the step
// accepts and ends with OnRequestDone; Open (connect, greet, authenticate) and Mail (MAIL FROM,
// RCPT TO, DATA) chain several steps. The end of a request is posted to the client's own window,
// so OnRequestDone never runs inside a socket notification.
//
// The sources are split by role: smtp_client.cpp (session, command engine, envelope, sequencer),
// smtp_auth.cpp (AUTH mechanisms), smtp_data.cpp (message header and the line pump of DATA).

#include "net/smtp/smtp_reply.h"
#include "net/smtp/smtp_types.h"
#include "net/socket/net_wnd_control.h"
#include "platform/fw/sets.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

class TStream;
class TStringList;
class TWSocket;

class TCustomSmtpClient : public TNetWndControl
{
    FW_CLASS(TCustomSmtpClient, TNetWndControl)

public:
    explicit TCustomSmtpClient(TComponent *AOwner);
    ~TCustomSmtpClient() override;

    // Low-level requests; each raises SmtpException "SMTP component not ready" while another
    // runs.
    virtual void Connect();
    void Helo();
    void Ehlo();
    void Auth();
    void Vrfy();
    void MailFrom();
    void RcptTo();
    virtual void Data();
    void Quit();
    void Rset();
    // High-level requests.
    void Open();
    void Mail();
    /// Ends everything at once (a running high-level request, or a message being written to the
    /// stream alone, ends with 426).
    void Abort();

    QString Host;
    QString LocalAddr = QStringLiteral("0.0.0.0");
    QString Port = QStringLiteral("smtp");
    QString SignOn;
    QString Username;
    QString Password;
    TSmtpAuthType AuthType = smtpAuthNone;
    bool ConfirmReceipt = false;
    QString FromName;
    QString HdrFrom;
    QString HdrTo;
    QString HdrCc;
    QString HdrReplyTo;
    QString HdrReturnPath;
    QString HdrSubject;
    QString HdrSender;
    TSmtpPriority HdrPriority = smtpPriorityNone;
    QString CharSet = QStringLiteral("iso-8859-1");
    TSmtpSendMode SendMode = smtpToSocket;
    TSmtpDefaultEncoding DefaultEncoding = smtpEnc7bit;
    bool Allow8bitChars = true;
    bool FoldHeaders = false;
    bool WrapMessageText = false;
    bool OwnHeaders = false;
    TSmtpShareMode ShareMode = smtpShareDenyWrite;
    /// Where smtpToStream and smtpCopyToStream write the message (not owned).
    TStream *OutputStream = nullptr;

    /// Recipients for RCPT TO; assignment copies the lines.
    TStrings *RcptName() const;
    void SetRcptName(TStrings *Value);
    /// The message text; assignment copies the lines.
    TStrings *MailMessage() const;
    void SetMailMessage(TStrings *Value);
    TSmtpContentType ContentType() const { return FContentType; }
    void SetContentType(TSmtpContentType Value);

    TSmtpState State() const { return FState; }
    const QString &ErrorMessage() const { return FErrorMessage; }
    const QString &LastResponse() const { return FLastResponse; }
    Integer StatusCode() const { return FStatusCode; }
    const QStringList &AuthTypesOffered() const { return FAuthTypesOffered; }
    const QString &LastMessageId() const { return FLastMessageId; }
    bool Connected() const { return FConnected; }
    TSmtpRequest RqType() const { return FRqType; }
    TWSocket *CtrlSocket() const { return FWSocket.get(); }

    TSmtpDisplay OnDisplay;
    TSmtpDisplay OnCommand;
    TSmtpDisplay OnResponse;
    TSmtpGetDataEvent OnGetData;
    TSmtpHeaderLineEvent OnHeaderLine;
    TSmtpProcessHeaderEvent OnProcessHeader;
    TSmtpRcptToErrorEvent OnRcptToError;
    TSmtpRequestDone OnRequestDone;
    TSmtpSessionEvent OnSessionConnected;
    TSmtpSessionEvent OnSessionClosed;
    TNotifyEvent OnStateChange;

    void ThreadAttach() override;
    void ThreadDetach() override;
    void WndProc(TMessage &MsgRec) override;

protected:
    using TStep = void (TCustomSmtpClient::*)();

    /// The next line of the message body after the header; false when the body has ended. The
    /// client's own source asks OnGetData for lines of at most 1023 bytes.
    virtual bool NextBodyLine(Integer LineNum, QByteArray &Line);
    /// Lets a descendant change a header line before OnHeaderLine sees it.
    virtual void ProcessHeaderLine(QByteArray &Line);
    /// Called by Data before the header is built.
    virtual void PrepareData() {}
    /// Called by Abort to close what the message reads from.
    virtual void CloseDataSources() {}
    /// The content-type text for the header ("text/plain" or "text/html").
    const QString &ContentTypeText() const { return FContentTypeText; }
    /// Asks OnGetData for line LineNum.
    bool LineFromGetData(Integer LineNum, QByteArray &Line);

    Integer MessageCount() override;
    void AllocateMessages() override;
    void FreeMessages() override;
    void AbortComponent() override;

private:
    // Session and engine (smtp_client.cpp).
    void ChangeSmtpState(TSmtpState NewState);
    void CheckReady() const;
    void RunCommand(TSmtpRequest Rq,
                    const QString &Cmd,
                    std::initializer_list<Integer> OkCodes,
                    TStep Continuation = nullptr);
    /// RunCommand from inside a continuation: the reply that led here leaves the client ready.
    void ContinueWith(TSmtpRequest Rq,
                      const QString &Cmd,
                      std::initializer_list<Integer> OkCodes,
                      TStep Continuation = nullptr);
    void IssueCommand(const QString &Cmd);
    void CheckReply();
    void EndRequest(Integer ErrCode);
    void SetFailure(const QString &Response, Integer Code);
    QString SignOnName() const;
    void EhloDone();
    void RcptStep();
    void RunSequence(TSmtpRequest Rq, std::initializer_list<Integer> Steps);
    void Sequencer();
    void ReplyBroken(const QString &Text);

    void SocketDnsLookupDone(TObject *Sender, Word ErrCode);
    void SocketSessionConnected(TObject *Sender, Word ErrCode);
    void SocketSessionClosed(TObject *Sender, Word ErrCode);
    void SocketDataAvailable(TObject *Sender, Word ErrCode);
    void SocketDataSent(TObject *Sender, Word ErrCode);

    // Authentication (smtp_auth.cpp).
    void StartAuth(TSmtpAuthType Type);
    void AuthPlainDone();
    void AuthLoginDone();
    void AuthLoginUserDone();
    void AuthCramMd5Done();
    void AuthCramSha1Done();
    void AuthNtlmDone();
    void AuthFailed(TSmtpAuthType Fallback);
    void AnswerCram(bool Sha1);

    // Message data (smtp_data.cpp).
    void BuildHeader();
    void DataStarted();
    void PumpDataLine();
    void SendDataLine(const QByteArray &Line);
    void FinishData();

    std::unique_ptr<TWSocket> FWSocket;
    std::unique_ptr<TStringList> FRcptName;
    std::unique_ptr<TStringList> FMailMessage;
    std::unique_ptr<TStringList> FHeaderLines;
    QStringList FAuthTypesOffered;
    TSmtpReplyBuffer FReply;
    std::mt19937 FRandom;

    UINT FMsgRequestDone = 0;
    UINT FMsgNextDataLine = 0;
    UINT FMsgReserved = 0;

    TSmtpState FState = smtpReady;
    TSmtpContentType FContentType = smtpPlainText;
    QString FContentTypeText = QStringLiteral("text/plain");
    QString FErrorMessage;
    QString FLastResponse;
    QString FLastMessageId;
    TSmtpRequest FRqType = smtpConnect;
    Integer FStepResult = 0;
    Integer FStatusCode = 0;
    bool FConnected = false;
    bool FEhloAccepted = false;
    bool FDoneReported = false;
    bool FSequenceRunning = false;
    Word FPendingSteps = 0; // bit n: step n waits
    Integer FCurrentStep = 0;
    Integer FSequenceResult = 0;
    std::vector<Integer> FOkCodes;
    TStep FNext = nullptr;
    TStep FDoneContinuation = nullptr;
    TStep FSequencerContinuation = nullptr;
    Integer FRcptIndex = -1;
    bool FAutoSelect = false;

    // The message being sent.
    Integer FLineIndex = -1;
    Integer FBodyLineNo = 0;
    bool FMoreData = false;
    /// A message is being written to OutputStream alone (smtpToStream): no connection's close
    /// would end it when it is aborted.
    bool FWritingToStream = false;
};
