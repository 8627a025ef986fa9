/*
 * Runs audio effects on sample arrays in place. Each effect method packs its arguments into a
 * parameter struct and goes through Apply, which lets Compute do the work and turns its exceptions
 * into a cleared array. In block mode a long signal comes in pieces: SetBlockMode(true) opens each
 * block, and the effect calls then meet their slots by position, so they must come in the same
 * order in every block. A block whose first call has no frames ends the streams. The channel
 * helpers at the end use none of this state, and their exceptions reach the caller.
 */
#include "audio_engine/dsp/array_transform.h"

#include "audio_engine/audio_limits.h"
#include "audio_engine/dsp/channel_ops.h"
#include "audio_engine/dsp/effect_runner.h"
#include "audio_engine/dsp/level_effects.h"

#include <algorithm>

namespace {

// Copies the values, with a null array read as an empty list, so that callers need no null check
// of their own.
std::vector<float> ValuesOf(const TSampleArray &a)
{
    return a.IsNull() ? std::vector<float>{} : a.Values();
}

// SlotFor asks this before it continues a stream. Compute sets only the channels and the rate, so
// EnabledChannels has its default on both sides.
bool SameFormat(const TDspFormat &a, const TDspFormat &b)
{
    return a.Channels == b.Channels && a.SampleRate == b.SampleRate
           && a.EnabledChannels == b.EnabledChannels;
}

} // namespace

TAudioTransform::TAudioTransform() = default;

TAudioTransform::~TAudioTransform() = default;

// The rate is a fallback for arrays that carry none. Clearing the slots drops the running streams
// together with the frames they still hold back.
void TAudioTransform::SetSampleRate(Integer sampleRate)
{
    FSampleRate = std::clamp(sampleRate, MinDspSampleRate, MaxDspSampleRate);
    FSlots.clear();
}

// Called with true before each block, not just once: the rewind is what lets the first effect call
// of the new block find slot 0 again. The slots themselves stay, as they carry the streams from
// block to block. Switching the mode off leaves them too, but Compute then does not look at them.
void TAudioTransform::SetBlockMode(WordBool blockMode)
{
    FBlockMode = blockMode != 0;
    if (FBlockMode) {
        FNextSlot = 0;
        FEnding = false;
    }
}

void TAudioTransform::Apply(TSampleArray &samples, TEffectRequest request)
{
    // The nested call gets a cleared array and no end event, while the outer computation goes on
    // undisturbed.
    if (FBusy) {
        // Called again from inside a progress event: this object is in the middle of a block.
        samples.Clear();
        return;
    }
    FBusy = true;
    FReported = false;
    try {
        Compute(samples, request);
    } catch (...) {
        // Compute may already have moved the values out of the array, so there is no input left to
        // give back.
        samples.Clear();
        // Every computation reports at least once before its end, also one that failed early; a
        // handler that fails is not asked again.
        if (FEvents != nullptr && !FReported) {
            try {
                FEvents->OnTransformBlock(100);
            } catch (...) {
            }
        }
    }
    // Reset before the end event, so that its handler may call Apply again, and so that a handler
    // that throws does not leave the object busy for good.
    FBusy = false;
    if (FEvents != nullptr) {
        FEvents->OnEndTransform();
    }
}

