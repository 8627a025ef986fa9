/*
 * Runs an SMTP session as a chain of steps driven by socket events. A command request checks that
 * the client is ready, notes the reply codes it accepts and sends one line; SocketDataAvailable
 * splits what comes back into lines, and CheckReply judges them and calls a continuation or
 * EndRequest. EndRequest either goes back to Sequencer, which starts the next pending step of Open
 * or Mail, or posts the completion to the client's window. FState keeps requests from overlapping,
 * and FStepResult carries the outcome from one step to the next, with 0 for success.
 */
#include "net/smtp/smtp_client.h"

#include "net/smtp/smtp_message.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"

#include <algorithm>

namespace {

// Step numbers of the high-level requests.
enum : Integer {
    // Each number is also a bit position in the 16-bit FPendingSteps, so the numbers must be
    // distinct and below 16: StepMailFrom, 3, gives the bit value 8.
    StepHelo = 1,
    StepConnect = 2,
    StepMailFrom = 3,
    StepRcptTo = 4,
    StepData = 5,
    StepVrfy = 6,
    StepQuit = 7,
    StepRset = 8,
    StepEhlo = 9,
    StepAuth = 10
};

// The result of a request cut off by the end of the connection; being nonzero, it makes Sequencer
// treat the step as failed.
constexpr Integer ClosedDuringRequest = 10004;

Word StepBit(Integer Step)
{
    return static_cast<Word>(1u << Step);
}

/// The reply text standing for a failure of the socket layer.
QString WinsockFailureText(Word ErrCode)
{
    // The leading 500 gives a socket failure the form of a server reply, so LastResponse and
    // ErrorMessage read the same way for both.
    return QStringLiteral("500 ") + ErrorDesc(ErrCode) + QStringLiteral(" (Winsock error #")
           + IntToStr(ErrCode) + u')';
}

QString ExceptionClassName(const Exception &E)
{
    return dynamic_cast<const ESocketException *>(&E) != nullptr
               ? QStringLiteral("ESocketException")
               : QStringLiteral("Exception");
}

} // namespace

TCustomSmtpClient::TCustomSmtpClient(TComponent *AOwner)
    : TNetWndControl(AOwner)
    , FWSocket(std::make_unique<TWSocket>(nullptr))
    , FRcptName(std::make_unique<TStringList>())
    , FMailMessage(std::make_unique<TStringList>())
    , FHeaderLines(std::make_unique<TStringList>())
    , FRandom(static_cast<std::mt19937::result_type>(GetTickCount64()))
{
    FWSocket->OnSessionClosed = TSessionClosed(this, &TCustomSmtpClient::SocketSessionClosed);
    // The window and its message numbers exist from the start: posts name the numbers.
    Handle();
}

TCustomSmtpClient::~TCustomSmtpClient()
{
    // The handlers are detached before the socket is destroyed, so that its shutdown cannot call
    // back into a client that is being taken apart.
    FWSocket->OnSessionClosed = nullptr;
    FWSocket->OnSessionConnected = nullptr;
    FWSocket->OnDataAvailable = nullptr;
    FWSocket->OnDataSent = nullptr;
    FWSocket->OnDnsLookupDone = nullptr;
    FWSocket.reset();
    ReleaseWindowOnce();
}

Integer TCustomSmtpClient::MessageCount()
{
    // The 3 must match the messages taken in AllocateMessages and given back in FreeMessages.
    return TNetWndControl::MessageCount() + 3;
}

void TCustomSmtpClient::AllocateMessages()
{
    TNetWndControl::AllocateMessages();
    FMsgRequestDone = AllocateMsg();
    FMsgNextDataLine = AllocateMsg();
    FMsgReserved = AllocateMsg();
}

void TCustomSmtpClient::FreeMessages()
{
    FreeMsg(FMsgRequestDone);
    FreeMsg(FMsgNextDataLine);
    FreeMsg(FMsgReserved);
    TNetWndControl::FreeMessages();
}

void TCustomSmtpClient::WndProc(TMessage &MsgRec)
{
    try {
        const UINT msg = MsgRec.Msg;
        // The numbers are 0 until they are allocated, and a message numbered 0 must not be taken
        // for one of them.
        if (msg == FMsgRequestDone && msg != 0) {
            // Only the error code travels in the message, cut to 16 bits; the request type is read
            // from FRqType when the message is handled.
            OnRequestDone(this, FRqType, static_cast<Word>(MsgRec.LParam));
        } else if (msg == FMsgNextDataLine && msg != 0) {
            PumpDataLine();
        } else {
            TNetWndControl::WndProc(MsgRec);
        }
    } catch (...) {
        // An exception must not leave a window procedure, so those from event handlers and the
        // line pump are handed over here.
        HandleBackgroundException(std::current_exception());
    }
}

