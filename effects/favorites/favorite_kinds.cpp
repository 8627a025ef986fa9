#include "effects/favorites/favorite_kinds.h"

#include "effects/dialogs/effect_kinds.h"
#include "vendor_audio/audio_editor.h"

namespace {

Single P(const TFavoriteParamArray &Params, std::size_t Index)
{
    return static_cast<Single>(Params[Index]);
}

using TTransform = IAudioEditor2Transform;
using TParams = TFavoriteParamArray;

// The order is the kind list's order and the dispatcher's: a stored "Flag" is looked up here.
const TFavoriteKind kKinds[FavoriteKindCount] = {
    {u"Echo",
     3,
     ekEcho,
     [](TTransform &t, const TParams &p) { t.Echo(P(p, 0), P(p, 1), P(p, 2)); }},
    {u"Vibrato",
     3,
     ekVibrato,
     [](TTransform &t, const TParams &p) { t.Vibrato(P(p, 0), P(p, 1), P(p, 2)); }},
    {u"Reverb",
     6,
     ekReverb,
     [](TTransform &t, const TParams &p) {
         t.Reverb(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4), p[5]);
     }},
    {u"Amplify", 1, ekAmplify, [](TTransform &t, const TParams &p) { t.Amplify(P(p, 0)); }},
    {u"Fade", 2, ekCrossFade, [](TTransform &t, const TParams &p) { t.Fade(P(p, 0), P(p, 1)); }},
    {u"Normalize",
     1,
     ekNormalize,
     [](TTransform &t, const TParams &p) { t.Normalize(P(p, 0), -1); }},
    {u"Compressor",
     2,
     ekCompressor,
     [](TTransform &t, const TParams &p) { t.DynamicRangeCompressor(P(p, 0), P(p, 1), 100.0f); }},
    {u"Chorus",
     6,
     ekChorus,
     [](TTransform &t, const TParams &p) {
         t.Chorus(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4), P(p, 5));
     }},
    {u"Flanger",
     6,
     ekFlanger,
     [](TTransform &t, const TParams &p) {
         t.Flanger(P(p, 0), P(p, 1), P(p, 2), P(p, 3), P(p, 4), P(p, 5));
     }},
    {u"Phaser",
     3,
     ekPhaser,
     [](TTransform &t, const TParams &p) { t.Phaser(P(p, 0), P(p, 1), P(p, 2)); }},
    {u"Speed Change",
     1,
     ekSpeedChange,
     [](TTransform &t, const TParams &p) { t.SpeedChange(P(p, 0)); }},
    {u"Pitch Change",
     1,
     ekPitchChange,
     [](TTransform &t, const TParams &p) { t.PitchChange(P(p, 0)); }},
    // Stored as frequency, steepness, gain; the transform takes the gain first.
    {u"PeakEQ",
     3,
     ekPeakEQ,
     [](TTransform &t, const TParams &p) { t.PeakEQ(P(p, 2), P(p, 0), P(p, 1)); }},
    {u"Notch Filter",
     2,
     ekNotch,
     [](TTransform &t, const TParams &p) { t.Notch(P(p, 0), P(p, 1)); }},
    {u"Band Pass",
     2,
     ekBandPass,
     [](TTransform &t, const TParams &p) { t.BandPass(P(p, 0), P(p, 1)); }},
    {u"Low Pass",
     2,
     ekLowPass,
     [](TTransform &t, const TParams &p) { t.LowPass(P(p, 0), P(p, 1)); }},
    {u"High Pass",
     1,
     ekHighPass,
     [](TTransform &t, const TParams &p) { t.HighPass(P(p, 0), 100.0f); }},
    // The shelves too are stored as frequency, steepness, gain and take the gain second.
    {u"Low Shelf",
     3,
     ekLowShelf,
     [](TTransform &t, const TParams &p) { t.LowShelf(P(p, 0), P(p, 2), P(p, 1)); }},
    {u"High Shelf",
     3,
     ekHighShelf,
     [](TTransform &t, const TParams &p) { t.HighShelf(P(p, 0), P(p, 2), P(p, 1)); }},
    {u"Mix Stereo",
     4,
     ekMixStereo,
     [](TTransform &t, const TParams &p) {
         t.MixStereoChannels(P(p, 0), P(p, 1), P(p, 2), P(p, 3));
     }},
    {u"Invert", 0, NoEffectDialog, [](TTransform &t, const TParams &) { t.Invert(); }},
    {u"Reverse", 0, NoEffectDialog, [](TTransform &t, const TParams &) { t.Reverse(); }},
    {u"Noise Reduction",
     3,
     ekNoiseReduction,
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
    if (kind.Dialog == NoEffectDialog) {
        return params;
    }
    // The dialog's rows name the stored values in the favourite's parameter order.
    const std::vector<TEffectParam> &rows
        = EffectDialogSpec(static_cast<TEffectKind>(kind.Dialog)).Params;
    for (Integer i = 0; i < kind.ParamCount && i < static_cast<Integer>(rows.size()); ++i) {
        params[static_cast<std::size_t>(i)] = Vars.*rows[static_cast<std::size_t>(i)].Stored;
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
