// Feeds arbitrary bytes, as a challenge message, to the NTLM challenge reader: it must read them
// or raise ENtlmException, never read outside the message.

#include "net/mime/base64.h"
#include "net/ntlm/ntlm_messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray message(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const TNTLM_Msg2_Info info = ReadNtlmChallenge(Base64Encode(message));
        if (info.ResponseReceived && info.Challenge.size() != 8) {
            std::abort();
        }
        if (info.ResponseReceived) {
            (void)BuildNtlmAuthenticate(info.DomainName,
                                        info.ServerName,
                                        info.TargetName,
                                        info.Challenge,
                                        QStringLiteral("password"));
        }
    } catch (const ENtlmException &) {
    }
    return 0;
}