void TAudioTransform::Compute(TSampleArray &samples, const TEffectRequest &request)
{
    // Only a null array is refused. One that is not null but has no samples goes on, as block mode
    // needs it to end a stream.
    if (samples.IsNull()) {
        throw EAudioEffectError(QStringLiteral("There are no samples to transform."));
    }
    TDspFormat format;
    // An array without a channel count is worked on as mono, one without a rate at FSampleRate. A
    // rate the array brings itself is not clamped as in SetSampleRate but refused below when out
    // of range.
    format.Channels = samples.Channels() > 0 ? samples.Channels() : 1;
    format.SampleRate = samples.SampleRate() > 0 ? samples.SampleRate() : FSampleRate;
    if (format.Channels > MaxDspChannels || format.SampleRate < MinDspSampleRate
        || format.SampleRate > MaxDspSampleRate) {
        throw EAudioEffectError(QStringLiteral("The samples have a layout no effect can work on."));
    }
    // Count covers the interleaved values: 88200 of them in two channels are 44100 frames.
    const std::int64_t frames = static_cast<std::int64_t>(samples.Count()) / format.Channels;
    // Must run before SlotFor moves FNextSlot on. Only the first call of a block decides, and the
    // later ones follow it: an effect further down the chain may still be given the tail of the
    // one before, and has to finish its own stream all the same.
    if (FBlockMode && FNextSlot == 0) {
        FEnding = frames == 0; // an empty first call ends the stream
    }
    // SlotFor is called for effects without state too, because each call has to use up one
    // position. Otherwise the effects after it would meet the wrong slots.
    TSlot *slot = FBlockMode ? &SlotFor(request, format, frames) : nullptr;
    if (slot != nullptr && !IsStatefulEffect(request)) {
        slot = nullptr; // the position is taken, but the effect stands alone
    }
    if (slot == nullptr) {
        FSingle = CreateEffect(request, format, frames);
    }
    TAudioEffect &effect = slot != nullptr ? *slot->Effect : *FSingle;
    // FKnownPeaks is filled only by NormalizeToPeaks. The peaks have to be in the effect before it
    // runs.
    if (auto *normalize = dynamic_cast<TNormalizeEffect *>(&effect);
        normalize != nullptr && !FKnownPeaks.empty()) {
        normalize->SeedPeaks(FKnownPeaks);
    }
    // Checked before the run, so that a length refused here costs no computation.
    if (effect.ChangesLength()) {
        CheckNewSamples(effect.OutputFrames(frames), format.Channels, QStringLiteral("The result"));
    }
    // Read before the array gives up its values. These are its own figures and not those in
    // format: an array that came with rate 0 has 0 passed on to the result, not FSampleRate.
    const Integer channels = samples.Channels();
    const Integer rate = samples.SampleRate();
    // An effect in a slot runs with TRunEnd::Block even when the stream is ending, as closing it
    // is left to FinishStream in ContinueStream.
    std::vector<float> out = RunEffect(effect,
                                       std::move(samples.Values()),
                                       slot != nullptr ? TRunEnd::Block : TRunEnd::Whole,
                                       [this](int percent) {
                                           if (FEvents != nullptr) {
                                               // Set before the handler is called, so that a
                                               // handler that throws counts as having been told and
                                               // Apply does not call it a second time.
                                               FReported = true;
                                               FEvents->OnTransformBlock(percent);
                                           }
                                       });
    if (slot != nullptr) {
        ContinueStream(*slot, frames, out);
    }
    samples = TSampleArray::FromValues(std::move(out), channels, rate);
}

// Turns what one run made into what this block gives out, changing `out` in place. Example: an
// effect that keeps the length, with a stream delay of 100 frames, is fed blocks of 1000. The
// first block owes 1000 - 100 - 0 = 900 frames and the rest is held, the second 2000 - 100 - 900 =
// 1000.
void TAudioTransform::ContinueStream(TSlot &slot, std::int64_t frames, std::vector<float> &out)
{
    TAudioEffect &effect = *slot.Effect;
    const std::size_t ch = static_cast<std::size_t>(effect.Format().Channels);
    slot.InputFrames += frames;
    // Taken from the whole input so far, not added up block by block, so that rounding does not
    // pile up. If an effect halved the length and rounded down, two blocks of 3 frames would add
    // up to 1 + 1 = 2, while 6 frames give 3.
    const std::int64_t expected = effect.OutputFrames(slot.InputFrames);
    // Held frames are older than the new ones, so they go in front. Without the clear, a block
    // that leaves nothing over would give them out again next time.
    out.insert(out.begin(), slot.Held.begin(), slot.Held.end());
    slot.Held.clear();
    if (FEnding) {
        // The stream delay is not taken off here, as no later block could bring the missing
        // frames. `effect` refers into the slot, so the slot may be reset only afterwards.
        FinishStream(effect, expected, slot.OutputFrames, out);
        slot = TSlot{}; // the next block starts a new stream
        return;
    }
    // A block gives out what the input so far promises, less the effect's stream delay, so that
    // its length does not depend on the signal. What the effect made beyond that waits here for
    // the next block; at the stream's end what runs past the promised length is dropped, as the
    // whole computation drops it.
    const std::int64_t due = expected - effect.StreamDelay() - slot.OutputFrames;
    // While less input has come than the delay, due is negative: 50 frames in at a delay of 100
    // make it -50. It is raised to 0 before the cast to an unsigned type, and the block gives out
    // nothing. Times ch, as the vectors count values and not frames.
    const std::size_t room = static_cast<std::size_t>(std::max<std::int64_t>(due, 0)) * ch;
    if (out.size() > room) {
        slot.Held.assign(out.begin() + static_cast<std::ptrdiff_t>(room), out.end());
        out.resize(room);
    }
    // Counts what was really given out. If the effect made less than was due, the shortfall is
    // part of what the next block owes.
    slot.OutputFrames += static_cast<std::int64_t>(out.size() / ch);
}

