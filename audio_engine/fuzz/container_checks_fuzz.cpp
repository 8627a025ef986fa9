// Feeds arbitrary bytes to the checks of a file's own length claims, as a file of the type the
// first byte picks: every answer is "complete" or a reason, whatever the header claims.

#include "audio_engine/codec/container_checks.h"
#include "testing/support/fuzz_input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const Extensions[] = {"wav", "aif", "aifc", "wma", "ogg", "raw", "mp3"};
    const QString extension = fuzz_support::PickExtension(data, size, Extensions);
    const QString name = fuzz_support::WriteInputFile(data, size, extension);
    const int rawFrameBytes = extension == u"raw" ? 4 : 0;
    const QString reason = CheckContainerComplete(name, extension, rawFrameBytes);
    if (!reason.isEmpty() && !reason.startsWith(u"it")) {
        std::abort();
    }
    return 0;
}
