/*
 * Turns each block delivered by the observed source into 16-bit stereo and measures its loudness.
 * The observer's data hook brings a block into DataReceived, which sets up the convertor for that
 * block, converts it and hands the result to Measure. DataChanged then publishes the same
 * converted bytes to the attached observers before raising OnDataChanged, so a handler reads peaks
 * and samples that belong to the block just sent on.
 */
#include "audio_io/levels/audio_control_source.h"

#include <cstdlib>
#include <cstring>

namespace {

/// A sample's magnitude on the peak scale: -32768 is as loud as 32767, not silent.
Word Magnitude(std::int16_t sample)
{
    // Widening to Integer first lets std::abs yield 32768 for -32768; the cap then brings that to
    // 32767.
    return static_cast<Word>(std::min(std::abs(Integer(sample)), 32767));
}

} // namespace

TdeAudioControlSource::TdeAudioControlSource(TComponent *AOwner)
    : TComponent(AOwner)
    , FConvertor(new TdeAudioConvertor(this))
    , FObserver(new TdeAudioObserver(this))
    , FSubject(new TdeAudioSubject(this, FConvertor->FormatOut()))
{
    FConvertor->SetRequestRealTime(false);
    // Until the first block the published format is 16-bit stereo at 11025 Hz.
    TdeWaveFormat *initial = FConvertor->FormatOut();
    initial->SetBitsPerSample(16);
    initial->SetBlockAlign(4);
    initial->SetAvgBytesPerSec(44100);
    FObserver->DataHook = TdeAudioObserver::TDataHook(this, &TdeAudioControlSource::DataReceived);
    FSubject->OnObserverError = TObserverErrorEvent(this, &TdeAudioControlSource::DoObserverError);
}

TdeAudioControlSource::~TdeAudioControlSource()
{
    // Unhooks from the source while the sample vectors that Measure writes to still exist.
    FObserver->SetAudioSource(nullptr);
}

void TdeAudioControlSource::DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size)
{
    TdeWaveFormat *format = Subject->GetFormat();
    // The convertor is inactive while both of its formats change, and the input format is taken
    // anew for each block.
    FConvertor->SetActive(false);
    FConvertor->SetFormatIn(format);
    TdeWaveFormat *out = FConvertor->FormatOut();
    out->SetDefaults();
    out->SetBitsPerSample(16);
    out->SetChannels(2);
    out->SetSamplesPerSec(OutputRate);
    out->SetAvgBytesPerSec(OutputRate * 4);
    out->SetBlockAlign(4);
    FConvertor->SetActive(true);
    FConvertor->Convert(Data, Size);
    Measure(FConvertor->LastOutput(), FConvertor->LastOutputSize());
    DataChanged();
}

void TdeAudioControlSource::Measure(const void *Data, Integer Size)
{
    // Four bytes make one frame, so 10 bytes give 2 frames and the odd 2 bytes are ignored. A null
    // block counts as 0 frames and sets both peaks to 0.
    const Integer frames = Data == nullptr ? 0 : Size / 4;
    FFrameCount = frames;
    // The vectors grow but do not shrink, so after a shorter block the entries past FFrameCount
    // are left from earlier ones.
    if (std::size_t(frames) > FLeftSamples.size()) {
        FLeftSamples.assign(std::size_t(frames), 0);
        FRightSamples.assign(std::size_t(frames), 0);
    }
    Word left = 0;
    Word right = 0;
    const auto *bytes = static_cast<const Byte *>(Data);
    for (Integer i = 0; i < frames; ++i) {
        std::int16_t pair[2];
        // Copying avoids reading through a pointer that may not be aligned for 16-bit values.
        std::memcpy(pair, bytes + std::size_t(i) * 4, sizeof pair);
        FLeftSamples[std::size_t(i)] = pair[0];
        FRightSamples[std::size_t(i)] = pair[1];
        left = std::max(left, Magnitude(pair[0]));
        right = std::max(right, Magnitude(pair[1]));
    }
    FLeftPeak = left;
    FRightPeak = right;
}

void TdeAudioControlSource::DataChanged()
{
    FSubject->Notify(this, FConvertor->LastOutput(), FConvertor->LastOutputSize());
    if (OnDataChanged.Assigned()) {
        OnDataChanged(this);
    }
}

void TdeAudioControlSource::DoObserverError(IdeAudioSubject *Sender,
                                            IdeAudioObserver *Observer,
                                            Exception &E,
                                            bool &RaiseException)
{
    if (OnObserverError.Assigned()) {
        OnObserverError(Sender, Observer, E, RaiseException);
    }
}