// Takes the next position of the block and returns its slot. A stream goes on only if request and
// format are the same as before; an echo whose delay goes from 200 to 250 ms starts anew, and what
// the old one held is dropped. The reference holds until FSlots is next resized or cleared.
TAudioTransform::TSlot &TAudioTransform::SlotFor(const TEffectRequest &request,
                                                 const TDspFormat &format,
                                                 std::int64_t frames)
{
    // Grows to the position, not just by one: SetSampleRate may have emptied FSlots in the middle
    // of a block while FNextSlot stayed where it was.
    if (FNextSlot >= FSlots.size()) {
        FSlots.resize(FNextSlot + 1);
    }
    TSlot &slot = FSlots[FNextSlot++];
    if (!IsStatefulEffect(request)) {
        slot = TSlot{}; // nothing to continue here in the next block
    } else if (!slot.Effect || !(slot.Request == request) || !SameFormat(slot.Format, format)) {
        slot = TSlot{};
        // `frames` is the length of this first block, not of the stream. If creation throws, the
        // slot stays without an effect and the next block tries again.
        slot.Effect = CreateEffect(request, format, frames);
        slot.Request = request;
        slot.Format = format;
    }
    return slot;
}

void TAudioTransform::MixStereoChannels(TSampleArray &samples,
                                        Single leftFromLeft,
                                        Single leftFromRight,
                                        Single rightFromLeft,
                                        Single rightFromRight)
{
    Apply(samples,
          TStereoMixParams{.LeftFromLeft = leftFromLeft,
                           .LeftFromRight = leftFromRight,
                           .RightFromLeft = rightFromLeft,
                           .RightFromRight = rightFromRight});
}

void TAudioTransform::PitchChange(TSampleArray &samples, Single percent)
{
    Apply(samples, TPitchParams{.Percent = percent});
}

void TAudioTransform::SpeedChange(TSampleArray &samples, Single percent)
{
    Apply(samples, TSpeedParams{.Percent = percent});
}

void TAudioTransform::Amplify(TSampleArray &samples, Single gainPercent)
{
    Apply(samples, TAmplifyParams{.GainPercent = gainPercent});
}

void TAudioTransform::Fade(TSampleArray &samples, Single fromPercent, Single toPercent)
{
    Apply(samples, TFadeParams{.FromPercent = fromPercent, .ToPercent = toPercent});
}

// Sends the same request as NormalizeToPeaks; the two differ only in FKnownPeaks, which is empty
// here.
void TAudioTransform::Normalize(TSampleArray &samples, Single peakPercent, Integer channelMode)
{
    Apply(samples, TNormalizeParams{.PeakPercent = peakPercent, .ChannelMode = channelMode});
}

