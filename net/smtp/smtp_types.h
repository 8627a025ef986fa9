#pragma once

// The SMTP client's enumerations, exception and event types.

#include "platform/fw/base_exception.h"
#include "platform/fw/events.h"
#include "platform/win/types.h"

#include <QString>

#include <exception>

class TObject;
class TStrings;

class SmtpException : public Exception
{
public:
    using Exception::Exception;
};

enum TSmtpState {
    smtpReady,
    smtpDnsLookup,
    smtpConnecting,
    smtpConnected,
    smtpInternalReady,
    smtpWaitingBanner,
    smtpWaitingResponse,
    smtpAbort
};

enum TSmtpRequest {
    smtpConnect,
    smtpHelo,
    smtpMailFrom,
    smtpVrfy,
    smtpRcptTo,
    smtpData,
    smtpQuit,
    smtpRset,
    smtpOpen,
    smtpMail,
    smtpEhlo,
    smtpAuth,
    smtpCustom
};

enum TSmtpAuthType {
    smtpAuthNone,
    smtpAuthPlain,
    smtpAuthLogin,
    smtpAuthCramMD5,
    smtpAuthCramSha1,
    smtpAuthNtlm,
    smtpAuthAutoSelect
};

enum TSmtpContentType { smtpHtml, smtpPlainText };

enum TSmtpShareMode {
    smtpShareCompat,
    smtpShareExclusive,
    smtpShareDenyWrite,
    smtpShareDenyRead,
    smtpShareDenyNone
};

enum TSmtpPriority {
    smtpPriorityNone,
    smtpPriorityHighest,
    smtpPriorityHigh,
    smtpPriorityNormal,
    smtpPriorityLow,
    smtpPriorityLowest
};

enum TSmtpDefaultEncoding { smtpEnc7bit, smtpEnc8bit, smtpEncQuotedPrintable, smtpEncBase64 };

enum TSmtpSendMode { smtpToSocket, smtpToStream, smtpCopyToStream };

enum TSmtpRcptToErrorAction { srteAbort, srteRetry, srteIgnore };

enum TSmtpBeforeOpenFileAction {
    smtpBeforeOpenFileNone,
    smtpBeforeOpenFileNext,
    smtpBeforeOpenFileAbort
};

enum TSmtpAfterOpenFileAction {
    smtpAfterOpenFileNone,
    smtpAfterOpenFileNext,
    smtpAfterOpenFileRetry,
    smtpAfterOpenFileAbort
};

/// The name of a body encoding in a Content-Transfer-Encoding line.
QString SmtpEncodingName(TSmtpDefaultEncoding encoding);

using TSmtpDisplay = TMethod<void(TObject *Sender, const QString &Msg)>;
/// Asks for body line LineNum: the handler writes a zero-terminated line of at most MaxLen bytes
/// to MsgLine, or clears More when the body has ended.
using TSmtpGetDataEvent
    = TMethod<void(TObject *Sender, Integer LineNum, char *MsgLine, Integer MaxLen, bool &More)>;
/// A header line in a buffer of Size bytes (zero-terminated) that the handler may change.
using TSmtpHeaderLineEvent = TMethod<void(TObject *Sender, char *Msg, Integer Size)>;
using TSmtpProcessHeaderEvent = TMethod<void(TObject *Sender, TStrings *HdrLines)>;
using TSmtpRcptToErrorEvent = TMethod<void(
    TObject *Sender, Word ErrorCode, Integer RcptNameIdx, TSmtpRcptToErrorAction &Action)>;
using TSmtpRequestDone = TMethod<void(TObject *Sender, TSmtpRequest RqType, Word ErrorCode)>;
using TSmtpSessionEvent = TMethod<void(TObject *Sender, Word ErrCode)>;
using TSmtpAttachmentContentType
    = TMethod<void(TObject *Sender, Integer FileNumber, QString &FileName, QString &ContentType)>;
using TSmtpAttachHeader
    = TMethod<void(TObject *Sender, Integer FileNumber, const QString &FileName, TStrings *Header)>;
using TSmtpBeforeFileOpenEvent = TMethod<void(
    TObject *Sender, Integer Idx, const QString &FileName, TSmtpBeforeOpenFileAction &Action)>;
using TSmtpAfterFileOpenEvent = TMethod<void(TObject *Sender,
                                             Integer Idx,
                                             const QString &FileName,
                                             Exception *E,
                                             TSmtpAfterOpenFileAction &Action)>;
