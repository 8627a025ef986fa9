// The receiving half of the HTTP client: response header lines, status and fields, the body by
// Content-Length, by chunks or up to the close, and the end of each response.

#include "net/http/http_cli.h"
#include "net/http/http_parsing.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"

#include <algorithm>

namespace {

constexpr Integer ReceiveBlockSize = 8192;

bool IsChunked(const QString &TransferEncoding)
{
    return TransferEncoding == QLatin1String("chunked");
}

} // namespace

// Appends up to one block behind the bytes still held from earlier calls, so a header line split
// over two arrivals is joined again. The buffer is then cut back to what really arrived; a failed
// read counts as zero bytes.
void THttpCli::SocketDataAvailable(TObject *, Word ErrCode)
{
    const qsizetype held = FInBuffer.size();
    FInBuffer.resize(held + ReceiveBlockSize);
    const Integer n = FCtrlSocket->Receive(FInBuffer.data() + held, ReceiveBlockSize);
    FInBuffer.resize(held + std::max(n, 0));
    Trace(QStringLiteral("Data available. Len=") + IntToStr(n));
    if (FRqType == httpABORT) {
        // No request was ever made: nothing is expected.
        FInBuffer.clear();
        return;
    }
    if (n <= 0) {
        Trace(QStringLiteral("**data available. Len=") + IntToStr(n));
        return;
    }
    // Data has arrived, so the timeout is set anew before the handlers run.
    ArmTimeout();
    CountReceived(n);
    ProcessInput(ErrCode);
}

void THttpCli::RemoveInput(Integer Count)
{
    FInBuffer.remove(0, Count);
}

// Takes header lines off the buffer one by one and switches to body mode as soon as EndOfHeader
// changes the state, within the same loop. If header and body arrive together, the bytes after the
// empty line are delivered without waiting for more data.
void THttpCli::ProcessInput(Word ErrCode)
{
    while (!FInBuffer.isEmpty()) {
        if (FState == httpWaitingBody) {
            if (FRqType == httpHEAD) {
                // A HEAD answer has no body: whatever follows is not read.
                FInBuffer.clear();
                FCtrlSocket->Abort();
                return;
            }
            // The rest of the buffer goes out as one piece, and the end of the document is checked
            // only after the piece has been removed.
            DeliverBuffer();
            DocumentPieceDone();
            return;
        }
        const qsizetype lf = FInBuffer.indexOf('\n');
        if (lf < 0) {
            // No line end has come yet. An unfinished line may wait for more data only up to
            // MaxHeaderSize; beyond that the response is rejected, or the bytes are dropped when
            // no header is expected.
            if (FInBuffer.size() > MaxHeaderSize) {
                if (FState == httpWaitingHeader) {
                    BadResponse(QStringLiteral("Response header too large"));
                } else {
                    Trace(QStringLiteral("Unexpected data dropped"));
                    FInBuffer.clear();
                }
            }
            return;
        }
        // Lines may end in CR LF or in a bare LF. The CR is cut from the line, while lf + 1 bytes
        // leave the buffer, so both end characters are gone.
        QByteArray line = FInBuffer.left(lf);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        RemoveInput(static_cast<Integer>(lf + 1));
        Trace(QStringLiteral(">|") + QString::fromLatin1(line) + u'|', loProtSpecDump);
        if (FState == httpWaitingHeader) {
            // The limit holds for the header as a whole, not only for each line, so many short
            // lines cannot grow it without end. The line ends are counted too.
            FHeaderBytes += static_cast<Integer>(lf + 1);
            if (FHeaderBytes > MaxHeaderSize) {
                BadResponse(QStringLiteral("Response header too large"));
                return;
            }
            if (FLineHandler == lhHeader) {
                ParseHeaderLine(line);
            } else {
                PostToSelf(FMsgSetReady);
            }
        } else {
            OnDataPush(this, ErrCode);
        }
    }
}

