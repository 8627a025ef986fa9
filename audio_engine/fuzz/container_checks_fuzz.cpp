// Feeds arbitrary bytes to the checks of a file's own length claims, as a file of the type the
// first byte picks: every answer is "complete" or a reason, whatever the header claims, and a file
// judged cut short says how much it lacks or that it cannot tell.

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
    // As many frames decoded as the input has bytes: some inputs then look complete, some cut.
    const TContainerEnd end = CheckContainerComplete(name, extension, rawFrameBytes, Int64(size));
    if (!end.Problem.isEmpty() && !end.Problem.startsWith(u"it")) {
        std::abort();
    }
    // A file cut short has a reason, and misses some frames or does not tell how many.
    if (end.CutShort
        && (end.Problem.isEmpty() || end.MissingFrames == 0 || end.MissingFrames < -1)) {
        std::abort();
    }
    return 0;
}