void TCustomSmtpClient::AbortComponent()
{
    Abort();
}

void TCustomSmtpClient::ThreadAttach()
{
    TNetWndControl::ThreadAttach();
    FWSocket->ThreadAttach();
}

void TCustomSmtpClient::ThreadDetach()
{
    TNetWndControl::ThreadDetach();
    FWSocket->ThreadDetach();
}

// Properties.

TStrings *TCustomSmtpClient::RcptName() const
{
    return FRcptName.get();
}

void TCustomSmtpClient::SetRcptName(TStrings *Value)
{
    FRcptName->Assign(Value);
}

TStrings *TCustomSmtpClient::MailMessage() const
{
    return FMailMessage.get();
}

void TCustomSmtpClient::SetMailMessage(TStrings *Value)
{
    FMailMessage->Assign(Value);
}

void TCustomSmtpClient::SetContentType(TSmtpContentType Value)
{
    FContentType = Value;
    FContentTypeText
        = Value == smtpHtml ? QStringLiteral("text/html") : QStringLiteral("text/plain");
}

// The command engine.

void TCustomSmtpClient::ChangeSmtpState(TSmtpState NewState)
{
    // OnStateChange fires on real changes only and runs inside the caller, before the caller's
    // remaining steps.
    if (NewState == FState) {
        return;
    }
    FState = NewState;
    OnStateChange(this);
}

void TCustomSmtpClient::CheckReady() const
{
    // smtpInternalReady is the pause between two steps of a running request; it lets Sequencer
    // start the next one while State() does not yet report smtpReady.
    if (FState != smtpReady && FState != smtpInternalReady) {
        throw SmtpException(QStringLiteral("SMTP component not ready"));
    }
}

void TCustomSmtpClient::RunCommand(TSmtpRequest Rq,
                                   const QString &Cmd,
                                   std::initializer_list<Integer> OkCodes,
                                   TStep Continuation)
{
    CheckReady();
    if (!FConnected) {
        throw SmtpException(QStringLiteral("SMTP component not connected"));
    }
    // Inside a sequence the type stays that of the whole request, so OnRequestDone reports
    // smtpOpen or smtpMail and not the single step.
    if (!FSequenceRunning) {
        FRqType = Rq;
    }
    FOkCodes.assign(OkCodes.begin(), OkCodes.end());
    // Clearing the flag arms EndRequest for this command; left set, the end of the command would
    // be ignored.
    FDoneReported = false;
    FNext = &TCustomSmtpClient::CheckReply;
    FDoneContinuation = Continuation;
    // The state changes before the command is sent, since SocketDataAvailable passes replies to
    // FNext only in smtpWaitingResponse.
    ChangeSmtpState(smtpWaitingResponse);
    IssueCommand(Cmd);
}

void TCustomSmtpClient::ContinueWith(TSmtpRequest Rq,
                                     const QString &Cmd,
                                     std::initializer_list<Integer> OkCodes,
                                     TStep Continuation)
{
    // The state is set directly, so OnStateChange is not told of this passing value, and
    // CheckReady in RunCommand lets the command through.
    FState = smtpInternalReady;
    RunCommand(Rq, Cmd, OkCodes, Continuation);
}

void TCustomSmtpClient::IssueCommand(const QString &Cmd)
{
    OnCommand(this, Cmd);
    OnDisplay(this, QStringLiteral("> ") + Cmd);
    // The socket is tested after the events have run, so nothing is sent if a handler has ended
    // the connection.
    if (FWSocket->State() == wsConnected) {
        FWSocket->SendStr(Cmd.toLatin1() + "\r\n");
    }
}

void TCustomSmtpClient::SetFailure(const QString &Response, Integer Code)
{
    FLastResponse = Response;
    FStatusCode = Code;
    FStepResult = Code;
    // The first failure is kept as the message to report; later ones change only the last response
    // and the codes.
    if (FErrorMessage.isEmpty()) {
        FErrorMessage = Response;
    }
}

