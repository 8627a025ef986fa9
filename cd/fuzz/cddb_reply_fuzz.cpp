// libFuzzer harness for the CDDB reply parsers, the xmcd entry parser and the table-of-contents
// decoding. The first byte chooses the parser and the match choice; the rest is the reply.

#include "cd/cddb/cddb_protocol.h"
#include "cd/cddb/local_cddb.h"
#include "cd/cddb/reply_lines.h"
#include "cd/drive/cd_toc.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using TParser = Word (TCddbProtocol::*)(const QByteArray &);

// Sends every line through one chosen parser on a single protocol object, so state left by one
// line affects the next. The entry lines it has gathered by the end then go through the entry
// parser.
void FeedProtocol(Byte selector, const QList<QByteArray> &lines)
{
    static const struct
    {
        TParser Parser;
        Integer State;
    } parsers[] = {
        {&TCddbProtocol::ParseQuery, csQueryRunning},
        {&TCddbProtocol::ParseRead, csReadRunning},
        {&TCddbProtocol::ParseSites, csSitesRequested},
        {&TCddbProtocol::ParseSignOn, csConnected},
        {&TCddbProtocol::ParseHello, csHelloSent},
        {&TCddbProtocol::ParseProto, csProtoRequested},
        {&TCddbProtocol::ParseResponseCode, csQuitSent},
    };
    const auto &chosen = parsers[selector % std::size(parsers)];
    TCddbProtocol protocol;
    protocol.SetState(chosen.State);
    protocol.OnStatusMessage = [](const QString &) {};
    // The selector is below 0x80 here, so the chosen index runs from -1 to 62 and also covers
    // negative and large choices.
    protocol.OnMatch
        = [selector](const TMatchArray &, Integer &index) { index = Integer(selector >> 1) - 1; };
    for (const QByteArray &line : lines) {
        (protocol.*chosen.Parser)(line);
        protocol.ParseSubmit(line);
    }
    TLocalCDDB local;
    TCDInfo info;
    local.ParseEntry(info, protocol.EntryLines());
    BuildQueryCommand(info.TOC);
}

void ParseEntryLines(const QList<QByteArray> &lines)
{
    TEntryArray entry;
    // Lines beyond the entry's capacity are dropped, since the array has a fixed size.
    for (qsizetype i = 0; i < lines.size() && i < CddbMaxEntryLines; ++i) {
        entry[i] = lines[i];
    }
    TLocalCDDB local;
    TCDInfo info;
    local.ParseEntry(info, entry);
    BuildQueryCommand(info.TOC);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a first byte there is no selector, and size - 1 would wrap around to a huge length.
    if (size == 0) {
        return 0;
    }
    const Byte selector = data[0];
    const QByteArray reply(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QList<QByteArray> lines;
    SplitStreamLines(lines, reply);

    if (selector & 0x80) {
        ParseEntryLines(lines);
    } else {
        FeedProtocol(selector, lines);
    }
    UnescapeXmcd(reply);

    TCDTocBuffer buffer{};
    // Copies no more than either side holds; a short reply leaves the rest of the buffer zero.
    std::memcpy(buffer.data(), reply.constData(), std::min<size_t>(buffer.size(), size - 1));
    TCDToc toc;
    ConvertCdromToc(buffer, toc);
    ComputeDiscId(toc);
    return 0;
}
