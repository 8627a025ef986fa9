#pragma once

// The 23 kinds a favourite can be: the name stored as its "Flag", how many parameters it takes,
// and the effect it applies: an effect of the effect table, whose dialog edits the parameters
// (its rows name the stored values the parameters default to, in parameter order), or an
// instant effect, which takes none and has no dialog. One table serves the run time (applying
// with the favourite's own values, or with the stored values its dialog confirmed) and the
// favourites editor (the kind list and the default parameter texts).

#include "effects/dialogs/effect_table.h"
#include "effects/favorites/favorite_params.h"
#include "program/settings/global_vars.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>

class IAudioEditor2Transform;

struct TFavoriteKind
{
    const char16_t *Flag;
    Integer ParamCount;
    /// What the kind applies: a dialog's effect with the favourite's values, or an instant
    /// effect (Invert, Reverse) with none.
    std::variant<TEffectKind, TInstantEffect> Effect;

    /// The effect dialog that edits the parameters; none for an instant effect.
    std::optional<TEffectKind> Dialog() const;
    /// Calls the kind's transform with the first ParamCount of Values.
    void Apply(IAudioEditor2Transform &Transform, const TEffectValues &Values) const;
};

/// The kinds in the order of the editor's kind list.
std::span<const TFavoriteKind> FavoriteKinds();

/// The kind whose name equals Flag exactly; null for none.
const TFavoriteKind *FindFavoriteKind(const QString &Flag);

/// The kind's place in the kind list; -1 for null.
Integer FavoriteKindIndex(const TFavoriteKind *Kind);

/// The 23 names in list order.
QStringList FavoriteKindNames();

/// The kind's stored values from Vars, in parameter order; none for an instant effect.
TEffectValues StoredKindParams(const TFavoriteKind &Kind, const TGlobalVars &Vars);

/// The stored values in decimal joined by ","; empty for Invert and Reverse.
QString DefaultParameterText(const TFavoriteKind &Kind, const TGlobalVars &Vars);

/// The kind's parameters parsed from Text (ParseFavoriteParameters): its first ParamCount
/// values. A list shorter than the kind needs raises EFavoriteError; extra items are allowed but
/// not used. Invert and Reverse parse nothing and take no values.
TEffectValues ParseKindParameters(const TFavoriteKind &Kind, const QString &Text);
