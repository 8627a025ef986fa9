#include "effects/favorites/favorite_kinds.h"

#include "vendor_audio/audio_editor.h"

namespace {

Single P(const TFavoriteParamArray &Params, std::size_t Index)
{
    return static_cast<Single>(Params[Index]);
}

using G = TGlobalVars;
using TTransform = IAudioEditor2Transform;
using TParams = TFavoriteParamArray;

// The order is the kind list's order and the dispatcher's: a stored "Flag" is looked up here.
const TFavoriteKind kKinds[FavoriteKindCount] = {
    {u"Echo",
     3,
     {&G::DefEchoDelayTime, &G::DefEchoMixDepth, &G::DefEchoFeedbackGain},
     [](TTransform &t, const TParams &p) { t.Echo(P(p, 0), P(p, 1), P(p, 2)); }},
    {u"Vibrato",
     3,
     {&G::DefVibratoSweepDepth, &G::DefVibratoSweepRate, &G::DefVibratoSweepPhase},
     [](TTransform &t, const TParams &p) { t.Vibrato(P(p, 0), P(p, 1), P(p, 2)); }},
    {u"Reverb",
     6,
     {&G::DefReverbDelayTime,
      &G::DefReverbMixDepth,
      &G::DefReverbFeedbackGain,
      &G::DefReverbGain,
      &G::DefReverbFrequency,
      &G::DefReverbTaps},
     [](TTransform &t, const TParams &p) {
         t.Reverb(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4), p[5]);
     }},
    {u"Amplify", 1, {&G::DefAmplify}, [](TTransform &t, const TParams &p) { t.Amplify(P(p, 0)); }},
    {u"Fade",
     2,
     {&G::DefFadeInt, &G::DefFadeFin},
     [](TTransform &t, const TParams &p) { t.Fade(P(p, 0), P(p, 1)); }},
    {u"Normalize",
     1,
     {&G::DefNormalize},
     [](TTransform &t, const TParams &p) { t.Normalize(P(p, 0), -1); }},
    {u"Compressor",
     2,
     {&G::DefCompressorThreshold, &G::DefCompressorRate},
     [](TTransform &t, const TParams &p) { t.DynamicRangeCompressor(P(p, 0), P(p, 1), 100.0f); }},
    {u"Chorus",
     6,
     {&G::DefChorusDelayRate,
      &G::DefChorusMixDepth,
      &G::DefChorusFeedbackGain,
      &G::DefChorusSweepDepth,
      &G::DefChorusSweepRate,
      &G::DefChorusSweepPhase},
     [](TTransform &t, const TParams &p) {
         t.Chorus(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4), P(p, 5));
     }},
    {u"Flanger",
     6,
     {&G::DefFlangerDelayRate,
      &G::DefFlangerMixDepth,
      &G::DefFlangerFeedbackGain,
      &G::DefFlangerSweepDepth,
      &G::DefFlangerSweepRate,
      &G::DefFlangerSweepPhase},
     [](TTransform &t, const TParams &p) {
         t.Flanger(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4), P(p, 5));
     }},
    {u"Phaser",
     3,
     {&G::DefPhaserDelayTime, &G::DefPhaserMixDepth, &G::DefPhaserFeedbackGain},
     [](TTransform &t, const TParams &p) { t.Phaser(P(p, 0), P(p, 1), P(p, 2)); }},
    {u"Speed Change",
     1,
     {&G::DefSpeedChange},
     [](TTransform &t, const TParams &p) { t.SpeedChange(P(p, 0)); }},
    {u"Pitch Change",
     1,
     {&G::DefPitchChange},
     [](TTransform &t, const TParams &p) { t.PitchChange(P(p, 0)); }},
    // Stored as frequency, steepness, gain; the transform takes the gain first.
    {u"PeakEQ",
     3,
     {&G::DefPeakEQFrequency, &G::DefPeakEQSteepness, &G::DefPeakEQGain},
     [](TTransform &t, const TParams &p) { t.PeakEQ(P(p, 2), P(p, 0), P(p, 1)); }},
    {u"Notch Filter",
     2,
     {&G::DefNotchFrequency, &G::DefNotchSteepness},
     [](TTransform &t, const TParams &p) { t.Notch(P(p, 0), P(p, 1)); }},
    {u"Band Pass",
     2,
     {&G::DefBandPassFrequency, &G::DefBandPassSteepness},
     [](TTransform &t, const TParams &p) { t.BandPass(P(p, 0), P(p, 1)); }},
    {u"Low Pass",
     2,
     {&G::DefLowPassFrequency, &G::DefLowPassSteepness},
     [](TTransform &t, const TParams &p) { t.LowPass(P(p, 0), P(p, 1)); }},
    {u"High Pass",
     1,
     {&G::DefHighPass},
     [](TTransform &t, const TParams &p) { t.HighPass(P(p, 0), 100.0f); }},
    // The shelves too are stored as frequency, steepness, gain and take the gain second.
    {u"Low Shelf",
     3,
     {&G::DefLowShelfFrequency, &G::DefLowShelfSteepness, &G::DefLowShelfGain},
     [](TTransform &t, const TParams &p) { t.LowShelf(P(p, 0), P(p, 2), P(p, 1)); }},
    {u"High Shelf",
     3,
     {&G::DefHighShelfFrequency, &G::DefHighShelfSteepness, &G::DefHighShelfGain},
     [](TTransform &t, const TParams &p) { t.HighShelf(P(p, 0), P(p, 2), P(p, 1)); }},
    {u"Mix Stereo",
     4,
     {&G::DefMixChanLL, &G::DefMixChanLR, &G::DefMixChanRL, &G::DefMixChanRR},
     [](TTransform &t, const TParams &p) {
         t.MixStereoChannels(P(p, 0), P(p, 1), P(p, 2), P(p, 3));
     }},
    {u"Invert", 0, {}, [](TTransform &t, const TParams &) { t.Invert(); }},
    {u"Reverse", 0, {}, [](TTransform &t, const TParams &) { t.Reverse(); }},
    {u"Noise Reduction",
     3,
     {&G::DefNoiseReductionThreshold, &G::DefNoiseReductionRate, &G::DefNoiseReductionRMSTime},
     [](TTransform &t, const TParams &p) { t.NoiseReduction(P(p, 0), P(p, 1), P(p, 2)); }},
};

} // namespace

