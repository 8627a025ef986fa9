#include "effects/favorites/favorite_kinds.h"

#include "effects/dialogs/effect_table.h"

namespace {

TFavoriteKind OfEffect(TEffectKind Kind)
{
    return {EffectFacts(Kind).FavoriteFlag,
            static_cast<Integer>(EffectDialogSpec(Kind).Params.size()),
            Kind,
            nullptr};
}

TFavoriteKind OfInstant(TInstantEffect Effect)
{
    const TInstantEffectFacts &facts = InstantEffectFacts(Effect);
    return {facts.FavoriteFlag, 0, NoEffectDialog, facts.Editor};
}

// The order is the kind list's order and the dispatcher's: a stored "Flag" is looked up here.
// Every kind with a dialog takes its parameters in its dialog's row order.
const std::array<TFavoriteKind, FavoriteKindCount> &Kinds()
{
    static const std::array<TFavoriteKind, FavoriteKindCount> kinds = {
        OfEffect(ekEcho),       OfEffect(ekVibrato),        OfEffect(ekReverb),
        OfEffect(ekAmplify),    OfEffect(ekCrossFade),      OfEffect(ekNormalize),
        OfEffect(ekCompressor), OfEffect(ekChorus),         OfEffect(ekFlanger),
        OfEffect(ekPhaser),     OfEffect(ekSpeedChange),    OfEffect(ekPitchChange),
        OfEffect(ekPeakEQ),     OfEffect(ekNotch),          OfEffect(ekBandPass),
        OfEffect(ekLowPass),    OfEffect(ekHighPass),       OfEffect(ekLowShelf),
        OfEffect(ekHighShelf),  OfEffect(ekMixStereo),      OfInstant(ieInvert),
        OfInstant(ieReverse),   OfEffect(ekNoiseReduction),
    };
    return kinds;
}

} // namespace

void TFavoriteKind::Apply(IAudioEditor2Transform &Transform,
                          const TFavoriteParamArray &Params) const
{
    if (Fixed != nullptr) {
        Fixed(Transform);
        return;
    }
    const auto count = static_cast<std::size_t>(ParamCount);
    EffectFacts(static_cast<TEffectKind>(Dialog))
        .Editor(Transform, TEffectValues(Params.begin(), Params.begin() + count));
}

const TFavoriteKind &FavoriteKind(Integer Index)
{
    if (Index < 0 || Index >= FavoriteKindCount) {
        throw EFavoriteError(QStringLiteral("There is no effect kind %1.").arg(Index));
    }
    return Kinds()[static_cast<std::size_t>(Index)];
}

Integer FindFavoriteKind(const QString &Flag)
{
    for (Integer i = 0; i < FavoriteKindCount; ++i) {
        if (Flag == QStringView(Kinds()[static_cast<std::size_t>(i)].Flag)) {
            return i;
        }
    }
    return -1;
}

QStringList FavoriteKindNames()
{
    QStringList names;
    for (const TFavoriteKind &kind : Kinds()) {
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