void TCustomSmtpClient::CheckReply()
{
    OnDisplay(this, QStringLiteral("< ") + FLastResponse);
    bool continued = false;
    FStatusCode = SmtpReplyCode(FLastResponse.toLatin1(), continued);
    // In a reply of several lines only the last is judged: "250-SIZE" is just shown, and "250
    // HELP" ends the reply.
    if (continued) {
        return;
    }
    if (!FOkCodes.empty()) {
        const bool ok = std::find(FOkCodes.begin(), FOkCodes.end(), FStatusCode) != FOkCodes.end();
        FStepResult = ok ? 0 : FStatusCode;
        if (!ok && FErrorMessage.isEmpty()) {
            FErrorMessage = FLastResponse;
        }
    } else {
        // With no list of accepted codes anything below 500 passes: 354 and 450 give 0, 550 gives
        // 550.
        FStepResult = FStatusCode < 500 ? 0 : FStatusCode;
    }
    if (FDoneContinuation != nullptr) {
        (this->*FDoneContinuation)();
    } else if (!(FCurrentStep == StepQuit && FConnected && FStepResult == 0)) {
        // An accepted QUIT ends with the server's close.
        EndRequest(FStepResult);
    }
}

void TCustomSmtpClient::EndRequest(Integer ErrCode)
{
    // A reply and the close of the connection can both try to end the same request; only the first
    // gets through.
    if (FDoneReported) {
        return;
    }
    FDoneReported = true;
    if (FSequencerContinuation != nullptr) {
        // The abort state is left in place because Sequencer looks for it to end the request with
        // 426.
        if (FState != smtpAbort) {
            ChangeSmtpState(smtpInternalReady);
        }
        (this->*FSequencerContinuation)();
        return;
    }
    ChangeSmtpState(smtpReady);
    FSequenceRunning = false;
    // The state is already smtpReady when the message is posted, so an OnRequestDone handler can
    // start the next request.
    PostMessage(Handle(), FMsgRequestDone, 0, static_cast<LPARAM>(ErrCode));
}

// Receiving replies.

void TCustomSmtpClient::SocketDataAvailable(TObject *, Word ErrCode)
{
    char buffer[TSmtpReplyBuffer::Capacity];
    const Integer room = FReply.Free();
    if (room <= 0) {
        ReplyBroken(QStringLiteral("500 Reply line too long"));
        return;
    }
    // Reading no more than the free room means Append always has space; the rest stays in the
    // socket for a later notification.
    const Integer n = FWSocket->Receive(buffer, room);
    if (n <= 0) {
        return;
    }
    FReply.Append(buffer, n);
    QByteArray line;
    // One read may hold several lines or part of one; an unfinished line waits in FReply for more
    // bytes.
    while (FReply.NextLine(line)) {
        FLastResponse = QString::fromLatin1(line);
        // Offers are gathered from every line of the EHLO reply, the continued ones included,
        // before CheckReply judges it.
        if (FCurrentStep == StepEhlo) {
            CollectSmtpAuthTypes(line, FAuthTypesOffered);
        }
        OnResponse(this, FLastResponse);
        if (FState == smtpWaitingBanner) {
            OnDisplay(this, QStringLiteral("< ") + FLastResponse);
            bool continued = false;
            const Integer code = SmtpReplyCode(line, continued);
            if (continued) {
                continue;
            }
            FStatusCode = code;
            if (code != 220) {
                if (FErrorMessage.isEmpty()) {
                    FErrorMessage = FLastResponse;
                }
                // The refusal code is stored before closing. SocketSessionClosed overwrites only a
                // zero result, so after a 554 banner a running Open ends with 554.
                FStepResult = code;
                FWSocket->Close();
                return;
            }
            ChangeSmtpState(smtpConnected);
            // After a successful connect this event waits for the 220 banner, when the server is
            // ready for commands, and not just for the TCP connection.
            OnSessionConnected(this, ErrCode);
            EndRequest(0);
        } else if (FState == smtpWaitingResponse) {
            if (FNext == nullptr) {
                throw SmtpException(QStringLiteral("Program error: FNext is nil"));
            }
            (this->*FNext)();
        } else {
            OnDisplay(this, QStringLiteral("< ") + FLastResponse);
        }
    }
    if (FReply.Overflowed()) {
        ReplyBroken(QStringLiteral("500 Reply line too long"));
    }
}

