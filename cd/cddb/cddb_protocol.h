#pragma once

// The CDDB protocol state and the parsers of the server's reply lines. Each parser reads one
// line according to the state in which it arrived, moves the state, reports a status text and
// returns flags that classify the reply. Malformed lines are reported as such; no parser throws.

#include "cd/cddb/disc_record.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

/// Classification of a reply line.
enum : Word {
    crfError = 0x01,         // 5xx
    crfCannotPerform = 0x02, // 4xx
    crfInformative = 0x04,   // 1xx
    crfOkSoFar = 0x08,       // 3xx
    crfOk = 0x10,            // 2xx
    crfClosing = 0x20,       // x30
    crfMoreInput = 0x40,     // x20
    crfMoreOutput = 0x80,    // x10
    crfReady = 0x100,        // x00
};

/// Protocol states.
enum : Integer {
    csIdle = -1,
    csConnected = 0,
    csHelloSent = 1,
    csHandshakeDone = 2,
    csQueryDone = 3,
    csMatchesReceived = 4,
    csQueryFailed = 5,
    csQueryRunning = 6,
    csSitesRequested = 7,
    csSitesReceived = 8,
    csProtoRequested = 9,
    csProtoLevel5 = 10,
    csReadRunning = 11,
    csEntryRead = 12,
    csReadFailed = 13,
    csSubmitting = 14,
    csQuitSent = 15,
    csHttpError = 16,
    csReadOnlyAccess = 17,
    csReadWriteAccess = 18,
    csNoSiteInformation = 19,
    csMailFailed = 21,
    csSubmitAccepted = 22,
    csSubmitRefused = 23,
};

constexpr int CddbMaxMatches = 100;
constexpr int CddbMaxEntryLines = 1024;
constexpr int CddbMaxSites = 100;

using TMatchArray = std::array<QByteArray, CddbMaxMatches>;
using TEntryArray = std::array<QByteArray, CddbMaxEntryLines>;

struct TLocation
{
    QByteArray Latitude;
    QByteArray Longitude;
    QByteArray Description;
};

struct TServer
{
    QByteArray Site;
    QByteArray Address;
    bool IsHttp = false;
    Integer Port = 0;
    TLocation Location;
};

using TServerArray = std::array<TServer, CddbMaxSites>;

/// Status text reported for a line that is not a well-formed reply.
QString MalformedReplyText();

class TCddbProtocol
{
public:
    using TStatusEvent = std::function<void(const QString &status)>;
    /// `rightOne` starts at 0; the handler sets the chosen index, or -1 for none.
    using TMatchEvent = std::function<void(const TMatchArray &matches, Integer &rightOne)>;

    Integer State() const { return FState; }
    void SetState(Integer state) { FState = state; }
    bool Handshake() const { return FHandshake; }
    void SetHandshake(bool handshake) { FHandshake = handshake; }

    const TMatchArray &Matches() const { return FMatches; }
    const TEntryArray &EntryLines() const { return FEntryLines; }
    const TServerArray &Sites() const { return FSites; }
    void ClearMatches();
    void ClearEntryLines();
    void ClearSites();

    TCDInfo &DiscInfo() { return FDiscInfo; }
    const TCDInfo &DiscInfo() const { return FDiscInfo; }

    TStatusEvent OnStatusMessage;
    TMatchEvent OnMatch;

    Word ParseResponseCode(const QByteArray &line);
    Word ParseSignOn(const QByteArray &line);
    Word ParseHello(const QByteArray &line);
    Word ParseProto(const QByteArray &line);
    Word ParseSites(const QByteArray &line);
    Word ParseQuery(const QByteArray &line);
    Word ParseRead(const QByteArray &line);
    void ParseSubmit(const QByteArray &line);

private:
    void Report(const QString &status);
    Word MalformedReply();
    /// Asks the owner to choose a match; -1 when none was chosen or the index is not a slot.
    Integer ChooseMatch();
    void StoreMatch(const QByteArray &line);
    void StoreEntryLine(const QByteArray &line);
    Word StoreSite(const QByteArray &line);

    Integer FState = csIdle;
    bool FHandshake = false;
    TMatchArray FMatches;
    int FMatchCount = 0;
    TEntryArray FEntryLines;
    int FEntryLineCount = 0;
    TServerArray FSites;
    int FSiteCount = 0;
    TCDInfo FDiscInfo;
};
