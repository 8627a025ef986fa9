#pragma once

// The array effect processor `TAudioTransform2`, the file reader and writer `TAudioFile2` and the
// file information object `TAudioInformation2`.

#include "vendor_audio/audio_types.h"
#include "vendor_audio/lame_encoder.h"
#include "vendor_audio/sample_array.h"

class IAudioTransform2Events
{
public:
    virtual ~IAudioTransform2Events() = default;
    virtual void OnTransformBlock(Integer percent) { (void)percent; }
    /// After every computation that raised OnTransformBlock, also a failing one.
    virtual void OnEndTransform() {}
};

/// Effects on an array the caller holds. Every effect takes the array by reference, then the
/// values of the editor transform of the same name in the same order, except LowShelf and
/// HighShelf, which take the gain first. Afterwards the array holds the result (SpeedChange
/// changes its length) or is null when the computation failed; a failed computation does not
/// throw; a result that would not fit in the memory available fails the same way. The array's
/// own channels and rate are used when it carries them; otherwise it is taken as mono at the
/// rate of SetSampleRate (44100 until set).
///
/// Block mode: the calls between SetBlockMode(true) and SetBlockMode(false) form one block's
/// chain, and the n-th call of a chain continues the filter, delay, modulation, dynamics and
/// resampling state of the n-th call of the previous chain when it is the same effect with the
/// same values on the same layout. A stream processed block by block therefore sounds as if
/// processed at once (Normalize, which scales by the whole stream's peak, takes that peak from
/// a first pass through NormalizeToPeaks). Leaving block mode keeps that state for the next
/// chain; SetSampleRate starts a new stream (set it before each file). A call outside block
/// mode stands alone and leaves the stream as it is.
///
/// End of a stream: SpeedChange and PitchChange hold back the end of each block (PitchChange
/// about half a second, so that every block's output length follows from the input lengths
/// alone and both halves of a block come out equally long). A chain whose first call gets an
/// empty (not null) array ends the stream: every call of that chain returns what its effect
/// still held back, after the output for the array it was given (so an empty array gives the
/// tail, and the next effect of the chain takes that tail and ends in turn). Written after the
/// last block, that chain's result makes the stream exactly as long as the whole input
/// processed at once. The next chain starts a new stream.
class IAudioTransform2
{
public:
    virtual ~IAudioTransform2() = default;
    virtual void SetEvents(IAudioTransform2Events *sink) = 0;
    virtual void SetSampleRate(Integer sampleRate) = 0;
    virtual void SetBlockMode(WordBool blockMode) = 0;

    virtual void MixStereoChannels(TSampleArray &samples,
                                   Single leftFromLeft,
                                   Single leftFromRight,
                                   Single rightFromLeft,
                                   Single rightFromRight)
        = 0;
    virtual void PitchChange(TSampleArray &samples, Single percent) = 0;
    virtual void SpeedChange(TSampleArray &samples, Single percent) = 0;
    virtual void Amplify(TSampleArray &samples, Single gainPercent) = 0;
    virtual void Fade(TSampleArray &samples, Single fromPercent, Single toPercent) = 0;
    virtual void Normalize(TSampleArray &samples, Single peakPercent, Integer channelMode) = 0;
    /// Normalize with the absolute peak of each channel known beforehand (channelPeaks, one value
    /// per channel), instead of the array's own: a stream normalized block by block after a first
    /// pass measured its peaks is scaled throughout by the one gain the whole stream gives.
    virtual void NormalizeToPeaks(TSampleArray &samples,
                                  Single peakPercent,
                                  Integer channelMode,
                                  const TSampleArray &channelPeaks)
        = 0;
    virtual void
    Vibrato(TSampleArray &samples, Single depthPercent, Single rateHz, Single phaseDegrees)
        = 0;
    virtual void DynamicRangeCompressor(TSampleArray &samples,
                                        Single thresholdDb,
                                        Single ratePercent,
                                        Single outputPercent)
        = 0;
    virtual void
    NoiseReduction(TSampleArray &samples, Single thresholdDb, Single ratePercent, Single rmsTimeMs)
        = 0;
    virtual void
    Echo(TSampleArray &samples, Single delayMs, Single mixPercent, Single feedbackPercent)
        = 0;
    virtual void Flanger(TSampleArray &samples,
                         Single delayRate,
                         Single mixPercent,
                         Single feedbackPercent,
                         Single sweepDepth,
                         Single sweepRatePercent,
                         Single sweepPhaseDegrees)
        = 0;
    virtual void Chorus(TSampleArray &samples,
                        Single delayRate,
                        Single mixPercent,
                        Single feedbackPercent,
                        Single sweepDepth,
                        Single sweepRatePercent,
                        Single sweepPhaseDegrees)
        = 0;
    virtual void
    Phaser(TSampleArray &samples, Single delayMs, Single mixPercent, Single feedbackPercent)
        = 0;
    virtual void Reverb(TSampleArray &samples,
                        Single delayMs,
                        Single mixPercent,
                        Single feedbackPercent,
                        Single reverbGainPercent,
                        Single reverbFrequencyHz,
                        Integer taps)
        = 0;
    virtual void LowPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) = 0;
    virtual void HighPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) = 0;
    virtual void BandPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) = 0;
    virtual void Notch(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) = 0;
    virtual void
    PeakEQ(TSampleArray &samples, Single gainDb, Single frequencyHz, Single steepnessPercent)
        = 0;
    virtual void
    LowShelf(TSampleArray &samples, Single gainDb, Single frequencyHz, Single steepnessPercent)
        = 0;
    virtual void
    HighShelf(TSampleArray &samples, Single gainDb, Single frequencyHz, Single steepnessPercent)
        = 0;
    virtual void
    Equalizer(TSampleArray &samples, const TSampleArray &gains, const TSampleArray &centres)
        = 0;

    // Channel operations return new arrays (2-channel input for the first two).
    virtual TSampleArray GetLeftChannel(const TSampleArray &stereo) = 0;
    virtual TSampleArray GetRightChannel(const TSampleArray &stereo) = 0;
    virtual TSampleArray JoinChannels(const TSampleArray &left, const TSampleArray &right) = 0;
    virtual TSampleArray MonoToStereo(const TSampleArray &mono) = 0;
};

