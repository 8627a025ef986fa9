#pragma once

// The parameters of the favourite being applied or edited. A favourite stores them as decimal
// integers joined by ","; the parser fills the program-wide array the appliers and the
// favourites editor read.

#include "platform/fw/exceptions.h"
#include "platform/win/types.h"

#include <QString>

#include <array>

/// No kind uses more than six; a list longer than the array is refused, never written past it.
constexpr Integer FavoriteParamCapacity = 10;

using TFavoriteParamArray = std::array<Integer, FavoriteParamCapacity>;

/// A parameter list that cannot serve its favourite: too long, or too short for its kind.
FW_DECLARE_EXCEPTION(EFavoriteError, Exception)

/// The parsed parameters of the last favourite parsed.
extern TFavoriteParamArray FavoriteParams;

/// Fills FavoriteParams from Text ("500,50,70") and returns how many entries it filled; the
/// entries after them keep their values. An item that is not a whole integer (an empty text or
/// an empty item too) raises EConvertError "'%s' is not a valid integer value"; more than
/// FavoriteParamCapacity items raise EFavoriteError, and then nothing is filled.
Integer ParseFavoriteParameters(const QString &Text);
