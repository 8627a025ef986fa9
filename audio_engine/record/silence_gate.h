#pragma once

// Recording without silence. The level is measured in windows of 10 ms (the peak in dBFS).
// While passing, once the level has stayed below the release level for longer than the release
// time, frames are dropped; the release time itself is kept, so words end softly. While
// dropping, once the level has stayed at or above the attack level for the attack time, the
// frames pass again, starting with that attack stretch, so nothing of the sound that woke the
// gate is lost. A shorter burst (a click) stays dropped.

#include <cstdint>
#include <vector>

struct TSilenceSettings
{
    bool Enabled = false;
    int AttackLevelDb = -45;
    int AttackTimeMs = 100;
    int ReleaseLevelDb = -45;
    int ReleaseTimeMs = 300;
};

class TSilenceGate
{
public:
    /// Takes new settings and the stream's format; what the gate measured so far carries on
    /// when only the settings change, so pausing and continuing stays one stream.
    void Configure(const TSilenceSettings &settings, int sampleRate, int channels);

    /// Appends the frames of `in` that pass to `out` (one window may stay held until the next
    /// call completes it).
    void Push(const float *in, std::int64_t frames, std::vector<float> &out);
    /// Decides on the window still held (at a stop).
    void Flush(std::vector<float> &out);

    bool Dropping() const { return FDropping; }

private:
    void Decide(std::vector<float> &out);

    TSilenceSettings FSettings;
    int FChannels = 1;
    std::int64_t FWindowFrames = 441;
    std::int64_t FAttackFrames = 0;
    std::int64_t FReleaseFrames = 0;
    float FAttackPeak = 0;
    float FReleasePeak = 0;
    std::vector<float> FWindow; // the window being filled
    std::vector<float> FHeld;   // loud windows while dropping, not yet long enough to pass
    bool FDropping = false;
    std::int64_t FQuiet = 0; // frames below the release level in a row
    std::int64_t FLoud = 0;  // frames at or above the attack level in a row (while dropping)
};
