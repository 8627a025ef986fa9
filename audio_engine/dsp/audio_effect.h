#pragma once

// The effect processors work on interleaved 32-bit float frames. Each processor is a small object
// that keeps its filter, delay and modulation state between calls, so that a signal fed in pieces
// gives exactly the samples it gives when fed whole.

#include "platform/fw/base_exception.h"

#include <cstdint>
#include <vector>

/// Raised when an effect cannot run (a codec library refused its settings, memory ran out).
class EAudioEffectError : public Exception
{
public:
    using Exception::Exception;
};

/// Layout of the frames an effect processes.
struct TDspFormat
{
    int Channels = 2;
    int SampleRate = 44100;
    /// Bit i set: channel i is processed; a cleared bit leaves that channel as it is.
    std::uint32_t EnabledChannels = ~0u;

    bool IsEnabled(int channel) const
    {
        return channel >= 32 || (EnabledChannels >> channel & 1u) != 0;
    }

    /// Writes the enabled channels in order into `out` (room for MaxDspChannels); returns how
    /// many there are.
    int ListEnabled(int *out) const;
};

/// Most channel counts of documents and arrays; anything above is refused as corrupt input.
constexpr int MaxDspChannels = 8;
constexpr int MinDspSampleRate = 1000;
constexpr int MaxDspSampleRate = 768000;

/// Returns the format with its channel count and rate forced into the supported ranges.
TDspFormat SanitizedFormat(TDspFormat format);

class TAudioEffect
{
public:
    explicit TAudioEffect(const TDspFormat &format);
    virtual ~TAudioEffect();
    TAudioEffect(const TAudioEffect &) = delete;
    TAudioEffect &operator=(const TAudioEffect &) = delete;

    const TDspFormat &Format() const { return FFormat; }

    /// Effects that first look at all of their input (normalize) say so; the caller then passes
    /// every frame to Analyse before the first Process.
    virtual bool NeedsAnalysis() const { return false; }
    virtual void Analyse(const float *samples, std::int64_t frames);

    /// Effects whose output is longer or shorter than their input (speed, pitch) work through
    /// Convert and Flush instead of Process.
    virtual bool ChangesLength() const { return false; }

    /// Processes frames in place (length-preserving effects).
    virtual void Process(float *samples, std::int64_t frames) = 0;

    /// Appends the output for these input frames to out. The default copies and processes in
    /// place.
    virtual void Convert(const float *in, std::int64_t frames, std::vector<float> &out);

    /// Appends whatever the effect still holds back at the end of its input.
    virtual void Flush(std::vector<float> &out);

    /// The number of output frames that a whole input of this many frames gives.
    virtual std::int64_t OutputFrames(std::int64_t inputFrames) const { return inputFrames; }

    /// Output frames a stream fed block by block keeps back (beyond what Flush gives) so that
    /// every block's output length follows from the input lengths alone. An effect whose own
    /// hold-back varies with the signal says how much covers it; the left and right halves of a
    /// block then stay the same length.
    virtual std::int64_t StreamDelay() const { return 0; }

    /// Effects that work on each enabled channel on its own, from that channel's input alone and
    /// the same whichever other channels are enabled, and are worth running a channel a core
    /// (reverb, the swept delays, the phaser; not the echo, which only moves memory, nor the
    /// filters, which run two channels in the time of one), say so: one effect per
    /// channel, each with only its channel enabled, then gives the same samples.
    virtual bool ChannelsIndependent() const { return false; }

    /// Effects whose every output frame depends only on the input frame at the same place and on
    /// that place's number (fade, envelope, the stereo mix) say so: such an effect computes any
    /// stretch of its output once Seek has given the number of the stretch's first frame.
    virtual bool IsPointwise() const { return false; }
    virtual void Seek(std::int64_t /*position*/) {}

protected:
    TDspFormat FFormat;
};
