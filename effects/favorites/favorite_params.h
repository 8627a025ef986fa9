#pragma once

// The parameters of a favourite. A favourite stores them as decimal integers joined by ","; the
// parser gives them back as an effect's values, in order.

#include "effects/dialogs/effect_table.h"
#include "platform/fw/exceptions.h"
#include "platform/win/types.h"

#include <QString>

/// No kind uses more than six; a longer list is refused.
constexpr Integer FavoriteParamCapacity = 10;

/// A parameter list that cannot serve its favourite: too long, or too short for its kind.
FW_DECLARE_EXCEPTION(EFavoriteError, Exception)

/// The values of Text ("500,50,70"), one per item in order. An item that is not a whole integer
/// (an empty text or an empty item too) raises EConvertError "'%s' is not a valid integer
/// value"; more than FavoriteParamCapacity items raise EFavoriteError.
TEffectValues ParseFavoriteParameters(const QString &Text);
