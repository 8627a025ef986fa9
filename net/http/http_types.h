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

enum THttpRequest { httpABORT, httpGET, httpPOST, httpPUT, httpHEAD, httpCLOSE };

enum THttpAuthType { httpAuthNone, httpAuthBasic, httpAuthNtlm };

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
