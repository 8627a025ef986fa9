#include "cd/cddb/cddb_protocol.h"

#include "cd/cddb/reply_lines.h"

namespace {

/// The next word of `rest` up to a single blank; `rest` keeps what follows that blank.
QByteArray TakeWord(QByteArray &rest)
{
    const qsizetype blank = rest.indexOf(' ');
    if (blank < 0) {
        QByteArray word = rest;
        rest.clear();
        return word;
    }
    QByteArray word = rest.left(blank);
    rest = rest.mid(blank + 1);
    return word;
}

bool StartsWithDigit(const QByteArray &line)
{
    return !line.isEmpty() && line.at(0) >= '0' && line.at(0) <= '9';
}

} // namespace

QString MalformedReplyText()
{
    return QStringLiteral("Malformed server reply");
}

void TCddbProtocol::ClearMatches()
{
    FMatches.fill({});
    FMatchCount = 0;
}

void TCddbProtocol::ClearEntryLines()
{
    FEntryLines.fill({});
    FEntryLineCount = 0;
}

void TCddbProtocol::ClearSites()
{
    FSites.fill({});
    FSiteCount = 0;
}

void TCddbProtocol::Report(const QString &status)
{
    if (OnStatusMessage) {
        OnStatusMessage(status);
    }
}

Word TCddbProtocol::MalformedReply()
{
    Report(MalformedReplyText());
    return crfError;
}

Word TCddbProtocol::ParseResponseCode(const QByteArray &line)
{
    int code = 0;
    if (!ParseReplyCode(line, code)) {
        return MalformedReply();
    }
    switch (code) {
    case 402:
        Report(QStringLiteral("Server error"));
        return crfReady | crfCannotPerform;
    case 408:
        Report(QStringLiteral("CGI environment error"));
        return crfReady | crfCannotPerform;
    case 500:
        Report(QStringLiteral("Command syntax error, command unknown, command unimplemented"));
        return crfReady | crfError;
    case 530:
        FHandshake = false;
        Report(QStringLiteral("Server error, server timeout"));
        return crfReady | crfError;
    default:
        break;
    }

    QString text;
    Word flags = 0;
    switch (code / 100) {
    case 1:
        text = QStringLiteral("Informative message");
        flags = crfInformative;
        break;
    case 2:
        text = QStringLiteral("Command OK");
        flags = crfOk;
        break;
    case 3:
        text = QStringLiteral("Command OK so far");
        flags = crfOkSoFar;
        break;
    case 4:
        text = QStringLiteral("Command OK, but cannot be performed");
        flags = crfCannotPerform;
        break;
    case 5:
        text = QStringLiteral("Command unimplemented, incorrect, or program error");
        flags = crfError;
        break;
    default:
        break;
    }
    switch (code % 100) {
    case 0:
        text += QStringLiteral(", ready for further commands");
        flags |= crfReady;
        break;
    case 10:
        text += QStringLiteral(", more server-to-client output follows");
        flags |= crfMoreOutput;
        break;
    case 20:
        text += QStringLiteral(", more client-to-server input follows");
        flags |= crfMoreInput;
        break;
    case 30:
        text += QStringLiteral(", connection will close");
        flags |= crfClosing;
        FState = csIdle;
        FHandshake = false;
        break;
    default:
        break;
    }
    Report(text);
    return flags;
}

Word TCddbProtocol::ParseSignOn(const QByteArray &line)
{
    int code = 0;
    if (!ParseReplyCode(line, code)) {
        return ParseResponseCode(line);
    }
    switch (code) {
    case 200:
    case 201:
        FHandshake = false;
        Report(code == 200 ? QStringLiteral("OK, read/write allowed")
                           : QStringLiteral("OK, read only"));
        FState = code == 200 ? csReadWriteAccess : csReadOnlyAccess;
        return crfReady | crfOk;
    case 432:
    case 433:
    case 434:
        FState = csIdle;
        FHandshake = false;
        Report(code == 432 ? QStringLiteral("No connections allowed: permission denied")
               : code == 433
                   ? QStringLiteral("No connections allowed: X users allowed, Y currently active")
                   : QStringLiteral("No connections allowed: system load too high"));
        return crfClosing | crfCannotPerform;
    default:
        return ParseResponseCode(line);
    }
}

