#include "vendor_audio/fakes/fake_audio_components.h"

void TFakeAudioTransform::Effect(QStringView name, TSampleArray &s, QVariantList args)
{
    const QString full = QStringLiteral("Transform2.") + name.toString();
    args.prepend(QVariant::fromValue(s));
    struct TEnd
    {
        IAudioTransform2Events *Events;
        bool Started;
        ~TEnd()
        {
            if (Started && Events) {
                Events->OnEndTransform();
            }
        }
    } end{FEvents, !FSteps.isEmpty()};
    for (Integer p : FSteps) {
        if (FEvents) {
            FEvents->OnTransformBlock(p);
        }
    }
    FLog.Note(full, std::move(args));
    if (Failed(FLog.TakeFailure(full))) {
        s.Clear();
    }
}

void TFakeAudioTransform::MixStereoChannels(TSampleArray &samples,
                                            Single leftFromLeft,
                                            Single leftFromRight,
                                            Single rightFromLeft,
                                            Single rightFromRight)
{
    Effect(u"MixStereoChannels",
           samples,
           {leftFromLeft, leftFromRight, rightFromLeft, rightFromRight});
}
void TFakeAudioTransform::PitchChange(TSampleArray &samples, Single percent)
{
    Effect(u"PitchChange", samples, {percent});
}
void TFakeAudioTransform::SpeedChange(TSampleArray &samples, Single percent)
{
    Effect(u"SpeedChange", samples, {percent});
}
void TFakeAudioTransform::Amplify(TSampleArray &samples, Single gainPercent)
{
    Effect(u"Amplify", samples, {gainPercent});
}
void TFakeAudioTransform::Fade(TSampleArray &samples, Single fromPercent, Single toPercent)
{
    Effect(u"Fade", samples, {fromPercent, toPercent});
}
void TFakeAudioTransform::Normalize(TSampleArray &samples, Single peakPercent, Integer channelMode)
{
    Effect(u"Normalize", samples, {peakPercent, channelMode});
}
void TFakeAudioTransform::NormalizeToPeaks(TSampleArray &samples,
                                           Single peakPercent,
                                           Integer channelMode,
                                           const TSampleArray &channelPeaks)
{
    Effect(u"NormalizeToPeaks",
           samples,
           {peakPercent, channelMode, QVariant::fromValue(channelPeaks)});
}
void TFakeAudioTransform::Vibrato(TSampleArray &samples,
                                  Single depthPercent,
                                  Single rateHz,
                                  Single phaseDegrees)
{
    Effect(u"Vibrato", samples, {depthPercent, rateHz, phaseDegrees});
}
void TFakeAudioTransform::DynamicRangeCompressor(TSampleArray &samples,
                                                 Single thresholdDb,
                                                 Single ratePercent,
                                                 Single outputPercent)
{
    Effect(u"DynamicRangeCompressor", samples, {thresholdDb, ratePercent, outputPercent});
}
void TFakeAudioTransform::NoiseReduction(TSampleArray &samples,
                                         Single thresholdDb,
                                         Single ratePercent,
                                         Single rmsTimeMs)
{
    Effect(u"NoiseReduction", samples, {thresholdDb, ratePercent, rmsTimeMs});
}
void TFakeAudioTransform::Echo(TSampleArray &samples,
                               Single delayMs,
                               Single mixPercent,
                               Single feedbackPercent)
{
    Effect(u"Echo", samples, {delayMs, mixPercent, feedbackPercent});
}
void TFakeAudioTransform::Flanger(TSampleArray &samples,
                                  Single delayRate,
                                  Single mixPercent,
                                  Single feedbackPercent,
                                  Single sweepDepth,
                                  Single sweepRatePercent,
                                  Single sweepPhaseDegrees)
{
    Effect(
        u"Flanger",
        samples,
        {delayRate, mixPercent, feedbackPercent, sweepDepth, sweepRatePercent, sweepPhaseDegrees});
}
void TFakeAudioTransform::Chorus(TSampleArray &samples,
                                 Single delayRate,
                                 Single mixPercent,
                                 Single feedbackPercent,
                                 Single sweepDepth,
                                 Single sweepRatePercent,
                                 Single sweepPhaseDegrees)
{
    Effect(
        u"Chorus",
        samples,
        {delayRate, mixPercent, feedbackPercent, sweepDepth, sweepRatePercent, sweepPhaseDegrees});
}
void TFakeAudioTransform::Phaser(TSampleArray &samples,
                                 Single delayMs,
                                 Single mixPercent,
                                 Single feedbackPercent)
{
    Effect(u"Phaser", samples, {delayMs, mixPercent, feedbackPercent});
}
void TFakeAudioTransform::Reverb(TSampleArray &samples,
                                 Single delayMs,
                                 Single mixPercent,
                                 Single feedbackPercent,
                                 Single reverbGainPercent,
                                 Single reverbFrequencyHz,
                                 Integer taps)
{
    Effect(u"Reverb",
           samples,
           {delayMs, mixPercent, feedbackPercent, reverbGainPercent, reverbFrequencyHz, taps});
}
void TFakeAudioTransform::LowPass(TSampleArray &samples,
                                  Single frequencyHz,
                                  Single steepnessPercent)
{
    Effect(u"LowPass", samples, {frequencyHz, steepnessPercent});
}
void TFakeAudioTransform::HighPass(TSampleArray &samples,
                                   Single frequencyHz,
                                   Single steepnessPercent)
{
    Effect(u"HighPass", samples, {frequencyHz, steepnessPercent});
}
void TFakeAudioTransform::BandPass(TSampleArray &samples,
                                   Single frequencyHz,
                                   Single steepnessPercent)
{
    Effect(u"BandPass", samples, {frequencyHz, steepnessPercent});
}
void TFakeAudioTransform::Notch(TSampleArray &samples, Single frequencyHz, Single steepnessPercent)
{
    Effect(u"Notch", samples, {frequencyHz, steepnessPercent});
}
void TFakeAudioTransform::PeakEQ(TSampleArray &samples,
                                 Single gainDb,
                                 Single frequencyHz,
                                 Single steepnessPercent)
{
    Effect(u"PeakEQ", samples, {gainDb, frequencyHz, steepnessPercent});
}
void TFakeAudioTransform::LowShelf(TSampleArray &samples,
                                   Single gainDb,
                                   Single frequencyHz,
                                   Single steepnessPercent)
{
    Effect(u"LowShelf", samples, {gainDb, frequencyHz, steepnessPercent});
}
void TFakeAudioTransform::HighShelf(TSampleArray &samples,
                                    Single gainDb,
                                    Single frequencyHz,
                                    Single steepnessPercent)
{
    Effect(u"HighShelf", samples, {gainDb, frequencyHz, steepnessPercent});
}
void TFakeAudioTransform::Equalizer(TSampleArray &samples,
                                    const TSampleArray &gains,
                                    const TSampleArray &centres)
{
    Effect(u"Equalizer", samples, {QVariant::fromValue(gains), QVariant::fromValue(centres)});
}

