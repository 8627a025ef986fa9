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
            if (Started && Events)
                Events->OnEndTransform();
        }
    } end{FEvents, !FSteps.isEmpty()};
    for (Integer p : FSteps)
        if (FEvents)
            FEvents->OnTransformBlock(p);
    L.Note(full, std::move(args));
    if (Failed(L.TakeFailure(full)))
        s.Clear();
}

void TFakeAudioTransform::MixStereoChannels(TSampleArray &s, Single a, Single b, Single c, Single d)
{
    Effect(u"MixStereoChannels", s, {a, b, c, d});
}
void TFakeAudioTransform::PitchChange(TSampleArray &s, Single p)
{
    Effect(u"PitchChange", s, {p});
}
void TFakeAudioTransform::SpeedChange(TSampleArray &s, Single p)
{
    Effect(u"SpeedChange", s, {p});
}
void TFakeAudioTransform::Amplify(TSampleArray &s, Single g)
{
    Effect(u"Amplify", s, {g});
}
void TFakeAudioTransform::Fade(TSampleArray &s, Single a, Single b)
{
    Effect(u"Fade", s, {a, b});
}
void TFakeAudioTransform::Normalize(TSampleArray &s, Single p, Integer m)
{
    Effect(u"Normalize", s, {p, m});
}
void TFakeAudioTransform::Vibrato(TSampleArray &s, Single a, Single b, Single c)
{
    Effect(u"Vibrato", s, {a, b, c});
}
void TFakeAudioTransform::DynamicRangeCompressor(TSampleArray &s, Single a, Single b, Single c)
{
    Effect(u"DynamicRangeCompressor", s, {a, b, c});
}
void TFakeAudioTransform::NoiseReduction(TSampleArray &s, Single a, Single b, Single c)
{
    Effect(u"NoiseReduction", s, {a, b, c});
}
void TFakeAudioTransform::Echo(TSampleArray &s, Single a, Single b, Single c)
{
    Effect(u"Echo", s, {a, b, c});
}
void TFakeAudioTransform::Flanger(
    TSampleArray &s, Single a, Single b, Single c, Single d, Single e, Single f)
{
    Effect(u"Flanger", s, {a, b, c, d, e, f});
}
void TFakeAudioTransform::Chorus(
    TSampleArray &s, Single a, Single b, Single c, Single d, Single e, Single f)
{
    Effect(u"Chorus", s, {a, b, c, d, e, f});
}
void TFakeAudioTransform::Phaser(TSampleArray &s, Single a, Single b, Single c)
{
    Effect(u"Phaser", s, {a, b, c});
}
void TFakeAudioTransform::Reverb(
    TSampleArray &s, Single a, Single b, Single c, Single d, Single e, Integer t)
{
    Effect(u"Reverb", s, {a, b, c, d, e, t});
}
void TFakeAudioTransform::LowPass(TSampleArray &s, Single f, Single st)
{
    Effect(u"LowPass", s, {f, st});
}
void TFakeAudioTransform::HighPass(TSampleArray &s, Single f, Single st)
{
    Effect(u"HighPass", s, {f, st});
}
void TFakeAudioTransform::BandPass(TSampleArray &s, Single f, Single st)
{
    Effect(u"BandPass", s, {f, st});
}
void TFakeAudioTransform::Notch(TSampleArray &s, Single f, Single st)
{
    Effect(u"Notch", s, {f, st});
}
void TFakeAudioTransform::PeakEQ(TSampleArray &s, Single g, Single f, Single st)
{
    Effect(u"PeakEQ", s, {g, f, st});
}
void TFakeAudioTransform::LowShelf(TSampleArray &s, Single g, Single f, Single st)
{
    Effect(u"LowShelf", s, {g, f, st});
}
void TFakeAudioTransform::HighShelf(TSampleArray &s, Single g, Single f, Single st)
{
    Effect(u"HighShelf", s, {g, f, st});
}
void TFakeAudioTransform::Equalizer(TSampleArray &s, const TSampleArray &g, const TSampleArray &c)
{
    Effect(u"Equalizer", s, {QVariant::fromValue(g), QVariant::fromValue(c)});
}

namespace {

TSampleArray Channel(const TSampleArray &stereo, std::size_t which)
{
    std::vector<float> out;
    out.reserve(stereo.Count() / 2);
    for (std::size_t i = which; i + (1 - which) < stereo.Count(); i += 2)
        out.push_back(stereo[i]);
    return TSampleArray::FromValues(std::move(out), 1, stereo.SampleRate());
}

} // namespace

TSampleArray TFakeAudioTransform::GetLeftChannel(const TSampleArray &stereo)
{
    return L.Answer<TSampleArray>(QStringLiteral("Transform2.GetLeftChannel"),
                                  {QVariant::fromValue(stereo)},
                                  Channel(stereo, 0));
}

TSampleArray TFakeAudioTransform::GetRightChannel(const TSampleArray &stereo)
{
    return L.Answer<TSampleArray>(QStringLiteral("Transform2.GetRightChannel"),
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
    return L.Answer<TSampleArray>(QStringLiteral("Transform2.JoinChannels"),
                                  {QVariant::fromValue(left), QVariant::fromValue(right)},
                                  TSampleArray::FromValues(std::move(out), 2, left.SampleRate()));
}

TSampleArray TFakeAudioTransform::MonoToStereo(const TSampleArray &mono)
{
    std::vector<float> out(mono.Count() * 2);
    for (std::size_t i = 0; i < mono.Count(); ++i)
        out[2 * i] = out[2 * i + 1] = mono[i];
    return L.Answer<TSampleArray>(QStringLiteral("Transform2.MonoToStereo"),
                                  {QVariant::fromValue(mono)},
                                  TSampleArray::FromValues(std::move(out), 2, mono.SampleRate()));
}

TSampleArray TFakeAudioFile::Read(Integer count)
{
    return L.Answer<TSampleArray>(P + QStringLiteral("Read"), {count}, TSampleArray::Empty());
}