Word TCddbProtocol::ParseHello(const QByteArray &line)
{
    int code = 0;
    if (!ParseReplyCode(line, code)) {
        return ParseResponseCode(line);
    }
    switch (code) {
    case 200:
        FState = csHandshakeDone;
        FHandshake = true;
        Report(QStringLiteral("Handshake successful"));
        return crfReady | crfOk;
    case 402:
        FState = csHandshakeDone;
        FHandshake = true;
        Report(QStringLiteral("Already shook hands"));
        return crfReady | crfCannotPerform;
    case 431:
        FState = csIdle;
        FHandshake = false;
        Report(QStringLiteral("Handshake not successful, closing connection"));
        return crfClosing | crfCannotPerform;
    default:
        return ParseResponseCode(line);
    }
}

Word TCddbProtocol::ParseProto(const QByteArray &line)
{
    int code = 0;
    if (!ParseReplyCode(line, code)) {
        return ParseResponseCode(line);
    }
    switch (code) {
    case 201:
        FState = csProtoLevel5;
        Report(QStringLiteral("OK, protocol level now: 5"));
        return crfReady | crfOk;
    case 501:
        FState = csConnected;
        Report(QStringLiteral("Illegal protocol level"));
        return crfReady | crfError;
    case 502:
        FState = csProtoLevel5;
        Report(QStringLiteral("Protocol level already 5"));
        return crfReady | crfError;
    default:
        return ParseResponseCode(line);
    }
}

Word TCddbProtocol::ParseSites(const QByteArray &line)
{
    if (line.startsWith('.')) {
        FState = csSitesReceived;
        Report(QStringLiteral("Got sites"));
        return crfReady | crfOk;
    }
    if (line.startsWith("210")) {
        Report(QStringLiteral("OK, receiving sites"));
        ClearSites();
        return crfMoreOutput | crfOk;
    }
    if (line.startsWith("401")) {
        Report(QStringLiteral("No site information available"));
        FState = csNoSiteInformation;
        return crfReady | crfCannotPerform;
    }
    return StoreSite(line);
}

Word TCddbProtocol::StoreSite(const QByteArray &line)
{
    QByteArray rest = line;
    TServer site;
    site.Site = TakeWord(rest);
    site.IsHttp = TakeWord(rest).toLower() == "http";
    qint64 port = 0;
    if (!ParseDecimal(TakeWord(rest), 0, 65535, port)) {
        return MalformedReply();
    }
    site.Port = Integer(port);
    site.Address = TakeWord(rest);
    site.Location.Latitude = TakeWord(rest);
    site.Location.Longitude = TakeWord(rest);
    site.Location.Description = rest;
    if (FSiteCount < CddbMaxSites) {
        FSites[FSiteCount] = site;
        // A line without a site name leaves its slot empty for the next line.
        if (!site.Site.isEmpty()) {
            ++FSiteCount;
        }
    }
    return crfMoreOutput | crfOk;
}

Integer TCddbProtocol::ChooseMatch()
{
    Integer index = 0;
    // Without a handler the first match stands.
    if (OnMatch) {
        OnMatch(FMatches, index);
    }
    return index >= 0 && index < CddbMaxMatches ? index : -1;
}

void TCddbProtocol::StoreMatch(const QByteArray &line)
{
    if (FMatchCount < CddbMaxMatches) {
        FMatches[FMatchCount] = TrimLine(line);
        if (!FMatches[FMatchCount].isEmpty()) {
            ++FMatchCount;
        }
    }
}

