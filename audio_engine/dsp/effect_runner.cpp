#include "audio_engine/dsp/effect_runner.h"

#include "audio_engine/dsp/denormal_guard.h"

#include <algorithm>
#include <chrono>

namespace {

class TProgressReporter
{
public:
    TProgressReporter(const TProgressFn &fn, std::int64_t total)
        : FFn(fn)
        , FTotal(std::max<std::int64_t>(total, 1))
        , FLast(std::chrono::steady_clock::now())
    {}

    void Done(std::int64_t units)
    {
        if (!FFn) {
            return;
        }
        const int percent = static_cast<int>(std::min<std::int64_t>(units * 100 / FTotal, 99));
        const auto now = std::chrono::steady_clock::now();
        if (percent > FPercent || now - FLast >= std::chrono::milliseconds(200)) {
            FPercent = percent;
            FLast = now;
            FFn(percent);
        }
    }

    void Finished()
    {
        if (FFn) {
            FFn(100);
        }
    }

private:
    const TProgressFn &FFn;
    std::int64_t FTotal;
    int FPercent = -1;
    std::chrono::steady_clock::time_point FLast;
};

} // namespace

std::vector<float> RunEffect(TAudioEffect &effect,
                             std::vector<float> samples,
                             TRunEnd end,
                             const TProgressFn &progress)
{
    TDenormalGuard guard;
    const int ch = effect.Format().Channels;
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / ch;
    samples.resize(static_cast<std::size_t>(frames) * ch); // a ragged last frame is dropped
    const bool analyse = effect.NeedsAnalysis();
    TProgressReporter reporter(progress, analyse ? 2 * frames : frames);
    std::int64_t units = 0;

    if (analyse) {
        for (std::int64_t at = 0; at < frames; at += EffectPieceFrames) {
            const std::int64_t n = std::min(EffectPieceFrames, frames - at);
            effect.Analyse(samples.data() + at * ch, n);
            units += n;
            reporter.Done(units);
        }
    }

    if (!effect.ChangesLength()) {
        for (std::int64_t at = 0; at < frames; at += EffectPieceFrames) {
            const std::int64_t n = std::min(EffectPieceFrames, frames - at);
            effect.Process(samples.data() + at * ch, n);
            units += n;
            reporter.Done(units);
        }
        reporter.Finished();
        return samples;
    }

    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(effect.OutputFrames(frames), 0))
                * ch);
    for (std::int64_t at = 0; at < frames; at += EffectPieceFrames) {
        const std::int64_t n = std::min(EffectPieceFrames, frames - at);
        effect.Convert(samples.data() + at * ch, n, out);
        units += n;
        reporter.Done(units);
    }
    if (end == TRunEnd::Whole) {
        FinishStream(effect, effect.OutputFrames(frames), 0, out);
    }
    reporter.Finished();
    return out;
}

void FinishStream(TAudioEffect &effect,
                  std::int64_t expectedFrames,
                  std::int64_t producedEarlier,
                  std::vector<float> &out,
                  std::size_t ownFrom)
{
    const std::size_t ch = static_cast<std::size_t>(effect.Format().Channels);
    effect.Flush(out);
    const std::int64_t own = std::max<std::int64_t>(expectedFrames - producedEarlier, 0);
    out.resize(ownFrom + static_cast<std::size_t>(own) * ch, 0.0f);
}