const TFavoriteKind &FavoriteKind(Integer Index)
{
    if (Index < 0 || Index >= FavoriteKindCount) {
        throw EFavoriteError(QStringLiteral("There is no effect kind %1.").arg(Index));
    }
    return kKinds[Index];
}

Integer FindFavoriteKind(const QString &Flag)
{
    for (Integer i = 0; i < FavoriteKindCount; ++i) {
        if (Flag == QStringView(kKinds[i].Flag)) {
            return i;
        }
    }
    return -1;
}

QStringList FavoriteKindNames()
{
    QStringList names;
    for (const TFavoriteKind &kind : kKinds) {
        names.append(QString::fromUtf16(kind.Flag));
    }
    return names;
}

TFavoriteParamArray StoredKindParams(Integer Index, const TGlobalVars &Vars)
{
    const TFavoriteKind &kind = FavoriteKind(Index);
    TFavoriteParamArray params{};
    for (Integer i = 0; i < kind.ParamCount; ++i) {
        params[static_cast<std::size_t>(i)] = Vars.*kind.StoredValues[static_cast<std::size_t>(i)];
    }
    return params;
}

QString DefaultParameterText(Integer Index, const TGlobalVars &Vars)
{
    const TFavoriteKind &kind = FavoriteKind(Index);
    const TFavoriteParamArray params = StoredKindParams(Index, Vars);
    QStringList items;
    for (Integer i = 0; i < kind.ParamCount; ++i) {
        items.append(QString::number(params[static_cast<std::size_t>(i)]));
    }
    return items.join(QLatin1Char(','));
}

void ParseKindParameters(Integer Index, const QString &Text)
{
    const TFavoriteKind &kind = FavoriteKind(Index);
    if (kind.ParamCount == 0) {
        return;
    }
    const Integer count = ParseFavoriteParameters(Text);
    if (count < kind.ParamCount) {
        throw EFavoriteError(
            QStringLiteral("The effect \"%1\" needs %2 parameters, but \"%3\" gives only %4.")
                .arg(QString::fromUtf16(kind.Flag))
                .arg(kind.ParamCount)
                .arg(Text)
                .arg(count));
    }
}