void THttpCli::DeliverBuffer()
{
    Int64 length = FInBuffer.size();
    if (FContentLength >= 0 && !IsChunked(FTransferEncoding)) {
        // Takes no more than the document still needs: with a length of 100, 90 received and 30 in
        // the buffer, 10 are delivered and 20 stay. Chunked bodies are passed on whole, because
        // only the chunk decoder knows where they end.
        length = std::min(length, FContentLength - FBodyBytesReceived);
    }
    length = std::max<Int64>(length, 0);
    // The piece is handed on from the buffer and removed afterwards, whatever the handlers did.
    const QByteArray piece = FInBuffer.left(length);
    RemoveInput(static_cast<Integer>(length));
    GetBodyLineNext(piece.constData(), static_cast<Integer>(piece.size()));
}

// Acts only when EndDocument has finished the body. With FCloseReq set and no relocation nothing
// is posted here: the close is already under way and SocketSessionClosed reports the end.
void THttpCli::DocumentPieceDone()
{
    if (FState != httpBodyReceived || FLineHandler != lhNone) {
        return;
    }
    if (FRelocationPending) {
        BeginRelocation();
    } else if (!FCloseReq) {
        PostToSelf(FMsgSetReady);
    }
}

void THttpCli::BadResponse(const QString &Text)
{
    Trace(QStringLiteral("Bad response: ") + Text, loProtSpecErr);
    FDoneErrorCode = HttpErrBadResponse;
    FStatusText = Text;
    // Error code and pending flag are set before the abort, because the close handler reads both:
    // a flag still set would start a relocation, and an error code of 0 could be replaced by the
    // one for a premature close.
    FRelocationPending = false;
    FLineHandler = lhNone;
    FInBuffer.clear();
    FCtrlSocket->Abort();
}

void THttpCli::ParseHeaderLine(const QByteArray &Line)
{
    // 0 stands for a new response and -1 for the status line after an interim answer. Both become
    // 1 below, but only 0 calls OnHeaderBegin, so the handler sees one beginning however many
    // interim answers come first.
    if (FHeaderLineNo == 0) {
        FHeaderInProgress = true;
        OnHeaderBegin(this);
    } else if (FHeaderLineNo == -1) {
        FHeaderLineNo = 0;
    }
    ++FHeaderLineNo;

    if (FHeaderLineNo == 1 && Line.startsWith('<')
        && (Line.left(6).compare("<HTML>", Qt::CaseInsensitive) == 0
            || Line.left(9).compare("<!DOCTYPE", Qt::CaseInsensitive) == 0)) {
        // A page without any header: it is all document, up to the close.
        if (FContentType.isEmpty()) {
            FContentType = QStringLiteral("text/html");
        }
        // State and line handler are switched before OnHeaderEnd. The first line already belongs
        // to the document, so it is delivered here with the line end that ProcessInput cut off.
        SetHttpState(httpWaitingBody);
        FLineHandler = lhBody;
        FHeaderInProgress = false;
        OnHeaderEnd(this);
        const QByteArray first = Line + "\r\n";
        GetBodyLineNext(first.constData(), static_cast<Integer>(first.size()));
        return;
    }

    if (Line.isEmpty()) {
        EndOfHeader();
        return;
    }
    FResponseHeader->Add(QString::fromLatin1(Line));
    if (FHeaderLineNo == 1) {
        if (IsHttpStatusLine(Line)) {
            THttpStatusLine status;
            if (!ParseHttpStatusLine(Line, status)) {
                BadResponse(QStringLiteral("Invalid status line"));
                return;
            }
            FResponseVersion = status.Version;
            // Sets the default for the connection: 1.0 on either side means that it closes, 1.1 on
            // both that it stays. A Connection field comes later in the header and can override
            // this.
            if (FRequestVer == QLatin1String("1.1") && FResponseVersion == QLatin1String("1.0")) {
                FCloseReq = true;
            } else {
                FCloseReq = FRequestVer == QLatin1String("1.0");
            }
            Trace(QStringLiteral("FCloseReq=") + (FCloseReq ? u'1' : u'0'), loProtSpecDump);
            FStatusCode = status.Code;
            FStatusText = status.Text;
        } else {
            OnDataPush2(this);
        }
    } else {
        QString name;
        QString value;
        // A line that does not split into name and value is skipped here, but it has already been
        // added to FResponseHeader.
        if (SplitHttpHeaderField(Line, name, value)) {
            HeaderField(name, value);
        }
    }
    OnHeaderData(this);
}

