#pragma once

// The seam between the document engine and the DSP. The editor runs every effect of
// IAudioEditor2Transform (except the structural ones it does itself: Reverse, Invert,
// SilenceSelection, InsertSilence) by asking the effect factory for a processor and
// streaming the selection through it block by block:
//
//     auto processor = factory.Make(TEchoParams{200, 70, 40});
//     processor->Start(format);               // once
//     processor->Process(block, frames, out); // for each block in order, frames <= 65536
//     processor->Finish(out);                 // once; may append a tail (length-changing effects)
//
// `out` collects interleaved output frames; the editor replaces the selection with what the
// processor produced (a speed change makes it longer or shorter). A processor throws
// EAudioError to fail; the document is then left unchanged. Arguments arrive exactly as the
// program passed them: processors clamp them and must never produce NaN or infinity.

#include "audio_engine/document/frame_map.h"
#include "audio_engine/dsp/effect_list.h"
#include "vendor_audio/audio_types.h"

#include <memory>
#include <vector>

/// What a processor knows about its input before the first block.
struct TEffectInput
{
    Integer Channels = 2;
    Integer SampleRate = 44100;
    /// Frames in the whole input (the selection's length).
    Int64 TotalFrames = 0;
    /// Largest absolute sample per channel over the whole input (from the block summaries), so a
    /// normalize needs no second pass.
    std::vector<float> ChannelPeaks;
};

class TEffectProcessor
{
public:
    virtual ~TEffectProcessor() = default;
    virtual void Start(const TEffectInput &input) = 0;
    /// `in` holds `frames` interleaved frames; output frames are appended to `out`.
    virtual void Process(const float *in, Integer frames, std::vector<float> &out) = 0;
    /// Appends what the processor still holds back.
    virtual void Finish(std::vector<float> &out) = 0;
    /// After Start: true when every output frame is the input frame at the same place, processed
    /// (no length change, no delay, nothing held back), so that ProcessInPlace may stand in for
    /// Process. The editor then reads the selection straight into the new blocks and processes it
    /// there, instead of copying it twice on the way.
    virtual bool KeepsLength() const { return false; }
    /// Processes `frames` interleaved frames in place, as Process would (only when KeepsLength).
    virtual void ProcessInPlace(float *samples, Integer frames);
    /// After Start, before the first frame: when the effect works on each channel on its own
    /// (KeepsLength too), one processor per channel it changes, each already started and doing in
    /// place to its own channel exactly what this one does to it, the others left as they are;
    /// empty otherwise. The editor then runs the channels side by side on different cores.
    virtual std::vector<std::unique_ptr<TEffectProcessor>> ChannelParts() const { return {}; }
    /// After Start: when every output sample is its input sample times a fixed factor of its
    /// channel, clipped at full scale (amplify, a normalize whose peaks are known), the factors,
    /// one per channel; empty otherwise. The editor then keeps the selection's blocks and applies
    /// the factors as they are read, instead of writing new samples.
    virtual std::vector<float> ChannelGains() const { return {}; }
    /// After Start: when every output frame depends only on the input frame at the same place and
    /// on that place (a fade, an envelope, the stereo mix), the function that computes any stretch
    /// of the output; null otherwise. The editor then keeps the selection's blocks and maps them
    /// as they are read, instead of writing new samples.
    virtual std::shared_ptr<const TFrameMap> FrameMap() const { return nullptr; }
};

/// Makes the processor of an effect request.
class TEffectFactory
{
public:
    virtual ~TEffectFactory() = default;
    using TProcessor = std::unique_ptr<TEffectProcessor>;
    virtual TProcessor Make(const TEffectRequest &request) = 0;
};

/// The factory editors use when they are given none: the engine's own DSP effects
/// (dsp/dsp_effect_factory.h) until another one is installed. The slot follows the contract of
/// TReplaceableService: SetEffectFactory installs (not owned; nullptr brings the engine's own
/// effects back) and returns the factory that answered before.
TEffectFactory &EffectFactory();
TEffectFactory *SetEffectFactory(TEffectFactory *factory);
