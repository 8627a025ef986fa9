#pragma once

// The 23 kinds a favourite can be: the name stored as its "Flag", how many parameters it takes,
// the effect dialog that edits them (whose rows name the stored values the parameters default
// to, in parameter order), and how the parameters reach the editor's transform. One table serves the run time (applying with the
// favourite's own values, or with the stored values its dialog confirmed) and the favourites
// editor (the kind list and the default parameter texts).

#include "effects/favorites/favorite_params.h"
#include "program/settings/global_vars.h"

#include <QString>
#include <QStringList>

#include <array>

class IAudioEditor2Transform;

/// The Dialog of the kinds that have none.
constexpr Integer NoEffectDialog = -1;

struct TFavoriteKind
{
    const char16_t *Flag;
    Integer ParamCount;
    /// The effect dialog (a TEffectKind), or NoEffectDialog.
    Integer Dialog;
    /// The transform of a kind without parameters (Invert, Reverse: their instant effect's);
    /// null for the others, which apply their dialog's effect (both in effect_table.h).
    void (*Fixed)(IAudioEditor2Transform &Transform);
    /// Calls the kind's transform with the first ParamCount entries of Params.
    void Apply(IAudioEditor2Transform &Transform, const TFavoriteParamArray &Params) const;
};

/// Positions of the kinds that take no parameters and never show a dialog.
constexpr Integer FavoriteKindInvert = 20;
constexpr Integer FavoriteKindReverse = 21;
constexpr Integer FavoriteKindCount = 23;

/// The kind at Index (0 .. FavoriteKindCount-1), in the order of the editor's kind list.
const TFavoriteKind &FavoriteKind(Integer Index);

/// The index of the kind whose name equals Flag exactly; -1 for none.
Integer FindFavoriteKind(const QString &Flag);

/// The 23 names in list order.
QStringList FavoriteKindNames();

/// The kind's stored values from Vars, in parameter order (the rest of the array is 0).
TFavoriteParamArray StoredKindParams(Integer Index, const TGlobalVars &Vars);

/// The stored values in decimal joined by ","; empty for Invert and Reverse.
QString DefaultParameterText(Integer Index, const TGlobalVars &Vars);

/// Parses Text for the kind into FavoriteParams (ParseFavoriteParameters); a list shorter than
/// the kind needs raises EFavoriteError instead of leaving earlier values in the missing
/// entries. Extra items are kept but not used. Invert and Reverse parse nothing.
void ParseKindParameters(Integer Index, const QString &Text);