// Names are compared exactly, so they have to arrive in lower case. Values that are compared
// later, such as the transfer encoding in IsChunked and the content type in EndOfHeader, are
// lowered here.
void THttpCli::HeaderField(const QString &Name, const QString &Value)
{
    if (Name == QLatin1String("location")) {
        LocationHeader(Value);
    } else if (Name == QLatin1String("content-length")) {
        FContentLength = ParseContentLength(Value);
    } else if (Name == QLatin1String("transfer-encoding")) {
        FTransferEncoding = Value.toLower();
    } else if (Name == QLatin1String("content-range")) {
        SplitContentRange(Value, ContentRangeBegin, ContentRangeEnd);
    } else if (Name == QLatin1String("accept-ranges")) {
        FAcceptRanges = Value;
    } else if (Name == QLatin1String("content-type")) {
        FContentType = Value.toLower();
    } else if (Name == QLatin1String("www-authenticate")
               || Name == QLatin1String("proxy-authenticate")) {
        // Server and proxy challenges share one list; TakeAuthStep tells them apart by the status
        // code.
        FAuthChallenges->Add(Value);
    } else if (Name == QLatin1String("set-cookie")) {
        bool accept = true;
        OnCookie(this, Value, accept);
    } else if (Name == QLatin1String("connection") || Name == QLatin1String("proxy-connection")) {
        const QString option = Value.trimmed().toLower();
        if (option == QLatin1String("close")) {
            FCloseReq = true;
        } else if (option == QLatin1String("keep-alive")) {
            FCloseReq = false;
        }
    } else if (Name == QLatin1String("content-encoding")) {
        FContentEncoding = Value;
    }
}

// Settles what follows the header: another status line after a 100, no body at all, or a body. The
// handler in OnHeaderEnd may end the request, which is why the state is tested again right after
// it.
void THttpCli::EndOfHeader()
{
    Trace(QStringLiteral("End of header"));
    if (FResponseVersion == QLatin1String("1.1") && FStatusCode == 100) {
        // An interim answer: the real status line follows.
        FResponseHeader->Clear();
        FHeaderLineNo = -1;
        return;
    }
    FHeaderInProgress = false;
    OnHeaderEnd(this);
    if (FState == httpReady) {
        FInBuffer.clear();
        return;
    }
    // The listed status codes mean "no body" only if neither a length nor chunks are announced: a
    // 302 with length 50 has its body read first, and only then is the relocation begun. A length
    // of 0 and a HEAD request have no body in any case.
    const bool noBody
        = (FContentLength == -1 && !IsChunked(FTransferEncoding)
           && (FStatusCode < 200 || FStatusCode == 204 || FStatusCode == 301 || FStatusCode == 302
               || FStatusCode == 304 || FStatusCode == 401 || FStatusCode == 407))
          || FContentLength == 0 || FRqType == httpHEAD;
    if (noBody) {
        // Marks the response as whole, so that the close that may follow is not reported as a
        // premature end by ResponseIncomplete.
        FResponseComplete = true;
        FLineHandler = lhNone;
        if (FRelocationPending) {
            BeginRelocation();
        } else if (!FCloseReq) {
            PostToSelf(FMsgSetReady);
        } else {
            if (FRqType == httpHEAD) {
                FInBuffer.clear();
                // In this state ProcessInput drops whatever still arrives for a HEAD request and
                // aborts, instead of reading it as header lines.
                SetHttpState(httpWaitingBody);
            }
            FCtrlSocket->CloseDelayed();
        }
        return;
    }
    const QString extension = DocumentExtension(FDocumentName);
    // A program name or a name without an extension says nothing about the page it produced, so
    // HTML gets the extension htm.
    if ((extension == QLatin1String(".exe") || extension.isEmpty())
        && FContentType == QLatin1String("text/html")) {
        FDocumentName = ChangeExtension(FDocumentName, QStringLiteral("htm"));
    }
    SetHttpState(httpWaitingBody);
    FLineHandler = lhBody;
    // Bytes already received are delivered by the caller's loop, now in body mode.
}

