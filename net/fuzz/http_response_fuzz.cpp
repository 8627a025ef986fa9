// Feeds arbitrary bytes to the readers of HTTP responses: the header lines (status line, fields,
// content range and length) up to the first empty line, then the rest as a chunked body cut at
// places the input chooses. Nothing may read outside the bytes, and the decoder must deliver no
// more data than it was given and stop for good after an error.

#include "net/http/http_chunked.h"
#include "net/http/http_parsing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    qsizetype pos = 0;
    bool first = true;
    while (pos < input.size()) {
        const qsizetype lf = input.indexOf('\n', pos);
        if (lf < 0) {
            break;
        }
        QByteArray line = input.mid(pos, lf - pos);
        pos = lf + 1;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        if (line.isEmpty()) {
            break;
        }
        if (first) {
            THttpStatusLine status;
            if (ParseHttpStatusLine(line, status)
                && (status.Code < 0 || status.Code > 999 || status.Version.size() != 3)) {
                std::abort();
            }
            first = false;
            continue;
        }
        QString name;
        QString value;
        if (SplitHttpHeaderField(line, name, value)) {
            QString rangeBegin;
            QString rangeEnd;
            SplitContentRange(value, rangeBegin, rangeEnd);
            if (ParseContentLength(value) < -1) {
                std::abort();
            }
        }
    }

    // The body: the first byte of each piece (when there is one) says how long the piece is.
    THttpChunkDecoder decoder;
    Int64 delivered = 0;
    const Int64 available = input.size() - pos;
    while (pos < input.size() && !decoder.Done() && !decoder.Failed()) {
        const auto length = static_cast<Integer>(std::min<qsizetype>(
            1 + static_cast<unsigned char>(input.at(pos)) % 64, input.size() - pos));
        const Integer used
            = decoder.Feed(input.constData() + pos, length, [&](const char *, Integer n) {
                  if (n <= 0) {
                      std::abort();
                  }
                  delivered += n;
              });
        if (used < 0 || used > length) {
            std::abort();
        }
        if (used < length && !decoder.Done() && !decoder.Failed()) {
            std::abort(); // it may stop early only at the end of the body or on an error
        }
        pos += used;
    }
    if (delivered > available) {
        std::abort();
    }
    if (decoder.Failed()
        && decoder.Feed("1\r\nx\r\n", 6, [](const char *, Integer) { std::abort(); }) != 0) {
        std::abort();
    }
    return 0;
}