/// Reader and writer of one audio file at a time.
///
/// Reading: OpenRead decodes any supported file (flags: pass 0, 1) and fails with EAudioFileError
/// on a missing, damaged, truncated or unsupported file. Read(count) returns at most `count`
/// values (whole frames), carrying the file's channels and rate; an empty array at the end. A
/// count below the channel count holds no whole frame and fails with EAudioArgumentError. The
/// array grows with what is decoded, so a large count costs no more than the file holds; values
/// that would not fit in the memory available fail with EAudioArgumentError.
///
/// Writing: the output format is set before OpenWrite (SetWaveFormat, SetFormatFromFile,
/// SetMP3Format, SetMP3Encoder, SetOGGFormat, SetWMAProfile; WAV 44100 Hz stereo 16 bits until
/// set) and its extension-independent: the last setter wins. Mode 1 (recorder) and 0 (batch) both
/// write to a temporary file beside the target that replaces it at Close, so a failed write never
/// destroys an existing file. Write converts its array from the array's own channels and rate, or
/// from SetInputFormat when it carries none, to the output format. GetSampleRate and GetChannels
/// of a writer answer the output format.
class IAudioFile2
{
public:
    virtual ~IAudioFile2() = default;
    /// Reads what can be decoded of a damaged file, as the editor's Open does: once Read gave the
    /// end, GetMissingFrames and GetLeftOutDamage say what it lacked.
    virtual void OpenRead(const QString &fileName, Integer flags1, Integer flags2) = 0;
    virtual void OpenWrite(const QString &fileName, Integer mode) = 0;
    virtual TSampleArray Read(Integer count) = 0;
    /// Once Read gave the end of the file opened with OpenRead: the frames (per channel) missing
    /// at its end when it was cut short, or MissingFramesUnknown when it does not tell how many;
    /// 0 for a whole file (as IAudioEditor2FileInfo::GetMissingFrames).
    virtual Int64 GetMissingFrames() = 0;
    /// Once Read gave the end: what of the file was damaged and left out while the rest was read,
    /// in words; empty when nothing was (as IAudioEditor2FileInfo::GetLeftOutDamage).
    virtual QString GetLeftOutDamage() = 0;
    virtual void Write(const TSampleArray &samples) = 0;
    /// Finishes a written file (headers, trailer, tags) or releases a read one.
    virtual void Close() = 0;
    /// Drops a file being written without finishing it: nothing is left under its name, and an
    /// old file of that name stays as it was. Releases a read file as Close does.
    virtual void Abandon() = 0;

    /// Frames per channel of the opened file.
    virtual Integer GetLength() = 0;
    virtual Integer GetFileSampleRate() = 0;
    virtual Integer GetFileChannels() = 0;
    /// Bits per second of the file's audio stream.
    virtual Integer GetFileBitrate() = 0;
    virtual Integer GetSampleRate() = 0;
    virtual Integer GetChannels() = 0;

    virtual void SetWaveFormat(Integer sampleRate, Integer channels, Integer bits) = 0;
    /// The format of an existing file (WAV sources: rate, channels, bits; other files: WAV in
    /// their rate and channels at 16 bits).
    virtual void SetFormatFromFile(const QString &fileName) = 0;
    virtual void SetMP3Format(Integer sampleRate, Integer kbps, Integer channels) = 0;
    virtual void SetMP3Encoder(IAudioFile2LameEnc &encoder) = 0;
    virtual void SetOGGFormat(Integer sampleRate,
                              Integer channels,
                              Integer kbps,
                              Integer minKbps,
                              Integer maxKbps,
                              Smallint quality)
        = 0;
    virtual void SetWMAProfile(Integer profile) = 0;
    virtual void SetInputFormat(Integer sampleRate, Integer channels) = 0;
    /// Whether the MP3 encoder accepts the combination (MPEG rate and bit-rate tables, 1 or 2
    /// channels).
    virtual WordBool CanWriteMP3(Integer sampleRate, Integer kbps, Integer channels) = 0;
    /// Whether the Vorbis encoder accepts the combination (tried on the encoder itself).
    virtual WordBool CanWriteOGG(
        Integer sampleRate, Integer channels, Integer kbps, Integer minKbps, Integer maxKbps)
        = 0;
    /// True (set once at creation): OpenWrite replaces an existing file without asking.
    virtual void SetOptionFlag(WordBool flag) = 0;
};

/// Facts and tags of a file, and copying those tags into another file.
class IAudioInformation2
{
public:
    virtual ~IAudioInformation2() = default;
    virtual void Open(const QString &fileName) = 0;
    /// Frames per channel, in the file's own rate.
    virtual Integer GetLength() = 0;
    /// Writes the tags read by Open into `fileName` (rewritten through a temporary file, audio
    /// untouched).
    virtual void SaveTo(const QString &fileName) = 0;
    virtual void SetOptionFlag(WordBool flag) = 0;
};
