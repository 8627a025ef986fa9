// Feeds arbitrary text to the Base64 decoder: it must decode or raise EBase64Exception, never
// read outside the text; what it decodes must encode back to the same text.

#include "net/mime/base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QByteArray decoded;
    try {
        decoded = Base64Decode(text);
    } catch (const EBase64Exception &) {
        return 0;
    }
    QByteArray withoutBreaks = text;
    withoutBreaks.replace('\r', QByteArray()).replace('\n', QByteArray());
    // Only the unused low bits of a final group may differ from the canonical text.
    const QByteArray again = Base64Encode(decoded);
    if (again.size() != withoutBreaks.size()
        || again.left(again.size() - 4) != withoutBreaks.left(withoutBreaks.size() - 4)
        || Base64Decode(again) != decoded) {
        std::abort();
    }
    return 0;
}