Word TCddbProtocol::ParseQuery(const QByteArray &line)
{
    if (line.startsWith("200")) {
        FState = csQueryDone;
        Report(QStringLiteral("Found exact match"));
        ClearMatches();
        StoreMatch(line.mid(4));
        if (ChooseMatch() == -1) {
            FState = csQueryFailed;
        } else {
            const QByteArray &match = FMatches[0];
            FDiscInfo.Category = TrimLine(match.left(match.indexOf(' ') + 1));
            FDiscInfo.DiscID = DiscIdText(ComputeDiscId(FDiscInfo.TOC), true);
        }
        return crfReady | crfOk;
    }
    if (line.startsWith("202")) {
        FState = csQueryFailed;
        Report(QStringLiteral("No match found"));
        return crfReady | crfOk;
    }
    if (line.startsWith("210") || line.startsWith("211")) {
        Report(line.startsWith("210") ? QStringLiteral("Found exact matches")
                                      : QStringLiteral("Found inexact matches"));
        ClearMatches();
        Report(QStringLiteral("OK, receiving matches"));
        return crfMoreOutput | crfOk;
    }
    if (line.startsWith("403")) {
        FState = csQueryFailed;
        Report(QStringLiteral("Database entry is corrupt"));
        return crfReady | crfCannotPerform;
    }
    if (line.startsWith("409")) {
        FState = csQueryFailed;
        FHandshake = false;
        Report(QStringLiteral("No handshake"));
        return crfReady | crfCannotPerform;
    }
    if (StartsWithDigit(line)) {
        int code = 0;
        if (!ParseReplyCode(line, code)) {
            FState = csQueryFailed;
            return MalformedReply();
        }
        return ParseResponseCode(line);
    }
    if (line.startsWith('.')) {
        FState = csMatchesReceived;
        Report(QStringLiteral("Received matches"));
        const Integer index = ChooseMatch();
        if (index == -1) {
            FState = csQueryFailed;
        } else {
            const QByteArray &match = FMatches[index];
            const qsizetype blank = match.indexOf(' ');
            // 1-based position of the first blank, or the length when there is none.
            const qsizetype p = blank >= 0 ? blank + 1 : match.size();
            FDiscInfo.Category = match.left(std::max<qsizetype>(p - 1, 0));
            FDiscInfo.DiscID = match.mid(p, 8);
            FState = csQueryDone;
        }
        return crfReady | crfOk;
    }
    StoreMatch(line);
    return crfMoreOutput | crfOk;
}

void TCddbProtocol::StoreEntryLine(const QByteArray &line)
{
    if (FEntryLineCount < CddbMaxEntryLines) {
        FEntryLines[FEntryLineCount] = TrimLine(line);
        if (!FEntryLines[FEntryLineCount].isEmpty()) {
            ++FEntryLineCount;
        }
    }
}

Word TCddbProtocol::ParseRead(const QByteArray &line)
{
    if (line.startsWith("210")) {
        Report(QStringLiteral("OK, CDDB database entry follows"));
        ClearEntryLines();
        return crfMoreOutput | crfOk;
    }
    if (line.startsWith("401")) {
        FState = csReadFailed;
        Report(QStringLiteral("Specified CDDB entry not found"));
        return crfReady | crfCannotPerform;
    }
    if (line.startsWith("403")) {
        FState = csReadFailed;
        Report(QStringLiteral("Database entry is corrupt"));
        return crfReady | crfCannotPerform;
    }
    if (line.startsWith("409")) {
        FState = csReadFailed;
        FHandshake = false;
        Report(QStringLiteral("No handshake"));
        return crfReady | crfCannotPerform;
    }
    if (line.startsWith("402")) {
        return 0;
    }
    const char first = line.isEmpty() ? '\0' : line.at(0);
    switch (first) {
    case '.':
        FState = csEntryRead;
        Report(QStringLiteral("Entry read"));
        return crfReady | crfOk;
    case '#':
    case 'T':
    case 'D':
    case 'E':
    case 'P':
        StoreEntryLine(line);
        return crfMoreOutput | crfOk;
    default:
        FState = csReadFailed;
        return ParseResponseCode(line);
    }
}

void TCddbProtocol::ParseSubmit(const QByteArray &line)
{
    int code = 0;
    if (!ParseReplyCode(line, code)) {
        MalformedReply();
        return;
    }
    switch (code) {
    case 200:
        FState = csSubmitAccepted;
        Report(QStringLiteral("OK, submission has been sent."));
        break;
    case 500:
        FState = csSubmitRefused;
        Report(QStringLiteral("Missing required header information."));
        break;
    case 501:
        FState = csSubmitRefused;
        Report(QStringLiteral("Invalid header information."));
        break;
    default:
        break;
    }
}