void TCustomSmtpClient::ReplyBroken(const QString &Text)
{
    // A reply that cannot be read leaves the session out of step: it is closed.
    FReply.Clear();
    SetFailure(Text, 500);
    // The abort follows SetFailure so that the close finds a nonzero FStepResult and leaves the
    // 500 alone.
    FWSocket->Abort();
}

// Connection.

void TCustomSmtpClient::Connect()
{
    CheckReady();
    if (FConnected) {
        throw SmtpException(QStringLiteral("SMTP component already connected"));
    }
    if (!FSequenceRunning) {
        FRqType = smtpConnect;
    }
    FCurrentStep = StepConnect;
    FDoneReported = false;
    FReply.Clear();
    FStepResult = 0;
    FEhloAccepted = false;
    FErrorMessage.clear();
    FLastResponse.clear();
    ChangeSmtpState(smtpDnsLookup);
    // A handler left from an earlier message would run the line pump on the new connection.
    FWSocket->OnDataSent = nullptr;
    FWSocket->OnDnsLookupDone = TDnsLookupDone(this, &TCustomSmtpClient::SocketDnsLookupDone);
    try {
        FWSocket->DnsLookup(Host);
    } catch (const Exception &E) {
        // The request never started: the client is ready again and the caller learns why.
        SetFailure(QStringLiteral("500 ") + ExceptionClassName(E) + QStringLiteral(": ")
                       + E.Message(),
                   500);
        // The caller gets the exception instead of a completion, so the request is marked as
        // reported and a later close cannot post an end for it.
        FDoneReported = true;
        ChangeSmtpState(smtpReady);
        throw;
    }
}

void TCustomSmtpClient::SocketDnsLookupDone(TObject *, Word ErrCode)
{
    if (ErrCode != 0) {
        SetFailure(WinsockFailureText(ErrCode), 500);
        // SetFailure has stored 500 as the step result; the socket error replaces it, so that a
        // sequence ends with the same number as a lone Connect. StatusCode stays 500.
        FStepResult = ErrCode;
        OnSessionConnected(this, ErrCode);
        OnSessionClosed(this, ErrCode);
        EndRequest(ErrCode);
        return;
    }
    FWSocket->SetAddr(FWSocket->DnsResult());
    FWSocket->SetLocalAddr(LocalAddr);
    FWSocket->SetProto(QStringLiteral("tcp"));
    FWSocket->SetPort(Port);
    FWSocket->OnSessionConnected
        = TSessionConnected(this, &TCustomSmtpClient::SocketSessionConnected);
    FWSocket->OnDataAvailable = TDataAvailable(this, &TCustomSmtpClient::SocketDataAvailable);
    ChangeSmtpState(smtpConnecting);
    try {
        FWSocket->Connect();
    } catch (const Exception &E) {
        SetFailure(QStringLiteral("500 ") + ExceptionClassName(E) + QStringLiteral(": ")
                       + E.Message(),
                   500);
        // Some failures (a port name no service answers to) leave no error number behind;
        // the request must still end as a failure.
        const Integer error = FWSocket->LastError();
        EndRequest(error != 0 ? error : 500);
    }
}

void TCustomSmtpClient::SocketSessionConnected(TObject *, Word ErrCode)
{
    if (ErrCode != 0) {
        SetFailure(WinsockFailureText(ErrCode), 500);
        FConnected = false;
        // The request ends before the socket is closed, so SocketSessionClosed finds it already
        // reported and does not end it again.
        EndRequest(ErrCode);
        FWSocket->Close();
        ChangeSmtpState(smtpReady);
        return;
    }
    FConnected = true;
    // The connection is up, but no command may go out until the banner has arrived.
    ChangeSmtpState(smtpWaitingBanner);
}

void TCustomSmtpClient::SocketSessionClosed(TObject *, Word ErrCode)
{
    FConnected = false;
    const bool quitting = FRqType == smtpQuit;
    // A close in the middle of a step fails that step, so that a high-level request stops.
    if (!FDoneReported && FStepResult == 0 && !quitting) {
        FStepResult = ClosedDuringRequest;
    }
    OnSessionClosed(this, ErrCode);
    // When no request is running the flag from the last one is still set, and this call does
    // nothing. For QUIT the close is the expected end and gives 0.
    EndRequest(quitting ? 0 : ClosedDuringRequest);
}

void TCustomSmtpClient::SocketDataSent(TObject *, Word)
{
    PumpDataLine();
}

// Greeting and envelope.

