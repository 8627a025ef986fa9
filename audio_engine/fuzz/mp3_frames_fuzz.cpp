// Feeds arbitrary bytes, as an ".mp3" file, to the MP3 frame index: a scan it accepts must have
// summarised exactly the frames it counts, and reading a range in the middle and the end again
// from the file's frames must work and give as many samples. That the summary is the one of the
// samples read again holds for a sound stream (the engine's tests check it); a damaged one, whose
// frames the decoder conceals from what came before, may come out audibly different when decoded
// again from a few frames back, so the values are not compared here.

#include "audio_engine/codec/mp3_frames.h"
#include "audio_engine/document/sample_block.h"
#include "testing/support/fuzz_input_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = fuzz_support::WriteInputFile(data, size, QStringLiteral("mp3"));
    std::shared_ptr<const TLeasedFile> file = TLeasedFile::Open(name, Int64(1) << 30);
    if (!file) {
        return 0;
    }
    TMp3Frames frames(std::move(file));
    std::vector<float> summary;
    const bool ok = frames.Scan(name, summary, [](double progress) {
        if (!(progress >= 0.0 && progress <= 1.0)) {
            std::abort();
        }
    });
    if (!ok) {
        return 0;
    }
    const Integer ch = frames.Channels();
    const Int64 total = frames.Frames();
    const Int64 buckets = (total + TSampleBlock::SummaryFrames - 1) / TSampleBlock::SummaryFrames;
    if (ch < 1 || ch > 2 || frames.SampleRate() <= 0 || total <= 0
        || Int64(summary.size()) != buckets * 2 * ch) {
        std::abort();
    }
    // A range in the middle, and the last frames, read again.
    const Int64 first = total / 3;
    const Integer count = Integer(std::min<Int64>(total - first, 3000));
    const Integer tail = Integer(std::min<Int64>(total, 100));
    std::vector<float> again(std::size_t(std::max(count, tail)) * std::size_t(ch));
    frames.ReadFrames(first, count, again.data());
    frames.ReadFrames(total - tail, tail, again.data());
    return 0;
}
