// Feeds arbitrary bytes, as a ".wav" file, to the reader that maps a WAV file's samples in place:
// it must refuse anything but whole 16-bit frames that lie inside the file, and what it accepts
// must read the same through the mapping and through the file.

#include "audio_engine/document/mapped_wave.h"
#include "testing/support/fuzz_input_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = fuzz_support::WriteInputFile(data, size, QStringLiteral("wav"));
    const std::shared_ptr<const TMappedWave> wave = TMappedWave::Open(name);
    if (!wave) {
        return 0;
    }
    const Integer ch = wave->Channels();
    const Int64 frames = wave->Frames();
    if (ch < 1 || ch > 8 || wave->SampleRate() <= 0 || frames <= 0
        || Int64(sizeof(std::int16_t)) * ch * frames > Int64(size)) {
        std::abort();
    }
    // Every frame, a piece at a time, through the file and through the mapping.
    constexpr Integer Piece = 4096;
    std::vector<std::int16_t> piece(std::size_t(Piece) * std::size_t(ch));
    for (Int64 at = 0; at < frames; at += Piece) {
        const Integer count = Integer(std::min<Int64>(Piece, frames - at));
        if (!wave->ReadFrames(at, count, piece.data())
            || std::memcmp(piece.data(),
                           wave->Samples() + at * ch,
                           std::size_t(count) * std::size_t(ch) * sizeof(std::int16_t))
                   != 0) {
            std::abort();
        }
    }
    // Ranges outside the samples are refused.
    if (wave->ReadFrames(frames, 1, piece.data()) || wave->ReadFrames(-1, 1, piece.data())
        || wave->ReadFrames(0, -1, piece.data())) {
        std::abort();
    }
    return 0;
}