QString TCustomSmtpClient::SignOnName() const
{
    QString name = SignOn;
    if (name.isEmpty()) {
        try {
            name = LocalHostName();
        } catch (const Exception &) {
            name = QStringLiteral("localhost");
        }
    }
    // HELO and EHLO take the name as a single word, so "my host" is sent as "my_host".
    return name.replace(u' ', u'_');
}

void TCustomSmtpClient::Helo()
{
    FCurrentStep = StepHelo;
    RunCommand(smtpHelo, QStringLiteral("HELO ") + SignOnName(), {250});
}

void TCustomSmtpClient::Ehlo()
{
    // Offers from an earlier greeting must not survive into this one.
    FAuthTypesOffered.clear();
    FCurrentStep = StepEhlo;
    RunCommand(
        smtpEhlo, QStringLiteral("EHLO ") + SignOnName(), {250}, &TCustomSmtpClient::EhloDone);
}

void TCustomSmtpClient::EhloDone()
{
    // Once the connection is gone, SocketSessionClosed ends the request.
    if (!FConnected) {
        return;
    }
    if (FStepResult == 0) {
        FEhloAccepted = true;
    }
    EndRequest(FStepResult);
}

void TCustomSmtpClient::Vrfy()
{
    FCurrentStep = StepVrfy;
    RunCommand(smtpVrfy, QStringLiteral("VRFY ") + HdrTo, {250});
}

void TCustomSmtpClient::Rset()
{
    FCurrentStep = StepRset;
    RunCommand(smtpRset, QStringLiteral("RSET"), {250});
}

void TCustomSmtpClient::MailFrom()
{
    FCurrentStep = StepMailFrom;
    QString name;
    QString address;
    ParseAddress(FromName, name, address);
    RunCommand(smtpMailFrom, QStringLiteral("MAIL FROM:<") + address + u'>', {250});
}

void TCustomSmtpClient::RcptTo()
{
    if (FRcptName->Count() == 0) {
        throw SmtpException(QStringLiteral("RcptName list is empty"));
    }
    // The check is needed here because ContinueWith forces the ready state, and RunCommand would
    // then never notice a request still running.
    CheckReady();
    // An index of -1 tells RcptStep that no recipient has been sent, so it does not take the
    // result of an earlier command for a refusal.
    FRcptIndex = -1;
    RcptStep();
}

void TCustomSmtpClient::RcptStep()
{
    // This method is its own continuation and first looks at the reply for the recipient just
    // sent. Without a handler a refusal aborts; srteIgnore moves to the next recipient, and any
    // other action sends the same one again.
    if (FRcptIndex >= 0 && FStepResult != 0) {
        TSmtpRcptToErrorAction action = srteAbort;
        OnRcptToError(this, static_cast<Word>(FStepResult), FRcptIndex, action);
        if (action == srteAbort) {
            EndRequest(FStepResult);
            return;
        }
        if (action == srteIgnore) {
            ++FRcptIndex;
        }
    } else {
        ++FRcptIndex;
    }
    FCurrentStep = StepRcptTo;
    QString name;
    QString address;
    ParseAddress(FRcptName->Strings(FRcptIndex), name, address);
    // The last recipient has no continuation, so CheckReply ends the request with its result. With
    // three recipients, 0 and 1 come back to RcptStep and 2 does not, which keeps the index within
    // the list.
    const bool last = FRcptIndex >= FRcptName->Count() - 1;
    ContinueWith(smtpRcptTo,
                 QStringLiteral("RCPT TO:<") + address + u'>',
                 {250, 251},
                 last ? nullptr : &TCustomSmtpClient::RcptStep);
}

void TCustomSmtpClient::Quit()
{
    CheckReady();
    FCurrentStep = StepQuit;
    if (FConnected) {
        RunCommand(smtpQuit, QStringLiteral("QUIT"), {221});
        return;
    }
    // Without a connection there is no server close to wait for, so the request ends with success
    // at once.
    FRqType = smtpQuit;
    FDoneReported = false;
    EndRequest(0);
}

// High-level requests.

void TCustomSmtpClient::Open()
{
    if (AuthType == smtpAuthNone) {
        RunSequence(smtpOpen, {StepConnect, StepHelo});
    } else {
        // Authentication needs the extended greeting, since the server lists its AUTH types in the
        // reply to EHLO.
        RunSequence(smtpOpen, {StepConnect, StepEhlo, StepAuth});
    }
}

void TCustomSmtpClient::Mail()
{
    RunSequence(smtpMail, {StepMailFrom, StepRcptTo, StepData});
}