// Takes one piece of the body. The first piece opens the document, and the piece that completes it
// closes it through EndDocument. Failures while writing are only noted inside the calls and acted
// on here, after they have returned.
void THttpCli::GetBodyLineNext(const char *Data, Integer Len)
{
    Trace(QStringLiteral("GetBodyLineNext begin"));
    // 0 means that no document is open. The decoder is prepared here and not earlier, because the
    // content encoding is known only once the header has been read.
    if (FBodyLineNo == 0) {
        FWriteFailed = false;
        FWriteError.clear();
        FChunk.Reset();
        Trace(QStringLiteral("DocBegin"));
        OnDocBegin(this);
        FContentCoding->PrepareDecoding(FContentEncoding);
        FResponseStreamMark = ResponseStream != nullptr ? ResponseStream->Size() : 0;
    }
    ++FBodyLineNo;
    Trace(QStringLiteral("GetBodyLineNext FBodyDataLen=") + IntToStr(Len));

    if (!IsChunked(FTransferEncoding)) {
        if (Len > 0) {
            FBodyBytesReceived += Len;
            WriteBody(Data, Len);
        }
        if (FWriteFailed) {
            CheckWriteFailure();
            return;
        }
        // Without a Content-Length FContentLength is -1, which the count can never equal, so such
        // a body ends only with the close.
        if (FBodyBytesReceived == FContentLength) {
            Trace(QStringLiteral("End of document"));
            EndDocument();
            // EndDocument finishes the decoding, which may write the last bytes and fail, so the
            // check is needed a second time before OnDocEnd reports success.
            if (FWriteFailed) {
                CheckWriteFailure();
                return;
            }
            if (!FContentEncoding.isEmpty() && ResponseStream != nullptr) {
                Trace(FContentEncoding + QStringLiteral(" content uncompressed from ")
                      + IntToStr(FContentLength) + QStringLiteral(" bytes to ")
                      + IntToStr(ResponseStream->Size()) + QStringLiteral(" bytes"));
            }
            Trace(QStringLiteral("DocEnd"));
            OnDocEnd(this);
            if (FCloseReq) {
                FCtrlSocket->CloseDelayed();
            }
        }
    } else {
        FChunk.Feed(
            Data,
            Len,
            [this](const char *data, Integer count) {
                // Only the content of the chunks is counted, not the size lines between them.
                FBodyBytesReceived += count;
                WriteBody(data, count);
            },
            [this](Integer length) { Trace(QStringLiteral("ChunkLength = ") + IntToStr(length)); });
        if (FWriteFailed) {
            CheckWriteFailure();
            return;
        }
        if (FChunk.Failed()) {
            BadResponse(FChunk.ErrorText());
            return;
        }
        if (FChunk.Done()) {
            Trace(QStringLiteral("httpChunkDone, end of document"));
            EndDocument();
            if (FWriteFailed) {
                CheckWriteFailure();
                return;
            }
            OnDocEnd(this);
            if (FCloseReq) {
                FCtrlSocket->CloseDelayed();
            }
        }
    }
    Trace(QStringLiteral("GetBodyLineNext end"));
}

void THttpCli::WriteBody(const char *Data, Integer Len)
{
    GuardWrite([&] { FContentCoding->WriteBuffer(Data, Len); });
}

