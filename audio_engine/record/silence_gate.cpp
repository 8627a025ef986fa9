/*
 * Drops quiet stretches from an interleaved float stream and keeps its state between calls. Push
 * cuts the input into whole windows and hands each to Decide, which appends it to the output,
 * holds it as a possible wake-up, or discards it. Configure must run before the first Push so that
 * the window size and thresholds fit the stream.
 */
#include "audio_engine/record/silence_gate.h"

#include <algorithm>
#include <cmath>

namespace {

float PeakOfLevel(int db)
{
    // Decibels become a linear peak to compare with samples: -20 gives 0.1 and 0 gives 1.0.
    return float(std::pow(10.0, std::clamp(db, -200, 0) / 20.0));
}

} // namespace

void TSilenceGate::Configure(const TSilenceSettings &settings, int sampleRate, int channels)
{
    const int rate = std::max(sampleRate, 1);
    // Buffered samples are interleaved by the old channel count, so they cannot be continued with
    // another one.
    if (std::max(channels, 1) != FChannels) {
        FWindow.clear();
        FHeld.clear();
        FLoud = 0;
    }
    FSettings = settings;
    FChannels = std::max(channels, 1);
    FWindowFrames = std::max(rate / 100, 1);
    FAttackFrames = std::int64_t(std::max(settings.AttackTimeMs, 0)) * rate / 1000;
    FReleaseFrames = std::int64_t(std::max(settings.ReleaseTimeMs, 0)) * rate / 1000;
    FAttackPeak = PeakOfLevel(settings.AttackLevelDb);
    FReleasePeak = PeakOfLevel(settings.ReleaseLevelDb);
    if (!settings.Enabled) {
        FDropping = false;
        FHeld.clear();
        FQuiet = 0;
        FLoud = 0;
    }
}

void TSilenceGate::Push(const float *in, std::int64_t frames, std::vector<float> &out)
{
    if (!FSettings.Enabled) {
        out.insert(out.end(), FWindow.begin(), FWindow.end());
        FWindow.clear();
        out.insert(out.end(), in, in + frames * FChannels);
        return;
    }
    const std::size_t windowValues = std::size_t(FWindowFrames) * std::size_t(FChannels);
    const float *end = in + frames * FChannels;
    while (in < end) {
        const std::size_t take = std::min(windowValues - FWindow.size(), std::size_t(end - in));
        FWindow.insert(FWindow.end(), in, in + take);
        in += take;
        if (FWindow.size() == windowValues) {
            Decide(out);
        }
    }
}

void TSilenceGate::Flush(std::vector<float> &out)
{
    if (!FWindow.empty()) {
        Decide(out);
    }
}

void TSilenceGate::Decide(std::vector<float> &out)
{
    float peak = 0;
    for (float v : FWindow) {
        peak = std::max(peak, std::fabs(v));
    }
    const std::int64_t frames = std::int64_t(FWindow.size()) / FChannels;
    if (!FDropping) {
        FQuiet = peak < FReleasePeak ? FQuiet + frames : 0;
        // At 44100 Hz a window is 441 frames and 300 ms are 13230 frames, so 30 quiet windows
        // still pass and the 31st starts the dropping. That window then falls through to the
        // attack test below.
        if (FQuiet <= FReleaseFrames) {
            out.insert(out.end(), FWindow.begin(), FWindow.end());
            FWindow.clear();
            return;
        }
        FDropping = true;
        FLoud = 0;
        FHeld.clear();
    }
    if (peak >= FAttackPeak) {
        FHeld.insert(FHeld.end(), FWindow.begin(), FWindow.end());
        FLoud += frames;
        if (FLoud >= FAttackFrames) {
            out.insert(out.end(), FHeld.begin(), FHeld.end());
            FHeld.clear();
            FDropping = false;
            FQuiet = 0;
        }
    } else {
        FHeld.clear();
        FLoud = 0;
    }
    FWindow.clear();
}