namespace {

TSampleArray Channel(const TSampleArray &stereo, std::size_t which)
{
    std::vector<float> out;
    out.reserve(stereo.Count() / 2);
    for (std::size_t i = which; i + (1 - which) < stereo.Count(); i += 2) {
        out.push_back(stereo[i]);
    }
    return TSampleArray::FromValues(std::move(out), 1, stereo.SampleRate());
}

} // namespace

TSampleArray TFakeAudioTransform::GetLeftChannel(const TSampleArray &stereo)
{
    return FLog.Answer<TSampleArray>(QStringLiteral("Transform2.GetLeftChannel"),
                                     {QVariant::fromValue(stereo)},
                                     Channel(stereo, 0));
}

TSampleArray TFakeAudioTransform::GetRightChannel(const TSampleArray &stereo)
{
    return FLog.Answer<TSampleArray>(QStringLiteral("Transform2.GetRightChannel"),
                                     {QVariant::fromValue(stereo)},
                                     Channel(stereo, 1));
}

TSampleArray TFakeAudioTransform::JoinChannels(const TSampleArray &left, const TSampleArray &right)
{
    const std::size_t n = std::min(left.Count(), right.Count());
    std::vector<float> out(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return FLog.Answer<TSampleArray>(
        QStringLiteral("Transform2.JoinChannels"),
        {QVariant::fromValue(left), QVariant::fromValue(right)},
        TSampleArray::FromValues(std::move(out), 2, left.SampleRate()));
}

TSampleArray TFakeAudioTransform::MonoToStereo(const TSampleArray &mono)
{
    std::vector<float> out(mono.Count() * 2);
    for (std::size_t i = 0; i < mono.Count(); ++i) {
        out[2 * i] = out[2 * i + 1] = mono[i];
    }
    return FLog.Answer<TSampleArray>(
        QStringLiteral("Transform2.MonoToStereo"),
        {QVariant::fromValue(mono)},
        TSampleArray::FromValues(std::move(out), 2, mono.SampleRate()));
}

TSampleArray TFakeAudioFile::Read(Integer count)
{
    return FLog.Answer<TSampleArray>(
        FPrefix + QStringLiteral("Read"), {count}, TSampleArray::Empty());
}
