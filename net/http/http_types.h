#pragma once

// The HTTP client's enumerations, exception and event types.

#include "platform/fw/base_exception.h"
#include "platform/fw/events.h"
#include "platform/fw/sets.h"
#include "platform/win/types.h"

#include <QString>

class TObject;
class TStrings;

/// Raised by the HTTP client; ErrorCode tells the cause (see the HttpErr constants).
class EHttpException : public Exception
{
public:
    EHttpException(const QString &Msg, Integer AErrorCode)
        : Exception(Msg)
        , FErrorCode(AErrorCode)
    {}
    Integer ErrorCode() const { return FErrorCode; }

private:
    Integer FErrorCode;
};

// Error codes of EHttpException and of OnRequestDone's ErrCode (beside the socket layer's
// numbers).
inline constexpr Integer HttpErrBusy = 1;
inline constexpr Integer HttpErrNoData = 2;
inline constexpr Integer HttpErrAborted = 3;
/// The response could not be read: a malformed status line or chunk, a header beyond the size
/// limit, or a connection that closed before the response was complete. StatusText says which.
inline constexpr Integer HttpErrBadResponse = 4;
inline constexpr Integer HttpErrVersion = 5;
inline constexpr Integer HttpErrInvalidAuthState = 6;
/// The document could not be stored: ResponseStream or an OnDocData handler failed (StatusText
/// carries its message). The rest of the response is not read.
inline constexpr Integer HttpErrDocumentWrite = 7;
/// Nothing moved for Timeout milliseconds: no lookup answer, no connection, no byte.
inline constexpr Integer HttpErrTimeout = 8;

enum THttpRequest { httpABORT, httpGET, httpPOST, httpPUT, httpHEAD, httpCLOSE };

enum THttpAuthType { httpAuthNone, httpAuthBasic, httpAuthNtlm };

/// Where an NTLM exchange with the server or the proxy stands (the numbers are the traced ones).
enum class THttpNtlmStep : Byte {
    None = 0,         ///< no exchange
    Negotiate = 1,    ///< the negotiate message goes with the next request
    Authenticate = 3, ///< a challenge came; the authenticate message goes next
    Done = 4          ///< the connection is authenticated
};

/// Where a Basic exchange with the server or the proxy stands.
enum class THttpBasicStep : Byte {
    None = 0,        ///< no exchange
    Credentials = 1, ///< the credentials go with the next request
    Done = 2         ///< the credentials were taken
};

enum THttpCliOption {
    httpoNoBasicAuth,
    httpoNoNTLMAuth,
    httpoBandwidthControl,
    httpoEnableContentCoding,
    httpoUseQuality
};
using THttpCliOptions = TSet<THttpCliOption>;

enum THttpCliState {
    httpReady,
    httpNotConnected,
    httpConnected,
    httpDnsLookup,
    httpDnsLookupDone,
    httpWaitingHeader,
    httpWaitingBody,
    httpBodyReceived,
    httpWaitingProxyConnect,
    httpClosing,
    httpAborting
};

/// The name of a state as traces show it ("INVALID STATE" for other values).
QString HttpCliStateName(Integer State);

using TOnCommand = TMethod<void(TObject *Sender, QString &S)>;
using TDocDataEvent = TMethod<void(TObject *Sender, const void *Buffer, Integer Len)>;
using TCookieRcvdEvent = TMethod<void(TObject *Sender, const QString &Data, bool &Accept)>;
using THttpRequestDone = TMethod<void(TObject *Sender, THttpRequest RqType, Word ErrCode)>;
using TBeforeHeaderSendEvent
    = TMethod<void(TObject *Sender, const QString &Method, TStrings *Headers)>;
using TLocationChangeExceeded
    = TMethod<void(TObject *Sender, const Integer RelocationCount, bool &AllowMoreRelocations)>;
using THttpDataPush = TMethod<void(TObject *Sender, Word ErrCode)>;