void TCustomSmtpClient::RunSequence(TSmtpRequest Rq, std::initializer_list<Integer> Steps)
{
    Word steps = 0;
    for (const Integer step : Steps) {
        // The steps become a set of bits, so their order in the call does not matter: Mail gives 8
        // + 16 + 32 = 56.
        steps |= StepBit(step);
    }
    if (FConnected && (steps & StepBit(StepConnect)) != 0) {
        throw SmtpException(QStringLiteral("SMTP component already connected"));
    }
    CheckReady();
    FRqType = Rq;
    FStepResult = 0;
    FPendingSteps = steps;
    FCurrentStep = 0;
    FSequenceResult = 0;
    FSequenceRunning = true;
    FLastResponse.clear();
    FErrorMessage.clear();
    try {
        Sequencer();
    } catch (...) {
        // The first step could not start: nothing is running.
        FSequenceRunning = false;
        // If the continuation stayed set, the end of the next request would run into Sequencer.
        FSequencerContinuation = nullptr;
        FPendingSteps = 0;
        throw;
    }
}

void TCustomSmtpClient::Sequencer()
{
    FSequencerContinuation = &TCustomSmtpClient::Sequencer;
    if (FState == smtpAbort) {
        FPendingSteps = 0;
        FSequenceResult = 426;
        FStepResult = 426;
        FErrorMessage = QStringLiteral("426 Operation aborted.");
    } else if (FStepResult != 0) {
        if (FCurrentStep == StepEhlo) {
            // This failure is not stored in FSequenceResult, so Open can still end with 0 if HELO
            // is accepted.
            FPendingSteps = StepBit(StepHelo); // no extended greeting: plain HELO, no AUTH
        } else {
            FSequenceResult = FStepResult;
            const bool quitPending = (FPendingSteps & StepBit(StepQuit)) != 0;
            // After a failure the remaining steps are dropped, except a waiting QUIT. If MAIL FROM
            // gets 550, RCPT TO and DATA are cleared and the sequence ends with 550.
            FPendingSteps = quitPending && FCurrentStep != StepQuit ? StepBit(StepQuit) : 0;
        }
    }
    // This table, not the step numbers, fixes the order in which pending steps run.
    static const Integer Order[] = {StepConnect,
                                    StepHelo,
                                    StepEhlo,
                                    StepAuth,
                                    StepVrfy,
                                    StepMailFrom,
                                    StepRcptTo,
                                    StepData,
                                    StepQuit};
    for (const Integer step : Order) {
        if ((FPendingSteps & StepBit(step)) == 0) {
            continue;
        }
        // The bit is cleared before the step starts because a step can end at once and call
        // Sequencer again, as Quit does without a connection.
        FPendingSteps &= static_cast<Word>(~StepBit(step));
        FCurrentStep = step;
        switch (step) {
        case StepConnect:
            Connect();
            break;
        case StepHelo:
            Helo();
            break;
        case StepEhlo:
            Ehlo();
            break;
        case StepAuth:
            Auth();
            break;
        case StepVrfy:
            Vrfy();
            break;
        case StepMailFrom:
            MailFrom();
            break;
        case StepRcptTo:
            RcptTo();
            break;
        case StepData:
            Data();
            break;
        case StepQuit:
            Quit();
            break;
        default:
            break;
        }
        // One step is started per call; its EndRequest brings control back here for the next.
        return;
    }
    FPendingSteps = 0;
    FSequencerContinuation = nullptr;
    // The last step has already set the flag, so it is cleared for the sequence's own end. The
    // continuation is gone by now, and EndRequest therefore posts the result instead of calling
    // back.
    FDoneReported = false;
    EndRequest(FSequenceResult);
}

void TCustomSmtpClient::Abort()
{
    const bool writing = FWritingToStream;
    FWritingToStream = false;
    CloseDataSources();
    ChangeSmtpState(smtpAbort);
    // The socket is aborted while the state is smtpAbort, so that a close reported during this
    // call makes Sequencer end the sequence with 426.
    FWSocket->Abort();
    ChangeSmtpState(smtpReady);
    if (writing) {
        // The message in the stream is cut short: its request must not end as written.
        SetFailure(QStringLiteral("426 Operation aborted."), 426);
        // SetFailure has to come first, because in a running sequence Sequencer takes the failure
        // from FStepResult and not from the code passed here.
        EndRequest(426);
    }
}