// The peaks travel to Compute in a member, as the request has no field set for them here. An empty
// list there means that none were given, so a null or empty channelPeaks has to become one 0.0.
// They are cleared afterwards, or the next plain Normalize would use them too.
void TAudioTransform::NormalizeToPeaks(TSampleArray &samples,
                                       Single peakPercent,
                                       Integer channelMode,
                                       const TSampleArray &channelPeaks)
{
    FKnownPeaks = ValuesOf(channelPeaks);
    if (FKnownPeaks.empty()) {
        FKnownPeaks.push_back(0.0f); // no peak known: silence, which keeps its level
    }
    Apply(samples, TNormalizeParams{.PeakPercent = peakPercent, .ChannelMode = channelMode});
    FKnownPeaks.clear();
}

void TAudioTransform::Vibrato(TSampleArray &samples,
                              Single depthPercent,
                              Single rateHz,
                              Single phaseDegrees)
{
    Apply(samples,
          TVibratoParams{
              .DepthPercent = depthPercent, .RateHz = rateHz, .PhaseDegrees = phaseDegrees});
}

void TAudioTransform::DynamicRangeCompressor(TSampleArray &samples,
                                             Single thresholdDb,
                                             Single ratePercent,
                                             Single outputPercent)
{
    Apply(samples,
          TCompressorParams{.ThresholdDb = thresholdDb,
                            .RatePercent = ratePercent,
                            .OutputPercent = outputPercent});
}

void TAudioTransform::NoiseReduction(TSampleArray &samples,
                                     Single thresholdDb,
                                     Single ratePercent,
                                     Single rmsTimeMs)
{
    Apply(samples,
          TNoiseReductionParams{
              .ThresholdDb = thresholdDb, .RatePercent = ratePercent, .RmsTimeMs = rmsTimeMs});
}

void TAudioTransform::Echo(TSampleArray &samples,
                           Single delayMs,
                           Single mixPercent,
                           Single feedbackPercent)
{
    Apply(samples,
          TEchoParams{
              .DelayMs = delayMs, .MixPercent = mixPercent, .FeedbackPercent = feedbackPercent});
}

// Takes the same six arguments as Chorus, so the parameter struct is all that tells the two
// requests apart.
void TAudioTransform::Flanger(TSampleArray &samples,
                              Single delayRate,
                              Single mixPercent,
                              Single feedbackPercent,
                              Single sweepDepth,
                              Single sweepRatePercent,
                              Single sweepPhaseDegrees)
{
    Apply(samples,
          TFlangerParams{.DelayRate = delayRate,
                         .MixPercent = mixPercent,
                         .FeedbackPercent = feedbackPercent,
                         .SweepDepth = sweepDepth,
                         .SweepRatePercent = sweepRatePercent,
                         .SweepPhaseDegrees = sweepPhaseDegrees});
}

void TAudioTransform::Chorus(TSampleArray &samples,
                             Single delayRate,
                             Single mixPercent,
                             Single feedbackPercent,
                             Single sweepDepth,
                             Single sweepRatePercent,
                             Single sweepPhaseDegrees)
{
    Apply(samples,
          TChorusParams{.DelayRate = delayRate,
                        .MixPercent = mixPercent,
                        .FeedbackPercent = feedbackPercent,
                        .SweepDepth = sweepDepth,
                        .SweepRatePercent = sweepRatePercent,
                        .SweepPhaseDegrees = sweepPhaseDegrees});
}

void TAudioTransform::Phaser(TSampleArray &samples,
                             Single delayMs,
                             Single mixPercent,
                             Single feedbackPercent)
{
    Apply(samples,
          TPhaserParams{
              .DelayMs = delayMs, .MixPercent = mixPercent, .FeedbackPercent = feedbackPercent});
}

void TAudioTransform::Reverb(TSampleArray &samples,
                             Single delayMs,
                             Single mixPercent,
                             Single feedbackPercent,
                             Single reverbGainPercent,
                             Single reverbFrequencyHz,
                             Integer taps)
{
    Apply(samples,
          TReverbParams{.DelayMs = delayMs,
                        .MixPercent = mixPercent,
                        .FeedbackPercent = feedbackPercent,
                        .ReverbGainPercent = reverbGainPercent,
                        .ReverbFrequencyHz = reverbFrequencyHz,
                        .Taps = taps});
}