void THttpCli::FinishBody()
{
    GuardWrite([&] { FContentCoding->FinishDecoding(); });
}

// Keeps exceptions from passing through the chunk decoder and the socket handler. After the first
// failure further writes are skipped, so FWriteError keeps the original cause.
void THttpCli::GuardWrite(const std::function<void()> &Write)
{
    if (FWriteFailed) {
        return;
    }
    try {
        Write();
    } catch (const Exception &E) {
        FWriteFailed = true;
        FWriteError = E.Message();
    } catch (const std::exception &E) {
        FWriteFailed = true;
        FWriteError = QString::fromLocal8Bit(E.what());
    }
}

// Does nothing once the state is httpReady, so a request that has already ended is not ended
// again.
void THttpCli::CheckWriteFailure()
{
    if (!FWriteFailed || FState == httpReady) {
        return;
    }
    Trace(QStringLiteral("Document write failed: ") + FWriteError, loProtSpecErr);
    // The document is incomplete and the rest of the response cannot be consumed in step:
    // the connection goes with the request.
    EndRunningRequest(HttpErrDocumentWrite,
                      QStringLiteral("Document could not be written: ") + FWriteError);
}

void THttpCli::EndDocument()
{
    // The decoder is finished first, while the document still counts as open. Setting FBodyLineNo
    // to 0 afterwards keeps SocketSessionClosed from calling OnDocEnd a second time when the
    // connection closes.
    FinishBody();
    FBodyLineNo = 0;
    FLineHandler = lhNone;
    FResponseComplete = true;
    SetHttpState(httpBodyReceived);
    StopBandwidthTimer();
}

// Tells a premature close from a regular one. A body with neither length nor chunks is regular;
// one with 60 of 100 bytes received, or without its final chunk, is incomplete.
bool THttpCli::ResponseIncomplete() const
{
    if (FResponseComplete) {
        return false;
    }
    if (FState == httpWaitingBody && FContentLength < 0 && !IsChunked(FTransferEncoding)) {
        return false; // the close is what ends this body
    }
    return FState == httpWaitingHeader || FState == httpWaitingBody;
}

void THttpCli::SocketSessionClosed(TObject *Socket, Word ErrCode)
{
    FClosedSeen = true;
    Trace(QStringLiteral("SessionClosed Error: ") + IntToStr(ErrCode));
    // A socket error takes precedence over an earlier code. The check for a premature end applies
    // only if no error is known and no relocation is waiting.
    if (ErrCode != 0) {
        FDoneErrorCode = ErrCode;
    } else if (FDoneErrorCode == 0 && !FRelocationPending && ResponseIncomplete()) {
        FDoneErrorCode = HttpErrBadResponse;
        FStatusText = QStringLiteral("Connection closed before the response was complete");
    }
    // Closes what is still open, so the handlers get their matching end: OnHeaderEnd if the close
    // came inside the header, OnDocEnd if it came inside a body.
    if (FHeaderInProgress) {
        FHeaderInProgress = false;
        OnHeaderEnd(this);
    } else if (FBodyLineNo > 0) {
        StopBandwidthTimer();
        // For a body that runs up to the close this is the only place where decoding is finished,
        // so a failed last write is turned into the request's error here.
        FinishBody();
        if (FWriteFailed && FDoneErrorCode == 0) {
            FDoneErrorCode = HttpErrDocumentWrite;
            FStatusText = QStringLiteral("Document could not be written: ") + FWriteError;
        }
        FBodyLineNo = 0;
        FLineHandler = lhNone;
        OnDocEnd(this);
    }
    if (FRelocationPending) {
        // The close belongs to the relocation, not to the end of the request, so neither
        // OnSessionClosed nor FMsgSetReady follows.
        ReconnectForLocation(Socket, ErrCode);
        return;
    }
    OnSessionClosed(this);
    // Posts the end only if the request is still running and is not already being ended elsewhere.
    if (FState != httpReady && !FEndingRequest) {
        PostToSelf(FMsgSetReady);
    }
}
