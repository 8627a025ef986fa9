// The DATA request of the SMTP client: the message header built from the header values, and the
// line pump that sends header and body one line at a time, each when the previous one has left
// the socket, ending with the line ".".

#include "net/smtp/smtp_client.h"
#include "net/smtp/smtp_message.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"

#include <cstring>

namespace {

constexpr Integer StepData = 5;
/// The size of the buffer header lines and OnGetData lines are handed over in.
constexpr Integer LineBufferSize = 1024;

QString HostNameForId()
{
    try {
        return LocalHostName();
    } catch (const Exception &) {
        return QStringLiteral("localhost");
    }
}

} // namespace

void TCustomSmtpClient::Data()
{
    // Preparing resets what a running message reads from: nothing may run.
    CheckReady();
    PrepareData();
    FBodyLineNo = 0;
    FMoreData = true;
    FLineIndex = -1;
    FHeaderLines->Clear();
    if (!OwnHeaders) {
        BuildHeader();
        OnProcessHeader(this, FHeaderLines.get());
        FHeaderLines->Add(QString());
    }
    FCurrentStep = StepData;
    if (SendMode != smtpToStream) {
        RunCommand(smtpData, QStringLiteral("DATA"), {354}, &TCustomSmtpClient::DataStarted);
        return;
    }
    if (!FSequenceRunning) {
        FRqType = smtpData;
    }
    FDoneReported = false;
    FState = smtpInternalReady;
    FWritingToStream = true;
    PumpDataLine();
}

void TCustomSmtpClient::BuildHeader()
{
    TSmtpHeaderValues v;
    v.HdrFrom = HdrFrom;
    v.HdrTo = HdrTo;
    v.HdrCc = HdrCc;
    v.HdrReplyTo = HdrReplyTo;
    v.HdrReturnPath = HdrReturnPath;
    v.HdrSubject = HdrSubject;
    v.HdrSender = HdrSender;
    v.HdrPriority = HdrPriority;
    v.ConfirmReceipt = ConfirmReceipt;
    v.Allow8bitChars = Allow8bitChars;
    v.FoldHeaders = FoldHeaders;
    v.CharSet = CharSet;
    v.ContentTypeText = FContentTypeText;
    v.DefaultEncoding = DefaultEncoding;

    const TDateTime now = Now();
    Integer bias = 0;
    const bool zoneKnown = LocalZoneBias(now, bias);
    v.DateText = SmtpDateText(now, zoneKnown, bias);
    Word randoms[4];
    std::uniform_int_distribution<int> below(0, 32766);
    for (Word &r : randoms) {
        r = static_cast<Word>(below(FRandom));
    }
    FLastMessageId = SmtpMessageId(now + bias / 1440.0, randoms, HostNameForId());
    v.MessageId = FLastMessageId;
    for (const QByteArray &line : BuildSmtpHeader(v)) {
        FHeaderLines->Add(QString::fromLatin1(line));
    }
}

void TCustomSmtpClient::DataStarted()
{
    if (FStepResult != 0) {
        EndRequest(FStepResult);
        return;
    }
    FState = smtpInternalReady;
    PumpDataLine();
}

bool TCustomSmtpClient::LineFromGetData(Integer LineNum, QByteArray &Line)
{
    if (!OnGetData.Assigned()) {
        return false;
    }
    char buffer[LineBufferSize] = {};
    bool more = true;
    OnGetData(this, LineNum, buffer, LineBufferSize - 1, more);
    if (!more) {
        return false;
    }
    buffer[LineBufferSize - 1] = '\0'; // whatever the handler wrote, the line ends in the buffer
    Line = QByteArray(buffer);
    return true;
}

bool TCustomSmtpClient::NextBodyLine(Integer LineNum, QByteArray &Line)
{
    return LineFromGetData(LineNum, Line);
}

void TCustomSmtpClient::ProcessHeaderLine(QByteArray &) {}

void TCustomSmtpClient::PumpDataLine()
{
    if (!FConnected && SendMode != smtpToStream) {
        FWSocket->OnDataSent = nullptr;
        return;
    }
    if (SendMode == smtpToStream && !FWritingToStream) {
        return; // aborted: a line still posted writes nothing more
    }
    ++FLineIndex;
    if (FLineIndex < FHeaderLines->Count()) {
        QByteArray line = FHeaderLines->Strings(FLineIndex).toLatin1();
        ProcessHeaderLine(line);
        // The handler may change the line in place; a long line gets a buffer that holds it.
        std::vector<char> buffer(std::max<qsizetype>(LineBufferSize, line.size() + 1), '\0');
        std::memcpy(buffer.data(), line.constData(), static_cast<size_t>(line.size()));
        OnHeaderLine(this, buffer.data(), static_cast<Integer>(buffer.size()));
        buffer.back() = '\0';
        line = QByteArray(buffer.data());
        OnDisplay(this, QStringLiteral("> ") + QString::fromLatin1(line));
        SendDataLine(line);
        return;
    }
    if (FMoreData) {
        ++FBodyLineNo;
        QByteArray line;
        try {
            FMoreData = NextBodyLine(FBodyLineNo, line);
        } catch (...) {
            FMoreData = false;
            throw;
        }
        if (FMoreData) {
            line = DotStuffed(line);
            OnDisplay(this, QStringLiteral("> ") + QString::fromLatin1(line));
            SendDataLine(line);
            return;
        }
    }
    FinishData();
}

void TCustomSmtpClient::SendDataLine(const QByteArray &Line)
{
    if (SendMode != smtpToSocket && OutputStream != nullptr) {
        OutputStream->WriteBuffer(Line.constData(), static_cast<Integer>(Line.size()));
        OutputStream->WriteBuffer("\r\n", 2);
    }
    if (SendMode == smtpToStream) {
        PostMessage(Handle(), FMsgNextDataLine, 0, 0);
        return;
    }
    FWSocket->OnDataSent = TDataSent(this, &TCustomSmtpClient::SocketDataSent);
    FState = smtpInternalReady;
    FWSocket->PutDataInSendBuffer(Line.constData(), static_cast<Integer>(Line.size()));
    FWSocket->SendStr("\r\n");
}

void TCustomSmtpClient::FinishData()
{
    FWSocket->OnDataSent = nullptr;
    if (SendMode == smtpToStream) {
        // Nothing was announced to a server: the message is complete once written.
        FWritingToStream = false;
        EndRequest(0);
        return;
    }
    if (FConnected) {
        ContinueWith(smtpData, QStringLiteral("."), {250});
    }
}
