/*
 * Keeps one fixed table of the effects a favourite can run and answers lookups on it by name, by
 * position and by pointer. An entry is either an effect with a dialog and parameters or an instant
 * effect with neither, and the variant in Effect decides which path Dialog and Apply take. The
 * text functions turn stored settings into a parameter list and check such a list before it is
 * used.
 */
#include "effects/favorites/favorite_kinds.h"

#include <array>

namespace {

// The parameter count is the number of rows in the effect's dialog. Adding a row therefore raises
// the count, and ParseKindParameters then refuses shorter lists saved earlier.
TFavoriteKind OfEffect(TEffectKind Kind)
{
    return {EffectFacts(Kind).FavoriteFlag,
            static_cast<Integer>(EffectDialogSpec(Kind).Params.size()),
            Kind};
}

TFavoriteKind OfInstant(TInstantEffect Effect)
{
    return {InstantEffectFacts(Effect).FavoriteFlag, 0, Effect};
}

// The order is the kind list's order. Every kind with a dialog takes its parameters in its
// dialog's row order.
const std::array<TFavoriteKind, 23> &Kinds()
{
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid and can be compared.
    static const std::array<TFavoriteKind, 23> kinds = {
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

std::optional<TEffectKind> TFavoriteKind::Dialog() const
{
    if (const TEffectKind *kind = std::get_if<TEffectKind>(&Effect)) {
        return *kind;
    }
    return std::nullopt;
}

// Instant effects ignore Values. For the others at most ParamCount values are passed on: with a
// count of 3 and five values, the first three are used.
void TFavoriteKind::Apply(IAudioEditor2Transform &Transform, const TEffectValues &Values) const
{
    if (const TInstantEffect *instant = std::get_if<TInstantEffect>(&Effect)) {
        InstantEffectFacts(*instant).Editor(Transform);
        return;
    }
    const auto count = std::min(static_cast<std::size_t>(ParamCount), Values.size());
    EffectFacts(std::get<TEffectKind>(Effect))
        .Editor(Transform, TEffectValues(Values.begin(), Values.begin() + count));
}

std::span<const TFavoriteKind> FavoriteKinds()
{
    return Kinds();
}

// The name must match exactly, including letter case. An unknown name gives null, which callers
// have to check.
const TFavoriteKind *FindFavoriteKind(const QString &Flag)
{
    for (const TFavoriteKind &kind : Kinds()) {
        if (Flag == QStringView(kind.Flag)) {
            return &kind;
        }
    }
    return nullptr;
}

// Compares addresses, not contents, so a copy of an entry gives -1; pass a pointer obtained from
// this table.
Integer FavoriteKindIndex(const TFavoriteKind *Kind)
{
    for (std::size_t i = 0; i < Kinds().size(); ++i) {
        if (&Kinds()[i] == Kind) {
            return static_cast<Integer>(i);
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

TEffectValues StoredKindParams(const TFavoriteKind &Kind, const TGlobalVars &Vars)
{
    const std::optional<TEffectKind> dialog = Kind.Dialog();
    if (!dialog) {
        return {};
    }
    // The dialog's rows name the stored values in the favourite's parameter order.
    TEffectValues values = StoredEffectValues(*dialog, Vars);
    values.resize(static_cast<std::size_t>(Kind.ParamCount));
    return values;
}

// Joins the stored values with commas and no blanks, so 10, 20 and 30 become "10,20,30". A kind
// without a dialog gives an empty text.
QString DefaultParameterText(const TFavoriteKind &Kind, const TGlobalVars &Vars)
{
    QStringList items;
    for (const Integer value : StoredKindParams(Kind, Vars)) {
        items.append(QString::number(value));
    }
    return items.join(QLatin1Char(','));
}

// Too few values raise an error, while surplus ones are dropped. For a kind with three parameters,
// two values raise and five are cut to the first three. A kind without parameters never looks at
// the text.
TEffectValues ParseKindParameters(const TFavoriteKind &Kind, const QString &Text)
{
    if (Kind.ParamCount == 0) {
        return {};
    }
    TEffectValues values = ParseFavoriteParameters(Text);
    if (values.size() < static_cast<std::size_t>(Kind.ParamCount)) {
        throw EFavoriteError(
            QStringLiteral("The effect \"%1\" needs %2 parameters, but \"%3\" gives only %4.")
                .arg(QString::fromUtf16(Kind.Flag))
                .arg(Kind.ParamCount)
                .arg(Text)
                .arg(values.size()));
    }
    values.resize(static_cast<std::size_t>(Kind.ParamCount));
    return values;
}
