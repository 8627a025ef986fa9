// Feeds arbitrary bytes to the reading of SMTP replies, in pieces the input chooses: the bounded
// line buffer, the reply code of every line and the mechanisms an EHLO line offers. The buffer
// must never hold more than its capacity, and every line must be one it was given.

#include "net/smtp/smtp_reply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TSmtpReplyBuffer buffer;
    QStringList offered;
    qsizetype pos = 0;
    while (pos < input.size()) {
        const auto wanted
            = static_cast<Integer>(1 + static_cast<unsigned char>(input.at(pos)) % 200);
        const auto n = static_cast<Integer>(
            std::min<qsizetype>({wanted, input.size() - pos, qsizetype{buffer.Free()}}));
        if (n <= 0) {
            if (!buffer.Overflowed()) {
                std::abort(); // a full buffer always holds a line to take
            }
            buffer.Clear();
            continue;
        }
        if (!buffer.Append(input.constData() + pos, n)) {
            std::abort();
        }
        pos += n;
        if (buffer.Count() > TSmtpReplyBuffer::Capacity) {
            std::abort();
        }
        QByteArray line;
        while (buffer.NextLine(line)) {
            if (line.contains("\r\n") || !input.contains(line)) {
                std::abort();
            }
            bool continued = false;
            const Integer code = SmtpReplyCode(line, continued);
            if (code < 0 || (code > 99999 && code != SmtpNoReplyCode)) {
                std::abort();
            }
            CollectSmtpAuthTypes(line, offered);
        }
    }
    for (const QString &name : offered) {
        if (name.isEmpty() || name.contains(u' ') || name.contains(u'=')) {
            std::abort();
        }
    }
    return 0;
}