void TAudioTransform::LowPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent)
{
    Apply(samples,
          TLowPassParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
}

void TAudioTransform::HighPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent)
{
    Apply(samples,
          THighPassParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
}

void TAudioTransform::BandPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent)
{
    Apply(samples,
          TBandPassParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
}

void TAudioTransform::Notch(TSampleArray &samples, Single frequencyHz, Single steepnessPercent)
{
    Apply(samples, TNotchParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
}

void TAudioTransform::PeakEQ(TSampleArray &samples,
                             Single gainDb,
                             Single frequencyHz,
                             Single steepnessPercent)
{
    Apply(samples,
          TPeakEqParams{
              .GainDb = gainDb, .FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
}

void TAudioTransform::LowShelf(TSampleArray &samples,
                               Single gainDb,
                               Single frequencyHz,
                               Single steepnessPercent)
{
    // The frequency stands before the gain here, unlike in the argument list and in PeakEQ:
    // designated initialisers must follow the order in which the struct declares its fields.
    Apply(samples,
          TLowShelfParams{
              .FrequencyHz = frequencyHz, .GainDb = gainDb, .SteepnessPercent = steepnessPercent});
}

void TAudioTransform::HighShelf(TSampleArray &samples,
                                Single gainDb,
                                Single frequencyHz,
                                Single steepnessPercent)
{
    Apply(samples,
          THighShelfParams{
              .FrequencyHz = frequencyHz, .GainDb = gainDb, .SteepnessPercent = steepnessPercent});
}

// The lists are copied into the request, because a slot may keep it beyond this call to compare it
// with the next block's. A null array becomes an empty list.
void TAudioTransform::Equalizer(TSampleArray &samples,
                                const TSampleArray &gains,
                                const TSampleArray &centres)
{
    Apply(samples, TEqualizerParams{.Gains = ValuesOf(gains), .Centres = ValuesOf(centres)});
}

TSampleArray TAudioTransform::GetLeftChannel(const TSampleArray &stereo)
{
    if (stereo.IsNull()) {
        return {};
    }
    // An array without a channel count is read as stereo here, while Compute takes such an array
    // as mono.
    const Integer channels = stereo.Channels() > 0 ? stereo.Channels() : 2;
    return TSampleArray::FromValues(
        dsp::ExtractChannel(stereo.Values(), channels, 0), 1, stereo.SampleRate());
}

TSampleArray TAudioTransform::GetRightChannel(const TSampleArray &stereo)
{
    if (stereo.IsNull()) {
        return {};
    }
    const Integer channels = stereo.Channels() > 0 ? stereo.Channels() : 2;
    return TSampleArray::FromValues(
        dsp::ExtractChannel(stereo.Values(), channels, 1), 1, stereo.SampleRate());
}

// The result is null only if both sides are. A single null side goes on as an empty list. The left
// rate wins; the right one serves when the left has none.
TSampleArray TAudioTransform::JoinChannels(const TSampleArray &left, const TSampleArray &right)
{
    if (left.IsNull() && right.IsNull()) {
        return {};
    }
    const Integer rate = left.SampleRate() > 0 ? left.SampleRate() : right.SampleRate();
    return TSampleArray::FromValues(dsp::JoinChannels(ValuesOf(left), ValuesOf(right)), 2, rate);
}

TSampleArray TAudioTransform::MonoToStereo(const TSampleArray &mono)
{
    if (mono.IsNull()) {
        return {};
    }
    if (mono.Channels() == 2) {
        return mono; // already two channels: a copy, not a doubling of the interleaved values
    }
    // With more than two channels the first two are kept and the others dropped: of six channels,
    // 0 and 1 remain. Arrays with one channel, or with no count, go on to the doubling below.
    if (mono.Channels() > 2) {
        return TSampleArray::FromValues(
            dsp::JoinChannels(dsp::ExtractChannel(mono.Values(), mono.Channels(), 0),
                              dsp::ExtractChannel(mono.Values(), mono.Channels(), 1)),
            2,
            mono.SampleRate());
    }
    return TSampleArray::FromValues(dsp::MonoToStereo(mono.Values()), 2, mono.SampleRate());
}
