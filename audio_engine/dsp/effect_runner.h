#pragma once

// Drives one effect over a whole buffer in pieces, with progress reports between the pieces.

#include "audio_engine/dsp/audio_effect.h"

#include <functional>
#include <vector>

/// Receives the percentage done (0..100), after each piece that moved it or at least every
/// fifth of a second, and once with 100 at the end.
using TProgressFn = std::function<void(int percent)>;

enum class TRunEnd {
    /// The buffer is the whole range: the effect's held-back tail is flushed and the result has
    /// exactly the effect's output length.
    Whole,
    /// The buffer is one block of a stream: what the effect holds back stays for the next block.
    Block,
};

/// Runs the effect over interleaved samples (analysis pass first when the effect needs one) and
/// returns the result. Exceptions of the effect pass through; the input is then lost, so callers
/// hand in a copy of anything they must keep.
std::vector<float> RunEffect(TAudioEffect &effect,
                             std::vector<float> samples,
                             TRunEnd end,
                             const TProgressFn &progress = {});

/// Ends a stream fed in pieces: appends what the effect still holds back to `out`, then cuts or
/// pads what was appended from `ownFrom` on (this call's part of `out`) so that the whole
/// stream's output is exactly `expectedFrames` long, given `producedEarlier` frames that earlier
/// calls gave out. Resamplers and stretchers round at both ends of a stream.
void FinishStream(TAudioEffect &effect,
                  std::int64_t expectedFrames,
                  std::int64_t producedEarlier,
                  std::vector<float> &out,
                  std::size_t ownFrom = 0);

/// Frames per piece: about three quarters of a second at 44.1 kHz.
constexpr std::int64_t EffectPieceFrames = 1 << 15;
